#pragma once
// How long a dismissed alert stays silent, and the texts the notch shows for each choice.

#include "Date.h"

#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <array>
#include <optional>
#include <vector>

enum class V5DureeDeSilence { uneHeure, quatreHeures, jusquADemain, tantQueCaDure };

namespace V5DureesDeSilence {
inline constexpr std::array<V5DureeDeSilence, 4> kToutes{V5DureeDeSilence::uneHeure, V5DureeDeSilence::quatreHeures,
                                                         V5DureeDeSilence::jusquADemain,
                                                         V5DureeDeSilence::tantQueCaDure};

QString toString(V5DureeDeSilence duree);                     // the case name
std::optional<V5DureeDeSilence> fromString(QStringView raw);  // exact case name only
QString titreDeMenu(V5DureeDeSilence duree);                  // "Ignorer pendant 1 h", ... in the silence menu
QString etiquetteDIgnorer(V5DureeDeSilence duree);            // "Ignorer 1 h", ... on the dismiss button

// The silence menu: the suggested duration first, then the others in declaration order. An item's tag is its
// position in this list.
std::vector<V5DureeDeSilence> menu(V5DureeDeSilence suggeree);

// When a silence chosen at `maintenant` ends. jusquADemain: 08:00 local time in `calendrier` of the calendar day
// after the dismissal's day (counted in calendar days, so a 23- or 25-hour day changes nothing); where 08:00 does
// not exist that day, the start of that day. tantQueCaDure: kDistantFuture.
Date finDuSilence(V5DureeDeSilence duree, Date maintenant, const QTimeZone& calendrier);
}  // namespace V5DureesDeSilence
