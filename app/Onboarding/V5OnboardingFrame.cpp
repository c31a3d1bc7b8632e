/*
 * Turns the current onboarding step, the agent's readings and the theme into the French texts and
 * small display values that the onboarding pages show. The wording functions are lookups by step
 * and keep nothing between calls. The verdict takes a longer path: metrics and score go through
 * the overview's own presentation, and the resulting state picks both a sentence and an icon
 * status. The milestones derive from the step's position alone, so they are rebuilt whole when the
 * step changes.
 */
#include "V5OnboardingFrame.h"

#include "Design/OrvanelFormat.h"
#include "Design/V5/V5Icon.h"
#include "Overview/V5OverviewCards.h"
#include "XPC/V5ScoreTenu.h"
#include "Overview/V5OverviewFrame.h"
#include "Overview/V5OverviewPresentation.h"
#include "SystemWords.h"

using namespace Qt::Literals::StringLiterals;
using Step = V5OnboardingStep;

namespace V5OnboardingCopy {

// The line break inside each title is part of the text and fixes where the heading wraps. The
// switch has no default, so a compiler that warns about unhandled enumerators can point out a step
// added later.
QString title(Step step)
{
    switch (step) {
    case Step::welcome: return u"Votre ordinateur,\nen pleine conscience."_s;
    case Step::privacy: return u"La confiance\nse vérifie."_s;
    case Step::background: return u"Orvanel veille,\nmême fenêtre fermée."_s;
    case Step::permission: return u"Un accès,\nau moment utile."_s;
    case Step::engine: return u"Les réponses\nvivent ici."_s;
    case Step::ready: return u"Orvanel\nest prêt."_s;
    }
    // Reached only by a value outside the listed steps. It yields a null string, where running off
    // the end of a non-void function would be undefined.
    return {};
}

QString body(Step step)
{
    switch (step) {
    case Step::welcome:
        return u"Orvanel observe ce qui compte, explique ce qui se passe et vous laisse décider. Tout commence déjà "
               u"sur cet ordinateur."_s;
    case Step::privacy:
        // This text names what leaves the computer: the engine download and, when enabled, the
        // weather. It is fixed wording, so a new outgoing request has to be added here by hand.
        return u"L’IA ne sort jamais de cet ordinateur : vos relevés et vos conversations restent ici. Ce qui sort — "
               u"le moteur de réponses téléchargé depuis Hugging Face,"_s +
               u" la météo si vous l’activez — est inscrit dans un journal, dans Réglages."_s;
    case Step::background:
        return u"Les mesures viennent d’un service qui tourne en arrière-plan. Sans lui, Orvanel ne peut rien observer "
               u"— c’est la seule autorisation dont tout le reste dépend."_s;
    case Step::permission:
        return u"Orvanel demande uniquement ce qui débloque une fonction. Vous pouvez refuser et continuer avec des "
               u"mesures partielles."_s;
    case Step::engine:
        return u"Le moteur local s’installe une seule fois. Orvanel mesure déjà votre ordinateur pendant le "
               u"téléchargement."_s;
    case Step::ready:
        return u"Votre première vue est préparée. Vous pourrez ajuster chaque préférence plus tard dans Réglages."_s;
    }
    return {};
}

QString sceneTitle(Step step)
{
    switch (step) {
    case Step::welcome: return u"Orvanel est déjà actif"_s;
    case Step::privacy: return u"Preuve locale"_s;
    case Step::background: return u"Service de mesure"_s;
    case Step::permission: return u"Accès justifié"_s;
    case Step::engine: return u"Installation nommée"_s;
    case Step::ready: return u"Configuration terminée"_s;
    }
    return {};
}

QString footerLeading(Step step)
{
    return step == Step::engine ? u"Surveillance déjà disponible"_s : u"Calculé localement"_s;
}

QString footerTrailing(Step step)
{
    // Every step but privacy and ready falls through to the last sentence, which ends with the
    // system's own word for the computer and so is assembled at each call.
    if (step == Step::privacy) return u"Aucune télémétrie"_s;
    if (step == Step::ready) return u"Réglages modifiables à tout moment"_s;
    return u"Aucune donnée personnelle ne quitte "_s + SystemWords::thisComputer();
}

}  // namespace V5OnboardingCopy

std::optional<V5OnboardingVerdict> v5OnboardingReading(const std::optional<SystemMetrics>& metrics,
                                                       const std::optional<HealthScore>& score, bool isConnected,
                                                       Date now, const V5OnboardingOverviewFacts& facts)
{
    // No verdict exists until the agent is connected and both readings are present. That differs
    // from the firstMeasure state below, which does have a sentence, so callers must handle an
    // empty result separately.
    if (!isConnected || !metrics || !score) return std::nullopt;
    // The overview's own presentation, over what the overview would hold once it takes in this score.
    const V5OverviewState state =
        V5OverviewFrame::presentation({.metrics = metrics,
                                       .score = score,
                                       .isConnected = isConnected,
                                       .scoreTenu = V5ScoreTenu::tenir(score, facts.heldScore),
                                       .now = now,
                                       .hasNoBattery = facts.hasNoBattery})
            .state();
    // The icon beside the verdict is the overview's for the same state: a check only for a machine that is well.
    const V5Status status = V5OverviewCards::signatureStatus(state).status;
    // The status was computed from the same state before the switch, so sentence and icon cannot
    // describe different states.
    switch (state) {
    case V5OverviewState::calm: return V5OnboardingVerdict{u"Votre ordinateur va bien"_s, status};
    case V5OverviewState::review: return V5OnboardingVerdict{u"Une pression mérite votre attention"_s, status};
    case V5OverviewState::critical:
        return V5OnboardingVerdict{u"Votre ordinateur a besoin d’une intervention"_s, status};
    case V5OverviewState::partial: return V5OnboardingVerdict{u"Certaines mesures manquent"_s, status};
    case V5OverviewState::firstMeasure: return V5OnboardingVerdict{u"Première mesure en cours"_s, status};
    case V5OverviewState::stale: return V5OnboardingVerdict{u"Les mesures ne sont plus à jour"_s, status};
    }
    return std::nullopt;
}

// Keeps only the sentence of the full reading and passes its absence on, so both functions agree
// on when there is a verdict.
std::optional<QString> v5OnboardingVerdict(const std::optional<SystemMetrics>& metrics,
                                           const std::optional<HealthScore>& score, bool isConnected, Date now,
                                           const V5OnboardingOverviewFacts& facts)
{
    const std::optional<V5OnboardingVerdict> reading = v5OnboardingReading(metrics, score, isConnected, now, facts);
    return reading ? std::optional<QString>(reading->text) : std::nullopt;
}

QList<V5OnboardingMilestone> V5OnboardingMilestone::all(Step current)
{
    QList<V5OnboardingMilestone> out;
    // Done means placed before the current step, not completed by the user: going back a step
    // clears the later marks. With the current step at position 2, positions 0 and 1 are done, and
    // position 2 is current and numbered 3.
    const int at = V5OnboardingSteps::position(current);
    for (const Step step : V5OnboardingSteps::kAllCases) {
        const int position = V5OnboardingSteps::position(step);
        // Designated initialisers must follow the order in which the members are declared, so
        // reordering the struct means reordering these.
        out.push_back(
            {.stepName = V5OnboardingSteps::rawValue(step),
             .number = position + 1,
             .name = V5OnboardingSteps::shortName(step),
             .isCurrent = step == current,
             .isDone = position < at,
             .accessibilityLabel = V5OnboardingSteps::counter(step) + u" : "_s + V5OnboardingSteps::shortName(step)});
    }
    return out;
}

// Icon and label describe what a press will do, not the theme in use: a dark window offers the
// light one.
V5OnboardingThemeToggle V5OnboardingThemeToggle::of(bool isDark)
{
    if (isDark) return {static_cast<int>(V5Icon::surfaceThemeLight), u"Passer au thème clair"_s, 1};
    return {static_cast<int>(V5Icon::surfaceThemeDark), u"Passer au thème sombre"_s, 2};
}

namespace V5EntreeCopy {
QString title() { return u"Orvanel prépare votre première vue"_s; }
// The full stop is appended after the computer word, so that word must come without its own.
QString subtitle() { return u"Première mesure en cours, depuis "_s + SystemWords::thisComputer() + u'.'; }
}  // namespace V5EntreeCopy

namespace V5FirstGenerationOnboarding {

// Only the first entry varies, with the disk's word. The sampling period and the model name are
// literals, not read from the agent or the engine, so a change there has to be repeated here.
QList<Feature> features(DiskKind disk)
{
    // The other platform's tools are named by this system's counterparts; its developer tool has none here, and the
    // storage page cleans only the npm and Gradle caches. The agent samples every 2 s; these pages say "tu".
    return {
        {u"cpu"_s, u"Surveillance temps réel"_s,
         u"CPU, RAM, réseau, "_s + OrvanelFormat::diskWord(disk) + u" — toutes les 2 secondes, sans impact."_s},
        {u"trash.slash"_s, u"Nettoyage développeur"_s, u"npm, Gradle — libère des dizaines de Go."_s},
        {u"shield.checkered"_s, u"Sécurité active"_s,
         u"Chiffrement du disque, Secure Boot, AppArmor, services systemd suspects."_s},
        {u"brain"_s, u"IA 100 % locale"_s, u"Qwen3-4B en local — analyse et conseils, sans cloud."_s},
    };
}

// Returns a text key, not the text itself. Steps below kLastStep continue; kLastStep and anything
// above it start the application.
QString buttonKey(int step) { return step < kLastStep ? u"onboarding.continue"_s : u"onboarding.start"_s; }

}  // namespace V5FirstGenerationOnboarding
