// The debugging keys that put the panel into a state without its real conditions: a hovered or opened panel, a
// staged disk alert that the detector leaves alone, a staged track while nothing plays.

#include "V5HudPanelController.h"

#include "Defaults/Defaults.h"

namespace {

constexpr char kCleEtat[] = "orvanel.debug.hudState";
constexpr char kCleMedia[] = "orvanel.debug.hudMedia";

}  // namespace

void V5HudPanelController::appliquerEtatDeControle()
{
    const QString etat = QString::fromStdString(m_reglages.stringValue(kCleEtat).value_or(std::string()));
    if (etat == u"detail") {
        m_modele->setGeste(V5HudGeste::survol);
    } else if (etat == u"ouvert") {
        m_modele->setGeste(V5HudGeste::ouvert);
    } else if (etat == u"alerte") {
        m_modele->setAlerte(V5HudAlerte{.cause = QStringLiteral("Le disque se remplit"),
                                        .mesure = QStringLiteral("24 Go libres sur 494"),
                                        .fraicheur = QStringLiteral("relevé à l’instant"),
                                        .destination = OrvanelModule::storage,
                                        .severite = V5Status::warning,
                                        .cle = std::nullopt,
                                        .releveA = std::nullopt,
                                        .autres = {}});
    }
}

bool V5HudPanelController::alerteDeControle() const
{
    return m_reglages.stringValue(kCleEtat) == std::optional<std::string>("alerte");
}

std::optional<V5Media> V5HudPanelController::mediaDeControle() const
{
    if (!m_reglages.boolValue(kCleMedia).value_or(false)) return std::nullopt;
    V5Media m;
    m.titre = QStringLiteral("Titre de contrôle");
    m.artiste = QStringLiteral("Aucune lecture réelle");
    m.duree = 214;
    m.positionRelevee = 68;
    m.releveA = m_horloge.wallNow();
    m.vitesse = 1;
    return m;
}
