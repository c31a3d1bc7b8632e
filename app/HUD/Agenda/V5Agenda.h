#pragma once
// The agenda's records (event occurrences, reminders, calendar tints, access rights, the state a module receives)
// and the pure rules the notch asks of them: the store window, the next events, the imminent event and its band
// text, the to-do order, relative days and the French wording of durations and moments. No rule reads a clock:
// the caller passes the instant and, where days matter, the calendar. Only bande() takes the user's calendar
// itself.

#include "Date.h"
#include "V5Calendrier.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// sRGB components, each in [0, 1].
struct V5TeinteDeCalendrier {
    double rouge = 0;
    double vert = 0;
    double bleu = 0;
    friend bool operator==(const V5TeinteDeCalendrier&, const V5TeinteDeCalendrier&) = default;
};

// One occurrence of a calendar event; fin is never before debut.
struct V5EvenementDAgenda {
    QString id;
    QString titre;
    Date debut;
    Date fin;
    bool journeeEntiere = false;
    std::optional<QString> lieu;  // absent rather than empty
    std::optional<V5TeinteDeCalendrier> teinte;
    friend bool operator==(const V5EvenementDAgenda&, const V5EvenementDAgenda&) = default;
};

// One reminder; id is the key under which the store finds it again to tick or untick it.
struct V5TacheDAgenda {
    QString id;
    QString titre;
    std::optional<Date> echeance;
    bool terminee = false;
    std::optional<V5TeinteDeCalendrier> teinte;
    friend bool operator==(const V5TacheDAgenda&, const V5TacheDAgenda&) = default;
};

enum class V5AccesAgenda { aDemander, accorde, refuse };
QString toString(V5AccesAgenda acces);

// When an event happens, seen from now.
struct V5QuandDEvenement {
    enum class JourRelatif { aujourdHui, demain, plusTard };
    struct ToutLeJour {  // all-day event
        Date debut;
        JourRelatif jour = JourRelatif::aujourdHui;
        friend bool operator==(const ToutLeJour&, const ToutLeJour&) = default;
    };
    struct EnCours {         // already started
        double restant = 0;  // seconds until its end, never negative
        friend bool operator==(const EnCours&, const EnCours&) = default;
    };
    struct Dans {  // starts within the hour
        double secondes = 0;
        friend bool operator==(const Dans&, const Dans&) = default;
    };
    struct ALHeure {  // starts an hour or more from now
        Date debut;
        JourRelatif jour = JourRelatif::aujourdHui;
        friend bool operator==(const ALHeure&, const ALHeure&) = default;
    };
    std::variant<ToutLeJour, EnCours, Dans, ALHeure> cas;
    friend bool operator==(const V5QuandDEvenement&, const V5QuandDEvenement&) = default;
};

// The collapsed band's two texts.
struct V5TexteDeBande {
    QString titre;
    QString quand;
    friend bool operator==(const V5TexteDeBande&, const V5TexteDeBande&) = default;
};

enum class V5DomaineDAgenda { calendrier, taches };

// The state one agenda module receives.
struct V5EtatDAgenda {
    V5AccesAgenda acces = V5AccesAgenda::aDemander;
    bool demandeEnCours = false;
    std::vector<V5EvenementDAgenda> evenements;
    std::vector<V5TacheDAgenda> taches;
    QSet<QString> cocheesEnAttente;
    friend bool operator==(const V5EtatDAgenda&, const V5EtatDAgenda&) = default;
};

namespace V5ProchainsDuCalendrier {
// The events not yet over, earliest start first, equal starts by id; at most `limite`.
std::vector<V5EvenementDAgenda> liste(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                                      std::size_t limite);
// The events starting on that day (a multi-day event on its first day only), in the same order.
std::vector<V5EvenementDAgenda> duJour(const std::vector<V5EvenementDAgenda>& evenements, Date jour,
                                       const V5Calendrier& calendrier);
}  // namespace V5ProchainsDuCalendrier

namespace V5Agenda {

using Formateur = std::function<QString(Date)>;

// At least now - 12 h ... now + 45 days, widened to every day of the month grid around now.
V5Intervalle fenetreDuMagasin(Date maintenant, const V5Calendrier& calendrier);
// The timed event that started at most 5 min ago or starts within 30 min and has not ended; earliest start, then
// smallest id.
std::optional<V5EvenementDAgenda> imminent(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant);
std::optional<V5TexteDeBande> bande(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant);

// Open reminders plus the completed ones kept by `gardant`: overdue first, then dated, then undated; the earlier due
// date first, else by id; at most `limite`.
std::vector<V5TacheDAgenda> aFaire(const std::vector<V5TacheDAgenda>& taches, Date maintenant,
                                   const QSet<QString>& gardant, std::size_t limite);
int rang(const V5TacheDAgenda& tache, Date maintenant);  // 0 overdue, 1 dated, 2 undated
std::int64_t enRetard(const std::vector<V5TacheDAgenda>& taches, Date maintenant);

// plusTard for every day but today and tomorrow, and when the calendar cannot step from now.
V5QuandDEvenement::JourRelatif jourRelatif(Date date, Date maintenant, const V5Calendrier& calendrier);
// "59 s", "2 min", "1 h 2" with narrow no-break spaces around the h; a negative or NaN duration reads as 0 s.
QString dureeCourte(double secondes);
// Calls heure and jour synchronously with the event's start; keeps neither.
QString texteDuQuand(const V5QuandDEvenement& quand, const Formateur& heure, const Formateur& jour);
V5QuandDEvenement quandDUnEvenement(const V5EvenementDAgenda& evenement, Date maintenant,
                                    const V5Calendrier& calendrier);

QString contexteDuCalendrier(const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                             const V5Calendrier& calendrier);
QString contexteDesTaches(const std::vector<V5TacheDAgenda>& taches, Date maintenant);

}  // namespace V5Agenda
