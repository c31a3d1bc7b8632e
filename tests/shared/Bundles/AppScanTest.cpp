/*
 * Builds throw-away bundle trees on disk, then checks which paths the scan returns and which texts
 * a bundle's information list gives. Each test first fills an AppTree, which owns the temporary
 * folder, with bundles whose lists come from the two list builders, one for XML and one for
 * binary. The scan's results are compared as sorted paths relative to the scanned root, so the
 * tests fix what is found and not in which order.
 */
#include "Bundles/AppScan.h"
#include "Bundles/BundleInfo.h"
#include "TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>

namespace {
// Both arguments go in unescaped: `extra` must be whole key and value elements, and an identifier
// holding & or < would break the list.
std::string xmlInfo(const std::string& identifier, const std::string& extra = {})
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>)" +
           identifier + "</string>" + extra + "</dict></plist>";
}

// The dictionary takes over the two string nodes, so freeing it frees them. The serialised bytes
// are a separate buffer and are freed on their own.
std::string binaryInfo(const std::string& identifier)
{
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, "CFBundleIdentifier", plist_new_string(identifier.c_str()));
    plist_dict_set_item(dict, "CFBundleShortVersionString", plist_new_string("2.1"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    // Copied by length, since a binary list holds zero bytes at which a C string would end.
    std::string result(bytes, length);
    std::free(bytes);
    plist_free(dict);
    return result;
}

// The folder and all in it go when the object does, so its paths are of use only while it lives.
class AppTree {
public:
    std::filesystem::path root(const std::string& name) const
    {
        return std::filesystem::path(m_dir.path().toStdString()) / name;
    }
    void bundle(const std::filesystem::path& path, const std::string& info) const
    {
        // Missing parents are made too, which lets a test name a deep bundle directly. This must
        // come before the stream, which creates a file but no folder.
        std::filesystem::create_directories(path / "Contents");
        std::ofstream(path / "Contents/Info.plist", std::ios::binary) << info;
    }
    void folder(const std::filesystem::path& path) const { std::filesystem::create_directories(path); }
    void file(const std::filesystem::path& path) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "not a bundle";
    }

private:
    QTemporaryDir m_dir;
};

std::vector<std::string> relative(const std::vector<std::filesystem::path>& found, const std::filesystem::path& base)
{
    std::vector<std::string> names;
    for (const auto& p : found) names.push_back(p.lexically_relative(base).string());
    // Sorted by bytes, not by alphabet: É starts with a byte above every ASCII letter, so
    // Éditeur.app comes after Vide.app in the expected list.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(AppScan, OneLevelOfSubFoldersCaseSensitiveSuffixAndNoAutomatorActions)
{
    AppTree tree;
    const auto apps = tree.root("Applications");
    tree.bundle(apps / "Éditeur.app", xmlInfo("com.example.editor"));
    tree.bundle(apps / "Utilitaires/Terminal.app", xmlInfo("com.example.terminal"));
    tree.bundle(apps / "Utilitaires/Plus/Profond.app", xmlInfo("com.example.deep"));  // two levels down
    tree.bundle(apps / "Majuscules.APP/Interne.app", xmlInfo("com.example.inner"));   // .APP is a folder to search
    tree.bundle(apps / "Action.app", xmlInfo("com.apple.automator.RenameFiles"));
    tree.bundle(apps / "Casse.app", xmlInfo("com.apple.Automator.Other"));  // prefix differs by case: kept
    // The excluded prefix must be found in a binary list as well as in an XML one.
    tree.bundle(apps / "Binaire.app", binaryInfo("com.apple.automator.binary"));
    tree.file(apps / "Fichier.app");  // a plain file still counts
    tree.folder(apps / "Vide.app");   // no information list
    // Outside the scanned root, so it can be reached only through the link made next. The expected
    // path keeps the link's name, Raccourci/Lien.app.
    tree.bundle(tree.root("elsewhere/Lien.app"), xmlInfo("com.example.linked"));
    std::filesystem::create_directory_symlink(tree.root("elsewhere"), apps / "Raccourci");

    // The missing root adds nothing and does not stop the others from being searched.
    const auto found = AppScan::installedAppURLs({apps, tree.root("missing"), tree.root("Applications")});
    EXPECT_EQ(relative(found, apps),
              (std::vector<std::string>{"Casse.app", "Fichier.app", "Majuscules.APP/Interne.app", "Raccourci/Lien.app",
                                        "Utilitaires/Terminal.app", "Vide.app", "Éditeur.app"}));
    EXPECT_EQ(found.size(), 7u) << "a root listed twice gives no duplicate";
}

// Even with a bundle in the other system's folder of the home, this system searches no folder for bundles.
TEST(AppScan, ThisSystemHasNoBundleFolders)
{
    TempHome home;
    std::filesystem::create_directories(home.home() / "Applications/Outil.app/Contents");
    EXPECT_TRUE(AppScan::roots().empty());
    EXPECT_TRUE(AppScan::installedAppURLs().empty());
}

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
    // An empty text is a value that is there; the integer on the next line counts as no value at
    // all.
    EXPECT_EQ(x->string("CFBundleDisplayName"), "");
    EXPECT_FALSE(x->string("CFBundleVersion"));
    const auto b = BundleInfo::open(tree.root("B.app"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->identifier(), "com.example.b");
    EXPECT_EQ(b->string("CFBundleShortVersionString"), "2.1");
    // A list that cannot be parsed still opens, with nothing in it. Only the plain file below,
    // which is no folder, fails to open, although the scan counts such a file.
    const auto broken = BundleInfo::open(tree.root("Broken.app"));
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->identifier());
    tree.file(tree.root("File.app"));
    EXPECT_FALSE(BundleInfo::open(tree.root("File.app")));
}
