// The agenda's read of a large calendar against a command-line calendar reading the same events: the store reads
// a generated calendar.ics of about 5 MB (10,000 events, one in ten weekly recurring) over the agenda's window
// around a fixed day, beside `khal list` over the same days on a folder holding the same events one per file, its
// cache warm. Target: the store at most 0.5 times khal's time.
//
// AgendaReadBench [--events N] [--runs R]

#include "BenchTiming.h"
#include "Calendar/IcalCalendarStore.h"
#include "Commands/ProcessCommandRunner.h"
#include "V5Agenda.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::string stamp(const QDateTime& t) { return t.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'").toStdString(); }

// One event; a tenth of them weekly for a year, the rest single, spread over two years around the fixed day.
std::string event(int i, const QDateTime& around)
{
    const QDateTime start = around.addSecs(static_cast<qint64>((i * 7'919) % (2 * 365 * 24)) * 3'600 - 365 * 86'400LL);
    std::string text = "BEGIN:VEVENT\r\nUID:evenement-" + std::to_string(i) + "@orvanel\r\nDTSTAMP:" + stamp(around) +
                       "\r\nDTSTART:" + stamp(start) + "\r\nDTEND:" + stamp(start.addSecs(3'600)) +
                       "\r\nSUMMARY:Rendez-vous numéro " + std::to_string(i) + "\r\nLOCATION:Salle " +
                       std::to_string(i % 40) + "\r\n";
    if (i % 10 == 0) text += "RRULE:FREQ=WEEKLY;COUNT=52\r\n";
    // A description of the size real invitations carry, folded at 75 octets as files are.
    std::string description = "DESCRIPTION:";
    for (int k = 0; k < 6; ++k)
        description += "Ordre du jour\\, notes et lien de la réunion " + std::to_string(k) + ". ";
    for (std::size_t at = 0; at < description.size(); at += 74) {
        text += (at ? " " : "") + description.substr(at, 74) + "\r\n";
    }
    return text + "END:VEVENT\r\n";
}

const std::string kHead = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Orvanel//bench//FR\r\n";
const std::string kTail = "END:VCALENDAR\r\n";

}  // namespace

int main(int argc, char** argv)
{
    int events = 10'000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--events" && i + 1 < argc)
            events = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--events N] [--runs R]\n", argv[0]);
            return 2;
        }
    }
    const auto khal = ProcessCommandRunner::locateTool("khal");
    if (!khal) {
        std::fprintf(stderr, "khal is needed (scripts/setup.sh installs it)\n");
        return 1;
    }

    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime around(QDate(2026, 3, 10), QTime(12, 0), zone);
    const V5Calendrier calendrier{.zone = zone, .premierJourDeLaSemaine = 2};
    const V5Intervalle fenetre = V5Agenda::fenetreDuMagasin(V5Calendrier::depuis(around), calendrier);

    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const fs::path calendarFolder = root / "evolution" / "calendar" / "system";
    const fs::path vdir = root / "khal" / "agenda";
    fs::create_directories(calendarFolder);
    fs::create_directories(vdir);
    std::ofstream whole(calendarFolder / "calendar.ics", std::ios::binary);
    whole << kHead;
    for (int i = 0; i < events; ++i) {
        const std::string one = event(i, around);
        whole << one;
        std::ofstream(vdir / ("evenement-" + std::to_string(i) + ".ics"), std::ios::binary) << kHead << one << kTail;
    }
    whole << kTail;
    whole.close();
    const auto size = fs::file_size(calendarFolder / "calendar.ics");

    const fs::path config = root / "khal" / "config";
    std::ofstream(config) << "[calendars]\n[[agenda]]\npath = " << vdir.string()
                          << "\n[sqlite]\npath = " << (root / "khal" / "cache.db").string()
                          << "\n[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                             "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                          << "local_timezone = " << zone.id().toStdString()
                          << "\ndefault_timezone = " << zone.id().toStdString() << "\n";
    const auto day = [&](Date d) {
        return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(d.toUnix()), zone)
            .toString(u"yyyy-MM-dd")
            .toStdString();
    };
    const std::vector<std::string> khalArgv = {
        khal->string(),  "-c", config.string(), "list", "--format", "{start} {title}", day(fenetre.debut),
        day(fenetre.fin)};

    IcalCalendarStore store(
        CalendarRoots{root / "evolution" / "calendar", root / "evolution" / "tasks", root / "evolution" / "sources"});
    ProcessCommandRunner runner;
    std::printf("calendar.ics: %.1f MB, %d events (%d weekly); window %s .. %s\n", size / 1e6, events, events / 10,
                day(fenetre.debut).c_str(), day(fenetre.fin).c_str());
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    // Warm both: khal builds its cache on the first run, and the file is in the page cache after the first read.
    std::size_t occurrences = store.events(fenetre.debut, fenetre.fin).size();
    const CommandResult first = runner.run(khalArgv, 600s);
    if (first.exitStatus != 0) {
        std::fprintf(stderr, "khal failed: %s\n", first.err.c_str());
        return 1;
    }
    Series storeTimes, khalTimes;
    std::size_t khalLines = 0;
    for (int run = 0; run < runs; ++run) {
        storeTimes.runs.push_back(timed([&] { occurrences = store.events(fenetre.debut, fenetre.fin).size(); }));
        khalTimes.runs.push_back(timed([&] {
            const std::string out = runner.run(khalArgv, 600s).out;
            khalLines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
        }));
    }
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("store events():     %8.3f s / %8.3f s  %zu occurrences\n", storeTimes.best(), storeTimes.median(),
                occurrences);
    std::printf("khal list:          %8.3f s / %8.3f s  %zu lines\n", khalTimes.best(), khalTimes.median(), khalLines);
    std::printf("ratio store / khal: %8.2fx best, %.2fx median (target <= 0.5x)\n",
                storeTimes.best() / khalTimes.best(), storeTimes.median() / khalTimes.median());
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
