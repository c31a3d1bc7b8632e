/*
 * Decides how a ranked program reads and where its plate stands. accent() is the root of a plate's
 * colours: activityInk() and borderColor() start from it, and activityWord() takes the same
 * branches, so word and colour agree. dominantResource() likewise settles which figure
 * dominantValue() writes. The connector offsets are derived from plateOffset(), so a change of
 * spacing moves both together.
 */
#include "V5RankStage.h"

#include "Design/V5/V5Tokens.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr V5Tone kGrey{0x5E636C, 0xB0B5BF};
constexpr V5Tone kAmber{0xDD8A13, 0xF3A627};
constexpr V5Tone kBlue{0x229BC2, 0x48C4EB};
// One entry for each of the kVisibleCount plates, as in kOpacities; a higher count without more
// entries would make at() throw.
constexpr std::array<double, 3> kScales{1.0, 0.92, 0.84};
constexpr std::array<double, 3> kOpacities{1.0, 0.91, 0.78};

bool resting(const V5ProcessRank& rank) { return rank.isSystem || rank.isDormant; }

// The value must be finite, since converting NaN or infinity to an integer is undefined;
// dominantValue() tests the processor figure first.
QString roundedInteger(double value) { return QString::number(static_cast<long long>(std::round(value))); }
}  // namespace

V5ProcessResource V5RankPlate::dominantResource(const V5ProcessRank& rank)
{
    return rank.cpuShare < rank.memoryShare ? V5ProcessResource::memory : V5ProcessResource::processor;
}

double V5RankPlate::largerShare(const V5ProcessRank& rank) { return std::max(rank.cpuShare, rank.memoryShare); }

V5Tone V5RankPlate::accent(const V5ProcessRank& rank)
{
    // Tested before leads(): a system or dormant program stays grey even when it leads.
    if (resting(rank)) return kGrey;
    return rank.leads() ? kAmber : kBlue;
}

V5DynColor V5RankPlate::activityInk(const V5ProcessRank& rank)
{
    const V5Tone tone = accent(rank);
    return V5Color::dyn(V5Color::readableAsText(tone.light, V5Color::kSurfaceLight, V5Color::kTextContrast),
                        V5Color::readableAsText(tone.dark, V5Color::kSurfaceDark, V5Color::kTextContrast));
}

QString V5RankPlate::resourceWord(V5ProcessResource resource)
{
    return resource == V5ProcessResource::memory ? QStringLiteral("de la mémoire") : QStringLiteral("du processeur");
}

QString V5RankPlate::activityWord(const V5ProcessRank& rank)
{
    if (resting(rank)) return QStringLiteral("Rien à faire");
    return rank.leads() ? QStringLiteral("Fait l’essentiel") : QStringLiteral("Travaille");
}

QString V5RankPlate::dominantValue(const V5ProcessRank& rank)
{
    if (dominantResource(rank) == V5ProcessResource::memory) {
        // Decimal gigabytes: 3 400 000 000 bytes read "3,4 Go" and 13 200 000 000 read "13 Go".
        const double gigabytes = static_cast<double>(rank.ramBytes) / 1e9;
        if (gigabytes >= 10)  // decided before rounding: 9.96 stays "10,0"
            return roundedInteger(gigabytes) + QStringLiteral(" Go");
        return QString::asprintf("%.1f", gigabytes).replace(u'.', u',') + QStringLiteral(" Go");
    }
    if (!std::isfinite(rank.cpuPercent)) return QStringLiteral("—");
    return roundedInteger(rank.cpuPercent) + QStringLiteral(" %");
}

V5DynColor V5RankPlate::borderColor(const V5ProcessRank& rank, bool isSelected, bool isHovering)
{
    const V5Tone tone = accent(rank);
    if (isSelected) return V5Color::dyn(tone.light, tone.dark);
    if (isHovering) return V5Color::dyn(tone.light, tone.dark, 0.6);
    return V5Tokens::stroke;
}

// 7 gives "07"; a position of three digits is written in full.
QString V5RankPlate::positionText(int position) { return QString::asprintf("%02d", position); }

QString V5RankPlate::line(const V5ProcessRank& rank) { return rank.reason.value_or(rank.cost); }

QString V5RankPlate::accessibilityLabel(int position, const QString& name)
{
    // The name goes in last, so a "%1" inside it is left as it is.
    return QStringLiteral("Rang %1 : %2").arg(position).arg(name);
}

QString V5RankPlate::accessibilityValue(const V5ProcessRank& rank)
{
    return rank.cost + QStringLiteral(". ") + rank.reason.value_or(QString());
}

QString V5MassCells::accessibilityLabel(V5ProcessResource resource)
{
    return QStringLiteral("Part ") + V5RankPlate::resourceWord(resource);
}

QString V5MassCells::accessibilityValue(int lit, int count) { return QStringLiteral("%1 sur %2").arg(lit).arg(count); }

int V5RankStage::visibleCount(int rankCount) { return std::clamp(rankCount, 0, kVisibleCount); }

double V5RankStage::depthScale(int index)
{
    return kScales.at(static_cast<std::size_t>(std::clamp(index, 0, kVisibleCount - 1)));
}

double V5RankStage::depthOpacity(int index)
{
    return kOpacities.at(static_cast<std::size_t>(std::clamp(index, 0, kVisibleCount - 1)));
}

// Gives 3, 2, 1 for the visible plates: above a hidden plate's 0 and below kConnectorZ.
double V5RankStage::plateZ(int index) { return 3 - index; }

double V5RankStage::plateOffset(int index, int visibleCount)
{
    // Dividing by 2.0 keeps the half step: two plates stand at -54 and 54, three at -108, 0 and
    // 108.
    return (index - (visibleCount - 1) / 2.0) * kPlateSpacing;
}

double V5RankStage::connectorOffset(int gap, int visibleCount)
{
    return (plateOffset(gap, visibleCount) + plateOffset(gap + 1, visibleCount)) / 2;
}

bool V5RankStage::animates(const QStringList& before, const QStringList& after, bool reduceMotion)
{
    return !reduceMotion && before != after;
}
