/*
 * Declares three layers: small value types that carry data into QML, an object that follows the
 * interface state, and a singleton with constants and looks, besides two painted items. Values
 * travel one way as copies, with fixed properties; when something changes, V5StartupPageValues
 * emits one of its signals and QML reads a new value. The way back runs through its setters and
 * invokable methods. Some values return as arguments: a row read from a list is passed to the
 * singleton's plot() or marker(), which answers with the resolved look.
 */
#pragma once
// What the startup page's QML binds to: the model and interface state as QML types, the rows, legend, note and
// consent sheets of the current presentation, the looks of the map mark and the row mark resolved for the
// appearance, and the painted square with continuous corners and a solid or dashed outline that the marks stand
// on. Every decision is made by V5StartupMarks and V5StartupFrame; QML only places the values.

#include "Design/AppIconViews.h"
#include "Startup/Views/V5StartupInspector.h"
#include "Startup/Views/V5StartupInterfaceState.h"
#include "Startup/Views/V5StartupMapLayout.h"
#include "Startup/Views/V5StartupMarks.h"
#include "Design/V5/V5QmlValues.h"
#include "Startup/StartupViewModel.h"
#include "Startup/Views/StartupViewModelForeign.h"
#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <QtQmlIntegration>

// Created by the page's content, which owns it.
struct V5StartupInterfaceStateForeign {
    // The struct is a carrier for the registration and holds nothing itself: QML_FOREIGN makes the
    // macros apply to V5StartupInterfaceState, so that class needs no QML macros in its own
    // declaration.
    Q_GADGET
    QML_FOREIGN(V5StartupInterfaceState)
    QML_NAMED_ELEMENT(V5StartupInterfaceState)
};

// Wraps a row for QML. Views see four texts, while the complete row travels along inside the
// value, so C++ gets everything back when QML passes the value to a method.
class V5StartupRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupRow)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString counsel READ counsel CONSTANT)  // its case name
    Q_PROPERTY(QString caption READ caption CONSTANT)  // under its map mark
public:
    // Public but not a property: QML cannot read it, yet plot() and marker() take the whole row
    // from here. A value made without a row holds a default one.
    V5StartupRow row;
    QString id() const { return row.id; }
    QString name() const { return row.name; }
    QString caption() const { return V5StartupMarks::caption(row); }
    // The case name rather than a title, so it is fit for comparing and for handing back to
    // plot(), and not for display.
    QString counsel() const { return toString(row.counsel()); }
    // The comparison covers the complete row, not just the four texts. V5StartupRegistryRowValue's
    // defaulted comparison relies on it.
    friend bool operator==(const V5StartupRowValue&, const V5StartupRowValue&) = default;
};

// Says what picture stands for a row. The kind tells a view which of the other properties to use;
// the rest may be empty or hold a default.
class V5StartupEmblemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupEmblem)
    Q_PROPERTY(QString kind READ kind CONSTANT)  // appIcon, publisherLogo, glyph or executable
    Q_PROPERTY(V5AppIconSource iconSource READ iconSource CONSTANT)
    Q_PROPERTY(QString logoIdentifier READ logoIdentifier CONSTANT)
    Q_PROPERTY(int glyph READ glyph CONSTANT)
public:
    // The getters below translate this on reading, so the emblem is kept in one form and the texts
    // and numbers cannot drift away from it.
    V5StartupMarks::Emblem emblem;
    // The kind crosses into QML as text; a view that compares it depends on the spelling that
    // V5StartupMarks::toString gives.
    QString kind() const { return V5StartupMarks::toString(emblem.kind); }
    // A desktop entry's icon may be a theme name rather than a path.
    V5AppIconSource iconSource() const { return {{emblem.iconPath.startsWith(u'/'), emblem.iconPath}}; }
    // An emblem without a logo gives an empty string, which V5StartupLogoTile in turn treats as no
    // identifier.
    QString logoIdentifier() const { return emblem.logoIdentifier.value_or(QString()); }
    int glyph() const { return static_cast<int>(emblem.glyph); }
};

// The finished look of one map mark, with colours already chosen for an appearance. plot() fills
// it with designated initialisers, which C++ requires in declaration order, so moving a member
// here means moving it there.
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
    // The members' defaults describe a neutral mark: opaque emblem, solid outline, not selected.
    // They apply to a default value, for instance before a binding has called plot().
    V5StartupEmblemValue emblem;
    double emblemSide = 0;
    QColor emblemTint;
    double emblemOpacity = 1;
    double radius = 0;
    // An untouched QColor is invalid rather than transparent, so these colours are to be used
    // after plot() has set them.
    QColor fill;
    QColor outline;
    // The width of the outline in item units. A value of 0 or less makes V5StartupMarkShape leave
    // the outline out.
    double outlineWidth = 1;
    bool isDashed = false;
    bool isSelected = false;
    QString tooltip;
    QString accessibleName;
};

// The finished look of one row mark, filled by marker(). The same two rules hold as for the map
// mark: the member order follows the designated initialisers, and the colours fit just the
// appearance that was asked for.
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
    // Decides alone whether the badge shows. marker() sets the badge's icon, sizes and colours in
    // either case, so a non-zero badgeBox proves nothing.
    bool hasBadge = false;
    int badgeIcon = 0;
    // The box is the space the badge takes up and the glyph is the size of the icon in it; both
    // are the same for every row, as they come from constants.
    double badgeBox = 0;
    double badgeGlyph = 0;
    QColor badgeTint;
    QColor badgeFill;
    // Radius, width and colour of the ring come from the same look as the emblem and depend on the
    // side and on whether the row is selected.
    double ringRadius = 0;
    double ringWidth = 0;
    QColor ring;
};

// One entry of the legend. legend() fills it by position, so the order tint, count, text has to
// stay as it is.
class V5StartupLegendItemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupLegendItem)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
public:
    // Already resolved for one appearance; the list is built again when isDark changes.
    QColor tint;
    int count = 0;
    QString text;
};

// What the page says about entries that could not be read. A default value, with three empty
// texts, stands for no note; hasNote() answers that question directly.
class V5StartupNoteValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupNote)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString tooltip MEMBER tooltip CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)
public:
    QString text;
    QString tooltip;
    // Kept apart from the visible text so that a screen reader can be given a wording of its own.
    QString accessibleName;
};

// The texts of a consent sheet, for one toggle or for a batch alike. There is no flag for closed:
// a closed sheet is the default value, with empty texts.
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
    // False by default, so a closed sheet does not ask for the destructive style. sheetValue()
    // fills the members by position, with this one last.
    bool isDestructive = false;
};

// One line of the registry: the row and the texts made for the list. The comparison at the end
// makes a list model able to tell changed lines from unchanged ones, so a new member that is shown
// must take part in it.
class V5StartupRegistryRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupRegistryRow)
    Q_PROPERTY(V5StartupRowValue row MEMBER row CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QVariant status MEMBER status CONSTANT)  // a V5Status, or undefined for no dot
    Q_PROPERTY(QString editor MEMBER editor CONSTANT)
public:
    // The whole row again, so a view can ask marker() for the picture and use the row's id for the
    // selection.
    V5StartupRowValue row;
    QString subtitle;
    // A variant because a plain int has no value for "none": an invalid one reads as undefined in
    // QML, while 0 could be a status.
    QVariant status;
    QString editor;
    // Over all it shows: a keyed update announces only the rows that differ.
    friend bool operator==(const V5StartupRegistryRowValue&, const V5StartupRegistryRowValue&) = default;
};

// A title with its value. The inspector and the item card share this type, though each gets its
// list from its own source, V5StartupInspector or V5StartupCard.
class V5StartupFactValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupFact)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    QString title;
    QString value;
};

// A button offered for the shown row, in the inspector or on the card. It describes the action and
// does not carry it out; a view acts according to the kind.
class V5StartupActionValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupAction)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)  // reveal, toggle or settings
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)
    Q_PROPERTY(V5ToneValue accent MEMBER accent CONSTANT)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled CONSTANT)
public:
    // An identifier, to be compared and not displayed. Two toString functions write it, one for
    // the inspector and one for the card, so a view that handles both depends on equal spellings.
    QString kind;
    QString label;
    QString role;
    // The tone is still unresolved, in contrast to the colours in the other values, so actions do
    // not depend on isDark for it. On the card it is the accent tone for each action.
    V5ToneValue accent;
    // An action that cannot be used right now is still listed with false here. One that the
    // desktop cannot offer, such as opening the settings, is left out of the list altogether.
    bool isEnabled = true;
};

// How the complete perspective divides its width. workbenchLayout() fills it by position; three
// members are doubles, so a swapped order would compile unnoticed.
class V5StartupWorkbenchLayoutValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupWorkbenchLayout)
    Q_PROPERTY(double contentWidth MEMBER contentWidth CONSTANT)
    Q_PROPERTY(bool isWide MEMBER isWide CONSTANT)
    Q_PROPERTY(double registryWidth MEMBER registryWidth CONSTANT)
    Q_PROPERTY(double inspectorWidth MEMBER inspectorWidth CONSTANT)
public:
    double contentWidth = 0;  // never below 0
    // True for the registry and the inspector side by side, false for one above the other.
    bool isWide = false;
    double registryWidth = 0;
    double inspectorWidth = 0;
};

// One region of the map: the rows that share a counsel, with heading, colours and the grid their
// marks stand on. lands() fills it by position, and the neighbouring strings and colours would not
// betray a wrong order.
class V5StartupRegionValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupRegion)
    Q_PROPERTY(QString counsel MEMBER counsel CONSTANT)
    Q_PROPERTY(QString count MEMBER count CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QRectF frame MEMBER frame CONSTANT)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(double side MEMBER side CONSTANT)
    Q_PROPERTY(QList<V5StartupRowValue> rows MEMBER rows CONSTANT)
public:
    // The case name. Passed to plot() as its counsel, it tells the mark which region it stands in.
    QString counsel;
    // The count as text, ready for display. For a number, use the length of rows, which it was
    // taken from.
    QString count;
    QString title;  // the short title for the count, lower-cased
    // The three colours come from a single tint: unchanged here, at 0.08 of its opacity for the
    // fill and at 0.3 for the border.
    QColor tint;
    QColor fill;
    QColor border;
    // Computed for the width and height given to lands(), so it is out of date as soon as the map
    // area is resized.
    QRectF frame;
    // Columns and side belong together: both come from one grid computed for the number of rows
    // and the tile's size. The defaults, 1 and 30, are there for a value that lands() has not
    // filled.
    int columns = 1;
    double side = 30;
    // Copies of the rows, in the order in which the marks fill the grid.
    QList<V5StartupRowValue> rows;
};

// One land of the map with its regions. It nests the whole tree, land, regions and rows, in a
// single value, so one call to lands() gives a view everything it places.
class V5StartupLandValue {
    Q_GADGET
    QML_VALUE_TYPE(v5StartupLand)
    Q_PROPERTY(QString label MEMBER label CONSTANT)  // empty: no label
    Q_PROPERTY(QRectF labelFrame MEMBER labelFrame CONSTANT)
    Q_PROPERTY(QList<V5StartupRegionValue> regions MEMBER regions CONSTANT)
public:
    QString label;
    // Set even when the label is empty, so a view has to look at the label and not at this
    // rectangle.
    QRectF labelFrame;
    QList<V5StartupRegionValue> regions;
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
    // The registry: its rows for the filter, origin and search, its count, and what its card shows ("loading",
    // "empty" or "list").
    Q_PROPERTY(QList<V5StartupRegistryRowValue> registryRows READ registryRows NOTIFY registryChanged)
    Q_PROPERTY(QString registryCount READ registryCount NOTIFY registryChanged)
    Q_PROPERTY(QString registryContent READ registryContent NOTIFY registryChanged)
    // The workbench: [{tag, label}] for the filter bar, the origin picker's titles and the chosen one's index.
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY registryChanged)
    Q_PROPERTY(QStringList originTitles READ originTitles CONSTANT)
    Q_PROPERTY(int originIndex READ originIndex NOTIFY registryChanged)
    // The inspector: "loading", "empty" or "row"; the shown row and what is said about it.
    Q_PROPERTY(QString inspectorContent READ inspectorContent NOTIFY inspectorChanged)
    Q_PROPERTY(V5StartupRowValue shownRow READ shownRow NOTIFY inspectorChanged)
    Q_PROPERTY(QString shownHeadLine READ shownHeadLine NOTIFY inspectorChanged)
    Q_PROPERTY(QString shownWhat READ shownWhat NOTIFY inspectorChanged)
    Q_PROPERTY(bool hasShownBadge READ hasShownBadge NOTIFY inspectorChanged)
    Q_PROPERTY(int shownBadgeStatus READ shownBadgeStatus NOTIFY inspectorChanged)
    Q_PROPERTY(QString shownBadgeText READ shownBadgeText NOTIFY inspectorChanged)
    Q_PROPERTY(QList<V5StartupFactValue> shownFacts READ shownFacts NOTIFY inspectorChanged)
    Q_PROPERTY(QList<V5StartupActionValue> shownActions READ shownActions NOTIFY inspectorChanged)
    Q_PROPERTY(QString shownProgramPath READ shownProgramPath NOTIFY inspectorChanged)
    // The essential perspective: the heading, the map for `mapSize`, the hover readout, the item card.
    Q_PROPERTY(QString headline READ headline NOTIFY valuesChanged)
    Q_PROPERTY(QString pageContext READ pageContext NOTIFY valuesChanged)
    Q_PROPERTY(int status READ status NOTIFY valuesChanged)
    Q_PROPERTY(QString verdict READ verdict NOTIFY valuesChanged)        // lower-cased
    Q_PROPERTY(QString mapContent READ mapContent NOTIFY valuesChanged)  // loading, empty or map
    // Counts the changes of the presentation and the appearance: the map's lands depend on it and on their size.
    Q_PROPERTY(int revision READ revision NOTIFY valuesChanged)
    Q_PROPERTY(bool hasHoverReadout READ hasHoverReadout NOTIFY hoverChanged)
    Q_PROPERTY(QString hoverName READ hoverName NOTIFY hoverChanged)
    Q_PROPERTY(QString hoverEditor READ hoverEditor NOTIFY hoverChanged)
    Q_PROPERTY(QColor hoverTint READ hoverTint NOTIFY hoverChanged)
    Q_PROPERTY(QString cardContent READ cardContent NOTIFY inspectorChanged)  // row, empty or loading
    Q_PROPERTY(QString cardProvenance READ cardProvenance NOTIFY inspectorChanged)
    Q_PROPERTY(QString cardCounselTitle READ cardCounselTitle NOTIFY inspectorChanged)
    Q_PROPERTY(QColor cardCounselTint READ cardCounselTint NOTIFY inspectorChanged)
    Q_PROPERTY(QColor cardCounselFill READ cardCounselFill NOTIFY inspectorChanged)
    Q_PROPERTY(QString cardExplanation READ cardExplanation NOTIFY inspectorChanged)
    Q_PROPERTY(QList<V5StartupFactValue> cardFacts READ cardFacts NOTIFY inspectorChanged)
    Q_PROPERTY(QList<V5StartupActionValue> cardActions READ cardActions NOTIFY inspectorChanged)
    // The settings guide for the row it talks about (none when the selection does not need the settings).
    Q_PROPERTY(QString guideTitle READ guideTitle NOTIFY inspectorChanged)
    Q_PROPERTY(QStringList guideSteps READ guideSteps NOTIFY inspectorChanged)
    Q_PROPERTY(QStringList guideNumbers READ guideNumbers NOTIFY inspectorChanged)
    Q_PROPERTY(bool hasSearchTerm READ hasSearchTerm NOTIFY inspectorChanged)
    Q_PROPERTY(QString searchTerm READ searchTerm NOTIFY inspectorChanged)
public:
    // Starts without a state and in the light appearance; QML then sets pageState and isDark in
    // whatever order its bindings run.
    explicit V5StartupPageValues(QObject* parent = nullptr);

    // Can turn null without a call to setPageState, when the state is destroyed by its owner.
    V5StartupInterfaceState* pageState() const { return m_pageState; }
    // Does not take ownership. Giving the state that is already set does nothing; another one, or
    // null, announces all groups once.
    void setPageState(V5StartupInterfaceState* state);
    bool isDark() const { return m_isDark; }
    void setIsDark(bool isDark);

    // False both without a state and before the first scan, so a view can treat the two alike as
    // waiting.
    bool hasScanned() const;
    // The presentation's complete list, not reduced by the registry's filter or search;
    // registryRows() is the filtered one.
    QList<V5StartupRowValue> rows() const;
    QList<V5StartupLegendItemValue> legend() const;
    // Reads the model behind the state, not the presentation, and is false when the state has no
    // model.
    bool hasNote() const;
    V5StartupNoteValue note() const;  // empty without a note
    // Empty while the sheet is closed.
    V5StartupSheetValue toggleSheet() const;
    V5StartupSheetValue batchSheet() const;

    // A fresh list at each read, with the filter, origin and search applied. registryIndex() and
    // the count refer to this list.
    QList<V5StartupRegistryRowValue> registryRows() const;
    QString registryCount() const;
    QString registryContent() const;
    // Depends on the origin and the search, so the labels can change while the tags stay
    // comparable.
    QVariantList filterOptions() const;
    QStringList originTitles() const;
    // 0 without a state and also for an origin outside the list, so 0 is not proof that the first
    // entry was chosen.
    int originIndex() const;
    // The origin picker chose the entry at `index`; out of range changes nothing.
    Q_INVOKABLE void chooseOrigin(int index);
    // The position of `id` among the registry's rows; -1 when it is not listed.
    Q_INVOKABLE int registryIndex(const QString& id) const;

    // To be read first by a view: the shown... getters below return empty or default answers
    // unless this is "row".
    QString inspectorContent() const;
    V5StartupRowValue shownRow() const;
    QString shownHeadLine() const;
    QString shownWhat() const;
    bool hasShownBadge() const;
    // A V5Status as int; ok when there is no badge, which makes hasShownBadge() the question to
    // ask before it.
    int shownBadgeStatus() const;
    QString shownBadgeText() const;
    QList<V5StartupFactValue> shownFacts() const;
    // Built for the selected row at each read. The list can be shorter than what the inspector
    // proposes, because the settings action is dropped where it cannot be opened.
    QList<V5StartupActionValue> shownActions() const;
    QString shownProgramPath() const;

    QString headline() const;
    QString pageContext() const;
    // A V5Status as int, progress while there is no state.
    int status() const;
    QString verdict() const;
    QString mapContent() const;
    // Has no meaning as a number beyond being different after a change; it rises with each
    // valuesChanged, including one caused by isDark alone.
    int revision() const { return m_revision; }
    // The lands of a map area of `width` by `height`; `revision` only makes a binding follow the presentation.
    Q_INVOKABLE QList<V5StartupLandValue> lands(double width, double height, int revision) const;
    // The hover getters look the row up again in the presentation on each read, so they agree with
    // one another and with the current scan.
    bool hasHoverReadout() const;
    QString hoverName() const;
    QString hoverEditor() const;
    QColor hoverTint() const;
    QString cardContent() const;
    QString cardProvenance() const;
    QString cardCounselTitle() const;
    QColor cardCounselTint() const;
    // The tint of the same counsel made faint; invalid without a selected row, like
    // cardCounselTint().
    QColor cardCounselFill() const;
    QString cardExplanation() const;
    QList<V5StartupFactValue> cardFacts() const;
    // Shares its value type with shownActions() but takes its actions from V5StartupCard and looks
    // at the whole presentation as well.
    QList<V5StartupActionValue> cardActions() const;
    // The guide's getters rest on the state's guideRow(), which need not be the selected row;
    // title, steps and term have to keep asking for the same one.
    QString guideTitle() const;
    QStringList guideSteps() const;
    QStringList guideNumbers() const;
    // Asks the same function as searchTerm() and copySearchTerm(), so a visible copy button and an
    // ignored copy cannot come from different rules.
    bool hasSearchTerm() const;
    QString searchTerm() const;
    // Replaces the clipboard's content with the search term as plain text; nothing without a term.
    Q_INVOKABLE void copySearchTerm() const;

signals:
    // Announces just the pointer. setPageState emits the other five after it, since their
    // properties are read through the new state.
    void pageStateChanged();
    // For what depends on the presentation or the appearance. The revision rises with it, and with
    // the revision the map is laid out again, so emitting it for something small is costly.
    void valuesChanged();
    // For the two consent sheets, which change with the page and with what is pending.
    void sheetsChanged();
    // For the registry and the filter bar. It is not emitted on a change of appearance, since this
    // group holds no resolved colour.
    void registryChanged();
    // For the inspector, the item card and the settings guide together, since the three follow the
    // selection. A new property on one of them belongs to this signal.
    void inspectorChanged();
    // For the readout under the pointer; kept apart because it can fire with every move from one
    // mark to the next.
    void hoverChanged();

private:
    // A QPointer because the page's content owns the state and may destroy it first. It then reads
    // as null, and the getters' null tests lead to their empty answers.
    QPointer<V5StartupInterfaceState> m_pageState;
    // The connections to the current state, and no others. A connect added for the state must be
    // stored here too, or it would outlive a change of state.
    QList<QMetaObject::Connection> m_watches;
    // Set from QML. The getters resolve colours with it on reading, so no stored colour has to be
    // renewed when it changes.
    bool m_isDark = false;
    int m_revision = 0;
};

// One shared object with the page's fixed measures, fonts, icons and texts, which are CONSTANT
// properties because they do not change while the program runs. What depends on the appearance is
// an invokable method with an isDark argument: a QML binding that passes its own isDark is
// evaluated again when that changes, which a constant property would not offer. The object holds
// no state, so most accessors are static.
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
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(V5ToneValue pageTone READ pageTone CONSTANT)
    Q_PROPERTY(V5ToneValue accentTone READ accentTone CONSTANT)
    Q_PROPERTY(int custodyFold READ custodyFold CONSTANT)
    Q_PROPERTY(int refreshIcon READ refreshIcon CONSTANT)
    Q_PROPERTY(int searchIcon READ searchIcon CONSTANT)
    Q_PROPERTY(int inspectIcon READ inspectIcon CONSTANT)
    Q_PROPERTY(int footerIcon READ footerIcon CONSTANT)
    Q_PROPERTY(QString registryHeading READ registryHeading CONSTANT)
    Q_PROPERTY(QString registryLoading READ registryLoading CONSTANT)
    Q_PROPERTY(QString registryEmptyTitle READ registryEmptyTitle CONSTANT)
    Q_PROPERTY(QString registryEmptyMessage READ registryEmptyMessage CONSTANT)
    Q_PROPERTY(QString registryAccessibleName READ registryAccessibleName CONSTANT)
    Q_PROPERTY(QString inspectorHeading READ inspectorHeading CONSTANT)
    Q_PROPERTY(QString inspectorLoading READ inspectorLoading CONSTANT)
    Q_PROPERTY(QString inspectorEmptyTitle READ inspectorEmptyTitle CONSTANT)
    Q_PROPERTY(QString inspectorEmptyMessage READ inspectorEmptyMessage CONSTANT)
    Q_PROPERTY(QString workbenchLabel READ workbenchLabel CONSTANT)
    Q_PROPERTY(QString workbenchTitle READ workbenchTitle CONSTANT)
    Q_PROPERTY(QString rescanLabel READ rescanLabel CONSTANT)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString filterAccessibleName READ filterAccessibleName CONSTANT)
    Q_PROPERTY(QString originPickerTitle READ originPickerTitle CONSTANT)
    Q_PROPERTY(QString workbenchFooter READ workbenchFooter CONSTANT)
    Q_PROPERTY(QString headingLabel READ headingLabel CONSTANT)
    Q_PROPERTY(QString guideButton READ guideButton CONSTANT)
    Q_PROPERTY(QString guideButtonNote READ guideButtonNote CONSTANT)
    Q_PROPERTY(QString mapTitle READ mapTitle CONSTANT)
    Q_PROPERTY(QString mapHint READ mapHint CONSTANT)
    Q_PROPERTY(QString mapEmptyTitle READ mapEmptyTitle CONSTANT)
    Q_PROPERTY(QString mapEmptyMessage READ mapEmptyMessage CONSTANT)
    Q_PROPERTY(QString cardEmptyTitle READ cardEmptyTitle CONSTANT)
    Q_PROPERTY(QString cardEmptyMessage READ cardEmptyMessage CONSTANT)
    Q_PROPERTY(QString cardLoading READ cardLoading CONSTANT)
    Q_PROPERTY(QString guideLabel READ guideLabel CONSTANT)
    Q_PROPERTY(QString guideSubtitle READ guideSubtitle CONSTANT)
    Q_PROPERTY(QString copyLabel READ copyLabel CONSTANT)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(QString openSettingsLabel READ openSettingsLabel CONSTANT)
    Q_PROPERTY(int startupIcon READ startupIcon CONSTANT)
    Q_PROPERTY(int cortegeFold READ cortegeFold CONSTANT)
    Q_PROPERTY(QFont chipFont READ chipFont CONSTANT)
    Q_PROPERTY(QFont headingFont READ headingFont CONSTANT)
    Q_PROPERTY(QFont regionCountFont READ regionCountFont CONSTANT)
    Q_PROPERTY(QFont stepNumberFont READ stepNumberFont CONSTANT)
    Q_PROPERTY(double chipPaddingX READ chipPaddingX CONSTANT)
    Q_PROPERTY(double chipPaddingY READ chipPaddingY CONSTANT)
    Q_PROPERTY(double mapCardRadius READ mapCardRadius CONSTANT)
    Q_PROPERTY(double mapAreaRadius READ mapAreaRadius CONSTANT)
    Q_PROPERTY(double regionRadius READ regionRadius CONSTANT)
    Q_PROPERTY(double regionPadding READ regionPadding CONSTANT)
    Q_PROPERTY(double regionHeadingHeight READ regionHeadingHeight CONSTANT)
    Q_PROPERTY(double gridSpacing READ gridSpacing CONSTANT)
    Q_PROPERTY(double itemCardWidth READ itemCardWidth CONSTANT)
    Q_PROPERTY(double narrowMapHeight READ narrowMapHeight CONSTANT)
    Q_PROPERTY(double readoutDot READ readoutDot CONSTANT)
    Q_PROPERTY(double stepNumberSide READ stepNumberSide CONSTANT)
    Q_PROPERTY(double narrowCardMinimumHeight READ narrowCardMinimumHeight CONSTANT)
    Q_PROPERTY(double inspectorLeastHeight READ inspectorLeastHeight CONSTANT)
    Q_PROPERTY(double wideCardsMinimumHeight READ wideCardsMinimumHeight CONSTANT)
    Q_PROPERTY(double wideRegistryMinimumHeight READ wideRegistryMinimumHeight CONSTANT)
    Q_PROPERTY(double hintMinimumScale READ hintMinimumScale CONSTANT)
    Q_PROPERTY(double regionBorderWidth READ regionBorderWidth CONSTANT)
    Q_PROPERTY(double markerSide READ markerSide CONSTANT)
    Q_PROPERTY(double compactTrailingMargin READ compactTrailingMargin CONSTANT)
    Q_PROPERTY(double bottomExtra READ bottomExtra CONSTANT)
    Q_PROPERTY(double compactRegistryMinimumHeight READ compactRegistryMinimumHeight CONSTANT)
    Q_PROPERTY(double cardPadding READ cardPadding CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double waitingInspectorRadius READ waitingInspectorRadius CONSTANT)
    Q_PROPERTY(double panelRadius READ panelRadius CONSTANT)
    Q_PROPERTY(double panelPadding READ panelPadding CONSTANT)
    Q_PROPERTY(double factTitleWidth READ factTitleWidth CONSTANT)
    Q_PROPERTY(double factSpacing READ factSpacing CONSTANT)
    Q_PROPERTY(double headSpacing READ headSpacing CONSTANT)
    Q_PROPERTY(double headTextSpacing READ headTextSpacing CONSTANT)
    Q_PROPERTY(double inspectorSpacing READ inspectorSpacing CONSTANT)
    Q_PROPERTY(double actionSpacing READ actionSpacing CONSTANT)
    Q_PROPERTY(double filterSpacing READ filterSpacing CONSTANT)
    Q_PROPERTY(double searchMaximumWidth READ searchMaximumWidth CONSTANT)
    Q_PROPERTY(double originWideWidth READ originWideWidth CONSTANT)
    Q_PROPERTY(double originCompactWidth READ originCompactWidth CONSTANT)
    Q_PROPERTY(double rescanIconBox READ rescanIconBox CONSTANT)
    Q_PROPERTY(double rescanIconGlyph READ rescanIconGlyph CONSTANT)
    Q_PROPERTY(double rescanSpacing READ rescanSpacing CONSTANT)
    Q_PROPERTY(double footerSpacing READ footerSpacing CONSTANT)
    Q_PROPERTY(double workbenchSpacing READ workbenchSpacing CONSTANT)
    Q_PROPERTY(double workbenchTitleSpacing READ workbenchTitleSpacing CONSTANT)
    Q_PROPERTY(double registrySpacing READ registrySpacing CONSTANT)
    Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
    Q_PROPERTY(double focusRadius READ focusRadius CONSTANT)
    Q_PROPERTY(double focusWidth READ focusWidth CONSTANT)
    Q_PROPERTY(double registryLoadingHeight READ registryLoadingHeight CONSTANT)
    Q_PROPERTY(double inspectorLoadingHeight READ inspectorLoadingHeight CONSTANT)
    Q_PROPERTY(double minimumSpace READ minimumSpace CONSTANT)
    Q_PROPERTY(int scrollDurationMs READ scrollDurationMs CONSTANT)
    Q_PROPERTY(double headLineOpacity READ headLineOpacity CONSTANT)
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
    // The measures that come from V5StartupFrame, V5StartupMarks and the layout classes are passed
    // through rather than repeated, so the C++ calculations and the QML views work with one
    // number.
    double gap() const { return V5StartupFrame::kGap; }
    double inset() const { return V5StartupFrame::kInset; }
    double guideWidth() const { return V5StartupFrame::kGuideWidth; }
    double guidePadding() const { return V5StartupFrame::kGuidePadding; }
    double guideSpacing() const { return V5StartupFrame::kGuideSpacing; }
    double glyphShare() const { return V5StartupMarks::kGlyphShare; }
    // Measures returned as plain numbers are used in QML alone as far as these classes go; their
    // values are set here.
    double legendSpacing() const { return 16; }
    double legendEntrySpacing() const { return 4; }  // also between the note's icon and text
    double legendDot() const { return 8; }
    double legendMinimumSpace() const { return 8; }
    // A share of the normal text size: the closing text may shrink to 80 percent before it has to
    // be cut.
    double closingMinimumScale() const { return 0.8; }
    double noteIconBox() const { return 15; }
    double noteIconGlyph() const { return 11; }

    static QFont labelFont();
    static QFont headlineFont();
    static QFont bodyStrongFont();
    // Returns the tone itself with both appearances, for components that resolve it themselves;
    // pageToneColor() gives the finished colour.
    static V5ToneValue pageTone() { return {V5StartupInspector::kPageTone}; }
    static V5ToneValue accentTone() { return {V5StartupInspector::kAccentTone}; }
    static int custodyFold();
    static int refreshIcon();
    static int searchIcon();
    static int inspectIcon();
    static int footerIcon();
    static QString registryHeading();
    static QString registryLoading();
    static QString registryEmptyTitle();
    static QString registryEmptyMessage();
    static QString registryAccessibleName();
    static QString inspectorHeading();
    static QString inspectorLoading();
    static QString inspectorEmptyTitle();
    static QString inspectorEmptyMessage();
    static QString workbenchLabel();
    static QString workbenchTitle();
    static QString rescanLabel();
    static QString searchPrompt();
    static QString filterAccessibleName();
    static QString originPickerTitle();
    static QString workbenchFooter();
    // The essential perspective's and the settings guide's fixed texts.
    static QString headingLabel();
    static QString guideButton();
    static QString guideButtonNote();
    static QString mapTitle();
    static QString mapHint();
    static QString mapEmptyTitle();
    static QString mapEmptyMessage();
    static QString cardEmptyTitle();
    static QString cardEmptyMessage();
    static QString cardLoading();
    static QString guideLabel();
    static QString guideSubtitle();
    static QString copyLabel();
    static QString closeLabel();
    static QString openSettingsLabel();
    static int startupIcon();
    static int cortegeFold();
    static QFont chipFont();         // the label's font
    static QFont headingFont();      // 28 points, semibold
    static QFont regionCountFont();  // 17 points, semibold
    static QFont stepNumberFont();   // label, semibold
    static double chipPaddingX() { return 8; }
    static double chipPaddingY() { return 5; }
    static double mapCardRadius() { return 26; }
    static double mapAreaRadius() { return 17; }
    static double regionRadius() { return 12; }
    static double regionPadding() { return 8; }
    static double regionHeadingHeight() { return 22; }
    // Has to be the spacing that the grid was computed with. Another value in the view would make
    // the columns and the side from lands() miss the region's size.
    static double gridSpacing() { return V5StartupMapLayout::kGridSpacing; }
    // Taken from the map's layout, which reserves this width for the card beside the map.
    static double itemCardWidth() { return V5StartupMapLayout::kCardWidth; }
    static double narrowMapHeight() { return V5StartupMapLayout::kNarrowMapHeight; }
    static double readoutDot() { return 7; }
    static double stepNumberSide() { return 20; }
    // The stacked item card grows with what it says; its placeholders keep this much room.
    static double narrowCardMinimumHeight() { return 240; }
    // The inspector beside the registry keeps its title and its gesture above the assistant's button down to this
    // height; its facts scroll inside it.
    static double inspectorLeastHeight() { return 150; }
    // Side by side, the map and the item card keep this much height; a shorter window scrolls the page instead of
    // squeezing them.
    static double wideCardsMinimumHeight() { return V5StartupMapLayout::kNarrowMapHeight; }
    // Likewise the registry beside the inspector.
    static double wideRegistryMinimumHeight() { return 360; }
    static double hintMinimumScale() { return 0.85; }
    static double regionBorderWidth() { return 1; }
    Q_INVOKABLE static QColor stepNumberFill(bool isDark);
    // Proportions of the essential perspective.
    Q_INVOKABLE static bool essentialIsWide(double width) { return V5StartupMapLayout::isWide(width); }
    // The side for a row's mark in the registry. It is a separate value from the map marks' side,
    // which lands() works out per region.
    static double markerSide() { return V5StartupRegistry::kMarkerSide; }
    static double compactTrailingMargin() { return V5StartupRegistry::kCompactTrailingMargin; }
    static double bottomExtra() { return V5StartupWorkbench::kBottomExtra; }
    static double compactRegistryMinimumHeight() { return V5StartupWorkbench::kCompactRegistryMinimumHeight; }

    // Sizes of the complete perspective's cards, in points.
    static double cardPadding() { return 16; }
    static double cardRadius() { return 22; }
    static double waitingInspectorRadius() { return 17; }
    static double panelRadius() { return 12; }
    static double panelPadding() { return 12; }
    static double factTitleWidth() { return 110; }
    static double factSpacing() { return 8; }
    static double headSpacing() { return 12; }
    static double headTextSpacing() { return 2; }
    static double inspectorSpacing() { return 16; }
    static double actionSpacing() { return 8; }
    static double filterSpacing() { return 8; }
    // Upper limit for the search field; the origin picker next to it has two fixed widths instead,
    // 210 in the wide layout and 190 in the compact one.
    static double searchMaximumWidth() { return 280; }
    static double originWideWidth() { return 210; }
    static double originCompactWidth() { return 190; }
    static double rescanIconBox() { return 22; }
    static double rescanIconGlyph() { return 16; }
    static double rescanSpacing() { return 6; }
    static double footerSpacing() { return 4; }
    static double workbenchSpacing() { return 12; }
    static double workbenchTitleSpacing() { return 1; }
    static double registrySpacing() { return 8; }
    static double rowSpacing() { return 1; }
    static double focusRadius() { return 10; }
    static double focusWidth() { return 1.5; }
    static double registryLoadingHeight() { return 240; }
    static double inspectorLoadingHeight() { return 160; }
    static double minimumSpace() { return 12; }
    // In milliseconds, as an int, which is the unit and type that QML animations expect for a
    // duration.
    static int scrollDurationMs() { return 150; }
    static double headLineOpacity()
    {
        return 0.78;
    }  // the inspector's origin and publisher line  // the registry's scroll to a key-moved selection

    // For the width offered to the complete perspective.
    Q_INVOKABLE static V5StartupWorkbenchLayoutValue workbenchLayout(double width);
    // The page tone, made readable on the card surface (the rescan glyph) or plain.
    Q_INVOKABLE static QColor readablePageTone(bool isDark);
    Q_INVOKABLE static QColor pageToneColor(bool isDark);
    // The label styles: plain ink, in the page tone, or on a chromatic surface.
    Q_INVOKABLE static QColor labelColor(bool isDark);
    // Same label style as labelColor() but derived from the page tone, so the two differ in hue
    // and not in their role.
    Q_INVOKABLE static QColor pageLabelColor(bool isDark);
    Q_INVOKABLE static QColor onMatterLabelColor(bool isDark);

    // Static and without side effects, so a binding may call it as often as it likes; it must be
    // called again when the side, the selection or the appearance changes, since the result is a
    // copy.
    Q_INVOKABLE static V5StartupPlotValue plot(const V5StartupRowValue& row, const QString& counsel, double side,
                                               bool isSelected, bool isDark);
    // Takes no counsel, unlike plot(), because a row mark stands in a list and not in a region of
    // the map.
    Q_INVOKABLE static V5StartupMarkerValue marker(const V5StartupRowValue& row, double side, bool isSelected,
                                                   bool isDark);
    Q_INVOKABLE static QColor amber(bool isDark) { return V5StartupMarks::kAmber.resolved(isDark); }
};

// A square with continuous corners: a fill, and an outline drawn inside the edge, solid or dashed.
class V5StartupMarkShape : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    Q_PROPERTY(QColor stroke READ stroke WRITE setStroke NOTIFY lookChanged)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY lookChanged)
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY lookChanged)
public:
    // Nothing shows until a property is set: fill and stroke both start transparent.
    explicit V5StartupMarkShape(QQuickItem* parent = nullptr);
    double radius() const { return m_radius; }
    QColor fill() const { return m_fill; }
    QColor stroke() const { return m_stroke; }
    double strokeWidth() const { return m_strokeWidth; }
    bool dashed() const { return m_dashed; }
    // The setters share one pattern: an equal value is ignored, another one is stored, announced
    // through lookChanged and repainted. A new property needs the same three steps.
    void setRadius(double radius);
    void setFill(const QColor& fill);
    void setStroke(const QColor& stroke);
    // Accepts 0 and negative numbers, which mean no outline; paint() checks for them before it
    // divides by the width.
    void setStrokeWidth(double width);
    void setDashed(bool dashed);
    // Works from the item's current size and the five properties alone and changes none of them.
    void paint(QPainter* painter) override;

signals:
    // One signal for the five properties: setting the radius also makes bindings on the fill
    // evaluate again, which is cheap here and spares four signals.
    void lookChanged();

private:
    // To be called after the member is stored, because bindings read the new value while
    // lookChanged is being emitted.
    void changed();
    double m_radius = 0;
    QColor m_fill = Qt::transparent;
    QColor m_stroke = Qt::transparent;
    // Starts at 1, so setting a stroke colour is enough to get an outline. While the stroke is
    // transparent, this width draws nothing.
    double m_strokeWidth = 1;
    bool m_dashed = false;
};

// A publisher's logo tile: the logo at two thirds of the side on a near-white rounded square with a faint border.
class V5StartupLogoTile : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY identifierChanged)
public:
    // The tile starts without an identifier and paints its empty ground and border until one is
    // set.
    explicit V5StartupLogoTile(QQuickItem* parent = nullptr);
    QString identifier() const { return m_identifier; }
    // Loads the image at once, before identifierChanged is emitted. Setting the same identifier
    // again does not repeat the lookup, even if the first one found nothing.
    void setIdentifier(const QString& identifier);
    void paint(QPainter* painter) override;

signals:
    void identifierChanged();

private:
    // Kept to compare with the next value and for the getter; painting uses the image alone.
    QString m_identifier;
    // The logo for m_identifier, null when there is none. setIdentifier() is the one place that
    // writes both, which keeps them in step.
    QImage m_image;
};
