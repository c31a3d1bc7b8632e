// The developer tools section: the version parsers, then probes over small tool scripts the test writes below a
// candidate root of its own (this machine's tools stay out of it), through the model.

#include "DevCockpit/DevCockpitLocalScans.h"
#include "Commands/ProcessCommandRunner.h"
#include "DevCockpit/DevCockpitViewModel.h"
#include "Paths/DeveloperToolPlaces.h"

#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;

namespace {

// One row of the parser table: raw tool output in, expected detail out. The tool text must equal a
// ToolSpec name exactly, because the test finds the parser through it. An empty detail is not the
// same as nullptr: it expects a version that is present but blank.
struct ParserCase {
    const char* name;
    const char16_t* tool;
    const char16_t* output;
    const char16_t* detail;  // nullptr: no version read
};

// The expected values follow from cutting at single spaces, not at any white space. "Homebrew
// 4.1.0\nHomebrew/homebrew-core (git" gives "4.1.0\nHomebrew/homebrew-core" as its second piece,
// line feed included, and "ruby  3.1.2p20" has an empty second piece between its two spaces. Git
// and Go take the third piece, so "go version" with two pieces yields no version.
constexpr ParserCase kParserCases[] = {
    {"git", u"Git", u"git version 2.39.3", u"2.39.3"},
    {"git_with_line_feed", u"Git", u"git version 2.39.5\n", u"2.39.5"},
    {"git_without_the_word", u"Git", u"2.40.0-custom\n", u"2.40.0-custom"},
    {"go", u"Go", u"go version go1.21.4 darwin/arm64", u"go1.21.4"},
    {"go_two_pieces", u"Go", u"go version", nullptr},
    {"bun", u"Bun", u"1.0.0", u"v1.0.0"},
    {"bun_with_line_feed", u"Bun", u"1.0.0\n", u"v1.0.0"},
    {"homebrew_two_lines", u"Homebrew", u"Homebrew 4.1.0\nHomebrew/homebrew-core (git revision 1a2b; last commit)",
     u"4.1.0\nHomebrew/homebrew-core"},
    {"python_with_line_feed", u"Python 3", u"Python 3.11.2\n", u"3.11.2"},
    {"python_on_stderr_only", u"Python 3", u"\nPython 3.9.18\n", u"3.9.18"},
    {"ruby_two_spaces_in_a_row", u"Ruby", u"ruby  3.1.2p20 (2022-04-12)", u""},
    {"ruby", u"Ruby", u"ruby 3.1.2p20 (2022-04-12 revision 4491bb740a) [x86_64-linux-gnu]\n", u"3.1.2p20"},
    {"deno_one_piece", u"Deno", u"deno", nullptr},
    {"rust", u"Rust", u"rustc 1.63.0\n", u"1.63.0"},
    {"node", u"Node.js", u"  v18.13.0\n", u"v18.13.0"},
};

class VersionParser : public testing::TestWithParam<ParserCase> {};

TEST_P(VersionParser, ReadsTheDetail)
{
    const ParserCase& c = GetParam();
    std::optional<DevCockpitLocalScans::ToolSpec> tool;
    // The match is moved out of the list so that its parser can still be called after the loop.
    for (DevCockpitLocalScans::ToolSpec& s : DevCockpitLocalScans::toolSpecs("/home/dev"))
        if (s.name == QString::fromUtf16(c.tool)) tool = std::move(s);
    // A table row whose tool name matches no spec stops here, before the empty optional is
    // dereferenced.
    ASSERT_TRUE(tool);
    const std::optional<QString> version = tool->parser(QString::fromUtf16(c.output));
    if (!c.detail) {
        EXPECT_EQ(version, std::nullopt);
        return;
    }
    ASSERT_TRUE(version);
    EXPECT_EQ(version->trimmed(), QString::fromUtf16(c.detail));  // the row trims what the parser gives
}

// The suffix comes from ParserCase::name, so a failure reads like ReadsTheDetail/go_two_pieces.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DevCockpitTools, VersionParser, testing::ValuesIn(kParserCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each spec is flattened into one line of text, so a single comparison covers names, order, extra
// places and arguments. A tool with a place of its own reads "Go: go /usr/local/go/bin/go
// [version]"; one without reads "Git: git [--version]".
TEST(DevCockpitTools, NineToolsInThisSystemsPlacesThenTheirOwn)
{
    TempHome temp;
    const std::filesystem::path home = temp.home();
    const std::vector<std::filesystem::path> folders = DeveloperToolPlaces::folders(home, {"/opt/tools/bin"});
    const auto tools = DevCockpitLocalScans::toolSpecs(home, {}, {"/opt/tools/bin"});
    std::vector<std::string> rows;
    for (const auto& tool : tools) {
        // Every tool is first looked for by its file name in the same folders, the login PATH's first.
        ASSERT_GE(tool.paths.size(), folders.size()) << tool.name.toStdString();
        const std::string file = tool.paths.front().filename().string();
        // The size check above keeps paths[i] in range. Candidate i has to be folder i plus the
        // file name, which fixes the search order as well as the set of folders.
        for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_EQ(tool.paths[i], folders[i] / file);
        std::string row = tool.name.toStdString() + ": " + file;
        // Whatever follows the shared folders is the tool's own place, such as .bun/bin/bun below
        // the home; it is tried last.
        for (std::size_t i = folders.size(); i < tool.paths.size(); ++i) row += " " + tool.paths[i].string();
        row += " [" + tool.args.join(u' ').toStdString() + "]";
        rows.push_back(row);
    }
    EXPECT_EQ(folders.front(), "/opt/tools/bin");
    const std::string h = home.string();
    EXPECT_THAT(rows, ElementsAre("Homebrew: brew [--version]", "Git: git [--version]", "Node.js: node [--version]",
                                  "Bun: bun " + h + "/.bun/bin/bun [--version]",
                                  "Deno: deno " + h + "/.deno/bin/deno [--version]", "Python 3: python3 [--version]",
                                  "Ruby: ruby [--version]", "Go: go /usr/local/go/bin/go [version]",
                                  "Rust: rustc [--version]"));
}

// Restores SSH_AUTH_SOCK as it was.
class SshAgentVariable {
public:
    SshAgentVariable() : m_saved(qgetenv("SSH_AUTH_SOCK")), m_was(qEnvironmentVariableIsSet("SSH_AUTH_SOCK")) {}
    ~SshAgentVariable()
    {
        if (m_was)
            qputenv("SSH_AUTH_SOCK", m_saved);
        else
            qunsetenv("SSH_AUTH_SOCK");
    }

private:
    QByteArray m_saved;
    // Kept apart from the value because an unset variable and an empty one both read as an empty
    // QByteArray. Without it, a variable that was unset would come back as set but empty.
    bool m_was;
};

// Gives each test a machine of its own made of shell scripts. The member order matters: root and
// systemFolder are built from home, so home has to stay declared before them.
class DevCockpitToolsProbe : public testing::Test {
protected:
    TempHome home;
    SshAgentVariable sshVariable;
    std::filesystem::path root = home.root() / "machine";
    // Lies beside root, not below it, and is handed to the scans as their tool folder, so a test
    // can place a tool outside the developer places.
    std::filesystem::path systemFolder = home.root() / "machine-tools";
    std::filesystem::path loginShell;  // none unless a test writes one

    DevCockpitToolsProbe()
    {
        std::filesystem::create_directories(systemFolder);
        // The members are built before this body runs, so sshVariable has already saved the real
        // value. From here a test sees no agent unless it sets the variable itself.
        qunsetenv("SSH_AUTH_SOCK");
    }

    // A tool script at `path` below the candidate root (or an absolute one); returns its full path.
    std::filesystem::path tool(const std::filesystem::path& path, const std::string& body,
                               std::filesystem::perms mode = std::filesystem::perms::owner_all) const
    {
        // Joining root with an absolute path would discard root, hence relative_path():
        // "/usr/bin/git" becomes root/usr/bin/git. A path already inside the temporary tree, such
        // as one below home.home(), is used as it stands.
        const std::filesystem::path full =
            path.is_absolute() && path.string().starts_with(home.root().string()) ? path : root / path.relative_path();
        std::filesystem::create_directories(full.parent_path());
        // The temporary stream closes at the end of this statement, so the script is complete
        // before its mode changes or a probe runs it.
        std::ofstream(full) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(full, mode);
        return full;
    }

    // Reads loginShell at the time of the call, so a test has to write its shell script before
    // asking for scans or calling refreshed(). Each call makes a new object.
    std::shared_ptr<DevCockpitLocalScans> scans() const
    {
        return std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{
            .candidateRoot = root, .loginShell = loginShell, .toolFolders = std::vector{systemFolder}});
    }

    // The section after one refresh through a model.
    QList<ServiceEntry> refreshed() const
    {
        DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = scans(), .locale = QLocale(u"fr_FR"_s)});
        model.refreshServices();
        // qWaitFor keeps the event loop running while the probes work. EXPECT is used because
        // ASSERT cannot return from a function that has a result; after a time-out the failure is
        // recorded and the rows the model has by then are returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.servicesState() == SectionState::ready(); }, 30'000));
        return model.services();
    }

    // The reference points into rows, so the list has to outlive it.
    static const ServiceEntry& row(const QList<ServiceEntry>& rows, const QString& name)
    {
        for (const ServiceEntry& r : rows)
            if (r.name == name) return r;
        // A missing row still needs something valid to refer to. The test is marked as failed and
        // goes on with this empty entry, so later checks on it may fail too.
        static const ServiceEntry none;
        ADD_FAILURE() << "no row " << name.toStdString();
        return none;
    }

    static std::vector<QString> names(const QList<ServiceEntry>& rows)
    {
        std::vector<QString> out;
        for (const ServiceEntry& r : rows) out.push_back(r.name);
        return out;
    }
};

// Homebrew is no tool of this system: it is listed only where Linuxbrew is installed.
TEST_F(DevCockpitToolsProbe, NothingInstalledGivesNineRowsInTheirOrder)
{
    // Eight tools and the SSH row make nine here; the spec list also has nine entries, but one of
    // those is Homebrew, which gets no row when it is absent.
    const QList<ServiceEntry> rows = refreshed();
    EXPECT_THAT(names(rows), ElementsAre(u"Bun"_s, u"Deno"_s, u"Git"_s, u"Go"_s, u"Node.js"_s, u"Python 3"_s, u"Ruby"_s,
                                         u"Rust"_s, u"SSH Agent"_s));
    for (const ServiceEntry& r : rows) {
        EXPECT_FALSE(r.status) << r.name.toStdString();
        EXPECT_EQ(r.path, std::nullopt) << r.name.toStdString();
        EXPECT_EQ(r.detail, r.name == u"SSH Agent"_s ? u"Non démarré"_s : u"Non installé"_s);
    }
    // The description does not depend on the tool being installed.
    EXPECT_EQ(row(rows, u"Go"_s).description,
              u"Langage de programmation moderne créé par Google — performances + simplicité."_s);
}

TEST_F(DevCockpitToolsProbe, LoginPathFirstThenThisSystemsPlaces)
{
    // The user's login shell adds a folder of its own before the system's.
    const std::filesystem::path mine = home.root() / "login-path-tools";
    // This shell ignores its arguments and prints two folders joined by a colon. Since mine comes
    // before usr/bin, the python3 written there must win over the one in usr/bin.
    loginShell = tool(home.root() / "shell", "echo " + mine.string() + ":" + (root / "usr/bin").string());
    // Answers on stderr only, so the version has to be found although the standard output is
    // empty.
    const auto python = tool(mine / "python3", "echo 'Python 3.12.1' >&2");
    tool("/usr/bin/python3", "echo Python 3.11.2");  // shadowed by the login PATH
    // A login PATH candidate that is not executable, or a folder, is passed over.
    tool(mine / "node", "echo v99.0.0", std::filesystem::perms::owner_read);
    std::filesystem::create_directories(mine / "deno");
    // This node and the deno below can only win if their unusable namesakes in the login PATH
    // folder were skipped and the search went on.
    const auto node = tool("/usr/local/bin/node", "echo v20.1.0");
    const auto deno = tool(home.home() / ".deno/bin/deno", "echo 'deno 1.36.0 (release)'; echo 'v8 11.6' ");
    // The places of this system's distribution, per-user installs, version managers and Linuxbrew.
    const auto git = tool("/usr/bin/git", "echo git version 2.39.5");
    const auto rust = tool(home.home() / ".cargo/bin/rustc", "echo 'rustc 1.75.0 (82e1608df 2023-12-21)'");
    const auto ruby = tool(home.home() / ".rbenv/shims/ruby", "echo 'ruby 3.2.2 (2023-03-30) [x86_64-linux]'");
    const auto brew = tool("/home/linuxbrew/.linuxbrew/bin/brew", "echo 'Homebrew 4.2.0'");
    // Go at none of the developer places, but where this system keeps the rest of its tools.
    const auto go = tool(systemFolder / "go", "echo 'go version go1.19.8 linux/amd64'");
    // Prints no line feed and no "v"; the parser puts the "v" in front, so 1.0.3 shows as v1.0.3.
    const auto bun = tool(home.home() / ".bun/bin/bun", "printf '1.0.3'");

    const QList<ServiceEntry> rows = refreshed();
    // The path is compared as well as the version, because it tells which candidate was chosen.
    const auto shows = [&](const char16_t* name, const std::filesystem::path& path, const char16_t* detail) {
        const ServiceEntry& r = row(rows, QString::fromUtf16(name));
        EXPECT_TRUE(r.status) << r.name.toStdString();
        EXPECT_EQ(r.path, QString::fromStdString(path.string())) << r.name.toStdString();
        EXPECT_EQ(r.detail, QString::fromUtf16(detail)) << r.name.toStdString();
    };
    shows(u"Python 3", python, u"3.12.1");
    shows(u"Node.js", node, u"v20.1.0");
    shows(u"Deno", deno, u"1.36.0");
    shows(u"Git", git, u"2.39.5");
    shows(u"Rust", rust, u"1.75.0");
    shows(u"Ruby", ruby, u"3.2.2");
    shows(u"Homebrew", brew, u"4.2.0");
    shows(u"Go", go, u"go1.19.8");
    shows(u"Bun", bun, u"v1.0.3");
}

TEST_F(DevCockpitToolsProbe, TheLoginShellIsAskedOnceForRefreshesInARow)
{
    // Declared before the scans and the model because Setup gets a plain pointer to it: being
    // destroyed last, it outlives both.
    FakeCommandRunner runner;
    const std::vector<std::string> argv = {"/bin/profil-lent", "-l", "-c", "printenv PATH"};
    runner.reply(argv, (root / "usr/bin").string() + "\n");
    // Both refreshes share this one scans object; a new one for each refresh would not show that
    // the answer is kept between them.
    const auto scans =
        std::make_shared<DevCockpitLocalScans>(DevCockpitLocalScans::Setup{.runner = &runner,
                                                                           .candidateRoot = root,
                                                                           .loginShell = "/bin/profil-lent",
                                                                           .toolFolders = std::vector{systemFolder}});
    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = scans, .locale = QLocale(u"fr_FR"_s)});
    for (int refresh = 0; refresh < 2; ++refresh) {
        model.refreshServices();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.servicesState() == SectionState::ready(); }, 30'000));
    }
    std::size_t asked = 0;
    // Adds 1 for each call whose whole argument list matches, so other commands run by the scans
    // do not count.
    for (const FakeCommandRunner::Call& call : runner.calls()) asked += call.argv == argv;
    EXPECT_EQ(asked, 1u);
}

TEST_F(DevCockpitToolsProbe, ThisMachinesToolsAreFound)
{
    // The real places: whatever the distribution installed in /usr/bin shows with its version (git is a build
    // dependency of this project, so it is there).
    const auto scans = std::make_shared<DevCockpitLocalScans>();
    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = scans, .locale = QLocale(u"fr_FR"_s)});
    model.refreshServices();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.servicesState() == SectionState::ready(); }, 30'000));
    for (const char* name : {"git", "python3"}) {
        // Only decides whether there is something to check: a tool missing from /usr/bin is
        // skipped. The row's own path and version are not compared with fixed values, since they
        // depend on the machine.
        const std::optional<std::filesystem::path> path =
            ProcessCommandRunner::locateTool(std::string("/usr/bin/") + name);
        if (!path) continue;
        const ServiceEntry& r = row(model.services(), name == std::string("git") ? u"Git"_s : u"Python 3"_s);
        EXPECT_TRUE(r.status) << name;
        EXPECT_TRUE(r.path.has_value()) << name;
    }
}

TEST_F(DevCockpitToolsProbe, FailingAndHangingToolsShowTheirStatus)
{
    const auto ruby = tool("/usr/bin/ruby", "echo 'ruby: broken' >&2; exit 1");
    // Outlasts the probe's time-out, which shows as status -1 in the detail. With exec the sleep
    // replaces the shell, so stopping the child leaves no sleep behind. The probe has to give up
    // within the 30 seconds that refreshed() waits.
    const auto git = tool("/usr/bin/git", "exec sleep 30");
    const auto rust = tool(home.home() / ".cargo/bin/rustc", "echo 'rustc '");  // a blank version stays blank
    const auto go = tool("/usr/local/bin/go", "echo go version");               // two pieces: "—"

    const QList<ServiceEntry> rows = refreshed();
    EXPECT_FALSE(row(rows, u"Ruby"_s).status);
    EXPECT_EQ(row(rows, u"Ruby"_s).detail, u"Détecté mais erreur (1)"_s);
    // A tool that was found but failed keeps its path, unlike one that is not installed.
    EXPECT_EQ(row(rows, u"Ruby"_s).path, QString::fromStdString(ruby.string()));
    EXPECT_FALSE(row(rows, u"Git"_s).status);
    EXPECT_EQ(row(rows, u"Git"_s).detail, u"Détecté mais erreur (-1)"_s);
    EXPECT_EQ(row(rows, u"Git"_s).path, QString::fromStdString(git.string()));
    // Exit code 0 is enough for a true status, whatever the parser makes of the text. "rustc \n"
    // has a second piece holding just the line feed, which trims to an empty detail; "go
    // version\n" lacks a third piece, so its detail is the dash.
    EXPECT_TRUE(row(rows, u"Rust"_s).status);
    EXPECT_EQ(row(rows, u"Rust"_s).detail, QString());
    EXPECT_TRUE(row(rows, u"Go"_s).status);
    EXPECT_EQ(row(rows, u"Go"_s).detail, u"—"_s);
}

TEST_F(DevCockpitToolsProbe, SshAgentIsWhateverIsAtItsSocketPath)
{
    const std::string socketPath = (home.runtimeDir() / "agent.sock").string();
    // The socket is bound but never listens, so a connection to it would be refused. The agent
    // still has to show as running, which means that what exists at the path decides.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the zeroed structure supplies the
    // terminator. A longer path would be cut and the socket made under another name than the
    // variable gives, so the runtime folder's path must stay short.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    qputenv("SSH_AUTH_SOCK", QByteArray::fromStdString(socketPath));
    const ServiceEntry running = DevCockpitLocalScans::sshAgent();
    EXPECT_TRUE(running.status);
    EXPECT_EQ(running.detail, u"Actif"_s);
    EXPECT_EQ(running.path, QString::fromStdString(socketPath));
    ::close(fd);

    // Closing the descriptor does not remove the socket file, so the stopped case needs a
    // different path, one where nothing was created.
    const std::string nothing = (home.runtimeDir() / "gone.sock").string();
    qputenv("SSH_AUTH_SOCK", QByteArray::fromStdString(nothing));
    const ServiceEntry stopped = DevCockpitLocalScans::sshAgent();
    EXPECT_FALSE(stopped.status);
    EXPECT_EQ(stopped.detail, u"Non démarré"_s);
    // The configured path is still reported when nothing is there; only an empty variable, checked
    // below, leaves the row without one.
    EXPECT_EQ(stopped.path, QString::fromStdString(nothing));

    qputenv("SSH_AUTH_SOCK", "");
    EXPECT_EQ(DevCockpitLocalScans::sshAgent().path, std::nullopt);
}

// Rows come in the order the probes finish; the model's order does not depend on it.
TEST_F(DevCockpitToolsProbe, RowsInFinishingOrderThenSortedByName)
{
    tool("/usr/bin/git", "sleep 1; echo git version 2.1");
    tool("/home/linuxbrew/.linuxbrew/bin/brew", "echo Homebrew 4.2.0");
    std::optional<QList<ServiceEntry>> raw;
    const auto local = scans();
    // Calls the scans directly, without a model, to see the rows before they are sorted.
    local->scanServices([&](QList<ServiceEntry> rows) { raw = std::move(rows); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.has_value(); }, 30'000));
    // Nine tools, Homebrew included because its script exists, plus the SSH row. Only the last two
    // positions are checked, since the order among the quick probes can change from run to run.
    ASSERT_EQ(raw->size(), 10);
    EXPECT_EQ((*raw)[8].name, u"Git"_s);  // the slowest probe, before the SSH row
    EXPECT_EQ((*raw)[9].name, u"SSH Agent"_s);

    EXPECT_THAT(names(refreshed()), ElementsAre(u"Bun"_s, u"Deno"_s, u"Git"_s, u"Go"_s, u"Homebrew"_s, u"Node.js"_s,
                                                u"Python 3"_s, u"Ruby"_s, u"Rust"_s, u"SSH Agent"_s));
}

// Two refreshes at once: the section keeps the one that finished last.
TEST_F(DevCockpitToolsProbe, OverlappingRefreshesEndWithTheLastToFinish)
{
    // Whichever run takes the folder first is slow and answers "first".
    tool("/usr/bin/git", "if mkdir \"$0.taken\" 2>/dev/null; then sleep 1; echo git version first; else echo git "
                         "version second; fi");
    // The script above relies on mkdir being atomic: of two runs at the same time exactly one
    // creates the folder. That run sleeps for a second, so it finishes last whichever refresh it
    // belongs to.
    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = scans(), .locale = QLocale(u"fr_FR"_s)});
    int published = 0;
    QObject::connect(&model, &DevCockpitViewModel::servicesChanged, [&] { ++published; });
    model.refreshServices();
    // Called again before the event loop has run, so no result of the first refresh can have been
    // published in between.
    model.refreshServices();
    // Waits for two signals instead of the ready state, because the quicker refresh alone could
    // already make the section ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return published == 2; }, 30'000));
    // The slow run publishes last and replaces "second". The Git parser takes the third piece
    // without asking for digits, so a plain word can serve as the version.
    EXPECT_EQ(row(model.services(), u"Git"_s).detail, u"first"_s);
    EXPECT_EQ(model.servicesState(), SectionState::ready());
}

}  // namespace
