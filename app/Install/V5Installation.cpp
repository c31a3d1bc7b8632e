/*
 * Copies the running folder to an applications folder, writes its menu entry and hands over to the
 * installed copy. installerEtRelancer() leads: planifier() computes the paths, copies already
 * running at the target stop everything, executer() does the file work, then the installed program
 * is started with the relaunch option. That new process enters through siDemandee(), waits for the
 * requester to end and starts the program once more without arguments. What touches the system in
 * the first half mostly passes through the functions in Environnement, so they can be replaced.
 */
#include "V5Installation.h"

#include "Commands/CommandRunner.h"
#include "FailureText.h"
#include "OrvanelLog.h"
#include "Proc/ProcessTable.h"
#include "Signals/ProcessSignals.h"
#include "Trash/FreedesktopTrash.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

namespace {
fs::path toPath(const QString& path) { return fs::path(path.toStdString()); }

// The shown text of a failed step; the system's own words go to the log.
QString failureText(const std::string& what, int errnoValue)
{
    OrvanelLog::app("install").error(what + ": " + FailureText::technical(errnoValue));
    return FailureText::ofErrno(errnoValue);
}
QString failureText(const std::string& what, const std::error_code& error)
{
    OrvanelLog::app("install").error(what + ": " + error.message());
    return FailureText::of(error);
}

// The form two paths of one folder compare in: links resolved where the folder exists, else the cleaned text.
QString standardised(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// No Echec value marks a failure reported by the system, as opposed to a refusal this class
// decides on itself.
V5Installation::Probleme systemProblem(const QString& text) { return {.echec = std::nullopt, .description = text}; }

// An empty result means the program started; a text is the failure to show. jeter follows the same
// convention, which is why both are tested with a plain if.
std::optional<QString> startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached()) return std::nullopt;
    OrvanelLog::app("install").error("start " + program.toStdString() + ": " + process.errorString().toStdString());
    return FailureText::of(process.error());
}

// Taken from the running executable and not from the command line, whose first word the caller
// chooses. The read throws if the link cannot be read.
QString ownProgramName() { return QString::fromStdString(fs::read_symlink("/proc/self/exe").filename().string()); }
}  // namespace

QString V5Installation::localizedDescription(Echec echec)
{
    switch (echec) {
    case Echec::destinationEnCours:
        return u"Un autre Orvanel est ouvert depuis le dossier des applications. Quittez-le, puis réessayez."_s;
    }
    return {};
}

// The runner is kept as a pointer, so it must outlive the returned value.
V5Installation::Environnement V5Installation::Environnement::ofThisProcess(CommandRunner& runner)
{
    // Read once and captured by value below, so the search for running copies and the planned
    // program path use the same name.
    const QString programme = ownProgramName();
    return Environnement{
        .dossierSysteme = u"/opt"_s,
        .home = QDir::homePath(),
        .dossierDesApplications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
        .estInscriptible = [](const QString& path) { return ::access(path.toLocal8Bit().constData(), W_OK) == 0; },
        .copiesEnCours =
            [programme] {
                std::vector<QString> folders;
                const std::string name = programme.toStdString();
                for (const ProcessRecord& record : ProcessTable(SystemRoots{}).read()) {
                    // Only this user's processes count, and one whose executable path is unknown
                    // cannot be placed in a folder.
                    if (record.realUID != ::getuid() || record.path.empty()) continue;
                    std::string path = record.path;
                    // Linux adds this suffix to the path of an executable removed while it runs.
                    // Without cutting it, "/opt/x/prog (deleted)" would have the wrong file name
                    // and that copy would be missed.
                    constexpr std::string_view kDeleted = " (deleted)";
                    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
                    const fs::path executable(path);
                    if (executable.filename() != name) continue;
                    folders.push_back(QString::fromStdString(executable.parent_path().string()));
                }
                return folders;
            },
        .jeter = [](const QString& path) -> std::optional<QString> {
            // Cleared first so that an older error is not reported as this one; a failure that
            // sets no errno is shown as EIO.
            errno = 0;
            if (FreedesktopTrash::forUser().moveToTrash(toPath(path))) return std::nullopt;
            return failureText("trash " + path.toStdString(), errno != 0 ? errno : EIO);
        },
        .runner = &runner,
        .demarrerDetache = startDetached,
        .pid = static_cast<std::int32_t>(::getpid()),
        .programme = programme,
    };
}

// Looks at the disk but changes nothing. The source is marked for removal only when it lies
// elsewhere: a disk image cannot be written to.
std::optional<V5PlanInstallation> V5Installation::planifier(const V5Emplacement& emplacement, const QString& source,
                                                            const Environnement& environnement)
{
    if (emplacement.estInstallee()) return std::nullopt;
    const QString destination = dossierChoisi(environnement) + u'/' + kNomInstalle;
    // The link itself is examined, not its target, so a dangling link at the destination still
    // counts as something to move away. A lookup that fails counts as nothing there, and the error
    // is not read.
    std::error_code error;
    return V5PlanInstallation{
        .source = source,
        .destination = destination,
        .entreeDeBureau = environnement.dossierDesApplications + u'/' + kNomDeLEntree,
        .programme = destination + u'/' + environnement.programme,
        .remplaceExistante = fs::exists(fs::symlink_status(toPath(destination), error)),
        .retireLaSource = emplacement.cas() == V5Emplacement::Cas::ailleurs,
    };
}

// The source goes last, once the copy and the menu entry are done, so every earlier failure leaves
// it in place. A copy that fails part way leaves the earlier installation in the Trash and
// whatever was copied at the destination.
std::optional<V5Installation::Probleme> V5Installation::executer(const V5PlanInstallation& plan, const Jeter& jeter)
{
    const fs::path destination = toPath(plan.destination);
    std::error_code error;
    // An existing folder is no error here; "~/.local/opt" may need to be made.
    fs::create_directories(destination.parent_path(), error);
    if (error) return systemProblem(failureText("create " + destination.parent_path().string(), error));
    // Copying over an existing folder would keep files the new copy no longer has, and these copy
    // options report an error on a file already there.
    if (plan.remplaceExistante) {
        // A failure here leaves the earlier copy in place and nothing copied.
        if (const std::optional<QString> failure = jeter(plan.destination)) return systemProblem(*failure);
    }
    // Links inside the folder are copied as links, as they were.
    fs::copy(toPath(plan.source), destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) return systemProblem(failureText("copy to " + destination.string(), error));
    // A path that cannot be written in an entry gives none; the installation then goes on without
    // a menu entry.
    if (const std::optional<QString> entree = entreeDeBureau(plan.programme)) {
        const fs::path file = toPath(plan.entreeDeBureau);
        fs::create_directories(file.parent_path(), error);
        if (error) return systemProblem(failureText("folder " + file.parent_path().string(), error));
        // Written beside and renamed over: the menus never read half an entry.
        QSaveFile out(plan.entreeDeBureau);
        if (!out.open(QIODevice::WriteOnly) || out.write(entree->toUtf8()) < 0 || !out.commit())
            return systemProblem(FailureText::of(out.error()));
    }
    if (plan.retireLaSource) (void)jeter(plan.source);  // both copies stay when it fails
    return std::nullopt;
}

// With "/opt" as the system folder, both choices lie under prefixes that V5Emplacement::sonder()
// takes as installed. Another folder here needs the same change there, or the installed copy would
// be judged misplaced.
QString V5Installation::dossierChoisi(const Environnement& environnement)
{
    return environnement.estInscriptible(environnement.dossierSysteme) ? environnement.dossierSysteme
                                                                       : environnement.home + u"/.local/opt"_s;
}

std::optional<QString> V5Installation::entreeDeBureau(const QString& programme)
{
    // Two layers of escaping are undone by the reader, the value's and then the quotes'. A folder
    // a$b is written a\\$b, becomes a\$b after the first and a$b after the second. One backslash
    // therefore takes four, and 100% is written 100%%.
    QString exec;
    for (const QChar c : programme) {
        // A line break would end the Exec line and begin another key, so any control character
        // refuses the whole entry.
        if (c.category() == QChar::Other_Control) return std::nullopt;
        // Inside the quotes these four take a backslash; a value's own backslashes are then doubled, and a percent
        // sign would be a field code.
        if (c == u'\\')
            exec += u"\\\\\\\\"_s;
        else if (c == u'"' || c == u'`' || c == u'$')
            exec += u"\\\\"_s + c;
        else if (c == u'%')
            exec += u"%%"_s;
        else
            exec += c;
    }
    // The quotes around the path keep a folder name with spaces as one argument.
    return u"[Desktop Entry]\n"
           u"Type=Application\n"
           u"Name=Orvanel\n"
           u"Exec=\""_s +
           exec +
           u"\"\n"
           u"Terminal=false\n"
           u"Categories=System;Utility;\n"_s;
}

// lire() expects exactly these three arguments in this order; change both together.
QStringList V5Installation::argumentsDeRelance(std::int32_t pid, const QString& destination)
{
    return {QString::fromLatin1(V5Relance::kOption), QString::number(pid), destination};
}

// Returns rienAFaire for an installed copy, echouee with a problem, or relancee. After relancee
// the caller has to end, because the started program waits for this pid before it opens anything.
V5Installation::Aboutissement V5Installation::installerEtRelancer(const V5Emplacement& emplacement,
                                                                  const QString& bundle,
                                                                  const Environnement& environnement)
{
    const std::optional<V5PlanInstallation> plan = planifier(emplacement, bundle, environnement);
    if (!plan) return {.etat = Aboutissement::Etat::rienAFaire, .probleme = std::nullopt};
    const auto failed = [](Probleme probleme) {
        return Aboutissement{.etat = Aboutissement::Etat::echouee, .probleme = std::move(probleme)};
    };

    // Both sides are resolved, so a copy reached through a link is still recognised as the one at
    // the destination.
    const QString target = standardised(plan->destination);
    // Must precede executer(), which would move the folder of a running copy to the Trash.
    for (const QString& running : environnement.copiesEnCours()) {
        if (standardised(running) == target)
            return failed(
                {.echec = Echec::destinationEnCours, .description = localizedDescription(Echec::destinationEnCours)});
    }

    if (std::optional<Probleme> probleme = executer(*plan, environnement.jeter)) return failed(std::move(*probleme));

    // The installed program waits for this one: the running folder may be in the Trash by now.
    const QString program = plan->destination + u'/' + environnement.programme;
    // The files are already installed at this point: a failed start is reported as a failure, but
    // nothing is rolled back.
    if (std::optional<QString> failure =
            environnement.demarrerDetache(program, argumentsDeRelance(environnement.pid, plan->destination)))
        return failed(systemProblem(*failure));
    return {.etat = Aboutissement::Etat::relancee, .probleme = std::nullopt};
}

// Anything but the exact form yields nothing, and the program then starts normally. A pid below 1
// is refused because kill() reads 0 and negative numbers as groups of processes; a number too
// large for an int fails the conversion.
std::optional<V5Relance::Demande> V5Relance::lire(const QStringList& arguments)
{
    if (arguments.size() != 3 || arguments[0] != QLatin1String(kOption)) return std::nullopt;
    bool isNumber = false;
    const int pid = arguments[1].toInt(&isNumber);
    if (!isNumber || pid < 1 || arguments[2].isEmpty()) return std::nullopt;
    return Demande{.pid = pid, .destination = arguments[2]};
}

// Returns when the requester has ended, with no time limit: if it never quits, this waits for
// good.
void V5Relance::attendreLaFin(std::int32_t pid, std::uint64_t debutAuPlusTardTicks, ProcessSignals& signaux)
{
    const std::optional<ProcessRecord> record = ProcessTable(SystemRoots{}).read(pid);
    // A zombie has ended but keeps its pid until its parent collects it, and the kill() loop below
    // would go on finding it.
    if (!record || record->isZombie) return;
    // A process under that pid that started after the request is another one: the requester has ended.
    if (record->counters && record->counters->startTicks > debutAuPlusTardTicks) return;
    // Pinning by identity and not by bare pid ties the wait to the process just read.
    const ProcessIdentity identity = identityOf(*record);
    Result<std::unique_ptr<PinnedProcess>> pinned = signaux.pin(identity);
    if (pinned) {
        // The wait has no time limit of its own, and a return without an end simply asks again.
        while (!(*pinned)->waitForEnd(std::chrono::milliseconds(-1))) {}
        return;
    }
    // Only the lack of the mechanism leads to polling; the other errors mean there is nothing left
    // to wait for.
    if (pinned.error().code != ErrorCode::unavailable) return;  // gone, or its pid names another program now
    // Without pidfds: ask the kernel every 0.2 s whether the pid still exists.
    while (::kill(pid, 0) == 0 || errno == EPERM) std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// The result is an exit code: the starter returns a text on failure, which gives 1, and nothing on
// success, which gives 0. The empty argument list makes the next process an ordinary start, not
// another wait.
int V5Relance::relancer(const Demande& demande, const QString& programme, std::uint64_t debutAuPlusTardTicks,
                        ProcessSignals& signaux, const V5Installation::DemarrerDetache& demarrer)
{
    attendreLaFin(demande.pid, debutAuPlusTardTicks, signaux);
    return demarrer(demande.destination + u'/' + programme, {}) ? 1 : 0;
}

// No value means an ordinary start; a number means the relaunch is done and is the exit code to
// end with. Arguments are read from index 1, as lire() counts them without the program name.
std::optional<int> V5Relance::siDemandee(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const std::optional<Demande> demande = lire(arguments);
    if (!demande) return std::nullopt;
    // This process's start bounds the requester's: if it began at tick 900, a process under the
    // requested pid that began at 950 is a stranger and is not waited for. When the own start
    // cannot be read, the largest value is used and nobody is ruled out by age.
    const std::optional<ProcessRecord> self = ProcessTable(SystemRoots{}).read(static_cast<std::int32_t>(::getpid()));
    // The requester started this process, so it started first.
    const std::uint64_t ownStart =
        self && self->counters ? self->counters->startTicks : std::numeric_limits<std::uint64_t>::max();
    PidFdSignals signaux;
    return relancer(*demande, ownProgramName(), ownStart, signaux, startDetached);
}
