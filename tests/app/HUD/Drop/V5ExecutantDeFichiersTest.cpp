// The drop zone's file operations in temporary folders: free names claimed exclusively, images converted, archives
// made and opened in-process (checked with unzip), hostile archives refused, copies and moves.

#include "V5ExecutantDeFichiers.h"

#include "Design/FileThumbnailGenerators.h"
#include "FifoGuard.h"
#include "HeldByFilePermissions.h"
#include "ManualClock.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Cas = V5EchecDeDepot::Cas;

class FileOperations : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }
    // Makes the parent folders first and replaces a file already there. A failed ASSERT here ends
    // this helper alone, and the calling test goes on.
    void write(const QString& name, const QByteArray& bytes = "contenu")
    {
        QDir().mkpath(QFileInfo(at(name)).path());
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }
    // A file that cannot be opened reads as "<absent>", so a missing file and an empty one give
    // different results in a comparison.
    QByteArray read(const QString& name) const
    {
        QFile file(at(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    // The format follows from the name's extension. Unlike write(), this makes no parent folder,
    // so the caller has to. Width and height differ, so a picture with its sides swapped would not
    // pass the size checks.
    void picture(const QString& name, QColor colour = Qt::red)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(at(name)));
    }
    // Lists the entries with the unzip tool instead of the code under test. The names are sorted
    // by character code, whatever their order in the archive, so expected lists put
    // "Projet/LISEZMOI" before "Projet/lien": capitals come first.
    static QStringList zipNames(const QString& archive)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        EXPECT_TRUE(unzip.waitForFinished(10'000));
        EXPECT_EQ(unzip.exitCode(), 0) << archive.toStdString();
        QStringList names = QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        names.sort();
        return names;
    }
    // Takes the gesture's own failure out of the error, which can also hold a V5ErreurSysteme. On
    // success or on the other kind of error it records a test failure and returns a default value,
    // so the caller can go on comparing without reading an absent error.
    static V5EchecDeDepot echecDe(const V5ExecutantDeFichiers::Produits& produits)
    {
        EXPECT_FALSE(produits);
        if (produits) return {};
        const auto* echec = std::get_if<V5EchecDeDepot>(&produits.error());
        EXPECT_TRUE(echec) << texteDeLErreur(produits.error()).toStdString();
        return echec ? *echec : V5EchecDeDepot{};
    }
    // Returns an empty list when the operation failed, so callers that use front() check the size
    // or the whole list with an ASSERT beforehand.
    QStringList produced(const V5ExecutantDeFichiers::Produits& produits)
    {
        EXPECT_TRUE(produits) << (produits ? std::string() : texteDeLErreur(produits.error()).toStdString());
        return produits ? *produits : QStringList();
    }

    QTemporaryDir dir;
    // Declared before the executant, which is built from it: members are initialised in the order
    // of their declaration.
    ManualClock clock;
    V5ExecutantDeFichiers executant{ZipArchives::system(), clock};
};

// A 1 × 1 GIF of two frames: red, then blue.
QByteArray twoFrameGif()
{
    // The lengths are given by hand because the bytes contain zeros, at which a plain C string
    // would end. The pieces add up to 19 + 15 + 15 + 1 = 50 bytes.
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 19);
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    gif += QByteArray("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4C\x01\x00", 15);
    gif += '\x3B';
    return gif;
}

}  // namespace

TEST(DropFailures, SentencesAndFormats)
{
    EXPECT_EQ((V5EchecDeDepot{Cas::lectureImpossible, QStringLiteral("a.png")}.phrase()),
              QStringLiteral("a.png n’a pas pu être lu."));
    EXPECT_EQ((V5EchecDeDepot{Cas::ecritureImpossible, QStringLiteral("a.jpg")}.phrase()),
              QStringLiteral("a.jpg n’a pas pu être écrit."));
    EXPECT_EQ((V5EchecDeDepot{Cas::outilEnEchec, QStringLiteral("zip"), 1}.phrase()),
              QStringLiteral("zip n’a pas abouti."));
    // The status takes part in equality but not in the sentence: 1 and 2 make two different
    // failures that would read the same.
    EXPECT_NE((V5EchecDeDepot{Cas::outilEnEchec, QStringLiteral("zip"), 1}),
              (V5EchecDeDepot{Cas::outilEnEchec, QStringLiteral("zip"), 2}));
    EXPECT_EQ(texteDeLErreur(V5ErreurSysteme{EACCES, QStringLiteral("Permission denied")}),
              QStringLiteral("Permission denied"));
    QStringList labels, extensions;
    // Both lists follow the order of kTous, so the order is checked along with the words. The
    // label and the extension differ for JPEG, whose files end in "jpg".
    for (const V5FormatImage format : V5FormatsImage::kTous) {
        labels << V5FormatsImage::libelle(format);
        extensions << V5FormatsImage::extension(format);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("HEIC")}));
    EXPECT_EQ(extensions, (QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("heic")}));
}

TEST_F(FileOperations, ConversionTakesTheNextFreeNameAndKeepsWhatWasThere)
{
    picture(QStringLiteral("a.png"));
    write(QStringLiteral("a.jpg"), "premier");
    write(QStringLiteral("a 2.jpg"), "second");
    // With a.jpg and "a 2.jpg" taken, the search arrives at "a 3.jpg": the plain name is tried
    // first and numbering starts at 2. The source a.png does not count, since its extension is
    // another.
    const QStringList out = produced(executant.convertir({at(QStringLiteral("a.png"))}, V5FormatImage::jpeg));
    EXPECT_EQ(out, QStringList{at(QStringLiteral("a 3.jpg"))});
    QImageReader reader(at(QStringLiteral("a 3.jpg")));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(8, 6));
    EXPECT_EQ(read(QStringLiteral("a.jpg")), "premier");
    EXPECT_EQ(read(QStringLiteral("a 2.jpg")), "second");
}

TEST_F(FileOperations, OnlyTheFirstImageOfAnAnimationIsConverted)
{
    write(QStringLiteral("anim.gif"), twoFrameGif());
    QImageReader check(at(QStringLiteral("anim.gif")));
    ASSERT_EQ(check.imageCount(), 2);  // the fixture really holds two frames
    const QStringList out = produced(executant.convertir({at(QStringLiteral("anim.gif"))}, V5FormatImage::png));
    ASSERT_EQ(out, QStringList{at(QStringLiteral("anim.png"))});
    QImageReader written(out.front());
    EXPECT_EQ(written.imageCount(), 1);
    // Red is the first frame's colour; blue here would mean that the second one had been
    // converted.
    EXPECT_EQ(QImage(out.front()).pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(FileOperations, HeicRoundTrip)
{
    picture(QStringLiteral("photo.png"), QColor(40, 160, 220));
    const QStringList heic = produced(executant.convertir({at(QStringLiteral("photo.png"))}, V5FormatImage::heic));
    ASSERT_EQ(heic, QStringList{at(QStringLiteral("photo.heic"))});
    const auto decoded = FileThumbnailGenerators::heifFullSize(heic.front());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), QSize(8, 6));
    const QColor middle = decoded->pixelColor(4, 3);
    // HEIC is stored with loss, so the colour is compared within 12 levels on each channel: a red
    // of 28 to 52 passes for 40.
    EXPECT_NEAR(middle.red(), 40, 12);
    EXPECT_NEAR(middle.green(), 160, 12);
    EXPECT_NEAR(middle.blue(), 220, 12);
    // And back from HEIC to PNG beside the source PNG.
    const QStringList png = produced(executant.convertir(heic, V5FormatImage::png));
    // The original photo.png is still beside the HEIC file, so the way back takes the number 2
    // instead of replacing it.
    EXPECT_EQ(png, QStringList{at(QStringLiteral("photo 2.png"))});
}

TEST_F(FileOperations, ConversionFailures)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    write(QStringLiteral("faux.png"), "pas une image");
    EXPECT_EQ(echecDe(executant.convertir({at(QStringLiteral("faux.png"))}, V5FormatImage::jpeg)),
              (V5EchecDeDepot{Cas::lectureImpossible, QStringLiteral("faux.png")}));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ferme")));
    picture(QStringLiteral("ferme/b.png"));
    ASSERT_EQ(::chmod(QFile::encodeName(at(QStringLiteral("ferme"))).constData(), 0555), 0);
    // A process running as root writes into a 0555 folder all the same. This check makes sure that
    // the mode really holds here, so that the conversion below fails because of the folder.
    ASSERT_NE(::access(QFile::encodeName(at(QStringLiteral("ferme"))).constData(), W_OK), 0);
    const V5EchecDeDepot echec = echecDe(executant.convertir({at(QStringLiteral("ferme/b.png"))}, V5FormatImage::jpeg));
    // Writable again, so that the temporary folder can go with its picture.
    ::chmod(QFile::encodeName(at(QStringLiteral("ferme"))).constData(), 0755);
    // A failed write names the file that was to be made, b.jpg, whereas the failed read above
    // names the source, faux.png. Both are given without their folder.
    EXPECT_EQ(echec, (V5EchecDeDepot{Cas::ecritureImpossible, QStringLiteral("b.jpg")}));
}

TEST_F(FileOperations, CompressionNamesAndLayouts)
{
    write(QStringLiteral("Projet/src/main.cpp"));
    write(QStringLiteral("Projet/LISEZMOI"));
    // The link's target is relative, so it points to the LISEZMOI beside it in Projet.
    ASSERT_EQ(::symlink("LISEZMOI", QFile::encodeName(at(QStringLiteral("Projet/lien"))).constData()), 0);
    write(QStringLiteral("photo.jpg"));
    write(QStringLiteral("trois/a.txt"));
    write(QStringLiteral("trois/b.txt"));
    write(QStringLiteral("trois/c"));
    write(QStringLiteral("un/x.txt"));
    write(QStringLiteral("deux/y.txt"));

    // One folder gives an archive of its own name beside it, and the entries begin with the
    // folder's name, so that opening the archive brings back the folder and not its loose
    // contents.
    EXPECT_EQ(produced(executant.compresser({at(QStringLiteral("Projet"))})),
              QStringList{at(QStringLiteral("Projet.zip"))});
    EXPECT_EQ(zipNames(at(QStringLiteral("Projet.zip"))),
              (QStringList{QStringLiteral("Projet/"), QStringLiteral("Projet/LISEZMOI"), QStringLiteral("Projet/lien"),
                           QStringLiteral("Projet/src/"), QStringLiteral("Projet/src/main.cpp")}));
    // The link is stored as a link.
    QProcess info;
    info.start(QStringLiteral("zipinfo"), {at(QStringLiteral("Projet.zip")), QStringLiteral("Projet/lien")});
    ASSERT_TRUE(info.waitForFinished(10'000));
    // zipinfo starts an entry's line with its type and permissions, where "l" stands for a
    // symbolic link.
    EXPECT_TRUE(info.readAllStandardOutput().startsWith('l'));

    // For a file the extension is replaced, not added to: photo.jpg gives photo.zip, while the
    // entry inside keeps its full name.
    EXPECT_EQ(produced(executant.compresser({at(QStringLiteral("photo.jpg"))})),
              QStringList{at(QStringLiteral("photo.zip"))});
    EXPECT_EQ(zipNames(at(QStringLiteral("photo.zip"))), QStringList{QStringLiteral("photo.jpg")});

    const QStringList three{at(QStringLiteral("trois/a.txt")), at(QStringLiteral("trois/b.txt")),
                            at(QStringLiteral("trois/c"))};
    // Several items of one folder share a single archive in that folder, called Archive.zip since
    // no one item can name it. Doing it again takes "Archive 2.zip" and leaves the first archive
    // alone.
    EXPECT_EQ(produced(executant.compresser(three)), QStringList{at(QStringLiteral("trois/Archive.zip"))});
    EXPECT_EQ(produced(executant.compresser(three)), QStringList{at(QStringLiteral("trois/Archive 2.zip"))});
    EXPECT_EQ(zipNames(at(QStringLiteral("trois/Archive 2.zip"))),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c")}));

    // Items from different folders have no common place for an archive, so each gets its own
    // beside it, in the order given.
    EXPECT_EQ(produced(executant.compresser({at(QStringLiteral("un/x.txt")), at(QStringLiteral("deux/y.txt"))})),
              (QStringList{at(QStringLiteral("un/x.zip")), at(QStringLiteral("deux/y.zip"))}));
}

namespace {

// An archive written by libarchive itself in `format` through `filter`; `entries` adds what it holds.
struct Writer {
    // Serves twice: it ends the archive's file name, from which the output folder's name is
    // derived, and it labels failures.
    const char* suffix;
    int (*format)(archive*);
    int (*filter)(archive*);  // nullptr: none
};

// The format and the filter have to be chosen before the file is opened, and the entries written
// before the close, which puts the end of the archive through the filter. The free comes last.
void writeArchive(const QString& path, const Writer& writer, const std::function<void(archive*)>& entries)
{
    archive* out = archive_write_new();
    ASSERT_EQ(writer.format(out), ARCHIVE_OK) << writer.suffix;
    if (writer.filter) { ASSERT_EQ(writer.filter(out), ARCHIVE_OK) << writer.suffix; }
    ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(path).constData()), ARCHIVE_OK);
    entries(out);
    archive_write_close(out);
    archive_write_free(out);
}

// Writes one entry, header first and then its data. Folders get mode 0755 whatever perm says, and
// a link target is set only when one is given.
void entryOf(archive* out, const char* name, mode_t type, const QByteArray& data = {}, const char* link = nullptr,
             mode_t perm = 0644)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, type);
    archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : perm);
    // The size goes into the header, so it has to be known before any data is written, and it must
    // match what follows. Links, folders, devices and pipes carry no data and declare 0.
    archive_entry_set_size(entry, type == AE_IFREG ? data.size() : 0);
    if (link) archive_entry_set_symlink(entry, link);
    archive_write_header(out, entry);
    if (!data.isEmpty()) archive_write_data(out, data.constData(), std::size_t(data.size()));
    archive_entry_free(entry);
}

void fileEntry(archive* out, const char* name, const QByteArray& data = "piège")
{
    // Mode 06755 sets the set-user-id and set-group-id bits on each file made this way, so the
    // test of droits.tar.gz has something to find removed.
    entryOf(out, name, AE_IFREG, data, nullptr, 06755);
}

void linkEntry(archive* out, const char* name, const char* target) { entryOf(out, name, AE_IFLNK, {}, target); }

// entryOf sets symbolic targets only. A hard link is a regular entry without data that names
// another entry by its path in the archive.
void hardLinkEntry(archive* out, const char* name, const char* target)
{
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, 0);
    archive_entry_set_hardlink(entry, target);
    archive_write_header(out, entry);
    archive_entry_free(entry);
}

const Writer kZip{".zip", archive_write_set_format_zip, nullptr};
const Writer kTarGz{".tar.gz", archive_write_set_format_pax_restricted, archive_write_add_filter_gzip};

// The order of the rows counts: each archive is called "cours" plus its suffix, and the position
// in this table decides which numbered folder its contents land in.
const Writer kFormats[] = {
    kZip,
    kTarGz,
    {".tar.xz", archive_write_set_format_pax_restricted, archive_write_add_filter_xz},
    {".tar.zst", archive_write_set_format_gnutar, archive_write_add_filter_zstd},
    {".tar.bz2", archive_write_set_format_ustar, archive_write_add_filter_bzip2},
    {".tar", archive_write_set_format_ustar, nullptr},
    {".7z", archive_write_set_format_7zip, nullptr},
    {".cpio", archive_write_set_format_cpio_newc, nullptr},
    {".iso", archive_write_set_format_iso9660, nullptr},
};

}  // namespace

TEST_F(FileOperations, EveryReadableFormatOpensIntoTheNextFreeFolder)
{
    QStringList folders;
    for (const Writer& writer : kFormats) {
        SCOPED_TRACE(writer.suffix);
        const QString name = QStringLiteral("cours") + QString::fromLatin1(writer.suffix);
        writeArchive(at(name), writer, [](archive* a) {
            entryOf(a, "notes", AE_IFDIR);
            entryOf(a, "notes/leçon.txt", AE_IFREG, "leçon");
            entryOf(a, "notes/voisin", AE_IFLNK, {}, "leçon.txt");  // a link inside the folder is kept
        });
        // "cours" is taken by the first format's output: every later one takes the next free name.
        const QStringList out = produced(executant.decompresser({at(name)}));
        ASSERT_EQ(out.size(), 1);
        folders << QFileInfo(out.front()).fileName();
        // read() puts the temporary folder in front of the name, so the absolute path returned is
        // first made relative to that folder.
        EXPECT_EQ(read(QDir(dir.path()).relativeFilePath(out.front()) + QStringLiteral("/notes/leçon.txt")), "leçon");
        if (writer.format != archive_write_set_format_iso9660) {  // iso9660 without Rock Ridge keeps no links
            // symLinkTarget gives an absolute path, resolved from the link's own folder, so the
            // stored "leçon.txt" is compared as a full path inside notes.
            EXPECT_EQ(QFileInfo(out.front() + QStringLiteral("/notes/voisin")).symLinkTarget(),
                      out.front() + QStringLiteral("/notes/leçon.txt"));
        }
    }
    // Named without the archive's suffixes, ".tar" included: x.tar.gz gives x, never x.tar.
    QStringList expected{QStringLiteral("cours")};
    // With nine formats the folders run from "cours" through "cours 2" to "cours 9".
    for (int n = 2; n <= int(std::size(kFormats)); ++n) expected << QStringLiteral("cours %1").arg(n);
    EXPECT_EQ(folders, expected);

    // Our own zip, round trip.
    write(QStringLiteral("src/cours/notes.txt"), "leçon");
    const QStringList zip = produced(executant.compresser({at(QStringLiteral("src/cours"))}));
    ASSERT_EQ(zip.size(), 1);
    const QStringList back = produced(executant.decompresser(zip));
    ASSERT_EQ(back.size(), 1);
    // The archive's entries begin with "cours/", so the file comes out one level down, inside the
    // new folder's own cours folder.
    EXPECT_EQ(read(QDir(dir.path()).relativeFilePath(back.front()) + QStringLiteral("/cours/notes.txt")), "leçon");
}

TEST_F(FileOperations, RarArchivesOpenAndTheirHostileEntriesAreRefused)
{
    // Nothing here writes RAR: committed fixtures, stored (uncompressed) entries.
    const QString fixtures = QStringLiteral(ORVANEL_FIXTURES_DIR "/hud/archives/");
    // Copied first because the output folder is made beside the archive, and the fixtures' folder
    // has to stay as it is.
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("cours.rar"), at(QStringLiteral("cours.rar"))));
    EXPECT_EQ(produced(executant.decompresser({at(QStringLiteral("cours.rar"))})),
              QStringList{at(QStringLiteral("cours"))});
    EXPECT_EQ(read(QStringLiteral("cours/notes.txt")), "leçon");

    // Seen from profond/niveau/hostile, "../../dehors" is profond/dehors and "../../../dehors" is
    // the folder made here. The checks below look at both places.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dehors")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("profond/niveau")));
    const QString hostile = at(QStringLiteral("profond/niveau/hostile.rar"));
    ASSERT_TRUE(QFile::copy(fixtures + QStringLiteral("hostile.rar"), hostile));
    EXPECT_EQ(echecDe(executant.decompresser({hostile})).cas, Cas::outilEnEchec);
    EXPECT_TRUE(QDir(at(QStringLiteral("dehors"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("profond/dehors"))));
}

TEST_F(FileOperations, UnreadableArchivesNameTheGestureAndLeaveNoFolder)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"corrompu.zip", QByteArray("PK\x03\x04 ceci n'est pas une archive")},
        {"texte.tar.gz", QByteArray("pas du gzip du tout")},
        {"vide.7z", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(QString::fromLatin1(c.name), c.bytes);
        const V5EchecDeDepot echec = echecDe(executant.decompresser({at(QString::fromLatin1(c.name))}));
        EXPECT_EQ(echec.cas, Cas::outilEnEchec);
        // The sentence quotes the archive's full name, suffix included, so several dropped
        // archives can be told apart.
        EXPECT_EQ(echec.phrase(),
                  QStringLiteral("La décompression de « %1 » n’a pas abouti.").arg(QString::fromLatin1(c.name)));
    }
    // The archives lie directly in the temporary folder, so any folder listed here would be the
    // remains of a failed opening.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(FileOperations, HostileArchivesWriteNothingOutsideAndFail)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dehors")));
    const QString outside = at(QStringLiteral("dehors"));
    // The entry functions below capture these byte arrays by reference and pass their raw pointers
    // on, so the arrays have to live until the last archive is written.
    const QByteArray absolute = QFile::encodeName(outside + QStringLiteral("/absolu"));
    const QByteArray outsideName = QFile::encodeName(outside);
    struct Case {
        const char* name;
        std::function<void(archive*)> entries;
        bool tarOnly = false;  // zip stores no device nor pipe
    } const cases[] = {
        {"dotdot", [](archive* a) { fileEntry(a, "../../dehors/x"); }},
        {"absolute", [&](archive* a) { fileEntry(a, absolute.constData()); }},
        {"through a link",
         [&](archive* a) {
             // Neither name climbs by itself: the first entry makes a link to the outside folder,
             // and the second would write through it.
             linkEntry(a, "lien", outsideName.constData());
             fileEntry(a, "lien/par-le-lien");
         }},
        {"link climbing out", [](archive* a) { linkEntry(a, "./a/lien", "../../dehors"); }},
        {"link climbing out through a folder", [](archive* a) { linkEntry(a, "a/lien", "b/../../../dehors"); }},
        {"link climbing out through a link made before",
         [](archive* a) {
             // Read as plain text, d/l/../../dehors stays at the top of the archive. On disk d/l
             // is already the top, so the two steps up leave it and reach the temporary folder's
             // dehors. The target must therefore be followed through the links made so far.
             linkEntry(a, "d/l", "..");
             linkEntry(a, "ssh", "d/l/../../dehors");
         }},
        {"link through a folder that becomes a link after",
         [](archive* a) {
             // When the first link is met, d/x does not exist and the target seems to end at the
             // top. Once d/x points to "..", the same target ends two levels above it, so a
             // judgement made at the first entry no longer holds.
             linkEntry(a, "a", "d/x/../..");
             linkEntry(a, "d/x", "..");
         }},
        {"link replaced after it was judged",
         [](archive* a) {
             // At the third entry d/l leads to d/e, and two steps up from there give the top,
             // still inside. The fourth entry then points d/l at "..", after which link a leads
             // two levels above the top.
             entryOf(a, "d/e", AE_IFDIR);
             linkEntry(a, "d/l", "e");
             linkEntry(a, "a", "d/l/../..");
             linkEntry(a, "d/l", "..");
         }},
        {"hard link to a link, one folder up",
         [](archive* a) {
             // In d the target ".." is the archive's top. The same link under the name l, one
             // folder higher, leads out of it, because a relative target is read from where the
             // link lies.
             linkEntry(a, "d/l", "..");
             hardLinkEntry(a, "l", "d/l");
         },
         true},
        {"empty name", [](archive* a) { fileEntry(a, ""); }},
        {"file named as the folder itself", [](archive* a) { fileEntry(a, "."); }},
        {"file named as a folder inside",
         [](archive* a) {
             // The folder exists before the second entry, whose name "d/." means that same folder,
             // so a file cannot take its place.
             entryOf(a, "d", AE_IFDIR);
             fileEntry(a, "d/.");
         }},
        {"device", [](archive* a) { entryOf(a, "disque", AE_IFBLK); }, true},
        {"pipe", [](archive* a) { entryOf(a, "tube", AE_IFIFO); }, true},
    };
    for (const Writer& writer : {kZip, kTarGz})
        for (const Case& c : cases) {
            if (c.tarOnly && writer.format == archive_write_set_format_zip) continue;
            SCOPED_TRACE(std::string(c.name) + writer.suffix);
            // Spaces in the case's name become hyphens, as in hostile/through-a-link.zip. The
            // extra folder puts the outputs two levels below the temporary folder, the distance
            // that the "../../dehors" names count on.
            const QString archivePath =
                at(QStringLiteral("hostile/%1%2")
                       .arg(QString::fromLatin1(c.name).replace(u' ', u'-'), QString::fromLatin1(writer.suffix)));
            QDir().mkpath(QFileInfo(archivePath).path());
            writeArchive(archivePath, writer, c.entries);
            const V5EchecDeDepot echec = echecDe(executant.decompresser({archivePath}));
            EXPECT_EQ(echec.cas, Cas::outilEnEchec);
            // Checked after each archive, hidden entries included, so a stray file is reported
            // under the case that wrote it.
            EXPECT_TRUE(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty())
                << QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u',').toStdString();
        }
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("x"))));
    // Every failed extraction took its half-made folder away.
    EXPECT_EQ(QDir(at(QStringLiteral("hostile"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // A plain entry with set-id bits comes out without them; links that climb and come back in, through links made
    // before them too, are kept; a folder entry naming the archive's top (as tar writes "./") is no harm.
    const QString plain = at(QStringLiteral("droits.tar.gz"));
    // Seen from b/c, "../.." is the top of the output folder, so c/haut/outil read from b ends at
    // outil: it climbs, but never past the top.
    writeArchive(plain, kTarGz, [](archive* a) {
        entryOf(a, "./", AE_IFDIR);
        fileEntry(a, "outil");
        linkEntry(a, "a/retour", "../outil");
        linkEntry(a, "b/c/haut", "../..");
        linkEntry(a, "b/par-le-haut", "c/haut/outil");
    });
    const QStringList out = produced(executant.decompresser({plain}));
    ASSERT_EQ(out.size(), 1);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(out.front() + QStringLiteral("/outil")).constData(), &status), 0);
    // The mask 07000 covers set-user-id, set-group-id and the sticky bit. The entry was stored
    // with 06755, so the first two have to be cleared on the way out.
    EXPECT_EQ(status.st_mode & 07000, 0u);
    EXPECT_EQ(QFileInfo(out.front() + QStringLiteral("/a/retour")).symLinkTarget(),
              out.front() + QStringLiteral("/outil"));
    // This link passes through a second one, so the canonical path, with every link resolved, is
    // compared rather than its one-step target.
    EXPECT_EQ(QFileInfo(out.front() + QStringLiteral("/b/par-le-haut")).canonicalFilePath(),
              QFileInfo(out.front() + QStringLiteral("/outil")).canonicalFilePath());
}

TEST_F(FileOperations, ArchiveBombsStopAtTheLimits)
{
    // Limits small enough to cross with little data: three entries, and 1 << 20 = 1,048,576 bytes.
    // The 4 MiB of zeros go four times over the second, and the four one-byte files go one over
    // the first.
    const auto small = ZipArchives::inProcess({.entries = 3, .bytes = 1 << 20});
    const V5ExecutantDeFichiers limited{*small, clock};
    const QByteArray zeros(4 << 20, '\0');  // 4 MiB of zeros: a few kilobytes once compressed
    writeArchive(at(QStringLiteral("bombe.tar.gz")), kTarGz, [&](archive* a) { fileEntry(a, "zeros", zeros); });
    writeArchive(at(QStringLiteral("foule.tar.gz")), kTarGz, [](archive* a) {
        for (const char* name : {"1", "2", "3", "4"}) fileEntry(a, name, "x");
    });
    // Confirms that the archive itself is far below the byte limit, so the refusal has to come
    // from what it unpacks to.
    EXPECT_LT(QFileInfo(at(QStringLiteral("bombe.tar.gz"))).size(), 100'000);
    for (const char* name : {"bombe.tar.gz", "foule.tar.gz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(echecDe(limited.decompresser({at(QString::fromLatin1(name))})).cas, Cas::outilEnEchec);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

    // Under the default limits: zeros that grow a thousandfold past their archive's size, and a file of holes that
    // declares a terabyte in a few hundred bytes.
    writeArchive(at(QStringLiteral("creux.tar.gz")), kTarGz, [](archive* a) {
        // 1 << 40 is 1,099,511,627,776 bytes. The cast comes before the shift because a 32-bit int
        // cannot hold the result.
        constexpr la_int64_t kApparent = la_int64_t(1) << 40;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, "creux");
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, kApparent);
        // Just the first and the last 4096 bytes are declared as data; the rest of the declared
        // size is a hole, which takes almost no room in the archive.
        archive_entry_sparse_add_entry(entry, 0, 4096);
        archive_entry_sparse_add_entry(entry, kApparent - 4096, 4096);
        archive_write_header(a, entry);
        const QByteArray data(4096, 'x');
        archive_write_data(a, data.constData(), std::size_t(data.size()));
        archive_write_data(a, data.constData(), std::size_t(data.size()));
        archive_entry_free(entry);
    });
    EXPECT_LT(QFileInfo(at(QStringLiteral("creux.tar.gz"))).size(), 4096);
    for (const char* name : {"bombe.tar.gz", "creux.tar.gz"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(echecDe(executant.decompresser({at(QString::fromLatin1(name))})).cas, Cas::outilEnEchec);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // What does not shrink opens past the ratio's grace: 2 MiB that a generator of noise makes.
    QByteArray noise(2 << 20, '\0');
    // A fixed seed makes the same bytes on each run, so the outcome cannot change with the noise
    // drawn.
    std::mt19937 random(7);
    for (char& byte : noise) byte = char(random());
    writeArchive(at(QStringLiteral("bruit.tar.gz")), kTarGz, [&](archive* a) { fileEntry(a, "bruit", noise); });
    EXPECT_EQ(produced(executant.decompresser({at(QStringLiteral("bruit.tar.gz"))})).size(), 1);
    // The folder takes the archive's name and the entry has that name too, hence the doubled path.
    // All 2,097,152 bytes have to come back unchanged.
    EXPECT_EQ(read(QStringLiteral("bruit/bruit")), noise);

    // Within the limits the same kind of archive opens.
    writeArchive(at(QStringLiteral("trois.tar.gz")), kTarGz, [](archive* a) {
        // Exactly three entries under a limit of three: the limit itself is allowed, and the
        // fourth entry is the one that fails.
        for (const char* name : {"1", "2", "3"}) fileEntry(a, name, "x");
    });
    EXPECT_EQ(produced(limited.decompresser({at(QStringLiteral("trois.tar.gz"))})).size(), 1);
}

TEST_F(FileOperations, CopiesTakeTheNextFreeName)
{
    write(QStringLiteral("src/notes"), "n");
    write(QStringLiteral("src/rapport.pdf"), "r");
    write(QStringLiteral("src/dossier/dedans.txt"), "d");
    write(QStringLiteral("dest/notes"), "ancien");
    write(QStringLiteral("dest/rapport.pdf"), "ancien");
    const QStringList out = produced(executant.copier(
        {at(QStringLiteral("src/notes")), at(QStringLiteral("src/rapport.pdf")), at(QStringLiteral("src/dossier"))},
        at(QStringLiteral("dest"))));
    // The number goes before the extension, "rapport 2.pdf", or at the end when there is none,
    // "notes 2". The folder's name was free and stays. The results follow the order of the
    // sources.
    EXPECT_EQ(out, (QStringList{at(QStringLiteral("dest/notes 2")), at(QStringLiteral("dest/rapport 2.pdf")),
                                at(QStringLiteral("dest/dossier"))}));
    EXPECT_EQ(read(QStringLiteral("dest/notes")), "ancien");
    EXPECT_EQ(read(QStringLiteral("dest/notes 2")), "n");
    EXPECT_EQ(read(QStringLiteral("dest/dossier/dedans.txt")), "d");
    EXPECT_EQ(read(QStringLiteral("src/notes")), "n");
    // A folder into itself, or into a folder of its own: refused, nothing written.
    for (const char* into : {"src/dossier", "src/dossier/sous"}) {
        // For the first target the folder already exists and this changes nothing; for the second
        // it makes sous, which is why sous is in the listing expected below.
        QDir().mkpath(at(QString::fromLatin1(into)));
        const auto itself = executant.copier({at(QStringLiteral("src/dossier"))}, at(QString::fromLatin1(into)));
        ASSERT_FALSE(itself) << into;
        // This refusal is told as a system error, not as a V5EchecDeDepot. std::get throws if the
        // error holds the other kind, which fails the test.
        EXPECT_EQ(std::get<V5ErreurSysteme>(itself.error()).code, EINVAL);
    }
    EXPECT_EQ(QDir(at(QStringLiteral("src/dossier"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("dedans.txt"), QStringLiteral("sous")}));
    // A missing source: the system's error, told in French.
    const auto missing = executant.copier({at(QStringLiteral("src/absent"))}, at(QStringLiteral("dest")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(std::get<V5ErreurSysteme>(missing.error()).code, ENOENT);
    EXPECT_EQ(std::get<V5ErreurSysteme>(missing.error()).texte, QStringLiteral("Introuvable"));
}

TEST_F(FileOperations, MovesLeaveItemsAlreadyThereAndNeverReplace)
{
    write(QStringLiteral("ici/a.txt"), "a");
    write(QStringLiteral("ici/b.txt"), "b");
    write(QStringLiteral("la/b.txt"), "autre");
    // Moving an item to the folder it is already in gives back its own path, with no "a 2.txt".
    // The slash at the end of "ici/" must not hide that the two folders are the same.
    EXPECT_EQ(produced(executant.deplacer({at(QStringLiteral("ici/a.txt"))}, at(QStringLiteral("ici/")))),
              QStringList{at(QStringLiteral("ici/a.txt"))});
    EXPECT_EQ(read(QStringLiteral("ici/a.txt")), "a");
    // In one batch a.txt keeps its free name and b.txt becomes "b 2.txt", because a different
    // b.txt is already there.
    EXPECT_EQ(produced(executant.deplacer({at(QStringLiteral("ici/a.txt")), at(QStringLiteral("ici/b.txt"))},
                                          at(QStringLiteral("la")))),
              (QStringList{at(QStringLiteral("la/a.txt")), at(QStringLiteral("la/b 2.txt"))}));
    EXPECT_EQ(read(QStringLiteral("la/b.txt")), "autre");
    EXPECT_EQ(read(QStringLiteral("la/b 2.txt")), "b");
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("ici/b.txt"))));
}

TEST_F(FileOperations, PastNineHundredNinetyNineTheSecondsNameThenFailure)
{
    write(QStringLiteral("src/base.txt"), "nouveau");
    write(QStringLiteral("dest/base.txt"), "0");
    // Together with base.txt this takes every name up to "base 999.txt", and each file holds its
    // own number, so a replaced one would show.
    for (int n = 2; n <= 999; ++n) write(QStringLiteral("dest/base %1.txt").arg(n), QByteArray::number(n));
    // The fraction is there to see the seconds cut and not rounded: .7 still gives 1765000000.
    clock.setWall(Date::fromUnix(1'765'000'000.7));
    EXPECT_EQ(produced(executant.copier({at(QStringLiteral("src/base.txt"))}, at(QStringLiteral("dest")))),
              QStringList{at(QStringLiteral("dest/base 1765000000.txt"))});
    // The clock has not moved, so the seconds name is the one just taken. There is no name left to
    // try, and the copy fails with EEXIST instead of replacing a file.
    const auto again = executant.copier({at(QStringLiteral("src/base.txt"))}, at(QStringLiteral("dest")));
    ASSERT_FALSE(again);
    EXPECT_EQ(std::get<V5ErreurSysteme>(again.error()).code, EEXIST);
    EXPECT_EQ(read(QStringLiteral("dest/base 1765000000.txt")), "nouveau");
    EXPECT_EQ(read(QStringLiteral("dest/base 500.txt")), "500");
}

TEST_F(FileOperations, TwoThreadsWritingIntoOneFolderNeverOverwriteEachOther)
{
    picture(QStringLiteral("a.png"));
    const QByteArray original = read(QStringLiteral("a.png"));
    // Both threads want the same names, "a 2.png" and onwards, since a.png is taken. The 100
    // results stay well below 999, so the seconds name does not come into play.
    constexpr int kRounds = 50;
    QStringList converted, copied;
    bool convertedOk = true, copiedOk = true;
    // Each thread writes to its own list and its own flag, and the test reads them only after both
    // joins, so they need no lock.
    std::thread converter([&] {
        for (int i = 0; i < kRounds; ++i) {
            const auto out = executant.convertir({at(QStringLiteral("a.png"))}, V5FormatImage::png);
            convertedOk = convertedOk && out;
            if (out) converted << *out;
        }
    });
    std::thread copier([&] {
        for (int i = 0; i < kRounds; ++i) {
            const auto out = executant.copier({at(QStringLiteral("a.png"))}, dir.path());
            copiedOk = copiedOk && out;
            if (out) copied << *out;
        }
    });
    converter.join();
    copier.join();
    ASSERT_TRUE(convertedOk && copiedOk);
    QStringList all = converted + copied;
    all.removeDuplicates();
    // Two operations that claimed the same name would leave fewer than 100 distinct paths once
    // duplicates are removed.
    EXPECT_EQ(all.size(), 2 * kRounds);
    EXPECT_EQ(read(QStringLiteral("a.png")), original);
    // Every copy holds the source's bytes, every conversion a whole picture of its size.
    for (const QString& path : copied) EXPECT_EQ(read(QFileInfo(path).fileName()), original) << path.toStdString();
    for (const QString& path : converted) EXPECT_EQ(QImageReader(path).size(), QSize(8, 6)) << path.toStdString();
}

// What another user or a download can put where a file is expected: a FIFO (no writer ever comes), a link to an
// endless device, a sparse giant. Converting, compressing or opening one fails at once and leaves nothing behind.
TEST_F(FileOperations, AFifoALinkToAnEndlessDeviceOrASparseGiantFailsEveryGestureAtOnce)
{
    enum class Kind { fifo, endless, sparse };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::fifo, "fifo"}, {Kind::endless, "endless"}, {Kind::sparse, "sparse"}};
    const auto make = [this](Kind kind, const QString& name) {
        const QByteArray path = QFile::encodeName(at(name));
        switch (kind) {
        case Kind::fifo: return ::mkfifo(path.constData(), 0600) == 0;
        case Kind::endless: return ::symlink("/dev/zero", path.constData()) == 0;
        case Kind::sparse: {
            QFile giant(at(name));
            // Resizing sets a length of 6 GiB, 6,442,450,944 bytes, without writing data, so the
            // file takes next to no disk space where holes are supported.
            return giant.open(QIODevice::WriteOnly) && giant.resize(qint64(6) << 30);
        }
        }
        return false;
    };
    for (const auto& [kind, label] : kinds) {
        SCOPED_TRACE(label);
        const QString folder = QString::fromLatin1(label);
        ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        // The same kind of item goes under all four names, so each gesture is drawn in by a
        // fitting extension and has to notice what really lies behind it.
        for (const char* name : {"p.png", "h.heic", "a.zip", "t.txt"}) ASSERT_TRUE(make(kind, folder + '/' + name));
        const auto fifoGuarded = [&](const char* name, auto gesture) {
            // The gesture runs under the guard for all three kinds. A wait is reported with EXPECT
            // because ASSERT cannot be used in a function that returns a value. The result is
            // moved explicitly, since a member of a local object is not moved by itself on return.
            auto guarded = readBesideFifo(QFile::encodeName(at(folder + '/' + name)).toStdString(), gesture);
            EXPECT_FALSE(guarded.waitedOnTheFifo) << name;
            return std::move(guarded.result);
        };
        for (const char* picture : {"p.png", "h.heic"}) {
            const auto converted = fifoGuarded(
                picture, [&] { return executant.convertir({at(folder + '/' + picture)}, V5FormatImage::jpeg); });
            EXPECT_EQ(echecDe(converted), (V5EchecDeDepot{Cas::lectureImpossible, QString::fromLatin1(picture)}));
        }
        // A sparse giant is a file, read as any archive is (its zeros end an empty tar archive at once).
        if (kind != Kind::sparse) {
            const auto opened =
                fifoGuarded("a.zip", [&] { return executant.decompresser({at(folder + u"/a.zip"_s)}); });
            EXPECT_EQ(echecDe(opened).cas, Cas::outilEnEchec);
        }
        // A FIFO is no file to archive (a link is archived as a link, a sparse giant as the file it is).
        if (kind == Kind::fifo) {
            const auto zipped = fifoGuarded("t.txt", [&] { return executant.compresser({at(folder + u"/t.txt"_s)}); });
            EXPECT_EQ(echecDe(zipped).phrase(), u"La compression n’a pas abouti."_s);
        }
        // QDir::System is needed for the FIFOs to be listed at all. With hidden entries shown too,
        // a leftover partial output would appear beside the four items.
        QStringList left =
            QDir(at(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        left.sort();
        EXPECT_EQ(left, (QStringList{u"a.zip"_s, u"h.heic"_s, u"p.png"_s, u"t.txt"_s}));
    }
}

// A FIFO inside a folder is left out of the folder's archive; the files beside it are archived.
TEST_F(FileOperations, AFifoInsideAFolderIsLeftOutOfItsArchive)
{
    write(u"dossier/a.txt"_s, "a");
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(u"dossier/tube"_s)).constData(), 0600), 0);
    const auto guarded = readBesideFifo(QFile::encodeName(at(u"dossier/tube"_s)).toStdString(),
                                        [&] { return executant.compresser({at(u"dossier"_s)}); });
    EXPECT_FALSE(guarded.waitedOnTheFifo);
    // Unlike a FIFO dropped by itself, which fails the compression, one met inside a folder is
    // passed over and the operation still succeeds.
    const QStringList archives = produced(guarded.result);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(zipNames(archives[0]), (QStringList{u"dossier/"_s, u"dossier/a.txt"_s}));
}
