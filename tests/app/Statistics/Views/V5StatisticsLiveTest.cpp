// The statistics page end to end: the real agent program on a throw-away home whose database already holds days
// rolled up, the real client and model, and the page's interface state building what the page shows.

#include "Database/MetricsStore.h"
#include "Database/SqlConnection.h"
#include "Defaults/Defaults.h"
#include "Statistics/Views/V5StatisticsInterfaceState.h"
#include "Ipc/AgentEndpoint.h"
#include "LocalDay.h"
#include "Statistics/StatisticsViewModel.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

// A day to be written straight into the database. The score is a real number here, while the page
// shows a whole one.
struct SeededDay {
    std::int64_t daysAgo;
    double score;
    std::int64_t samples;
};

// Roll-ups as the agent writes them, into the file it will open.
void seed(const std::vector<SeededDay>& days, Date today)
{
    // The default path must already lead into the temporary home, so the caller creates TempHome
    // before calling this.
    const auto path = MetricsStore::defaultPath();
    {
        // Opening the store creates the tables, and the inner scope closes it before the second
        // connection writes to the same file.
        MetricsStore schema(path);
    }
    Connection db = Connection::open(path, OpenMode::readWrite, 2s);
    // The processor and memory figures are constants, since only the day, score and sample count
    // matter to the test. The key is the local day counted back from `today`, the form the test
    // later uses to look scores up.
    for (const SeededDay& d : days)
        db.prepare("INSERT INTO daily_aggregates (day, cpu_avg, cpu_max, ram_avg, ram_max, score_avg, sample_count) "
                   "VALUES (?, 21.5, 64.0, 48.0, 71.0, ?, ?)")
            .bindAll(LocalDay::key(*LocalDay::addingDays(today, -d.daysAgo)), d.score, d.samples)
            .run();
}

}  // namespace

TEST(StatisticsPageLive, ShowsTheDaysTheAgentRolledUpWithTheirScores)
{
    // Created first so that the seeding, the agent and the client all resolve their paths in it,
    // and destroyed last.
    TempHome home;
    const Date today = Date::now();
    // All three days lie within the default seven, and day 3 is left out to serve as the
    // unmeasured one. Sixty samples are very few, yet that day must still show its score.
    const std::vector<SeededDay> seeded{{2, 77.4, 43'200}, {4, 52.0, 43'200}, {5, 91.0, 60}};
    seed(seeded, today);

    QProcess agent;
    agent.setProgram(QString::fromUtf8(ORVANEL_BIN_DIR "/OrvanelAgent"));
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start();
    ASSERT_TRUE(agent.waitForStarted(5000));
    // A started process is not yet listening, so the client waits for the socket file to appear.
    ASSERT_TRUE(QTest::qWaitFor([] { return std::filesystem::exists(AgentEndpoint::socketPath()); }, 10000));

    {
        // This scope ends the page, model and client, in that order, before the agent is asked to
        // stop.
        Defaults defaults;
        AgentConnection::Options options;
        options.socketPath = AgentEndpoint::socketPath();
        AgentConnection client{defaults, systemClock(), options};
        // No report folders and an empty volume reading keep the state of the host machine out of
        // the result.
        StatisticsViewModel model{client, systemClock(), {.reportFolders = {}, .readVolume = [] {
                                                              return std::optional<HostFacts::VolumeSpace>();
                                                          }}};
        V5StatisticsInterfaceState page;
        page.setModel(&model);
        page.setConnection(&client);
        client.connect();
        page.appear();
        // Both conditions are needed: a load can end without having found any history.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoading() && model.hasHistory(); }, 20000));

        const V5StatisticsPresentation shown = page.pagePresentation();
        // The optional value tells a day shown without a score from a day not shown at all.
        // contains() is checked before operator[], which would otherwise insert an empty entry.
        std::map<std::string, std::optional<std::int64_t>> scoreByDay;
        for (const V5StatsDay& day : shown.days) scoreByDay[LocalDay::key(day.day)] = day.score;
        for (const SeededDay& d : seeded) {
            const std::string key = LocalDay::key(*LocalDay::addingDays(today, -d.daysAgo));
            ASSERT_TRUE(scoreByDay.contains(key)) << key;
            EXPECT_EQ(scoreByDay[key], static_cast<std::int64_t>(d.score)) << key;  // the agent truncates
        }
        // A day nobody measured stays without a score.
        const std::string unmeasured = LocalDay::key(*LocalDay::addingDays(today, -3));
        ASSERT_TRUE(scoreByDay.contains(unmeasured));
        EXPECT_FALSE(scoreByDay[unmeasured].has_value());
    }

    // The agent has to end by itself within ten seconds of the request, so a hang at shutdown
    // fails the test.
    agent.terminate();
    EXPECT_TRUE(agent.waitForFinished(10000));
}
