/*
 * Turns agenda data into display values: wording, colours, icons and rows, with no widget and no
 * stored state. The present instant and the calendar are passed in by the caller. The choice of
 * events is left to V5ProchainsDuCalendrier, their wording against the present to V5FichesDAgenda
 * and the days of the month to V5GrilleDuMois; the code here combines these answers into rows and
 * cells. Event rows from both the upcoming list and a single day go through one shared builder, so
 * they follow the same colour rules.
 */
#include "V5AgendaVue.h"

#include "Design/V5/V5DateFR.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5FichesDAgenda.h"
#include "HUD/Pieces/V5FormatDeDate.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString selon(const char* modele, Date instant, const V5Calendrier& calendrier)
{
    // The calendar's zone is given with the instant, so the text shows the calendar's local day
    // even when the process runs in another zone.
    return V5FormatDeDate::formateur(QString::fromLatin1(modele), calendrier.locale.value_or(QLocale()))
        ->texte(instant, calendrier.zone);
}

std::optional<QString> jourProche(Date jour, Date maintenant, const V5Calendrier& calendrier, bool avecHier)
{
    if (calendrier.memeJour(jour, maintenant)) return u"aujourd’hui"_s;
    // Neighbouring days are reached by calendar steps rather than by adding 86400 seconds, which
    // could miss the day when the clocks change. A step that cannot be computed simply fails to
    // match.
    if (const std::optional<Date> lendemain = calendrier.ajouterJours(maintenant, 1);
        lendemain && calendrier.memeJour(jour, *lendemain))
        return u"demain"_s;
    // Without avecHier yesterday gets no word of its own, and the caller falls back to the
    // formatted date.
    if (!avecHier) return std::nullopt;
    if (const std::optional<Date> veille = calendrier.ajouterJours(maintenant, -1);
        veille && calendrier.memeJour(jour, *veille))
        return u"hier"_s;
    return std::nullopt;
}

V5CalendrierVue::Ligne ligne(const V5EvenementDAgenda& evenement, QString droite, bool enCours, bool imminent)
{
    V5CalendrierVue::Ligne l;
    l.id = evenement.id;
    l.titre = evenement.titre;
    l.lieu = evenement.lieu;
    l.droite = std::move(droite);
    l.enCours = enCours;
    l.imminent = imminent;
    l.titreSemiGras = enCours;
    l.couleurDuTitre = enCours ? V5EncreCoquille::forte : V5EncreCoquille::moyenne;
    // An event in progress takes precedence over an imminent one, so a row with both flags set
    // gets the green.
    l.couleurDeDroite = enCours    ? V5CalendrierVue::kVertEnCours
                        : imminent ? V5EncreCoquille::moyenne
                                   : V5EncreCoquille::faible;
    l.pastille = V5CalendrierVue::pastille(evenement.teinte);
    return l;
}

std::uint32_t composante(double c)
{
    // Infinities and NaN become 0 before the rounding, since lround has no defined result for
    // them. Halves round up here: 0.5 gives 127.5, hence 128.
    const double borne = std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0.0;
    return std::uint32_t(std::lround(borne * 255));
}

}  // namespace

namespace V5AgendaCadre {

Corps corps(V5AccesAgenda acces)
{
    switch (acces) {
    case V5AccesAgenda::aDemander: return Corps::amorce;
    case V5AccesAgenda::accorde: return Corps::contenu;
    case V5AccesAgenda::refuse: return Corps::refus;
    }
    // Reached only by a value outside the enumerators, which is then shown as a refusal.
    return Corps::refus;
}

QString titreDeLAmorce(V5DomaineDAgenda quoi)
{
    return quoi == V5DomaineDAgenda::taches ? u"Vos rappels dans l’encoche, et de quoi les cocher."_s
                                            : u"Vos prochains événements, dans l’encoche."_s;
}

QString phraseDeLAmorce(V5DomaineDAgenda quoi, bool autreDomaineAAccorder)
{
    const bool calendrier = quoi == V5DomaineDAgenda::calendrier;
    QString phrase = calendrier ? u"Linux demandera l’accès au Calendrier"_s : u"Linux demandera l’accès aux Rappels"_s;
    // The second request is announced in the order of the domain on display: the calendar's text
    // ends with the reminders, and the other way round.
    if (autreDomaineAAccorder) phrase += calendrier ? u", puis aux Rappels"_s : u", puis au Calendrier"_s;
    return phrase + u". Rien ne quitte votre ordinateur."_s;
}

QString titreDuBouton(bool demandeEnCours) { return demandeEnCours ? u"En attente…"_s : u"Autoriser"_s; }

bool boutonActif(bool demandeEnCours) { return !demandeEnCours; }

Refus refus(V5DomaineDAgenda quoi)
{
    return {V5Icon::contentProtection,
            quoi == V5DomaineDAgenda::taches ? u"Orvanel n’a pas accès à vos rappels."_s
                                             : u"Orvanel n’a pas accès à votre calendrier."_s,
            // The files' own permissions refuse it here: no settings pane gives it back, so no button.
            u"Cela se change dans les droits de vos fichiers d’agenda."_s, QString(), QString()};
}

// Goes with capsuleDuBouton: black ink belongs on the strong capsule, the medium ink on the soft
// one, so both must receive the same plein.
V5DynColor encreDuBouton(bool plein) { return plein ? V5Color::dyn(0x000000, 0x000000) : V5EncreCoquille::moyenne; }

V5DynColor capsuleDuBouton(bool plein) { return plein ? V5EncreCoquille::forte : V5EncreCoquille::releveDoux; }

}  // namespace V5AgendaCadre

namespace V5AgendaMesures {

QString jourEnEntier(Date jour, Date maintenant, const V5Calendrier& calendrier)
{
    // value_or evaluates its argument first, so the date is formatted even when a word such as
    // "demain" is returned.
    return jourProche(jour, maintenant, calendrier, true).value_or(selon("EEEdMMM", jour, calendrier));
}

QString jourCourt(Date jour, Date maintenant, const V5Calendrier& calendrier)
{
    // Same rule as jourEnEntier but without a word for yesterday, which appears as day and month,
    // with no weekday.
    return jourProche(jour, maintenant, calendrier, false).value_or(selon("dMMM", jour, calendrier));
}

}  // namespace V5AgendaMesures

namespace V5CalendrierVue {

std::optional<Date> choisir(std::optional<Date> jourChoisi, Date jour)
{
    // Choosing the chosen day again clears the choice. Instants are compared exactly, not by day,
    // so both must come from the same source, such as the date of a grid cell.
    if (jourChoisi && *jourChoisi == jour) return std::nullopt;
    return jour;
}

std::optional<V5EvenementDAgenda> fiche(const std::vector<V5EvenementDAgenda>& evenements,
                                        const std::optional<QString>& ouvert)
{
    if (!ouvert) return std::nullopt;
    const auto it = std::find_if(evenements.begin(), evenements.end(),
                                 [&](const V5EvenementDAgenda& e) { return e.id == *ouvert; });
    // An id whose event has left the list yields nothing. Otherwise a copy is returned, which
    // stays valid after the list is replaced.
    if (it == evenements.end()) return std::nullopt;
    return *it;
}

QString titreDuMois(Date d, const V5Calendrier& calendrier)
{
    const std::optional<QDateTime> local = calendrier.local(d);
    if (!local) return {};
    // The formatter reads local time: hand it the calendar's own day, at noon, as a local date.
    QString titre = V5DateFR::string(QDateTime(local->date(), QTime(12, 0)), u"LLLL yyyy");
    // Capitalises the first letter of each word, a word starting after a space or a hyphen:
    // "octobre 2025" becomes "Octobre 2025".
    bool debutDeMot = true;
    for (QChar& c : titre) {
        if (debutDeMot && c.isLetter()) c = c.toUpper();
        debutDeMot = c.isSpace() || c == u'-';
    }
    return titre;
}

V5DynColor pastille(const std::optional<V5TeinteDeCalendrier>& teinte)
{
    if (!teinte) return V5EncreCoquille::faible;
    // Packs the three components as 0xRRGGBB: red 1.0, green 0.5 and blue 0 give 0xFF8000. The
    // same value is passed for both arguments of dyn, so the calendar's tint does not vary.
    const std::uint32_t rgb =
        (composante(teinte->rouge) << 16) | (composante(teinte->vert) << 8) | composante(teinte->bleu);
    return V5Color::dyn(rgb, rgb);
}

Ligne ligneDesProchains(const V5EvenementDAgenda& evenement, Date d, const V5Calendrier& calendrier)
{
    const V5QuandDEvenement quand = V5Agenda::quandDUnEvenement(evenement, d, calendrier);
    return ligne(evenement, V5FichesDAgenda::texteDuQuand(quand, calendrier),
                 std::holds_alternative<V5QuandDEvenement::EnCours>(quand.cas), V5FichesDAgenda::estImminent(quand));
}

Ligne ligneDuJour(const V5EvenementDAgenda& evenement, Date d, const V5Calendrier& calendrier)
{
    // An all-day event has no hour to show and is never marked as in progress in a day's list.
    if (evenement.journeeEntiere) return ligne(evenement, u"—"_s, false, false);
    // Start included, end excluded: a meeting from 9:00 to 10:00 is in progress at 9:00 and no
    // longer at 10:00.
    const bool enCours = evenement.debut <= d && evenement.fin > d;
    return ligne(evenement, V5FichesDAgenda::heure(evenement.debut, calendrier), enCours, false);
}

Vide aucunProchain()
{
    return {u"Votre agenda est libre."_s, V5Icon::contentCalendar, u"Aucun événement à venir, à aucune date."_s};
}

Vide journeeLibre() { return {u"Journée libre."_s, V5Icon::contentCalendar, u"Aucun événement ce jour-là."_s}; }

Journee journee(const std::vector<V5EvenementDAgenda>& evenements, Date jour, Date d, const V5Calendrier& calendrier)
{
    Journee j;
    j.jour = V5AgendaMesures::jourEnEntier(jour, d, calendrier);
    const std::vector<V5EvenementDAgenda> duJour = V5ProchainsDuCalendrier::duJour(evenements, jour, calendrier);
    // With no event compte keeps its default value and lignes stays empty; the singular and plural
    // are worded separately.
    const std::size_t n = duJour.size();
    if (n == 1) j.compte = u"1 événement"_s;
    if (n >= 2) j.compte = QString::number(n) + u" événements"_s;
    for (const V5EvenementDAgenda& e : duJour) j.lignes.push_back(ligneDuJour(e, d, calendrier));
    return j;
}

std::vector<Ligne> prochains(const std::vector<V5EvenementDAgenda>& evenements, Date d, const V5Calendrier& calendrier)
{
    std::vector<Ligne> lignes;
    // The rows keep the order in which liste returns the events, and kProchains is passed to it as
    // the limit.
    for (const V5EvenementDAgenda& e : V5ProchainsDuCalendrier::liste(evenements, d, kProchains))
        lignes.push_back(ligneDesProchains(e, d, calendrier));
    return lignes;
}

}  // namespace V5CalendrierVue

namespace V5GrilleVue {

QString etiquette(const V5JourDuMois& jour)
{
    // Joins only the parts that apply: the 14th, being today with two events, reads "14,
    // aujourd’hui, 2 événements", while an ordinary day without events is just its number.
    QStringList parties{QString::number(jour.numero)};
    if (jour.estAujourdHui) parties << u"aujourd’hui"_s;
    if (jour.evenements == 1) parties << u"un événement"_s;
    if (jour.evenements >= 2) parties << QString::number(jour.evenements) + u" événements"_s;
    return parties.join(u", "_s);
}

Case case_(const V5JourDuMois& jour, const std::optional<Date>& jourChoisi)
{
    Case c;
    c.date = jour.date;
    c.numero = QString::number(jour.numero);
    c.numeroGras = jour.estAujourdHui;
    // Today is tested before the month, so its number keeps the black ink that goes with its pill.
    c.couleurDuNumero = jour.estAujourdHui ? V5Color::dyn(0x000000, 0x000000)
                        : jour.horsDuMois  ? V5EncreCoquille::muette
                                           : V5EncreCoquille::moyenne;
    c.pilule = jour.estAujourdHui;
    c.point = jour.evenements > 0;
    // Exact comparison with the start of the day, so a choice holding another hour of the same day
    // would not select the cell.
    c.choisie = jourChoisi && *jourChoisi == jour.date;
    c.indice = c.choisie ? u"Revenir aux prochains événements"_s : u"Voir les événements de ce jour"_s;
    c.etiquette = etiquette(jour);
    return c;
}

std::vector<Case> cases(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                        const std::optional<Date>& jourChoisi, const V5Calendrier& calendrier)
{
    std::vector<Case> resultat;
    // maintenant is passed twice, as the date the grid is built around and as the present, so
    // these cells always show the current month.
    for (const V5JourDuMois& jour : V5GrilleDuMois::jours(maintenant, evenements, maintenant, calendrier))
        resultat.push_back(case_(jour, jourChoisi));
    return resultat;
}

}  // namespace V5GrilleVue
