/*
 * Checks the system's attribute reader against attributes set directly with setxattr() in a
 * temporary folder. Values must come back byte for byte, and a missing attribute must differ from
 * an empty one. Whether a folder keeps user attributes must match what the kernel just accepted.
 */
#include "Files/ExtendedAttributes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(SystemExtendedAttributeReader, ReadsUserAttributesThroughLinksAndRefusesBareNames)
{
    const QTemporaryDir dir;
    const fs::path path = fs::path(dir.path().toStdString()) / "file.bin";
    std::ofstream(path) << "contents";
    // The explicit length of 8 keeps the zero byte and the three letters after it.
    const std::string value("with\0nul", 8);
    if (::setxattr(path.c_str(), "user.orvanel.test", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    // A present attribute without bytes must read as an empty string, not as nullopt.
    ASSERT_EQ(::setxattr(path.c_str(), "user.orvanel.empty", "", 0, 0), 0);
    fs::create_symlink(path, path.parent_path() / "link");

    const ExtendedAttributeReader& reader = systemExtendedAttributeReader();
    EXPECT_EQ(reader.read(path, "user.orvanel.test"), value);
    EXPECT_EQ(reader.read(path.parent_path() / "link", "user.orvanel.test"), value);
    EXPECT_EQ(reader.read(path, "user.orvanel.empty"), std::string());
    EXPECT_EQ(reader.read(path, "user.orvanel.absent"), std::nullopt);
    // The name lacks the "user." prefix, and the reader answers nullopt for it.
    EXPECT_EQ(reader.read(path, "com.apple.quarantine"), std::nullopt);
    EXPECT_EQ(reader.read(path.parent_path() / "missing", "user.orvanel.test"), std::nullopt);
}

TEST(SystemExtendedAttributeReader, TellsAFileSystemWithoutUserAttributes)
{
    const QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    // The temporary folder may sit on either kind of file system, so the expected answer is
    // measured here.
    const bool keeps = ::setxattr(folder.c_str(), "user.orvanel.test", "x", 1, 0) == 0;
    const ExtendedAttributeReader& reader = systemExtendedAttributeReader();
    EXPECT_EQ(reader.keepsUserAttributes(folder), keeps);
    // procfs refuses the whole namespace; a path that is not there tells nothing against it.
    EXPECT_FALSE(reader.keepsUserAttributes("/proc/self"));
    EXPECT_TRUE(reader.keepsUserAttributes(folder / "missing"));
}
