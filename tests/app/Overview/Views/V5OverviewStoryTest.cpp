// The episode card's rules: its four forms from the model's three values, the milestone rows with their day and
// time texts, and the top-process lines.

#include "Overview/Views/V5OverviewStory.h"

#include "LocalTime.h"
#include "ManualClock.h"
#include "V5OverviewTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace V5OverviewStory;

namespace {

// Only the id and the time vary between milestones. The title and value are fixed, so the
// accessible names checked below can end in one constant text, "Le processeur monte, pic à 72 %".
V5Episode::Milestone milestone(const QString& id, Date time)
{
    return {id, time, u"Le processeur monte"_s, u"pic à 72 %"_s};
}

// Keeps the milestones in the order given and does not sort them. The tests on the last time and
// the last row rely on that, so callers list them from oldest to newest.
V5Episode episodeOf(std::vector<V5Episode::Milestone> milestones, QStringList topProcesses = {})
{
    V5Episode e;
    for (V5Episode::Milestone& m : milestones) e.milestones << m;
    e.topProcesses = std::move(topProcesses);
    return e;
}

// One row of the form table. The name becomes the suffix of the generated test's name, so it must
// be unique in the table and hold only letters, digits and underscores.
struct FormCase {
    const char* name;
    bool hasEpisode;
    bool didLoadEpisode;
    bool episodeIsReadable;
    Form form;
    const char16_t* emptyTitle;  // null: no empty state
    const char16_t* emptyMessage;
    // Read only when there is an empty state. In the rows with null texts the value is a filler
    // and is not compared.
    V5Icon emptyIcon;
};

// The rows fix the order of precedence. Without a finished load the form is loading, whatever
// readability says. With an episode the form is episode even if the last load was unreadable.
// Readability chooses between quiet and unreadable only when a load has finished without an
// episode.
const FormCase kFormCases[] = {
    {"before_the_first_load", false, false, false, Form::loading, nullptr, nullptr, V5Icon::statusOK},
    {"before_the_first_load_readable_is_ignored", false, false, true, Form::loading, nullptr, nullptr,
     V5Icon::statusOK},
    {"quiet_day", false, true, true, Form::quiet, u"Rien à raconter",
     u"Aucun pic notable dans les vingt-quatre dernières heures.", V5Icon::statusOK},
    {"unreadable_history", false, true, false, Form::unreadable, u"Historique non lisible",
     u"Le collecteur n’a pas renvoyé de mesures sur les vingt-quatre dernières heures.", V5Icon::statusUnknown},
    {"an_episode", true, true, true, Form::episode, nullptr, nullptr, V5Icon::statusOK},
    {"an_episode_kept_after_an_unreadable_load", true, true, false, Form::episode, nullptr, nullptr, V5Icon::statusOK},
};

class EpisodeForm : public testing::TestWithParam<FormCase> {};

// Runs the two functions in sequence: the three values give a form, and that form alone gives the
// empty state. A wrong form is reported by itself before its texts are compared.
TEST_P(EpisodeForm, FromTheModelsThreeValues)
{
    const FormCase& c = GetParam();
    std::optional<V5Episode> episode;
    if (c.hasEpisode) episode = episodeOf({milestone(u"cpu"_s, Date::fromUnix(1'700'000'000))});
    const Form shown = form(episode, c.didLoadEpisode, c.episodeIsReadable);
    EXPECT_EQ(shown, c.form);
    const std::optional<EmptyState> empty = emptyState(shown);
    // Fatal on purpose: the texts below are compared only once both sides agree on whether there
    // is an empty state.
    ASSERT_EQ(empty.has_value(), c.emptyTitle != nullptr);
    if (empty) {
        EXPECT_EQ(empty->title, QString::fromUtf16(c.emptyTitle));
        EXPECT_EQ(empty->message, QString::fromUtf16(c.emptyMessage));
        EXPECT_EQ(empty->icon, c.emptyIcon);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, EpisodeForm, testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5OverviewStory, FixedTexts)
{
    EXPECT_EQ(heading(), u"Épisode récent"_s);
    EXPECT_EQ(loadingText(), u"Recherche d\u2019un épisode récent dans l\u2019historique local."_s);
    EXPECT_EQ(topProcessNote(), u"Gros consommateurs de la journée concernée, pas de l\u2019instant précis."_s);
}

TEST(V5OverviewStory, LastTimeIsTheFinalMilestonesOrNone)
{
    const Date first = Date::fromUnix(1'700'000'000);
    const Date last = Date::fromUnix(1'700'003'000);
    // No episode and an episode without milestones must give the same answer, so the lookup has to
    // cope with an empty list.
    EXPECT_EQ(episodeLastTime(std::nullopt), std::nullopt);
    EXPECT_EQ(episodeLastTime(V5Episode{}), std::nullopt);
    // The two times are 3,000 seconds apart, so returning the first milestone's time would fail
    // here.
    EXPECT_EQ(episodeLastTime(episodeOf({milestone(u"cpu"_s, first), milestone(u"ram"_s, last)})), last);
}

// A 12-hour locale must not change the pattern.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_saved); }

private:
    // A default-constructed QLocale copies the current default. As a member it is initialised
    // before the constructor's body calls setDefault, so it holds the earlier locale, which the
    // destructor puts back.
    QLocale m_saved;
};

TEST(V5OverviewStory, TimesAreTwentyFourHourWithALiteralHWhateverTheLocale)
{
    // Declared before any localDate call, so that building the dates and formatting them use the
    // same zone until the test ends.
    const ScopedTimeZone paris("Europe/Paris");
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French)}) {
        const ScopedDefaultLocale scoped(locale);
        // Hour, minute and second, then the expected text. Single digits are padded, so 9:05 gives
        // "09h05", and midnight is "00h00" rather than 12 or 24.
        const std::pair<std::array<int, 3>, const char16_t*> table[] = {
            {{9, 5, 0}, u"09h05"},   {{14, 30, 0}, u"14h30"},
            {{0, 0, 0}, u"00h00"},   {{23, 59, 59}, u"23h59"},  // seconds are dropped, never rounded up
            {{12, 7, 30}, u"12h07"},
        };
        for (const auto& [hms, text] : table) {
            EXPECT_EQ(milestoneTime(localDate(2024, 3, 14, hms[0], hms[1], hms[2])), QString::fromUtf16(text))
                << locale.name().toStdString() << ' ' << hms[0] << ':' << hms[1];
        }
    }
}

TEST(V5OverviewStory, OneMilestoneIsOneLastRowWithoutDayLabel)
{
    const ScopedTimeZone paris("Europe/Paris");
    const ManualClock clock(localDate(2024, 7, 10, 15, 0));
    // The only milestone is also the final one, so its own day is the reference and no day label
    // is needed. The clock, at 15:00 the same day, does not change that.
    const QList<MilestoneRow> rows =
        milestoneRows(episodeOf({milestone(u"cpu"_s, localDate(2024, 7, 10, 9, 5))}), V5Episode::Calendar{clock});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, u"cpu"_s);
    EXPECT_TRUE(rows[0].isLast);
    EXPECT_EQ(rows[0].dayLabel, std::nullopt);
    EXPECT_EQ(rows[0].time, u"09h05"_s);
    // Without a day label the accessible name starts directly at the time, with no leading comma.
    EXPECT_EQ(rows[0].accessibleName, u"09h05, Le processeur monte, pic à 72 %"_s);
}

// The three lists run in parallel: entry k of the labels and times belongs to milestone k, so they
// must have equal lengths and at least one entry.
struct SpanCase {
    const char* name;
    std::vector<std::array<int, 5>> milestones;  // local year, month, day, hour, minute; the clock is 10 July 15:00
    std::vector<const char16_t*> dayLabels;      // null: none
    std::vector<const char16_t*> times;
};

// Two references are at work. The final milestone's day decides whether a row gets a label, and
// the clock's day decides its wording. With the clock on 10 July, 9 July reads "hier", while 3
// March, although the day before the final 4 March, reads "3 mars".
const SpanCase kSpanCases[] = {
    {"yesterday_to_today",
     {{2024, 7, 9, 23, 30}, {2024, 7, 10, 0, 40}, {2024, 7, 10, 9, 5}},
     {u"hier", nullptr, nullptr},
     {u"23h30", u"00h40", u"09h05"}},
    {"older_days_name_their_date",
     {{2024, 3, 3, 22, 0}, {2024, 3, 4, 6, 15}},
     {u"3 mars", nullptr},
     {u"22h00", u"06h15"}},
    // The reference is the final milestone's day, even when that day is yesterday.
    {"all_yesterday", {{2024, 7, 9, 8, 0}, {2024, 7, 9, 8, 12}}, {nullptr, nullptr}, {u"08h00", u"08h12"}},
};

class MilestoneRows : public testing::TestWithParam<SpanCase> {};

TEST_P(MilestoneRows, DayLabelsOnlyBeforeTheFinalDayAndOnlyTheFinalRowIsLast)
{
    const ScopedTimeZone paris("Europe/Paris");
    const SpanCase& c = GetParam();
    const ManualClock clock(localDate(2024, 7, 10, 15, 0));
    std::vector<V5Episode::Milestone> milestones;
    // Ids count up from "0", so a row's id must equal its index. This shows that the rows keep the
    // milestones' order.
    int n = 0;
    for (const auto& [y, mo, d, h, mi] : c.milestones)
        milestones.push_back(milestone(QString::number(n++), localDate(y, mo, d, h, mi)));
    const QList<MilestoneRow> rows = milestoneRows(episodeOf(milestones), V5Episode::Calendar{clock});
    // Fatal because the loop uses the row index to read the expected labels and times.
    ASSERT_EQ(rows.size(), qsizetype(c.milestones.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const std::size_t k = std::size_t(i);
        EXPECT_EQ(rows[i].id, QString::number(i));
        const std::optional<QString> day =
            c.dayLabels[k] ? std::optional<QString>(QString::fromUtf16(c.dayLabels[k])) : std::nullopt;
        EXPECT_EQ(rows[i].dayLabel, day) << i;
        EXPECT_EQ(rows[i].time, QString::fromUtf16(c.times[k])) << i;
        EXPECT_EQ(rows[i].isLast, i + 1 == rows.size()) << i;
    }
    // With a label, the accessible name puts the day before the time: "hier, 23h30, Le processeur
    // monte, pic à 72 %". One check on the first row is enough, since later rows in these cases
    // have no label.
    if (c.dayLabels[0]) {
        EXPECT_EQ(rows[0].accessibleName, QString::fromUtf16(c.dayLabels[0]) + u", "_s +
                                              QString::fromUtf16(c.times[0]) + u", Le processeur monte, pic à 72 %"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, MilestoneRows, testing::ValuesIn(kSpanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers an empty list, which gives no line at all rather than an empty text, a single name
// without a separator, and five names cut to the first three in their given order.
TEST(V5OverviewStory, TopProcessLineShowsTheFirstThreeOrNothing)
{
    EXPECT_EQ(topProcessLine({}), std::nullopt);
    EXPECT_EQ(topProcessLine({u"kernel_task"_s}), u"kernel_task"_s);
    EXPECT_EQ(topProcessLine({u"kernel_task"_s, u"Safari"_s, u"node"_s, u"mds"_s, u"Xcode"_s}),
              u"kernel_task · Safari · node"_s);
    // Names of other programs pass unchanged, markup included: the card draws them as plain text.
    EXPECT_EQ(topProcessLine({u"<b>x</b>"_s, u"a&amp;b"_s}), u"<b>x</b> · a&amp;b"_s);
}

}  // namespace
