// The iCalendar store on small hand-written files in Europe/Paris: recurring events with exclusions and a moved
// occurrence across the autumn change of 2026, all-day and floating times, incomplete components, colours from
// each place they can come from, unreadable files, ticking a reminder (and refusing to overwrite another
// program's edit), and the change watch surviving a file replaced by an editor.

#include "Calendar/IcalCalendarStore.h"

#include "CalendarTexts.h"
#include "FifoGuard.h"
#include "HeldByFilePermissions.h"
#include "LocalTime.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void PrintTo(const CalendarEvent& e, std::ostream* os)
{
    const auto when = [](const std::optional<Date>& d) { return d ? std::to_string(d->toUnix()) : std::string("-"); };
    *os << "{" << e.eventIdentifier << "|" << e.itemIdentifier << "|" << e.title.value_or("-") << "|" << when(e.start)
        << "|" << when(e.end) << "|" << e.allDay << "|" << e.location.value_or("-") << "|" << e.tint.has_value() << "}";
}

namespace {

const QTimeZone kParis("Europe/Paris");

Date utc(int y, int mo, int d, int h, int mi = 0)
{
    return Date::fromUnix(
        static_cast<double>(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toSecsSinceEpoch()));
}

// Weekly on Mondays at 09:30 Paris time from 12 October 2026, six times; the 19th excluded, the 2 November one
// moved to Tuesday 3 November at 14:00. The clocks go back on 25 October.
const std::string kWeekly = calendar("BEGIN:VEVENT\r\nUID:hebdo\r\nSUMMARY:Point d\\, équipe\r\n"
                                     "DTSTART;TZID=Europe/Paris:20261012T093000\r\n"
                                     "DTEND;TZID=Europe/Paris:20261012T103000\r\n"
                                     "RRULE:FREQ=WEEKLY;COUNT=6\r\n"
                                     "EXDATE;TZID=Europe/Paris:20261019T093000\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:hebdo\r\nSUMMARY:Point déplacé\r\n"
                                     "RECURRENCE-ID;TZID=Europe/Paris:20261102T093000\r\n"
                                     "DTSTART;TZID=Europe/Paris:20261103T140000\r\n"
                                     "DTEND;TZID=Europe/Paris:20261103T150000\r\nEND:VEVENT\r\n",
                                     kParisZone);

std::vector<Date> starts(const std::vector<CalendarEvent>& events)
{
    std::vector<Date> out;
    for (const CalendarEvent& e : events) out.push_back(e.start.value_or(Date()));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(IcalCalendarStore, ExpandsAWeeklyRuleWithAnExclusionAndAMovedOccurrence)
{
    const std::vector<CalendarEvent> all =
        IcalCalendarStore::eventsOfText(kWeekly, utc(2026, 10, 1, 0), utc(2026, 12, 1, 0), std::nullopt, kParis);
    // 09:30 in Paris is 07:30 UTC before the change and 08:30 after it.
    EXPECT_EQ(starts(all),
              (std::vector<Date>{utc(2026, 10, 12, 7, 30), utc(2026, 10, 26, 8, 30), utc(2026, 11, 3, 13, 0),
                                 utc(2026, 11, 9, 8, 30), utc(2026, 11, 16, 8, 30)}));
    for (const CalendarEvent& e : all) {
        EXPECT_EQ(e.eventIdentifier, "");  // occurrences of a recurring event have no identifier of their own
        EXPECT_EQ(e.itemIdentifier, "hebdo");
        ASSERT_TRUE(e.start && e.end);
        EXPECT_EQ(e.end->secondsSinceReference() - e.start->secondsSinceReference(), 3'600.0);
        EXPECT_EQ(*e.title, *e.start == utc(2026, 11, 3, 13, 0) ? "Point déplacé" : "Point d, équipe");
    }

    // Only what overlaps the window.
    const std::vector<CalendarEvent> some =
        IcalCalendarStore::eventsOfText(kWeekly, utc(2026, 10, 20, 0), utc(2026, 11, 9, 8, 30), std::nullopt, kParis);
    EXPECT_EQ(starts(some), (std::vector<Date>{utc(2026, 10, 26, 8, 30), utc(2026, 11, 3, 13, 0)}));
}

TEST(IcalCalendarStore, ExtraDatesJoinTheRuleAndExclusionsRemoveThem)
{
    // Daily at 18:00 Paris time for three days, plus two extra dates (one in UTC, one in the file's zone), minus
    // the second day.
    const std::string text = calendar("BEGIN:VEVENT\r\nUID:rdate\r\nSUMMARY:Cours\r\n"
                                      "DTSTART;TZID=Europe/Paris:20261023T180000\r\nDURATION:PT1H\r\n"
                                      "RRULE:FREQ=DAILY;COUNT=3\r\n"
                                      "RDATE:20261030T120000Z\r\n"
                                      "RDATE;TZID=Europe/Paris:20261031T090000\r\n"
                                      "EXDATE;TZID=Europe/Paris:20261024T180000\r\nEND:VEVENT\r\n",
                                      kParisZone);
    const std::vector<CalendarEvent> events =
        IcalCalendarStore::eventsOfText(text, utc(2026, 10, 1, 0), utc(2026, 11, 30, 0), std::nullopt, kParis);
    EXPECT_EQ(starts(events), (std::vector<Date>{utc(2026, 10, 23, 16), utc(2026, 10, 25, 17), utc(2026, 10, 30, 12),
                                                 utc(2026, 10, 31, 8)}));
    for (const CalendarEvent& e : events) EXPECT_EQ(*e.end, Date(e.start->secondsSinceReference() + 3'600));
}

TEST(IcalCalendarStore, OpenEndedRulesStartNearTheWindowAndStopAtTenThousand)
{
    // Every day at 08:00 floating time since 2000: a week of 2026 has seven, each at 08:00 in Paris.
    const std::string daily =
        calendar("BEGIN:VEVENT\r\nUID:quotidien\r\nSUMMARY:Café\r\n"
                 "DTSTART:20000101T080000\r\nDURATION:PT15M\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n");
    const std::vector<CalendarEvent> week =
        IcalCalendarStore::eventsOfText(daily, utc(2026, 10, 22, 0), utc(2026, 10, 29, 0), std::nullopt, kParis);
    std::vector<Date> expected;
    for (int d = 22; d < 29; ++d) expected.push_back(utc(2026, 10, d, d < 25 ? 6 : 7));
    EXPECT_EQ(starts(week), expected);

    const std::string everyMinute = calendar("BEGIN:VEVENT\r\nUID:minute\r\nSUMMARY:Tic\r\n"
                                             "DTSTART:20260101T000000Z\r\nRRULE:FREQ=MINUTELY\r\nEND:VEVENT\r\n");
    EXPECT_EQ(IcalCalendarStore::eventsOfText(everyMinute, utc(2026, 3, 1, 0), utc(2026, 4, 1, 0), std::nullopt, kParis)
                  .size(),
              static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRule));
}

// `count` events each recurring every second since the start of 2026.
std::string everySecond(int count)
{
    std::string body;
    for (int i = 0; i < count; ++i)
        body += "BEGIN:VEVENT\r\nUID:seconde-" + std::to_string(i) +
                "\r\nSUMMARY:Tic\r\nDTSTART:20260101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n";
    return calendar(body);
}

// 300 rules of a second each would give 3,000,000 occurrences over a day (1.5 GB): a read gives 20,000 in all,
// whether from one text or from every file of the store, and the earliest rules' come first.
TEST(IcalCalendarStore, AReadGivesNoMoreThanTwentyThousandOccurrencesInAll)
{
    const std::vector<CalendarEvent> day =
        IcalCalendarStore::eventsOfText(everySecond(300), utc(2026, 3, 1, 0), utc(2026, 3, 2, 0), std::nullopt, kParis);
    ASSERT_EQ(day.size(), static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRead));
    EXPECT_EQ(day.front().itemIdentifier, "seconde-0");
    EXPECT_EQ(day.back().itemIdentifier, "seconde-1");  // 10,000 for each rule at most
}

// Rules whose day parts no day can meet (the 31st of April, the 30th of February) used to walk every candidate time
// up to the library's last year inside one step of the iterator: minutes for an hourly rule, hours for a finer one.
// They end at once and give nothing; the ordinary rule beside them keeps its occurrences.
TEST(IcalCalendarStore, RulesThatNeverOccurEndWithoutWalkingAndTheOthersStay)
{
    const std::string ordinary = "BEGIN:VEVENT\r\nUID:ordinaire\r\nSUMMARY:Réunion\r\nDTSTART:20260105T090000Z\r\n"
                                 "DURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\n";
    const struct {
        const char* name;
        const char* rule;
        int events;
    } cases[] = {
        {"hourly_on_the_31st_of_april", "FREQ=HOURLY;BYMONTH=4;BYMONTHDAY=31", 10},
        {"minutely_on_the_30th_of_february", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 1},
        {"secondly_on_the_30th_of_february", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", 1},
        {"counted", "FREQ=MINUTELY;COUNT=5;BYMONTH=2;BYMONTHDAY=30", 1},
        {"day_366_of_a_common_year", "FREQ=SECONDLY;BYYEARDAY=366;UNTIL=20261231T235959Z", 1},
        {"last_day_as_the_31st_of_april", "FREQ=HOURLY;BYMONTH=4;BYMONTHDAY=-31", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        for (int i = 0; i < c.events; ++i)
            body += "BEGIN:VEVENT\r\nUID:jamais-" + std::to_string(i) +
                    "\r\nSUMMARY:Jamais\r\nDTSTART:20260101T000000Z\r\nRRULE:" + c.rule + "\r\nEND:VEVENT\r\n";
        long long steps = -1;
        const std::vector<CalendarEvent> week = IcalCalendarStore::eventsOfText(
            calendar(body + ordinary), utc(2026, 3, 2, 0), utc(2026, 3, 9, 0), std::nullopt, kParis, &steps);
        EXPECT_EQ(starts(week), (std::vector<Date>{utc(2026, 3, 2, 9)}));
        ASSERT_EQ(week.size(), 1u);
        EXPECT_EQ(week.front().itemIdentifier, "ordinaire");
        EXPECT_GE(steps, 1);
        EXPECT_LE(steps, 10) << "the ordinary rule's few steps only";
    }
}

// A counted rule is walked from its start, as COUNT forbids starting later: one that began in 2000 looks at every day
// since, however seldom it occurs. The walk's own steps (each day and candidate time it looks at) are counted, not
// only what it gives, so a read stays within its budget however many such rules it holds.
TEST(IcalCalendarStore, TheIteratorsOwnStepsAreCountedAgainstTheRead)
{
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += "BEGIN:VEVENT\r\nUID:rare-" + std::to_string(i) +
                "\r\nSUMMARY:Rare\r\nDTSTART:20000101T000000Z\r\n"
                "RRULE:FREQ=MINUTELY;COUNT=100000000;BYHOUR=23;BYMINUTE=59\r\nEND:VEVENT\r\n";
    long long steps = -1;
    const std::vector<CalendarEvent> week = IcalCalendarStore::eventsOfText(
        calendar(body), utc(2026, 3, 2, 0), utc(2026, 3, 9, 0), std::nullopt, kParis, &steps);
    ASSERT_FALSE(week.empty());
    EXPECT_EQ(week.front().start, utc(2026, 3, 2, 23, 59));
    EXPECT_EQ(week.size() % 7, 0u) << "a rule walked to the window gives its seven days";
    EXPECT_LE(steps, IcalCalendarStore::kMaxIteratorStepsPerRead + 1);
    EXPECT_GE(steps, IcalCalendarStore::kMaxIteratorStepsPerRead * 9 / 10);
    EXPECT_LT(week.size(), 40u * 7) << "the later rules were given up";
}

// Started near the window, a rule finer than a day keeps DTSTART's grid: every five hours from midnight on 1 January
// is 04:00 on the 5th (100 hours later), not midnight; every seven minutes, 00:01.
TEST(IcalCalendarStore, AFinerRuleStartedNearTheWindowKeepsItsInterval)
{
    const struct {
        const char* rule;
        std::vector<Date> expected;
    } cases[] = {
        {"FREQ=HOURLY;INTERVAL=5", {utc(2026, 1, 5, 4), utc(2026, 1, 5, 9), utc(2026, 1, 5, 14), utc(2026, 1, 5, 19)}},
        {"FREQ=MINUTELY;INTERVAL=7;UNTIL=20260105T003000Z",
         {utc(2026, 1, 5, 0, 1), utc(2026, 1, 5, 0, 8), utc(2026, 1, 5, 0, 15), utc(2026, 1, 5, 0, 22),
          utc(2026, 1, 5, 0, 29)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string text = calendar(std::string("BEGIN:VEVENT\r\nUID:grille\r\nSUMMARY:Relevé\r\n"
                                                      "DTSTART:20260101T000000Z\r\nRRULE:") +
                                          c.rule + "\r\nEND:VEVENT\r\n");
        EXPECT_EQ(
            starts(IcalCalendarStore::eventsOfText(text, utc(2026, 1, 5, 0), utc(2026, 1, 6, 0), std::nullopt, kParis)),
            c.expected);
    }
}

// UNTIL is inclusive, and a UTC one bounds a rule of the file's zone at that instant, whether the walk starts at
// DTSTART or near the window.
TEST(IcalCalendarStore, UntilInUtcIsInclusiveForARuleOfAnotherZone)
{
    const struct {
        const char* rule;
        Date windowStart;
        std::vector<Date> expected;
    } cases[] = {
        {"FREQ=DAILY;UNTIL=20261014T073000Z",
         utc(2026, 10, 1, 0),
         {utc(2026, 10, 12, 7, 30), utc(2026, 10, 13, 7, 30), utc(2026, 10, 14, 7, 30)}},
        {"FREQ=DAILY;UNTIL=20261014T072959Z",
         utc(2026, 10, 1, 0),
         {utc(2026, 10, 12, 7, 30), utc(2026, 10, 13, 7, 30)}},
        {"FREQ=DAILY;UNTIL=20261014T073000Z", utc(2026, 10, 14, 0), {utc(2026, 10, 14, 7, 30)}},
        {"FREQ=HOURLY;INTERVAL=12;UNTIL=20261013T073000Z",
         utc(2026, 10, 12, 12),
         {utc(2026, 10, 12, 19, 30), utc(2026, 10, 13, 7, 30)}},
        {"FREQ=HOURLY;UNTIL=20261012T093000Z",
         utc(2026, 10, 12, 8),
         {utc(2026, 10, 12, 8, 30), utc(2026, 10, 12, 9, 30)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string text = calendar(std::string("BEGIN:VEVENT\r\nUID:jusqua\r\nSUMMARY:Garde\r\n"
                                                      "DTSTART;TZID=Europe/Paris:20261012T093000\r\nRRULE:") +
                                              c.rule + "\r\nEND:VEVENT\r\n",
                                          kParisZone);
        EXPECT_EQ(
            starts(IcalCalendarStore::eventsOfText(text, c.windowStart, utc(2026, 11, 1, 0), std::nullopt, kParis)),
            c.expected);
    }
}

// Whole-day rules walked from near the window keep their days, their interval and their last date.
TEST(IcalCalendarStore, WholeDayRulesStartedNearTheWindow)
{
    const struct {
        const char* start;
        const char* rule;
        std::vector<Date> expected;  // midnight in Paris
    } cases[] = {
        {"19800315", "FREQ=YEARLY", {utc(2026, 3, 14, 23)}},
        {"20260105", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO", {utc(2026, 3, 15, 23)}},
        {"20260301", "FREQ=DAILY;UNTIL=20260312", {utc(2026, 3, 9, 23), utc(2026, 3, 10, 23), utc(2026, 3, 11, 23)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string text =
            calendar(std::string("BEGIN:VEVENT\r\nUID:journee\r\nSUMMARY:Journée\r\nDTSTART;VALUE=DATE:") + c.start +
                     "\r\nRRULE:" + c.rule + "\r\nEND:VEVENT\r\n");
        const std::vector<CalendarEvent> events =
            IcalCalendarStore::eventsOfText(text, utc(2026, 3, 10, 0), utc(2026, 3, 17, 0), std::nullopt, kParis);
        EXPECT_EQ(starts(events), c.expected);
        for (const CalendarEvent& e : events) EXPECT_TRUE(e.allDay);
    }
}

// Past 10,000 an event's extra dates and exclusions are not read (200,000 of them took minutes).
TEST(IcalCalendarStore, ExtraDatesAndExclusionsPastTenThousandAreNotRead)
{
    constexpr std::time_t kNewYear = 1'767'225'600;  // 2026-01-01T00:00:00Z
    const auto minute = [](int i) {
        const std::time_t when = kNewYear + 60 * static_cast<std::time_t>(i);
        std::tm parts{};
        ::gmtime_r(&when, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
        return std::string(text);
    };
    std::string dates, exclusions;
    for (int i = 1; i <= 200'000; ++i) dates += "RDATE:" + minute(i) + "\r\n";
    for (int i = 1; i <= 20'000; ++i) exclusions += "EXDATE:" + minute(i) + "\r\n";
    const std::string text =
        calendar("BEGIN:VEVENT\r\nUID:dates\r\nDTSTART:" + minute(0) + "\r\n" + dates + exclusions + "END:VEVENT\r\n");
    const auto count = [&](int from, int to) {
        return IcalCalendarStore::eventsOfText(text, Date::fromUnix(static_cast<double>(kNewYear + 60 * from)),
                                               Date::fromUnix(static_cast<double>(kNewYear + 60 * to)), std::nullopt,
                                               kParis)
            .size();
    };
    EXPECT_EQ(count(0, 1), 1u);            // the event's own start
    EXPECT_EQ(count(1, 10'001), 0u);       // the first 10,000 extra dates, all excluded
    EXPECT_EQ(count(10'001, 10'011), 0u);  // past the 10,000th extra date: not read
}

// A line of 4 MB (an inline attachment) is read in one go, and the rest of its event with it.
TEST(IcalCalendarStore, ALongLineIsReadWithTheRestOfItsEvent)
{
    const std::string attachment(4 << 20, 'A');
    std::string folded;  // the same, folded every 75 octets as writers do
    for (std::size_t at = 0; at < attachment.size(); at += 74)
        folded += (at ? "\r\n " : "") + attachment.substr(at, 74);
    for (const std::string* line : {&attachment, static_cast<const std::string*>(&folded)}) {
        const std::string text = calendar("BEGIN:VEVENT\r\nUID:piece\r\nDTSTART:20261026T100000Z\r\n"
                                          "ATTACH;ENCODING=BASE64;VALUE=BINARY:" +
                                          *line + "\r\nSUMMARY:Après la pièce jointe\r\nEND:VEVENT\r\n");
        const std::vector<CalendarEvent> events =
            IcalCalendarStore::eventsOfText(text, utc(2026, 10, 1, 0), utc(2026, 11, 1, 0), std::nullopt, kParis);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events.front().title, "Après la pièce jointe");
        EXPECT_EQ(events.front().itemIdentifier, "piece");
    }
}

TEST(IcalCalendarStore, AllDayFloatingAndIncompleteEvents)
{
    const std::string text = calendar(
        "BEGIN:VEVENT\r\nUID:conge\r\nSUMMARY:Congé\r\nDTSTART;VALUE=DATE:20261025\r\nDTEND;VALUE=DATE:20261027\r\n"
        "LOCATION:\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:ferie\r\nSUMMARY:Férié\r\nDTSTART;VALUE=DATE:20261101\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:flottant\r\nSUMMARY:Café\r\nLOCATION:Salle 2\r\nDTSTART:20261025T150000\r\n"
        "DTEND:20261025T153000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20261026T100000Z\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:envers\r\nSUMMARY:À l'envers\r\nDTSTART:20261027T100000Z\r\nDTEND:20261027T090000Z\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:hors\r\nSUMMARY:Ailleurs\r\nDTSTART:20270101T100000Z\r\nEND:VEVENT\r\n");
    const std::vector<CalendarEvent> events =
        IcalCalendarStore::eventsOfText(text, utc(2026, 10, 20, 0), utc(2026, 11, 10, 0), std::nullopt, kParis);
    ASSERT_EQ(events.size(), 5u);
    const std::vector<CalendarEvent> expected{
        {.eventIdentifier = "conge",
         .itemIdentifier = "conge",
         .title = "Congé",
         .start = utc(2026, 10, 24, 22),
         .end = utc(2026, 10, 26, 23),
         .allDay = true},  // an empty LOCATION is no location
        {.eventIdentifier = "ferie",
         .itemIdentifier = "ferie",
         .title = "Férié",
         .start = utc(2026, 10, 31, 23),
         .end = utc(2026, 11, 1, 23),
         .allDay = true},
        {.eventIdentifier = "flottant",
         .itemIdentifier = "flottant",
         .title = "Café",
         .start = utc(2026, 10, 25, 14),
         .end = utc(2026, 10, 25, 14, 30),
         .location = "Salle 2"},
        {.start = utc(2026, 10, 26, 10)},  // no UID, title or end
        {.eventIdentifier = "envers",
         .itemIdentifier = "envers",
         .title = "À l'envers",
         .start = utc(2026, 10, 27, 10),
         .end = utc(2026, 10, 27, 9)},  // the reader of the record puts the end back on the start
    };
    EXPECT_EQ(events, expected);
}

TEST(IcalCalendarStore, TextsThatAreNotCalendarsGiveNothing)
{
    for (const std::string& text :
         std::vector<std::string>{"", "pas un calendrier", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:garbage\r\n",
                                  calendar("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20261026T100000Z\r\n"
                                           "RRULE:FREQ=SOMETIMES;BYDAY=XX\r\nEND:VEVENT\r\n")}) {
        const std::vector<CalendarEvent> events =
            IcalCalendarStore::eventsOfText(text, utc(2026, 10, 1, 0), utc(2026, 11, 1, 0), std::nullopt, kParis);
        EXPECT_LE(events.size(), 1u) << text;  // a broken rule leaves at most the event's own start
        EXPECT_TRUE(IcalCalendarStore::remindersOfText(text, std::nullopt, kParis).empty());
    }
}

TEST(IcalCalendarStore, RemindersAndTheirCompletion)
{
    const std::string text = calendar("BEGIN:VTODO\r\nUID:lait\r\nSUMMARY:Lait\r\nDUE;VALUE=DATE:20261026\r\n"
                                      "END:VTODO\r\n"
                                      "BEGIN:VTODO\r\nUID:pain\r\nSUMMARY:Pain\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n"
                                      "BEGIN:VTODO\r\nUID:oeufs\r\nCOMPLETED:20261020T100000Z\r\nEND:VTODO\r\n"
                                      "BEGIN:VTODO\r\nUID:sel\r\nSUMMARY:Sel\r\nDUE:20261026T180000Z\r\nEND:VTODO\r\n");
    const std::vector<CalendarReminder> expected{
        {.itemIdentifier = "lait", .title = "Lait", .due = utc(2026, 10, 25, 23)},
        {.itemIdentifier = "pain", .title = "Pain", .completed = true},
        {.itemIdentifier = "oeufs", .completed = true},
        {.itemIdentifier = "sel", .title = "Sel", .due = utc(2026, 10, 26, 18)},
    };
    EXPECT_EQ(IcalCalendarStore::remindersOfText(text, std::nullopt, kParis), expected);

    const Date now = utc(2026, 10, 21, 9);
    const std::optional<std::string> ticked = IcalCalendarStore::withCompletion(text, "lait", true, now);
    ASSERT_TRUE(ticked);
    EXPECT_EQ(*ticked, calendar("BEGIN:VTODO\r\nUID:lait\r\nSUMMARY:Lait\r\nDUE;VALUE=DATE:20261026\r\n"
                                "STATUS:COMPLETED\r\nCOMPLETED:20261021T090000Z\r\nPERCENT-COMPLETE:100\r\n"
                                "END:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:pain\r\nSUMMARY:Pain\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:oeufs\r\nCOMPLETED:20261020T100000Z\r\nEND:VTODO\r\n"
                                "BEGIN:VTODO\r\nUID:sel\r\nSUMMARY:Sel\r\nDUE:20261026T180000Z\r\nEND:VTODO\r\n"));
    const std::optional<std::string> unticked = IcalCalendarStore::withCompletion(*ticked, "lait", false, now);
    ASSERT_TRUE(unticked);
    EXPECT_EQ(IcalCalendarStore::remindersOfText(*unticked, std::nullopt, kParis), expected);
    EXPECT_FALSE(IcalCalendarStore::withCompletion(text, "absent", true, now));
}

TEST(IcalCalendarStore, ColoursFromEachPlace)
{
    struct Case {
        const char* text;
        std::optional<CalendarTint> tint;
    };
    const Case cases[] = {
        {"#62a0ea", CalendarTint{0x62 / 255.0, 0xa0 / 255.0, 0xea / 255.0}},
        {" #FF000080 ", CalendarTint{1, 0, 0}},  // the alpha of #RRGGBBAA is dropped
        {"steelblue", CalendarTint{70 / 255.0, 130 / 255.0, 180 / 255.0}},
        {"pas une couleur", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(IcalCalendarStore::parseColour(c.text), c.tint) << c.text;
}

// A calendar service's folders under a temporary home.
class CalendarFolders : public testing::Test {
protected:
    CalendarRoots roots() const
    {
        const fs::path root = m_dir.path().toStdString();
        return {root / "calendar", root / "tasks", root / "sources"};
    }
    fs::path write(const fs::path& relative, const std::string& text) const
    {
        const fs::path path = fs::path(m_dir.path().toStdString()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ScopedTimeZone m_paris{"Europe/Paris"};
    QTemporaryDir m_dir;
};

TEST_F(CalendarFolders, ColourOfEachCalendarFromItsSourceElseItsFile)
{
    const std::string event = "BEGIN:VEVENT\r\nUID:e\r\nSUMMARY:E\r\nDTSTART:20261026T100000Z\r\nEND:VEVENT\r\n";
    write("calendar/system/calendar.ics", calendar(event));
    write("sources/system-calendar.source", "[Data Source]\nDisplayName=Personnel\n\n[Calendar]\nColor=#ff0000\n");
    write("calendar/travail/calendar.ics", calendar(event));
    write("sources/travail.source", "[Calendar]\nBackendName=local\nColor=#00ff00\n");
    write("calendar/rfc/calendar.ics", calendar(event, "COLOR:blue\r\n"));
    write("calendar/pomme/calendar.ics", calendar(event, "X-APPLE-CALENDAR-COLOR:#FFFF00FF\r\n"));
    write("calendar/sans/calendar.ics", calendar(event));
    write("calendar/vide/autre.ics", calendar(event));  // not the calendar's file

    IcalCalendarStore store(roots());
    std::vector<std::optional<CalendarTint>> tints;
    for (const CalendarEvent& e : store.events(utc(2026, 10, 1, 0), utc(2026, 11, 1, 0))) tints.push_back(e.tint);
    // Folders in name order: pomme, rfc, sans, system, travail.
    EXPECT_EQ(tints,
              (std::vector<std::optional<CalendarTint>>{CalendarTint{1, 1, 0}, CalendarTint{0, 0, 1}, std::nullopt,
                                                        CalendarTint{1, 0, 0}, CalendarTint{0, 1, 0}}));
}

// Only regular files of at most 32 MiB are read, never waited on; the occurrences of one read are counted over every
// file it reads.
TEST_F(CalendarFolders, OnlySmallRegularFilesAreReadAndTheirOccurrencesCountedTogether)
{
    const std::string event = "BEGIN:VEVENT\r\nUID:e\r\nSUMMARY:E\r\nDTSTART:20261026T100000Z\r\nEND:VEVENT\r\n";
    write("calendar/a-zero/placeholder", "");
    fs::create_symlink("/dev/zero", fs::path(m_dir.path().toStdString()) / "calendar/a-zero/calendar.ics");
    write("calendar/b-fifo/placeholder", "");
    const fs::path fifo = fs::path(m_dir.path().toStdString()) / "calendar/b-fifo/calendar.ics";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    write("calendar/c-huge/calendar.ics", calendar(event + "X-PADDING:" + std::string(32 << 20, 'x') + "\r\n"));
    write("calendar/d-plain/calendar.ics", calendar(event));
    IcalCalendarStore store(roots());
    const auto guarded = readBesideFifo(fifo, [&] { return store.events(utc(2026, 10, 1, 0), utc(2026, 11, 1, 0)); });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    EXPECT_EQ(guarded.result.size(), 1u);

    write("calendar/e-seconds/calendar.ics", everySecond(2));
    write("calendar/f-seconds/calendar.ics", everySecond(2));
    EXPECT_EQ(store.events(utc(2026, 3, 1, 0), utc(2026, 3, 2, 0)).size(),
              static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRead));
}

TEST_F(CalendarFolders, AccessIsRefusedOnlyWhenNoFileCanBeRead)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    IcalCalendarStore store(roots());
    EXPECT_EQ(store.access(CalendarEntity::events), CalendarAccess::granted);  // no file: nothing to refuse
    EXPECT_TRUE(store.events(utc(2026, 1, 1, 0), utc(2027, 1, 1, 0)).empty());
    EXPECT_TRUE(store.incompleteReminders().empty());
    const fs::path locked = write("tasks/system/tasks.ics", calendar("BEGIN:VTODO\r\nUID:a\r\nEND:VTODO\r\n"));
    fs::permissions(locked, fs::perms::none);
    EXPECT_EQ(store.access(CalendarEntity::reminders), CalendarAccess::refused);
    EXPECT_EQ(store.access(CalendarEntity::events), CalendarAccess::granted);
    write("tasks/autre/tasks.ics", calendar("BEGIN:VTODO\r\nUID:b\r\nEND:VTODO\r\n"));
    EXPECT_EQ(store.access(CalendarEntity::reminders), CalendarAccess::granted);
    ASSERT_EQ(store.incompleteReminders().size(), 1u);  // the locked file is skipped
}

TEST_F(CalendarFolders, TickingRewritesTheReminderOnlyWhenNobodyElseWroteTheFile)
{
    const std::string text = calendar("BEGIN:VTODO\r\nUID:lait\r\nSUMMARY:Lait\r\nEND:VTODO\r\n"
                                      "BEGIN:VTODO\r\nUID:pain\r\nSUMMARY:Pain\r\nEND:VTODO\r\n");
    const fs::path file = write("tasks/system/tasks.ics", text);
    ::chmod(file.c_str(), 0640);
    IcalCalendarStore store(roots());
    ASSERT_EQ(store.incompleteReminders().size(), 2u);

    const CalendarToggle tick = store.toggleCompletion("lait");
    EXPECT_EQ(tick.outcome, ToggleOutcome::saved);
    EXPECT_TRUE(tick.completed);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(store.reminder("lait")->completed);  // the lookup follows our own save at once
    ASSERT_EQ(store.incompleteReminders().size(), 1u);
    EXPECT_NE(read(file).find("STATUS:COMPLETED\r\n"), std::string::npos);

    // Another program edits the file after our read: our save would lose its edit, so it fails.
    const std::string theirs = read(file) + "X-THEIRS:1\r\n";
    write("tasks/system/tasks.ics", theirs);
    const CalendarToggle refused = store.toggleCompletion("pain");
    EXPECT_EQ(refused.outcome, ToggleOutcome::failed);
    EXPECT_EQ(read(file), theirs);

    EXPECT_EQ(store.toggleCompletion("inconnu").outcome, ToggleOutcome::notFound);
}

TEST_F(CalendarFolders, AFileReplacedByAnEditorStillSignals)
{
    const fs::path file = write("calendar/system/calendar.ics", calendar(""));
    IcalCalendarStore store(roots());
    int changes = 0;
    store.setChangeHandler([&] { ++changes; });
    for (int edit = 1; edit <= 2; ++edit) {
        // An editor writes a new file beside the old one and renames it over.
        const fs::path next = file.parent_path() / ".calendar.ics.new";
        std::ofstream(next, std::ios::binary)
            << calendar("BEGIN:VEVENT\r\nUID:" + std::to_string(edit) + "\r\nEND:VEVENT\r\n");
        fs::rename(next, file);
        const int before = changes;
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes > before; }, 5'000)) << "edit " << edit;
        QCoreApplication::processEvents();
    }
}

}  // namespace
