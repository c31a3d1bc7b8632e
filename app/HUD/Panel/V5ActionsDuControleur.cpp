// The notch controller's side of the module views' actions: the bundle, the snapping and devices re-read, and the
// player's settings.

#include "HUD/Panel/V5HudPanelController.h"

#include "Audio/AudioDevices.h"
#include "Defaults/Defaults.h"
#include "Desktop/ApplicationLauncher.h"
#include "HUD/Agenda/V5SourceAgenda.h"
#include "HUD/Devices/V5SourceAppareils.h"
#include "HUD/Drop/V5ExecuteurDeDepot.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "Dialogs/FileChooser.h"
#include "HUD/Owl/V5AtelierDeTexte.h"
#include "HUD/Owl/V5FenetreDeTexte.h"
#include "HUD/Panel/V5ActionsDeLEncoche.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Snapping/V5SourceAccrochage.h"
#include "Screens/DesktopScreens.h"
#include "V5MediaRemote.h"
#include "V5MediaScript.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <utility>

namespace {

// Upper bound passed to each read of the arrangeable applications in this file. The three reads
// share it, so siChange() compares lists cut at the same length.
constexpr int kApplicationsRangeables = 6;

// Writes a model field only when the value differs, so that nothing is announced for a re-read that found the same.
template <class Lire, class Ecrire, class T> void siChange(Lire lire, Ecrire ecrire, T valeur)
{
    // The model is read when the result is delivered, not when the background work started, so a
    // change made in between takes part in the comparison.
    if (lire() == valeur) return;
    ecrire(std::move(valeur));
}

// Result of one background read of the snapping source. State and applications travel together so
// that the model receives both in the same pass on the application's thread.
struct EtatDeLAccrochage {
    V5EtatDAccrochage etat;
    std::vector<V5ApplicationRangeable> applications;
};

// Result of one background read of the player. The optionals stay empty when no player is active,
// and the empty values are written to the model like any others.
struct ReglagesDuLecteur {
    std::optional<V5Repetition> repetition;
    std::optional<bool> aleatoire;
    std::vector<V5SortieAudio> sorties;
    std::vector<V5AppareilAirPlay> appareils;
};

}  // namespace

// Runs travail on a pool thread, then hands its result to retour on the application object's
// thread. travail has to carry what it needs by value, since the controller can be destroyed
// before or while it runs; the model is touched from retour. The tool pool is preferred, the
// global one stands in.
template <class Travail, class Retour> void V5HudPanelController::enArrierePlan(Travail travail, Retour retour)
{
    QThreadPool* pool = m_outils.pool ? m_outils.pool : QThreadPool::globalInstance();
    QObject* principal = QCoreApplication::instance();
    // Without an application object there is no thread to deliver to, so the work is not started
    // at all and its effects do not take place either.
    if (!principal) return;
    // The weak pointer is made here and merely carried by the worker. The lambda is mutable
    // because it moves its captures out instead of copying them.
    pool->start([moi = QPointer<V5HudPanelController>(this), principal, travail = std::move(travail),
                 retour = std::move(retour)]() mutable {
        auto resultat = travail();
        // The call is queued on the application object rather than on the controller, which may be
        // gone by now. The queued connection makes retour run from the event loop of that thread.
        QMetaObject::invokeMethod(
            principal,
            [moi, resultat = std::move(resultat), retour = std::move(retour)]() mutable {
                // The controller is tested at the moment of delivery. If it is gone the result is
                // dropped, but whatever travail did, such as moving a window, stays done.
                if (moi) retour(*moi, std::move(resultat));
            },
            Qt::QueuedConnection);
    });
}

// The shelf given in the sources is counted first; the factory's shelf is asked only in its
// absence, and with neither the count is 0.
std::int64_t V5HudPanelController::fichiersSurLEtagere() const
{
    if (m_sources.etagere) return m_sources.etagere->contenu().fichiers.size();
    if (V5FabriqueDeLEncoche::Etagere* etagere = m_fabrique.etagere()) return etagere->nombreDeFichiers();
    return 0;
}

// Builds the bundle at the first call and returns that same object afterwards, so whatever
// construireLesActions() reads while building stays fixed for later callers.
std::shared_ptr<V5ActionsDeLEncoche> V5HudPanelController::lesActions()
{
    if (!m_actions) m_actions = construireLesActions();
    return m_actions;
}

// Fills the bundle with callbacks. Those that need the controller hold it weakly, because the
// bundle is shared and may outlive it; they then do nothing or return a neutral value. Sources and
// tools are looked up through the controller at each call, so a missing one disables its own
// action and no other.
std::shared_ptr<V5ActionsDeLEncoche> V5HudPanelController::construireLesActions()
{
    auto a = std::make_shared<V5ActionsDeLEncoche>();
    const QPointer<V5HudPanelController> moi(this);
    // The shelf's two readings hold the shelf, not the controller.
    const QPointer<V5Etagere> etagere(m_sources.etagere);

    a->surMinuteur = [moi](std::optional<double> secondes) {
        if (moi) moi->demarrerLeMinuteur(secondes);
    };
    a->surDepartDeConcentration = [moi](const V5DepartDeConcentration& depart) {
        if (moi) moi->lancer(depart);
    };
    a->surPause = [moi] {
        if (moi) moi->basculerLaPause();
    };
    a->surRallongeDuMinuteur = [moi](double secondes) {
        if (moi) moi->prolongerLeMinuteur(secondes);
    };
    a->surPomodoro = [moi](V5PomodoroGeste g) {
        if (moi) moi->pomodoro(g);
    };
    a->surMethodeDeConcentration = [moi](V5MethodeDeConcentration methode) {
        if (moi) moi->choisirLaMethode(methode);
    };
    a->surReglagePersoDeConcentration = [moi](const V5PomodoroReglage& reglage) {
        if (moi) moi->reglerLaMethode(reglage);
    };
    a->surSuiteDeConcentration = [moi] {
        if (moi) moi->passerLaPhase();
    };
    a->surSonDeConcentration = [moi](bool actif) {
        if (moi) moi->reglerLeSonDeConcentration(actif);
    };
    a->surBienEtre = [moi](V5BienEtreGeste g) {
        if (moi) moi->bienEtre(g);
    };
    a->surMeteoActiver = [moi] {
        if (moi) moi->allumerLaMeteo();
    };
    a->surMeteoEteindre = [moi] {
        if (moi) moi->eteindreLaMeteo();
    };
    a->surMeteoChercher = [moi](const QString& texte) {
        if (moi) moi->chercherUneVille(texte);
    };
    a->surMeteoChoisir = [moi](const V5VilleMeteo& ville) {
        if (moi) moi->choisirLaVille(ville);
    };
    a->surMeteoChangerDeVille = [moi] {
        if (moi) moi->changerDeVille();
    };
    a->surMeteoReessayer = [moi] {
        if (moi) moi->releverLaMeteo(true);
    };
    a->nomDeLApplication = [moi](const QString& identifiant) {
        // Without the controller the identifier itself comes back, so the caller still has a text
        // to show.
        return moi ? moi->nomDApplication(identifiant) : identifiant;
    };
    a->iconeDeLApplication = [moi](const QString& identifiant) {
        return moi ? moi->iconeDApplication(identifiant) : std::optional<QImage>();
    };
    a->surSource = [moi] {
        if (moi) moi->ouvrirLaSource();
    };
    a->surChouette = [moi](V5GesteDeLaChouette geste) {
        // This route carries the gesture with an empty text; the drop callback further down passes
        // a file instead.
        if (moi) moi->chouette(geste, std::optional<QString>());
    };
    a->surSaisie = [moi](bool actif) {
        if (moi && moi->m_panneau) moi->m_panneau->setAccepteLeClavier(actif);
    };
    a->surRetourPossible = [moi](bool possible) {
        if (moi) moi->m_vueAUnRetour = possible;
    };
    a->surOuvrirLEncoche = [moi] {
        if (moi) moi->ouvrirAuClavier();
    };
    a->surModule = [moi](V5ModuleDeLEncoche module) {
        if (!moi) return;
        // A change of module takes the keyboard back from the panel unless the panel is open, so
        // typing begun in one module does not keep the focus once the view has moved on.
        V5FabriqueDeLEncoche::Fenetre* panneau = moi->m_panneau.get();
        if (panneau && panneau->accepteLeClavier() && moi->m_modele->geste() != V5HudGeste::ouvert)
            panneau->setAccepteLeClavier(false);
        moi->m_moduleDeLaCoquille = module;
        // The module is kept twice: in memory for the controller, and in the settings under the
        // shell's current-module key. The new layout is asked for after both are up to date.
        moi->m_reglages.setString(V5CoquilleEncoche::kCleCourant, V5ModulesDeLEncoche::rawValue(module).toStdString());
        moi->demanderUnePose(QStringLiteral("surModule@1"));
    };
    a->icone = [etagere](const V5FichierPose& fichier, double cote) {
        // Once the shelf is gone the view still receives an image made for the requested side, and
        // the weight below falls back to 0.
        return etagere ? etagere->icone(fichier, cote) : V5ActionsDeLEncoche::imageVide(cote);
    };
    a->poidsDeLEtagere = [etagere](const QList<V5FichierPose>& fichiers) {
        return etagere ? etagere->poidsTotal(fichiers) : std::int64_t(0);
    };
    a->revelable = [moi] { return moi && moi->bureau().revelable(); };
    // This callback and the two window openers further down go through static methods and capture
    // nothing, so they keep working after the controller is destroyed.
    a->surProcessus = [] { V5HudPanelController::ramenerLaFenetre(OrvanelModule::processes); };
    a->surAction = [moi](const QString& etiquette) {
        // The presentation is taken at the moment of the click, so the action is matched with what
        // the model holds then and not with what it held when the bundle was built.
        if (moi) moi->action(etiquette, moi->m_modele->presentation());
    };
    a->surOuvrirOrvanel = [] { V5HudPanelController::ramenerLaFenetre(std::nullopt); };
    a->surOuvrirConfidentialite = [] { V5HudPanelController::ouvrirLaConfidentialite(); };
    a->surMedia = [moi](V5MediaGeste g) {
        if (moi) moi->geste(g);
    };
    a->surAutoriserAgenda = [moi] {
        if (moi && moi->m_sources.agenda) moi->m_sources.agenda->demanderLesDeuxAcces();
    };
    // The desktop's settings have no calendar or reminders pane: surAgendaReglages keeps doing nothing.
    a->surAgendaApplication = [moi](V5DomaineDAgenda) {
        // The domain argument is ignored: calendar and reminders both open the same calendar
        // application, with an empty list of documents.
        if (!moi || !moi->m_outils.applications) return;
        moi->m_outils.applications->openWith(kApplicationDuCalendrier, {});
    };
    a->surCocherTache = [moi](const V5TacheDAgenda& tache) {
        if (moi && moi->m_sources.agenda) moi->m_sources.agenda->basculer(tache);
    };
    a->tachesConnues = [moi] { return moi ? moi->m_modele->agendaTaches() : std::vector<V5TacheDAgenda>(); };
    a->surDepot = [moi, etagere](const QList<QUrl>& urls) {
        if (!moi) return;
        // The drop is ended even when the shelf no longer exists, so the panel does not stay in
        // its drop state.
        if (etagere) etagere->poser(urls);
        moi->finDuDepot();
    };
    a->surDestination = [moi, etagere](V5ActionDeDepot action, const QList<QUrl>& urls, QObject* depuis) {
        if (!moi) return;
        if (V5ExecuteurDeDepot* depot = moi->m_outils.depot) {
            // The tile is passed along only while the panel exists. Both callbacks test their own
            // weak pointers, because a choice made in a menu arrives after this lambda has
            // returned.
            depot->executer(
                action, urls, moi->m_panneau ? depuis : nullptr,
                [etagere](const QList<QUrl>& versLEtagere) {
                    if (etagere) etagere->poser(versLEtagere);
                },
                [moi](V5GesteDeLaChouette geste, const QUrl& fichier) {
                    if (moi) moi->chouette(geste, fichier);
                });
            // A menu by the tile keeps the drop zone, and the tile, until it is answered.
            if (depot->attendUnChoix()) {
                // A one-shot context for the connection. It deletes itself at the first answer,
                // which removes the connection; without it each drop with a menu would leave one
                // behind, and the third answer would end the drop three times. Being a child of
                // the executor, it also disappears with it if no answer comes.
                auto* const une = new QObject(depot);
                QObject::connect(depot, &V5ExecuteurDeDepot::choixTermine, une, [moi, une] {
                    une->deleteLater();
                    if (moi) moi->finDuDepot();
                });
                // Leaves before the common finDuDepot() below, which the answer to the menu will
                // call instead.
                return;
            }
        }
        moi->finDuDepot();
    };
    a->surEpinglerDansLaBande = [moi](std::optional<V5BandeReduite::Activite> activite) {
        if (!moi) return;
        // The rotation is copied, its pin alone replaced, and the whole written back, which keeps
        // its other fields. An empty activity removes the pin, in the model and in the settings
        // alike.
        V5BandeReduite::Rotation rotation = moi->m_modele->rotation();
        rotation.epinglee = activite;
        moi->m_modele->setRotation(rotation);
        V5BandeReduite::Rotation::ecrireLEpingle(activite, moi->m_reglages);
        moi->demanderUnePose(QStringLiteral("surEpinglerDansLaBande@1"));
    };
    a->lirePressePapiers = [] { return V5PressePapiers::texte(); };
    a->choisirUnDocument = [moi](const OpenFileRequest& demande, FileChooser::Handler fin) {
        // The handler is answered with an empty choice when no chooser can be shown, so the caller
        // is not left waiting.
        if (!moi || !moi->m_outils.documents) {
            fin(std::nullopt);
            return;
        }
        // The chooser comes in front of a folded panel.
        moi->refermerLePanneau();
        moi->m_outils.documents->chooseFile(demande, std::move(fin));
    };
    a->surFenetreDeTexte = [moi] {
        if (!moi) return;
        if (V5FenetreDeTexte* fenetre = moi->fenetreDeLaChouette()) fenetre->afficher();
    };
    a->surAccrocher = [moi](V5ZoneDAccrochage zone) {
        // Snaps the foreground application. The source is captured as a plain pointer, here and in
        // the other background tasks, so the tools must outlive any task still running on the
        // pool.
        if (!moi || !moi->m_outils.accrochage) return;
        V5SourceAccrochage* source = moi->m_outils.accrochage;
        DesktopScreens* ecrans = moi->m_fabrique.ecrans();
        // The screens are read here and the list is copied into the task, so the worker does not
        // have to call DesktopScreens. No screen object gives an empty list.
        const std::vector<DesktopScreen> liste = ecrans ? ecrans->screens() : std::vector<DesktopScreen>{};
        moi->enArrierePlan(
            [source, zone, liste] {
                // With no foreground application nothing is moved, but the state is still re-read
                // and delivered.
                if (const std::optional<std::int32_t> pid = source->pidAuPremierPlan())
                    source->accrocher(zone, *pid, liste);
                return source->etat();
            },
            [](V5HudPanelController& c, V5EtatDAccrochage etat) {
                V5HudModele& m = *c.m_modele;
                siChange([&] { return m.accrochage(); }, [&](auto v) { m.setAccrochage(std::move(v)); }, etat);
            });
    };
    a->surDemanderAccessibilite = [moi] {
        if (!moi || !moi->m_outils.accrochage) return;
        V5SourceAccrochage* source = moi->m_outils.accrochage;
        moi->enArrierePlan(
            [source] {
                // The request precedes both reads so that they see its immediate effect. An access
                // granted after them shows up at a later re-read, for example through
                // relireLAccrochage().
                source->demander();
                return EtatDeLAccrochage{source->etat(), source->applicationsRangeables(kApplicationsRangeables)};
            },
            [](V5HudPanelController& c, EtatDeLAccrochage lu) {
                V5HudModele& m = *c.m_modele;
                siChange([&] { return m.accrochage(); }, [&](auto v) { m.setAccrochage(std::move(v)); }, lu.etat);
                siChange([&] { return m.applicationsRangeables(); },
                         [&](auto v) { m.setApplicationsRangeables(std::move(v)); }, std::move(lu.applications));
            });
    };
    a->surAccrocherApplication = [moi](V5ZoneDAccrochage zone, std::int32_t pid) {
        if (!moi || !moi->m_outils.accrochage) return;
        V5SourceAccrochage* source = moi->m_outils.accrochage;
        DesktopScreens* ecrans = moi->m_fabrique.ecrans();
        const std::vector<DesktopScreen> liste = ecrans ? ecrans->screens() : std::vector<DesktopScreen>{};
        moi->enArrierePlan(
            [source, zone, pid, liste] {
                // Unlike surAccrocher, the process is named by the caller. The list of
                // applications is re-read afterwards, not the snapping state.
                source->accrocher(zone, pid, liste);
                return source->applicationsRangeables(kApplicationsRangeables);
            },
            [](V5HudPanelController& c, std::vector<V5ApplicationRangeable> applications) {
                V5HudModele& m = *c.m_modele;
                siChange([&] { return m.applicationsRangeables(); },
                         [&](auto v) { m.setApplicationsRangeables(std::move(v)); }, std::move(applications));
            });
    };
    a->surDevelopper = [moi] {
        if (moi) moi->developper();
    };
    a->surCible = [moi](bool entre) {
        if (moi) moi->cible(entre);
    };
    a->surFichier = [moi](const V5FichierPose& fichier, V5FichierGeste g) {
        if (moi) moi->geste(fichier, g);
    };
    a->surVolume = [moi](double valeur) {
        if (moi && moi->m_outils.sortiesAudio) V5VolumeSysteme::reglerVolume(valeur, *moi->m_outils.sortiesAudio);
    };
    a->surPosition = [moi](double secondes) {
        if (moi && moi->m_sources.media) moi->m_sources.media->positionner(secondes);
    };
    a->surRepetition = [moi] {
        if (moi) moi->basculer(Reglage::repetition);
    };
    a->surAleatoire = [moi] {
        if (moi) moi->basculer(Reglage::aleatoire);
    };
    a->surAppareil = [moi](const V5AppareilAirPlay& appareil) {
        if (!moi) return;
        moi->enArrierePlan(
            [appareil] {
                // The device list is read back after the toggle instead of being edited locally,
                // so the model shows what the player really reports.
                V5MediaScript::basculerAirPlay(appareil);
                return V5MediaScript::appareilsAirPlay();
            },
            [](V5HudPanelController& c, std::vector<V5AppareilAirPlay> appareils) {
                V5HudModele& m = *c.m_modele;
                siChange([&] { return m.appareils(); }, [&](auto v) { m.setAppareils(std::move(v)); },
                         std::move(appareils));
            });
    };
    return a;
}

// Toggles one setting of the active player in the background, then reads back what the player
// says. The outer optional of Lu is empty when no player is active and the model is left alone; an
// inner empty value means that the setting could not be told, and that one is written.
void V5HudPanelController::basculer(Reglage reglage)
{
    V5MediaScript* lecteurs = m_outils.lecteurs;
    if (!lecteurs) return;
    using Lu = std::optional<std::pair<std::optional<V5Repetition>, std::optional<bool>>>;
    enArrierePlan(
        [lecteurs, reglage]() -> Lu {
            // The player is resolved once, so the toggle and both reads address the same one even
            // if another becomes active meanwhile.
            const std::optional<V5MediaScript::Lecteur> lecteur = lecteurs->lecteurActif();
            if (!lecteur) return std::nullopt;
            if (reglage == Reglage::aleatoire)
                lecteurs->basculerAleatoire(*lecteur);
            else
                lecteurs->basculerRepetition(*lecteur);
            // Both settings are read whichever was toggled, so the model ends up with a matching
            // pair.
            return std::pair(lecteurs->repetition(*lecteur), lecteurs->aleatoire(*lecteur));
        },
        [](V5HudPanelController& c, Lu lu) {
            if (!lu) return;
            V5HudModele& m = *c.m_modele;
            siChange([&] { return m.repetition(); }, [&](auto v) { m.setRepetition(v); }, lu->first);
            siChange([&] { return m.aleatoire(); }, [&](auto v) { m.setAleatoire(v); }, lu->second);
            c.demanderUnePose(QStringLiteral("basculer@1"));
        });
}

// Refreshes repeat, shuffle, audio outputs and AirPlay devices in one background pass. In contrast
// with basculer(), the lack of an active player clears repeat and shuffle in the model.
void V5HudPanelController::relireLesReglagesDuLecteur()
{
    V5MediaScript* lecteurs = m_outils.lecteurs;
    AudioDevices* sorties = m_outils.sortiesAudio;
    enArrierePlan(
        [lecteurs, sorties] {
            ReglagesDuLecteur lu;
            if (const std::optional<V5MediaScript::Lecteur> lecteur =
                    lecteurs ? lecteurs->lecteurActif() : std::nullopt) {
                lu.repetition = lecteurs->repetition(*lecteur);
                lu.aleatoire = lecteurs->aleatoire(*lecteur);
            }
            if (sorties) lu.sorties = V5SortiesAudio::disponibles(*sorties);
            // Read whether or not a player or an audio tool is available, so the device list does
            // not depend on the branches above.
            lu.appareils = V5MediaScript::appareilsAirPlay();
            return lu;
        },
        [](V5HudPanelController& c, ReglagesDuLecteur lu) {
            V5HudModele& m = *c.m_modele;
            siChange([&] { return m.repetition(); }, [&](auto v) { m.setRepetition(v); }, lu.repetition);
            siChange([&] { return m.aleatoire(); }, [&](auto v) { m.setAleatoire(v); }, lu.aleatoire);
            siChange([&] { return m.sorties(); }, [&](auto v) { m.setSorties(std::move(v)); }, std::move(lu.sorties));
            siChange([&] { return m.appareils(); }, [&](auto v) { m.setAppareils(std::move(v)); },
                     std::move(lu.appareils));
        });
}

// Re-reads three things by different routes: the snapping in the background, the menus directly,
// and the Bluetooth devices in two steps. A missing snapping source skips its own part only.
void V5HudPanelController::relireLAccrochage()
{
    if (V5SourceAccrochage* source = m_outils.accrochage) {
        enArrierePlan(
            [source] {
                return EtatDeLAccrochage{source->etat(), source->applicationsRangeables(kApplicationsRangeables)};
            },
            [](V5HudPanelController& c, EtatDeLAccrochage lu) {
                V5HudModele& m = *c.m_modele;
                siChange([&] { return m.accrochage(); }, [&](auto v) { m.setAccrochage(std::move(v)); }, lu.etat);
                siChange([&] { return m.applicationsRangeables(); },
                         [&](auto v) { m.setApplicationsRangeables(std::move(v)); }, std::move(lu.applications));
            });
    }
    relireLesMenus();
    if (V5SourceAppareils* appareils = m_outils.appareils) {
        // Captures this directly because it is used before the method returns. The callback given
        // to relever() can come later, hence its weak pointer and its own copy of the same write.
        const auto ecrire = [this](std::vector<V5Appareil> liste) {
            siChange([&] { return m_modele->appareilsBluetooth(); },
                     [&](auto v) { m_modele->setAppareilsBluetooth(std::move(v)); }, std::move(liste));
        };
        // relever() returns a list at once, written straight away, and delivers the fresh one
        // through the callback; siChange() keeps an identical second list from being written
        // again.
        ecrire(appareils->relever(
            m_horloge.wallNow(), [moi = QPointer<V5HudPanelController>(this)](const std::vector<V5Appareil>& frais) {
                if (!moi) return;
                siChange([&] { return moi->m_modele->appareilsBluetooth(); },
                         [&](auto v) { moi->m_modele->setAppareilsBluetooth(std::move(v)); }, frais);
            }));
    }
}
