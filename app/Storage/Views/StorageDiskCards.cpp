/*
 * Turns disk metrics, breakdown areas and scan categories into the values and French sentences the
 * storage page shows. figures() comes first: its percentages and byte counts feed the verdict, the
 * title and the narrative. segments() output is in turn the input of segmentSpans() and
 * legendItems(), which keeps bar and legend in the same order. The functions hold no state and
 * depend on their arguments, apart from the wording taken from helpers. Byte thresholds are
 * decimal: 1 GB is 1'000'000'000.
 */
#include "StorageDiskCards.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelFormat.h"
#include "SystemWords.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Counts above INT64_MAX stop there. The comparison is made unsigned, before the cast, since a
// larger value cast directly would turn negative.
std::int64_t clamped(std::uint64_t value)
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
}

QString gigabytes(std::uint64_t bytes) { return OrvanelFormat::gigabytesRaw(bytes); }
}  // namespace

namespace StorageDiskCards {

long long roundHalfAway(double value) { return static_cast<long long>(std::round(value)); }

Figures figures(const std::optional<DiskMetrics>& disk)
{
    Figures f;
    if (!disk) return f;
    f.present = true;
    f.total = disk->totalBytes;
    f.free = disk->freeBytes;
    f.reserved = disk->reservedBytes();
    // The floor of 1 keeps a disk reporting neither used nor free bytes from giving the bar a zero
    // scale.
    f.cardTotal = std::max<std::int64_t>(clamped(disk->usedBytes) + clamped(disk->freeBytes), 1);
    f.cardUsed = clamped(disk->usedBytes);
    f.cardFree = clamped(disk->freeBytes);
    f.usedPercent = disk->totalBytes == 0 ? 0 : disk->fillFraction() * 100;
    // With a zero total this comes out at 100, which verdict() would call healthy; title() and
    // narrativeBody() therefore test the total before looking at the percentage.
    f.freePercent = 100 - f.usedPercent;
    f.shownUsedPercent = disk->totalBytes == 0 ? 0 : disk->fillPercent();
    return f;
}

std::int64_t recoverableEstimate(std::int64_t reclaimableNow, const std::vector<StorageToDo::Item>& items)
{
    // The size floor applies to the to-do entries alone, reclaimableNow counting whatever its
    // size. With 30 MB reclaimable and entries of 99 MB and 250 MB, the estimate is 280 MB.
    std::int64_t total = reclaimableNow;
    for (const StorageToDo::Item& item : items)
        if (item.size >= kRecoverableFrom) total += item.size;
    return total;
}

// The tests run from the lowest bound up, and each bound belongs to the milder verdict: 9.9 is
// critical, 10 is a warning, 25 is fine.
Verdict verdict(double freePercent)
{
    if (freePercent < 10)
        return {u"exclamationmark.triangle.fill"_s, OrvanelColors::vCCrit, u"Ton disque est presque plein."_s};
    if (freePercent < 25)
        return {u"exclamationmark.circle.fill"_s, OrvanelColors::vCWarn, u"Ton disque commence à se remplir."_s};
    return {u"checkmark.circle.fill"_s, OrvanelColors::vCOk, u"Ton stockage respire."_s};
}

QString title(double freePercent, std::uint64_t total)
{
    return total == 0 ? u"Analyse du stockage en cours…"_s : verdict(freePercent).title;
}

QString diskLabel(DiskKind kind)
{
    switch (kind) {
    case DiskKind::solidState: return u"SSD de "_s + SystemWords::computer();
    case DiskKind::rotational: return u"Disque dur de "_s + SystemWords::computer();
    // An unknown kind leaves the switch for the neutral label below. With no default case, the
    // compiler can still warn when a new DiskKind is not handled.
    case DiskKind::unknown: break;
    }
    return u"Disque de "_s + SystemWords::computer();
}

// Composes up to three sentences: the free space, the largest area if it reaches 5 GB, and one
// closing sentence on what can be freed.
QString narrativeBody(const Figures& figures, std::int64_t recoverable,
                      const std::optional<StorageBreakdown::Item>& top)
{
    const double freePercent = figures.freePercent;
    if (figures.total == 0) return u"Orvanel vérifie l'espace disponible sur ton disque."_s;
    QStringList sentences;
    // Half a gigabyte and more of reserve is worth naming: the three figures then add up to the total.
    const QString reserve = figures.reserved >= 500'000'000
                                ? u" ; "_s + gigabytes(figures.reserved) + u" Go réservés au système de fichiers"_s
                                : QString();
    sentences << u"Il te reste "_s + gigabytes(figures.free) + u" Go libres sur "_s + gigabytes(figures.total) +
                     u" Go ("_s + QString::number(figures.shownUsedPercent) + u" % utilisés"_s + reserve + u")."_s;
    if (top && top->bytes && *top->bytes >= 5'000'000'000)
        sentences << top->label + u" occupe "_s + OrvanelFormat::bytes(*top->bytes) + u" — c'est le plus gros poste."_s;
    // The recoverable amount is tested before the free percentage, so the archiving advice appears
    // when less than 100 MB can be recovered. At 8 % free with 300 MB recoverable, the text
    // announces the 300 MB and does not mention archiving.
    if (recoverable >= 1'000'000'000)
        sentences << OrvanelFormat::bytes(recoverable) +
                         u" peuvent être libérés sans risque — voir « À faire » ci-dessous."_s;
    else if (recoverable >= kRecoverableFrom)
        sentences << OrvanelFormat::bytes(recoverable) + u" peuvent être libérés sans risque."_s;
    else if (freePercent < 10)
        sentences << u"Aucun nettoyage automatique ne suffira — pense à archiver des fichiers."_s;
    else
        sentences << u"Aucun nettoyage urgent."_s;
    return sentences.join(u' ');
}

std::vector<Segment> segments(const std::vector<StorageBreakdown::Item>& breakdown, std::int64_t otherBytes)
{
    std::vector<Segment> made;
    for (const StorageBreakdown::Item& item : breakdown)
        if (item.bytes && *item.bytes > 0) made.push_back({item.id, item.color, *item.bytes});
    if (otherBytes >= 1) made.push_back({"other", OrvanelColors::vCMuted, otherBytes});
    return made;
}

std::vector<LegendItem> legendItems(const std::vector<Segment>& used,
                                    const std::vector<StorageBreakdown::Item>& breakdown, std::int64_t freeBytes)
{
    std::vector<LegendItem> items;
    for (const Segment& segment : used) {
        QString label = segment.id == "other" ? u"Autres / Système"_s : QString::fromStdString(segment.id);
        // Labels are looked up by id, so ids must match between the two lists. A match in the
        // breakdown replaces the default label, even for "other".
        const auto area = std::find_if(breakdown.begin(), breakdown.end(),
                                       [&](const StorageBreakdown::Item& item) { return item.id == segment.id; });
        if (area != breakdown.end()) label = area->label;
        items.push_back({label, segment.color, segment.bytes});
    }
    if (freeBytes != 0) items.push_back({u"Libre"_s, OrvanelColors::vCBorder, freeBytes});
    return items;
}

// Small segments are widened to kMinimumSegment, so the widths can add up to more than the bar,
// and the end of the bar pays for it. For 500, 1 and 499 bytes of 1000 on a width of 100: the
// first takes 50 at x = 0, the second is raised from 0.1 to 2 at x = 51, and the third, at x = 54,
// is cut from 49.9 to 46.
std::vector<Span> segmentSpans(const std::vector<Segment>& segments, std::int64_t totalBytes, double width)
{
    const double scale = std::max(static_cast<double>(totalBytes), 1.0);
    std::vector<Span> spans;
    double x = 0;
    for (const Segment& segment : segments) {
        const double wanted = std::max(kMinimumSegment, static_cast<double>(segment.bytes) / scale * width);
        spans.push_back({x, std::clamp(width - x, 0.0, wanted)});
        // Advances by the wanted width, not the cut one, so x passes the bar's end after a cut and
        // the later spans get width 0.
        x += wanted + kSegmentGap;
    }
    return spans;
}

namespace Flow {

// Runs the same wrapping as place() without recording positions; the two tests must change
// together, or the height no longer fits the placed lines. Three 40 × 10 items in a width of 100,
// spacing 5 and line spacing 4, put two on the first line and one on the second: height 10 + 4 +
// 10 = 24.
Size size(const std::vector<Size>& items, std::optional<double> width, double spacing, double lineSpacing)
{
    const double limit = width.value_or(kUnbounded);
    double x = 0, y = 0, h = 0;
    for (const Size& item : items) {
        // x already includes the spacing after the previous item, and an exact fit stays on the
        // line. The x > 0 part keeps an item wider than the limit from opening an empty line
        // before itself.
        if (x > 0 && x + item.width > limit) {
            y += h + lineSpacing;
            x = 0;
            h = 0;
        }
        x += item.width + spacing;
        h = std::max(h, item.height);
    }
    return {width ? *width : x, y + h};
}

// Positions come out one per item, in input order, so a caller can match them by index. The three
// items of the example in size() land at (0, 0), (45, 0) and (0, 14) from the origin.
std::vector<Point> place(const std::vector<Size>& items, double left, double top, double width, double spacing,
                         double lineSpacing)
{
    std::vector<Point> points;
    double x = left, y = top, h = 0;
    for (const Size& item : items) {
        if (x > left && x + item.width > left + width) {
            y += h + lineSpacing;
            x = left;
            h = 0;
        }
        points.push_back({x, y});
        h = std::max(h, item.height);
        x += item.width + spacing;
    }
    return points;
}

}  // namespace Flow

std::vector<DeepScanRow> deepScanRows(const QString& downloadsFolder)
{
    // Of the three rows, downloads alone has a threshold that deepScanValues() applies; the 100 Mo
    // of the first row is text, and its items are taken as the category lists them.
    return {
        {StorageCategoryKind::largeFiles, u"doc.fill"_s, u"Fichiers lourds"_s,
         u"Fichiers > 100 Mo dans ton dossier personnel"_s, std::nullopt},
        {StorageCategoryKind::duplicates, u"doc.on.doc.fill"_s, u"Doublons"_s,
         u"Fichiers identiques — copies à supprimer"_s, std::nullopt},
        {StorageCategoryKind::downloads, u"arrow.down.circle.fill"_s, u"Téléchargements volumineux"_s,
         downloadsFolder.isEmpty() ? u"Éléments > 50 Mo"_s : u"Éléments > 50 Mo dans "_s + downloadsFolder,
         kLargeDownloadsFrom},
    };
}

QString resultText(std::int64_t count, std::int64_t bytes)
{
    return QString::asprintf("%lld", static_cast<long long>(count)) + u" · "_s + OrvanelFormat::bytes(bytes);
}

// Count and bytes are filled whatever the scan state, while the text is written for a result
// alone. For the downloads row, items of 60, 50 and 20 MB give a count of 2 and 110 MB.
DeepScanValues deepScanValues(const DeepScanRow& row, const StorageBreakdown::Categories& categories)
{
    DeepScanValues values;
    const auto found = categories.find(row.kind);
    if (found == categories.end()) return values;
    const StorageCategory& category = found->second;
    values.state = category.state;
    if (row.itemsFrom) {
        for (const StorageItem& item : category.items)
            if (item.sizeBytes >= *row.itemsFrom) {
                ++values.count;
                values.bytes += item.sizeBytes;
            }
    } else {
        values.count = static_cast<std::int64_t>(category.items.size());
        // The category's own total is used here, not a sum of its items; while it is unset the row
        // can have a count and 0 bytes.
        values.bytes = category.sizeBytes.value_or(0);
    }
    switch (category.state.value()) {
    case ScanState::Case::idle: values.trailing = Trailing::analyse; break;
    case ScanState::Case::scanning: values.trailing = Trailing::scanning; break;
    // The count is the filtered one: a finished downloads scan whose items are all below 50 MB
    // shows as empty.
    case ScanState::Case::done: values.trailing = values.count > 0 ? Trailing::result : Trailing::empty; break;
    case ScanState::Case::hidden: values.trailing = Trailing::unavailable; break;
    case ScanState::Case::error: values.trailing = Trailing::error; break;
    }
    if (values.trailing == Trailing::result) values.resultText = resultText(values.count, values.bytes);
    return values;
}

}  // namespace StorageDiskCards
