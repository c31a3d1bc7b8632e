/*
 * Checks how a bundle folder is turned into a name, an identifier, a version, a size and a date of
 * last use, with the fallback for each. Every test lays out real files under a TempHome and passes
 * that home in, so preferences are looked up there. Table cases cover the texts of the information
 * list; separate tests cover size and dates, which depend on disk blocks and file times. Those are
 * measured or set explicitly after the files are written, because writing changes them.
 */
#include "Bundles/BundleDescription.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/time.h>

namespace fs = std::filesystem;

namespace {
// 1,700,000,000 - 7,776,000 = 1,692,224,000: a whole number of seconds, so the cast in setTimes
// loses nothing and dates can be compared for equality.
constexpr double kNinetyDaysAgo = 1'700'000'000.0 - 90 * 86'400.0;

// An empty body still gives a valid list with an empty dictionary, which is not the same case as
// having no list file.
std::string infoList(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Pairs keep the order in which they are written. Nothing is escaped, so values must not hold
// markup characters.
std::string texts(const std::vector<std::pair<std::string, std::string>>& strings)
{
    std::string body;
    for (const auto& [key, value] : strings) body += "<key>" + key + "</key><string>" + value + "</string>";
    return body;
}

// Sets the times of the path itself, even if it is a link. The function returns void because
// ASSERT_EQ needs it to; a failure leaves only this helper, and the calling test goes on.
void setTimes(const fs::path& path, double accessUnix, double modifyUnix)
{
    const struct timeval times[2] = {{static_cast<time_t>(accessUnix), 0}, {static_cast<time_t>(modifyUnix), 0}};
    ASSERT_EQ(::lutimes(path.c_str(), times), 0) << path;
}

// st_blocks counts units of 512 bytes whatever the file system's own block size: 10,000 bytes in
// blocks of 4,096 take three of them, 24 units, 12,288 bytes. A link is measured itself, not its
// target; -1 means the path could not be read.
std::int64_t allocated(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

struct ListCase {
    const char* name;
    const char* bundle;    // folder name under the root
    std::string listBody;  // Contents/Info.plist; empty: no list at all
    const char* wantName;
    const char* wantID;  // "" : the caller's stand-in
    const char* wantVersion;
};

// The name is the display name, then the bundle name, then the file name without .app. A value
// that is not text counts as missing, while an empty text counts as present and stops the search.
// The oversized list is well formed, its comment alone being 4 MiB, so it is its size that makes
// the name Enorme and not Trop.
const ListCase kListCases[] = {
    {"display_name_first", "Plein.app",
     infoList(texts({{"CFBundleIdentifier", "com.example.plein"},
                     {"CFBundleDisplayName", "Affiché"},
                     {"CFBundleName", "Nom"},
                     {"CFBundleShortVersionString", "4.2"}})),
     "Affiché", "com.example.plein", "4.2"},
    {"empty_display_name_is_a_name", "Vide.app", infoList(texts({{"CFBundleDisplayName", ""}, {"CFBundleName", "N"}})),
     "", "", "—"},
    {"bundle_name_second", "Nomme.app", infoList(texts({{"CFBundleName", "Nommé"}})), "Nommé", "", "—"},
    {"non_text_values_are_skipped", "Nombres.app",
     infoList("<key>CFBundleDisplayName</key><integer>7</integer><key>CFBundleName</key><string>Texte</string>"
              "<key>CFBundleShortVersionString</key><real>2.5</real>"
              "<key>CFBundleIdentifier</key><array><string>com.example.x</string></array>"),
     "Texte", "", "—"},
    {"every_app_taken_out_of_the_file_name", "Tool.app.app", infoList(""), "Tool", "", "—"},
    {"no_list", "Nue.app", "", "Nue", "", "—"},
    {"malformed_list", "Casse.app", "<plist><dict><key>CFBundleName", "Casse", "", "—"},
    {"oversized_list", "Enorme.app",
     infoList(texts({{"CFBundleName", "Trop"}}) + "<!--" + std::string(4 * 1024 * 1024, ' ') + "-->"), "Enorme", "",
     "—"},
};

class BundleLists : public testing::TestWithParam<ListCase> {};

TEST_P(BundleLists, NameIdentifierAndVersionTakeTheirFallbacks)
{
    TempHome home;
    const ListCase& c = GetParam();
    const fs::path bundle = home.root() / "Applications" / c.bundle;
    // The folder is made even when no list is written, so that case describes a real bundle with
    // only its list missing.
    fs::create_directories(bundle / "Contents");
    if (!c.listBody.empty()) home.write(fs::path("Applications") / c.bundle / "Contents/Info.plist", c.listBody);

    const BundleDescription d = BundleDescription::describe(bundle, "<absent>", home.home());
    EXPECT_EQ(d.name, c.wantName);
    EXPECT_EQ(d.bundleID, *c.wantID ? std::string(c.wantID) : "<absent>");
    EXPECT_EQ(d.version, c.wantVersion);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(InformationLists, BundleLists, testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BundleDescription, APlainFileNamedLikeABundleStillGetsItsFileName)
{
    TempHome home;
    const fs::path file = home.write("Applications/Fichier.app", "not a folder");
    // With no folder to walk and no list to read, only the name can be worked out; the size is
    // zero, not an error.
    const BundleDescription d = BundleDescription::describe(file, "—", home.home());
    EXPECT_EQ(d.name, "Fichier");
    EXPECT_EQ(d.bundleID, "—");
    EXPECT_EQ(d.version, "—");
    EXPECT_EQ(d.sizeBytes, 0);
    EXPECT_FALSE(d.lastUsed);
}

TEST(BundleDescription, SizeCountsVisibleFilesOnlyAndFollowsNoLink)
{
    TempHome home;
    const fs::path bundle = home.root() / "Applications/Taille.app";
    const fs::path binary = home.write("Applications/Taille.app/Contents/MacOS/binaire", std::string(10'000, 'x'));
    const fs::path resource = home.write("Applications/Taille.app/Contents/Resources/a.dat", std::string(70'000, 'y'));
    const fs::path outside = home.write("elsewhere/big.bin", std::string(2'000'000, 'z'));
    fs::create_symlink(outside, bundle / "Contents/Resources/lien");
    fs::create_directory_symlink(outside.parent_path(), bundle / "Contents/Resources/dossier-lien");
    // Many empty folders: their own blocks are not the application's size.
    for (int i = 0; i < 20; ++i) fs::create_directories(bundle / "Contents/Vide" / std::to_string(i));

    // The expected size is measured, not written as a constant, since the blocks a file takes
    // depend on the file system. The links count for their own blocks only: following either one
    // would add the 2,000,000 bytes of big.bin.
    const std::int64_t visible = allocated(binary) + allocated(resource) +
                                 allocated(bundle / "Contents/Resources/lien") +
                                 allocated(bundle / "Contents/Resources/dossier-lien");
    // The two files hold 80,000 bytes and blocks round up. A smaller sum means a failed
    // measurement or a file system that reports no blocks, and the comparisons below would prove
    // little.
    ASSERT_GT(visible, 80'000);
    EXPECT_EQ(BundleDescription::directorySize(bundle), visible);

    // Three ways to be hidden: directly in a hidden folder, deeper below one under an ordinary
    // name, and by the file's own name in a visible folder.
    home.write("Applications/Taille.app/.cache/gros", std::string(1'000'000, 'x'));
    home.write("Applications/Taille.app/.cache/plus/profond", std::string(1'000'000, 'x'));
    home.write("Applications/Taille.app/Contents/.DS_Store", std::string(50'000, 'x'));
    EXPECT_EQ(BundleDescription::directorySize(bundle), visible);

    EXPECT_EQ(BundleDescription::directorySize(home.root() / "missing.app"), 0);
    EXPECT_EQ(BundleDescription::directorySize(binary), 0);  // not a folder
}

TEST(BundleDescription, LastUseIsTheExecutablesAccessOrANewerPreferencesChange)
{
    TempHome home;
    const fs::path bundle = home.root() / "Applications/Usage.app";
    home.write("Applications/Usage.app/Contents/Info.plist",
               infoList(texts({{"CFBundleIdentifier", "com.example.usage"}, {"CFBundleExecutable", "Usage"}})));
    // The literal is split because E is a hexadecimal digit: unsplit, the escape would be read as
    // \x7fE.
    const fs::path executable = home.write("Applications/Usage.app/Contents/MacOS/Usage", "\x7f"
                                                                                          "ELF");
    // Access and modification times are equal and old, so even a Linux mount with relatime would
    // renew the access time if the file were read. That is what lets the second describe call
    // below notice a read by the first.
    setTimes(executable, kNinetyDaysAgo, kNinetyDaysAgo);
    setTimes(bundle, 1'700'000'000, 1'700'000'000);  // a listed folder: its access time says nothing of use

    EXPECT_EQ(BundleDescription::describe(bundle, "—", home.home()).lastUsed, Date::fromUnix(kNinetyDaysAgo));
    EXPECT_EQ(BundleDescription::describe(bundle, "—", home.home()).lastUsed, Date::fromUnix(kNinetyDaysAgo))
        << "describing a bundle must not read its executable";

    // The file is found by the bundle's identifier under the given home. Its modification time is
    // what counts: the access time set here stays at ninety days, and the expected date is a day
    // later, 1,692,310,400.
    const fs::path preferences = home.write("home/.config/com.example.usage", "x");
    setTimes(preferences, kNinetyDaysAgo, kNinetyDaysAgo + 86'400);
    EXPECT_EQ(BundleDescription::describe(bundle, "—", home.home()).lastUsed, Date::fromUnix(kNinetyDaysAgo + 86'400));
    setTimes(preferences, kNinetyDaysAgo, kNinetyDaysAgo - 86'400);  // older than the executable's access
    EXPECT_EQ(BundleDescription::describe(bundle, "—", home.home()).lastUsed, Date::fromUnix(kNinetyDaysAgo));
}

TEST(BundleDescription, NoDateWithoutAReadableExecutableOrPreferencesFile)
{
    TempHome home;
    const fs::path bundle = home.root() / "Applications/Sans.app";
    home.write("Applications/Sans.app/Contents/MacOS/Sans", "x");
    home.write("Applications/Sans.app/Contents/Info.plist", infoList(texts({{"CFBundleIdentifier", "com.example.s"}})));
    // No CFBundleExecutable: the file beside it is not guessed.
    EXPECT_FALSE(BundleDescription::describe(bundle, "—", home.home()).lastUsed);

    // An executable name that leaves the folder names nothing.
    const fs::path elsewhere = home.write("Applications/Sans.app/Contents/Info-ailleurs", "x");
    setTimes(elsewhere, kNinetyDaysAgo, kNinetyDaysAgo);
    // From Contents/MacOS this name leads to the file just written, which exists and has a date,
    // so the empty result comes from refusing the name and not from a missing file.
    EXPECT_FALSE(BundleDescription::lastUsedDate(bundle, "../Info-ailleurs", "com.example.s", home.home()));
    EXPECT_FALSE(BundleDescription::lastUsedDate(bundle, "Absent", "com.example.s", home.home()));
    EXPECT_FALSE(BundleDescription::lastUsedDate(home.root() / "gone.app", "Gone", "—", home.home()));
}
}  // namespace
