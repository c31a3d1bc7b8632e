/*
 * Turns a scan record into what the analysis scene draws, without keeping any state of its own.
 * The state is worked out from the running, armed and interrupted flags; the title and the
 * trailing buttons switch on that state, while the badge, the progress block and the leading
 * button read the flags directly. The step rows take their state and sentence from the scan record
 * and add a title and a spoken label. The strings are French and final, ready to be shown as they
 * are.
 */
#include "Security/Views/V5SecurityScene.h"

using namespace Qt::StringLiterals;

namespace V5SecurityScene {

QString toString(State state)
{
    switch (state) {
    case State::ready: return u"ready"_s;
    case State::running: return u"running"_s;
    case State::finished: return u"finished"_s;
    case State::interrupted: return u"interrupted"_s;
    }
    return {};
}

State state(const V5SecurityScan& scan)
{
    // Running is tested before armed, so a scan started elsewhere still shows as running. The
    // interrupted flag counts only for an armed scan that has ended; without armed it is ignored
    // and the scene reads ready.
    if (scan.isRunning) return State::running;
    if (!scan.armed) return State::ready;
    return scan.interrupted ? State::interrupted : State::finished;
}

QString kicker() { return u"Contrôle local"_s; }

QString title(const V5SecurityScan& scan)
{
    switch (state(scan)) {
    case State::running: return u"Contrôle en cours"_s;
    case State::interrupted: return u"Contrôle interrompu"_s;
    case State::finished: return u"Contrôle terminé"_s;
    // Ready leaves the switch for the final return, which also gives a value outside the
    // enumeration a title.
    case State::ready: break;
    }
    return u"Prêt à contrôler cet ordinateur"_s;
}

QString scope()
{
    return u"Orvanel lit les protections et les signatures que le système expose, et ce qui se relance sur cet "
           u"ordinateur. Il ne prétend pas analyser chaque fichier du disque : ce n’est pas un antivirus, et il ne "
           u"vous dira jamais « aucune menace » d’un périmètre qu’il n’a pas ouvert."_s;
}

std::optional<Badge> badge(const V5SecurityScan& scan)
{
    if (scan.isRunning || !scan.armed) return std::nullopt;
    const std::optional<QString> duration = scan.durationLabel();
    // An armed scan that ended without a usable duration gets no badge, even when it was
    // interrupted.
    if (!duration) return std::nullopt;
    // An interrupted scan of 4.2 seconds gives a warning badge reading "4,2 s".
    return Badge{scan.interrupted ? V5Status::warning : V5Status::ok, *duration};
}

bool showsProgress(const V5SecurityScan& scan) { return scan.isRunning || scan.armed; }

// The cast comes before the division, which would otherwise be done on integers: three steps done
// give 3/7, about 0.43, and not 0.
double fraction(const V5SecurityScan& scan) { return double(scan.done.size()) / V5SecurityScan::total; }

QString progressAccessibilityLabel() { return u"Avancement du contrôle"_s; }

QString stepTitle(SecurityScanStep step)
{
    switch (step) {
    case SecurityScanStep::protections: return u"Protections du système"_s;
    case SecurityScanStep::privacy: return u"Autorisations accordées"_s;
    case SecurityScanStep::integrity: return u"Verdict du système"_s;
    case SecurityScanStep::downloads: return u"Téléchargements retenus"_s;
    case SecurityScanStep::vectors: return u"DNS, hosts, extensions"_s;
    case SecurityScanStep::ports: return u"Ports et connexions"_s;
    case SecurityScanStep::comparison: return u"Comparaison avec hier"_s;
    }
    return {};
}

std::vector<StepRow> steps(const V5SecurityScan& scan)
{
    std::vector<StepRow> rows;
    for (const SecurityScanStep step : SecurityScanSteps::kAll) {
        const V5SecurityScan::StepState stepState = scan.state(step);
        QString word;
        switch (stepState) {
        case V5SecurityScan::StepState::finished: word = u"lu"_s; break;
        case V5SecurityScan::StepState::running: word = u"en cours"_s; break;
        case V5SecurityScan::StepState::waiting: word = u"en attente"_s; break;
        }
        // The state word is spoken after the title, as in "Protections du système, lu", so the
        // label carries what the marker shows.
        rows.push_back(
            {step, stepTitle(step), V5SecurityScan::stepSentence(step), stepState, stepTitle(step) + u", "_s + word});
    }
    return rows;
}

QString toString(Action action)
{
    switch (action) {
    case Action::interrupt: return u"interrupt"_s;
    case Action::letRun: return u"letRun"_s;
    case Action::restart: return u"restart"_s;
    case Action::report: return u"report"_s;
    case Action::close: return u"close"_s;
    case Action::scan: return u"scan"_s;
    }
    return {};
}

std::optional<Button> leadingButton(const V5SecurityScan& scan)
{
    if (scan.isRunning || !scan.armed) return std::nullopt;
    return Button{Action::restart, u"Recommencer"_s, u"quiet"_s, true};
}

std::vector<Button> buttons(const V5SecurityScan& scan, bool hasScanned)
{
    switch (state(scan)) {
    case State::running:
        return {{Action::interrupt, u"Interrompre"_s, u"secondary"_s, true},
                {Action::letRun, u"Laisser tourner"_s, u"primary"_s, true}};
    case State::finished:
    case State::interrupted:
        // The report button stays in place but disabled when hasScanned is false, so the pair
        // keeps its layout.
        return {{Action::report, u"Voir le rapport"_s, u"secondary"_s, hasScanned},
                {Action::close, u"Fermer"_s, u"primary"_s, true}};
    case State::ready: break;
    }
    return {{Action::close, u"Fermer"_s, u"secondary"_s, true},
            {Action::scan, u"Contrôler cet ordinateur"_s, u"primary"_s, true}};
}

}  // namespace V5SecurityScene
