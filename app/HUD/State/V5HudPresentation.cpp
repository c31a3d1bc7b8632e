/*
 * Derives what the notch draws from one snapshot. The order of tests in etat() settles whether
 * drag, alert or gesture wins, and the glow level, buttons and drop-zone counts all consult it, so
 * changing that order changes them too. Nothing is cached: each call reads the fields as they
 * stand. Two separate helpers format used memory and pick the temperature vital.
 */
#include "V5HudPresentation.h"

#include "Design/V5/V5Format.h"
#include "HUD/State/V5EtiquettesDeLEncoche.h"

#include <algorithm>

V5HudMesure V5HudMesure::memoire(std::uint64_t octets, double pourcent)
{
    const double gigaoctets = static_cast<double>(octets) / 1073741824.0;
    V5HudMesure mesure;
    // Decided before rounding: 9.96 Go stays below 10 and reads "10,0".
    mesure.valeur = gigaoctets >= 10 ? V5Format::wholeNumber(gigaoctets) : V5Format::oneDecimal(gigaoctets);
    mesure.unite = QStringLiteral("Go");
    mesure.severite = pourcent >= 92 ? V5Status::critical : pourcent >= 82 ? V5Status::warning : V5Status::ok;
    return mesure;
}

namespace V5HudVitaux {

std::optional<V5HudVital> thermique(const QList<V5HudVital>& vitaux)
{
    // Tests that a fraction is present, not its value: a gauge at 0 still qualifies.
    for (const V5HudVital& vital : vitaux)
        if (vital.icone == V5Icon::measureTemperature && vital.fraction) return vital;
    return std::nullopt;
}

}  // namespace V5HudVitaux

namespace {

V5HudEtat selonLeGeste(V5HudGeste geste) { return geste == V5HudGeste::repos ? V5HudEtat::repos : V5HudEtat::deplie; }

}  // namespace

V5HudEtat V5HudPresentation::etat() const
{
    if (depotEnCours) return lotDepose.empty() ? V5HudEtat::deplie : V5HudEtat::depot;
    if (!alerte) return selonLeGeste(geste);
    const bool auRepos = geste == V5HudGeste::repos;
    // A discreet alert under a hovering pointer gives deplie, yet shows once the pointer leaves; a
    // folded one does the reverse.
    if ((alerteDiscrete && !auRepos) || ((alerteRepliee || texteOuvert) && auRepos)) return selonLeGeste(geste);
    return V5HudEtat::alerte;
}

std::optional<QString> V5HudPresentation::texteAttente() const
{
    if (processeur) return std::nullopt;
    if (attente == V5HudAttente::aucuneReponse) return QStringLiteral("EN ATTENTE DE MESURE");
    return QStringLiteral("PREMIÈRE MESURE EN COURS");
}

V5Status V5HudPresentation::severite() const
{
    // A held-back alert, or one hidden by a drag, must not tint the glow.
    if (alerte && etat() == V5HudEtat::alerte) return alerte->severite;
    if (processeur) return processeur->severite;
    return V5Status::unknown;
}

QStringList V5HudPresentation::actions() const
{
    using namespace V5EtiquettesDeLEncoche;
    switch (etat()) {
    case V5HudEtat::deplie: return {texte(kVoirLApercu)};
    case V5HudEtat::alerte: return {texte(kExaminer), etiquetteDIgnorer, texte(kPlusDeChoix)};
    case V5HudEtat::repos:
    case V5HudEtat::depot: return {};
    }
    return {};
}

bool V5HudPresentation::depotAUneSuite() const
{
    return etat() == V5HudEtat::depot && !depotDeveloppe && V5Depot::portees(lotDepose).size() > 6;
}

std::int64_t V5HudPresentation::depotResteACacher() const
{
    if (!depotAUneSuite()) return 0;
    const std::int64_t offertes = static_cast<std::int64_t>(V5Depot::portees(lotDepose).size());
    std::int64_t montrees = 0;
    // The guard above leaves depotDeveloppe false here, so these are the folded rows: 9 actions
    // offered and 5 laid out give 4.
    for (const V5Depot::Actions& rangee : V5Depot::rangees(lotDepose, depotDeveloppe))
        montrees += static_cast<std::int64_t>(rangee.size());
    return std::max<std::int64_t>(0, offertes - montrees);
}
