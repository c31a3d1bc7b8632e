// The review sheet's split of its rows into movable and locked: 20,000 rows in 2,000 folders (a tenth of them
// read-only), each folder's writability asked once, beside `find ROOT -mindepth 1 -type d -writable` over the same
// folders (target: not slower). Building the sheet (sort, preselection) is timed too. Best of several runs; the load
// average is printed with them, since the machine may be shared.

#include "Storage/Views/V5StorageReview.h"

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"

#include <QTemporaryDir>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {}  // namespace

int main()
{
    std::printf("load average: %s\n", loadAverage().c_str());
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    std::vector<StorageItem> items;
    items.reserve(20'000);
    for (int f = 0; f < 2'000; ++f) {
        const std::filesystem::path folder = root / ("folder-" + std::to_string(f));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 10; ++i) {
            StorageItem item;
            item.url = folder / ("file-" + std::to_string(i) + ".bin");
            item.sizeBytes = (f * 37 + i * 11) % 5000 * 4096;
            items.push_back(std::move(item));
        }
        if (f % 10 == 0) ::chmod(folder.c_str(), 0555);
    }

    const V5StorageReview::Inputs inputs{.kind = StorageCategoryKind::largeFiles, .items = items};
    std::optional<V5StorageReview> review;
    const double build = bestSeconds(5, [&] { review.emplace(inputs, QString::fromStdString(root.native())); });
    std::size_t movable = 0;
    const double split = bestSeconds(7, [&] { movable = review->split().movable.size(); });

    ProcessCommandRunner runner;
    std::size_t found = 0;
    const double find = bestSeconds(7, [&] {
        const CommandResult r =
            runner.run({"find", root.native(), "-mindepth", "1", "-type", "d", "-writable"}, std::chrono::seconds(30));
        found = std::size_t(std::count(r.out.begin(), r.out.end(), '\n'));
    });
    std::printf("20,000 rows in 2,000 folders: split %.2f ms (%zu movable), find -writable %.2f ms (%zu folders), "
                "ratio %.2f (target <= 1); building the sheet %.2f ms\n",
                split * 1e3, movable, find * 1e3, found, split / find, build * 1e3);
    for (int f = 0; f < 2'000; f += 10) ::chmod((root / ("folder-" + std::to_string(f))).c_str(), 0755);
    return 0;
}
