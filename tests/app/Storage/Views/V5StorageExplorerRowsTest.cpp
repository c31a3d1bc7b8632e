/*
 * Checks the functions that produce the texts, colours and fractions of a single explorer row, of
 * a family row and of the selection bar. They take a V5BrowseNode or plain numbers and return a
 * value, so the tests compare results directly. Only the subtitle test touches the disk, with
 * small files in a temporary folder. The tables also fix which fact wins when a row has several,
 * such as a lock, a known name and a date.
 */
#include "V5StorageExplorerRows.h"

#include "Design/V5/V5Tokens.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Qt::StringLiterals;

namespace {
namespace R = V5ExplorerRows;
using S = V5StorageSafety;
constexpr V5Tone kTone{0x6F6A21, 0xB5AD4C};

// Takes two packed RGB values, without alpha, and gives the contrast ratio of their luminances.
double contrast(std::uint32_t a, std::uint32_t b)
{
    return V5Color::contrastRatio(V5Color::relativeLuminance(a), V5Color::relativeLuminance(b));
}

TEST(StorageExplorerRows, SafetyColourAndChip)
{
    // The node is graded safe as well as locked, so the border colour expected next shows that the
    // lock wins.
    const V5BrowseNode locked{.name = u"x"_s, .safety = S::safe, .locked = true};
    EXPECT_EQ(R::safetyColour(locked, kTone), V5Tokens::controlBorder);
    EXPECT_EQ(R::safetyColour({.safety = S::safe}, kTone), V5Color::dyn(0x006744, 0x51D79C));
    // A tone different from kTone shows that the review colour comes from the argument and not
    // from a constant.
    EXPECT_EQ(R::safetyColour({.safety = S::review}, V5Tone{0x112233, 0x445566}), V5Color::dyn(0x112233, 0x445566));
    EXPECT_EQ(R::safetyColour({.safety = S::delicate}, kTone), V5Color::dyn(0xDD8A13, 0xF3A627));

    // When a lock is given, the chip names who holds the row and the safe grade passed along is
    // ignored. The colours turn neutral too: ink2 for the text and the same ink at 10 % behind it.
    const R::Chip guarded = R::chip(S::safe, StorageLock::folderNotWritable);
    EXPECT_EQ(guarded.text, u"Gardé par Linux"_s);
    EXPECT_EQ(R::chip(S::safe, StorageLock::productOwn).text, u"Gardé par Orvanel"_s);
    EXPECT_EQ(guarded.textColour, V5Tokens::ink2);
    EXPECT_EQ(guarded.background, V5Color::dyn(V5Tokens::ink2.light, 0.1, V5Tokens::ink2.dark, 0.1));

    struct Case {
        S safety;
        const char* text;
        V5Tone pair;
    };
    const Case cases[] = {
        {S::safe, "Récupérable", {0x006744, 0x51D79C}},
        {S::review, "À examiner", {0x6F6A21, 0xB5AD4C}},
        {S::delicate, "À garder", {0xDD8A13, 0xF3A627}},
    };
    // The background is the grade's own pair at 15 % opacity, while the text may be a shifted
    // shade of it. The bound of 4.5 to 1 is the WCAG AA minimum for normal text, checked against a
    // light and a dark surface colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const R::Chip made = R::chip(c.safety, std::nullopt);
        EXPECT_EQ(made.text, QString::fromUtf8(c.text));
        EXPECT_EQ(made.background, V5Color::dyn(c.pair.light, 0.15, c.pair.dark, 0.15));
        // Each half readable on its own surface, even the amber that is not as given.
        EXPECT_GE(contrast(made.textColour.light, 0xF8F7F3), 4.5);
        EXPECT_GE(contrast(made.textColour.dark, 0x15181F), 4.5);
        EXPECT_EQ(made.textColour.lightAlpha, 1);
    }
    EXPECT_NE(R::chip(S::delicate, std::nullopt).textColour.light,
              0xDD8A13u);  // too light on the light surface as given
}

TEST(StorageExplorerRows, Subtitle)
{
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    // Binary mode writes the bytes unchanged. The returned full path goes into a node, so that the
    // node points to a file that really exists.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary) << bytes;
        return QString::fromStdString((root / name).string());
    };
    const QString pdf = write("rapport.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
    const QString code = write("main.c", "int main(void) { return 0; }\n");
    // The length is given because the first byte is zero: built from the bare literal, the string
    // would be empty.
    const QString blob = write("blob.bin", std::string("\x00\x01\x02\x03\xFF\xFE", 6));
    // Subtitle ages count from this instant: 3 * 86'400 seconds earlier reads as 3 days, 120
    // seconds earlier as 2 minutes, and the instant itself as just now.
    const Date now = Date(1'000'000);
    struct Case {
        const char* what;
        V5BrowseNode node;
        QString expected;
    };
    const Case cases[] = {
        {"locked",
         {.name = u"node_modules"_s, .isDirectory = true, .locked = true},
         u"Linux ne laisse aucune application y toucher"_s},
        {"another owner's",
         {.name = u"node_modules"_s, .isDirectory = true, .locked = true, .lock = StorageLock::otherOwner},
         u"Il appartient à un autre compte que le vôtre"_s},
        {"the machine's",
         {.name = u"cuda-13.0"_s, .isDirectory = true, .locked = true, .lock = StorageLock::machineWide},
         u"Il sert à toute la machine, hors de votre dossier"_s},
        {"a known name, date aside",
         {.name = u"node_modules"_s, .isDirectory = true, .modified = Date(0)},
         u"npm install le réinstalle à l’identique"_s},
        {"a package with a date",
         {.name = u"Outil.app"_s, .isDirectory = true, .modified = now, .bundle = true},
         u"dossier d’application · modifié à l’instant"_s},
        {"a package known by name",
         {.name = u"Photos Library.photoslibrary"_s, .isDirectory = true, .bundle = true},
         u"La photothèque : à gérer depuis Photos, jamais à la main"_s},
        {"a folder three days old",
         {.name = u"Projets"_s, .isDirectory = true, .modified = Date(1'000'000 - 3 * 86'400)},
         u"dossier · modifié il y a 3 j"_s},
        {"a document without date", {.name = u"rapport.pdf"_s, .path = pdf}, u"document"_s},
        {"code",
         {.name = u"main.c"_s, .path = code, .modified = Date(1'000'000 - 120)},
         u"fichier de code · modifié il y a 2 min"_s},
        {"data", {.name = u"blob.bin"_s, .path = blob}, u"fichier"_s},
    };
    // The reason for a lock comes first, even on a name with known advice such as node_modules.
    // Next comes the advice for a known name, which drops the date. Otherwise the subtitle is the
    // kind of item, followed by its age when it has a date. A locked node without a stated lock
    // gets the general sentence about Linux.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(R::sousTitre(c.node, now), c.expected);
    }
    EXPECT_EQ(R::kindWord(StorageFileKind::folder), u"dossier"_s);
    EXPECT_EQ(R::kindWord(StorageFileKind::audio), u"fichier audio"_s);
    EXPECT_EQ(R::kindWord(StorageFileKind::video), u"vidéo"_s);
}

TEST(StorageExplorerRows, ShareGaugeAndSize)
{
    struct Case {
        std::int64_t bytes;
        bool measured;
        std::int64_t level;
        const char* part;
        std::optional<double> fraction;
        const char* size;
    };
    const Case cases[] = {
        {3, true, 8, "38 % de Documents", 0.375, "3 o"},  // an exact half goes to the even neighbour
        {1, true, 8, "12 % de Documents", 0.125, "1 o"},
        {2'400'000'000, true, 4'800'000'000, "50 % de Documents", 0.5, "2,4 Go"},
        {500, true, 0, "part inconnue", 0.0, "500 o"},
        {500, true, -3, "part inconnue", 0.0, "500 o"},
        {0, false, 1000, "0 % de Documents", std::nullopt, "…"},
    };
    // Three outcomes must stay distinct. A level of 0 or less gives an unknown share and a gauge
    // of 0.0, with no division. An unmeasured row has no gauge value at all and an ellipsis for
    // its size. A measured row gives its true fraction, so 3 of 8 is 0.375 for the gauge while the
    // text rounds it to 38 %.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const V5BrowseNode node{.name = u"x"_s, .bytes = c.bytes, .measured = c.measured};
        EXPECT_EQ(R::part(node, c.level, u"Documents"_s), QString::fromUtf8(c.part));
        EXPECT_EQ(R::gaugeFraction(node, c.level), c.fraction);
        EXPECT_EQ(R::sizeText(node), QString::fromUtf8(c.size));
    }
    // A total of 0 yields 0 and not a division by zero.
    EXPECT_EQ(R::familyFraction(30, 0), 0);
    EXPECT_EQ(R::familyFraction(30, 120), 0.25);
    EXPECT_EQ(R::gaugeLabel(u"Vidéos"_s), u"Part de Vidéos"_s);
    EXPECT_EQ(R::openLabel(u"Vidéos"_s), u"Ouvrir Vidéos"_s);
    EXPECT_EQ(R::tickLabel({.name = u"a.iso"_s}), u"Cocher a.iso"_s);
}

TEST(StorageExplorerRows, FamilyRowAndSelectionBar)
{
    EXPECT_EQ(R::familyCount(0), u"on regarde…"_s);
    EXPECT_EQ(R::familyCount(1), u"1 élément"_s);
    EXPECT_EQ(R::familyCount(2), u"2 éléments"_s);
    EXPECT_EQ(R::swatchOpacity(0), 1);
    // A tolerance is used because the value is computed in floating point. The first swatch is
    // fully opaque and the one at index 6 is down to 0.34.
    EXPECT_NEAR(R::swatchOpacity(6), 0.34, 1e-12);
    EXPECT_EQ(R::thumbnailFolder({}), std::nullopt);
    // The result is the parent of the first part's path; the second part, under /x, has no
    // influence. Without parts there is no folder.
    EXPECT_EQ(R::thumbnailFolder({{"Vidéos", 10, "/home/al/Vidéos", true}, {"b", 1, "/x/b", true}}), u"/home/al"_s);
    // The parent of an entry directly under the root is the root itself, not an empty text.
    EXPECT_EQ(R::thumbnailFolder({{"opt", 10, "/opt", true}}), u"/"_s);

    // For one item both the noun and the participle are singular; for three, both take the plural.
    EXPECT_EQ(R::selectionCount(1, 2'400'000'000), u"1 élément coché · 2,4 Go"_s);
    EXPECT_EQ(R::selectionCount(3, 12'000'000'000), u"3 éléments cochés · 12 Go"_s);
    EXPECT_EQ(R::trashButton(12'000'000'000), u"Mettre 12 Go à la Corbeille"_s);
    EXPECT_EQ(R::selectionDetail(), u"Tout part à la Corbeille. Cinq secondes pour annuler."_s);
}

}  // namespace
