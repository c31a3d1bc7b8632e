/*
 * Turns the model's current list into label/value rows: one pass counts the sleeping applications
 * and sums the sizes, then rows whose figure is zero are left out. The model passes in the time
 * and zone, so the counting itself reads no clock.
 */
#include "ApplicationsSurfaceSummary.h"

#include "CountText.h"
#include "Design/OrvanelFormat.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSleepingDays = 60;

// Calendar date of an instant in a zone; invalid for a date that is no number.
QDate calendarDay(Date date, const QTimeZone& zone)
{
    const double unix = date.toUnix();
    // Casting NaN or infinity to an integer is undefined. Floor keeps instants before 1970 on
    // their own day: -0.0005 s becomes -1 ms, where truncation would give 0.
    if (!std::isfinite(unix)) return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(unix * 1000)), zone).date();
}

}  // namespace

bool PageSurfaceSummaries::isSleeping(const ApplicationsViewModel::AppEntry& app, Date now, const QTimeZone& zone)
{
    // An unknown last use does not count as sleeping.
    if (app.bundleID.startsWith(u"com.apple"_s) || !app.lastUsed) return false;
    const QDate used = calendarDay(*app.lastUsed, zone);
    const QDate today = calendarDay(now, zone);
    if (!used.isValid() || !today.isValid()) return false;
    // Dates are compared, not hours: from 1 January 23:59 to 2 March 00:01 of a non-leap year is
    // 60 days. A last use in the future gives a negative count, hence false.
    return used.daysTo(today) >= kSleepingDays;
}

std::vector<CitedMetric> PageSurfaceSummaries::applications(const std::vector<ApplicationsViewModel::AppEntry>& apps,
                                                            int startupAppCount, Date now, const QTimeZone& zone)
{
    std::vector<CitedMetric> rows;
    rows.push_back({u"Applications"_s, CountText::of(std::int64_t(apps.size()), u"installée"_s, u"installées"_s)});
    int sleeping = 0;
    std::int64_t size = 0;
    for (const ApplicationsViewModel::AppEntry& app : apps) {
        if (isSleeping(app, now, zone)) ++sleeping;
        // Sums all applications, sleeping or not.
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

// The model's side of the assistant surface: its summary from what it publishes now; navigation only.
std::vector<CitedMetric> ApplicationsViewModel::aiContextSummary() const
{
    return PageSurfaceSummaries::applications(apps(), startupAppCount(), clock().wallNow(),
                                              QTimeZone::systemTimeZone());
}
