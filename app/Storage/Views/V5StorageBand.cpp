/*
 * Computes the geometry and the French texts of the storage rule from byte counts and a width. The
 * functions hold no state: the caller keeps the hover focus and the last box height and passes
 * them in. Widths go through one clamp, so odd totals or sizes cannot draw outside the rule. A
 * hover runs from the focus to `hoveredBand`, whose band feeds `boxContent`, while `boxOrigin`
 * places the box from its measured height.
 */
#include "V5StorageBand.h"

#include "V5StoragePresentation.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace V5StorageRuleLayout {

namespace {
// Within 0...W; negative and not-a-number results count as 0.
double withinRule(double value, double width)
{
    // Written as negated comparisons because any comparison with NaN is false: `value <= 0` would
    // let NaN through.
    if (!(value > 0) || !(width > 0)) return 0;
    return std::min(value, width);
}
}  // namespace

double usedWidth(double width, std::int64_t used, std::int64_t total)
{
    if (total <= 0) return 0;
    // Converted to double before multiplying, so large byte counts cannot overflow. A width of 600
    // with 250 used of 1000 gives 150.
    return withinRule(width * double(used) / double(total), width);
}

std::optional<Bracket> bracket(double width, std::int64_t used, std::int64_t recoverable, std::int64_t total)
{
    if (recoverable <= 0 || total <= 0) return std::nullopt;
    const double w = width > 0 ? width : 0;
    Bracket b;
    // The minimum applies after the clamp so that a tiny amount stays visible: 10 of 1000 on a
    // width of 600 gives 6, raised to 14.
    b.width = std::max(withinRule(w * double(recoverable) / double(total), w), kBracketMinimum);
    // The bracket covers the end of the used part. With 500 used in that example it starts at 294
    // and ends at 308, past the boundary at 300 because it was widened. The outer min keeps its
    // right end inside the rule.
    b.start = std::min(withinRule(w * double(used - recoverable) / double(total), w), w - b.width);
    b.start = std::max(b.start, 0.0);  // a rule narrower than the minimum bracket still starts it at its edge
    const double end = b.start + b.width;
    // The label takes the roomier side. An end at 308 of 600 is below 330, so the label runs from
    // 294 to the right edge; an end at 400 gives it the frame 0 to 400.
    b.labelTrailing = end > 0.55 * w;
    b.labelX = b.labelTrailing ? 0 : b.start;
    b.labelWidth = b.labelTrailing ? end : w - b.start;
    return b;
}

QString bracketLabel(std::int64_t recoverable, bool isPartial)
{
    // A partial measure is only a lower bound, hence "au moins"; this wording also leaves out
    // "sans risque".
    if (isPartial) return u"au moins "_s + v5StorageSize(recoverable) + u" récupérables"_s;
    return bracketAccessibilityLabel(recoverable);
}

QString bracketAccessibilityLabel(std::int64_t recoverable)
{
    return v5StorageSize(recoverable) + u" récupérables sans risque"_s;
}

std::vector<double> bandWidths(double width, const std::vector<V5StorageBand>& bands, std::int64_t total)
{
    // Sized to the bands up front, so even the early return gives one entry per band and indexes
    // stay matched.
    std::vector<double> widths(bands.size(), 0.0);
    if (total < 1) return widths;
    for (std::size_t i = 0; i < bands.size(); ++i)
        widths[i] = withinRule(width * double(bands[i].drawnBytes.value_or(bands[i].bytes)) / double(total), width);
    return widths;
}

// Falls from 1 at rang 0 to 0.55 at rang 5, then stays at 0.46 from rang 6 on.
double bandOpacity(int rang) { return std::max(1.0 - 0.09 * rang, 0.46); }

double segmentFocusOpacity(const std::optional<QString>& focus, const QString& id)
{
    return focus && *focus != id ? kDimmed : 1.0;
}

LegendGrid legendGrid(double width)
{
    const double w = width > 0 ? width : 0;
    // n columns need only n − 1 gaps, so one gap is added to the width before dividing. 700 gives
    // 712 / 236, so 3 columns of about 225.3; 695 gives 2 columns of 341.5.
    const int columns =
        std::max(1, int(std::floor((w + kLegendColumnGap) / (kLegendMinimumColumn + kLegendColumnGap))));
    return {columns, std::max(0.0, (w - kLegendColumnGap * (columns - 1)) / columns)};
}

const V5StorageBand* hoveredBand(const std::vector<V5StorageBand>& bands, const std::optional<QString>& focus)
{
    if (!focus || focus->isEmpty()) return nullptr;
    const auto found = std::find_if(bands.begin(), bands.end(), [&](const V5StorageBand& b) { return b.id == *focus; });
    // Points into the caller's vector, so it must not outlive that list or a change to it.
    return found == bands.end() ? nullptr : &*found;
}

std::optional<QString> focusAfterLeave(const std::optional<QString>& focus, const QString& id)
{
    // The next band's enter can arrive before this band's leave. Clearing without the comparison
    // would then wipe the new focus.
    if (focus && *focus == id) return std::nullopt;
    return focus;
}

QPointF boxOrigin(double width, double hoverX, double boxHeight)
{
    // On a width of 600, a pointer at 550 would put the left edge at 420, held to 340; a pointer
    // at 50 gives 0. A rule narrower than the box also gives 0.
    const double x = std::min(std::max(width - kBoxWidth, 0.0), std::max(hoverX - kBoxWidth / 2, 0.0));
    // Negative for a tall box, which then rises above the rule's top: a height of 150 gives −52.
    return {x, 104 - boxHeight - 6};
}

QString fileKindLabel(StorageFileKind kind)
{
    switch (kind) {
    case StorageFileKind::image: return u"Images"_s;
    case StorageFileKind::video: return u"Vidéos"_s;
    case StorageFileKind::audio: return u"Audio"_s;
    case StorageFileKind::document: return u"Documents"_s;
    case StorageFileKind::archive: return u"Archives"_s;
    case StorageFileKind::code: return u"Code et développement"_s;
    case StorageFileKind::application: return u"Applications"_s;
    case StorageFileKind::data: return u"Autres fichiers"_s;
    case StorageFileKind::folder: return u"Dossiers"_s;
    }
    return {};
}

V5StorageBoxContent boxContent(const V5StorageBand& band)
{
    V5StorageBoxContent box{.title = band.label, .size = v5StorageSize(band.bytes)};
    auto partRows = [&](std::size_t count) {
        for (std::size_t i = 0; i < std::min(count, band.parts.size()); ++i)
            box.parts.push_back({QString::fromStdString(band.parts[i].name), v5StorageSize(band.parts[i].bytes)});
    };
    // Tested first, so an unnamed band shows this text even if it carries tallies or parts.
    if (band.kind == V5StorageBand::Kind::unnamed) {
        // Only what was measured is named: the rest of the used space lies outside every measured family, and
        // nothing here says what it holds or who may touch it.
        box.text = u"L’occupé qu’aucune famille mesurée n’explique : ce qui est écrit hors des dossiers qu’Orvanel "
                   u"relève. Orvanel ne l’a pas détaillé."_s;
    } else if (!band.kinds.empty()) {
        for (std::size_t i = 0; i < std::min<std::size_t>(4, band.kinds.size()); ++i)
            box.kinds.push_back({fileKindLabel(band.kinds[i].kind), v5StorageSize(band.kinds[i].bytes)});
        box.showsPartsHeader = !band.parts.empty();
        partRows(3);
    } else if (!band.parts.empty()) {
        partRows(6);
        // Seven parts give "et 1 autre", eight give "et 2 autres".
        if (band.parts.size() >= 7) {
            const std::size_t more = band.parts.size() - 6;
            box.moreParts = u"et "_s + QString::number(more) + u" autre"_s + (more == 1 ? QString() : u"s"_s);
        }
    } else {
        box.text = u"Mesurée d’un seul tenant — le détail par dossier n’a pas été relevé."_s;
    }
    return box;
}

std::optional<QString> unnamedNote(const std::vector<V5StorageBand>& bands)
{
    const auto unnamed = std::find_if(bands.begin(), bands.end(),
                                      [](const V5StorageBand& b) { return b.kind == V5StorageBand::Kind::unnamed; });
    // Only the first unnamed band counts, and an empty one needs no note.
    if (unnamed == bands.end() || unnamed->bytes < 1) return std::nullopt;
    return u"La part hachurée — "_s + v5StorageSize(unnamed->bytes) +
           u" — est occupée hors des familles qu’Orvanel mesure : il n’en a pas relevé le contenu et n’en dit rien "
           u"de plus."_s;
}

std::optional<QString> reserveNote(std::int64_t reservedBytes)
{
    // Under half a gigabyte the figure would read as nothing worth a sentence.
    if (reservedBytes < 500'000'000) return std::nullopt;
    return u"Le système de fichiers garde en plus "_s + v5StorageSize(reservedBytes) +
           u" pour l’administrateur : ni occupés ni libres pour vos applications, ils ne sont pas sur la barre."_s;
}

std::optional<QString> overlapNote(const std::vector<V5StorageBand>& bands)
{
    // One band drawn from a size other than its own is enough to show the note.
    if (std::none_of(bands.begin(), bands.end(), [](const V5StorageBand& b) { return b.drawnBytes.has_value(); }))
        return std::nullopt;
    return u"Les dossiers mesurés pèsent ensemble plus que ce que le disque déclare occupé : certains fichiers "
           u"appartiennent à deux endroits à la fois. Les proportions ci-dessus restent justes, leur somme non."_s;
}

QString progressTitle(const V5LoadProgress& progress)
{
    return progress.current ? u"Mesure de "_s + *progress.current : u"Mesure des dossiers"_s;
}

QString progressDetail() { return u"La composition va encore changer."_s; }

QString diskAccessibilityLabel(std::int64_t used, std::int64_t free)
{
    return u"Disque : "_s + v5StorageSize(used) + u" utilisés, "_s + v5StorageSize(free) + u" libres"_s;
}

QString segmentAccessibilityLabel(const V5StorageBand& band)
{
    // Reads `bytes`, not `drawnBytes`, so the spoken size matches the detail box even when the
    // band is drawn at another width.
    return band.label + u", "_s + v5StorageSize(band.bytes);
}

}  // namespace V5StorageRuleLayout

// A zero, negative or NaN measure keeps the last height, so the box does not jump while it has no
// layout.
double V5HoverBoxHeight::combine(double current, double next) { return next > 0 ? next : current; }
