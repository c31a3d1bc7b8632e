#include "V5ModuleApercu.h"

#include "Clock.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

QString V5ModuleApercu::Pesee::libelleDeRole() const
{
    const bool critique = (cas == Cas::note && dimension.severite == V5Status::critical) ||
                          (cas == Cas::mesure && vital.severite == V5Status::critical);
    return critique ? u"Il faut agir"_s : u"À surveiller"_s;
}

V5ModuleApercu V5ModuleApercu::construire(std::optional<HealthScore> sante, V5Status severite, QList<V5HudVital> vitaux,
                                          V5HudAttente pourquoiRien, std::function<void()> surOuvrir,
                                          std::function<void()> surProcessus, const Clock& horloge)
{
    return {std::move(sante),        severite,         std::move(vitaux), pourquoiRien, std::move(surOuvrir),
            std::move(surProcessus), horloge.wallNow()};
}

QVariant V5ModuleApercu::carteDeSante(const std::optional<HealthScore>& sante)
{
    if (!sante) return {};
    const HealthScore& s = *sante;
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
    if (carte.isEmpty()) return std::nullopt;
    const auto note = [&](const char* cle) { return carte.value(QLatin1String(cle)).toLongLong(); };
    return HealthScore(note("overall"), note("cpuScore"), note("memoryScore"), note("diskScore"), note("batteryScore"),
                       note("thermalScore"), Date(carte.value(u"timestamp"_s).toDouble()));
}

V5DynColor V5ModuleApercu::teinte(V5Status status)
{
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

std::optional<V5DimensionFautive> V5ModuleApercu::dimensionFautive(const std::optional<HealthScore>& sante)
{
    if (!sante) return std::nullopt;
    const std::array<std::pair<QString, std::int64_t>, 4> candidats{{
        {u"Processeur"_s, sante->cpuScore},
        {u"Mémoire"_s, sante->memoryScore},
        {u"Disque"_s, sante->diskScore},
        {u"Température"_s, sante->thermalScore},
    }};
    const auto* pire = &candidats[0];
    // Strictly lower only, so a tie keeps the earlier dimension.
    for (const auto& candidat : candidats)
        if (candidat.second < pire->second) pire = &candidat;
    if (pire->second >= 80) return std::nullopt;
    return V5DimensionFautive{pire->first, pire->second, pire->second < 50 ? V5Status::critical : V5Status::warning};
}

std::optional<QString> V5ModuleApercu::legende(const V5HudVital& vital)
{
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

namespace {
bool unEnAlarme(const QList<V5HudVital>& vitaux)
{
    for (const auto& vital : vitaux)
        if (V5ModuleApercu::enAlarme(vital.severite)) return true;
    return false;
}
}  // namespace

QString V5ModuleApercu::verdict(const std::optional<HealthScore>& sante, const QList<V5HudVital>& vitaux)
{
    if (!sante) return u"en attente d’un relevé"_s;
    if (sante->overall >= 80 && sante->overall <= 100)
        return !dimensionFautive(sante) && !unEnAlarme(vitaux) ? u"tout va bien"_s : u"bon dans l’ensemble"_s;
    if (sante->overall >= 50 && sante->overall <= 79) return u"à surveiller"_s;
    return u"il faut agir"_s;
}

QString V5ModuleApercu::aSurveiller(const QList<V5HudVital>& vitaux)
{
    qsizetype n = 0;
    for (const auto& vital : vitaux)
        if (enAlarme(vital.severite)) ++n;
    return n == 0 ? QString() : QString::number(n) + u" à surveiller"_s;
}

V5ModuleApercu::Pesee V5ModuleApercu::pesee(const std::optional<HealthScore>& sante, const QList<V5HudVital>& vitaux)
{
    if (!sante) return Pesee::attente();
    if (const auto dimension = dimensionFautive(sante)) {
        // Exact title match: the controller titles its vitals with the dimensions' own names.
        for (const auto& vital : vitaux) {
            if (vital.titre != dimension->nom) continue;
            if (enAlarme(vital.severite)) return Pesee::mesure(vital);
            break;
        }
        return Pesee::note(*dimension);
    }
    const V5HudVital* premier = nullptr;
    for (const auto& vital : vitaux) {
        if (!enAlarme(vital.severite)) continue;
        if (vital.severite == V5Status::critical) return Pesee::mesure(vital);
        if (!premier) premier = &vital;
    }
    return premier ? Pesee::mesure(*premier) : Pesee::rien();
}
