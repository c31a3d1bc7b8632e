/*
 * Turns the values published by two page models into short French label/value rows. The two
 * aiContextSummary() methods at the end gather the current values, the time and the zone, and pass
 * them to the functions of PageSurfaceSummaries, which keep no state and read no clock, so equal
 * inputs give equal rows. Rows are pushed in the order they are to be read, and a row with nothing
 * to say is left out instead of being shown empty.
 */
#include "PageSurfaceSummaries.h"

#include "CountText.h"
#include "Design/OrvanelFormat.h"
#include "Security/SecurityLumenoViewModel.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSleepingDays = 60;
// Changes after the fourth are dropped with no sign in the text that there were more.
constexpr std::size_t kListedChanges = 4;

// Calendar date of an instant in a zone; invalid for a date that is no number.
QDate calendarDay(Date date, const QTimeZone& zone)
{
    const double unix = date.toUnix();
    // Tested before the cast below: converting NaN or an infinity to an integer is undefined in
    // C++.
    if (!std::isfinite(unix)) return {};
    // Floor, not truncation, matters before 1970: -0.0005 s is -0.5 ms, which floors to -1 and
    // stays on 31 December 1969 in UTC, while truncation would give 0 and the next day.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(unix * 1000)), zone).date();
}

QString plural(int count, const QString& word) { return QString::number(count) + u' ' + word + CountText::s(count); }

QString stateWord(SecurityState state)
{
    // No default case, so a compiler can warn when a state is added without its word; a value
    // outside the three gives an empty text.
    switch (state) {
    case SecurityState::protectedSystem: return u"Protégé"_s;
    case SecurityState::review: return u"À examiner"_s;
    case SecurityState::action: return u"Action requise"_s;
    }
    return {};
}

}  // namespace

bool PageSurfaceSummaries::isSleeping(const ApplicationsViewModel::AppEntry& app, Date now, const QTimeZone& zone)
{
    // An unknown last use is not taken as a sign of disuse: such an application is never counted.
    if (app.bundleID.startsWith(u"com.apple"_s) || !app.lastUsed) return false;
    const QDate used = calendarDay(*app.lastUsed, zone);
    const QDate today = calendarDay(now, zone);
    if (!used.isValid() || !today.isValid()) return false;
    // Counts dates, not hours: from 1 January 23:59 to 2 March 00:01 in a common year is 60 days,
    // though little more than 59 have passed. A last use later than `now` gives a negative count
    // and so false.
    return used.daysTo(today) >= kSleepingDays;
}

std::vector<CitedMetric> PageSurfaceSummaries::applications(const std::vector<ApplicationsViewModel::AppEntry>& apps,
                                                            int startupAppCount, Date now, const QTimeZone& zone)
{
    std::vector<CitedMetric> rows;
    rows.push_back({u"Applications"_s, CountText::of(std::int64_t(apps.size()), u"installée"_s, u"installées"_s)});
    int sleeping = 0;
    // Summed in 64 bits: installed applications together easily pass the 2 GiB that a 32-bit int
    // can hold.
    std::int64_t size = 0;
    for (const ApplicationsViewModel::AppEntry& app : apps) {
        if (isSleeping(app, now, zone)) ++sleeping;
        size += app.size;
    }
    if (sleeping > 0)
        rows.push_back(
            {u"Apps qui dorment"_s, QString::number(sleeping) + u" (plus de 60 j sans ouverture, estimation)"_s});
    if (size >= 1) rows.push_back({u"Espace occupé par les apps"_s, OrvanelFormat::bytes(size)});
    if (startupAppCount > 0)
        rows.push_back({u"Apps avec un service au démarrage"_s,
                        QString::number(startupAppCount) + u" (services systemd — désactivables dans l'inspecteur)"_s});
    return rows;
}

std::vector<CitedMetric> PageSurfaceSummaries::security(const std::vector<HygieneCheck>& checks,
                                                        const SecurityVerdict& verdict,
                                                        const std::vector<SecurityChange>& changes,
                                                        const PrivacyTCCLedger::Ledger& privacy,
                                                        const IntegrityReport& integrity, const VectorsReport& vectors)
{
    if (checks.empty()) return {};
    std::vector<CitedMetric> rows;
    // The word comes from the verdict's state and the ending from its count, each on its own: with
    // protectedSystem and 0 flags the row reads "Protégé — tout est en ordre".
    const QString flags = verdict.flagCount < 1 ? u" — tout est en ordre"_s
                                                : u" — "_s + plural(verdict.flagCount, u"point"_s) + u" à regarder"_s;
    rows.push_back({u"État de sécurité"_s, stateWord(verdict.state) + flags});

    QStringList points;
    // Only the titles of attention and critical checks are named, in the order of `checks`; checks
    // in another state add nothing to this row.
    for (const HygieneCheck& check : checks)
        if (check.state == HygieneCheck::State::attention || check.state == HygieneCheck::State::critical)
            points.append(check.title);
    if (!points.isEmpty()) rows.push_back({u"Points à traiter"_s, points.join(u", "_s)});

    if (verdict.unknownCount > 0)
        rows.push_back({u"Non vérifiable sans accès"_s, plural(verdict.unknownCount, u"vérification"_s)});

    if (!changes.empty()) {
        QStringList texts;
        // Takes from the front, so the order of `changes` decides which are told: of six changes,
        // the first four appear. With fewer than four, the size test ends the loop.
        for (std::size_t i = 0; i < changes.size() && i < kListedChanges; ++i) texts.append(changes[i].text);
        rows.push_back({u"Changements depuis le dernier contrôle"_s, texts.join(u" · "_s)});
    }

    // A ledger that could not be read gives no row, while one that was read with no such access
    // gives "0": the two must stay distinct, or an unknown would pass for a zero.
    if (privacy.isReadable) {
        const auto core = std::count_if(privacy.grants.begin(), privacy.grants.end(),
                                        [](const TCCGrant& grant) { return grant.touchesCore(); });
        rows.push_back({u"Apps avec accès sensible (caméra/micro/écran/disque)"_s, QString::number(core)});
    }
    if (integrity.xprotectVersion)
        rows.push_back({u"Base de signatures (ClamAV)"_s, u"version "_s + *integrity.xprotectVersion});
    if (vectors.configProfiles > 0)
        rows.push_back({u"Profils imposés installés"_s, QString::number(vectors.configProfiles)});
    if (vectors.hostsOverrides > 0)
        rows.push_back({u"Redirections réseau (hosts)"_s, QString::number(vectors.hostsOverrides)});
    return rows;
}

// The two page models' side of the assistant surface: their summary from what they publish now; navigation only.

std::vector<CitedMetric> ApplicationsViewModel::aiContextSummary() const
{
    // The time comes from the model's own clock and the zone from the system, both taken at the
    // call, so the count of sleeping applications is that of the moment of asking.
    return PageSurfaceSummaries::applications(apps(), startupAppCount(), clock().wallNow(),
                                              QTimeZone::systemTimeZone());
}

std::vector<CitedMetric> SecurityLumenoViewModel::aiContextSummary() const
{
    return PageSurfaceSummaries::security(checks(), verdict(), changes(), privacy(), integrity(), vectors());
}
