// The leftover finder on fixture homes, with the user's launch agents read by the real scanner from the user's own
// unit folder (no manager answers) or given by a double.

#include "Applications/AppLeftovers.h"

#include "Startup/StartupItemsScanner.h"
#include "TempHome.h"
#include "HeldByFilePermissions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using Kind = AppLeftover::Kind;
using testing::ElementsAre;
using testing::IsEmpty;

// Readable failures: the leftover's fields rather than its bytes.
void PrintTo(const AppLeftover& leftover, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(leftover.kind) << ", " << leftover.path.toStdString() << ", "
         << leftover.label.toStdString() << ", " << leftover.detail.toStdString() << ", " << leftover.size << "}";
}

namespace {

// Passed as the application's path by most scans here. It lies outside the temporary home, so
// nothing written by the fixture is below it.
const QString kApp = u"/var/lib/flatpak/app/com.example.app/current/active"_s;

// Space taken on the disk, not the length of the file: st_blocks counts units of 512 bytes, so 8
// blocks give 4096 even for a 10-byte file. A failure gives -1, which cannot be mistaken for a
// size of 0.
std::int64_t allocated(const fs::path& path)
{
    struct stat info {};
    // lstat, so that a symbolic link yields its own blocks and not those of its target.
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

// The blocks of each folder given, as du counts a folder's own.
std::int64_t foldersOf(std::initializer_list<fs::path> folders)
{
    // Folders are not descended into: each level a test expects to be counted has to be named, and
    // a missing one would take 1 off the sum.
    std::int64_t total = 0;
    for (const fs::path& folder : folders) total += allocated(folder);
    return total;
}

QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

// A minimal user unit, with an [Install] section so that it is one wanted at session start.
std::string agentUnit(const std::string& program)
{
    return "[Service]\nExecStart=" + program + "\n[Install]\nWantedBy=default.target\n";
}

// Where the user's own units are, below the temporary root.
const fs::path kUnits = "home/.config/systemd/user";

// Each test gets a new temporary home and a counter at zero, so neither files nor agent requests
// carry over from one test to the next.
class Leftovers : public testing::Test {
protected:
    // A file of `bytes` bytes below the home folder, parents created.
    fs::path file(const fs::path& relative, std::size_t bytes)
    {
        return home.write(fs::path("home") / relative, std::string(bytes, 'x'));
    }
    AppLeftovers::Sources sources()
    {
        // The one folder given to the scanner, both as search path and as the user's own, so units
        // installed on the machine running the tests stay out of the results.
        const fs::path units = home.root() / kUnits;
        const StartupItemsScanner::Places places{.home = q(home.home()),
                                                 .userUnits = {.searchPath = {{units, UnitFolder::Role::config}}},
                                                 .ownUnitFolders = {units}};
        // The callback holds a copy of places, which is gone once this function returns, but
        // reaches the counter through the fixture: the returned sources must not outlive the test.
        return AppLeftovers::Sources{.home = q(home.home()),
                                     .agents = [this, places](const QString& bundleID, const QString& appPath) {
                                         // Counted before the scanner runs, so a request that
                                         // finds no agent still shows.
                                         ++agentAsks;
                                         return StartupItemsScanner::agents(bundleID, appPath, places);
                                     }};
    }
    // Leaves out the display name; tests that need a search by name call AppLeftovers::scan
    // themselves.
    std::vector<AppLeftover> scan(const QString& bundleID) { return AppLeftovers::scan(bundleID, kApp, sources()); }

    TempHome home;
    int agentAsks = 0;
};

// Keeps the order of the list, so a comparison also checks the order of the places.
std::vector<Kind> kindsOf(const std::vector<AppLeftover>& found)
{
    std::vector<Kind> kinds;
    for (const AppLeftover& leftover : found) kinds.push_back(leftover.kind);
    return kinds;
}

}  // namespace

TEST_F(Leftovers, EveryPlaceInTableOrderWithItsTextsAndAllocatedSize)
{
    const fs::path prefs = file(".config/com.example.app/settings.ini", 300);
    const fs::path prefsByName = file(".config/Exemple/Preferences", 400);
    // Caches much larger than support: the order stays the table's.
    const fs::path support = file(".local/share/com.example.app/data.db", 10);
    const fs::path cacheA = file(".cache/com.example.app/a/b/c/blob", 200'000);
    const fs::path cacheB = file(".cache/com.example.app/b", 5'000);
    const fs::path container = file(".var/app/com.example.app/data/x", 7'000);
    const fs::path group = file(".var/app/TEAM123456.com.example.app/shared", 9'000);
    file(".var/app/Exemple/x", 100);  // the sandbox is named by the identifier alone
    // The program it starts has nothing to do with the application's path, so only the unit's name
    // ties it to com.example.app.
    const fs::path agent = home.write(kUnits / "com.example.app.helper.service", agentUnit("/usr/bin/helper"));

    // The display name is what brings in .config/Exemple; the other places match by identifier.
    const std::vector<AppLeftover> found = AppLeftovers::scan(u"com.example.app"_s, kApp, sources(), u"Exemple"_s);

    const QString h = q(home.home());
    // A folder weighs its files and its folders' own blocks, as du measures it.
    const fs::path caches = cacheB.parent_path();
    // ElementsAre compares order as well as content. The caches, by far the largest, stay fourth,
    // so a sort by size would fail. A place is charged for its own folder and those below it, but
    // not for its parent: the sandbox adds data and com.example.app, not .var/app. The agent is a
    // single file and adds no folder.
    EXPECT_THAT(
        found,
        ElementsAre(AppLeftover{Kind::prefs, h + u"/.config/com.example.app"_s, u"Réglages"_s,
                                u"préférences enregistrées"_s, allocated(prefs) + foldersOf({prefs.parent_path()})},
                    AppLeftover{Kind::prefs, h + u"/.config/Exemple"_s, u"Réglages"_s, u"préférences enregistrées"_s,
                                allocated(prefsByName) + foldersOf({prefsByName.parent_path()})},
                    AppLeftover{Kind::support, h + u"/.local/share/com.example.app"_s, u"Données"_s,
                                u"fichiers de l'app"_s, allocated(support) + foldersOf({support.parent_path()})},
                    AppLeftover{Kind::containers, h + u"/.var/app/com.example.app"_s, u"Bac à sable Flatpak"_s,
                                u"données en bac à sable"_s,
                                allocated(container) +
                                    foldersOf({container.parent_path(), container.parent_path().parent_path()})},
                    AppLeftover{Kind::caches, h + u"/.cache/com.example.app"_s, u"Caches"_s, u"fichiers temporaires"_s,
                                allocated(cacheA) + allocated(cacheB) +
                                    foldersOf({caches, caches / "a", caches / "a/b", caches / "a/b/c"})},
                    AppLeftover{Kind::groupContainer, h + u"/.var/app/TEAM123456.com.example.app"_s,
                                u"Conteneur partagé"_s, u"données partagées de l'app"_s,
                                allocated(group) + foldersOf({group.parent_path()})},
                    AppLeftover{Kind::launchAgent, q(agent), u"Service au démarrage"_s, u"ne se relancera plus"_s,
                                allocated(agent)}));
    // Checks the premise of the order test: if the caches did not outweigh the support files, a
    // sort by size might go unnoticed.
    EXPECT_GT(allocated(cacheA), allocated(support));

    // Nothing changed on the disk: the same list again.
    EXPECT_EQ(AppLeftovers::scan(u"com.example.app"_s, kApp, sources(), u"Exemple"_s), found);
}

TEST_F(Leftovers, IdentifiersThatAreNoNameGiveNothingEvenWithAgentsOrMatchingFolders)
{
    // Everything an unsafe identifier could reach once joined to an XDG folder exists.
    file(".config/anything", 100);
    file(".cache/anything", 100);
    // Bait for the empty identifier: a dot followed by nothing is just ".", and "x." ends with it.
    file(".var/app/x.", 100);
    // "../../Documents" joined to .local/share or .var/app leads here, as does the name
    // "../Documents" joined to .config.
    file("Documents/secret", 100);
    file(".cache/com/x", 100);
    // "Trash" has no slash or dots to give it away, yet joined to .local/share it names the folder
    // holding what the user has thrown away.
    file(".local/share/Trash/files/photo.jpg", 100);
    // This unit starts a program below kApp, so it could be tied to the application by its path,
    // whatever the identifier.
    home.write(kUnits / "inside.service", agentUnit(kApp.toStdString() + "/files/bin/a"));
    home.write(kUnits / "x.service", agentUnit("/usr/bin/x"));

    for (const QString& identifier : {u""_s, u"—"_s, u"."_s, u".."_s, u"../../Documents"_s, u"com/x"_s, u"/"_s,
                                      u"../.."_s, u"Trash"_s, u"com.example\nTrash"_s})
        EXPECT_THAT(scan(identifier), IsEmpty()) << identifier.toStdString();
    // Read before the next loop, whose identifier is a proper one and may lead to a request for
    // agents. That loop also passes another application path, which inside.service does not start.
    EXPECT_EQ(agentAsks, 0);  // not even the agents were asked for

    // A name that is no name, or names a folder every application shares, is not looked for either.
    for (const QString& name : {u"Trash"_s, u"../Documents"_s, u".."_s, u"icons"_s})
        EXPECT_THAT(AppLeftovers::scan(u"org.example.Tool"_s, u"/opt/none"_s, sources(), name), IsEmpty())
            << name.toStdString();
}

TEST_F(Leftovers, AnApplicationThatLeftNothingGivesNothing)
{
    file(".config/com.other.app/x", 100);
    // Begins with the identifier but goes on, so a comparison of beginnings would wrongly take it.
    file(".cache/com.example.application/x", 100);
    file(".local/share/COM.EXAMPLE.APP/x", 100);  // the case is kept
    // The folder of sandboxes exists but is empty, which must give nothing, just as a missing one
    // does.
    fs::create_directories(home.home() / ".var/app");
    home.write(kUnits / "com.other.app.service", agentUnit("/usr/bin/other"));

    EXPECT_THAT(scan(u"com.example.app"_s), IsEmpty());
}

TEST_F(Leftovers, GroupContainersNeedTheFullIdentifierAfterADot)
{
    // Three of the ten match: the identifier must end the name, in the same case, right after a
    // dot. "com.example.app.extra" goes on after it, "xcom.example.app" has no dot before it, and
    // "group.app" holds only its last part. ".com.example.app" counts, with nothing before the
    // dot.
    for (const char* name :
         {"TEAM123456.com.example.app", "com.example.application", "group.com.example.app", "com.example.app.extra",
          "GROUP.COM.EXAMPLE.APP", "com.example.app", "xcom.example.app", "group.app", "TEAM.app", ".com.example.app"})
        file(fs::path(".var/app") / name / "data", 100);

    std::vector<QString> matched;
    for (const AppLeftover& leftover : scan(u"com.example.app"_s)) {
        if (leftover.kind == Kind::containers) continue;  // its own sandbox, the exact name
        EXPECT_EQ(leftover.kind, Kind::groupContainer);
        matched.push_back(QString::fromStdString(fs::path(leftover.path.toStdString()).filename().string()));
    }
    // Folders are read in no fixed order, so the names are sorted first; "." comes before "T", and
    // "T" before "g".
    std::sort(matched.begin(), matched.end());
    EXPECT_THAT(matched,
                ElementsAre(u".com.example.app"_s, u"TEAM123456.com.example.app"_s, u"group.com.example.app"_s));

    // A one-word identifier would claim every container ending with ".app".
    EXPECT_THAT(scan(u"app"_s), IsEmpty());
}

TEST_F(Leftovers, PlacesWithNothingVisibleWeighTheirFoldersAndAnUnmeasurableAgentZero)
{
    file(".cache/com.example.hidden/.cache/blob", 50'000);
    file(".cache/com.example.hidden/.index", 50'000);
    const fs::path place = home.home() / ".cache/com.example.hidden";
    // A visible folder beside the hidden entries: its own blocks have to be counted although it
    // holds nothing.
    fs::create_directories(place / "visible-but-empty");

    const std::vector<AppLeftover> hidden = scan(u"com.example.hidden"_s);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].kind, Kind::caches);
    // The two hidden entries of 50,000 bytes are left out of the size, but the place itself is
    // still listed.
    EXPECT_EQ(hidden[0].size, foldersOf({place, place / "visible-but-empty"}));
    EXPECT_LT(hidden[0].size, 50'000);

    // An agent whose list cannot be measured still names what the removal would stop.
    const QString gone = q(home.root() / kUnits / "com.example.gone.service");
    // Never created, so measuring it fails. The leftover must then show 0 and still be listed.
    const AppLeftovers::Sources withGoneAgent{
        .home = q(home.home()), .agents = [gone](const QString&, const QString&) {
            // The path comes from the item, whereas its label is not shown: the expected leftover
            // carries the fixed text for agents.
            return std::vector<StartupItem>{StartupItem{.label = u"com.example.gone.service"_s, .plistPath = gone}};
        }};
    EXPECT_THAT(
        AppLeftovers::scan(u"com.example.gone"_s, kApp, withGoneAgent),
        ElementsAre(AppLeftover{Kind::launchAgent, gone, u"Service au démarrage"_s, u"ne se relancera plus"_s, 0}));
}

TEST_F(Leftovers, AnUnreadableCachesFolderIsListedWithItsOwnBlocks)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    file(".cache/com.example.locked/blob", 50'000);
    const fs::path locked = home.home() / ".cache/com.example.locked";
    // With mode 0 the folder cannot be opened, yet its own blocks can still be read, since lstat
    // needs access only to the folders above it.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const std::vector<AppLeftover> found = scan(u"com.example.locked"_s);
    ::chmod(locked.c_str(), 0700);
    // The mode was put back before this line, which may end the test, so the temporary home can
    // still be emptied.
    ASSERT_EQ(found.size(), 1u);
    // Its own blocks only: nothing inside could be read.
    EXPECT_EQ(found[0].size, allocated(locked));
}

TEST_F(Leftovers, ALinkIsMeasuredAndListedAsItself)
{
    const fs::path target = file("elsewhere/big", 100'000);
    fs::create_directories(home.home() / ".cache");
    // Following this link would charge the cache with a 100,000-byte file that lies elsewhere in
    // the home.
    fs::create_directory_symlink(target.parent_path(), home.home() / ".cache/com.example.link");
    fs::create_directories(home.home() / ".config");
    // Its target does not exist. A check for existence that follows links would miss it, but the
    // link is still there to be removed.
    fs::create_symlink(home.home() / "missing", home.home() / ".config/com.example.link");

    const std::vector<AppLeftover> found = scan(u"com.example.link"_s);
    EXPECT_EQ(kindsOf(found), (std::vector<Kind>{Kind::prefs, Kind::caches}));
    for (const AppLeftover& leftover : found) {
        EXPECT_EQ(leftover.size, allocated(leftover.path.toStdString())) << leftover.path.toStdString();
        EXPECT_LT(leftover.size, allocated(target));
    }
}

TEST(LeftoverFolderSum, CountsFilesAndFoldersAtEveryLevelOncePerLinkAndSkipsHiddenTrees)
{
    TempHome home;
    const fs::path root = home.root() / "sum";
    const fs::path a = home.write("sum/a", std::string(10'000, 'a'));
    const fs::path b = home.write("sum/one/two/three/b", std::string(20'000, 'b'));
    home.write("sum/.hidden/c", std::string(30'000, 'c'));
    home.write("sum/one/.d", std::string(40'000, 'd'));
    // A second name for the same data, counted again: hence 2 * allocated(a) below, where du would
    // count it once.
    fs::create_hard_link(a, root / "one/a-again");
    // Adds only its own blocks. Following it would count b and the folders under "one" a second
    // time.
    fs::create_directory_symlink(root / "one", root / "one-link");

    // The hidden folder and the hidden file are absent from this sum, 70,000 bytes of content in
    // all, while the root's own blocks are part of it.
    EXPECT_EQ(AppLeftovers::folderSum(root),
              2 * allocated(a) + allocated(b) + allocated(root / "one-link") +
                  foldersOf({root, root / "one", root / "one/two", root / "one/two/three"}));
    EXPECT_EQ(AppLeftovers::folderSum(root / "a"), 0);  // a file is no folder
    EXPECT_EQ(AppLeftovers::folderSum(root / "missing"), 0);
}
