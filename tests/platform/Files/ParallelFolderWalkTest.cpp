/*
 * Walks one generated folder tree twice, first with FileTreeEnumerator and then with a
 * ParallelFolderWalk given 4 threads, and requires the same paths and sizes in the same order. The
 * parallel entries arrive in whatever order the threads run, so they are gathered under a mutex
 * and sorted by position before the comparison. Two roots that cannot be walked must make forEach
 * return false.
 */
#include "Files/ParallelFolderWalk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A tree of a few hundred folders (enough for several threads), with hidden entries, packages and links.
class ParallelWalk : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The fixed seed makes a given build draw the same tree on every run, so a failure can be
        // repeated.
        std::mt19937 random(3);
        std::vector<fs::path> folders = {root()};
        for (int i = 1; i < 300; ++i) {
            const char* kinds[] = {".cache", "Outil.app", "dossier", "projet"};
            // The parent comes from folders already created, so it exists; the number keeps names
            // unique, as in "projet7", and create_directory returns false for a name already
            // there.
            const fs::path folder = folders[random() % folders.size()] / (kinds[random() % 4] + std::to_string(i));
            ASSERT_TRUE(fs::create_directory(folder));
            folders.push_back(folder);
        }
        for (int i = 0; i < 1'500; ++i)
            std::ofstream(folders[random() % folders.size()] / ((random() % 8 ? "f" : ".f") + std::to_string(i)))
                << std::string(random() % 5'000, 'x');
        fs::create_directory_symlink(folders[5], root() / "lien-dossier");
    }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }

private:
    QTemporaryDir m_dir;
};
}  // namespace

TEST_F(ParallelWalk, PositionsGiveTheOneThreadOrderWithTheSameEntries)
{
    const std::vector<ParallelWalkOptions> combinations = {
        {},
        {.skipsHiddenFiles = true},
        {.skipsHiddenFiles = true, .skipsPackageDescendants = true, .describesFiles = true},
    };
    for (const ParallelWalkOptions& options : combinations) {
        std::vector<std::pair<fs::path, std::int64_t>> expected;
        FileTreeEnumerator(root(), {.skipsHiddenFiles = options.skipsHiddenFiles,
                                    .skipsPackageDescendants = options.skipsPackageDescendants})
            .forEach([&](const FileTreeEntry& entry) {
                // -1 stands for "no size", which no file can have: a size reported for a folder,
                // or without describesFiles, shows up as a mismatch.
                const bool described = options.describesFiles && !entry.metadata->isDirectory;
                expected.emplace_back(entry.path, described ? entry.metadata->logicalBytes : -1);
                // Both walks must apply this same rule: a "projet" folder is listed itself, but
                // nothing below it.
                return entry.name.starts_with("projet") ? FileTreeStep::skipDescendants : FileTreeStep::enter;
            });

        const ParallelFolderWalk walk(root(), options, 4);
        std::mutex mutex;
        std::vector<std::pair<WalkPosition, std::pair<fs::path, std::int64_t>>> seen;
        ASSERT_TRUE(walk.forEach([&](const ParallelWalkEntry& entry) {
            const std::scoped_lock lock(mutex);
            // symlink_status does not follow links, so "lien-dossier" must be reported as no
            // directory.
            EXPECT_EQ(entry.isDirectory, fs::is_directory(fs::symlink_status(entry.path())));
            seen.emplace_back(entry.position(),
                              std::pair(fs::path(entry.path()), entry.info ? std::int64_t(entry.info->st_size) : -1));
            EXPECT_LT(entry.worker, walk.threadCount());
            return entry.name.starts_with("projet") ? FileTreeStep::skipDescendants : FileTreeStep::enter;
        }));
        // The position is the first half of each pair, so it decides the order.
        std::sort(seen.begin(), seen.end());
        std::vector<std::pair<fs::path, std::int64_t>> walked;
        for (auto& [position, entry] : seen) walked.push_back(std::move(entry));
        EXPECT_EQ(walked, expected);
    }

    EXPECT_FALSE(ParallelFolderWalk(root() / "absent").forEach([](const ParallelWalkEntry&) {
        ADD_FAILURE();
        return FileTreeStep::enter;
    }));
    // A link as root is refused even though its target is a folder.
    EXPECT_FALSE(ParallelFolderWalk(root() / "lien-dossier").forEach([](const ParallelWalkEntry&) {
        return FileTreeStep::enter;
    }));
}
