#pragma once
// What the page header, scaffold, row and introduction banner views bind to: the geometry of V5PageLayout and
// the texts, fonts and colours of V5Amorce, resolved for QML. QML only places them.

#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

// The widths a row hands its blocks, and whether they stand one under the other.
class V5RowLayoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5RowLayout)
    Q_PROPERTY(QList<double> widths MEMBER widths CONSTANT)
    Q_PROPERTY(bool stacks MEMBER stacks CONSTANT)
public:
    QList<double> widths;
    bool stacks = false;
    friend bool operator==(const V5RowLayoutValue&, const V5RowLayoutValue&) = default;
};

// What a page shows in its header; built by the page's presentation.
class V5PageHeaderContent {
    Q_GADGET
    QML_VALUE_TYPE(v5PageHeaderContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasSubtitle READ hasSubtitle CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitleOrEmpty CONSTANT)
    Q_PROPERTY(bool showsBadge READ showsBadge CONSTANT)
    Q_PROPERTY(int status READ statusOrUnknown CONSTANT)
    Q_PROPERTY(QString statusText READ statusTextOrEmpty CONSTANT)
public:
    QString title;
    std::optional<QString> subtitle;
    std::optional<V5Status> status;
    std::optional<QString> statusText;

    bool hasSubtitle() const { return subtitle.has_value(); }
    QString subtitleOrEmpty() const { return subtitle.value_or(QString()); }
    // A badge needs both its status and its words.
    bool showsBadge() const { return status.has_value() && statusText.has_value(); }
    int statusOrUnknown() const { return int(status.value_or(V5Status::unknown)); }
    QString statusTextOrEmpty() const { return statusText.value_or(QString()); }
    friend bool operator==(const V5PageHeaderContent&, const V5PageHeaderContent&) = default;
};

class V5PageHeaderPlacement {
    Q_GADGET
    QML_VALUE_TYPE(v5PageHeaderPlacement)
    Q_PROPERTY(double rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(double titleBlockY MEMBER titleBlockY CONSTANT)
    Q_PROPERTY(double controlsY MEMBER controlsY CONSTANT)
public:
    double rowHeight = 0, titleBlockY = 0, controlsY = 0;
};

// The introduction banner of one page in one appearance.
class V5AmorceLook {
    Q_GADGET
    QML_VALUE_TYPE(v5AmorceLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(QString fermerLabel MEMBER fermerLabel CONSTANT)
    Q_PROPERTY(QString aide MEMBER aide CONSTANT)
    Q_PROPERTY(int fermerIcon MEMBER fermerIcon CONSTANT)
public:
    QColor fill, border;
    QFont font;
    QString accessibleName, fermerLabel, aide;
    int fermerIcon = 0;  // a V5Icon
};

// Fixed lengths of the page frame and the banner, in logical pixels.
class V5PageMetrics {
    Q_GADGET
    QML_VALUE_TYPE(v5PageMetrics)
    Q_PROPERTY(double headerSpacing MEMBER headerSpacing CONSTANT)
    Q_PROPERTY(double headerMinimumFlexibleSpace MEMBER headerMinimumFlexibleSpace CONSTANT)
    Q_PROPERTY(double headerLineSpacing MEMBER headerLineSpacing CONSTANT)
    Q_PROPERTY(double headerTitleSpacing MEMBER headerTitleSpacing CONSTANT)
    Q_PROPERTY(double headerBottomSpace MEMBER headerBottomSpace CONSTANT)
    Q_PROPERTY(double rowGutter MEMBER rowGutter CONSTANT)
    Q_PROPERTY(double amorceMarkSide MEMBER amorceMarkSide CONSTANT)
    Q_PROPERTY(double amorceMarkTop MEMBER amorceMarkTop CONSTANT)
    Q_PROPERTY(double amorceSpacing MEMBER amorceSpacing CONSTANT)
    Q_PROPERTY(double amorcePaddingX MEMBER amorcePaddingX CONSTANT)
    Q_PROPERTY(double amorcePaddingY MEMBER amorcePaddingY CONSTANT)
    Q_PROPERTY(double amorceRadius MEMBER amorceRadius CONSTANT)
    Q_PROPERTY(double amorceCloseBox MEMBER amorceCloseBox CONSTANT)
    Q_PROPERTY(double amorceCloseGlyph MEMBER amorceCloseGlyph CONSTANT)
    Q_PROPERTY(double amorceInsetX MEMBER amorceInsetX CONSTANT)
    Q_PROPERTY(double amorceInsetTop MEMBER amorceInsetTop CONSTANT)
public:
    double headerSpacing = 0, headerMinimumFlexibleSpace = 0, headerLineSpacing = 0, headerTitleSpacing = 0,
           headerBottomSpace = 0, rowGutter = 0, amorceMarkSide = 0, amorceMarkTop = 0, amorceSpacing = 0,
           amorcePaddingX = 0, amorcePaddingY = 0, amorceRadius = 0, amorceCloseBox = 0, amorceCloseGlyph = 0,
           amorceInsetX = 0, amorceInsetTop = 0;
};

class V5PageLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(V5PageMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(int aideDelayMs READ aideDelayMs CONSTANT)

public:
    // The scaffold's profiles; upper-case because QML reads enumerators as V5PageLooks.Monitoring.
    enum class Profil { Monitoring, Utilitaire };
    Q_ENUM(Profil)

    using QObject::QObject;

    V5PageMetrics metrics() const;
    QFont titleFont() const;
    QFont calloutFont() const;
    // The desktop's usual tool-tip delay (Qt Widgets wakes tool tips after 700 ms).
    int aideDelayMs() const { return 700; }

    Q_INVOKABLE double contentWidth(double width) const;
    Q_INVOKABLE double topInset(Profil profil) const;
    Q_INVOKABLE double bottomInset(bool reserveFAB) const;
    Q_INVOKABLE V5RowLayoutValue row(double available, const QList<int>& spans, bool collapses) const;
    Q_INVOKABLE V5PageHeaderPlacement header(double titleBlockHeight, double titleBlockBaseline, double controlsHeight,
                                             double controlsBaseline) const;
    Q_INVOKABLE V5AmorceLook amorce(const V5ToneValue& tone, const QString& texte, bool isDark) const;
};
