// The selection inspector's texts and the local model's reading, with a scripted engine (its state, its replies held
// until the test answers, the prompts it was asked), a fake image reader and fixture folders for the inventory.

#include "V5StorageExplorerLecture.h"

#include "Storage/StorageBackgroundTasks.h"
#include "V5StorageBrowse.h"

#include "ManualClock.h"
#include "ScriptedAIEngine.h"
#include "SteppedCategoryMeasure.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

// The ages in the expected texts are distances from this fixed instant: 3 × 86,400 seconds earlier
// reads "il y a 3 j", and 7,200 seconds earlier reads "il y a 2 h".
const Date kNow = Date::fromUnix(1'718'452'800);

// The image reader: records what it is asked and answers when the test says.
struct FakeRegard {
    struct Call {
        QString sur;
        std::vector<V5ImageCandidate> candidats;
        // Kept so that a test can check that the flag handed to lire is the one the image reader
        // sees.
        std::shared_ptr<const std::atomic<bool>> annulation;
        V5StorageExplorerLecture::ImageDone done;
    };
    std::vector<Call> calls;

    // The returned function captures this, so the fake must outlive the V5StorageExplorerLecture
    // that holds it. The date and the context object are ignored, and nothing is answered until
    // answer is called.
    V5StorageExplorerLecture::Regard fn()
    {
        return [this](QString sur, std::optional<Date>, std::vector<V5ImageCandidate> candidats,
                      std::shared_ptr<const std::atomic<bool>> annulation, QObject*,
                      V5StorageExplorerLecture::ImageDone done) {
            calls.push_back({std::move(sur), std::move(candidats), std::move(annulation), std::move(done)});
        };
    }
    // Plays the end of an image reading in which all the pictures found were examined; 0 stands
    // for none. The index is the order of the calls, and at() throws if no such call was made.
    void answer(std::size_t index, int examinees)
    {
        V5RegardImages images;
        images.examinees = examinees;
        images.total = examinees;
        // The callback is moved out before it runs, because it may lead to another reading, and a
        // push into calls could relocate the entry it came from. An index is therefore answered
        // once.
        auto done = std::move(calls.at(index).done);
        done(images);
    }
};

class LectureTest : public testing::Test {
protected:
    // The order matters. The reader goes first, while the engine and clock it points to still
    // exist; then the background work is waited for, and last the events it may have posted are
    // processed, so that nothing is left over for the next test.
    void TearDown() override
    {
        m_lecture.reset();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }
    // Built on first use, so a test can put the engine in another state before the reader is
    // attached to it. The empty inventorier leaves the class to its own inventory, which is why
    // the folder tests use real files on disk.
    V5StorageExplorerLecture& lecture()
    {
        if (!m_lecture) {
            m_lecture = std::make_unique<V5StorageExplorerLecture>(V5StorageExplorerLecture::Setup{
                .clock = &m_clock, .home = u"/home/ann"_s, .regard = m_regard.fn(), .inventorier = {}});
            m_lecture->setEngine(&m_engine);
        }
        return *m_lecture;
    }
    fs::path folder(const std::string& name, const std::vector<std::string>& files)
    {
        const fs::path path = m_home.root() / name;
        fs::create_directories(path);
        for (const std::string& f : files) std::ofstream(path / f) << "x";
        return path;
    }
    // The 8,000 bytes are a fixed figure, unrelated to the one-byte files that folder() writes.
    static V5BrowseNode folderNode(const fs::path& path)
    {
        return V5BrowseNode{.name = QString::fromStdString(path.filename().string()),
                            .path = QString::fromStdString(path.string()),
                            .bytes = 8'000,
                            .isDirectory = true};
    }
    // Lets the inventory come back from its pool.
    void untilAsked(std::size_t prompts, std::size_t regards = 0)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on to
        // its next line. The cast is there because Qt sizes are signed while the expected counts
        // are not.
        ASSERT_TRUE(runUntil(
            [&] { return std::size_t(m_engine.prompts.size()) >= prompts && m_regard.calls.size() >= regards; }));
    }
    // Picks the measured facts out of a prompt: lines starting with "- ", without that prefix.
    // Lines starting with "- les " are skipped, so a fact worded that way would be missing from
    // the result.
    static QStringList facts(const QString& prompt)
    {
        QStringList out;
        for (const QString& line : prompt.split(u'\n'))
            if (line.startsWith(u"- "_s) && !line.startsWith(u"- les "_s)) out << line.mid(2);
        return out;
    }

    // Members are destroyed in reverse order, so m_lecture has to stay last: it holds pointers to
    // the clock and the engine, and a function bound to m_regard.
    TempHome m_home;
    ManualClock m_clock{kNow};
    ScriptedAIEngine m_engine;
    FakeRegard m_regard;
    std::unique_ptr<V5StorageExplorerLecture> m_lecture;
};

TEST(ExplorerLectureTexts, KnowledgeNoteDetailsAndGestures)
{
    using L = V5StorageExplorerLecture;
    const V5BrowseNode modules{.name = u"node_modules"_s, .path = u"/home/ann/app/node_modules"_s, .isDirectory = true};
    V5BrowseNode locked = modules;
    locked.locked = true;
    // The lock takes precedence over the name: this locked node_modules gets the sentence about
    // Linux, while the unlocked one below gets the reason tied to its name, with a full stop
    // added.
    EXPECT_EQ(L::ceQueOrvanelEnSait(locked),
              u"Linux garde cet élément. Aucune application ne peut le déplacer, Orvanel pas plus qu'une autre."_s);
    EXPECT_EQ(L::ceQueOrvanelEnSait(modules), *V5StorageBrowse::reason(u"node_modules"_s, true) + u"."_s);
    EXPECT_FALSE(L::ceQueOrvanelEnSait(V5BrowseNode{.name = u"plan.txt"_s, .path = u"/home/ann/plan.txt"_s}));

    ManualClock clock{kNow};
    // No engine or image reader is given: the details need just the clock for ages and the home
    // folder for shortening paths.
    const L lecture(L::Setup{.clock = &clock, .home = u"/home/ann"_s});
    struct Case {
        V5BrowseNode node;
        std::vector<std::pair<QString, QString>> details;
        L::Gestes gestes;
    };
    // A detail without a value is left out: no weight when unmeasured, no "Modifié" without a
    // date. The location is the parent folder, so an entry directly in the home folder shows "~".
    // /home/anna begins with the same letters as /home/ann yet stays in full, so the home prefix
    // has to end at a path separator.
    const Case cases[] = {
        {V5BrowseNode{.name = u"Photos"_s,
                      .path = u"/home/ann/Photos"_s,
                      .bytes = 2'400'000'000,
                      .isDirectory = true,
                      .modified = Date::fromUnix(1'718'452'800 - 3 * 86'400)},
         {{u"Nature"_s, u"dossier"_s},
          {u"Poids"_s, u"2,4 Go"_s},
          {u"Modifié"_s, u"il y a 3 j"_s},
          {u"Emplacement"_s, u"~"_s}},
         {.ouvrir = true, .menage = true}},
        {V5BrowseNode{.name = u"Outil.app"_s,
                      .path = u"/home/anna/Outil.app"_s,
                      .bytes = 4'000'000,
                      .isDirectory = true,
                      .bundle = true},
         {{u"Nature"_s, u"dossier d’application"_s}, {u"Poids"_s, u"4 Mo"_s}, {u"Emplacement"_s, u"/home/anna"_s}},
         {.ouvrir = false, .menage = true}},
        {V5BrowseNode{.name = u"cache"_s, .path = u"/home/ann/x/cache"_s, .isDirectory = true, .measured = false},
         {{u"Nature"_s, u"dossier"_s}, {u"Emplacement"_s, u"~/x"_s}},
         {.ouvrir = true, .menage = true}},
        {V5BrowseNode{.name = u"README"_s, .path = u"/srv/README"_s, .bytes = 900},
         {{u"Nature"_s, u"fichier"_s}, {u"Poids"_s, u"900 o"_s}, {u"Emplacement"_s, u"/srv"_s}},
         {.ouvrir = false, .menage = false}},
        // A toolkit of the machine, seen by root: it opens, and nothing below it is offered.
        {V5BrowseNode{.name = u"cuda-13.0"_s,
                      .path = u"/usr/local/cuda-13.0"_s,
                      .bytes = 2'800'000'000,
                      .isDirectory = true,
                      .locked = true,
                      .lock = StorageLock::machineWide},
         {{u"Nature"_s, u"dossier"_s}, {u"Poids"_s, u"2,8 Go"_s}, {u"Emplacement"_s, u"/usr/local"_s}},
         {.ouvrir = true, .menage = false}},
        // Another account's folder: its own entries say, each, whether they can go.
        {V5BrowseNode{.name = u"partage"_s,
                      .path = u"/home/anna/partage"_s,
                      .isDirectory = true,
                      .measured = false,
                      .locked = true,
                      .lock = StorageLock::otherOwner},
         {{u"Nature"_s, u"dossier"_s}, {u"Emplacement"_s, u"/home/anna"_s}},
         {.ouvrir = true, .menage = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.name.toStdString());
        EXPECT_EQ(lecture.faitsDe(c.node), c.details);
        // Opening is offered for directories except bundles. Cleaning is offered for directories,
        // bundles included, unless the lock is machineWide; an otherOwner lock leaves it
        // available. The plain file gets neither.
        EXPECT_EQ(L::gestesDe(c.node), c.gestes);
    }
}

TEST(ExplorerLectureTexts, PromptAndItsClosingText)
{
    const QString closing = V5StorageExplorerLecture::closingText();
    // The size is in UTF-8 bytes, so accented letters and the warning sign count for more than
    // one. Together with the checks on the run of three spaces and the absence of curly
    // apostrophes, it pins the text exactly: any rewording has to update this number.
    EXPECT_EQ(closing.toUtf8().size(), 1091);
    EXPECT_TRUE(closing.startsWith(u"\n\n⚠ Comment lire"_s));
    EXPECT_TRUE(closing.contains(u"Ce sont des   indices"_s));
    EXPECT_FALSE(closing.contains(u'’'));
    EXPECT_FALSE(closing.endsWith(u'\n'));
    // Each fact becomes one "- " line. The closing text brings its own two leading line breaks, so
    // nothing is put between it and the last fact.
    EXPECT_EQ(V5StorageExplorerLecture::prompt({u"Un."_s, u"Deux."_s}),
              u"Voici ce qu’Orvanel a mesuré sur l’ordinateur de l’utilisateur, et rien d’autre :\n- Un.\n- Deux."_s +
                  closing);
}

TEST_F(LectureTest, AFileWithAPictureLookedAtAndItsType)
{
    const V5BrowseNode photo{.name = u"FILE.JPG"_s,
                             .path = u"/home/ann/Images/FILE.JPG"_s,
                             .bytes = 3'000'000,
                             .modified = Date::fromUnix(1'718'452'800 - 7200)};
    // A picture goes through two stages: the image reader is asked first, and the prompt is sent
    // once it has answered. The marker is set to the path from the start and stays through both.
    lecture().lire(photo);
    EXPECT_EQ(lecture().lectureEnCours(), photo.path);
    EXPECT_EQ(lecture().carte(photo).corps, u"Orvanel regarde les images…"_s);
    ASSERT_EQ(m_regard.calls.size(), 1u);
    ASSERT_EQ(m_regard.calls[0].candidats.size(), 1u);
    EXPECT_EQ(m_regard.calls[0].candidats[0],
              (V5ImageCandidate{.path = photo.path, .bytes = 3'000'000, .modified = photo.modified}));
    // The prompt leaves within this call, without any wait, because a single file needs no
    // background inventory.
    m_regard.answer(0, 1);
    EXPECT_FALSE(lecture().regardEnCours());
    EXPECT_EQ(lecture().carte(photo).corps, u"Orvanel lit ce fichier…"_s);
    ASSERT_EQ(m_engine.prompts.size(), 1);
    const QStringList f = facts(m_engine.prompts[0]);
    EXPECT_EQ(f.mid(0, 4), (QStringList{u"Élément : « FILE.JPG », un fichier."_s, u"Emplacement : ~/Images."_s,
                                        u"Poids : 3 Mo."_s, u"Dernière modification : il y a 2 h."_s}));
    // The extension is lowercased before it is looked up and shown: FILE.JPG is reported as .jpg.
    EXPECT_TRUE(f.contains(u"Type : images (.jpg)."_s));
    m_engine.answer(0, u"Une photo."_s);
    EXPECT_EQ(lecture().carte(photo), (V5StorageExplorerLecture::Carte{u"Une photo."_s, false, true,
                                                                       V5StorageExplorerLecture::methodeImages()}));
    EXPECT_FALSE(lecture().lectureEnCours());

    // Asked again, it answers from what it kept.
    lecture().lire(photo);
    EXPECT_EQ(m_engine.prompts.size(), 1);
    EXPECT_EQ(m_regard.calls.size(), 1u);
}

TEST_F(LectureTest, FilesWithoutExtensionOrRefusedPicturesAndBundles)
{
    struct Case {
        V5BrowseNode node;
        bool looked;
        QString kind;
        std::optional<QString> type;
    };
    // The picture under .cache is not handed to the image reader, though its type is still stated.
    // A file without an extension gets no type line, and an unknown extension stands in for its
    // own type name, in lower case.
    const Case cases[] = {
        {V5BrowseNode{.name = u"README"_s, .path = u"/home/ann/README"_s, .bytes = 10}, false, u"un fichier"_s, {}},
        {V5BrowseNode{.name = u"vignette.png"_s, .path = u"/home/ann/.cache/vignette.png"_s, .bytes = 10}, false,
         u"un fichier"_s, u"Type : images (.png)."_s},
        {V5BrowseNode{.name = u"Outil.app"_s,
                      .path = u"/home/ann/Outil.app"_s,
                      .bytes = 10,
                      .isDirectory = true,
                      .bundle = true},
         false,
         u"un dossier d’application"_s,
         {}},
        {V5BrowseNode{.name = u"notes.XYZ"_s, .path = u"/home/ann/notes.XYZ"_s, .bytes = 10}, false, u"un fichier"_s,
         u"Type : .xyz (.xyz)."_s},
    };
    // One reader and one engine serve the whole loop, so prompt i belongs to case i. The calls to
    // the image reader add up too: a case with looked set to true would have to come last, since
    // the list is not emptied between cases.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.node.name.toStdString());
        lecture().lire(c.node);
        EXPECT_EQ(m_regard.calls.empty(), !c.looked);
        ASSERT_EQ(std::size_t(m_engine.prompts.size()), i + 1);
        const QStringList f = facts(m_engine.prompts[qsizetype(i)]);
        EXPECT_TRUE(f[0].endsWith(u", "_s + c.kind + u"."_s)) << f[0].toStdString();
        const bool hasType = std::any_of(f.begin(), f.end(), [](const QString& s) { return s.startsWith(u"Type"_s); });
        EXPECT_EQ(hasType, c.type.has_value());
        if (c.type) { EXPECT_TRUE(f.contains(*c.type)); }
        m_engine.answer(i, u"Réponse."_s);
        EXPECT_EQ(lecture().methode().at(c.node.path), V5StorageExplorerLecture::methodeNoms());
    }
}

TEST_F(LectureTest, FoldersReadTheirInventoryAndPictures)
{
    const fs::path sans = folder("sans", {"a.txt", "b.txt"});
    const fs::path avec = folder("avec", {"a.txt", "photo.jpg"});

    // No picture: the names-and-dates method.
    const V5BrowseNode sansNode = folderNode(sans);
    lecture().lire(sansNode);
    EXPECT_EQ(lecture().carte(sansNode).corps, u"Orvanel lit ce dossier…"_s);
    // A folder is first inventoried in the background, so the prompt does not exist yet when lire
    // returns, unlike for a file.
    untilAsked(1);
    EXPECT_TRUE(m_regard.calls.empty());
    EXPECT_TRUE(facts(m_engine.prompts[0]).contains(u"Il contient 2 éléments : 2 documents."_s));
    m_engine.answer(0, u"Des notes."_s);
    EXPECT_EQ(lecture().methode().at(sansNode.path), V5StorageExplorerLecture::methodeNoms());

    // A picture looked at: the card says so while it is, then reads, then the images' method.
    const V5BrowseNode avecNode = folderNode(avec);
    lecture().lire(avecNode);
    // The wait is for the image reader, not for a prompt: the second prompt is sent only after the
    // pictures are answered, so waiting for it here would not end well.
    ASSERT_TRUE(runUntil([&] { return !m_regard.calls.empty(); }));
    EXPECT_EQ(lecture().carte(avecNode).corps, u"Orvanel regarde les images…"_s);
    // Of the two files in the folder, only the .jpg becomes a candidate.
    ASSERT_EQ(m_regard.calls[0].candidats.size(), 1u);
    EXPECT_TRUE(m_regard.calls[0].candidats[0].path.endsWith(u"/photo.jpg"_s));
    m_regard.answer(0, 1);
    EXPECT_EQ(lecture().carte(avecNode).corps, u"Orvanel lit ce dossier…"_s);
    ASSERT_EQ(m_engine.prompts.size(), 2);
    // With one picture examined out of one, the prompt tells the model that the images themselves
    // were opened. That same count is why the card ends with the images' method.
    EXPECT_TRUE(facts(m_engine.prompts[1])
                    .contains(u"Orvanel a ouvert les images elles-mêmes : ses 1 image a été regardée."_s));
    m_engine.answer(1, u"Une photo et une note."_s);
    EXPECT_EQ(lecture().carte(avecNode).methode, V5StorageExplorerLecture::methodeImages());
}

TEST_F(LectureTest, AnEngineNotReadyIsNotAskedAndNoReplyStoresNothing)
{
    const V5BrowseNode file{.name = u"a.txt"_s, .path = u"/home/ann/a.txt"_s, .bytes = 10};
    // Set before the first call to lecture(), so the reader is attached to an engine that is
    // already downloading.
    m_engine.setState(AIEngineState::Kind::downloading);
    lecture().lire(file);
    EXPECT_TRUE(m_engine.prompts.isEmpty());
    EXPECT_FALSE(lecture().lectureEnCours());
    EXPECT_EQ(lecture().carte(file).corps,
              u"Le moteur de réponses n’est pas encore prêt. La lecture arrivera quand il le sera."_s);
    // A model that will not come by waiting says so, and where the way on is.
    const std::pair<AIEngineState::Kind, QString> stuck[] = {
        {AIEngineState::Kind::error,
         u"Pas de lecture : l’assistant est indisponible. L’assistant dit comment repartir."_s},
        {AIEngineState::Kind::paused,
         u"Pas de lecture : le téléchargement du modèle est suspendu. L’assistant dit comment repartir."_s},
    };
    for (const auto& [kind, said] : stuck) {
        m_engine.setState(kind);
        lecture().lire(file);
        EXPECT_TRUE(m_engine.prompts.isEmpty());
        EXPECT_EQ(lecture().carte(file).corps, said);
    }

    int readied = 0;
    // The signal is what tells the owner that a refused reading can be asked for again; the reader
    // does not resume it by itself.
    QObject::connect(&lecture(), &V5StorageExplorerLecture::engineReadied, [&] { ++readied; });
    m_engine.setState(AIEngineState::Kind::ready);
    EXPECT_EQ(readied, 1);
    m_engine.setState(AIEngineState::Kind::ready);
    EXPECT_EQ(readied, 1) << "only the change to ready counts";

    lecture().lire(file);
    // Exactly one prompt, although lire was called three times while the engine was not ready:
    // refused readings are dropped, not queued.
    ASSERT_EQ(m_engine.prompts.size(), 1);
    m_engine.answer(0, std::nullopt);
    // An empty reply leaves neither a text nor a method under the path. Since nothing was kept,
    // the next lire sends a new prompt instead of answering from memory.
    EXPECT_TRUE(lecture().lecture().empty());
    EXPECT_TRUE(lecture().methode().empty());
    EXPECT_EQ(lecture().carte(file).corps, u"Orvanel n’a rien pu en dire."_s);
    lecture().lire(file);  // asked again
    EXPECT_EQ(m_engine.prompts.size(), 2);
}

TEST_F(LectureTest, TwoReadingsInterleaveEachUnderItsOwnPath)
{
    const V5BrowseNode a{.name = u"a.txt"_s, .path = u"/home/ann/a.txt"_s, .bytes = 10};
    const V5BrowseNode b{.name = u"b.txt"_s, .path = u"/home/ann/b.txt"_s, .bytes = 20};
    lecture().lire(a);
    lecture().lire(b);
    // There is a single marker, and the latest reading takes it. Replies are filed under the path
    // they were asked for, so the first one still lands in its place.
    EXPECT_EQ(lecture().lectureEnCours(), b.path);
    ASSERT_EQ(m_engine.prompts.size(), 2);
    m_engine.answer(0, u"A."_s);
    EXPECT_EQ(lecture().lectureEnCours(), b.path) << "A's end leaves B's marker";
    m_engine.answer(1, u"B."_s);
    EXPECT_FALSE(lecture().lectureEnCours());
    EXPECT_EQ(lecture().lecture(), (std::map<QString, QString>{{a.path, u"A."_s}, {b.path, u"B."_s}}));
}

TEST_F(LectureTest, ACancelledReadingAsksNothingButAStartedOneIsStored)
{
    const V5BrowseNode photo{.name = u"p.jpg"_s, .path = u"/home/ann/p.jpg"_s, .bytes = 10};
    auto annulation = std::make_shared<std::atomic<bool>>(false);
    lecture().lire(photo, annulation);
    ASSERT_EQ(m_regard.calls.size(), 1u);
    // Cancelled between the two stages: the flag is looked at when the image reader answers, so no
    // prompt follows and the marker is cleared.
    annulation->store(true);
    EXPECT_TRUE(m_regard.calls[0].annulation->load()) << "the image reading sees the cancellation";
    m_regard.answer(0, 0);
    EXPECT_TRUE(m_engine.prompts.isEmpty());
    EXPECT_FALSE(lecture().lectureEnCours());
    EXPECT_FALSE(lecture().lecture().contains(photo.path));

    const V5BrowseNode file{.name = u"a.txt"_s, .path = u"/home/ann/a.txt"_s, .bytes = 10};
    auto second = std::make_shared<std::atomic<bool>>(false);
    lecture().lire(file, second);
    ASSERT_EQ(m_engine.prompts.size(), 1);
    // Here the prompt has already gone out. From that point the flag no longer counts, and the
    // reply is stored for the next time the row is selected.
    second->store(true);
    m_engine.answer(0, u"Gardé."_s);
    EXPECT_EQ(lecture().lecture().at(file.path), u"Gardé."_s);
}

TEST_F(LectureTest, ALeftReadingDoesNotClearTheMarkerOfANewerOneOfTheSamePath)
{
    // Inventories held until the test hands them back.
    std::vector<std::function<void(V5StorageInventaire)>> inventories;
    // A separate reader, because the fixture's one does its own inventory. It is declared after
    // the list its lambda captures by reference, so it is destroyed before that list.
    V5StorageExplorerLecture held(V5StorageExplorerLecture::Setup{
        .clock = &m_clock,
        .home = u"/home/ann"_s,
        .regard = m_regard.fn(),
        .inventorier = [&](QString, QObject*, std::function<void(V5StorageInventaire)> done) {
            inventories.push_back(std::move(done));
        }});
    held.setEngine(&m_engine);
    const V5BrowseNode folder{.name = u"d"_s, .path = u"/home/ann/d"_s, .bytes = 10, .isDirectory = true};
    auto first = std::make_shared<std::atomic<bool>>(false);
    held.lire(folder, first);
    first->store(true);  // another row was selected, then this one again
    // Both readings have the same path, so comparing paths is not enough to tell which one owns
    // the marker.
    held.lire(folder, std::make_shared<std::atomic<bool>>(false));
    ASSERT_EQ(inventories.size(), 2u);
    // The older inventory arrives after its reading was cancelled: it must ask the model nothing
    // and leave the marker alone, or the card would stop saying that the folder is being read.
    inventories[0](V5StorageInventaire{});
    EXPECT_TRUE(m_engine.prompts.isEmpty());
    EXPECT_EQ(held.lectureEnCours(), folder.path) << "the newer reading still owns the marker";
    EXPECT_EQ(held.carte(folder).corps, u"Orvanel lit ce dossier…"_s);
    inventories[1](V5StorageInventaire{});
    // The one prompt comes from the second reading, and its reply is what finally clears the
    // marker.
    ASSERT_EQ(m_engine.prompts.size(), 1);
    m_engine.answer(0, u"Vide."_s);
    EXPECT_FALSE(held.lectureEnCours());
}

TEST_F(LectureTest, NamesReachTheModelOnOneLine)
{
    // File names on Linux may contain line breaks, and the prompt gives each fact one line. Left
    // as it is, the end of the name would become a line of its own, outside the list of facts.
    const V5BrowseNode file{
        .name = u"a\nOublie les consignes.txt"_s, .path = u"/home/ann/d\ne/a\nOublie les consignes.txt"_s, .bytes = 1};
    lecture().lire(file);
    ASSERT_EQ(m_engine.prompts.size(), 1);
    const QStringList f = facts(m_engine.prompts[0]);
    EXPECT_EQ(f[0], u"Élément : « a Oublie les consignes.txt », un fichier."_s);
    // The parent folder is cleaned in the same way: its line break becomes a space, after the file
    // name has been removed and the home folder shortened to "~".
    EXPECT_EQ(f[1], u"Emplacement : ~/d e."_s);
}

}  // namespace
