/*
 * Checks how running applications are worked out from a process tree, a set of desktop entries and
 * a list of client windows, all supplied by the tests. Each test writes stat, status, cgroup and
 * sometimes exe files into a FakeProcTree, then hands the tree's roots to RunningApplications and
 * compares the records that come back. The first two tests cover the text steps alone, from cgroup
 * to unit and from unit to candidate entry ids; the later ones join units, entries and windows.
 * The fixture must be complete before list() or read() is called, and entries are looked up only
 * in the directories passed to DesktopEntries.
 */
#include "Desktop/RunningApplications.h"
#include "FakeDesktopWindows.h"
#include "FakeProcTree.h"
#include "TestAccounts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {
// The "Uid:" line of a process's status: real, effective, saved, filesystem.
void ownedBy(const FakeProcTree& tree, int pid, std::uint32_t uid)
{
    // All four ids are the same, so these tests do not tell which of them the reader uses.
    const std::string id = std::to_string(uid);
    tree.write("proc/" + std::to_string(pid) + "/status",
               "Name:\tp\nUid:\t" + id + "\t" + id + "\t" + id + "\t" + id + "\n");
}
}  // namespace

// The unit is the last component of the cgroup path. In the v1 case the memory line comes first
// with the path /user.slice, so the reader has to pick the line named systemd rather than the
// first one. The root path and empty text both give no unit.
TEST(RunningApplicationUnits, UnitOfAProcess)
{
    struct Case {
        const char* name;
        const char* cgroup;
        std::optional<std::string> unit;
    };
    const Case cases[] = {
        {"unified",
         "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Terminal-42.scope\n",
         "app-gnome-org.gnome.Terminal-42.scope"},
        {"v1_named_systemd",
         "12:memory:/user.slice\n1:name=systemd:/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-firefox@autostart.service\n",
         "app-firefox@autostart.service"},
        {"hybrid_prefers_unified", "1:name=systemd:/a/old.scope\n0::/a/new.scope\n", "new.scope"},
        {"root_cgroup", "0::/\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningApplicationUnits::unitOf(c.cgroup), c.unit) << c.name;
}

// The "app-" prefix and the instance suffix are dropped and the rest may still start with a
// launcher's name: "gnome-org.gnome.Terminal" gives the id without "gnome-" first, then the whole.
// The \x2d escape stands for a dash inside the id and must be decoded after the split, otherwise
// "firefox\x2desr" would be cut into "firefox" and "esr". Units that are not app- services or
// scopes, or that hold only a number, give no candidates.
TEST(RunningApplicationUnits, CandidateDesktopFileIds)
{
    struct Case {
        const char* unit;
        QStringList ids;
    };
    const Case cases[] = {
        {"app-gnome-org.gnome.Terminal-4242.scope", {"org.gnome.Terminal.desktop", "gnome-org.gnome.Terminal.desktop"}},
        {"app-org.gnome.Terminal-4242.scope", {"org.gnome.Terminal.desktop"}},
        {"app-gnome-firefox\\x2desr-4242.scope", {"firefox-esr.desktop", "gnome-firefox-esr.desktop"}},
        {"app-flatpak-org.example.Chat@12345.service",
         {"org.example.Chat.desktop", "flatpak-org.example.Chat.desktop"}},
        {"app-editor.service", {"editor.desktop"}},
        {"app-4242.scope", {}},
        {"session-2.scope", {}},
        {"dbus.service", {}},
        {"app.slice", {}},
    };
    for (const Case& c : cases) {
        const auto ids = RunningApplicationUnits::candidateFileIds(c.unit);
        // The comparison is ordered, so the preference between candidates is checked along with
        // their text.
        EXPECT_EQ(QStringList(ids.begin(), ids.end()), c.ids) << c.unit;
    }
}

TEST(RunningApplications, OneApplicationPerUnitWithAnEntry)
{
    const FakeProcTree tree;
    const auto apps = tree.root() / "applications";
    tree.write("applications/org.example.Editor.desktop",
               "[Desktop Entry]\nType=Application\nName=Editor\nName[fr]=Éditeur\nIcon=editor\n");
    tree.write("applications/helper.desktop", "[Desktop Entry]\nType=Application\nNoDisplay=true\n");
    const std::string slice = "0::/user.slice/user-1000.slice/user@1000.service/app.slice/";
    // Writes one process in a given unit, owned by the user. No exe link is made, so the records
    // expected below leave executableURL unset.
    const auto add = [&](int pid, int parent, const std::string& unit) {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        tree.write(dir + "stat", std::to_string(pid) + " (p) S " + std::to_string(parent) + " 1 1 0 -1 0\n");
        tree.write(dir + "cgroup", slice + unit + "\n");
        ownedBy(tree, pid, TestAccounts::me());
    };
    add(80, 10, "app-gnome-org.example.Editor-77.scope");  // its parent is outside the unit: the editor itself
    add(90, 80, "app-gnome-org.example.Editor-77.scope");
    add(95, 90, "app-gnome-org.example.Editor-77.scope");
    add(60, 95, "app-gnome-org.example.Editor-77.scope");  // a lower, reused pid inside the unit is not its first
    add(120, 10, "app-helper@autostart.service");
    add(130, 10, "app-gnome-unknown-78.scope");  // no entry: not an application
    // A session scope yields no candidate ids, so the process cannot be tied to an entry and is
    // left out.
    add(140, 1, "session-2.scope");
    tree.write("proc/150/stat", "150 (gone) S 1 1 1 0 -1 0\n");  // ended before its cgroup was read
    // Another account's session: its application is not the user's, whatever its entry.
    add(160, 10, "app-gnome-org.example.Editor-79.scope");
    // This has to follow add(), which writes the user's own uid to the same status file.
    ownedBy(tree, 160, TestAccounts::someoneElse());
    add(170, 10, "app-gnome-org.example.Editor-80.scope");
    tree.write("proc/170/status", "Name:\tp\n");  // no uid read: not known to be the user's

    // With no window source given, units alone decide what is listed.
    const auto running = RunningApplications(tree.roots(), DesktopEntries({apps})).list();
    // Only pids 80 and 120 remain: the Editor unit's four processes count once, and 130 to 170
    // each fail one condition. Stopping here on a mismatch also protects the indexing below.
    ASSERT_EQ(running.size(), 2u);
    // The whole record is compared. The name expected is the Name[fr] value, so the lookup must
    // resolve French names when this runs.
    EXPECT_EQ(running[0], (RunningApplication{.processIdentifier = 80,
                                              .bundleIdentifier = QStringLiteral("org.example.Editor.desktop"),
                                              .localizedName = QStringLiteral("Éditeur"),
                                              .bundleURL = apps / "org.example.Editor.desktop",
                                              .isRegular = true,
                                              .icon = QStringLiteral("editor"),
                                              .unit = "app-gnome-org.example.Editor-77.scope"}));
    EXPECT_EQ(running[1].processIdentifier, 120);
    EXPECT_EQ(running[1].bundleIdentifier, QStringLiteral("helper.desktop"));
    // An entry with NoDisplay=true is still listed, but not as a regular application.
    EXPECT_FALSE(running[1].isRegular);
    EXPECT_FALSE(running[1].localizedName);  // no name: the group shows the id

    // Without entries no unit can be matched, so the same tree gives an empty list.
    EXPECT_TRUE(RunningApplications(tree.roots(), DesktopEntries()).list().empty());
}

TEST(RunningApplications, ProgramOfTheFirstProcess)
{
    const FakeProcTree tree;
    tree.write("applications/org.example.Web.desktop", "[Desktop Entry]\nType=Application\nName=Web\n");
    tree.write("applications/org.example.Old.desktop", "[Desktop Entry]\nType=Application\nName=Old\n");
    tree.write("applications/org.example.Bare.desktop", "[Desktop Entry]\nType=Application\nName=Bare\n");
    const auto add = [&](int pid, const std::string& unit, const char* program) {
        const std::string dir = "proc/" + std::to_string(pid) + "/";
        tree.write(dir + "stat", std::to_string(pid) + " (p) S 1 1 1 0 -1 0\n");
        tree.write(dir + "cgroup", "0::/user.slice/app.slice/" + unit + "\n");
        ownedBy(tree, pid, TestAccounts::me());
        // A null program leaves the exe link out, which stands for a process whose program cannot
        // be read.
        if (program) tree.symlink(program, dir + "exe");
    };
    add(10, "app-org.example.Web-1.scope", "/usr/lib/web/web-browser");
    add(20, "app-org.example.Old-2.scope", "/usr/bin/old (deleted)");  // replaced on disk since it started
    add(30, "app-org.example.Bare-3.scope", nullptr);                  // not ours to read
    const auto running = RunningApplications(tree.roots(), DesktopEntries({tree.root() / "applications"})).list();
    ASSERT_EQ(running.size(), 3u);
    EXPECT_EQ(running[0].executableURL, std::filesystem::path("/usr/lib/web/web-browser"));
    // The kernel appends " (deleted)" to the link's target once the file is unlinked; the suffix
    // must be removed to get a usable path.
    EXPECT_EQ(running[1].executableURL, std::filesystem::path("/usr/bin/old"));
    // An unreadable program costs only this field; the application itself stays in the list.
    EXPECT_EQ(running[2].executableURL, std::nullopt);
}

namespace {

// A process of the fixture: its parent, its process group and its program, in the session's own scope and of the
// user unless told.
void addProcess(const FakeProcTree& tree, int pid, int parent, int group, const char* program,
                const std::string& unit = "session-2.scope", std::uint32_t owner = TestAccounts::me())
{
    ownedBy(tree, pid, owner);
    const std::string dir = "proc/" + std::to_string(pid) + "/";
    // After the state come the parent and the process group, the two fields that decide whether a
    // window's owner is folded into its parent.
    tree.write(dir + "stat",
               std::to_string(pid) + " (p) S " + std::to_string(parent) + " " + std::to_string(group) + " 1 0 -1 0\n");
    // The default session-2.scope names no application, so such a process can be listed only
    // through a window.
    tree.write(dir + "cgroup", "0::/user.slice/user-1000.slice/" + unit + "\n");
    if (program) tree.symlink(program, dir + "exe");
}

ClientWindow windowOf(std::optional<std::int32_t> pid, const QString& windowClass, bool normal = true,
                      const QString& machine = {})
{
    return ClientWindow{
        .normal = normal, .mapped = true, .ownerClass = windowClass, .ownerPid = pid, .ownerMachine = machine};
}

RunningApplications::ClientWindows showing(std::vector<ClientWindow> windows)
{
    // The list is captured by value, so the function stays valid after the caller's vector is gone
    // and can be called repeatedly. The result always holds a value, even for an empty list, which
    // means "read, none open" and not "could not be read".
    return [windows] { return std::optional<std::vector<ClientWindow>>(windows); };
}

// The pointer refers into the vector passed in, so it is valid only while that vector lives
// unchanged. Null means no application has that pid.
const RunningApplication* withPid(const std::vector<RunningApplication>& running, std::int32_t pid)
{
    const auto found = std::find_if(running.begin(), running.end(),
                                    [pid](const RunningApplication& a) { return a.processIdentifier == pid; });
    return found == running.end() ? nullptr : &*found;
}

QString hostName()
{
    // The buffer is zeroed and one byte is held back from the call, so the text stays terminated
    // even if a long name is cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

}  // namespace

TEST(RunningApplications, AWindowsOwnerIsNamedByTheEntryItsClassOrProgramMatches)
{
    const FakeProcTree tree;
    const auto entry = [&](const std::string& id, const std::string& keys) {
        tree.write("applications/" + id, "[Desktop Entry]\nType=Application\n" + keys);
    };
    // Both this entry and the next could answer to the class "Notes"; pid 310 checks that the
    // StartupWMClass match comes before the id match.
    entry("org.example.Notes.desktop", "Name=Notes\nName[fr]=Bloc-notes\nIcon=notes\nStartupWMClass=Notes\n");
    entry("notes.desktop", "Name=Other notes\n");  // its id is the class too, but the class is claimed
    entry("gimp.desktop", "Name=GIMP\nExec=gimp-2.10 %U\n");
    entry("debian-xterm.desktop", "Name=XTerm\nExec=xterm\n");
    // The quoted path contains a space, so Exec must be split by its quoting rules: cutting at the
    // first space would give "/opt/Tool" instead of the program "tool".
    entry("tool-kit.desktop", "Name=Outil\nExec=\"/opt/Tool Kit/bin/tool\" --new-window %F\n");
    // The env command and its GDK_SCALE=2 assignment have to be skipped to reach atlas-viewer, the
    // real program.
    entry("org.example.Atlas.desktop", "Name=Atlas\nExec=env GDK_SCALE=2 atlas-viewer %F\n");
    entry("jeu.desktop", "Name=Jeu\nExec=java -jar /opt/jeu/jeu.jar\n");
    entry("python3.11.desktop", "Name=Python\nExec=/usr/bin/python3.11\nTerminal=true\n");

    struct Case {
        std::int32_t pid;
        const char* windowClass;
        const char* program;
        const char* id;    // expected identifier
        const char* name;  // expected name
        bool hasEntry;
    };
    const Case cases[] = {
        {310, "Notes", "/usr/bin/notes", "org.example.Notes.desktop", "Bloc-notes", true},    // StartupWMClass first
        {311, "Gimp", "/usr/bin/gimp-2.10", "gimp.desktop", "GIMP", true},                    // file id, any case
        {312, "XTerm", "/usr/bin/xterm", "debian-xterm.desktop", "XTerm", true},              // Exec program = class
        {313, "Main", "/opt/Tool Kit/bin/tool", "tool-kit.desktop", "Outil", true},           // = program's file name
        {314, "Atlas", "/usr/bin/atlas-viewer", "org.example.Atlas.desktop", "Atlas", true},  // after env
        // An entry that hands its program a file stands for that file; one run in a terminal owns no window.
        {315, "sun-awt-X11-XFramePeer", "/usr/lib/jvm/bin/java", "sun-awt-X11-XFramePeer", "sun-awt-X11-XFramePeer",
         false},
        {316, "Tk", "/usr/bin/python3.11", "Tk", "Tk", false},
        {317, "", "/usr/bin/xmessage", "xmessage", "xmessage", false},  // no class: the program's name
    };
    std::vector<ClientWindow> windows;
    for (const Case& c : cases) {
        // Each process leads its own group under parent 1, so none is folded into another and each
        // case keeps its own pid.
        addProcess(tree, c.pid, 1, c.pid, c.program);
        windows.push_back(windowOf(c.pid, QString::fromUtf8(c.windowClass)));
    }
    const auto running =
        RunningApplications(tree.roots(), DesktopEntries({tree.root() / "applications"}), showing(windows)).list();
    ASSERT_EQ(running.size(), std::size(cases));
    for (const Case& c : cases) {
        const RunningApplication* application = withPid(running, c.pid);
        ASSERT_TRUE(application) << c.pid;
        EXPECT_EQ(application->bundleIdentifier, QString::fromUtf8(c.id)) << c.pid;
        EXPECT_EQ(application->localizedName, QString::fromUtf8(c.name)) << c.pid;
        // bundleURL is set only when an entry matched. Otherwise the class, or the program's file
        // name if the class is empty, serves as both identifier and name.
        EXPECT_EQ(application->bundleURL.has_value(), c.hasEntry) << c.pid;
        EXPECT_TRUE(application->isRegular) << c.pid;
        EXPECT_TRUE(application->unit.empty()) << c.pid;
        EXPECT_EQ(application->executableURL, std::filesystem::path(c.program)) << c.pid;
    }
    // The dereference relies on the loop above, which ends the test if pid 310 is absent.
    EXPECT_EQ(withPid(running, 310)->icon, QStringLiteral("notes"));
}

// An owner is replaced by its parent only when both the program and the process group are the
// same: 210 becomes 200, while 410 differs from 400 by group and 510 from 500 by program. The
// parents 400 and 500 have no window and so are not listed.
TEST(RunningApplications, EachWindowsOwnerOfThisMachineIsOneApplicationAtTheTopOfItsGroup)
{
    const FakeProcTree tree;
    addProcess(tree, 200, 1, 200, "/usr/lib/web/web");
    addProcess(tree, 210, 200, 200, "/usr/lib/web/web");  // a process of the same program and group: the same one
    addProcess(tree, 300, 1, 300, "/usr/bin/panel");
    addProcess(tree, 400, 1, 400, "/usr/bin/term");
    addProcess(tree, 410, 400, 410, "/usr/bin/term");  // a group of its own
    addProcess(tree, 500, 1, 500, "/usr/bin/launcher");
    addProcess(tree, 510, 500, 500, "/usr/bin/viewer");  // another program
    addProcess(tree, 700, 1, 700, "/usr/sbin/cron");
    addProcess(tree, 800, 1, 800, "/usr/bin/clock");
    addProcess(tree, 900, 1, 900, "/usr/bin/xterm", "session-2.scope", TestAccounts::someoneElse());
    // The real host name is needed so that the Clock window, which names its machine, is
    // recognised as local.
    const QString host = hostName();
    const std::vector<ClientWindow> windows{
        windowOf(210, QStringLiteral("Web")),           // the browser's window, owned by another of its processes...
        windowOf(200, QStringLiteral("Web"), false),    // ...and a dialog of its own
        windowOf(300, QStringLiteral("Panel"), false),  // a dock alone
        windowOf(410, QStringLiteral("Term")),
        windowOf(510, QStringLiteral("Viewer")),
        windowOf(620, QStringLiteral("Gone")),                                               // ended since
        windowOf(std::nullopt, QStringLiteral("NoPid")),                                     // says no pid
        windowOf(700, QStringLiteral("Remote"), true, QStringLiteral("elsewhere.invalid")),  // another machine's pid
        windowOf(800, QStringLiteral("Clock"), true, host),
        windowOf(900, QStringLiteral("XTerm")),  // another account's program on the user's display
    };
    // No entries are given, and the owners are still listed: a window is enough, whereas a unit
    // needs an entry.
    const auto running = RunningApplications(tree.roots(), DesktopEntries(), showing(windows)).list();
    std::vector<std::pair<std::int32_t, bool>> seen;  // pid, regular
    for (const RunningApplication& application : running)
        seen.emplace_back(application.processIdentifier, application.isRegular);
    // Pids 200 and 210 share one record, regular because one of their windows is normal; the
    // dock's owner is listed but not regular. Results are in pid order, and 620, the window
    // without a pid, 700 and 900 are absent.
    EXPECT_EQ(seen, (std::vector<std::pair<std::int32_t, bool>>{
                        {200, true}, {300, false}, {410, true}, {510, true}, {800, true}}));

    // The browser's window is its application's, for the front-application reading too.
    FakeDesktopWindows active;
    // Pid 210 is not itself in the list, so the lookup has to climb the process tree to 200; this
    // is why it also takes the tree's roots.
    active.setActive(210);
    const auto front = DesktopWorkspace::frontmostApplication(active, running, tree.roots());
    ASSERT_TRUE(front);
    EXPECT_EQ(front->processIdentifier, 200);
}

TEST(RunningApplications, AUnitAndTheWindowsOfItsProcessesAreOneApplication)
{
    const FakeProcTree tree;
    tree.write("applications/org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n");
    tree.write("applications/debian-xterm.desktop", "[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\n");
    const std::string editorUnit = "user@1000.service/app.slice/app-gnome-org.example.Editor-77.scope";
    addProcess(tree, 80, 10, 80, "/usr/bin/editor", editorUnit);
    // This helper has another group and another program than 80, so only the shared unit can join
    // its window to the editor.
    addProcess(tree, 90, 80, 90, "/usr/lib/editor/helper", editorUnit);
    addProcess(tree, 120, 1, 120, "/usr/bin/xterm");
    const DesktopEntries entries({tree.root() / "applications"});

    // The xterm process is running but sits in a session scope, so without windows it is not seen.
    const auto unitsOnly = RunningApplications(tree.roots(), entries).list();
    ASSERT_EQ(unitsOnly.size(), 1u);
    EXPECT_EQ(unitsOnly[0].processIdentifier, 80);
    const std::vector<ClientWindow> windows{windowOf(80, QStringLiteral("Editor")),
                                            windowOf(90, QStringLiteral("Editor-helper")),
                                            windowOf(120, QStringLiteral("XTerm"))};
    const auto merged = RunningApplications(tree.roots(), entries, showing(windows)).list();
    ASSERT_EQ(merged.size(), 2u);
    // Equality with the units-only record shows that the windows of 80 and 90 changed nothing in
    // it, including the class "Editor-helper", which does not replace the entry's identity.
    EXPECT_EQ(merged[0], unitsOnly[0]);  // the unit's record, once
    EXPECT_EQ(merged[1].processIdentifier, 120);
    EXPECT_EQ(merged[1].bundleIdentifier, QStringLiteral("debian-xterm.desktop"));

    // Windows that cannot be read (no X display, Wayland) leave the units alone.
    const RunningApplications::ClientWindows unreadable = [] { return std::optional<std::vector<ClientWindow>>(); };
    // An empty optional means the windows could not be read, and the result equals that of a
    // reader given no window source.
    EXPECT_EQ(RunningApplications(tree.roots(), entries, unreadable).list(), unitsOnly);
}

// What a reading knows of the open applications: with the client windows read, an empty list is "none open"; without
// them only units can vouch for the list (a desktop that starts each application in its unit), and a list with no
// unit says nothing of what is open.
TEST(RunningApplications, AReadingSaysWhetherTheOpenApplicationsAreKnown)
{
    // The xterm process exists in every case that uses this tree, but it has neither an
    // application unit nor an entry, so it shows up only when a window names it.
    const FakeProcTree bare;
    addProcess(bare, 120, 1, 120, "/usr/bin/xterm");
    const FakeProcTree withUnit;
    withUnit.write("applications/org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n");
    addProcess(withUnit, 80, 10, 80, "/usr/bin/editor",
               "user@1000.service/app.slice/app-gnome-org.example.Editor-77.scope");
    const RunningApplications::ClientWindows unreadable = [] { return std::optional<std::vector<ClientWindow>>(); };
    struct Case {
        const char* name;
        const FakeProcTree* tree;
        RunningApplications::ClientWindows windows;
        std::vector<std::int32_t> pids;
        // windowsRead tells whether the window source gave a list. known is expected when windows
        // were read or a unit was found: "unread_units" is known through pid 80 alone, while
        // "unread_none" is not.
        bool windowsRead, known;
    };
    const Case cases[] = {
        {"read_none", &bare, showing({}), {}, true, true},
        {"read_some", &bare, showing({windowOf(120, QStringLiteral("XTerm"))}), {120}, true, true},
        {"unread_units", &withUnit, unreadable, {80}, false, true},
        {"unread_none", &bare, unreadable, {}, false, false},
        {"no_window_reader_none", &bare, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty ClientWindows, as in the last case, must behave like a source that fails to
        // read.
        const RunningApplications reader(c.tree->roots(), DesktopEntries({c.tree->root() / "applications"}), c.windows);
        const RunningApplications::Reading reading = reader.read();
        std::vector<std::int32_t> pids;
        for (const RunningApplication& application : reading.applications)
            pids.push_back(application.processIdentifier);
        EXPECT_EQ(pids, c.pids);
        EXPECT_EQ(reading.windowsRead, c.windowsRead);
        EXPECT_EQ(reading.isKnown(), c.known);
        // Both calls take their own reading of the same unchanged tree, so list() must agree with
        // the applications in read().
        EXPECT_EQ(reader.list(), reading.applications);
    }
}
