// Recurrence rules as the agenda expands them, read through the calendar store: the examples of RFC 5545 with
// their listed occurrences in New York; rules finer than a day on chosen weekdays and month days across both changes
// of Europe/Paris in 2027 (a time the spring change skips takes the offset before the gap, a time the autumn change
// repeats is the first of the two); the faults once seen (the first time of each run of matching days lost, an hour
// late after the spring change, times off an interval's grid, BYSETPOS not applied, rules that never occur or use
// another calendar walking for minutes); and generated rules compared with a brute-force reference written here
// (every minute of a week checked against the rule's parts) and with python-dateutil.

#include "Calendar/IcalCalendarStore.h"

#include "CalendarTexts.h"
#include "Calendar/RecurrenceRule.h"

#include <QDateTime>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const QTimeZone kParis("Europe/Paris");
const QTimeZone kNewYork("America/New_York");

// New York's rules before 2007 and since.
const std::string kNewYorkZone =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:19870405T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=4;BYDAY=1SU;UNTIL=20060402T070000Z\r\nEND:DAYLIGHT\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\nDTSTART:20070311T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:19671029T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20061029T060000Z\r\nEND:STANDARD\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\nDTSTART:20071104T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

// "YYYYMMDDTHHMMSS" on a clock without zone, read in `zone`.
QDateTime wall(const std::string& text, const QTimeZone& zone)
{
    return QDateTime(QDateTime::fromString(QString::fromStdString(text), u"yyyyMMdd'T'HHmmss"_qs).date(),
                     QDateTime::fromString(QString::fromStdString(text), u"yyyyMMdd'T'HHmmss"_qs).time(), zone);
}

std::string stamp(const QDateTime& t) { return t.toString(u"yyyyMMdd'T'HHmmss"_qs).toStdString(); }

Date instant(const QDateTime& t) { return Date::fromUnix(static_cast<double>(t.toSecsSinceEpoch())); }

// The local times (yyyyMMdd'T'HHmm) of the occurrences, in order.
std::vector<std::string> localTimes(const std::vector<CalendarEvent>& events, const QTimeZone& zone)
{
    std::vector<double> starts;
    for (const CalendarEvent& e : events)
        if (e.start) starts.push_back(e.start->toUnix());
    std::sort(starts.begin(), starts.end());
    std::vector<std::string> out;
    for (const double s : starts)
        out.push_back(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(s), zone)
                          .toString(u"yyyyMMdd'T'HHmm t"_qs)
                          .toStdString());
    return out;
}

// The instants of the occurrences as seconds since 1970, in order.
std::vector<qint64> unixStarts(const std::vector<CalendarEvent>& events)
{
    std::vector<qint64> out;
    for (const CalendarEvent& e : events)
        if (e.start) out.push_back(static_cast<qint64>(e.start->toUnix()));
    std::sort(out.begin(), out.end());
    return out;
}

std::string event(const std::string& start, const std::string& rule, const std::string& extra = {})
{
    return "BEGIN:VEVENT\r\nUID:regle\r\nSUMMARY:Règle\r\nDTSTART" + start + "\r\n" + extra + "RRULE:" + rule +
           "\r\nEND:VEVENT\r\n";
}

// ---- Tables ----

// "yyyyMMdd'T'HHmm" and the zone's abbreviation, for each day of a month.
using Times = std::vector<std::string>;

Times at(const char* abbreviation, int year, int month, const std::vector<int>& days, const char* hhmm = "0900")
{
    Times out;
    for (const int day : days)
        out.push_back(QDate(year, month, day).toString(u"yyyyMMdd"_qs).toStdString() + "T" + hhmm + " " + abbreviation);
    return out;
}

std::vector<int> days(int first, int last, int step = 1)
{
    std::vector<int> out;
    for (int d = first; d <= last; d += step) out.push_back(d);
    return out;
}

Times operator+(Times a, const Times& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Times of one day at each of the given hours and minutes.
Times clock(const char* abbreviation, int year, int month, int day, const std::vector<int>& hours,
            const std::vector<int>& minutes)
{
    Times out;
    for (const int h : hours)
        for (const int m : minutes) {
            char hhmm[8];
            std::snprintf(hhmm, sizeof hhmm, "%02d%02d", h, m);
            out = out + at(abbreviation, year, month, {day}, hhmm);
        }
    return out;
}

struct RuleCase {
    const char* name;
    const char* start;  // local times of the zone
    const char* rule;
    const char* from;  // the window; nullptr: from the start
    const char* until;
    Times expected;
    const char* extra = "";
};

void expectCases(const std::vector<RuleCase>& cases, const std::string& tzid, const std::string& zoneText,
                 const QTimeZone& zone)
{
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.rule);
        const std::string text = calendar(event(";TZID=" + tzid + ":" + c.start, c.rule, c.extra), zoneText);
        const std::vector<CalendarEvent> events = IcalCalendarStore::eventsOfText(
            text, instant(wall(c.from ? c.from : c.start, zone)), instant(wall(c.until, zone)), std::nullopt, zone);
        EXPECT_EQ(localTimes(events, zone), c.expected);
    }
}

// Every example of RFC 5545 (3.8.5.3) with the occurrences it lists, from the start to the end of the list.
TEST(RecurrenceRfcExamples, EachGivesTheOccurrencesItLists)
{
    const std::vector<RuleCase> cases = {
        {"daily for 10", "19970902T090000", "FREQ=DAILY;COUNT=10", nullptr, "19980101T000000",
         at("EDT", 1997, 9, days(2, 11))},
        {"daily until 24 December", "19970902T090000", "FREQ=DAILY;UNTIL=19971224T000000Z", nullptr, "19980101T000000",
         at("EDT", 1997, 9, days(2, 30)) + at("EDT", 1997, 10, days(1, 25)) + at("EST", 1997, 10, days(26, 31)) +
             at("EST", 1997, 11, days(1, 30)) + at("EST", 1997, 12, days(1, 23))},
        {"every other day", "19970902T090000", "FREQ=DAILY;INTERVAL=2", nullptr, "19971204T000000",
         at("EDT", 1997, 9, days(2, 30, 2)) + at("EDT", 1997, 10, days(2, 24, 2)) +
             at("EST", 1997, 10, days(26, 30, 2)) + at("EST", 1997, 11, days(1, 29, 2)) + at("EST", 1997, 12, {1, 3})},
        {"every 10 days, 5 times", "19970902T090000", "FREQ=DAILY;INTERVAL=10;COUNT=5", nullptr, "19980101T000000",
         at("EDT", 1997, 9, {2, 12, 22}) + at("EDT", 1997, 10, {2, 12})},
        {"every day in January for 3 years, yearly", "19980101T090000",
         "FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA", nullptr, "20010101T000000",
         at("EST", 1998, 1, days(1, 31)) + at("EST", 1999, 1, days(1, 31)) + at("EST", 2000, 1, days(1, 31))},
        {"every day in January for 3 years, daily", "19980101T090000", "FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1",
         nullptr, "20010101T000000",
         at("EST", 1998, 1, days(1, 31)) + at("EST", 1999, 1, days(1, 31)) + at("EST", 2000, 1, days(1, 31))},
        {"weekly for 10", "19970902T090000", "FREQ=WEEKLY;COUNT=10", nullptr, "19980101T000000",
         at("EDT", 1997, 9, {2, 9, 16, 23, 30}) + at("EDT", 1997, 10, {7, 14, 21}) + at("EST", 1997, 10, {28}) +
             at("EST", 1997, 11, {4})},
        {"weekly until 24 December", "19970902T090000", "FREQ=WEEKLY;UNTIL=19971224T000000Z", nullptr,
         "19980101T000000",
         at("EDT", 1997, 9, {2, 9, 16, 23, 30}) + at("EDT", 1997, 10, {7, 14, 21}) + at("EST", 1997, 10, {28}) +
             at("EST", 1997, 11, {4, 11, 18, 25}) + at("EST", 1997, 12, {2, 9, 16, 23})},
        {"every other week", "19970902T090000", "FREQ=WEEKLY;INTERVAL=2;WKST=SU", nullptr, "19980218T000000",
         at("EDT", 1997, 9, {2, 16, 30}) + at("EDT", 1997, 10, {14}) + at("EST", 1997, 10, {28}) +
             at("EST", 1997, 11, {11, 25}) + at("EST", 1997, 12, {9, 23}) + at("EST", 1998, 1, {6, 20}) +
             at("EST", 1998, 2, {3, 17})},
        {"Tuesday and Thursday for five weeks, until", "19970902T090000",
         "FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH", nullptr, "19980101T000000",
         at("EDT", 1997, 9, {2, 4, 9, 11, 16, 18, 23, 25, 30}) + at("EDT", 1997, 10, {2})},
        {"Tuesday and Thursday for five weeks, counted", "19970902T090000", "FREQ=WEEKLY;COUNT=10;WKST=SU;BYDAY=TU,TH",
         nullptr, "19980101T000000", at("EDT", 1997, 9, {2, 4, 9, 11, 16, 18, 23, 25, 30}) + at("EDT", 1997, 10, {2})},
        {"every other week on Monday, Wednesday and Friday", "19970901T090000",
         "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR", nullptr, "19980101T000000",
         at("EDT", 1997, 9, {1, 3, 5, 15, 17, 19, 29}) + at("EDT", 1997, 10, {1, 3, 13, 15, 17}) +
             at("EST", 1997, 10, {27, 29, 31}) + at("EST", 1997, 11, {10, 12, 14, 24, 26, 28}) +
             at("EST", 1997, 12, {8, 10, 12, 22})},
        {"every other week on Tuesday and Thursday, 8 times", "19970902T090000",
         "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH", nullptr, "19980101T000000",
         at("EDT", 1997, 9, {2, 4, 16, 18, 30}) + at("EDT", 1997, 10, {2, 14, 16})},
        {"first Friday, 10 times", "19970905T090000", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR", nullptr, "19990101T000000",
         at("EDT", 1997, 9, {5}) + at("EDT", 1997, 10, {3}) + at("EST", 1997, 11, {7}) + at("EST", 1997, 12, {5}) +
             at("EST", 1998, 1, {2}) + at("EST", 1998, 2, {6}) + at("EST", 1998, 3, {6}) + at("EST", 1998, 4, {3}) +
             at("EDT", 1998, 5, {1}) + at("EDT", 1998, 6, {5})},
        {"first Friday until 24 December", "19970905T090000", "FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR", nullptr,
         "19990101T000000",
         at("EDT", 1997, 9, {5}) + at("EDT", 1997, 10, {3}) + at("EST", 1997, 11, {7}) + at("EST", 1997, 12, {5})},
        {"every other month, first and last Sunday", "19970907T090000",
         "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU", nullptr, "19990101T000000",
         at("EDT", 1997, 9, {7, 28}) + at("EST", 1997, 11, {2, 30}) + at("EST", 1998, 1, {4, 25}) +
             at("EST", 1998, 3, {1, 29}) + at("EDT", 1998, 5, {3, 31})},
        {"second-to-last Monday for 6 months", "19970922T090000", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO", nullptr,
         "19990101T000000",
         at("EDT", 1997, 9, {22}) + at("EDT", 1997, 10, {20}) + at("EST", 1997, 11, {17}) + at("EST", 1997, 12, {22}) +
             at("EST", 1998, 1, {19}) + at("EST", 1998, 2, {16})},
        {"third-to-last day", "19970928T090000", "FREQ=MONTHLY;BYMONTHDAY=-3", nullptr, "19980301T000000",
         at("EDT", 1997, 9, {28}) + at("EST", 1997, 10, {29}) + at("EST", 1997, 11, {28}) + at("EST", 1997, 12, {29}) +
             at("EST", 1998, 1, {29}) + at("EST", 1998, 2, {26})},
        {"2nd and 15th, 10 times", "19970902T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15", nullptr,
         "19990101T000000",
         at("EDT", 1997, 9, {2, 15}) + at("EDT", 1997, 10, {2, 15}) + at("EST", 1997, 11, {2, 15}) +
             at("EST", 1997, 12, {2, 15}) + at("EST", 1998, 1, {2, 15})},
        {"first and last day, 10 times", "19970930T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1", nullptr,
         "19990101T000000",
         at("EDT", 1997, 9, {30}) + at("EDT", 1997, 10, {1}) + at("EST", 1997, 10, {31}) +
             at("EST", 1997, 11, {1, 30}) + at("EST", 1997, 12, {1, 31}) + at("EST", 1998, 1, {1, 31}) +
             at("EST", 1998, 2, {1})},
        {"every 18 months, 10th to 15th", "19970910T090000",
         "FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15", nullptr, "20010101T000000",
         at("EDT", 1997, 9, days(10, 15)) + at("EST", 1999, 3, days(10, 13))},
        {"every Tuesday, every other month", "19970902T090000", "FREQ=MONTHLY;INTERVAL=2;BYDAY=TU", nullptr,
         "19980401T000000",
         at("EDT", 1997, 9, {2, 9, 16, 23, 30}) + at("EST", 1997, 11, {4, 11, 18, 25}) +
             at("EST", 1998, 1, {6, 13, 20, 27}) + at("EST", 1998, 3, {3, 10, 17, 24, 31})},
        {"June and July, 10 times", "19970610T090000", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7", nullptr, "20030101T000000",
         at("EDT", 1997, 6, {10}) + at("EDT", 1997, 7, {10}) + at("EDT", 1998, 6, {10}) + at("EDT", 1998, 7, {10}) +
             at("EDT", 1999, 6, {10}) + at("EDT", 1999, 7, {10}) + at("EDT", 2000, 6, {10}) + at("EDT", 2000, 7, {10}) +
             at("EDT", 2001, 6, {10}) + at("EDT", 2001, 7, {10})},
        {"every other year in the first quarter, 10 times", "19970310T090000",
         "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3", nullptr, "20050101T000000",
         at("EST", 1997, 3, {10}) + at("EST", 1999, 1, {10}) + at("EST", 1999, 2, {10}) + at("EST", 1999, 3, {10}) +
             at("EST", 2001, 1, {10}) + at("EST", 2001, 2, {10}) + at("EST", 2001, 3, {10}) + at("EST", 2003, 1, {10}) +
             at("EST", 2003, 2, {10}) + at("EST", 2003, 3, {10})},
        {"every third year, days 1, 100 and 200", "19970101T090000",
         "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200", nullptr, "20080101T000000",
         at("EST", 1997, 1, {1}) + at("EDT", 1997, 4, {10}) + at("EDT", 1997, 7, {19}) + at("EST", 2000, 1, {1}) +
             at("EDT", 2000, 4, {9}) + at("EDT", 2000, 7, {18}) + at("EST", 2003, 1, {1}) + at("EDT", 2003, 4, {10}) +
             at("EDT", 2003, 7, {19}) + at("EST", 2006, 1, {1})},
        {"20th Monday of the year", "19970519T090000", "FREQ=YEARLY;BYDAY=20MO", nullptr, "20000101T000000",
         at("EDT", 1997, 5, {19}) + at("EDT", 1998, 5, {18}) + at("EDT", 1999, 5, {17})},
        {"Monday of week 20", "19970512T090000", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", nullptr, "20000101T000000",
         at("EDT", 1997, 5, {12}) + at("EDT", 1998, 5, {11}) + at("EDT", 1999, 5, {17})},
        {"every Thursday in March", "19970313T090000", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH", nullptr, "20000101T000000",
         at("EST", 1997, 3, {13, 20, 27}) + at("EST", 1998, 3, {5, 12, 19, 26}) + at("EST", 1999, 3, {4, 11, 18, 25})},
        {"every Thursday of June, July and August", "19970605T090000", "FREQ=YEARLY;BYDAY=TH;BYMONTH=6,7,8", nullptr,
         "20000101T000000",
         at("EDT", 1997, 6, {5, 12, 19, 26}) + at("EDT", 1997, 7, {3, 10, 17, 24, 31}) +
             at("EDT", 1997, 8, {7, 14, 21, 28}) + at("EDT", 1998, 6, {4, 11, 18, 25}) +
             at("EDT", 1998, 7, {2, 9, 16, 23, 30}) + at("EDT", 1998, 8, {6, 13, 20, 27}) +
             at("EDT", 1999, 6, {3, 10, 17, 24}) + at("EDT", 1999, 7, {1, 8, 15, 22, 29}) +
             at("EDT", 1999, 8, {5, 12, 19, 26})},
        {"every Friday the 13th", "19970902T090000", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", nullptr, "20001101T000000",
         at("EST", 1998, 2, {13}) + at("EST", 1998, 3, {13}) + at("EST", 1998, 11, {13}) + at("EDT", 1999, 8, {13}) +
             at("EDT", 2000, 10, {13}),
         "EXDATE;TZID=America/New_York:19970902T090000\r\n"},
        {"the first Saturday after the first Sunday", "19970913T090000",
         "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13", nullptr, "19980701T000000",
         at("EDT", 1997, 9, {13}) + at("EDT", 1997, 10, {11}) + at("EST", 1997, 11, {8}) + at("EST", 1997, 12, {13}) +
             at("EST", 1998, 1, {10}) + at("EST", 1998, 2, {7}) + at("EST", 1998, 3, {7}) + at("EDT", 1998, 4, {11}) +
             at("EDT", 1998, 5, {9}) + at("EDT", 1998, 6, {13})},
        {"every 4 years, the first Tuesday after a Monday in November", "19961105T090000",
         "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8", nullptr, "20050101T000000",
         at("EST", 1996, 11, {5}) + at("EST", 2000, 11, {7}) + at("EST", 2004, 11, {2})},
        {"the third of Tuesday, Wednesday or Thursday, 3 months", "19970904T090000",
         "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3", nullptr, "19990101T000000",
         at("EDT", 1997, 9, {4}) + at("EDT", 1997, 10, {7}) + at("EST", 1997, 11, {6})},
        {"the second-to-last weekday", "19970929T090000", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2", nullptr,
         "19980401T000000",
         at("EDT", 1997, 9, {29}) + at("EST", 1997, 10, {30}) + at("EST", 1997, 11, {27}) + at("EST", 1997, 12, {30}) +
             at("EST", 1998, 1, {29}) + at("EST", 1998, 2, {26}) + at("EST", 1998, 3, {30})},
        // The text's UNTIL of 17:00Z is 13:00 EDT, before the 15:00 it lists: read as the 5 PM it says, and as
        // written, which ends at noon.
        {"every 3 hours from 9 AM to 5 PM", "19970902T090000", "FREQ=HOURLY;INTERVAL=3;UNTIL=19970902T210000Z", nullptr,
         "19980101T000000", clock("EDT", 1997, 9, 2, {9, 12, 15}, {0})},
        {"every 3 hours from 9 AM to 17:00Z", "19970902T090000", "FREQ=HOURLY;INTERVAL=3;UNTIL=19970902T170000Z",
         nullptr, "19980101T000000", clock("EDT", 1997, 9, 2, {9, 12}, {0})},
        {"every 15 minutes, 6 times", "19970902T090000", "FREQ=MINUTELY;INTERVAL=15;COUNT=6", nullptr,
         "19980101T000000", clock("EDT", 1997, 9, 2, {9}, {0, 15, 30, 45}) + clock("EDT", 1997, 9, 2, {10}, {0, 15})},
        {"every hour and a half, 4 times", "19970902T090000", "FREQ=MINUTELY;INTERVAL=90;COUNT=4", nullptr,
         "19980101T000000",
         at("EDT", 1997, 9, {2}, "0900") + at("EDT", 1997, 9, {2}, "1030") + at("EDT", 1997, 9, {2}, "1200") +
             at("EDT", 1997, 9, {2}, "1330")},
        {"every 20 minutes from 9:00 to 16:40, daily", "19970902T090000",
         "FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40", nullptr, "19970904T000000",
         clock("EDT", 1997, 9, 2, days(9, 16), {0, 20, 40}) + clock("EDT", 1997, 9, 3, days(9, 16), {0, 20, 40})},
        {"every 20 minutes from 9:00 to 16:40, minutely", "19970902T090000",
         "FREQ=MINUTELY;INTERVAL=20;BYHOUR=9,10,11,12,13,14,15,16", nullptr, "19970904T000000",
         clock("EDT", 1997, 9, 2, days(9, 16), {0, 20, 40}) + clock("EDT", 1997, 9, 3, days(9, 16), {0, 20, 40})},
        {"weeks from Monday", "19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", nullptr,
         "19980101T000000", at("EDT", 1997, 8, {5, 10, 19, 24})},
        {"weeks from Sunday", "19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", nullptr,
         "19980101T000000", at("EDT", 1997, 8, {5, 17, 19, 31})},
        {"the 30th of February is passed over", "20070115T090000", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5", nullptr,
         "20080101T000000", at("EST", 2007, 1, {15, 30}) + at("EST", 2007, 2, {15}) + at("EDT", 2007, 3, {15, 30})},
    };
    expectCases(cases, "America/New_York", kNewYorkZone, kNewYork);
}

// Rules finer than a day (and the faults once seen) around both changes of 2027 in Paris: 28 March, when 02:00 to
// 03:00 does not exist, and 31 October, when it comes twice. Each starts long before the window, so that the walk
// begins near the window.
TEST(RecurrenceInParis, FinerRulesOnChosenDaysAndAcrossBothChanges)
{
    const std::vector<RuleCase> cases = {
        {"two hours each Monday", "20261005T050000", "FREQ=HOURLY;BYDAY=MO;BYHOUR=5,6", "20270101T000000",
         "20270119T000000",
         clock("CET", 2027, 1, 4, {5, 6}, {0}) + clock("CET", 2027, 1, 11, {5, 6}, {0}) +
             clock("CET", 2027, 1, 18, {5, 6}, {0})},
        {"two hours and two minutes each Monday", "20261005T050000", "FREQ=HOURLY;BYDAY=MO;BYHOUR=5,6;BYMINUTE=0,30",
         "20270101T000000", "20270112T000000",
         clock("CET", 2027, 1, 4, {5, 6}, {0, 30}) + clock("CET", 2027, 1, 11, {5, 6}, {0, 30})},
        {"two hours on the 4th", "20261004T050000", "FREQ=HOURLY;BYMONTHDAY=4;BYHOUR=5,6", "20270101T000000",
         "20270310T000000",
         clock("CET", 2027, 1, 4, {5, 6}, {0}) + clock("CET", 2027, 2, 4, {5, 6}, {0}) +
             clock("CET", 2027, 3, 4, {5, 6}, {0})},
        {"the last hour of each Monday", "20261005T230000", "FREQ=HOURLY;BYDAY=MO;BYHOUR=23", "20270101T000000",
         "20270119T000000",
         clock("CET", 2027, 1, 4, {23}, {0}) + clock("CET", 2027, 1, 11, {23}, {0}) +
             clock("CET", 2027, 1, 18, {23}, {0})},
        {"one occurrence left before UNTIL", "20261005T050000",
         "FREQ=HOURLY;BYDAY=MO;BYHOUR=5,6;UNTIL=20270104T040000Z", "20270101T000000", "20270119T000000",
         clock("CET", 2027, 1, 4, {5}, {0})},
        {"every other hour stays on its grid", "20261005T050000", "FREQ=HOURLY;INTERVAL=2;BYDAY=MO;BYHOUR=5,6,7",
         "20270101T000000", "20270112T000000",
         clock("CET", 2027, 1, 4, {5, 7}, {0}) + clock("CET", 2027, 1, 11, {5, 7}, {0})},
        {"the last of a day's hours", "20261005T050000", "FREQ=DAILY;BYDAY=MO;BYHOUR=5,6,7;BYSETPOS=-1",
         "20270101T000000", "20270112T000000",
         clock("CET", 2027, 1, 4, {7}, {0}) + clock("CET", 2027, 1, 11, {7}, {0})},
        {"daily at 02:30 across the spring change", "20261001T023000", "FREQ=DAILY", "20270327T000000",
         "20270330T000000",
         at("CET", 2027, 3, {27}, "0230") + at("CEST", 2027, 3, {28}, "0330") + at("CEST", 2027, 3, {29}, "0230")},
        {"daily at 02:30 across the autumn change", "20261001T023000", "FREQ=DAILY", "20271030T000000",
         "20271102T000000",
         at("CEST", 2027, 10, {30}, "0230") + at("CEST", 2027, 10, {31}, "0230") + at("CET", 2027, 11, {1}, "0230")},
        {"Sunday's small hours in spring", "20261004T010000", "FREQ=HOURLY;BYDAY=SU;BYHOUR=1,2,3;BYMINUTE=0,30",
         "20270327T000000", "20270329T000000",
         clock("CET", 2027, 3, 28, {1}, {0, 30}) + clock("CEST", 2027, 3, 28, {3}, {0, 30})},
        {"Sunday's small hours in autumn", "20261004T010000", "FREQ=HOURLY;BYDAY=SU;BYHOUR=1,2,3;BYMINUTE=0,30",
         "20271030T000000", "20271101T000000",
         clock("CEST", 2027, 10, 31, {1, 2}, {0, 30}) + clock("CET", 2027, 10, 31, {3}, {0, 30})},
        {"every 20 minutes of 2 AM on 28 March", "20260328T020000",
         "FREQ=MINUTELY;INTERVAL=20;BYMONTH=3;BYMONTHDAY=28;BYHOUR=2", "20270301T000000", "20270401T000000",
         clock("CEST", 2027, 3, 28, {3}, {0, 20, 40})},
        {"every 45 minutes of the small hours on Sunday in autumn", "20271010T000000",
         "FREQ=MINUTELY;INTERVAL=45;BYDAY=SU;BYHOUR=1,2,3", "20271030T000000", "20271101T000000",
         clock("CEST", 2027, 10, 31, {1}, {30}) + clock("CEST", 2027, 10, 31, {2}, {15}) +
             clock("CET", 2027, 10, 31, {3}, {0, 45})},
        {"every hour of the last Sunday of October", "20261025T000000",
         "FREQ=HOURLY;BYMONTH=10;BYDAY=SU;BYMONTHDAY=25,26,27,28,29,30,31", "20270101T000000", "20271101T000000",
         clock("CEST", 2027, 10, 31, {0, 1, 2}, {0}) + clock("CET", 2027, 10, 31, days(3, 23), {0})},
    };
    expectCases(cases, "Europe/Paris", kParisZone, kParis);
}

// Calendars other than the Gregorian one (RFC 7529): the Hebrew year 5787 has a 30th of Heshvan (10 November 2026)
// and a leap month Adar I from 8 February 2027. Rules of days and finer are the store's walk over ICU's calendar;
// months and years of another calendar, and days a rule moves (SKIP), are the library's.
TEST(RecurrenceInOtherCalendars, TheirMonthsAndDaysAndTheDaysThatMove)
{
    const std::vector<RuleCase> cases = {
        {"hours of the first of Adar I", "20260101T090000",
         "RSCALE=HEBREW;FREQ=HOURLY;BYMONTH=5L;BYMONTHDAY=1;BYHOUR=9,17", "20270101T000000", "20270401T000000",
         clock("CET", 2027, 2, 8, {9, 17}, {0})},
        {"the 30th of Heshvan, daily", "20260101T090000", "RSCALE=HEBREW;FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30",
         "20260201T000000", "20270101T000000", at("CET", 2026, 11, {10})},
        {"the last day of Heshvan, weekly on its weekday", "20260101T090000",
         "RSCALE=HEBREW;FREQ=WEEKLY;BYDAY=TU;BYMONTH=2;BYMONTHDAY=-1", "20260201T000000", "20270101T000000",
         at("CET", 2026, 11, {10})},
        {"8 Adar I, a year without it takes Adar's", "20140208T090000",
         "RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=5L;BYMONTHDAY=8;SKIP=FORWARD", "20140201T000000", "20190301T000000",
         at("CET", 2014, 2, {8}) + at("CET", 2015, 2, {27}) + at("CET", 2016, 2, {17}) + at("CET", 2017, 3, {6}) +
             at("CET", 2018, 2, {23}) + at("CET", 2019, 2, {13})},
        {"the 31st, or the last day before it", "20260131T090000",
         "RSCALE=GREGORIAN;FREQ=MONTHLY;BYMONTHDAY=31;SKIP=BACKWARD", "20260101T000000", "20260501T000000",
         at("CET", 2026, 1, {31}) + at("CET", 2026, 2, {28}) + at("CEST", 2026, 3, {31}) + at("CEST", 2026, 4, {30})},
        {"29 February, or 1 March", "20240229T090000", "RSCALE=GREGORIAN;FREQ=YEARLY;SKIP=FORWARD", "20240101T000000",
         "20290101T000000",
         at("CET", 2024, 2, {29}) + at("CET", 2025, 3, {1}) + at("CET", 2026, 3, {1}) + at("CET", 2027, 3, {1}) +
             at("CET", 2028, 2, {29})},
        {"a calendar not known: the start alone", "20260101T090000", "RSCALE=KLINGON;FREQ=DAILY", "20260101T000000",
         "20260201T000000", at("CET", 2026, 1, {1})},
    };
    expectCases(cases, "Europe/Paris", kParisZone, kParis);
}

// The work of a read stays bounded whatever an event holds: the fuzzer's two inputs (a rule on the 30th of February
// whose occurrences would last from 1900, or from the year 192, to 2026) end before they walk, one that occurs in such
// a long event gives its first 10,000 from 1900 on, a rule of seconds read from the middle of a day starts there (not
// at the day's start, which would spend its budget before the window), a rule no day meets walks its days from the
// year 1 each counted, and ten rules of seconds of another calendar stop at the read's 20,000 occurrences. The steps
// are what the read's time is made of (a benchmark holds the times).
TEST(RecurrenceWork, LongEventsAndOtherCalendarsStayWithinTheBudget)
{
    const Date from = instant(QDateTime(QDate(2026, 10, 26), QTime(0, 0), kParis));
    const Date to = instant(QDateTime(QDate(2026, 12, 7), QTime(0, 0), kParis));
    const auto events = [](const std::string& start, const std::string& end, const std::string& rule, int count) {
        std::string body;
        for (int i = 0; i < count; ++i)
            body += "BEGIN:VEVENT\r\nUID:long-" + std::to_string(i) + "\r\nDTSTART:" + start + "\r\nDTEND:" + end +
                    "\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\n";
        return calendar(body);
    };
    std::string everyMinute = "FREQ=DAILY;BYHOUR=0";
    for (int h = 1; h < 24; ++h) everyMinute += "," + std::to_string(h);
    everyMinute += ";BYMINUTE=0";
    for (int m = 1; m < 60; ++m) everyMinute += "," + std::to_string(m);
    const struct {
        const char* name;
        std::string text;
        std::size_t occurrences;
        std::vector<std::string> first;  // the first starts, in UTC
        long long mostSteps;
        std::optional<Date> windowStart = std::nullopt;
        long long leastSteps = 0;
    } cases[] = {
        {"from 1900 on the 30th of February",
         events("19000101T000000Z", "20261231T000000Z", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 1),
         1,
         {"19000101T0000"},
         0},
        {"from the year 192 on the 30th of February",
         events("01920101T000000Z", "20261231T000000Z", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 1),
         1,
         {"01920101T0000"},
         0},
        {"from 1900 on the 28th of February",
         events("19000101T000000Z", "20261231T000000Z", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=28", 1),
         static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRule),
         {"19000101T0000", "19000228T0000", "19000228T0001"},
         30'000},
        {"a rule of seconds read from the afternoon on",
         calendar("BEGIN:VEVENT\r\nUID:secondes\r\nDTSTART;TZID=Europe/Paris:20260101T000000\r\n"
                  "RRULE:FREQ=SECONDLY\r\nEND:VEVENT\r\n",
                  kParisZone),
         static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRule),
         {"20261026T1333", "20261026T1333", "20261026T1333"},
         25'000,
         Date::fromUnix(1'793'021'600)},
        {"a day of 1,440 times read from its last minute on",
         calendar("BEGIN:VEVENT\r\nUID:minutes\r\nDTSTART:20261026T000000Z\r\nRRULE:" + everyMinute +
                  ";UNTIL=20261027T000000Z\r\nEND:VEVENT\r\n"),
         2,
         {"20261026T2359", "20261027T0000"},
         20,
         Date::fromUnix(1'793'059'140)},
        {"hours of week 1 in July, counted from the year 1 (each part can be met, never together)",
         events("00010101T000000Z", "00010101T010000Z", "FREQ=HOURLY;BYWEEKNO=1;BYMONTH=7;COUNT=5", 1),
         0,
         {},
         100'001,
         std::nullopt,
         40'000},
        {"ten rules of seconds on the 30th of Heshvan",
         events("20260101T000000", "20260101T000001", "RSCALE=HEBREW;FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", 10),
         static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRead),
         {"20261109T2300", "20261109T2300", "20261109T2300"},
         50'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long long steps = -1;
        const std::vector<CalendarEvent> found =
            IcalCalendarStore::eventsOfText(c.text, c.windowStart.value_or(from), to, std::nullopt, kParis, &steps);
        EXPECT_EQ(found.size(), c.occurrences);
        std::vector<std::string> first;
        for (const qint64 s : unixStarts(found))
            if (first.size() < c.first.size())
                first.push_back(
                    QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc()).toString(u"yyyyMMdd'T'HHmm"_qs).toStdString());
        EXPECT_EQ(first, c.first);
        EXPECT_LE(steps, c.mostSteps);
        EXPECT_GE(steps, c.leastSteps) << "each day looked at is counted";
    }
}

// ---- Generated rules against a brute-force reference ----

// A local time of Paris as RFC 5545 reads it, found by trying both offsets of 2026-2027: the earlier instant of a
// repeated time, the offset before the gap (+01:00) for a time that does not exist.
qint64 parisInstant(qint64 wallSeconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(wallSeconds, QTimeZone::utc());
    for (const qint64 offset : {7'200, 3'600}) {
        const QDateTime back = QDateTime::fromSecsSinceEpoch(wallSeconds - offset, kParis);
        if (back.date() == local.date() && back.time() == local.time()) return wallSeconds - offset;
    }
    return wallSeconds - 3'600;
}

struct FinerRule {
    bool hourly = true;
    int interval = 1;
    std::vector<int> hours, minutes, weekdays /* 1 = Monday */, monthDays, months, setPositions;
    std::optional<int> count;
    std::optional<qint64> until;  // an instant
    qint64 start = 0;             // wall seconds in Paris

    std::string text() const
    {
        static const char* kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
        const auto join = [](const std::vector<int>& values, auto&& name) {
            std::string out;
            for (const int v : values) out += (out.empty() ? "" : ",") + name(v);
            return out;
        };
        const auto number = [](int v) { return std::to_string(v); };
        std::string rule = hourly ? "FREQ=HOURLY" : "FREQ=MINUTELY";
        if (interval > 1) rule += ";INTERVAL=" + std::to_string(interval);
        if (!hours.empty()) rule += ";BYHOUR=" + join(hours, number);
        if (!minutes.empty()) rule += ";BYMINUTE=" + join(minutes, number);
        if (!weekdays.empty()) rule += ";BYDAY=" + join(weekdays, [](int v) { return std::string(kDays[v - 1]); });
        if (!monthDays.empty()) rule += ";BYMONTHDAY=" + join(monthDays, number);
        if (!months.empty()) rule += ";BYMONTH=" + join(months, number);
        if (!setPositions.empty()) rule += ";BYSETPOS=" + join(setPositions, number);
        if (count) rule += ";COUNT=" + std::to_string(*count);
        if (until) rule += ";UNTIL=" + stamp(QDateTime::fromSecsSinceEpoch(*until, QTimeZone::utc())) + "Z";
        return rule;
    }
};

// Every minute from the start to past the window's end checked against each part of the rule; BYSETPOS picks among
// an hour's matching minutes (a minute's single one for a rule of minutes); COUNT counts the start first.
std::set<qint64> bruteForce(const FinerRule& r, qint64 windowStart, qint64 windowEnd)
{
    const auto has = [](const std::vector<int>& values, int v) {
        return values.empty() || std::find(values.begin(), values.end(), v) != values.end();
    };
    const int startMinute = static_cast<int>(r.start / 60 % 60);
    const qint64 unit = r.hourly ? 3'600 : 60;
    std::vector<qint64> matches;
    std::vector<qint64> period;  // the matching minutes of the current hour (or minute)
    const auto closePeriod = [&] {
        if (r.setPositions.empty()) {
            matches.insert(matches.end(), period.begin(), period.end());
        } else {
            std::set<qint64> chosen;
            const auto n = static_cast<int>(period.size());
            for (const int pos : r.setPositions) {
                const int index = pos > 0 ? pos - 1 : n + pos;
                if (index >= 0 && index < n) chosen.insert(period[static_cast<std::size_t>(index)]);
            }
            matches.insert(matches.end(), chosen.begin(), chosen.end());
        }
        period.clear();
    };
    qint64 currentPeriod = r.start / unit;
    for (qint64 w = r.start; w < windowEnd + 3 * 3'600; w += 60) {
        if (w / unit != currentPeriod) {
            closePeriod();
            currentPeriod = w / unit;
        }
        const QDateTime t = QDateTime::fromSecsSinceEpoch(w, QTimeZone::utc());
        const QDate day = t.date();
        if ((w / unit - r.start / unit) % r.interval != 0) continue;
        if (!has(r.hours, t.time().hour())) continue;
        if (!has(r.minutes.empty() && r.hourly ? std::vector<int>{startMinute} : r.minutes, t.time().minute()))
            continue;
        if (!has(r.weekdays, day.dayOfWeek()) || !has(r.months, day.month())) continue;
        if (!r.monthDays.empty() && !has(r.monthDays, day.day()) &&
            !has(r.monthDays, day.day() - day.daysInMonth() - 1))
            continue;
        period.push_back(w);
    }
    closePeriod();
    std::vector<qint64> walls{r.start};
    for (const qint64 w : matches)
        if (w != r.start && (!r.count || static_cast<int>(walls.size()) < *r.count)) walls.push_back(w);
    std::set<qint64> out;
    for (const qint64 w : walls) {
        const qint64 at = parisInstant(w);
        if (r.until && at > *r.until && w != r.start) continue;
        if (at >= windowStart && at < windowEnd) out.insert(at);
    }
    return out;
}

FinerRule generateFiner(std::mt19937& random, qint64 windowStart)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    const auto some = [&](int most, auto&& value) {
        std::set<int> values;
        const int count = pick(1, most);
        while (static_cast<int>(values.size()) < count) values.insert(value());
        return std::vector<int>(values.begin(), values.end());
    };
    FinerRule r;
    r.hourly = chance(50);
    if (chance(60)) r.interval = r.hourly ? pick(2, 7) : pick(2, 150);
    if (chance(60)) r.hours = some(4, [&] { return pick(0, 23); });
    if (chance(r.hourly ? 50 : 70)) r.minutes = some(4, [&] { return pick(0, 59); });
    if (chance(40)) r.weekdays = some(3, [&] { return pick(1, 7); });
    if (chance(25)) r.monthDays = some(3, [&] { return chance(70) ? pick(1, 31) : -pick(1, 7); });
    const int month = QDateTime::fromSecsSinceEpoch(windowStart, kParis).date().month();
    if (chance(15)) r.months = some(2, [&] { return chance(70) ? month + pick(0, 1) - (month == 12) : pick(1, 12); });
    if (chance(15)) r.setPositions = some(2, [&] { return chance(60) ? pick(1, 3) : -pick(1, 3); });
    // A start at a whole minute, days before the window (hours, for a counted rule), at a time that exists.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(windowStart, kParis);
    const qint64 windowWall = windowStart + local.offsetFromUtc();
    for (;;) {
        r.start =
            (windowWall - (chance(25) ? pick(0, 40) * 3'600 : pick(0, 10) * 86'400) - pick(0, 1'439) * 60) / 60 * 60;
        const QDateTime t = QDateTime::fromSecsSinceEpoch(r.start, QTimeZone::utc());
        if (QDateTime(t.date(), t.time(), kParis).time() == t.time()) break;
    }
    if (chance(20))
        r.count = pick(1, 300);
    else if (chance(20))
        r.until = windowStart + pick(0, 7 * 24) * 3'600 + pick(0, 59) * 60;
    return r;
}

// A few hundred rules of hours and minutes over a week in Paris (one holding the spring change, one the autumn change,
// one in between), compared with every minute of the week checked one by one.
TEST(RecurrenceAgainstBruteForce, FinerRulesOverAWeekInParis)
{
    const QDateTime weeks[] = {QDateTime(QDate(2027, 3, 24), QTime(0, 0), kParis),
                               QDateTime(QDate(2027, 10, 27), QTime(0, 0), kParis),
                               QDateTime(QDate(2026, 12, 7), QTime(13, 0), kParis)};
    std::mt19937 random(5'545);
    int compared = 0, differing = 0, occurring = 0;
    while (compared < 400) {
        const QDateTime& week = weeks[compared % 3];
        const qint64 from = week.toSecsSinceEpoch(), to = week.addDays(7).toSecsSinceEpoch();
        const FinerRule rule = generateFiner(random, from);
        const std::set<qint64> expected = bruteForce(rule, from, to);
        if (expected.size() >= static_cast<std::size_t>(IcalCalendarStore::kMaxOccurrencesPerRule)) continue;
        ++compared;
        if (expected.size() > 1) ++occurring;
        const std::string start =
            ";TZID=Europe/Paris:" + stamp(QDateTime::fromSecsSinceEpoch(rule.start, QTimeZone::utc()));
        const std::vector<CalendarEvent> events = IcalCalendarStore::eventsOfText(
            calendar(event(start, rule.text()), kParisZone), Date::fromUnix(static_cast<double>(from)),
            Date::fromUnix(static_cast<double>(to)), std::nullopt, kParis);
        const std::vector<qint64> got = unixStarts(events);
        if (got != std::vector<qint64>(expected.begin(), expected.end()) && ++differing <= 10) {
            std::set<qint64> missing, extra;
            std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                                std::inserter(missing, missing.begin()));
            std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(),
                                std::inserter(extra, extra.begin()));
            const auto times = [](const std::set<qint64>& s) {
                std::string out;
                for (const qint64 t : s)
                    out += QDateTime::fromSecsSinceEpoch(t, kParis).toString(u" yyyy-MM-dd HH:mm t"_qs).toStdString();
                return out;
            };
            ADD_FAILURE() << "DTSTART" << start << " RRULE:" << rule.text() << "\n  missing:" << times(missing)
                          << "\n  extra:" << times(extra);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(occurring, 150) << "rules that occur in their week, beside their start";
}

// ---- Generated rules against python-dateutil ----

struct Generated {
    std::string start;  // yyyyMMdd'T'HHmmss, floating
    std::string rule;
    std::string from, to;
};

// A rule of any frequency with parts as RFC 5545 allows them for it.
Generated generate(std::mt19937& random)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    const auto list = [&](int count, auto&& value) {
        std::set<int> values;
        while (static_cast<int>(values.size()) < count) values.insert(value());
        std::string out;
        for (const int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    };
    static const char* kFrequencies[] = {"SECONDLY", "MINUTELY", "HOURLY", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    static const char* kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    const int frequency = pick(0, 6);
    const bool finer = frequency <= 2;
    std::string rule = std::string("FREQ=") + kFrequencies[frequency];
    if (chance(50)) rule += ";INTERVAL=" + std::to_string(pick(2, frequency == 1 ? 45 : 5));
    // Parts that can meet: a month day every month has when months are named, year days or week numbers without
    // months, BYSETPOS where a period holds several days.
    const bool byMonth = chance(30);
    if (byMonth) rule += ";BYMONTH=" + list(pick(1, 3), [&] { return pick(1, 12); });
    const bool byWeekNo = frequency == 6 && !byMonth && chance(15);
    if (byWeekNo) rule += ";BYWEEKNO=" + list(pick(1, 3), [&] { return chance(80) ? pick(1, 53) : -pick(1, 2); });
    const bool byYearDay = (frequency == 6 || frequency <= 3) && !byMonth && !byWeekNo && chance(12);
    if (byYearDay) rule += ";BYYEARDAY=" + list(pick(1, 3), [&] { return chance(70) ? pick(1, 366) : -pick(1, 40); });
    if (frequency != 4 && !byWeekNo && !byYearDay && chance(30))
        rule +=
            ";BYMONTHDAY=" + list(pick(1, 3), [&] { return chance(75) ? pick(1, byMonth ? 28 : 31) : -pick(1, 7); });
    if (chance(45)) {
        const bool nth = (frequency == 5 || (frequency == 6 && !byWeekNo)) && chance(50);
        std::set<std::string> days;
        const int count = pick(1, 3);
        while (static_cast<int>(days.size()) < count) {
            std::string day = kDays[pick(0, 6)];
            if (nth) {
                const int most = frequency == 6 && !byMonth ? 40 : 4;
                day = std::to_string(chance(75) ? pick(1, most) : -pick(1, most)) + day;
            }
            days.insert(day);
        }
        std::string out;
        for (const std::string& d : days) out += (out.empty() ? "" : ",") + d;
        rule += ";BYDAY=" + out;
    }
    if (chance(finer ? 45 : 25)) rule += ";BYHOUR=" + list(pick(1, 3), [&] { return pick(0, 23); });
    if (frequency != 0 && chance(finer ? 40 : 20)) rule += ";BYMINUTE=" + list(pick(1, 3), [&] { return pick(0, 59); });
    if (chance(10)) rule += ";BYSECOND=" + list(pick(1, 2), [&] { return pick(0, 59); });
    if (frequency >= 4 && chance(20))
        rule += ";BYSETPOS=" + list(pick(1, 2), [&] { return chance(60) ? pick(1, 2) : -pick(1, 2); });
    if (chance(25)) rule += std::string(";WKST=") + kDays[pick(0, 6)];

    QDateTime start(QDate(2025, 1, 1).addDays(pick(0, 700)), QTime(pick(0, 23), pick(0, 59), pick(0, 59)),
                    QTimeZone::utc());
    // dateutil cuts BYSETPOS's first week at the start, where the set begins with the week: a week's first day.
    if (frequency == 4 && rule.find("BYSETPOS") != std::string::npos) {
        const std::size_t at = rule.find("WKST=");
        const int weekStart =
            at == std::string::npos
                ? 0
                : static_cast<int>(std::find(std::begin(kDays), std::end(kDays), rule.substr(at + 5, 2)) -
                                   std::begin(kDays));
        while ((start.date().dayOfWeek() - 1) != weekStart) start = start.addDays(1);
    }
    // Spans that hold a few hundred candidates at most.
    const qint64 spans[] = {
        3'600, 2 * 86'400, 20 * 86'400, 120 * 86'400, 2 * 365 * 86'400, 4 * 365 * 86'400, 12 * 365 * 86'400};
    const qint64 span = spans[frequency];
    QDateTime from = start.addSecs(pick(0, 3) * span / 4);
    if (chance(25)) {
        rule += ";COUNT=" + std::to_string(pick(1, 30));
        from = start;
    } else if (chance(20)) {
        rule += ";UNTIL=" + stamp(from.addSecs(span / pick(2, 8)));
    }
    return Generated{stamp(start), rule, stamp(from), stamp(from.addSecs(span))};
}

TEST(RecurrenceAgainstDateutil, GeneratedRulesOfEveryFrequencyGiveTheSameOccurrences)
{
    std::mt19937 random(20'270'328);
    std::vector<Generated> cases;
    std::string input;
    for (int i = 0; i < 800; ++i) {
        cases.push_back(generate(random));
        const Generated& c = cases.back();
        input += std::to_string(i) + "|" + c.start + "|" + c.rule + "|" + c.from + "|" + c.to + "\n";
    }
    QProcess oracle;
    oracle.start(u"/usr/bin/python3"_qs,
                 {QString::fromLatin1(ORVANEL_SOURCE_DIR) + u"/tests/platform/Calendar/dateutil_occurrences.py"_qs});
    ASSERT_TRUE(oracle.waitForStarted(30'000));
    oracle.write(input.data(), static_cast<qint64>(input.size()));
    oracle.closeWriteChannel();
    ASSERT_TRUE(oracle.waitForFinished(300'000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString()
                                    << "\n(python3-dateutil is installed by scripts/setup.sh)";
    std::map<int, std::string> expected;
    std::istringstream lines(oracle.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);)
        expected[std::stoi(line.substr(0, line.find('|')))] = line.substr(line.find('|') + 1);
    ASSERT_EQ(expected.size(), cases.size());

    int compared = 0, differing = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Generated& c = cases[i];
        const std::string& want = expected[static_cast<int>(i)];
        if (want == "invalid" || want == "slow") continue;
        const QTimeZone utc = QTimeZone::utc();
        const std::vector<CalendarEvent> events =
            IcalCalendarStore::eventsOfText(calendar(event(":" + c.start, c.rule)), instant(wall(c.from, utc)),
                                            instant(wall(c.to, utc)), std::nullopt, utc);
        std::string got;
        for (const qint64 s : unixStarts(events))
            got += (got.empty() ? "" : ",") + stamp(QDateTime::fromSecsSinceEpoch(s, utc));
        if (std::count(want.begin(), want.end(), ',') >= IcalCalendarStore::kMaxOccurrencesPerRule - 1) continue;
        ++compared;
        if (got != want && ++differing <= 20)
            ADD_FAILURE() << "DTSTART:" << c.start << " RRULE:" << c.rule << " [" << c.from << ", " << c.to
                          << ")\n  dateutil: " << want << "\n  product:  " << got;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(compared, 650);
}

}  // namespace
