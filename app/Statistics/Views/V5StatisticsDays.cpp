/*
 * Feeds the statistics views with ready-made values: day rows, plates, review lines, landmarks,
 * and the inspected and current days. A change of page, search, filter or time runs readDays,
 * which rebuilds the lists and then calls readSelection; a change of selected day runs
 * readSelection alone. Choices made in the views go the other way, to the page state, its model or
 * its shell, and return through those signals. Days cross as Unix seconds, with a value that is
 * not a number standing for no day. V5StatisticsDayLooks supplies fonts, symbols, notes and
 * colours separately from the data.
 */
#include "V5StatisticsDays.h"

#include "Design/V5/Components/V5ChromaticSurface.h"
#include "Statistics/Views/V5StatisticsRegisters.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "Notifications/UiNotificationCenter.h"

#include <QVariantMap>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// The key is the exact instant in seconds, which pick and ask turn back into a Date. Rounding it
// here would break inspectedDay, which looks for an equal instant.
double keyOf(Date day) { return day.toUnix(); }

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QFont sized(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}
}  // namespace

// On equal lengths the first word wins. "Journée incomplète" gives "incomplète", 10 characters
// against 7.
QString V5DayItemValue::longestWord() const
{
    QString longest;
    for (const QString& piece : capitalWord.split(u' ', Qt::SkipEmptyParts))
        if (piece.size() > longest.size()) longest = piece;
    return longest;
}

V5DayItemValue V5DayItemValue::of(const V5StatsDay& day)
{
    namespace Rules = V5StatisticsDayRules;
    const Rules::DayClass dayClass = Rules::dayClass(day);
    // scoreColour is absent without a score, so the dash shown in its place takes the secondary
    // ink.
    const V5DynColor score = Rules::scoreColour(day).value_or(V5Tokens::ink2);
    // Both the light and the dark score colours are resolved now, so the item holds what either
    // theme needs and does not depend on the one in use when it is built.
    V5DayItemValue item{.key = keyOf(day.day),
                        .weekday = V5StatisticsPresentation::weekdayLabel(day.day),
                        .dateText = V5StatisticsPresentation::dayMonth(day.day),
                        .hasScore = day.score.has_value(),
                        .scoreText = Rules::scoreText(day),
                        .scoreLight = score.resolved(false),
                        .scoreDark = score.resolved(true),
                        .status = static_cast<int>(dayClass.status),
                        .word = dayClass.word,
                        .capitalWord = Rules::capitalised(dayClass.word),
                        .evidence = Rules::unitsKeptWithFigures(Rules::rowEvidence(day)),
                        .coverageText = Rules::coverageText(day).value_or(QString()),
                        .label = Rules::dayLabel(day),
                        .figures = {},
                        .peakEvidence = V5StatisticsPresentation::peakEvidence(day),
                        .coverageSentence = Rules::coverageSentence(day),
                        .question = Rules::shownQuestion(day.day)};
    // Without a score the figures stay an empty list; otherwise their readings would show as if
    // the day had been measured.
    if (day.score)
        for (const Rules::Figure& figure : Rules::figures(day))
            item.figures << V5DayFigureValue{figure.value, figure.unit, figure.label, figure.accessibilityLabel};
    return item;
}

void V5StatisticsDays::setPageState(V5StatisticsInterfaceState* state)
{
    // Setting the same state again does nothing: no second set of connections, no signal and no
    // new reading.
    if (m_state == state) return;
    // The former state's connections are cut before the pointer changes; left in place, its
    // signals would go on triggering readings of the new state.
    for (const QMetaObject::Connection& watch : m_watches) QObject::disconnect(watch);
    m_watches.clear();
    m_state = state;
    if (m_state) {
        // These four signals can change which days exist or are visible, so they need the full
        // reading. The selected day is connected apart because it leaves the lists as they are.
        for (const auto signal :
             {&V5StatisticsInterfaceState::pageChanged, &V5StatisticsInterfaceState::searchChanged,
              &V5StatisticsInterfaceState::episodesOnlyChanged, &V5StatisticsInterfaceState::nowChanged})
            m_watches << connect(m_state, signal, this, &V5StatisticsDays::readDays);
        m_watches << connect(m_state, &V5StatisticsInterfaceState::selectedDayChanged, this,
                             &V5StatisticsDays::readSelection);
    }
    // Listeners are told before the data is read: a handler of this signal sees the new state but
    // still the former lists, until readDays sends daysChanged.
    emit pageStateChanged();
    readDays();
}

void V5StatisticsDays::readDays()
{
    // Without a state, default presentations replace the last ones, so nothing from a state that
    // was removed remains. Two pages are kept: the plates, review and cards use the essential one,
    // the register and inspector this one.
    m_page = m_state ? m_state->pagePresentation() : V5StatisticsPresentation{};
    m_essential = m_state ? m_state->essentialPresentation() : V5StatisticsPresentation{};
    // The new rows are built in full first, since the comparison below needs their final texts and
    // colours.
    QList<V5DayItemValue> visible;
    if (m_state)
        for (const V5StatsDay& day : m_state->visibleDays()) visible << V5DayItemValue::of(day);
    QList<V5DayItemValue> plates;
    for (const V5StatsDay& day : m_essential.days) plates << V5DayItemValue::of(day);
    // The list view rebuilds its rows on a new list: hand it one only when something it shows changed.
    if (visible != m_visible) m_visible = visible;
    m_plates = plates;
    // Rows and tiles stay the same items while only the picked day moves: their marks are separate lists.
    m_review = V5StatisticsReviewLandmarks::reviewRows(m_essential);
    // Filled in the same order as m_review, whose entries are kept for reviewSelection: position 2
    // in one list must be position 2 in the other.
    m_reviewRows.clear();
    for (const V5StatsReview& item : m_review)
        m_reviewRows << V5ReviewRowValue{keyOf(item.day), item.title, item.detail, static_cast<int>(item.status)};
    // A landmark without a day gets a key that is not a number, which pick and ask both ignore, so
    // choosing such a line has no effect.
    const auto landmarkValues = [](const std::vector<V5StatisticsReviewLandmarks::LandmarkLine>& lines) {
        QList<V5LandmarkValue> values;
        for (const auto& line : lines)
            values << V5LandmarkValue{line.id, line.label, line.value,
                                      line.day ? keyOf(*line.day) : std::numeric_limits<double>::quiet_NaN(),
                                      line.accessibilityLabel};
        return values;
    };
    m_cardLandmarks = landmarkValues(V5StatisticsReviewLandmarks::landmarkLines(m_essential));
    // The register's lines are kept in their first form as well as converted, because
    // registerMarks needs the original lines to tell which are marked.
    m_landmarks = V5StatisticsReviewLandmarks::landmarkLines(m_page);
    m_registerLandmarks = landmarkValues(m_landmarks);
    emit daysChanged();
    // The inspected and current days were looked up in the pages just replaced, so they have to be
    // found again even when the selected day did not move.
    readSelection();
}

void V5StatisticsDays::readSelection()
{
    const std::optional<Date> selected = m_state ? m_state->selectedDay() : std::nullopt;
    // The inspector searches the full page and falls back to another day when the selected one is
    // not there, whereas the current day is looked for in the essential page. The two can
    // therefore differ for the same selection.
    const std::optional<V5StatsDay> inspected = V5StatisticsDayRules::inspectedDay(m_page, selected);
    const std::optional<V5StatsDay> current = V5StatisticsFrame::currentDay(m_essential, selected);
    m_inspected = inspected ? std::optional(V5DayItemValue::of(*inspected)) : std::nullopt;
    m_current = current ? std::optional(V5DayItemValue::of(*current)) : std::nullopt;
    emit selectionChanged();
}

int V5StatisticsDays::selectedDays() const
{
    // The model's period comes first; the last page read answers when there is no state or no
    // model.
    return m_state && m_state->model() ? m_state->model()->selectedDays() : m_page.selectedDays;
}

// This is the selection itself, without the inspector's fallback: with nothing selected it is not
// a number, even while the inspector describes a slowdown.
double V5StatisticsDays::selectedKey() const
{
    const std::optional<Date> selected = m_state ? m_state->selectedDay() : std::nullopt;
    return selected ? keyOf(*selected) : std::numeric_limits<double>::quiet_NaN();
}

QString V5StatisticsDays::previousScore() const
{
    // Empty rather than a dash when there is no score, unlike scoreText; 0 is still written "0".
    return m_essential.previousScore ? QString::number(*m_essential.previousScore) : QString();
}

QString V5StatisticsDays::currentScore() const
{
    const std::optional<std::int64_t> score = m_essential.currentScore();
    return score ? QString::number(*score) : QString();
}

QString V5StatisticsDays::reviewBody() const { return toString(V5StatisticsReviewLandmarks::reviewBody(m_essential)); }

// Gives one mark per review row, in the order of the rows. The selection is read from the state at
// each call and the rows come from the last readDays.
QList<bool> V5StatisticsDays::reviewSelection() const
{
    const std::optional<Date> selected = m_state ? m_state->selectedDay() : std::nullopt;
    QList<bool> selection;
    for (const V5StatsReview& item : m_review) selection << V5StatisticsReviewLandmarks::isSelected(item, selected);
    return selection;
}

// Works like reviewSelection, on the register's landmarks: the marks line up with
// m_registerLandmarks because both come from m_landmarks.
QList<bool> V5StatisticsDays::registerMarks() const
{
    const std::optional<Date> selected = m_state ? m_state->selectedDay() : std::nullopt;
    QList<bool> marks;
    for (const auto& line : m_landmarks) marks << V5StatisticsReviewLandmarks::isMarked(line, selected);
    return marks;
}

// Moves to the day without animation; chooseDay asks for one. Both end in pick.
void V5StatisticsDays::selectDay(double key) { pick(key, false); }

void V5StatisticsDays::chooseDay(double key) { pick(key, true); }

void V5StatisticsDays::pick(double key, bool animates)
{
    // Stops the key of a landmark without a day before it becomes a Date.
    if (!m_state || !std::isfinite(key)) return;
    // Told before the day moves, so that the views know how to reach it.
    if (animates != m_selectionAnimates) {
        m_selectionAnimates = animates;
        emit selectionAnimatesChanged();
    }
    // No selection is stored here: the state takes the day, and its selectedDayChanged signal
    // brings the change back to readSelection.
    m_state->selectDay(Date::fromUnix(key));
}

void V5StatisticsDays::openCompleteHistory()
{
    // The complete history is reached by switching the shell to expert mode; without a state or a
    // shell the call does nothing.
    if (m_state && m_state->shell()) m_state->shell()->setExpertMode(true);
}

void V5StatisticsDays::choosePeriod(int days)
{
    // Choosing the period already in force does not reach the model.
    if (m_state && m_state->model() && days != m_state->model()->selectedDays()) m_state->model()->setPeriod(days);
}

void V5StatisticsDays::ask(double key)
{
    // Tested before the assistant opens, so a key without a day does not open it with nothing to
    // ask.
    if (!std::isfinite(key)) return;
    // The assistant is asked to open before the question is posted, an order that matters to a
    // receiver listening only once it is open. Without a shell the question is still posted.
    if (m_state && m_state->shell()) m_state->shell()->openAssistant();
    // A centre given to this object takes precedence; the shared one serves otherwise.
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    // Sends the plain wording of the question, not the one with the no-break space that the items
    // carry for display.
    center.post(V5DashboardNotifications::aiQuery, V5StatisticsDayRules::question(Date::fromUnix(key)));
}

V5ToneValue V5StatisticsDayLooks::pageTone() const { return {V5StatisticsRegisters::kPageTone}; }
QFont V5StatisticsDayLooks::titleFont() const { return v5Label(V5StatisticsRegisters::kPageTone).font; }
QFont V5StatisticsDayLooks::noteFont() const
{
    return sized(V5Type::label(), V5Type::label().pixelSize(), QFont::Normal);
}
QFont V5StatisticsDayLooks::calloutFont() const { return V5Type::callout(); }
// The floor for shrinking a callout is the label's size. calloutSmallFont takes it from here, so
// the two cannot drift apart.
int V5StatisticsDayLooks::calloutMinimumPixelSize() const { return V5Type::label().pixelSize(); }
QFont V5StatisticsDayLooks::calloutSmallFont() const
{
    QFont font = V5Type::callout();
    font.setPixelSize(calloutMinimumPixelSize());
    return font;
}
QFont V5StatisticsDayLooks::bodyFont() const { return V5Type::body(); }
QFont V5StatisticsDayLooks::bodyStrongFont() const { return V5Type::bodyStrong(); }
QFont V5StatisticsDayLooks::headlineFont() const { return V5Type::headline(); }
QFont V5StatisticsDayLooks::unitFont() const { return V5Type::unit(); }
QFont V5StatisticsDayLooks::metricSmallFont() const { return V5Type::metricSmall(); }
// This size and the three below are fixed in pixels on the body font, so they do not follow a
// change of the body's own size.
QFont V5StatisticsDayLooks::scoreFont() const { return sized(V5Type::body(), 24, QFont::DemiBold); }
QFont V5StatisticsDayLooks::largeScoreFont() const { return sized(V5Type::body(), 34, QFont::DemiBold); }
QFont V5StatisticsDayLooks::signatureFont() const { return sized(V5Type::body(), 28, QFont::DemiBold); }
QFont V5StatisticsDayLooks::stabilityFont() const { return sized(V5Type::body(), 46, QFont::DemiBold); }
// The icon font's arrow fills about half its em: twice the text size matches an 11-point arrow.
QFont V5StatisticsDayLooks::arrowFont() const
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), 22, QFont::DemiBold);
}
QString V5StatisticsDayLooks::arrowGlyph() const { return V5Symbols::text(u"arrow.right"); }
// Icon and surfaces are handed over as plain integers, like an item's status, so their meaning
// depends on the order of the enumerations.
int V5StatisticsDayLooks::emptyIcon() const { return static_cast<int>(V5Icon::statusOK); }
int V5StatisticsDayLooks::chromaticSignature() const { return static_cast<int>(V5Surface::storageSpectrum); }
int V5StatisticsDayLooks::chromaticInspector() const { return static_cast<int>(V5Surface::storageStrata); }
int V5StatisticsDayLooks::chromaticReview() const { return static_cast<int>(V5Surface::briefingEditorial); }
QString V5StatisticsDayLooks::searchPrompt() const { return u"Date ou événement\u2026"_s; }
QString V5StatisticsDayLooks::figuresNote() const
{
    return u"Les relevés sont pris toutes les cinq minutes. Un pic bref à 100 % est normal sur un ordinateur qui "
           u"travaille : c’est la moyenne de la journée qui dit s’il a peiné. La dernière valeur est la part de la "
           u"journée réellement relevée — Orvanel ne comble jamais un trou."_s;
}
QString V5StatisticsDayLooks::countingNote() const { return V5StatisticsDayRules::countingNote(); }

QVariantList V5StatisticsDayLooks::periodOptions() const
{
    QVariantList options;
    // The tag is the number of days itself, ready for choosePeriod; the label for 7 is "7 j".
    for (const int days : {7, 30, 90})
        options << QVariantMap{{u"tag"_s, days}, {u"label"_s, QString::number(days) + u" j"_s}};
    return options;
}

V5DayInksValue V5StatisticsDayLooks::inks(bool isDark) const
{
    const V5Tone tone = V5StatisticsRegisters::kPageTone;
    // The raw tone serves fills and borders, at alphas from 0.12 to 0.6. The title starts from the
    // same tone but goes through readableOnSurface, since it is text.
    const QColor accent = V5Color::dyn(tone.light, tone.dark).resolved(isDark);
    return {.title = V5Color::readableOnSurface(tone).resolved(isDark),
            .accent = accent,
            .selectionFill = withAlpha(accent, 0.12),
            .selectionBorder = withAlpha(accent, 0.5),
            .plateBorder = withAlpha(accent, 0.6),
            .rowOutline = V5StatisticsReviewLandmarks::selectionOutline().resolved(isDark),
            .markedFill = V5StatisticsReviewLandmarks::markedFill().resolved(isDark),
            .ink = V5Tokens::ink.resolved(isDark),
            .ink2 = V5Tokens::ink2.resolved(isDark),
            .ink3 = V5Tokens::ink3.resolved(isDark),
            .inkOnMatter = withAlpha(V5Tokens::ink.resolved(isDark), 0.72),
            .surface = V5Tokens::surface.resolved(isDark),
            .sunken = V5Tokens::sunken.resolved(isDark),
            .stroke = V5Tokens::stroke.resolved(isDark)};
}

double V5StatisticsDayLooks::hairline(double devicePixelRatio) const
{
    return V5StatusMetrics::hairline(devicePixelRatio);
}

#include "moc_V5StatisticsDays.cpp"
