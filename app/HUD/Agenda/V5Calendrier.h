#pragma once
// The calendar the agenda rules count days in: a time zone, the first weekday of the week and an optional locale.
// "The same day" and "one day later" are calendar arithmetic in that zone, so a day of 23 or 25 hours still counts
// as one day; nothing here adds 86 400 s.

#include "Date.h"
#include "V5Intervalle.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <optional>

struct V5Calendrier {
    QTimeZone zone = QTimeZone::systemTimeZone();
    int premierJourDeLaSemaine = 2;  // 1 = Sunday ... 7 = Saturday
    std::optional<QLocale> locale;

    // The user's calendar: the system zone, the system locale's first weekday, and French words (the system locale
    // when it is French). A test may put another one in its place for the whole process (nullopt puts the system's
    // back); main thread only.
    static V5Calendrier deLUtilisateur();
    static void remplacerCeluiDeLUtilisateur(std::optional<V5Calendrier> calendrier);

    // The local time of an instant in this calendar's zone; absent for an instant it cannot represent (not a
    // number, infinite, or beyond the years it can count).
    std::optional<QDateTime> local(Date instant) const;
    // Midnight (or the first existing instant) of the day holding `instant`.
    std::optional<Date> debutDuJour(Date instant) const;
    bool memeJour(Date a, Date b) const;
    // The same local time `jours` calendar days later; absent when it cannot be formed.
    std::optional<Date> ajouterJours(Date instant, int jours) const;

    static Date depuis(const QDateTime& local);
};
