// The erase end to end: the real agent program on a throw-away home whose database holds samples, the
// real client, and the page state's confirmed erase emptying them and the conversations.

#include "AI/AIStore.h"
#include "Account/Views/V5CompteState.h"
#include "Database/MetricsStore.h"
#include "Database/SqlConnection.h"
#include "Defaults/Defaults.h"
#include "FakeFileChooser.h"
#include "Ipc/AgentEndpoint.h"
#include "System/V5Profile.h"
#include "TempHome.h"
#include "XPC/AgentConnection.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Opens a separate read-only connection to the database that the agent is using. It gives -1 when
// the query yields no row, so this cannot be taken for a count of 0.
std::int64_t count(const char* sql)
{
    Connection db = Connection::open(MetricsStore::defaultPath(), OpenMode::readOnly, 2s);
    Statement statement = db.prepare(sql);
    return statement.step() ? statement.columnInt64(0) : -1;
}

}  // namespace

TEST(CompteEraseLive, ConfirmingEmptiesTheAgentsSamplesAndTheConversations)
{
    // Comes before the first use of a default path, so that the databases, the socket and the
    // agent started below all belong to the throw-away home.
    TempHome home;
    const double before = Date::now().toUnix() - 3600;
    {
        // Opened only so that the metrics table exists; it is closed at the end of this block,
        // before the rows are inserted.
        MetricsStore schema(MetricsStore::defaultPath());
    }
    {
        Connection db = Connection::open(MetricsStore::defaultPath(), OpenMode::readWrite, 2s);
        for (int i = 0; i < 50; ++i)
            db.prepare("INSERT INTO metrics (timestamp, payload) VALUES (?, x'00')").bindAll(before + i).run();
    }
    {
        auto opened = AIStore::open(AIStore::defaultPath(), systemClock());
        ASSERT_TRUE(opened);
        QObject context;
        bool made = false;
        (*opened)->fetchOrCreateCurrentSession(&context, [&](AIStoreResult<AISession>) { made = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return made; }, 10000));
    }

    QProcess agent;
    agent.setProgram(QString::fromUtf8(ORVANEL_BIN_DIR "/OrvanelAgent"));
    agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    agent.start();
    ASSERT_TRUE(agent.waitForStarted(5000));
    // The socket's file shows that the agent has got as far as its endpoint; connecting right
    // after the process starts could come too early.
    ASSERT_TRUE(QTest::qWaitFor([] { return std::filesystem::exists(AgentEndpoint::socketPath()); }, 10000));
    {
        Defaults defaults;
        FakeFileChooser chooser;
        V5Profile profile(defaults, chooser);
        AgentConnection::Options options;
        options.socketPath = AgentEndpoint::socketPath();
        AgentConnection client{defaults, systemClock(), options};
        client.connect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.holdsConnection(); }, 10000));

        V5CompteState::Sources sources = V5CompteState::ofThisMachine(defaults, systemClock(), profile);
        // The machine's facts play no part in an erase, so they are emptied; the paths and
        // counters remain those of the real page.
        sources.machine = {};
        sources.hostName = {};
        sources.connection = &client;
        V5CompteState state(sources);
        state.appear();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations() == 1; }, 20000));
        bool erased = false;
        QObject::connect(&state, &V5CompteState::erased, [&] { erased = true; });
        state.demanderEffacement();
        state.confirmerEffacement();
        ASSERT_TRUE(QTest::qWaitFor([&] { return erased; }, 60000));
        EXPECT_EQ(state.eraseFailures(), std::vector<QString>{});
        // The recount comes after the erased signal, so it needs a wait of its own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.conversations() == 0; }, 20000));
    }
    // The inserted rows run from one hour ago to 49 seconds later. The limit at 100 seconds covers
    // them all and leaves out samples that the running agent stamps with the present time.
    const std::string old = "SELECT COUNT(*) FROM metrics WHERE timestamp < " + std::to_string(before + 100);
    EXPECT_EQ(count(old.c_str()), 0);
    agent.terminate();
    ASSERT_TRUE(agent.waitForFinished(10000));
}
