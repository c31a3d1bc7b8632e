// The notch controller's watch over the agent and the panel's sources while the panel is shown.

#include "HUD/Panel/V5HudPanelController.h"

#include "Design/V5/V5Format.h"
#include "HUD/Panel/V5AgentObserve.h"
#include "HUD/ScreenTime/V5CollecteurDEcran.h"
#include "HUD/Alerts/V5DureeDeSilence.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Agenda/V5SourceAgenda.h"
#include "HUD/Media/V5VolumeSysteme.h"
#include "SystemMetrics.h"
#include "V5MediaRemote.h"

#include <QMetaObject>

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Hands `valeur` to `traiter` on a later turn of `contexte`'s event loop, never inside the change that gave it;
// nothing when the context is gone by then.
template <class T, class F> void livrer(QObject* contexte, T valeur, F traiter)
{
    QMetaObject::invokeMethod(
        contexte, [valeur = std::move(valeur), traiter = std::move(traiter)] { traiter(valeur); },
        Qt::QueuedConnection);
}

// The current value first, then each new one, read while the source still holds it.
template <class Source, class Signal, class Lire, class Traiter>
void suivre(QObject* contexte, Source* source, Signal signal, Lire lire, Traiter traiter)
{
    // The value is read now and delivered later. The direct connection makes lire() run inside the
    // signal itself: two changes in one turn of the loop are delivered as two values, in order,
    // where a queued read would see the last one twice.
    livrer(contexte, lire(), traiter);
    QObject::connect(
        source, signal, contexte, [contexte, lire, traiter] { livrer(contexte, lire(), traiter); },
        Qt::DirectConnection);
}

// The same, dropping a value equal to the one handed on just before.
template <class Source, class Signal, class Lire, class Traiter>
void suivreSansRepetition(QObject* contexte, Source* source, Signal signal, Lire lire, Traiter traiter)
{
    // Shared by the successive runs of the slot, which compare against it and update it. The
    // comparison is made when the signal comes, not at delivery: true, true, false hands on true
    // and false, while A, B, A hands on all three.
    auto dernier = std::make_shared<decltype(lire())>(lire());
    livrer(contexte, *dernier, traiter);
    QObject::connect(
        source, signal, contexte,
        [contexte, lire, traiter, dernier] {
            auto valeur = lire();
            if (valeur == *dernier) return;
            *dernier = valeur;
            livrer(contexte, std::move(valeur), traiter);
        },
        Qt::DirectConnection);
}

}  // namespace

void V5HudPanelController::observer(AgentConnection& connexion)
{
    // m_abonnements is both the mark that an agent is already watched and the context of every
    // subscription made in abonnerA(). A second call is ignored, even with another agent;
    // destroying the object ends the subscriptions.
    if (m_abonnements) return;
    m_abonnements = std::make_unique<QObject>();
    auto* agent = new V5AgentObserveDeLaConnexion(connexion, m_abonnements.get());
    abonnerA(*agent);
}

void V5HudPanelController::observer(V5AgentObserve& agent)
{
    if (m_abonnements) return;
    m_abonnements = std::make_unique<QObject>();
    abonnerA(agent);
}

// Connects the agent, then each source that is present; a null source is skipped. First values are
// queued, so the handlers run after this method has returned, in the order of the calls below.
void V5HudPanelController::abonnerA(V5AgentObserve& agent)
{
    QObject* contexte = m_abonnements.get();
    const QPointer<V5HudPanelController> moi(this);
    // Makes a handler that ignores the value it is given and only asks for a new layout under the
    // given reason. Use it where the model has nothing to store.
    const auto pose = [moi](const QString& raison) {
        return [moi, raison](const auto&) {
            if (moi) moi->demanderUnePose(raison);
        };
    };

    suivre(
        contexte, &agent, &V5AgentObserve::releveChange, [a = &agent] { return a->releve(); },
        [moi](const std::optional<SystemMetrics>& releve) {
            if (moi) moi->recevoirLeReleve(releve);
        });
    // Repeated signals with the same state are dropped, so recevoirLaConnexion runs for the first
    // state and then for real changes.
    suivreSansRepetition(
        contexte, &agent, &V5AgentObserve::connexionChangee, [a = &agent] { return a->connecte(); },
        [moi](bool connecte) {
            if (moi) moi->recevoirLaConnexion(connecte);
        });
    armerLaSeance();

    if (V5CollecteurDEcran* collecteur = m_sources.collecteurDEcran) {
        collecteur->demarrer();
        suivreSansRepetition(
            contexte, collecteur, &V5CollecteurDEcran::journeeChanged, [collecteur] { return collecteur->journee(); },
            pose(QStringLiteral("observer@journee")));
    }

    if (V5SourceAgenda* agenda = m_sources.agenda) {
        agenda->demarrer();
        // Takes no account of the value: recevoirLAgenda reads the agenda itself at delivery.
        const auto recevoir = [moi](const auto&) {
            if (moi) moi->recevoirLAgenda();
        };
        // The 0 is a placeholder for "something changed". It needs suivre(), not
        // suivreSansRepetition(), which would find 0 equal to 0 and drop every signal after the
        // first delivery.
        suivre(
            contexte, agenda, &V5SourceAgenda::evenementsChanged, [] { return 0; }, recevoir);
        suivre(
            contexte, agenda, &V5SourceAgenda::tachesChanged, [] { return 0; }, recevoir);
        suivreSansRepetition(
            contexte, agenda, &V5SourceAgenda::accesEvenementsChanged, [agenda] { return agenda->accesEvenements(); },
            recevoir);
        suivreSansRepetition(
            contexte, agenda, &V5SourceAgenda::accesRappelsChanged, [agenda] { return agenda->accesRappels(); },
            recevoir);
    }

    if (V5Etagere* etagere = m_sources.etagere) {
        suivre(
            contexte, etagere, &V5Etagere::vignettesChanged, [] { return 0; },
            pose(QStringLiteral("observer@vignettes")));
    }

    if (V5VeilleDuVolume* volume = m_sources.veilleDuVolume) {
        // No first value is delivered for the volume, only changes. The request is still queued,
        // so it does not run inside the volume's own signal.
        const auto annoncer = [contexte, p = pose(QStringLiteral("observer@volume"))] { livrer(contexte, 0, p); };
        connect(volume, &V5VeilleDuVolume::valeurChanged, contexte, annoncer, Qt::DirectConnection);
        connect(volume, &V5VeilleDuVolume::muetChanged, contexte, annoncer, Qt::DirectConnection);
    }

    if (V5Etagere* etagere = m_sources.etagere) {
        // Repetitions are kept on purpose here: replacing one file by another leaves the count
        // equal, yet the panel still has to be laid out again.
        suivre(
            contexte, etagere, &V5Etagere::contenuChanged, [etagere] { return etagere->contenu().fichiers.size(); },
            [moi](qsizetype nombre) {
                if (!moi) return;
                moi->m_modele->setFichiersPoses(nombre);
                moi->demanderUnePose(QStringLiteral("observer@contenu"));
            });
    }

    if (V5MediaRemote* media = m_sources.media) {
        suivre(
            contexte, media, &V5MediaRemote::mediaAssigne, [media] { return media->media(); },
            [moi](const std::optional<V5Media>& courant) {
                if (moi) moi->recevoirLeMedia(courant);
            });
    }
}

// Events and tasks are both copied whichever signal came, so the four subscriptions can share this
// method. Without an agenda the model keeps its lists and only the layout is asked for.
void V5HudPanelController::recevoirLAgenda()
{
    if (V5SourceAgenda* agenda = m_sources.agenda) {
        m_modele->setAgendaEvenements(agenda->evenements());
        m_modele->setAgendaTaches(agenda->taches());
    }
    demanderUnePose(QStringLiteral("observer@agenda"));
}

// Turns a reading into the model's figures, then takes the alert step, then asks for a layout. An
// empty reading clears the processor figure alone: memory, battery, the time of the last reading
// and the alert stay as they were.
void V5HudPanelController::recevoirLeReleve(const std::optional<SystemMetrics>& releve)
{
    m_dernierReleve = releve;
    if (!releve) {
        m_modele->setProcesseur(std::nullopt);
        demanderUnePose(QStringLiteral("observer@releve"));
        return;
    }
    m_dernierReleveA = m_horloge.wallNow();
    // Comes before the figures, because tenue() below looks up the held severities by key, and
    // they should belong to this reading.
    tenirLesSeverites(*releve);
    const auto tenue = [this](const QString& cle) { return severiteTenue(cle); };

    // A figure that is not a number has no whole value: the band then shows no processor figure.
    const double processeur = releve->cpu.overallPercent;
    if (std::isfinite(processeur))
        m_modele->setProcesseur(V5HudMesure{V5Format::wholeNumber(processeur), QStringLiteral("%"),
                                            tenue(QStringLiteral("processeur")).value_or(V5Status::ok)});
    else
        m_modele->setProcesseur(std::nullopt);

    const MemoryMetrics& memoire = releve->memory;
    // A total of zero gives 0 percent instead of a division by zero. The casts come before the
    // division, since integers would cut the quotient: 8 GB of 16 gives 0.5, then 50.0.
    const double part = memoire.totalBytes == 0
                            ? 0.0
                            : static_cast<double>(memoire.usedBytes) / static_cast<double>(memoire.totalBytes) * 100.0;
    V5HudMesure mesure = V5HudMesure::memoire(memoire.usedBytes, part);
    // Replaces the severity only when one is held; otherwise the measure keeps the one
    // V5HudMesure::memoire gave it.
    if (const std::optional<V5Status> severite = tenue(QStringLiteral("memoire"))) mesure.severite = *severite;
    m_modele->setMemoire(mesure);

    const BatteryMetrics& batterie = releve->battery;
    // Without a battery the model's value is cleared, so figures from an earlier reading do not
    // linger.
    if (batterie.isPresent)
        m_modele->setBatterie(V5HudBatterie{.pourcent = batterie.chargePercent,
                                            .enCharge = batterie.isCharging,
                                            .surSecteur = batterie.isPluggedIn,
                                            .minutesRestantes = batterie.timeRemainingMinutes,
                                            .santePourcent = batterie.healthPercent,
                                            .cycles = batterie.cycleCount});
    else
        m_modele->setBatterie(std::nullopt);

    // A staged alert stays: the detector is not run.
    if (!alerteDeControle()) etapeDAlerte(*releve, m_horloge.wallNow());
    // Read after the alert step, as the detector's suggested duration may have changed there. It
    // is refreshed under a staged alert too.
    m_modele->setEtiquetteDIgnorer(V5DureesDeSilence::etiquetteDIgnorer(m_detecteur.dureeSuggeree()));
    demanderUnePose(QStringLiteral("observer@releve"));
}

void V5HudPanelController::recevoirLaConnexion(bool connecte)
{
    const V5HudAttente raison = connecte ? V5HudAttente::premiereMesure : V5HudAttente::aucuneReponse;
    // The start of the wait moves only when the reason changes, so being told the same state again
    // does not restart the time already waited.
    if (m_modele->attente() != raison) {
        m_modele->setAttente(raison);
        m_modele->setAttenteDepuis(m_horloge.wallNow());
    }
    // Losing the connection starts the grace delay; getting it back cancels one still running.
    armerLaGrace(!connecte);
    demanderUnePose(QStringLiteral("observer@connexion"));
}

void V5HudPanelController::recevoirLeMedia(const std::optional<V5Media>& media)
{
    // Must be read before setAUnLecteur() below, or the change of presence could not be seen.
    const bool avant = m_modele->aUnLecteur();
    // A player going away keeps the last title, so the same track coming back is no change of track.
    if (media && (!m_dernierTitre || *m_dernierTitre != media->titre)) {
        m_dernierTitre = media->titre;
        m_modele->setPisteChangeeA(m_horloge.wallNow());
    }
    // A retired media module counts as no player even while a track plays. The title above is
    // still followed, so the time of the track change stays right if the module comes back.
    const bool retire = m_modele->modules().retires().count(V5ModuleDeLEncoche::medias) > 0;
    const bool present = !retire && media.has_value();
    m_modele->setAUnLecteur(present);
    // Forces the settings to be read again at each appearance or disappearance of the player. The
    // flag also makes the very first delivery read them, even if the presence did not change; a
    // mere change of track does not.
    if (present != avant) m_reglagesDejaLus = false;
    if (present != avant || !m_reglagesDejaLus) {
        m_reglagesDejaLus = true;
        if (m_relireLesReglages)
            m_relireLesReglages();
        else
            relireLesReglagesDuLecteur();
    }
    demanderUnePose(QStringLiteral("observer@media"));
}

// Arming twice keeps the first timer, so repeated losses do not push the delay back. Disarming
// destroys the timer's context, which cancels the call. Once the delay has fired the pointer is
// empty again, and the next loss starts a full new delay.
void V5HudPanelController::armerLaGrace(bool armer)
{
    if (!armer) {
        m_veilleDeLaGrace.reset();
        return;
    }
    if (m_veilleDeLaGrace) return;
    m_veilleDeLaGrace = std::make_unique<QObject>();
    m_horloge.callAfter(std::chrono::milliseconds(8200), m_veilleDeLaGrace.get(),
                        [moi = QPointer<V5HudPanelController>(this)] {
                            if (!moi) return;
                            // The timer's context goes once its call returns.
                            if (moi->m_veilleDeLaGrace) moi->m_veilleDeLaGrace.release()->deleteLater();
                            moi->demanderUnePose(QStringLiteral("grace@1"));
                        });
}
