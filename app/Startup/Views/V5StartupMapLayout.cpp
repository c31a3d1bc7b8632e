/*
 * Turns the startup rows into the rectangles of the map and into the texts and buttons shown about
 * them. The geometry narrows in three calls: landRects() cuts the width into lands, regions() cuts
 * one such land into advice tiles, and grid() takes a count and a tile size and picks the columns
 * and the side of the marks. Grouping and order come from the presentation, so the lands and
 * regions follow its sequence. The card and guide functions compose their French texts from a row
 * and keep nothing between calls.
 */
#include "Startup/Views/V5StartupMapLayout.h"

#include "Startup/Views/V5StartupFrame.h"
#include "Startup/Views/V5StartupRegistry.h"
#include "Startup/Views/V5TreemapLayout.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace V5StartupMapLayout {

// Takes the full width offered: both insets come off here, before the comparison with 860, so a
// caller must not remove them first.
bool isWide(double width) { return width - 2 * V5StartupFrame::kInset >= kWideFrom; }

// Strips run left to right with no gap and take the full height. In 600 points, a land of 3 rows
// and a land of 1 get 96 each, then share the other 408 as 306 and 102: widths of 402 and 198,
// which add up to 600 again.
std::vector<Land> landRects(const V5StartupPresentation& presentation, QSizeF size)
{
    std::vector<Land> lands;
    const auto groups = presentation.lands();
    // At least 1, so an empty presentation cannot put a zero under the division below.
    const double total = std::max<double>(static_cast<double>(presentation.rows().size()), 1);
    // Every land keeps room for a mark and its label, however few its items; the rest goes by their counts.
    const double floor = groups.empty() ? 0 : std::min(kLandMinimum, size.width() / double(groups.size()));
    // Nothing is left to share once the lands cannot have 96 points each: five lands in 300 points
    // get 60 each, whatever their counts.
    const double shared = std::max(0.0, size.width() - floor * double(groups.size()));
    double x = 0;
    for (const auto& [land, rows] : groups) {
        const int count = static_cast<int>(rows.size());
        const double width = floor + shared * count / total;
        lands.push_back({land, count, QRectF(x, 0, width, size.height())});
        x += width;
    }
    return lands;
}

std::optional<QString> landLabel(const Land& land)
{
    // The same 6 points landLabelFrame() takes off the width: under them the label would have no
    // room at all.
    if (land.rect.width() < 6) return std::nullopt;
    // The count first: a narrow land cuts its title, never its count.
    return QString::number(land.count) + u" · "_s + V5StartupCard::landTitle(land.land);
}

QRectF landLabelFrame(const Land& land)
{
    // The 6 points all come off the right side. For a land from 0 to 100 the width is 94 and the
    // left edge 50 - 3 - 47 = 0.
    const double width = std::max(0.0, land.rect.width() - 6);
    return QRectF(land.rect.center().x() - 3 - width / 2, land.rect.top(), width, kLabelBand);
}

std::vector<Region> regions(const V5StartupPresentation& presentation, const Land& land)
{
    // The treemap receives only counts; the rows themselves are joined back to each tile further
    // down.
    std::vector<std::pair<V5StartupCounsel, int>> weights;
    const auto groups = presentation.regions(land.land);
    for (const auto& [counsel, rows] : groups) weights.emplace_back(counsel, static_cast<int>(rows.size()));
    // One point is left free on each side and the label band on top; a land smaller than that
    // gives an empty area, not a negative one.
    const QRectF area(land.rect.left() + 1, land.rect.top() + kLabelBand, std::max(land.rect.width() - 2, 0.0),
                      std::max(land.rect.height() - kLabelBand, 0.0));
    std::vector<Region> result;
    for (const auto& tile : V5TreemapLayout::tiles(weights, area, kRegionMinimum)) {
        // The frame loses 3 points each way, so a smaller tile would turn negative. Its rows then
        // appear in no region, while the land's count still includes them.
        if (tile.rect.width() < 3 || tile.rect.height() < 3) continue;
        // Matched by counsel, not by index, so the order of the tiles does not matter. Reading the
        // group below relies on each tile carrying a counsel taken from the weights.
        const auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == tile.item; });
        // Leaves 1.5 points free on each side: a 100 by 50 tile at the origin gives a 97 by 47
        // frame at (1.5, 1.5).
        const QRectF frame(tile.rect.center().x() - (tile.rect.width() - 3) / 2,
                           tile.rect.center().y() - (tile.rect.height() - 3) / 2, tile.rect.width() - 3,
                           tile.rect.height() - 3);
        result.push_back({tile.item, group->second, tile.rect, frame});
    }
    return result;
}

// Tries each number of columns and keeps the one with the largest square. For 5 marks in a 200 by
// 142 tile, 180 by 100 is usable: 2 columns allow 30, 3 allow 47.5, 4 allow 41.25, so the answer
// is 3 columns of side 47.
Grid grid(int count, QSizeF tile)
{
    const double availW = std::max(tile.width() - 20, 0.0);
    const double availH = std::max(tile.height() - 42, 0.0);
    // The default grid, one column of side 30, stands for "nothing to lay out"; it also keeps zero
    // out of the divisions below.
    if (count == 0 || availW <= 0 || availH <= 0) return {};
    int columns = 1;
    double best = -1;
    for (int c = 1; c <= count; ++c) {
        // Rounded up, so a last line that is only partly filled still takes its height.
        const int lines = (count + c - 1) / c;
        const double side =
            std::min((availW - (c - 1) * kGridSpacing) / c, (availH - (lines - 1) * kGridSpacing) / lines);
        // Strictly greater: on a tie the smaller number of columns stays.
        if (side > best) {
            best = side;
            columns = c;
        }
    }
    // The lower bound is 30, or the usable area's shorter side when that is less, and it wins over
    // the fit: a crowded region whose best side is 12 still gets 30. The cap of 66 is applied
    // last.
    const double side =
        std::min(std::max(std::floor(best), std::min(std::floor(std::min(availW, availH)), 30.0)), 66.0);
    return {columns, side};
}

}  // namespace V5StartupMapLayout

namespace V5StartupCard {

// Worded for a group of items, hence the plurals; provenanceLine() is the text that speaks of a
// single one.
QString explanation(V5StartupCounsel counsel)
{
    switch (counsel) {
    case V5StartupCounsel::removeSafely:
        return u"Le logiciel qu’ils lançaient n’est plus sur cet ordinateur. Les retirer ne peut rien casser."_s;
    case V5StartupCounsel::leftoverLocked:
        return u"L’application qui les a installés n’est plus sur cet ordinateur. Ils continuent d’être chargés au "
               u"démarrage."_s;
    case V5StartupCounsel::checkFirst:
        return u"Le programme est encore sur le disque, mais son application ne semble plus installée. Regardez avant "
               u"de "
               u"décider — certains outils en ligne de commande n’ont pas d’application."_s;
    case V5StartupCounsel::safeToCut:
        return u"Orvanel les connaît : les couper ne casse rien. L’application s’ouvrira quand même quand vous la "
               u"lancerez."_s;
    case V5StartupCounsel::unrecognised:
        return u"Ils viennent de vous ou d’un éditeur hors catalogue. Orvanel montre ce qu’il voit et vous laisse "
               u"juger."_s;
    case V5StartupCounsel::doNotTouch:
        return u"Orvanel n’y touche pas, et vous explique pourquoi élément par élément."_s;
    case V5StartupCounsel::alreadyCut:
        return u"Ils ne se lancent plus. Ceux qu’Orvanel gère se remettent d’un clic ; pour les extensions, Linux "
               u"garde "
               u"la main."_s;
    }
    return {};
}

QString provenanceLine(const V5StartupRow& row)
{
    // Tested before the provenance, so a kernel module reads the same wherever it comes from.
    if (row.origin == V5StartupOrigin::extensionItem) return u"Module du noyau"_s;
    switch (row.provenance()) {
    case V5StartupProvenance::autostart: return u"À l’ouverture de session"_s;
    case V5StartupProvenance::own: return u"Créé par vous"_s;
    case V5StartupProvenance::session: return u"Service de votre session"_s;
    case V5StartupProvenance::system: return u"Service du système"_s;
    }
    return {};
}

// Short: a land may be as narrow as one mark; the item card says in full what the selected item is.
QString landTitle(const V5StartupLand& land)
{
    if (!land.provenance) return u"Arrêtés"_s;
    switch (*land.provenance) {
    case V5StartupProvenance::autostart: return u"Connexion"_s;
    case V5StartupProvenance::own: return u"Les vôtres"_s;
    case V5StartupProvenance::session: return u"Session"_s;
    case V5StartupProvenance::system: return u"Système"_s;
    }
    return {};
}

std::optional<QString> stateText(const V5StartupRow& row) { return V5StartupRegistry::stateNote(row); }

std::vector<V5StartupInspector::Fact> facts(const V5StartupRow& row)
{
    // The order here is the order of the list; state and settings are left out altogether when the
    // row has none, with no blank value in their place.
    std::vector<V5StartupInspector::Fact> result{{u"Éditeur"_s, row.editor},
                                                 {u"Moment"_s, V5StartupRegistry::momentText(row.atBoot)}};
    if (const auto state = stateText(row)) result.push_back({u"État"_s, *state});
    if (row.settingsRow) result.push_back({u"Paramètres"_s, *row.settingsRow});
    result.push_back({u"Orvanel peut"_s, V5StartupInspector::reversibility(row)});
    return result;
}

QString toString(ActionKind kind)
{
    switch (kind) {
    case ActionKind::toggle: return u"toggle"_s;
    case ActionKind::settings: return u"settings"_s;
    case ActionKind::batch: return u"batch"_s;
    }
    return {};
}

// At most one of toggle and settings is offered, then possibly the batch. A leftoverLocked row has
// no action label, which is what leads it to the settings; a protected row gets neither of the
// two.
std::vector<Action> actions(const V5StartupRow& row, const V5StartupPresentation& presentation,
                            const QSet<QString>& working)
{
    std::vector<Action> result;
    // A row being worked on keeps its button and label, only disabled.
    if (const auto label = V5StartupPresentation::actionLabel(row))
        result.push_back({ActionKind::toggle, *label, u"primary"_s, !working.contains(row.id)});
    else if (V5StartupCounsels::needsSystemSettings(row.counsel()))
        result.push_back({ActionKind::settings, u"Aller dans les Paramètres"_s, u"secondary"_s, true});
    if (const auto offer = V5StartupInspector::batchOffer(row, presentation, working))
        result.push_back({ActionKind::batch, offer->label, u"secondary"_s, !offer->isBusy});
    return result;
}

}  // namespace V5StartupCard

namespace V5StartupGuide {

QString title(const std::optional<V5StartupRow>& row)
{
    if (!row) return u"Où regarder"_s;
    return u"Retirer « "_s + row->name + u" »"_s;
}

// One number per step, so the two lists can be walked with the same index.
QStringList numbers(const QStringList& steps)
{
    QStringList result;
    for (qsizetype i = 0; i < steps.size(); ++i) result.append(QString::number(i + 1));
    return result;
}

}  // namespace V5StartupGuide
