/*
 * Loads the panel's starting state from the settings, applies the side effects of a gesture change
 * and copies the drawn fields into a snapshot. After construction, values go through setters that
 * store first and then emit change, so a directly connected listener reads the new value. One
 * setGeste call can therefore emit several signals, beginning with the gesture itself.
 */
#include "V5HudModele.h"

#include "Defaults/Defaults.h"

#include <algorithm>
#include <cmath>

// Members are assigned directly here, so construction emits no change. The clock is held by
// reference and must outlive the model.
V5HudModele::V5HudModele(Defaults& reglages, const Clock& horloge, QObject* parent)
    : QObject(parent), m_horloge(horloge), m_dureesDuMinuteur(V5MinuteurDurees::lire(reglages))
{
    m_rotation.epinglee = V5BandeReduite::Rotation::lireLEpingle(reglages);
    m_attente = V5HudAttente::aucuneReponse;
    m_attenteDepuis = horloge.wallNow();
    m_aUneEncoche = true;
    m_modules = V5ChoixDesModules::lire(reglages);
    if (reglages.stringValue(kCleRepliesAnciennes)) reglages.remove(kCleRepliesAnciennes);
    m_ampleurs = V5AmpleursDesModules::parDefaut();
    m_minuteur = V5MinuteurPersistance::lire(reglages, horloge.wallNow());
    m_pomodoro = V5PomodoroPersistance::lire(reglages);
    m_meteo = V5EtatMeteo{};
    m_notifications = V5EtatDesNotifications::enAttente();
    m_accrochage = V5EtatDAccrochage::nonAutorise();
    m_methode = V5MethodesDeConcentration::lire(reglages);
    m_reglagePerso = V5MethodesDeConcentration::lirePerso(reglages);
    m_sonDeConcentration = V5MethodesDeConcentration::sonActif(reglages);
    m_etiquetteDIgnorer = QStringLiteral("Ignorer");
}

void V5HudModele::setGeste(V5HudGeste geste)
{
    const V5HudGeste avant = m_geste;
    m_geste = geste;
    emit change(QStringLiteral("geste"));

    // These flags are cleared even when the gesture repeats, and announced even if they were
    // already false. Discretion ends at rest; the panel under the alert survives only while the
    // gesture is ouvert.
    if (geste == V5HudGeste::repos) setAlerteDiscrete(false);
    if (geste != V5HudGeste::ouvert) setPanneauSousLAlerte(false);
    const bool etaitAuRepos = avant == V5HudGeste::repos;
    const bool estAuRepos = geste == V5HudGeste::repos;
    // Only crossing the border of rest touches the rotation; moving between two other gestures
    // leaves it as it was.
    if (etaitAuRepos == estAuRepos) return;
    const Date maintenant = m_horloge.wallNow();
    if (!estAuRepos) {
        setRotation(m_rotation.figee(maintenant));
        return;
    }
    V5BandeReduite::Rotation rotation = m_rotation;
    if (rotation.figeeA) {
        const double ecoule = maintenant.secondsSinceReference() - rotation.figeeA->secondsSinceReference();
        // Adds the frozen span to the offset in whole seconds: 12.6 seconds add 13. A wall clock
        // that was set back adds 0 instead of reducing the offset.
        rotation.decalage += std::round(std::max(ecoule, 0.0));  // halves away from zero
        rotation.figeeA.reset();
    }
    setRotation(rotation);
}

// Everything is copied by value, so later setter calls do not alter a snapshot already taken. A
// field not copied here keeps its default in the snapshot.
V5HudPresentation V5HudModele::presentation() const
{
    V5HudPresentation p;
    p.geste = m_geste;
    p.alerte = m_alerte;
    p.processeur = m_processeur;
    p.memoire = m_memoire;
    p.secondChiffreActif = m_secondChiffreActif;
    p.placeAGauche = m_placeAGauche;
    p.aUneEncoche = m_aUneEncoche;
    p.attente = m_attente;
    p.attenteDepuis = m_attenteDepuis;
    p.aUnLecteur = m_aUnLecteur;
    p.fichiersPoses = m_fichiersPoses;
    p.depotEnCours = m_depotEnCours;
    p.lotDepose = m_lotDepose;
    p.depotDeveloppe = m_depotDeveloppe;
    p.batterie = m_batterie;
    p.modules = m_modules;
    p.etiquetteDIgnorer = m_etiquetteDIgnorer;
    p.alerteDiscrete = m_alerteDiscrete;
    p.alerteRepliee = m_alerteRepliee;
    p.demandeDeRetour = m_demandeDeRetour;
    p.texteOuvert = m_texteOuvert;
    return p;
}
