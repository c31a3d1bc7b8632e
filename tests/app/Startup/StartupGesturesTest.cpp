// Startup gestures: the checks every text passes, login items switched off and on over fixture autostart folders,
// administrator gestures through a recording pkexec, and the privileged program's steps over a fixture root.

#include "FakeCommandRunner.h"
#include "OrvanelLog.h"
#include "Startup/StartupGestures.h"
#include "Startup/StartupLoginItems.h"
#include "StartupFixtureRoot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace StartupScanner;

namespace {

QString repeated(const QString& unit, int count) { return unit.repeated(count); }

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
        {"/Applications/L’app.app", true},
    };
    for (const auto& [text, safe] : scriptArgs) EXPECT_EQ(isSafeAppleScriptArg(text), safe) << text.size();

    const std::pair<QString, bool> labels[] = {
        {repeated("a", 256), true}, {repeated("a", 257), false}, {"", false},          {"com.example.a_b-c", true},
        {"com.example a", false},   {"com/example", false},      {"com.l'app", false}, {"com.exemplé", false},
    };
    for (const auto& [label, safe] : labels) EXPECT_EQ(isSafeLabel(label), safe) << label.toStdString();

    const std::pair<QString, bool> plists[] = {
        {"/Library/LaunchDaemons/com.a.plist", true},   {"/Library/LaunchAgents/com.a.plist", true},
        {"/Library/LaunchAgents/l'app.plist", true},    {"/Library/LaunchDaemons/../x.plist", false},
        {"/Library/LaunchDaemons//com.a.plist", false}, {"/Library/LaunchDaemons/com.a.txt", false},
        {"/etc/LaunchDaemons/com.a.plist", false},      {"/Library/LaunchDaemonsX/com.a.plist", false},
    };
    for (const auto& [path, removable] : plists) EXPECT_EQ(isRemovablePlistPath(path), removable) << path.toStdString();

    const std::pair<QString, bool> helpers[] = {
        {"/Library/PrivilegedHelperTools/com.a.helper", true},
        {"/Library/PrivilegedHelperTools/sub/com.a", false},
        {"/Library/PrivilegedHelperTools/com a", false},
        {"/Library/PrivilegedHelperTools/..", false},
        {"/Library/PrivilegedHelperTools//com.a", false},
        {"/usr/local/bin/com.a", false},
        {"/Library/PrivilegedHelperTools/", false},
    };
    for (const auto& [path, removable] : helpers)
        EXPECT_EQ(isRemovableHelperPath(path), removable) << path.toStdString();
}

namespace {

struct LoginFixture {
    QTemporaryDir root;
    fs::path base = root.path().toStdString();
    fs::path user = base / "config/autostart";
    Defaults defaults{Defaults::kStandardSuite, base / "defaults"};
    QString program = QString::fromStdString((base / "tool").string());

    LoginFixture()
    {
        fs::create_directories(user);
        std::ofstream(base / "tool") << "#!/bin/sh\n";
    }
    AutostartEntries autostart() const { return AutostartEntries({user, {}, {}, {}}); }
    void entry(const std::string& file, const std::string& name, const QString& exec) const
    {
        std::ofstream(user / file) << "[Desktop Entry]\nName=" << name << "\nExec=" << exec.toStdString() << "\n";
    }
    std::vector<std::pair<QString, bool>> listed()
    {
        std::vector<std::pair<QString, bool>> out;
        for (const StartupEntry& e : loginItems(defaults, autostart())) out.emplace_back(e.name, e.disabled);
        return out;
    }
};

}  // namespace

TEST(StartupLoginGestures, RemoveThenAddRestoresTheItemAndClearsTheStore)
{
    LoginFixture f;
    f.entry("tool.desktop", "Tool", f.program);
    ASSERT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", false}}));

    ASSERT_TRUE(removeLoginItem(f.defaults, QStringLiteral("Tool"), f.program, f.autostart()));
    EXPECT_EQ(StartupLoginStore::disabled(f.defaults), (std::vector<std::pair<QString, QString>>{{"Tool", f.program}}));
    EXPECT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", true}}));

    ASSERT_TRUE(addLoginItem(f.defaults, QStringLiteral("Tool"), f.program, f.autostart()));
    EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
    EXPECT_EQ(f.listed(), (std::vector<std::pair<QString, bool>>{{"Tool", false}}));
}

TEST(StartupLoginGestures, RemovalsThatRecordNothing)
{
    LoginFixture f;
    const std::optional<QString> paths[] = {QStringLiteral("missing value"), QString(), std::nullopt};
    for (const auto& path : paths) {
        f.entry("gone.desktop", "Gone", QStringLiteral("no-such-program-here"));
        EXPECT_TRUE(removeLoginItem(f.defaults, QStringLiteral("Gone"), path, f.autostart()));
        EXPECT_TRUE(f.listed().empty());
        EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
    }

    LogCapture capture;
    EXPECT_FALSE(removeLoginItem(f.defaults, QStringLiteral("Nobody"), f.program, f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] remove login item error: "));
    EXPECT_FALSE(removeLoginItem(f.defaults, QStringLiteral("Bad\"name"), f.program, f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] remove login item refused (nom non sûr): Bad\"name"));
    EXPECT_FALSE(addLoginItem(f.defaults, QStringLiteral("Tool"), QStringLiteral("/opt/a\\b"), f.autostart()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] add login item refused (chemin non sûr): /opt/a\\b"));
    EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(f.user), fs::directory_iterator()), 1);  // nothing written
}

namespace {

const std::string kPkexec = "/fixture/bin/pkexec";
const std::string kHelper = "/fixture/libexec/orvanel-startup-admin";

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

struct AdminFixture {
    StartupFixtureRoot machine;
    FakeCommandRunner runner;
    StartupScanner::AdminRoute route()
    {
        StartupScanner::AdminRoute r;
        r.runner = &runner;
        r.pkexec = QString::fromStdString(kPkexec);
        r.helper = QString::fromStdString(kHelper);
        r.places = machine.places();
        return r;
    }
    std::vector<std::vector<std::string>> sent() const
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& call : runner.calls()) out.push_back(call.argv);
        return out;
    }
    void answer(std::vector<std::string> tail, int status = 0)
    {
        tail.insert(tail.begin(), {kPkexec, kHelper});
        runner.reply(std::move(tail), "", status);
    }
};

}  // namespace

TEST(StartupAdminGestures, EnableAndDisableSendOneArgvPerGesture)
{
    AdminFixture f;
    const StartupEntry daemon =
        machineItem(StartupEntry::Kind::daemon, "com.example.d", "/Library/LaunchDaemons/com.example.d.plist");
    const StartupEntry agent =
        machineItem(StartupEntry::Kind::systemService, "com.example.a", "/Library/LaunchAgents/l'app a.plist");
    f.answer({"disable", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist"});
    f.answer({"enable", "agent", "com.example.a", "/Library/LaunchAgents/l'app a.plist"});

    EXPECT_TRUE(setRootEnabled(daemon, false, f.route()));
    EXPECT_TRUE(setRootEnabled(agent, true, f.route()));
    EXPECT_EQ(
        f.sent(),
        (std::vector<std::vector<std::string>>{
            {kPkexec, kHelper, "disable", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist"},
            {kPkexec, kHelper, "enable", "agent", "com.example.a", "/Library/LaunchAgents/l'app a.plist"},
        }));
    EXPECT_EQ(f.runner.calls()[0].timeout, std::chrono::milliseconds(120'000));

    // A refusal from the privileged side (or a cancelled password) is a failure, logged.
    LogCapture capture;
    f.answer({"enable", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist"}, 126);
    EXPECT_FALSE(setRootEnabled(daemon, true, f.route()));
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] admin cut error: "));
}

TEST(StartupAdminGestures, RefusedEntriesNeverReachPkexec)
{
    AdminFixture f;
    const QString plist = QStringLiteral("/Library/LaunchDaemons/com.example.d.plist");
    StartupEntry noRights = machineItem(StartupEntry::Kind::daemon, "com.example.d", plist);
    noRights.needsAuth = false;
    StartupEntry vital = machineItem(StartupEntry::Kind::daemon, "com.example.vpn-remote", plist);
    vital.risk = StartupEntry::Risk::never;
    StartupEntry spaced = machineItem(StartupEntry::Kind::daemon, "com.example d", plist);
    StartupEntry longLabel = machineItem(StartupEntry::Kind::daemon, QString(257, u'a'), plist);
    for (const StartupEntry& entry : {noRights, vital, spaced, longLabel}) {
        EXPECT_FALSE(setRootEnabled(entry, false, f.route()));
        StartupEntry dead = entry;
        dead.orphan = true;
        EXPECT_FALSE(removeRootLeftover(dead, f.route()));
    }
    StartupEntry alive = machineItem(StartupEntry::Kind::daemon, "com.example.d", plist);
    EXPECT_FALSE(removeRootLeftover(alive, f.route()));  // not an orphan
    for (const QString& bad : {QStringLiteral("/Library/LaunchDaemons/../x.plist"), QStringLiteral("/tmp/x.plist")}) {
        StartupEntry dead = machineItem(StartupEntry::Kind::daemon, "com.example.d", bad);
        dead.orphan = true;
        EXPECT_FALSE(removeRootLeftover(dead, f.route()));
    }
    EXPECT_TRUE(f.runner.calls().empty());

    LogCapture capture;
    StartupScanner::AdminRoute noPkexec = f.route();
    noPkexec.pkexec.clear();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent-folder");
    EXPECT_FALSE(setRootEnabled(machineItem(StartupEntry::Kind::daemon, "com.example.d", plist), false, noPkexec));
    qputenv("PATH", path);
    EXPECT_TRUE(logged(capture, "[Orvanel][Startup] admin cut error: "));
    EXPECT_TRUE(f.runner.calls().empty());
}

TEST(StartupAdminGestures, ALeftoverKeepsAHelperThatIsStillDeclared)
{
    AdminFixture f;
    const QString plist = QStringLiteral("/Library/LaunchDaemons/com.example.helper.plist");
    StartupEntry leftover = machineItem(StartupEntry::Kind::daemon, "com.example.helper", plist);
    leftover.orphan = true;
    leftover.programPath = QStringLiteral("/Library/PrivilegedHelperTools/com.example.helper");
    f.answer({"remove-leftover", "daemon", "com.example.helper", plist.toStdString(),
              "/Library/PrivilegedHelperTools/com.example.helper"});
    f.answer({"remove-leftover", "daemon", "com.example.helper", plist.toStdString()});

    EXPECT_TRUE(removeRootLeftover(leftover, f.route()));
    f.machine.addApp("Example.app", "<key>SMPrivilegedExecutables</key><dict><key>com.example.helper</key>"
                                    "<string>anchor</string></dict>");
    EXPECT_TRUE(removeRootLeftover(leftover, f.route()));
    const auto sent = f.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 7u);  // the helper goes with its property list
    EXPECT_EQ(sent[1].size(), 6u);  // still declared: the property list only
}

namespace {

struct HelperRun {
    int status = -1;
    QStringList report;
    std::vector<std::vector<std::string>> launchctl;
};

HelperRun runHelper(FakeCommandRunner& runner, const fs::path& root, const QStringList& arguments,
                    std::optional<QString> uid = QStringLiteral("1000"))
{
    HelperRun run;
    run.status = StartupAdmin::run(arguments, uid, root, runner, run.report);
    for (const auto& call : runner.calls()) run.launchctl.push_back(call.argv);
    return run;
}

}  // namespace

TEST(StartupAdminProgram, StepsOfEachVerb)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    const std::string lc = StartupAdmin::kLaunchctl;
    const QString plist = QStringLiteral("/Library/LaunchAgents/com.example.a.plist");

    {
        FakeCommandRunner runner;
        runner.reply({lc, "disable", "gui/1000/com.example.a"}, "");
        runner.reply({lc, "bootout", "gui/1000/com.example.a"}, "", 5);  // already stopped: fine
        const HelperRun run = runHelper(runner, root, {"disable", "agent", "com.example.a", plist});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.launchctl.size(), 2u);
    }
    {
        FakeCommandRunner runner;  // no launchctl on this machine: the disable step fails
        const HelperRun run = runHelper(runner, root, {"disable", "daemon", "com.example.d", ""});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.launchctl, (std::vector<std::vector<std::string>>{{lc, "disable", "system/com.example.d"}}));
    }
    {
        FakeCommandRunner runner;
        runner.reply({lc, "enable", "system/com.example.d"}, "");
        runner.reply({lc, "bootstrap", "system", "/Library/LaunchDaemons/com.example.d.plist"}, "", 37);
        const HelperRun run = runHelper(
            runner, root, {"enable", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.launchctl.size(), 2u);
    }
}

TEST(StartupAdminProgram, ALeftoverLinkGoesAndItsTargetStays)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    fs::create_directories(root / "Library/LaunchDaemons");
    fs::create_directories(root / "Library/PrivilegedHelperTools");
    std::ofstream(root / "elsewhere.plist") << "keep me";
    fs::create_symlink(root / "elsewhere.plist", root / "Library/LaunchDaemons/com.example.d.plist");
    std::ofstream(root / "Library/PrivilegedHelperTools/com.example.d") << "tool";

    FakeCommandRunner runner;  // bootout fails (nothing answers) and does not count
    const HelperRun run =
        runHelper(runner, root,
                  {"remove-leftover", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist",
                   "/Library/PrivilegedHelperTools/com.example.d"});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "Library/LaunchDaemons/com.example.d.plist")));
    EXPECT_FALSE(fs::exists(root / "Library/PrivilegedHelperTools/com.example.d"));
    EXPECT_TRUE(fs::exists(root / "elsewhere.plist"));

    // Already gone counts as removed.
    FakeCommandRunner again;
    EXPECT_EQ(runHelper(again, root,
                        {"remove-leftover", "daemon", "com.example.d", "/Library/LaunchDaemons/com.example.d.plist"})
                  .status,
              0);
}

TEST(StartupAdminProgram, RefusesBadArgumentsAndAMissingCaller)
{
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    fs::create_directories(root / "Library/LaunchDaemons");
    std::ofstream(root / "Library/LaunchDaemons/com.example.d.plist") << "x";
    const QString plist = QStringLiteral("/Library/LaunchDaemons/com.example.d.plist");
    const QStringList refused[] = {
        {"remove-leftover", "daemon", "com.example d", plist},
        {"remove-leftover", "daemon", "com.example.d", "/Library/LaunchDaemons/../LaunchDaemons/com.example.d.plist"},
        {"remove-leftover", "daemon", "com.example.d", "/etc/passwd"},
        {"remove-leftover", "daemon", "com.example.d", plist, "/Library/PrivilegedHelperTools/sub/tool"},
        {"remove-leftover", "daemon", "com.example.d", ""},
        {"wipe", "daemon", "com.example.d", plist},
        {"disable", "user", "com.example.d", plist},
        {"disable", "daemon", "com.example.d", plist, "extra"},
        {"disable", "daemon"},
    };
    for (const QStringList& arguments : refused) {
        FakeCommandRunner runner;
        const HelperRun run = runHelper(runner, root, arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.launchctl.empty());
    }
    for (const std::optional<QString>& uid : {std::optional<QString>(), std::optional(QStringLiteral("0; rm"))}) {
        FakeCommandRunner runner;
        EXPECT_EQ(runHelper(runner, root, {"remove-leftover", "daemon", "com.example.d", plist}, uid).status, 2);
        EXPECT_TRUE(runner.calls().empty());
    }
    EXPECT_TRUE(fs::exists(root / "Library/LaunchDaemons/com.example.d.plist"));
}
