/*
 * Turns one set of inputs into the ready-to-show texts and numbers of the desk widgets, and
 * compares two such results. construire() works source by source; where a source is absent or
 * unusable, the fields that depend on it keep their defaults. Small helpers format measures,
 * battery state and dates, so the result needs no further formatting rules.
 */
#include "V5DonneesDuBureau.h"

#include "Clock.h"
#include "V5Agenda.h"
#include "V5CollectionDeTaches.h"
#include "HUD/Pieces/V5FormatDeDate.h"
#include "V5ModuleMedias.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// U+202F, the narrow no-break space, keeps a number and its unit on one line.
const QString kEspaceFine = QString(QChar(0x202F));

bool memeImage(const std::optional<QImage>& a, const std::optional<QImage>& b)
{
    // Compares cache keys instead of pixels, which is cheap. Copies sharing the same data are
    // equal, but the same picture decoded twice is not, so a mistake can only report a change that
    // did not happen.
    if (a.has_value() != b.has_value()) return false;
    return !a || a->cacheKey() == b->cacheKey();
}

QString selon(const char* modele, Date instant, const V5Calendrier& calendrier)
{
    // Without a locale in `calendrier`, the application's default QLocale decides the format.
    return V5FormatDeDate::formateur(QString::fromLatin1(modele), calendrier.locale.value_or(QLocale()))
        ->texte(instant, calendrier.zone);
}

std::optional<V5ReleveMeteo> releveCourant(const V5EtatMeteo& etat)
{
    // An offline state still shows the reading it holds; in other states `releve` is ignored.
    if (etat.cas == V5EtatMeteo::Cas::releve || etat.cas == V5EtatMeteo::Cas::horsLigne) return etat.releve;
    return std::nullopt;
}
}  // namespace

bool operator==(const V5DonneesDuBureau& a, const V5DonneesDuBureau& b)
{
    // Written out by hand so that the cover goes through memeImage() rather than QImage's pixel
    // comparison. A field added to the struct must be added here too, or a change in it alone
    // would compare as equal.
    return a.mediaTitre == b.mediaTitre && a.mediaArtiste == b.mediaArtiste && a.mediaSource == b.mediaSource &&
           memeImage(a.mediaPochette, b.mediaPochette) && a.minuteurRestant == b.minuteurRestant &&
           a.minuteurAvancement == b.minuteurAvancement && a.fichiersPoses == b.fichiersPoses &&
           a.processeur == b.processeur && a.memoire == b.memoire && a.temperature == b.temperature &&
           a.disque == b.disque && a.severiteMoniteur == b.severiteMoniteur && a.mediaEnLecture == b.mediaEnLecture &&
           a.sonCoupe == b.sonCoupe && a.volume == b.volume && a.sortieAudio == b.sortieAudio &&
           a.tempsDEcranResume == b.tempsDEcranResume && a.tempsDEcranSecondes == b.tempsDEcranSecondes &&
           a.tempsDEcranPremier == b.tempsDEcranPremier && a.concentrationTexte == b.concentrationTexte &&
           a.concentrationPhase == b.concentrationPhase && a.pausesTexte == b.pausesTexte &&
           a.pausesPhase == b.pausesPhase && a.prochainEvenement == b.prochainEvenement &&
           a.prochainEvenementQuand == b.prochainEvenementQuand && a.tachesRestantes == b.tachesRestantes &&
           a.tachesRetard == b.tachesRetard && a.meteoDegres == b.meteoDegres && a.meteoValeur == b.meteoValeur &&
           a.meteoCiel == b.meteoCiel && a.meteoPhrase == b.meteoPhrase && a.batteriePourcent == b.batteriePourcent &&
           a.batterieEtat == b.batterieEtat;
}

namespace V5DonneesDuBureauRegles {

QString mesure(const V5HudMesure& m)
{
    // An empty unit counts as none, which avoids a trailing space.
    if (m.unite && !m.unite->isEmpty()) return m.valeur + kEspaceFine + *m.unite;
    return m.valeur;
}

QString etatDeLaBatterie(const V5HudBatterie& b)
{
    // The order sets the priority: charging wins over being on mains when both flags are set, and
    // the remaining time is considered only on battery.
    if (b.enCharge) return u"en charge"_s;
    if (b.surSecteur) return u"sur secteur"_s;
    // An absent estimate, or one under a minute, gives the plain state instead of a duration.
    if (!b.minutesRestantes || *b.minutesRestantes < 1) return u"sur batterie"_s;
    const std::int64_t m = *b.minutesRestantes;
    if (m < 60) return QString::number(m) + u" min restantes"_s;
    // 125 minutes gives "2 h 5 restantes"; 59 takes the branch above and gives "59 min restantes".
    return QString::number(m / 60) + u" h "_s + QString::number(m % 60) + u" restantes"_s;
}

V5DonneesDuBureau construire(const V5EntreesDuBureau& e, const Clock& horloge, const V5Calendrier& calendrier)
{
    // Read once, so that the timer, the focus phase, the events and the tasks all refer to the
    // same instant.
    const Date maintenant = horloge.wallNow();
    V5DonneesDuBureau d;

    if (e.media) {
        d.mediaTitre = e.media->titre;
        d.mediaArtiste = e.media->artiste;
        d.mediaSource = V5ModuleMedias::nomDeLaSource(*e.media);
        d.mediaPochette = e.media->pochette;
        d.mediaEnLecture = e.media->vitesse > 0;
    }

    // A running timer past its deadline is left out. A paused one is kept whatever its deadline,
    // because its remaining time is held in `enPause`.
    if (const auto& m = e.minuteur; m && (m->enPause || m->echeance > maintenant)) {
        d.minuteurRestant = m->texte(maintenant);
        // Written as a negation so that NaN is caught along with zero and negative durations,
        // before the division below.
        if (!(m->duree > 0)) {
            d.minuteurAvancement = 1;
        } else {
            const double reste =
                m->enPause ? *m->enPause : m->echeance.secondsSinceReference() - maintenant.secondsSinceReference();
            // With 600 s left of 1500 s, progress is 1 - 600 / 1500 = 0.6. If more time remains
            // than the duration, the negative result is clamped to 0.
            d.minuteurAvancement = std::clamp(1 - std::max(0.0, reste) / m->duree, 0.0, 1.0);
        }
    }

    d.fichiersPoses = e.fichiersPoses;
    if (e.processeur) {
        d.processeur = mesure(*e.processeur);
        d.severiteMoniteur = e.processeur->severite;
    }
    if (e.memoire) d.memoire = mesure(*e.memoire);
    if (const std::optional<V5HudVital> t = V5HudVitaux::thermique(e.vitaux))
        d.temperature = t->valeur + kEspaceFine + t->unite;

    // The finite check also protects the percentage further down, since llround has no defined
    // result for NaN or infinity.
    if (e.volume && std::isfinite(*e.volume)) {
        d.volume = *e.volume;
        // Levels up to and including 0.001 count as muted, not just an exact zero.
        d.sonCoupe = *e.volume <= 0.001;
    }
    const auto choisie =
        std::find_if(e.sorties.begin(), e.sorties.end(), [](const V5SortieAudio& s) { return s.choisie; });
    // The chosen output's name comes first; failing that, the level stands in for it, 0.45 giving
    // "45 %". This relies on d.volume having been set above.
    if (choisie != e.sorties.end())
        d.sortieAudio = QString::fromStdString(choisie->nom);
    else if (d.volume)
        d.sortieAudio = QString::number(std::llround(*d.volume * 100)) + u" %"_s;

    if (e.journee.total > 0) {
        d.tempsDEcranResume = V5TempsDEcran::duree(e.journee.total);
        d.tempsDEcranSecondes = e.journee.total;
    }
    // Filled even when the total is zero, unlike the two fields above. The first app is taken in
    // the order the list arrives.
    d.tempsDEcranPremier = e.journee.apps.empty()
                               ? u"aujourd’hui"_s
                               : u"aujourd’hui · "_s + QString::fromStdString(e.journee.apps.front().nom);

    if (e.pomodoro) {
        // Text and phase come from the same computed instant, so they cannot disagree at a phase
        // change.
        const V5PomodoroInstant i = e.pomodoro->instant(maintenant);
        d.concentrationTexte = i.texte();
        switch (i.phase) {
        case V5PomodoroPhase::travail: d.concentrationPhase = u"Travail"_s; break;
        case V5PomodoroPhase::pauseCourte: d.concentrationPhase = u"Pause"_s; break;
        case V5PomodoroPhase::pauseLongue: d.concentrationPhase = u"Grande pause"_s; break;
        }
    }
    if (e.bienEtre) {
        const V5BienEtreInstant i = e.bienEtre->instant(maintenant);
        d.pausesTexte = i.texte();
        d.pausesPhase = i.enPause ? u"Regardez au loin"_s : u"avant la pause"_s;
    }

    const std::vector<V5EvenementDAgenda> prochains =
        V5ProchainsDuCalendrier::liste(e.calendrier.evenements, maintenant, 1);
    if (!prochains.empty()) {
        d.prochainEvenement = prochains.front().titre;
        // Both formatters are supplied, one for a time and one for a day, each bound to the locale
        // and zone of `calendrier`; texteDuQuand() works from them.
        d.prochainEvenementQuand = V5Agenda::texteDuQuand(
            V5Agenda::quandDUnEvenement(prochains.front(), maintenant, calendrier),
            [&](Date a) { return selon("jmm", a, calendrier); },
            [&](Date a) { return selon("EEEdMMM", a, calendrier); });
    }
    // Without granted access the remaining count keeps its default instead of receiving a computed
    // number; the overdue count below does not depend on access.
    if (e.taches.acces == V5AccesAgenda::accorde)
        d.tachesRestantes = V5CollectionsDeTaches::compter(V5CollectionDeTaches::aFaire, e.taches.taches, maintenant);
    d.tachesRetard = V5CollectionsDeTaches::compter(V5CollectionDeTaches::enRetard, e.taches.taches, maintenant);

    if (const std::optional<V5ReleveMeteo> r = releveCourant(e.meteo)) {
        // A non-finite temperature drops only the degrees: the sky and the phrase with the town
        // are still filled.
        if (std::isfinite(r->temperature)) {
            d.meteoDegres = V5ReleveMeteo::degres(r->temperature);
            d.meteoValeur = r->temperature;
        }
        d.meteoCiel = V5CielsWMO::depuis(r->codeCiel);
        d.meteoPhrase = V5CielsWMO::phrase(*d.meteoCiel) + u" · "_s + r->ville;
    }

    // Charge and state are filled together or not at all. Rounding is to the nearest whole
    // percent, so 79.5 gives 80.
    if (e.batterie && std::isfinite(e.batterie->pourcent)) {
        d.batteriePourcent = std::llround(e.batterie->pourcent);
        d.batterieEtat = etatDeLaBatterie(*e.batterie);
    }
    return d;
}
}  // namespace V5DonneesDuBureauRegles
