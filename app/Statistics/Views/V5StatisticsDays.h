#pragma once
// What the statistics page's day views draw, as QML values: the day list after its search, the signature card's
// plates and the day they mark, the day detail card's and the inspector's day, the signature and stability texts,
// the review rows and the landmarks with the ones the picked day marks, and the gestures of those views (pick a
// day, choose a period, ask the assistant about a day, open the complete history). Follows the page's interface
// state; every value is rebuilt from it by V5StatisticsDayRules and V5StatisticsReviewLandmarks. Also the fonts,
// inks and fixed texts of those views. Main thread.

#include "Statistics/Views/V5StatisticsDayRules.h"
#include "Statistics/Views/V5StatisticsInterfaceState.h"
#include "Statistics/Views/V5StatisticsLooks.h"
#include "Statistics/Views/V5StatisticsReviewLandmarks.h"
#include "Design/V5/V5QmlValues.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <QtQmlIntegration>

class UiNotificationCenter;

class V5DayFigureValue {
    Q_GADGET
    QML_VALUE_TYPE(v5DayFigure)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
public:
    QString value, unit, label, accessibilityLabel;
    friend bool operator==(const V5DayFigureValue&, const V5DayFigureValue&) = default;
};

// One day as rows, plates, the detail card and the inspector show it.
class V5DayItemValue {
    Q_GADGET
    QML_VALUE_TYPE(v5DayItem)
    Q_PROPERTY(double key MEMBER key CONSTANT)
    Q_PROPERTY(QString weekday MEMBER weekday CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(bool hasScore MEMBER hasScore CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreLight MEMBER scoreLight CONSTANT)
    Q_PROPERTY(QColor scoreDark MEMBER scoreDark CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString capitalWord MEMBER capitalWord CONSTANT)
    Q_PROPERTY(QString longestWord READ longestWord CONSTANT)
    Q_PROPERTY(QString evidence MEMBER evidence CONSTANT)
    Q_PROPERTY(QString coverageText MEMBER coverageText CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QList<V5DayFigureValue> figures MEMBER figures CONSTANT)
    Q_PROPERTY(QString peakEvidence MEMBER peakEvidence CONSTANT)
    Q_PROPERTY(QString coverageSentence MEMBER coverageSentence CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
public:
    double key = 0;  // the day's local start, seconds since 1970
    QString weekday, dateText;
    bool hasScore = false;
    QString scoreText;
    QColor scoreLight, scoreDark;  // the ink2 token without a score
    int status = 0;                // a V5Status
    QString word, capitalWord, evidence;
    QString coverageText;  // empty without a score
    QString label;
    QList<V5DayFigureValue> figures;  // empty without a score
    QString peakEvidence, coverageSentence, question;

    // The widest piece of the capitalised word that a line break cannot split ("Ralentissement", "habituelle").
    QString longestWord() const;

    static V5DayItemValue of(const V5StatsDay& day);
    friend bool operator==(const V5DayItemValue&, const V5DayItemValue&) = default;
};

// One row of the review card.
class V5ReviewRowValue {
    Q_GADGET
    QML_VALUE_TYPE(v5ReviewRow)
    Q_PROPERTY(double key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
public:
    double key = 0;  // the item's day
    QString title, detail;
    int status = 0;  // a V5Status
    friend bool operator==(const V5ReviewRowValue&, const V5ReviewRowValue&) = default;
};

// One landmark, as a row of the card or a tile of the register.
class V5LandmarkValue {
    Q_GADGET
    QML_VALUE_TYPE(v5Landmark)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(double key MEMBER key CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
public:
    QString id, label, value;
    double key = 0;  // the landmark's day; NaN without one, which choosing ignores
    QString accessibilityLabel;
    friend bool operator==(const V5LandmarkValue&, const V5LandmarkValue&) = default;
};

class V5StatisticsDays : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(V5StatisticsInterfaceState* pageState READ pageState WRITE setPageState NOTIFY pageStateChanged)
    // The day list and the period picker.
    Q_PROPERTY(QString coverageLabel READ coverageLabel NOTIFY daysChanged)
    Q_PROPERTY(QList<V5DayItemValue> visibleDays READ visibleDays NOTIFY daysChanged)
    Q_PROPERTY(int selectedDays READ selectedDays NOTIFY daysChanged)
    // The key of the picked day; NaN while none is picked.
    Q_PROPERTY(double selectedKey READ selectedKey NOTIFY selectionChanged)
    Q_PROPERTY(bool hasInspectedDay READ hasInspectedDay NOTIFY selectionChanged)
    Q_PROPERTY(V5DayItemValue inspectedDay READ inspectedDay NOTIFY selectionChanged)
    // The essential perspective: its days as plates, the current day they and the detail card mark.
    Q_PROPERTY(QList<V5DayItemValue> plates READ plates NOTIFY daysChanged)
    Q_PROPERTY(bool hasCurrentDay READ hasCurrentDay NOTIFY selectionChanged)
    Q_PROPERTY(V5DayItemValue currentDay READ currentDay NOTIFY selectionChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY daysChanged)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY daysChanged)
    Q_PROPERTY(QString signatureTitle READ signatureTitle NOTIFY daysChanged)
    Q_PROPERTY(QString signatureLine READ signatureLine NOTIFY daysChanged)
    Q_PROPERTY(int badgeStatus READ badgeStatus NOTIFY daysChanged)
    Q_PROPERTY(QString stabilityTitle READ stabilityTitle NOTIFY daysChanged)
    Q_PROPERTY(QString stabilityBadgeText READ stabilityBadgeText NOTIFY daysChanged)
    Q_PROPERTY(QString stabilityFigure READ stabilityFigure NOTIFY daysChanged)
    Q_PROPERTY(bool hasStabilityPercent READ hasStabilityPercent NOTIFY daysChanged)
    Q_PROPERTY(bool hasComparison READ hasComparison NOTIFY daysChanged)
    Q_PROPERTY(QString comparisonLabel READ comparisonLabel NOTIFY daysChanged)
    Q_PROPERTY(QString previousLabel READ previousLabel NOTIFY daysChanged)
    Q_PROPERTY(QString previousScore READ previousScore NOTIFY daysChanged)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY daysChanged)
    Q_PROPERTY(QString currentScore READ currentScore NOTIFY daysChanged)
    Q_PROPERTY(QString deltaLabel READ deltaLabel NOTIFY daysChanged)
    // The review card, over the essential perspective's days: "loading", "rows" or "empty".
    Q_PROPERTY(QString reviewBody READ reviewBody NOTIFY daysChanged)
    Q_PROPERTY(QString reviewTally READ reviewTally NOTIFY daysChanged)
    Q_PROPERTY(QList<V5ReviewRowValue> reviewRows READ reviewRows NOTIFY daysChanged)
    // Per review row, in order: whether it is the picked day's.
    Q_PROPERTY(QList<bool> reviewSelection READ reviewSelection NOTIFY selectionChanged)
    // The landmarks card over the essential perspective's days, the register over the whole period's.
    Q_PROPERTY(bool hasLandmarksCard READ hasLandmarksCard NOTIFY daysChanged)
    Q_PROPERTY(QList<V5LandmarkValue> cardLandmarks READ cardLandmarks NOTIFY daysChanged)
    Q_PROPERTY(QList<V5LandmarkValue> registerLandmarks READ registerLandmarks NOTIFY daysChanged)
    // Per register tile, in order: whether the picked day marks it.
    Q_PROPERTY(QList<bool> registerMarks READ registerMarks NOTIFY selectionChanged)
    // Whether the last pick glides to its day (plates, review rows, landmarks) or shows at once (day rows).
    Q_PROPERTY(bool selectionAnimates READ selectionAnimates NOTIFY selectionAnimatesChanged)

public:
    using QObject::QObject;

    V5StatisticsInterfaceState* pageState() const { return m_state; }
    void setPageState(V5StatisticsInterfaceState* state);
    // Where the questions go; the application's centre unless given another.
    void setNotifications(UiNotificationCenter* center) { m_notifications = center; }

    QString coverageLabel() const { return m_page.coverageLabel(); }
    QList<V5DayItemValue> visibleDays() const { return m_visible; }
    int selectedDays() const;
    double selectedKey() const;
    bool hasInspectedDay() const { return m_inspected.has_value(); }
    V5DayItemValue inspectedDay() const { return m_inspected.value_or(V5DayItemValue{}); }
    QList<V5DayItemValue> plates() const { return m_plates; }
    bool hasCurrentDay() const { return m_current.has_value(); }
    V5DayItemValue currentDay() const { return m_current.value_or(V5DayItemValue{}); }
    bool isLoading() const { return V5StatisticsDayRules::isLoading(m_essential); }
    QString periodLabel() const { return V5StatisticsDayRules::periodLabel(m_essential.selectedDays); }
    QString signatureTitle() const { return V5StatisticsDayRules::signatureTitle(m_essential.state()); }
    QString signatureLine() const { return m_essential.signatureLine(); }
    int badgeStatus() const { return static_cast<int>(V5StatisticsDayRules::badgeStatus(m_essential.state())); }
    QString stabilityTitle() const { return V5StatisticsDayRules::stabilityTitle(m_essential.selectedDays); }
    QString stabilityBadgeText() const { return V5StatisticsDayRules::stabilityBadgeText(m_essential.state()); }
    QString stabilityFigure() const { return V5StatisticsDayRules::stabilityFigure(m_essential); }
    bool hasStabilityPercent() const { return m_essential.stabilityPercent().has_value(); }
    bool hasComparison() const { return V5StatisticsDayRules::hasComparison(m_essential); }
    QString comparisonLabel() const { return V5StatisticsDayRules::comparisonLabel(m_essential); }
    QString previousLabel() const { return V5StatisticsDayRules::previousPeriodLabel(m_essential.selectedDays); }
    QString previousScore() const;
    QString currentLabel() const { return V5StatisticsDayRules::periodLabel(m_essential.selectedDays); }
    QString currentScore() const;
    QString deltaLabel() const { return m_essential.deltaLabel().value_or(QString()); }
    QString reviewBody() const;
    QString reviewTally() const { return m_essential.reviewTally(); }
    QList<V5ReviewRowValue> reviewRows() const { return m_reviewRows; }
    QList<bool> reviewSelection() const;
    bool hasLandmarksCard() const { return V5StatisticsReviewLandmarks::hasLandmarksCard(m_essential); }
    QList<V5LandmarkValue> cardLandmarks() const { return m_cardLandmarks; }
    QList<V5LandmarkValue> registerLandmarks() const { return m_registerLandmarks; }
    QList<bool> registerMarks() const;
    bool selectionAnimates() const { return m_selectionAnimates; }

    // A day row was tapped: that day becomes the picked one at once (picking it again keeps it).
    Q_INVOKABLE void selectDay(double key);
    // A plate, a review row or a landmark was chosen: as selectDay, but the views glide to the new day. A key that
    // is not a number (a landmark without a day) changes nothing.
    Q_INVOKABLE void chooseDay(double key);
    // The review card's button: expert mode on, so the page shows its complete perspective.
    Q_INVOKABLE void openCompleteHistory();
    // The period picker: the model reloads only for a period other than the one shown.
    Q_INVOKABLE void choosePeriod(int days);
    // Opens the assistant, then hands it the question about that day.
    Q_INVOKABLE void ask(double key);

signals:
    void pageStateChanged();
    void daysChanged();
    void selectionChanged();
    void selectionAnimatesChanged();

private:
    void pick(double key, bool animates);
    void readDays();
    void readSelection();

    QPointer<V5StatisticsInterfaceState> m_state;
    QList<QMetaObject::Connection> m_watches;
    UiNotificationCenter* m_notifications = nullptr;
    V5StatisticsPresentation m_page;
    V5StatisticsPresentation m_essential;
    QList<V5DayItemValue> m_visible;
    QList<V5DayItemValue> m_plates;
    std::optional<V5DayItemValue> m_inspected;
    std::optional<V5DayItemValue> m_current;
    std::vector<V5StatsReview> m_review;
    QList<V5ReviewRowValue> m_reviewRows;
    std::vector<V5StatisticsReviewLandmarks::LandmarkLine> m_landmarks;  // the register's
    QList<V5LandmarkValue> m_cardLandmarks;
    QList<V5LandmarkValue> m_registerLandmarks;
    bool m_selectionAnimates = false;
};

// Inks of the day views for one appearance.
class V5DayInksValue {
    Q_GADGET
    QML_VALUE_TYPE(v5DayInks)
    Q_PROPERTY(QColor title MEMBER title CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor selectionFill MEMBER selectionFill CONSTANT)
    Q_PROPERTY(QColor selectionBorder MEMBER selectionBorder CONSTANT)
    Q_PROPERTY(QColor plateBorder MEMBER plateBorder CONSTANT)
    Q_PROPERTY(QColor rowOutline MEMBER rowOutline CONSTANT)
    Q_PROPERTY(QColor markedFill MEMBER markedFill CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor ink2 MEMBER ink2 CONSTANT)
    Q_PROPERTY(QColor ink3 MEMBER ink3 CONSTANT)
    Q_PROPERTY(QColor inkOnMatter MEMBER inkOnMatter CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor sunken MEMBER sunken CONSTANT)
    Q_PROPERTY(QColor stroke MEMBER stroke CONSTANT)
public:
    QColor title;            // the page tone made readable on the card surface
    QColor accent;           // the page tone as it is: switch tint, loading blocks
    QColor selectionFill;    // accent at 0.12
    QColor selectionBorder;  // accent at 0.5
    QColor plateBorder;      // accent at 0.6
    QColor rowOutline;       // accent at 0.55: a selected review row
    QColor markedFill;       // accent at 0.12: a marked landmark tile
    QColor ink, ink2, ink3, inkOnMatter, surface, sunken, stroke;
};

class V5StatisticsDayLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(V5ToneValue pageTone READ pageTone CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont noteFont READ noteFont CONSTANT)
    Q_PROPERTY(QFont calloutFont READ calloutFont CONSTANT)
    // The smallest size a callout may shrink to where a single word would not fit (the label's size).
    Q_PROPERTY(int calloutMinimumPixelSize READ calloutMinimumPixelSize CONSTANT)
    // The callout at that smallest size, for a word that does not fit a day plate at the callout's own size.
    Q_PROPERTY(QFont calloutSmallFont READ calloutSmallFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont bodyStrongFont READ bodyStrongFont CONSTANT)
    Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
    Q_PROPERTY(QFont unitFont READ unitFont CONSTANT)
    Q_PROPERTY(QFont metricSmallFont READ metricSmallFont CONSTANT)
    Q_PROPERTY(QFont scoreFont READ scoreFont CONSTANT)
    Q_PROPERTY(QFont largeScoreFont READ largeScoreFont CONSTANT)
    Q_PROPERTY(QFont signatureFont READ signatureFont CONSTANT)
    Q_PROPERTY(QFont stabilityFont READ stabilityFont CONSTANT)
    Q_PROPERTY(QFont arrowFont READ arrowFont CONSTANT)
    Q_PROPERTY(QString arrowGlyph READ arrowGlyph CONSTANT)
    Q_PROPERTY(int emptyIcon READ emptyIcon CONSTANT)
    Q_PROPERTY(int chromaticSignature READ chromaticSignature CONSTANT)
    Q_PROPERTY(int chromaticInspector READ chromaticInspector CONSTANT)
    Q_PROPERTY(QString calendarTitle READ calendarTitle CONSTANT)
    Q_PROPERTY(QString calendarFooter READ calendarFooter CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString searchPrompt READ searchPrompt CONSTANT)
    Q_PROPERTY(QString switchLabel READ switchLabel CONSTANT)
    Q_PROPERTY(QString periodAccessibility READ periodAccessibility CONSTANT)
    Q_PROPERTY(QString outOf100 READ outOf100 CONSTANT)
    Q_PROPERTY(QString outOf100Spaced READ outOf100Spaced CONSTANT)
    Q_PROPERTY(QString averageHealth READ averageHealth CONSTANT)
    Q_PROPERTY(QString noReading READ noReading CONSTANT)
    Q_PROPERTY(QString figuresLabel READ figuresLabel CONSTANT)
    Q_PROPERTY(QString figuresNote READ figuresNote CONSTANT)
    Q_PROPERTY(QString inspectorHint READ inspectorHint CONSTANT)
    Q_PROPERTY(QString evidenceTitle READ evidenceTitle CONSTANT)
    Q_PROPERTY(QString scoreTitle READ scoreTitle CONSTANT)
    Q_PROPERTY(QString askTitle READ askTitle CONSTANT)
    Q_PROPERTY(QString signatureBadge READ signatureBadge CONSTANT)
    Q_PROPERTY(QString signatureLoading READ signatureLoading CONSTANT)
    Q_PROPERTY(QString stabilityLoading READ stabilityLoading CONSTANT)
    Q_PROPERTY(QString stabilityCaption READ stabilityCaption CONSTANT)
    Q_PROPERTY(QString countingLabel READ countingLabel CONSTANT)
    Q_PROPERTY(QString countingNote READ countingNote CONSTANT)
    Q_PROPERTY(QString percent READ percent CONSTANT)
    Q_PROPERTY(int chromaticReview READ chromaticReview CONSTANT)
    Q_PROPERTY(V5ToneValue reviewAccent READ reviewAccent CONSTANT)
    Q_PROPERTY(QString reviewTitle READ reviewTitle CONSTANT)
    Q_PROPERTY(QString reviewLoading READ reviewLoading CONSTANT)
    Q_PROPERTY(QString reviewEmptyTitle READ reviewEmptyTitle CONSTANT)
    Q_PROPERTY(QString reviewEmptyMessage READ reviewEmptyMessage CONSTANT)
    Q_PROPERTY(QString reviewButton READ reviewButton CONSTANT)
    Q_PROPERTY(double reviewLoadingMinHeight READ reviewLoadingMinHeight CONSTANT)
    Q_PROPERTY(double reviewEmptyMinHeight READ reviewEmptyMinHeight CONSTANT)
    Q_PROPERTY(QString landmarksTitle READ landmarksTitle CONSTANT)
    Q_PROPERTY(QString noLandmark READ noLandmark CONSTANT)
    Q_PROPERTY(double tileHeight READ tileHeight CONSTANT)
    Q_PROPERTY(QVariantList periodOptions READ periodOptions CONSTANT)

public:
    using QObject::QObject;

    V5ToneValue pageTone() const;
    QFont titleFont() const;  // the card label: tracking 1.1, upper case
    QFont noteFont() const;   // the label at regular weight
    QFont calloutFont() const;
    int calloutMinimumPixelSize() const;
    QFont calloutSmallFont() const;
    QFont bodyFont() const;
    QFont bodyStrongFont() const;
    QFont headlineFont() const;
    QFont unitFont() const;
    QFont metricSmallFont() const;
    QFont scoreFont() const;       // 24 points, semibold
    QFont largeScoreFont() const;  // 34 points, semibold
    QFont signatureFont() const;   // 28 points, semibold
    QFont stabilityFont() const;   // 46 points, semibold
    QFont arrowFont() const;       // the arrow glyph at 11 points, semibold
    QString arrowGlyph() const;
    int emptyIcon() const;
    int chromaticSignature() const;
    int chromaticInspector() const;
    QString calendarTitle() const { return QStringLiteral("Chaque journée dans son contexte"); }
    QString calendarFooter() const
    {
        return QStringLiteral("Les jours sans relevés restent visibles et ne sont jamais comblés.");
    }
    QString emptyTitle() const { return QStringLiteral("Aucune journée ne correspond"); }
    QString searchPrompt() const;
    QString switchLabel() const { return QStringLiteral("Ralentissements seulement"); }
    QString periodAccessibility() const { return QStringLiteral("Période"); }
    QString outOf100() const { return QStringLiteral("/100"); }
    QString outOf100Spaced() const { return QStringLiteral("/ 100"); }
    QString averageHealth() const { return QStringLiteral("santé moyenne"); }
    QString noReading() const { return QStringLiteral("Aucun relevé ce jour-là."); }
    QString figuresLabel() const { return QStringLiteral("Ce que ces chiffres veulent dire"); }
    QString figuresNote() const;
    QString inspectorHint() const { return QStringLiteral("Choisissez une journée dans le calendrier."); }
    QString evidenceTitle() const { return QStringLiteral("Ce que la journée montre"); }
    QString scoreTitle() const { return QStringLiteral("Santé moyenne du jour"); }
    QString askTitle() const { return QStringLiteral("Demander à Orvanel"); }
    QString signatureBadge() const { return QStringLiteral("historique local"); }
    QString signatureLoading() const
    {
        return QStringLiteral("Lecture des relevés de la semaine, depuis cet ordinateur.");
    }
    QString stabilityLoading() const { return QStringLiteral("Comparaison avec la période précédente."); }
    QString stabilityCaption() const { return QStringLiteral("journées sans ralentissement"); }
    QString countingLabel() const { return QStringLiteral("Comment c’est compté"); }
    QString countingNote() const;
    QString percent() const { return QStringLiteral("%"); }
    QVariantList periodOptions() const;  // [{tag, label}]: 7, 30 and 90 days
    int chromaticReview() const;
    V5ToneValue reviewAccent() const { return {V5StatisticsReviewLandmarks::kReviewAccent}; }
    QString reviewTitle() const { return V5StatisticsReviewLandmarks::reviewTitle(); }
    QString reviewLoading() const { return V5StatisticsReviewLandmarks::reviewLoading(); }
    QString reviewEmptyTitle() const { return V5StatisticsReviewLandmarks::reviewEmptyTitle(); }
    QString reviewEmptyMessage() const { return V5StatisticsReviewLandmarks::reviewEmptyMessage(); }
    QString reviewButton() const { return V5StatisticsReviewLandmarks::reviewButton(); }
    double reviewLoadingMinHeight() const { return V5StatisticsReviewLandmarks::kLoadingMinHeight; }
    double reviewEmptyMinHeight() const { return V5StatisticsReviewLandmarks::kEmptyMinHeight; }
    QString landmarksTitle() const { return V5StatisticsReviewLandmarks::landmarksTitle(); }
    QString noLandmark() const { return V5StatisticsReviewLandmarks::noLandmark(); }
    double tileHeight() const { return V5StatisticsReviewLandmarks::kTileHeight; }

    Q_INVOKABLE V5DayInksValue inks(bool isDark) const;
    // An accent from its two 0xRRGGBB halves.
    Q_INVOKABLE V5ToneValue tone(quint32 light, quint32 dark) const { return {V5Tone{light, dark}}; }
    // One device pixel, in points.
    Q_INVOKABLE double hairline(double devicePixelRatio) const;
};
