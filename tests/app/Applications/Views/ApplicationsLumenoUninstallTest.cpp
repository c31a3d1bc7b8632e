// The first-generation page's single uninstall over the real inventory model in a throw-away home: the
// confirmation opened with a fresh scan (the last one to end shown, the running flag read once), the removal with
// exactly the flow's leftovers into the freedesktop Trash, the page's marks 0.5 s after a success on the manual
// clock, a user Flatpak removed by flatpak itself, and a refusal.

#include "ApplicationsLumenoFixture.h"
#include "FlatpakStandIn.h"
#include "HeldByFilePermissions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace A = ApplicationsLumeno;
using Phase = A::UninstallFlow::Phase;
namespace fs = std::filesystem;

namespace {

// The same constant goes to the removal and to `FlatpakStandIn`, so the recorded command can be
// compared against it word for word.
const std::string kFlatpak = "/fixture/bin/flatpak";

// Adds to the fixture a leftovers scan that a test can hold back by number, and a page already
// attached to a loaded inventory of Zed and Other. The scan blocks on `gateChanged` while the test
// goes on polling, so the state both sides touch is atomic or guarded by `gateMutex`.
struct Removal : ApplicationsLumenoFixture {
    // Read when the `running` source is asked, so a test changes it between two openings to give
    // them different answers.
    std::atomic<bool> runs = false;
    std::atomic<int> scans = 0;
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    // Scan numbers, counted from 1, both sets guarded by `gateMutex`. A scan waits while its
    // number is in `heldScans` and not in `openScans`: with `heldScans = {1}`, scan 1 waits, scan
    // 2 passes, and inserting 1 into `openScans` frees the first.
    std::set<int> heldScans, openScans;
    std::unique_ptr<ApplicationsLumenoContent> page;

    // `runner`: where the removal's commands go, flatpak being `kFlatpak`.
    explicit Removal(CommandRunner* runner = nullptr)
        : ApplicationsLumenoFixture({"Zed", "Other"}, [runner](ApplicationsViewModel::Removal& removal) {
              if (!runner) return;
              removal.runner = runner;
              removal.flatpak = kFlatpak;
          })
    {
        ApplicationsLumenoSources sources;
        sources.running = [this](const QString&, const QString&) { return runs.load(); };
        sources.leftovers = [this](const QString& bundleID, const QString&, const QString&) {
            // Taken before the gate, so a held scan is already counted and a test can wait for
            // `scans` to know it has begun. The atomic increment keeps numbers distinct when two
            // scans overlap.
            const int scan = ++scans;
            {
                std::unique_lock lock(gateMutex);
                // The predicate is checked before sleeping and again after a wake-up, so a scan
                // that nobody holds goes straight through. The lock ends with this block, before
                // the folders are looked at.
                gateChanged.wait(lock, [&] { return !heldScans.contains(scan) || openScans.contains(scan); });
            }
            std::vector<AppLeftover> found;
            // The folders are checked at scan time and only for the bundle id "Zed", so Other and
            // the Flatpak get an empty list. The size is a fixed 4096, whatever the files hold.
            for (const auto& [kind, folder] : {std::pair{AppLeftover::Kind::prefs, home.configHome() / "Zed"},
                                               std::pair{AppLeftover::Kind::caches, home.cacheHome() / "Zed"}})
                if (bundleID == u"Zed"_s && fs::exists(folder))
                    found.push_back({.kind = kind,
                                     .path = QString::fromStdString(folder.string()),
                                     .label = kind == AppLeftover::Kind::prefs ? u"Réglages"_s : u"Caches"_s,
                                     .size = 4096});
            return found;
        };
        useSources(std::move(sources));
        // `write` takes a path relative to the home's root, hence the conversion. Both files exist
        // before a test can open a confirmation, so Zed's scan finds two folders.
        home.write(fs::relative(home.configHome() / "Zed/settings.ini", home.root()), "x=1\n");
        home.write(fs::relative(home.cacheHome() / "Zed/blob", home.root()), "cache");
        page = std::make_unique<ApplicationsLumenoContent>();
        page->setHost(host.get());
        model->load(nullptr);
        settle();
    }
    // The gate opens first: a scan still held would keep `waitForDone` from returning. The pool is
    // then drained while the mutex, the sets and the counters still exist, because the sources
    // reach them through `this`.
    ~Removal()
    {
        {
            std::scoped_lock lock(gateMutex);
            heldScans.clear();
        }
        gateChanged.notify_all();
        page.reset();
        QThreadPool::globalInstance()->waitForDone();
    }
    // An AppImage's id is its full path, so "Zed" becomes `Applications/Zed.AppImage` under the
    // home.
    QString id(const char* name) const
    {
        return QString::fromStdString((home.home() / "Applications" / (std::string(name) + ".AppImage")).string());
    }
    // Turns the event loop on each poll, which lets results from the workers reach the page. It
    // gives up after 10 seconds and returns false, so callers assert on it.
    bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
    // Dereferences the optional flow, so a test first waits until a confirmation is open.
    Phase phase() const { return page->uninstallFlow()->phase; }
    // Counts the direct entries of the Trash: a removed folder is one, whatever it contains. The
    // existence check matters because the iterator throws on a missing directory, and no Trash
    // means nothing was trashed.
    std::size_t trashed() const
    {
        const fs::path files = home.dataHome() / "Trash/files";
        if (!fs::exists(files)) return 0;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(files), fs::directory_iterator()));
    }
};

}  // namespace

TEST(ApplicationsLumenoUninstall, ConfirmingRemovesTheFlowsLeftoversAndMarksThePageHalfASecondLater)
{
    Removal r;
    ASSERT_EQ(r.model->apps().size(), 2u);
    const QString zed = r.id("Zed"), other = r.id("Other");
    // Both applications get a tick and an update state, and Zed the selection too, so the end of
    // the test can tell clearing one application's marks from clearing the whole page.
    r.page->setSelectedIDText(zed);
    r.page->toggleCheck(zed);
    r.page->toggleCheck(other);
    r.page->setUpdateStates(
        {{zed, {.kind = AppUpdate::State::Kind::upToDate}}, {other, {.kind = AppUpdate::State::Kind::unknown}}});

    r.page->startUninstall(zed);
    EXPECT_FALSE(r.page->uninstallFlow()) << "nothing shows before the scan ends";
    ASSERT_TRUE(r.waitFor([&] { return r.page->uninstallFlow().has_value(); }));
    EXPECT_EQ(r.phase(), Phase::confirm);
    EXPECT_EQ(r.page->uninstallFlow()->leftovers.size(), 2u);
    EXPECT_FALSE(r.page->uninstallFlow()->running);
    r.runs = true;  // started after the opening: the confirmation does not follow
    QCoreApplication::processEvents();
    EXPECT_FALSE(r.page->uninstallFlow()->running);
    EXPECT_EQ(A::totalRows(r.page->uninstallFlow()->app, r.page->uninstallFlow()->leftovers, false).front().detail,
              u"Zed"_s)
        << "the name alone";

    r.page->performUninstall();
    EXPECT_EQ(r.phase(), Phase::running);
    r.page->closeUninstall();
    EXPECT_EQ(r.phase(), Phase::running) << "no way out while it runs";
    // The inventory is waited for, not the page: the model has finished with Zed while the flow
    // still says running, since the manual clock has not moved.
    ASSERT_TRUE(r.waitFor([&] { return r.model->apps().size() == 1 && r.model->deletingIDs().empty(); }));
    // The two leftover folders are both called "Zed", so a count of three also shows that the
    // second did not take the place of the first in the Trash.
    EXPECT_EQ(r.trashed(), 3u) << "the AppImage and the two leftovers";
    EXPECT_FALSE(fs::exists(r.home.configHome() / "Zed"));
    EXPECT_EQ(r.phase(), Phase::running);
    // The two advances sum to exactly 0.5 s. Just before the limit the phase and the selection
    // must be untouched; the last millisecond brings the whole change.
    r.clock.advance(0.499s);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.phase(), Phase::running);
    EXPECT_EQ(r.page->selectedIDText(), zed);
    r.clock.advance(0.001s);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.phase(), Phase::done);
    EXPECT_FALSE(r.page->selectedID());
    EXPECT_EQ(r.page->checked(), (A::Ticks{other}));
    EXPECT_FALSE(r.page->updateStates().contains(zed));
    EXPECT_TRUE(r.page->updateStates().contains(other));
    EXPECT_EQ(A::uninstallTexts(*r.page->uninstallFlow()).doneTitle, u"Zed — retiré entièrement"_s);
    r.page->closeUninstall();
    EXPECT_FALSE(r.page->uninstallFlow());
}

TEST(ApplicationsLumenoUninstall, TheLastScanToEndIsShownAndAnotherSelectionStays)
{
    Removal r;
    const QString zed = r.id("Zed"), other = r.id("Other");
    r.runs = true;
    {
        // Set before the scan starts, otherwise scan 1 could pass the gate before it is held.
        std::scoped_lock lock(r.gateMutex);
        r.heldScans = {1};
    }
    r.page->startUninstall(zed);  // scan 1, held, with the process running
    // Waiting here fixes the numbering and makes sure the first scan has begun before `runs`
    // flips, so it keeps "running" as its answer and the next opening gets the opposite one.
    ASSERT_TRUE(r.waitFor([&] { return r.scans == 1; }));
    r.runs = false;
    r.page->startUninstall(zed);  // scan 2, ends first
    ASSERT_TRUE(r.waitFor([&] { return r.page->uninstallFlow().has_value(); }));
    EXPECT_FALSE(r.page->uninstallFlow()->running);
    {
        // Inserted under the mutex the waiting scan uses, then notified, so the wake-up cannot
        // fall between its check and its sleep.
        std::scoped_lock lock(r.gateMutex);
        r.openScans.insert(1);
    }
    r.gateChanged.notify_all();
    ASSERT_TRUE(r.waitFor([&] { return r.page->uninstallFlow()->running; })) << "the later one to end";
    EXPECT_EQ(A::totalRows(r.page->uninstallFlow()->app, {}, true).back().label, u"Le processus actif"_s);

    // The selection moves away from Zed before the removal. The success clears the selection only
    // where it is the removed application, which this other id shows.
    r.page->setSelectedIDText(other);
    r.page->performUninstall();
    ASSERT_TRUE(r.waitFor([&] { return r.model->apps().size() == 1; }));
    r.clock.advance(0.5s);
    ASSERT_TRUE(r.waitFor([&] { return r.phase() == Phase::done; }));
    EXPECT_EQ(r.page->selectedIDText(), other) << "another application's selection stays";
}

// A folder the user cannot write keeps the AppImage: the failure card's reason, and nothing else changes.
TEST(ApplicationsLumenoUninstall, ARefusalFailsAtOnceAndChangesNothing)
{
    RUN_HELD_BY_FILE_PERMISSIONS();
    Removal r;
    const QString zed = r.id("Zed");
    r.page->setSelectedIDText(zed);
    r.page->toggleCheck(zed);
    r.page->startUninstall(zed);
    ASSERT_TRUE(r.waitFor([&] { return r.page->uninstallFlow().has_value(); }));
    const fs::path folder = r.home.home() / "Applications";
    // Removing a file needs write access to its folder, not to the file. Read and enter rights
    // remain, so the AppImage can still be seen but not moved out. The change comes after the
    // scan, which ran over a normal folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    r.page->performUninstall();
    // The manual clock is not advanced here, so a failure that waited out the half second of a
    // success would time out.
    ASSERT_TRUE(r.waitFor([&] { return r.phase() == Phase::failed; }));
    // Write access comes back because deleting the throw-away home needs it too.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(r.page->uninstallFlow()->failReason.has_value());
    EXPECT_TRUE(A::uninstallTexts(*r.page->uninstallFlow()).failedReason.startsWith(u"Je n'ai pas pu retirer"_s));
    EXPECT_EQ(r.page->selectedIDText(), zed);
    EXPECT_EQ(r.page->checked(), (A::Ticks{zed}));
}

// A user Flatpak: flatpak itself removes it, nothing of it goes to the Trash, and the same success card follows.
TEST(ApplicationsLumenoUninstall, AUserFlatpakGoesThroughFlatpakToTheSameSuccess)
{
    FakeCommandRunner others;
    // Declared before `r`, so the runner outlives the model that holds a pointer to it.
    FlatpakStandIn flatpak{others, kFlatpak};
    Removal r(&flatpak);
    const std::string notes = "org.example.Notes";
    const fs::path installed = r.home.home() / ".local/share/flatpak/app" / notes;
    // The inventory knows the Flatpak by this deployment path, which becomes its id, while flatpak
    // is given the bundle id and the folder expected to go is `installed`, two levels up.
    const fs::path deployment = installed / "current/active";
    r.home.write(fs::relative(deployment / "metadata", r.home.root()), "[Application]\nname=" + notes + "\n");
    r.extra.push_back(
        {.kind = DesktopAppKind::flatpak, .bundleID = notes, .name = notes, .path = deployment, .sizeBytes = 1000});
    flatpak.removes[notes] = installed;
    // The constructor has already loaded the two AppImages; this second load brings in the extra
    // entry, giving three.
    r.model->load(nullptr);
    ASSERT_TRUE(r.settle());
    ASSERT_EQ(r.model->apps().size(), 3u);
    const QString id = QString::fromStdString(deployment.string());

    r.page->startUninstall(id);
    ASSERT_TRUE(r.waitFor([&] { return r.page->uninstallFlow().has_value(); }));
    EXPECT_TRUE(r.page->uninstallFlow()->leftovers.empty());
    r.page->performUninstall();
    ASSERT_TRUE(r.waitFor([&] { return r.model->apps().size() == 2 && r.model->deletingIDs().empty(); }));
    r.clock.advance(0.5s);
    ASSERT_TRUE(r.waitFor([&] { return r.phase() == Phase::done; }));

    ASSERT_EQ(flatpak.calls.size(), 1u);
    // The argument list is compared whole, so an added option, a missing `--user` or the path in
    // place of the bundle id would fail.
    EXPECT_EQ(flatpak.calls[0].argv,
              (std::vector<std::string>{kFlatpak, "uninstall", "--noninteractive", "--user", notes}));
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_EQ(r.trashed(), 0u) << "flatpak's removal, not the Trash's";
    EXPECT_EQ(A::uninstallTexts(*r.page->uninstallFlow()).doneTitle, u"org.example.Notes — retiré entièrement"_s);
}

// With the page's own readers over this home: what the confirmation lists is the application's folders in the
// user's XDG places and its menu entry with its icon, and the removal takes exactly those with the AppImage; a
// neighbour whose name only begins like the application's stays.
TEST(ApplicationsLumenoUninstall, TheUsersOwnLeftoversAreListedAndGoWithTheApplication)
{
    // The plain fixture is used because `Removal` replaces the leftovers scan with its own; here
    // `forUser()` supplies the real one.
    ApplicationsLumenoFixture f({"Zed", "Other"});
    f.useSources({.leftovers = ApplicationsLumenoSources::forUser().leftovers});
    const fs::path image = f.home.home() / "Applications/Zed.AppImage";
    const auto put = [&](const fs::path& file, const std::string& contents) {
        return f.home.write(fs::relative(file, f.home.root()), contents);
    };
    put(f.home.configHome() / "Zed/settings.ini", "x=1\n");
    put(f.home.cacheHome() / "Zed/blob", "cache");
    put(f.home.dataHome() / "Zed/notes.db", "notes");
    // `Exec` holds the full path of this AppImage and `Icon=zed` shares its name with the PNG
    // written next. The entry and the icon are both expected among the leftovers.
    const fs::path entry =
        put(f.home.dataHome() / "applications/zed.desktop",
            "[Desktop Entry]\nType=Application\nName=Zed\nExec=\"" + image.string() + "\" %F\nIcon=zed\n");
    const fs::path icon = put(f.home.dataHome() / "icons/hicolor/48x48/apps/zed.png", "png");
    const fs::path neighbour = put(f.home.configHome() / "ZedPro/keep.txt", "keep");
    ApplicationsLumenoContent page;
    page.setHost(f.host.get());
    f.model->load(nullptr);
    ASSERT_TRUE(f.settle());
    const QString zed = QString::fromStdString(image.string());
    // A static member, so its address can be called without an object.
    const auto waitFor = &ApplicationsLumenoFixture::waitFor;

    page.startUninstall(zed);
    ASSERT_TRUE(waitFor([&] { return page.uninstallFlow().has_value(); }));
    QStringList listed;
    for (const AppLeftover& leftover : page.uninstallFlow()->leftovers) listed << leftover.path;
    const auto text = [](const fs::path& path) { return QString::fromStdString(path.string()); };
    // The lists are compared in order as well as content: settings, data, caches, then the menu
    // entry and its icon.
    EXPECT_EQ(listed, (QStringList{text(f.home.configHome() / "Zed"), text(f.home.dataHome() / "Zed"),
                                   text(f.home.cacheHome() / "Zed"), text(entry), text(icon)}));

    page.performUninstall();
    ASSERT_TRUE(waitFor([&] { return f.model->apps().size() == 1 && f.model->deletingIDs().empty(); }));
    std::set<std::string> trashed;
    for (const fs::directory_entry& item : fs::directory_iterator(f.home.dataHome() / "Trash/files"))
        trashed.insert(item.path().filename().string());
    // Three of the six are folders named "Zed" taken from different places, so they need distinct
    // names in the Trash to be counted separately.
    EXPECT_EQ(trashed.size(), 6u) << "the AppImage and its five leftovers";
    EXPECT_TRUE(trashed.contains("Zed.AppImage"));
    for (const fs::path& gone :
         {image, f.home.configHome() / "Zed", f.home.dataHome() / "Zed", f.home.cacheHome() / "Zed", entry, icon})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    EXPECT_TRUE(fs::exists(neighbour));
    EXPECT_TRUE(fs::exists(f.home.home() / "Applications/Other.AppImage"));
}
