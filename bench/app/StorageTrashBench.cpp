// Moving 10,000 small files to the Trash and back with the storage gestures, beside `gio trash` moving the same
// files (best of several runs; target: not slower). Both use a private home Trash on the files' own volume. The way
// back is timed for gio too when its `--restore` works here (it needs the trash:// backend of the desktop's file
// system daemons); otherwise only ours is shown.
//
// Every run checks that each file reached the Trash with its info file and came back whole.
//
// StorageTrashBench [--files N] [--runs R] [--dir PATH]

#include "Commands/ProcessCommandRunner.h"
#include "Storage/StorageGestures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start) { return std::chrono::duration<double>(Steady::now() - start).count(); }

// N files of 1 to 4 KiB in 100 folders; their contents name them, so a mix-up shows.
bool writeFiles(const fs::path& root, int count, std::vector<fs::path>& files)
{
    files.clear();
    // The running number makes each file name unique over all 100 folders, so no two files clash
    // once they lie side by side in the Trash; the gio restore in main relies on this when it asks
    // by name alone.
    for (int i = 0; i < count; ++i) {
        const fs::path folder = root / ("dossier-" + std::to_string(i % 100));
        std::error_code error;
        // A failure here is not lost: the file below then cannot open, and the flush check returns
        // false.
        fs::create_directories(folder, error);
        const fs::path file = folder / ("note-" + std::to_string(i) + ".txt");
        std::ofstream out(file, std::ios::trunc);
        // The padding makes room for the name, so the size stays exact: file 5 gets 2 * 1024 =
        // 2048 bytes, 2038 of x and then the 10 characters of note-5.txt.
        out << std::string(static_cast<std::size_t>(1024 * (1 + i % 4)) - file.filename().string().size(), 'x')
            << file.filename().string();
        // Flushing by hand brings out a full disk here; the stream's destructor would swallow the
        // error.
        if (!out.flush()) return false;
        files.push_back(file);
    }
    return true;
}

bool allBack(const std::vector<fs::path>& files)
{
    // A missing file reads as empty text, which cannot end with its name, so absence and mix-up
    // both give false.
    return std::all_of(files.begin(), files.end(), [](const fs::path& file) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.ends_with(file.filename().string());
    });
}

std::size_t entriesIn(const fs::path& folder)
{
    std::error_code error;
    std::size_t count = 0;
    // A folder that does not exist or cannot be opened counts as 0 entries instead of throwing.
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
        ++count;
    return count;
}
}  // namespace

int main(int argc, char** argv)
{
    int count = 10'000;
    int runs = 3;
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A flag given last, without its value, falls through to the usage message. Text that is
        // not a number becomes 0 and is raised to 1, so at least one run takes place.
        if (argument == "--files" && i + 1 < argc)
            count = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--dir" && i + 1 < argc)
            dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--files N] [--runs R] [--dir PATH]\n", argv[0]);
            return 2;
        }
    }
    if (dir.empty()) dir = fs::temp_directory_path() / ("orvanel-trash-bench-" + std::to_string(::getpid()));
    const fs::path dataHome = dir / "donnees";
    // The freedesktop layout puts the home Trash in this folder under XDG_DATA_HOME, which is how
    // gio and our code meet in the same place.
    const fs::path trashFolder = dataHome / "Trash";
    const fs::path root = dir / "fichiers";
    fs::create_directories(dataHome);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);  // gio's home Trash is the same private one

    ProcessCommandRunner runner;
    if (!ProcessCommandRunner::locateTool("gio")) {
        std::fprintf(stderr, "gio is not installed (Debian package libglib2.0-bin)\n");
        fs::remove_all(dir);
        return 1;
    }
    const FreedesktopTrash trash(trashFolder, "/proc/self/mounts", ::getuid());

    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf("%d files; load average %.2f %.2f %.2f\n", count, load[0], load[1], load[2]);

    // Larger than any real timing, so the first run always replaces it.
    double oursIn = 1e30, oursBack = 1e30, gioIn = 1e30;
    // Stays empty until a gio restore has been checked; the final report chooses its second line
    // by this.
    std::optional<double> gioBack;
    bool gioCanRestore = true;
    bool correct = true;
    std::vector<fs::path> files;
    for (int run = 0; run < runs && correct; ++run) {
        // Files that gio could not restore are still in the Trash after a run, and would upset the
        // next run's entry counts.
        fs::remove_all(root);
        fs::remove_all(trashFolder);
        if (!writeFiles(root, count, files)) {
            std::fprintf(stderr, "could not write the files\n");
            correct = false;
            break;
        }
        auto start = Steady::now();
        const StorageTrashReceipt receipt = StorageGestures::trashItems(trash, files, 0);
        oursIn = std::min(oursIn, secondsSince(start));
        // The checks come after the clock has been read, so they cost neither side any time.
        correct = correct && receipt.moves.size() == files.size() && receipt.failed == 0 &&
                  entriesIn(trashFolder / "info") == files.size();
        start = Steady::now();
        const std::int64_t back = StorageGestures::restore(trash, receipt);
        oursBack = std::min(oursBack, secondsSince(start));
        // gio trashes these same paths next, so its half of the run depends on this restore having
        // put every file back.
        correct = correct && back == count && allBack(files) && entriesIn(trashFolder / "info") == 0;

        // The argument list is built before the clock starts; the time covers running the command.
        std::vector<std::string> gio = {"gio", "trash"};
        for (const fs::path& file : files) gio.push_back(file.string());
        start = Steady::now();
        const CommandResult moved = runner.run(gio, 600s);
        gioIn = std::min(gioIn, secondsSince(start));
        correct = correct && moved.exitStatus == 0 && entriesIn(trashFolder / "files") == files.size();
        if (gioCanRestore) {
            std::vector<std::string> restore = {"gio", "trash", "--restore"};
            for (const fs::path& file : files) restore.push_back("trash:///" + file.filename().string());
            start = Steady::now();
            const CommandResult restored = runner.run(restore, 600s);
            const double seconds = secondsSince(start);
            // A failed restore is not an error of the bench: it only ends the attempts for later
            // runs and leaves the result correct.
            gioCanRestore = restored.exitStatus == 0 && allBack(files);
            if (gioCanRestore) gioBack = std::min(gioBack.value_or(1e30), seconds);
        }
    }
    if (correct) {
        // A ratio above 1 means ours is faster: 0.5 s against 1 s for gio prints 2.00x.
        std::printf("to the Trash  ours %7.3f s  gio trash %7.3f s  gio/ours %5.2fx\n", oursIn, gioIn, gioIn / oursIn);
        if (gioBack)
            std::printf("and back      ours %7.3f s  gio trash --restore %7.3f s  gio/ours %5.2fx\n", oursBack,
                        *gioBack, *gioBack / oursBack);
        else
            std::printf("and back      ours %7.3f s  (gio trash --restore needs the trash:// backend, absent here)\n",
                        oursBack);
    } else {
        std::fprintf(stderr, "a file did not reach the Trash or come back whole\n");
    }
    fs::remove_all(dir);
    return correct ? 0 : 1;
}
