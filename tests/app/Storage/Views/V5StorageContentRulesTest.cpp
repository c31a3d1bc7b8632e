// The storage page's content rules over hand-made presentations: bands of the disk rule, named total, readouts,
// status-bar context, question, badges, rescan button, layout and blind-spot note, and the explorer's pending id.

#include "Storage/Views/V5StorageContentRules.h"
#include "Storage/Views/V5StorageSheets.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using K = StorageCategoryKind;
using P = V5StoragePresentation;
namespace R = V5StorageContentRules;

namespace {

// build() uses this one instant both as the last scan date and as now, so a presentation's scan is
// zero seconds old and nothing depends on the wall clock.
const Date kNow = Date(800'000'000);

// The three amounts are given separately and none is derived, so a case can describe space that is
// neither used nor free: 5000 total with 2000 used and 2500 free leaves 500 over.
DiskMetrics disk(std::uint64_t total, std::uint64_t used, std::uint64_t free)
{
    DiskMetrics d;
    d.totalBytes = total;
    d.usedBytes = used;
    d.freeBytes = free;
    return d;
}

// The defaults give full disk access and no running scan, so a test names only what it changes. A
// last scan date is set even when there is no disk sample, and the categories are moved into a
// shared constant map.
P build(std::optional<DiskMetrics> sample, std::map<std::string, std::int64_t> families = {},
        P::Categories categories = {}, bool fullDiskAccess = true, bool isScanning = false)
{
    return P(P::Inputs{.disk = sample,
                       .categories = std::make_shared<const P::Categories>(std::move(categories)),
                       .isScanning = isScanning,
                       .lastScanDate = kNow,
                       .families = std::move(families),
                       .fullDiskAccess = fullDiskAccess,
                       .now = kNow});
}

// Only the state and the size differ from a fresh category and no item is added, so an amount
// expected from such a category has to come from sizeBytes.
StorageCategory done(K kind, std::int64_t size)
{
    StorageCategory c = StorageCategory::fresh(kind);
    c.state = ScanState::done();
    c.sizeBytes = size;
    return c;
}

// The part of a band that the table can state in one row. Label, tone, parts and kinds are left
// out and checked on the real band. The defaulted comparison covers all five fields, and the
// stream operator lets a failed comparison print readable bands, such as "media:1200/600 #0" or
// "unnamed:1500/- unnamed #0".
struct BandView {
    QString id;
    std::int64_t bytes;
    // Present only where the named families add up to more than a used space above zero, and
    // printed as "-" otherwise. The measured bytes stay as they are beside it.
    std::optional<std::int64_t> drawn;
    bool unnamed;
    // Counted from 0 among the named bands in their drawn order. The unnamed rest does not
    // continue that count: after three named bands it has 0 again.
    int rang;
    friend bool operator==(const BandView&, const BandView&) = default;
    friend std::ostream& operator<<(std::ostream& out, const BandView& b)
    {
        return out << b.id.toStdString() << ':' << b.bytes << '/' << (b.drawn ? std::to_string(*b.drawn) : "-")
                   << (b.unnamed ? " unnamed" : "") << " #" << b.rang;
    }
};

// Keeps the order of the bands, because that order is part of what the table checks. Every kind
// other than named becomes the same unnamed flag.
std::vector<BandView> view(const std::vector<V5StorageBand>& bands)
{
    std::vector<BandView> out;
    for (const V5StorageBand& b : bands)
        out.push_back({b.id, b.bytes, b.drawnBytes, b.kind != V5StorageBand::Kind::named, b.rang});
    return out;
}

struct BandCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    std::optional<DiskMetrics> sample;
    std::map<std::string, std::int64_t> families;
    std::vector<BandView> bands;
};

// Without a sample, or with a total of zero, there is no band even if families are measured.
// Families of 800 and 1200 against 1000 used are scaled by 1000 / 2000, which gives 400 and 600.
// At exactly 2000 used nothing is scaled and no rest is left, and with 0 used the scaling is
// skipped. In the truncated case the drawn sizes add up to 999, one less than the used 1000, since
// the fractions are dropped and not handed out again.
const BandCase kBandCases[] = {
    {"noSample", std::nullopt, {{"docs", 800}}, {}},
    {"totalZero", disk(0, 1000, 0), {{"docs", 800}}, {}},
    {"familiesAboveUsed",
     disk(5000, 1000, 4000),
     {{"docs", 800}, {"media", 1200}},
     {{u"media"_s, 1200, 600, false, 0}, {u"docs"_s, 800, 400, false, 1}}},
    {"familiesEqualUsed",
     disk(5000, 2000, 3000),
     {{"docs", 800}, {"media", 1200}},
     {{u"media"_s, 1200, std::nullopt, false, 0}, {u"docs"_s, 800, std::nullopt, false, 1}}},
    {"noUsedSpace", disk(5000, 0, 5000), {{"docs", 800}}, {{u"docs"_s, 800, std::nullopt, false, 0}}},
    {"equalSizesKeepFamilyOrder",
     disk(5000, 3000, 2000),
     {{"docs", 500}, {"media", 500}, {"apps", 500}},
     // The families' own order: media, docs, apps.
     {{u"media"_s, 500, std::nullopt, false, 0},
      {u"docs"_s, 500, std::nullopt, false, 1},
      {u"apps"_s, 500, std::nullopt, false, 2},
      {u"unnamed"_s, 1500, std::nullopt, true, 0}}},
    {"nothingMeasured", disk(5000, 3000, 2000), {}, {{u"unnamed"_s, 3000, std::nullopt, true, 0}}},
    {"emptyFamiliesLeftOut",
     disk(5000, 3000, 2000),
     {{"docs", 0}, {"tools", 2999}},
     {{u"tools"_s, 2999, std::nullopt, false, 0}, {u"unnamed"_s, 1, std::nullopt, true, 0}}},
    // 500 kept for root: neither used nor free, so no band of what the used space is made of.
    {"theFileSystemsReserveIsNoPartOfTheUsed",
     disk(5000, 2000, 2500),
     {{"docs", 1500}},
     {{u"docs"_s, 1500, std::nullopt, false, 0}, {u"unnamed"_s, 500, std::nullopt, true, 0}}},
    // The ratio first, then the product, truncated toward zero: 1000 ÷ 3 × 1 = 333.33… gives 333.
    {"drawnTruncated",
     disk(9000, 1000, 8000),
     {{"docs", 1}, {"media", 1}, {"apps", 1}, {"tools", 2997}},
     {{u"tools"_s, 2997, 999, false, 0},
      {u"media"_s, 1, 0, false, 1},
      {u"docs"_s, 1, 0, false, 2},
      {u"apps"_s, 1, 0, false, 3}}},
};

class StorageContentBands : public testing::TestWithParam<BandCase> {};

TEST_P(StorageContentBands, NamedLargestFirstThenTheRest)
{
    const BandCase& c = GetParam();
    const std::vector<V5StorageBand> bands = R::bands(build(c.sample, c.families));
    // Compares length, order and values in one go, so a missing, extra or misplaced band fails
    // here. The loop below then reads the original bands for the two fields that the view drops.
    EXPECT_EQ(view(bands), c.bands);
    for (const V5StorageBand& b : bands) {
        // Named bands share the page's tone and the rest has none, so a drawing of the bands must
        // cope with a band that has no tone.
        if (b.kind == V5StorageBand::Kind::named) {
            EXPECT_EQ(b.tone, R::kPageTone);
        } else {
            EXPECT_EQ(b.label, u"Non détaillé"_s);
            EXPECT_FALSE(b.tone);
        }
    }
}

// The generator puts the case name into the test name. Without it GoogleTest would number the
// cases, and a failure would have to be looked up by its position in the table.
INSTANTIATE_TEST_SUITE_P(Cases, StorageContentBands, testing::ValuesIn(kBandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StorageContentRules, BandsCarryTheFamilyLabelPartsAndKinds)
{
    // Built directly because build() takes neither parts nor kinds. All three maps use the key
    // "media", which is how the parts and kinds find their band. Used 1000 less the 400 of media
    // leaves 600 for the second band.
    P p(P::Inputs{.disk = disk(5000, 1000, 4000),
                  .families = {{"media", 400}},
                  .familyParts = {{"media", {{"Vidéos", 400, "/h/Vidéos", true}}}},
                  .familyKinds = {{"media", {{StorageFileKind::video, 400, 2}}}},
                  .now = kNow});
    const std::vector<V5StorageBand> bands = R::bands(p);
    // An assertion and not an expectation, because the lines below index both bands and a shorter
    // vector would be read past its end.
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].label, u"Photos, vidéos, musique"_s);
    EXPECT_EQ(bands[0].parts.size(), 1u);
    EXPECT_EQ(bands[0].kinds.size(), 1u);
    EXPECT_EQ(bands[1].bytes, 600);
}

// An unknown amount and a zero are kept apart. With no sample, the named and free readouts carry
// false, a dash and no unit, while the recoverable one carries true and "0 Ko", since it is summed
// from categories and does not need the disk.
TEST(StorageContentRules, NamedTotalAndReadouts)
{
    const P none = build(std::nullopt);
    EXPECT_FALSE(R::namedTotal(none));
    EXPECT_EQ(R::namedReadout(none), (R::Readout{false, u"—"_s, QString(), u"nommés par Orvanel"_s}));
    EXPECT_EQ(R::freeReadout(none), (R::Readout{false, u"—"_s, QString(), u"libres"_s}));
    EXPECT_EQ(R::recoverableReadout(none), (R::Readout{true, u"0"_s, u"Ko"_s, u"récupérables"_s}));
    EXPECT_FALSE(R::pageContext(none));

    // Access is passed as false, and that is what turns "récupérables" into "récupérables au
    // moins": the 2,4 Go is then a lower bound. The named total is the plain sum of the families,
    // 5 + 0 = 5.
    const P p = build(disk(494'000'000'000, 374'000'000'000, 120'000'000'000), {{"docs", 5}, {"apps", 0}},
                      {{K::appCaches, done(K::appCaches, 2'400'000'000)}}, false);
    EXPECT_EQ(R::namedTotal(p), 5);
    EXPECT_EQ(R::freeReadout(p), (R::Readout{true, u"120"_s, u"Go"_s, u"libres sur 494 Go"_s}));
    EXPECT_EQ(R::recoverableReadout(p), (R::Readout{true, u"2,4"_s, u"Go"_s, u"récupérables au moins"_s}));
    EXPECT_EQ(R::pageContext(p), u"120 Go libres sur 494 Go"_s);
}

// The order of precedence matters: a nearly full disk comes first, then a measured "home-other",
// then the general question.
TEST(StorageContentRules, Question)
{
    const std::string homeOther = "home-other";
    // Critical with a measured "home-other": still the full disk.
    EXPECT_EQ(R::question(build(disk(100, 96, 4), {{homeOther, 50}}, {{K::appCaches, done(K::appCaches, 1)}})),
              u"Mon disque est presque plein. Qu’est-ce que je peux libérer sans rien perdre ?"_s);
    // A single byte in "home-other" is enough to change the question.
    EXPECT_EQ(R::question(build(disk(1000, 100, 900), {{homeOther, 1}})),
              u"Que contiennent mes autres dossiers, et qu’est-ce qui est vraiment récupérable ?"_s);
    // A family measured at zero counts like one that was not measured, so this falls through to
    // the same question as the presentation without sample below.
    EXPECT_EQ(R::question(build(disk(1000, 100, 900), {{homeOther, 0}})),
              u"Qu’est-ce que je peux supprimer sans risque sur cet ordinateur ?"_s);
    EXPECT_EQ(R::question(build(std::nullopt)), u"Qu’est-ce que je peux supprimer sans risque sur cet ordinateur ?"_s);
}

TEST(StorageContentRules, BadgesRescanAndLayout)
{
    using S = V5StorageState;
    EXPECT_EQ(R::badge(S::scanning), (R::Badge{V5Status::info, u"relevé en cours"_s}));
    EXPECT_EQ(R::badge(S::partial), (R::Badge{V5Status::partial, u"relevé partiel"_s}));
    EXPECT_EQ(R::badge(S::clean), (R::Badge{V5Status::ok, u"rien à récupérer"_s}));
    EXPECT_EQ(R::badge(S::critical), (R::Badge{V5Status::critical, u"presque plein"_s}));
    EXPECT_FALSE(R::badge(S::firstScan));
    EXPECT_FALSE(R::badge(S::results));
    // Runs over the list of all states, so a state added to that list is checked too. Title and
    // enabling hang on the same condition: the button is off exactly when its title says that a
    // scan is running.
    for (S state : kAllV5StorageStates) {
        const bool scanning = state == S::scanning;
        EXPECT_EQ(R::rescanTitle(state), scanning ? u"Relevé en cours…"_s : u"Relever à nouveau"_s);
        EXPECT_EQ(R::rescanEnabled(state), !scanning);
    }
    // The first-scan layout wins over the flag, so both values of the flag give the same result.
    // The flag only chooses between explorer and scene once the state is another one.
    EXPECT_EQ(R::layout(S::firstScan, true), R::Layout::firstScan);
    EXPECT_EQ(R::layout(S::firstScan, false), R::Layout::firstScan);
    EXPECT_EQ(R::layout(S::results, true), R::Layout::explorer);
    EXPECT_EQ(R::layout(S::scanning, false), R::Layout::scene);
}

TEST(StorageContentRules, BlindSpotNote)
{
    // The category here is measured without error, so missing access alone is enough to bring up
    // the note about protected folders.
    const P access = build(disk(1000, 100, 900), {}, {{K::appCaches, done(K::appCaches, 1)}}, false);
    EXPECT_EQ(R::blindSpotTitle(access), u"Le relevé ne couvre pas tout le disque"_s);
    EXPECT_EQ(R::blindSpotText(access),
              u"Les dossiers protégés n’ont pas été mesurés. Ce qui est affiché reste exact ; "
              u"rien n’est estimé pour combler le reste."_s);
    StorageCategory failed = StorageCategory::fresh(K::downloads);
    failed.state = ScanState::error(u"refusé"_s);
    StorageCategory failedToo = StorageCategory::fresh(K::appCaches);
    failedToo.state = ScanState::error(u"refusé"_s);
    // Access is granted and two categories failed, so the note names them instead. The downloads
    // are listed first here but come second in the text, so its order does not follow this
    // initializer. The reason "refusé" is not part of the text.
    const P unreadable = build(disk(1000, 100, 900), {}, {{K::downloads, failed}, {K::appCaches, failedToo}});
    EXPECT_EQ(R::blindSpotTitle(unreadable), u"Ce qu’Orvanel n’a pas pu lire"_s);
    EXPECT_EQ(R::blindSpotText(unreadable), u"Caches applicatifs · Téléchargements"_s);
}

TEST(StorageContentRules, BrowsePendingTrashId)
{
    // The id is the number of items, a bar and the path of the first item. An empty choice still
    // has an id, with nothing after the bar, and the second path does not appear in the longer
    // one.
    EXPECT_EQ(V5BrowsePendingTrash{}.id(), u"0|"_s);
    StorageItem a;
    a.url = "/home/al/a.iso";
    StorageItem b;
    b.url = "/home/al/b";
    EXPECT_EQ((V5BrowsePendingTrash{{a, b}}).id(), u"2|/home/al/a.iso"_s);
}

}  // namespace

// ---- Confirmations --------------------------------------------------------------------------------------------

namespace sheets_test {

StorageItem sized(const std::string& path, std::int64_t bytes)
{
    StorageItem i;
    i.url = path;
    i.sizeBytes = bytes;
    return i;
}

// The state follows the size: done with one, idle without. Each item weighs one byte whatever the
// size, so a sheet that added up its items instead of reading the category's size would show a
// wrong amount.
P withTrash(int items, std::optional<std::int64_t> size)
{
    StorageCategory trash = StorageCategory::fresh(K::trash);
    trash.state = size ? ScanState::done() : ScanState::idle();
    trash.sizeBytes = size;
    for (int i = 0; i < items; ++i) trash.items.push_back(sized("/t/" + std::to_string(i), 1));
    return build(std::nullopt, {}, {{K::trash, trash}});
}

// Zero and one take the singular and two takes the plural. Units are decimal, so 3000 bytes read
// "3 Ko", and an unmeasured size reads "0 Ko" rather than a dash.
TEST(StorageSheets, EmptyTrashSubjects)
{
    const V5ConfirmationSheet one = V5StorageSheets::trashConfirmation(withTrash(1, 2'400'000'000));
    EXPECT_EQ(one.title, u"Vider définitivement la Corbeille ?"_s);
    EXPECT_EQ(one.subject, u"1 élément · 2,4 Go"_s);
    EXPECT_EQ(one.consequence,
              u"C’est le seul geste irréversible de cette page : Orvanel ne pourra pas les restaurer."_s);
    EXPECT_EQ(one.confirmLabel, u"Vider définitivement"_s);
    EXPECT_TRUE(one.isDestructive);
    EXPECT_EQ(V5StorageSheets::trashConfirmation(withTrash(2, 3'000)).subject, u"2 éléments · 3 Ko"_s);
    EXPECT_EQ(V5StorageSheets::trashConfirmation(withTrash(0, std::nullopt)).subject, u"0 élément · 0 Ko"_s);
}

// The texts are UTF-16 literals held by pointer, which keeps the table free of QString objects.
// The test converts them when it compares.
struct ReviewCase {
    const char* name;
    K kind;
    int items;
    const char16_t* title;
    const char16_t* subject;
    const char16_t* consequence;
    const char16_t* confirm;
    bool destructive;
};

// The kind decides the wording: trash and Docker images are destroyed directly, while downloads
// and large files go to the Trash and can be restored. The number of items decides the grammar,
// with "Il reste" for zero or one and "Ils restent" for two.
const ReviewCase kReviewCases[] = {
    {"trashThree", K::trash, 3, u"Supprimer définitivement ?", u"3 éléments · 3 Mo",
     u"Ce geste ne passe PAS par la Corbeille : il détruit directement, et Orvanel ne pourra rien restaurer.",
     u"Supprimer définitivement", true},
    {"imagesOne", K::dockerImages, 1, u"Supprimer définitivement ?", u"1 élément · 1 Mo",
     u"Ce geste ne passe PAS par la Corbeille : il détruit directement, et Orvanel ne pourra rien restaurer.",
     u"Supprimer définitivement", true},
    {"downloadsOne", K::downloads, 1, u"Mettre à la Corbeille ?", u"1 élément · 1 Mo",
     u"Il reste restaurable depuis la Corbeille tant qu’elle n’est pas vidée.", u"Mettre à la Corbeille", false},
    {"downloadsTwo", K::downloads, 2, u"Mettre à la Corbeille ?", u"2 éléments · 2 Mo",
     u"Ils restent restaurables depuis la Corbeille tant qu’elle n’est pas vidée.", u"Mettre à la Corbeille", false},
    {"emptySelection", K::largeFiles, 0, u"Mettre à la Corbeille ?", u"0 élément · 0 Ko",
     u"Il reste restaurable depuis la Corbeille tant qu’elle n’est pas vidée.", u"Mettre à la Corbeille", false},
};

class StorageReviewConfirmation : public testing::TestWithParam<ReviewCase> {};

TEST_P(StorageReviewConfirmation, Texts)
{
    const ReviewCase& c = GetParam();
    V5StoragePendingTrash pending{.kind = c.kind};
    // Each item weighs 1'000'000 bytes, so the amount in Mo equals the number of items: three
    // items read "3 éléments · 3 Mo".
    for (int i = 0; i < c.items; ++i) pending.items.push_back(sized("/h/" + std::to_string(i), 1'000'000));
    const V5ConfirmationSheet sheet = V5StorageSheets::reviewConfirmation(pending);
    EXPECT_EQ(sheet.title, QString::fromUtf16(c.title));
    EXPECT_EQ(sheet.subject, QString::fromUtf16(c.subject));
    EXPECT_EQ(sheet.consequence, QString::fromUtf16(c.consequence));
    EXPECT_EQ(sheet.confirmLabel, QString::fromUtf16(c.confirm));
    EXPECT_EQ(sheet.isDestructive, c.destructive);
    // The explorer's pending choice carries items but no kind, so it is compared only for a kind
    // that goes to the Trash. The whole sheets must be equal, flag included.
    if (c.kind == K::downloads) {
        V5BrowsePendingTrash browse{pending.items};
        EXPECT_EQ(V5StorageSheets::browseConfirmation(browse), sheet) << "the explorer's reads alike";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StorageReviewConfirmation, testing::ValuesIn(kReviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The countdown label still has its text at 0 seconds, and the verb agrees with the number of
// items that stayed behind.
TEST(StorageSheets, UndoTextsAndParentFolders)
{
    EXPECT_EQ(V5StorageSheets::undoLabel(5), u"Annuler · 5 s"_s);
    EXPECT_EQ(V5StorageSheets::undoLabel(0), u"Annuler · 0 s"_s);
    EXPECT_EQ(V5StorageSheets::incompleteUndoHeadline(), u"Annulation incomplète"_s);
    EXPECT_EQ(V5StorageSheets::incompleteUndoDetail(1), u"1 élément est resté dans la Corbeille"_s);
    EXPECT_EQ(V5StorageSheets::incompleteUndoDetail(2), u"2 éléments sont restés dans la Corbeille"_s);
    // One folder per path, in the same order and with repeats kept. The trailing slash of "/h/e/"
    // must not count as a level of its own: plain parent_path() would give "/h/e" there, not "/h".
    EXPECT_EQ(V5StorageSheets::parentFolders({"/h/d/a", "/h/d/b", "/h/e/"}),
              (std::vector<std::filesystem::path>{"/h/d", "/h/d", "/h"}));
}

}  // namespace sheets_test
