// The first-generation Applications page's developer hook as rules: which setting acts, the candidates, the log's
// lines, and the log's writing in a throw-away folder (one line, replaced, private, a link replaced rather than
// followed, a folder it cannot write).

#include "Applications/Views/ApplicationsLumenoDebugRules.h"
#include "HeldByFilePermissions.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;
namespace D = ApplicationsLumenoDebug;
namespace fs = std::filesystem;
using nlohmann::json;
using ActionKind = D::Action::Kind;

namespace {

// As the model publishes it for a user whose home folder is /h.
ApplicationsLumeno::AppEntry app(const QString& name, const QString& bundleID, const QString& path)
{
    // A `.desktop` file outside `/h/` counts as the system's. The flatpak path of Notes does not
    // end in `.desktop`, so it stays the user's although it is no AppImage.
    return {.name = name,
            .bundleID = bundleID,
            .path = path,
            .isSystemPackage = path.endsWith(u".desktop"_s) && !path.startsWith(u"/h/"_s)};
}

// The order is kept, so a comparison with a list of names checks the order of the candidates as
// well as their membership.
std::vector<QString> names(const std::vector<ApplicationsLumeno::AppEntry>& apps)
{
    std::vector<QString> out;
    for (const auto& a : apps) out.push_back(a.name);
    return out;
}

std::string contents(const fs::path& file)
{
    // Read as binary, so the expected text is compared byte for byte, the closing line break
    // included.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> entries(const fs::path& folder)
{
    // A directory iterator gives its entries in no fixed order; sorting makes the result
    // comparable with a literal list.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// The keys are tried as uninstall, then bulk, then stage. A value that is not a string counts as
// absent, so the next key gets its turn: with uninstall set to `true` and stage to "done", the
// stage acts.
TEST(ApplicationsLumenoDebug, TheFirstSettingThatAppliesActsReadAsText)
{
    struct Case {
        const char* name;
        json stored;
        D::Action expected;
    };
    // An expected `{}` is the default action, which stands for nothing to do. An empty string
    // differs by key: it still acts for bulk, but not for stage. The stage's text is passed on as
    // written, capital included.
    const Case cases[] = {
        {"nothing", json::object(), {}},
        {"select_alone", {{D::kSelectKey, "Zed"}}, {}},
        {"uninstall_beside_a_stage",
         {{D::kAutoUninstallKey, "Zed"}, {D::kStageKey, "done"}, {D::kBulkKey, "confirm"}},
         {.kind = ActionKind::autoUninstall, .value = u"Zed"_s}},
        {"empty_bulk_still_acts", {{D::kBulkKey, ""}, {D::kStageKey, "done"}}, {.kind = ActionKind::bulk}},
        {"empty_stage", {{D::kStageKey, ""}, {D::kSelectKey, "Zed"}}, {}},
        {"stage_with_selection",
         {{D::kStageKey, "Confirm"}, {D::kSelectKey, "Zed"}},
         {.kind = ActionKind::stage, .value = u"Confirm"_s, .select = u"Zed"_s}},
        {"stage_alone", {{D::kStageKey, "running"}}, {.kind = ActionKind::stage, .value = u"running"_s}},
        {"boolean_uninstall_is_absent",
         {{D::kAutoUninstallKey, true}, {D::kStageKey, "done"}},
         {.kind = ActionKind::stage, .value = u"done"_s}},
        {"number_bulk_is_absent", {{D::kBulkKey, 1}}, {}},
        {"number_selection_is_absent",
         {{D::kStageKey, "done"}, {D::kSelectKey, 3}},
         {.kind = ActionKind::stage, .value = u"done"_s}},
    };
    for (const Case& c : cases) {
        // Home and settings are made anew for each case. A key left from the case before could
        // otherwise win over the one under test.
        TempHome home;
        Defaults defaults;
        for (const auto& [key, value] : c.stored.items()) defaults.setValue(key, value);
        EXPECT_EQ(D::action(defaults), c.expected) << c.name;
    }
}

TEST(ApplicationsLumenoDebug, CandidatesLeaveOutTheSystemsAndTheProgramItself)
{
    // The order matters here, since the results below are taken from the front of this list.
    const std::vector<ApplicationsLumeno::AppEntry> apps{
        app(u"Safari"_s, u"com.apple.Safari"_s, u"/a/Safari"_s),
        app(u"Orvanel"_s, u"com.orvanel.app"_s, u"/h/Applications/Orvanel.AppImage"_s),
        app(u"Éditeur"_s, u"org.gnome.TextEditor"_s, u"/usr/share/applications/org.gnome.TextEditor.desktop"_s),
        app(u"Zed"_s, u"Zed"_s, u"/h/Applications/Zed.AppImage"_s),
        app(u"Notes"_s, u"org.example.Notes"_s, u"/h/.local/share/flatpak/app/org.example.Notes/current/active"_s),
        app(u"Applet"_s, u"com.applet"_s, u"/h/Applications/Applet.AppImage"_s),  // a plain prefix test
        app(u"Other"_s, u"Other"_s, u"/h/Applications/Other.AppImage"_s),
        app(u"Last"_s, u"Last"_s, u"/h/Applications/Last.AppImage"_s),
    };
    // Safari and Applet fall to the `com.apple` prefix, Orvanel as the program itself and Éditeur
    // as a system package. Zed, Notes, Other and Last remain, and the limit of three drops Last.
    EXPECT_EQ(names(D::bulkCandidates(apps)), (std::vector<QString>{u"Zed"_s, u"Notes"_s, u"Other"_s}));
    EXPECT_EQ(names(D::bulkCandidates({apps[0], apps[1], apps[2], apps[3]})), (std::vector<QString>{u"Zed"_s}));
    EXPECT_TRUE(D::bulkCandidates({apps[0], apps[1], apps[2]}).empty());
    EXPECT_EQ(D::firstNotSystem(apps)->name, u"Orvanel"_s) << "the stage's last choice takes the program itself";
    // Safari is refused by its identifier and Éditeur by its package flag, so nothing is left to
    // return.
    EXPECT_FALSE(D::firstNotSystem({apps[0], apps[2]}));
    EXPECT_EQ(D::withBundleID(apps, u"Other"_s)->path, u"/h/Applications/Other.AppImage"_s);
    EXPECT_FALSE(D::withBundleID(apps, u"other"_s)) << "compared exactly";
}

TEST(ApplicationsLumenoDebug, LogLines)
{
    // These functions give the bare text; the closing line break is added by `writeLog`.
    EXPECT_EQ(D::removedLine(u"Zed"_s), u"OK Zed"_s);
    EXPECT_EQ(D::failedLine(u"Je n'ai pas pu retirer Zed."_s), u"FAILED Je n'ai pas pu retirer Zed."_s);
    EXPECT_EQ(D::notFoundLine(u"org.absent"_s, 12), u"introuvable org.absent — parc=12"_s);
    EXPECT_EQ(D::notFoundLine(u"org.absent"_s, 0), u"introuvable org.absent — parc=0"_s);
}

TEST(ApplicationsLumenoDebug, TheLogHoldsTheLastLineOnlyReadableByItsOwner)
{
    TempHome home;
    const fs::path log = home.root() / "tmp/orvanel-uninstall-debug.log";
    // `writeLog` does not create the folder, it fails without one, so the test makes it first.
    fs::create_directories(log.parent_path());
    ASSERT_TRUE(D::writeLog(log, D::notFoundLine(u"Zed"_s, 3)));
    // This line is shorter than the one before it, so a write over the old bytes that did not cut
    // the file would leave a tail behind.
    ASSERT_TRUE(D::writeLog(log, D::removedLine(u"Zéd"_s)));
    // The literal is split because a hex escape takes in every hex digit that follows: `\xa9d`
    // would be read as one escape.
    EXPECT_EQ(contents(log), "OK Z\xc3\xa9"
                             "d\n");
    EXPECT_EQ(TempHome::fileMode(log), 0600u);
    EXPECT_EQ(entries(log.parent_path()), (std::vector<std::string>{"orvanel-uninstall-debug.log"}))
        << "no file of the writes left beside it";
    // Each break character turns into one space, so `\r\n` gives two: "b", two spaces, "c".
    ASSERT_TRUE(D::writeLog(log, D::notFoundLine(u"a\nb\r\nc\u2028d"_s, 0)));
    EXPECT_EQ(contents(log), "introuvable a b  c d — parc=0\n") << "a value's line breaks stay on the one line";

    // A log left readable by all by an earlier writer becomes private.
    fs::remove(log);
    // The temporary stream closes at the end of this statement, so the two old lines are on disk
    // before the mode changes.
    std::ofstream(log) << "ancien\nancien\n";
    // The mode is set outright to 0644, so the starting point does not depend on the process's
    // umask.
    fs::permissions(log,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(D::writeLog(log, u"OK Zed"_s));
    EXPECT_EQ(contents(log), "OK Zed\n");
    EXPECT_EQ(TempHome::fileMode(log), 0600u);
}

TEST(ApplicationsLumenoDebug, ALinkAtThePathIsReplacedAndItsTargetLeftUntouched)
{
    TempHome home;
    const fs::path target = home.home() / ".bashrc";
    home.write("home/.bashrc", "export PATH\n");
    const fs::path log = home.root() / "tmp/orvanel-uninstall-debug.log";
    fs::create_directories(log.parent_path());
    fs::create_symlink(target, log);
    ASSERT_TRUE(D::writeLog(log, u"OK Zed"_s));
    // `is_symlink` looks at the entry itself, while `contents` would follow a link. Both files are
    // therefore read afterwards to show that they are now separate.
    EXPECT_FALSE(fs::is_symlink(log));
    EXPECT_EQ(contents(log), "OK Zed\n");
    EXPECT_EQ(contents(target), "export PATH\n");

    fs::remove(log);
    fs::create_symlink(home.root() / "tmp/absent", log);  // a dangling link creates nothing at its target either
    ASSERT_TRUE(D::writeLog(log, u"OK Zed"_s));
    EXPECT_FALSE(fs::exists(home.root() / "tmp/absent"));
    EXPECT_EQ(contents(log), "OK Zed\n");
}

TEST(ApplicationsLumenoDebug, AWriteThatCannotHappenLeavesNothingBehind)
{
    TempHome home;
    // A folder at the path cannot be replaced by a file.
    const fs::path taken = home.root() / "tmp/orvanel-uninstall-debug.log";
    // The log's own path becomes a folder here, and its parent is created on the way.
    fs::create_directories(taken);
    EXPECT_FALSE(D::writeLog(taken, u"OK Zed"_s));
    EXPECT_TRUE(fs::is_directory(taken));
    // The failed write must also clear whatever it put beside the path, so the folder is still the
    // sole entry.
    EXPECT_EQ(entries(taken.parent_path()), (std::vector<std::string>{"orvanel-uninstall-debug.log"}));
    EXPECT_FALSE(D::writeLog(home.root() / "absent/orvanel-uninstall-debug.log", u"OK Zed"_s));
}

TEST(ApplicationsLumenoDebug, AFolderThatCannotBeWrittenLosesTheLine)
{
    // What follows relies on mode bits stopping a write, which they do not do for root.
    RUN_HELD_BY_FILE_PERMISSIONS();
    TempHome home;
    const fs::path folder = home.root() / "tmp";
    const fs::path log = folder / "orvanel-uninstall-debug.log";
    fs::create_directories(folder);
    std::ofstream(log) << "introuvable Zed — parc=0\n";
    // Without write permission on the folder no entry can be added, renamed or removed, yet the
    // log file itself stays writable. Writing straight into it would succeed, so the failure
    // expected below shows that the file is replaced through its folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The result is kept and the folder opened again before anything is checked, so the folder can
    // be cleaned up whatever the outcome.
    const bool written = D::writeLog(log, u"OK Zed"_s);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(log), "introuvable Zed — parc=0\n");
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"orvanel-uninstall-debug.log"}));
}
