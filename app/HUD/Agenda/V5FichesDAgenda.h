#pragma once
// How the calendar module words an event against the present moment, and the fields of its detail sheet. Pure
// functions of the event, the present instant and the calendar (its zone for days, its locale for the hour and
// day formats, the process locale when it has none); no clock is read.

#include "V5Agenda.h"
#include "V5Calendrier.h"
#include "HUD/Pieces/V5PetitesVuesDeLEncoche.h"

#include <QString>

#include <vector>

namespace V5FichesDAgenda {
// Starts within 30 minutes, bound included.
inline constexpr double kImminence = 1800;
bool estImminent(const V5QuandDEvenement& quand);

// The time of day in the locale's own style ("jmm") and the short day ("EEEdMMM"), in the calendar's zone.
QString heure(Date instant, const V5Calendrier& calendrier);
QString jour(Date instant, const V5Calendrier& calendrier);
// The classification worded: "aujourd’hui", "dans 20 min", "demain 09:00", "ven. 24 oct. · 14:30"…
QString texteDuQuand(const V5QuandDEvenement& quand, const V5Calendrier& calendrier);

// Quand, Durée, Lieu (only for a place that is not empty) and État. A timed event already over reads "Terminé"
// in its État field rather than "En cours".
std::vector<V5ChampDeDetail> champs(const V5EvenementDAgenda& evenement, Date maintenant,
                                    const V5Calendrier& calendrier);
// "Journée entière"; else whole minutes (halves away from zero, a negative span as 0): "45 min", "2 h", "1 h 30".
QString duree(const V5EvenementDAgenda& evenement);
}  // namespace V5FichesDAgenda
