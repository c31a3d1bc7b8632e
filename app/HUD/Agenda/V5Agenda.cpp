/*
 * Turns raw events and reminders into the ordered lists, counts and short French texts shown in
 * the notch, working on copies so the caller's vectors stay as they were. An event's timing passes
 * through two steps: quandDUnEvenement picks one of four cases, then texteDuQuand words it; bande
 * applies both to the event that imminent chooses. Reminders are ranked by rang, the first sort
 * key of aFaire, and enRetard counts by the same overdue test. Questions about days go to
 * V5Calendrier, while everything else compares instants or seconds.
 */
#include "V5Agenda.h"

#include "V5CollectionDeTaches.h"
#include "V5GrilleDuMois.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The id breaks ties between equal starts, so simultaneous events keep the same order however the
// store returned them.
bool avant(const V5EvenementDAgenda& a, const V5EvenementDAgenda& b)
{
    if (a.debut != b.debut) return a.debut < b.debut;
    return a.id < b.id;
}

constexpr double kAvantMaintenant = 43'200.0;     // 12 h
constexpr double kApresMaintenant = 3'888'000.0;  // 45 days
constexpr double kCommenceDepuisAuPlus = 300.0;   // an imminent event started at most 5 min ago
constexpr double kCommenceDansAuPlus = 1'800.0;   // ... or starts within 30 min
constexpr double kUneHeure = 3'600.0;
// Beyond this a duration has no meaningful short text; it also keeps the conversion to an integer defined.
constexpr double kDureeMax = 1.0e15;

// Being no-break, it keeps the number, the h and the minutes on one line when the text wraps.
const QChar kEspaceFineInsecable(0x202F);

}  // namespace

QString toString(V5AccesAgenda acces)
{
    switch (acces) {
    case V5AccesAgenda::aDemander: return u"aDemander"_s;
    case V5AccesAgenda::accorde: return u"accorde"_s;
    case V5AccesAgenda::refuse: return u"refuse"_s;
    }
    return {};
}

namespace V5ProchainsDuCalendrier {

// The end is compared strictly: an event ending exactly at `maintenant` is over, while one in
// progress stays listed.
std::vector<V5EvenementDAgenda> liste(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                                      std::size_t limite)
{
    std::vector<V5EvenementDAgenda> restants;
    for (const V5EvenementDAgenda& e : evenements)
        if (e.fin > maintenant) restants.push_back(e);
    std::stable_sort(restants.begin(), restants.end(), avant);
    // Cut after sorting, so the events dropped are the latest starts. The size test matters
    // because resize would otherwise pad a shorter list with empty events.
    if (restants.size() > limite) restants.resize(limite);
    return restants;
}

// Events of that day that are already over stay in. A start or day the calendar cannot represent
// matches nothing, since memeJour is then false.
std::vector<V5EvenementDAgenda> duJour(const std::vector<V5EvenementDAgenda>& evenements, Date jour,
                                       const V5Calendrier& calendrier)
{
    std::vector<V5EvenementDAgenda> duJour;
    for (const V5EvenementDAgenda& e : evenements)
        if (calendrier.memeJour(e.debut, jour)) duJour.push_back(e);
    std::stable_sort(duJour.begin(), duJour.end(), avant);
    return duJour;
}

}  // namespace V5ProchainsDuCalendrier

namespace V5Agenda {

// The fixed bounds are plain seconds, not calendar days, so their local time can shift by an hour
// across a clock change. The month grid can only widen them through min and max; when it cannot be
// computed, the fixed span stands alone.
V5Intervalle fenetreDuMagasin(Date maintenant, const V5Calendrier& calendrier)
{
    V5Intervalle fenetre{.debut = Date(maintenant.secondsSinceReference() - kAvantMaintenant),
                         .fin = Date(maintenant.secondsSinceReference() + kApresMaintenant)};
    if (const std::optional<V5Intervalle> grille = V5GrilleDuMois::fenetre(maintenant, calendrier)) {
        fenetre.debut = std::min(fenetre.debut, grille->debut);
        fenetre.fin = std::max(fenetre.fin, grille->fin);
    }
    return fenetre;
}

std::optional<V5EvenementDAgenda> imminent(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant)
{
    // Points into the caller's vector and is copied only on return, so the search copies no event
    // along the way.
    const V5EvenementDAgenda* premier = nullptr;
    for (const V5EvenementDAgenda& evenement : evenements) {
        // Drops ended events even inside the 5 minute allowance: a 3 minute event that began 4
        // minutes ago is skipped.
        if (evenement.journeeEntiere || !(evenement.fin > maintenant)) continue;
        const double s = evenement.debut.secondsSinceReference() - maintenant.secondsSinceReference();
        // Both bounds are included: a start 4 min ago gives -240 and passes, one in 31 min gives
        // 1860 and does not. Written as a negated range so that a NaN difference is rejected too.
        if (!(s >= -kCommenceDepuisAuPlus && s <= kCommenceDansAuPlus)) continue;
        if (!premier || evenement.debut < premier->debut ||
            (evenement.debut == premier->debut && evenement.id < premier->id))
            premier = &evenement;
    }
    if (!premier) return std::nullopt;
    return *premier;
}

std::optional<V5TexteDeBande> bande(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant)
{
    const std::optional<V5EvenementDAgenda> evenement = imminent(evenements, maintenant);
    if (!evenement) return std::nullopt;
    const V5QuandDEvenement quand = quandDUnEvenement(*evenement, maintenant, V5Calendrier::deLUtilisateur());
    // Empty formatters suffice because an imminent event is timed and starts at most 1800 s ahead,
    // so it is worded as EnCours or Dans, which call neither. Raising kCommenceDansAuPlus to an
    // hour or more would let ALHeure through with a blank time.
    const Formateur vide = [](Date) { return QString(); };
    return V5TexteDeBande{.titre = evenement->titre, .quand = texteDuQuand(quand, vide, vide)};
}

// A completed reminder past its due date ranks 1, not 0, and one due exactly now is not yet
// overdue.
int rang(const V5TacheDAgenda& tache, Date maintenant)
{
    if (!tache.terminee && tache.echeance && *tache.echeance < maintenant) return 0;
    return tache.echeance ? 1 : 2;
}

std::vector<V5TacheDAgenda> aFaire(const std::vector<V5TacheDAgenda>& taches, Date maintenant,
                                   const QSet<QString>& gardant, std::size_t limite)
{
    std::vector<V5TacheDAgenda> liste;
    for (const V5TacheDAgenda& tache : taches)
        if (!tache.terminee || gardant.contains(tache.id)) liste.push_back(tache);
    // An overdue reminder just ticked and held by `gardant` moves from rank 0 to 1, where its past
    // date puts it ahead of reminders still to come. Within rank 2 neither side has a date, so the
    // id decides.
    std::stable_sort(liste.begin(), liste.end(), [maintenant](const V5TacheDAgenda& a, const V5TacheDAgenda& b) {
        const int ra = rang(a, maintenant);
        const int rb = rang(b, maintenant);
        if (ra != rb) return ra < rb;
        if (a.echeance && b.echeance && *a.echeance != *b.echeance) return *a.echeance < *b.echeance;
        return a.id < b.id;
    });
    if (liste.size() > limite) liste.resize(limite);
    return liste;
}

// Must stay the same test as rank 0 in rang, or the count would disagree with the order of the
// list.
std::int64_t enRetard(const std::vector<V5TacheDAgenda>& taches, Date maintenant)
{
    return std::count_if(taches.begin(), taches.end(), [maintenant](const V5TacheDAgenda& tache) {
        return !tache.terminee && tache.echeance && *tache.echeance < maintenant;
    });
}

V5QuandDEvenement::JourRelatif jourRelatif(Date date, Date maintenant, const V5Calendrier& calendrier)
{
    using Jour = V5QuandDEvenement::JourRelatif;
    if (calendrier.memeJour(date, maintenant)) return Jour::aujourdHui;
    // Steps a calendar day rather than 24 hours. Seen at 23:30, an instant at 00:30 is already
    // demain although it is one hour away.
    const std::optional<Date> lendemain = calendrier.ajouterJours(maintenant, 1);
    if (!lendemain) return Jour::plusTard;
    return calendrier.memeJour(date, *lendemain) ? Jour::demain : Jour::plusTard;
}

// Rounds up at each unit, so a remaining time is not understated: 0.2 s reads "1 s" and 61 s reads
// "2 min".
QString dureeCourte(double secondes)
{
    // NaN is replaced first because clamp would let it through, and converting it to an integer is
    // undefined. Infinity is brought down to kDureeMax.
    const double borne = std::isnan(secondes) ? 0.0 : std::clamp(secondes, 0.0, kDureeMax);
    const auto n = static_cast<std::int64_t>(std::ceil(borne));
    if (n <= 59) return QString::number(n) + u" s"_s;
    const std::int64_t m = (n + 59) / 60;
    // Equivalent to m < 60, so "60 min" cannot appear: 3540 s gives "59 min", while 3541 s gives m
    // = 60 and falls through to "1 h". 3661 s gives m = 62, hence 1 h and 2 left over.
    if (n + 59 <= 3'599) return QString::number(m) + u" min"_s;
    const std::int64_t h = m / 60;
    const std::int64_t r = m % 60;
    QString texte = QString::number(h) + kEspaceFineInsecable + u'h';
    if (r > 0) texte += kEspaceFineInsecable + QString::number(r);
    return texte;
}

QString texteDuQuand(const V5QuandDEvenement& quand, const Formateur& heure, const Formateur& jour)
{
    using Jour = V5QuandDEvenement::JourRelatif;
    if (const auto* toutLeJour = std::get_if<V5QuandDEvenement::ToutLeJour>(&quand.cas)) {
        switch (toutLeJour->jour) {
        case Jour::aujourdHui: return u"aujourd\u2019hui"_s;
        case Jour::demain: return u"demain"_s;
        case Jour::plusTard: return jour(toutLeJour->debut);
        }
    }
    if (const auto* enCours = std::get_if<V5QuandDEvenement::EnCours>(&quand.cas))
        return u"encore "_s + dureeCourte(enCours->restant);
    if (const auto* dans = std::get_if<V5QuandDEvenement::Dans>(&quand.cas))
        return u"dans "_s + dureeCourte(dans->secondes);
    // The other three alternatives are handled above. A fifth one added to the variant without its
    // own branch would make std::get throw here.
    const auto& aLHeure = std::get<V5QuandDEvenement::ALHeure>(quand.cas);
    switch (aLHeure.jour) {
    case Jour::aujourdHui: return heure(aLHeure.debut);
    case Jour::demain: return u"demain "_s + heure(aLHeure.debut);
    case Jour::plusTard: {
        const QString leJour = jour(aLHeure.debut);
        return leJour + u" \u00B7 "_s + heure(aLHeure.debut);
    }
    }
    return {};
}

V5QuandDEvenement quandDUnEvenement(const V5EvenementDAgenda& evenement, Date maintenant,
                                    const V5Calendrier& calendrier)
{
    // Tested before the start time, otherwise an all-day event would show a countdown as soon as
    // its day began.
    if (evenement.journeeEntiere)
        return {V5QuandDEvenement::ToutLeJour{evenement.debut, jourRelatif(evenement.debut, maintenant, calendrier)}};
    if (evenement.debut <= maintenant) {
        // An event already over also lands here, with 0 left; a caller that must tell it apart
        // compares `fin` itself, as V5FichesDAgenda::champs does.
        const double restant = evenement.fin.secondsSinceReference() - maintenant.secondsSinceReference();
        return {V5QuandDEvenement::EnCours{std::max(0.0, restant)}};
    }
    const double s = evenement.debut.secondsSinceReference() - maintenant.secondsSinceReference();
    // s is positive here, since started events have returned. 3599 s is still Dans, and rounding
    // words it "dans 1 h"; 3600 s becomes ALHeure with a clock time.
    if (s < kUneHeure) return {V5QuandDEvenement::Dans{s}};
    return {V5QuandDEvenement::ALHeure{evenement.debut, jourRelatif(evenement.debut, maintenant, calendrier)}};
}

// Counts what is left of today: with four events starting today and one over, the text is "3
// aujourd’hui". An event begun yesterday and still running is not counted, and zero gives an empty
// text.
QString contexteDuCalendrier(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                             const V5Calendrier& calendrier)
{
    const auto n = std::count_if(evenements.begin(), evenements.end(), [&](const V5EvenementDAgenda& evenement) {
        return evenement.fin > maintenant && calendrier.memeJour(evenement.debut, maintenant);
    });
    if (n == 0) return {};
    return QString::number(n) + u" aujourd\u2019hui"_s;
}

QString contexteDesTaches(const std::vector<V5TacheDAgenda>& taches, Date maintenant)
{
    // Overdue reminders take precedence over the open total: five open with two overdue reads "2
    // en retard", and "5 à faire" appears only when none is late.
    const std::int64_t k = enRetard(taches, maintenant);
    if (k >= 1) return QString::number(k) + u" en retard"_s;
    const std::int64_t m = V5CollectionsDeTaches::compter(V5CollectionDeTaches::aFaire, taches, maintenant);
    if (m == 0) return {};
    return QString::number(m) + u" à faire"_s;
}

}  // namespace V5Agenda
