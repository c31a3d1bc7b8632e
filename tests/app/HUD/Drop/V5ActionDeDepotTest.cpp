// The drop zone's catalogue: which destinations a batch is offered, their rows, the context line, and the batch
// read from a drag's data over real files.

#include "V5ActionDeDepot.h"
#include "V5LotEnVol.h"

#include "Design/V5/V5Format.h"
#include "PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

using A = V5ActionDeDepot;
using V5Depot::Actions;

// Derives the extension from the name, in lower case and after the last dot: x.tar.gz gives gz.
// The dot must not come first, so .bashrc has none. A folder keeps its extension (doc.pdf gives
// pdf) but never has a size, whatever octets says.
V5FichierDepose fichier(const QString& nom, std::optional<std::int64_t> octets = 1000, bool dossier = false,
                        bool amovible = false)
{
    const qsizetype point = nom.lastIndexOf(u'.');
    return {nom, point > 0 ? nom.mid(point + 1).toLower() : QString(), dossier, amovible,
            dossier ? std::nullopt : octets};
}

// What a batch with at least one item is offered whatever it holds, in catalogue order. The order
// counts, because the tests compare whole vectors.
const Actions kSixToujours{A::etagere, A::airdrop, A::ouvrirAvec, A::copier, A::deplacer, A::corbeille};

// Puts the destinations specific to a batch ahead of the common ones. It cannot express ejecter,
// which falls between deplacer and corbeille, so that case is written out in full.
Actions plus(Actions debut, const Actions& fin)
{
    debut.insert(debut.end(), fin.begin(), fin.end());
    return debut;
}

}  // namespace

TEST(DropCatalogue, TheThirteenDestinationsInOrderWithTitlesGlyphsAndRawValues)
{
    struct Row {
        A action;
        const char16_t* raw;
        const char16_t* titre;
        V5Icon glyphe;
    } const rows[] = {
        {A::resumer, u"resumer", u"Résumer", V5Icon::contentLocalEngine},
        {A::traduire, u"traduire", u"Traduire", V5Icon::actionTraduire},
        {A::convertirImage, u"convertirImage", u"Convertir", V5Icon::contentPhotos},
        {A::decompresser, u"decompresser", u"Décompresser", V5Icon::actionDecompress},
        {A::musique, u"musique", u"Musique", V5Icon::actionMusic},
        {A::compresser, u"compresser", u"Compresser", V5Icon::contentArchive},
        {A::etagere, u"etagere", u"Étagère", V5Icon::actionShelf},
        {A::airdrop, u"airdrop", u"AirDrop", V5Icon::actionAirDrop},
        {A::ouvrirAvec, u"ouvrirAvec", u"Ouvrir avec", V5Icon::contentApp},
        {A::copier, u"copier", u"Copier", V5Icon::contentDuplicates},
        {A::deplacer, u"deplacer", u"Déplacer", V5Icon::actionMove},
        {A::ejecter, u"ejecter", u"Éjecter", V5Icon::actionEject},
        {A::corbeille, u"corbeille", u"Corbeille", V5Icon::actionDelete},
    };
    // Stops the test on a mismatch, since the loop indexes toutes() by the rows of this table.
    ASSERT_EQ(V5Depot::toutes().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(V5Depot::toutes()[i], row.action);
        // Raw values are plain ASCII identifiers, separate from the accented titles: etagere
        // against Étagère.
        EXPECT_EQ(V5Depot::rawValue(row.action), QString::fromUtf16(row.raw));
        EXPECT_EQ(V5Depot::titre(row.action), QString::fromUtf16(row.titre));
        EXPECT_EQ(V5Depot::glyphe(row.action), row.glyphe);
        // Only ejecter and corbeille are irreversible; deplacer is not.
        EXPECT_EQ(V5Depot::estIrreversible(row.action), row.action == A::ejecter || row.action == A::corbeille);
        EXPECT_EQ(V5Depot::depuisRawValue(QString::fromUtf16(row.raw)), row.action);
    }
    // Parsing is exact: another case, an added accent, a trailing space or the title in place of
    // the raw value gives nothing.
    for (const char16_t* outside : {u"", u"Resumer", u"résumer", u"corbeille ", u"AirDrop"})
        EXPECT_FALSE(V5Depot::depuisRawValue(QString::fromUtf16(outside))) << QString::fromUtf16(outside).toStdString();
}

TEST(DropCatalogue, TheFourExtensionSets)
{
    // The sizes are pinned, so adding or removing an extension means changing these numbers too.
    EXPECT_EQ(V5Depot::imagesConnues().size(), 10);
    EXPECT_EQ(V5Depot::archivesConnues().size(), 8);
    EXPECT_EQ(V5Depot::audiosConnus().size(), 8);
    EXPECT_EQ(V5Depot::lisiblesConnus().size(), 8);
    EXPECT_TRUE(V5Depot::imagesConnues().contains(QStringLiteral("tif")));
    EXPECT_TRUE(V5Depot::archivesConnues().contains(QStringLiteral("tgz")));
    EXPECT_TRUE(V5Depot::audiosConnus().contains(QStringLiteral("alac")));
    EXPECT_TRUE(V5Depot::lisiblesConnus().contains(QStringLiteral("markdown")));
    // The sets hold lower case and the lookup is case-sensitive, so an extension must be lowered
    // before it is looked up, as the fichier helper does for Notes.PDF.
    EXPECT_FALSE(V5Depot::lisiblesConnus().contains(QStringLiteral("PDF")));
}

// The extension decides only for files: a folder named doc.pdf is offered neither resumer nor
// traduire. Those two also need a single file, and two PDFs lose them. convertirImage,
// decompresser and musique need every item to be of their kind.
TEST(DropCatalogue, OfferedDestinationsOfABatch)
{
    const V5FichierDepose jpg = fichier(QStringLiteral("photo.jpg"));
    struct Case {
        const char* name;
        // An archive in the batch takes compresser away, and decompresser needs archives only. A
        // zip with a jpg therefore gets neither, while three zips get decompresser.
        V5Depot::Lot lot;
        // ejecter appears only when every item is on a removable volume; one of two is not enough.
        // An empty batch is offered nothing, not even the six common destinations.
        Actions expected;
    } const cases[] = {
        {"one PDF in capitals",
         {fichier(QStringLiteral("Notes.PDF"))},
         {A::resumer, A::traduire, A::compresser, A::etagere, A::airdrop, A::ouvrirAvec, A::copier, A::deplacer,
          A::corbeille}},
        {"two PDFs",
         {fichier(QStringLiteral("a.pdf")), fichier(QStringLiteral("b.pdf"))},
         plus({A::compresser}, kSixToujours)},
        {"a folder named doc.pdf",
         {fichier(QStringLiteral("doc.pdf"), std::nullopt, true)},
         plus({A::compresser}, kSixToujours)},
        {"a zip and a jpg", {fichier(QStringLiteral("a.zip")), jpg}, kSixToujours},
        {"three zips",
         {fichier(QStringLiteral("a.zip")), fichier(QStringLiteral("b.ZIP")), fichier(QStringLiteral("c.zip"))},
         plus({A::decompresser}, kSixToujours)},
        {"names without extension",
         {fichier(QStringLiteral("Makefile")), fichier(QStringLiteral("notes")), fichier(QStringLiteral(".bashrc"))},
         plus({A::compresser}, kSixToujours)},
        {"two images",
         {jpg, fichier(QStringLiteral("b.HEIC"))},
         plus({A::convertirImage, A::compresser}, kSixToujours)},
        {"two sounds",
         {fichier(QStringLiteral("a.flac")), fichier(QStringLiteral("b.mp3"))},
         plus({A::musique, A::compresser}, kSixToujours)},
        {"x.tar.gz is a gz archive", {fichier(QStringLiteral("x.tar.gz"))}, plus({A::decompresser}, kSixToujours)},
        {"some on a removable volume",
         {fichier(QStringLiteral("a.txt"), 1, false, true), fichier(QStringLiteral("b.bin"), 1, false, false)},
         plus({A::compresser}, kSixToujours)},
        {"all on a removable volume",
         {fichier(QStringLiteral("a.bin"), 1, false, true), fichier(QStringLiteral("b.bin"), 1, false, true)},
         {A::compresser, A::etagere, A::airdrop, A::ouvrirAvec, A::copier, A::deplacer, A::ejecter, A::corbeille}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(V5Depot::offertes(c.lot), c.expected);
        // Shown: the same but AirDrop, which has no counterpart here.
        Actions montrees = c.expected;
        // portees must equal offertes with this one entry taken out and the order of the rest
        // unchanged.
        std::erase(montrees, A::airdrop);
        EXPECT_EQ(V5Depot::portees(c.lot), montrees);
    }
}

TEST(DropCatalogue, RowsFoldedAndUnfolded)
{
    const Actions neuf = V5Depot::offertes({fichier(QStringLiteral("Notes.PDF"))});
    ASSERT_EQ(neuf.size(), 9u);
    // All thirteen at once, more than the batches above are offered, to reach a third row.
    const Actions treize(V5Depot::toutes().begin(), V5Depot::toutes().end());
    struct Case {
        const char* name;
        Actions shown;
        bool unfolded;
        // Tiles per row. Unfolded, rows fill up to six: nine give 6 and 3, thirteen give 6, 6 and
        // 1. Folded, there is a single row. Up to six destinations fit in it, but from seven on it
        // holds five, which leaves the sixth place to the more tile: seven show five and hide two.
        // No destinations give no row, not an empty one.
        std::vector<std::size_t> rowSizes;
    } const cases[] = {
        {"nine folded: five, four hidden", neuf, false, {5}},
        {"nine unfolded", neuf, true, {6, 3}},
        {"six folded: all of them", kSixToujours, false, {6}},
        {"six unfolded", kSixToujours, true, {6}},
        {"seven folded", plus({A::compresser}, kSixToujours), false, {5}},
        {"thirteen unfolded", treize, true, {6, 6, 1}},
        {"none", {}, false, {}},
        {"none unfolded", {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = V5Depot::rangees(c.shown, c.unfolded);
        std::vector<std::size_t> sizes;
        // Joins the rows back together, so that the check below can compare them with the start of
        // the shown list.
        Actions flattened;
        for (const auto& row : rows) {
            sizes.push_back(row.size());
            flattened.insert(flattened.end(), row.begin(), row.end());
        }
        EXPECT_EQ(sizes, c.rowSizes);
        // The tiles are the shown destinations in order, from the first.
        EXPECT_TRUE(std::equal(flattened.begin(), flattened.end(), c.shown.begin()));
    }
    // The batch form gives the same rows; nine collapsed leave four for the more tile.
    const auto rows = V5Depot::rangees(V5Depot::Lot{fichier(QStringLiteral("Notes.PDF"))}, false);
    // Stops here if there is no row, since the next line reads rows[0].
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(neuf.size() - rows[0].size(), 4u);
    // Five shown of the six always offered (AirDrop is not), in one row.
    EXPECT_EQ(V5Depot::rangees(V5Depot::Lot{fichier(QStringLiteral("a.zip")), fichier(QStringLiteral("b.jpg"))}, false),
              (std::vector<Actions>{{A::etagere, A::ouvrirAvec, A::copier, A::deplacer, A::corbeille}}));
}

TEST(DropCatalogue, ContextLine)
{
    // Builds the expected size text with the formatter itself; the check after the loop pins what
    // it gives for 2,100,000, so the sum case does not rest on the formatter alone.
    const auto taille = [](std::int64_t octets) {
        const V5Format::SizeText t = V5Format::size(octets);
        return t.value + u' ' + t.unit;
    };
    struct Case {
        const char* name;
        V5Depot::Lot lot;
        // A single item shows its name, followed by its size if it has one; a folder or an
        // unreadable file shows the name alone. Several files show their count and total, but one
        // folder among them changes the word to éléments and drops the size. Sizes are added
        // before rounding: 1.5 and 0.6 million make 2.1, shown as 2 Mo, whereas rounding each
        // first would give 3. A Mo is a million bytes: three times 4,000,000 reads 12 Mo.
        QString expected;
    } const cases[] = {
        {"nothing", {}, QString()},
        {"one file", {fichier(QStringLiteral("rapport.pdf"), 2'345'678)}, QStringLiteral("rapport.pdf · 2 Mo")},
        {"one folder", {fichier(QStringLiteral("doc.pdf"), std::nullopt, true)}, QStringLiteral("doc.pdf")},
        {"one unreadable file", {fichier(QStringLiteral("x.bin"), std::nullopt)}, QStringLiteral("x.bin")},
        {"a file and a folder",
         {fichier(QStringLiteral("a.txt")), fichier(QStringLiteral("d"), std::nullopt, true)},
         QStringLiteral("2 éléments")},
        {"two sized files",
         {fichier(QStringLiteral("a"), 1'500'000), fichier(QStringLiteral("b"), 600'000)},
         QStringLiteral("2 fichiers · ") + taille(2'100'000)},
        {"three files of 12 Mo",
         {fichier(QStringLiteral("a"), 4'000'000), fichier(QStringLiteral("b"), 4'000'000),
          fichier(QStringLiteral("c"), 4'000'000)},
         QStringLiteral("3 fichiers · 12 Mo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(V5Depot::contexte(c.lot), c.expected);
    }
    EXPECT_EQ(taille(2'100'000), QStringLiteral("2 Mo"));
}

TEST(DropCatalogue, TileWidthAndGridHeight)
{
    // Six tiles share the width left after five gaps of 8: 788 - 40 = 748, and 748 / 6 = 124.667.
    // At 40 nothing is left, and below that the result stays at 0 and does not turn negative.
    EXPECT_NEAR(V5Depot::largeurDeTuile(788), 124.667, 0.001);
    EXPECT_EQ(V5Depot::largeurDeTuile(40), 0);
    EXPECT_EQ(V5Depot::largeurDeTuile(30), 0);
    EXPECT_EQ(V5Depot::largeurDeTuile(0), 0);
    // No rows means no height, not minus one gap.
    EXPECT_EQ(V5Depot::hauteurDeGrille(0), 0);
    EXPECT_EQ(V5Depot::hauteurDeGrille(1), 64);
    // Each row is 64 high, with 8 between rows: 2 x 64 + 8 = 136, and three rows give 192 + 16 =
    // 208.
    EXPECT_EQ(V5Depot::hauteurDeGrille(2), 136);
    EXPECT_EQ(V5Depot::hauteurDeGrille(3), 208);
}

namespace {

class DraggedBatch : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a half-built folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folder's name has a dot on purpose: the batch gives it the extension d while still
        // marking it as a folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Projet.d")));
        write(QStringLiteral("rapport.pdf"), 1234);
        write(QStringLiteral("x.tar.gz"), 10);
        // An empty file, to tell a size of 0 from a missing size.
        write(QStringLiteral("Sans Titre"), 0);
    }
    void write(const QString& name, int bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
    }
    // The caller owns the data; lire and chemins only get a raw pointer to it.
    std::unique_ptr<QMimeData> drag(const QList<QUrl>& urls)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(dir.filePath(name)); }

    QTemporaryDir dir;
    PrivateBus bus;  // no UDisks2 on it: nothing is removable
};

}  // namespace

TEST_F(DraggedBatch, LocalFilesReadInDragOrder)
{
    // The table is connected to the private bus and must be ready before the batch is read, since
    // the removable flags come from it.
    VolumeTable volumes(bus.connect(QStringLiteral("client")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return volumes.isReady(); }, 5000));
    const auto data =
        drag({url(QStringLiteral("rapport.pdf")), url(QStringLiteral("Projet.d")), url(QStringLiteral("x.tar.gz")),
              url(QStringLiteral("Sans Titre")), url(QStringLiteral("gone.txt"))});
    const std::vector<V5FichierDepose> expected{
        {QStringLiteral("rapport.pdf"), QStringLiteral("pdf"), false, false, 1234},
        {QStringLiteral("Projet.d"), QStringLiteral("d"), true, false, std::nullopt},
        {QStringLiteral("x.tar.gz"), QStringLiteral("gz"), false, false, 10},
        {QStringLiteral("Sans Titre"), QString(), false, false, 0},
        // stat() cannot read it: no folder flag, no removable flag, no size.
        {QStringLiteral("gone.txt"), QStringLiteral("txt"), false, false, std::nullopt},
    };
    EXPECT_EQ(V5LotEnVol::lire(data.get(), volumes), expected);
    // The paths keep the drag's order, and a file that no longer exists is still listed.
    EXPECT_EQ(V5LotEnVol::chemins(data.get()),
              (QStringList{dir.filePath(QStringLiteral("rapport.pdf")), dir.filePath(QStringLiteral("Projet.d")),
                           dir.filePath(QStringLiteral("x.tar.gz")), dir.filePath(QStringLiteral("Sans Titre")),
                           dir.filePath(QStringLiteral("gone.txt"))}));
}

TEST_F(DraggedBatch, PathsAreStandardized)
{
    // A connection name that nothing has opened: the table has no bus, and the batch can still be
    // read.
    VolumeTable volumes(QDBusConnection(QStringLiteral("none")));
    // The detour enters Projet.d and comes back out, so the standardized path is simply
    // rapport.pdf in the temporary folder.
    const QString detour = dir.path() + QStringLiteral("/Projet.d/./../rapport.pdf");
    const auto data = drag({QUrl::fromLocalFile(detour)});
    EXPECT_EQ(V5LotEnVol::chemins(data.get()), QStringList{dir.filePath(QStringLiteral("rapport.pdf"))});
    const auto lot = V5LotEnVol::lire(data.get(), volumes);
    ASSERT_EQ(lot.size(), 1u);
    EXPECT_EQ(lot[0].nom, QStringLiteral("rapport.pdf"));
    EXPECT_EQ(lot[0].octets, 1234);
}

TEST_F(DraggedBatch, AnythingButLocalFilesIsAnEmptyBatch)
{
    VolumeTable volumes(QDBusConnection(QStringLiteral("none")));
    struct Case {
        const char* name;
        // Called when its case runs. The first case returns a null pointer, so lire and chemins
        // must both accept null.
        std::function<std::unique_ptr<QMimeData>()> make;
    } const cases[] = {
        {"no data", [] { return std::unique_ptr<QMimeData>(); }},
        {"empty", [] { return std::make_unique<QMimeData>(); }},
        {"text only",
         [] {
             auto d = std::make_unique<QMimeData>();
             // A path given as text does not count as a file, even though it looks like one.
             d->setText(QStringLiteral("/etc/hosts"));
             return d;
         }},
        {"web URLs", [this] { return drag({QUrl(QStringLiteral("https://example.org/a.pdf"))}); }},
        {"a file and a web URL",
         [this] {
             // One URL that is not local empties the whole batch: rapport.pdf exists here, yet it
             // is not returned on its own. The relative URL in the next case also names an
             // existing file, but without the file scheme it is not local.
             return drag({url(QStringLiteral("rapport.pdf")), QUrl(QStringLiteral("https://example.org/b.pdf"))});
         }},
        {"a relative URL", [this] { return drag({QUrl(QStringLiteral("rapport.pdf"))}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = c.make();
        // Both readings have to agree, so that no paths come out of a drag whose batch is empty.
        EXPECT_TRUE(V5LotEnVol::lire(data.get(), volumes).empty());
        EXPECT_TRUE(V5LotEnVol::chemins(data.get()).isEmpty());
    }
}

// "a\xFF.txt" read as text is "a\uFFFD.txt", here another file: the batch describes the file dragged, by its bytes.
TEST_F(DraggedBatch, ANameThatIsNotUtf8IsDescribedByItsOwnBytesNotByItsLookalike)
{
    VolumeTable volumes(QDBusConnection(QStringLiteral("none")));
    // The lookalike gets 1234 bytes and the dragged file 5, so the size alone tells which of the
    // two was described.
    write(QStringLiteral("a\uFFFD.txt"), 1234);
    // Built as bytes, because 0xFF is never valid in UTF-8 and would not survive a QString. It is
    // declared before the removed guard, which points to it and so must be destroyed first.
    const QByteArray dragged = QFile::encodeName(dir.path()) + "/a\xFF.txt";
    // The system call takes the raw bytes, whereas QFile would go through a text name. O_EXCL
    // makes the call fail if the name already exists.
    const int fd = ::open(dragged.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "12345", 5), 5);
    ::close(fd);
    // Gone before the temporary folder: Qt's removal reads names as text and would ask for the lookalike instead.
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray*)> removed(
        &dragged, [](const QByteArray* path) { ::unlink(path->constData()); });
    // The byte travels as %FF, and fromEncoded keeps it in that form. Slashes are left out of the
    // encoding so that they still separate folders.
    const auto data = drag({QUrl::fromEncoded("file://" + dragged.toPercentEncoding("/"))});
    const auto lot = V5LotEnVol::lire(data.get(), volumes);
    ASSERT_EQ(lot.size(), 1u);
    // 1234 here would mean that the name had gone through text and reached the lookalike.
    EXPECT_EQ(lot[0].octets, 5);
}
