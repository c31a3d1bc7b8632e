#include "Collectors/AppCollector.h"
#include "Database/MetricsStore.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <utime.h>

namespace {
std::string infoList(const std::vector<std::pair<std::string, std::string>>& strings)
{
    std::string body;
    for (const auto& [key, value] : strings) body += "<key>" + key + "</key><string>" + value + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

std::filesystem::path makeBundle(const TempHome& home, const std::string& relative,
                                 const std::vector<std::pair<std::string, std::string>>& strings)
{
    const auto bundle = home.root() / relative;
    home.write(relative + "/Contents/Info.plist", infoList(strings));
    return bundle;
}

std::int64_t allocated(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

void setTimes(const std::filesystem::path& path, double accessUnix, double modifyUnix)
{
    const struct timeval times[2] = {{static_cast<time_t>(accessUnix), 0}, {static_cast<time_t>(modifyUnix), 0}};
    ::utimes(path.c_str(), times);
}
}  // namespace

TEST(AppCollector, DescribesEachBundleWithTheFallbacksInOrder)
{
    TempHome home;
    const Date now = Date::fromUnix(1'700'000'000);
    const auto full = makeBundle(home, "Apps/Plein.app",
                                 {{"CFBundleIdentifier", "com.example.plein"},
                                  {"CFBundleDisplayName", ""},
                                  {"CFBundleName", "Nom"},
                                  {"CFBundleShortVersionString", "4.2"}});
    const auto named = makeBundle(home, "Apps/Nomme.app", {{"CFBundleName", "Nommé"}});
    const auto bare = home.root() / "Apps/Double.app.app";
    std::filesystem::create_directories(bare);

    const auto records = AppCollector::scanApps({full, named, bare}, now, home.home());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "");  // an empty display name is still a name
    EXPECT_EQ(records[0].bundleID, "com.example.plein");
    EXPECT_EQ(records[0].version, "4.2");
    EXPECT_EQ(records[1].name, "Nommé");
    EXPECT_EQ(records[1].bundleID, named.string());  // no identifier: the path stands for it
    EXPECT_EQ(records[1].version, "—");
    EXPECT_EQ(records[2].name, "Double");
    EXPECT_EQ(records[2].path, bare.string());
    for (const AppRecord& r : records) EXPECT_EQ(r.updatedAt, now);
}

TEST(AppCollector, RecordsTheSharedDescriptionOfEachBundle)
{
    TempHome home;
    const Date now = Date::fromUnix(1'700'000'000);
    const double ninetyDaysAgo = 1'700'000'000.0 - 90 * 86'400.0;
    const auto bundle = makeBundle(home, "Apps/Usage.app",
                                   {{"CFBundleIdentifier", "com.example.usage"}, {"CFBundleExecutable", "Usage"}});
    const auto executable = home.write("Apps/Usage.app/Contents/MacOS/Usage", std::string(10'000, 'x'));
    home.write("Apps/Usage.app/.cache/gros", std::string(1'000'000, 'x'));
    setTimes(executable, ninetyDaysAgo, ninetyDaysAgo);

    for (int scan = 0; scan < 2; ++scan) {
        const auto records = AppCollector::scanApps({bundle}, now, home.home());
        ASSERT_EQ(records.size(), 1u);
        // Files only, hidden ones left out, folders adding nothing.
        EXPECT_EQ(records[0].sizeBytes, allocated(executable) + allocated(bundle / "Contents/Info.plist"));
        // The bundle folder is listed by every scan; the executable's access time is what tells the last use.
        EXPECT_EQ(records[0].lastUsed, Date::fromUnix(ninetyDaysAgo)) << "scan " << scan;
    }
}

TEST(AppCollector, TheCacheMirrorsTheLatestScan)
{
    TempHome home;
    MetricsStore store(home.dataHome() / "metrics.sqlite");
    std::vector<std::filesystem::path> installed{
        makeBundle(home, "Apps/Un.app", {{"CFBundleIdentifier", "com.example.un"}}),
        makeBundle(home, "Apps/Copie/Un.app", {{"CFBundleIdentifier", "com.example.un"}}),
        makeBundle(home, "Apps/Deux.app", {{"CFBundleIdentifier", "com.example.deux"}}),
    };
    AppCollector collector(
        store, [&] { return installed; }, home.home());
    LogCapture log;
    collector.scanAndStore();
    EXPECT_EQ(store.fetchApps().size(), 2u);  // two copies of one application are one row
    const auto entries = log.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "[OrvanelAgent][Apps] scanned 3 apps");

    installed.pop_back();
    collector.scanAndStore();
    const auto apps = store.fetchApps();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].bundleID, "com.example.un");
}
