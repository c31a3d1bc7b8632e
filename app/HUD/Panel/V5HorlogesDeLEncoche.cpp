// The notch controller's clocks: the countdown with its end, the focus session with its one-second look and its
// chimes, and the eye-rest rhythm, which has no timer (its views derive the phase from its start).

#include "HUD/Panel/V5HudPanelController.h"

#include "Defaults/Defaults.h"
#include "HUD/Timers/V5ConcentrationFenetre.h"
#include "HUD/Timers/V5MinuteurFenetre.h"
#include "HUD/Timers/V5SonDeFin.h"
#include "HUD/Timers/V5Sonnerie.h"
#include "Session/SessionPresence.h"
#include "System/WallClockWatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace {

// Gives the phase names written in the trace line of `regarderLaSeance`.
std::string nomDeLaPhase(V5PomodoroPhase phase)
{
    switch (phase) {
    case V5PomodoroPhase::travail: return "travail";
    case V5PomodoroPhase::pauseCourte: return "pauseCourte";
    case V5PomodoroPhase::pauseLongue: return "pauseLongue";
    }
    return "travail";
}

}  // namespace

void V5HudPanelController::setHorloges(Horloges horloges)
{
    // Stored before the watches are set up, since the parameter is empty after the move and
    // everything below reads the member.
    m_horloges = std::move(horloges);
    const QPointer<V5HudPanelController> moi(this);
    // This system's timers stop with the machine: an end that fell during a sleep, or that a step of the wall clock
    // moved, is looked at again, so it rings once at the wake instead of the sleep's length late.
    if (SessionPresence* presence = m_horloges.presence) {
        // Arming again is enough to catch up, because the time left is worked out from the
        // deadline and the wall clock. If a ten-minute countdown sleeps through its end, the time
        // left at the wake is 0 and the end is announced at once, unless it already was.
        presence->watch(this, [moi](PresenceEvent evenement) {
            if (moi && evenement == PresenceEvent::systemWakes && moi->observe()) moi->armerLeMinuteur();
        });
    }
    if (WallClockWatch* murale = m_horloges.horlogeMurale) {
        murale->watch(this, [moi] {
            if (moi && moi->observe()) moi->armerLeMinuteur();
        });
    }
}

// Cancels the pending looks and hides both windows, but leaves the model and the settings as they
// are: the countdown and the session are not stopped, only no longer followed.
void V5HudPanelController::desarmerLesHorloges()
{
    m_veilleDuMinuteur.reset();
    if (m_horloges.fenetreDuMinuteur) m_horloges.fenetreDuMinuteur->cacher();
    m_veilleDeLaSeance.reset();
    if (m_horloges.fenetreDeConcentration) m_horloges.fenetreDeConcentration->cacher();
}

// Sends a start to the session or to the countdown; a free countdown starts nothing here.
void V5HudPanelController::lancer(const V5DepartDeConcentration& depart)
{
    switch (depart.sorte()) {
    case V5DepartDeConcentration::Sorte::seance:
        // The method must be in the model before `pomodoro` runs, as that is where it reads the
        // durations for the new session.
        if (m_modele->methode() != depart.methode()) {
            m_modele->setMethode(depart.methode());
            V5MethodesDeConcentration::ecrire(depart.methode(), m_reglages);
        }
        pomodoro(V5PomodoroGeste::demarrer);
        return;
    case V5DepartDeConcentration::Sorte::minuteur: demarrerLeMinuteur(depart.duree()); return;
    case V5DepartDeConcentration::Sorte::minuteurLibre: return;
    }
}

void V5HudPanelController::demarrerLeMinuteur(std::optional<double> secondes)
{
    // The wait for the former deadline goes first, so it cannot ring for a countdown that is being
    // replaced or stopped.
    m_veilleDuMinuteur.reset();
    if (!secondes) {
        arreterLeMinuteur();
        return;
    }
    // A length that is not a positive number starts nothing.
    if (!std::isfinite(*secondes) || *secondes <= 0) return;
    // Started from the wall clock, because the deadline is a date that is also written to the
    // settings and compared with `wallNow()` each time the timer is armed.
    const V5Minuteur minuteur = V5Minuteur::demarrer(*secondes, m_horloge.wallNow());
    V5MinuteurPersistance::ecrire(minuteur, m_reglages);
    m_modele->setMinuteur(minuteur);
    armerLeMinuteur();
    demanderUnePose(QStringLiteral("surMinuteur@1"));
}

// Brings the window and the timer in line with the model's countdown. It is called after each
// change to that countdown, so the model must be set first. It can be called again at any moment,
// since it drops the previous wait before it makes a new one.
void V5HudPanelController::armerLeMinuteur()
{
    m_veilleDuMinuteur.reset();
    const std::optional<V5Minuteur> minuteur = m_modele->minuteur();
    if (V5MinuteurFenetre* fenetre = m_horloges.fenetreDuMinuteur) {
        const QPointer<V5HudPanelController> moi(this);
        fenetre->minuteur = minuteur;
        fenetre->rafraichir();
        fenetre->surArret = [moi] {
            if (moi) moi->arreterLeMinuteur();
        };
        fenetre->surPause = [moi] {
            if (moi) moi->basculerLaPause();
        };
        if (minuteur)
            fenetre->afficher();
        else
            fenetre->cacher();
    }
    // A paused countdown stays visible in its window but has no wait; resuming comes back through
    // here.
    if (!minuteur || minuteur->enPause) return;

    // A deadline already past counts as 0 rather than a negative time, which leads to the
    // announcement check below.
    const double restant =
        std::max(0.0, minuteur->echeance.secondsSinceReference() - m_horloge.wallNow().secondsSinceReference());
    if (restant > 0) {
        m_veilleDuMinuteur = std::make_unique<QObject>();
        QObject* contexte = m_veilleDuMinuteur.get();
        // Rounded to the millisecond and never below 1: 0.0002 s left would round to 0 and becomes
        // 1 ms, while 2.5 s gives 2500.
        const auto delai = std::chrono::milliseconds(std::max<std::int64_t>(1, std::llround(restant * 1000)));
        m_horloge.callAfter(delai, contexte, [moi = QPointer<V5HudPanelController>(this), contexte] {
            // The context's address identifies this wait. If the countdown was stopped, paused or
            // armed again meanwhile, the member holds another context or none, and the call does
            // nothing.
            if (!moi || moi->m_veilleDuMinuteur.get() != contexte) return;
            // The timer's context goes once its call returns, not during it.
            moi->m_veilleDuMinuteur.release()->deleteLater();
            moi->annoncerLeMinuteur();
        });
        return;
    }
    // The end is already past. The mark in the settings tells whether it was announced, so arming
    // again after a wake or a clock change does not ring a second time.
    if (!m_reglages.boolValue(V5MinuteurPersistance::kCleAnnonce).value_or(false)) annoncerLeMinuteur();
}

// Tells the end once: mark, callback, sound, window. The countdown stays in the model and in the
// settings, at its end, until it is stopped or replaced.
void V5HudPanelController::annoncerLeMinuteur()
{
    m_veilleDuMinuteur.reset();
    // Set before the callback and the sound, so that arming the timer again from either of them
    // finds the end already announced.
    m_reglages.setBool(V5MinuteurPersistance::kCleAnnonce, true);
    if (m_surMinuteurTermine) m_surMinuteurTermine();
    // A sound that does not play changes nothing of the rest.
    if (m_horloges.sonnerie) m_horloges.sonnerie->sonner();
    if (V5MinuteurFenetre* fenetre = m_horloges.fenetreDuMinuteur) fenetre->afficher();
}

// Also serves to silence a countdown that is ringing: the sound stops along with the wait, and the
// countdown is removed from the settings, the model and the window.
void V5HudPanelController::arreterLeMinuteur()
{
    m_veilleDuMinuteur.reset();
    if (m_horloges.sonnerie) m_horloges.sonnerie->taire();
    V5MinuteurPersistance::ecrire(std::nullopt, m_reglages);
    m_modele->setMinuteur(std::nullopt);
    if (V5MinuteurFenetre* fenetre = m_horloges.fenetreDuMinuteur) {
        // Emptied before the refresh, so that the window does not keep the old countdown for its
        // next showing.
        fenetre->minuteur.reset();
        fenetre->rafraichir();
        fenetre->cacher();
    }
    demanderUnePose(QStringLiteral("arreterLeMinuteur@1"));
}

void V5HudPanelController::basculerLaPause()
{
    const std::optional<V5Minuteur> minuteur = m_modele->minuteur();
    if (!minuteur) return;
    const Date maintenant = m_horloge.wallNow();
    // A countdown at its end cannot be paused.
    if (!minuteur->enPause && minuteur->echeance <= maintenant) return;
    // The same instant serves for the test above and for the switch, so a countdown judged still
    // running cannot reach its end between the two.
    const V5Minuteur suivant = minuteur->basculerLaPause(maintenant);
    V5MinuteurPersistance::ecrire(suivant, m_reglages);
    m_modele->setMinuteur(suivant);
    armerLeMinuteur();
    demanderUnePose(QStringLiteral("basculerLaPause@1"));
}

// Moves the end of the current countdown by `secondes`. When `prolonger` gives no result, nothing
// is written and the current wait goes on untouched.
void V5HudPanelController::prolongerLeMinuteur(double secondes)
{
    if (!std::isfinite(secondes)) return;
    const std::optional<V5Minuteur> suivant = V5Minuteur::prolonger(m_modele->minuteur(), secondes);
    if (!suivant) return;
    V5MinuteurPersistance::ecrire(*suivant, m_reglages);
    m_modele->setMinuteur(*suivant);
    // The wait in progress was set for the old deadline; arming again replaces it with one for the
    // new deadline.
    armerLeMinuteur();
    demanderUnePose(QStringLiteral("surRallongeDuMinuteur@1"));
}

// Applies a gesture to the session: the next state goes to the model and the settings, then the
// one-second look restarts. The state may be none, in which case `armerLaSeance` hides the window
// and forgets the last look.
void V5HudPanelController::pomodoro(V5PomodoroGeste geste)
{
    const std::optional<V5Pomodoro>& seance = m_modele->pomodoro();
    // Pausing needs a session; the other gestures go through without one.
    if (geste == V5PomodoroGeste::pause && !seance) return;
    const Date maintenant = m_horloge.wallNow();
    const V5PomodoroReglage choisi = V5MethodesDeConcentration::reglage(m_modele->methode(), m_modele->reglagePerso());
    const std::optional<V5Pomodoro> suivante = V5Pomodoro::apres(geste, seance, choisi, maintenant);
    m_modele->setPomodoro(suivante);
    V5PomodoroPersistance::ecrire(suivante, m_reglages);
    // The last look is moved to the moment of the gesture, so a phase changed by hand is not told
    // as a transition at the next look.
    m_derniereVueDeLaSeance = maintenant;
    armerLaSeance();
    demanderUnePose(QStringLiteral("pomodoro@1"));
}

// Changes the choice only: a session in progress is not touched here, and the method is read again
// at the next session gesture.
void V5HudPanelController::choisirLaMethode(V5MethodeDeConcentration methode)
{
    m_modele->setMethode(methode);
    V5MethodesDeConcentration::ecrire(methode, m_reglages);
    demanderUnePose(QStringLiteral("surMethodeDeConcentration@1"));
}

void V5HudPanelController::reglerLaMethode(const V5PomodoroReglage& reglage)
{
    // The bounded setting, not the one received, goes to both the model and the settings, so the
    // two agree.
    const V5PomodoroReglage borne = reglage.effectif();
    m_modele->setReglagePerso(borne);
    V5MethodesDeConcentration::ecrirePerso(borne, m_reglages);
    demanderUnePose(QStringLiteral("reglerLaMethode@1"));
}

void V5HudPanelController::reglerLeSonDeConcentration(bool actif)
{
    // On is stored as the absence of the key; only off is written. `annoncer` reads the settings
    // and not the model, so both must be updated together.
    if (actif)
        m_reglages.remove(V5MethodesDeConcentration::kCleSon);
    else
        m_reglages.setBool(V5MethodesDeConcentration::kCleSon, false);
    m_modele->setSonDeConcentration(actif);
    demanderUnePose(QStringLiteral("surSonDeConcentration@1"));
}

void V5HudPanelController::passerLaPhase()
{
    const std::optional<V5Pomodoro>& seance = m_modele->pomodoro();
    if (!seance) return;
    const Date maintenant = m_horloge.wallNow();
    // The jump and the last look share one date. The next comparison therefore starts inside the
    // new phase, and the skip makes no chime.
    const V5Pomodoro suivante = seance->sauter(maintenant);
    m_modele->setPomodoro(suivante);
    V5PomodoroPersistance::ecrire(suivante, m_reglages);
    m_derniereVueDeLaSeance = maintenant;
    armerLaSeance();
    demanderUnePose(QStringLiteral("passerLaPhase@1"));
}

// Brings the window and the one-second look in line with the model's session. Like
// `armerLeMinuteur`, it reads the model, so the session must be set before the call, and repeated
// calls leave a single look running.
void V5HudPanelController::armerLaSeance()
{
    m_veilleDeLaSeance.reset();
    const std::optional<V5Pomodoro>& seance = m_modele->pomodoro();
    V5ConcentrationFenetre* fenetre = m_horloges.fenetreDeConcentration;
    if (fenetre) {
        const QPointer<V5HudPanelController> moi(this);
        fenetre->setPomodoro(seance);
        fenetre->surArret = [moi] {
            if (moi) moi->pomodoro(V5PomodoroGeste::arreter);
        };
        fenetre->surPause = [moi] {
            if (moi) moi->pomodoro(V5PomodoroGeste::pause);
        };
        fenetre->surSuite = [moi] {
            if (moi) moi->passerLaPhase();
        };
    }
    if (!seance) {
        // Forgotten with the session, so that a later one is not compared with a date from before
        // it.
        m_derniereVueDeLaSeance.reset();
        if (fenetre) fenetre->cacher();
        return;
    }
    if (fenetre) fenetre->afficher();
    // Kept when a gesture has just set it. Otherwise the comparison starts now, and phases that
    // passed earlier are not told.
    if (!m_derniereVueDeLaSeance) m_derniereVueDeLaSeance = m_horloge.wallNow();
    // The context must exist before `suivreLaSeance`, which stops at once without one.
    m_veilleDeLaSeance = std::make_unique<QObject>();
    suivreLaSeance();
}

// Arms one look, which arms the next in turn. All share the same context, so resetting
// `m_veilleDeLaSeance` ends the chain.
void V5HudPanelController::suivreLaSeance()
{
    QObject* contexte = m_veilleDeLaSeance.get();
    if (!contexte) return;
    m_horloge.callAfter(std::chrono::seconds(1), contexte, [moi = QPointer<V5HudPanelController>(this), contexte] {
        if (!moi || moi->m_veilleDeLaSeance.get() != contexte) return;
        // The next look is armed first, so that a gesture made during this one replaces it.
        moi->suivreLaSeance();
        // May lead to sounds and window updates, but the chain no longer depends on how this call
        // ends.
        moi->regarderLaSeance();
    });
}

void V5HudPanelController::regarderLaSeance()
{
    const std::optional<V5Pomodoro>& seance = m_modele->pomodoro();
    if (!seance || !m_derniereVueDeLaSeance) return;
    const Date precedente = *m_derniereVueDeLaSeance;
    const Date maintenant = m_horloge.wallNow();
    // Moved forward before the comparison, so each interval is examined once, even when nothing
    // changed in it.
    m_derniereVueDeLaSeance = maintenant;
    // The session is evaluated at both dates instead of counting ticks, so late or missed looks do
    // not shift it. If work ends at 10:25:00, looks at 10:24:59.6 and 10:25:00.6 give work and
    // then a break, and the change is told.
    const V5PomodoroInstant avant = seance->instant(precedente);
    const V5PomodoroInstant apres = seance->instant(maintenant);
    // The phase alone is not enough: after a long gap both looks may fall in work, but in a
    // different rank or series.
    if (avant.phase == apres.phase && avant.rang == apres.rang && avant.serie == apres.serie) return;
    // However long since the last look (a sleep), one transition is told.
    trace("concentration: " + nomDeLaPhase(avant.phase) + " → " + nomDeLaPhase(apres.phase) + " (rang " +
          std::to_string(apres.rang) + ", jalon " + (apres.phase == V5PomodoroPhase::pauseLongue ? "true" : "false") +
          ")");
    annoncer(V5TransitionDePhase{avant.phase, apres.phase, apres.rang});
}

void V5HudPanelController::annoncer(const V5TransitionDePhase& transition)
{
    // The window gets the session even when the sound is off or the transition has no chime.
    if (V5ConcentrationFenetre* fenetre = m_horloges.fenetreDeConcentration) fenetre->setPomodoro(m_modele->pomodoro());
    if (!V5MethodesDeConcentration::sonActif(m_reglages)) return;
    const V5SonDeFin son = V5SonsDeFin::choix(m_reglages);
    const int coups = V5MethodesDeConcentration::coups(transition, son);
    // The number of strokes depends on both the transition and the chosen sound; below 1 the
    // transition stays silent.
    if (coups < 1) return;
    trace("concentration: " + std::to_string(coups) + " coup(s) de « " + std::string(V5SonsDeFin::rawValue(son)) +
          " »");
    V5Sonnerie* sonnerie = m_horloges.sonnerie;
    if (!sonnerie) return;
    // Several strokes are left to the ringer itself. A single one plays the sound directly, after
    // stopping it so that it starts again from its beginning.
    if (coups > 1) {
        sonnerie->sonner(son);
        return;
    }
    if (V5Son* joue = sonnerie->son(son, m_horloges.ressources)) {
        joue->arreter();
        joue->jouer();
    }
}

// Applies a gesture to the eye-rest rhythm, then waits for its next turn. Unlike the countdown and
// the session, nothing is written to the settings here.
void V5HudPanelController::bienEtre(V5BienEtreGeste geste)
{
    const Date maintenant = m_horloge.wallNow();
    m_modele->setBienEtre(V5BienEtre::apres(geste, m_modele->bienEtre(), maintenant));
    // A break taken by hand is the user's own: only those the rhythm brings later are told.
    if (const std::optional<V5BienEtre>& rythme = m_modele->bienEtre())
        m_pausesAnnoncees = rythme->instant(maintenant).pausesProposees;
    armerLeBienEtre();
    demanderUnePose(QStringLiteral("bienEtre@1"));
}

// Waits for the next turn of the rhythm, between rest and break, with a single wait rather than a
// regular look. It must be called after each change to the rhythm, since the delay comes from the
// state at that moment.
void V5HudPanelController::armerLeBienEtre()
{
    m_veilleDuBienEtre.reset();
    const std::optional<V5BienEtre>& rythme = m_modele->bienEtre();
    if (!rythme || rythme->enPause) return;  // none, or held: nothing turns
    const V5BienEtreInstant instant = rythme->instant(m_horloge.wallNow());
    m_veilleDuBienEtre = std::make_unique<QObject>();
    QObject* contexte = m_veilleDuBienEtre.get();
    // Just past the turn, so the rhythm read then is on its far side.
    const auto delai = std::chrono::milliseconds(std::max<std::int64_t>(1, std::llround(instant.restant * 1000) + 1));
    m_horloge.callAfter(delai, contexte, [moi = QPointer<V5HudPanelController>(this), contexte] {
        if (!moi || moi->m_veilleDuBienEtre.get() != contexte) return;
        // Released rather than reset, because the context must outlive the call that is running on
        // it.
        moi->m_veilleDuBienEtre.release()->deleteLater();
        const std::optional<V5BienEtre>& courant = moi->m_modele->bienEtre();
        if (courant) {
            // `enPause` on this instant means an eye break is under way, whereas on the rhythm
            // itself it means the rhythm is held.
            const V5BienEtreInstant apres = courant->instant(moi->m_horloge.wallNow());
            // However long since the last turn (a sleep), one break is told.
            if (apres.enPause && apres.pausesProposees > moi->m_pausesAnnoncees) {
                // Takes the rhythm's count instead of adding one. With 3 told and 7 counted after
                // a sleep, one break is told and the mark goes to 7. If the wake falls outside a
                // break, the mark stays at 3 and the next break is told.
                moi->m_pausesAnnoncees = apres.pausesProposees;
                trace("bien-être : pause des yeux " + std::to_string(apres.pausesProposees));
                // The break's length is rounded up to whole seconds: 19.2 gives 20.
                if (moi->m_surPauseDesYeux) moi->m_surPauseDesYeux(int(std::ceil(courant->reglage.effectif().pause)));
            }
        }
        // Arms the following turn from the current state, whether or not a break was told; the
        // chain ends by itself once the rhythm is gone or held.
        moi->armerLeBienEtre();
    });
}
