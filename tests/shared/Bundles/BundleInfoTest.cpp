/*
 * Writes small bundles into a temporary folder and checks what BundleInfo reads back from XML,
 * binary, broken and absent information lists. The list builders return the raw bytes, AppTree
 * puts them at Contents/Info.plist, and the test opens the bundle folder, not the list itself.
 */
#include "Bundles/BundleInfo.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>

namespace {
// `extra` is placed after the identifier as it is, so it must consist of complete key and value
// elements.
std::string xmlInfo(const std::string& identifier, const std::string& extra = {})
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>)" +
           identifier + "</string>" + extra + "</dict></plist>";
}

std::string binaryInfo(const std::string& identifier)
{
    // The root node owns the strings added to it and frees them with itself; the buffer that
    // plist_to_bin allocates has to be freed separately.
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(identifier.c_str()));
    plist_dict_set_item(dict, "CFBundleShortVersionString", plist_new_string("2.1"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // The length is needed because the binary form contains zero bytes.
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dict);
    return result;
}

// Owns the temporary folder, which is deleted with the object: a test must keep it alive while it
// opens bundles.
class AppTree {
public:
    std::filesystem::path root(const std::string& name) const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / name;
    }
    void bundle(const std::filesystem::path& path, const std::string& info) const
    {
        std::filesystem::create_directories(path / "Contents");
        std::ofstream(path / "Contents/Info.plist", std::ios::binary) << info;
    }
    void file(const std::filesystem::path& path) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "not a bundle";
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace

TEST(BundleInfo, ReadsXmlAndBinaryListsAndKeepsOnlyTexts)
{
    AppTree tree;
    tree.bundle(tree.root("X.app"), xmlInfo("com.example.x", "<key>CFBundleDisplayName</key><string></string>"
                                                             "<key>CFBundleVersion</key><integer>3</integer>"));
    tree.bundle(tree.root("B.app"), binaryInfo("com.example.b"));
    tree.bundle(tree.root("Broken.app"), "<plist><dict><key>CFBundleIdentifier</key>");

    const auto x = BundleInfo::open(tree.root("X.app"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->identifier(), "com.example.x");
    EXPECT_EQ(x->string("CFBundleDisplayName"), "");
    // The key is there but holds an integer, which is not turned into the text "3".
    EXPECT_FALSE(x->string("CFBundleVersion"));
    const auto b = BundleInfo::open(tree.root("B.app"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->identifier(), "com.example.b");
    EXPECT_EQ(b->string("CFBundleShortVersionString"), "2.1");
    // Opening succeeds although the list is cut off; the damage shows only as missing values.
    const auto broken = BundleInfo::open(tree.root("Broken.app"));
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->identifier());
    tree.file(tree.root("File.app"));
    EXPECT_FALSE(BundleInfo::open(tree.root("File.app")));
}
