#pragma once
// Installs the running install folder as "orvanel" in the machine's folder of self-contained programs (/opt, when
// the user may write there) or else the user's ~/.local/opt, writes the desktop entry that starts it into the
// user's XDG applications folder, and relaunches the product from there: the earlier copy goes to the Trash first,
// a folder the product ran from goes there after the copy. No shell is
// involved: the relaunch is the installed program itself, started detached in its relaunch mode with the process id
// and the destination as separate arguments; it waits for this process to end through a pidfd, then starts the
// installed program. Nothing is ejected: the images this platform runs from unmount by themselves. This system
// marks no download as quarantined, so there is no mark to lift.

#include "Install/V5Emplacement.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CommandRunner;
class ProcessSignals;

struct V5PlanInstallation {
    QString source;          // the running install folder, as given
    QString destination;     // the chosen folder followed by "orvanel"
    QString entreeDeBureau;  // the desktop entry written, in the XDG applications folder
    QString programme;       // the program the entry starts, inside the destination
    bool remplaceExistante = false;
    bool retireLaSource = false;
    friend bool operator==(const V5PlanInstallation&, const V5PlanInstallation&) = default;
};

namespace V5Installation {

enum class Echec { destinationEnCours };
QString localizedDescription(Echec echec);

// A failed install: this system's own case, or the system's text of a file or launch error.
struct Probleme {
    std::optional<Echec> echec;
    QString description;
    friend bool operator==(const Probleme&, const Probleme&) = default;
};

// How an install attempt ended.
struct Aboutissement {
    enum class Etat { rienAFaire, relancee, echouee };
    Etat etat = Etat::rienAFaire;
    std::optional<Probleme> probleme;  // set when `echouee`
};

// Moves an item to the Trash; nothing on success, else the system's text.
using Jeter = std::function<std::optional<QString>(const QString& path)>;
// Starts a program detached with its arguments; nothing on success, else the system's text.
using DemarrerDetache = std::function<std::optional<QString>(const QString& program, const QStringList& arguments)>;

struct Environnement {
    QString dossierSysteme = QStringLiteral("/opt");
    QString home;                    // no final slash
    QString dossierDesApplications;  // the XDG applications folder, where the desktop entry goes
    std::function<bool(const QString&)> estInscriptible;
    std::function<std::vector<QString>()> copiesEnCours;  // install folders of the product's running copies
    Jeter jeter;
    CommandRunner* runner = nullptr;
    DemarrerDetache demarrerDetache;
    std::int32_t pid = 0;  // this process
    QString programme;     // the program's file name inside an install folder

    // This process and this session: the user's Trash, the process table, detached starts through QProcess.
    static Environnement ofThisProcess(CommandRunner& runner);
};

inline const QString kNomInstalle = QStringLiteral("orvanel");
inline const QString kNomDeLEntree = QStringLiteral("orvanel.desktop");

// The folder the install goes into: the machine's when the user may write there, else ~/.local/opt.
QString dossierChoisi(const Environnement& environnement);

// The desktop entry that starts `programme` (absolute); nothing when the path holds a control character, which
// no entry can start.
std::optional<QString> entreeDeBureau(const QString& programme);

// Nothing for `installee`. Reads the file system; touches nothing.
std::optional<V5PlanInstallation> planifier(const V5Emplacement& emplacement, const QString& source,
                                            const Environnement& environnement);

// The file steps of a plan, in order: the destination's parent folder, the earlier copy to the Trash, the copy,
// the desktop entry (replacing any earlier one at once), then the source to the Trash (a failure of that last one
// is ignored). Nothing on success.
std::optional<Probleme> executer(const V5PlanInstallation& plan, const Jeter& jeter);

// The argv the installed program's relaunch mode is started with, after the program's path.
QStringList argumentsDeRelance(std::int32_t pid, const QString& destination);

// The whole procedure; when it ends `relancee`, the caller quits the application at once. Blocks on the file
// system and on the quarantine tool: not for the main thread.
Aboutissement installerEtRelancer(const V5Emplacement& emplacement, const QString& bundle,
                                  const Environnement& environnement);

}  // namespace V5Installation

// The relaunch mode of the program.
namespace V5Relance {
inline constexpr char kOption[] = "--relancer-apres";

struct Demande {
    std::int32_t pid = 0;
    QString destination;
    friend bool operator==(const Demande&, const Demande&) = default;
};
// The request of a command line's arguments after the program's path; nothing when they are not one.
std::optional<Demande> lire(const QStringList& arguments);

// Waits until process `pid` has ended, with no time-out: a process under that pid that started later than
// `debutAuPlusTardTicks` (ticks since boot) is another one, and means it has ended already. Blocks: run only in
// the relaunch process.
void attendreLaFin(std::int32_t pid, std::uint64_t debutAuPlusTardTicks, ProcessSignals& signaux);

// The relaunch process: waits for the requester, then starts the installed program `programme` of the
// destination with no argument. Its exit status: 0 when the start succeeded.
int relancer(const Demande& demande, const QString& programme, std::uint64_t debutAuPlusTardTicks,
             ProcessSignals& signaux, const V5Installation::DemarrerDetache& demarrer);

// For the program's entry, before anything else: the exit status when the command line asks for the relaunch
// mode, nothing otherwise.
std::optional<int> siDemandee(int argc, char** argv);
}  // namespace V5Relance
