/*
 * Carries the page's data to QML in two steps. V5StartupPageValues reads the interface state and
 * hands out rows, legend, note and sheets as value types; V5StartupLooks then takes one of those
 * rows, with the side, selection and appearance, and returns a finished look for it. The value
 * types are plain copies without change signals, so an update reaches QML as a new value after
 * valuesChanged or sheetsChanged. The two painted items at the end hold their own properties and
 * depend on neither class.
 */
#pragma once
// What the startup page's QML binds to: the model and interface state as QML types, the rows, legend, note and
// consent sheets of the current presentation, the looks of the map mark and the row mark resolved for the
// appearance, and the painted square with continuous corners and a solid or dashed outline that the marks stand
// on. Every decision is made by V5StartupMarks and V5StartupFrame; QML only places the values.

#include "Design/AppIconViews.h"
#include "Design/V5/Pages/V5StartupInterfaceState.h"
#include "Design/V5/Pages/V5StartupMarks.h"
#include "Startup/StartupViewModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration>

// Registers the view model for QML from outside, so its own header needs no QML macros. Being
// uncreatable, it can still be the type of a property or an argument, but QML cannot instantiate
// it.
struct StartupViewModelForeign {
    Q_GADGET
    QML_FOREIGN(StartupViewModel)
    QML_NAMED_ELEMENT(StartupViewModel)
    QML_UNCREATABLE("owned by the store")
};
// Created by the page's content, which owns it.
struct V5StartupInterfaceStateForeign {
    // No QML_UNCREATABLE here, unlike the view model above, so QML can declare an instance.
    Q_GADGET
    QML_FOREIGN(V5StartupInterfaceState)
    QML_NAMED_ELEMENT(V5StartupInterfaceState)
};

// A row on its way through QML: the page reads the three strings, then passes the whole value back
// to plot() or marker(), which get the full row again.
class V5StartupRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupRow)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString counsel READ counsel CONSTANT)  // its case name
public:
    // Public for C++ but not a property, so QML carries the row without seeing inside it.
    V5StartupRow row;
    QString id() const { return row.id; }
    QString name() const { return row.name; }
    // Worked out from the row at each read rather than stored, so it cannot disagree with the row.
    QString counsel() const { return toString(row.counsel()); }
    friend bool operator==(const V5StartupRowValue&, const V5StartupRowValue&) = default;
};

// The picture inside a mark, with the kind given as text for QML to choose by. Each accessor
// answers whatever the kind is, so the kind has to be looked at before the others are used.
class V5StartupEmblemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupEmblem)
    Q_PROPERTY(QString kind READ kind CONSTANT)  // appIcon, publisherLogo, glyph or executable
    Q_PROPERTY(V5AppIconSource iconSource READ iconSource CONSTANT)
    Q_PROPERTY(QString logoIdentifier READ logoIdentifier CONSTANT)
    Q_PROPERTY(int glyph READ glyph CONSTANT)
public:
    V5StartupMarks::Emblem emblem;
    QString kind() const { return V5StartupMarks::toString(emblem.kind); }
    V5AppIconSource iconSource() const { return {{true, emblem.iconPath}}; }
    // A QString property has no "absent" state, so a missing identifier becomes an empty string.
    QString logoIdentifier() const { return emblem.logoIdentifier.value_or(QString()); }
    // The enumeration crosses into QML as its bare number, so whatever receives it has to count
    // the same way.
    int glyph() const { return static_cast<int>(emblem.glyph); }
};

// Everything needed to draw one map mark, as returned by plot(). MEMBER ties each property
// straight to its field, and CONSTANT tells the engine not to expect a change signal: a mark that
// changes gets a new value, not an edited one.
class V5StartupPlotValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupPlot)
    Q_PROPERTY(V5StartupEmblemValue emblem MEMBER emblem CONSTANT)
    Q_PROPERTY(double emblemSide MEMBER emblemSide CONSTANT)
    Q_PROPERTY(QColor emblemTint MEMBER emblemTint CONSTANT)
    Q_PROPERTY(double emblemOpacity MEMBER emblemOpacity CONSTANT)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(double outlineWidth MEMBER outlineWidth CONSTANT)
    Q_PROPERTY(bool isDashed MEMBER isDashed CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    V5StartupEmblemValue emblem;
    double emblemSide = 0;
    // A default QColor is invalid, which is not the same as transparent, so whoever fills this
    // value must set the tint, fill and outline.
    QColor emblemTint;
    // Starts at 1, so a value whose opacity is left alone is fully opaque rather than invisible.
    double emblemOpacity = 1;
    double radius = 0;
    QColor fill;
    QColor outline;
    double outlineWidth = 1;
    bool isDashed = false;
    bool isSelected = false;
    QString tooltip;
    QString accessibleName;
};

// Everything needed to draw one row mark, as returned by marker(): the emblem, an optional badge
// and the ring's measures and colour.
class V5StartupMarkerValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupMarker)
    Q_PROPERTY(V5StartupEmblemValue emblem MEMBER emblem CONSTANT)
    Q_PROPERTY(QColor emblemTint MEMBER emblemTint CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(bool hasBadge MEMBER hasBadge CONSTANT)
    Q_PROPERTY(int badgeIcon MEMBER badgeIcon CONSTANT)
    Q_PROPERTY(double badgeBox MEMBER badgeBox CONSTANT)
    Q_PROPERTY(double badgeGlyph MEMBER badgeGlyph CONSTANT)
    Q_PROPERTY(QColor badgeTint MEMBER badgeTint CONSTANT)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(double ringRadius MEMBER ringRadius CONSTANT)
    Q_PROPERTY(double ringWidth MEMBER ringWidth CONSTANT)
    Q_PROPERTY(QColor ring MEMBER ring CONSTANT)
public:
    V5StartupEmblemValue emblem;
    QColor emblemTint;
    double opacity = 1;
    // A flag of its own, because an int cannot be empty and 0 in badgeIcon could be a real icon.
    // While it is false the other badge fields mean nothing.
    bool hasBadge = false;
    int badgeIcon = 0;
    double badgeBox = 0;
    double badgeGlyph = 0;
    QColor badgeTint;
    QColor badgeFill;
    double ringRadius = 0;
    double ringWidth = 0;
    QColor ring;
};

// One legend entry. The count stays a number apart from the text, so QML can set the two in
// different fonts.
class V5StartupLegendItemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupLegendItem)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    QColor tint;
    int count = 0;
    QString text;
};

// The note's visible text with its longer companions. An empty value stands for no note; hasNote
// on the page values says so directly.
class V5StartupNoteValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupNote)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString text;
    QString tooltip;
    QString accessibleName;
};

// One shape for both consent sheets, single toggle and batch. A closed sheet is the default value:
// four empty strings and isDestructive false.
class V5StartupSheetValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupSheet)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(QString consequence MEMBER consequence CONSTANT)
    Q_PROPERTY(QString confirmLabel MEMBER confirmLabel CONSTANT)
    Q_PROPERTY(bool isDestructive MEMBER isDestructive CONSTANT)
public:
    QString title;
    QString subject;
    QString consequence;
    QString confirmLabel;
    bool isDestructive = false;
};

// The current presentation's values for the page's views, following the interface state.
class V5StartupPageValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5StartupInterfaceState* pageState READ pageState WRITE setPageState NOTIFY pageStateChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY valuesChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY valuesChanged)
    Q_PROPERTY(QList<V5StartupRowValue> rows READ rows NOTIFY valuesChanged)
    Q_PROPERTY(QList<V5StartupLegendItemValue> legend READ legend NOTIFY valuesChanged)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY valuesChanged)
    Q_PROPERTY(V5StartupNoteValue note READ note NOTIFY valuesChanged)
    Q_PROPERTY(V5StartupSheetValue toggleSheet READ toggleSheet NOTIFY sheetsChanged)
    Q_PROPERTY(V5StartupSheetValue batchSheet READ batchSheet NOTIFY sheetsChanged)
public:
    using QObject::QObject;

    V5StartupInterfaceState* pageState() const { return m_pageState; }
    void setPageState(V5StartupInterfaceState* state);
    bool isDark() const { return m_isDark; }
    // The appearance shares valuesChanged with the rows, legend and note, so bindings to those are
    // evaluated again when it changes.
    void setIsDark(bool isDark);

    bool hasScanned() const;
    // Returned by value: QML receives a whole list at each read, and edits to that copy do not
    // come back here.
    QList<V5StartupRowValue> rows() const;
    QList<V5StartupLegendItemValue> legend() const;
    bool hasNote() const;
    V5StartupNoteValue note() const;  // empty without a note
    // Empty while the sheet is closed.
    V5StartupSheetValue toggleSheet() const;
    V5StartupSheetValue batchSheet() const;

signals:
    void pageStateChanged();
    void valuesChanged();
    // Kept apart from valuesChanged, so a sheet that opens or closes does not by itself make QML
    // read the rows and legend again.
    void sheetsChanged();

private:
    // Not owned. The QPointer turns null when the state is destroyed, so any code using it has to
    // allow for null even after a state was set.
    QPointer<V5StartupInterfaceState> m_pageState;
    // Handles of the connections made to the state, kept so that they can be cut one by one
    // without touching other connections between the two objects.
    QList<QMetaObject::Connection> m_watches;
    bool m_isDark = false;
};

// Keeps no state: its properties are CONSTANT, which lets QML read them without watching for
// changes. Whatever depends on the appearance is therefore a function taking isDark, so a binding
// that passes a notifying property is evaluated again when the appearance changes.
class V5StartupLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString executablePicture READ executablePicture CONSTANT)
    Q_PROPERTY(QString legendClosing READ legendClosing CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont countFont READ countFont CONSTANT)
    Q_PROPERTY(QFont noteFont READ noteFont CONSTANT)
    Q_PROPERTY(int noteIcon READ noteIcon CONSTANT)
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double guideWidth READ guideWidth CONSTANT)
    Q_PROPERTY(double guidePadding READ guidePadding CONSTANT)
    Q_PROPERTY(double guideSpacing READ guideSpacing CONSTANT)
    Q_PROPERTY(double glyphShare READ glyphShare CONSTANT)
    Q_PROPERTY(double legendSpacing READ legendSpacing CONSTANT)
    Q_PROPERTY(double legendEntrySpacing READ legendEntrySpacing CONSTANT)
    Q_PROPERTY(double legendDot READ legendDot CONSTANT)
    Q_PROPERTY(double legendMinimumSpace READ legendMinimumSpace CONSTANT)
    Q_PROPERTY(double closingMinimumScale READ closingMinimumScale CONSTANT)
    Q_PROPERTY(double noteIconBox READ noteIconBox CONSTANT)
    Q_PROPERTY(double noteIconGlyph READ noteIconGlyph CONSTANT)
public:
    using QObject::QObject;

    // The generic executable's picture in the pinned icon theme, looked up once for the process; empty when the
    // theme has none.
    static QString executablePicture();
    QString legendClosing() const { return V5StartupMarks::legendClosing(); }
    QFont calloutFont() const;
    QFont countFont() const;  // callout, semibold: tabular digits by default
    QFont noteFont() const;   // label at regular weight
    int noteIcon() const { return static_cast<int>(V5StartupMarks::kNoteIcon); }
    // The frame's measures are forwarded from V5StartupFrame, so C++ layout and QML work from the
    // same numbers. The legend and note measures further down are set here instead.
    double gap() const { return V5StartupFrame::kGap; }
    double inset() const { return V5StartupFrame::kInset; }
    double guideWidth() const { return V5StartupFrame::kGuideWidth; }
    double guidePadding() const { return V5StartupFrame::kGuidePadding; }
    double guideSpacing() const { return V5StartupFrame::kGuideSpacing; }
    double glyphShare() const { return V5StartupMarks::kGlyphShare; }
    double legendSpacing() const { return 16; }
    double legendEntrySpacing() const { return 4; }  // also between the note's icon and text
    double legendDot() const { return 8; }
    double legendMinimumSpace() const { return 8; }
    // A ratio, while the lines around it are lengths: at 0.8, a text of size 10 may shrink to 8.
    double closingMinimumScale() const { return 0.8; }
    double noteIconBox() const { return 15; }
    // Centred in its box of 15, a glyph of 11 leaves 2 on each side.
    double noteIconGlyph() const { return 11; }

    // Static and fed only by its arguments, so QML sees every input of the look in the call
    // itself. The counsel comes as a separate text beside the row.
    Q_INVOKABLE static V5StartupPlotValue plot(const V5StartupRowValue& row, const QString& counsel, double side,
                                               bool isSelected, bool isDark);
    // Takes no counsel text, unlike plot(); the row it receives can still give its own.
    Q_INVOKABLE static V5StartupMarkerValue marker(const V5StartupRowValue& row, double side, bool isSelected,
                                                   bool isDark);
    Q_INVOKABLE static QColor amber(bool isDark) { return V5StartupMarks::kAmber.resolved(isDark); }
};

// A square with continuous corners: a fill, and an outline drawn inside the edge, solid or dashed.
class V5StartupMarkShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke NOTIFY lookChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY lookChanged)
public:
    // The five properties share lookChanged, so a binding to one of them is also evaluated again
    // when another changes.
    explicit V5StartupMarkShape(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    QColor fill() const { return m_fill; }
    QColor stroke() const { return m_stroke; }
    double strokeWidth() const { return m_strokeWidth; }
    bool dashed() const { return m_dashed; }
    void setRadius(double radius);
    void setFill(const QColor& fill);
    void setStroke(const QColor& stroke);
    void setStrokeWidth(double width);
    void setDashed(bool dashed);
    // Qt Quick may call this on its render thread while the GUI thread is blocked, so it should
    // read the fields and leave them unchanged.
    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    void changed();
    double m_radius = 0;
    // Transparent rather than a default QColor, so a shape whose colours are not set yet shows
    // nothing.
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    double m_strokeWidth = 1;
    bool m_dashed = false;
};

// A publisher's logo tile: the logo at two thirds of the side on a near-white rounded square with a faint border.
class V5StartupLogoTile : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY identifierChanged)
public:
    explicit V5StartupLogoTile(QQuickItem* parent = nullptr);
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier);
    void paint(QPainter* painter) override;

signals:
    void identifierChanged();

private:
    QString m_identifier;
    // The picture is held beside its identifier, so the two have to change together.
    QImage m_image;
};
