/*
 * Works out where a focus session stands from its start date, its settings and the time asked
 * about, with no running timer. instant() derives phase, rank and remaining time afresh on each
 * reading. Pausing, resuming and skipping return a new session with a shifted start or a stored
 * elapsed time, so the same calculation then gives the new position. Phase computations and stored
 * settings go through effectif(), which keeps lengths above 0 and the count within bounds. The
 * running session and the custom settings are stored under separate keys by shared helpers.
 */
#include "V5Pomodoro.h"

#include "Defaults/Defaults.h"
#include "HUD/Pieces/V5EntiersSatures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPlancherTravail = 60;
constexpr double kPlancherCourte = 20;
constexpr double kPlancherLongue = 60;
constexpr int kSerieMin = 1;
constexpr int kSerieMax = 12;
// Past the end of a phase, so the next reading falls inside the following one.
constexpr double kAuDela = 0.001;

// NaN fails the comparison and takes the floor.
double auMoins(double valeur, double plancher) { return valeur >= plancher ? valeur : plancher; }
// Clamped in 64 bits before narrowing, so a huge stored count becomes 12 instead of being altered
// by the cast to int.
int borne(std::int64_t valeur) { return int(std::clamp<std::int64_t>(valeur, kSerieMin, kSerieMax)); }
// NaN fails the comparison and gives 0.
double positif(double valeur) { return valeur > 0 ? valeur : 0; }

struct Ligne {
    V5MethodeDeConcentration methode;
    std::string_view nom;
    V5PomodoroReglage reglage;
};
// rawValue() and reglage() index this table by the enumeration's value, so the rows must keep the
// order of V5MethodeDeConcentration. Each row gives work, short break and long break in seconds,
// then the number of work phases. The last row serves for its name only: reglage() returns the
// caller's settings for the custom method.
constexpr Ligne kMethodes[] = {
    {V5MethodeDeConcentration::pomodoro, "pomodoro", {1500, 300, 900, 4}},
    {V5MethodeDeConcentration::cinquanteDeuxDixSept, "cinquanteDeuxDixSept", {3120, 1020, 1020, 12}},
    {V5MethodeDeConcentration::quatreVingtDixVingt, "quatreVingtDixVingt", {5400, 1200, 1800, 3}},
    {V5MethodeDeConcentration::vingtVingtVingt, "vingtVingtVingt", {1200, 20, 20, 12}},
    {V5MethodeDeConcentration::perso, "perso", {}},
};

V5PomodoroReglage lireReglage(const Defaults& defaults, const char* travail, const char* courte, const char* longue,
                              const char* compte)
{
    // Each key falls back by itself, then the floors apply: a stored work length of 30 is kept by
    // value_or and raised to 60 by effectif().
    return V5PomodoroReglage{defaults.numberValue(travail).value_or(1500), defaults.numberValue(courte).value_or(300),
                             defaults.numberValue(longue).value_or(900),
                             borne(defaults.wholeNumberValue(compte).value_or(4))}
        .effectif();
}

void ecrireReglage(const V5PomodoroReglage& reglage, Defaults& defaults, const char* travail, const char* courte,
                   const char* longue, const char* compte)
{
    // The floors apply on writing too, so what is stored equals what the computations use.
    const V5PomodoroReglage effectif = reglage.effectif();
    defaults.setNumber(travail, effectif.travail);
    defaults.setNumber(courte, effectif.pauseCourte);
    defaults.setNumber(longue, effectif.pauseLongue);
    defaults.setWholeNumber(compte, effectif.avantLaLongue);
}

QString deuxChiffres(std::int64_t n) { return QString::number(n).rightJustified(2, u'0'); }

}  // namespace

V5PomodoroReglage V5PomodoroReglage::effectif() const
{
    // Applying this twice gives the same result, so settings that are already floored can pass
    // through again unharmed.
    return {auMoins(travail, kPlancherTravail), auMoins(pauseCourte, kPlancherCourte),
            auMoins(pauseLongue, kPlancherLongue), borne(avantLaLongue)};
}

double V5PomodoroReglage::serie() const
{
    const V5PomodoroReglage e = effectif();
    // A short break follows each work phase but the last, which the long break follows: the
    // defaults give 900 + 300 * 3 + 1500 * 4 = 7800 s. The floors make this at least 120, so
    // instant() can divide by it.
    return e.pauseLongue + e.pauseCourte * (e.avantLaLongue - 1) + e.travail * e.avantLaLongue;
}

namespace V5MethodesDeConcentration {

std::string_view rawValue(V5MethodeDeConcentration methode) { return kMethodes[std::size_t(methode)].nom; }

std::optional<V5MethodeDeConcentration> fromRawValue(std::string_view raw)
{
    for (const Ligne& ligne : kMethodes)
        if (ligne.nom == raw) return ligne.methode;
    return std::nullopt;
}

V5PomodoroReglage reglage(V5MethodeDeConcentration methode, const V5PomodoroReglage& perso)
{
    // The custom settings come back as given; the floors are applied where they are used.
    return methode == V5MethodeDeConcentration::perso ? perso : kMethodes[std::size_t(methode)].reglage;
}

void ecrire(V5MethodeDeConcentration methode, Defaults& defaults)
{
    // lire() takes an absent key for pomodoro, so the removal is what undoes an earlier choice.
    if (methode == V5MethodeDeConcentration::pomodoro)
        defaults.remove(kCleMethode);
    else
        defaults.setString(kCleMethode, std::string(rawValue(methode)));
}

V5MethodeDeConcentration lire(const Defaults& defaults)
{
    const std::optional<std::string> raw = defaults.stringValue(kCleMethode);
    return raw ? fromRawValue(*raw).value_or(V5MethodeDeConcentration::pomodoro) : V5MethodeDeConcentration::pomodoro;
}

V5PomodoroReglage lirePerso(const Defaults& defaults)
{
    return lireReglage(defaults, kClePersoTravail, kClePersoPause, kClePersoLongue, kClePersoSerie);
}

void ecrirePerso(const V5PomodoroReglage& reglage, Defaults& defaults)
{
    ecrireReglage(reglage, defaults, kClePersoTravail, kClePersoPause, kClePersoLongue, kClePersoSerie);
}

bool sonActif(const Defaults& defaults) { return defaults.boolValue(kCleSon).value_or(true); }

int coups(const V5TransitionDePhase& transition, V5SonDeFin son)
{
    if (son == V5SonDeFin::aucun) return 0;
    // Only the phase entered counts: work and a short break ring once, whatever phase was left.
    if (transition.entree != V5PomodoroPhase::pauseLongue) return 1;
    // The long break rings the sound's own pattern: three, two or one plays.
    return std::max(1, V5SonsDeFin::sonneries(son));
}

}  // namespace V5MethodesDeConcentration

QString V5PomodoroInstant::texte() const
{
    // Rounding up keeps a phase from showing zero before it ends: 0.2 s left reads "0:01", and
    // 3599.5 s becomes 3600 and reads "1:00:00".
    const std::int64_t s = std::max<std::int64_t>(0, V5EntiersSatures::arrondiHaut(restant));
    if (s < 3600) return QString::number(s / 60) + u':' + deuxChiffres(s % 60);
    return QString::number(s / 3600) + u':' + deuxChiffres(s % 3600 / 60) + u':' + deuxChiffres(s % 60);
}

double V5Pomodoro::ecoule(Date a) const
{
    // While paused the date is not read, so the session stands still. A start later than the date
    // holds the session at 0.
    return positif(enPause ? *enPause : a.secondsSinceReference() - debut.secondsSinceReference());
}

V5PomodoroInstant V5Pomodoro::instant(Date a) const
{
    const V5PomodoroReglage e = reglage.effectif();
    // serie() uses the same effective settings as the loop below, so the phases walked add up to
    // this length.
    const double longueur = reglage.serie();
    const double ecoule = this->ecoule(a);
    // A hand-edited start or length can make these counts exceed any integer: they saturate.
    const std::int64_t n = V5EntiersSatures::tronque(ecoule / longueur);
    // Time inside the current series: at 8000 s with the defaults, one series of 7800 is complete
    // and 200 s remain, so series 2 has 1300 s of its first work phase left.
    double t = std::fmod(ecoule, longueur);

    const auto lecture = [&](V5PomodoroPhase phase, int rang, double duree, double dans) {
        return V5PomodoroInstant{phase, rang, V5EntiersSatures::somme(n, 1), positif(duree - dans),
                                 std::clamp(dans / duree, 0.0, 1.0)};
    };
    // Takes phase lengths off t until it falls inside one. With the defaults at 2000 s, 1500 and
    // then 300 come off, leaving 200 s into work phase 2.
    for (int i = 1; i <= e.avantLaLongue; ++i) {
        if (t < e.travail) return lecture(V5PomodoroPhase::travail, i, e.travail, t);
        t -= e.travail;
        const bool longue = i == e.avantLaLongue;
        const double pause = longue ? e.pauseLongue : e.pauseCourte;
        if (t < pause)
            return lecture(longue ? V5PomodoroPhase::pauseLongue : V5PomodoroPhase::pauseCourte, i, pause, t);
        t -= pause;
    }
    // Reached when rounding in the subtractions carries t past the last phase, or when t is NaN.
    // It reads as the start of the following series, hence n + 2 where a normal reading has n + 1.
    return V5PomodoroInstant{V5PomodoroPhase::travail, 1, V5EntiersSatures::somme(n, 2), e.travail, 0};
}

V5Pomodoro V5Pomodoro::demarrer(const V5PomodoroReglage& reglage, Date maintenant)
{
    return V5Pomodoro{maintenant, reglage, std::nullopt};
}

V5Pomodoro V5Pomodoro::basculerLaPause(Date maintenant) const
{
    // Pausing freezes the elapsed seconds and leaves debut alone. Resuming moves debut instead: a
    // session paused at 400 s restarts with a start 400 s before now, so the paused time does not
    // count.
    if (!enPause) return V5Pomodoro{debut, reglage, ecoule(maintenant)};
    return V5Pomodoro{Date(maintenant.secondsSinceReference() - positif(*enPause)), reglage, std::nullopt};
}

V5Pomodoro V5Pomodoro::sauter(Date maintenant) const
{
    // At 200 s into a work phase of 1500, r is 1300.001 and the elapsed time becomes 1500.001,
    // just inside the break. A paused session gets r added to its elapsed time; a running one has
    // its start moved back by r, to the same effect.
    const double r = instant(maintenant).restant + kAuDela;
    if (enPause) return V5Pomodoro{debut, reglage, positif(*enPause) + r};
    return V5Pomodoro{Date(debut.secondsSinceReference() - r), reglage, std::nullopt};
}

std::optional<V5Pomodoro> V5Pomodoro::apres(V5PomodoroGeste geste, const std::optional<V5Pomodoro>& session,
                                            const V5PomodoroReglage& choisi, Date maintenant)
{
    switch (geste) {
    // A start replaces the current session, even a running one.
    case V5PomodoroGeste::demarrer: return demarrer(choisi, maintenant);
    case V5PomodoroGeste::pause:
        if (!session) return std::nullopt;
        return session->basculerLaPause(maintenant);
    case V5PomodoroGeste::arreter: return std::nullopt;
    }
    return session;
}

namespace V5PomodoroPersistance {

std::optional<V5Pomodoro> lire(const Defaults& defaults)
{
    // This key alone decides whether a session exists; without a pause value it is read as
    // running.
    const std::optional<double> debut = defaults.numberValue(kCleDebut);
    if (!debut) return std::nullopt;
    return V5Pomodoro{UnixSeconds{*debut}.toDate(), reglage(defaults), defaults.numberValue(kClePause)};
}

V5PomodoroReglage reglage(const Defaults& defaults)
{
    return lireReglage(defaults, kCleTravail, kCleCourte, kCleLongue, kCleAvantLaLongue);
}

void ecrire(const std::optional<V5Pomodoro>& session, Defaults& defaults)
{
    if (!session) {
        // reglage() can be called without a session, so settings left behind would still be read;
        // all six keys go.
        for (const char* cle : {kCleDebut, kClePause, kCleTravail, kCleCourte, kCleLongue, kCleAvantLaLongue})
            defaults.remove(cle);
        return;
    }
    defaults.setNumber(kCleDebut, UnixSeconds::fromDate(session->debut).value);
    // Without the removal on resume, lire() would find the old pause value and bring a running
    // session back paused.
    if (session->enPause)
        defaults.setNumber(kClePause, *session->enPause);
    else
        defaults.remove(kClePause);
    // The settings are stored with the session, so choosing another method later does not change
    // the session that is reloaded.
    ecrireReglage(session->reglage, defaults, kCleTravail, kCleCourte, kCleLongue, kCleAvantLaLongue);
}

}  // namespace V5PomodoroPersistance
