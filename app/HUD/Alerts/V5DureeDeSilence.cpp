/*
 * Answers three questions about a silence duration: which texts name it, where it stands in the
 * menu, and when it ends. The texts come from one table that serves both directions, duration to
 * text by index and case name back to duration by search. The end is plain arithmetic on seconds,
 * except for jusquADemain, which goes through the calendar of the given time zone.
 */
#include "V5DureeDeSilence.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace V5DureesDeSilence {
namespace {
struct Textes {
    V5DureeDeSilence duree;
    const char16_t* nom;
    const char16_t* titreDeMenu;
    const char16_t* etiquette;
};

// Rows must follow the enum's declaration order, because textes() uses the enum value as the
// index; swapping two rows would give each duration the other's texts.
constexpr std::array<Textes, 4> kTextes{{
    {V5DureeDeSilence::uneHeure, u"uneHeure", u"Ignorer pendant 1 h", u"Ignorer 1 h"},
    {V5DureeDeSilence::quatreHeures, u"quatreHeures", u"Ignorer pendant 4 h", u"Ignorer 4 h"},
    {V5DureeDeSilence::jusquADemain, u"jusquADemain", u"Ignorer jusqu\u2019à demain", u"Ignorer jusqu\u2019à demain"},
    {V5DureeDeSilence::tantQueCaDure, u"tantQueCaDure", u"Ignorer tant que ça dure", u"Ignorer tant que ça dure"},
}};

const Textes& textes(V5DureeDeSilence duree) { return kTextes[static_cast<std::size_t>(duree)]; }
}  // namespace

QString toString(V5DureeDeSilence duree) { return QString::fromUtf16(textes(duree).nom); }

std::optional<V5DureeDeSilence> fromString(QStringView raw)
{
    for (const Textes& t : kTextes)
        if (raw == QStringView(t.nom)) return t.duree;
    return std::nullopt;
}

QString titreDeMenu(V5DureeDeSilence duree) { return QString::fromUtf16(textes(duree).titreDeMenu); }
QString etiquetteDIgnorer(V5DureeDeSilence duree) { return QString::fromUtf16(textes(duree).etiquette); }

std::vector<V5DureeDeSilence> menu(V5DureeDeSilence suggeree)
{
    // An item's position is therefore not its enum value: for quatreHeures the list is
    // quatreHeures, uneHeure, jusquADemain, tantQueCaDure, so position 1 means uneHeure.
    std::vector<V5DureeDeSilence> items{suggeree};
    for (V5DureeDeSilence d : kToutes)
        if (d != suggeree) items.push_back(d);
    return items;
}

Date finDuSilence(V5DureeDeSilence duree, Date maintenant, const QTimeZone& calendrier)
{
    switch (duree) {
    case V5DureeDeSilence::uneHeure: return Date(maintenant.secondsSinceReference() + 3600);
    case V5DureeDeSilence::quatreHeures: return Date(maintenant.secondsSinceReference() + 14400);
    case V5DureeDeSilence::tantQueCaDure: return kDistantFuture;
    case V5DureeDeSilence::jusquADemain: break;
    }
    // Counted in calendar days rather than by adding 86 400 s: across a 23- or 25-hour day the fixed step lands on
    // the wrong day, and adding 8 hours to midnight gives 07:00 or 09:00 when the clocks change in between.
    const auto ms = static_cast<qint64>(std::llround(maintenant.toUnix() * 1000.0));
    // The day is read in `calendrier`: a dismissal at 00:30 on the 10th lasts until 08:00 on the
    // 11th, while one at 23:30 on the 10th ends at that same instant.
    const QDate demain = QDateTime::fromMSecsSinceEpoch(ms, calendrier).date().addDays(1);
    const QTime huitHeures(8, 0);
    const QDateTime fin(demain, huitHeures, calendrier);
    // Date and time are compared again because Qt may move a local time skipped by a clock change
    // to a neighbouring valid one instead of reporting it invalid.
    const QDateTime retenu =
        fin.isValid() && fin.date() == demain && fin.time() == huitHeures ? fin : demain.startOfDay(calendrier);
    return Date::fromUnix(static_cast<double>(retenu.toMSecsSinceEpoch()) / 1000.0);
}
}  // namespace V5DureesDeSilence
