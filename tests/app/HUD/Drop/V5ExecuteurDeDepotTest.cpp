// The drop executor with every system effect faked (menus, folder panel, applications, reveal, alerts) and the file
// operations run for real in a temporary folder on a thread pool of the test's own.

#include "V5ExecuteurDeDepot.h"

#include "Desktop/ApplicationLauncher.h"
#include "Dialogs/FileChooser.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>

#include <archive.h>
#include <archive_entry.h>
#include <QSet>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the folder panel. A request is recorded and its handler parked, so the panel
// counts as open until the test calls `pending` with a path (a choice) or `std::nullopt` (a
// cancel).
class FakeFolderChooser : public FileChooser {
public:
    std::vector<OpenFolderRequest> asked;
    // Holds the handler of the latest request; a further request replaces it.
    Handler pending;
    void chooseFile(const OpenFileRequest&, Handler done) override { done(std::nullopt); }
    void chooseFolder(const OpenFolderRequest& request, Handler done) override
    {
        asked.push_back(request);
        pending = std::move(done);
    }
};

// Stands in for the desktop's applications. Both ways of starting one write to the same `opened`
// list before they answer, so a start that fails is recorded as well.
class FakeLauncher : public ApplicationLauncher {
public:
    // Keys must be spelled as `at()` gives them; a path that is not listed has no application.
    std::map<QString, std::vector<ApplicationChoice>> applications;  // by path
    std::vector<std::pair<QString, QStringList>> opened;             // openWith and launch alike
    bool openWith(const QString& identifier, const QStringList& paths) override
    {
        // Recorded even though the answer is false, which lets a test check who was asked when
        // nobody answered.
        opened.emplace_back(identifier, paths);
        return false;  // nothing installed answers it
    }
    std::optional<ApplicationChoice> entryFor(const QString&) override { return std::nullopt; }
    std::vector<ApplicationChoice> applicationsFor(const QString& path) override
    {
        const auto found = applications.find(path);
        return found == applications.end() ? std::vector<ApplicationChoice>{} : found->second;
    }
    bool launch(const QString& applicationId, const QStringList& paths) override
    {
        opened.emplace_back(applicationId, paths);
        return !refused.contains(applicationId);
    }
    QSet<QString> refused;  // ids whose start fails
};

// Holds the fakes, the temporary folder and the executor under test. A test drops files with
// `run()`, answers a panel or menu through the parked handler, calls `settle()` when work may be
// on the pool, then reads the records the fakes kept.
class DropExecutor : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(at(u"depart"_s));
        QDir().mkpath(at(u"arrivee"_s));
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    // An ASSERT inside this helper ends the helper alone; the calling test goes on, with the
    // failure recorded.
    void write(const QString& name, const QByteArray& bytes = "contenu")
    {
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }
    // The `<absent>` marker keeps a missing file apart from an empty one, so comparing with the
    // expected bytes also proves that the file exists.
    QByteArray read(const QString& name) const
    {
        QFile file(at(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }
    // Keeps the order of the names, which matters because some actions treat the first file
    // differently.
    QList<QUrl> urls(const QStringList& names) const
    {
        QList<QUrl> list;
        for (const QString& name : names) list << QUrl::fromLocalFile(at(name));
        return list;
    }
    // The ports point into this fixture through `this` and member addresses, so whatever holds
    // them must not outlive it. Flags such as `canReveal` are read when a port is called, so a
    // test can flip them after the executor has been built.
    V5PortsDuDepot ports()
    {
        V5PortsDuDepot p;
        // Nothing is chosen here: the callback is parked and the menu counts as open until the
        // test calls `menuChoice` with an entry's index, or with `std::nullopt` to dismiss it.
        p.menu = [this](QObject* depuis, const QStringList& entrees, std::function<void(std::optional<int>)> choisi) {
            menus.push_back({depuis, entrees});
            menuChoice = std::move(choisi);
        };
        p.dossiers = &chooser;
        p.reveler = [this](const QStringList& chemins, const std::function<void()>& echec) {
            // Logged before the failure is reported, so `revealed` counts attempts and not
            // successes.
            revealed.push_back(chemins);
            if (revealFails) echec();
        };
        p.peutReveler = [this] { return canReveal; };
        p.alerter = [this](const QString& titre, const QString& texte) {
            titles << titre;
            alerts << texte;
        };
        p.applications = &launcher;
        // Leaves the file where it is and returns no text; the test that cares about this port
        // puts its own recorder in its place.
        p.jeter = [](const QString&) -> std::optional<QString> { return std::nullopt; };
        p.operations = &operations;
        p.pool = &pool;
        return p;
    }
    void run(V5ActionDeDepot action, const QList<QUrl>& dropped, QObject* from = nullptr)
    {
        executor.executer(
            action, dropped, from, [this](const QList<QUrl>& u) { shelved << u; },
            [this](V5GesteDeLaChouette g, const QUrl& u) { owl.emplace_back(g, u); });
    }
    // Lets the pool finish and the results come back to this thread.
    void settle()
    {
        // The order matters. Waiting first ensures that the workers have posted their results;
        // sending the posted events then delivers them here, since no event loop runs in these
        // tests. The other way round, a result posted after the flush would stay undelivered.
        pool.waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    bool nothingShown() const { return revealed.empty() && alerts.isEmpty() && menus.empty(); }

    QTemporaryDir dir;
    ManualClock clock;
    V5ExecutantDeFichiers operations{ZipArchives::system(), clock};
    // Private to the fixture, so `waitForDone()` waits for this test's tasks and no others.
    QThreadPool pool;
    FakeFolderChooser chooser;
    FakeLauncher launcher;
    struct Menu {
        QObject* from;
        QStringList entries;
    };
    std::vector<Menu> menus;
    std::function<void(std::optional<int>)> menuChoice;
    std::vector<QStringList> revealed;
    bool revealFails = false;  // what should show a folder shows nothing
    bool canReveal = true;     // something on this desktop can show a file in its folder
    QStringList titles;
    QStringList alerts;
    QList<QList<QUrl>> shelved;
    std::vector<std::pair<V5GesteDeLaChouette, QUrl>> owl;
    // An object to open menus over; the tests compare its address and nothing else.
    QObject origin;
    // Must stay the last member: its initializer calls `ports()`, which takes the addresses of
    // members declared above. Being last, it is also destroyed first, while the objects it points
    // to still exist.
    V5ExecuteurDeDepot executor{ports()};
};

}  // namespace

// There is no `settle()` here: the owl and shelf callbacks are expected to have run by the time
// `run()` returns.
TEST_F(DropExecutor, TheOwlGetsTheFirstFileOnlyAndTheShelfGetsThemAll)
{
    const QList<QUrl> pdfs = urls({u"depart/a.pdf"_s, u"depart/b.pdf"_s});
    run(V5ActionDeDepot::resumer, pdfs);
    run(V5ActionDeDepot::traduire, pdfs);
    ASSERT_EQ(owl.size(), 2u);
    EXPECT_EQ(owl[0], std::make_pair(V5GesteDeLaChouette::resumer, pdfs[0]));
    EXPECT_EQ(owl[1], std::make_pair(V5GesteDeLaChouette::traduire, pdfs[0]));
    EXPECT_TRUE(shelved.isEmpty());

    // Only local files are handed on; what is not one is left aside.
    run(V5ActionDeDepot::etagere, pdfs + QList<QUrl>{QUrl(u"https://example.org/c.pdf"_s)});
    // Three URLs go in and two come out, in one call: the web address is dropped without holding
    // back the two local files.
    EXPECT_EQ(shelved, QList<QList<QUrl>>{pdfs});
    EXPECT_TRUE(nothingShown());
}

// `origin` is passed so that an absent menu is due to the drop having no local file, and not to
// there being nothing to open the menu over.
TEST_F(DropExecutor, AnEmptyOrRemoteOnlyDropDoesNothingWhateverTheDestination)
{
    for (const QList<QUrl>& dropped : {QList<QUrl>{}, QList<QUrl>{QUrl(u"https://example.org/a.pdf"_s)}}) {
        for (const V5ActionDeDepot action : V5Depot::toutes()) run(action, dropped, &origin);
    }
    settle();
    EXPECT_TRUE(owl.empty());
    EXPECT_TRUE(shelved.isEmpty());
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(nothingShown());
}

TEST_F(DropExecutor, ACancelledFolderPanelCopiesOrMovesNothing)
{
    write(u"depart/a.txt"_s);
    struct Case {
        V5ActionDeDepot action;
        QString title;
    } const cases[] = {{V5ActionDeDepot::copier, u"Copier vers…"_s}, {V5ActionDeDepot::deplacer, u"Déplacer vers…"_s}};
    for (const Case& c : cases) {
        // Cleared on each pass so that the count of one below belongs to the current action.
        chooser.asked.clear();
        run(c.action, urls({u"depart/a.txt"_s}));
        ASSERT_EQ(chooser.asked.size(), 1u);
        EXPECT_EQ(chooser.asked[0].title, c.title);
        EXPECT_EQ(chooser.asked[0].acceptLabel, u"Choisir"_s);
        EXPECT_TRUE(chooser.asked[0].startFolder.empty());
        chooser.pending(std::nullopt);
        // Gives a copy or move started by mistake the time to finish, so the checks below would
        // catch it.
        settle();
    }
    // Checked after the move as well as the copy: a cancelled move must leave its source in place.
    EXPECT_EQ(read(u"depart/a.txt"_s), "contenu");
    EXPECT_TRUE(QDir(at(u"arrivee"_s)).isEmpty());
    EXPECT_TRUE(nothingShown());
}

TEST_F(DropExecutor, ACopyOntoATakenNameTakesTheNextFreeNameAndTheCopiesAreRevealedOnce)
{
    write(u"depart/a.txt"_s, "nouveau");
    write(u"depart/b.txt"_s, "b");
    // Takes the name first, so the dropped `a.txt` has to land as `a 2.txt` while this one keeps
    // its content.
    write(u"arrivee/a.txt"_s, "ancien");
    run(V5ActionDeDepot::copier, urls({u"depart/a.txt"_s, u"depart/b.txt"_s}));
    ASSERT_TRUE(chooser.pending);
    chooser.pending(std::filesystem::path(at(u"arrivee"_s).toStdString()));
    // This holds however fast the pool is, because results reach this thread when `settle()` sends
    // the posted events.
    EXPECT_TRUE(revealed.empty());  // the copy runs on the pool; nothing is shown before it comes back
    settle();
    ASSERT_EQ(revealed.size(), 1u);
    // One call carries both results, in the order of the drop, with the names actually given and
    // not those asked for.
    EXPECT_EQ(revealed[0], (QStringList{at(u"arrivee/a 2.txt"_s), at(u"arrivee/b.txt"_s)}));
    EXPECT_EQ(read(u"arrivee/a.txt"_s), "ancien");
    EXPECT_EQ(read(u"arrivee/a 2.txt"_s), "nouveau");
    EXPECT_EQ(read(u"depart/a.txt"_s), "nouveau");
    EXPECT_TRUE(alerts.isEmpty());

    // The copy above already put a `b.txt` in the destination, so the move is renamed too, to `b
    // 2.txt`. Unlike the copy, it must leave no source behind.
    run(V5ActionDeDepot::deplacer, urls({u"depart/b.txt"_s}));
    chooser.pending(std::filesystem::path(at(u"arrivee"_s).toStdString()));
    settle();
    ASSERT_EQ(revealed.size(), 2u);
    EXPECT_EQ(revealed[1], QStringList{at(u"arrivee/b 2.txt"_s)});
    EXPECT_FALSE(QFile::exists(at(u"depart/b.txt"_s)));
    EXPECT_TRUE(alerts.isEmpty());

    // The copies are made, but what should show them shows nothing: that is said, never as a failed drop.
    revealFails = true;
    write(u"depart/c.txt"_s, "c");
    run(V5ActionDeDepot::copier, urls({u"depart/c.txt"_s}));
    chooser.pending(std::filesystem::path(at(u"arrivee"_s).toStdString()));
    settle();
    // The third attempt is logged although it fails, and the copied file is still there.
    ASSERT_EQ(revealed.size(), 3u);
    EXPECT_EQ(read(u"arrivee/c.txt"_s), "c");
    EXPECT_EQ(alerts, QStringList{u"Aucune application de ce bureau n’a pu montrer « c.txt » dans son dossier."_s});
    EXPECT_EQ(titles, QStringList{u"Le fichier n’a pas pu être montré"_s});

    // A desktop where nothing can show a file: the copy is made and nothing is tried nor said.
    canReveal = false;
    alerts.clear();
    titles.clear();
    write(u"depart/d.txt"_s, "d");
    run(V5ActionDeDepot::copier, urls({u"depart/d.txt"_s}));
    chooser.pending(std::filesystem::path(at(u"arrivee"_s).toStdString()));
    settle();
    EXPECT_EQ(read(u"arrivee/d.txt"_s), "d");
    // Still three: the reveal port was not called. `revealFails` is still set, so a call would
    // also have left an alert.
    EXPECT_EQ(revealed.size(), 3u);
    EXPECT_TRUE(alerts.isEmpty());
}

// Covers two kinds of failure: content that is not what its suffix claims, and a destination that
// does not exist. Each must give one alert and no reveal.
TEST_F(DropExecutor, AFailingOperationIsOneAlertAndRevealsNothing)
{
    write(u"depart/pas-une-archive.zip"_s, "ceci n’est pas une archive");
    run(V5ActionDeDepot::decompresser, urls({u"depart/pas-une-archive.zip"_s}));
    settle();
    EXPECT_EQ(alerts, QStringList{u"La décompression de « pas-une-archive.zip » n’a pas abouti."_s});
    // A failed extraction must not leave its target folder behind.
    EXPECT_FALSE(QFileInfo::exists(at(u"depart/pas-une-archive"_s)));
    EXPECT_EQ(V5ExecuteurDeDepot::titreDAlerte(), u"Le dépôt n’a pas abouti"_s);
    EXPECT_TRUE(revealed.empty());

    // A failure of the system itself reads as the system's text.
    alerts.clear();
    run(V5ActionDeDepot::copier, urls({u"depart/pas-une-archive.zip"_s}));
    // `absent` is never created, so the copy has nowhere to go.
    chooser.pending(std::filesystem::path(at(u"absent"_s).toStdString()));
    settle();
    ASSERT_EQ(alerts.size(), 1);
    // The wording comes from the system and can vary, so the test asks for some text and not for a
    // given sentence.
    EXPECT_FALSE(alerts[0].isEmpty());
    EXPECT_TRUE(revealed.empty());
}

namespace {

// An archive of one file, written by libarchive in `format` through `filter` (nullptr: none).
void archiveOfOneFile(const QString& path, int (*format)(archive*), int (*filter)(archive*), const char* name,
                      const QByteArray& data)
{
    archive* out = archive_write_new();
    // libarchive needs the format and the filter set before the output is opened.
    format(out);
    if (filter) filter(out);
    ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(path).constData()), ARCHIVE_OK);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    // Counted in bytes, and set before the header is written because the header carries it. For
    // example, "leçon" is 5 letters but 6 bytes in UTF-8.
    archive_entry_set_size(entry, data.size());
    archive_write_header(out, entry);
    archive_write_data(out, data.constData(), std::size_t(data.size()));
    archive_entry_free(entry);
    // Closing writes what the format keeps for the end; without a completed close the archive
    // could not be read back.
    archive_write_close(out);
    archive_write_free(out);
}

}  // namespace

// Covers a tar behind a gzip filter and a 7z, which needs no outer filter, dropped together and
// revealed in one call.
TEST_F(DropExecutor, DecompressingATarGzAndA7zGivesTheirFiles)
{
    QDir().mkpath(at(u"depart"_s));
    archiveOfOneFile(at(u"depart/cours.tar.gz"_s), archive_write_set_format_pax_restricted,
                     archive_write_add_filter_gzip, "cours/notes.txt", "leçon");
    archiveOfOneFile(at(u"depart/photos.7z"_s), archive_write_set_format_7zip, nullptr, "plage.txt", "sable");
    run(V5ActionDeDepot::decompresser, urls({u"depart/cours.tar.gz"_s, u"depart/photos.7z"_s}));
    settle();
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'\n').toStdString();
    ASSERT_EQ(revealed.size(), 1u);
    // Both suffixes of `cours.tar.gz` go, giving `cours` and not `cours.tar`.
    EXPECT_EQ(revealed[0], (QStringList{at(u"depart/cours"_s), at(u"depart/photos"_s)}));
    // `cours` appears twice: the outer folder is named after the archive, the inner one is the
    // path stored inside it.
    EXPECT_EQ(read(u"depart/cours/cours/notes.txt"_s), "leçon");
    EXPECT_EQ(read(u"depart/photos/plage.txt"_s), "sable");
}

// The launcher refuses the music application, yet no alert is expected: this action fails
// silently, unlike "open with".
TEST_F(DropExecutor, AirDropAndAMissingMusicApplicationShowNothing)
{
    write(u"depart/chanson.mp3"_s);
    const QList<QUrl> dropped = urls({u"depart/chanson.mp3"_s});
    run(V5ActionDeDepot::airdrop, dropped, &origin);
    run(V5ActionDeDepot::musique, dropped, &origin);
    settle();
    // Two drops but one request, so the airdrop action did not go through the launcher.
    ASSERT_EQ(launcher.opened.size(), 1u);  // the music application was asked for; none answered
    EXPECT_EQ(launcher.opened[0].first, u"com.apple.Music"_s);
    EXPECT_EQ(launcher.opened[0].second, QStringList{at(u"depart/chanson.mp3"_s)});
    EXPECT_TRUE(nothingShown());
}

// Goes through the three ways this can end: nothing to open a menu over, a menu dismissed, and a
// format chosen.
TEST_F(DropExecutor, TheFormatMenuConvertsEveryFileToTheChosenFormatAndNothingWhenDismissed)
{
    for (const QString& name : {u"depart/un.png"_s, u"depart/deux.png"_s}) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(at(name)));
    }
    const QList<QUrl> dropped = urls({u"depart/un.png"_s, u"depart/deux.png"_s});
    run(V5ActionDeDepot::convertirImage, dropped);  // no item to open a menu over: nothing
    EXPECT_TRUE(menus.empty());

    run(V5ActionDeDepot::convertirImage, dropped, &origin);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].from, &origin);
    EXPECT_EQ(menus[0].entries, (QStringList{u"PNG"_s, u"JPEG"_s, u"HEIC"_s}));
    menuChoice(std::nullopt);
    settle();
    // Still the two source images: dismissing the menu wrote nothing beside them.
    EXPECT_EQ(QDir(at(u"depart"_s)).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(revealed.empty());

    run(V5ActionDeDepot::convertirImage, dropped, &origin);
    // Index 1 in PNG, JPEG, HEIC is JPEG, hence the `.jpg` names expected below.
    menuChoice(1);
    settle();
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], (QStringList{at(u"depart/un.jpg"_s), at(u"depart/deux.jpg"_s)}));
    // Asks the reader what the file holds, so a PNG merely renamed to `.jpg` would not pass.
    for (const QString& produced : revealed[0]) EXPECT_EQ(QImageReader(produced).format(), "jpeg");
    EXPECT_TRUE(alerts.isEmpty());
}

// The first file alone decides what the menu offers, but the chosen application receives the whole
// drop.
TEST_F(DropExecutor, OpenWithListsTheFirstFilesApplicationsAndOpensEveryFileWithTheChosenOne)
{
    const QList<QUrl> dropped = urls({u"depart/a.pdf"_s, u"depart/b.txt"_s});
    run(V5ActionDeDepot::ouvrirAvec, dropped, &origin);  // nothing can open the first file: no menu, a word
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(alerts, QStringList{u"Aucune application de ce bureau ne sait ouvrir « a.pdf »."_s});
    alerts.clear();

    launcher.applications[at(u"depart/a.pdf"_s)] = {{u"lecteur.desktop"_s, u"Lecteur"_s},
                                                    {u"visionneuse.desktop"_s, u"Visionneuse"_s}};
    // Known for the second file only, so "Éditeur" must not show up in the menu.
    launcher.applications[at(u"depart/b.txt"_s)] = {{u"editeur.desktop"_s, u"Éditeur"_s}};
    run(V5ActionDeDepot::ouvrirAvec, dropped, &origin);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].entries, (QStringList{u"Lecteur"_s, u"Visionneuse"_s}));
    // Index 1 is "Visionneuse"; it is handed both paths in a single start, including the text file
    // it was not listed for.
    menuChoice(1);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].first, u"visionneuse.desktop"_s);
    EXPECT_EQ(launcher.opened[0].second, (QStringList{at(u"depart/a.pdf"_s), at(u"depart/b.txt"_s)}));
    EXPECT_TRUE(alerts.isEmpty());
    // The chosen application does not start: the drop says so.
    launcher.refused.insert(u"lecteur.desktop"_s);
    run(V5ActionDeDepot::ouvrirAvec, dropped, &origin);
    // Index 0 is "Lecteur", which was just made to refuse its start.
    menuChoice(0);
    EXPECT_EQ(alerts, QStringList{u"« Lecteur » n’a pas pu être ouvert."_s});
    // Removes the record of the refused start, bringing the list back to one entry, so that the
    // count after the dismissal below shows that nothing more was started.
    launcher.opened.pop_back();

    int answered = 0;
    QObject::connect(&executor, &V5ExecuteurDeDepot::choixTermine, [&answered] { ++answered; });
    run(V5ActionDeDepot::ouvrirAvec, dropped, &origin);
    EXPECT_TRUE(executor.attendUnChoix()) << "the drop is not over while its menu is open";
    menuChoice(std::nullopt);
    EXPECT_EQ(launcher.opened.size(), 1u);
    EXPECT_FALSE(executor.attendUnChoix());
    // A dismissal counts as an answer: the signal fires once and the wait ends, just as if
    // something had been picked.
    EXPECT_EQ(answered, 1);
    run(V5ActionDeDepot::compresser, dropped, &origin);
    EXPECT_FALSE(executor.attendUnChoix()) << "no menu, nothing to wait for";
}

namespace {
// A file URL naming `bytes` exactly, as a file manager writes one for a name that is not UTF-8.
QUrl urlOfBytes(const QByteArray& bytes) { return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/")); }

// Names that are not UTF-8 are gone before the temporary folder goes: Qt's removal reads names as text and would
// ask for their lookalikes instead.
struct RemovedAtEnd {
    // Raw bytes as the file system holds them, never passed through QString, which could not carry
    // them unchanged.
    QByteArray path;
    // Selects `rmdir` over `unlink`; `rmdir` succeeds only on an empty folder.
    bool folder = false;
    // A guard local to a test body is destroyed before the fixture's members, hence before
    // `QTemporaryDir` starts its own removal.
    ~RemovedAtEnd() { folder ? ::rmdir(path.constData()) : ::unlink(path.constData()); }
};

// Counts through the C calls so that names Qt cannot represent are counted too. `.` and `..` are
// left out, and a folder that cannot be opened gives -1, so it is not mistaken for an empty one.
int entriesOf(const QByteArray& folder)
{
    DIR* listed = ::opendir(folder.constData());
    if (!listed) return -1;
    int entries = 0;
    while (const dirent* entry = ::readdir(listed))
        entries += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
    ::closedir(listed);
    return entries;
}
}  // namespace

// Runs every action on a file whose name is not valid UTF-8, with its lookalike present. A path
// that went through text would act on the wrong file, and the contents and the count at the end
// would show it.
TEST_F(DropExecutor, ANameThatIsNotUtf8IsRefusedAndItsLookalikeIsNeverTouched)
{
    // "a\xFF.txt" read as text is "a\uFFFD.txt", which here is another file, lying beside it.
    const QByteArray folder = QFile::encodeName(at(u"depart"_s));
    const QByteArray asked = folder + "/a\xFF.txt";
    // EF BF BD is the UTF-8 encoding of U+FFFD, the character that decoding puts in place of the
    // invalid FF byte.
    const QByteArray lookalike = folder + "/a\xEF\xBF\xBD.txt";
    // The lookalike needs no guard: its name is valid UTF-8, so the temporary folder's removal can
    // find it.
    const RemovedAtEnd removed{asked};
    for (const auto& [path, bytes] :
         {std::pair{asked, QByteArray("demandé")}, std::pair{lookalike, QByteArray("autre")}}) {
        // `O_EXCL` makes the open fail if the name exists, which proves that the two spellings are
        // separate files here.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    QStringList trashed;
    V5PortsDuDepot withTrash = ports();
    withTrash.jeter = [&trashed](const QString& chemin) -> std::optional<QString> {
        trashed << chemin;
        return std::nullopt;
    };
    // A second executor, because ports are handed over at construction and this one needs a trash
    // that records. Its other ports are the fixture's, so alerts and menus still land in the same
    // lists.
    V5ExecuteurDeDepot executeur(withTrash);
    const QList<QUrl> dropped{urlOfBytes(asked)};
    for (const V5ActionDeDepot action : V5Depot::toutes()) {
        alerts.clear();
        executeur.executer(
            action, dropped, &origin, [this](const QList<QUrl>& u) { shelved << u; },
            [this](V5GesteDeLaChouette g, const QUrl& u) { owl.emplace_back(g, u); });
        settle();
        // One alert for each action, including those that would otherwise open a menu or a panel,
        // or fail without a word.
        ASSERT_EQ(alerts.size(), 1) << V5Depot::rawValue(action).toStdString();
        EXPECT_TRUE(alerts[0].contains(u"n’est pas de l’UTF-8 valide"_s)) << alerts[0].toStdString();
    }
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_TRUE(shelved.isEmpty());
    EXPECT_TRUE(owl.empty());
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(revealed.empty());
    // Both files stay as they were, and nothing was made beside them.
    const auto contents = [](const QByteArray& path) {
        std::string bytes(64, '\0');
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0) return std::string("<absent>");
        // A failed read returns -1, which is clamped to 0 and gives an empty string. Up to 64
        // bytes are read, ample for "demandé", which takes 8.
        bytes.resize(std::size_t(std::max<ssize_t>(::read(fd, bytes.data(), bytes.size()), 0)));
        ::close(fd);
        return bytes;
    };
    EXPECT_EQ(contents(asked), "demandé");
    EXPECT_EQ(contents(lookalike), "autre");
    // The two files created above and nothing else: no archive, converted image or extracted
    // folder was left beside them.
    EXPECT_EQ(entriesOf(folder), 2);
    EXPECT_TRUE(QDir(at(u"arrivee"_s)).isEmpty());

    // The lookalike's own name is UTF-8: it is the one moved when it is the one named.
    run(V5ActionDeDepot::deplacer, {urlOfBytes(lookalike)});
    // No panel had been asked for until now in this test, so a handler being set shows that this
    // name was accepted.
    ASSERT_TRUE(chooser.pending);
    chooser.pending(std::filesystem::path(at(u"arrivee"_s).toStdString()));
    settle();
    EXPECT_EQ(contents(asked), "demandé");
    EXPECT_EQ(read(u"arrivee/a\uFFFD.txt"_s), "autre");
}

// Here the dropped file is fine and the destination is not, so the refusal can come only after the
// panel has answered.
TEST_F(DropExecutor, AChosenFolderWhoseNameIsNotUtf8IsRefusedAndItsLookalikeGetsNothing)
{
    write(u"depart/a.txt"_s);
    // E9 opens a three-byte sequence in UTF-8 that never follows, so decoding replaces it with
    // U+FFFD and gives the name of the folder created below.
    const QByteArray chosen = QFile::encodeName(dir.path()) + "/arriv\xE9";
    ASSERT_EQ(::mkdir(chosen.constData(), 0755), 0);
    const RemovedAtEnd removed{chosen, true};
    ASSERT_TRUE(QDir().mkpath(at(u"arriv\uFFFD"_s)));
    for (const V5ActionDeDepot action : {V5ActionDeDepot::copier, V5ActionDeDepot::deplacer}) {
        alerts.clear();
        run(action, urls({u"depart/a.txt"_s}));
        ASSERT_TRUE(chooser.pending);
        // On POSIX a `std::filesystem::path` keeps its bytes as they are, so the invalid name
        // reaches the executor intact.
        chooser.pending(std::filesystem::path(chosen.toStdString()));
        settle();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts[0].contains(u"n’est pas de l’UTF-8 valide"_s)) << alerts[0].toStdString();
    }
    // Checked after both actions: the refused move must not have removed the source.
    EXPECT_EQ(read(u"depart/a.txt"_s), "contenu");
    EXPECT_TRUE(QDir(at(u"arriv\uFFFD"_s)).isEmpty());
    // Counted with `entriesOf`, since QDir could not name this folder; 0 also proves that it still
    // exists, as a missing one would give -1.
    EXPECT_EQ(entriesOf(chosen), 0);
    EXPECT_TRUE(revealed.empty());
}
