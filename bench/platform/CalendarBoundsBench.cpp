// The calendar store on calendars made to be costly, each against a calendar of ordinary events read the same way in
// the same run:
// - one line of 4 MB (an inline attachment) against the same bytes folded into lines of 75 octets: at most 2x;
// - 300 events recurring every second, read over a day, against 20,000 single events in that day: at most 3x
//   (3,000,000 occurrences before the read was bounded; 20,000 now, as many as the reference);
// - an event with 200,000 extra dates against one with 10,000: at most 25x (parsing grows with the file; the
//   expansion stops at 10,000 dates);
// - ten rules counted in seconds from 20 days before (walked from their start, as COUNT forbids jumping ahead, each
//   given up after 100,000 steps short of the window) against three such rules: at most 1.3x (a read walks 300,000
//   steps in all, however many rules it holds);
// - ten rules of seconds on the 30th of Heshvan (the Hebrew calendar), read over that day, against 20,000 single
//   events in that day: at most 3x (10.4 s for one such rule before);
// - 1,000 events from 1900 to 2026 recurring each minute of the 30th of February (the fuzzer's input) against the same
//   events without their rule: at most 2x (minutes for one before);
// - ten weekly rules of floating times counted from the year 1013 (walked from there, as COUNT asks), read in
//   Europe/Paris, against the same read in UTC: at most 1.5x (their times before the window are not read as instants
//   of the zone; 2.8 s for one such rule when they were, in the fuzzer's build).
//
// CalendarBoundsBench [--runs R]

#include "../app/BenchTiming.h"
#include "Calendar/IcalCalendarStore.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const std::string kHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvanel//bench//FR\r\n";
const std::string kTail = "END:VCALENDAR\r\n";
constexpr std::time_t kDay = 1'772'323'200;  // 2026-03-01T00:00:00Z

std::string stamp(std::time_t when)
{
    std::tm parts{};
    ::gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::string event(const std::string& uid, std::time_t start, const std::string& extra = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:Rendez-vous\r\nDTSTART:" + stamp(start) + "\r\n" + extra +
           "END:VEVENT\r\n";
}

struct Pair {
    const char* name;
    std::string costly, reference;
    double target;
    std::time_t day = kDay;             // the day read, in UTC
    QTimeZone zone = QTimeZone::utc();  // of floating times
};

}  // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--runs R]\n", argv[0]);
            return 2;
        }
    }

    const std::string attachment(4 << 20, 'A');
    std::string folded;
    for (std::size_t at = 0; at < attachment.size(); at += 74)
        folded += (at ? "\r\n " : "") + attachment.substr(at, 74);
    const auto attached = [](const std::string& line) {
        return kHead + event("piece", kDay + 3'600, "ATTACH;ENCODING=BASE64;VALUE=BINARY:" + line + "\r\n") + kTail;
    };

    std::string seconds = kHead, singles = kHead;
    for (int i = 0; i < 300; ++i) seconds += event("s" + std::to_string(i), kDay - 86'400, "RRULE:FREQ=SECONDLY\r\n");
    for (int i = 0; i < 20'000; ++i) singles += event("u" + std::to_string(i), kDay + i * 4);
    seconds += kTail;
    singles += kTail;

    const auto withDates = [](int count) {
        std::string dates;
        for (int i = 1; i <= count; ++i) dates += "RDATE:" + stamp(kDay + 4 * i) + "\r\n";
        return kHead + event("dates", kDay, dates) + kTail;
    };

    constexpr std::time_t kHeshvan30 = 1'794'268'800;  // 2026-11-10T00:00:00Z
    std::string hebrew = kHead, hebrewSingles = kHead;
    for (int i = 0; i < 10; ++i)
        hebrew += event("h" + std::to_string(i), kDay, "RRULE:RSCALE=HEBREW;FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n");
    for (int i = 0; i < 20'000; ++i) hebrewSingles += event("v" + std::to_string(i), kHeshvan30 + i * 4);
    hebrew += kTail;
    hebrewSingles += kTail;

    std::string since1900 = kHead, plain = kHead;
    for (int i = 0; i < 1'000; ++i) {
        const std::string head =
            "BEGIN:VEVENT\r\nUID:f" + std::to_string(i) + "\r\nDTSTART:19000101T000000Z\r\nDTEND:20261231T000000Z\r\n";
        since1900 += head + "RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n";
        plain += head + "X-RULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n";
    }
    since1900 += kTail;
    plain += kTail;

    // Weekly rules of floating times counted from the year 1013, walked from there: their times of centuries before the
    // window are not read as instants of the zone.
    const auto since1013 = [](const char* rule) {
        std::string text = kHead;
        for (int i = 0; i < 10; ++i)
            text += "BEGIN:VEVENT\r\nUID:w" + std::to_string(i) +
                    "\r\nDTSTART:10130415T180000\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\n";
        return text + kTail;
    };

    const auto counted = [](int rules) {
        std::string text = kHead;
        for (int i = 0; i < rules; ++i)
            text += event("c" + std::to_string(i), kDay - 20 * 86'400, "RRULE:FREQ=SECONDLY;COUNT=100000000\r\n");
        return text + kTail;
    };

    const Pair pairs[] = {
        {"one line of 4 MB / folded lines", attached(attachment), attached(folded), 2.0},
        {"300 rules every second / 20,000 single events", seconds, singles, 3.0},
        {"200,000 extra dates / 10,000", withDates(200'000), withDates(10'000), 25.0},
        {"ten rules counted in seconds / three", counted(10), counted(3), 1.3},
        {"ten Hebrew rules of seconds / 20,000 single", hebrew, hebrewSingles, 3.0, kHeshvan30},
        {"1,000 rules from 1900 on 30 February / events", since1900, plain, 2.0},
        {"ten weekly rules counted from 1013 / in UTC", since1013("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=1002601"),
         since1013("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=1002601"), 1.5, kDay, QTimeZone("Europe/Paris")},
    };
    std::printf("load average before: %s\n", loadAverage().c_str());
    for (const Pair& pair : pairs) {
        const Date from = Date::fromUnix(static_cast<double>(pair.day));
        const Date to = Date::fromUnix(static_cast<double>(pair.day + 86'400));
        std::size_t costlyCount = 0, referenceCount = 0;
        const double costly = bestSeconds(runs, [&] {
            costlyCount = IcalCalendarStore::eventsOfText(pair.costly, from, to, std::nullopt, pair.zone).size();
        });
        const double reference = bestSeconds(runs, [&] {
            referenceCount =
                IcalCalendarStore::eventsOfText(pair.reference, from, to, std::nullopt, QTimeZone::utc()).size();
        });
        std::printf("%-48s %8.3f s / %8.3f s = %6.2fx (target <= %.1fx)  %zu / %zu occurrences\n", pair.name, costly,
                    reference, costly / reference, pair.target, costlyCount, referenceCount);
    }
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
