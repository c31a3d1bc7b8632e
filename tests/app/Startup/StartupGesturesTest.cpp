// Startup gestures: the checks every text passes, login items switched off and on over fixture autostart folders,
// administrator gestures through a recording pkexec and a fake user manager on a private bus, and the privileged
// program's steps over a fixture root.

#include "FakeCommandRunner.h"
#include "FakeSystemdManager.h"
#include "OrvanelLog.h"
#include "Startup/StartupGestures.h"
#include "Startup/StartupLoginItems.h"
#include "StartupFixtureRoot.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace StartupScanner;
using namespace Qt::StringLiterals;

namespace {

QString repeated(const QString& unit, int count) { return unit.repeated(count); }

// Matches on the start of the text, so callers can leave out a tail that varies, such as the
// wording of a system error. An earlier entry with the same prefix also satisfies it.
bool logged(const LogCapture& capture, std::string_view prefix)
{
    for (const LogEntry& entry : capture.entries())
        if (entry.text.starts_with(prefix)) return true;
    return false;
}

}  // namespace

TEST(StartupGestureChecks, TextsLabelsAndPaths)
{
    const QString accent = QStringLiteral("e\u0301");  // one character of two code points
    // The limit counts characters as a reader sees them: 1024 accents are 2048 UTF-16 units and
    // still pass, while 1025 fail. Straight double quotes, backslashes and line breaks are
    // refused, but a typographic apostrophe is accepted.
    const std::pair<QString, bool> scriptArgs[] = {
        {repeated("a", 1024), true},
        {repeated("a", 1025), false},
        {QString(), false},
        {repeated(accent, 1024), true},
        {repeated(accent, 1025), false},
        {"Mon \"app\"", false},
        {"C:\\app", false},
        {"a\nb", false},
        {"a\rb", false},
        {"/home/ana/Applications/L’app.AppImage", true},
    };
    for (const auto& [text, safe] : scriptArgs) EXPECT_EQ(isSafeAppleScriptArg(text), safe) << text.size();

    // The length limit covers the whole name, suffix included: 248 letters plus the 8 characters
    // of ".service" make 256 and pass. A backslash is allowed here, unlike in the script
    // arguments, because systemd escapes characters in unit names as \x2d.
    const std::pair<QString, bool> labels[] = {
        {repeated("a", 248) + ".service", true},
        {repeated("a", 249) + ".service", false},  // 257 characters
        {"", false},
        {"sync.service", true},
        {"getty@tty1.service", true},
        {"systemd-fsck@dev-disk-by\\x2duuid-1.service", true},
        {"a:b_c-d.e.timer", true},
        {"x.socket", true},
        {"x.path", true},
        {"x.mount", false},
        {"x.target", false},
        {"com.example.a", false},  // not a unit
        {"a b.service", false},
        {"a/b.service", false},
        {"l'app.service", false},
        {"exemplé.service", false},
        {".service", false},
        {"x.service\n", false},    // the end is the end of the text, not of a line
        {"--now.service", false},  // would read as an option
    };
    for (const auto& [label, safe] : labels) EXPECT_EQ(isSafeLabel(label), safe) << label.toStdString();

    // Paths are judged as text: a ".." or a doubled slash is refused even where it would resolve
    // to an accepted file. The file must sit directly in one of the two /etc/systemd folders, so a
    // link inside a .wants folder does not qualify.
    const std::pair<QString, bool> unitFiles[] = {
        {"/etc/systemd/system/old.service", true},
        {"/etc/systemd/user/old.timer", true},
        {"/etc/systemd/system/../system/old.service", false},
        {"/etc/systemd/system//old.service", false},
        {"/etc/systemd/system/multi-user.target.wants/old.service", false},
        {"/etc/systemd/system/old.conf", false},
        {"/usr/lib/systemd/system/old.service", false},  // a package's: never
        {"/lib/systemd/system/old.service", false},
        {"/etc/systemd/systemX/old.service", false},
        {"/etc/systemd/system/", false},
    };
    for (const auto& [path, removable] : unitFiles)
        EXPECT_EQ(isRemovablePlistPath(path), removable) << path.toStdString();
}

namespace {

// Member order matters: base is computed from root, and the later members from base, so moving one
// up would read a member that is not yet built. Being first, root is also destroyed last, after
// the store that lives under it.
struct LoginFixture {
    QTemporaryDir root;
    fs::path base = root.path().toStdString();
    fs::path user = base / "config/autostart";
    Defaults defaults{Defaults::kStandardSuite, base / "defaults"};
    QString program = QString::fromStdString((base / "tool").string());

    // The folder has to exist first because ofstream does not create parent folders. The tool is a
    // real file, without execute permission, so that a listing does not prune its remembered item
    // as belonging to a missing program.
    LoginFixture()
    {
        fs::create_directories(user);
        std::ofstream(base / "tool") << "#!/bin/sh\n";
    }
    // Built afresh on each call, with one folder set and the other three fields left empty, so no
    // autostart folder of the machine running the tests is passed in.
    AutostartEntries autostart() const { return AutostartEntries({user, {}, {}, {}}); }
    // Opening the stream truncates a file of the same name, so a second call replaces the entry.
    // The temporary stream closes at the end of the statement, which leaves the file complete for
    // the next read. The command is written unquoted, so it should hold no spaces.
    void entry(const std::string& file, const std::string& name, const QString& exec) const
    {
        std::ofstream(user / file) << "[Desktop Entry]\nName=" << name << "\nExec=" << exec.toStdString() << "\n";
    }
    // Cuts each entry down to name and disabled state, so tests can compare the whole list
    // exactly. Calling it can change the store, since a listing prunes remembered items whose
    // program is gone; check the store first when that matters.
    std::vector<std::pair<QString, bool>> listed()
    {
        std::vector<std::pair<QString, bool>> out;
        for (const StartupEntry& e : loginItems(defaults, autostart())) out.emplace_back(e.name, e.disabled);
        return out;
    }
};

}  // namespace

// Goes full circle: active, switched off with its name and path remembered, then active again with
// nothing remembered. The steps use ASSERT because each one starts from the state the previous one
// left.
TEST(StartupLoginGestures, RemoveThenAddRestoresTheItemAndClearsTheStore)
{
    LoginFixture f;
    f.entry("tool.desktop", "Tool", f.program);
    ASSERT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", false}}));

    ASSERT_TRUE(removeLoginItem(f.defaults, QStringLiteral("Tool"), f.program, f.autostart()));
    EXPECT_EQ(StartupLoginStore::disabled(f.defaults), (std::vector<std::pair<QString, QString>>{{"Tool", f.program}}));
    // Exactly one row is expected, now marked disabled. A listing that showed the item twice, once
    // from the folder and once from the store, would fail here.
    EXPECT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", true}}));

    ASSERT_TRUE(addLoginItem(f.defaults, QStringLiteral("Tool"), f.program, f.autostart()));
    EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
    EXPECT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", false}}));
}

TEST(StartupLoginGestures, RemovalsThatRecordNothing)
{
    LoginFixture f;
    // Three ways of having no usable program path: the literal text "missing value", an empty
    // string and no value at all. Removal succeeds for each, but there is nothing that could be
    // restored later, so nothing is remembered.
    const std::optional<QString> paths[] = {QStringLiteral("missing value"), QString(), std::nullopt};
    for (const auto& path : paths) {
        // Written again on each pass, so that each path form starts from an active entry and not
        // from what the previous removal left.
        f.entry("gone.desktop", "Gone", QStringLiteral("no-such-program-here"));
        EXPECT_TRUE(removeLoginItem(f.defaults, QStringLiteral("Gone"), path, f.autostart()));
        // Read before any listing: a listing prunes remembered items whose program is gone, which would hide a
        // "missing value" remembered by mistake.
        EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty()) << path.value_or(u"<none>"_s).toStdString();
        // Stricter than the empty list above: the key itself must be absent, not present with an
        // empty value.
        EXPECT_FALSE(f.defaults.contains(StartupLoginStore::kKey));
        EXPECT_TRUE(f.listed().empty());
    }

    LogCapture capture;
    // The name and path are both acceptable here but no such item exists, which is logged as an
    // error. The next two calls fail the text checks instead, one on the name and one on the path,
    // and are logged as refusals that quote the offending text.
    EXPECT_FALSE(removeLoginItem(f.defaults, QStringLiteral("Nobody"), f.program, f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] remove login item error: "));
    EXPECT_FALSE(removeLoginItem(f.defaults, QStringLiteral("Bad\"name"), f.program, f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] remove login item refused (nom non sûr): Bad\"name"));
    EXPECT_FALSE(addLoginItem(f.defaults, QStringLiteral("Tool"), QStringLiteral("/opt/a\\b"), f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] add login item refused (chemin non sûr): /opt/a\\b"));
    EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
    // The one file counted is gone.desktop from the loop, so switching an item off leaves its
    // desktop file in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.user), fs::directory_iterator()), 1);  // nothing written
}

namespace {

// Neither path needs to exist, because the fake runner records the commands instead of starting
// them.
const std::string kPkexec = "/fixture/bin/pkexec";
const std::string kHelper = "/fixture/libexec/orvanel-startup-admin";

// Builds an entry that passes the administrator checks as it stands, so a test can spoil one field
// and know what caused the refusal. The orphan flag keeps its default, which leaves the entry
// unfit for removal until a test sets it.
StartupEntry machineItem(StartupEntry::Kind kind, const QString& label, const QString& plist)
{
    StartupEntry entry;
    entry.kind = kind;
    entry.owner = StartupEntry::Owner::root;
    entry.risk = StartupEntry::Risk::caution;
    entry.needsAuth = true;
    entry.label = label;
    entry.plistPath = plist;
    return entry;
}

// Stands in for the administrator's side of a gesture. The routes it hands out point to its own
// runner, so the fixture must outlive them.
struct AdminFixture {
    FakeCommandRunner runner;
    std::shared_ptr<SystemdManager> userManager;
    // Made anew for each gesture, so a change to userManager between two calls takes effect on the
    // next one. A null manager means there is no session to update.
    StartupScanner::AdminRoute route()
    {
        StartupScanner::AdminRoute r;
        r.runner = &runner;
        r.pkexec = QString::fromStdString(kPkexec);
        r.helper = QString::fromStdString(kHelper);
        r.userManager = userManager;
        return r;
    }
    std::vector<std::vector<std::string>> sent() const
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : runner.calls()) out.push_back(call.argv);
        return out;
    }
    // Tests give just the helper's own arguments; the two program paths are put in front here. One
    // answer serves repeated identical calls, and a later answer for the same arguments takes
    // over: the user unit test disables twice on one success, then registers status 1 for the same
    // command.
    void answer(std::vector<std::string> tail, int status = 0)
    {
        tail.insert(tail.begin(), {kPkexec, kHelper});
        runner.reply(std::move(tail), "", status);
    }
};

}  // namespace

TEST(StartupAdminGestures, ADaemonIsSwitchedByOnePkexecCall)
{
    AdminFixture f;
    const StartupEntry daemon =
        machineItem(StartupEntry::Kind::daemon, "postgresql.service", "/usr/lib/systemd/system/postgresql.service");
    f.answer({"disable", "daemon", "postgresql.service"});
    f.answer({"enable", "daemon", "postgresql.service"});

    EXPECT_TRUE(setRootEnabled(daemon, false, f.route()));
    EXPECT_TRUE(setRootEnabled(StartupEntry(daemon), true, f.route()));
    EXPECT_EQ(f.sent(), (std::vector<std::vector<std::string>>{
                            {kPkexec, kHelper, "disable", "daemon", "postgresql.service"},
                            {kPkexec, kHelper, "enable", "daemon", "postgresql.service"},
                        }));
    // Three minutes: pkexec waits while a person types a password, so a limit suited to ordinary
    // commands would cut the prompt short.
    EXPECT_EQ(f.runner.calls()[0].timeout, std::chrono::milliseconds(180'000));

    // A refusal from the privileged side (or a cancelled password) is a failure, logged.
    LogCapture capture;
    // 126 is the status pkexec gives when the password dialog is dismissed. This answer replaces
    // the success registered above for the same arguments.
    f.answer({"enable", "daemon", "postgresql.service"}, 126);
    EXPECT_FALSE(setRootEnabled(daemon, true, f.route()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] admin cut error: "));
}

// Such a unit takes two steps: the privileged program changes it for all users, then the session's
// own manager is told over the bus. The gesture succeeds when both do, and the second step is not
// tried if the first fails.
TEST(StartupAdminGestures, AUserUnitOfTheMachineIsSwitchedForEveryoneThenInThisSession)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    AdminFixture f;
    f.userManager = bus.manager();
    const StartupEntry agent =
        machineItem(StartupEntry::Kind::systemService, "audio.service", "/usr/lib/systemd/user/audio.service");
    f.answer({"disable", "agent", "audio.service"});
    f.answer({"enable", "agent", "audio.service"});

    EXPECT_TRUE(setRootEnabled(agent, false, f.route()));
    // The order counts: the unit files change first, the reload makes the manager see the change,
    // and then the running unit is stopped.
    EXPECT_THAT(bus.fake().calls(),
                testing::ElementsAre("DisableUnitFiles audio.service", "Reload", "StopUnit audio.service replace"));
    EXPECT_TRUE(setRootEnabled(agent, true, f.route()));
    // The fake keeps its whole history, so the three wildcards are the calls of the disable above.
    // Enabling adds two calls, and EnableUnitFiles is not among them.
    EXPECT_THAT(bus.fake().calls(),
                testing::ElementsAre(testing::_, testing::_, testing::_, "Reload", "StartUnit audio.service replace"));

    // The machine-wide step done but this session's refused: not done, and said.
    LogCapture capture;
    // Refuses StopUnit alone. The pkexec answer registered for the first disable still applies, so
    // the failure can come from nothing but the session step.
    bus.fake().set({.refuse = {{u"StopUnit"_s, u"Access denied"_s}}});
    EXPECT_FALSE(setRootEnabled(agent, false, f.route()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] admin cut error: audio.service : Access denied"));

    // Refused on the privileged side: this session is not touched.
    const std::size_t before = bus.fake().calls().size();
    f.answer({"disable", "agent", "audio.service"}, 1);
    EXPECT_FALSE(setRootEnabled(agent, false, f.route()));
    EXPECT_EQ(bus.fake().calls().size(), before);

    // No manager in this session: the machine-wide step is the whole gesture.
    f.answer({"disable", "agent", "audio.service"});
    // The route built on the next line picks this up and carries no manager.
    f.userManager = nullptr;
    EXPECT_TRUE(setRootEnabled(agent, false, f.route()));
}

TEST(StartupAdminGestures, RefusedEntriesNeverReachPkexec)
{
    AdminFixture f;
    const QString unitFile = QStringLiteral("/etc/systemd/system/old.service");
    StartupEntry noRights = machineItem(StartupEntry::Kind::daemon, "old.service", unitFile);
    noRights.needsAuth = false;
    StartupEntry never = machineItem(StartupEntry::Kind::daemon, "old.service", unitFile);
    never.risk = StartupEntry::Risk::never;
    StartupEntry spaced = machineItem(StartupEntry::Kind::daemon, "old service.service", unitFile);
    StartupEntry notAUnit = machineItem(StartupEntry::Kind::daemon, "old.mount", unitFile);
    StartupEntry remoteAccess = machineItem(StartupEntry::Kind::daemon, "ssh.service", unitFile);
    StartupEntry ours = machineItem(StartupEntry::Kind::daemon, "orvanel-agent.service", unitFile);
    for (const StartupEntry& entry : {noRights, never, spaced, notAUnit, remoteAccess, ours}) {
        EXPECT_FALSE(setRootEnabled(entry, false, f.route()));
        // The copy is marked as an orphan so that removal is refused for the entry's own trait and
        // not merely because the unit is still alive.
        StartupEntry dead = entry;
        dead.orphan = true;
        EXPECT_FALSE(removeRootLeftover(dead, f.route()));
    }
    StartupEntry alive = machineItem(StartupEntry::Kind::daemon, "old.service", unitFile);
    EXPECT_FALSE(removeRootLeftover(alive, f.route()));  // not an orphan
    // The label is good in all four cases and the path is wrong: a package's folder, a "..", a
    // file named after another unit, and a folder outside systemd's.
    for (const QString& bad :
         {QStringLiteral("/usr/lib/systemd/system/old.service"), QStringLiteral("/etc/systemd/system/../old.service"),
          QStringLiteral("/etc/systemd/system/other.service"), QStringLiteral("/tmp/old.service")}) {
        StartupEntry dead = machineItem(StartupEntry::Kind::daemon, "old.service", bad);
        dead.orphan = true;
        EXPECT_FALSE(removeRootLeftover(dead, f.route())) << bad.toStdString();
    }
    // This is what proves the refusals came early. No answer was registered, so a command that did
    // reach the runner would also have failed and returned false above.
    EXPECT_TRUE(f.runner.calls().empty());

    LogCapture capture;
    StartupScanner::AdminRoute noPkexec = f.route();
    // With no path given, pkexec is looked up in PATH, which is pointed at a missing folder so
    // that a copy installed on the test machine is not found.
    noPkexec.pkexec.clear();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent-folder");
    EXPECT_FALSE(setRootEnabled(machineItem(StartupEntry::Kind::daemon, "old.service", unitFile), false, noPkexec));
    // Restored before the remaining checks, because the environment belongs to the whole process
    // and later tests share it.
    qputenv("PATH", path);
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] admin cut error: "));
    EXPECT_TRUE(f.runner.calls().empty());
}

// The helper receives both the label and the full path, and can so check one against the other. A
// machine unit leaves the session's bus alone, while a user unit is followed by one reload and no
// StopUnit.
TEST(StartupAdminGestures, ADeadUnitIsRemovedByItsFileInTheAdministratorsFolder)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    AdminFixture f;
    f.userManager = bus.manager();
    StartupEntry daemon = machineItem(StartupEntry::Kind::daemon, "old.service", "/etc/systemd/system/old.service");
    daemon.orphan = true;
    StartupEntry agent =
        machineItem(StartupEntry::Kind::systemService, "tray.service", "/etc/systemd/user/tray.service");
    agent.orphan = true;
    f.answer({"remove-leftover", "daemon", "old.service", "/etc/systemd/system/old.service"});
    f.answer({"remove-leftover", "agent", "tray.service", "/etc/systemd/user/tray.service"});

    EXPECT_TRUE(removeRootLeftover(daemon, f.route()));
    EXPECT_TRUE(bus.fake().calls().empty());  // the machine's manager is reloaded by the privileged program
    EXPECT_TRUE(removeRootLeftover(agent, f.route()));
    EXPECT_THAT(bus.fake().calls(), testing::ElementsAre("Reload"));  // this session forgets the user unit
    EXPECT_EQ(f.sent().size(), 2u);

    f.answer({"remove-leftover", "daemon", "old.service", "/etc/systemd/system/old.service"}, 1);
    EXPECT_FALSE(removeRootLeftover(daemon, f.route()));
}

namespace {

// The status starts at -1, a value apart from the 0, 1 and 2 that the tests expect from the
// program.
struct HelperRun {
    int status = -1;
    QStringList report;
    std::vector<std::vector<std::string>> systemctl;
};

// Runs the privileged program's steps inside the test process, with its file access confined to
// root: an argument such as /etc/systemd/system/old.service means that path below root. The uid is
// the caller's identity, empty when it is missing. Pass a new runner for each run, since its
// history is copied whole.
HelperRun runHelper(FakeCommandRunner& runner, const fs::path& root, const QStringList& arguments,
                    std::optional<QString> uid = QStringLiteral("1000"))
{
    HelperRun run;
    run.status = StartupAdmin::run(arguments, uid, root, runner, run.report);
    for (const auto& call : runner.calls()) run.systemctl.push_back(call.argv);
    return run;
}

const std::string kSystemctl = StartupAdmin::kSystemctl;

}  // namespace

// A machine unit is switched with --now, so it also starts or stops at once. A user unit is
// switched with --global, which changes the setting for all users but touches no running session;
// that part is left to the caller's session manager.
TEST(StartupAdminProgram, EnableAndDisableRunSystemctlByArgv)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    struct Case {
        QStringList arguments;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {{"enable", "daemon", "postgresql.service"}, {kSystemctl, "enable", "--now", "postgresql.service"}},
        {{"disable", "daemon", "getty@tty1.service"}, {kSystemctl, "disable", "--now", "getty@tty1.service"}},
        {{"enable", "agent", "audio.service"}, {kSystemctl, "--global", "enable", "audio.service"}},
        {{"disable", "agent", "audio.socket"}, {kSystemctl, "--global", "disable", "audio.socket"}},
    };
    for (const Case& c : cases) {
        FakeCommandRunner runner;
        runner.reply(c.argv, "");
        const HelperRun run = runHelper(runner, root, c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.systemctl, std::vector<std::vector<std::string>>{c.argv});
        // ASSERT guards the index on the next line, which would be out of range on an empty
        // report.
        ASSERT_EQ(run.report.size(), 1);
        EXPECT_TRUE(run.report[0].endsWith(u": ok")) << run.report[0].toStdString();

        FakeCommandRunner failing;  // systemctl answers with a failure, or cannot start at all
        failing.reply(c.argv, "", 1);
        EXPECT_EQ(runHelper(failing, root, c.arguments).status, 1);
        // A runner with no registered answer plays the command that cannot start. It gives status
        // 1, the same as a failing systemctl and distinct from the 2 used for refused arguments.
        FakeCommandRunner missing;
        EXPECT_EQ(runHelper(missing, root, c.arguments).status, 1);
    }
}

TEST(StartupAdminProgram, ALeftoverIsDisabledUnlinkedAndItsManagerReloaded)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    fs::create_directories(root / "etc/systemd/system");
    fs::create_directories(root / "etc/systemd/user");
    // The link's target is placed outside the systemd folders, so the test can tell removing the
    // link from following it and deleting the file behind it.
    std::ofstream(root / "opt-old.service") << "keep me";
    fs::create_symlink(root / "opt-old.service", root / "etc/systemd/system/old.service");
    std::ofstream(root / "etc/systemd/user/tray.service") << "[Service]\n";

    FakeCommandRunner runner;  // disable fails (it may be gone already) and does not count
    runner.reply({kSystemctl, "daemon-reload"}, "");
    HelperRun run =
        runHelper(runner, root, {"remove-leftover", "daemon", "old.service", "/etc/systemd/system/old.service"});
    EXPECT_EQ(run.status, 0);
    // Disabling comes first because systemctl needs the unit file to know which links to drop. The
    // reload comes last, so that the manager notices the file has gone.
    EXPECT_EQ(run.systemctl, (std::vector<std::vector<std::string>>{{kSystemctl, "disable", "--now", "old.service"},
                                                                    {kSystemctl, "daemon-reload"}}));
    // symlink_status looks at the link itself. A plain exists would follow it and miss a link left
    // dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "etc/systemd/system/old.service")));
    EXPECT_TRUE(fs::exists(root / "opt-old.service"));  // a link goes; its target stays

    // Already gone counts as removed; a manager that does not reload is a failure.
    FakeCommandRunner noReload;
    // The first run already removed the file and this runner answers nothing, so the failed reload
    // alone accounts for the 1.
    EXPECT_EQ(runHelper(noReload, root, {"remove-leftover", "daemon", "old.service", "/etc/systemd/system/old.service"})
                  .status,
              1);

    FakeCommandRunner users;
    run = runHelper(users, root, {"remove-leftover", "agent", "tray.service", "/etc/systemd/user/tray.service"});
    EXPECT_EQ(run.status, 0);
    // No daemon-reload follows for a user unit. The disable also fails here, as no answer is
    // registered, yet the status stays 0 once the file is unlinked.
    EXPECT_EQ(run.systemctl,
              (std::vector<std::vector<std::string>>{{kSystemctl, "--global", "disable", "tray.service"}}));
    EXPECT_FALSE(fs::exists(root / "etc/systemd/user/tray.service"));
}

// Status 2 means refused before acting: no systemctl call and no file touched. The unit file is
// really there, so a removal let through by mistake would show at the end.
TEST(StartupAdminProgram, RefusesBadArgumentsAndAMissingCallerWithNothingDone)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    fs::create_directories(root / "etc/systemd/system");
    std::ofstream(root / "etc/systemd/system/old.service") << "x";
    const QString file = QStringLiteral("/etc/systemd/system/old.service");
    // Covers the action, the scope, the label, the path and the number of arguments, which must be
    // exact: one too many is refused like one too few. The label and the file name must also
    // agree, as must the scope and the folder.
    const QStringList refused[] = {
        {"remove-leftover", "daemon", "old service.service", file},
        {"remove-leftover", "daemon", "old.service", "/etc/systemd/system/../system/old.service"},
        {"remove-leftover", "daemon", "old.service", "/etc/passwd"},
        {"remove-leftover", "daemon", "old.service", "/usr/lib/systemd/system/old.service"},
        {"remove-leftover", "daemon", "old.service", "/etc/systemd/system/other.service"},
        {"remove-leftover", "agent", "old.service", file},  // a user unit of the machine lies elsewhere
        {"remove-leftover", "daemon", "old.service", ""},
        {"remove-leftover", "daemon", "old.service"},
        {"wipe", "daemon", "old.service"},
        {"disable", "user", "old.service"},
        {"disable", "daemon", "old.mount"},
        {"disable", "daemon", "--now"},
        {"disable", "daemon", "old.service; rm -rf /"},
        {"disable", "daemon", "old.service", "extra"},
        {"disable", "daemon"},
    };
    for (const QStringList& arguments : refused) {
        FakeCommandRunner runner;
        const HelperRun run = runHelper(runner, root, arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.systemctl.empty());
    }
    // The arguments are valid this time, so the refusal rests on the caller's uid alone: once
    // missing, once not a plain number.
    for (const std::optional<QString>& uid : {std::optional<QString>(), std::optional(QStringLiteral("0; rm"))}) {
        FakeCommandRunner runner;
        EXPECT_EQ(runHelper(runner, root, {"remove-leftover", "daemon", "old.service", file}, uid).status, 2);
        EXPECT_TRUE(runner.calls().empty());
    }
    // Checked once after all the runs, so it covers the refused arguments and the refused callers
    // together.
    EXPECT_TRUE(fs::exists(root / "etc/systemd/system/old.service"));
}
