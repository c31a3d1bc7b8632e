// The surface's input at each placement: the snapshot, the placement's measures and the live values of the
// model and of the sources.

#include "V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/Agenda/V5SourceAgenda.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Panel/V5ProfilOrvanel.h"
#include "HUD/ScreenTime/V5CollecteurDEcran.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "XPC/AgentConnection.h"

#include <algorithm>

// Fills a fresh view on each call, mostly by copying the model's values. The sources and tools
// held as pointers are tested before use, so one that is absent leaves its fields at their
// defaults instead of stopping the rest.
V5HudSurfaceView V5HudPanelController::vue(const V5HudPlacement& placement, const QSizeF& tailleRepos,
                                           const V5HudEcran& ecran)
{
    // An earlier run's folded modules, stored as a text, are never read back.
    if (m_reglages.stringValue(V5HudModele::kCleRepliesAnciennes)) m_reglages.remove(V5HudModele::kCleRepliesAnciennes);

    const V5HudModele& m = *m_modele;
    V5HudSurfaceView e;
    e.actions = lesActions().get();  // the controller keeps the bundle
    e.presentation = m.presentation();
    e.media = mediaCourant();
    e.creux = placement.creux;
    e.flancGauche = placement.flancGauche;
    e.flancDroit = placement.flancDroit;
    // The bar is never lower than 24: a notch height of 0 gives 24, one of 32 stays 32.
    e.hauteurBarre = std::max(placement.hauteurEncoche, 24.0);
    e.tailleRepos = tailleRepos;
    // Reads e.presentation, so it has to come after the snapshot is copied in above.
    e.tailleDeploye = tailleDeploye(e.presentation, ecran);

    e.minuteur = m.minuteur();
    e.dureesDuMinuteur = m.dureesDuMinuteur();
    e.pomodoro = m.pomodoro();
    e.bienEtre = m.bienEtre();
    e.batterie = m.batterie();
    e.appareilsBluetooth = m.appareilsBluetooth();
    e.sorties = m.sorties();
    e.appareils = m.appareils();
    e.pisteChangeeA = m.pisteChangeeA();
    e.rotation = m.rotation();
    e.repetition = m.repetition();
    e.aleatoire = m.aleatoire();
    e.meteoCandidates = m.meteoCandidates();
    e.meteoCherche = m.meteoCherche();
    e.meteoRechercheEchouee = m.meteoRechercheEchouee();
    e.notifications = m.notifications();
    e.accrochage = m.accrochage();
    e.applicationsRangeables = m.applicationsRangeables();
    e.methodeDeConcentration = m.methode();
    e.reglagePersoDeConcentration = m.reglagePerso();
    e.sonDeConcentration = m.sonDeConcentration();
    e.meteoEtat = m.meteo();
    e.meteoVille = V5ReglageMeteo::lire(m_reglages).ville;

    e.verdict = verdictDeLaFenetre();
    e.moduleCourant = m_moduleDeLaCoquille;
    // Before the first sample the rate keeps its default, which a view can tell from a measured
    // rate of zero.
    if (m_dernierReleve)
        e.reseau =
            V5DebitReseau{m_dernierReleve->network.downloadBytesPerSec, m_dernierReleve->network.uploadBytesPerSec};
    e.vitaux = vitaux();
    if (m_sources.etagere) e.fichiers = m_sources.etagere->contenu().fichiers;
    if (V5CollecteurDEcran* collecteur = m_sources.collecteurDEcran) {
        e.tempsDEcran = collecteur->journee();
        e.tempsDEcranHier = collecteur->totalDHier(m_horloge.wallNow());
    }
    if (V5SourceAgenda* agenda = m_sources.agenda) {
        // The two agenda states share the pending-request flag but not the access, which is asked
        // per domain. This one carries the events and leaves both task lists empty; the next one
        // does the reverse.
        e.agendaCalendrier =
            V5EtatDAgenda{agenda->accesEvenements(), agenda->demandeEnCours(), agenda->evenements(), {}, {}};
        e.agendaTaches = V5EtatDAgenda{
            agenda->accesRappels(), agenda->demandeEnCours(), {}, agenda->taches(), agenda->cocheesEnAttente()};
    }
    // Looked up only while its module shows, whose header names it.
    if (ApplicationLauncher* applications = m_outils.applications) {
        const V5ModuleDeLEncoche affiche = moduleAffiche();
        // An unknown application and one with an empty name both give none, so a blank name never
        // reaches the view.
        const auto nom = [applications](const QString& identifiant) -> std::optional<QString> {
            const std::optional<ApplicationChoice> entree = applications->entryFor(identifiant);
            if (!entree || entree->name.isEmpty()) return std::nullopt;
            return entree->name;
        };
        if (affiche == V5ModuleDeLEncoche::calendrier) e.applicationDuCalendrier = nom(kApplicationDuCalendrier);
        if (affiche == V5ModuleDeLEncoche::taches) e.applicationDesTaches = nom(kApplicationDesRappels);
    }
    if (m_sources.veilleDuVolume) e.volume = m_sources.veilleDuVolume->valeur();
    // Only the address is kept: the shared profile has to outlive the view.
    e.profil = &V5ProfilOrvanel::partage();

    // Worked out once: the tight form and the longest word come from the same band, so they agree
    // with each other.
    const V5BandeReduite::Affiche affiche = bandeCourante(e.presentation);
    e.bandeSerree = affiche.serre;
    e.bandeEffacee = effacerLaBande(e.presentation);
    e.largeurMaxDuMot = motMaximal(affiche);
    return e;
}

QSizeF V5HudPanelController::tailleDeploye(const V5HudPresentation& presentation, const V5HudEcran& ecran) const
{
    // The screen's width less 38, held within 212 to 820: a screen of 1440 gives 820, one of 700
    // gives 662, one of 240 gives 212.
    const double largeur = std::min(std::max(ecran.cadre.width() - 38, 212.0), 820.0);
    // At rest, the height the expanded panel would have.
    V5HudPresentation deplie = presentation;
    // Only the local copy is opened, so the caller's presentation stays at rest. Any other state
    // is measured as it stands.
    if (deplie.etat() == V5HudEtat::repos) deplie.geste = V5HudGeste::ouvert;
    return {largeur, V5HudGeometrie::placement(deplie, ecran, cadrage(ecran)).cadre.height()};
}

QWindow* V5HudPanelController::fenetreDeQt() const { return m_panneau ? m_panneau->fenetreDeQt() : nullptr; }

void V5HudPanelController::setVerdict(V5VerdictPartage* verdict)
{
    // Cuts the former verdict's connections to this controller before the change. Without it,
    // setting the same verdict twice would ask for two placements per change. A null verdict stops
    // after being stored.
    if (m_verdict) disconnect(m_verdict, nullptr, this, nullptr);
    m_verdict = verdict;
    if (!verdict) return;
    // A band the hold lets through, or a sample turning old, changes what the notch shows between two samples.
    connect(verdict, &V5VerdictPartage::verdictChanged, this, [this] {
        // Until there is a connection, a change of verdict asks for no placement.
        if (m_connection) demanderUnePose(QStringLiteral("verdict"));
    });
}

V5VerdictDuScore V5HudPanelController::verdictDeLaFenetre() const
{
    // Without a shared verdict a default one is returned, so callers need no null test.
    return m_verdict ? m_verdict->verdict() : V5VerdictDuScore{};
}

// Goes through the same two methods as vue(), so the shell's preview and the surface draw on the
// same verdict and vitals.
V5ApercuDeLaCoquille V5HudPanelController::apercuDeLaCoquille() const
{
    V5ApercuDeLaCoquille a;
    a.verdict = verdictDeLaFenetre();
    a.vitaux = vitaux();
    return a;
}
