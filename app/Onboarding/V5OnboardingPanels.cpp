/*
 * Builds the contents of the scene card's panels as plain values, from the latest sample and the
 * onboarding's presentation. Nothing is stored between calls, so the same input gives the same
 * card. Where a sample or a verdict is missing, a sentence takes the place of the figure. The
 * background and engine cards borrow their proof and percentage from the presentation, so a
 * wording changed there changes here too.
 */
#include "V5OnboardingPanels.h"

#include "Design/V5/V5Format.h"
#include "Design/V5/V5Status.h"

#include "SystemWords.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace V5OnboardingPanels {

namespace {
const QString kAgentSilent = u"l’agent n’a pas encore répondu"_s;
int statusOf(V5Status status) { return static_cast<int>(status); }
}  // namespace

// The divisor is 2^30. For example, 12884901888 bytes give 12 and are written whole, while
// 5905580032 bytes give 5.5 and keep their decimal.
QString memoryGigabytes(std::uint64_t usedBytes)
{
    const double gigabytes = static_cast<double>(usedBytes) / 1073741824.0;
    return gigabytes >= 10 ? V5Format::wholeNumber(gigabytes) : V5Format::oneDecimal(gigabytes);
}

// Starts with three rows that have no value and fills them in by position: 0 processor, 1 memory,
// 2 battery. The indices below depend on that order, so moving a row means moving its assignments.
QList<V5OnboardingReadout> welcomeReadouts(const std::optional<SystemMetrics>& metrics)
{
    const QString noBattery = u"pas de batterie sur "_s + SystemWords::thisComputer();
    QList<V5OnboardingReadout> out = {
        {u"Processeur"_s, std::nullopt, std::nullopt, kAgentSilent},
        {u"Mémoire"_s, std::nullopt, std::nullopt, kAgentSilent},
        {u"Batterie"_s, std::nullopt, std::nullopt, noBattery},
    };
    if (!metrics) return out;
    out[0].value = V5Format::wholeNumber(metrics->cpu.overallPercent);
    out[0].unit = u"%"_s;
    out[1].value = memoryGigabytes(metrics->memory.usedBytes);
    out[1].unit = u"Go"_s;
    // A machine without a battery keeps its row, with the sentence in place of a charge that would
    // read as a real 0 %.
    if (metrics->battery.isPresent) {
        out[2].value = V5Format::wholeNumber(metrics->battery.chargePercent);
        out[2].unit = u"%"_s;
    }
    return out;
}

// The current time comes from the caller, so the line ages only when it is asked for again with a
// later time.
std::optional<QString> firstMeasureLine(const std::optional<SystemMetrics>& metrics, Date now)
{
    if (!metrics) return std::nullopt;
    return u"Première mesure reçue "_s + V5Format::elapsed(metrics->timestamp, now);
}

QList<V5OnboardingFlow> privacyFlows()
{
    return {{u"Calcul local"_s, u"Les réponses utilisent vos relevés sur "_s + SystemWords::thisComputer() + u'.'},
            {u"Moteur de réponses"_s, u"Téléchargement unique, nommé, et vous le déclenchez."_s}};
}

// The status colour is chosen here, while the texts come from the presentation's proof. The
// caption stays empty.
V5OnboardingStatusCard background(const V5OnboardingPresentation& p)
{
    V5Status status = V5Status::info;
    switch (p.agent.kind) {
    case V5OnboardingAgent::Kind::failed: status = V5Status::critical; break;
    case V5OnboardingAgent::Kind::unknown: status = V5Status::info; break;
    case V5OnboardingAgent::Kind::enabled: status = V5Status::ok; break;
    case V5OnboardingAgent::Kind::requiresApproval: status = V5Status::partial; break;
    }
    // proof() answers for the step its object holds, and the one received may be on another step.
    // The copy is forced to background: left on welcome, it would return the claim about active
    // monitoring instead of the service's state.
    V5OnboardingPresentation onStep = p;
    onStep.step = V5OnboardingStep::background;
    const V5OnboardingPresentation::Proof proof = onStep.proof();
    return {statusOf(status), {}, proof.claim, proof.detail};
}

QList<V5OnboardingFlow> backgroundFlows()
{
    return {{u"Ce qu’il fait"_s, u"Relève processeur, mémoire, disque et réseau"_s},
            {u"Ce qu’il n’est pas"_s, u"Aucun envoi, aucun compte, aucune télémétrie"_s}};
}

// Two cards for three answers: denied and declined share the second one, which explains the
// benefit.
V5OnboardingStatusCard access(V5OnboardingAccess access)
{
    // This system has no gate in front of the user's folders: the access reads as granted, and the card says what
    // decides instead.
    if (access == V5OnboardingAccess::granted)
        return {statusOf(V5Status::ok), u"Aucune autorisation à donner"_s, u"Accès à vos dossiers"_s,
                u"Orvanel lit ce que les droits de vos fichiers permettent et nomme les dossiers qu’il n’a pas pu "
                u"lire."_s};
    return {statusOf(V5Status::partial), u"Bénéfice avant permission"_s, u"Accès à vos dossiers"_s,
            u"Nécessaire pour analyser vos fichiers, votre stockage et les éléments lancés avec votre session."_s};
}

QList<V5OnboardingFlow> accessFlows()
{
    return {{u"Fichiers"_s, u"Détecter doublons et résidus"_s},
            {u"Sécurité"_s, u"Examiner les zones protégées"_s},
            {u"Démarrage"_s, u"Identifier les services actifs"_s}};
}

// The title and the gauge follow the engine's state, while the two lower lines follow the sample
// and the verdict and so remain meaningful whatever the installation does.
V5OnboardingEngineCard engine(const V5OnboardingPresentation& p, const std::optional<SystemMetrics>& metrics)
{
    V5OnboardingEngineCard card;
    using Kind = V5OnboardingEngineState::Kind;
    switch (p.engine.kind) {
    case Kind::installing:
        card.title = u"Installation locale"_s;
        // The fraction goes through the factory as it does for the percentage, so the two agree:
        // 0.42 gives a gauge at 0.42 and the label "42 %".
        card.gauge = V5OnboardingEngineState::installing(p.engine.fraction).fraction;
        break;
    // The failure's reason takes the place of the title. No gauge is set, so the fraction reached
    // before the failure is not shown.
    case Kind::failed: card.title = p.engine.reason; break;
    case Kind::unknown: card.title = u"Présence non vérifiée"_s; break;
    case Kind::absent: card.title = u"Pas encore installé"_s; break;
    case Kind::ready:
        card.title = u"Prêt hors ligne"_s;
        card.gauge = 1.0;
        break;
    }
    card.percent = p.enginePercentLabel();
    card.surveillance =
        metrics ? u"Processeur à "_s + V5Format::wholeNumber(metrics->cpu.overallPercent) + u" %, à l’instant"_s
                : u"L’agent n’a pas encore répondu"_s;
    // An absent verdict means the first reading has not concluded, so the text says it is under
    // way.
    card.verdict = p.verdict.value_or(u"Première lecture en cours"_s);
    return card;
}

// The status passed in counts only together with a verdict. Without one the card is informative
// whatever the argument, so the default ok cannot colour a machine that has not been judged.
V5OnboardingStatusCard ready(const std::optional<QString>& verdict, V5Status status)
{
    if (verdict) return {statusOf(status), {}, *verdict, u"Première lecture terminée"_s};
    return {statusOf(V5Status::info), {}, u"Première lecture en cours"_s, u"Le verdict s’affichera dans l’Aperçu"_s};
}

QList<V5OnboardingFlow> readySummary()
{
    return {{u"Surveillance"_s, u"Active en arrière-plan"_s}, {u"Vie privée"_s, u"0 donnée personnelle envoyée"_s}};
}

QString fullDiskAccessAddress()
{
    return u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s;
}

}  // namespace V5OnboardingPanels
