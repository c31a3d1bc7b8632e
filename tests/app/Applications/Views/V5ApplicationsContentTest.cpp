// The Applications page's state and actions over the real inventory model on fixture applications (AppImages and
// desktop entries) in a throw-away home (with its own freedesktop Trash), the real probe over test doubles, and time
// on a manual clock.

#include "V5ApplicationsContent.h"
#include "InstalledApplications.h"

#include "V5ControlViewsSupport.h"
#include "Defaults/Defaults.h"
#include "Design/V5/State/V5ShellState.h"

#include "Applications/ApplicationsLocalScan.h"
#include "Design/AppIconResolver.h"
#include "Design/V5/V5MotionValues.h"
#include "Desktop/FileReveal.h"
#include "FakeProcessSignals.h"
#include "ManualClock.h"
#include "DesktopReveals.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"
#include "SteppedAnimations.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Kind = V5UpdateState::Kind;

namespace {

// Drives the Applications page both as a plain C++ object and through QML windows, checking
// verdicts, update states, removal sheets and the undo banner. The fixture builds the model, then
// the probe over it, then the page over both. Update checks are parked until a test answers them,
// background work is drained by settle(), and timers move with step(). Windows opened over
// `models` create a page of their own, so it and the fixture's `page` are two objects sharing one
// model and one probe. A test therefore has to set interface state on the page it is looking at.
QString q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// Projects one key out of a list of row maps, in row order. A row without the key gives an empty
// string instead of being skipped, so indexes in the result still match the rows.
QStringList texts(const QVariantList& rows, const QString& key)
{
    QStringList out;
    for (const QVariant& row : rows) out << row.toMap().value(key).toString();
    return out;
}

// Holds the whole stack a test needs. The model, probe and page borrow the clock, and the
// callbacks capture the fixture itself, so these objects have to be released while the plain
// members are still alive; the destructor takes care of that.
class Content : public testing::Test {
protected:
    // The icon resolver is replaced through a static reset, because the page reaches it without
    // being handed one. File existence stays real, since the fixture applications are real files,
    // while running programs and icon lookups come back empty so the machine's own desktop has no
    // influence.
    Content()
    {
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
        fs::create_directories(home.home() / "Applications");
        // Just the Trash folder itself is made here, not its `files` subfolder, which is why
        // trashed() checks for that one before listing it.
        fs::create_directories(home.dataHome() / "Trash");
    }
    ~Content() override
    {
        // Release runs from borrower to lender: the page and `models` hold the model and the
        // probe, so they go first. The final settle() drains jobs and events still queued while
        // the clock, the mutex and the temporary home exist; member destruction starts after this
        // body.
        page.reset();
        models.reset();
        probe.reset();
        model.reset();
        settle();
    }

    // An AppImage of ~/Applications, named and identified by its stem: one the page may remove.
    fs::path image(const std::string& stem) const { return apps.appImage(stem); }
    // The user's desktop entry <identifier>.desktop, starting a program of its own.
    fs::path entry(const std::string& identifier, const std::string& name) const
    {
        return apps.entry(identifier, name, apps.bin() / identifier);
    }

    // The model, probe and page; `load`: the inventory is read before the page exists.
    void make(bool load = true, const std::function<void(V5ApplicationsProbe::Setup&)>& adjust = {})
    {
        model = std::make_unique<ApplicationsViewModel>(ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications =
                [this] {
                    // The scan lists the fixture folder each time it runs and reads `extra` at
                    // that moment, so a test has to fill `extra` before the load it should appear
                    // in, which with the default argument means before make().
                    std::vector<DesktopApplication> found = apps.scan();
                    found.insert(found.end(), extra.begin(), extra.end());
                    return found;
                },
            .home = home.home(),
            .fetchApps = {},
            .removal =
                ApplicationsViewModel::Removal{
                    .trash = std::make_shared<const FreedesktopTrash>(home.dataHome() / "Trash",
                                                                      home.write("mounts", ""), ::getuid()),
                    .startup = StartupItemsScanner::Places{.home = q(home.home())},
                    .roots = SystemRoots{},
                    .processSignals = std::make_shared<FakeProcessSignals>(),
                },
        });
        // With `load` false the page is built over an inventory nobody has read yet, which is how
        // tests reach the loading state and the load started by appear().
        if (load) {
            model->load(nullptr);
            settle();
        }
        V5ApplicationsProbe::Setup setup{
            .clock = &clock,
            .leftovers = {.home = q(home.home()),
                          .agents = [](const QString&, const QString&) { return std::vector<StartupItem>{}; }},
            .userAgents =
                [this] {
                    // Counting the reads lets a test tell one pass over the startup items from
                    // two, since the empty result looks the same either way.
                    ++agentReads;
                    return std::vector<StartupItem>{};
                },
            .signature = [](const QString&) { return CodeSignatureService::Verdict::unknown(); },
            .checkUpdate =
                [this](const QString& path, const QString&, AppUpdate::Completion done) {
                    // The check is recorded and its completion kept instead of being called, so an
                    // application stays in its checking state for as long as the test wants. The
                    // lock is shared with answer(), which takes entries out of the same list.
                    std::scoped_lock lock(mutex);
                    asked.push_back(path);
                    pending.emplace_back(path, std::move(done));
                },
        };
        // The adjustment comes after the defaults and before the setup is moved into the probe, so
        // a test can replace any callback, or add one that is left unset here, such as those for
        // applying an update.
        if (adjust) adjust(setup);
        probe = std::make_unique<V5ApplicationsProbe>(std::move(setup));
        page = std::make_unique<V5ApplicationsContent>(*model, *probe, clock, q(home.home()), nullptr,
                                                       [this](const QString& path) { revealed.push_back(path); });
        // Built over the same model and probe as `page`. A profile measured through one page is
        // therefore visible to the other, while the search text, selection and undo banner belong
        // to each page separately.
        models = std::make_unique<V5ApplicationsModels>(V5ApplicationsModels::Setup{
            .model = model.get(),
            .probe = probe.get(),
            .clock = &clock,
            .home = q(home.home()),
            .connection = nullptr,
            .reveal = [this](const QString& path) { revealed.push_back(path); },
        });
    }
    // The page on the offscreen window in the appearance asked, over `models`.
    // `wait`: settles once the page shows.
    std::unique_ptr<QObject> show(QmlHarness& qml, V5ShellState& shell, bool isDark = false, bool wait = true)
    {
        // The window borrows `models` and the shell. A host kept as a local in the test body is
        // destroyed before the fixture's destructor runs, which keeps those pointers valid for the
        // window's whole life.
        auto host = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsHost.qml"),
            {{"models", QVariant::fromValue<QObject*>(models.get())},
             {"shell", QVariant::fromValue<QObject*>(&shell)},
             {"isDark", isDark}});
        EXPECT_NE(qobject_cast<QQuickWindow*>(host.get()), nullptr) << qml.errors().toStdString();
        // Passing `wait` as false returns while the load that the page starts is still under way,
        // so a test can look at the loading card.
        if (wait) settle();
        return host;
    }
    static V5ApplicationsContent* pageOf(QObject* host)
    {
        // Gives null both when the view is absent and when its `page` property holds another type.
        // The pointer is borrowed: the page goes away with its view, so it must not be used after
        // the host is reset.
        QObject* view = V5ControlTest::item(host, u"applications"_s);
        return view ? view->property("page").value<V5ApplicationsContent*>() : nullptr;
    }
    static void click(QObject* host, const QString& name)
    {
        // A fatal assertion here leaves just this helper, not the calling test. After a failed
        // click the test carries on, and the first failure reported is the one to read.
        QQuickItem* target = V5ControlTest::item(host, name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        clickWhereItRests(target);
    }
    // The point comes from the settled layout: animations still moving the item (the undo banner rises from the
    // bottom edge) run to their end on a stepped clock, and the window lays itself out, before the centre is read.
    // On a loaded machine the wall clock leaves them mid-way, and the click would fall below the window.
    static void clickWhereItRests(QQuickItem* target)
    {
        {
            // The inner block ends the stepped driver before the layout and the click, so the
            // click's own effects do not run under it.
            SteppedAnimations animations;
            animations.step(10'000);
        }
        QQuickWindow* window = target->window();
        // The grabbed image is thrown away; the call is made because rendering a frame forces
        // pending layout to be applied.
        window->grabWindow();
        const QPoint centre = V5ControlTest::centreOf(target);
        // A click outside the window would reach no item and show up later as a missing effect.
        // Checking the point first reports the real cause, with the item's name.
        ASSERT_TRUE(QRect(QPoint(0, 0), window->size()).contains(centre))
            << target->objectName().toStdString() << " rests outside the window";
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        settle();
    }
    std::vector<std::string> trashed() const
    {
        // Lists the entries directly under the Trash's `files` folder, without descending into
        // trashed folders. A missing folder means nothing was ever trashed and gives an empty
        // list.
        std::vector<std::string> names;
        const fs::path files = home.dataHome() / "Trash/files";
        if (fs::exists(files))
            for (const fs::directory_entry& entry : fs::directory_iterator(files))
                names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to let a test compare
        // the list exactly.
        std::sort(names.begin(), names.end());
        return names;
    }
    void answer(const QString& path, AppUpdate::State state)
    {
        // Takes the oldest parked check for the path out of the list and completes it with the
        // given state. Each parked check can be answered once; a second answer needs the probe to
        // have asked again.
        AppUpdate::Completion done;
        {
            std::scoped_lock lock(mutex);
            for (auto it = pending.begin(); it != pending.end(); ++it)
                if (it->first == path) {
                    // The completion is moved out before its entry is erased, and the loop stops
                    // there because erasing invalidates the iterator.
                    done = std::move(it->second);
                    pending.erase(it);
                    break;
                }
        }
        // An empty completion means no check is waiting for this path, either because the probe
        // did not ask or because it was answered before. The call below happens after the lock is
        // released: completing a check may lead the probe to ask for another, and that callback
        // takes the same non-recursive mutex.
        ASSERT_TRUE(done) << path.toStdString();
        done(state);
        settle();
    }
    std::size_t scans() const
    {
        // A profile scan reads the user's leftovers; each one ends in `profiles`.
        return probe->profiles().size();
    }
    V5AppVerdict verdictOf(const fs::path& path) const
    {
        // Verdicts are recomputed from the fixture's page on each call. As the model and probe are
        // shared, the result also serves tests that hand it to a page shown in a window.
        for (const V5AppVerdict& verdict : page->presentation().verdicts)
            if (verdict.row.id == q(path)) return verdict;
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty verdict returned; the caller goes on with it.
        ADD_FAILURE() << "no verdict for " << path;
        return {};
    }
    static void settle()
    {
        // Work comes in chains: an event starts a background job, whose result is posted as an
        // event, which may start the next job. One round carries the chain one link further, so
        // several are run. Work that needs more than eight links would not be finished on return.
        for (int round = 0; round < 8; ++round) {
            QCoreApplication::processEvents();
            ApplicationsLocalScan::waitForIdle();
            StorageBackgroundTasks::waitForIdle();
        }
        // The last wait in the loop may have posted results that nobody has delivered yet; this
        // pass hands them over.
        QCoreApplication::processEvents();
    }
    void step(std::chrono::milliseconds by)
    {
        // Advancing makes manual timers due, and settling lets what they trigger finish. Steps add
        // up, so step(4999ms) followed by step(1ms) ends exactly at five seconds.
        clock.advance(by);
        settle();
    }

    TempHome home;
    // Built from `home`, so it has to stay declared after it: members are initialised in
    // declaration order.
    InstalledApplications apps{home};
    std::vector<DesktopApplication> extra;  // found by every scan after the home's own applications
    ManualClock clock;
    int agentReads = 0;
    std::mutex mutex;
    // Keeps every request the probe made until a test clears it, while `pending` shrinks as checks
    // are answered. Comparing sizes of `asked` therefore counts checks, including repeated ones
    // for the same path.
    std::vector<QString> asked;
    std::vector<std::pair<QString, AppUpdate::Completion>> pending;
    std::unique_ptr<ApplicationsViewModel> model;
    std::unique_ptr<V5ApplicationsProbe> probe;
    std::unique_ptr<V5ApplicationsContent> page;
    std::unique_ptr<V5ApplicationsModels> models;
    std::vector<QString> revealed;
};

}  // namespace

TEST_F(Content, RowsTakeTheirUpdateStateFromTheProbeExceptForSystemApplications)
{
    const fs::path dotted = entry("com.apple.dotted", "Dotted");
    // The identifier starts with "com.apple" but has no dot after it, and is still expected to
    // count as a system application. This fixes the prefix rule as it stands: a rule that asked
    // for "com.apple." would fail here.
    const fs::path soft = entry("com.applesoft.tool", "Soft");
    const fs::path fresh = entry("org.example.fresh", "Fresh");
    const fs::path newer = entry("org.example.newer", "Newer");
    const fs::path same = entry("org.example.same", "Same");
    const fs::path store = entry("org.example.store", "Store");
    const fs::path odd = entry("org.example.odd", "Odd");
    const fs::path packaged = entry("org.example.packaged", "Packaged");
    make();
    page->appear();
    settle();
    // One application for each kind of answer. "Fresh" is deliberately left unanswered, which is
    // what keeps it in the checking state in the table below.
    answer(q(newer), AppUpdate::State::available(u"2.0"_s));
    answer(q(same), AppUpdate::State::upToDate());
    answer(q(store), AppUpdate::State::appStore());
    answer(q(odd), AppUpdate::State::unknown());
    // A package dpkg knows while no source tells whether it is the newest: its version, never "non vérifiable".
    AppUpdate::State unlisted = AppUpdate::State::unknown();
    unlisted.installedVersion = u"3.2-1"_s;
    answer(q(packaged), unlisted);

    const struct {
        fs::path path;
        V5UpdateState expected;
        bool apple;
    } cases[] = {
        {dotted, V5UpdateState::of(Kind::system), true},     {soft, V5UpdateState::of(Kind::system), true},
        {fresh, V5UpdateState::of(Kind::checking), false},   {newer, V5UpdateState::available(u"2.0"_s), false},
        {same, V5UpdateState::of(Kind::upToDate), false},    {store, V5UpdateState::of(Kind::appStore), false},
        {odd, V5UpdateState::of(Kind::unverifiable), false}, {packaged, V5UpdateState::packaged(u"3.2-1"_s), false},
    };
    // Each row must carry the state derived from its answer, and its identity must be the path
    // itself. The rest of the file relies on that identity whenever it passes q(path) as an
    // application's id.
    for (const auto& c : cases) {
        const V5AppRow row = verdictOf(c.path).row;
        EXPECT_EQ(row.update, c.expected) << c.path;
        EXPECT_EQ(row.isAppleSystem, c.apple) << c.path;
        EXPECT_EQ(row.id, q(c.path));
        EXPECT_EQ(row.path, row.id);
    }
    // System applications get their state without a check, so no request may have gone out for
    // them. The row's state alone would not reveal a needless request.
    EXPECT_THAT(asked, testing::Not(testing::Contains(q(dotted))));
    EXPECT_THAT(asked, testing::Not(testing::Contains(q(soft))));
}

TEST_F(Content, TheUpdateButtonShowsWhereAnUpdateCanBeAppliedAndWaitsForIt)
{
    const fs::path viewer = entry("org.example.viewer", "Viewer");
    const fs::path plain = entry("org.example.plain", "Plain");
    int applied = 0;
    make(true, [&](V5ApplicationsProbe::Setup& setup) {
        // Both applications will have a newer version, but just the viewer has a way to install
        // it. A default UpdatePath means there is none, and that is what hides the button.
        setup.updatePath = [&](const QString& path) {
            return path == q(viewer)
                       ? AppUpdate::UpdatePath{AppUpdate::UpdatePath::Kind::flatpak, "org.example.Viewer", true}
                       : AppUpdate::UpdatePath{};
        };
        // The completion is dropped on purpose. The update then stays in progress for the rest of
        // the test, which is the state in which a second request has to be refused.
        setup.applyUpdate = [&](const AppUpdate::UpdatePath&, const QString&, std::function<void(bool)>) { ++applied; };
    });
    page->appear();
    settle();
    answer(q(viewer), AppUpdate::State::available(u"2.0"_s));
    answer(q(plain), AppUpdate::State::available(u"3.0"_s));

    QVariantMap actions = page->actionsFor(q(viewer));
    EXPECT_TRUE(actions.value(u"updateShown"_s).toBool());
    EXPECT_TRUE(actions.value(u"updateEnabled"_s).toBool());
    EXPECT_EQ(actions.value(u"updateLabel"_s).toString(), u"Mettre à jour"_s);
    EXPECT_FALSE(page->actionsFor(q(plain)).value(u"updateShown"_s).toBool());  // no way to apply it: no button

    // Three requests, one expected to go through: the plain application has no update path, the
    // viewer's first request starts, and its second arrives while the first is still running. The
    // counter ends at 1.
    page->applyUpdate(q(plain));
    page->applyUpdate(q(viewer));
    page->applyUpdate(q(viewer));
    EXPECT_EQ(applied, 1);
    actions = page->actionsFor(q(viewer));
    EXPECT_FALSE(actions.value(u"updateEnabled"_s).toBool());
    EXPECT_EQ(actions.value(u"updateLabel"_s).toString(), u"Mise à jour…"_s);
}

TEST_F(Content, TheAppearTaskLoadsSweepsProfilesTheFirstToDecideAndReadsTheStartupPark)
{
    image("Alpha");
    // The page exists before the inventory is read, so appear() itself has to start the load, and
    // everything else follows from the list arriving.
    make(false);
    EXPECT_FALSE(page->hasScanned());
    page->appear();
    // Checked before any event is processed, so this sees what appear() did on the spot: a load
    // under way and no startup items read for a list that is still empty.
    EXPECT_TRUE(model->isLoading()) << "the load starts first";
    EXPECT_EQ(agentReads, 0) << "an empty inventory reads no park";
    settle();
    ASSERT_EQ(model->apps().size(), 1u);
    // The count changed after the page showed: the sweep and the park run once more.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(agentReads, 1);
}

TEST_F(Content, TheCountHandlerDoesNotRunAtFirstShow)
{
    image("Alpha");
    // Here the inventory is complete before the page appears, so the number of applications does
    // not change afterwards. One check and one read are expected; a handler that also fired for
    // the initial count would push them to two.
    make();
    page->appear();
    settle();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(agentReads, 1) << "the appear task's park read only";
}

TEST_F(Content, AnEmptyInventoryHasNoVerdictsAndIsScannedOnceALoadPublished)
{
    make(false);
    // Taken before any load, this presentation looks the same as the later one except for
    // `hasScanned`, since the fixture holds no application at all. That flag is what separates a
    // list still to come from one that was read and is empty.
    V5ApplicationsPresentation before = page->presentation();
    EXPECT_FALSE(before.hasScanned);
    EXPECT_TRUE(before.verdicts.empty());
    EXPECT_EQ(page->selection(before), std::nullopt);
    page->appear();
    settle();
    const V5ApplicationsPresentation after = page->presentation();
    EXPECT_TRUE(after.hasScanned) << "an empty list read is not a list still loading";
    EXPECT_TRUE(after.verdicts.empty());
    EXPECT_EQ(page->selection(after), std::nullopt);
    // The page context has to differ too, otherwise whatever is derived from it would not notice
    // that the first read had finished.
    EXPECT_NE(after.pageContext(), before.pageContext());
}

TEST_F(Content, SelectingProfilesOnceAndTheSelectionFallsBackToTheFirstToDecide)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    make();
    EXPECT_EQ(page->selection(page->presentation()), std::nullopt) << "nothing to decide yet";
    // The selection is stored before appear(), and no profile may be measured for it at that
    // point. Once the page has appeared, the same call starts a measurement, as the next selection
    // shows.
    page->setSelectedID(q(beta));
    settle();
    EXPECT_EQ(scans(), 0u) << "before the page shows, no change handler runs";
    page->appear();
    settle();
    page->setSelectedID(q(alpha));
    settle();
    EXPECT_TRUE(probe->profiles().contains(q(alpha)));
    EXPECT_EQ(page->selection(page->presentation())->row.id, q(alpha));
    // The path is in no inventory. Selecting it must not start a measurement, and the selection
    // falls back to the first application to decide, of which there is none here.
    page->setSelectedID(u"/gone/Nowhere.AppImage"_s);
    settle();
    EXPECT_FALSE(probe->profiles().contains(u"/gone/Nowhere.AppImage"_s));
    // Unknown id and no application to decide: no selection.
    EXPECT_EQ(page->selection(page->presentation()), std::nullopt);
}

TEST_F(Content, AnAvailableUpdatePromotesAnApplicationThatIsProfiledWithoutAClick)
{
    const fs::path alpha = image("Alpha");
    make();
    page->appear();
    settle();
    EXPECT_TRUE(probe->profiles().empty());
    // The answer is the one thing that changes. It puts Alpha among the applications to decide,
    // which makes it the default selection, and its measurement has to follow without
    // setSelectedID() being called.
    answer(q(alpha), AppUpdate::State::available(u"3.0"_s));
    ASSERT_FALSE(page->presentation().toDecide().empty());
    EXPECT_TRUE(probe->profiles().contains(q(alpha)));
    EXPECT_EQ(page->selection(page->presentation())->row.id, q(alpha));
}

TEST_F(Content, ARemovalPromotingANewFirstApplicationProfilesIt)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    make();
    page->appear();
    settle();
    // Two updates give two applications to decide, with Alpha in front. Only the one in front is
    // measured, so Beta has no profile until something moves it forward.
    answer(q(alpha), AppUpdate::State::available(u"3.0"_s));
    answer(q(beta), AppUpdate::State::available(u"2.0"_s));
    ASSERT_EQ(page->presentation().toDecide().size(), 2u);
    ASSERT_EQ(page->presentation().toDecide().front().row.id, q(alpha));
    EXPECT_TRUE(probe->profiles().contains(q(alpha)));
    EXPECT_FALSE(probe->profiles().contains(q(beta))) << "only the first to decide is profiled";
    // The removal can go ahead because Alpha was already measured when it was promoted; without a
    // profile performUninstall() removes nothing. With Alpha gone Beta is in front, and its
    // measurement must start by itself.
    page->performUninstall(verdictOf(alpha));
    settle();
    ASSERT_EQ(page->presentation().toDecide().front().row.id, q(beta));
    EXPECT_TRUE(probe->profiles().contains(q(beta)));
}

TEST_F(Content, EachActivationRechecksPendingUpdatesOnce)
{
    const fs::path alpha = image("Alpha");
    make();
    page->appear();
    settle();
    // The check from the first showing is answered and the record cleared, so the count that
    // follows holds just what the activation asked for.
    answer(q(alpha), AppUpdate::State::available(u"3.0"_s));
    asked.clear();
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(gui, nullptr);
    // The signal is emitted by hand because the test does not depend on a window system to
    // activate the application.
    emit gui->applicationStateChanged(Qt::ApplicationActive);
    settle();
    EXPECT_EQ(asked.size(), 1u);
    // The recheck is answered as well, so the change to inactive starts with no check in flight
    // and an unwanted request would raise the count to two.
    answer(q(alpha), AppUpdate::State::available(u"3.0"_s));
    emit gui->applicationStateChanged(Qt::ApplicationInactive);
    settle();
    EXPECT_EQ(asked.size(), 1u) << "leaving is no activation";
}

TEST_F(Content, AnUnmeasuredApplicationCannotBeConfirmed)
{
    const fs::path alpha = image("Alpha");
    make();
    // Nothing has measured Alpha: the page has not appeared and no scan was asked for. The sheet
    // then knows the application itself but not its associated files, hence a single line and an
    // incomplete state.
    const V5AppVerdict verdict = verdictOf(alpha);
    page->pendingUninstall = verdict;
    const V5ApplicationsContent::Sheet sheet = page->uninstallSheet(verdict);
    EXPECT_FALSE(sheet.isComplete);
    EXPECT_EQ(sheet.sheet.confirmLabel, u"Mesure en cours…"_s);
    // The button takes the destructive role once there is a known list to remove; while measuring
    // it stays an ordinary one.
    EXPECT_EQ(sheet.sheet.confirmRole(), V5ConfirmationSheet::ConfirmRole::primary);
    ASSERT_EQ(sheet.lines.size(), 1u);
    EXPECT_EQ(sheet.lines[0].label, u"Application"_s);
    EXPECT_TRUE(sheet.lines[0].places.isEmpty());
    EXPECT_FALSE(sheet.note.isEmpty());
    // Confirming an incomplete sheet must do nothing at all: no file moved, no report written and
    // the sheet left open. Cancelling is the way out that remains.
    page->confirmSheet();
    settle();
    EXPECT_EQ(page->pendingUninstall, verdict) << "the sheet stays open";
    EXPECT_TRUE(fs::exists(alpha));
    EXPECT_EQ(page->report, std::nullopt);
    page->cancelSheet();
    EXPECT_EQ(page->pendingUninstall, std::nullopt);
}

TEST_F(Content, AFlatpakSheetSaysNothingComesBackAndAPackageRowIsASystemOne)
{
    const fs::path alpha = image("Alpha");
    make();
    const QString deployment = q(home.home() / ".local/share/flatpak/app/org.example.Notes/current/active");
    // The verdict is built by hand and its id is not in the inventory. That works because the
    // sheet's wording follows the row it is given, so no Flatpak installation is needed.
    const V5AppVerdict flatpak{.row = {.id = deployment,
                                       .name = u"Carnets"_s,
                                       .bundleID = u"org.example.Notes"_s,
                                       .path = deployment,
                                       .isRemovable = true},
                               .standing = V5AppStanding::keep};
    EXPECT_EQ(page->uninstallSheet(flatpak).sheet.consequence,
              u"Orvanel fermera l’application si elle tourne, coupera ses services au démarrage, la fera "
              u"désinstaller par Flatpak, puis placera dans la Corbeille les éléments listés ci-dessous. Rien à "
              u"annuler : Flatpak ne la rendra pas, et ces éléments restent dans la Corbeille, qui se vide depuis "
              u"Stockage. Aucun autre fichier n’est touché."_s);
    // The AppImage is the counterpart: it goes to the Trash, so its text promises the five-second
    // undo that the Flatpak text rules out.
    EXPECT_TRUE(page->uninstallSheet(verdictOf(alpha)).sheet.consequence.contains(u"annuler pendant cinq secondes"_s));
}

// A desktop entry of the user's own folder was written by no package: his to remove, never said to be the
// system's; one of the system's folders is the system's and stays.
TEST_F(Content, OnlyAnEntryOutsideTheHomeIsCalledTheSystems)
{
    const fs::path own = entry("org.example.own", "Own");
    const fs::path packaged = home.root() / "usr/share/applications/vim.desktop";
    // Added before make(), because the scan reads `extra` during the load. The path lies under the
    // temporary root but outside the home folder, which is the difference this test turns on; the
    // file itself is not created.
    extra.push_back({.kind = DesktopAppKind::package, .bundleID = "vim", .name = "Vim", .path = packaged});
    make();
    const V5AppVerdict mine = verdictOf(own);
    EXPECT_NE(mine.standing, V5AppStanding::protected_);
    EXPECT_TRUE(mine.row.isRemovable);
    EXPECT_FALSE(mine.row.isSystemPackage);
    EXPECT_FALSE(mine.reason.contains(u"système"_s)) << mine.reason.toStdString();
    const V5AppVerdict system = verdictOf(packaged);
    EXPECT_EQ(system.standing, V5AppStanding::protected_);
    EXPECT_EQ(system.reason.toStdString(), u"Application du système, non retirable"_s.toStdString());
}

TEST_F(Content, PlacesAreCountedInTheSheetLines)
{
    const fs::path alpha = image("Alpha");
    // The settings and the data folder both count as support files, so they form one line with two
    // places, while the cache gets a line of its own with one. With the application's own line,
    // which states no places, that makes three.
    home.write("home/.config/Alpha", std::string(3000, 'p'));
    home.write("home/.local/share/Alpha/db", std::string(3000, 's'));
    home.write("home/.cache/Alpha/blob", std::string(9000, 'c'));
    make();
    // The profile is asked for directly, without showing the page, so the sheet is complete
    // although appear() has not run.
    page->scanProfile(q(alpha));
    settle();
    const V5ApplicationsContent::Sheet sheet = page->uninstallSheet(verdictOf(alpha));
    ASSERT_TRUE(sheet.isComplete);
    EXPECT_EQ(sheet.sheet.confirmLabel, u"Désinstaller Alpha"_s);
    EXPECT_TRUE(sheet.sheet.isDestructive);
    EXPECT_TRUE(sheet.note.isEmpty());
    ASSERT_EQ(sheet.lines.size(), 3u);
    EXPECT_EQ(sheet.lines[0].places, QString());
    EXPECT_EQ(sheet.lines[1].label, u"Fichiers de support"_s);
    EXPECT_EQ(sheet.lines[1].places, u"· 2 emplacements"_s);
    EXPECT_EQ(sheet.lines[2].label, u"Caches et reliquats"_s);
    EXPECT_EQ(sheet.lines[2].places, u"· 1 emplacement"_s);
}

TEST_F(Content, AProfileGoneBeforeConfirmingRemovesNothing)
{
    const fs::path alpha = image("Alpha");
    make();
    page->scanProfile(q(alpha));
    settle();
    // The verdict is taken while the profile exists, and the profile is dropped afterwards. The
    // removal must therefore look the profile up again when it runs: trusting the earlier verdict
    // would trash the application without its known list of items.
    const V5AppVerdict verdict = verdictOf(alpha);
    probe->forget(q(alpha), *model);
    page->performUninstall(verdict);
    settle();
    EXPECT_TRUE(fs::exists(alpha));
    EXPECT_EQ(page->report, u"Rien n’a été supprimé : la liste des éléments de Alpha n’était pas encore relevée."_s);
    EXPECT_EQ(page->pendingUndo(), std::nullopt);
}

TEST_F(Content, ConfirmTrashesUndoBringsBackAndTheWindowCloses)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    const fs::path prefs = home.write("home/.config/Alpha", "p");
    make();
    page->appear();
    page->scanProfile(q(alpha));
    settle();
    page->setSelectedID(q(alpha));
    // Sets the field that opens the sheet and confirms it at once. This works because the profile
    // was measured above; an unmeasured application would leave the sheet open.
    page->pendingUninstall = verdictOf(alpha);
    page->confirmSheet();
    settle();
    EXPECT_FALSE(fs::exists(alpha));
    EXPECT_FALSE(fs::exists(prefs));
    EXPECT_EQ(page->report,
              u"Alpha est dans la Corbeille, avec les éléments listés. La Corbeille se vide depuis Stockage."_s);
    EXPECT_EQ(page->selectedID(), std::nullopt);
    // A removed application loses its profile along with its selection. Should it come back, it
    // has to be measured again before another removal.
    EXPECT_FALSE(probe->profiles().contains(q(alpha)));
    ASSERT_TRUE(page->pendingUndo().has_value());
    EXPECT_TRUE(page->offersUndo());

    // The label counts down on whole seconds.
    const struct {
        std::chrono::milliseconds at;
        QString label;
    } countdown[] = {{0ms, u"Annuler · 5 s"_s},
                     {999ms, u"Annuler · 5 s"_s},
                     {1000ms, u"Annuler · 4 s"_s},
                     {4000ms, u"Annuler · 1 s"_s}};
    std::chrono::milliseconds now = 0ms;
    for (const auto& c : countdown) {
        // The table holds times since the removal while step() takes a duration, so the difference
        // is passed on: 0, 999, 1 and 3000 ms.
        step(c.at - now);
        now = c.at;
        // The label rounds the time left up to a whole second. At 999 ms there are 4001 ms left,
        // shown as 5 s; at 1000 ms exactly 4000 ms are left, shown as 4 s.
        EXPECT_EQ(page->undoLabel(), c.label) << c.at.count();
    }
    // Four seconds have passed, so the undo still falls inside the five-second window.
    page->undo();
    settle();
    EXPECT_TRUE(fs::exists(alpha));
    EXPECT_TRUE(fs::exists(prefs));
    EXPECT_EQ(page->report, u"Alpha est revenue, avec ses éléments."_s);
    ASSERT_FALSE(model->apps().empty());
    EXPECT_EQ(model->apps().back().path, q(alpha)) << "the entry returns last";
    EXPECT_TRUE(fs::exists(beta));
}

TEST_F(Content, LeftAloneTheBannerGoesAfterFiveSecondsAndTheKeptEntryIsForgotten)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    make();
    page->scanProfile(q(alpha));
    settle();
    page->setSelectedID(q(beta));
    page->performUninstall(verdictOf(alpha));
    settle();
    ASSERT_TRUE(page->pendingUndo().has_value());
    EXPECT_EQ(page->selectedID(), q(beta)) << "only the removed application's selection is cleared";
    EXPECT_TRUE(model->removedEntries().contains(q(alpha)));
    // One millisecond short of the limit the banner must still be there, and the next millisecond
    // closes it. Together the two steps fix the window at exactly five seconds.
    step(4999ms);
    EXPECT_TRUE(page->pendingUndo().has_value());
    step(1ms);
    EXPECT_EQ(page->undoLabel(), u"Annuler · 0 s"_s);
    EXPECT_EQ(page->pendingUndo(), std::nullopt);
    // The model keeps a removed entry so that an undo can put it back. When the window closes that
    // entry has to go, or the model would hold on to it for good.
    EXPECT_FALSE(model->removedEntries().contains(q(alpha)));
}

TEST_F(Content, ANewerRemovalOrFermerKeepsAnOlderTimerFromClosingTheBanner)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    make();
    page->scanProfile(q(alpha));
    page->scanProfile(q(beta));
    settle();
    // Kept from before the removal, because Alpha has no verdict once it has left the inventory.
    // The last part of the test uses it to ask for the same removal again.
    const V5AppVerdict alphaVerdict = verdictOf(alpha);
    page->performUninstall(alphaVerdict);
    settle();
    // Alpha was removed at 0 s and its window would end at 5 s. Beta is removed at 3 s, so its own
    // window runs to 8 s and the two timers overlap.
    step(3s);
    page->performUninstall(verdictOf(beta));
    settle();
    ASSERT_EQ(page->pendingUndo()->name, u"Beta"_s);
    step(2s);  // Alpha's window ends
    ASSERT_TRUE(page->pendingUndo().has_value());
    EXPECT_EQ(page->pendingUndo()->name, u"Beta"_s);
    EXPECT_TRUE(model->removedEntries().contains(q(alpha))) << "the older timer changes nothing";
    // Closing by hand drops the entry of the removal on display, Beta's, just as running out of
    // time would.
    page->closeUndo();
    EXPECT_EQ(page->pendingUndo(), std::nullopt);
    EXPECT_FALSE(model->removedEntries().contains(q(beta)));
    const QString report = *page->report;
    page->performUninstall(alphaVerdict);  // forgotten by the probe: no profile, nothing removed
    // Read without settling: the refusal is reported by performUninstall() itself, not by
    // background work.
    EXPECT_NE(*page->report, report);
    // This moves time from 5 s to 10 s, past the 8 s at which Beta's timer was due. That late
    // timer must find nothing to close and bring nothing back.
    step(5s);
    EXPECT_EQ(page->pendingUndo(), std::nullopt);
}

TEST(ContentTexts, RestoredSentences)
{
    // With three items in total, 3 restored gives the sentence for a full return and anything less
    // gives the counts. The plural starts at 2, and 0 takes the singular, as French does.
    const struct {
        std::int64_t restored;
        QString expected;
    } cases[] = {
        {3, u"Outil est revenue, avec ses éléments."_s},
        {2, u"2 éléments sur 3 sont revenus ; le reste est encore dans la Corbeille."_s},
        {1, u"1 élément sur 3 est revenu ; le reste est encore dans la Corbeille."_s},
        {0, u"0 élément sur 3 est revenu ; le reste est encore dans la Corbeille."_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V5ApplicationsContent::restoredReport(u"Outil"_s, c.restored, 3), c.expected) << c.restored;
}

// The page on the offscreen window, light and dark: the sheet while measuring and once ready, the banner with and
// without its undo button, and the perspective following the detail level while the page keeps its state.
TEST_F(Content, ThePageDrawsItsSheetAndBannerWithoutWarnings)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    home.write("home/.cache/Alpha/blob", std::string(9000, 'c'));
    make();
    // The settings are stored in a temporary folder, so toggling the detail level neither reads
    // nor changes the user's own.
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        // A new harness for each appearance keeps the warnings of one pass apart from the other,
        // so a failure points to the appearance that caused it.
        QmlHarness qml;
        auto host = show(qml, shell, isDark);
        auto* window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_NE(window, nullptr);
        V5ApplicationsContent* shown = pageOf(host.get());
        ASSERT_NE(shown, nullptr);
        window->grabWindow();

        // The second pass finds the profile measured during the first, because the probe outlives
        // the window. Forgetting it brings back the measuring state in both passes.
        probe->forget(q(alpha), *model);
        shown->pendingUninstall = verdictOf(alpha);
        // `pendingUninstall` is a plain field, so assigning it tells nobody. Without this signal
        // the window would keep showing the state from before.
        emit shown->stateChanged();
        settle();
        window->grabWindow();
        EXPECT_NE(V5ControlTest::textItem(window->contentItem(), u"Mesure en cours…"_s), nullptr);
        QQuickItem* note = V5ControlTest::item(host.get(), u"measuringNote"_s);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());

        shown->scanProfile(q(alpha));
        settle();
        window->grabWindow();
        EXPECT_NE(V5ControlTest::textItem(window->contentItem(), u"Désinstaller Alpha"_s), nullptr);
        EXPECT_NE(V5ControlTest::textItem(window->contentItem(), u"· 1 emplacement"_s), nullptr);
        EXPECT_FALSE(note->isVisible());

        shown->cancelSheet();
        AppUninstallReceipt moved = AppUninstallReceipt::empty(q(alpha));
        // No file is moved here. A receipt with one move, marked reversible, is enough for the
        // banner to offer its undo button, and using the same path twice keeps it free of side
        // effects.
        moved.trash.moves = {{alpha, alpha}};
        moved.trash.reversible = true;
        shown->armUndo(moved, u"Alpha"_s);
        settle();
        window->grabWindow();
        QQuickItem* undoButton = V5ControlTest::item(host.get(), u"undoButton"_s);
        ASSERT_NE(undoButton, nullptr);
        EXPECT_TRUE(undoButton->isVisible());
        EXPECT_EQ(undoButton->property("text").toString(), u"Annuler · 5 s"_s);
        EXPECT_TRUE(QmlHarness::showsText(host.get(), shown->undoHeadline()));

        // An empty receipt replaces the banner's content while it is open, so the button checked
        // above has to hide again, not merely be absent from a new banner.
        shown->armUndo(AppUninstallReceipt::empty(q(alpha)), u"Alpha"_s);
        settle();
        window->grabWindow();
        EXPECT_FALSE(undoButton->isVisible()) << "nothing moved: Fermer only";
        click(host.get(), u"closeButton"_s);
        EXPECT_FALSE(shown->pendingUndo().has_value());

        // Swapping the detail level keeps every interface field.
        shown->search = u"alp"_s;
        shown->filter = V5ApplicationsPresentation::Filter::unused;
        shown->sort = V5ApplicationsPresentation::Sort::size;
        shown->setSelectedID(q(beta));
        // The first pass switches away from the starting level and the second switches back, so
        // both directions are covered.
        shell.setExpertMode(!shell.expertMode());
        settle();
        EXPECT_NE(
            V5ControlTest::item(host.get(), shell.expertMode() ? u"completePerspective"_s : u"essentialPerspective"_s),
            nullptr);
        // The same pointer shows that the page object itself survived the switch. The fields below
        // could otherwise match because they had been copied to a new one.
        EXPECT_EQ(pageOf(host.get()), shown);
        EXPECT_EQ(shown->search, u"alp"_s);
        EXPECT_EQ(shown->filter, V5ApplicationsPresentation::Filter::unused);
        EXPECT_EQ(shown->sort, V5ApplicationsPresentation::Sort::size);
        EXPECT_EQ(shown->selectedID(), q(beta));
        V5ControlTest::expectNoWarnings(qml);
        // The host is released while the harness still exists, and settling delivers what its
        // destruction queued before the next window is made.
        host.reset();
        settle();
    }
}

// Each showing of the page starts from the initial interface state; the models keep the list, the profiles and
// the update states. A page left with its undo window open lets go of the entry kept for that undo.
TEST_F(Content, EachShowingOfThePageStartsAfresh)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    make();
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    QmlHarness qml;
    auto host = show(qml, shell);
    // The guarded pointer turns null when the page is destroyed, so the check after the host is
    // reset can be made without touching freed memory.
    QPointer<V5ApplicationsContent> first = pageOf(host.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(asked.size(), 2u) << "showing the page starts the update sweep";
    first->scanProfile(q(alpha));
    settle();
    first->search = u"alp"_s;
    first->selectedFamily = V5FootprintFamily::caches;
    // Selecting Beta on a page that is showing also starts its measurement, and the second showing
    // looks for that profile in the probe.
    first->setSelectedID(q(beta));
    first->report = u"Alpha est revenue, avec ses éléments."_s;
    first->performUninstall(verdictOf(alpha));
    settle();
    ASSERT_TRUE(first->pendingUndo().has_value());
    ASSERT_TRUE(model->removedEntries().contains(q(alpha)));

    // The window closes while the undo is still on offer. No timer has run out, so it is the
    // page's own destruction that must release the entry the model keeps.
    host.reset();
    settle();
    EXPECT_TRUE(first.isNull()) << "the page goes with its view";
    EXPECT_FALSE(model->removedEntries().contains(q(alpha)));
    step(5s);  // the old window's timer finds no page

    host = show(qml, shell);
    V5ApplicationsContent* second = pageOf(host.get());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->search.isEmpty());
    EXPECT_EQ(second->selectedFamily, V5FootprintFamily::application);
    EXPECT_EQ(second->selectedID(), std::nullopt);
    EXPECT_EQ(second->report, std::nullopt);
    EXPECT_EQ(second->pendingUninstall, std::nullopt);
    EXPECT_EQ(second->pendingUndo(), std::nullopt);
    EXPECT_TRUE(probe->profiles().contains(q(beta))) << "the probe keeps what the first showing measured";
    EXPECT_FALSE(model->apps().empty());
    V5ControlTest::expectNoWarnings(qml);
}

// End to end on the window: the sheet's button puts the AppImage and its leftovers in the freedesktop Trash and
// shows the banner; its undo button brings everything back and the entry returns last; a second removal left
// alone closes after five seconds and the model forgets the entry kept for it.
TEST_F(Content, TheWindowRemovesUndoesAndLetsTheWindowRunOut)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    const fs::path prefs = home.write("home/.config/Alpha", "p");
    const fs::path caches = home.write("home/.cache/Alpha/blob", std::string(4000, 'c'));
    make();
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    QmlHarness qml;
    auto host = show(qml, shell);
    V5ApplicationsContent* shown = pageOf(host.get());
    ASSERT_NE(shown, nullptr);
    shown->scanProfile(q(alpha));
    settle();
    // This opens the sheet without going through the gesture that prepares a removal; the test is
    // about what happens from the sheet onwards. The signal is needed because the field does not
    // announce its own change.
    shown->pendingUninstall = verdictOf(alpha);
    emit shown->stateChanged();
    settle();
    QObject* popup = V5ControlTest::find(host.get(), u"uninstallSheet"_s);
    ASSERT_NE(popup, nullptr);
    // The sheet is looked up as an object and its items are reached through `contentItem`.
    // Searching for the button's text below that item keeps equal wording elsewhere on the page
    // from matching.
    auto* sheet = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(sheet, nullptr);
    QQuickItem* confirm = V5ControlTest::textItem(sheet, u"Désinstaller Alpha"_s);
    ASSERT_NE(confirm, nullptr);
    clickWhereItRests(confirm);

    EXPECT_FALSE(fs::exists(alpha));
    EXPECT_FALSE(fs::exists(prefs));
    // The cache folder as a whole has to be gone, not just the file in it, since the folder is the
    // unit that is moved to the Trash.
    EXPECT_FALSE(fs::exists(caches.parent_path()));
    // Settings and caches share their folder's name; the Trash keeps both under names of its own.
    EXPECT_THAT(trashed(), testing::UnorderedElementsAre("Alpha.AppImage", "Alpha", "Alpha.2"));
    ASSERT_TRUE(shown->isUndoShown());
    EXPECT_TRUE(V5ControlTest::item(host.get(), u"undoBanner"_s)->isVisible());
    step(2s);
    EXPECT_EQ(V5ControlTest::item(host.get(), u"undoButton"_s)->property("text").toString(), u"Annuler · 3 s"_s);

    click(host.get(), u"undoButton"_s);
    EXPECT_TRUE(fs::exists(alpha));
    EXPECT_TRUE(fs::exists(prefs));
    EXPECT_TRUE(fs::exists(caches));
    // The undo moves the items out of the Trash again; a copy left behind would still be listed
    // here.
    EXPECT_TRUE(trashed().empty());
    ASSERT_EQ(model->apps().size(), 2u);
    EXPECT_EQ(model->apps().back().path, q(alpha)) << "the entry returns last";
    EXPECT_EQ(shown->report, u"Alpha est revenue, avec ses éléments."_s);
    EXPECT_FALSE(shown->isUndoShown());

    shown->scanProfile(q(beta));
    settle();
    shown->pendingUninstall = verdictOf(beta);
    emit shown->stateChanged();
    settle();
    // The second removal is confirmed with the Return key, so both the mouse and the keyboard way
    // through the sheet are covered.
    QTest::keyClick(sheet->window(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(fs::exists(beta));
    ASSERT_TRUE(shown->isUndoShown());
    EXPECT_TRUE(model->removedEntries().contains(q(beta)));
    step(4999ms);
    EXPECT_TRUE(shown->isUndoShown());
    step(1ms);
    EXPECT_FALSE(shown->isUndoShown());
    EXPECT_FALSE(model->removedEntries().contains(q(beta)));
    // Running out of time ends the offer to undo but leaves the file in the Trash. Alpha is not
    // listed because its undo took it out.
    EXPECT_THAT(trashed(), testing::ElementsAre("Beta.AppImage"));
    V5ControlTest::expectNoWarnings(qml);
}

// --- inspector, footprint and gestures

TEST_F(Content, TheInspectorWaitsThenInvitesThenShowsTheSelectionAsMeasured)
{
    const fs::path alpha = image("Alpha");
    home.write("home/.local/share/Alpha/db", std::string(3000, 's'));
    make(false);
    EXPECT_EQ(page->inspectorForView().value(u"card"_s), u"loading"_s);
    page->appear();
    settle();
    EXPECT_EQ(page->inspectorForView().value(u"card"_s), u"empty"_s) << "nothing to decide, nothing selected";

    page->setSelectedID(q(alpha));
    // The selection has just asked for a measurement, and nothing is settled before the next read.
    // Forgetting the profile makes sure the inspector shows an application that is selected but
    // not measured.
    probe->forget(q(alpha), *model);  // not measured yet
    QVariantMap shown = page->inspectorForView();
    EXPECT_EQ(shown.value(u"card"_s), u"selected"_s);
    EXPECT_EQ(shown.value(u"name"_s), u"Alpha"_s);
    // Without a profile there is one layer, the application itself, and the note says that the
    // rest is being measured. Once measured, the note is empty and the support files appear as a
    // second layer.
    EXPECT_EQ(texts(shown.value(u"layers"_s).toList(), u"label"_s), QStringList{u"Application"_s});
    EXPECT_EQ(shown.value(u"note"_s), u"Mesure des données associées…"_s);
    const QVariantList facts = shown.value(u"facts"_s).toList();
    EXPECT_EQ(texts(facts, u"label"_s),
              (QStringList{u"Origine"_s, u"Identifiant"_s, u"Version"_s, u"Emplacement"_s, u"Dernière ouverture"_s}));
    EXPECT_EQ(texts(facts, u"value"_s)[0], u"Origine indéterminée"_s);
    EXPECT_EQ(texts(facts, u"value"_s)[3], q(home.home() / "Applications"));
    // The footprint shows no plate at all until the profile is complete, although the inspector
    // already lists the application's layer. After the scan there is one plate for each of the two
    // layers.
    EXPECT_EQ(page->footprintFor(q(alpha)).value(u"plates"_s).toList().size(), 0);

    page->scanProfile(q(alpha));
    settle();
    shown = page->inspectorForView();
    EXPECT_EQ(texts(shown.value(u"layers"_s).toList(), u"label"_s),
              (QStringList{u"Application"_s, u"Fichiers de support"_s}));
    EXPECT_EQ(shown.value(u"note"_s), QString());
    EXPECT_EQ(page->footprintFor(q(alpha)).value(u"plates"_s).toList().size(), 2);
    // An id that is not in the inventory gives empty maps instead of maps with default values, so
    // a caller can tell that there is nothing to show.
    EXPECT_TRUE(page->footprintFor(u"/gone/Nowhere.AppImage"_s).isEmpty());
    EXPECT_TRUE(page->actionsFor(u"/gone/Nowhere.AppImage"_s).isEmpty());
}

TEST_F(Content, PreparingClearsTheReportAsksTheProfileThenOpensTheSheet)
{
    const fs::path alpha = image("Alpha");
    make();
    page->appear();
    settle();
    page->report = u"Beta est revenue, avec ses éléments."_s;
    struct Seen {
        bool hasReport, isMeasuring, isOpen;
    };
    // Each change signal records what a listener would see at that moment. The final state alone
    // could not tell whether the old report went away before the sheet opened or together with it.
    std::vector<Seen> seen;
    QObject::connect(page.get(), &V5ApplicationsContent::stateChanged, page.get(), [&] {
        seen.push_back(
            {page->report.has_value(), !probe->profiles().contains(q(alpha)) && agentReads >= 0, page->isSheetOpen()});
    });
    page->prepareUninstall(q(alpha));
    // No event has been processed since the call, so at least two signals come from
    // prepareUninstall() itself: one after the report was cleared, and a later one with the sheet
    // open.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FALSE(seen.front().hasReport);
    EXPECT_FALSE(seen.front().isOpen) << "the report goes before the sheet opens";
    EXPECT_TRUE(seen.back().isOpen);
    EXPECT_EQ(page->pendingUninstall->row.id, q(alpha));
    settle();
    EXPECT_TRUE(probe->profiles().contains(q(alpha))) << "the profile the removal depends on was asked for";
    EXPECT_EQ(page->sheetForView().value(u"confirmLabel"_s), u"Désinstaller Alpha"_s);
}

TEST_F(Content, TheUninstallEntryWaitsWhileItsRemovalRuns)
{
    const fs::path alpha = image("Alpha");
    make();
    page->scanProfile(q(alpha));
    settle();
    EXPECT_EQ(page->actionsFor(q(alpha)).value(u"uninstallShown"_s), true);
    EXPECT_EQ(page->actionsFor(q(alpha)).value(u"uninstallEnabled"_s), true);
    EXPECT_EQ(page->actionsFor(q(alpha)).value(u"updateLine"_s), u"vérification…"_s);
    page->performUninstall(verdictOf(alpha));
    // Checked before settling, while the removal is still running. The id stays in `deletingIDs`
    // for that time, and the page must disable the entry so the same removal cannot be started
    // twice.
    ASSERT_TRUE(model->deletingIDs().contains(q(alpha)));
    EXPECT_EQ(page->actionsFor(q(alpha)).value(u"uninstallEnabled"_s), false);
    // Lets the removal finish while the objects it works on still exist.
    settle();
}

// The stack and readout: a click on a plate chooses its family, the chosen plate moves right unless Reduce Motion
// is on, and the attribution disclosure is closed again for the next application shown.
TEST_F(Content, PlatesChooseTheFamilyTheReadoutShows)
{
    const fs::path alpha = image("Alpha");
    const fs::path beta = image("Beta");
    home.write("home/.local/share/Alpha/db", std::string(3000, 's'));
    home.write("home/.cache/Alpha/blob", std::string(9000, 'c'));
    home.write("home/.local/share/Beta/db", std::string(3000, 's'));
    make();
    page->scanProfile(q(alpha));
    page->scanProfile(q(beta));
    settle();
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "motion");
        // The motion setting belongs to a shared instance, not to this page or window, so it is
        // put back after the loop for the tests that follow.
        V5MotionValues::instance()->setReduce(reduce);
        // The page is shared by both passes, so the family chosen by the click in the first pass
        // has to be reset, or the second click would change nothing.
        page->chooseFamily(u"application"_s);
        QmlHarness qml;
        auto host = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsFootprintHost.qml"),
            {{"page", QVariant::fromValue<QObject*>(page.get())}, {"appID", q(alpha)}});
        auto* window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        settle();
        click(host.get(), u"plate-caches"_s);
        EXPECT_EQ(page->selectedFamily, V5FootprintFamily::caches);
        // The item is looked up again on every call instead of being kept, so the reading stays
        // valid if the stack is rebuilt in between.
        const auto plateX = [&] {
            return V5ControlTest::item(host.get(), u"plate-caches"_s)->childItems().front()->x();
        };
        // This animation runs on the real clock, so the test waits for the resting position
        // instead of reading once. The chosen plate ends 10 to the right, or at 0 when motion is
        // reduced.
        ASSERT_TRUE(QTest::qWaitFor([&] { return plateX() == (reduce ? 0.0 : 10.0); }, 30'000)) << plateX();
        EXPECT_EQ(V5ControlTest::item(host.get(), u"readoutKicker"_s)->property("text"), u"Caches et reliquats"_s);

        QObject* disclosure = V5ControlTest::find(host.get(), u"attribution"_s);
        ASSERT_NE(disclosure, nullptr);
        QMetaObject::invokeMethod(disclosure, "toggle");
        EXPECT_TRUE(disclosure->property("isOpen").toBool());
        // The host stays and just the application changes. A disclosure left open would show here,
        // which a new window would hide.
        host->setProperty("appID", q(beta));
        settle();
        // Looked up again, because changing the application may have replaced the item.
        disclosure = V5ControlTest::find(host.get(), u"attribution"_s);
        ASSERT_NE(disclosure, nullptr);
        EXPECT_FALSE(disclosure->property("isOpen").toBool()) << "closed for each application";
        // Beta has no caches: the readout falls back to the application itself and no plate is outlined.
        EXPECT_EQ(V5ControlTest::item(host.get(), u"readoutKicker"_s)->property("text"), u"Application"_s);
        EXPECT_EQ(V5ControlTest::item(host.get(), u"plate-caches"_s), nullptr);
        V5ControlTest::expectNoWarnings(qml);
    }
    V5MotionValues::instance()->setReduce(false);
}

// "Révéler dans le gestionnaire de fichiers" hands the application's path to the desktop's file manager on the
// session bus; without one, its parent folder is opened.
TEST_F(Content, TheInspectorRevealsTheApplicationInTheFileManager)
{
    // A bus of the test's own keeps the reveal away from the session's real file manager, and lets
    // the test decide when one is present.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    const fs::path alpha = image("Alpha");
    make();
    QList<QUrl> opened;
    // The fallback records the folder and reports success instead of opening anything on the
    // desktop.
    FileReveal reveal(bus.connect(u"revealer"_s), [&](const QUrl& folder) {
        opened << folder;
        return true;
    });
    // Replaces the models made by make(), whose reveal merely records paths. It has to happen
    // before show(), because the window is given the `models` that exist at that moment.
    models = std::make_unique<V5ApplicationsModels>(V5ApplicationsModels::Setup{
        .model = model.get(),
        .probe = probe.get(),
        .clock = &clock,
        .home = q(home.home()),
        .connection = nullptr,
        .reveal = [&reveal](const QString& path) { reveal.reveal(path); },
    });
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    shell.setExpertMode(true);
    QmlHarness qml;
    auto host = show(qml, shell);
    V5ApplicationsContent* shown = pageOf(host.get());
    ASSERT_NE(shown, nullptr);
    shown->setSelectedID(q(alpha));
    settle();

    click(host.get(), u"revealButton"_s);
    // The call over the bus is answered asynchronously, so the fallback may come some time after
    // the click. Its target is the folder holding the application, not the application's file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000)) << "no file manager: the folder opens";
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(q(home.home() / "Applications"))});

    FakeFileManager fileManager;
    // The file manager joins the same bus on a second connection, after the first click. The
    // second click must notice it, so its absence may not have been remembered.
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    // Cleared so that the final check can tell whether the fallback was used again beside the file
    // manager.
    opened.clear();
    click(host.get(), u"revealButton"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 2000));
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{QUrl::fromLocalFile(q(alpha)).toString(QUrl::FullyEncoded)}});
    EXPECT_TRUE(opened.isEmpty());
    // The host is declared before the file manager and would outlive it at the end of the scope,
    // so it is released here by hand.
    host.reset();
    settle();
}

// The reveal is offered only where something on the desktop shows files; the application's other gestures stay.
TEST_F(Content, TheRevealIsOfferedOnlyWhereTheDesktopShowsFiles)
{
    const fs::path alpha = image("Alpha");
    make();
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    shell.setExpertMode(true);
    for (const DesktopReveals::Desktop& desktop : DesktopReveals::kDesktops) {
        SCOPED_TRACE(desktop.name);
        // The simulated desktop is in place before the window is built and stays for the whole
        // pass; the host is reset at the end of the pass, while it still exists.
        DesktopReveals::Offered offer(desktop);
        ASSERT_TRUE(offer.isReady());
        QmlHarness qml;
        auto host = show(qml, shell);
        V5ApplicationsContent* shown = pageOf(host.get());
        ASSERT_NE(shown, nullptr);
        shown->setSelectedID(q(alpha));
        settle();
        QQuickItem* reveal = V5ControlTest::item(host.get(), u"revealButton"_s);
        ASSERT_NE(reveal, nullptr);
        // The button is expected to exist on every desktop and to differ in visibility alone. The
        // prepare button serves as the control: it shows that the rest of the gestures were drawn.
        EXPECT_EQ(reveal->isVisible(), desktop.offered);
        QQuickItem* prepare = V5ControlTest::item(host.get(), u"prepareButton"_s);
        ASSERT_NE(prepare, nullptr);
        EXPECT_TRUE(prepare->isVisible());
        V5ControlTest::expectNoWarnings(qml);
        host.reset();
        settle();
    }
}

// The inspector and the footprint pieces drawn light and dark (and at scale 2 in the second run): loading, empty,
// a placeholder profile, a complete profile with its facts, report and gestures, and the stack and readout with
// each family chosen.
TEST_F(Content, TheInspectorAndFootprintDrawWithoutWarnings)
{
    const fs::path alpha = image("Alpha");
    home.write("home/.local/share/Alpha/db", std::string(3000, 's'));
    home.write("home/.cache/Alpha/blob", std::string(9000, 'c'));
    make(false);
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    V5ShellState shell{V5Destination::applications, defaults};
    shell.setExpertMode(true);
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        QmlHarness qml;
        // Not waiting leaves the load unfinished, so the loading card can be seen. That works in
        // the first pass only: the model keeps its list for the second, hence the condition below.
        auto host = show(qml, shell, isDark, false);
        auto* window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_NE(window, nullptr);
        V5ApplicationsContent* shown = pageOf(host.get());
        ASSERT_NE(shown, nullptr);
        if (!isDark) {
            // The first showing of the run: the list is not read yet.
            EXPECT_NE(V5ControlTest::item(host.get(), u"inspectorLoading"_s), nullptr);
            window->grabWindow();
        }
        settle();
        EXPECT_NE(V5ControlTest::item(host.get(), u"inspectorEmpty"_s), nullptr);
        window->grabWindow();

        shown->setSelectedID(q(alpha));
        settle();
        // Selecting and settling measured Alpha, so the profile is dropped again. The checks
        // follow without settling, so the view has to react to the probe's change directly.
        probe->forget(q(alpha), *model);  // as before its measurement
        EXPECT_TRUE(V5ControlTest::item(host.get(), u"inspectorMeasuring"_s)->isVisible());
        EXPECT_TRUE(QmlHarness::showsText(host.get(), u"Origine indéterminée"_s));
        window->grabWindow();

        shown->scanProfile(q(alpha));
        shown->report = u"Beta est revenue, avec ses éléments."_s;
        // The signal announces the report, which was written straight into its field.
        emit shown->stateChanged();
        settle();
        EXPECT_FALSE(V5ControlTest::item(host.get(), u"inspectorMeasuring"_s)->isVisible());
        EXPECT_TRUE(V5ControlTest::item(host.get(), u"inspectorReport"_s)->isVisible());
        EXPECT_TRUE(QmlHarness::showsText(host.get(), u"Caches et reliquats"_s));
        EXPECT_TRUE(QmlHarness::showsText(host.get(), u"Révéler dans le gestionnaire de fichiers"_s));
        EXPECT_TRUE(V5ControlTest::item(host.get(), u"prepareButton"_s)->isVisible());
        window->grabWindow();
        V5ControlTest::expectNoWarnings(qml);
        host.reset();
        settle();

        // This host is given the fixture's own page, not the one that went away with the window.
        // It can draw all the plates at once because the profile measured there is still in the
        // shared probe.
        auto stack = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsFootprintHost.qml"),
            {{"page", QVariant::fromValue<QObject*>(page.get())}, {"appID", q(alpha)}, {"isDark", isDark}});
        ASSERT_NE(qobject_cast<QQuickWindow*>(stack.get()), nullptr) << qml.errors().toStdString();
        for (const QString& family : {u"application"_s, u"support"_s, u"caches"_s}) {
            page->chooseFamily(family);
            settle();
            // Drawing each choice matters because a warning may appear only when a frame is
            // rendered, and the check after the loop looks for them.
            qobject_cast<QQuickWindow*>(stack.get())->grabWindow();
            QQuickItem* plate = V5ControlTest::item(stack.get(), u"plate-"_s + family);
            ASSERT_NE(plate, nullptr);
            EXPECT_TRUE(plate->property("plate").toMap().value(u"isSelected"_s).toBool()) << family.toStdString();
        }
        V5ControlTest::expectNoWarnings(qml);
        stack.reset();
        settle();
    }
}
