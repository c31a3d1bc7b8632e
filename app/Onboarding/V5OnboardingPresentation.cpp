/*
 * Decides what the onboarding says and what its buttons lead to, from the step and the agent,
 * access and engine states. Each answer switches on the step first, then on the state that step
 * depends on. The buttons perform nothing here: they return an outcome for the caller to carry
 * out. Label and outcome are computed separately from the same state, so a case changed in one
 * must be checked in the other.
 */
#include "V5OnboardingPresentation.h"

#include "Design/V5/V5Format.h"
#include "SystemWords.h"

using namespace Qt::Literals::StringLiterals;

using AgentKind = V5OnboardingAgent::Kind;
using EngineKind = V5OnboardingEngineState::Kind;

// Gives the claim and its supporting detail for the current step. The background card of the
// panels reads it too, with the step forced, so the agent texts below appear in both places.
V5OnboardingPresentation::Proof V5OnboardingPresentation::proof() const
{
    switch (step) {
    case V5OnboardingStep::welcome:
        // The claim is fixed; only the detail depends on whether measures have arrived.
        return {u"Surveillance active"_s,
                hasFirstMeasures ? u"Premières mesures reçues"_s : u"Premières mesures en cours"_s};
    case V5OnboardingStep::privacy: return {u"0 donnée personnelle envoyée"_s, u"Les flux nécessaires sont nommés"_s};
    case V5OnboardingStep::background:
        switch (agent.kind) {
        case AgentKind::unknown:
            return {u"Service à enregistrer"_s, u"Il démarre avec votre session, et rien d’autre"_s};
        case AgentKind::enabled: return {u"Service actif"_s, u"Les mesures arrivent déjà"_s};
        // The approval list of the other platform has no counterpart here: the settings alone.
        case AgentKind::requiresApproval: return {u"Autorisation en attente"_s, SystemWords::settings()};
        // The detail is the reason stored with the failure, so the user sees why the registration
        // did not succeed.
        case AgentKind::failed: return {u"Le service ne s’est pas enregistré"_s, agent.reason};
        }
        break;
    case V5OnboardingStep::permission:
        switch (access) {
        case V5OnboardingAccess::granted: return {u"Rien à autoriser"_s, u"Les dossiers illisibles sont nommés"_s};
        case V5OnboardingAccess::denied:
            return {u"Accès expliqué avant la demande"_s, u"Aucune modification automatique"_s};
        case V5OnboardingAccess::declined:
            return {u"Accès refusé, et c’est retenu"_s, u"Mesures partielles, réversible dans Réglages"_s};
        }
        break;
    case V5OnboardingStep::engine: return {u"Surveillance toujours active"_s, u"Le téléchargement est interruptible"_s};
    case V5OnboardingStep::ready: return {u"Configuration terminée"_s, u"Essentiel choisi automatiquement"_s};
    }
    // Reached only by a value outside the enumerators, since each named case returns. The result
    // is then an empty proof.
    return {};
}

// The label of the main button. Each text announces what onPrimary() returns for the same state,
// such as "Activer le service" for an unknown agent and registerAgent there.
QString V5OnboardingPresentation::primaryAction() const
{
    switch (step) {
    case V5OnboardingStep::welcome: return u"Découvrir Orvanel"_s;
    case V5OnboardingStep::privacy: return u"Continuer"_s;
    case V5OnboardingStep::background:
        switch (agent.kind) {
        case AgentKind::unknown: return u"Activer le service"_s;
        case AgentKind::enabled: return u"Continuer"_s;
        case AgentKind::requiresApproval: return u"Ouvrir "_s + SystemWords::settings();
        case AgentKind::failed: return u"Réessayer l’enregistrement"_s;
        }
        break;
    case V5OnboardingStep::permission:
        // Only denied offers to examine the access. A refusal already given reads like a grant, so
        // the user is not asked again.
        return access == V5OnboardingAccess::denied ? u"Examiner l’accès"_s : u"Continuer"_s;
    case V5OnboardingStep::engine:
        switch (engine.kind) {
        case EngineKind::installing: return u"Installation en cours…"_s;
        case EngineKind::failed: return u"Reprendre l’installation"_s;
        case EngineKind::unknown: return u"Vérifier le moteur"_s;
        case EngineKind::absent: return u"Installer le moteur"_s;
        case EngineKind::ready: return u"Continuer"_s;
        }
        break;
    case V5OnboardingStep::ready: return u"Voir mon ordinateur"_s;
    }
    return {};
}

// A short status for the stage. Only the background and engine steps look at a state; the
// permission step says the same thing whatever the answer.
QString V5OnboardingPresentation::stageStatus() const
{
    switch (step) {
    case V5OnboardingStep::welcome: return u"Sur "_s + SystemWords::thisComputer();
    case V5OnboardingStep::privacy: return u"Aucun envoi"_s;
    case V5OnboardingStep::background:
        switch (agent.kind) {
        case AgentKind::unknown: return u"À activer"_s;
        case AgentKind::enabled: return u"Actif"_s;
        case AgentKind::requiresApproval: return u"À autoriser"_s;
        case AgentKind::failed: return u"En échec"_s;
        }
        break;
    case V5OnboardingStep::permission: return u"Réversible"_s;
    case V5OnboardingStep::engine:
        switch (engine.kind) {
        case EngineKind::installing: return u"En cours"_s;
        // A failed installation reads as paused because the main button offers to resume it,
        // whereas a failed agent registration is called a failure.
        case EngineKind::failed: return u"En pause"_s;
        case EngineKind::unknown: return u"À vérifier"_s;
        case EngineKind::absent: return u"À installer"_s;
        case EngineKind::ready: return u"Prêt"_s;
        }
        break;
    case V5OnboardingStep::ready: return u"Prêt"_s;
    }
    return {};
}

// Absent means no percentage at all, which differs from "0 %", the label of an installation that
// has just started. A failure drops the label too, even if part of the download was done.
std::optional<QString> V5OnboardingPresentation::enginePercentLabel() const
{
    switch (engine.kind) {
    case EngineKind::installing:
        // Clamped again: a value built by hand may not have gone through the factory.
        return V5Format::wholeNumber(V5OnboardingEngineState::installing(engine.fraction).fraction * 100) + u" %"_s;
    case EngineKind::ready: return u"100 %"_s;
    case EngineKind::failed:
    case EngineKind::unknown:
    case EngineKind::absent: return std::nullopt;
    }
    return std::nullopt;
}

// Tells the caller what a press of the main button must do. Three steps can hold the user back for
// an action: background, permission and engine.
V5OnboardingPresentation::Outcome V5OnboardingPresentation::onPrimary() const
{
    // Going past the last step ends the onboarding, so a step without a successor needs no case of
    // its own.
    const auto onward = [this] {
        const auto following = V5OnboardingSteps::next(step);
        return following ? Outcome::goTo(*following) : Outcome::of(Outcome::Kind::finish);
    };
    switch (step) {
    case V5OnboardingStep::background:
        // Registering also serves the state awaiting approval, whose label speaks of the settings:
        // V5OnboardingModel::enableAgent() opens them itself when the status still asks for
        // approval.
        return agent.kind == AgentKind::enabled ? onward() : Outcome::of(Outcome::Kind::registerAgent);
    case V5OnboardingStep::permission:
        // Only denied opens the sheet. Granted and declined both move on, so a refusal does not
        // block the onboarding.
        return access == V5OnboardingAccess::denied ? Outcome::of(Outcome::Kind::presentAccessSheet) : onward();
    case V5OnboardingStep::engine:
        // A running installation lets the user pass, since it goes on in the model whatever the
        // step shown. Absent, failed and unknown all start a load, which downloads only when
        // needed; for unknown, that load is the check the label promises.
        return engine.kind == EngineKind::installing || engine.kind == EngineKind::ready
                   ? onward()
                   : Outcome::of(Outcome::Kind::startInstall);
    case V5OnboardingStep::ready: return Outcome::of(Outcome::Kind::finish);
    case V5OnboardingStep::welcome:
    case V5OnboardingStep::privacy: return onward();
    }
    return onward();
}

// Without a value there is no second button. The engine step gets one only after a failure, when
// the main button would just try again.
std::optional<QString> V5OnboardingPresentation::secondaryAction() const
{
    // Offline, the installation stops at once and only comes back with the network: the rest needs no engine.
    if (step == V5OnboardingStep::engine && engine.kind == EngineKind::failed) return u"Continuer sans le moteur"_s;
    return std::nullopt;
}

// Moves on without looking at the engine's state or starting anything. It does not check that a
// second button is offered, so its answer has a meaning only when secondaryAction() returns a
// label.
V5OnboardingPresentation::Outcome V5OnboardingPresentation::onSecondary() const
{
    const auto following = V5OnboardingSteps::next(step);
    return following ? Outcome::goTo(*following) : Outcome::of(Outcome::Kind::finish);
}
