// The sidebar's counts over the store's real startup and applications models: the startup row says nothing until
// the items are scanned, then their number (0 included); the applications row follows the inventory; each change
// reaches the sidebar's groups.

#include "MainWindow/StoreSidebarCounts.h"

#include "Applications/ApplicationsViewModel.h"
#include "Defaults/Defaults.h"
#include "Shell/V5ShellLooks.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Startup/StartupViewModel.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Feeds scripted startup entries and a scripted application list into the real models, then reads
// the rows' numbers back through V5SidebarRules, and in the second test through a presenter's
// groups as well. The startup model's work is parked in the fixture's queue and runs when
// runJobs() drains it, while the application list is awaited by spinning the event loop. A test
// therefore puts its input in place first, triggers the load, lets the work finish and compares
// the counts last.
class ListedMachine final : public StartupSystem {
public:
    std::vector<StartupEntry> items;
    StartupScanner::Scan scan() override { return {.entries = items}; }
    void enableUserAgent(const QString&, const QString&) override {}
    void disableUserAgent(const QString&) override {}
    void removeUserAgent(const QString&, const QString&) override {}
    std::vector<StartupEntry> loginItems(QStringList&) override { return {}; }
    void removeLoginItem(const QString&, const std::optional<QString>&) override {}
    void addLoginItem(const QString&, const QString&) override {}
    void setRootEnabled(const StartupEntry&, bool) override {}
    void removeRootLeftover(const StartupEntry&) override {}
    std::optional<QString> icon(const QString&) override { return std::nullopt; }
};

// Runs the model's jobs when the test says so.
class HeldJobs final : public StartupLanes {
public:
    // Keeps a reference to the queue, so the queue has to outlive the model that owns these lanes.
    // Background and serial jobs share the one queue and run in the order they were submitted.
    explicit HeldJobs(std::deque<std::function<void()>>& jobs) : m_jobs(jobs) {}
    void background(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    void serial(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }

private:
    std::deque<std::function<void()>>& m_jobs;
};

StartupEntry item(const QString& id)
{
    StartupEntry entry;
    entry.id = id;
    entry.label = id;
    return entry;
}

DesktopApplication application(const std::string& id)
{
    DesktopApplication app;
    app.bundleID = id;
    app.name = id;
    app.path = "/usr/share/applications/" + id + ".desktop";
    return app;
}

// An empty result means the row shows no number at all, which is not the same as a count of 0.
std::optional<qsizetype> shown(const StoreSidebarCounts& counts, V5Destination destination)
{
    return V5SidebarRules::count(destination, V5SidebarRules::CountInputs::from(&counts));
}

// The member order matters: the queue and the machine exist before the startup model that uses
// them, and the counts come last because they point at both models. Destruction runs the other
// way, so the counts go first.
struct Fixture {
    TempHome home;
    std::deque<std::function<void()>> jobs;
    std::shared_ptr<ListedMachine> machine = std::make_shared<ListedMachine>();
    StartupViewModel startup{machine, std::make_unique<HeldJobs>(jobs)};
    std::vector<DesktopApplication> installed;
    ApplicationsViewModel applications{
        ApplicationsViewModel::Setup{.scanApplications = [this] { return installed; }, .home = home.home()}};
    StoreSidebarCounts counts{nullptr, &applications, &startup};

    void runJobs()
    {
        // Delivered before the first look at the queue, so that a job submitted by a pending event
        // is found by the loop.
        QCoreApplication::sendPostedEvents();
        while (!jobs.empty()) {
            // Moved out and popped before it runs, because a job may push another one into the
            // same deque.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
            // A result posted by the job lands here and may queue further work, which the loop's
            // condition then sees.
            QCoreApplication::sendPostedEvents();
        }
    }
};
}  // namespace

TEST(StoreSidebarCounts, TheStartupRowWaitsForTheScanThenCountsItsItemsZeroIncluded)
{
    // With 0 items the row must hold the value 0; an empty optional would fail the comparison
    // below, just as a wrong number would.
    for (const int listed : {0, 3}) {
        SCOPED_TRACE(listed);
        Fixture f;
        for (int i = 0; i < listed; ++i) f.machine->items.push_back(item(QStringLiteral("item%1").arg(i)));
        QSignalSpy changed(&f.counts, &V5SidebarCountSource::countsChanged);
        EXPECT_EQ(shown(f.counts, V5Destination::startup), std::nullopt) << "nothing before the scan";

        f.startup.loadIfNeeded();
        f.runJobs();
        ASSERT_TRUE(f.startup.loaded());
        EXPECT_EQ(shown(f.counts, V5Destination::startup), listed);
        EXPECT_GE(changed.count(), 1);
    }
}

TEST(StoreSidebarCounts, TheApplicationsRowFollowsTheInventoryAndTheSidebarRedraws)
{
    Fixture f;
    Defaults defaults;
    V5ShellState shell{V5Destination::overview, defaults};
    V5SidebarPresenter sidebar;
    sidebar.setShell(&shell);
    sidebar.setCounts(&f.counts);
    // Attached after the shell and the counts are set, so that signals from that setup are not
    // taken for a redraw caused by the load.
    QSignalSpy redrawn(&sidebar, &V5SidebarPresenter::groupsChanged);
    EXPECT_EQ(shown(f.counts, V5Destination::applications), std::nullopt);
    EXPECT_EQ(shown(f.counts, V5Destination::processes), std::nullopt) << "no process model given";

    // The scan function reads this vector when it is called, so filling it after the models were
    // built is enough, as long as it happens before load().
    f.installed = {application("org.gnome.Calculator"), application("firefox-esr")};
    f.applications.load(nullptr);
    // This scan does not go through the held jobs, so the test waits for its result with the event
    // loop running, for 5 s at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.applications.apps().size() == 2; }, 5000));
    EXPECT_EQ(shown(f.counts, V5Destination::applications), 2);
    EXPECT_GE(redrawn.count(), 1);
    const QList<V5SidebarGroupValue> groups = sidebar.groups();
    // Without this flag the test would pass when no row has the title, since the checks inside the
    // loop would not run.
    bool found = false;
    for (const V5SidebarGroupValue& group : groups)
        for (const auto& row : group.rows)
            if (row.title == QStringLiteral("Applications")) {
                found = true;
                EXPECT_TRUE(row.hasCount);
                EXPECT_EQ(row.countText, QStringLiteral("2"));
            }
    EXPECT_TRUE(found);
}
