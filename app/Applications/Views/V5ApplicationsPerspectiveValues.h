/*
 * Turns a V5ApplicationsContent page into flat values that QML can bind to, and carries the user's
 * choices back. QML assigns `page` on V5ApplicationsPerspectiveValues; apart from `page` and the
 * constant `sortLabels`, its properties share the signal valuesChanged, so one emission makes
 * their bindings read again, from one presentation held between reads. Choices of row, filter,
 * sort and search text come in through the invokable methods. Verdicts, rows and layouts cross
 * into QML as small copied gadgets that hold no link back to the page.
 * V5ApplicationsPerspectiveLooks stands apart because nothing in it depends on a page: its
 * properties are constant, and its methods work from a width or the dark flag alone.
 */
#pragma once
// What the Applications page's two perspectives bind to: the current presentation's card texts, rows and counts,
// following the page's interface state, the inventory's loading flag and the probe's update progress; and the
// looks (sizes, fonts, tones, icons and fixed texts) of the cards. Every decision is made by
// V5ApplicationsPerspectives; QML only places the values. Main thread.

#include "Design/AppIconViews.h"
#include "Design/V5/Components/V5MeasureLooks.h"
#include "Applications/Views/V5ApplicationsContent.h"
#include "Applications/Views/V5ApplicationsPerspectives.h"
#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

// One application as the essential cards show it.
class V5PerspectiveVerdictValue {
    // MEMBER together with CONSTANT lets QML read a field but not assign it, so a verdict is a
    // snapshot: when something changes, the whole value is replaced. A new field needs both the
    // member and its Q_PROPERTY line, since QML reads an undeclared one as undefined.
    Q_GADGET
    QML_VALUE_TYPE(v5PerspectiveVerdict)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(V5AppIconSource iconSource MEMBER iconSource CONSTANT)
    Q_PROPERTY(QString dotLabel MEMBER dotLabel CONSTANT)  // empty: no dot
    Q_PROPERTY(QString disclosureLabel MEMBER disclosureLabel CONSTANT)
    Q_PROPERTY(QString disclosureText MEMBER disclosureText CONSTANT)
public:
    QString id;
    QString name;
    QString reason;
    QString size;
    V5AppIconSource iconSource;
    // V5ApplicationsEssential::dotLabel answers nullopt for protected and kept applications. A
    // QString property cannot carry that state into QML, so the empty text stands for it.
    QString dotLabel;
    QString disclosureLabel;
    QString disclosureText;
    // Compares every field, not only the id: the same application with a new reason or size counts
    // as a different value. The default exists only while each member type can itself be compared,
    // so a new field of a type without == would delete this operator.
    friend bool operator==(const V5PerspectiveVerdictValue&, const V5PerspectiveVerdictValue&) = default;
};

// One line of the workbench's registry: the five parts that V5ApplicationsComplete::registerRow
// fills, plus the icon source. The subtitle joins version and reason, so version 2.1 reads "2.1 ·
// " followed by the reason, while an entry without a version shows its reason alone.
class V5ApplicationsRegisterRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5ApplicationsRegisterRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QVariant status MEMBER status CONSTANT)  // a V5Status, or undefined for no mark
    Q_PROPERTY(QString size MEMBER size CONSTANT)
    Q_PROPERTY(V5AppIconSource iconSource MEMBER iconSource CONSTANT)
public:
    // The key that select and registryIndex take. Two applications may carry the same title, so a
    // row must be matched by this and not by its text.
    QString id;
    QString title;
    QString subtitle;
    // A QVariant because V5ApplicationsComplete::rowStatus can answer "no mark" for a kept
    // application. An invalid QVariant reaches QML as undefined, whereas an int would have to give
    // up one of its values to say the same.
    QVariant status;
    // Text with its unit already in it, so it is fit for display only; sorting by size has to
    // happen on the byte counts before the rows are made.
    QString size;
    V5AppIconSource iconSource;
};

// Either perspective's layout for a width: `first` is the runners-up card or the registry, `second` the recent
// card or the inspector.
class V5ApplicationsLayoutValue {
    // In a wide layout the two cards share the content width less one gap, 7 parts to 5. In a
    // narrow one each gets the full content width, so the two widths must not be added up without
    // looking at isWide first. With 1064 offered, the content is 1000 wide; if that counts as
    // wide, the cards get 574 and 410, and the gap takes the other 16.
    Q_GADGET
    QML_VALUE_TYPE(v5ApplicationsLayout)
    Q_PROPERTY(bool isWide MEMBER isWide CONSTANT)
    Q_PROPERTY(double contentWidth MEMBER contentWidth CONSTANT)
    Q_PROPERTY(double firstWidth MEMBER firstWidth CONSTANT)
    Q_PROPERTY(double secondWidth MEMBER secondWidth CONSTANT)
public:
    bool isWide = false;
    // This needs a bound of its own: the layout functions in V5ApplicationsPerspectives hold the
    // card widths at zero or more but not the total, which for an offered 40 comes out as 40 - 64
    // = -24.
    double contentWidth = 0;  // never negative
    double firstWidth = 0;
    double secondWidth = 0;
};

// Serves both perspectives from one object, so the essential cards and the workbench read the same
// presentation and cannot disagree about counts or rows. The getters are const and return copies,
// so QML never holds a reference into the presentation. Three properties name a state in words
// (signatureBody, registryBody, filterTag), and QML that compares them depends on the exact
// spelling.
class V5ApplicationsPerspectiveValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5ApplicationsContent* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY valuesChanged)
    // The signature card: "loading", "priority" or "empty".
    Q_PROPERTY(QString signatureKicker READ signatureKicker NOTIFY valuesChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY valuesChanged)
    Q_PROPERTY(int status READ status NOTIFY valuesChanged)
    Q_PROPERTY(QString report READ report NOTIFY valuesChanged)  // empty: none
    Q_PROPERTY(QString signatureBody READ signatureBody NOTIFY valuesChanged)
    Q_PROPERTY(V5PerspectiveVerdictValue priority READ priority NOTIFY valuesChanged)
    // The runners-up card; `runnersUpEmpty` is empty while rows (or the loading placeholder) show.
    Q_PROPERTY(QString runnersUpTitle READ runnersUpTitle NOTIFY valuesChanged)
    Q_PROPERTY(bool showsWholeInventory READ showsWholeInventory NOTIFY valuesChanged)
    Q_PROPERTY(QList<V5PerspectiveVerdictValue> runnersUp READ runnersUp NOTIFY valuesChanged)
    Q_PROPERTY(QString runnersUpEmpty READ runnersUpEmpty NOTIFY valuesChanged)
    // The recent card.
    Q_PROPERTY(QString recentCount READ recentCount NOTIFY valuesChanged)
    Q_PROPERTY(QList<V5PerspectiveVerdictValue> recent READ recent NOTIFY valuesChanged)
    Q_PROPERTY(QStringList recentLines READ recentLines NOTIFY valuesChanged)
    // The workbench: [{tag, label}] for the filter bar, the sort labels and the chosen one.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY valuesChanged)
    Q_PROPERTY(QVariantList filterOptions READ filterOptions NOTIFY valuesChanged)
    Q_PROPERTY(QString filterTag READ filterTag NOTIFY valuesChanged)
    Q_PROPERTY(QString search READ search NOTIFY valuesChanged)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY valuesChanged)
    // The registry: count, "loading", "empty" or "list", its rows, the update check's progress.
    Q_PROPERTY(QString registryCount READ registryCount NOTIFY valuesChanged)
    Q_PROPERTY(QString registryBody READ registryBody NOTIFY valuesChanged)
    Q_PROPERTY(QString registryEmptyTitle READ registryEmptyTitle NOTIFY valuesChanged)
    Q_PROPERTY(QString registryEmptyMessage READ registryEmptyMessage NOTIFY valuesChanged)
    Q_PROPERTY(QString signatureEmpty READ signatureEmpty NOTIFY valuesChanged)
    Q_PROPERTY(QList<V5ApplicationsRegisterRowValue> registryRows READ registryRows NOTIFY valuesChanged)
    Q_PROPERTY(bool hasUpdateProgress READ hasUpdateProgress NOTIFY valuesChanged)
    Q_PROPERTY(V5LoadProgressValue updateProgress READ updateProgress NOTIFY valuesChanged)
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY valuesChanged)  // empty: none
    Q_PROPERTY(bool listFocused READ listFocused WRITE setListFocused NOTIFY valuesChanged)
public:
    explicit V5ApplicationsPerspectiveValues(QObject* parent = nullptr);

    V5ApplicationsContent* page() const { return m_page; }
    // A binding on any other varying property listens to valuesChanged and not to pageChanged. A
    // new page therefore has to be announced with both signals, or the cards would go on showing
    // the former page's texts.
    void setPage(V5ApplicationsContent* page);

    bool hasScanned() const;
    QString signatureKicker() const;
    QString headline() const;
    int status() const;
    QString report() const;
    // Follows V5ApplicationsEssential::signatureBody: "loading" until the inventory has scanned,
    // then "priority" if there is at least one application to decide on, otherwise "empty". Read
    // this first, because `priority` holds an application in the second case only.
    QString signatureBody() const;
    QString signatureEmpty() const;
    QString registryEmptyTitle() const;
    QString registryEmptyMessage() const;
    V5PerspectiveVerdictValue priority() const;  // empty unless the body is "priority"
    QString runnersUpTitle() const;
    bool showsWholeInventory() const;
    QList<V5PerspectiveVerdictValue> runnersUp() const;
    QString runnersUpEmpty() const;
    QString recentCount() const;
    QList<V5PerspectiveVerdictValue> recent() const;
    QStringList recentLines() const;

    // Not the opposite of hasScanned. The bodies of the signature card and the registry are chosen
    // by hasScanned alone, so a rescan that sets this flag does not by itself swap the rows for
    // the loading placeholder.
    bool isLoading() const;
    // The labels include counts taken under the current search, such as "Inutilisées 3", so the
    // list varies as the user types. The tags do not vary, and they are what chooseFilter expects
    // back.
    QVariantList filterOptions() const;
    QString filterTag() const;
    QString search() const;
    // Can be declared CONSTANT because V5ApplicationsComplete::sortOptions returns the same four
    // entries in the same order for every presentation. sortIndex and chooseSort both count
    // positions in this list, starting at 0 for the recommended order.
    QStringList sortLabels() const;
    int sortIndex() const;
    QString registryCount() const;
    QString registryBody() const;
    QList<V5ApplicationsRegisterRowValue> registryRows() const;
    // Tells whether there is any progress to show. updateProgress returns a value type, which
    // cannot be null, so it has no way of saying so itself.
    bool hasUpdateProgress() const;
    V5LoadProgressValue updateProgress() const;
    QString selectedID() const;
    bool listFocused() const;
    void setListFocused(bool focused);

    // A register row was clicked: designates it, nothing else.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void setSearch(const QString& text);
    // A filter's tag ("all", "review", "unused", "update"); an unknown tag changes nothing.
    Q_INVOKABLE void chooseFilter(const QString& tag);
    // The sort at `index` of `sortLabels`; out of range changes nothing.
    Q_INVOKABLE void chooseSort(int index);
    Q_INVOKABLE void reload();
    // An arrow key in the focused registry: moves the selection within the listed rows and reports keyMoved.
    // Returns whether the key was an arrow (left and right are taken and do nothing).
    Q_INVOKABLE bool moveByKey(int key);
    // The position of `id` among the registry's rows; -1 when it is not listed.
    Q_INVOKABLE int registryIndex(const QString& id) const;

signals:
    void pageChanged();
    // Does not say what changed: every binding on a varying property runs its getter again, even
    // when only the focus moved. That is why the getters should stay cheap and the presentation is
    // kept between them.
    void valuesChanged();
    void keyMoved();  // after an arrow key changed or kept the selection

private:
    // Const like the getters that call it, and returns a reference to spare them a copy of all the
    // verdicts. A reference into an optional dangles once the optional is emptied, so take copies
    // of whatever must outlive the next invalidation.
    const V5ApplicationsPresentation& presentation() const;
    // The rows of the registry in the order shown. Drawing, looking up an index and moving by key
    // all have to agree on this order, or an arrow key would select a different row from the one
    // next to the highlight. It returns a new vector, so call it once per operation and not inside
    // a loop.
    std::vector<V5AppVerdict> listed() const;
    // Order matters here: the kept presentation has to go before valuesChanged is emitted.
    // Bindings read their getters again during the emission, and would otherwise pick up the old
    // values with no second signal to correct them.
    void invalidate();

    // Does not own the page. A QPointer turns null by itself when the page is destroyed, which can
    // happen while QML still has bindings here, so check it before each use.
    QPointer<V5ApplicationsContent> m_page;
    // Handles of the connections made to what is being followed. With them those connections can
    // be cut one by one when the page is replaced; one left in place would let a former page keep
    // triggering updates.
    QList<QMetaObject::Connection> m_watches;
    // Empty means "not computed yet", which differs from a computed presentation with no
    // applications. It is mutable so that the const getters can fill it on first use.
    mutable std::optional<V5ApplicationsPresentation> m_presentation;
};

// Its properties are all CONSTANT, so QML may read each once and will not be told of a later
// change. Anything that varies while the program runs must not become a property here; give it an
// argument, as the colours and layouts do, or place it on V5ApplicationsPerspectiveValues behind a
// signal.
class V5ApplicationsPerspectiveLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double gap READ gap CONSTANT)
    Q_PROPERTY(double inset READ inset CONSTANT)
    Q_PROPERTY(double bottomExtra READ bottomExtra CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(double cardPadding READ cardPadding CONSTANT)
    Q_PROPERTY(double signatureRadius READ signatureRadius CONSTANT)
    Q_PROPERTY(double signaturePadding READ signaturePadding CONSTANT)
    Q_PROPERTY(double priorityStackWidth READ priorityStackWidth CONSTANT)
    Q_PROPERTY(double recentCellMinimum READ recentCellMinimum CONSTANT)
    Q_PROPERTY(double compactRegistryMinimumHeight READ compactRegistryMinimumHeight CONSTANT)
    Q_PROPERTY(double compactTrailingMargin READ compactTrailingMargin CONSTANT)
    Q_PROPERTY(double searchMaximumWidth READ searchMaximumWidth CONSTANT)
    Q_PROPERTY(double sortWidth READ sortWidth CONSTANT)
    Q_PROPERTY(double headerMinimumSpace READ headerMinimumSpace CONSTANT)
    Q_PROPERTY(double kickerSpacing READ kickerSpacing CONSTANT)
    Q_PROPERTY(double titleSpacing READ titleSpacing CONSTANT)
    Q_PROPERTY(double signatureLoadingHeight READ signatureLoadingHeight CONSTANT)
    Q_PROPERTY(double cardLoadingHeight READ cardLoadingHeight CONSTANT)
    Q_PROPERTY(double registryLoadingHeight READ registryLoadingHeight CONSTANT)
    Q_PROPERTY(double reportOpacity READ reportOpacity CONSTANT)
    Q_PROPERTY(double emptyOpacity READ emptyOpacity CONSTANT)
    Q_PROPERTY(double prioritySpacing READ prioritySpacing CONSTANT)
    Q_PROPERTY(double cardSpacing READ cardSpacing CONSTANT)
    Q_PROPERTY(double rowPadding READ rowPadding CONSTANT)
    Q_PROPERTY(double rowRadius READ rowRadius CONSTANT)
    Q_PROPERTY(double rowIconSize READ rowIconSize CONSTANT)
    Q_PROPERTY(double rowMinimumSpace READ rowMinimumSpace CONSTANT)
    Q_PROPERTY(double dotSide READ dotSide CONSTANT)
    Q_PROPERTY(double recentIconSize READ recentIconSize CONSTANT)
    Q_PROPERTY(double gridSpacing READ gridSpacing CONSTANT)
    Q_PROPERTY(double recentLineSpacing READ recentLineSpacing CONSTANT)
    Q_PROPERTY(double footerIconBox READ footerIconBox CONSTANT)
    Q_PROPERTY(double registryIconSize READ registryIconSize CONSTANT)
    Q_PROPERTY(double registrySpacing READ registrySpacing CONSTANT)
    Q_PROPERTY(double rowSpacing READ rowSpacing CONSTANT)
    Q_PROPERTY(double focusRadius READ focusRadius CONSTANT)
    Q_PROPERTY(double focusWidth READ focusWidth CONSTANT)
    Q_PROPERTY(double progressBottom READ progressBottom CONSTANT)
    Q_PROPERTY(double rescanSpacing READ rescanSpacing CONSTANT)
    Q_PROPERTY(double iconBox READ iconBox CONSTANT)
    Q_PROPERTY(double iconGlyph READ iconGlyph CONSTANT)
    Q_PROPERTY(double controlSpacing READ controlSpacing CONSTANT)
    Q_PROPERTY(double filterBottomMargin READ filterBottomMargin CONSTANT)
    Q_PROPERTY(double hintSpacing READ hintSpacing CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont countFont READ countFont CONSTANT)  // the label style at regular weight
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(QFont signatureHeadlineFont READ signatureHeadlineFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    Q_PROPERTY(QFont sizeFont READ sizeFont CONSTANT)  // callout with monospaced digits
    Q_PROPERTY(QFont metricSmallFont READ metricSmallFont CONSTANT)
    Q_PROPERTY(V5ToneValue violet READ violet CONSTANT)
    Q_PROPERTY(V5ToneValue amber READ amber CONSTANT)
    Q_PROPERTY(int footprintFold READ footprintFold CONSTANT)
    Q_PROPERTY(int refreshIcon READ refreshIcon CONSTANT)
    Q_PROPERTY(int searchIcon READ searchIcon CONSTANT)
    Q_PROPERTY(int localIcon READ localIcon CONSTANT)
    Q_PROPERTY(int infoStatus READ infoStatus CONSTANT)
    Q_PROPERTY(int okStatus READ okStatus CONSTANT)
    // Fixed texts.
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString signatureLoading READ signatureLoading CONSTANT)
    Q_PROPERTY(QString runnersUpKicker READ runnersUpKicker CONSTANT)
    Q_PROPERTY(QString runnersUpLoading READ runnersUpLoading CONSTANT)
    Q_PROPERTY(QString wholeInventory READ wholeInventory CONSTANT)
    Q_PROPERTY(QString recentKicker READ recentKicker CONSTANT)
    Q_PROPERTY(QString recentTitle READ recentTitle CONSTANT)
    Q_PROPERTY(QString recentLoading READ recentLoading CONSTANT)
    Q_PROPERTY(QString recentEmpty READ recentEmpty CONSTANT)
    Q_PROPERTY(QString recentDisclosure READ recentDisclosure CONSTANT)
    Q_PROPERTY(QString recentFooter READ recentFooter CONSTANT)
    Q_PROPERTY(QString workbenchKicker READ workbenchKicker CONSTANT)
    Q_PROPERTY(QString workbenchTitle READ workbenchTitle CONSTANT)
    Q_PROPERTY(QString rescanLabel READ rescanLabel CONSTANT)
    Q_PROPERTY(QString filterAccessibleName READ filterAccessibleName CONSTANT)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString sortTitle READ sortTitle CONSTANT)
    Q_PROPERTY(QString workbenchHint READ workbenchHint CONSTANT)
    Q_PROPERTY(QString registryHeading READ registryHeading CONSTANT)
    Q_PROPERTY(QString progressWhat READ progressWhat CONSTANT)
    Q_PROPERTY(QString progressDetail READ progressDetail CONSTANT)
    Q_PROPERTY(QString registryLoading READ registryLoading CONSTANT)
    Q_PROPERTY(QString registryAccessibleName READ registryAccessibleName CONSTANT)
public:
    // The gap and inset that QML draws with. V5ApplicationsPerspectives.cpp subtracts 16 and 32
    // from constants of its own, so both pairs have to stay equal for the computed card widths to
    // fill the page exactly.
    static double gap() { return V5ApplicationsContent::kGap; }
    static double inset() { return V5ApplicationsContent::kInset; }
    static double bottomExtra() { return V5ApplicationsEssential::kBottomExtra; }
    static double cardRadius() { return 22; }
    static double cardPadding() { return 16; }
    static double signatureRadius() { return 26; }
    static double signaturePadding() { return 20; }
    static double priorityStackWidth() { return V5ApplicationsEssential::kPriorityStackWidth; }
    static double recentCellMinimum() { return V5ApplicationsEssential::kRecentCellMinimum; }
    static double compactRegistryMinimumHeight() { return V5ApplicationsComplete::kCompactRegistryMinimumHeight; }
    static double compactTrailingMargin() { return V5ApplicationsComplete::kCompactTrailingMargin; }
    static double searchMaximumWidth() { return V5ApplicationsComplete::kSearchMaximumWidth; }
    static double sortWidth() { return V5ApplicationsComplete::kSortWidth; }
    static double headerMinimumSpace() { return 12; }
    static double kickerSpacing() { return 4; }
    static double titleSpacing() { return 1; }
    static double signatureLoadingHeight() { return 180; }
    static double cardLoadingHeight() { return 120; }
    static double registryLoadingHeight() { return 220; }
    static double reportOpacity() { return 0.82; }
    static double emptyOpacity() { return 0.78; }
    static double prioritySpacing() { return 24; }
    static double cardSpacing() { return 12; }
    static double rowPadding() { return 12; }
    static double rowRadius() { return 12; }
    static double rowIconSize() { return 28; }
    static double rowMinimumSpace() { return 8; }
    static double dotSide() { return 8; }
    static double recentIconSize() { return 34; }
    // V5ApplicationsEssential::recentColumns counts with the same spacing of 8. Change both
    // together: a wider gap here alone would make the counted columns overflow the card.
    static double gridSpacing() { return 8; }
    static double recentLineSpacing() { return 2; }
    static double footerIconBox() { return 32; }
    static double registryIconSize() { return 24; }
    static double registrySpacing() { return 8; }
    static double rowSpacing() { return 1; }
    static double focusRadius() { return 10; }
    static double focusWidth() { return 1.5; }
    static double progressBottom() { return 4; }
    static double rescanSpacing() { return 6; }
    // The glyph of 16 sits in this box of 22, which leaves 3 on each side when it is centred.
    static double iconBox() { return 22; }
    static double iconGlyph() { return 16; }
    static double controlSpacing() { return 8; }
    static double filterBottomMargin() { return 2; }
    static double hintSpacing() { return 4; }
    static QFont labelFont();
    static QFont countFont();
    static QFont headlineFont();
    static QFont signatureHeadlineFont();
    static QFont bodyFont();
    static QFont bodyStrongFont();
    static QFont calloutFont();
    static QFont sizeFont();
    static QFont metricSmallFont();
    static V5ToneValue violet();
    static V5ToneValue amber();
    static int footprintFold();
    static int refreshIcon();
    static int searchIcon();
    static int localIcon();
    static int infoStatus();
    static int okStatus();

    // Only texts that hold whatever the inventory contains belong here. signatureEmpty and the
    // registry's empty texts depend on the presentation, the filter or the search, so they are on
    // V5ApplicationsPerspectiveValues with a change signal.
    static QString badgeText();
    static QString signatureLoading();
    static QString runnersUpKicker();
    static QString runnersUpLoading();
    static QString wholeInventory();
    static QString recentKicker();
    static QString recentTitle();
    static QString recentLoading();
    static QString recentEmpty();
    static QString recentDisclosure();
    static QString recentFooter();
    static QString workbenchKicker();
    static QString workbenchTitle();
    static QString rescanLabel();
    static QString filterAccessibleName();
    static QString searchPrompt();
    static QString sortTitle();
    static QString workbenchHint();
    static QString registryHeading();
    static QString progressWhat();
    static QString progressDetail();
    static QString registryLoading();
    static QString registryAccessibleName();

    // The layout functions take the width before the page's margins and subtract 32 on each side
    // themselves. Handing over a width that is already inset would take those 64 off twice.
    Q_INVOKABLE static V5ApplicationsLayoutValue essentialLayout(double width);
    Q_INVOKABLE static V5ApplicationsLayoutValue completeLayout(double width);
    // Columns of the recent card's icon grid in `width`: as many cells of at least the minimum as fit.
    Q_INVOKABLE static int recentColumns(double width);
    // The violet as drawn (loading tints, progress) and made readable as text on the card surface.
    Q_INVOKABLE static QColor violetColor(bool isDark);
    // The dark flag is an argument so that a QML binding depends on it: when the theme flips, the
    // binding calls again and gets the other colour, which a constant property could not do.
    Q_INVOKABLE static QColor readableViolet(bool isDark);
    Q_INVOKABLE static QColor kickerColor(bool isDark);  // the label style in the violet
    Q_INVOKABLE static QColor plainLabelColor(bool isDark);
    Q_INVOKABLE static QColor onMatterLabelColor(bool isDark);
};
