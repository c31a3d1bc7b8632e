/*
 * Decides which subject the HUD should alert about, from successive readings. evaluer() updates
 * the timers of each subject, lifts silences that got worse, then keeps the subjects that have
 * lasted long enough and are not silenced. Its result depends on the previous call through
 * montres, the list of subjects shown, so readings must be passed in time order. ecarter()
 * silences that list, and the next evaluations honour it. Silences, dismissal counts and silenced
 * levels can be restored with charger().
 */
#include "V5DetecteurDAlerte.h"

#include <algorithm>
#include <set>

namespace {
constexpr double kCalmeQuiRetire = 30;      // s of calm that end an episode
constexpr double kCalmeQuiOublie = 300;     // s of calm that forget counts and open-ended silences
constexpr double kAggravationQuiLeve = 30;  // s above the silenced level that lift a silence

double ecoule(Date depuis, Date maintenant)
{
    return maintenant.secondsSinceReference() - depuis.secondsSinceReference();
}

// Looks a key up without inserting it, which operator[] would do; presence in these maps has a
// meaning of its own.
template <typename Valeur> std::optional<Valeur> entree(const std::map<QString, Valeur>& carte, const QString& cle)
{
    const auto it = carte.find(cle);
    if (it == carte.end()) return std::nullopt;
    return it->second;
}

bool contient(const std::vector<QString>& liste, const QString& cle)
{
    return std::find(liste.begin(), liste.end(), cle) != liste.end();
}
}  // namespace

std::optional<V5HudAlerte> V5DetecteurDAlerte::evaluer(const std::vector<Sujet>& sujets, Date maintenant)
{
    // 1. Episodes and calm.
    for (const Sujet& s : sujets) {
        const QString& k = s.cle;
        // Remembered for ecarter(), which has no readings at hand and needs the level at which
        // each subject is silenced.
        paliers[k] = s.palier;
        if (s.severite == V5Status::critical) {
            // try_emplace keeps the first instant, so repeated critical readings lengthen the
            // episode instead of restarting it.
            depuis.try_emplace(k, maintenant);
            calmeDepuis.erase(k);
        } else if (s.calme) {
            // Calm is measured from its first reading, which counts as 0 s. With readings at 0,
            // 10, 20 and 30 s, the episode ends on the last one; a single reading that is not calm
            // starts the measure again.
            const double calme = ecoule(calmeDepuis.try_emplace(k, maintenant).first->second, maintenant);
            if (calme >= kCalmeQuiRetire) {
                depuis.erase(k);
                if (enCours == k) enCours.reset();
            }
            if (calme >= kCalmeQuiOublie) {
                renvois.erase(k);
                // Just the silences without an end are dropped here. A timed one keeps its own
                // end, and a missing entry does not equal kDistantFuture.
                if (entree(muetJusqua, k) == kDistantFuture) {
                    muetJusqua.erase(k);
                    palierMuet.erase(k);
                }
            }
        } else {
            // Between calm and critical: a subject not shown waits its whole persistence again.
            calmeDepuis.erase(k);
            if (!contient(montres, k)) depuis.erase(k);
        }
    }

    // 2. Silences that get worse; a past silence still present counts here.
    for (const Sujet& s : sujets) {
        const QString& k = s.cle;
        if (!muetJusqua.contains(k)) {
            aggraveDepuis.erase(k);
        } else if (s.palier > entree(palierMuet, k).value_or(0)) {
            const Date debut = aggraveDepuis.try_emplace(k, maintenant).first->second;
            if (ecoule(debut, maintenant) >= kAggravationQuiLeve) {
                muetJusqua.erase(k);
                palierMuet.erase(k);
                aggraveDepuis.erase(k);
            }
        } else {
            aggraveDepuis.erase(k);
        }
    }

    // 3. Candidates, judged against the list shown by the previous evaluation.
    std::vector<const Sujet*> candidats;
    for (const Sujet& s : sujets) {
        const QString& k = s.cle;
        // A new subject must be critical to enter, while one already shown may stay at a lower
        // severity until calm ends its episode. This keeps an alert from flickering around the
        // critical threshold.
        if (s.severite != V5Status::critical && !contient(montres, k)) continue;
        const auto debut = entree(depuis, k);
        if (!debut || ecoule(*debut, maintenant) < s.duree) continue;
        const auto muet = entree(muetJusqua, k);
        if (muet && maintenant < *muet) continue;
        candidats.push_back(&s);
    }

    // 4. The subject alerting longest comes first; severity and level play no part.
    const auto debutDe = [&](const Sujet* s) { return entree(depuis, s->cle).value_or(maintenant); };
    // The sort is stable, so subjects whose episodes began at the same instant keep the order of
    // the readings.
    std::stable_sort(candidats.begin(), candidats.end(),
                     [&](const Sujet* a, const Sujet* b) { return debutDe(a) < debutDe(b); });
    // Replaced only now, because the earlier steps compare with the previous list. A subject
    // missing from the readings drops out here.
    montres.clear();
    for (const Sujet* s : candidats) montres.push_back(s->cle);
    if (candidats.empty()) {
        enCours.reset();
        return std::nullopt;
    }
    const Sujet& p = *candidats.front();
    enCours = p.cle;
    // The first candidate fills the alert, and the others add just their titles. A subject kept
    // while no longer critical is reported as a warning.
    V5HudAlerte alerte{
        .cause = p.cause,
        .mesure = p.titre + u' ' + p.valeur,
        .fraicheur = QStringLiteral(u"relevé à l\u2019instant"),
        .destination = p.destination,
        .severite = p.severite == V5Status::critical ? V5Status::critical : V5Status::warning,
        .cle = p.cle,
        .releveA = maintenant,
        .autres = {},
    };
    for (std::size_t i = 1; i < candidats.size(); ++i) alerte.autres.append(candidats[i]->titre);
    return alerte;
}

// The suggestion grows with the dismissals already counted: one hour, then four hours, then as
// long as it lasts. Without a key it uses the current alert.
V5DureeDeSilence V5DetecteurDAlerte::dureeSuggeree(const std::optional<QString>& pour) const
{
    const QString cle = pour ? *pour : enCours.value_or(QString());
    switch (entree(renvois, cle).value_or(0)) {
    case 0: return V5DureeDeSilence::uneHeure;
    case 1: return V5DureeDeSilence::quatreHeures;
    default: return V5DureeDeSilence::tantQueCaDure;
    }
}

void V5DetecteurDAlerte::ecarter(std::optional<V5DureeDeSilence> pendant, Date maintenant, const QTimeZone& calendrier,
                                 bool compter)
{
    if (!enCours) return;
    // The duration is chosen before the counts go up, so a first dismissal without an explicit
    // duration gets one hour and the second gets four.
    const V5DureeDeSilence duree = pendant ? *pendant : dureeSuggeree(enCours);
    const Date fin = V5DureesDeSilence::finDuSilence(duree, maintenant, calendrier);
    // Silencing covers the whole list shown, not just the leading subject; otherwise the next one
    // would take its place at once. The set keeps the leader from being counted twice.
    std::set<QString> cles(montres.begin(), montres.end());
    cles.insert(*enCours);
    for (const QString& j : cles) {
        muetJusqua[j] = fin;
        palierMuet[j] = entree(paliers, j).value_or(0);
        if (compter) ++renvois[j];
    }
    montres.clear();
    enCours.reset();
}

// Replaces the three remembered maps entirely. Running episodes, calm timers and the shown list
// are not part of the memory and stay as they are.
void V5DetecteurDAlerte::charger(const Memoire& memoire)
{
    muetJusqua = memoire.silences;
    renvois = memoire.renvois;
    palierMuet = memoire.paliers;
}
