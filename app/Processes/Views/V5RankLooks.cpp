/*
 * Packs the constants below, the design tokens and the results of the V5RankPlate, V5RankStage and
 * V5MassCells rules into value objects that QML reads whole. stage(), depth() and
 * connectorOffset() all pass the rank count through V5RankStage::visibleCount, so plates,
 * connectors and offsets agree on how many plates show. plate() first rebuilds a V5ProcessRank
 * from the page's map and takes its texts and colours from that record. The methods are const and
 * the class has no fields, so they can be called in any order and each result depends on the
 * arguments and the design values alone.
 */
#include "V5RankLooks.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/V5Tokens.h"
#include "Design/V5/V5Type.h"
#include "V5RankListModel.h"
#include "V5RankStage.h"

namespace {
// Plate layout, leading to trailing.
constexpr double kPositionWidth = 22;
constexpr double kPositionTracking = 1.1;
constexpr double kIconSize = 40;
constexpr double kIconPadding = 6;
constexpr double kIconRadius = 16;
constexpr double kIconGroundOpacity = 0.2;
constexpr double kNameColumnMinimumWidth = 120;
constexpr double kColumnSpacing = 2;
constexpr double kSpacerMinimum = 12;
constexpr double kCellsMaximumWidth = 150;
constexpr double kFigureWidth = 104;
constexpr double kSpacing = 13;
constexpr double kPaddingX = 16;
constexpr double kPaddingY = 12;
// Plate centres are 108 apart (V5RankStage::kPlateSpacing), so two plates of this height leave 20
// pixels between them before depth scaling.
constexpr double kMinimumHeight = 88;
constexpr double kActivityRight = 16;
constexpr double kActivityBottom = 6;
constexpr double kRadius = 21;
// The same factor as the hover case of V5RankPlate::borderColor; changing one alone makes
// hoverBorder differ from a hovered plate's borderColor.
constexpr double kHoverBorderOpacity = 0.6;
constexpr double kBorderWidth = 1;
constexpr double kSelectedBorderWidth = 1.5;
constexpr double kShadowOpacity = 0.28;
constexpr double kShadowBlur = 12;
constexpr double kShadowOffsetY = 10;
// Mass cells.
constexpr double kCellRadius = 4;
constexpr double kCellSpacing = 3;
constexpr double kCellRise = 2;
constexpr double kUnlitOpacity = 0.18;
// Connectors. The icon font's chevron fills about half its em: at 22 pixels it matches an 11-point chevron.
constexpr double kConnectorWidth = 27;
constexpr double kConnectorHeight = 23;
constexpr double kConnectorRadius = 8;
constexpr double kChevronPixels = 22;
constexpr char16_t kChevronCodepoint = 0xE5CF;  // the font's "expand_more"

QFont withLabelWeight(QFont font)
{
    font.setWeight(QFont::Normal);
    return font;
}

QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

// massCells() compares against the spelling "memory"; changed here alone, it would be read there
// as the processor.
QString resourceName(V5ProcessResource resource)
{
    return resource == V5ProcessResource::memory ? QStringLiteral("memory") : QStringLiteral("processor");
}
}  // namespace

V5RankStageLook V5RankLooks::stage(int rankCount, bool isDark, double devicePixelRatio) const
{
    namespace S = V5RankStage;
    const int visible = S::visibleCount(rankCount);
    // Designated initialisers must follow the order in which the class declares its fields, here
    // and in the other looks, so a field moved in the header moves here too. Five ranks give 3
    // plates and 2 connectors; no ranks give 0 of both, as std::max stops the count at -1.
    return {.height = S::kHeight,
            .maximumPlateWidth = S::kMaxPlateWidth,
            .visibleCount = visible,
            .connectorCount = std::max(0, visible - 1),
            .connectorWidth = kConnectorWidth,
            .connectorHeight = kConnectorHeight,
            .connectorRadius = kConnectorRadius,
            .connectorFill = V5Tokens::sunken.resolved(isDark),
            .connectorBorder = V5Tokens::stroke.resolved(isDark),
            .connectorBorderWidth = V5StatusMetrics::hairline(devicePixelRatio),
            .connectorZ = S::kConnectorZ,
            .chevron = QString(QChar(kChevronCodepoint)),
            .chevronFont = v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), kChevronPixels, QFont::Bold),
            .chevronColor = V5Tokens::ink2.resolved(isDark)};
}

V5RankDepth V5RankLooks::depth(int index, int rankCount) const
{
    namespace S = V5RankStage;
    const int visible = S::visibleCount(rankCount);
    // A hidden rank still gets a full place, so a plate that enters or leaves has somewhere to
    // move from or to. With 5 ranks, index 3 takes the offset of plate 2 (108), scale 0.84,
    // opacity 0 and z 0, under the last visible plate's z of 1. The scale stays the deepest one
    // even when fewer than three plates show.
    if (index < 0 || index >= visible) {
        const int last = std::max(visible - 1, 0);
        return {.isVisible = false,
                .offset = S::plateOffset(last, visible),
                .scale = S::depthScale(S::kVisibleCount - 1),
                .opacity = 0,
                .z = 0};
    }
    return {.isVisible = true,
            .offset = S::plateOffset(index, visible),
            .scale = S::depthScale(index),
            .opacity = S::depthOpacity(index),
            .z = S::plateZ(index)};
}

double V5RankLooks::connectorOffset(int gap, int rankCount) const
{
    // Takes the full rank count, like depth(), and reduces it here. `gap` is not checked: it is
    // meant to run from 0 to connectorCount - 1.
    return V5RankStage::connectorOffset(gap, V5RankStage::visibleCount(rankCount));
}

V5RankPlateLook V5RankLooks::plate(const QVariantMap& rankMap, int position, bool isSelected, bool isHovering,
                                   bool isDark) const
{
    namespace P = V5RankPlate;
    const V5ProcessRank rank = V5RankListModel::rankFrom(rankMap);
    const V5ProcessResource resource = P::dominantResource(rank);
    const V5Tone tone = P::accent(rank);
    // Resolved once for the appearance, then shared by the accent, the icon's ground and the hover
    // border. The activity word uses activityInk() instead, which is adjusted for text contrast.
    const QColor accent = V5Color::dyn(tone.light, tone.dark).resolved(isDark);
    QFont positionFont = V5Type::metric(V5Type::Metric::floor, QFont::Black);
    positionFont.setLetterSpacing(QFont::AbsoluteSpacing, kPositionTracking);
    // Serves both the line and the resource word; the activity word keeps the label font's own
    // weight.
    const QFont labelFont = withLabelWeight(V5Type::label());
    // restingBorder and selectedBorder ask borderColor() with fixed flags, so every layer has its
    // colour whatever the plate's present state. Selection is tested before hover there, so
    // isHovering does not alter selectedBorder.
    return {.positionText = P::positionText(position),
            .positionFont = positionFont,
            .positionWidth = kPositionWidth,
            .name = rank.name,
            .nameFont = V5Type::headline(),
            .line = P::line(rank),
            .lineFont = labelFont,
            .nameColumnMinimumWidth = kNameColumnMinimumWidth,
            .columnSpacing = kColumnSpacing,
            .ink = V5Tokens::ink.resolved(isDark),
            .ink2 = V5Tokens::ink2.resolved(isDark),
            .iconSize = kIconSize,
            .iconPadding = kIconPadding,
            .iconRadius = kIconRadius,
            .iconGround = withOpacity(accent, kIconGroundOpacity),
            .spacerMinimum = kSpacerMinimum,
            .share = P::largerShare(rank),
            .cells = rank.cells,
            .accent = accent,
            .resource = resourceName(resource),
            .cellCount = P::kCellCount,
            .cellHeight = P::kCellHeight,
            .cellsMaximumWidth = kCellsMaximumWidth,
            .figure = P::dominantValue(rank),
            .figureFont = V5Type::metric(V5Type::Metric::readout, QFont::DemiBold),
            .resourceWord = P::resourceWord(resource),
            .wordFont = labelFont,
            .figureWidth = kFigureWidth,
            .spacing = kSpacing,
            .paddingX = kPaddingX,
            .paddingY = kPaddingY,
            .minimumHeight = kMinimumHeight,
            .activityWord = P::activityWord(rank),
            .activityFont = V5Type::label(),
            .activityColor = P::activityInk(rank).resolved(isDark),
            .activityRight = kActivityRight,
            .activityBottom = kActivityBottom,
            .fill = V5Tokens::raised.resolved(isDark),
            .radius = kRadius,
            .borderColor = P::borderColor(rank, isSelected, isHovering).resolved(isDark),
            .restingBorder = P::borderColor(rank, false, false).resolved(isDark),
            .hoverBorder = withOpacity(accent, kHoverBorderOpacity),
            .selectedBorder = P::borderColor(rank, true, isHovering).resolved(isDark),
            .borderWidth = kBorderWidth,
            .selectedBorderWidth = kSelectedBorderWidth,
            .shadowColor = QColor::fromRgbF(0, 0, 0, float(kShadowOpacity)),
            .shadowBlur = kShadowBlur,
            .shadowOffsetY = kShadowOffsetY,
            .accessibleName = P::accessibilityLabel(position, rank.name),
            .accessibleValue = P::accessibilityValue(rank)};
}

V5MassCellsLook V5RankLooks::massCells(double share, int count, const QString& resource, bool isDark, int held) const
{
    // A held count of 0 is a real answer, no cell lit; a negative one falls back to the share.
    // std::clamp needs its upper bound at or above the lower one, hence the floor on `count`: 15
    // held of 12 gives 12, and a negative count gives 0.
    const int lit =
        held >= 0 ? std::clamp(held, 0, std::max(count, 0)) : V5ProcessPresentation::massCells(share, count);
    const V5ProcessResource kind =
        resource == QLatin1String("memory") ? V5ProcessResource::memory : V5ProcessResource::processor;
    return {.lit = lit,
            .unlitFill =
                V5Color::dyn(V5Tokens::ink2.light, kUnlitOpacity, V5Tokens::ink2.dark, kUnlitOpacity).resolved(isDark),
            .radius = kCellRadius,
            .spacing = kCellSpacing,
            .rise = kCellRise,
            .accessibleName = V5MassCells::accessibilityLabel(kind),
            .accessibleValue = V5MassCells::accessibilityValue(lit, std::max(count, 0))};
}

#include "moc_V5RankLooks.cpp"
