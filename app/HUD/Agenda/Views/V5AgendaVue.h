#pragma once
// What the two agenda modules of the notch draw, as plain values: the access frame shared by the calendar and the
// reminders, the wording of a day, and the calendar module's rows, day view and month grid cells. Pure functions
// of the state, the instant and the calendar; the QML views only lay them out.

#include "Design/V5/V5Color.h"
#include "Design/V5/V5Icon.h"
#include "V5Agenda.h"
#include "V5Calendrier.h"
#include "V5GrilleDuMois.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace V5AgendaCadre {
enum class Corps { amorce, contenu, refus };
Corps corps(V5AccesAgenda acces);

QString titreDeLAmorce(V5DomaineDAgenda quoi);
// Names the other store only while it is still to be asked: the one request asks for both.
QString phraseDeLAmorce(V5DomaineDAgenda quoi, bool autreDomaineAAccorder);
QString titreDuBouton(bool demandeEnCours);
bool boutonActif(bool demandeEnCours);

struct Refus {
    V5Icon glyphe = V5Icon::contentProtection;
    QString mot;
    QString precision;
    QString gesteId;  // empty: no button
    QString gesteTitre;
    friend bool operator==(const Refus&, const Refus&) = default;
};
Refus refus(V5DomaineDAgenda quoi);

// The capsule button's ink and capsule fill.
V5DynColor encreDuBouton(bool plein);
V5DynColor capsuleDuBouton(bool plein);
}  // namespace V5AgendaCadre

namespace V5AgendaMesures {
// "aujourd’hui", "demain", "hier", else the locale's short day with its weekday ("EEEdMMM").
QString jourEnEntier(Date jour, Date maintenant, const V5Calendrier& calendrier);
// "aujourd’hui", "demain", else the short date ("dMMM"): there is no yesterday.
QString jourCourt(Date jour, Date maintenant, const V5Calendrier& calendrier);
}  // namespace V5AgendaMesures

namespace V5CalendrierVue {
inline constexpr std::size_t kProchains = 4;
inline constexpr V5DynColor kVertEnCours = V5Color::dyn(0x006744, 0x51D79C);
inline constexpr V5DynColor kBleuDuPoint = V5Color::dyn(0x229BC2, 0x48C4EB);

// Tapping the chosen day again clears the choice.
std::optional<Date> choisir(std::optional<Date> jourChoisi, Date jour);
// The event whose sheet is open: the first one with that id still in the list; none for a deleted event.
std::optional<V5EvenementDAgenda> fiche(const std::vector<V5EvenementDAgenda>& evenements,
                                        const std::optional<QString>& ouvert);

// "Décembre 2026": the stand-alone month and the year, each word capitalised.
QString titreDuMois(Date d, const V5Calendrier& calendrier);

struct Ligne {
    QString id;
    QString titre;
    std::optional<QString> lieu;  // an empty place keeps its slot
    QString droite;
    bool enCours = false;
    bool imminent = false;
    bool titreSemiGras = false;
    V5DynColor couleurDuTitre;
    V5DynColor couleurDeDroite;
    V5DynColor pastille;
    friend bool operator==(const Ligne&, const Ligne&) = default;
};
Ligne ligneDesProchains(const V5EvenementDAgenda& evenement, Date d, const V5Calendrier& calendrier);
Ligne ligneDuJour(const V5EvenementDAgenda& evenement, Date d, const V5Calendrier& calendrier);
V5DynColor pastille(const std::optional<V5TeinteDeCalendrier>& teinte);

struct Vide {
    QString mot;
    V5Icon glyphe = V5Icon::contentCalendar;
    QString precision;
    friend bool operator==(const Vide&, const Vide&) = default;
};
Vide aucunProchain();
Vide journeeLibre();

struct Journee {
    QString jour;    // the heading
    QString compte;  // empty without an event
    std::vector<Ligne> lignes;
    friend bool operator==(const Journee&, const Journee&) = default;
};
Journee journee(const std::vector<V5EvenementDAgenda>& evenements, Date jour, Date d, const V5Calendrier& calendrier);
std::vector<Ligne> prochains(const std::vector<V5EvenementDAgenda>& evenements, Date d, const V5Calendrier& calendrier);
}  // namespace V5CalendrierVue

namespace V5GrilleVue {
struct Case {
    Date date;
    QString numero;
    bool numeroGras = false;
    V5DynColor couleurDuNumero;
    bool pilule = false;  // today: a white capsule behind the number
    bool point = false;   // at least one event; the space stays without
    bool choisie = false;
    QString indice;
    QString etiquette;
    friend bool operator==(const Case&, const Case&) = default;
};
QString etiquette(const V5JourDuMois& jour);
Case case_(const V5JourDuMois& jour, const std::optional<Date>& jourChoisi);
std::vector<Case> cases(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                        const std::optional<Date>& jourChoisi, const V5Calendrier& calendrier);
inline constexpr auto kNomDeLaGrille = u"Grille du mois";
}  // namespace V5GrilleVue
