// A test held by file permissions meets read-only and unreadable folders as an ordinary user does, root included.

#include "HeldByFilePermissions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(HeldByFilePermissions, ReadOnlyAndUnsearchableFoldersStopTheBody)
{
    // Comes before any other step: where a copy ran the test, the macro returns from this body, so
    // what follows runs only in a process held by permissions.
    RUN_HELD_BY_FILE_PERMISSIONS();
    EXPECT_FALSE(file_permissions::overridden());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path locked = fs::path(dir.path().toStdString()) / "ferme";
    fs::create_directory(locked);
    std::ofstream(locked / "lu") << "x";

    // Without write permission no entry can be added, while the execute bit still lets an existing
    // file be reached.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(std::ofstream(locked / "nouveau").is_open());
    EXPECT_TRUE(std::ifstream(locked / "lu").is_open());

    fs::permissions(locked, fs::perms::none);
    EXPECT_FALSE(std::ifstream(locked / "lu").is_open());
    std::error_code error;
    fs::directory_iterator listing(locked, error);
    EXPECT_TRUE(error);

    // Given back so that QTemporaryDir can empty and remove the folder.
    fs::permissions(locked, fs::perms::owner_all);
}
