// Building the storage page's presentation, as every redraw of the page does: 14 finished categories holding
// 100,000 items in all (rows made and stably sorted, decisions, families), beside `sort -s -rn` of the same sizes
// (target: at most half its time); and one of 20,000 items against a 16 ms frame (target: within it). Best of
// several runs; the load average is printed with them, since the machine may be shared.

#include "Storage/Views/V5StoragePresentation.h"

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Storage/StorageScanEngine.h"

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace {

// `total` items spread over the fourteen kinds, sizes drawn with many ties as real folders have.
V5StoragePresentation::Inputs inputs(int total, std::vector<std::int64_t>& sizes)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> size(0, 50'000'000);
    V5StoragePresentation::Inputs in;
    in.disk = DiskMetrics{.totalBytes = 500'000'000'000, .usedBytes = 320'000'000'000, .freeBytes = 180'000'000'000};
    V5StoragePresentation::Categories categories;
    const int perKind = total / int(StorageCategoryKinds::allCases.size());
    int made = 0;
    for (std::size_t k = 0; k < StorageCategoryKinds::allCases.size(); ++k) {
        const StorageCategoryKind kind = StorageCategoryKinds::allCases[k];
        StorageCategory c = StorageCategory::fresh(kind);
        c.state = ScanState::done();
        const int count = k + 1 == StorageCategoryKinds::allCases.size() ? total - made : perKind;
        std::int64_t sum = 0;
        c.items.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            StorageItem item;
            item.url = "/home/bench/" + std::string(toString(kind)) + "/folder-" + std::to_string(i % 97) + "/file-" +
                       std::to_string(i) + ".bin";
            item.sizeBytes = size(random) / 4096 * 4096;
            item.modifiedDate = Date(double(i));
            sum += item.sizeBytes;
            sizes.push_back(item.sizeBytes);
            c.items.push_back(std::move(item));
        }
        c.sizeBytes = sum;
        made += count;
        categories[kind] = std::move(c);
    }
    in.categories = std::make_shared<const V5StoragePresentation::Categories>(std::move(categories));
    for (std::string_view id : StorageScanEngine::familyIds) in.families[std::string(id)] = 40'000'000'000;
    in.now = Date(1'000'000);
    return in;
}

// The page shares one copy of the engine's categories per change of the engine; that copy is timed apart.
double buildSeconds(const V5StoragePresentation::Inputs& in, std::size_t& rows, double& copy)
{
    copy = bestSeconds(7, [&] { const V5StoragePresentation::Categories copied = *in.categories; });
    std::optional<V5StoragePresentation> previous;
    return bestSeconds(7, [&] {
        previous.emplace(in);  // the page drops the previous value as it builds the next
        rows = previous->allRows().size();
    });
}

}  // namespace

int main()
{
    std::printf("load average: %s\n", loadAverage().c_str());

    std::vector<std::int64_t> sizes;
    const V5StoragePresentation::Inputs large = inputs(100'000, sizes);
    std::size_t rows = 0;
    double copy = 0;
    const double build = buildSeconds(large, rows, copy);

    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("sizes.txt")).toStdString();
    {
        std::ofstream out(file);
        for (std::int64_t s : sizes) out << s << '\n';
    }
    ProcessCommandRunner runner;
    bool sortOk = true;
    const double sort = bestSeconds(7, [&] {
        const CommandResult r = runner.run({"sort", "-s", "-rn", file}, std::chrono::seconds(30));
        sortOk = sortOk && r.exitStatus == 0 && !r.out.empty();
    });
    if (!sortOk) {
        std::printf("sort -s -rn did not run\n");
        return 1;
    }
    std::printf("100,000 items: presentation %.2f ms (%zu rows), sort -s -rn %.2f ms, ratio %.2f (target <= 0.5); "
                "copying the categories once per engine change %.2f ms\n",
                build * 1e3, rows, sort * 1e3, build / sort, copy * 1e3);

    std::vector<std::int64_t> unused;
    const V5StoragePresentation::Inputs frame = inputs(20'000, unused);
    const double small = buildSeconds(frame, rows, copy);
    std::printf("20,000 items: presentation %.2f ms (%zu rows), frame 16 ms (target: within it); copy %.2f ms\n",
                small * 1e3, rows, copy * 1e3);
    return 0;
}
