/*
 * Drives the storage gestures against real files under a temporary home: moving items to a
 * freedesktop Trash, putting them back, deleting inside the Trash and cleaning whole categories.
 * Tests on the first fixture mostly call static functions with a setup that joins places, Trash,
 * command runner and clock, then compare the returned receipt with what lies on disk. A receipt
 * links the gestures, since its moves tell a later undo or deletion where an item came from and
 * where it went. The second fixture binds the gestures to a scan engine, where outcomes arrive
 * through callbacks and must be awaited by running background tasks and Qt events before anything
 * is checked.
 */
#include "Storage/StorageGestures.h"

#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageScanEngine.h"

#include "FakeCommandRunner.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Kind = StorageCategoryKind;
using State = ScanState::Case;

namespace {

// A file that cannot be opened gives an empty string, not an error, so comparing with a non-empty
// content also proves that the file is there.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks at the entry itself without following it, so a link whose target is missing still counts
// as existing. Plain fs::exists would report such a link as absent.
bool entryExists(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A listening socket bound at `path`, as a running program leaves one in the temporary folder.
void bindSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // A failed ASSERT returns from this helper alone, which is also why the helper must return
    // void; the test that called it carries on.
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the terminating zero copied by strcpy still fits in the fixed array.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    // Binding creates the entry in the file system, and closing the descriptor does not remove it,
    // so the socket file is still there for the clean to meet.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

class StorageGesturesTest : public testing::Test {
protected:
    // The age limit is 240 hours, or 10 days, while the clock stands 40 days ahead: a file a test
    // writes now is already 30 days past the limit. The mounts file is empty, so it lists no other
    // volume.
    StorageGesturesTest()
        : m_setup{.places = {.home = m_home.home(),
                             .temporaryFolders = {{m_home.root() / "tmp", std::chrono::hours(240)}},
                             .userId = static_cast<std::uint32_t>(::getuid())},
                  .trash = FreedesktopTrash(trashRoot(), m_home.write("mounts", ""), ::getuid()),
                  .runner = &m_runner,
                  .clock = &m_clock}
    {
        fs::create_directories(m_setup.places.temporaryFolders[0].path);
    }
    // Follows the freedesktop layout: the trashed entries lie in files/, and info/ holds one
    // .trashinfo per entry with its former path.
    fs::path trashRoot() const { return m_home.dataHome() / "Trash"; }
    fs::path trashFiles() const { return trashRoot() / "files"; }
    // The path is taken from the user's home, whereas m_home.write starts one level higher, at the
    // root that also holds tmp and mounts.
    fs::path write(const fs::path& relative, const std::string& text = "x") const
    {
        return m_home.write(fs::path("home") / relative, text);
    }
    StorageTrashReceipt trashItems(const std::vector<fs::path>& urls, std::int64_t bytes = 0) const
    {
        return StorageGestures::trashItems(m_setup.trash, urls, bytes);
    }
    // Deletes for good, inside the Trash. The byte count is the caller's figure, which the receipt
    // repeats when at least one item was deleted.
    StorageTrashReceipt supprimer(const std::vector<fs::path>& urls, std::int64_t bytes = 10) const
    {
        return StorageGestures::supprimerDansLaCorbeille(urls, bytes, m_setup.trash);
    }

    // Members are built in the order they are declared, and m_setup's initialiser calls
    // trashRoot() and writes through m_home, so m_home must come before it. m_setup also keeps the
    // addresses of m_runner and m_clock.
    TempHome m_home;
    FakeCommandRunner m_runner;
    // Forty days after the fixture is made, so that its temporary entries are past the clean's age.
    ManualClock m_clock{Date::fromUnix(static_cast<double>(::time(nullptr)) + 40 * 86'400)};
    StorageGestureSetup m_setup;
};

TEST_F(StorageGesturesTest, MovesExistingItemsAndRecordsWhereTheyWent)
{
    // An empty list is no failure: the receipt has no moves, yet it still carries the 42 bytes it
    // was given and reads as reversible.
    EXPECT_EQ(trashItems({}, 42), (StorageTrashReceipt{.bytes = 42, .reversible = true}));

    const fs::path file = write("Documents/report.txt", "data");
    const fs::path vanished = m_home.home() / "Documents/gone.txt";
    const fs::path dangling = m_home.home() / "Documents/dangling";
    fs::create_symlink(m_home.home() / "nowhere", dangling);
    // Three paths go in and one moves. The vanished file and the dangling link are passed over
    // without counting as failures, so failed stays 0.
    const StorageTrashReceipt receipt = trashItems({vanished, file, dangling}, 7);

    ASSERT_EQ(receipt.moves.size(), 1u);
    EXPECT_EQ(receipt.failed, 0);
    EXPECT_EQ(receipt.bytes, 7);
    EXPECT_TRUE(receipt.reversible);
    EXPECT_EQ(receipt.moves[0].original, file);
    EXPECT_EQ(receipt.moves[0].inTrash, trashFiles() / "report.txt");
    EXPECT_FALSE(entryExists(file));
    EXPECT_EQ(readText(receipt.moves[0].inTrash), "data");
    const std::string info = readText(trashRoot() / "info/report.txt.trashinfo");
    // Searching backwards from position 0 can match at position 0 alone, which makes this a test
    // that the text begins with the header.
    EXPECT_EQ(info.rfind("[Trash Info]\n", 0), 0u) << info;
    // The path is compared as it stands, which works as long as it has no character that the info
    // file's format writes percent-encoded.
    EXPECT_NE(info.find("Path=" + file.string() + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos) << info;
    EXPECT_TRUE(entryExists(dangling));  // a dangling link counts as missing: left where it is
}

TEST_F(StorageGesturesTest, AScannedFolderWhoseParentWasSwappedForALinkSendsNothingElseToTheTrash)
{
    // The scan saw espace/Telechargements/rapport.pdf; then a program of the user's own put a link in espace's place,
    // to a folder that holds another Telechargements/rapport.pdf.
    write("espace/Telechargements/rapport.pdf", "vue par l’analyse");
    const fs::path elsewhere = write("ailleurs/Telechargements/rapport.pdf", "à ne pas toucher");
    StorageScanPlaces places = m_setup.places;
    places.downloads = m_home.home() / "espace/Telechargements";
    const StorageCategoryScanners scanners(places, m_clock, m_runner);
    const std::vector<StorageItem> seen = scanners.performScan(Kind::downloads).items;
    ASSERT_EQ(seen.size(), 1u);
    // The scanned path still leads to a file of the same name after the swap, so checking that the
    // path exists would not notice that it is now another file.
    fs::rename(m_home.home() / "espace", m_home.home() / "espace-avant");
    fs::create_directory_symlink(m_home.home() / "ailleurs", m_home.home() / "espace");

    // Passes the scanned items, not bare paths, so the gesture can tell that the file is no longer
    // the one that was seen. It counts as failed, unlike a missing item, which is passed over.
    const StorageTrashReceipt refused = StorageGestures::trashItems(m_setup.trash, seen, 0);
    EXPECT_TRUE(refused.moves.empty());
    EXPECT_EQ(refused.failed, 1);
    EXPECT_EQ(readText(elsewhere), "à ne pas toucher");
    EXPECT_EQ(readText(m_home.home() / "espace-avant/Telechargements/rapport.pdf"), "vue par l’analyse");
    // The refusal must leave no trace: neither an entry in files/ nor an info file that describes
    // nothing.
    EXPECT_FALSE(entryExists(trashFiles() / "rapport.pdf"));
    EXPECT_FALSE(entryExists(trashRoot() / "info/rapport.pdf.trashinfo"));

    // What a new scan sees through the link is what moves then, recorded where it really lies.
    const std::vector<StorageItem> again = scanners.performScan(Kind::downloads).items;
    ASSERT_EQ(again.size(), 1u);
    const StorageTrashReceipt moved = StorageGestures::trashItems(m_setup.trash, again, 0);
    ASSERT_EQ(moved.moves.size(), 1u);
    EXPECT_EQ(readText(moved.moves[0].inTrash), "à ne pas toucher");
    // The recorded origin is the path under ailleurs, with the link resolved, so an undo does not
    // depend on where espace points later.
    EXPECT_EQ(FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(moved.moves[0].inTrash))->originalPath,
              elsewhere);
}

TEST_F(StorageGesturesTest, UndoPutsBackWhatItCanAndNeverOverwrites)
{
    // The empty receipt is a valid input and puts nothing back.
    EXPECT_EQ(StorageGestures::restore(m_setup.trash, StorageTrashReceipt::none()), 0);

    const fs::path a = write("Projects/a.txt", "a");
    const fs::path b = write("Projects/b.txt", "b");
    const fs::path c = write("Old/deep/c.txt", "c");
    const StorageTrashReceipt receipt = trashItems({a, b, c});
    ASSERT_EQ(receipt.moves.size(), 3u);

    write("Projects/b.txt", "new b");       // a new file at the former place
    fs::remove_all(m_home.home() / "Old");  // the former parent removed meanwhile
    // Two of three return: a.txt goes to its free place and c.txt has its Old/deep folders made
    // again, while b.txt is held back because a new file has taken its place.
    EXPECT_EQ(StorageGestures::restore(m_setup.trash, receipt), 2);

    EXPECT_EQ(readText(a), "a");
    EXPECT_EQ(readText(b), "new b");
    EXPECT_EQ(readText(receipt.moves[1].inTrash), "b");  // left in the Trash
    EXPECT_EQ(readText(c), "c");
    // Putting an entry back also removes its info file, otherwise info/ would describe something
    // no longer in the Trash.
    EXPECT_FALSE(entryExists(trashRoot() / "info/a.txt.trashinfo"));

    // After the Trash was emptied nothing comes back.
    const StorageTrashReceipt again = trashItems({a});
    ASSERT_EQ(again.moves.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<StorageTrashReceipt>(StorageGestures::performClean(Kind::trash, m_setup)));
    // The receipt still names a move, but its entry is gone from the Trash, so the undo skips it
    // and returns 0.
    EXPECT_EQ(StorageGestures::restore(m_setup.trash, again), 0);
    EXPECT_FALSE(entryExists(a));
}

TEST_F(StorageGesturesTest, DeletionInsideTheTrashOnlyTouchesTrashedEntries)
{
    const fs::path outsideTarget = write("keep/target.txt", "keep");
    const fs::path file = write("a.txt");
    // Two steps up from tree/inner/x.txt give tree, so the whole folder is trashed as a single
    // entry.
    const fs::path folder = write("tree/inner/x.txt").parent_path().parent_path();
    const fs::path link = m_home.home() / "link";
    fs::create_symlink(outsideTarget, link);
    // Moves come back in the order of the paths given: index 0 is the file, 1 the folder and 2 the
    // link. The checks below rely on it.
    const StorageTrashReceipt moved = trashItems({file, folder, link});
    ASSERT_EQ(moved.moves.size(), 3u);
    // files2 and filesX both begin with the text "files", so a test that merely compared the start
    // of the path string would wrongly take them for trashed items.
    const fs::path sibling = m_home.write("home/.local/share/Trash/files2/y.txt", "y");
    const fs::path beside = m_home.write("home/.local/share/Trash/filesX", "z");

    struct Case {
        const char* name;
        fs::path url;
    };
    // Paths that must all be refused. The last one begins with the Trash folder as text, but
    // files/tree/../../info resolves to the info folder beside it.
    const std::vector<Case> refused = {
        {"the Trash folder itself", trashFiles()},
        {"the Trash folder with a slash", fs::path(trashFiles().string() + "/")},
        {"a sibling folder's item", sibling},
        {"a sibling whose name begins like it", beside},
        {"an item outside", outsideTarget},
        {"a missing item", trashFiles() / "missing"},
        {"a relative path", fs::path("a.txt")},
        {"dot-dot out of the Trash", trashFiles() / "tree/../../info"},
    };
    for (const Case& c : refused) {
        const StorageTrashReceipt receipt = supprimer({c.url}, 99);
        // The 99 bytes passed in do not appear in the receipt, because nothing was deleted: space
        // is reported as freed only if something went.
        EXPECT_EQ(receipt, (StorageTrashReceipt{.failed = 1})) << c.name;
    }
    EXPECT_TRUE(entryExists(sibling));
    EXPECT_TRUE(entryExists(beside));
    EXPECT_TRUE(entryExists(outsideTarget));
    EXPECT_TRUE(entryExists(trashRoot() / "info"));

    // A trashed link is deleted as a link; its target outside the Trash stays.
    const StorageTrashReceipt receipt = supprimer({moved.moves[2].inTrash, moved.moves[0].inTrash,
                                                   moved.moves[1].inTrash / "inner/x.txt", trashFiles() / "missing"},
                                                  30);
    // Four paths are given: the link, the file and the nested file are deleted and the missing one
    // fails. The 30 bytes are reported whole, not reduced for the failure.
    EXPECT_EQ(receipt, (StorageTrashReceipt{.failed = 1, .bytes = 30, .supprimes = 3}));
    EXPECT_EQ(readText(outsideTarget), "keep");
    EXPECT_FALSE(entryExists(moved.moves[2].inTrash));
    EXPECT_FALSE(entryExists(trashRoot() / "info/link.trashinfo"));
    EXPECT_FALSE(entryExists(trashRoot() / "info/a.txt.trashinfo"));
    // Deleting something within a trashed folder leaves the folder and its info file, since the
    // folder is still an entry that can be put back.
    EXPECT_TRUE(entryExists(moved.moves[1].inTrash / "inner"));
    EXPECT_TRUE(entryExists(trashRoot() / "info/tree.trashinfo"));

    // No Trash folder: every item fails, nothing is touched.
    const FreedesktopTrash none(m_home.root() / "none", m_home.write("mounts", ""), ::getuid());
    // The item does lie in a Trash, but not in one that this object knows, so it is refused.
    EXPECT_EQ(StorageGestures::supprimerDansLaCorbeille({moved.moves[1].inTrash}, 5, none),
              (StorageTrashReceipt{.failed = 1}));
    EXPECT_TRUE(entryExists(moved.moves[1].inTrash));
}

TEST_F(StorageGesturesTest, IdeCachesCleanMovesEachIdesFolderAndTheApplicationCachesLeaveThem)
{
    m_setup.places.readsIdeCaches = true;
    // Two steps up from the file a give the IntelliJIdea2023.3 folder, which is what the clean is
    // expected to move.
    const fs::path idea = write(".cache/JetBrains/IntelliJIdea2023.3/caches/a").parent_path().parent_path();
    const fs::path gradle = write(".gradle/caches/build-cache-1/b").parent_path();
    // Lies under the same .gradle/caches as the build cache but holds a downloaded dependency,
    // which the clean must leave in place.
    const fs::path dependency = write(".gradle/caches/modules-2/c.jar");
    const fs::path fonts = write(".cache/fontconfig/f").parent_path();

    // Run first, while the IDE's folder is still there: the single move shows that JetBrains was
    // passed over although it is a top-level entry of .cache.
    const auto caches = std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::appCaches, m_setup));
    ASSERT_EQ(caches.moves.size(), 1u);
    EXPECT_EQ(caches.moves[0].original, fonts);
    EXPECT_TRUE(entryExists(idea));

    const auto ide = std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::xcoDerivedData, m_setup));
    ASSERT_EQ(ide.moves.size(), 2u);
    EXPECT_EQ(ide.moves[0].original, idea);
    EXPECT_EQ(ide.moves[1].original, gradle);
    EXPECT_FALSE(entryExists(idea));
    EXPECT_TRUE(entryExists(m_home.home() / ".cache/JetBrains"));  // the IDEs' parent stays, empty
    EXPECT_TRUE(entryExists(dependency));
    // Both folders return whole, with the files nested in them, although each was recorded as one
    // move.
    EXPECT_EQ(StorageGestures::restore(m_setup.trash, ide), 2);
    EXPECT_TRUE(entryExists(idea / "caches/a"));
}

TEST_F(StorageGesturesTest, CategoryCleansGiveTheirReceipts)
{
    // Absent folders, places this system does not have, the system's logs and kinds whose clean moves nothing.
    m_home.write("var/log/syslog", "root's");
    m_setup.places.systemLogFolder = m_home.root() / "var/log";
    // Expects the receipt that stands for nothing done. The container kind gives it too, as the
    // fixture names no container tool.
    for (const Kind kind : {Kind::systemLogs, Kind::xcoDerivedData, Kind::largeFiles, Kind::downloads, Kind::duplicates,
                            Kind::dockerImages, Kind::trash})
        EXPECT_EQ(std::get<StorageTrashReceipt>(StorageGestures::performClean(kind, m_setup)),
                  StorageTrashReceipt::none())
            << toString(kind);
    EXPECT_TRUE(entryExists(m_home.root() / "var/log/syslog"));
    // These cleans move things to the Trash, so even with nothing to move their receipt is marked
    // reversible, which sets it apart from none().
    for (const Kind kind : {Kind::appCaches, Kind::browserCaches})
        EXPECT_EQ(std::get<StorageTrashReceipt>(StorageGestures::performClean(kind, m_setup)),
                  (StorageTrashReceipt{.reversible = true}))
            << toString(kind);

    // Browser caches: each present folder's entries, in folder order, the Flatpak homes after the native ones.
    const fs::path chrome = write(".cache/google-chrome/Default/cache");
    const fs::path firefox = write(".var/app/org.mozilla.firefox/cache/mozilla/firefox/p.default/cache2");
    auto browsers = std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::browserCaches, m_setup));
    ASSERT_EQ(browsers.moves.size(), 2u);
    // What moves is the Default profile folder, a direct entry of google-chrome; google-chrome
    // itself stays behind, empty.
    EXPECT_EQ(browsers.moves[0].original, chrome.parent_path());
    EXPECT_EQ(browsers.moves[1].original, firefox.parent_path());
    EXPECT_TRUE(browsers.reversible);

    // Application caches: every top-level entry, hidden ones and browser folders included.
    write(".cache/.hidden");
    write(".cache/app/blob");
    auto caches = std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::appCaches, m_setup));
    // google-chrome is the empty folder that the browser clean left behind, so it still counts as
    // an entry beside the two just written.
    EXPECT_EQ(caches.moves.size(), 3u);  // .hidden, app, google-chrome
    EXPECT_TRUE(caches.reversible);
    EXPECT_EQ(caches.failed, 0);
    EXPECT_TRUE(fs::is_empty(m_home.home() / ".cache"));
    EXPECT_EQ(StorageGestures::restore(m_setup.trash, caches), 3);

    // A folder that cannot be listed fails with a French text.
    m_setup.places.cacheHome = write("not-a-folder", "x");
    // A regular file stands where a folder is expected, so listing it fails and the outcome holds
    // a text in place of a receipt.
    const StorageCleanOutcome unlisted = StorageGestures::performClean(Kind::appCaches, m_setup);
    ASSERT_TRUE(std::holds_alternative<QString>(unlisted));
    EXPECT_EQ(std::get<QString>(unlisted), QStringLiteral("Introuvable"));

    // Emptying the Trash deletes its entries with their info files.
    trashItems({write("t1"), write("t2/inner")});
    ASSERT_FALSE(fs::is_empty(trashFiles()));
    // Emptying gives the same receipt as a clean with nothing to do, so the two checks on disk are
    // what prove that the entries went.
    EXPECT_EQ(std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::trash, m_setup)),
              StorageTrashReceipt::none());
    EXPECT_TRUE(fs::is_empty(trashFiles()));
    EXPECT_TRUE(fs::is_empty(trashRoot() / "info"));
}

TEST_F(StorageGesturesTest, ContainerPruneRunsWithATimeOutAndReportsFailure)
{
    const fs::path tool = write("bin/docker", "#!/bin/sh\n");
    // The first candidate does not exist, so the clean must go on to the second; its full path is
    // then the first word of the command.
    m_setup.places.containerTools = {m_home.root() / "missing/docker", tool};
    const std::vector<std::string> argv = {tool.string(), "system", "prune", "-f"};

    struct Case {
        const char* name;
        FakeCommandRunner::Reply reply;
        bool fails;
    };
    // A prune fails through a non-zero status, through a program that cannot start, or through
    // taking too long; the last reply lasts one millisecond more than the time-out allows.
    const std::vector<Case> cases = {
        {"success", {.out = "Total reclaimed space: 1GB\n", .exitStatus = 0}, false},
        {"failing status", {.err = "Cannot connect to the daemon\n", .exitStatus = 1}, true},
        {"cannot start", {.exitStatus = -1}, true},
        {"too slow", {.duration = StorageGestures::kPruneTimeout + std::chrono::milliseconds(1)}, true},
    };
    for (const Case& c : cases) {
        // The reply is set again for the same command before each clean, so each case meets its
        // own answer.
        m_runner.reply(argv, c.reply);
        const StorageCleanOutcome outcome = StorageGestures::performClean(Kind::dockerImages, m_setup);
        EXPECT_EQ(std::holds_alternative<QString>(outcome), c.fails) << c.name;
        if (!c.fails) { EXPECT_EQ(std::get<StorageTrashReceipt>(outcome), StorageTrashReceipt::none()) << c.name; }
    }
    const std::vector<FakeCommandRunner::Call> calls = m_runner.calls();
    // One call per case, four in all, shows that a failed prune is not tried again.
    ASSERT_EQ(calls.size(), cases.size());
    EXPECT_EQ(calls[0].argv, argv);
    EXPECT_EQ(calls[0].timeout, StorageGestures::kPruneTimeout);
}

TEST_F(StorageGesturesTest, TemporaryCleanLeavesSocketsPipesFreshAndOthersEntries)
{
    const fs::path tmp = m_setup.places.temporaryFolders[0].path;
    const fs::path file = m_home.write("tmp/build.log", "log");
    const fs::path folder = m_home.write("tmp/unpacked/a", "a").parent_path();
    const fs::path fresh = m_home.write("tmp/build-du-jour/main.o", "o");
    // Only the access time is set, to one hour before the manual clock; UTIME_OMIT leaves the
    // modification time, which is about 40 days old by that clock. Recent reading alone must
    // therefore be enough to keep the file.
    const timespec today[2] = {{static_cast<time_t>(m_clock.wallNow().toUnix() - 3'600), 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, fresh.c_str(), today, 0), 0);  // read an hour ago by a build
    fs::create_directories(tmp / "session");
    // This socket lies inside an otherwise ordinary folder, so the clean has to look below the top
    // level before it moves a folder.
    bindSocket(tmp / "session/agent.sock");
    bindSocket(tmp / "live.sock");
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0600), 0);
    // Giving a file to another user needs root. The skip returns from the test here, so the clean
    // and its checks below run for root alone.
    if (::getuid() != 0) GTEST_SKIP() << "another user's entry needs root";
    const fs::path others = m_home.write("tmp/others.txt", "theirs");
    ASSERT_EQ(::lchown(others.c_str(), 54321, 54321), 0);

    const auto receipt = std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::tempFiles, m_setup));
    // Entries left on purpose are not failures: the sockets, the pipe, the fresh build and the
    // other user's file do not raise the count.
    EXPECT_EQ(receipt.failed, 0);
    EXPECT_TRUE(receipt.reversible);
    std::vector<fs::path> moved;
    for (const auto& move : receipt.moves) moved.push_back(move.original);
    // A directory is listed in no fixed order, so the moves are sorted before they are compared.
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<fs::path>{file, folder}));
    for (const char* name : {"session/agent.sock", "live.sock", "pipe", "others.txt", "build-du-jour/main.o"})
        EXPECT_TRUE(entryExists(tmp / name)) << name;
}

// Random sequences of trash, undo, deletion inside the Trash and emptying, with files reappearing at their former
// places, names colliding in the Trash, and moves or put-backs the kernel refuses (a full disk, another volume):
// every file is, at every step, either where it was, in the Trash, or deleted by a gesture that counted it; nothing
// is ever overwritten or half-moved, and every receipt counts what happened.
TEST_F(StorageGesturesTest, RandomSequencesNeverLoseOrOverwriteAFile)
{
    // A fixed seed makes each run draw the same numbers, so a failing sequence can be reproduced.
    std::mt19937 random(20240611);
    std::vector<fs::path> refused;  // where the kernel was made to refuse, during one gesture
    // The hook is asked before each step on disk and returns an errno value to make that step
    // fail, or 0 to let it through. This Trash works on the same folders as m_setup.trash, which
    // has no hook.
    const FreedesktopTrash trash(trashRoot(), m_home.root() / "mounts", ::getuid(),
                                 [&](TrashStep step, const fs::path& target) {
                                     // One draw from 0 to 15 decides: writing the info file fails
                                     // on 0, moving in fails on 1 or 2, and putting back fails on
                                     // 0, 1 or 2. That is 1, 2 and 3 chances in 16.
                                     const auto roll = random() % 16;
                                     int error = 0;
                                     if (step == TrashStep::writeInfo && roll == 0) error = ENOSPC;
                                     if (step == TrashStep::moveIn && roll == 1) error = ENOSPC;
                                     if (step == TrashStep::moveIn && roll == 2) error = EXDEV;
                                     if (step == TrashStep::putBack && roll < 3) error = roll == 0 ? EXDEV : ENOSPC;
                                     if (error != 0) refused.push_back(target);
                                     return error;
                                 });
    // Runs on across all sequences and is never reset, so each content is unique and identifies
    // one file wherever it ends up.
    int nextContent = 0;
    for (int sequence = 0; sequence < 1000; ++sequence) {
        fs::remove_all(m_home.home() / "tree");
        fs::remove_all(trashRoot());
        std::map<std::string, int> deletedFor;  // contents deleted knowingly
        std::set<std::string> alive;            // contents that must be findable
        const auto create = [&](const fs::path& relative) {
            const std::string content = "c" + std::to_string(nextContent++);
            const fs::path path = write(fs::path("tree") / relative, content);
            alive.insert(content);
            return path;
        };
        std::vector<fs::path> places;
        // For i from 0 to 5 this makes b/f0, a/f1, b/f2, a/f0, b/f1 and a/f2: six distinct places,
        // with each name present in both folders.
        for (int i = 0; i < 6; ++i)
            places.push_back(create(fs::path(i % 2 ? "a" : "b") / ("f" + std::to_string(i % 3))));
        // Same names in two folders: the Trash must rename the second.
        std::vector<StorageTrashReceipt> receipts;
        for (int step = 0; step < 6; ++step) {
            // Cleared before every gesture, so that the refusals can be matched with the failures
            // of that gesture alone.
            refused.clear();
            switch (random() % 5) {
            case 0: {  // trash a random subset, sometimes with a missing item
                std::vector<fs::path> urls;
                // Contents are noted before the gesture, and only for places that hold a file: a
                // missing item is neither moved nor failed, so moves plus failures must equal the
                // size of this map.
                std::map<fs::path, std::string> existing;
                for (const fs::path& place : places)
                    if (random() % 2) {
                        urls.push_back(place);
                        if (entryExists(place)) existing[place] = readText(place);
                    }
                const StorageTrashReceipt receipt = StorageGestures::trashItems(trash, urls, 1);
                EXPECT_EQ(receipt.moves.size() + static_cast<std::size_t>(receipt.failed), existing.size());
                // Each refusal by the hook must show as exactly one failure, whether it struck the
                // writing of the info file or the move.
                EXPECT_EQ(receipt.failed, static_cast<std::int64_t>(refused.size()));
                for (const auto& move : receipt.moves) {
                    EXPECT_EQ(readText(move.inTrash), existing[move.original]);
                    const auto info = FreedesktopTrash::readTrashInfo(FreedesktopTrash::infoFileFor(move.inTrash));
                    ASSERT_TRUE(info);
                    EXPECT_EQ(info->originalPath, move.original);
                    // What moved is taken out of the map, so what remains are the refused files,
                    // which must still be at home with their content unchanged.
                    existing.erase(move.original);
                }
                for (const auto& [place, content] : existing) EXPECT_EQ(readText(place), content);  // not moved
                receipts.push_back(receipt);
                break;
            }
            case 1: {  // undo a random receipt
                if (receipts.empty()) break;
                const StorageTrashReceipt& receipt = receipts[random() % receipts.size()];
                std::vector<fs::path> free;
                // Worked out before the undo, which changes both conditions: the entry must still
                // be in the Trash and its former place must be free. A receipt may be drawn again
                // after it was undone, so either can be untrue.
                for (const auto& move : receipt.moves)
                    if (entryExists(move.inTrash) && !entryExists(move.original)) free.push_back(move.original);
                const std::int64_t count = StorageGestures::restore(trash, receipt);
                std::int64_t expected = 0;
                // For a put-back the hook receives the former place, so a free place counts as
                // restored unless it appears among the refusals.
                for (const fs::path& place : free)
                    expected += std::find(refused.begin(), refused.end(), place) == refused.end() ? 1 : 0;
                EXPECT_EQ(count, expected);
                break;
            }
            case 2: {  // a new file appears at a former place
                const fs::path& place = places[random() % places.size()];
                // Putting new content at a former place blocks a later undo of the file that left
                // it, which is how the test would notice an overwrite.
                if (!entryExists(place)) create(fs::relative(place, m_home.home() / "tree"));
                break;
            }
            case 3: {  // delete some trashed items, and one outside
                if (receipts.empty()) break;
                const StorageTrashReceipt& receipt = receipts[random() % receipts.size()];
                // The first place is at home, outside the Trash, so it must always be refused.
                // With three moves of which two are still in the Trash, four paths give 2
                // deletions and 2 failures.
                std::vector<fs::path> urls = {places[0]};
                std::int64_t present = 0;
                std::vector<std::string> contents;
                for (const auto& move : receipt.moves) {
                    urls.push_back(move.inTrash);
                    if (entryExists(move.inTrash)) {
                        ++present;
                        // Read before the deletion, since the contents must be known afterwards to
                        // take them off the list of live files.
                        contents.push_back(readText(move.inTrash));
                    }
                }
                const StorageTrashReceipt deletion = supprimer(urls, 4);
                EXPECT_EQ(deletion.supprimes, present);
                EXPECT_EQ(deletion.failed, static_cast<std::int64_t>(urls.size()) - present);
                EXPECT_EQ(deletion.bytes, present > 0 ? 4 : 0);
                for (const std::string& content : contents) alive.erase(content);
                break;
            }
            default: {  // empty the Trash
                // The contents about to be destroyed are struck off first. The folder may not
                // exist yet, because each sequence starts without a Trash.
                if (fs::exists(trashFiles()))
                    for (const auto& entry : fs::directory_iterator(trashFiles())) alive.erase(readText(entry.path()));
                // Uses the setup's Trash, which has no hook, so emptying is expected to succeed
                // every time.
                ASSERT_TRUE(
                    std::holds_alternative<StorageTrashReceipt>(StorageGestures::performClean(Kind::trash, m_setup)));
                break;
            }
            }
            // Every live content is found exactly once, at home or in the Trash, and every entry of the Trash has
            // its info file and no info file is left without its entry.
            std::multiset<std::string> found;
            for (const fs::path& root : {m_home.home() / "tree", trashFiles()}) {
                if (!fs::exists(root)) continue;
                for (const auto& entry : fs::recursive_directory_iterator(root))
                    if (entry.is_regular_file()) found.insert(readText(entry.path()));
            }
            for (const std::string& content : alive) ASSERT_EQ(found.count(content), 1u) << content << " step " << step;
            // Each live content was found once, so equal sizes also prove that nothing else is
            // there: no deleted content has survived.
            ASSERT_EQ(found.size(), alive.size()) << "sequence " << sequence;
            // The entry names with .trashinfo added must equal the names in info/. A refused move
            // that left its info file behind would break this equality.
            std::set<std::string> trashed, described;
            if (fs::exists(trashFiles()))
                for (const auto& entry : fs::directory_iterator(trashFiles()))
                    trashed.insert(entry.path().filename().string() + ".trashinfo");
            if (fs::exists(trashRoot() / "info"))
                for (const auto& entry : fs::directory_iterator(trashRoot() / "info"))
                    described.insert(entry.path().filename().string());
            ASSERT_EQ(trashed, described) << "sequence " << sequence << " step " << step;
        }
    }
}

// An item of another file system goes to the Trash of its own volume, which the Trash category then lists, and
// comes back from there.
TEST_F(StorageGesturesTest, AnItemOfAnotherVolumeIsTrashedOnItsVolumeAndComesBack)
{
    struct stat shm {
    }, own{};
    // Different device numbers show that a plain rename between the two places would fail. Without
    // a second file system there is nothing to test, so the test is skipped.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(m_home.root().c_str(), &own) != 0 || shm.st_dev == own.st_dev)
        GTEST_SKIP() << "no second file system here";
    // Has to be a writable array, because mkdtemp replaces the six X in place with the name it
    // chose.
    char pattern[] = "/dev/shm/orvanel-volume-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path volume = pattern;
    // Used as a scope guard, so the folder goes even when an ASSERT returns early. It points to a
    // local variable declared before it, does not free that variable, and ignores errors because
    // it runs during destruction.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removeVolume(&volume, [](const fs::path* path) {
        std::error_code ignored;
        fs::remove_all(*path, ignored);
    });
    // The line follows the layout of the system's mount table, with the mount point as second
    // field; this is how the Trash learns that the folder is a volume of its own.
    m_setup.trash = FreedesktopTrash(
        trashRoot(), m_home.write("mounts", "tmpfs " + volume.string() + " tmpfs rw 0 0\n"), ::getuid());
    const fs::path file = volume / "export/data.bin";
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the file is trashed.
    std::ofstream(file) << "volume";

    const StorageTrashReceipt receipt = StorageGestures::trashItems(m_setup.trash, {file}, 6);
    ASSERT_EQ(receipt.moves.size(), 1u);
    EXPECT_EQ(receipt.failed, 0);
    // The name the freedesktop rules give to a user's own Trash at the top of a volume: .Trash-
    // followed by the user's number.
    const fs::path volumeTrash = volume / (".Trash-" + std::to_string(::getuid()));
    EXPECT_EQ(receipt.moves[0].inTrash, volumeTrash / "files/data.bin");

    ManualClock clock;
    FakeCommandRunner runner;
    StorageScanPlaces places = m_setup.places;
    // The scan is given the folders that the Trash object itself reports, so what is listed and
    // what can be restored come from the same source.
    places.trashFolders = m_setup.trash.filesFolders();
    const StorageScanResult scanned = StorageCategoryScanners(places, clock, runner).performScan(Kind::trash);
    ASSERT_EQ(scanned.items.size(), 1u);
    EXPECT_EQ(scanned.items[0].url, receipt.moves[0].inTrash);

    EXPECT_EQ(StorageGestures::restore(m_setup.trash, receipt), 1);
    EXPECT_EQ(readText(file), "volume");
    EXPECT_TRUE(fs::is_empty(volumeTrash / "info"));

    // Deletion inside that volume's Trash, as its clean would do.
    const StorageTrashReceipt again = StorageGestures::trashItems(m_setup.trash, {file}, 6);
    // After the undo the same file can be trashed again, and the deletion must then clear both its
    // entry and its info file on the volume.
    ASSERT_EQ(again.moves.size(), 1u);
    EXPECT_EQ(StorageGestures::supprimerDansLaCorbeille({again.moves[0].inTrash}, 6, m_setup.trash),
              (StorageTrashReceipt{.bytes = 6, .supprimes = 1}));
    EXPECT_TRUE(fs::is_empty(volumeTrash / "files"));
    EXPECT_TRUE(fs::is_empty(volumeTrash / "info"));
}

TEST_F(StorageGesturesTest, EmptyingTheTrashNeverReachesThroughAPlantedVolumeTrash)
{
    // On a volume anyone may write to, someone made this user's Trash folder there with files/ -> ~/Documents.
    const fs::path documents = write("Documents/lettre.txt", "à garder").parent_path();
    const fs::path volume = m_home.root() / "partage";
    // Carries exactly the name the Trash looks for on a volume, so the name alone cannot tell it
    // from a genuine one. Only files being a link does.
    const fs::path planted = volume / (".Trash-" + std::to_string(::getuid()));
    fs::create_directories(planted / "info");
    fs::create_directory_symlink(documents, planted / "files");
    m_setup.trash = FreedesktopTrash(
        trashRoot(), m_home.write("mounts", "tmpfs " + volume.string() + " tmpfs rw 0 0\n"), ::getuid());
    const StorageTrashReceipt trashed = trashItems({write("vieux.txt", "vieux")});
    ASSERT_EQ(trashed.moves.size(), 1u);

    // The Trash card counts the home Trash only.
    ManualClock clock;
    FakeCommandRunner runner;
    StorageScanPlaces places = m_setup.places;
    places.trashFolders = m_setup.trash.filesFolders();
    const StorageScanResult scanned = StorageCategoryScanners(places, clock, runner).performScan(Kind::trash);
    // One item, vieux.txt. Following the planted link would add lettre.txt and give two.
    ASSERT_EQ(scanned.items.size(), 1u);
    EXPECT_EQ(scanned.items[0].url, trashed.moves[0].inTrash);

    // Naming the document through the link is refused as well: the path looks like a trashed entry
    // but really lies in Documents.
    EXPECT_EQ(StorageGestures::supprimerDansLaCorbeille({planted / "files/lettre.txt"}, 3, m_setup.trash),
              (StorageTrashReceipt{.failed = 1}));
    EXPECT_EQ(std::get<StorageTrashReceipt>(StorageGestures::performClean(Kind::trash, m_setup)),
              StorageTrashReceipt::none());
    EXPECT_TRUE(fs::is_empty(trashFiles()));
    EXPECT_EQ(readText(documents / "lettre.txt"), "à garder");
}

// An engine whose categories are measured by a stub that counts calls.
class StorageEngineGesturesTest : public StorageGesturesTest {
protected:
    // Each round finishes the running tasks, then delivers their results on this thread, and that
    // may start further tasks. Several rounds are needed because a clean leads to a rescan of its
    // category and then to one of the Trash.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            StorageBackgroundTasks::waitForIdle();
            QCoreApplication::processEvents();
        }
    }
    StorageEngineSetup engineSetup()
    {
        // The lambda holds its own share of the counters, so they stay valid as long as the engine
        // keeps the measure.
        return StorageEngineSetup{.measure = std::make_shared<const StorageCategoryMeasure>(
                                      [calls = m_measured](Kind kind) -> StorageMeasureOutcome {
                                          ++(*calls)[static_cast<int>(kind)];
                                          return StorageScanResult{.bytes = 5};
                                      })};
    }
    // One counter per kind, indexed by the kind's number, so that number must stay below 14. They
    // are atomic because measuring runs in background tasks while the test reads them.
    std::shared_ptr<std::array<std::atomic<int>, 14>> m_measured = std::make_shared<std::array<std::atomic<int>, 14>>();
};

TEST_F(StorageEngineGesturesTest, CleanHoldsTheCategoryThenRescansOrShowsTheError)
{
    StorageScanEngine engine("storage-v1", engineSetup());
    // The gestures work through this engine, which is declared first and so outlives them.
    StorageGestures gestures(engine, std::make_shared<const StorageGestureSetup>(m_setup));

    std::optional<StorageCleanOutcome> outcome;
    gestures.clean(Kind::downloads, [&](StorageCleanOutcome o) { outcome = std::move(o); });
    // Read before any event is processed: the category is held as soon as the gesture is asked
    // for, not when its task begins.
    EXPECT_EQ(engine.category(Kind::downloads).state.value(), State::scanning);
    settle();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::get<StorageTrashReceipt>(*outcome), StorageTrashReceipt::none());
    EXPECT_EQ(engine.category(Kind::downloads).state.value(), State::done);
    // This clean moves nothing, yet the category is still measured once, and that rescan brings it
    // from scanning to done.
    EXPECT_EQ((*m_measured)[static_cast<int>(Kind::downloads)], 1);

    StorageGestureSetup unlistable = m_setup;
    unlistable.places.cacheHome = write("not-a-folder", "x");
    StorageGestures failing(engine, std::make_shared<const StorageGestureSetup>(unlistable));
    outcome.reset();
    failing.clean(Kind::appCaches, [&](StorageCleanOutcome o) { outcome = std::move(o); });
    settle();
    ASSERT_TRUE(outcome && std::holds_alternative<QString>(*outcome));
    // The category shows the same text the callback received. The count of 0 below shows that no
    // rescan followed, which would have replaced the error.
    EXPECT_EQ(engine.category(Kind::appCaches).state, ScanState::error(std::get<QString>(*outcome)));
    EXPECT_EQ((*m_measured)[static_cast<int>(Kind::appCaches)], 0);
}

// Each gesture rescans the kinds it is given and, whenever it put something in the Trash or took something out, the
// Trash as well: its card never reads "empty" over what was just moved there.
TEST_F(StorageEngineGesturesTest, GesturesRescanTheKindsTheyAreGivenAndTheTrashTheyTouched)
{
    StorageScanEngine engine("storage-v1", engineSetup());
    StorageGestures gestures(engine, std::make_shared<const StorageGestureSetup>(m_setup));
    const auto measured = [&](Kind kind) { return int((*m_measured)[static_cast<int>(kind)]); };
    const fs::path file = write("big.iso", "iso");

    std::optional<StorageTrashReceipt> receipt;
    // No kind is named, so any rescan that follows comes from the move itself.
    gestures.trash({StorageItem{.url = file, .sizeBytes = 3}}, {}, [&](StorageTrashReceipt r) { receipt = r; });
    settle();
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->bytes, 3);
    ASSERT_EQ(receipt->moves.size(), 1u);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ((*m_measured)[i], i == static_cast<int>(Kind::trash) ? 1 : 0) << i;  // only the Trash
    EXPECT_EQ(engine.category(Kind::trash).state.value(), State::done);

    std::optional<std::int64_t> count;
    // The undo measures both named kinds and adds the Trash by itself, whose count goes from 1 to
    // 2.
    gestures.undo(*receipt, {Kind::largeFiles, Kind::oldFiles}, [&](std::int64_t n) { count = n; });
    settle();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(measured(Kind::largeFiles), 1);
    EXPECT_EQ(measured(Kind::oldFiles), 1);
    EXPECT_EQ(measured(Kind::trash), 2) << "what came back left the Trash";

    // Nothing moved, nothing put back: the Trash is not read again.
    gestures.trash({StorageItem{.url = m_home.home() / "absent"}}, {}, [&](StorageTrashReceipt r) { receipt = r; });
    settle();
    gestures.undo(StorageTrashReceipt::none(), {}, [&](std::int64_t n) { count = n; });
    settle();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(measured(Kind::trash), 2);

    // A Trash named by the caller is read once, not twice.
    gestures.trash({StorageItem{.url = file, .sizeBytes = 3}}, {Kind::trash},
                   [&](StorageTrashReceipt r) { receipt = r; });
    settle();
    EXPECT_EQ(measured(Kind::trash), 3);

    std::optional<StorageTrashReceipt> deletion;
    // Relies on the receipt of the trash just above; the file could be trashed a second time
    // because the undo had put it back.
    gestures.supprimerDeLaCorbeille({StorageItem{.url = receipt->moves[0].inTrash, .sizeBytes = 3}},
                                    [&](StorageTrashReceipt r) { deletion = r; });
    settle();
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->supprimes, 1);
    EXPECT_EQ(measured(Kind::trash), 4);

    // A clean that moved the category's entries to the Trash rescans the category, then the Trash; one that moved
    // nothing leaves the Trash alone.
    write(".cache/app/blob");
    std::optional<StorageCleanOutcome> outcome;
    gestures.clean(Kind::appCaches, [&](StorageCleanOutcome o) { outcome = std::move(o); });
    settle();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(std::get<StorageTrashReceipt>(*outcome).moves.size(), 1u);
    EXPECT_EQ(measured(Kind::appCaches), 1);
    EXPECT_EQ(measured(Kind::trash), 5);
    // The previous clean emptied the cache folder, so this one moves nothing: the category goes to
    // 2 while the Trash stays at 5.
    gestures.clean(Kind::appCaches, [&](StorageCleanOutcome o) { outcome = std::move(o); });
    settle();
    EXPECT_EQ(measured(Kind::appCaches), 2);
    EXPECT_EQ(measured(Kind::trash), 5);

    // Emptying the Trash rescans it once, as its own category.
    gestures.clean(Kind::trash, [&](StorageCleanOutcome o) { outcome = std::move(o); });
    settle();
    EXPECT_EQ(measured(Kind::trash), 6);
}

}  // namespace
