// The path status over a scripted reachability source: the current status comes first, after start returns; Local,
// Site and Online are satisfied; nothing comes before the start, after the cancel, or without a source.

#include "Network/SystemPathMonitor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

using Reachability = QNetworkInformation::Reachability;

namespace {

// The test plays the system here: current is what a monitor finds when it asks, and change() is
// what it hears while running.
class ScriptedReachability final : public ReachabilitySource {
public:
    Reachability current = Reachability::Unknown;
    Reachability reachability() const override { return current; }
    void change(Reachability to)
    {
        // Stored before the emit, so a slot that calls reachability() during the signal reads the
        // same value that the signal carries.
        current = to;
        emit reachabilityChanged(to);
    }
};

TEST(SystemPathMonitor, SatisfiedForLocalSiteAndOnline)
{
    struct Case {
        Reachability reachability;
        bool satisfied;
    };
    const Case cases[] = {{Reachability::Online, true},
                          {Reachability::Local, true},
                          {Reachability::Site, true},
                          {Reachability::Disconnected, false},
                          {Reachability::Unknown, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reachability));
        ScriptedReachability source;
        source.current = c.reachability;
        // The monitor is given a plain pointer; declared after the source, it is destroyed before
        // it.
        SystemPathMonitor monitor(&source);
        std::vector<bool> updates;
        QObject::connect(&monitor, &NetworkPathMonitor::pathUpdated, [&](bool s) { updates.push_back(s); });
        monitor.start();
        EXPECT_TRUE(updates.empty());  // the first update comes after start returns
        QCoreApplication::processEvents();
        // Comparing the whole vector also checks the count: one update, neither none nor a repeat.
        EXPECT_EQ(updates, std::vector<bool>{c.satisfied});
    }
}

TEST(SystemPathMonitor, FollowsChangesUntilCancelled)
{
    ScriptedReachability source;
    source.current = Reachability::Online;
    SystemPathMonitor monitor(&source);
    std::vector<bool> updates;
    QObject::connect(&monitor, &NetworkPathMonitor::pathUpdated, [&](bool s) { updates.push_back(s); });

    // This gives no update of its own, but it sets what the first update will report: false, not
    // the Online set above.
    source.change(Reachability::Disconnected);  // before the start
    monitor.start();
    monitor.start();  // a second start adds nothing
    // Delivers the queued first update. The later changes are checked with no further event
    // processing, so their updates must arrive inside change() itself: false from here, true for
    // Local, false for Disconnected, and nothing for Online after the cancel.
    QCoreApplication::processEvents();
    source.change(Reachability::Local);
    source.change(Reachability::Disconnected);
    monitor.cancel();
    source.change(Reachability::Online);
    EXPECT_EQ(updates, (std::vector<bool>{false, true, false}));

    monitor.start();  // no start after a cancel
    QCoreApplication::processEvents();
    source.change(Reachability::Online);
    EXPECT_EQ(updates, (std::vector<bool>{false, true, false}));
}

TEST(SystemPathMonitor, CancelledBeforeTheFirstUpdateOrWithoutSourceSaysNothing)
{
    ScriptedReachability source;
    source.current = Reachability::Online;
    SystemPathMonitor early(&source);
    SystemPathMonitor sourceless(nullptr);
    std::vector<bool> updates;
    QObject::connect(&early, &NetworkPathMonitor::pathUpdated, [&](bool s) { updates.push_back(s); });
    QObject::connect(&sourceless, &NetworkPathMonitor::pathUpdated, [&](bool s) { updates.push_back(s); });
    early.start();
    // The first update is already pending at this point, so cancel() has to stop that one too.
    early.cancel();
    sourceless.start();
    QCoreApplication::processEvents();
    // Both monitors write to the same vector, so this one check covers the cancelled and the
    // sourceless one.
    EXPECT_TRUE(updates.empty());
}

}  // namespace
