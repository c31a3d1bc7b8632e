// The agent's and the application's start at login: a systemd user unit driven through a replaying runner, and
// autostart entries in a throw-away folder.

#include "Desktop/LoginServices.h"

#include "FakeCommandRunner.h"
#include "OrvanelLog.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

// Reduces the recorded calls to their argument lists, in the order they were made, so that a case
// can compare what ran and in what order at once.
std::vector<std::vector<std::string>> argvs(const FakeCommandRunner& runner)
{
    std::vector<std::vector<std::string>> result;
    for (const FakeCommandRunner::Call& call : runner.calls()) result.push_back(call.argv);
    return result;
}

// A file that cannot be opened reads as an empty string, so a missing unit or entry shows up as a
// failed match on its text.
std::string contents(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds entries confined to one folder. With no system folders, desktop names or search path
// given, what is installed on the machine does not take part.
AutostartEntries entriesIn(const fs::path& folder)
{
    return AutostartEntries(
        AutostartEntries::Places{.userFolder = folder, .systemFolders = {}, .currentDesktops = {}, .searchPath = {}});
}

// Gives each case its own temporary tree holding a small executable that stands for the agent. The
// unit folder is only named here, not created, so registering has to create it.
class LoginServicesTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the program's path is already
    // known.
    LoginServicesTest()
    {
        std::ofstream(program) << "#!/bin/sh\n";
        // A file written through a stream has no execute permission, so it is added to let the
        // script pass for a program that can be started.
        fs::permissions(program, fs::perms::owner_all);
    }

    QTemporaryDir dir;
    // Members are initialised in the order they are declared: root needs dir, and program and
    // units need root. Moving one above what it reads would use it before it exists.
    const fs::path root = dir.path().toStdString();
    const fs::path program = root / "OrvanelAgent";
    const fs::path units = root / "config/systemd/user";
    FakeCommandRunner runner;
};

TEST_F(LoginServicesTest, AUserManagerIsThereWhenItAnswers)
{
    // No reply has been set yet, which the fake runner treats as a command that could not be
    // started.
    EXPECT_FALSE(SystemdUserService::userManagerAnswers(runner)) << "systemctl missing";
    // The exit status decides here: the same command counts as no manager with 1 and as a manager
    // with 0.
    runner.reply({"systemctl", "--user", "show-environment"}, "", 1);
    EXPECT_FALSE(SystemdUserService::userManagerAnswers(runner));
    runner.reply({"systemctl", "--user", "show-environment"}, "HOME=/home/x\n", 0);
    EXPECT_TRUE(SystemdUserService::userManagerAnswers(runner));
}

TEST_F(LoginServicesTest, RegisteringWritesTheUnitThenEnablesAndStartsIt)
{
    // The manager has to reload before it can enable a unit file that has just been written, hence
    // two commands in this order.
    runner.reply({"systemctl", "--user", "daemon-reload"}, "");
    runner.reply({"systemctl", "--user", "enable", "--now", "orvanel-agent.service"}, "");
    SystemdUserService service(runner, "orvanel-agent", program, units);
    EXPECT_EQ(service.registerService(), std::nullopt);

    // The nested matchers accept exactly these two commands in this order, so an extra or repeated
    // call fails the case as well.
    EXPECT_THAT(argvs(runner),
                ElementsAre(ElementsAre("systemctl", "--user", "daemon-reload"),
                            ElementsAre("systemctl", "--user", "enable", "--now", "orvanel-agent.service")));
    const std::string unit = contents(units / "orvanel-agent.service");
    // The line breaks on both sides make the match cover a whole line, so a longer path or an
    // extra argument would not pass.
    EXPECT_THAT(unit, testing::HasSubstr("\nExecStart=" + program.string() + "\n"));
    EXPECT_THAT(unit, testing::HasSubstr("\nRestartPreventExitStatus=2\n"));
    // This is the line that "enable" acts on: systemd links the unit into the target named here,
    // and without it there would be nothing to start at login.
    EXPECT_THAT(unit, testing::HasSubstr("\nWantedBy=default.target\n"));
}

// The refusal is told in French; systemctl's own English goes to the log only.
TEST_F(LoginServicesTest, ASystemctlRefusalIsReportedInFrench)
{
    struct Case {
        const char* label;
        // Only the reply to "enable" varies; the reload before it succeeds in every case, so the
        // refusal shown comes from this step.
        FakeCommandRunner::Reply enable;
        const char* shown;
    };
    // The slow case has exit status 0 on purpose: a command that ran past its time limit is a
    // failure whatever status comes with it.
    const Case cases[] = {
        {"refused",
         {.out = "", .err = "Failed to enable unit: Access denied\n", .exitStatus = 1},
         "systemctl a refusé (code 1)"},
        {"silent refusal", {.out = "", .err = "", .exitStatus = 4}, "systemctl a refusé (code 4)"},
        {"too slow", {.out = "", .err = "", .exitStatus = 0, .duration = std::chrono::hours(1)}, "Délai dépassé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new runner per case keeps the replies and calls of one case out of the next.
        FakeCommandRunner fresh;
        fresh.reply({"systemctl", "--user", "daemon-reload"}, "");
        fresh.reply({"systemctl", "--user", "enable", "--now", "orvanel-agent.service"}, c.enable);
        // The capture has to be in place before the registration, since that is when the error is
        // logged.
        const LogCapture log;
        SystemdUserService service(fresh, "orvanel-agent", program, units);
        EXPECT_EQ(service.registerService(), QString::fromUtf8(c.shown));
        // Only the first case gives systemctl something to say, so only there is a log line looked
        // for.
        if (!c.enable.err.empty()) { EXPECT_TRUE(log.contains(LogLevel::error, "login", "Access denied")); }
    }

    // No systemctl at all.
    FakeCommandRunner none;
    // This runner has no replies at all, so the first command already fails to start.
    SystemdUserService without(none, "orvanel-agent", program, units);
    EXPECT_EQ(without.registerService(), QStringLiteral("systemctl n’a pas pu démarrer"));
    // No agent program: the place, after the product's word for it.
    SystemdUserService missing(runner, "orvanel-agent", root / "absent", units);
    EXPECT_EQ(missing.registerService(), QString::fromStdString("Introuvable : " + (root / "absent").string()));
    // The autostart variant must word a missing program exactly as the systemd one does, path
    // included.
    AutostartLoginService gone("Orvanel", root / "absent", entriesIn(root / "autostart"));
    EXPECT_EQ(gone.registerService(), QString::fromStdString("Introuvable : " + (root / "absent").string()));
}

TEST_F(LoginServicesTest, AUnitThatCannotBeWrittenStopsBeforeSystemctl)
{
    struct Case {
        const char* label;
        fs::path program;
        fs::path units;
        const char* shownStart;  // in the product's words, never the library's
    };
    // An ordinary file stands where the folder should be. Creating a folder there fails for any
    // user, root included, which taking away permissions would not ensure.
    std::ofstream(root / "fichier") << "x";
    // The program exists under this name, so the refusal is about the space in its path and not
    // about a missing file.
    const fs::path spaced = root / "avec espace";
    std::ofstream(spaced) << "x";
    const std::vector<Case> cases{
        {"the unit folder is a file", program, root / "fichier", "Erreur du système : "},
        {"no agent program", root / "absent", units, "Introuvable : "},
        {"a path a unit cannot hold", spaced, units, "chemin du programme impossible à écrire dans une unité"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeCommandRunner fresh;
        SystemdUserService service(fresh, "orvanel-agent", c.program, c.units);
        const std::optional<QString> refusal = service.registerService();
        ASSERT_NE(refusal, std::nullopt);
        // Only the start is compared, because what follows may be a path or the system's own
        // message.
        EXPECT_TRUE(refusal->startsWith(QString::fromUtf8(c.shownStart))) << refusal->toStdString();
        // Nothing may have been run, not even the reload: the manager is left alone when there is
        // no unit for it to read.
        EXPECT_TRUE(fresh.calls().empty());
    }
}

TEST_F(LoginServicesTest, StatusFollowsIsEnabled)
{
    struct Case {
        const char* out;
        int status;
        LoginServiceStatus expected;
    };
    // The word and the exit status have to agree. "enabled" with status 0 counts as registered,
    // while the same word with -1 does not.
    const std::vector<Case> cases{
        {"enabled\n", 0, LoginServiceStatus::enabled},
        {"disabled\n", 1, LoginServiceStatus::notRegistered},
        {"", 1, LoginServiceStatus::notRegistered},  // no such unit
        {"enabled\n", -1, LoginServiceStatus::notRegistered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        FakeCommandRunner fresh;
        fresh.reply({"systemctl", "--user", "is-enabled", "orvanel-agent.service"}, c.out, c.status);
        EXPECT_EQ(SystemdUserService(fresh, "orvanel-agent", program, units).status(), c.expected);
    }
    // No reply is set for this runner, so the answer comes from the missing program and not from
    // systemctl.
    EXPECT_EQ(SystemdUserService(runner, "orvanel-agent", root / "absent", units).status(),
              LoginServiceStatus::notFound);
}

TEST_F(LoginServicesTest, AnAutostartEntryIsWrittenStartedAndSwitchedOff)
{
    std::vector<fs::path> started;
    // The callback takes the place of really starting the program: it records the path and reports
    // success.
    AutostartLoginService service("OrvanelAgent", program, entriesIn(root / "autostart"), [&](const fs::path& p) {
        started.push_back(p);
        return true;
    });
    EXPECT_EQ(service.status(), LoginServiceStatus::notRegistered);
    EXPECT_EQ(service.registerService(), std::nullopt);
    EXPECT_EQ(service.status(), LoginServiceStatus::enabled);
    // Registering also starts the program at once, a single time, rather than leaving it for the
    // next login.
    EXPECT_THAT(started, ElementsAre(program));
    EXPECT_THAT(contents(root / "autostart/OrvanelAgent.desktop"), testing::HasSubstr("Exec=" + program.string()));

    EXPECT_EQ(service.unregisterService(), std::nullopt);
    EXPECT_EQ(service.status(), LoginServiceStatus::notRegistered);
    // Switching off twice is no error, so a caller need not ask for the status first.
    EXPECT_EQ(service.unregisterService(), std::nullopt) << "nothing left to switch off";
    // Registering has to undo the earlier switching off, whatever trace of it the folder holds.
    EXPECT_EQ(service.registerService(), std::nullopt);
    EXPECT_EQ(service.status(), LoginServiceStatus::enabled) << "switched on again";
}

// Registered from one folder, then from another: the second rewrites the first, so one agent starts at the next
// login, from the folder of the latest launch. Copies earlier versions left beside it go too; an entry of another
// program, or another name, stays.
TEST_F(LoginServicesTest, RegistrationsFromTwoFoldersLeaveOneEntry)
{
    const fs::path autostart = root / "autostart";
    // The same file name as the fixture's program in another folder, so the two differ by their
    // path only.
    const fs::path other = root / "clone/bin/OrvanelAgent";
    fs::create_directories(other.parent_path());
    std::ofstream(other) << "#!/bin/sh\n";
    fs::permissions(other, fs::perms::owner_all);
    fs::create_directories(autostart);
    // A leftover copy: both its Name and the file name of its program match, so it must go even
    // though its folder is another one.
    std::ofstream(autostart / "OrvanelAgent-2.desktop") << "[Desktop Entry]\nType=Application\nName=OrvanelAgent\n"
                                                           "Exec=/vieux/dossier/OrvanelAgent\n";
    // The Name matches but the program does not, so this entry stays.
    std::ofstream(autostart / "notes.desktop") << "[Desktop Entry]\nType=Application\nName=OrvanelAgent\n"
                                                  "Exec=/usr/bin/notes\n";
    // The reverse: the program's file name matches but the Name does not, so it stays as well.
    std::ofstream(autostart / "agent.desktop") << "[Desktop Entry]\nType=Application\nName=Agent\n"
                                                  "Exec=/opt/x/OrvanelAgent\n";
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& file : fs::directory_iterator(autostart)) names.push_back(file.path().filename().string());
        // A directory is read in no particular order. Sorting by bytes puts capitals first, hence
        // OrvanelAgent.desktop before agent.desktop below.
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto noStart = [](const fs::path&) { return true; };

    // Going back to the first program in the third round shows that the latest registration wins,
    // not the first or the last folder seen.
    for (const fs::path& from : {program, other, program}) {
        AutostartLoginService service("OrvanelAgent", from, entriesIn(autostart), noStart);
        ASSERT_EQ(service.registerService(), std::nullopt) << from;
        EXPECT_THAT(files(), ElementsAre("OrvanelAgent.desktop", "agent.desktop", "notes.desktop")) << from;
        EXPECT_THAT(contents(autostart / "OrvanelAgent.desktop"), testing::HasSubstr("Exec=" + from.string()));
        EXPECT_EQ(service.status(), LoginServiceStatus::enabled);
        // Both the Name and the program must match to be counted, so the two entries that stay do
        // not add to the total: agent.desktop fails on its Name and notes.desktop on its program.
        int agents = 0;
        for (const AutostartItem& item : entriesIn(autostart).list().items)
            if (item.program.endsWith(QStringLiteral("/OrvanelAgent")) && item.name == QStringLiteral("OrvanelAgent"))
                ++agents;
        EXPECT_EQ(agents, 1) << "one agent starts at the next login";
    }
}

// Installed, the agent's unit ships in a folder the user manager reads: that unit is enabled as it is, nothing is
// written into the user's folder, and a copy an earlier launch left there (which would hide the shipped unit) goes
// first with its links and its agent. A unit of that name for another program (a clone run while the package is
// installed, an administrator's copy above it) is no shipped unit of this program: its own goes into the user's
// folder as before.
TEST_F(LoginServicesTest, AShippedUnitIsEnabledAsItIsAndAnEarlierCopyGoes)
{
    const fs::path admin = root / "etc/systemd/user";
    const fs::path vendor = root / "usr/lib/systemd/user";
    const fs::path late = root / "usr/local/lib/systemd/user";
    // In order of priority: the user's folder, the administrator's, the vendor's, then one more
    // that is read last.
    const std::vector<fs::path> searchPath{units, admin, vendor, late};
    const auto ship = [](const fs::path& folder, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / "orvanel-agent.service") << text;
    };
    const std::vector<std::string> disable{"systemctl", "--user", "disable", "--now", "orvanel-agent.service"};
    const std::vector<std::string> reload{"systemctl", "--user", "daemon-reload"};
    const std::vector<std::string> enable{"systemctl", "--user", "enable", "--now", "orvanel-agent.service"};
    struct Case {
        const char* label;
        std::string vendorUnit;  // empty: none there
        std::string adminUnit;   // likewise
        bool oursFurtherDown;    // this program's unit in a folder the manager reads after the vendor's
        bool earlierCopy;
        bool shipped;
        std::vector<std::vector<std::string>> calls;
    };
    const std::string ours = SystemdUserService::unitText(program).toStdString();
    // The dash before the command, the quotes and the extra argument are all valid in ExecStart.
    // The program has to be recognised through them, or the shipped unit would be taken for
    // another program's.
    const std::string quoted = "[Service]\nExecStart=-\"" + program.string() + "\" --x\n";
    const std::string anotherProgram = SystemdUserService::unitText("/opt/clone/bin/OrvanelAgent").toStdString();
    // The expected calls show the rule: "disable" comes first only when an earlier copy has to
    // make way for a shipped unit. In the other cases a reload and an enable are enough, whether
    // the unit is shipped or written.
    const std::vector<Case> cases{
        {"shipped, first launch", ours, "", false, false, true, {reload, enable}},
        {"shipped, a clone's copy left", ours, "", false, true, true, {disable, reload, enable}},
        {"shipped with a prefix and quotes", quoted, "", false, false, true, {reload, enable}},
        // The first unit of the name is the one the manager loads, whatever comes after it.
        {"shipped for another program", anotherProgram, "", true, true, false, {reload, enable}},
        {"an administrator's copy above", ours, anotherProgram, true, false, false, {reload, enable}},
        {"a shipped unit without ExecStart", "[Unit]\nDescription=x\n", "", true, false, false, {reload, enable}},
        {"nothing shipped", "", "", false, false, false, {reload, enable}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one tree, so what the previous one shipped or registered is cleared
        // first.
        fs::remove_all(root / "etc");
        fs::remove_all(root / "usr");
        fs::remove_all(units);
        if (!c.vendorUnit.empty()) ship(vendor, c.vendorUnit);
        if (!c.adminUnit.empty()) ship(admin, c.adminUnit);
        if (c.oursFurtherDown) ship(late, ours);
        if (c.earlierCopy) ship(units, anotherProgram);
        FakeCommandRunner fresh;
        // All three commands are given a reply even where "disable" is not expected. An unwanted
        // one would then succeed and show in the list of calls.
        for (const auto& argv : {disable, reload, enable}) fresh.reply(argv, "");
        // The search path is passed in, so units installed on the machine play no part.
        SystemdUserService service(fresh, "orvanel-agent", program, units, searchPath);
        // Asked before registering, while an earlier copy may still sit at the head of the search
        // path. The user's own folder must not hide the shipped unit from this lookup.
        EXPECT_EQ(service.shippedUnit().has_value(), c.shipped);
        EXPECT_EQ(service.registerService(), std::nullopt);
        EXPECT_EQ(argvs(fresh), c.calls);
        if (c.shipped) {
            EXPECT_EQ(service.shippedUnit(), vendor / "orvanel-agent.service");
            EXPECT_FALSE(fs::exists(units / "orvanel-agent.service")) << "nothing in the user's folder";
        } else {
            EXPECT_EQ(contents(units / "orvanel-agent.service"), ours) << "the user's own unit, as before";
        }
    }
    // Shipped in the last folder the manager reads, with nothing of the name before it.
    fs::remove_all(root / "usr");
    fs::remove_all(root / "etc");
    ship(late, ours);
    // The last round above left this program's unit in the user's folder, which is first on the
    // search path. It does not count as shipped, so the lookup goes on to the last folder.
    EXPECT_EQ(SystemdUserService(runner, "orvanel-agent", program, units, searchPath).shippedUnit(),
              late / "orvanel-agent.service");
}

// The earlier copy is removed only once the manager has let go of it; a refusal leaves it and says so.
TEST_F(LoginServicesTest, AnEarlierCopyThatCannotBeDisabledStays)
{
    const fs::path vendor = root / "usr/lib/systemd/user";
    fs::create_directories(vendor);
    std::ofstream(vendor / "orvanel-agent.service") << SystemdUserService::unitText(program).toStdString();
    fs::create_directories(units);
    std::ofstream(units / "orvanel-agent.service") << "[Service]\nExecStart=/opt/clone/OrvanelAgent\n";
    FakeCommandRunner fresh;
    // Only "disable" is given a reply, and it is a refusal. The registration is expected to stop
    // there.
    fresh.reply({"systemctl", "--user", "disable", "--now", "orvanel-agent.service"},
                {.out = "", .err = "Failed to disable unit: Access denied\n", .exitStatus = 1});
    SystemdUserService service(fresh, "orvanel-agent", program, units, {units, vendor});
    EXPECT_EQ(service.registerService(), QStringLiteral("systemctl a refusé (code 1)"));
    EXPECT_TRUE(fs::exists(units / "orvanel-agent.service"));
    // One call means that neither the reload nor the enable followed the refusal.
    EXPECT_EQ(argvs(fresh).size(), 1u) << "nothing enabled over the copy's links";
}

// The folders the registration looks for a shipped unit in are the user manager's own: compared with what systemd
// says of its search path for the same environment.
TEST_F(LoginServicesTest, TheSearchPathIsTheUserManagers)
{
    QProcess analyze;
    analyze.start(QStringLiteral("systemd-analyze"), {QStringLiteral("--user"), QStringLiteral("unit-paths")});
    // Waiting also fails when the tool could not be started. On a CI machine that is a failure, so
    // the comparison cannot drop out unnoticed; elsewhere the case is skipped.
    if (!analyze.waitForFinished(20000) || analyze.exitCode() != 0) {
        if (qEnvironmentVariableIsSet("CI")) FAIL() << "systemd-analyze missing";
        GTEST_SKIP() << "systemd-analyze missing";
    }
    // Follows links so that two spellings of one folder compare equal, and accepts folders that do
    // not exist. When resolving fails, the path is kept as it is.
    const auto resolved = [](const fs::path& folder) {
        std::error_code error;
        const fs::path real = fs::weakly_canonical(folder, error);
        return error ? folder : real;
    };
    std::vector<fs::path> ours;
    for (const fs::path& folder : SystemdUserService::managerSearchPath()) ours.push_back(resolved(folder));
    std::vector<fs::path> systemds;
    for (const QByteArray& line : analyze.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        const fs::path folder = resolved(line.toStdString());
        // Once links are followed, two of the listed folders can be the same, for instance where
        // /lib is a link to /usr/lib. The first place is kept, as that is the one that sets the
        // priority.
        if (std::find(systemds.begin(), systemds.end(), folder) == systemds.end()) systemds.push_back(folder);
    }
    // Every folder systemd reads, in its order; the attached and generator folders it names under the runtime
    // folder are made by a running manager only, and hold no unit an install ships.
    std::vector<fs::path> kept;
    // The folders both sides know, in systemd's order.
    for (const fs::path& folder : systemds)
        if (std::find(ours.begin(), ours.end(), folder) != ours.end()) kept.push_back(folder);
    // Each remaining folder must be known to the registration too, unless its name marks it as one
    // that a running manager makes.
    for (const fs::path& folder : systemds) {
        const std::string name = folder.string();
        const bool made = name.find("/systemd/generator") != std::string::npos ||
                          name.find("/systemd/transient") != std::string::npos ||
                          name.find("/systemd/user.control") != std::string::npos ||
                          name.find("/systemd/inaccessible") != std::string::npos ||
                          name.find("/systemd/attached") != std::string::npos;
        if (!made) { EXPECT_NE(std::find(ours.begin(), ours.end(), folder), ours.end()) << name; }
    }
    // The same common folders, this time in the registration's order. If systemd lists A, B, C and
    // ours are A, X, C, both lists come to A, C; ours as C, A would differ.
    std::vector<fs::path> inOurOrder;
    for (const fs::path& folder : ours)
        if (std::find(kept.begin(), kept.end(), folder) != kept.end()) inOurOrder.push_back(folder);
    EXPECT_EQ(inOurOrder, kept) << "the same order of priority";
    // Two empty lists would also compare equal, so one folder that has to be there is checked by
    // name.
    EXPECT_NE(std::find(ours.begin(), ours.end(), resolved("/usr/lib/systemd/user")), ours.end());
}

TEST_F(LoginServicesTest, AnAutostartFailureIsReported)
{
    // A file in place of the autostart folder makes writing the entry fail.
    std::ofstream(root / "fichier") << "x";
    AutostartLoginService unwritable("Orvanel", program, entriesIn(root / "fichier"));
    EXPECT_NE(unwritable.registerService(), std::nullopt);
    // A registration that failed must not be shown as enabled afterwards.
    EXPECT_EQ(unwritable.status(), LoginServiceStatus::notRegistered);

    // The folder can be written here, so the error reported comes from the start callback
    // returning false.
    AutostartLoginService notStarting("OrvanelAgent", program, entriesIn(root / "autostart"),
                                      [](const fs::path&) { return false; });
    EXPECT_NE(notStarting.registerService(), std::nullopt);

    AutostartLoginService missing("Orvanel", root / "absent", entriesIn(root / "autostart"));
    // A missing program is told apart from one that is merely not registered, even before any
    // registration is tried.
    EXPECT_EQ(missing.status(), LoginServiceStatus::notFound);
    EXPECT_NE(missing.registerService(), std::nullopt);
}

}  // namespace
