// The Applications page's two perspectives on the offscreen window, over the real inventory model fed from a
// fixture disk cache (AppImages under a throw-away home), the real probe over doubles and a manual clock: what each
// state draws, light and dark, wide and compact, and the gestures (rescan, row click, arrow keys, the way to the
// complete perspective, a runner-up's disclosure).

#include "V5ApplicationsContent.h"
#include "InstalledApplications.h"
#include "ListRowsCut.h"

#include "V5ControlViewsSupport.h"
#include "Applications/ApplicationsLocalScan.h"
#include "Defaults/Defaults.h"
#include "Design/AppIconResolver.h"
#include "Design/V5/State/V5ShellState.h"
#include "ManualClock.h"
#include "SteppedAnimations.h"
#include "Storage/StorageBackgroundTasks.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using V5ControlTest::item;

namespace {

// decodeName turns the bytes of the path into text with the encoding used for file names, so
// accented names such as "Récente 1" come out whole.
QString q(const fs::path& path) { return QFile::decodeName(path.c_str()); }

// Holds the local scan until the test opens it, so a load stays under way as long as the test needs.
class Gate {
public:
    void close()
    {
        std::scoped_lock lock(m_mutex);
        m_open = false;
    }
    void open()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_open = true;
        }
        // Notified after the lock is released, so a woken thread does not run straight into a
        // mutex that is still held.
        m_changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wake-ups and also a gate opened before the wait began; in
        // that case the call returns at once.
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Lets settle() find out whether waiting for the scan can end at all.
    bool isOpen()
    {
        std::scoped_lock lock(m_mutex);
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Open from the start, so a test that does not care about timing is not held up.
    bool m_open = true;
};

struct App {
    std::string name;
    int days;  // since the last use: 60 and more is unused, 0 to 2 recent
    // Used for the recent applications, for which make() gives no size: 20 MB, far below the
    // dormant ones.
    std::int64_t size = 20'000'000;
};

// A test calls make() first, which writes the cache and builds the models, then show(), which
// hands them to the QML host. Setting expert mode before show() decides which perspective is drawn
// first. Members hold raw pointers to one another, so both the declaration order and the
// destructor's order matter.
class Perspectives : public testing::Test {
protected:
    // `settings` is declared before `defaults`, so the temporary folder exists when its path is
    // passed on here.
    Perspectives() : defaults(Defaults::kStandardSuite, settings.path().toStdString())
    {
        // Icon lookups get doubles that find no icon and no running application, so the drawing
        // does not depend on the machine's icon theme. Only the existence check looks at the real
        // disk.
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
        // Created here so that the folder is present even when make() lists no application.
        fs::create_directories(home.home() / "Applications");
    }
    ~Perspectives() override
    {
        // Opened first: a scan still held in pass() could not end, and settle() skips waiting for
        // the scan while the gate is closed.
        gate.open();
        // The QML objects go before the models they point to. `window` and `page` point into what
        // is destroyed here, so they are cleared before settle(), which would otherwise grab a
        // deleted window.
        host.reset();
        window = nullptr;
        page = nullptr;
        settle();
        // The models hold raw pointers to the probe and the model, so they are destroyed before
        // both.
        models.reset();
        probe.reset();
        model.reset();
        settle();
    }

    // `unused` applications unused for 90 days and more (largest first), then `recent` opened today and
    // yesterday; the inventory comes from a fresh disk cache, so showing the page reads nothing else.
    void make(int unused, int recent)
    {
        // The order of this list is the order of `listed`, hence of id(): the dormant applications
        // come first, from index 0, and the recent ones start at index `unused`.
        std::vector<App> apps;
        // Each one has a day more and 10 MB less than the one before: "Dormante 1" has 90 days and
        // 900 MB, "Dormante 2" has 91 days and 890 MB. With thirty the last still weighs 610 MB.
        for (int i = 0; i < unused; ++i)
            apps.push_back({"Dormante " + std::to_string(i + 1), 90 + i, 900'000'000 - i * 10'000'000});
        // Alternates 0 and 1 day, so however many there are, they all stay within the recent
        // range.
        for (int i = 0; i < recent; ++i) apps.push_back({"Récente " + std::to_string(i + 1), i % 2});
        nlohmann::json items = nlohmann::json::array();
        for (const App& app : apps) {
            const fs::path path = installed.appImage(app.name);
            listed.push_back(path);
            // The last use is counted from the clock's reference date while the envelope's
            // timestamp below is in Unix time; the two must not be mixed up. A day is 86 400
            // seconds.
            items.push_back({{"name", app.name},
                             {"bundleID", "org.example.app" + std::to_string(listed.size())},
                             {"path", path.string()},
                             {"size", app.size},
                             {"version", "2.1"},
                             {"lastUsed", clock.wallNow().secondsSinceReference() - app.days * 86'400.0}});
        }
        // Without applications no cache is written, so the first showing has to scan. With the
        // gate closed that gives the "not yet scanned" state; with it open, a finished scan that
        // found nothing.
        if (!apps.empty()) {
            // Stamped with the manual clock's present time, which makes the cache fresh for a
            // model that reads the same clock.
            nlohmann::json envelope = {{"timestamp", clock.wallNow().toUnix()}, {"payload", {{"items", items}}}};
            // The helper takes a path relative to the home's root, so the absolute cache path is
            // shortened first.
            home.write((cacheFolder() / "applications-v1.json").lexically_relative(home.root()), envelope.dump());
        }
        model = std::make_unique<ApplicationsViewModel>(ApplicationsViewModel::Setup{
            .cache = DiskCache::Store::open(cacheFolder(), clock),
            .clock = &clock,
            .scanApplications =
                [this] {
                    // Counted before the gate, so a held scan is already included. The tests read
                    // the number once settle() has returned with the gate open.
                    ++scans;
                    gate.pass();
                    return installed.scan();
                },
            .home = home.home(),
            .fetchApps = {},
            .removal = {},
        });
        // Startup items and signatures come from doubles that answer at once. Update checks are
        // kept unanswered instead, so the sweep stays under way until a test calls answerAll().
        probe = std::make_unique<V5ApplicationsProbe>(V5ApplicationsProbe::Setup{
            .clock = &clock,
            .leftovers = {.home = q(home.home()),
                          .agents = [](const QString&, const QString&) { return std::vector<StartupItem>{}; }},
            .userAgents = [] { return std::vector<StartupItem>{}; },
            .signature = [](const QString&) { return CodeSignatureService::Verdict::unknown(); },
            .checkUpdate =
                [this](const QString& path, const QString&, AppUpdate::Completion done) {
                    // The same mutex is taken by answerAll() when it empties the list.
                    std::scoped_lock lock(mutex);
                    pending.emplace_back(path, std::move(done));
                },
        });
        // Takes plain pointers, so the model and the probe built above have to outlive it.
        models = std::make_unique<V5ApplicationsModels>(V5ApplicationsModels::Setup{
            .model = model.get(), .probe = probe.get(), .clock = &clock, .home = q(home.home())});
    }
    // make() writes its file here and the store is opened on the same folder; the two must agree
    // or the model would find no cache.
    fs::path cacheFolder() const { return home.cacheHome() / "com.orvanel.app"; }

    void show(int width, bool isDark = false)
    {
        host = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsHost.qml"),
            {{"models", QVariant::fromValue<QObject*>(models.get())},
             {"shell", QVariant::fromValue<QObject*>(&shell)},
             {"isDark", isDark},
             {"width", width}});
        window = qobject_cast<QQuickWindow*>(host.get());
        // When the file fails to load the cast yields null and the QML errors are printed. ASSERT
        // leaves only this function, so the calling test goes on after it.
        ASSERT_NE(window, nullptr) << qml.errors().toStdString();
        // The view makes a page of its own, which goes with it.
        page = named(u"applications"_s)->property("page").value<V5ApplicationsContent*>();
        ASSERT_NE(page, nullptr);
        settle();
    }
    // Every update check answered "up to date": the progress block goes.
    void answerAll()
    {
        // The completions are taken out under the lock and called without it. One that starts
        // another check would come back to checkUpdate and lock the same mutex, which is not
        // recursive. Such a new check stays in `pending` for the next call.
        std::vector<std::pair<QString, AppUpdate::Completion>> due;
        {
            std::scoped_lock lock(mutex);
            due.swap(pending);
        }
        for (auto& [path, done] : due) done(AppUpdate::State::upToDate());
        settle();
    }
    void settle()
    {
        // Handling events can start background work, and its end can post new events, so the two
        // alternate for a fixed number of rounds instead of one.
        for (int round = 0; round < 8; ++round) {
            QCoreApplication::processEvents();
            // With the gate closed the scan cannot finish and this wait would not return.
            if (gate.isOpen()) ApplicationsLocalScan::waitForIdle();
            StorageBackgroundTasks::waitForIdle();
        }
        QCoreApplication::processEvents();
        // Grabbing renders a frame, which makes Qt Quick do its pending layout, so positions read
        // afterwards are up to date.
        if (window) window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(host.get(), name); }
    // False for an item that does not exist as well as for a hidden one. isVisible also takes the
    // parents into account, so an item within a hidden block counts as hidden.
    bool visible(const QString& name) const
    {
        QQuickItem* found = named(name);
        return found && found->isVisible();
    }
    // Uses `window` directly, so it can be called only after a successful show().
    bool shows(const QString& text) const
    {
        QQuickItem* found = V5ControlTest::textItem(window->contentItem(), text);
        return found && found->isVisible();
    }
    // Sends a real mouse press and release at the item's centre, so a disabled or covered item
    // reacts as it would for a user.
    void click(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, V5ControlTest::centreOf(target));
        settle();
    }
    // The position is the one in make(): after make(3, 2), id(0) to id(2) are dormant and id(3) is
    // the first recent one. An index past the end throws.
    QString id(int index) const { return q(listed.at(static_cast<std::size_t>(index))); }

    TempHome home;
    InstalledApplications installed{home};
    ManualClock clock;
    QTemporaryDir settings;
    Defaults defaults;
    V5ShellState shell{V5Destination::applications, defaults};
    // The scan callback goes through this gate, so it has to exist as long as a scan can run.
    Gate gate;
    std::vector<fs::path> listed;
    int scans = 0;
    std::mutex mutex;
    // Path and completion of each update check not yet answered.
    std::vector<std::pair<QString, AppUpdate::Completion>> pending;
    std::unique_ptr<ApplicationsViewModel> model;
    std::unique_ptr<V5ApplicationsProbe> probe;
    std::unique_ptr<V5ApplicationsModels> models;
    V5ApplicationsContent* page = nullptr;  // the shown view's
    QmlHarness qml;
    // Owns the window and all that it contains; declared after `qml`, so it is destroyed before
    // it.
    std::unique_ptr<QObject> host;
    // The same object as `host`, seen as a window and not owned; null whenever nothing is shown.
    QQuickWindow* window = nullptr;
};

// --- render

enum class State { unscanned, nothingToDecide, sixToDecide };

struct RenderCase {
    const char* name;
    State state;
    // True draws the complete perspective, by way of the shell's expert mode.
    bool complete;
    int width;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class PerspectiveRender : public Perspectives, public testing::WithParamInterface<RenderCase> {};

TEST_P(PerspectiveRender, LightAndDarkWithoutWarnings)
{
    const RenderCase& c = GetParam();
    if (c.state == State::unscanned) {
        // Closed before the page is shown, so that the load started by the first showing is still
        // running when the checks are made.
        gate.close();
        make(0, 0);
    } else {
        // Three recent applications in both states give the totals checked below: 0 + 3 = 3 and 6
        // + 3 = 9.
        make(c.state == State::sixToDecide ? 6 : 0, 3);
    }
    shell.setExpertMode(c.complete);
    // Both themes use the same models; only the host is made anew for each pass.
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        show(c.width, isDark);
        if (c.state == State::nothingToDecide) answerAll();
        if (c.state == State::sixToDecide) {
            clock.advance(V5ApplicationsProbe::kProgressDelay);  // the sweep shows its progress after a while
            settle();
        }
        const QImage image = V5ControlTest::grab(window);
        // A picture for review in ORVANEL_SHOTS_DIR, when it is set.
        if (const char* folder = std::getenv("ORVANEL_SHOTS_DIR"))
            QmlHarness::writePng(image,
                                 fs::path(folder) / (std::string(c.name) + (isDark ? "-dark.png" : "-light.png")));
        // The picture is in physical pixels, so the logical width is multiplied by the device's
        // ratio, which may be fractional, and rounded.
        EXPECT_EQ(image.width(), qRound(c.width * window->devicePixelRatio()));
        // The same threshold as in the layout rules: 860 available plus 64 of margins.
        const bool wide = c.width >= 924;
        if (c.complete) {
            ASSERT_TRUE(visible(u"completePerspective"_s));
            EXPECT_EQ(named(wide ? u"completeWide"_s : u"completeCompact"_s) != nullptr, true);
            if (wide) {
                // Search, filters and sort share one row: the search field gives up room before anything overlaps.
                QQuickItem* search = named(u"search"_s);
                QQuickItem* filters = named(u"filterBar"_s);
                QQuickItem* sort = named(u"sortMenu"_s);
                ASSERT_TRUE(search && filters && sort);
                // The three items may have different parents, so their edges are compared in scene
                // coordinates. Edges that touch are accepted.
                const auto left = [](QQuickItem* i) { return i->mapToScene({0, 0}).x(); };
                const auto right = [](QQuickItem* i) { return i->mapToScene({i->width(), 0}).x(); };
                EXPECT_LE(right(search), left(filters));
                EXPECT_LE(right(filters), left(sort));
            }
            EXPECT_TRUE(shows(u"Toutes les applications, dans un seul registre"_s));
            switch (c.state) {
            case State::unscanned:
                EXPECT_TRUE(shows(u"Inventaire des applications installées."_s));
                EXPECT_TRUE(shows(u"0 sur 0"_s));
                EXPECT_FALSE(named(u"rescan"_s)->isEnabled()) << "the first load is under way";
                break;
            case State::nothingToDecide:
                EXPECT_TRUE(shows(u"3 sur 3"_s));
                EXPECT_FALSE(visible(u"updateProgress"_s));
                EXPECT_TRUE(visible(u"registryList"_s));
                break;
            case State::sixToDecide:
                EXPECT_TRUE(shows(u"9 sur 9"_s));
                EXPECT_TRUE(visible(u"updateProgress"_s));
                EXPECT_TRUE(shows(u"Vérification des mises à jour"_s));
                EXPECT_TRUE(shows(u"Dormante 1"_s));
                break;
            }
        } else {
            ASSERT_TRUE(visible(u"essentialPerspective"_s));
            EXPECT_TRUE(visible(wide ? u"wideArrangement"_s : u"compactArrangement"_s));
            EXPECT_TRUE(shows(u"Ces applications ne sont jamais proposées au retrait tant qu’elles servent."_s));
            switch (c.state) {
            case State::unscanned:
                EXPECT_TRUE(shows(u"Orvanel mesure chaque application installée sur cet ordinateur."_s));
                EXPECT_TRUE(shows(u"Classement des applications par ce qu’elles coûtent."_s));
                EXPECT_TRUE(shows(u"Lecture des dernières ouvertures."_s));
                EXPECT_TRUE(shows(u"Inventaire"_s));
                EXPECT_TRUE(shows(u"Rien d’autre à décider"_s));
                EXPECT_FALSE(visible(u"wholeInventory"_s));
                // Read from its own item, as a bare digit could also stand elsewhere on the page.
                EXPECT_EQ(named(u"recentCount"_s)->property("text").toString(), u"0"_s);
                break;
            case State::nothingToDecide:
                EXPECT_TRUE(shows(u"Aucune application dormante ni volumineuse. Orvanel reprendra l’inventaire au "
                                  u"prochain lancement."_s));
                EXPECT_TRUE(shows(u"Aucune application ne demande de décision."_s));
                EXPECT_EQ(named(u"recentCount"_s)->property("text").toString(), u"3"_s);
                EXPECT_TRUE(visible(u"recentGrid"_s));
                break;
            case State::sixToDecide:
                EXPECT_TRUE(shows(u"À examiner en priorité"_s));
                EXPECT_TRUE(shows(u"4 autres applications"_s));
                EXPECT_TRUE(visible(u"wholeInventory"_s));
                EXPECT_TRUE(visible(u"priorityBody"_s));
                EXPECT_NE(V5ControlTest::item(named(u"priorityBody"_s), u"identityPanel"_s), nullptr)
                    << "the first application's footprint stack";
                // i is the number in the name while id() counts from 0, so i = 2 looks up id(1),
                // "Dormante 2". "Dormante 1" is absent from the rows because it fills the priority
                // card.
                for (int i = 2; i <= 5; ++i) EXPECT_TRUE(visible(u"runnerUp-"_s + id(i - 1))) << i;
                EXPECT_EQ(named(u"runnerUp-"_s + id(5)), nullptr) << "the sixth waits in the complete perspective";
                break;
            }
        }
        V5ControlTest::expectNoWarnings(qml);
        // The host is destroyed before the next theme is shown, and the pointers into it are
        // cleared so that settle() does not touch the old window.
        host.reset();
        window = nullptr;
        page = nullptr;
        settle();
    }
}

// Three states, two perspectives and two arrangements make twelve cases, each drawn in both
// themes. 1000 and 900 lie on either side of the 924 threshold. The names also become the file
// names of the saved pictures.
constexpr RenderCase kRenders[] = {
    {"essential_unscanned_wide", State::unscanned, false, 1000},
    {"essential_unscanned_compact", State::unscanned, false, 900},
    {"essential_nothing_wide", State::nothingToDecide, false, 1000},
    {"essential_nothing_compact", State::nothingToDecide, false, 900},
    {"essential_six_wide", State::sixToDecide, false, 1000},
    {"essential_six_compact", State::sixToDecide, false, 900},
    {"complete_unscanned_wide", State::unscanned, true, 1000},
    {"complete_unscanned_compact", State::unscanned, true, 900},
    {"complete_nothing_wide", State::nothingToDecide, true, 924},  // the narrowest wide layout
    {"complete_nothing_compact", State::nothingToDecide, true, 900},
    {"complete_six_wide", State::sixToDecide, true, 1000},
    {"complete_six_compact", State::sixToDecide, true, 900},
};
INSTANTIATE_TEST_SUITE_P(Applications, PerspectiveRender, testing::ValuesIn(kRenders),
                         [](const auto& info) { return std::string(info.param.name); });

// --- gestures

TEST_F(Perspectives, RescanIsDisabledWhileALoadRunsThenReloadsFully)
{
    make(2, 1);
    shell.setExpertMode(true);
    show(1000);
    EXPECT_EQ(scans, 0) << "a fresh cache needs no load at first";
    // Closed before the click, so the reload starts but cannot end while the disabled button is
    // checked.
    gate.close();
    click(u"rescan"_s);
    EXPECT_TRUE(model->isLoading());
    EXPECT_FALSE(named(u"rescan"_s)->isEnabled());
    // This press lands on a button that is already disabled; a second scan would bring the count
    // below to 2.
    click(u"rescan"_s);
    gate.open();
    // The gate is open again, so settle() now waits for the scan and delivers its result.
    settle();
    EXPECT_EQ(scans, 1) << "the second press did nothing";
    EXPECT_FALSE(model->isLoading());
    EXPECT_TRUE(named(u"rescan"_s)->isEnabled());
}

TEST_F(Perspectives, ARowClickSelectsAndProfilesOnly)
{
    make(3, 2);
    shell.setExpertMode(true);
    show(1000);
    page->search = u"é"_s;  // keeps the two recent ones
    // `search` is a plain field, and writing to it tells nobody; the signal makes the view read
    // the state again.
    emit page->stateChanged();
    settle();
    // Index 3 is the first recent application, after the three dormant ones that the search hides.
    const QString chosen = id(3);
    EXPECT_EQ(probe->profiles().count(chosen), 0U);
    click(u"registryRow-"_s + chosen);
    EXPECT_EQ(page->selectedID(), chosen);
    EXPECT_EQ(probe->profiles().count(chosen), 1U) << "the frame profiles the selection";
    // From here on the checks show what the click left alone: no uninstall was prepared, and the
    // search, the filter and the perspective are as before.
    EXPECT_FALSE(page->pendingUninstall.has_value());
    EXPECT_EQ(page->search, u"é"_s);
    EXPECT_EQ(page->filter, V5ApplicationsPresentation::Filter::all);
    EXPECT_TRUE(shell.expertMode());
    EXPECT_TRUE(named(u"registryRow-"_s + chosen)->property("isSelected").toBool());
}

// Thirty rows in a list of about eight: the arrows walk down from no selection, and the selected row ends centred,
// after the animation or at once under Reduce Motion.
class ArrowKeys : public Perspectives, public testing::WithParamInterface<bool> {};

TEST_P(ArrowKeys, WithFocusSelectAndCentreTheRow)
{
    const bool reduce = GetParam();
    make(30, 0);
    shell.setExpertMode(true);
    V5ControlTest::MotionSetting motion(reduce);
    // Stepped time is needed only when something moves. Under Reduce Motion the optional stays
    // empty and the centring is checked without any step.
    std::optional<SteppedAnimations> animations;
    if (!reduce) animations.emplace();
    show(1000);
    QQuickItem* list = named(u"registryList"_s);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(visible(u"focusRing"_s));
    list->forceActiveFocus();
    settle();
    EXPECT_TRUE(page->listeFocalisee);
    EXPECT_TRUE(visible(u"focusRing"_s));

    QTest::keyClick(window, Qt::Key_Down);
    settle();
    EXPECT_EQ(page->selectedID(), id(0)) << "no selection: down selects the first row";
    // Fourteen more presses from row 0 lead to row 14, well past the eight or so rows in view, so
    // the list has to scroll.
    for (int i = 0; i < 14; ++i) QTest::keyClick(window, Qt::Key_Down);
    // Left must change nothing; the selection checked next is still row 14.
    QTest::keyClick(window, Qt::Key_Left);
    settle();
    EXPECT_EQ(page->selectedID(), id(14));
    if (animations) {
        animations->step(40);
        animations->step(400);
        settle();
    }
    QQuickItem* row = named(u"registryRow-"_s + id(14));
    ASSERT_NE(row, nullptr);
    // The middle of the row, expressed in the list's own coordinates, is compared with half of the
    // list's visible height, with one point of tolerance for rounding.
    const QPointF centre = row->mapToItem(list, QPointF(0, row->height() / 2));
    EXPECT_NEAR(centre.y(), list->height() / 2, 1.0);

    QTest::keyClick(window, Qt::Key_Up);
    settle();
    EXPECT_EQ(page->selectedID(), id(13));
    // Every animation ends before the stepped clock goes away. (Qt's animation timer may warn about its driver
    // here, after the stepped one came and went; the render tests check the views' own warnings.)
    if (animations) animations->step(10'000);
}
INSTANTIATE_TEST_SUITE_P(Applications, ArrowKeys, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "reduced" : "animated"); });

// The page at the window's least size (992 x 522 once the shell's bars and collapsed sidebar are taken), thirty
// applications: the registry reaches 32 above the page's foot and its list shows whole rows, at rest and scrolled to
// its end; the inspector stops 86 higher, where the assistant's button has the corner.
TEST_F(Perspectives, AtTheLeastSizeTheRegistryReachesTheFootAndCutsNoRow)
{
    make(30, 0);
    shell.setExpertMode(true);
    show(992);
    // show() sets only the width, so the height follows here and needs a new settle() before
    // positions are read.
    window->setHeight(522);
    settle();
    ASSERT_TRUE(named(u"completeWide"_s));
    const auto inScene = [](QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
    // 522 - 32 puts the registry's foot at 490, and the inspector's, 86 higher, at 404.
    EXPECT_DOUBLE_EQ(inScene(named(u"registry"_s)).bottom(), 522 - 32);
    EXPECT_DOUBLE_EQ(inScene(named(u"inspectorSlot"_s)).bottom(), 522 - 32 - 86);
    QQuickItem* list = named(u"registryList"_s);
    ASSERT_NE(list, nullptr);
    // Makes sure the list really scrolls; if all thirty rows fitted, the next check would pass
    // without proving anything.
    EXPECT_GT(list->property("contentHeight").toDouble(), list->height());
    EXPECT_EQ(rowsCutByTheEdge(list), 0);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    // Shows that the list did move, so the second count is made at a different position from the
    // first.
    EXPECT_GT(list->property("contentY").toDouble(), 0);
    EXPECT_EQ(rowsCutByTheEdge(list), 0);
    V5ControlTest::expectNoWarnings(qml);
}

TEST_F(Perspectives, TheMoveAnimatesOnTheStandardCurve)
{
    make(30, 0);
    shell.setExpertMode(true);
    V5ControlTest::MotionSetting motion(false);
    SteppedAnimations animations;
    show(1000);
    QQuickItem* list = named(u"registryList"_s);
    ASSERT_NE(list, nullptr);
    list->forceActiveFocus();
    // Starting from row 0, the twenty presses below lead to row 20, far enough to need scrolling.
    page->setSelectedID(id(0));
    settle();
    for (int i = 0; i < 20; ++i) QTest::keyClick(window, Qt::Key_Down);
    QCoreApplication::processEvents();
    const double start = list->property("contentY").toDouble();
    animations.step(75);
    const double halfway = list->property("contentY").toDouble();
    // 75 + 200 goes beyond the animation's end, so the position read next is the final one.
    animations.step(200);
    const double end = list->property("contentY").toDouble();
    EXPECT_LT(start, halfway);
    EXPECT_LT(halfway, end);
    // The curve rises fast: past 80 % of the way at half the time.
    EXPECT_GT((halfway - start) / (end - start), 0.8);
    // Finishes whatever is still running before `animations` is destroyed at the end of the test.
    animations.step(10'000);
}

TEST_F(Perspectives, TheReportShowsBetweenTheHeaderAndTheEmptyText)
{
    // With no dormant application the card shows its empty text, which the report has to stand
    // above.
    make(0, 2);
    show(1000);
    answerAll();
    EXPECT_FALSE(visible(u"signatureReport"_s));
    page->report = u"Outil est dans la Corbeille, avec les éléments listés. La Corbeille se vide depuis Stockage."_s;
    emit page->stateChanged();
    settle();
    QQuickItem* report = named(u"signatureReport"_s);
    QQuickItem* headline = named(u"signatureHeadline"_s);
    QQuickItem* empty = named(u"signatureEmpty"_s);
    ASSERT_TRUE(report && headline && empty);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->property("text").toString(), *page->report);
    const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
    // Strictly below the headline's lower edge, so the two neither touch nor overlap; the next
    // line asks the same between the report and the empty text.
    EXPECT_GT(top(report), top(headline) + headline->height());
    EXPECT_GT(top(empty), top(report) + report->height());
    V5ControlTest::expectNoWarnings(qml);
}

// The filter bar's labels as drawn.
QStringList filterLabels(QObject* bar)
{
    QStringList labels;
    // The options are a list of maps, each with a "label" entry. A missing entry would give an
    // empty string and fail the comparison. The bar must not be null.
    for (const QVariant& option : bar->property("options").toList())
        labels.append(option.toMap()[u"label"_s].toString());
    return labels;
}

TEST_F(Perspectives, TypingASearchRecountsTheFiltersChoosingOneDoesNot)
{
    make(2, 3);
    shell.setExpertMode(true);
    show(1000);
    QQuickItem* bar = named(u"filterBar"_s);
    ASSERT_NE(bar, nullptr);
    // The two dormant applications count under both "À examiner" and "Inutilisées", and the three
    // recent ones only under "Toutes".
    const QStringList all{u"Toutes 5"_s, u"À examiner 2"_s, u"Inutilisées 2"_s, u"Mises à jour 0"_s};
    EXPECT_EQ(filterLabels(bar), all);
    QQuickItem* unused = V5ControlTest::textItem(bar, u"Inutilisées 2"_s);
    ASSERT_NE(unused, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, V5ControlTest::centreOf(unused));
    settle();
    EXPECT_EQ(page->filter, V5ApplicationsPresentation::Filter::unused);
    EXPECT_EQ(filterLabels(bar), all);
    // The register's own count does follow the filter, unlike the labels: two rows of five.
    EXPECT_TRUE(shows(u"2 sur 5"_s));

    QQuickItem* search = named(u"search"_s);
    ASSERT_NE(search, nullptr);
    // The text goes through the field's textRequested, not through the page's field, so the path
    // from the search field to the counts is part of the test.
    QMetaObject::invokeMethod(search, "textRequested", Q_ARG(QString, u"récente"_s));
    settle();
    // The search matches the three recent names while the "unused" filter is still set. The labels
    // count the three, but no row passes both conditions, hence the empty body and "0 sur 5".
    EXPECT_EQ(filterLabels(bar),
              (QStringList{u"Toutes 3"_s, u"À examiner 0"_s, u"Inutilisées 0"_s, u"Mises à jour 0"_s}));
    EXPECT_TRUE(visible(u"registryEmpty"_s));
    EXPECT_TRUE(shows(u"Aucune application ne correspond"_s));
    EXPECT_TRUE(shows(u"0 sur 5"_s));
    V5ControlTest::expectNoWarnings(qml);
}

// A scan that found no application at all: neither perspective blames a filter or a search that are not set, nor
// calls the inventory reviewed; the hint comes back only once a filter or a search hides something.
TEST_F(Perspectives, AnEmptyInventorySaysNothingWasFoundAndNeverBlamesTheFilter)
{
    // No cache is written and the gate is open, so the showing starts a scan that settle() sees
    // through to its empty result.
    make(0, 0);
    show(700);
    EXPECT_TRUE(shows(u"Aucune application trouvée"_s));
    EXPECT_TRUE(shows(u"L’inventaire ne trouve aucune application installée sur cet ordinateur."_s));
    EXPECT_FALSE(shows(u"Rien à examiner"_s));

    // Switches the perspective in the view that is already shown; the window is not made again.
    shell.setExpertMode(true);
    settle();
    ASSERT_TRUE(visible(u"registryEmpty"_s));
    EXPECT_TRUE(shows(u"Aucune application trouvée"_s));
    EXPECT_FALSE(shows(u"Changez de filtre ou effacez la recherche."_s));
    EXPECT_TRUE(shows(u"0 sur 0"_s));

    page->search = u"  \t"_s;  // spaces and tabs search nothing
    emit page->stateChanged();
    settle();
    EXPECT_FALSE(shows(u"Changez de filtre ou effacez la recherche."_s));
    page->search = u"calc"_s;
    emit page->stateChanged();
    settle();
    EXPECT_TRUE(shows(u"Aucune application ne correspond"_s));
    EXPECT_TRUE(shows(u"Changez de filtre ou effacez la recherche."_s));
    // The search is cleared before the filter is set, so the hint checked next can come from the
    // filter alone.
    page->search.clear();
    page->filter = V5ApplicationsPresentation::Filter::update;
    emit page->stateChanged();
    settle();
    EXPECT_TRUE(shows(u"Changez de filtre ou effacez la recherche."_s));
    V5ControlTest::expectNoWarnings(qml);
}

// With the assistant open, Escape belongs to the uninstall sheet while it shows: it cancels the sheet and leaves
// the assistant open; once the sheet is gone, Escape closes the assistant again.
TEST_F(Perspectives, EscapeCancelsTheUninstallSheetBeforeItClosesTheAssistant)
{
    const V5ControlTest::MotionSetting reduced(true);  // the panel is there at once, its field focused
    make(2, 0);
    // show() is not used because this test needs another host file, one in which the assistant can
    // be open beside the page.
    host = qml.create(
        QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsShellHost.qml"),
        {{"models", QVariant::fromValue<QObject*>(models.get())}, {"shell", QVariant::fromValue<QObject*>(&shell)}});
    window = qobject_cast<QQuickWindow*>(host.get());
    ASSERT_NE(window, nullptr) << qml.errors().toStdString();
    // Keyboard focus needs an exposed window; without this wait the field might not get it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    page = named(u"applications"_s)->property("page").value<V5ApplicationsContent*>();
    ASSERT_NE(page, nullptr);
    settle();
    shell.openAssistant();
    settle();
    // The field may not exist yet when polling starts, so each round looks it up again and tests
    // for null. It gives up after two seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return named(u"questionField"_s) && named(u"questionField"_s)->hasActiveFocus(); }, 2000));
    page->prepareUninstall(id(0));
    settle();
    ASSERT_TRUE(page->isSheetOpen());
    EXPECT_TRUE(shell.isPageSheetOpen()) << "the shell knows Escape is not its own";

    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(page->isSheetOpen()) << "the sheet took the key";
    EXPECT_TRUE(shell.isAssistantOpen()) << "the assistant stayed open";
    // The shell's flag has to fall with the sheet, otherwise the next Escape would still be left
    // to a sheet that is gone.
    EXPECT_FALSE(shell.isPageSheetOpen());

    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(shell.isAssistantOpen());
    V5ControlTest::expectNoWarnings(qml);
}

TEST_F(Perspectives, WholeInventorySwitchesToTheCompleteOneAndStoresIt)
{
    make(6, 1);
    show(1000);
    page->search = u"Dormante"_s;
    // The search and the selection live on the page and not in either perspective, which is why
    // they are expected unchanged after the switch.
    page->setSelectedID(id(2));
    emit page->stateChanged();
    settle();
    ASSERT_TRUE(visible(u"wholeInventory"_s));
    click(u"wholeInventory"_s);
    EXPECT_TRUE(shell.expertMode());
    // Compared with an optional holding true, so a setting that was never written, nullopt, fails
    // as well as a stored false.
    EXPECT_EQ(defaults.boolValue(V5ShellState::kExpertModeKey), std::optional(true));
    EXPECT_TRUE(visible(u"completePerspective"_s));
    EXPECT_EQ(page->search, u"Dormante"_s);
    EXPECT_EQ(page->selectedID(), id(2));
    // The kept search still narrows the register: six dormant names match out of seven
    // applications.
    EXPECT_TRUE(shows(u"6 sur 7"_s));
    V5ControlTest::expectNoWarnings(qml);
}

TEST_F(Perspectives, ARunnerUpDisclosureOpensItsDetailAndActions)
{
    make(3, 0);
    show(1000);
    // id(1) is the first of the rows, as id(0) fills the priority card.
    QQuickItem* row = named(u"runnerUp-"_s + id(1));
    ASSERT_NE(row, nullptr);
    // The actions do not exist while the row is closed; they are not merely hidden.
    EXPECT_EQ(V5ControlTest::item(row, u"actionsSlot"_s), nullptr) << "closed at first";
    QQuickItem* toggle = V5ControlTest::item(row, u"toggleRow"_s);
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, V5ControlTest::centreOf(toggle));
    settle();
    QQuickItem* actions = V5ControlTest::item(row, u"actionsSlot"_s);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->property("appID").toString(), id(1));
    EXPECT_NE(V5ControlTest::item(actions, u"revealButton"_s), nullptr);
    // The second dormant application has 90 + 1 days and 900 - 10 = 890 MB.
    EXPECT_TRUE(QmlHarness::showsText(row, u"Inutilisée depuis 91 jours · 890 Mo pour l’application installée."_s));
    EXPECT_EQ(V5ControlTest::item(named(u"runnerUp-"_s + id(2)), u"actionsSlot"_s), nullptr)
        << "the other rows stay closed";
    V5ControlTest::expectNoWarnings(qml);
}

}  // namespace
