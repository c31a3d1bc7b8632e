/*
 * Follows a list of installed applications on its way to the database: first the conversion into
 * records alone, then a whole scan written to a store in a temporary home. The scan is a function
 * given to the collector, so the tests choose what it finds and can change it between two runs.
 */
#include "Collectors/AppCollector.h"
#include "Database/MetricsStore.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {
// Only the identifier and the path vary; the other values are fixed so that a whole record can be
// compared with one written out in full.
DesktopApplication application(std::string id, std::string path)
{
    return DesktopApplication{.kind = DesktopAppKind::package,
                              .bundleID = std::move(id),
                              .name = "Éditeur",
                              .path = std::move(path),
                              .version = "2:1.0-1",
                              .sizeBytes = 2'097'152,
                              .lastUsed = Date::fromUnix(1'690'000'000),
                              .packages = "editor"};
}
}  // namespace

TEST(AppCollector, RecordsEachApplicationAsTheSharedScanDescribesIt)
{
    const Date now = Date::fromUnix(1'700'000'000);
    DesktopApplication unused =
        application("org.example.Notes", "/var/lib/flatpak/app/org.example.Notes/current/active");
    // An application with no known version or last use. The record must keep the version empty and
    // the date absent, and not fill in the time of the scan.
    unused.version.clear();
    unused.lastUsed.reset();
    const auto records =
        AppCollector::records({application("editor", "/usr/share/applications/editor.desktop"), unused}, now);
    ASSERT_EQ(records.size(), 2u);
    // The whole record is compared, so a field that is lost or swapped shows up. The time of
    // update is the one passed in, while the last use comes from the application.
    EXPECT_EQ(records[0], (AppRecord{.bundleID = "editor",
                                     .name = "Éditeur",
                                     .path = "/usr/share/applications/editor.desktop",
                                     .sizeBytes = 2'097'152,
                                     .version = "2:1.0-1",
                                     .lastUsed = Date::fromUnix(1'690'000'000),
                                     .updatedAt = now,
                                     .packages = "editor"}));
    EXPECT_EQ(records[1].bundleID, "org.example.Notes");
    EXPECT_EQ(records[1].path, "/var/lib/flatpak/app/org.example.Notes/current/active");
    EXPECT_EQ(records[1].version, "");
    EXPECT_FALSE(records[1].lastUsed);
}

TEST(AppCollector, TheCacheMirrorsTheLatestScan)
{
    TempHome home;
    MetricsStore store(home.dataHome() / "metrics.sqlite");
    std::vector<DesktopApplication> installed{
        application("editor", "/usr/share/applications/editor.desktop"),
        application("org.example.Notes", "/var/lib/flatpak/app/org.example.Notes/current/active"),
        application("Tool-2.0", home.home().string() + "/Applications/Tool-2.0.AppImage"),
    };
    // The list is captured by reference, so the removal further down is what the second scan sees.
    AppCollector collector(store, [&] { return installed; });
    LogCapture log;
    collector.scanAndStore();
    EXPECT_EQ(store.fetchApps().size(), 3u);
    const auto entries = log.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "[OrvanelAgent][Apps] scanned 3 apps");

    // Leaves only the first application. The second scan has to delete the two rows it no longer
    // finds; one that merely added or updated rows would still hold three.
    installed.erase(installed.begin() + 1, installed.end());
    collector.scanAndStore();
    const auto apps = store.fetchApps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].bundleID, "editor");
}
