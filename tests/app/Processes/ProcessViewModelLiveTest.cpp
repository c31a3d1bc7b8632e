// The live process list over this machine's sampler: a child this test starts shows up in a group at each poll, with
// its share measured from the first poll.

#include "Processes/ProcessViewModel.h"

#include "ManualClock.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;

namespace {
// The group whose children hold `pid`, and how many groups hold it.
std::pair<const ProcessGroup*, int> groupsHolding(const std::vector<ProcessGroup>& groups, std::int32_t pid)
{
    const ProcessGroup* found = nullptr;
    int count = 0;
    for (const ProcessGroup& group : groups)
        for (const SystemProcess& child : group.children)
            if (child.pid == pid) {
                found = &group;
                ++count;
            }
    return {found, count};
}
}  // namespace

TEST(LiveMachine, TwoPollsShowASpawnedChildInItsGroup)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(child.processId());

    ManualClock clock;
    ProcessViewModel model(ProcessViewSources::ofThisMachine(), clock, SystemProcessRule::thisSystem());
    model.setShowSystemProcesses(true);  // CI may run as root, whose processes are system ones
    const auto settle = [&] {
        for (int round = 0; round < 2; ++round) {
            model.drainWorkQueues();
            QCoreApplication::sendPostedEvents();
        }
    };
    model.startPolling();
    settle();
    for (int poll = 1; poll <= 2; ++poll) {
        const auto [group, count] = groupsHolding(model.displayedGroups(), pid);
        ASSERT_EQ(count, 1) << "poll " << poll;
        EXPECT_FALSE(group->displayName.isEmpty());
        EXPECT_EQ(groupsHolding(model.sortedGroups(), pid).second, 1);
        EXPECT_EQ(model.cpuHistory().at(pid).size(), static_cast<std::size_t>(poll));
        clock.advance(3s);
        model.tick();
        settle();
    }
    model.shutdown();
    child.terminate();  // our own child
    child.waitForFinished(5000);
}

// The page's first reading: a program busy since before it opened reads busy at once, never the 0 % of a first look
// that would say nobody works.
TEST(LiveMachine, TheFirstPollMeasuresABusyChildsShare)
{
    QProcess burner;
    burner.start(QStringLiteral(ORVANEL_BIN_DIR "/process-burner"),
                 {QStringLiteral("1"), QStringLiteral("80"), QStringLiteral("60")});
    ASSERT_TRUE(burner.waitForStarted(5000));
    const auto pid = static_cast<std::int32_t>(burner.processId());

    ManualClock clock;
    ProcessViewModel model(ProcessViewSources::ofThisMachine(), clock, SystemProcessRule::thisSystem());
    model.startPolling();
    for (int round = 0; round < 2; ++round) {
        model.drainWorkQueues();
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_TRUE(model.hasReading());
    std::optional<double> share;
    for (const SystemProcess& process : model.processes())
        if (process.pid == pid) share = process.cpuPercent;
    ASSERT_TRUE(share.has_value());
    EXPECT_GT(*share, 0) << "the first poll read the burner idle";
    model.shutdown();
    burner.kill();  // our own child
    burner.waitForFinished(5000);
}
