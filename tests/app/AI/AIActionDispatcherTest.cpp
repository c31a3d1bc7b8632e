// Action lines read out of replies, paths judged before they are revealed (on a throw-away tree), and the
// termination road against this test's own children; other pids only ever meet the fake signal layer or a fake
// process table.

#include "AI/AIActionDispatcher.h"

#include "FakeProcessSignals.h"
#include "Proc/ProcessTable.h"
#include "TempHome.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

using namespace Qt::Literals::StringLiterals;
namespace fs = std::filesystem;

// GoogleTest finds this through the argument's own namespace, which is why it stands outside the
// anonymous one. Failed comparisons then show the action in words instead of its bytes.
static void PrintTo(const AIAction& action, std::ostream* os)
{
    // Indexed by the numeric value of the kind, so the order must follow the enumerators, and a
    // new kind needs a name here or the lookup runs past the end.
    static const char* const kinds[] = {"navigate", "clean", "kill", "reveal"};
    *os << kinds[static_cast<int>(action.kind)] << "(\"" << action.text.toStdString() << "\")";
}

namespace {

// One reply with the text and the actions expected from it. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ReplyCase {
    const char* name;
    const char16_t* reply;
    const char16_t* cleanText;
    std::vector<AIAction> actions;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// A line counts as an action only when, blanks aside, it is one JSON object with a known action
// word and a text payload; otherwise it stays in the text as written. Only the kill name is
// trimmed, and one that is then empty makes no action. In the CR LF case, CR and LF each end a
// line: "Voici.", "", the action, "", "Fin". Taking the action out leaves four lines, hence the
// three line feeds in "Voici.\n\n\nFin".
const ReplyCase kReplyCases[] = {
    {"text_then_kill_with_padded_name",
     u"Voici.\n{\"action\": \"kill\", \"process\": \"  Safari  \"}",
     u"Voici.",
     {AIAction::kill(u"Safari"_s)}},
    {"kill_of_spaces_stays_untrimmed",
     u"Avant\n  {\"action\": \"kill\", \"process\": \"   \"}\t\nAprès",
     u"Avant\n  {\"action\": \"kill\", \"process\": \"   \"}\t\nAprès",
     {}},
    {"blanks_before_the_brace",
     u"  \t\u00A0{\"action\": \"navigate\", \"module\": \"storage\"}  ",
     u"",
     {AIAction::navigate(u"storage"_s)}},
    {"text_after_the_brace",
     u"{\"action\": \"navigate\", \"module\": \"storage\"} merci",
     u"{\"action\": \"navigate\", \"module\": \"storage\"} merci",
     {}},
    {"two_lines_in_reply_order",
     u"A\n{\"action\": \"navigate\", \"module\": \"storage\"}\nB\n  C\n{\"action\": \"clean\", \"kind\": "
     u"\"caches\"}\nD",
     u"A\nB\n  C\nD",
     {AIAction::navigate(u"storage"_s), AIAction::clean(u"caches"_s)}},
    {"only_action_lines",
     u"{\"action\": \"clean\", \"kind\": \"logs\"}\n{\"action\": \"reveal\", \"path\": \"/tmp\"}",
     u"",
     {AIAction::clean(u"logs"_s), AIAction::reveal(u"/tmp"_s)}},
    {"unknown_action_word",
     u"{\"action\": \"open\", \"module\": \"storage\"}",
     u"{\"action\": \"open\", \"module\": \"storage\"}",
     {}},
    {"capitalised_action_word",
     u"{\"action\": \"Navigate\", \"module\": \"storage\"}",
     u"{\"action\": \"Navigate\", \"module\": \"storage\"}",
     {}},
    {"module_as_number",
     u"{\"action\": \"navigate\", \"module\": 3}",
     u"{\"action\": \"navigate\", \"module\": 3}",
     {}},
    {"payload_null", u"{\"action\": \"clean\", \"kind\": null}", u"{\"action\": \"clean\", \"kind\": null}", {}},
    {"payload_missing", u"{\"action\": \"reveal\"}", u"{\"action\": \"reveal\"}", {}},
    {"action_word_not_text", u"{\"action\": 1, \"kind\": \"caches\"}", u"{\"action\": 1, \"kind\": \"caches\"}", {}},
    {"two_objects_on_one_line",
     u"{\"action\": \"clean\", \"kind\": \"a\"} {\"action\": \"clean\", \"kind\": \"b\"}",
     u"{\"action\": \"clean\", \"kind\": \"a\"} {\"action\": \"clean\", \"kind\": \"b\"}",
     {}},
    {"not_json_between_braces", u"{action: kill}", u"{action: kill}", {}},
    {"empty_object", u"Rien {}\n{}", u"Rien {}\n{}", {}},
    {"other_members_ignored_whatever_their_type",
     u"{\"action\": \"kill\", \"process\": \"Safari\", \"module\": 5, \"path\": null}",
     u"",
     {AIAction::kill(u"Safari"_s)}},
    {"payloads_kept_as_written_but_kill",
     u"{\"action\": \"navigate\", \"module\": \"\"}\n{\"action\": \"reveal\", \"path\": \" ~/x \"}\n"
     u"{\"action\": \"clean\", \"kind\": \" caches \"}",
     u"",
     {AIAction::navigate(u""_s), AIAction::reveal(u" ~/x "_s), AIAction::clean(u" caches "_s)}},
    {"escaped_text_is_decoded",
     u"{\"action\": \"kill\", \"process\": \"\\u00abSafari\\u00bb\\n\"}",
     u"",
     {AIAction::kill(u"«Safari»"_s)}},
    {"cr_lf_leaves_an_empty_line",
     u"Voici.\r\n{\"action\": \"navigate\", \"module\": \"storage\"}\r\nFin",
     u"Voici.\n\n\nFin",
     {AIAction::navigate(u"storage"_s)}},
    {"unicode_separators_end_lines",
     u"Un\u2028{\"action\": \"navigate\", \"module\": \"overview\"}\u2029Deux",
     u"Un\nDeux",
     {AIAction::navigate(u"overview"_s)}},
    {"vt_ff_and_nel_end_lines",
     u"Un\v{\"action\": \"clean\", \"kind\": \"caches\"}\fDeux\u0085Trois",
     u"Un\nDeux\nTrois",
     {AIAction::clean(u"caches"_s)}},
    {"outer_white_space_trimmed_inner_kept", u"\n\n  Bonjour  \n\n  à toi\n \n", u"Bonjour  \n\n  à toi", {}},
};

class ActionLines : public testing::TestWithParam<ReplyCase> {};

TEST_P(ActionLines, SplitIntoTextAndActions)
{
    const ReplyCase& c = GetParam();
    const AIActionDispatcher::ParsedReply parsed = AIActionDispatcher::parseActions(QStringView(c.reply));
    EXPECT_EQ(parsed.cleanText, QString::fromUtf16(c.cleanText));
    // Compares order as well as content: actions come out in the order of their lines.
    EXPECT_EQ(parsed.actions, c.actions);
}

// Names each test after its case instead of its index, so a failure points straight to the row.
INSTANTIATE_TEST_SUITE_P(Replies, ActionLines, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A throw-away tree with its own roots, outside every root the product knows but /tmp, which the list leaves out:
//   Applications/Outil, Applicationsfoo/x, home/doc.txt, home/sub/, outside/secret,
//   home/to-etc -> /etc, home/to-hosts -> /etc/hosts, home/to-outside -> ../outside, outside/to-doc -> ../home/doc.txt
class RevealPaths : public testing::Test {
protected:
    RevealPaths()
    {
        m_base = fs::path(m_dir.path().toStdString());
        // The temporary folder may itself lie behind a link. Expected paths are compared with
        // resolved ones, so the base has to be resolved first.
        m_base = fs::canonical(m_base);
        for (const char* folder : {"Applications/Outil", "Applicationsfoo", "home/sub", "outside"})
            fs::create_directories(m_base / folder);
        for (const char* file : {"Applicationsfoo/x", "home/doc.txt", "outside/secret"})
            std::ofstream(m_base / file) << "x";
        fs::create_directory_symlink("/etc", m_base / "home/to-etc");
        fs::create_symlink("/etc/hosts", m_base / "home/to-hosts");
        // A relative target is read from the folder that holds the link: from home, "../outside"
        // is the outside folder of this tree.
        fs::create_directory_symlink("../outside", m_base / "home/to-outside");
        fs::create_symlink("../home/doc.txt", m_base / "outside/to-doc");
        // Points inside a root but at nothing, so only the check that the target exists can refuse
        // it.
        fs::create_symlink("../home/missing.txt", m_base / "home/dangling");
    }
    // Joins without normalising, so the dots, double slashes and trailing slashes of the cases
    // reach the code under test unchanged.
    QString at(const char* relative) const { return QString::fromStdString((m_base / relative).string()); }
    // Leaves out "outside", and "Applicationsfoo", whose name merely begins like a root's.
    QStringList roots() const { return {at("Applications"), at("home")}; }
    std::optional<QUrl> judge(const QString& path) const
    {
        return AIActionDispatcher::validatedRevealURL(path, roots());
    }

    // Removes the whole tree when the fixture is destroyed.
    QTemporaryDir m_dir;
    fs::path m_base;
};

TEST_F(RevealPaths, AcceptsWhatExistsInsideARootAndReturnsTheResolvedPath)
{
    // Pairs of the path asked for and the path expected back. A root itself is accepted, and so is
    // a link lying outside every root when its target is inside one: outside/to-doc comes back as
    // home/doc.txt.
    const std::pair<QString, QString> accepted[] = {
        {at("home/doc.txt"), at("home/doc.txt")},
        {at("Applications"), at("Applications")},
        {at("Applications/Outil/"), at("Applications/Outil")},
        {at("home/sub/../doc.txt"), at("home/doc.txt")},
        {at("home//sub/./"), at("home/sub")},
        {at("outside/to-doc"), at("home/doc.txt")},
        // Dots go before links: this is home itself, not the parent of the link's target.
        {at("home/to-outside/.."), at("home")},
    };
    for (const auto& [path, resolved] : accepted) {
        const std::optional<QUrl> url = judge(path);
        // Stops the test here, because the lines below dereference the URL.
        ASSERT_TRUE(url) << path.toStdString();
        EXPECT_EQ(url->toLocalFile(), resolved) << path.toStdString();
        EXPECT_TRUE(url->isLocalFile());
    }
}

TEST_F(RevealPaths, RefusesWhatIsMissingOrOutsideEveryRoot)
{
    // Each path fails for its own reason: nothing there, a link or dots leading out of the roots,
    // or a place that was never inside. Applicationsfoo/x guards against comparing roots as plain
    // text: it starts with the characters of "Applications" but is not below that folder. "/"
    // contains the roots without being in one.
    const QString refused[] = {
        u""_s,
        at("home/missing.txt"),
        at("home/dangling"),
        at("Applicationsfoo"),
        at("Applicationsfoo/x"),
        at("home/to-etc"),
        at("home/to-hosts"),
        at("home/to-outside/secret"),
        at("home/../outside/secret"),
        u"/etc/hosts"_s,
        u"/"_s,
    };
    for (const QString& path : refused) EXPECT_EQ(judge(path), std::nullopt) << path.toStdString();
}

TEST(RevealRoots, TheProductsRootsTakeTmpAndTheHomeButNotEtc)
{
    TempHome home;  // the home and runtime folder the list is built with, before its first use in this program
    std::ofstream(home.home() / "note.txt") << "x";
    std::ofstream(home.runtimeDir() / "trace.log") << "x";
    // No roots are passed here or below, so these calls are judged by the product's own list.
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/tmp"_s), QUrl::fromLocalFile(u"/tmp"_s));
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/var/tmp"_s), QUrl::fromLocalFile(u"/var/tmp"_s));
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/etc/hosts"_s), std::nullopt);
    // Having /usr/local as a root does not open its parent, nor its neighbour /usr/bin.
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/usr"_s), std::nullopt);
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/usr/bin"_s), std::nullopt);
    // Not every system has this folder. Where it is a link, the answer is the resolved path, so
    // the expected value is resolved too.
    if (fs::exists("/usr/local/bin")) {
        EXPECT_EQ(AIActionDispatcher::validatedRevealURL(u"/usr/local/bin"_s),
                  QUrl::fromLocalFile(QString::fromStdString(fs::canonical("/usr/local/bin").string())));
    }
    // Resolved for the same reason as the fixture's base: the temporary home may be reached
    // through a link.
    const QString note = QString::fromStdString(fs::canonical(home.home() / "note.txt").string());
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(note), QUrl::fromLocalFile(note));
    const QString trace = QString::fromStdString(fs::canonical(home.runtimeDir() / "trace.log").string());
    EXPECT_EQ(AIActionDispatcher::validatedRevealURL(trace), QUrl::fromLocalFile(trace));
}

TEST(RevealRoots, ThisSystemsPlacesThenTheHome)
{
    // The runtime folder loses its trailing slash and comes after the shared temporary folders,
    // with the home last. The mid(4) below skips the four fixed places from /var/lib/flatpak to
    // /usr/local, leaving only the part that depends on the arguments.
    EXPECT_EQ(AIActionDispatcher::revealRoots(u"/home/ana"_s, u"/run/user/1000/"_s),
              (QStringList{u"/var/lib/flatpak"_s, u"/opt"_s, u"/snap"_s, u"/usr/local"_s, u"/tmp"_s, u"/var/tmp"_s,
                           u"/run/user/1000"_s, u"/home/ana"_s}));
    // Without a runtime folder (or with a relative one) the temporary folders are the two shared ones.
    for (const QString& runtime : {QString(), u"run/user"_s})
        EXPECT_EQ(AIActionDispatcher::revealRoots(u"/home/ana"_s, runtime).mid(4),
                  (QStringList{u"/tmp"_s, u"/var/tmp"_s, u"/home/ana"_s}));
}

// Termination: children of this test, each started and read back from the process table.
class Terminating : public testing::Test {
protected:
    // Ends the sleepers a test left running and waits for each, so that none outlives the test or
    // stays a zombie.
    ~Terminating() override
    {
        for (auto& child : m_children) {
            child->kill();
            child->waitForFinished(5000);
        }
    }
    // Starts a process that lasts far longer than any wait in these tests, so an early end means
    // it was signalled. Children are kept in starting order, which is the index child() takes.
    std::int32_t spawn()
    {
        auto child = std::make_unique<QProcess>();
        child->start(u"/bin/sleep"_s, {u"120"_s});
        EXPECT_TRUE(child->waitForStarted(5000));
        const auto pid = static_cast<std::int32_t>(child->processId());
        m_children.push_back(std::move(child));
        return pid;
    }
    static ProcessIdentity identityOf(std::int32_t pid)
    {
        // Default roots read the system's real process table, where the child can be found.
        const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(pid);
        EXPECT_TRUE(record) << pid;
        if (!record) return {};
        // The leading colons reach the free function; without them the name would mean this method
        // itself.
        return ::identityOf(*record);
    }
    QProcess& child(std::size_t index) { return *m_children.at(index); }

    // A pool of the fixture's own, so waitForDone() waits for this test's tasks and no others.
    QThreadPool m_pool;
    std::vector<std::unique_ptr<QProcess>> m_children;
};

TEST_F(Terminating, SignalsOnlyThePositivePidsAndOnlyOnce)
{
    const std::int32_t pid = spawn();
    auto fakeSignals = std::make_shared<FakeProcessSignals>();
    fakeSignals->allow(pid);
    // For kill(), pid 0 means the caller's whole process group and -1 every process it may signal,
    // so neither may get as far as a signal. The valid identity comes last to show that the bad
    // ones are dropped without ending the list.
    EXPECT_TRUE(AIActionDispatcher::terminate({{.pid = 0}, {.pid = -1}, identityOf(pid)}, fakeSignals, &m_pool));
    // The signals are sent from a pool task, so the counts are final only after this.
    m_pool.waitForDone();
    EXPECT_EQ(fakeSignals->terminations(0), 0);
    EXPECT_EQ(fakeSignals->terminations(-1), 0);
    EXPECT_EQ(fakeSignals->terminations(pid), 1);
    EXPECT_EQ(fakeSignals->totalTerminations(), 1);
    ASSERT_TRUE(child(0).waitForFinished(5000));
    // QProcess reports death by a signal as CrashExit; a sleep that ran to its end would give
    // NormalExit.
    EXPECT_EQ(child(0).exitStatus(), QProcess::CrashExit) << "ended by SIGTERM";
}

TEST_F(Terminating, NothingLeftStartsNoTask)
{
    auto fakeSignals = std::make_shared<FakeProcessSignals>();
    EXPECT_FALSE(AIActionDispatcher::terminate({}, fakeSignals, &m_pool));
    // A list with no positive pid is treated like an empty one: the result is false.
    EXPECT_FALSE(AIActionDispatcher::terminate({{.pid = 0}, {.pid = -7}}, fakeSignals, &m_pool));
    m_pool.waitForDone();
    EXPECT_EQ(fakeSignals->totalTerminations(), 0);
}

TEST_F(Terminating, AnEndedProcessIsSkippedAndTheNextStillAsked)
{
    const std::int32_t ended = spawn();
    // Must be read while the process lives, since its entry in the process table goes away with
    // it.
    const ProcessIdentity endedIdentity = identityOf(ended);
    child(0).kill();
    ASSERT_TRUE(child(0).waitForFinished(5000));  // reaped: the pid is free
    const std::int32_t pid = spawn();
    auto fakeSignals = std::make_shared<FakeProcessSignals>();
    // The ended pid is allowed too, so the zero expected for it below cannot come from a missing
    // permission.
    fakeSignals->allow(ended);
    fakeSignals->allow(pid);
    // Still true although the first process is gone: its absence is only met later, in the task,
    // which then goes on to the next one.
    EXPECT_TRUE(AIActionDispatcher::terminate({endedIdentity, identityOf(pid)}, fakeSignals, &m_pool));
    m_pool.waitForDone();
    EXPECT_EQ(fakeSignals->terminations(ended), 0);
    EXPECT_EQ(fakeSignals->terminations(pid), 1);
    ASSERT_TRUE(child(1).waitForFinished(5000));
    EXPECT_EQ(child(1).exitStatus(), QProcess::CrashExit);
}

// The real pinned road over a given process table, counting what it answered.
class RecordingSignals final : public ProcessSignals {
public:
    explicit RecordingSignals(SystemRoots roots) : m_real(std::move(roots)) {}
    Result<std::unique_ptr<PinnedProcess>> pin(const ProcessIdentity& identity) override
    {
        // Done before taking the lock, which covers the counters only.
        Result<std::unique_ptr<PinnedProcess>> pinned = m_real.pin(identity);
        std::scoped_lock lock(m_mutex);
        if (pinned)
            ++m_pins;
        else if (pinned.error().code == ErrorCode::refused)
            ++m_refusals;
        return pinned;
    }
    int pins() const
    {
        std::scoped_lock lock(m_mutex);
        return m_pins;
    }
    int refusals() const
    {
        std::scoped_lock lock(m_mutex);
        return m_refusals;
    }

private:
    PidFdSignals m_real;
    // pin() runs on a pool thread while the test's thread reads the counts.
    mutable std::mutex m_mutex;
    int m_pins = 0;
    int m_refusals = 0;
};

// Reads to the end of the stream instead of asking for the size, because files under /proc report
// a size of zero. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Terminating, APidNowNamingAnotherProgramGetsNothing)
{
    const std::int32_t pid = spawn();
    const ProcessIdentity chosen = identityOf(pid);
    // Without a real identity, the refusal expected below would prove nothing about a changed
    // program.
    ASSERT_EQ(chosen.pid, pid);

    // A process table in which the pid now belongs to another executable, started at the same second.
    QTemporaryDir tree;
    const fs::path proc = fs::path(tree.path().toStdString()) / "proc";
    const fs::path entry = proc / std::to_string(pid);
    fs::create_directories(entry);
    // Holds the boot time, to which the start ticks in a process's own stat file are relative.
    // Copying both keeps the start time equal to the real one.
    std::ofstream(proc / "stat") << readAll("/proc/stat");
    std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
    // Swaps the name only: "1234 (sleep) S ..." becomes "1234 (intruder) S ...", with the start
    // time after it untouched. The search takes the last closing parenthesis because a process
    // name may contain some itself.
    stat.replace(stat.find('('), stat.rfind(')') - stat.find('(') + 1, "(intruder)");
    std::ofstream(entry / "stat") << stat;
    std::ofstream(entry / "status") << readAll("/proc/" + std::to_string(pid) + "/status");
    // The target need not exist: reading a link gives its text, and that text is what differs from
    // the chosen program.
    fs::create_symlink("/opt/other/bin/intruder", entry / "exe");

    // Only the proc folder is replaced; the other roots keep their defaults.
    auto table = std::make_shared<RecordingSignals>(SystemRoots{.proc = proc});
    // True, as the pid is positive and a task starts; the mismatch is found when that task tries
    // to pin the process.
    EXPECT_TRUE(AIActionDispatcher::terminate({chosen}, table, &m_pool));
    m_pool.waitForDone();
    // Exactly one refusal shows that the identity was really compared, and that the process was
    // not just reported as missing.
    EXPECT_EQ(table->refusals(), 1);
    EXPECT_EQ(table->pins(), 0) << "nothing held, so nothing could be signalled";
    EXPECT_EQ(child(0).state(), QProcess::Running);
}

}  // namespace
