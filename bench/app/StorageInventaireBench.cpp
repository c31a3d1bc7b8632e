// The explorer's folder inventory of a generated 200,000-entry folder beside `ls -f` of the same folder with its
// lines counted (the count `ls -f DIR | wc -l` gives, without a shell), target: at most 1.5 times its time; and of a
// 1,000-entry folder, the size the inventory meets most. Best of several runs; the load average is printed with them.

#include "Storage/Views/V5StorageInventaire.h"

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Files of mixed families and a few sub-folders, each file a few bytes.
void fill(const std::filesystem::path& folder, int entries)
{
    static const char* const extensions[] = {".jpg", ".pdf", ".txt", ".mp4", ".zip", ".cpp", "", ".xyz"};
    std::filesystem::create_directories(folder);
    for (int i = 0; i < entries; ++i) {
        const std::string name = "entree-" + std::to_string(i) + extensions[i % 8];
        if (i % 50 == 0) {
            std::filesystem::create_directory(folder / name);
            continue;
        }
        const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const auto written = ::write(fd, "x", std::size_t(1 + i % 7));
            ::close(fd);
        }
    }
}

}  // namespace

int main()
{
    std::printf("load average: %s\n", loadAverage().c_str());
    QTemporaryDir dir;
    const std::filesystem::path big = dir.filePath(QStringLiteral("grand")).toStdString();
    const std::filesystem::path small = dir.filePath(QStringLiteral("petit")).toStdString();
    fill(big, 200'000);
    fill(small, 1'000);

    ProcessCommandRunner runner;
    bool ran = true;
    std::size_t lsLines = 0;
    const auto lsTime = [&](const std::filesystem::path& folder) {
        return bestSeconds(5, [&] {
            const CommandResult r = runner.run({"ls", "-f", folder.string()}, std::chrono::seconds(60));
            ran = ran && r.exitStatus == 0;
            lsLines = std::size_t(std::count(r.out.begin(), r.out.end(), '\n'));
        });
    };

    int total = 0;
    const auto inventory = [&](const std::filesystem::path& folder) {
        return bestSeconds(5, [&] {
            total = V5StorageInventaire::relever(QString::fromStdString(folder.string()), V5StorageInventaire::kLimite)
                        .total;
        });
    };

    const double bigInventory = inventory(big);
    const int bigTotal = total;
    const double bigLs = lsTime(big);
    const std::size_t bigLines = lsLines;
    const double smallInventory = inventory(small);
    const int smallTotal = total;
    const double smallLs = lsTime(small);
    if (!ran) {
        std::printf("ls did not run\n");
        return 1;
    }
    // ls -f also prints "." and "..".
    std::printf("200,000 entries: inventory %.2f ms (total %d), ls -f and line count %.2f ms (%zu lines), "
                "ratio %.2f (target <= 1.5)\n",
                bigInventory * 1e3, bigTotal, bigLs * 1e3, bigLines, bigInventory / bigLs);
    std::printf("1,000 entries: inventory %.3f ms (total %d), ls -f and line count %.3f ms, ratio %.2f\n",
                smallInventory * 1e3, smallTotal, smallLs * 1e3, smallInventory / smallLs);
    return 0;
}
