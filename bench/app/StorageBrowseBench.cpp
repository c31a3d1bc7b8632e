// One explorer level of 100,000 entries made into nodes and arranged, as every refresh of a listed folder does:
// by size beside `sort -s -rn` of the same sizes, and by name with one folder still being measured (folders first,
// then names in the French order, case folded) beside `sort -s -f` of the same names in the same locale (target:
// at most their time). The French locale for sort is compiled into a temporary folder when the system has none;
// without it, sort runs in C.UTF-8 and says so. Best of several runs; the load average is printed with them.

#include "Storage/Views/V5StorageBrowse.h"

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"

#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kEntries = 100'000;

// Names drawn from mixed-case words, accents and digits as a real folder has, sizes with many ties.
std::vector<StorageItem> listing(const std::string& folder)
{
    static const char* const words[] = {"Rapport", "photo", "Élan", "cache", "été",  "Zèbre", "notes", "IMG",
                                        "build",   "Vidéo", "mars", "École", "data", "Œuvre", "log",   "archive"};
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> word(0, std::size(words) - 1);
    std::uniform_int_distribution<std::int64_t> size(0, 20'000);
    std::vector<StorageItem> items;
    items.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        StorageItem item;
        item.url = folder + "/" + words[word(random)] + "-" + words[word(random)] + "-" + std::to_string(i % 5000) +
                   (i % 7 == 0 ? "" : ".bin");
        item.isDirectory = i % 7 == 0;
        item.sizeBytes = size(random) * 4096;
        item.modifiedDate = Date(double(i % 977));
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

int main()
{
    std::printf("load average: %s\n", loadAverage().c_str());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    QTemporaryDir dir;
    const std::string folder = "/home/bench/Téléchargements";
    std::vector<StorageItem> items = listing(folder);
    const std::string sizesFile = dir.filePath(QStringLiteral("sizes.txt")).toStdString();
    const std::string namesFile = dir.filePath(QStringLiteral("names.txt")).toStdString();
    {
        std::ofstream sizes(sizesFile);
        std::ofstream names(namesFile);
        for (const StorageItem& item : items) {
            sizes << item.sizeBytes << '\n';
            names << item.url.filename().native() << '\n';
        }
    }

    int calls = 0;
    const V5StorageBrowse::WritabilityTest counted = [&calls](const QString&) {
        ++calls;
        return true;
    };
    std::size_t arranged = 0;
    const double bySize = bestSeconds(7, [&] {
        calls = 0;
        arranged =
            V5StorageBrowse::arrange(V5StorageBrowse::nodes(items, counted), QString(), V5BrowseSort::size, Date(0))
                .size();
    });
    const int sizeCalls = calls;
    // The same two steps apart, to tell where the time goes.
    double nodesAlone = 1e30, arrangeAlone = 1e30;
    for (int run = 0; run < 7; ++run) {
        std::vector<V5BrowseNode> made;
        nodesAlone = std::min(nodesAlone, timed([&] { made = V5StorageBrowse::nodes(items, counted); }));
        arrangeAlone = std::min(
            arrangeAlone,
            timed([&] { made = V5StorageBrowse::arrange(std::move(made), QString(), V5BrowseSort::size, Date(0)); }));
    }

    items[kEntries / 2].isDirectory = true;
    items[kEntries / 2].isMeasured = false;
    items[kEntries / 2].sizeBytes = 0;
    const double byName = bestSeconds(7, [&] {
        calls = 0;
        arranged =
            V5StorageBrowse::arrange(V5StorageBrowse::nodes(items, counted), QString(), V5BrowseSort::name, Date(0))
                .size();
    });

    ProcessCommandRunner runner;
    EnvironmentAdditions french{{"LC_ALL", "fr_FR.UTF-8"}};
    const std::string locales = dir.filePath(QStringLiteral("locales")).toStdString();
    if (runner.run({"locale", "-a"}).out.find("fr_FR") == std::string::npos) {
        std::filesystem::create_directories(locales);
        const CommandResult made =
            runner.run({"localedef", "-i", "fr_FR", "-f", "UTF-8", locales + "/fr_FR.UTF-8"}, std::chrono::seconds(60));
        if (made.exitStatus == 0)
            french.emplace_back("LOCPATH", locales);
        else
            french = {{"LC_ALL", "C.UTF-8"}};
    }
    bool ran = true;
    const auto sortTime = [&](std::vector<std::string> argv) {
        return bestSeconds(7, [&] {
            const CommandResult r = runner.run(argv, std::chrono::seconds(30), OutputStreams::separate, french);
            ran = ran && r.exitStatus == 0 && !r.out.empty();
        });
    };
    const double sortSizes = sortTime({"sort", "-s", "-rn", sizesFile});
    const double sortNames = sortTime({"sort", "-s", "-f", namesFile});
    if (!ran) {
        std::printf("sort did not run\n");
        return 1;
    }
    std::printf("sort locale: %s%s\n", french.front().second.c_str(), french.size() > 1 ? " (compiled here)" : "");
    std::printf("100,000 entries by size: nodes and arrange %.2f ms (%zu nodes, %d writability call; nodes %.2f ms, "
                "arrange %.2f ms), sort -s -rn %.2f ms, ratio %.2f (target <= 1)\n",
                bySize * 1e3, arranged, sizeCalls, nodesAlone * 1e3, arrangeAlone * 1e3, sortSizes * 1e3,
                bySize / sortSizes);
    std::printf("100,000 entries, one folder unmeasured: nodes and arrange %.2f ms (%d writability call), "
                "sort -s -f %.2f ms, ratio %.2f (target <= 1)\n",
                byName * 1e3, calls, sortNames * 1e3, byName / sortNames);
    return 0;
}
