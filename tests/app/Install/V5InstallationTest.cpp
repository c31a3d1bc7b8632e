// The self-install on a throw-away home with the user's real Trash under it: the destination chosen, the desktop
// entry that starts it, the earlier copy and the source moved to the Trash, a running copy at the destination stopping
// everything, the relaunch started with its exact argv; and the relaunch mode, which starts the installed program only
// once the requester has ended.

#include "Install/V5Installation.h"
#include "Desktop/DesktopEntry.h"
#include "FakeCommandRunner.h"
#include "Signals/ProcessSignals.h"
#include "TempHome.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <poll.h>
#include <unistd.h>
extern "C" {
#include <sys/pidfd.h>
}

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;
using Etat = V5Installation::Aboutissement::Etat;

namespace {
QString q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Creates missing parent folders first, since an ofstream does not. The stream is a temporary
// closed at the end of its statement, so the contents are on disk when the function returns.
void writeFile(const fs::path& path, const std::string& contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << contents;
}

// A missing file reads as an empty string, so comparing with a non-empty text also proves that the
// file exists.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One recorded call of the detached start: nothing is launched, the tests compare the program and
// its argument list.
struct Start {
    QString program;
    QStringList arguments;
};

// A home with an install folder in Downloads, the system folder beside it, and recorders for what leaves the
// process: the command runner (which nothing should use) and the detached start.
class SelfInstall : public testing::Test {
protected:
    void SetUp() override
    {
        source = home.home() / "Downloads/Orvanel";
        writeFile(source / "Orvanel", "program v2");
        writeFile(source / "lib/libcore.so", "library v2");
        // Starts from the real process environment and must come before the lines below, which
        // replace the parts a test has to control; assigning it later would undo them.
        environnement = V5Installation::Environnement::ofThisProcess(runner);
        environnement.dossierSysteme = q(systemFolder);
        environnement.home = q(home.home());
        environnement.dossierDesApplications = q(applications());
        // Answers yes for the system folder alone, and for that one only while writable is set.
        // The lambda reads the member at call time, so a test may change it after SetUp.
        environnement.estInscriptible = [this](const QString& path) { return path == q(systemFolder) && writable; };
        environnement.copiesEnCours = [this] { return running; };
        // Records the call before giving its result, so a start that fails is recorded too. An
        // empty result means the start succeeded.
        environnement.demarrerDetache = [this](const QString& program, const QStringList& arguments) {
            starts.push_back({program, arguments});
            return startFailure;
        };
        // A fixed process id, so the relaunch arguments can be compared with the literal "4242".
        environnement.pid = 4242;
        environnement.programme = u"Orvanel"_s;
    }
    V5Installation::Aboutissement install(const V5Emplacement& emplacement, const fs::path& bundle)
    {
        return V5Installation::installerEtRelancer(emplacement, q(bundle), environnement);
    }
    // The Trash keeps what it receives under Trash/files by its last path component. The source
    // arrives as "Orvanel" and an earlier installed copy as "orvanel", two distinct names on a
    // case-sensitive file system.
    fs::path trashed(const std::string& name) const { return home.dataHome() / "Trash/files" / name; }
    // The installed folder is lower case while the program inside it keeps its capital:
    // .local/opt/orvanel/Orvanel.
    fs::path homeDestination() const { return home.home() / ".local/opt/orvanel"; }
    fs::path applications() const { return home.dataHome() / "applications"; }
    // The program the installed desktop entry starts, its Exec value unquoted as a launcher does.
    std::optional<QString> entryProgram() const
    {
        // Undoes one level of escaping, the one inside the quotes. The file carries a second level
        // of backslashes, which string() has to have removed already, or an escaped quote would
        // end here as a bare one and give nullopt.
        const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(applications() / "orvanel.desktop");
        if (!entry) return std::nullopt;
        const std::optional<QString> exec = entry->string("Exec");
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (!exec || exec->size() < 2 || !exec->startsWith(u'"') || !exec->endsWith(u'"')) return std::nullopt;
        QString program;
        // Walks the characters strictly between the two quotes. For "/h/100%%u/x" the pair of
        // percent signs yields one, giving /h/100%u/x.
        for (qsizetype i = 1; i + 1 < exec->size(); ++i) {
            const QChar c = exec->at(i);
            if (c == u'"' || c == u'`' || c == u'$') return std::nullopt;  // never bare inside the quotes
            // The bound stops a backslash from taking the closing quote as the character it
            // escapes; such a backslash is kept as it stands.
            if (c == u'\\' && i + 2 < exec->size())
                program += exec->at(++i);
            else if (c == u'%' && exec->at(i + 1) == u'%')
                program += exec->at(++i);
            else
                program += c;
        }
        return program;
    }

    // Declared first because systemFolder below is initialised from it, and members are built in
    // declaration order.
    TempHome home;
    fs::path source;
    // Not created here: a test that wants the system folder chosen creates it and sets writable.
    fs::path systemFolder = home.root() / "system/opt";
    bool writable = false;
    std::vector<QString> running;
    // Empty by default, so starts succeed unless a test puts a message here.
    std::optional<QString> startFailure;
    std::vector<Start> starts;
    FakeCommandRunner runner;
    V5Installation::Environnement environnement;
    // A copy run from an ordinary folder, whose source is moved to the Trash after the install,
    // unlike a copy run from a disk image.
    const V5Emplacement ailleurs = V5Emplacement::ailleurs(u"le dossier « Téléchargements »"_s);
};
}  // namespace

TEST_F(SelfInstall, UnwritableSystemFolderInstallsIntoTheHomesOwnFolderAndRelaunches)
{
    const V5Installation::Aboutissement aboutissement = install(ailleurs, source);
    ASSERT_EQ(aboutissement.etat, Etat::relancee)
        << (aboutissement.probleme ? aboutissement.probleme->description.toStdString() : "");
    EXPECT_EQ(readFile(homeDestination() / "Orvanel"), "program v2");
    EXPECT_EQ(readFile(homeDestination() / "lib/libcore.so"), "library v2");
    // The menus start the installed program.
    EXPECT_EQ(entryProgram(), q(homeDestination() / "Orvanel"));
    EXPECT_EQ(DesktopEntryFile::read(applications() / "orvanel.desktop")->string("Type"), u"Application"_s);
    // The folder it ran from went to the Trash after the copy.
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(readFile(trashed("Orvanel") / "Orvanel"), "program v2");
    // Nothing marks a downloaded copy as quarantined here: no tool is run to lift a mark.
    EXPECT_TRUE(runner.calls().empty());
    // The fixture replaced the system folder, so the value a real process gets is checked on a
    // fresh environment.
    EXPECT_EQ(V5Installation::Environnement::ofThisProcess(runner).dossierSysteme, u"/opt"_s);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, q(homeDestination() / "Orvanel"));
    // The three arguments are the form V5Relance::lire accepts: the option, the process to wait
    // for, and the installed folder rather than the program in it.
    EXPECT_EQ(starts[0].arguments, (QStringList{u"--relancer-apres"_s, u"4242"_s, q(homeDestination())}));
}

TEST_F(SelfInstall, WritableSystemFolderIsChosen)
{
    writable = true;
    fs::create_directories(systemFolder);
    // Planning alone: the result is compared as a whole, and the fixture's folder is the one
    // candidate that reports itself writable.
    const std::optional<V5PlanInstallation> plan = V5Installation::planifier(ailleurs, q(source), environnement);
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, (V5PlanInstallation{.source = q(source),
                                         .destination = q(systemFolder / "orvanel"),
                                         .entreeDeBureau = q(applications() / "orvanel.desktop"),
                                         .programme = q(systemFolder / "orvanel/Orvanel"),
                                         .remplaceExistante = false,
                                         .retireLaSource = true}));
}

TEST_F(SelfInstall, EarlierCopyGoesToTheTrashAndIsReplaced)
{
    writeFile(homeDestination() / "Orvanel", "program v1");
    // A file that the new version does not have: if the copy were merged into the old folder
    // instead of replacing it, this file would still be there.
    writeFile(homeDestination() / "notes-v1.txt", "only in v1");
    ASSERT_EQ(install(V5Emplacement::depuisImageDisque(), source).etat, Etat::relancee);
    EXPECT_EQ(readFile(homeDestination() / "Orvanel"), "program v2");
    EXPECT_FALSE(fs::exists(homeDestination() / "notes-v1.txt"));
    EXPECT_EQ(readFile(trashed("orvanel") / "notes-v1.txt"), "only in v1");
    // Run from an image, the source stays where it is.
    EXPECT_EQ(readFile(source / "Orvanel"), "program v2");
}

TEST_F(SelfInstall, ACopyRunningFromTheDestinationChangesNothing)
{
    writeFile(homeDestination() / "Orvanel", "program v1");
    // The second path is the destination spelled with a redundant "." and a trailing slash, so a
    // plain string comparison would miss it. The first is the source folder.
    running = {q(home.home() / "Downloads/Orvanel"), q(home.home() / ".local/opt/./orvanel/")};
    const V5Installation::Aboutissement aboutissement = install(ailleurs, source);
    ASSERT_EQ(aboutissement.etat, Etat::echouee);
    EXPECT_EQ(aboutissement.probleme,
              (V5Installation::Probleme{.echec = V5Installation::Echec::destinationEnCours,
                                        .description = u"Un autre Orvanel est ouvert depuis le dossier des "
                                                       u"applications. Quittez-le, puis réessayez."_s}));
    // The running copy has to be detected before the first change: the checks below cover the old
    // program, the source, the Trash, the desktop entry and the relaunch.
    EXPECT_EQ(readFile(homeDestination() / "Orvanel"), "program v1");
    EXPECT_TRUE(fs::exists(source / "Orvanel"));
    EXPECT_FALSE(fs::exists(home.dataHome() / "Trash/files"));
    EXPECT_TRUE(runner.calls().empty());
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(fs::exists(applications() / "orvanel.desktop"));
}

TEST_F(SelfInstall, DifferentlyNamedFolderStillLandsAsOrvanel)
{
    // The destination's name does not come from the source folder's name, so a version number or a
    // copy suffix does not end up in the installed path.
    const fs::path versioned = home.home() / "Bureau/Orvanel 2.1 (copie)";
    writeFile(versioned / "Orvanel", "program v2.1");
    ASSERT_EQ(install(ailleurs, versioned).etat, Etat::relancee);
    EXPECT_EQ(readFile(homeDestination() / "Orvanel"), "program v2.1");
    EXPECT_FALSE(fs::exists(home.home() / ".local/opt/Orvanel 2.1 (copie)"));
}

TEST_F(SelfInstall, InstalledChangesNothingAndStartsNothing)
{
    EXPECT_EQ(install(V5Emplacement::installee(), source).etat, Etat::rienAFaire);
    EXPECT_FALSE(fs::exists(home.home() / ".local/opt"));
    // SetUp creates neither this folder nor .local/opt, so their absence shows that nothing was
    // written.
    EXPECT_FALSE(fs::exists(applications()));
    EXPECT_TRUE(fs::exists(source / "Orvanel"));
    EXPECT_TRUE(runner.calls().empty());
    EXPECT_TRUE(starts.empty());
}

TEST_F(SelfInstall, FailedCopyLeavesTheEarlierCopyInTheTrash)
{
    writeFile(homeDestination() / "Orvanel", "program v1");
    // The source does not exist, so the copy fails after the earlier version has already been
    // moved to the Trash, where it can still be recovered.
    const V5Installation::Aboutissement aboutissement = install(ailleurs, home.home() / "Downloads/Absent");
    ASSERT_EQ(aboutissement.etat, Etat::echouee);
    ASSERT_TRUE(aboutissement.probleme);
    // The code is set for a cause the program recognises, such as a running destination; here the
    // description alone carries the reason.
    EXPECT_FALSE(aboutissement.probleme->echec);
    EXPECT_FALSE(aboutissement.probleme->description.isEmpty());
    EXPECT_EQ(readFile(trashed("orvanel") / "Orvanel"), "program v1");
    EXPECT_TRUE(starts.empty());
}

TEST_F(SelfInstall, FailedStartIsReportedWithTheCopyInstalled)
{
    startFailure = u"execve: Permission non accordée"_s;
    const V5Installation::Aboutissement aboutissement = install(ailleurs, source);
    ASSERT_EQ(aboutissement.etat, Etat::echouee);
    EXPECT_EQ(aboutissement.probleme, (V5Installation::Probleme{.echec = std::nullopt, .description = *startFailure}));
    // The start is the last step, and its failure does not roll the copy back.
    EXPECT_EQ(readFile(homeDestination() / "Orvanel"), "program v2");
}

TEST_F(SelfInstall, PathWithSpacesAndQuotesReachesTheRelaunchUnchanged)
{
    // Changes the home but not the applications folder, so entryProgram() still finds the entry,
    // while homeDestination() no longer names the destination.
    environnement.home = q(home.root() / "Jo \"l'as\" $Doe");
    ASSERT_EQ(install(ailleurs, source).etat, Etat::relancee);
    const QString destination = q(home.root() / "Jo \"l'as\" $Doe/.local/opt/orvanel");
    EXPECT_TRUE(fs::exists(fs::path(destination.toStdString()) / "Orvanel"));
    EXPECT_EQ(entryProgram(), destination + u"/Orvanel"_s);
    ASSERT_EQ(starts.size(), 1u);
    // The destination travels as one list element without a shell, so its spaces, quotes and
    // dollar sign need no escaping here, unlike in the desktop entry.
    EXPECT_EQ(starts[0].arguments, (QStringList{u"--relancer-apres"_s, u"4242"_s, destination}));
}

// The entry's Exec quotes the path as launchers read it back; a path no entry can hold gives none.
TEST(V5InstallationEntry, ExecQuotesEveryReservedCharacter)
{
    struct Case {
        const char16_t* programme;
        const char* exec;  // nullptr: no entry
    };
    // Two levels of escaping add up: quoting turns " into \" and the entry's string format then
    // doubles the backslash, so a backslash in the path comes out as four. A percent sign is
    // doubled because a single one starts a field code. A line feed or a tab gives no entry.
    const Case cases[] = {
        {u"/opt/orvanel/Orvanel", R"(Exec="/opt/orvanel/Orvanel")"},
        {u"/home/a b/x", R"(Exec="/home/a b/x")"},
        {u"/h/\"q\"/x", R"(Exec="/h/\\"q\\"/x")"},
        {u"/h/$HOME/`id`/x", R"(Exec="/h/\\$HOME/\\`id\\`/x")"},
        {u"/h/back\\slash/x", R"(Exec="/h/back\\\\slash/x")"},
        {u"/h/100%u/x", R"(Exec="/h/100%%u/x")"},
        {u"/h/l'as;&|<>*?#()~/x", R"(Exec="/h/l'as;&|<>*?#()~/x")"},
        {u"/h/ligne\nsuivante/x", nullptr},
        {u"/h/tab\tx", nullptr},
    };
    for (const Case& c : cases) {
        const QString programme = QString::fromUtf16(c.programme);
        SCOPED_TRACE(programme.toStdString());
        const std::optional<QString> entry = V5Installation::entreeDeBureau(programme);
        if (!c.exec) {
            EXPECT_EQ(entry, std::nullopt);
            continue;
        }
        ASSERT_TRUE(entry);
        // Compares whole lines, so an Exec line with anything before or after the expected value
        // does not match.
        EXPECT_TRUE(entry->split(u'\n').contains(QString::fromUtf8(c.exec))) << entry->toStdString();
        EXPECT_TRUE(entry->startsWith(u"[Desktop Entry]\n"_s));
    }
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores. An empty demande means the arguments are no relaunch request.
struct RequestCase {
    const char* name;
    QStringList arguments;
    std::optional<V5Relance::Demande> demande;
};
class RelaunchRequest : public testing::TestWithParam<RequestCase> {};
TEST_P(RelaunchRequest, Read) { EXPECT_EQ(V5Relance::lire(GetParam().arguments), GetParam().demande); }
// A request needs exactly three arguments and a pid that is a whole positive number: "81x" is
// refused as a whole rather than read as 81, and so is "0".
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RelaunchRequest,
    testing::Values(RequestCase{"request",
                                {u"--relancer-apres"_s, u"812"_s, u"/home/a b/.local/opt/orvanel"_s},
                                V5Relance::Demande{.pid = 812, .destination = u"/home/a b/.local/opt/orvanel"_s}},
                    RequestCase{"ordinary_launch", {}, std::nullopt},
                    RequestCase{"other_option", {u"--autre"_s, u"812"_s, u"/x"_s}, std::nullopt},
                    RequestCase{"pid_not_a_number", {u"--relancer-apres"_s, u"81x"_s, u"/x"_s}, std::nullopt},
                    RequestCase{"pid_zero", {u"--relancer-apres"_s, u"0"_s, u"/x"_s}, std::nullopt},
                    RequestCase{"no_destination", {u"--relancer-apres"_s, u"812"_s}, std::nullopt},
                    RequestCase{"extra_argument", {u"--relancer-apres"_s, u"812"_s, u"/x"_s, u"/y"_s}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The requester is a child that ends when its input closes; the installed program must start only after it ended.
TEST(V5Relance, StartsTheInstalledProgramOnlyOnceTheRequesterHasEnded)
{
    // Without arguments, cat copies its input until end of file, so the test decides when the
    // requester ends.
    QProcess requester;
    requester.start(u"/bin/cat"_s, {});
    ASSERT_TRUE(requester.waitForStarted());
    const auto pid = static_cast<std::int32_t>(requester.processId());
    // Opened while the child is known to run, so this descriptor stays tied to that process and
    // becomes readable when it ends.
    const int watch = ::pidfd_open(pid, 0);
    ASSERT_GE(watch, 0);

    std::vector<Start> starts;
    bool requesterEndedAtStart = false;
    PidFdSignals signaux;
    // Starts at a value other than the expected 0, so a relaunch that never assigned it would fail
    // the test.
    int status = -1;
    // relancer blocks until the requester has ended, so it runs on its own thread while this one
    // closes the requester's input.
    std::thread relaunch([&] {
        status = V5Relance::relancer(
            {.pid = pid, .destination = u"/opt/x y/orvanel"_s}, u"Orvanel"_s, std::numeric_limits<std::uint64_t>::max(),
            signaux, [&](const QString& program, const QStringList& arguments) -> std::optional<QString> {
                // A zero timeout asks for the state at this instant: poll gives 1 if the requester
                // has already ended and 0 if it still runs.
                pollfd ended{.fd = watch, .events = POLLIN, .revents = 0};
                requesterEndedAtStart = ::poll(&ended, 1, 0) == 1;
                starts.push_back({program, arguments});
                return std::nullopt;
            });
    });
    requester.closeWriteChannel();
    // Joining before reading makes the values written by the thread visible here without a lock,
    // and keeps the captured locals alive while it runs.
    relaunch.join();
    requester.waitForFinished();
    ::close(watch);

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(requesterEndedAtStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, u"/opt/x y/orvanel/Orvanel"_s);
    // The installed program gets no relaunch arguments, so it reads its command line as an
    // ordinary launch.
    EXPECT_TRUE(starts[0].arguments.isEmpty());
}
