// The file shelf over a temporary settings file, real files in a temporary folder, a manual clock and a recorded
// picture environment: putting files, damaged stored shelves, sizes, and the icon and thumbnail caches.

#include "V5Etagere.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using json = nlohmann::json;

namespace {
const std::string kClef = V5Etagere::kClef;

// The order of the members matters. The settings folder must exist before defaults opens a file in
// it, and the store comes last so that it is destroyed first, while the settings and the clock it
// was built on are still there. The environment's functions capture this object's address, so it
// must stay in place while a store is open.
struct Etabli {
    QTemporaryDir dossier;
    QTemporaryDir reglages;
    Defaults defaults{Defaults::kStandardSuite, reglages.path().toStdString()};
    // The clock moves only when a test advances it, so the dates of put files can be compared
    // exactly.
    ManualClock horloge{Date(700'000'000)};
    std::vector<std::function<void()>> travaux;  // thumbnail work waiting to run
    QStringList vignettesDemandees;              // "path@pixels"
    std::unique_ptr<V5Etagere> etagere;

    // The file is closed, and its content written out, when f goes out of scope at the return.
    // Calling it again with the same name replaces the content.
    QString fichier(const QString& nom, const QByteArray& contenu = "abc")
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }
    // Gives only a path in the folder and creates nothing; some tests then make something other
    // than a plain file there.
    QString absent(const QString& nom) const { return dossier.filePath(nom); }

    V5Etagere::Environnement environnement()
    {
        V5Etagere::Environnement e;
        // Nothing is started here: the work waits in travaux until toutFaire(), which lets a test
        // act between the request and the answer.
        e.lancer = [this](std::function<void()> travail) { travaux.push_back(std::move(travail)); };
        // Red for a thumbnail, blue for the desktop icon below: the colour of one pixel tells
        // which of the two the store returned.
        e.vignette = [this](const QString& chemin, int pixels) -> std::optional<QImage> {
            vignettesDemandees << chemin + u'@' + QString::number(pixels);
            QImage image(pixels, pixels, QImage::Format_ARGB32);
            image.fill(Qt::red);
            return image;
        };
        e.iconeDuBureau = [](const QString&, int pixels) {
            QImage image(pixels, pixels, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            return image;
        };
        return e;
    }
    // The stored shelf is read while the store is built, so stocker() must come before this call.
    // A second call destroys the previous store and leaves earlier references to it dangling.
    V5Etagere& ouvrir()
    {
        etagere = std::make_unique<V5Etagere>(defaults, horloge, environnement());
        return *etagere;
    }
    void toutFaire()
    {
        // The list is taken out before it is run, so work that queues more work adds to the
        // emptied list instead of changing the one being walked.
        auto enCours = std::move(travaux);
        travaux.clear();
        for (auto& t : enCours) t();
        // Results come back through the event loop; without this turn the store would not have
        // received them yet.
        QCoreApplication::processEvents();
    }
    QStringList chemins() const
    {
        QStringList l;
        for (const auto& f : etagere->contenu().fichiers) l << QFileInfo(f.chemin).fileName();
        return l;
    }
    void stocker(const json& valeur) { defaults.setValue(kClef, valeur); }
    std::optional<json> stocke() const { return defaults.value(kClef); }
};

QList<QUrl> urls(const QStringList& chemins)
{
    QList<QUrl> l;
    for (const auto& c : chemins) l << QUrl::fromLocalFile(c);
    return l;
}

// The stored form of one entry: the path as text and the date as a number of seconds.
json entree(const QString& chemin, double poseLe) { return {{"chemin", chemin.toStdString()}, {"poseLe", poseLe}}; }
}  // namespace

TEST(V5EtagereContenu, PuttingPathsOrdersDatesAndCaps)
{
    struct Ligne {
        const char* nom;
        QStringList avant;
        QStringList poses;
        QStringList apres;
    };
    // n one-letter paths in a row, starting from the given letter.
    const auto lettres = [](int n, char16_t depuis) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << QString(QChar(depuis + i));
        return l;
    };
    // The shelf holds ten files, newest batch on top. Putting p, q, r on a full a to j leaves p,
    // q, r, a to g, and h, i, j fall off the bottom. A batch of twelve is cut at its own end,
    // losing its last two.
    const std::vector<Ligne> lignes{
        {"batchOnTopInItsOrder", {u"x"_s, u"y"_s}, {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s, u"x"_s, u"y"_s}},
        {"existingMovesUp",
         {u"a"_s, u"b"_s, u"c"_s, u"x"_s, u"y"_s},
         {u"y"_s},
         {u"y"_s, u"a"_s, u"b"_s, u"c"_s, u"x"_s}},
        {"twelveOnEmptyKeepsFirstTen", {}, lettres(12, u'a'), lettres(10, u'a')},
        {"threeOnFullPushesOldestOff", lettres(10, u'a'), lettres(3, u'p'), lettres(3, u'p') + lettres(7, u'a')},
        {"repeatInBatchLandsOnceAtFirstPlace", {u"x"_s}, {u"a"_s, u"b"_s, u"a"_s}, {u"a"_s, u"b"_s, u"x"_s}},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        QList<V5FichierPose> avant;
        for (const auto& c : l.avant) avant.push_back({c, Date(1)});
        V5EtagereContenu contenu(avant);
        contenu.poser(l.poses, Date(50));
        QStringList apres;
        for (const auto& f : contenu.fichiers) {
            apres << f.chemin;
            // Every path of the batch takes the new date, even one already on the shelf; the files
            // merely pushed down keep theirs.
            EXPECT_EQ(f.poseLe, l.poses.contains(f.chemin) ? Date(50) : Date(1)) << f.chemin.toStdString();
        }
        EXPECT_EQ(apres, l.apres);
    }
}

TEST(V5Etagere, PutsOnlyExistingFilesAndWritesAfterEachChange)
{
    Etabli e;
    const auto x = e.fichier("x"), y = e.fichier("y"), a = e.fichier("a");
    auto& etagere = e.ouvrir();
    int changements = 0;
    QObject::connect(&etagere, &V5Etagere::contenuChanged, [&] { ++changements; });

    etagere.poser(urls({y, x}));
    // A missing file is left out without refusing the rest of its batch.
    etagere.poser(urls({a, e.absent("parti")}));
    EXPECT_EQ(e.chemins(), (QStringList{u"a"_s, u"y"_s, u"x"_s}));
    // The stored array follows the shelf's order, top first, and all three dates are equal because
    // the clock has not moved.
    EXPECT_EQ(e.stocke(), (json::array({entree(a, 700'000'000), entree(y, 700'000'000), entree(x, 700'000'000)})));

    // y again: renewed date, moved up.
    e.horloge.advance(std::chrono::seconds(30));
    etagere.poser(urls({y}));
    EXPECT_EQ(e.chemins(), (QStringList{u"y"_s, u"a"_s, u"x"_s}));
    EXPECT_EQ(etagere.contenu().fichiers.front().poseLe, Date(700'000'030));
    // One signal per call to poser(), not per file: the first call put two.
    EXPECT_EQ(changements, 3);

    // Only missing paths: nothing changes, nothing is written.
    e.defaults.remove(kClef);
    etagere.poser(urls({e.absent("parti"), e.absent("aussi")}));
    EXPECT_EQ(changements, 3);
    EXPECT_FALSE(e.defaults.contains(kClef));

    // Removing leaves the file; emptying writes [].
    etagere.retirer(etagere.contenu().fichiers.front());
    EXPECT_EQ(e.chemins(), (QStringList{u"a"_s, u"x"_s}));
    EXPECT_TRUE(QFileInfo::exists(y));
    etagere.vider();
    EXPECT_TRUE(etagere.contenu().fichiers.isEmpty());
    // An emptied shelf is stored as an empty array, which is not the same as having no key.
    EXPECT_EQ(e.stocke(), json::array());
}

TEST(V5Etagere, ReadsDamagedStoredShelves)
{
    struct Ligne {
        const char* nom;
        // A function rather than a value, because some shelves need real files in the folder of
        // the Etabli made for that case.
        std::function<json(Etabli&)> stocke;
        QStringList lus;
        // True only when reading drops files that no longer exist. A shelf that could not be
        // understood is left as it was found.
        bool reecrit;
    };
    const std::vector<Ligne> lignes{
        {"text", [](Etabli&) { return json("x"); }, {}, false},
        {"arrayOfNumbers", [](Etabli&) { return json::array({1}); }, {}, false},
        {"pathNotText",
         [](Etabli&) {
             return json::array({{{"chemin", 3}}});
         },
         {},
         false},
        {"oneStringAmongObjects",
         [](Etabli& e) {
             // The first entry names a real file on purpose: the empty result then comes from the
             // stray text refusing the whole array, not from a missing file.
             return json::array({entree(e.fichier("a"), 5), "b"});
         },
         {},
         false},
        {"withoutPathSkippedNotRewritten",
         [](Etabli& e) {
             // An object without a path is milder than a stray value: it alone is skipped, and the
             // entries around it are read.
             return json::array({{{"poseLe", 4}}, entree(e.fichier("a"), 5)});
         },
         {u"a"_s},
         false},
        {"twelveWithTwoOfTheFirstTenMissing",
         [](Etabli& e) {
             // The cut to ten comes before the check for existence. Entries 0 to 9 are kept, 2 and
             // 7 are then dropped, and eight remain; 10 and 11 do not move up to fill the places,
             // although their files exist.
             auto tableau = json::array();
             for (int i = 0; i < 12; ++i) {
                 const QString nom = QString::number(i);
                 tableau.push_back(entree(i == 2 || i == 7 ? e.absent(nom) : e.fichier(nom), i));
             }
             return tableau;
         },
         {u"0"_s, u"1"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"8"_s, u"9"_s},
         true},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        Etabli e;
        const json valeur = l.stocke(e);
        e.stocker(valeur);
        e.ouvrir();
        EXPECT_EQ(e.chemins(), l.lus);
        if (l.reecrit) {
            ASSERT_TRUE(e.stocke() && e.stocke()->is_array());
            EXPECT_EQ(e.stocke()->size(), static_cast<std::size_t>(l.lus.size()));
        } else {
            // The comparison is with the very value stored, so even a tidier rewrite of the same
            // shelf would fail.
            EXPECT_EQ(e.stocke(), valeur);
        }
    }
}

TEST(V5Etagere, StoredEntryWithoutDateTakesNow)
{
    Etabli e;
    const auto a = e.fichier("a");
    // The first entry lacks its date and takes the clock's; the second keeps its own, so the
    // default does not spread to the others.
    e.stocker(json::array({{{"chemin", a.toStdString()}}, entree(e.fichier("b"), 12)}));
    auto& etagere = e.ouvrir();
    ASSERT_EQ(etagere.contenu().fichiers.size(), 2);
    EXPECT_EQ(etagere.contenu().fichiers[0].poseLe, Date(700'000'000));
    EXPECT_EQ(etagere.contenu().fichiers[1].poseLe, Date(12));
}

TEST(V5Etagere, DecomposedPathFindsItsPrecomposedEntry)
{
    Etabli e;
    const auto compose = e.fichier(u"caf\u00e9"_s);
    // The same visible name with the accent as a separate combining character. Its bytes differ
    // from those of the file on disk, so a plain comparison of paths would not match.
    const auto decompose = e.dossier.filePath(u"cafe\u0301"_s);
    auto& etagere = e.ouvrir();
    etagere.poser(urls({compose, e.fichier("b")}));
    // The date given is not the one the entry was put with: the entry is found by its path alone.
    etagere.retirer({decompose, Date()});
    EXPECT_EQ(e.chemins(), (QStringList{u"b"_s}));
}

TEST(V5Etagere, SizesFollowModificationAndMissingIsZero)
{
    Etabli e;
    const auto a = e.fichier("a", "abc");
    auto& etagere = e.ouvrir();
    const V5FichierPose pose{a, Date()};
    EXPECT_EQ(etagere.poids(pose), 3);
    {
        // The block closes the file, and so writes its content, before the modification time is
        // set below; a later write would change that time again.
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    // Sizes are remembered against the modification time. Two writes in quick succession could
    // carry the same time on a coarse file system, so it is pushed five seconds ahead to make the
    // change visible.
    std::filesystem::last_write_time(a.toStdString(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(etagere.poids(pose), 10);
    const auto b = e.fichier("b", "12345");
    // 10 + 5 + 0: a missing file adds nothing and does not spoil the sum.
    EXPECT_EQ(etagere.poidsTotal({pose, {b, Date()}, {e.absent("parti"), Date()}}), 15);
    EXPECT_EQ(etagere.poids({e.absent("parti"), Date()}), 0);
}

TEST(V5Etagere, PicturesAskOncePerPathAndSide)
{
    Etabli e;
    const auto a = e.fichier("a");
    auto& etagere = e.ouvrir();
    etagere.poser(urls({a}));
    const auto pose = etagere.contenu().fichiers.front();
    int vignettesChangees = 0;
    QObject::connect(&etagere, &V5Etagere::vignettesChanged, [&] { ++vignettesChangees; });

    // First the desktop icon, at twice the side.
    const QImage icone = etagere.icone(pose, 48);
    // The first call answers at once with the icon while the thumbnail is only queued.
    EXPECT_EQ(icone.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(icone.width(), 96);
    // The side is cut to a whole number, so 48.9 is the same request as 48 and, with that one
    // still pending, asks for nothing more. Rounding would have asked for 98 pixels.
    etagere.icone(pose, 48.9);
    etagere.icone(pose, 32);
    e.toutFaire();
    // Three calls make two requests, at twice the whole side: 48 gives 96 and 32 gives 64.
    EXPECT_EQ(e.vignettesDemandees, (QStringList{a + u"@96"_s, a + u"@64"_s}));
    EXPECT_EQ(vignettesChangees, 2);
    EXPECT_EQ(etagere.icone(pose, 48).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(etagere.icone(pose, 48.2).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(V5Etagere::cle(a, 48), V5Etagere::cle(a, 48.9));
    EXPECT_NE(V5Etagere::cle(a, 48), V5Etagere::cle(a, 32));

    // Removed then put back: asked again.
    etagere.retirer(pose);
    // Leaving the shelf drops the thumbnails of every side, here 48 and 32.
    EXPECT_TRUE(etagere.vignettes().isEmpty());
    etagere.poser(urls({a}));
    EXPECT_EQ(etagere.icone(pose, 48).pixelColor(0, 0), QColor(Qt::blue));
    e.toutFaire();
    // Only the side asked for since the return is made again; the one of 64 pixels is not.
    EXPECT_EQ(e.vignettesDemandees.size(), 3);
    EXPECT_EQ(e.vignettesDemandees.back(), a + u"@96"_s);
}

TEST(V5Etagere, ThumbnailArrivingAfterTheStoreIsGoneIsDropped)
{
    Etabli e;
    const auto a = e.fichier("a");
    e.ouvrir().icone({a, Date()}, 40);
    ASSERT_EQ(e.travaux.size(), 1u);
    // The store goes while its work is still queued, so neither that work nor its hand-back may
    // rely on the store being there.
    e.etagere.reset();
    e.toutFaire();  // runs the generator, then the queued hand-back finds no store
    EXPECT_EQ(e.vignettesDemandees, (QStringList{a + u"@80"_s}));
}

TEST(V5Etagere, ThumbnailOfARemovedEntryIsNotKept)
{
    Etabli e;
    const auto a = e.fichier("a");
    auto& etagere = e.ouvrir();
    etagere.poser(urls({a}));
    etagere.icone(etagere.contenu().fichiers.front(), 40);
    // The entry goes between the request and the answer. The result must be checked against the
    // shelf on arrival, or it would stay in the cache for a file no longer there.
    etagere.retirer(etagere.contenu().fichiers.front());
    e.toutFaire();
    EXPECT_TRUE(etagere.vignettes().isEmpty());
}

// The shelf keeps its files, so what is on it is read again at every start: a FIFO, a link to an endless device or a
// sparse giant named like a picture, a document or an archive gets no thumbnail and holds no thread of the pool, and
// the real picture among them gets its own.
TEST(V5Etagere, HostileFilesGetNoThumbnailAndThePictureAmongThemGetsItsOwn)
{
    Etabli e;
    QStringList poses;
    // Opening a FIFO to read normally waits for a writer, and none ever comes. The different
    // extensions aim at the different ways a thumbnail may be made.
    for (const QString& nom : {u"p.png"_s, u"d.pdf"_s, u"h.heic"_s, u"a.zip"_s, u"t.txt"_s}) {
        poses << e.absent(nom);
        ASSERT_EQ(::mkfifo(QFile::encodeName(poses.back()).constData(), 0600), 0);
    }
    poses << e.absent(u"z.png"_s);
    // Reading through this link never reaches an end.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(poses.back()).constData()), 0);
    poses << e.absent(u"g.png"_s);
    {
        QFile geant(poses.back());
        ASSERT_TRUE(geant.open(QIODevice::WriteOnly));
        // Only the length is set, so the file announces 6 GiB while taking almost no disk space.
        // The qint64 is needed because 6 << 30 does not fit in an int.
        ASSERT_TRUE(geant.resize(qint64(6) << 30));
    }
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::green);
    poses << e.absent(u"photo.png"_s);
    ASSERT_TRUE(photo.save(poses.back()));
    json stockees = json::array();
    for (const QString& chemin : poses) stockees.push_back(entree(chemin, 700'000'000));
    // Written straight to the settings, so the files reach the store by the reading at start and
    // not through poser(). The eight of them fit under the limit of ten.
    e.stocker(stockees);

    // The system's own pool and generator, each piece of work counted once it is over.
    std::atomic<int> finis = 0;
    V5Etagere::Environnement systeme = V5Etagere::environnementDuSysteme();
    V5Etagere::Environnement env = e.environnement();
    // Only the generator and the launcher are the system's; the desktop icon stays the plain blue
    // one, so no icon theme is needed.
    env.vignette = systeme.vignette;
    env.lancer = [lancer = systeme.lancer, &finis](std::function<void()> travail) {
        lancer([travail = std::move(travail), &finis] {
            travail();
            ++finis;
        });
    };
    V5Etagere etagere(e.defaults, e.horloge, env);
    ASSERT_EQ(etagere.contenu().fichiers.size(), qsizetype(poses.size()));
    // Each call returns an icon straight away and leaves the thumbnail to the pool, so this loop
    // does not wait on the FIFOs.
    for (const V5FichierPose& fichier : etagere.contenu().fichiers) etagere.icone(fichier, 32);

    const QDeadlineTimer garde(std::chrono::seconds(60));  // a guard against the fault only: sound work ends at once
    while (finis < poses.size() && !garde.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The counter goes up when the work ends, but its result may still be queued for this thread:
    // one more turn delivers it.
    QCoreApplication::processEvents();
    ASSERT_EQ(finis, poses.size());
    // The picture was added last, so poses.back() is its path; its key must be the only one in the
    // cache.
    EXPECT_EQ(etagere.vignettes().keys(), QList<QString>{V5Etagere::cle(poses.back(), 32)});
    EXPECT_EQ(etagere.vignettes().value(V5Etagere::cle(poses.back(), 32)).pixelColor(0, 0), QColor(Qt::green));
}

// A name that is not UTF-8 reads as text with U+FFFD in its place, which may be another file's name: it stays off
// the shelf, and that other file is not put there in its place.
TEST(V5Etagere, ANameThatIsNotUtf8StaysOffAndItsLookalikeIsNotPutInItsPlace)
{
    Etabli e;
    // The lookalike really exists, so a check for existence made on the decoded text would succeed
    // and put the wrong file.
    e.fichier(u"a\uFFFD.txt"_s, "autre");
    // The byte 0xFF never occurs in UTF-8. The path is built as bytes because a QString could not
    // carry it.
    const QByteArray demande = QFile::encodeName(e.dossier.path()) + "/a\xFF.txt";
    // The system call takes the bytes as they are, where QFile would encode a text name. O_EXCL
    // makes sure the file is created here.
    const int fd = ::open(demande.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Gone before the temporary folder: Qt's removal reads names as text and would ask for the lookalike instead.
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray*)> retire(
        &demande, [](const QByteArray* chemin) { ::unlink(chemin->constData()); });
    auto& etagere = e.ouvrir();
    // The slashes are left alone and the odd byte becomes %FF, so the URL itself still names the
    // file exactly; the loss could only come from turning it into text.
    etagere.poser({QUrl::fromEncoded("file://" + demande.toPercentEncoding("/"))});
    EXPECT_TRUE(etagere.contenu().fichiers.isEmpty());
    // Nothing was put, so nothing was written either: the key does not even hold an empty array.
    EXPECT_FALSE(e.stocke());
    // The lookalike itself, named exactly, goes on.
    etagere.poser(urls({e.absent(u"a\uFFFD.txt"_s)}));
    EXPECT_EQ(e.chemins(), QStringList{u"a\uFFFD.txt"_s});
}
