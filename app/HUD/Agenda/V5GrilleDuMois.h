#pragma once
// The month grid of the calendar module: six weeks of seven days around a date's month, starting on the calendar's
// first weekday, and the span of time such a grid covers. Days are stepped by calendar arithmetic in the
// calendar's zone, so a grid across a change of summer time still starts every day at midnight.

#include "V5Agenda.h"
#include "V5Calendrier.h"

#include <QStringList>

#include <optional>
#include <vector>

struct V5JourDuMois {
    Date date;  // start of the day in the calendar's zone
    int numero = 1;
    bool horsDuMois = false;
    bool estAujourdHui = false;
    int evenements = 0;  // events starting on this day
    friend bool operator==(const V5JourDuMois&, const V5JourDuMois&) = default;
};

namespace V5GrilleDuMois {

// 42 days in the normal case; empty when the month's first day or the grid's first day cannot be formed. An event
// counts on the day it starts only.
std::vector<V5JourDuMois> jours(Date autour, const std::vector<V5EvenementDAgenda>& evenements, Date maintenant,
                                const V5Calendrier& calendrier);
// The seven column headings from the first weekday on: the short weekday names of the calendar's locale (the
// process locale when it has none) in capitals, without full stops.
QStringList enTetes(const V5Calendrier& calendrier);
// The same from the given names (Sunday first), in the calendar's locale's capitals.
QStringList enTetesDe(const QStringList& noms, const V5Calendrier& calendrier);
// From the first grid day's start to the end of the last grid day; absent without a grid.
std::optional<V5Intervalle> fenetre(Date autour, const V5Calendrier& calendrier);

}  // namespace V5GrilleDuMois
