// The clean-up sheet without a window, over the real engine on a throw-away home: listing a level (at once when
// listed already, waiting, reading, empty, failed), its key and rows, the subtitle, the crumbs, the advice, the
// rows' reasons and chips, ticks kept across levels and the hand-over.

#include "V5StorageCleanupSheet.h"

#include "Storage/StorageBackgroundTasks.h"

#include "StorageEngineFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <fcntl.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {
// Runs a sheet against the engine of the base fixture and records what leaves it: each hand-over
// is appended to m_handed as one batch, and each close request adds one to m_closed. A test
// usually writes files, builds the sheet on a folder node, waits for settle() and then reads rows,
// texts and ticks.
class CleanupSheetTest : public StorageEngineFixture {
protected:
    void TearDown() override
    {
        // The sheet was built on engine(), so it has to go before the base fixture takes its own
        // parts down.
        m_sheet.reset();
        StorageEngineFixture::TearDown();
    }

    // Builds a directory node without touching the disk. The byte count is whatever the caller
    // states, which lets a test choose the size shown in the subtitle or weighed by the advice.
    static V5BrowseNode folderNode(const fs::path& path, std::int64_t bytes = 0)
    {
        return V5BrowseNode{.name = QString::fromStdString(path.filename().string()),
                            .path = QString::fromStdString(path.string()),
                            .bytes = bytes,
                            .isDirectory = true};
    }
    // Replaces the sheet of any earlier call, so a reference obtained from that call must not be
    // used any more. The sheet is shown before it is returned; tests can therefore look at the
    // state right after opening, before any event has been processed.
    V5StorageCleanupSheet& sheet(const V5BrowseNode& root)
    {
        m_sheet = std::make_unique<V5StorageCleanupSheet>(
            engine(), root, V5Tone{0x6F6A21, 0xB5AD4C},
            [this](std::vector<StorageItem> items) { m_handed.push_back(std::move(items)); }, [this] { ++m_closed; },
            m_clock, QString::fromStdString(home().string()));
        m_sheet->show();
        return *m_sheet;
    }
    // Waits for the reading to end, sub-folders included, not just for the first rows. The ASSERT
    // leaves only this helper: after a timeout the calling test goes on with its next line.
    void settle()
    {
        ASSERT_TRUE(runUntil([&] { return m_sheet && !m_sheet->enLecture(); }));
    }
    // Lists a folder through the engine with no sheet involved, so that a sheet opened later finds
    // the listing ready.
    void listNow(const fs::path& folder)
    {
        bool done = false;
        engine().browse(folder, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    // Returns a reference to the sheet's entry, so a value needed after the level changes has to
    // be copied first. A missing name records a failure without stopping the test, and the static
    // empty node gives the caller something valid to refer to.
    const V5BrowseNode& row(const QString& name)
    {
        for (const V5BrowseNode& n : m_sheet->rows())
            if (n.name == name) return n;
        ADD_FAILURE() << "no row " << name.toStdString();
        static const V5BrowseNode none;
        return none;
    }
    // Relies on model row i being entry i of rows(), and reads the role through data() as a view
    // would.
    QVariant roleOf(const QString& name, int role)
    {
        for (int i = 0; i < m_sheet->rowCount(); ++i)
            if (m_sheet->rows()[std::size_t(i)].name == name) return m_sheet->data(m_sheet->index(i), role);
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }
    QStringList names() const
    {
        QStringList list;
        for (const V5BrowseNode& n : m_sheet->rows()) list << n.name;
        return list;
    }

    std::unique_ptr<V5StorageCleanupSheet> m_sheet;
    std::vector<std::vector<StorageItem>> m_handed;
    int m_closed = 0;
};

TEST_F(CleanupSheetTest, AFolderListedAlreadyShowsAtOnceWithoutANewListing)
{
    const fs::path projet = home() / "projet";
    file(projet / "a.txt", 2);
    file(projet / "b.txt", 1);
    listNow(projet);
    // The version is read after the explicit listing and before the sheet exists; finding it
    // unchanged afterwards shows that opening the sheet started no listing.
    const qint64 version = engine().browseVersion();
    V5StorageCleanupSheet& s = sheet(folderNode(projet, 3 * kBlock));
    EXPECT_FALSE(s.enLecture());
    EXPECT_EQ(engine().browseVersion(), version);
    EXPECT_EQ(s.corps(), V5StorageCleanupSheet::Corps::liste);
    EXPECT_EQ(names(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
    // The key ends with the engine's browse version, so a fresh listing gives a different key even
    // for the same folder and sort.
    EXPECT_EQ(s.levelKey(), QString::fromStdString(projet.string()) + u"|2|size|0|"_s + QString::number(version));
}

TEST_F(CleanupSheetTest, WaitingThenTheListWhileSubFoldersAreMeasured)
{
    const fs::path projet = home() / "projet";
    file(projet / "petit" / "x", 1);
    file(projet / "gros" / "x", 5);
    file(projet / "moyen.bin", 3);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    EXPECT_EQ(s.corps(), V5StorageCleanupSheet::Corps::attente);
    EXPECT_EQ(s.attenteTitre(), u"On regarde ce qu’il y a dans projet"_s);
    EXPECT_FALSE(s.sousTitre().contains(u"élément"_s)) << "no count while the folder is being listed";

    // The listing lands before its sub-folders are measured: the list shows, with the reading line.
    bool readingWithRows = false;
    // Rows present while reading goes on is a passing state that settle() would step over, so the
    // slot records it at each model reset. It has to be connected before the wait starts.
    QObject::connect(&s, &QAbstractItemModel::modelReset, &s, [&] {
        if (!s.rows().empty() && s.enLecture()) readingWithRows = true;
    });
    settle();
    EXPECT_TRUE(readingWithRows);
    EXPECT_EQ(s.corps(), V5StorageCleanupSheet::Corps::liste);
    // Largest first: 5, 3 and 1 blocks. The two folders can be placed only through the measured
    // size of what they contain.
    EXPECT_EQ(names(), (QStringList{u"gros"_s, u"moyen.bin"_s, u"petit"_s}));
    EXPECT_TRUE(row(u"gros"_s).measured);
    EXPECT_TRUE(s.sousTitre().contains(u" · 3 éléments · "_s)) << s.sousTitre().toStdString();
}

TEST_F(CleanupSheetTest, BodyStatesInTheirOrder)
{
    // Empty once the engine is done with it; failed for a folder that cannot be listed, whatever the rows.
    fs::create_directories(home() / "vide");
    V5StorageCleanupSheet& vide = sheet(folderNode(home() / "vide"));
    settle();
    EXPECT_EQ(vide.corps(), V5StorageCleanupSheet::Corps::vide);

    const fs::path projet = home() / "projet";
    file(projet / "a.txt", 1);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();
    // Goes down into a folder that was never created, which makes the listing fail.
    s.ouvrir(folderNode(projet / "disparu"));
    settle();
    EXPECT_EQ(s.corps(), V5StorageCleanupSheet::Corps::echec);
    EXPECT_FALSE(s.echecMessage().isEmpty());
    // The crumbs still lead back.
    ASSERT_EQ(s.crumbs().size(), 2u);
    // No settle() follows: the root was listed before, so its rows are back at once and the
    // failure of the level below is left behind.
    s.suivre(0);
    EXPECT_EQ(s.corps(), V5StorageCleanupSheet::Corps::liste);
}

TEST_F(CleanupSheetTest, SubtitleCountsAndPlacesTheHome)
{
    struct Case {
        fs::path folder;
        int files;
        QString expected;
    };
    const fs::path h = home();
    // A sibling whose name begins like the home: the home's text alone is no boundary.
    const fs::path sibling = h.parent_path() / (h.filename().string() + "a");
    // The singular covers 0 as well as 1, as French has it, and the plural starts at 2. Paths
    // outside the home are written in full.
    const Case cases[] = {
        {h / "zero", 0, u"~/zero · 0 élément · 0 Ko"_s},
        {h / "un", 1, u"~/un · 1 élément · 0 Ko"_s},
        {h / "deux", 2, u"~/deux · 2 éléments · 0 Ko"_s},
        {sibling, 1, QString::fromStdString(sibling.string()) + u" · 1 élément · 0 Ko"_s},
        {m_home.root() / "ailleurs", 1,
         QString::fromStdString((m_home.root() / "ailleurs").string()) + u" · 1 élément · 0 Ko"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        fs::create_directories(c.folder);
        // Each temporary stream creates an empty file and closes it within the statement, so the
        // count grows while the size stays "0 Ko".
        for (int i = 0; i < c.files; ++i) std::ofstream(c.folder / ("f" + std::to_string(i)));
        sheet(folderNode(c.folder));
        settle();
        EXPECT_EQ(m_sheet->sousTitre(), c.expected);
    }
    // The size shown for the home is the one its node declares, 2'400'000'000 bytes as "2,4 Go",
    // not the little that is on disk.
    V5BrowseNode itself = folderNode(h, 2'400'000'000);
    sheet(itself);
    settle();
    EXPECT_TRUE(m_sheet->sousTitre().startsWith(u"~ · "_s)) << m_sheet->sousTitre().toStdString();
    EXPECT_TRUE(m_sheet->sousTitre().endsWith(u" · 2,4 Go"_s));
}

TEST_F(CleanupSheetTest, AnEntryOfTheTrashSaysWhenItWentThere)
{
    const fs::path trash = home() / ".local/share/Trash";
    file(trash / "files" / "ancien.txt", 1);
    // Modified long ago, put in the Trash three hours before the test's now.
    const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (trash / "files" / "ancien.txt").c_str(), old, 0), 0);
    fs::create_directories(trash / "info");
    // A .trashinfo file holds local time without an offset; the first 19 characters keep exactly
    // the form yyyy-MM-ddTHH:mm:ss.
    const QString deleted =
        QDateTime::fromSecsSinceEpoch(1'718'452'800 - 3 * 3600).toLocalTime().toString(Qt::ISODate).left(19);
    // The info file must bear the entry's full name plus ".trashinfo" to be matched with it. The
    // temporary stream is flushed and closed at the end of the statement, before the sheet lists
    // the folder.
    std::ofstream(trash / "info" / "ancien.txt.trashinfo") << "[Trash Info]\nPath=" << (home() / "ancien.txt").string()
                                                           << "\nDeletionDate=" << deleted.toStdString() << "\n";
    sheet(folderNode(trash / "files"));
    settle();
    EXPECT_EQ(roleOf(u"ancien.txt"_s, V5StorageCleanupSheet::RaisonRole).toString(),
              u"fichier · placé dans la Corbeille il y a 3 h"_s);
}

TEST_F(CleanupSheetTest, RowsReasonsChipsAndOpenButtons)
{
    const fs::path projet = home() / "projet";
    file(projet / "node_modules" / "lib.js", 2);
    file(projet / "Outil.app" / "binaire", 2);
    file(projet / "src" / "main.c", 2);
    file(projet / "notes.txt", 1);
    const fs::path notes = projet / "notes.txt";
    // Changed two hours before the test's now.
    const timespec times[2] = {{1'718'452'800 - 7200, 0}, {1'718'452'800 - 7200, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, notes.c_str(), times, 0), 0);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();

    using R = V5StorageCleanupSheet;
    struct Case {
        QString name;
        QString raisonStart;
        QString chip;  // "" for none
        bool openable;
    };
    // A known name takes its reason from V5StorageBrowse, and the others fall back on kind and
    // age. Outil.app is a directory on disk yet can't be opened like one, and having a reason
    // doesn't give it a chip.
    const Case cases[] = {
        {u"node_modules"_s, *V5StorageBrowse::reason(u"node_modules"_s, true), u"safe"_s, true},
        {u"Outil.app"_s, *V5StorageBrowse::reason(u"Outil.app"_s, true), u""_s, false},
        {u"src"_s, u"dossier · modifié "_s, u""_s, true},
        {u"notes.txt"_s, u"fichier · modifié il y a 2 h"_s, u""_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(roleOf(c.name, R::RaisonRole).toString().startsWith(c.raisonStart))
            << roleOf(c.name, R::RaisonRole).toString().toStdString();
        EXPECT_EQ(roleOf(c.name, R::SafetyRole).toString(), c.chip);
        EXPECT_EQ(roleOf(c.name, R::IsOpenableRole).toBool(), c.openable);
    }

    // Every entry kept where it is: the lock, its reason, a locked chip, and still "Ouvrir" for a folder.
    const QString projetPath = QString::fromStdString(projet.string());
    // The test receives the parent folder, not the entry, so refusing this one path locks all four
    // rows. It takes effect on rows already listed, without another wait, and the path is captured
    // by value.
    s.setWritabilityTest([projetPath](const QString& parent) { return parent != projetPath; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_TRUE(roleOf(c.name, R::IsLockedRole).toBool());
        EXPECT_EQ(roleOf(c.name, R::RaisonRole).toString(), u"Linux ne laisse aucune application y toucher"_s);
        // The chip must be there even for the rows that had none before the lock.
        EXPECT_FALSE(roleOf(c.name, R::SafetyRole).toString().isEmpty());
        EXPECT_EQ(roleOf(c.name, R::IsOpenableRole).toBool(), c.openable);
    }
    // A locked row cannot be ticked from its place.
    s.cocher(0, true);
    EXPECT_TRUE(s.picked().empty());
    // Every entry locked: the advice only explains.
    ASSERT_TRUE(s.conseil());
    // The advice itself still exists when nothing can be moved; with no target left, its banner
    // goes and its detail text remains.
    EXPECT_TRUE(s.conseil()->targets.empty());
    EXPECT_FALSE(s.conseilBandeau());
    EXPECT_FALSE(s.conseilDetail().isEmpty());
}

TEST_F(CleanupSheetTest, AdviceBannerTicksItsTargets)
{
    const fs::path projet = home() / "projet";
    // Caches worth reclaiming: more than 50 MB of a folder under 250 MB.
    file(projet / "node_modules" / "lib.js", 13'000);
    file(projet / "rapport.pdf", 2);
    V5StorageCleanupSheet& s = sheet(folderNode(projet, 60'000'000));
    settle();
    ASSERT_TRUE(s.conseilBandeau());
    EXPECT_EQ(s.conseilBouton(), u"Cocher ces 1"_s);
    // The PDF is not among the targets. Ticking it first shows that the advice adds its target to
    // the existing ticks: one plus one makes two.
    s.setPicked(row(u"rapport.pdf"_s), true);
    s.cocherConseil();
    EXPECT_EQ(s.picked().size(), 2u);
    s.cocherConseil();  // already ticked: stays as it is
    EXPECT_EQ(s.picked().size(), 2u);
}

TEST_F(CleanupSheetTest, SummaryAndTrashButtonByTickCount)
{
    const fs::path projet = home() / "projet";
    // 250 blocks read as 1 Mo once rounded, and both files together as 2 Mo.
    file(projet / "a.txt", 250);
    file(projet / "b.txt", 250);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();
    struct Case {
        std::vector<QString> ticked;
        QString resume;
        QString bouton;
        bool enabled;
    };
    const Case cases[] = {
        {{}, u"Rien de coché"_s, u"Mettre à la Corbeille"_s, false},
        {{u"a.txt"_s}, u"1 élément coché · 1 Mo"_s, u"Mettre 1 Mo à la Corbeille"_s, true},
        {{u"a.txt"_s, u"b.txt"_s}, u"2 éléments cochés · 2 Mo"_s, u"Mettre 2 Mo à la Corbeille"_s, true},
    };
    for (const Case& c : cases) {
        // Ticks last until they are removed, so each case starts by clearing those of the case
        // before it.
        s.toutDecocher();
        for (const QString& name : c.ticked) s.setPicked(row(name), true);
        EXPECT_EQ(s.resume(), c.resume);
        EXPECT_EQ(s.boutonCorbeille(), c.bouton);
        EXPECT_EQ(s.hasPicked(), c.enabled);
    }
    // Tick, untick, re-tick: the path alone decides.
    s.setPicked(row(u"a.txt"_s), false);
    EXPECT_EQ(s.picked().size(), 1u);
    s.setPicked(row(u"a.txt"_s), true);
    EXPECT_EQ(s.picked().size(), 2u);
    s.toutDecocher();
    s.mettreALaCorbeille();  // nothing ticked: nothing handed
    EXPECT_TRUE(m_handed.empty());
}

TEST_F(CleanupSheetTest, TicksKeptAcrossLevelsAndHandedTogether)
{
    const fs::path projet = home() / "projet";
    file(projet / "build" / "out.o", 3);
    file(projet / "readme.txt", 1);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();
    // The folder is ticked at the root level, then a file inside it is ticked one level down, so
    // the two ticks belong to different listings.
    s.setPicked(row(u"build"_s), true);
    s.ouvrir(row(u"build"_s));
    settle();
    ASSERT_EQ(s.trail().size(), 2u);
    EXPECT_EQ(s.crumbs(), (std::vector<V5StorageCleanupSheet::Crumb>{{u"projet"_s, false}, {u"build"_s, true}}));
    s.setPicked(row(u"out.o"_s), true);

    // Back to the root by its crumb: the trail holds the root alone, its crumb the current one.
    s.suivre(0);
    ASSERT_EQ(s.trail().size(), 1u);
    EXPECT_EQ(s.trail().front().path, QString::fromStdString(projet.string()));
    EXPECT_EQ(s.crumbs(), (std::vector<V5StorageCleanupSheet::Crumb>{{u"projet"_s, true}}));
    // Both ticks are still held although the rows now show only the root level, where out.o
    // doesn't appear.
    EXPECT_EQ(s.picked().size(), 2u);
    // The total adds each ticked node on its own: the folder's bytes, then the 3 blocks of the
    // file ticked inside it.
    EXPECT_EQ(s.pickedBytes(), row(u"build"_s).bytes + 3 * kBlock);

    s.mettreALaCorbeille();
    // One press gives one batch with the ticks of both levels, not one batch per level.
    ASSERT_EQ(m_handed.size(), 1u);
    ASSERT_EQ(m_handed[0].size(), 2u);
    for (const StorageItem& item : m_handed[0]) {
        SCOPED_TRACE(item.url.string());
        EXPECT_FALSE(item.modifiedDate);
        EXPECT_TRUE(item.isMeasured);
    }
    // Exactly one of the two is a directory, whichever comes first, so the check doesn't depend on
    // the order of the batch.
    EXPECT_TRUE(m_handed[0][0].isDirectory != m_handed[0][1].isDirectory);
    EXPECT_NE(m_handed[0][0].id, m_handed[0][1].id);
}

TEST_F(CleanupSheetTest, ASortChangeRearrangesWithoutANewListing)
{
    const fs::path projet = home() / "projet";
    file(projet / "b-petit.txt", 1);
    file(projet / "a-gros.txt", 4);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();
    EXPECT_EQ(names(), (QStringList{u"a-gros.txt"_s, u"b-petit.txt"_s}));
    const qint64 version = engine().browseVersion();
    s.setSort(V5BrowseSort::name);
    EXPECT_FALSE(s.enLecture());
    EXPECT_EQ(engine().browseVersion(), version);
    EXPECT_TRUE(s.levelKey().contains(u"|name|"_s));
    // a-gros.txt comes first by size, 4 blocks against 1, and by name too, so the order stays the
    // same and it is the key that shows the new sort.
    EXPECT_EQ(names(), (QStringList{u"a-gros.txt"_s, u"b-petit.txt"_s}));
    s.setSort(V5BrowseSort::size);
    file(projet / "c.txt", 9);  // not listed yet: the rows stay as they were arranged
    // Index 2 of the sort choice stands for the name sort. Had this change listed the folder
    // again, c.txt would have made a third row.
    s.setTriIndex(2);
    EXPECT_EQ(s.sort(), V5BrowseSort::name);
    EXPECT_EQ(s.rows().size(), 2u);
}

TEST_F(CleanupSheetTest, CloseAndHoverRules)
{
    const fs::path projet = home() / "projet";
    file(projet / "a.txt", 1);
    file(projet / "b.txt", 1);
    V5StorageCleanupSheet& s = sheet(folderNode(projet));
    settle();
    // The paths are copied out of the rows, so the hover calls work on values of their own.
    const QString a = row(u"a.txt"_s).path, b = row(u"b.txt"_s).path;
    s.entrerLigne(a);
    s.entrerLigne(b);
    // Leaving a row clears the highlight only if that row still holds it; otherwise moving from A
    // to B could end with nothing highlighted.
    s.quitterLigne(a);  // A's exit, reported late, leaves B highlighted
    EXPECT_EQ(s.survolee(), b);
    s.quitterLigne(b);
    EXPECT_FALSE(s.survolee());
    // Closing calls the close callback once and hands nothing over.
    s.fermer();
    EXPECT_EQ(m_closed, 1);
    EXPECT_TRUE(m_handed.empty());
}

}  // namespace
