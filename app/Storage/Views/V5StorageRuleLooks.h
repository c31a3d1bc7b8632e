/*
 * Declares the value types that carry a finished drawing to QML, the singleton that computes them
 * and two items that paint themselves. The singleton stores nothing: a page calls it with its
 * current width, data, theme and focus, and gets back a complete value to bind to. When an input
 * changes, the page calls again and replaces the whole value. The painted items work the other way
 * round, holding their properties and repainting on a change.
 */
#pragma once
// What the disk rule and the safety dot draw with, resolved for QML from the rules of V5StorageBand.h and
// V5StorageShapes.h: the rule's geometry and texts for a width, the detail box of the focused band, the focus
// protocol, the dot's looks, and the two painted shapes (bracket outline, hatched stripes).

#include "Design/V5/Components/V5MeasureLooks.h"
#include "Design/V5/V5LoadProgress.h"
#include "V5StorageBand.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

// One band as QML draws it. rule() fills these fields by name, and designated initialisers must
// follow the declaration order, so moving a field here means moving it there too.
class V5StorageBandValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StorageBandValue)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool isUnnamed MEMBER isUnnamed CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double fillOpacity MEMBER fillOpacity CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    // id is the text by which a band is found again: the page passes it back as the focus to box()
    // and segmentOpacity().
    QString id, label, sizeText;
    // True for every kind other than named; such bands are drawn hatched.
    bool isUnnamed = false;
    double width = 0;  // in the families tier
    QColor fill;       // named bands: the tone, or ink3
    // Kept apart from fill, so the item can apply it as its own opacity. It is 1 for unnamed
    // bands.
    double fillOpacity = 1;
    QString accessibleName;
    friend bool operator==(const V5StorageBandValue&, const V5StorageBandValue&) = default;
};

// Everything the rule needs for one width and theme. The properties are CONSTANT and have no
// change signal, so QML sees new figures only when it receives a new value from rule(). Optional
// parts come as a has or shows flag beside the value, because a property can't carry a
// std::optional; test the flag before using the value.
class V5StorageRuleLook {
    Q_GADGET
    QML_VALUE_TYPE(v5StorageRuleLook)
    Q_PROPERTY(double usedWidth MEMBER usedWidth CONSTANT)
    Q_PROPERTY(bool hasBracket MEMBER hasBracket CONSTANT)
    Q_PROPERTY(double bracketStart MEMBER bracketStart CONSTANT)
    Q_PROPERTY(double bracketWidth MEMBER bracketWidth CONSTANT)
    Q_PROPERTY(double bracketLabelX MEMBER bracketLabelX CONSTANT)
    Q_PROPERTY(double bracketLabelWidth MEMBER bracketLabelWidth CONSTANT)
    Q_PROPERTY(bool bracketLabelTrailing MEMBER bracketLabelTrailing CONSTANT)
    Q_PROPERTY(QString bracketLabel MEMBER bracketLabel CONSTANT)
    Q_PROPERTY(QString bracketAccessibleName MEMBER bracketAccessibleName CONSTANT)
    Q_PROPERTY(QString diskAccessibleName MEMBER diskAccessibleName CONSTANT)
    Q_PROPERTY(QList<V5StorageBandValue> bands MEMBER bands CONSTANT)
    Q_PROPERTY(int legendColumns MEMBER legendColumns CONSTANT)
    Q_PROPERTY(double legendColumnWidth MEMBER legendColumnWidth CONSTANT)
    Q_PROPERTY(bool hasProgress MEMBER hasProgress CONSTANT)
    Q_PROPERTY(V5LoadProgressValue progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString progressTitle MEMBER progressTitle CONSTANT)
    Q_PROPERTY(QString progressDetail MEMBER progressDetail CONSTANT)
    Q_PROPERTY(bool showsUnnamedNote MEMBER showsUnnamedNote CONSTANT)
    Q_PROPERTY(QString unnamedNote MEMBER unnamedNote CONSTANT)
    Q_PROPERTY(bool showsOverlapNote MEMBER showsOverlapNote CONSTANT)
    Q_PROPERTY(QString overlapNote MEMBER overlapNote CONSTANT)
    Q_PROPERTY(bool showsReserveNote MEMBER showsReserveNote CONSTANT)
    Q_PROPERTY(QString reserveNote MEMBER reserveNote CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor bracketGreen MEMBER bracketGreen CONSTANT)
public:
    // In the same units as the width passed to rule(), and measured against used plus free, not
    // the raw size of the disk.
    double usedWidth = 0;
    // When false, the bracket's numbers are 0 and its texts empty, and these are not a position to
    // draw at.
    bool hasBracket = false;
    double bracketStart = 0, bracketWidth = 0, bracketLabelX = 0, bracketLabelWidth = 0;
    bool bracketLabelTrailing = false;
    QString bracketLabel, bracketAccessibleName, diskAccessibleName;
    // In the order of the bands passed in, one entry per band that could be read.
    QList<V5StorageBandValue> bands;
    // Starts at 1 so that even a default look describes a grid with a column.
    int legendColumns = 1;
    double legendColumnWidth = 0;
    bool hasProgress = false;
    // Meaningful only with hasProgress; otherwise it is a default value, not a measurement at its
    // start.
    V5LoadProgressValue progress;
    QString progressTitle, progressDetail;
    bool showsUnnamedNote = false;  // only without progress
    QString unnamedNote;
    bool showsOverlapNote = false;
    QString overlapNote;
    bool showsReserveNote = false;  // also while the families are measured: it is the disk's, not theirs
    QString reserveNote;
    // Already resolved for the theme passed to rule(), so a theme change needs a new call.
    QColor accent, bracketGreen;
    // Compares all fields, nested bands and progress included. A field added later is compared
    // too, and its type needs an == of its own or this operator is deleted.
    friend bool operator==(const V5StorageRuleLook&, const V5StorageRuleLook&) = default;
};

// One line of the detail box, used for both the kinds and the parts. Its QML name is
// v5StorageBoxRow, without the Value ending of the C++ class.
class V5StorageBoxRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StorageBoxRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
public:
    QString name, size;
    friend bool operator==(const V5StorageBoxRowValue&, const V5StorageBoxRowValue&) = default;
};

// The detail box for one band. A default value is a closed box, which is what box() returns when
// no band holds the focus, so isOpen must be read before the position and texts.
class V5StorageBoxLook {
    Q_GADGET
    QML_VALUE_TYPE(v5StorageBoxLook)
    Q_PROPERTY(bool isOpen MEMBER isOpen CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(bool hasText MEMBER hasText CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QList<V5StorageBoxRowValue> kinds MEMBER kinds CONSTANT)
    Q_PROPERTY(bool showsPartsHeader MEMBER showsPartsHeader CONSTANT)
    Q_PROPERTY(QList<V5StorageBoxRowValue> parts MEMBER parts CONSTANT)
    Q_PROPERTY(bool hasMoreParts MEMBER hasMoreParts CONSTANT)
    Q_PROPERTY(QString moreParts MEMBER moreParts CONSTANT)
public:
    bool isOpen = false;  // a band holds the focus
    // The box's origin, worked out from the rule's width, the pointer's x and the box height given
    // to box(). A change of height can therefore move it.
    double x = 0, y = 0;
    QString title, size;
    bool hasText = false;
    QString text;
    // An empty list is a normal answer: kinds and parts have no flag of their own.
    QList<V5StorageBoxRowValue> kinds;
    bool showsPartsHeader = false;
    QList<V5StorageBoxRowValue> parts;
    bool hasMoreParts = false;
    QString moreParts;
    friend bool operator==(const V5StorageBoxLook&, const V5StorageBoxLook&) = default;
};

// The dot's look for one grade and theme, filled by safetyDot() with initialisers in this same
// field order.
class V5SafetyDotLook {
    Q_GADGET
    QML_VALUE_TYPE(v5SafetyDotLook)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(double fillOpacity MEMBER fillOpacity CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
    Q_PROPERTY(double side MEMBER side CONSTANT)
public:
    QColor fill;  // opaque; the opacity apart
    double fillOpacity = 1;
    QString word, accessibleName;
    // Only the value of a default look; safetyDot() replaces it with V5SafetyDot::kSide.
    double side = 7;
    friend bool operator==(const V5SafetyDotLook&, const V5SafetyDotLook&) = default;
};

// Its functions are static and the class has no fields, so calls don't depend on each other and no
// order is needed. C++ code can use them without an instance; QML reaches them through the
// singleton.
class V5StorageRuleLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QString ruleSpace READ ruleSpace CONSTANT)
    Q_PROPERTY(QString diskCaption READ diskCaption CONSTANT)
    Q_PROPERTY(QString familiesCaption READ familiesCaption CONSTANT)
    Q_PROPERTY(QString partsHeader READ partsHeader CONSTANT)
    Q_PROPERTY(double boxWidth READ boxWidth CONSTANT)
    Q_PROPERTY(double boxHeightAtFirst READ boxHeightAtFirst CONSTANT)

public:
    using QObject::QObject;
    static QFont label();
    static QFont bodyStrong();
    static QString ruleSpace();
    static QString diskCaption();
    static QString familiesCaption();
    static QString partsHeader();
    static double boxWidth() { return V5StorageRuleLayout::kBoxWidth; }
    static double boxHeightAtFirst() { return V5StorageRuleLayout::kBoxHeightAtFirst; }

    // `bands`: a QList<V5StorageBand>; `progress`: a V5LoadProgressValue (or V5LoadProgress), or nothing while no
    // measurement runs.
    Q_INVOKABLE static V5StorageRuleLook rule(double width, qint64 total, qint64 used, qint64 free,
                                              const QVariant& bands, qint64 recoverable, bool recoverableIsPartial,
                                              const QVariant& progress, bool isDark);
    // The box of the band named by `focus` (an empty text: none).
    Q_INVOKABLE static V5StorageBoxLook box(const QVariant& bands, const QString& focus, double width, double hoverX,
                                            double boxHeight);
    // The opacity of the segment `id` for the current focus, an empty text meaning that no band is
    // focused.
    Q_INVOKABLE static double segmentOpacity(const QString& focus, const QString& id);
    // Returns the focus to hold once the pointer has left `id`, empty for none. Nothing is
    // remembered here, so the caller must store the answer.
    Q_INVOKABLE static QString focusAfterLeave(const QString& focus, const QString& id);
    // Takes the height in use and a newly proposed one, and returns the height to use, as
    // V5HoverBoxHeight decides.
    Q_INVOKABLE static double combineBoxHeight(double current, double next);
    // `safety`: a raw value; any other text draws as "review".
    Q_INVOKABLE static V5SafetyDotLook safetyDot(const QString& safety, bool isDark);

    // For C++ callers, as it is not invokable. It returns copies, so the result stays valid after
    // the variant is gone.
    static std::vector<V5StorageBand> bandsOf(const QVariant& bands);
};

// The bracket outline, stroked 1.4 points wide, flat caps, mitred joins.
class V5BracketShapeItem : public PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5BracketShape)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit V5BracketShapeItem(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    void paint(QPainter* painter) override;
signals:
    // Sent only when the colour differs from the one held.
    void colorChanged();

private:
    // Used until QML sets a colour.
    QColor m_color = Qt::black;
};

// The hatched stripes, 1 point wide, clipped to a continuous rounded rectangle of `radius`; the stripes in the
// strong stroke token when `strong`, else the light one.
class V5HatchSwatchItem : public PaintedImageItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(V5HatchSwatch)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(bool strong READ strong WRITE setStrong NOTIFY lookChanged)
    Q_PROPERTY(bool isDark READ isDark WRITE setIsDark NOTIFY lookChanged)
public:
    // Starts with square corners and the light theme's ordinary stroke, the defaults of the fields
    // below.
    explicit V5HatchSwatchItem(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    bool strong() const { return m_strong; }
    bool isDark() const { return m_isDark; }
    // Like the other two setters, ignores an equal value and otherwise stores, signals and
    // schedules a repaint, in that order. The comparison is exact, so even a tiny change repaints.
    void setRadius(double radius);
    void setStrong(bool strong);
    void setIsDark(bool isDark);
    void paint(QPainter* painter) override;
signals:
    // Shared by the three properties, so a change to one makes QML read bindings on all of them
    // again.
    void lookChanged();

private:
    double m_radius = 0;
    bool m_strong = false;
    bool m_isDark = false;
};
