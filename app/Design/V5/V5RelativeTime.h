#pragma once
// A date told relative to another in French words, as the desktop's relative date formatter writes it with full
// unit names: the largest calendar unit that is not zero between the two local dates (years, months, weeks,
// days, hours, minutes, seconds), truncated: "il y a 1 minute", "il y a 2 heures", "il y a 1 semaine",
// "il y a 4 mois", "il y a 2 ans"; a later date reads "dans 3 jours". Calendar units follow the local time zone,
// so a month is a calendar month and a day may last 23 or 25 hours. Pure apart from the time zone; any thread.

#include "Date.h"

#include <QString>

namespace V5RelativeTime {

// The whole calendar units between two dates, the earlier first; every field is 0 or more.
struct Span {
    int years = 0;
    int months = 0;
    int weeks = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    friend bool operator==(const Span&, const Span&) = default;
};
Span span(Date earlier, Date later);

// `date` told from `now`; two equal dates read "dans 0 seconde".
QString text(Date date, Date now);
// The same in the formatter's short units: "il y a 5 min", "il y a 2 h", "dans 3 j", "il y a 2 sem.",
// "il y a 4 m.", "il y a 1 a", "il y a 30 s".
QString shortText(Date date, Date now);

}  // namespace V5RelativeTime
