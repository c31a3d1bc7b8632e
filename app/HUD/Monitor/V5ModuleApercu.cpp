/*
 * Gathers the verdict, the vitals and the two callbacks into one value stamped with the clock's
 * time, and holds the rules that turn a status or a vital into a colour, a caption or a count. The
 * score and the verdict also travel as variant maps: `carteDeSante` and `carteDAvis` write them,
 * `santeDeLaCarte` and `avisDeLaCarte` read them back, and each pair must agree on its key names.
 * Nothing is shared between calls.
 */
#include "V5ModuleApercu.h"

#include "Clock.h"

#include <utility>

using namespace Qt::StringLiterals;

V5ModuleApercu::Avis V5ModuleApercu::Avis::de(const V5VerdictDuScore& verdict)
{
    return {verdict.titre, verdict.detail, verdict.page == V5Destination::processes};
}

V5ModuleApercu V5ModuleApercu::construire(const V5VerdictDuScore& verdict, QList<V5HudVital> vitaux,
                                          V5HudAttente pourquoiRien, std::function<void()> surOuvrir,
                                          std::function<void()> surProcessus, const Clock& horloge)
{
    // Positional initialisation: the order must follow the struct's fields. The two callbacks have
    // the same type, so swapping them would still compile.
    return {verdict.score, verdict.statut,       Avis::de(verdict),       std::move(vitaux),
            pourquoiRien,  std::move(surOuvrir), std::move(surProcessus), horloge.wallNow()};
}

QVariant V5ModuleApercu::carteDeSante(const std::optional<HealthScore>& sante)
{
    if (!sante) return {};
    const HealthScore& s = *sante;
    // The integers are widened to qint64, which the reading side takes back with toLongLong.
    return QVariantMap{{u"overall"_s, qint64(s.overall)},
                       {u"cpuScore"_s, qint64(s.cpuScore)},
                       {u"memoryScore"_s, qint64(s.memoryScore)},
                       {u"diskScore"_s, qint64(s.diskScore)},
                       {u"batteryScore"_s, qint64(s.batteryScore)},
                       {u"thermalScore"_s, qint64(s.thermalScore)},
                       {u"timestamp"_s, s.timestamp.secondsSinceReference()}};
}

std::optional<HealthScore> V5ModuleApercu::santeDeLaCarte(const QVariant& sante)
{
    const QVariantMap carte = sante.toMap();
    // A variant that holds no map converts to an empty one, so an undefined score comes back as no
    // score and not as a score of 0.
    if (carte.isEmpty()) return std::nullopt;
    // A key missing from a map that is not empty reads as 0: {overall: 80} alone gives a score of
    // 80 with every dimension at 0 and a timestamp at the reference date.
    const auto note = [&](const char* cle) { return carte.value(QLatin1String(cle)).toLongLong(); };
    return HealthScore(note("overall"), note("cpuScore"), note("memoryScore"), note("diskScore"), note("batteryScore"),
                       note("thermalScore"), Date(carte.value(u"timestamp"_s).toDouble()));
}

QVariantMap V5ModuleApercu::carteDAvis(const Avis& avis)
{
    return {{u"titre"_s, avis.titre}, {u"detail"_s, avis.detail}, {u"versProcessus"_s, avis.versProcessus}};
}

V5ModuleApercu::Avis V5ModuleApercu::avisDeLaCarte(const QVariant& carte)
{
    const QVariantMap lue = carte.toMap();
    return {lue.value(u"titre"_s).toString(), lue.value(u"detail"_s).toString(),
            lue.value(u"versProcessus"_s).toBool()};
}

V5DynColor V5ModuleApercu::teinte(V5Status status)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // out a new status. The return after the switch serves a value outside the enumeration and
    // matches `unknown`.
    switch (status) {
    case V5Status::ok: return V5Color::dyn(0x006744, 0x51D79C);
    case V5Status::warning:
    case V5Status::locked: return V5Color::dyn(0xDD8A13, 0xF3A627);
    case V5Status::critical: return V5Color::dyn(0xB22622, 0xFF6C61);
    case V5Status::info:
    case V5Status::progress: return V5Color::dyn(0x229BC2, 0x48C4EB);
    case V5Status::partial: return V5Color::dyn(0x6D58CE, 0x8D79F2);
    case V5Status::unknown: return V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.4);
    case V5Status::stale:
    case V5Status::suspended: return V5Color::dyn(0x5E636C, 0xB0B5BF);
    }
    return V5Color::dyn(0xFFFFFF, 0xFFFFFF, 0.4);
}

std::optional<QString> V5ModuleApercu::legende(const V5HudVital& vital)
{
    // Without a measured fraction there is no figure for the caption to qualify.
    if (!vital.fraction) return std::nullopt;
    switch (vital.icone) {
    case V5Icon::measureCPU: return u"utilisé"_s;
    case V5Icon::measureMemory: return u"utilisée"_s;
    case V5Icon::measureDisk: return u"libres"_s;
    case V5Icon::measureTemperature: return u"maximum"_s;
    case V5Icon::measureEnergy: return u"en charge"_s;
    case V5Icon::measureBattery: return u"de charge"_s;
    default: return std::nullopt;
    }
}

QString V5ModuleApercu::aSurveiller(const QList<V5HudVital>& vitaux, V5Status verdict)
{
    if (verdict == V5Status::ok) return {};
    qsizetype n = 0;
    // Only warning and critical count: vitals at warning, critical, stale and ok give "2 à
    // surveiller".
    for (const auto& vital : vitaux)
        if (enAlarme(vital.severite)) ++n;
    return n == 0 ? QString() : QString::number(n) + u" à surveiller"_s;
}
