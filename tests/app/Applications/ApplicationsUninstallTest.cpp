// Uninstall and undo of fixture applications in a throw-away home (AppImages of its Applications folder, Flatpaks,
// desktop entries), through the real freedesktop Trash of that home. The user's units are read from its own unit
// folder and switched through a fake user manager on a private bus; running instances are real children running a
// copy of sleep as the application's program, signalled through the real pidfd road for those children only; the
// wait after a quit runs on a manual clock.

#include "ApplicationsViewModel.h"
#include "InstalledApplications.h"

#include "ApplicationsLocalScan.h"
#include "Design/AppIconResolver.h"
#include "FakeCommandRunner.h"
#include "FakeProcessSignals.h"
#include "FlatpakStandIn.h"
#include "FakeSystemdManager.h"
#include "ManualClock.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"
#include "HeldByFilePermissions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <set>

// Drives the uninstall and undo of ApplicationsViewModel against real files and children in a
// temporary home, then compares the receipt with the disk, the signals, the bus calls and the
// model's list. A test first puts its applications, leftovers and units in place, then calls
// makeModel, whose length check needs listed and desktop to be complete. After that it calls start
// or uninstall, and undo with the receipt that came back. Work passes between the event loop, the
// application scan and the storage tasks, so settle drains them between steps. Time moves only
// through the manual clock, so an uninstall that has asked a program to quit stays pending until
// the test advances it.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Outcome = ApplicationsViewModel::UninstallOutcome;
using UninstallError = ApplicationsViewModel::UninstallError;

namespace {

// The model's ids are path strings: the tests compare entry ids, deletingIDs, removedEntries and
// receipts with the result of this conversion.
QString q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// The text goes into ExecStart unquoted, so a caller can append arguments, as in path + "
// --helper"; a path holding a space would be split into arguments too.
std::string agentUnit(const std::string& program)
{
    return "[Service]\nExecStart=" + program + "\n[Install]\nWantedBy=default.target\n";
}

// Where the user's own units are, below the temporary root.
const fs::path kUnits = "home/.config/systemd/user";

// Keeps the order of the moves, so an ElementsAre on the result also checks the sequence: the
// application first, then its leftovers, then its agents' units.
std::vector<fs::path> originals(const StorageTrashReceipt& receipt)
{
    std::vector<fs::path> paths;
    for (const StorageTrashReceipt::Move& move : receipt.moves) paths.push_back(move.original);
    return paths;
}

const std::string kFlatpak = "/fixture/bin/flatpak";

// GoogleTest builds a new instance for each test, so homes, fakes, children and counters start
// empty. Tests add to the protected members directly, and nothing here takes a lock: change what
// the scan reads only while no scan runs.
class Uninstall : public testing::Test {
protected:
    // Makes icon lookups answer "none" and reports no running applications, so results don't
    // depend on the desktop the tests run on; only the existence check reaches the disk. The
    // Applications and Trash folders are created before any model is given their paths.
    Uninstall()
    {
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
        fs::create_directories(applications());
        fs::create_directories(home.dataHome() / "Trash");
    }
    // The model goes first, then settle lets background work end while the clock, the fakes and
    // the home it refers to still exist. Members would otherwise be destroyed under a running task
    // that captured this.
    ~Uninstall() override
    {
        model.reset();
        settle();
        // Holds just the children nobody has waited for: endingSignal erases the others, so a pid
        // the kernel may have given to another process is not killed here.
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    fs::path applications() const { return home.home() / "Applications"; }

    // An AppImage of the home's Applications folder, named and identified by its stem; listed by the next load.
    fs::path image(const std::string& stem)
    {
        // makeModel expects exactly this many scanned applications, so what is created through
        // apps directly must be counted by the test itself.
        ++listed;
        return apps.appImage(stem);
    }
    fs::path write(const fs::path& belowHome, std::size_t bytes)
    {
        // home.write counts from the temporary root, hence the added "home" folder. The content is
        // a plain run of 'x', as only its size matters to the tests.
        return home.write(fs::path("home") / belowHome, std::string(bytes, 'x'));
    }

    // Starts a child running a copy of sleep installed as `executable`: an AppImage itself, or an entry's program.
    pid_t runInstance(const fs::path& executable)
    {
        // The copy is made once for each path. Writing over a program that is being executed fails
        // on Linux with ETXTBSY, so a second instance of the same application must reuse the first
        // copy.
        if (std::find(installed.begin(), installed.end(), executable) == installed.end()) {
            std::error_code ec;
            fs::copy_file("/bin/sleep", executable, fs::copy_options::overwrite_existing, ec);
            EXPECT_FALSE(ec) << ec.message();
            ::chmod(executable.c_str(), 0755);
            installed.push_back(executable);
        }
        // The argument vector takes non-const pointers, hence a local array instead of a literal.
        // Ten minutes keeps the child alive for the whole test unless a signal ends it.
        char seconds[] = "600";
        char* argv[] = {const_cast<char*>(executable.c_str()), seconds, nullptr};
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ), 0);
        // Recorded at once, so the destructor still ends and reaps the child when an ASSERT leaves
        // the test early.
        children.push_back(pid);
        fakeSignals->allow(pid);
        return pid;
    }
    // Waits for the child `pid` to end; the signal that stopped it, 0 when it exited, -1 when it cannot be waited.
    int endingSignal(pid_t pid)
    {
        // Blocks until the child ends. If no signal was sent, that means waiting for the rest of
        // its 600 seconds, so call it after the termination has been asked for.
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        std::erase(children, pid);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    // Run once, on the scan's thread, by the next scan after it has listed the applications.
    std::function<void()> afterListing;

    // Builds the model from the state the test has prepared, loads the list once and settles. The
    // optional faults let a test refuse single steps of the Trash with an errno.
    void makeModel(TrashFaults faults = {})
    {
        ApplicationsViewModel::Setup setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications =
                [this] {
                    // Runs on the scan's thread and reads desktop and afterListing there, so tests
                    // set both before they start a load. The list is a snapshot: files moved after
                    // this line are still in it.
                    std::vector<DesktopApplication> applications = apps.scan();
                    applications.insert(applications.end(), desktop.begin(), desktop.end());
                    // The exchange empties the member before the hook runs, so a hook that blocks
                    // holds up one scan and not the ones after it.
                    if (const std::function<void()> hook = std::exchange(afterListing, {})) hook();
                    return applications;
                },
            .home = home.home(),
            .fetchApps = {},
            .removal =
                ApplicationsViewModel::Removal{
                    .trash = std::make_shared<const FreedesktopTrash>(home.dataHome() / "Trash",
                                                                      home.write("mounts", ""), ::getuid(), faults),
                    .runner = &flatpak,
                    .startup = StartupItemsScanner::Places{.home = q(home.home()),
                                                           .userUnits = {.searchPath = {{home.root() / kUnits,
                                                                                         UnitFolder::Role::config}}},
                                                           .ownUnitFolders = {home.root() / kUnits},
                                                           .userManager = bus.manager()},
                    .roots = SystemRoots{},
                    .processSignals = fakeSignals,
                    .runtimeDir = home.runtimeDir(),
                    .flatpak = kFlatpak,
                    .ownerOf =
                        [this](const fs::path& path) {
                            // Read at each query and matched on the exact path: inserting an entry
                            // file does not mark the program it starts, nor the other way round.
                            return packaged.contains(path) ? FileOwner::Kind::package : FileOwner::Kind::unowned;
                        },
                    .places = {.dataFolders = {home.dataHome()}, .programFolders = {home.home() / ".local/bin"}},
                },
        };
        model = std::make_unique<ApplicationsViewModel>(std::move(setup));
        model->load(nullptr);
        settle();
        // Example: two images and one addDesktop make 3. ASSERT needs a function returning void
        // and leaves only this function, so the test itself goes on after a failure.
        ASSERT_EQ(model->apps().size(), listed + desktop.size());
    }

    // A finished task may post to the event loop, and that may start another task, so one pass is
    // not enough. Six rounds cover the chains these tests build, and the last processEvents
    // delivers what the final wait queued. The clock is not moved, so a quit delay stays pending.
    static void settle()
    {
        for (int round = 0; round < 6; ++round) {
            QCoreApplication::processEvents();
            ApplicationsLocalScan::waitForIdle();
            StorageBackgroundTasks::waitForIdle();
        }
        QCoreApplication::processEvents();
    }

    // Starts an uninstall; the slot is filled when it ends.
    std::shared_ptr<std::optional<Outcome>> start(const fs::path& app,
                                                  std::optional<std::vector<AppLeftover>> confirmed = std::nullopt)
    {
        // Shared with the callback, which may run after this function has returned. An empty
        // optional means the uninstall is still going on; a refused call fills it before start
        // returns. For `confirmed`, nullopt makes the model search for leftovers itself, while an
        // empty list means there are none to move.
        auto slot = std::make_shared<std::optional<Outcome>>();
        model->uninstall(q(app), std::move(confirmed), [slot](Outcome outcome) {
            EXPECT_FALSE(*slot) << "one answer only";
            *slot = std::move(outcome);
        });
        return slot;
    }
    // For uninstalls that quit nothing. With a running instance the quit delay would wait for the
    // clock, the slot would stay empty and the expectation below would fail; such tests use start
    // and advance the clock.
    Outcome uninstall(const fs::path& app, std::optional<std::vector<AppLeftover>> confirmed = std::nullopt)
    {
        const auto slot = start(app, std::move(confirmed));
        settle();
        EXPECT_TRUE(*slot) << "the uninstall did not end";
        // The fallback keeps a missing answer a reported failure instead of a read of an empty
        // optional.
        return slot->value_or(Outcome{AppUninstallReceipt{}});
    }
    // Also serves as an assertion of success when its result is dropped: an error records a
    // failure with its text and gives back an empty receipt, so the test can continue.
    AppUninstallReceipt receiptOf(const Outcome& outcome)
    {
        if (const auto* error = std::get_if<UninstallError>(&outcome)) {
            ADD_FAILURE() << "uninstall failed: " << error->errorDescription().toStdString();
            return {};
        }
        return std::get<AppUninstallReceipt>(outcome);
    }
    // Returns how many moves were put back. 0 is a valid answer, when nothing could be restored,
    // so -1 stands for an undo that never answered.
    std::int64_t undo(const AppUninstallReceipt& receipt)
    {
        std::optional<std::int64_t> restored;
        model->undoUninstall(receipt, [&](std::int64_t count) { restored = count; });
        settle();
        EXPECT_TRUE(restored) << "the undo did not end";
        return restored.value_or(-1);
    }
    // Keeps the model's order, which several tests check with ElementsAre.
    std::vector<QString> ids() const
    {
        std::vector<QString> found;
        for (const auto& entry : model->apps()) found.push_back(entry.id());
        return found;
    }
    // What the user manager was asked, of the methods that start and stop units.
    std::vector<std::string> managerCalls() const
    {
        // Drops the calls that only read, ListUnits and ListUnitFiles, so the tests don't depend
        // on how often the units are looked up.
        std::vector<std::string> found;
        for (const std::string& call : bus.fake().calls())
            if (!call.starts_with("ListUnit")) found.push_back(call);
        return found;
    }

    // A desktop application of the inventory, as the desktop scan would list it.
    fs::path addDesktop(DesktopAppKind kind, const fs::path& path, const std::string& id, std::int64_t size = 1000)
    {
        // Adds to the list only and creates no file, so the path may lie outside the home or not
        // exist at all. The size is the one given, not measured. Must come before makeModel, which
        // counts these entries.
        desktop.push_back(
            DesktopApplication{.kind = kind, .bundleID = id, .name = id, .path = path, .sizeBytes = size});
        return path;
    }
    fs::path userFlatpak(const std::string& id)
    {
        // The folder alone does not list the application: the caller passes the returned path to
        // addDesktop. home.write takes paths below the temporary root, hence the
        // lexically_relative.
        const fs::path deployment = home.home() / ".local/share/flatpak/app" / id / "current/active";
        home.write((deployment / "metadata").lexically_relative(home.root()), "[Application]\nname=" + id + "\n");
        return deployment;
    }
    // Starts a child running /bin/sleep, or a copy of it installed at `program`.
    pid_t runSleep(const fs::path& program = "/bin/sleep")
    {
        // The default runs the system's binary where it is, for a process that must be recognised
        // by something other than its program's path. Another program is copied on every call,
        // without the record runInstance keeps.
        if (program != "/bin/sleep") {
            std::error_code ec;
            fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing, ec);
            EXPECT_FALSE(ec) << ec.message();
            ::chmod(program.c_str(), 0755);
        }
        char seconds[] = "600";
        char* argv[] = {const_cast<char*>(program.c_str()), seconds, nullptr};
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
        children.push_back(pid);
        fakeSignals->allow(pid);
        return pid;
    }

    // Declaration order matters: apps is built on home and flatpak on runner, and members are
    // destroyed in reverse, so home outlasts those that use it.
    TempHome home;
    InstalledApplications apps{home};
    ManualClock clock;
    FakeCommandRunner runner;
    FlatpakStandIn flatpak{runner, kFlatpak};
    // Appended to the result of every scan, so these entries are listed again even after an
    // uninstall has moved their files.
    std::vector<DesktopApplication> desktop;
    FakeSystemdBus bus;
    // The model's setup holds a share of this too; the test keeps its own to allow pids and count
    // terminations.
    std::shared_ptr<FakeProcessSignals> fakeSignals = std::make_shared<FakeProcessSignals>();
    std::size_t listed = 0;       // applications the scan finds
    std::vector<pid_t> children;  // started and not reaped yet
    std::vector<fs::path> installed;
    std::set<fs::path> packaged;  // files a package installed, as dpkg's records would say
    std::unique_ptr<ApplicationsViewModel> model;
};

}  // namespace

// Both refusals are answers and not errors: the callback runs inside the call, with an empty
// receipt for the id that was asked, before any event loop turn.
TEST_F(Uninstall, ASecondCallWhileTheFirstRunsAndAnUnknownIdGetTheEmptyReceipt)
{
    const fs::path tool = image("Tool");
    makeModel();
    // Attached before the first call so that it counts the marking as well as the clearing.
    QSignalSpy deleting(model.get(), &ApplicationsViewModel::deletingIDsChanged);

    const auto first = start(tool, std::vector<AppLeftover>{});
    // The id is marked before uninstall returns; that mark is already there when the second call
    // comes.
    EXPECT_TRUE(model->deletingIDs().contains(q(tool)));
    const auto second = start(tool, std::vector<AppLeftover>{});
    ASSERT_TRUE(*second) << "answered at once";
    EXPECT_EQ(std::get<AppUninstallReceipt>(**second), AppUninstallReceipt::empty(q(tool)));
    const auto unknown = start(applications() / "Other.AppImage");
    ASSERT_TRUE(*unknown);
    EXPECT_EQ(std::get<AppUninstallReceipt>(**unknown),
              AppUninstallReceipt::empty(q(applications() / "Other.AppImage")));

    settle();
    ASSERT_TRUE(*first);
    const AppUninstallReceipt receipt = receiptOf(**first);
    EXPECT_THAT(originals(receipt.trash), ElementsAre(tool));
    EXPECT_FALSE(fs::exists(tool));
    EXPECT_THAT(ids(), IsEmpty());
    EXPECT_TRUE(model->removedEntries().contains(q(tool)));
    EXPECT_THAT(model->deletingIDs(), IsEmpty());
    EXPECT_EQ(deleting.count(), 2);  // marked, cleared; the refused calls changed nothing
}

// The user's entry for a program kept elsewhere, and this product itself (here a Flatpak of its own identifier).
TEST_F(Uninstall, AScanThatListedTheApplicationBeforeItsUninstallDoesNotBringItBack)
{
    const fs::path gone = image("Gone");
    const fs::path kept = image("Kept");
    makeModel();
    // Two promises form a handshake: listing tells the test that the scan has its snapshot,
    // release lets the scan deliver it. The hook refers to listing by reference, so the scan must
    // be over before the test ends.
    std::promise<void> listing;
    std::promise<void> release;
    // Shared because std::function needs a copyable callable, and a plain future can only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    afterListing = [&listing, released] {
        listing.set_value();
        released.wait();
    };
    std::future<void> hasListed = listing.get_future();
    model->load(nullptr);
    // Waits in steps of 10 ms and runs the event loop in between, so that work queued for this
    // thread is not held up.
    while (hasListed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();

    // The scan waits with both in its list while one goes.
    const auto slot = start(gone);
    // settle cannot be used here: it waits for the scan to be idle, while the scan waits for
    // release, so the test would hang. Only the storage tasks are waited for.
    while (!*slot) {
        QCoreApplication::processEvents();
        StorageBackgroundTasks::waitForIdle();
    }
    receiptOf(**slot);
    // From here the old list, which still holds both images, reaches a model that has already
    // removed one of them.
    release.set_value();
    settle();
    std::vector<QString> ids;
    for (const auto& entry : model->apps()) ids.push_back(entry.id());
    EXPECT_THAT(ids, Not(Contains(q(gone))));
    // Shows that only the removed id is left out, not the whole late list.
    EXPECT_THAT(ids, Contains(q(kept)));
}

TEST_F(Uninstall, AProtectedApplicationIsNeitherQuitNorMoved)
{
    // Below the temporary root but beside the home, so the entry is the user's while the program
    // it starts is not in his home.
    const fs::path program = home.root() / "elsewhere/outside";
    const fs::path outside = apps.entry("com.example.outside", "Outil", program);
    const fs::path own = apps.flatpak("com.orvanel.app", "Outil");
    // Created through apps directly, so unlike image() nothing has counted these two.
    listed += 2;
    // Named after the entry's id, so it would be taken as a leftover if the refusal came after the
    // search.
    write(".config/com.example.outside", 100);
    makeModel();
    const pid_t running = runInstance(program);

    for (const fs::path& path : {outside, own}) {
        const Outcome outcome = uninstall(path);
        ASSERT_TRUE(std::holds_alternative<UninstallError>(outcome)) << path;
        const UninstallError& error = std::get<UninstallError>(outcome);
        EXPECT_EQ(error.kind, UninstallError::Kind::protected_);
        EXPECT_EQ(error.errorDescription(), u"Outil est protégée (système ou Orvanel lui-même) — je n'y touche pas."_s);
        EXPECT_TRUE(fs::exists(path));
    }
    EXPECT_TRUE(fs::exists(program));
    EXPECT_TRUE(fs::exists(home.home() / ".config/com.example.outside"));
    // The refusal has to come before anything is quit: the program is running, so a late check
    // would show up as a termination here.
    EXPECT_EQ(fakeSignals->totalTerminations(), 0);
    EXPECT_THAT(managerCalls(), IsEmpty());
    EXPECT_EQ(ids().size(), 2u);
    EXPECT_THAT(model->deletingIDs(), IsEmpty());
    EXPECT_TRUE(model->removedEntries().empty());
    // Signal 0 delivers nothing and only asks whether the pid exists; it complements the count of
    // terminations above.
    EXPECT_EQ(::kill(running, 0), 0) << "still running";
}

TEST_F(Uninstall, AnEmptyLeftoverListMovesTheApplicationAloneWhileNoneSearchesThem)
{
    const fs::path alone = image("Alone");
    const fs::path searched = image("Searched");
    for (const char* id : {"Alone", "Searched"}) {
        write(std::string(".config/") + id, 4096);
        write(std::string(".cache/") + id + "/blob", 20'000);
    }
    makeModel();
    // Returns the size the model lists, or -1 for an application it does not list, which no real
    // size can equal.
    const auto sizeOf = [&](const fs::path& path) {
        for (const auto& entry : model->apps())
            if (entry.id() == q(path)) return entry.size;
        return std::int64_t{-1};
    };
    // Read before the uninstalls, since an entry that has gone is no longer in the model's list.
    const std::int64_t aloneSize = sizeOf(alone);
    const std::int64_t searchedSize = sizeOf(searched);

    const AppUninstallReceipt imageOnly = receiptOf(uninstall(alone, std::vector<AppLeftover>{}));
    EXPECT_THAT(originals(imageOnly.trash), ElementsAre(alone));
    EXPECT_EQ(imageOnly.trash.bytes, aloneSize);
    EXPECT_TRUE(fs::exists(home.home() / ".config/Alone"));
    EXPECT_TRUE(fs::exists(home.home() / ".cache/Alone/blob"));

    // The test runs the same search beforehand to know the sizes. The expected sum then uses the
    // search's own measure instead of the 4096 and 20,000 bytes written. The agents source answers
    // with none, so only files and folders are found.
    const std::vector<AppLeftover> leftovers =
        AppLeftovers::scan(u"Searched"_s, q(searched),
                           AppLeftovers::Sources{.home = q(home.home()), .agents = [](const QString&, const QString&) {
                                                     return std::vector<StartupItem>{};
                                                 }});
    ASSERT_EQ(leftovers.size(), 2u);
    const AppUninstallReceipt withSearch = receiptOf(uninstall(searched));
    // The cache moves as a whole folder, not as the blob inside it.
    EXPECT_THAT(originals(withSearch.trash),
                ElementsAre(searched, home.home() / ".config/Searched", home.home() / ".cache/Searched"));
    EXPECT_EQ(withSearch.trash.bytes, searchedSize + leftovers[0].size + leftovers[1].size);
    EXPECT_EQ(withSearch.trash.failed, 0);
    EXPECT_TRUE(withSearch.trash.reversible);
    EXPECT_FALSE(fs::exists(home.home() / ".cache/Searched"));
    EXPECT_EQ(withSearch.appID, q(searched));
    EXPECT_EQ(withSearch.appPath, searched);
}

// The leftovers confirmed from an earlier scan move only as the entries that scan saw: a folder on a leftover's path
// swapped since for the user's own link leads to another entry of the same name, which stays where it is.
TEST_F(Uninstall, AConfirmedLeftoverSwappedSinceItsScanSendsNothingElseToTheTrash)
{
    const fs::path tool = image("Tool");
    const fs::path prefs = write(".config/Tool/settings.ini", 300);
    write(".cache/Tool/blob", 20'000);
    const fs::path precious = write("Documents/Tool/thèse.odt", 5000);
    makeModel();
    const std::vector<AppLeftover> confirmed = AppLeftovers::scan(
        u"Tool"_s, q(tool), AppLeftovers::Sources{.home = q(home.home()), .agents = [](const QString&, const QString&) {
                                                      return std::vector<StartupItem>{};
                                                  }});
    ASSERT_EQ(confirmed.size(), 2u);

    // After these two steps .cache/Tool resolves to Documents/Tool: the confirmed path still
    // exists and has the same name, but it is another folder. A check by path alone would send the
    // user's document to the Trash.
    fs::rename(home.home() / ".cache", home.home() / ".cache-ancien");
    fs::create_directory_symlink(home.home() / "Documents", home.home() / ".cache");
    const AppUninstallReceipt receipt = receiptOf(uninstall(tool, confirmed));
    EXPECT_THAT(originals(receipt.trash), ElementsAre(tool, home.home() / ".config/Tool"));
    // Of the two confirmed leftovers one moved and one was refused. The refusal is counted in the
    // receipt and doesn't undo the rest of the uninstall.
    EXPECT_EQ(receipt.trash.failed, 1);
    EXPECT_TRUE(fs::exists(precious));
    EXPECT_TRUE(fs::exists(home.home() / ".cache-ancien/Tool/blob"));
    EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(Uninstall, RunningInstancesGetOneSigtermEachThenOneWait)
{
    const fs::path idle = image("Idle");
    const fs::path busy = image("Busy");
    // An application without an identifier, as a list may give one.
    const fs::path nameless = addDesktop(DesktopAppKind::appImage, applications() / "Nameless.AppImage", "—");
    makeModel();
    // Running the nameless application's program, so a match on its path alone would find it.
    const pid_t stranger = runInstance(nameless);

    receiptOf(uninstall(idle));  // ends without the clock moving: no wait

    // Three children of one program: the first call installs the copy of sleep over the image, the
    // others reuse it.
    const std::vector<pid_t> instances = {runInstance(busy), runInstance(busy), runInstance(busy)};
    const auto waiting = start(busy);
    settle();
    // The requests have gone out although the clock has not moved: the delay comes after the
    // signals, not before them.
    ASSERT_EQ(fakeSignals->totalTerminations(), 3);
    for (pid_t pid : instances) {
        ASSERT_EQ(fakeSignals->terminations(pid), 1);
        EXPECT_EQ(endingSignal(pid), SIGTERM);
    }
    // 599 ms and then 1 ms make the 600 ms boundary exact. One wait for each of the three
    // instances would need 1800 ms and leave the slot empty below.
    clock.advance(599ms);
    settle();
    EXPECT_FALSE(*waiting) << "still within the 0.6 s";
    EXPECT_TRUE(fs::exists(busy));
    clock.advance(1ms);
    settle();
    ASSERT_TRUE(*waiting) << "one wait of 0.6 s";
    EXPECT_THAT(originals(receiptOf(**waiting).trash), ElementsAre(busy));

    receiptOf(uninstall(nameless));  // no clock move needed either
    EXPECT_EQ(fakeSignals->terminations(stranger), 0) << "no identifier quits nothing";
    EXPECT_EQ(::kill(stranger, 0), 0);
}

TEST_F(Uninstall, ARefusedMoveLeavesLeftoversAndAgentsInPlace)
{
    const fs::path stuck = image("Outil");
    const fs::path prefs = write(".config/Outil", 100);
    // A unit that starts the application's own program, so it would be stopped and moved if the
    // uninstall went on.
    const fs::path agent = home.write(kUnits / "outil-agent.service", agentUnit(stuck.string() + " --agent"));
    bus.fake().set({.unitFiles = {{q(agent), u"enabled"_s}}});
    // The kernel refuses the move of the AppImage, as for a read-only parent folder.
    makeModel([](TrashStep step, const fs::path& target) {
        // Returns an errno to refuse a step and 0 to let it happen. Only the AppImage is refused;
        // the preferences could still move, so finding them in place shows that the application
        // goes first and its failure ends the uninstall.
        return step == TrashStep::moveIn && target.filename().string().starts_with("Outil.AppImage") ? EACCES : 0;
    });

    const Outcome outcome = uninstall(stuck);
    ASSERT_TRUE(std::holds_alternative<UninstallError>(outcome));
    const UninstallError& error = std::get<UninstallError>(outcome);
    EXPECT_EQ(error.kind, UninstallError::Kind::appNotRemoved);
    EXPECT_EQ(error.errorDescription(),
              u"Je n'ai pas pu retirer Outil : le système a refusé le déplacement. Rien n'a été supprimé."_s);
    EXPECT_TRUE(fs::exists(stuck));
    EXPECT_TRUE(fs::exists(prefs));
    // No StopUnit either: agents are left running until the application itself has moved.
    EXPECT_THAT(managerCalls(), IsEmpty());
    EXPECT_THAT(ids(), ElementsAre(q(stuck)));
    EXPECT_THAT(model->deletingIDs(), IsEmpty());
    EXPECT_TRUE(model->removedEntries().empty());
}

TEST_F(Uninstall, AReadOnlyApplicationsFolderKeepsTheAppImage)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    const fs::path locked = image("Locked");
    const fs::path prefs = write(".config/Locked", 100);
    makeModel();
    // Renaming a file out of a folder needs write permission on the folder, not on the file, so
    // 0555 on the parent is what blocks the move.
    ASSERT_EQ(::chmod(applications().c_str(), 0555), 0);
    // The outcome is stored and the permissions are given back before the first ASSERT, which
    // could otherwise leave the folder read-only for the cleanup.
    const Outcome outcome = uninstall(locked);
    ::chmod(applications().c_str(), 0755);
    ASSERT_TRUE(std::holds_alternative<UninstallError>(outcome));
    EXPECT_EQ(std::get<UninstallError>(outcome).kind, UninstallError::Kind::appNotRemoved);
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_TRUE(fs::exists(prefs));
}

TEST_F(Uninstall, AgentsAreStoppedAndStartedAgainOnceTheirUnitIsBack)
{
    // Stays installed throughout, to show that the other entry leaves the list alone and comes
    // back to its place after it.
    const fs::path first = image("First");
    const fs::path tool = image("Tool");
    const fs::path agent = home.write(kUnits / "Tool.helper.service", agentUnit(tool.string() + " --helper"));
    // The fake manager must know the unit file for it to be reported as enabled.
    bus.fake().set({.unitFiles = {{q(agent), u"enabled"_s}}});
    const fs::path prefs = write(".config/Tool", 100);
    makeModel();

    const AppUninstallReceipt receipt = receiptOf(uninstall(tool));
    // Stopped, not disabled: it would start again at the next login.
    EXPECT_THAT(managerCalls(), ElementsAre("StopUnit Tool.helper.service replace"));
    ASSERT_EQ(receipt.agents.size(), 1u);
    EXPECT_EQ(receipt.agents[0].plistPath, q(agent));
    EXPECT_THAT(originals(receipt.trash), ElementsAre(tool, prefs, agent));
    EXPECT_FALSE(fs::exists(agent));
    EXPECT_THAT(ids(), ElementsAre(q(first)));

    // Three moves come back: the application, its preferences and the unit file.
    EXPECT_EQ(undo(receipt), 3);
    EXPECT_TRUE(fs::exists(tool));
    EXPECT_TRUE(fs::exists(prefs));
    EXPECT_TRUE(fs::exists(agent));
    // It was started again, which is done only for a unit that is there: the unit came back first.
    EXPECT_THAT(managerCalls(), ElementsAre(testing::_, "Reload", "StartUnit Tool.helper.service replace"));
    EXPECT_THAT(ids(), ElementsAre(q(first), q(tool)));
    EXPECT_FALSE(model->removedEntries().contains(q(tool)));

    // The receipt is used up: nothing is left in the Trash for it, so a second undo restores 0 and
    // must not list the application twice.
    EXPECT_EQ(undo(receipt), 0);
    EXPECT_THAT(ids(), ElementsAre(q(first), q(tool)));
}

TEST_F(Uninstall, PathsWithQuotesBackslashesAndANewlineGoAndComeBackIntact)
{
    // No scan lists a path holding a control character; a list may still give one.
    const fs::path odd = apps.executable(applications() / "Dit \"ça\" \\ l'outil\nbis.AppImage");
    addDesktop(DesktopAppKind::appImage, odd, "odd");
    makeModel();
    // The Trash notes the original path in a text file with one key to a line, so a raw newline or
    // a wrongly escaped character would bring the file back under another name, or not at all.
    const AppUninstallReceipt receipt = receiptOf(uninstall(odd));
    EXPECT_THAT(originals(receipt.trash), ElementsAre(odd));
    EXPECT_FALSE(fs::exists(odd));
    EXPECT_EQ(undo(receipt), 1);
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_THAT(ids(), ElementsAre(q(odd)));
}

TEST_F(Uninstall, AnUndoNeverReplacesWhatNowTakesThePlace)
{
    const fs::path tool = image("Tool");
    const fs::path prefs = write(".config/Tool", 100);
    makeModel();
    const AppUninstallReceipt receipt = receiptOf(uninstall(tool));
    // Checked here because moves[0], the application, is read below.
    ASSERT_EQ(receipt.trash.moves.size(), 2u);
    // Takes the exact path the undo wants to restore to, with 3 bytes of content that can be told
    // from the original.
    const fs::path newcomer = home.write("home/Applications/Tool.AppImage", "new");

    // One of two moves: an occupied place skips that item only, and the others are still restored.
    EXPECT_EQ(undo(receipt), 1);  // the preferences only
    std::ifstream kept(newcomer);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "new");
    EXPECT_EQ(fs::file_size(receipt.trash.moves[0].inTrash), 5000u) << "still in the Trash";
    EXPECT_TRUE(fs::exists(prefs));
}

TEST_F(Uninstall, AnAppImageAndItsFoldersGoToTheTrashAndComeBackWhileItsRuntimeIsAskedToQuit)
{
    // Needs this-> because the local variable hides the method of the same name from its own
    // initialiser on.
    const fs::path image = this->image("Tool-2.0");
    const pid_t running = runInstance(image);
    const fs::path settings = write(".config/Tool-2.0/settings.ini", 300);
    // Another application's settings: they must stay, as their folder does not carry the
    // AppImage's name.
    write(".config/Other/settings.ini", 300);
    makeModel();

    const auto waiting = start(image);
    settle();
    EXPECT_EQ(endingSignal(running), SIGTERM);
    // Uses the model's own constant and moves the clock by the whole delay at once; the test above
    // checks the exact length.
    clock.advance(ApplicationsViewModel::kQuitGrace);
    settle();
    ASSERT_TRUE(*waiting);
    const AppUninstallReceipt receipt = receiptOf(**waiting);
    EXPECT_THAT(originals(receipt.trash), ElementsAre(image, home.home() / ".config/Tool-2.0"));
    EXPECT_TRUE(receipt.trash.reversible);
    EXPECT_FALSE(fs::exists(image));
    EXPECT_TRUE(fs::exists(home.home() / ".config/Other/settings.ini"));
    // An AppImage is moved through the Trash alone and never reaches the flatpak command.
    EXPECT_TRUE(flatpak.calls.empty());

    EXPECT_EQ(undo(receipt), 2);
    EXPECT_TRUE(fs::exists(image));
    EXPECT_TRUE(fs::exists(settings));
    EXPECT_THAT(ids(), ElementsAre(q(image)));
}

TEST_F(Uninstall, AFlatpakIsRemovedByFlatpakItselfAndItsLeftoversWithoutUndo)
{
    const fs::path deployment = userFlatpak("org.example.Notes");
    addDesktop(DesktopAppKind::flatpak, deployment, "org.example.Notes");
    flatpak.removes["org.example.Notes"] = home.home() / ".local/share/flatpak/app/org.example.Notes";
    // Its running sandbox, as flatpak records it in the runtime folder.
    const pid_t running = runSleep();
    // The child is a plain /bin/sleep, so its path says nothing. The id in info and the child-pid
    // in bwrapinfo.json of the same instance folder are what tie it to the application.
    home.write((home.runtimeDir() / ".flatpak/1234567/info").lexically_relative(home.root()),
               "[Application]\nname=org.example.Notes\nruntime=runtime/org.example.Platform/x86_64/23\n");
    home.write((home.runtimeDir() / ".flatpak/1234567/bwrapinfo.json").lexically_relative(home.root()),
               "{\n    \"child-pid\": " + std::to_string(running) + "\n}\n");
    // A second sandbox of another application, recorded through a pid file. It runs the same
    // program, so a match by program instead of id would signal it as well.
    const pid_t other = runSleep();
    home.write((home.runtimeDir() / ".flatpak/7654321/info").lexically_relative(home.root()),
               "[Application]\nname=org.example.Other\n");
    home.write((home.runtimeDir() / ".flatpak/7654321/pid").lexically_relative(home.root()), std::to_string(other));
    // Two steps up from config/x lead to the application's folder in .var/app, which is expected
    // to move as one item.
    const fs::path sandbox = write(".var/app/org.example.Notes/config/x", 500).parent_path().parent_path();
    makeModel();

    const auto waiting = start(deployment);
    settle();
    EXPECT_EQ(endingSignal(running), SIGTERM);
    EXPECT_EQ(fakeSignals->terminations(other), 0);
    clock.advance(ApplicationsViewModel::kQuitGrace);
    settle();
    ASSERT_TRUE(*waiting);
    const AppUninstallReceipt receipt = receiptOf(**waiting);
    ASSERT_EQ(flatpak.calls.size(), 1u);
    EXPECT_EQ(flatpak.calls[0].argv,
              (std::vector<std::string>{kFlatpak, "uninstall", "--noninteractive", "--user", "org.example.Notes"}));
    EXPECT_EQ(flatpak.calls[0].timeout, ApplicationsViewModel::kFlatpakUninstallTimeout);
    EXPECT_THAT(originals(receipt.trash), ElementsAre(sandbox));  // the deployment is flatpak's, not the Trash's
    // The sandbox data could come back from the Trash, but the application flatpak removed could
    // not, so the receipt as a whole offers no undo.
    EXPECT_FALSE(receipt.trash.reversible);
    EXPECT_THAT(ids(), IsEmpty());
}

TEST_F(Uninstall, TheSystemInstallationIsAskedForThroughFlatpakAndARefusalLeavesEverything)
{
    // The path below /var/lib/flatpak is what separates this from the next entry, in the user's
    // home: it leads to --system instead of --user.
    addDesktop(DesktopAppKind::flatpak, "/var/lib/flatpak/app/org.example.Gone/current/active", "org.example.Gone");
    const fs::path kept = userFlatpak("org.example.Kept");
    addDesktop(DesktopAppKind::flatpak, kept, "org.example.Kept");
    const fs::path sandbox = write(".var/app/org.example.Kept/data", 500);
    makeModel();

    // Nothing of the system's installation exists in the test: flatpak's answer is all there is to go by.
    receiptOf(uninstall("/var/lib/flatpak/app/org.example.Gone/current/active"));
    ASSERT_EQ(flatpak.calls.size(), 1u);
    EXPECT_EQ(flatpak.calls[0].argv,
              (std::vector<std::string>{kFlatpak, "uninstall", "--noninteractive", "--system", "org.example.Gone"}));

    // flatpak leaves the deployment in place (the user refused the authorisation): nothing else moves.
    const Outcome refused = uninstall(kept);
    const auto* error = std::get_if<UninstallError>(&refused);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind, UninstallError::Kind::appNotRemoved);
    EXPECT_TRUE(fs::exists(sandbox));
    EXPECT_THAT(ids(), ElementsAre(q(kept)));
}

TEST_F(Uninstall, ADistributionPackageIsRefusedAsASystemApplication)
{
    // Refused by its kind: the id is not in `packaged`, and the file need not exist.
    const fs::path entry = addDesktop(DesktopAppKind::package, "/usr/share/applications/editor.desktop", "editor");
    // In the user's own folder, starting a program of his home, but a package's by dpkg's records.
    const fs::path own = apps.entry("tool", "Tool", home.home() / ".local/bin/tool");
    ++listed;
    // Marks the entry file itself; the program it starts stays unowned, so the refusal here rests
    // on the owner of the entry.
    packaged.insert(own);
    write(".config/editor/settings", 100);
    makeModel();

    for (const fs::path& path : {entry, own}) {
        const Outcome outcome = uninstall(path);
        const auto* error = std::get_if<UninstallError>(&outcome);
        ASSERT_NE(error, nullptr) << path;
        EXPECT_EQ(error->kind, UninstallError::Kind::protected_);
    }
    EXPECT_TRUE(fs::exists(home.home() / ".config/editor/settings"));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_TRUE(fs::exists(home.home() / ".local/bin/tool"));
    EXPECT_TRUE(flatpak.calls.empty());
    EXPECT_EQ(ids().size(), 2u);
}

// The user's own entry goes to the Trash with the program it alone starts from his ~/.local/bin, and both come back
// with the undo; a program another entry starts stays with that entry. An own entry starting a program a package
// installed, or one outside the home, is no removal of his: it stays, and nothing is quit.
TEST_F(Uninstall, TheUsersOwnEntryGoesWithTheProgramItAloneStartsAndComesBack)
{
    const fs::path bin = home.home() / ".local/bin";
    // Counts each entry as it is created, since apps.entry does not touch listed; the id also
    // serves as the displayed name.
    const auto entry = [&](const std::string& id, const fs::path& program) {
        ++listed;
        return apps.entry(id, id, program, 64);
    };
    const fs::path notes = bin / "notes";
    const fs::path shared = bin / "shared-tool";
    const fs::path theirs = bin / "packaged-tool";
    const fs::path notesEntry = entry("notes", notes);
    const fs::path sharing = entry("sharing", shared);
    const fs::path neighbour = entry("neighbour", shared);
    const fs::path packagedProgram = entry("wrapper", theirs);
    const fs::path systemProgram = entry("sleeper", "/bin/sleep");
    // Marks the program and not the entry, the reverse of the test above: the wrapper entry is the
    // user's own file, yet it is refused for what it starts.
    packaged.insert(theirs);
    makeModel();

    const AppUninstallReceipt receipt = receiptOf(uninstall(notesEntry));
    EXPECT_THAT(originals(receipt.trash), ElementsAre(notesEntry, notes));
    EXPECT_TRUE(receipt.trash.reversible);
    EXPECT_FALSE(fs::exists(notesEntry));
    EXPECT_FALSE(fs::exists(notes));
    EXPECT_THAT(ids(), Not(Contains(q(notesEntry))));

    // neighbour still starts the shared program, so only the entry file moves.
    EXPECT_THAT(originals(receiptOf(uninstall(sharing)).trash), ElementsAre(sharing));
    EXPECT_TRUE(fs::exists(neighbour));
    EXPECT_TRUE(fs::exists(shared));
    for (const fs::path& kept : {packagedProgram, systemProgram}) {
        const Outcome outcome = uninstall(kept);
        const auto* error = std::get_if<UninstallError>(&outcome);
        ASSERT_NE(error, nullptr) << kept;
        EXPECT_EQ(error->kind, UninstallError::Kind::protected_);
        EXPECT_TRUE(fs::exists(kept));
    }
    EXPECT_TRUE(fs::exists(theirs));
    EXPECT_EQ(fakeSignals->totalTerminations(), 0);

    // The entry and its program both return, although another uninstall took place in between.
    EXPECT_EQ(undo(receipt), 2);
    EXPECT_TRUE(fs::exists(notesEntry));
    EXPECT_TRUE(fs::exists(notes));
    EXPECT_THAT(ids(), Contains(q(notesEntry)));
}
