#include "V5Calendrier.h"

#include <cmath>

namespace {

// QDateTime counts milliseconds in 64 bits, but its date arithmetic stops well before: keep to years it handles.
constexpr double kLimiteUnixSecondes = 1.0e11;  // about year 5138

std::optional<V5Calendrier>& remplacant()
{
    static std::optional<V5Calendrier> calendrier;
    return calendrier;
}

}  // namespace

V5Calendrier V5Calendrier::deLUtilisateur()
{
    if (remplacant()) return *remplacant();
    const QLocale systeme = QLocale::system();
    // Qt numbers weekdays Monday = 1 ... Sunday = 7.
    const int premier = static_cast<int>(systeme.firstDayOfWeek()) % 7 + 1;
    // The interface is French whatever the system's language (C.UTF-8 names the days in English): its day names and
    // formats are French, a French region's own where the system has one; the week starts where the system says.
    const QLocale francais =
        systeme.language() == QLocale::French ? systeme : QLocale(QLocale::French, QLocale::France);
    return V5Calendrier{.zone = QTimeZone::systemTimeZone(), .premierJourDeLaSemaine = premier, .locale = francais};
}

void V5Calendrier::remplacerCeluiDeLUtilisateur(std::optional<V5Calendrier> calendrier)
{
    remplacant() = std::move(calendrier);
}

std::optional<QDateTime> V5Calendrier::local(Date instant) const
{
    const double unix = instant.toUnix();
    if (!std::isfinite(unix) || std::fabs(unix) > kLimiteUnixSecondes) return std::nullopt;
    const QDateTime temps = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(unix * 1000.0)), zone);
    if (!temps.isValid()) return std::nullopt;
    return temps;
}

Date V5Calendrier::depuis(const QDateTime& local)
{
    return Date::fromUnix(static_cast<double>(local.toMSecsSinceEpoch()) / 1000.0);
}

std::optional<Date> V5Calendrier::debutDuJour(Date instant) const
{
    const std::optional<QDateTime> temps = local(instant);
    if (!temps) return std::nullopt;
    const QDateTime debut = temps->date().startOfDay(zone);
    if (!debut.isValid()) return std::nullopt;
    return depuis(debut);
}

bool V5Calendrier::memeJour(Date a, Date b) const
{
    const std::optional<QDateTime> ta = local(a);
    const std::optional<QDateTime> tb = local(b);
    return ta && tb && ta->date() == tb->date();
}

std::optional<Date> V5Calendrier::ajouterJours(Date instant, int jours) const
{
    const std::optional<QDateTime> temps = local(instant);
    if (!temps) return std::nullopt;
    // Keeps the wall-clock time (moved forward when it falls in a gap), so the step is a calendar day.
    const QDateTime plus = temps->addDays(jours);
    if (!plus.isValid()) return std::nullopt;
    const Date resultat = depuis(plus);
    if (!local(resultat)) return std::nullopt;
    return resultat;
}
