// The first-generation storage page's top cards and deep scans on values: the figures and their fallbacks, the
// recoverable estimate, the verdict's strict thresholds, the narrative's sentences, the bar's segments, widths and
// legend, the wrapping layout, and each deep-scan row by state.

#include "Design/Lumeno.h"
#include "Storage/Views/StorageDiskCards.h"
#include "StorageFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using StorageFixtures::category;
using StorageFixtures::item;
namespace D = StorageDiskCards;
namespace Flow = StorageDiskCards::Flow;

namespace {
// Builds a sample without a reserved share: used is total minus free, so used + free is the whole
// volume. The values are unsigned, so free must not exceed total. For example disk(1000, 575) has
// 425 used.
DiskMetrics disk(std::uint64_t total, std::uint64_t free)
{
    DiskMetrics d;
    d.totalBytes = total;
    d.freeBytes = free;
    d.usedBytes = total - free;
    return d;
}

// An area of the breakdown; std::nullopt as bytes stands for one not measured yet, which differs
// from a measured 0. The colour matters only to the segment and legend tests, so the others leave
// the default.
StorageBreakdown::Item area(const std::string& id, const QString& label, std::optional<std::int64_t> bytes,
                            std::uint32_t color = OrvanelColors::vCWarn)
{
    return {id, label, std::nullopt, color, bytes};
}

// Goes through figures() as the card does, so the sentences are checked together with the
// percentages they quote.
QString body(const DiskMetrics& d, std::int64_t recoverable, const std::optional<StorageBreakdown::Item>& top = {})
{
    return D::narrativeBody(D::figures(d), recoverable, top);
}

// A decimal terabyte. Sizes are counted in powers of ten, and it reads "1000 Go" in the sentences
// below.
constexpr std::uint64_t kTera = 1'000'000'000'000;
}  // namespace

// Goes from no sample, to a sample with a zero total, to an ordinary disk, to one where the file
// system keeps a share for itself. The percentages must stay defined in each of them.
TEST(StorageDiskCards, FiguresAndTheirFallbacks)
{
    // No sample at all gives 0 % used and 100 % free. cardTotal is 1 rather than 0, so that widths
    // can be divided by it.
    const D::Figures none = D::figures(std::nullopt);
    EXPECT_FALSE(none.present);
    EXPECT_EQ(none.total, 0u);
    EXPECT_EQ(none.cardTotal, 1) << "the bar is drawn against one byte";
    EXPECT_EQ(none.cardUsed, 0);
    EXPECT_EQ(none.cardFree, 0);
    EXPECT_EQ(none.usedPercent, 0);
    EXPECT_EQ(none.freePercent, 100);

    const D::Figures zero = D::figures(disk(0, 0));
    // A sample with a zero total still counts as present; only its percentages take the fallback
    // values.
    EXPECT_TRUE(zero.present);
    EXPECT_EQ(zero.usedPercent, 0) << "no division by a zero total";
    EXPECT_EQ(zero.freePercent, 100);
    // The total decides before the percentage does: 100 % free with a zero total is "en cours",
    // whereas the same 100 % of a real disk reads "Ton stockage respire."
    EXPECT_EQ(D::title(zero.freePercent, zero.total), u"Analyse du stockage en cours…"_s);

    const D::Figures half = D::figures(disk(1000, 575));
    // 425 of 1000 is 42.5 %. The exact value is kept for comparisons and only the shown one is a
    // whole number, 43.
    EXPECT_DOUBLE_EQ(half.usedPercent, 42.5);
    EXPECT_EQ(half.shownUsedPercent, 43);
    // The way back from the free share meets the same half: 100 - 57.5 is 42.5, which rounds away
    // from zero to 43, so the two figures agree.
    EXPECT_EQ(D::roundHalfAway(100 - half.freePercent), 43);

    // This system's /: 23 Go used, 80 Go available, 168 Go kept by the file system. The share and the bar are of
    // the 103 Go a user can fill, as df counts them (23 %), not of the whole volume (9 %).
    DiskMetrics reserved;
    // Filled by hand because disk() sets used to total - free and so leaves nothing reserved. Here
    // used + free is 102,745,280,512, and the 167,807,893,504 left of the total are the reserved
    // bytes.
    reserved.totalBytes = 270'553'174'016;
    reserved.usedBytes = 23'195'803'648;
    reserved.freeBytes = 79'549'476'864;
    const D::Figures df = D::figures(reserved);
    // 23,195,803,648 of 102,745,280,512 is about 22.6 %, shown as 23.
    EXPECT_EQ(df.shownUsedPercent, 23);
    EXPECT_EQ(df.reserved, 167'807'893'504u);
    EXPECT_EQ(df.cardTotal, 102'745'280'512) << "the bar is drawn against used + free";
    // The reserved share is named inside the parentheses only when there is one; the sentences of
    // disk() samples further down have no such part.
    EXPECT_EQ(D::narrativeBody(df, 0, {}), u"Il te reste 80 Go libres sur 271 Go (23 % utilisés ; 168 Go réservés au "
                                           u"système de fichiers). Aucun nettoyage urgent."_s);
}

// The limit is inclusive and applies to each entry by itself, so many small entries add nothing.
// The first argument is added whatever its size: 7 + 100,000,000 + 300,000,000 gives 400,000,007,
// with 99,999,999 left out.
TEST(StorageDiskCards, TheRecoverableEstimateCountsEntriesFrom100MB)
{
    const auto entry = [](std::int64_t size) { return StorageToDo::Item{.size = size}; };
    EXPECT_EQ(D::recoverableEstimate(0, {entry(99'999'999)}), 0);
    EXPECT_EQ(D::recoverableEstimate(0, {entry(100'000'000)}), 100'000'000);
    EXPECT_EQ(D::recoverableEstimate(7, {entry(99'999'999), entry(100'000'000), entry(300'000'000)}), 400'000'007);
}

// The limits are "below 10" and "below 25": 9.99 is critical while 10 only warns, and 24.99 warns
// while 25 is fine. Symbol, colour and title are checked on the same values, so they must change
// at the same points.
TEST(StorageDiskCards, TheVerdictsThresholdsAreStrict)
{
    struct Case {
        double freePercent;
        QString symbol;
        std::uint32_t color;
        QString title;
    };
    const Case cases[] = {
        {9.99, u"exclamationmark.triangle.fill"_s, OrvanelColors::vCCrit, u"Ton disque est presque plein."_s},
        {10, u"exclamationmark.circle.fill"_s, OrvanelColors::vCWarn, u"Ton disque commence à se remplir."_s},
        {24.99, u"exclamationmark.circle.fill"_s, OrvanelColors::vCWarn, u"Ton disque commence à se remplir."_s},
        {25, u"checkmark.circle.fill"_s, OrvanelColors::vCOk, u"Ton stockage respire."_s},
        {100, u"checkmark.circle.fill"_s, OrvanelColors::vCOk, u"Ton stockage respire."_s},
    };
    for (const Case& c : cases) {
        const D::Verdict v = D::verdict(c.freePercent);
        EXPECT_EQ(v.symbol, c.symbol) << c.freePercent;
        EXPECT_EQ(v.color, c.color) << c.freePercent;
        // A total other than zero is passed, or each title would be the one of an analysis still
        // running.
        EXPECT_EQ(D::title(c.freePercent, kTera), c.title) << c.freePercent;
    }
}

// The card names the disk the home volume lies on by what it is: a spinning disk is no SSD.
TEST(StorageDiskCards, TheDiskIsNamedByItsKind)
{
    EXPECT_EQ(D::diskLabel(DiskKind::solidState), u"SSD de l’ordinateur"_s);
    EXPECT_EQ(D::diskLabel(DiskKind::rotational), u"Disque dur de l’ordinateur"_s);
    // An unknown kind gets the plain word, which claims neither of the two others.
    EXPECT_EQ(D::diskLabel(DiskKind::unknown), u"Disque de l’ordinateur"_s);
}

// The text is put together from the figures, the largest area if it is big enough, and a closing
// sentence chosen by the recoverable bytes and the state of the disk. Each row sits on or next to
// one of these limits.
TEST(StorageDiskCards, NarrativeSentences)
{
    const DiskMetrics nearlyFull = disk(kTera, 99'000'000'000);                        // 9.9 % free
    // The used share is 90.1 %, and the text says 91: the shown percentage is rounded up, not to
    // the nearest.
    const QString first = u"Il te reste 99 Go libres sur 1000 Go (91 % utilisés)."_s;  // 90.1, rounded up as df
    // One sample with what is known about it. An empty "top" means that no largest area is known;
    // a "top" without bytes is one not measured yet, and both leave its sentence out.
    struct Case {
        DiskMetrics disk;
        std::int64_t recoverable;
        std::optional<StorageBreakdown::Item> top;
        QString expected;
    };
    // On the nearly full disk, under 100,000,000 recoverable bytes advise archiving, from there
    // the amount is named, and from 1,000,000,000 the text also points to « À faire ». The unit is
    // chosen before rounding, so 999,999,999 reads "1000 Mo" and not "1,0 Go". The largest area is
    // named from 5,000,000,000 bytes on. On the tiny disk the sizes round to 0,0 Go while the
    // percentage still holds.
    const Case cases[] = {
        {nearlyFull,
         99'999'999,
         {},
         first + u" Aucun nettoyage automatique ne suffira — pense à archiver des fichiers."_s},
        {nearlyFull, 100'000'000, {}, first + u" 100 Mo peuvent être libérés sans risque."_s},
        {nearlyFull, 999'999'999, {}, first + u" 1000 Mo peuvent être libérés sans risque."_s},
        {nearlyFull,
         1'000'000'000,
         {},
         first + u" 1,0 Go peuvent être libérés sans risque — voir « À faire » ci-dessous."_s},
        {disk(kTera, 500'000'000'000), 0, area("docs", u"Documents & Bureau"_s, 4'999'999'999),
         u"Il te reste 500 Go libres sur 1000 Go (50 % utilisés). Aucun nettoyage urgent."_s},
        {disk(kTera, 500'000'000'000), 0, area("docs", u"Documents & Bureau"_s, 5'000'000'000),
         u"Il te reste 500 Go libres sur 1000 Go (50 % utilisés). Documents & Bureau occupe 5,0 Go — c'est le "
         u"plus gros poste. Aucun nettoyage urgent."_s},
        {disk(kTera, 500'000'000'000), 0, area("docs", u"Documents & Bureau"_s, std::nullopt),
         u"Il te reste 500 Go libres sur 1000 Go (50 % utilisés). Aucun nettoyage urgent."_s},
        {disk(1000, 575), 0, {}, u"Il te reste 0,0 Go libres sur 0,0 Go (43 % utilisés). Aucun nettoyage urgent."_s},
    };
    for (const Case& c : cases) EXPECT_EQ(body(c.disk, c.recoverable, c.top), c.expected) << c.expected.toStdString();

    // Without figures, or with a zero total, whatever else is known.
    const QString checking = u"Orvanel vérifie l'espace disponible sur ton disque."_s;
    // A large recoverable amount and a measured area are passed on purpose: neither may add a
    // sentence while the size of the disk is unknown.
    EXPECT_EQ(D::narrativeBody(D::figures(std::nullopt), 5'000'000'000, area("docs", u"Documents"_s, 9'000'000'000)),
              checking);
    EXPECT_EQ(body(disk(0, 0), 0), checking);
}

// Follows one breakdown through both steps: areas become bar segments, then the segments used
// become legend items.
TEST(StorageDiskCards, SegmentsAndLegend)
{
    // One area of each sort: measured, unmeasured, measured as empty, measured again. Only the
    // first and the last can give a segment, and they keep this order.
    const std::vector<StorageBreakdown::Item> breakdown = {
        area("apps", u"Applications"_s, 10, OrvanelColors::vCViolet),
        area("docs", u"Documents"_s, std::nullopt),
        area("media", u"Médias"_s, 0, OrvanelColors::vCOk),
        area("downloads", u"Téléchargements"_s, 30),
    };
    const std::vector<D::Segment> withOther = D::segments(breakdown, 5);
    ASSERT_EQ(withOther.size(), 3u) << "unmeasured and empty areas give none";
    EXPECT_EQ(withOther[0], (D::Segment{"apps", OrvanelColors::vCViolet, 10}));
    EXPECT_EQ(withOther[1].id, "downloads");
    // The remainder always comes after the areas, in the muted colour and under the id "other".
    EXPECT_EQ(withOther[2], (D::Segment{"other", OrvanelColors::vCMuted, 5}));

    // Known sizes above the used bytes: the remainder is 0, so no "other".
    const std::int64_t other = StorageBreakdown::otherBytes(disk(100, 80), breakdown);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(D::segments(breakdown, other).size(), 2u);

    std::vector<D::Segment> used = withOther;
    // This id has no area in the breakdown. Its legend item falls back to the id itself as label,
    // instead of being dropped or left blank.
    used.push_back({"mystery", 0x123456, 2});
    const std::vector<D::LegendItem> legend = D::legendItems(used, breakdown, 40);
    std::vector<QString> labels;
    for (const D::LegendItem& i : legend) labels.push_back(i.label);
    EXPECT_EQ(labels, (std::vector<QString>{u"Applications"_s, u"Téléchargements"_s, u"Autres / Système"_s,
                                            u"mystery"_s, u"Libre"_s}));
    // The free space is no segment of the bar's list; the legend adds it last, from its own
    // argument.
    EXPECT_EQ(legend.back(), (D::LegendItem{u"Libre"_s, OrvanelColors::vCBorder, 40}));
    EXPECT_EQ(legend[2].bytes, 5);
    EXPECT_EQ(D::legendItems(used, breakdown, 0).size(), 4u) << "nothing free: no \"Libre\"";
}

// Each expected pair is a left edge and a width. Segments lie 1 apart, are at least 2 wide and
// never pass the end of the bar.
TEST(StorageDiskCards, SegmentWidths)
{
    using S = D::Span;
    struct Case {
        const char* what;
        std::vector<std::int64_t> bytes;
        std::int64_t total;
        double width;
        std::vector<S> expected;
    };
    // In the second row 25 of 100 on a width of 200 gives 50, so the next starts at 51 and is 100
    // wide. In the third, 60 is cut to the 49 left after 51, but the position moves on by the full
    // 60: the last starts at 51 + 60 + 1 = 112, beyond the bar, with width 0. With a total of 1,
    // the 7 bytes would be 2100 wide and are cut to 300.
    const Case cases[] = {
        {"a few bytes still 2 wide", {3}, 1'000'000'000'000, 300, {{0, 2}}},
        {"1 apart, in proportion", {25, 50}, 100, 200, {{0, 50}, {51, 100}}},
        {"cut at the end", {50, 60, 10}, 100, 100, {{0, 50}, {51, 49}, {112, 0}}},
        {"no figures: a one-byte total, any segment spans the bar", {7}, 1, 300, {{0, 300}}},
        {"a zero total counts as one byte", {1}, 0, 80, {{0, 80}}},
    };
    for (const Case& c : cases) {
        std::vector<D::Segment> segments;
        for (const std::int64_t b : c.bytes) segments.push_back({"x", 0, b});
        EXPECT_EQ(D::segmentSpans(segments, c.total, c.width), c.expected) << c.what;
    }
}

TEST(StorageDiskCards, FlowLayoutSizeAndPlacement)
{
    using Sz = Flow::Size;
    using P = Flow::Point;
    struct Case {
        const char* what;
        std::vector<Sz> items;
        double left, top, width;
        std::vector<P> placed;
        Sz size;
    };
    // For the wrapped row: the second item would end at 50 + 12 + 60 = 122, past 120, so it starts
    // a line at 10 + 4 = 14. The third then begins at 60 + 12 = 72 and ends at 112, which fits.
    // The height is 14 + 12 = 26, the tallest item of the last line counting. The width reported
    // is the one offered, even when an item is wider.
    const Case cases[] = {
        {"one line", {{30, 10}, {40, 12}}, 0, 0, 200, {{0, 0}, {42, 0}}, {200, 12}},
        {"wraps 4 apart, each line from the left edge",
         {{50, 10}, {60, 12}, {40, 8}},
         0,
         0,
         120,
         {{0, 0}, {0, 14}, {72, 14}},
         {120, 26}},
        {"the same in bounds away from the origin",
         {{50, 10}, {60, 12}, {40, 8}},
         10,
         5,
         120,
         {{10, 5}, {10, 19}, {82, 19}},
         {120, 26}},
        {"a wider item alone on its line, unshrunk",
         {{30, 10}, {200, 10}, {30, 10}},
         0,
         0,
         100,
         {{0, 0}, {0, 14}, {0, 28}},
         {100, 38}},
        {"a first item wider than the width starts no empty line", {{200, 10}}, 0, 0, 100, {{0, 0}}, {100, 10}},
        {"an item ending exactly at the edge stays", {{50, 10}, {38, 10}}, 0, 0, 100, {{0, 0}, {62, 0}}, {100, 10}},
        {"no items", {}, 0, 0, 100, {}, {100, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Flow::place(c.items, c.left, c.top, c.width, 12, 4), c.placed) << c.what;
        // The size takes no origin, so the row placed at 10, 5 must give the same 120 by 26 as the
        // one at 0, 0.
        EXPECT_EQ(Flow::size(c.items, c.width, 12, 4), c.size) << c.what;
    }
    // No width offered: one line, whose width keeps one trailing spacing.
    EXPECT_EQ(Flow::size({{50, 10}, {60, 12}, {40, 8}}, std::nullopt, 12, 4), (Sz{186, 12}));
    EXPECT_EQ(Flow::size({}, std::nullopt, 12, 4), (Sz{0, 0}));
}

// First the fixed rows, then what each one shows at its end for every state of its category.
TEST(StorageDiskCards, DeepScanRows)
{
    const std::vector<D::DeepScanRow> rows = D::deepScanRows(u"~/Téléchargements"_s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, K::largeFiles);
    EXPECT_EQ(rows[0].icon, u"doc.fill"_s);
    EXPECT_EQ(rows[1].kind, K::duplicates);
    EXPECT_EQ(rows[1].icon, u"doc.on.doc.fill"_s);
    EXPECT_EQ(rows[2].kind, K::downloads);
    EXPECT_EQ(rows[2].label, u"Téléchargements volumineux"_s);
    EXPECT_EQ(rows[2].detail, u"Éléments > 50 Mo dans ~/Téléchargements"_s);
    // References into "rows", which the cases below use as well; the vector must not change while
    // they are in use.
    const D::DeepScanRow& large = rows[0];
    const D::DeepScanRow& downloads = rows[2];

    struct Case {
        // "trailing" is what the row's end shows. Count, bytes and result are filled only for
        // Trailing::result; the other outcomes leave them at 0 and empty.
        const char* what;
        const D::DeepScanRow& row;
        std::optional<StorageCategory> category;  // none: missing from the engine's categories
        D::Trailing trailing;
        std::int64_t count, bytes;
        QString result;
    };
    // Enough items for a four-digit count, to see that "1234" is written without a thousands
    // separator.
    std::vector<StorageItem> many;
    for (int i = 0; i < 1234; ++i) many.push_back(item("/h/f" + std::to_string(i), 1'000'000));
    // A finished scan without items is "empty", not a result of 0. Without a size the bytes stay
    // 0, although the two items hold 5 and 6. The downloads row does not use its category's size:
    // it drops items under 50,000,000 and adds up the rest, so 50,000,000 + 70,000,000 gives 120
    // Mo where the category says 900,000,000.
    const Case cases[] = {
        {"missing kind", large, std::nullopt, D::Trailing::analyse, 0, 0, {}},
        {"idle", large, category(K::largeFiles, ScanState::idle()), D::Trailing::analyse, 0, 0, {}},
        {"scanning", large, category(K::largeFiles, ScanState::scanning()), D::Trailing::scanning, 0, 0, {}},
        {"done without a size", large,
         category(K::largeFiles, ScanState::done(), std::nullopt, {item("/h/a", 5), item("/h/b", 6)}),
         D::Trailing::result, 2, 0, u"2 · 0 o"_s},
        {"1234 items, no separator", large, category(K::largeFiles, ScanState::done(), 1'234'000'000, many),
         D::Trailing::result, 1234, 1'234'000'000, u"1234 · 1,2 Go"_s},
        {"done without items", large, category(K::largeFiles, ScanState::done(), 0), D::Trailing::empty, 0, 0, {}},
        {"hidden", large, category(K::largeFiles, ScanState::hidden()), D::Trailing::unavailable, 0, 0, {}},
        {"error", large, category(K::largeFiles, ScanState::error(u"<b>refusé</b>"_s)), D::Trailing::error, 0, 0, {}},
        {"downloads counts what it keeps, 50,000,000 included", downloads,
         category(K::downloads, ScanState::done(), 900'000'000,
                  {item("/d/a", 49'999'999), item("/d/b", 50'000'000), item("/d/c", 70'000'000)}),
         D::Trailing::result, 2, 120'000'000, u"2 · 120 Mo"_s},
        {"downloads under 50 MB only: none kept",
         downloads,
         category(K::downloads, ScanState::done(), 80'000'000, {item("/d/a", 49'999'999), item("/d/b", 10)}),
         D::Trailing::empty,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        StorageBreakdown::Categories categories;
        // For the "missing kind" case the map stays empty, which must read the same as a category
        // never scanned.
        if (c.category) categories[c.category->kind] = *c.category;
        const D::DeepScanValues v = D::deepScanValues(c.row, categories);
        EXPECT_EQ(v.trailing, c.trailing) << c.what;
        EXPECT_EQ(v.count, c.count) << c.what;
        EXPECT_EQ(v.bytes, c.bytes) << c.what;
        EXPECT_EQ(v.resultText, c.result) << c.what;
    }
    StorageBreakdown::Categories failed{{K::largeFiles, category(K::largeFiles, ScanState::error(u"refusé"_s))}};
    // The values carry the state along, so the row can show the reason of a failure although
    // resultText is empty.
    EXPECT_EQ(D::deepScanValues(large, failed).state.message(), u"refusé"_s);
    EXPECT_EQ(D::deepScanRows({})[2].detail, u"Éléments > 50 Mo"_s) << "no download folder: no place named";
}
