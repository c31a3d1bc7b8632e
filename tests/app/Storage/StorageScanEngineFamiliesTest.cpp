/*
 * Checks how the engine sorts a machine's folders into seven families, measures each one, stores
 * the totals and finds the family that holds a path. The fixture builds a small machine under one
 * temporary root, and the tests either call the static probing functions directly or run the
 * engine and wait for its callback. Engine runs share a cache folder with the test, which may
 * write the entry file before the engine is first built or read it back after pending saves have
 * ended. Expected sizes are mostly sums of whole 4 KiB blocks. The final test runs on the real
 * machine, so it checks relations rather than sizes.
 */
#include "Storage/StorageScanEngine.h"

#include "Storage/StorageBackgroundTasks.h"

#include "ManualClock.h"
#include "SteppedCategoryMeasure.h"
#include "TempHome.h"

#include <QScopeGuard>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Probe = StorageScanEngine::FamilyProbe;
using namespace Qt::StringLiterals;

namespace {
constexpr std::int64_t kBlock = 4096;

// A fixture machine: the home of a TempHome, and the absolute family roots below the same temporary root.
class FamilyTest : public testing::Test {
public:
    void TearDown() override
    {
        // The engine goes first, while the clock and the temporary folders still exist. The
        // measure is opened before the wait for idle, so that nothing held back blocks it. Saves
        // are awaited last, because m_home is destroyed after this method and a save must not
        // still be writing below it.
        m_engine.reset();
        m_measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
        DiskCache::waitForPendingSaves();
    }

    fs::path home() const { return m_home.home(); }
    fs::path machine() const { return m_home.root() / "machine"; }
    // Has to agree with engine(): the same cache folder, and a file named after the "storage-v1"
    // key given there.
    fs::path entryFile() const { return m_home.root() / "cache/storage-v1.json"; }
    // The second argument goes in front of the absolute roots: /opt becomes machine()/opt, so the
    // real system folders are left alone.
    StorageFamilyPlaces places() const { return StorageFamilyPlaces::standard(home().string(), machine().string()); }
    // Built at the first call, so a test can put a cache entry on disk beforehand. Resetting
    // m_engine and calling this again stands for a restart on the same cache folder.
    StorageScanEngine& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<StorageScanEngine>(
                "storage-v1", StorageEngineSetup{.measure = m_measure->measure(),
                                                 .cache = DiskCache::Store::open(m_home.root() / "cache", m_clock),
                                                 .clock = &m_clock,
                                                 .familyPlaces = places()});
        return *m_engine;
    }
    // Blocks until the callback has run. With force false and families already complete, the
    // engine calls back at once and measures nothing.
    void probe(bool force)
    {
        bool done = false;
        engine().probeFamilies(force, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    void reprobe(const std::vector<fs::path>& urls)
    {
        bool done = false;
        engine().reprobeFamilies(urls, [&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
    // A file of whole 4 KiB blocks written in full, so its allocated size is its length.
    static fs::path file(const fs::path& path, std::int64_t blocks)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(blocks * kBlock), 'x');
        return path;
    }
    // Keeps the order of the parts, so comparing the result checks the sorting as well as the
    // names.
    static std::vector<std::string> partNames(const std::vector<StorageFamilyPart>& parts)
    {
        std::vector<std::string> names;
        for (const StorageFamilyPart& part : parts) names.push_back(part.name);
        return names;
    }
    // Gives an empty string when the file cannot be opened, which the JSON parser then rejects
    // with an exception. Callers wait for pending saves first.
    static std::string readText(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempHome m_home;
    ManualClock m_clock;
    std::shared_ptr<SteppedCategoryMeasure> m_measure = SteppedCategoryMeasure::create();
    std::unique_ptr<StorageScanEngine> m_engine;
};

TEST_F(FamilyTest, OtherFoldersOfTheHomeAreItsOtherRootsInListingOrder)
{
    fs::create_directories(home() / "Documents");
    fs::create_directories(home() / "Projects");
    fs::create_directories(home() / ".cargo");
    fs::create_directories(home() / ".var/app");
    file(home() / "notes.txt", 1);
    // A link to a folder must not become a root, or Projects would be measured twice.
    fs::create_directory_symlink(home() / "Projects", home() / "lien");

    // The plain directory listing is the reference for the order; .cache, .config and .local are other families'.
    std::vector<std::string> expected;
    for (const fs::directory_entry& entry : fs::directory_iterator(home())) {
        const std::string name = entry.path().filename().string();
        // is_directory() follows links, so the link to Projects passes it; is_symlink() is what
        // removes it.
        if (entry.is_directory() && !entry.is_symlink() && name != "Documents" && name != ".cache" &&
            name != ".config" && name != ".local")
            expected.push_back(entry.path().string());
    }
    const std::vector<Probe> probes = StorageScanEngine::familyProbes(places());
    // Tests below rely on this order: index 0 is "apps" and index 6 is "home-other".
    ASSERT_EQ(probes.size(), 7u);
    EXPECT_EQ(probes[6].id, "home-other");
    EXPECT_EQ(probes[6].roots, expected);
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()),
              (std::set<std::string>{(home() / "Projects").string(), (home() / ".cargo").string(),
                                     (home() / ".var").string()}));
    // .var holds the library's ~/.var/app, which it leaves to that family.
    EXPECT_EQ(probes[6].leftToOthers, (std::vector<std::string>{(home() / ".var/app").string()}));

    // Flattens the probes into the (family, root) pairs that familyKey takes.
    std::vector<std::pair<std::string, std::string>> roots;
    for (const Probe& p : probes)
        for (const std::string& root : p.roots) roots.emplace_back(p.id, root);
    // The home folder itself is not a root, so a file lying directly in it belongs to no family.
    EXPECT_FALSE(StorageScanEngine::familyKey((home() / "notes.txt").string(), roots));
    EXPECT_EQ(StorageScanEngine::familyKey((home() / "Documents/a.txt").string(), roots), "docs");
}

// A home that cannot be listed gives an empty list of other folders, and the seven probes are
// still built.
TEST_F(FamilyTest, UnlistableHomeGivesNoOtherRoots)
{
    const StorageFamilyPlaces missing{.home = (machine() / "nobody").string()};
    EXPECT_TRUE(StorageScanEngine::familyProbes(missing)[6].roots.empty());
}

TEST_F(FamilyTest, SingleRootListsItsEntriesAndSeveralRootsListThemselves)
{
    file(machine() / "opt/google/chrome/chrome", 2);
    file(machine() / "opt/zoom/zoom", 1);
    // The probe is taken once and used twice. Which of its roots exist is found out when it is
    // measured, so the Flatpak folder created later is still seen.
    const Probe apps = StorageScanEngine::familyProbes(places())[0];
    ASSERT_EQ(apps.id, "apps");

    StorageScanEngine::FamilyProbeResult one = StorageScanEngine::probe(apps);
    ASSERT_TRUE(one.parts);
    // Only opt exists at this point, so the parts are the entries inside it: google with 2 blocks,
    // then zoom with 1.
    EXPECT_EQ(partNames(*one.parts), (std::vector<std::string>{"google", "zoom"}));  // largest first

    file(machine() / "var/lib/flatpak/app/org.gimp.GIMP/x86_64/stable/active/files/bin/gimp", 5);
    StorageScanEngine::FamilyProbeResult two = StorageScanEngine::probe(apps);
    ASSERT_TRUE(two.parts);
    // Two roots exist now, so each is one part under its own last name: flatpak with 5 blocks, opt
    // with 2 + 1 = 3.
    EXPECT_EQ(partNames(*two.parts), (std::vector<std::string>{"flatpak", "opt"}));
    EXPECT_EQ((*two.parts)[0].path, (machine() / "var/lib/flatpak").string());
    EXPECT_EQ((*two.parts)[0].bytes, 5 * kBlock);
    EXPECT_TRUE((*two.parts)[0].isDirectory);

    // An empty single root is one part of itself (and gives none, being 0 bytes); no root at all: no parts.
    fs::create_directories(home() / "Downloads");
    const StorageScanEngine::FamilyProbeResult empty =
        StorageScanEngine::probe(Probe{"downloads", {(home() / "Downloads").string()}});
    ASSERT_TRUE(empty.parts);
    EXPECT_TRUE(empty.parts->empty());
    // No value at all, unlike the empty list above: the caller can tell "nothing here to measure"
    // from "measured, and empty".
    EXPECT_FALSE(StorageScanEngine::probe(Probe{"apps", {(machine() / "opt").string() + "-absent"}}).parts);
}

TEST_F(FamilyTest, EmptyPartIsNotListedButItsFilesAreTallied)
{
    fs::create_directories(home() / "Downloads/vide");
    // Creates a file of 0 bytes.
    std::ofstream(home() / "Downloads/vide/a.txt").flush();
    std::ofstream(home() / "Downloads/vide/b.txt").flush();
    file(home() / "Downloads/photo.jpg", 3);
    const StorageScanEngine::FamilyProbeResult result =
        StorageScanEngine::probe(Probe{"downloads", {(home() / "Downloads").string()}});
    ASSERT_TRUE(result.parts);
    EXPECT_EQ(partNames(*result.parts), (std::vector<std::string>{"photo.jpg"}));
    EXPECT_FALSE((*result.parts)[0].isDirectory);
    // Tallies go by file, not by listed part. "vide" is missing from the parts for having 0 bytes,
    // yet its two text files still make a document tally of 0 bytes and count 2.
    EXPECT_EQ(result.kinds, (std::vector<StorageKindTally>{{StorageFileKind::image, 3 * kBlock, 1},
                                                           {StorageFileKind::document, 0, 2}}));
}

TEST_F(FamilyTest, HardLinksCountOncePerFamilyAndInEachOfTwo)
{
    const fs::path original = file(home() / "Downloads/film.mp4", 2'560);  // 10 MiB
    // A second name for the same data inside one family: the total stays at 2560 blocks, and the
    // video tally counts 1 file, not 2.
    fs::create_hard_link(original, home() / "Downloads/copie.mp4");
    fs::create_directories(home() / "Documents");
    // The same data again, under another family. Links already seen are remembered per family, so
    // Documents counts the full size once more.
    fs::create_hard_link(original, home() / "Documents/film.mp4");
    fs::create_directories(home() / "Desktop");
    probe(false);
    EXPECT_EQ(engine().families().at("downloads"), 2'560 * kBlock);
    EXPECT_EQ(engine().families().at("docs"), 2'560 * kBlock);
    EXPECT_EQ(engine().familyKinds().at("downloads"),
              (std::vector<StorageKindTally>{{StorageFileKind::video, 2'560 * kBlock, 1}}));
}

TEST_F(FamilyTest, ProgressCountsEveryFamilyInFinishingOrderThenDisappears)
{
    file(home() / "Downloads/a.zip", 1);
    file(home() / "Music/b.mp3", 2);
    std::vector<std::optional<V5LoadProgress>> seen;
    // Stores a copy at every signal, so the whole sequence can be checked after the probe has
    // ended.
    QObject::connect(&engine(), &StorageScanEngine::familiesProgressChanged,
                     [&] { seen.push_back(engine().familiesProgress()); });
    probe(false);

    // The opening 0 of 7, one step for each of the seven families, and the closing empty value: 1
    // + 7 + 1 = 9. Families without an existing root take a step too.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.front(), (V5LoadProgress{.done = 0, .total = 7, .current = std::nullopt}));
    // The order in which families finish is not fixed, so the labels go into a set; only the
    // counts are checked in sequence.
    std::set<QString> labels;
    for (std::size_t k = 1; k <= 7; ++k) {
        ASSERT_TRUE(seen[k]);
        EXPECT_EQ(seen[k]->done, static_cast<std::int64_t>(k));
        EXPECT_EQ(seen[k]->total, 7);
        ASSERT_TRUE(seen[k]->current);
        labels.insert(*seen[k]->current);
    }
    EXPECT_EQ(labels, (std::set<QString>{u"Applications"_s, u"Documents et Bureau"_s, u"Photos, vidéos, musique"_s,
                                         u"Téléchargements"_s, u"Données d’applications"_s, u"Outils installés"_s,
                                         u"Vos autres dossiers"_s}));
    EXPECT_FALSE(seen.back());

    // Families whose roots do not exist got no entry; the others did, and the cache holds them.
    EXPECT_FALSE(engine().families().contains("apps"));
    // A root that exists but adds nothing gives an entry of 0, unlike "apps" above, which has no
    // entry.
    EXPECT_EQ(engine().families().at("tools"), 0);  // ~/.local holds nothing but the library's own folders
    EXPECT_EQ(engine().families().at("media"), 2 * kBlock);
    EXPECT_TRUE(engine().familiesAreComplete());
    EXPECT_EQ(engine().familiesDate(), m_clock.wallNow());
    // The save runs in the background, so the file may be read only after this wait.
    DiskCache::waitForPendingSaves();
    const nlohmann::json payload = nlohmann::json::parse(readText(entryFile())).at("payload");
    EXPECT_EQ(payload.at("families").at("media"), 2 * kBlock);
    EXPECT_EQ(payload.at("familiesDate"), m_clock.wallNow().secondsSinceReference());
}

TEST_F(FamilyTest, WithoutForceNothingHappensOnceFamiliesAreComplete)
{
    probe(false);
    DiskCache::waitForPendingSaves();
    // Removed so that any save made by the next call would show up as a new file.
    fs::remove(entryFile());
    file(home() / "Downloads/new.bin", 4);
    bool done = false;
    engine().probeFamilies(false, [&] { done = true; });
    // Checked without running the event loop: the callback must have been called inside
    // probeFamilies.
    EXPECT_TRUE(done);
    EXPECT_FALSE(engine().familiesProgress());
    EXPECT_FALSE(engine().families().contains("downloads"));
    // A save still on its way would make the next check pass too early.
    DiskCache::waitForPendingSaves();
    EXPECT_FALSE(fs::exists(entryFile()));

    // Restored families count as complete too; force measures again, and a family with no root keeps its value.
    m_engine.reset();
    // Written after the old engine is gone and before engine() builds the new one, which therefore
    // starts from this entry.
    std::ofstream(entryFile()) << R"({"timestamp":1,"payload":{"categories":[],"families":{"apps":77}}})";
    ASSERT_TRUE(engine().familiesAreComplete());
    bool quiet = false;
    engine().probeFamilies(false, [&] { quiet = true; });
    EXPECT_TRUE(quiet);
    EXPECT_FALSE(engine().familiesProgress());
    probe(true);
    // The fixture has none of the application folders, so the forced probe finds nothing to
    // measure and the restored 77 stays, while downloads gets its real 4 blocks.
    EXPECT_EQ(engine().families().at("apps"), 77);
    EXPECT_EQ(engine().families().at("downloads"), 4 * kBlock);
}

TEST_F(FamilyTest, WriteDuringAProbeKeepsThePreviousEntrysFamilies)
{
    // An output stream does not create folders, and the engine has not opened the cache yet.
    fs::create_directories(m_home.root() / "cache");
    std::ofstream(entryFile()) << R"({"timestamp":1,"payload":{"categories":[],"families":{"apps":5}}})";
    // This first call to engine() loads the entry above, so the engine now holds 5 for "apps".
    ASSERT_TRUE(engine().familiesAreComplete());
    // Replaces the entry on disk behind the engine's back. The two values tell the sources apart:
    // 5 would come from the engine's memory, 7 from the file.
    const char* since = R"({"categories":[],"families":{"apps":7},
        "familyParts":{"apps":[{"name":"A.app","bytes":7,"path":"/Applications/A.app","isDirectory":true}]},
        "familyKinds":{"apps":[{"kind":"application","bytes":7,"count":2}]},"familiesDate":600000000})";
    std::ofstream(entryFile()) << R"({"timestamp":1,"payload":)" << since << "}";

    engine().probeFamilies(true);
    // Progress is set before probeFamilies returns. No event is processed until the end of the
    // test, so the engine still counts as probing when persistCache is called.
    ASSERT_TRUE(engine().familiesProgress());
    engine().persistCache();  // a category batch ending while the probe runs
    DiskCache::waitForPendingSaves();
    const nlohmann::json payload = nlohmann::json::parse(readText(entryFile())).at("payload");
    const nlohmann::json before = nlohmann::json::parse(since);
    // All four keys have to be carried over together: totals with another probe's parts, kinds or
    // date would not belong to each other.
    for (const char* key : {"families", "familyParts", "familyKinds", "familiesDate"})
        EXPECT_EQ(payload.at(key), before.at(key)) << key;
    // Lets the probe finish within the test.
    ASSERT_TRUE(runUntil([&] { return !engine().familiesProgress(); }));
}

struct KeyCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* path;
    // No value means that no root holds the path.
    std::optional<std::string> family;
};
class FamilyKey : public testing::TestWithParam<KeyCase> {};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FamilyKey, RootThatHoldsThePath)
{
    // The roots are chosen to collide: one path is the beginning of another without being its
    // parent, one root lies inside another, and two are equal. Their order matters for the equal
    // ones, where the first listed wins.
    const std::vector<std::pair<std::string, std::string>> roots = {
        {"docs", "/Users/ana/Documents"},
        {"home-other", "/Users/ana/Documents-old"},
        {"tools", "/usr/local"},
        {"tools", "/Users/Shared"},
        {"local-lib", "/usr/local/lib"},
        {"first", "/srv/aaaa"},
        {"second", "/srv/aaaa"},
        {"accents", "/srv/é"},
        {"ascii", "/srv/ab"},
    };
    EXPECT_EQ(StorageScanEngine::familyKey(GetParam().path, roots), GetParam().family);
}
INSTANTIATE_TEST_SUITE_P(Paths, FamilyKey,
                         testing::Values(KeyCase{"file_in_users_shared", "/Users/Shared/jeu/save.dat", "tools"},
                                         KeyCase{"root_itself", "/Users/ana/Documents", "docs"},
                                         KeyCase{"sibling_beginning_like_a_root", "/Users/ana/Documents-old/x",
                                                 "home-other"},
                                         KeyCase{"longest_root_wins", "/usr/local/lib/libz.so", "local-lib"},
                                         KeyCase{"equal_roots_first_listed", "/srv/aaaa/f", "first"},
                                         KeyCase{"prefix_without_slash", "/Users/Sharedx", std::nullopt},
                                         KeyCase{"outside_every_root", "/etc/hosts", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FamilyName, LabelsAndAnyOtherIdUnchanged)
{
    EXPECT_EQ(StorageScanEngine::familyName("media"), u"Photos, vidéos, musique"_s);
    EXPECT_EQ(StorageScanEngine::familyName("home-other"), u"Vos autres dossiers"_s);
    // Ids are compared with their case: "Apps" is not "apps", so it comes back as it was given.
    EXPECT_EQ(StorageScanEngine::familyName("Apps"), u"Apps"_s);
}

TEST_F(FamilyTest, ReprobeMeasuresOnlyTheTouchedFamiliesInOrder)
{
    file(home() / "Downloads/a", 1);
    file(home() / "Pictures/b.png", 1);
    file(home() / "Documents/c.txt", 1);
    probe(false);
    file(home() / "Downloads/a2", 2);
    file(home() / "Pictures/b2.png", 3);
    file(home() / "Documents/c2.txt", 4);  // changed on disk, not touched by the gesture

    std::vector<std::string> stored;
    // Starts from the values of the full probe, so the handler records only what the new measures
    // change.
    std::map<std::string, std::int64_t> last = engine().families();
    QObject::connect(&engine(), &StorageScanEngine::familiesChanged, [&] {
        // Within one signal the ids come out in alphabetical order. Seeing "media" before
        // "downloads" therefore shows two separate signals, in the order of the families.
        for (const auto& [id, bytes] : engine().families())
            if (!last.contains(id) || last.at(id) != bytes) stored.push_back(id);
        last = engine().families();
    });
    const qint64 gestures = engine().gestureCount();
    // Two of the paths are in Pictures, yet "media" is stored once: paths are first reduced to the
    // families they touch. The order of the paths does not matter either, since Downloads is given
    // first and stored last.
    reprobe({home() / "Downloads/a", home() / "Pictures/b.png", home() / "Pictures/b2.png"});
    EXPECT_EQ(stored, (std::vector<std::string>{"media", "downloads"}));
    // Still the 1 block of the first probe although the disk now holds 5, because no path given
    // was in Documents.
    EXPECT_EQ(engine().families().at("docs"), kBlock);
    EXPECT_EQ(engine().families().at("downloads"), 3 * kBlock);
    // Counts calls, not paths: three paths make one gesture.
    EXPECT_EQ(engine().gestureCount(), gestures + 1);
    EXPECT_FALSE(engine().familiesProgress());

    // Directly in the home folder: no family, but the gesture still counts.
    reprobe({home() / "notes.txt"});
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_EQ(engine().gestureCount(), gestures + 2);
}

}  // namespace

// A machine with this system's places: a system and a user Flatpak installation, an AppImage, /opt, a /usr/local
// tree, the XDG folders, and ~/.local, which holds the library's data folder and the user Flatpak installation.
TEST_F(FamilyTest, ThisSystemsPlacesCountEachByteInOneFamily)
{
    // The file sizes are picked so that a file counted in the wrong family, or in two, shifts a
    // total checked below.
    file(machine() / "var/lib/flatpak/app/org.gimp.GIMP/current/active/files/bin/gimp", 8);
    file(home() / ".local/share/flatpak/app/org.example.Notes/current/active/files/bin/notes", 4);
    file(home() / "Applications/Outil-1.2-x86_64.AppImage", 3);
    file(machine() / "opt/editeur/editeur", 2);
    file(machine() / "usr/local/bin/outil", 5);
    file(machine() / "usr/local/lib/libmien.so", 1);
    file(home() / ".local/bin/script", 1);
    file(home() / ".local/share/notes/base.db", 6);
    file(home() / ".local/state/notes/historique", 1);
    file(home() / ".config/notes/reglages.ini", 1);
    file(home() / ".cache/notes/vignettes", 7);
    file(home() / ".var/app/org.gimp.GIMP/config/gimprc", 2);
    file(home() / ".var/autre", 1);
    file(home() / "Documents/lettre.odt", 1);
    file(home() / "Videos/film.mp4", 2);
    file(home() / "Projets/code.c", 3);
    probe(false);

    // In blocks: apps is 8 + 4 + 3 + 2 = 17; library is 6 + 1 + 1 + 7 + 2 = 17 from .local/share,
    // .local/state, .config, .cache and .var/app; tools is 5 + 1 + 1 = 7; home-other is 3 for
    // Projets and 1 for .var/autre.
    const std::map<std::string, std::int64_t> expected = {
        {"apps", 17 * kBlock},    {"docs", 1 * kBlock},  {"media", 2 * kBlock},
        {"library", 17 * kBlock}, {"tools", 7 * kBlock}, {"home-other", 4 * kBlock},
    };
    std::map<std::string, std::int64_t> measured = engine().families();
    measured.erase("downloads");
    EXPECT_EQ(measured, expected);
    // Several roots exist, so each is a part named after its last folder, by size: 8, 4, 3, 2. The
    // two Flatpak installations share a name, and only the path tells them apart.
    EXPECT_EQ(partNames(engine().familyParts().at("apps")),
              (std::vector<std::string>{"flatpak", "flatpak", "Applications", "opt"}));
    EXPECT_EQ(engine().familyParts().at("apps")[0].path, (machine() / "var/lib/flatpak").string());
    // 6 blocks against 1. The .local part holds the script alone, because share and state are left
    // to the families that own them.
    EXPECT_EQ(partNames(engine().familyParts().at("tools")), (std::vector<std::string>{"local", ".local"}));

    // A gesture in the user's Flatpak installation re-measures the applications, not the library around it.
    std::vector<std::pair<std::string, std::string>> roots;
    for (const Probe& p : StorageScanEngine::familyProbes(places()))
        for (const std::string& root : p.roots) roots.emplace_back(p.id, root);
    // These folders are nested: .local/share/flatpak lies in .local/share, which lies in .local.
    // The longest root that fits decides, which gives apps, library and tools in turn.
    const auto keyOf = [&](const fs::path& path) { return StorageScanEngine::familyKey(path.string(), roots); };
    EXPECT_EQ(keyOf(home() / ".local/share/flatpak/app/org.example.Notes"), "apps");
    EXPECT_EQ(keyOf(home() / ".local/share/notes/base.db"), "library");
    EXPECT_EQ(keyOf(home() / ".local/bin/script"), "tools");
    EXPECT_EQ(keyOf(home() / ".var/app/org.gimp.GIMP"), "library");
    EXPECT_EQ(keyOf(home() / ".var/autre"), "home-other");
}

TEST_F(FamilyTest, AFolderMissingALinkLoopAndALinkOutAreMeasuredWithoutFollowing)
{
    file(machine() / "usr/local/bin/outil", 2);
    // The link points to the folder that contains it, so a walk that followed links would go round
    // in it.
    fs::create_directory_symlink(machine() / "usr/local", machine() / "usr/local/boucle");
    fs::create_directory_symlink("/usr", home() / ".local/vers-usr");  // another file system, perhaps: not entered
    probe(false);
    const auto linkBytes = [](const fs::path& link) {
        struct stat info {};
        EXPECT_EQ(::lstat(link.c_str(), &info), 0);
        // st_blocks counts units of 512 bytes, whatever the block size of the file system. A short
        // link may take no block at all, so its size is read here instead of being written into
        // the expected total.
        return static_cast<std::int64_t>(info.st_blocks) * 512;  // the link itself, as small as it is
    };
    EXPECT_EQ(engine().families().at("tools"),
              2 * kBlock + linkBytes(machine() / "usr/local/boucle") + linkBytes(home() / ".local/vers-usr"));
    EXPECT_FALSE(engine().families().contains("apps"));  // none of its places exists here
}

// The user folders this session names: one set to the home folder itself (xdg-user-dirs' way of turning it off)
// is no root, and a renamed one is read where it is.
TEST_F(FamilyTest, UserFoldersAsThisSessionNamesThem)
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    // A value set in the session running the tests would move the state folder away from the
    // ~/.local/state expected below.
    qunsetenv("XDG_STATE_HOME");
    // The guard restores the variable on every way out of the test, a failed assertion included. A
    // null value means it was not set, so it is then left unset.
    const auto restore = qScopeGuard([&] {
        if (!state.isNull()) qputenv("XDG_STATE_HOME", state);
    });
    // Documents and Music are not named here, so they are expected under their default names. The
    // accents check that the file is read as UTF-8.
    m_home.write("home/.config/user-dirs.dirs",
                 "XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Vidéos\"\n"
                 "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
    const StorageFamilyPlaces mine = StorageFamilyPlaces::forUser();
    const std::string h = home().string();
    EXPECT_EQ(mine.home, h);
    // The desktop would normally be a second root here. Set to the home folder, it would make the
    // whole home count as documents, so it is dropped.
    EXPECT_EQ(mine.documents, (std::vector<std::string>{h + "/Documents"}));
    EXPECT_EQ(mine.media, (std::vector<std::string>{h + "/Images", h + "/Vidéos", h + "/Music"}));
    EXPECT_EQ(mine.downloads, (std::vector<std::string>{h + "/Téléchargements"}));
    EXPECT_EQ(mine.library, (std::vector<std::string>{h + "/.config", h + "/.cache", h + "/.local/share",
                                                      h + "/.local/state", h + "/.var/app"}));
    // forUser() gives the real absolute places, without the prefix the fixture passes to
    // standard().
    EXPECT_EQ(mine.applications, (std::vector<std::string>{"/var/lib/flatpak", h + "/.local/share/flatpak", "/opt",
                                                           h + "/Applications", "/snap"}));
    EXPECT_EQ(mine.tools, (std::vector<std::string>{"/usr/local", h + "/.local"}));
}

// This machine's own places: what exists here is measured, and nothing is read where this system keeps nothing.
TEST(FamiliesOnThisMachine, ApplicationsAndToolsReadWhatExistsHere)
{
    const std::vector<Probe> probes = StorageScanEngine::familyProbes(StorageFamilyPlaces::forUser());
    for (const Probe& family : probes) {
        // The other families hold personal folders of whoever runs the test, so they are not
        // measured.
        if (family.id != "apps" && family.id != "tools") continue;
        std::vector<std::string> existing;
        for (const std::string& root : family.roots) {
            EXPECT_FALSE(root.starts_with("/Applications") || root.starts_with("/Library") ||
                         root.starts_with("/Users") || root.starts_with("/System"))
                << root;
            if (fs::exists(root)) existing.push_back(root);
        }
        const StorageScanEngine::FamilyProbeResult result = StorageScanEngine::probe(family);
        // Parts are given exactly when at least one root exists. On a machine with none of these
        // places the result must have no value.
        EXPECT_EQ(result.parts.has_value(), !existing.empty()) << family.id;
        if (!result.parts) continue;
        for (const StorageFamilyPart& part : *result.parts) {
            const bool inside = std::any_of(existing.begin(), existing.end(), [&](const std::string& root) {
                // A part is a root itself when several exist, or an entry below the root when
                // there is one. The added slash keeps /opt2 from passing as something inside /opt.
                return part.path == root || part.path.starts_with(root + "/");
            });
            EXPECT_TRUE(inside) << part.path;
            // Parts of 0 bytes are left out of the list, so each one listed must weigh something.
            EXPECT_GT(part.bytes, 0) << part.path;
        }
    }
}
