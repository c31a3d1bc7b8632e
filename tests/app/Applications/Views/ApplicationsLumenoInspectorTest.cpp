// The first-generation inspector over a real inventory model: what it shows as the selection, the verdicts, the
// detail level and the removals change; the startup services' two-step switch-off and one-step switch-on through
// reader doubles, a switch that fails and one that ends after the selection moved; on the offscreen window, the
// column and the stacked card by width, closing, the ask row, a fixture unit cut through a user manager on a
// private bus, the fact lines, and the inspector's states rendered light and dark.

#include "ApplicationsLumenoWindowFixture.h"
#include "Startup/StartupItemsScanner.h"
#include "Applications/Views/ApplicationsLumenoInspectorRules.h"
#include "Design/Lumeno.h"
#include "Design/LumenoViews.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "FakePackageSystem.h"
#include "FakeSystemdManager.h"
#include "Packages/PackageIndex.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;
using Verdict = CodeSignatureService::Verdict;
using ApplicationsLumenoWindow::collect;
using ApplicationsLumenoWindow::inside;
using ApplicationsLumenoWindow::saveShot;
using ApplicationsLumenoWindow::sceneBox;

namespace {

// Events are processed before each look at the condition, so results queued to this thread by
// background work can land. After ten seconds it gives up and returns false, so callers should
// assert on the result rather than carry on.
bool waitFor(const std::function<bool()>& done)
{
    return QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return done();
        },
        10000);
}

// No summary is set, so these rows show the label as their second line. The path built here is
// also the key that toggleStartup is given.
StartupItem unitItem(const QString& label, bool disabled, const QString& humanName)
{
    return StartupItem{.label = label,
                       .plistPath = u"/h/.config/systemd/user/"_s + label,
                       .humanName = humanName,
                       .disabled = disabled};
}

// The readers of one test: verdicts by application path, agents by identifier that the switches change, a switch
// that can be held and can fail, and what was asked, in order.
class Readers {
public:
    // Read without the mutex, unlike the agents and switches below, so it must not be changed
    // while a load may be running.
    std::map<QString, Verdict> verdicts;  // by path; set before the first selection
    // Looked up at call time through sources(), so a test may replace it after creating the
    // readers.
    std::function<QString()> distribution = [] { return u"Distribution d'essai"_s; };

    void setAgents(const QString& bundleID, std::vector<StartupItem> items)
    {
        std::scoped_lock lock(m_mutex);
        m_agents[bundleID] = std::move(items);
    }
    // The inner scope releases the mutex before notifying, so a woken switch can take it at once.
    // Passing true affects switches that have yet to reach their wait.
    void holdSwitches(bool held)
    {
        {
            std::scoped_lock lock(m_mutex);
            m_held = held;
        }
        m_changed.notify_all();
    }
    void setSwitchesTake(bool take)
    {
        std::scoped_lock lock(m_mutex);
        m_take = take;
    }
    // Returns a copy taken under the lock, since a switch may append from another thread while the
    // test compares.
    std::vector<std::string> switches() const
    {
        std::scoped_lock lock(m_mutex);
        return m_switches;
    }
    int userAgentReads() const
    {
        std::scoped_lock lock(m_mutex);
        return m_userAgentReads;
    }
    // A test that stops at a failed assertion may leave a switch waiting in flip(); this lets it
    // finish instead of waiting on a condition nobody will signal.
    ~Readers() { holdSwitches(false); }

    // The returned functions capture `this`, so the readers must outlive whatever uses them. The
    // tests declare them before the Page or View, which is then destroyed first.
    ApplicationsLumenoSources sources()
    {
        return {
            .verdictWithoutReading = [this](const QString& path) -> std::optional<Verdict> {
                const auto found = verdicts.find(path);
                // An unlisted path answers with an unknown verdict, not an empty optional, so
                // tests need to list just the applications whose signature matters.
                return found == verdicts.end() ? Verdict::unknown() : found->second;
            },
            .agents =
                [this](const QString& bundleID, const QString&) {
                    std::scoped_lock lock(m_mutex);
                    // Indexing adds an empty list for an identifier no test has set, so this read
                    // modifies the map and needs the lock like any write.
                    return m_agents[bundleID];
                },
            .userAgents =
                [this] {
                    std::scoped_lock lock(m_mutex);
                    // Tests watch this count to learn that the startup set has been read again
                    // after a switch.
                    ++m_userAgentReads;
                    std::vector<StartupItem> all;
                    for (const auto& [id, items] : m_agents) all.insert(all.end(), items.begin(), items.end());
                    return all;
                },
            .enableAgent =
                [this](const QString& label, const QString& plistPath) {
                    return flip("enable " + label.toStdString() + " " + plistPath.toStdString(), label, false);
                },
            .disableAgent =
                [this](const QString& label) { return flip("disable " + label.toStdString(), label, true); },
            .distributionName = [this] { return distribution(); },
        };
    }

private:
    // The call is recorded before the wait, so a test can see that a held switch has begun.
    // Waiting releases the mutex, which keeps the other readers usable meanwhile. A switch told
    // not to take returns false and leaves the agents alone; otherwise the next read finds the new
    // state.
    bool flip(const std::string& call, const QString& label, bool disabled)
    {
        std::unique_lock lock(m_mutex);
        m_switches.push_back(call);
        m_changed.wait(lock, [&] { return !m_held; });
        if (!m_take) return false;
        for (auto& [id, items] : m_agents)
            for (StartupItem& item : items)
                if (item.label == label) item.disabled = disabled;
        return true;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<QString, std::vector<StartupItem>> m_agents;
    std::vector<std::string> m_switches;
    int m_userAgentReads = 0;
    bool m_held = false;
    bool m_take = true;
};

// A page over the fixture's AppImages and extra entries, reading through `readers`.
struct Page {
    // Declared before the page so that it is destroyed after it: the page works on this fixture's
    // host and model.
    ApplicationsLumenoFixture f;
    ApplicationsLumenoContent page;

    explicit Page(std::vector<std::string> images, Readers& readers, std::vector<DesktopApplication> extra = {})
        : f(std::move(images))
    {
        // Extra entries and sources are put in place before the host is given to the page and the
        // model loads, so the first inventory already goes through the test's readers.
        f.extra = std::move(extra);
        f.useSources(readers.sources());
        page.setHost(f.host.get());
        f.model->load(nullptr);
        f.settle();
    }
    // Gives an empty string when no application has this name, so a typo in a test shows up as a
    // selection that finds nothing.
    QString id(const QString& name) const
    {
        for (const A::AppEntry& app : f.model->apps())
            if (app.name == name) return app.id();
        return {};
    }
    // Selects and waits for the background load to land.
    bool select(const QString& name)
    {
        page.setSelectedIDText(id(name));
        return waitFor([&] { return !page.leftoversLoading(); });
    }
    // The services' actions in row order, so one comparison covers both the number of rows and
    // what each one offers.
    std::vector<int> actions() const
    {
        std::vector<int> out;
        for (const ApplicationsLumenoServiceLook& s : page.inspectorLook().services) out.push_back(s.action);
        return out;
    }
    QString fact(int index) const { return page.inspectorLook().factLines.value(index).value; }
};

// The integers a service look carries in `action`: switch back on, ask to cut, confirm the cut.
constexpr int kReenable = 0, kCut = 1, kConfirm = 2;

}  // namespace

TEST(ApplicationsLumenoInspector, WhatItShowsFollowsTheSelectionTheDetailLevelAndTheRemovals)
{
    const FakePackageSystem system;  // its os-release names the distribution
    PackageIndex index(system.places());
    Readers readers;
    // Captures the index by reference, which is fine as long as the index is declared before the
    // page and so destroyed after it.
    readers.distribution = [&index] { return QString::fromStdString(index.distributionName()); };
    Page p({"Brume", "Cirrus", "Atlas", "com.appleZzq"}, readers,
           {{.kind = DesktopAppKind::package,
             .bundleID = "editor",
             .name = "Éditeur",
             .path = "/usr/share/applications/editor.desktop"}});
    // The usage date is written after the page's first load, so the model has to load again before
    // the application counts as dormant.
    p.f.usedDaysAgo("Brume", 90);
    p.f.model->load(nullptr);
    ASSERT_TRUE(p.f.settle());
    // Verdicts are looked up by path but filled in by id, since the two match for these AppImages.
    // The ids exist only once the model has loaded, hence the assignment here rather than before
    // the page.
    readers.verdicts = {{p.id(u"Brume"_s), Verdict::unsignedCode()},
                        {p.id(u"Cirrus"_s), Verdict::apple()},
                        {p.id(u"Atlas"_s), Verdict::developerID(u"Vingt-cinq caractères xyz"_s)}};
    readers.setAgents(u"Atlas"_s,
                      {unitItem(u"atlas.a.service"_s, true, u"Un"_s), unitItem(u"atlas.b.service"_s, false, u"Deux"_s),
                       unitItem(u"atlas.c.service"_s, true, u"Trois"_s)});
    std::vector<QString> asked;
    p.f.notifications.addObserver(V5DashboardNotifications::aiQuery, &p.page,
                                  [&](const QVariant& value) { asked.push_back(value.toString()); });
    EXPECT_FALSE(p.page.inspectorLook().shown);

    // Unsigned and dormant: the trust question, the warning, the legitimacy line in its warning look.
    ASSERT_TRUE(p.select(u"Brume"_s));
    ApplicationsLumenoInspectorLook look = p.page.inspectorLook();
    EXPECT_TRUE(look.shown && look.facts && look.unsignedWarning);
    EXPECT_FALSE(look.banner);
    EXPECT_FALSE(look.startup || look.totalUninstall) << "expert mode is off";
    ASSERT_EQ(look.factLines.size(), 6);
    EXPECT_EQ(look.factLines[0].value, u"non signée ⚠"_s);
    EXPECT_TRUE(look.factLines[0].warn);
    EXPECT_EQ(look.factLines[1].value, u"dort depuis 90 j"_s);
    EXPECT_EQ(look.askHint, u"puis-je lui faire confiance ?"_s);
    const auto brume = A::selectedApp(p.f.model->apps(), p.id(u"Brume"_s));
    ASSERT_TRUE(brume);
    EXPECT_EQ(look.subline, A::subtitle(*brume)) << "no version: the subtitle alone";
    EXPECT_TRUE(look.uninstallEnabled);
    p.page.askAboutSelected();
    // Gives a second, unwanted post the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back(), u"L'application « Brume » n'a pas de signature vérifiable. Qu'est-ce que c'est, et est-ce "
                            u"que je peux lui faire confiance ?"_s);

    // The distribution's own package names the distribution.
    ASSERT_TRUE(p.select(u"Cirrus"_s));
    EXPECT_EQ(p.fact(0), u"Exemple GNU/Linux"_s);
    EXPECT_FALSE(p.page.inspectorLook().unsignedWarning);
    EXPECT_EQ(p.page.inspectorLook().askHint, u"à quoi sert-elle ?"_s);

    // Three agents, one on; the block and the total only in expert mode.
    ASSERT_TRUE(p.select(u"Atlas"_s));
    EXPECT_EQ(p.fact(0), u"signée — Vingt-cinq caractère…"_s);
    // One of the three units is on, hence 1/3. The fact line counts them even outside expert mode,
    // while the block listing them stays hidden and its rows empty.
    EXPECT_EQ(p.fact(3), u"oui — 1/3 services"_s);
    EXPECT_FALSE(p.page.inspectorLook().startup);
    EXPECT_TRUE(p.page.inspectorLook().services.isEmpty());
    QSignalSpy changed(&p.page, &ApplicationsLumenoContent::inspectorChanged);
    // Level 1 is expert mode. The blocks must appear on the current selection, with a change
    // signal, without selecting again.
    p.page.chooseDetail(1);
    EXPECT_GE(changed.count(), 1);
    look = p.page.inspectorLook();
    EXPECT_TRUE(look.startup && look.totalUninstall);
    EXPECT_EQ(p.actions(), (std::vector<int>{kReenable, kCut, kReenable}));

    // While the model removes it, the button waits.
    changed.clear();
    // Checked straight after the call, before events are processed: the button must be disabled as
    // soon as the model marks the application as being removed, not when the removal ends.
    p.f.model->uninstall(p.id(u"Atlas"_s), std::vector<AppLeftover>{}, [](const auto&) {});
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(p.page.inspectorLook().uninstallEnabled);
    ASSERT_TRUE(waitFor([&] { return p.f.model->deletingIDs().empty(); }));

    // The system's applications: header, knowledge and banner, and no question.
    for (const QString& name : {u"Éditeur"_s, u"com.appleZzq"_s}) {
        ASSERT_TRUE(p.select(name)) << name.toStdString();
        look = p.page.inspectorLook();
        EXPECT_TRUE(look.shown && look.banner) << name.toStdString();
        EXPECT_FALSE(look.facts || look.unsignedWarning || look.startup || look.totalUninstall) << name.toStdString();
        EXPECT_TRUE(look.factLines.isEmpty());
        EXPECT_EQ(look.knowledge, u"Composant du système installé par Exemple GNU/Linux — pas à toi de le gérer."_s);
        // Asking must do nothing for a system application. The count of questions checked after
        // the loop must still be the one from Brume.
        p.page.askAboutSelected();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.size(), 1u);
    p.page.closeInspector();
    EXPECT_FALSE(p.page.selectedID());
    EXPECT_FALSE(p.page.inspectorLook().shown);
}

// "Couper au démarrage" then the confirmation; another service moves the confirmation; "Annuler" sends nothing;
// switching on asks nothing; a switch that does not take shows what the reload found.
TEST(ApplicationsLumenoInspector, CuttingTakesTwoClicksSwitchingOnOne)
{
    Readers readers;
    readers.setAgents(u"Notes"_s, {unitItem(u"notes.a.service"_s, false, u"Synchronisations de notes"_s),
                                   unitItem(u"notes.b.service"_s, false, u"Rappels"_s),
                                   unitItem(u"notes.c.service"_s, true, u"Sauvegarde"_s)});
    Page p({"Notes"}, readers);
    p.page.chooseDetail(1);
    ASSERT_TRUE(p.select(u"Notes"_s));
    // Reads the look afresh on every call, since a look held from before a click would show the
    // old rows.
    const auto service = [&](int index) { return p.page.inspectorLook().services.value(index); };
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kCut, kReenable}));

    p.page.askToCut(u"notes.a.service"_s);
    EXPECT_EQ(p.page.pendingDisable(), u"notes.a.service"_s);
    EXPECT_EQ(p.actions(), (std::vector<int>{kConfirm, kCut, kReenable}));
    EXPECT_EQ(service(0).confirmText, u"Couper « Synchronisations »"_s);
    p.page.askToCut(u"notes.b.service"_s);
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kConfirm, kReenable})) << "one confirmation at a time";
    // This service is already off, so there is nothing to confirm: the call is ignored and the
    // confirmation waiting on the other service survives.
    p.page.askToCut(u"notes.c.service"_s);
    EXPECT_EQ(p.page.pendingDisable(), u"notes.b.service"_s) << "a service that is off is switched on directly";
    p.page.cancelCut();
    EXPECT_FALSE(p.page.pendingDisable());
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kCut, kReenable}));
    EXPECT_TRUE(readers.switches().empty()) << "nothing was sent";

    // The second click switches it off; the inspector and the startup set are read again.
    p.page.askToCut(u"notes.b.service"_s);
    // Taken before the click because leftoversLoading() can still be false just after it. Waiting
    // for the count to rise as well keeps the wait from succeeding before the switch and its
    // reload have happened.
    int reads = readers.userAgentReads();
    // The page finds the service by its file path here, while the pending confirmation and the
    // recorded call use the label.
    p.page.toggleStartup(service(1).plistPath);
    ASSERT_TRUE(waitFor([&] { return readers.userAgentReads() > reads && !p.page.leftoversLoading(); }));
    EXPECT_EQ(readers.switches(), (std::vector<std::string>{"disable notes.b.service"}));
    EXPECT_FALSE(p.page.pendingDisable());
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kReenable, kReenable}));
    EXPECT_TRUE(service(1).cutTag);
    // Cutting the second of two active services leaves one on among three.
    EXPECT_EQ(p.fact(3), u"oui — 1/3 services"_s);

    // Switching on: one click, the unit's file handed on.
    reads = readers.userAgentReads();
    p.page.toggleStartup(service(2).plistPath);
    ASSERT_TRUE(waitFor([&] { return readers.userAgentReads() > reads && !p.page.leftoversLoading(); }));
    EXPECT_EQ(readers.switches().back(), "enable notes.c.service /h/.config/systemd/user/notes.c.service");
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kReenable, kCut}));

    // A switch that does not take: the confirmation goes, the row stays as the reload finds it.
    readers.setSwitchesTake(false);
    p.page.askToCut(u"notes.a.service"_s);
    reads = readers.userAgentReads();
    p.page.toggleStartup(service(0).plistPath);
    ASSERT_TRUE(waitFor([&] { return readers.userAgentReads() > reads && !p.page.leftoversLoading(); }));
    EXPECT_EQ(readers.switches().back(), "disable notes.a.service");
    EXPECT_FALSE(p.page.pendingDisable());
    EXPECT_EQ(p.actions(), (std::vector<int>{kCut, kReenable, kCut}));
}

// A switch that ends once another application is shown leaves that inspector as it was, and still recomputes the
// startup set.
TEST(ApplicationsLumenoInspector, ASwitchEndingAfterTheSelectionMovedLeavesTheNewInspector)
{
    Readers readers;
    readers.setAgents(u"Notes"_s, {unitItem(u"notes.a.service"_s, false, u"Synchro"_s)});
    readers.setAgents(u"Other"_s, {unitItem(u"other.x.service"_s, false, u"Autre"_s)});
    Page p({"Notes", "Other"}, readers);
    readers.verdicts = {{p.id(u"Other"_s), Verdict::developerID(u"Équipe"_s)}};
    p.page.chooseDetail(1);
    ASSERT_TRUE(p.select(u"Notes"_s));
    // Held before the click so that the switch cannot end while the first application is still
    // selected.
    readers.holdSwitches(true);
    p.page.askToCut(u"notes.a.service"_s);
    p.page.toggleStartup(p.page.inspectorLook().services.value(0).plistPath);
    // The call is recorded before it blocks, so a non-empty list means the switch is under way and
    // the selection can move.
    ASSERT_TRUE(waitFor([&] { return !readers.switches().empty(); }));

    ASSERT_TRUE(p.select(u"Other"_s));
    // Gives the new inspector a confirmation of its own; a late result that reset the state
    // without looking at the selection would wipe it.
    p.page.askToCut(u"other.x.service"_s);
    const ApplicationsLumenoInspectorLook before = p.page.inspectorLook();
    ASSERT_EQ(before.services.size(), 1);
    // A count no real computation can give, so any other value proves that the startup set was
    // worked out again after the switch was released.
    p.f.model->setStartupAppCount(-1);
    readers.holdSwitches(false);
    ASSERT_TRUE(waitFor([&] { return p.f.model->startupAppCount() != -1; })) << "the startup set is recomputed";
    EXPECT_EQ(p.f.model->startupAppCount(), 2) << "both still own their unit";
    EXPECT_FALSE(p.page.leftoversLoading()) << "no reload of the new selection";
    EXPECT_EQ(p.page.pendingDisable(), u"other.x.service"_s);
    EXPECT_EQ(p.page.signature(), Verdict::developerID(u"Équipe"_s));
    EXPECT_EQ(p.page.inspectorLook(), before);
}

namespace {

// The page on the offscreen window.
struct View {
    // Declared before the harness and the created window, so the host that the QML page uses is
    // still there while the window is torn down.
    ApplicationsLumenoFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = nullptr;

    explicit View(ApplicationsLumenoSources sources, std::vector<std::string> images, bool isDark = false,
                  int width = 1200, std::vector<DesktopApplication> extra = {})
        : f(std::move(images))
    {
        f.extra = std::move(extra);
        f.useSources(std::move(sources));
        created = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsLumenoWindow.qml"),
            {{"host", QVariant::fromValue<QObject*>(f.host.get())}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(created.get());
        // Failure is reported through a null `window`, whether the QML did not load or the window
        // was never exposed. Each test asserts on it first, since item() and page() dereference
        // it.
        if (!window) return;
        window->setWidth(width);
        if (!QTest::qWaitForWindowExposed(window)) window = nullptr;
        f.settle();
        QCoreApplication::processEvents();
    }
    // Lets the fixture settle while the QML objects still exist, then destroys them before the
    // harness and the fixture go.
    ~View()
    {
        f.settle();
        created.reset();
    }
    QQuickItem* item(const QString& name) const { return inside(window->contentItem(), name); }
    ApplicationsLumenoContent* page() const
    {
        return qvariant_cast<ApplicationsLumenoContent*>(item(u"view"_s)->property("page"));
    }
    QString id(const QString& name) const
    {
        for (const A::AppEntry& app : f.model->apps())
            if (app.name == name) return app.id();
        return {};
    }
    // Grabbing the window draws a frame, so the items have been laid out for the new selection
    // before a test measures or clicks them.
    bool select(const QString& name)
    {
        page()->setSelectedIDText(id(name));
        const bool loaded = waitFor([&] { return !page()->leftoversLoading(); });
        (void)window->grabWindow();
        return loaded;
    }
    void setPageWidth(double width)
    {
        created->setProperty("pageWidth", width);
        QCoreApplication::processEvents();
        (void)window->grabWindow();
    }
    void clickAt(QPoint at)
    {
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // The assertion returns from this helper, not from the test calling it: a missing item marks
    // the test failed and skips the click. The frame drawn first makes the item's scene position
    // current.
    void click(QQuickItem* target)
    {
        ASSERT_TRUE(target && target->isVisible());
        (void)window->grabWindow();
        clickAt(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void click(const QString& name) { click(item(name)); }
};

}  // namespace

// At 819.5 the card lies over the page, at 820 the column beside the list; the close button and the scrim clear
// the selection, a tap on the card does not; the ask row posts its question once.
TEST(ApplicationsLumenoInspector, ColumnOrCardClosingAndTheAskRow)
{
    Readers readers;
    View v(readers.sources(), {"Brume"});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    // Animations advance only when stepped, so the card's opening and closing need an explicit
    // step before its geometry or visibility is checked.
    SteppedAnimations animations;
    ApplicationsLumenoContent* page = v.page();
    std::vector<QString> asked;
    v.f.notifications.addObserver(V5DashboardNotifications::aiQuery, page,
                                  [&](const QVariant& value) { asked.push_back(value.toString()); });

    // Half a unit below the limit, so a width rounded to an integer before the comparison would
    // show the column instead of the card.
    v.setPageWidth(819.5);
    ASSERT_TRUE(v.select(u"Brume"_s));
    animations.step(2000);
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"stackedInspector"_s)->isVisible());
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible());
    const QRectF card = sceneBox(v.item(u"stackedCard"_s));
    EXPECT_EQ(card.width(), 420);
    EXPECT_EQ(card.top(), 16);
    EXPECT_EQ(card.bottom(), v.window->height() - 16);
    EXPECT_TRUE(card.contains(sceneBox(inside(v.item(u"stackedCard"_s), u"inspectorName"_s))));

    // A tap on the card's own ground stays on the card.
    v.clickAt(QPoint(int(card.center().x()), int(card.bottom()) - 4));
    EXPECT_TRUE(page->selectedID());
    // The ask row's question, once.
    v.click(inside(v.item(u"stackedCard"_s), u"askRow"_s));
    ASSERT_TRUE(waitFor([&] { return !asked.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front(), u"Que fait l'application « Brume » et est-ce que je peux la retirer sans rien casser ?"_s);
    EXPECT_TRUE(page->selectedID()) << "the page stays as it is";
    // The scrim around the card closes it.
    v.clickAt(QPoint(int(card.left()) / 2, int(card.center().y())));
    EXPECT_FALSE(page->selectedID());
    animations.step(2000);
    EXPECT_FALSE(v.item(u"stackedInspector"_s)->isVisible());

    // From 820, the column; its close button.
    v.setPageWidth(820);
    ASSERT_TRUE(v.select(u"Brume"_s));
    EXPECT_FALSE(v.item(u"stackedInspector"_s)->isVisible());
    EXPECT_TRUE(v.item(u"inspectorColumn"_s)->isVisible());
    EXPECT_EQ(v.item(u"inspectorColumn"_s)->width(), 312);
    v.click(inside(v.item(u"inspectorColumn"_s), u"closeInspector"_s));
    EXPECT_FALSE(page->selectedID());
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible());
    EXPECT_EQ(asked.size(), 1u);

    // "Désinstaller totalement" opens the single uninstall; it waits while the model removes the application.
    ASSERT_TRUE(v.select(u"Brume"_s));
    // The pointer is kept across the dialog and the removal: its enabled state must follow the
    // model without another selection.
    QQuickItem* uninstall = inside(v.item(u"inspectorColumn"_s), u"uninstallButton"_s);
    v.click(uninstall);
    ASSERT_TRUE(waitFor([&] { return page->uninstallFlow().has_value(); }));
    EXPECT_EQ(page->uninstallFlow()->app.id(), v.id(u"Brume"_s));
    page->closeUninstall();
    EXPECT_TRUE(uninstall->isEnabled());
    v.f.model->uninstall(v.id(u"Brume"_s), std::vector<AppLeftover>{}, [](const auto&) {});
    EXPECT_FALSE(uninstall->isEnabled());
    ASSERT_TRUE(waitFor([&] { return v.f.model->deletingIDs().empty(); }));
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}

// The fact lines: a value too long for its line is cut with an ellipsis while its label stays whole, the leader
// lies between the two texts, and a warning colours the value only.
TEST(ApplicationsLumenoInspector, FactLinesCutTheValueNotTheLabel)
{
    Readers readers;
    ApplicationsLumenoSources sources = readers.sources();
    // Answers at once with a version far longer than the column, which is what forces the update
    // line to be cut.
    sources.checkUpdate = [](const QString&, const QString&, AppUpdate::Completion done) {
        done(AppUpdate::State::available(u"2024.06.30-nightly-build-with-a-very-long-suffix"_s));
    };
    View v(std::move(sources), {"Brume"});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    readers.verdicts = {{v.id(u"Brume"_s), Verdict::unsignedCode()}};
    ASSERT_TRUE(waitFor([&] { return !v.page()->updateStates().empty(); }));
    ASSERT_TRUE(v.select(u"Brume"_s));
    const LumenoPalette palette = LumenoPalette::of(false);
    QQuickItem* column = v.item(u"inspectorColumn"_s);

    // One line of each kind: the signature in its warning colour, the startup line with short
    // ordinary text, and the update line that overflows.
    for (int index : {0, 3, 4}) {
        SCOPED_TRACE(index);
        QQuickItem* line = inside(column, u"fact:%1"_s.arg(index));
        QQuickItem* label = inside(line, u"factLabel"_s);
        QQuickItem* leader = inside(line, u"leader"_s);
        QQuickItem* value = inside(line, u"factValue"_s);
        // Half a pixel of tolerance absorbs fractional text metrics. A label squeezed to make room
        // for the value would fall well short of its implicit width.
        EXPECT_GE(label->width(), label->property("implicitWidth").toReal() - 0.5) << "the label is whole";
        EXPECT_FALSE(label->property("truncated").toBool());
        const QRectF l = sceneBox(label), d = sceneBox(leader), t = sceneBox(value);
        EXPECT_GE(d.left(), l.right()) << "the dots start after the label";
        EXPECT_LE(d.right(), t.left()) << "and end before the value";
        if (index != 4) { EXPECT_GT(d.width(), 40) << "short texts leave a long leader"; }
        EXPECT_LE(t.right(), sceneBox(line).right() + 0.5);
        EXPECT_EQ(label->property("color").value<QColor>(), palette.inkSoft);
        EXPECT_EQ(leader->property("color").value<QColor>(), palette.hairline);
        EXPECT_EQ(value->property("color").value<QColor>(), index == 0 ? palette.alert : palette.ink);
        EXPECT_EQ(value->property("truncated").toBool(), index == 4)
            << value->property("text").toString().toStdString();
    }
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}

namespace {

// A home with one unit of its own, enabled through a link, read and switched by the real scanner; with a user
// manager or without one.
struct UnitHome {
    // The order matters: `own` is built from `home`, and `file` writes the unit under `own`, all
    // in member initialisers that run before the constructor's body.
    TempHome home;
    std::filesystem::path own = home.configHome() / "systemd/user";
    QString file = QString::fromStdString(
        home.write(std::filesystem::relative(own / "notes.sync.service", home.root()),
                   "[Unit]\nDescription=Synchronisations de notes\n[Service]\nExecStart=/bin/true\n[Install]\n"
                   "WantedBy=default.target\n")
            .string());

    UnitHome()
    {
        // The link in default.target.wants is what makes the unit enabled when read from the
        // folder, as systemd itself would see it with WantedBy=default.target.
        std::filesystem::create_directories(own / "default.target.wants");
        std::filesystem::create_symlink(file.toStdString(), own / "default.target.wants/notes.sync.service");
    }
    ApplicationsLumenoSources sources(std::shared_ptr<SystemdManager> manager) const
    {
        // The lambdas each hold a copy of these places, manager included, so the sources do not
        // depend on this object. The folders on disk still do, so the home must outlive the view.
        // A null manager stands for a session without one.
        const StartupItemsScanner::Places places{
            .home = QString::fromStdString(home.home().string()),
            .userUnits = {.searchPath = {{own, UnitFolder::Role::config}},
                          .specifiers = {.home = QString::fromStdString(home.home().string())}},
            .ownUnitFolders = {own},
            .userManager = std::move(manager)};
        return {
            .agents = [places](const QString& bundleID,
                               const QString& path) { return StartupItemsScanner::agents(bundleID, path, places); },
            .userAgents = [places] { return StartupItemsScanner::userAgents(places); },
            .enableAgent = [places](const QString& label,
                                    const QString& plist) { return StartupItemsScanner::enable(label, plist, places); },
            .disableAgent = [places](const QString& label) { return StartupItemsScanner::disable(label, places); },
        };
    }
};

}  // namespace

// Cutting the unit: the user's manager is asked once to disable it, reload and stop it, and the row then shows the
// unit switched off, as the manager reports it.
TEST(ApplicationsLumenoInspector, CuttingAFixtureUnitAsksTheUsersManagerOnce)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    const UnitHome units;
    // The manager starts out reporting the file as enabled, in agreement with the link on disk, so
    // the row begins with a cut button.
    bus.fake().set({.unitFiles = {{units.file, u"enabled"_s}}});
    View v(units.sources(bus.manager()), {"Notes"});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ApplicationsLumenoContent* page = v.page();
    page->chooseDetail(1);
    ASSERT_TRUE(v.select(u"Notes"_s));
    ASSERT_EQ(page->startupAgents().size(), 1u);
    ASSERT_FALSE(page->startupAgents().front().disabled);
    QQuickItem* block = v.item(u"startupBlock"_s);
    ASSERT_TRUE(block && block->isVisible());

    v.click(inside(block, u"cutButton"_s));
    EXPECT_EQ(page->pendingDisable(), u"notes.sync.service"_s);
    (void)v.window->grabWindow();
    EXPECT_TRUE(inside(block, u"confirmRow"_s)->isVisible());
    // No human name is given to the scanner, so it forms one from the unit's name. "Service "
    // takes eight of the sixteen characters, leaving room for "notes.sy".
    EXPECT_EQ(inside(block, u"confirmCutText"_s)->property("text").toString(), u"Couper « Service notes.sy »"_s);
    // Listing calls are left out because every reload makes them, so their number depends on how
    // often the page reads. What remains are the calls that act on the unit or query its state.
    const auto asked = [&] {
        std::vector<std::string> gestures;
        for (const std::string& call : bus.fake().calls())
            if (!call.starts_with("ListUnitFiles") && !call.starts_with("ListUnits")) gestures.push_back(call);
        return gestures;
    };
    EXPECT_TRUE(asked().empty());
    v.click(inside(block, u"confirmCut"_s));
    // The emptiness check comes before front(), since the list may be empty for a moment while the
    // agents are reloaded.
    ASSERT_TRUE(waitFor([&] {
        return !page->pendingDisable() && !page->leftoversLoading() && !page->startupAgents().empty() &&
               page->startupAgents().front().disabled;
    }));
    // The whole sequence is compared, so a repeated request fails as well. Disabling comes first
    // and the reload next; the file state is then read back before the running unit is stopped.
    EXPECT_EQ(asked(),
              (std::vector<std::string>{"DisableUnitFiles notes.sync.service", "Reload",
                                        "GetUnitFileState notes.sync.service", "StopUnit notes.sync.service replace"}));
    (void)v.window->grabWindow();
    EXPECT_TRUE(inside(block, u"reenableButton"_s)->isVisible());
    EXPECT_TRUE(inside(block, u"cutTag"_s)->isVisible());
}

// Without a user manager the switch fails; the reload reads the unit from its folder, on as it was.
TEST(ApplicationsLumenoInspector, WithoutAUserManagerTheRowShowsTheUnitAsItIs)
{
    const UnitHome units;
    View v(units.sources(nullptr), {"Notes"});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    ApplicationsLumenoContent* page = v.page();
    page->chooseDetail(1);
    ASSERT_TRUE(v.select(u"Notes"_s));
    ASSERT_EQ(page->startupAgents().size(), 1u);
    ASSERT_FALSE(page->startupAgents().front().disabled) << "enabled by its link";
    QQuickItem* block = v.item(u"startupBlock"_s);
    v.click(inside(block, u"cutButton"_s));
    // Set just before the confirming click, so that leaving -1 marks the end of this switch. The
    // confirmation or the loading flag alone could look settled before the failure was handled.
    v.f.model->setStartupAppCount(-1);
    v.click(inside(block, u"confirmCut"_s));
    ASSERT_TRUE(waitFor([&] { return v.f.model->startupAppCount() != -1 && !page->leftoversLoading(); }));
    EXPECT_FALSE(page->pendingDisable());
    ASSERT_EQ(page->startupAgents().size(), 1u);
    EXPECT_FALSE(page->startupAgents().front().disabled);
    (void)v.window->grabWindow();
    EXPECT_TRUE(inside(block, u"cutButton"_s)->isVisible());
    EXPECT_FALSE(inside(block, u"cutTag"_s)->isVisible());
}

// The inspector's states light and dark: the system's application, an unsigned one, a dormant one, expert mode
// with services on, off and awaiting confirmation, and the stacked card.
class ApplicationsLumenoInspectorRender : public testing::TestWithParam<bool> {};

// Each appearance runs the same walk through one window. The order counts: the ordinary states are
// captured first, since expert mode stays on once chosen and adds blocks to every later shot.
TEST_P(ApplicationsLumenoInspectorRender, EachState)
{
    const bool isDark = GetParam();
    const std::string suffix = isDark ? "-dark.png" : "-light.png";
    Readers readers;
    readers.setAgents(u"Atlas"_s, {unitItem(u"atlas.sync.service"_s, false, u"Synchronisation Atlas"_s),
                                   unitItem(u"atlas.backup.service"_s, true, u"Sauvegarde"_s)});
    View v(readers.sources(), {"Brume", "Atlas", "Cirrus"}, isDark, 1200,
           {{.kind = DesktopAppKind::package,
             .bundleID = "editor",
             .name = "Éditeur",
             .path = "/usr/share/applications/editor.desktop"}});
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    v.f.usedDaysAgo("Cirrus", 120);
    // The usage date was written after the view's first load, so a second one is needed for the
    // dormant state to show.
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    readers.verdicts = {{v.id(u"Brume"_s), Verdict::unsignedCode()},
                        {v.id(u"Atlas"_s), Verdict::developerID(u"flathub"_s)},
                        {v.id(u"Cirrus"_s), Verdict::developerID(std::nullopt)}};
    SteppedAnimations animations;
    ApplicationsLumenoContent* page = v.page();
    QQuickItem* column = v.item(u"inspectorColumn"_s);
    // Steps running animations well past their end and draws a frame before rendering, so the
    // image shows a settled state and not one in the middle of a transition.
    const auto shot = [&](const std::string& name) {
        animations.step(2000);
        (void)v.window->grabWindow();
        saveShot(v.qml.render(v.window), "applications-inspector-" + name + suffix);
    };
    // An item that does not exist counts as not shown, so the hidden checks hold whether the panel
    // leaves a block out or merely hides it.
    const auto shows = [&](const QString& name) {
        QQuickItem* found = inside(column, name);
        return found && found->isVisible();
    };

    ASSERT_TRUE(v.select(u"Éditeur"_s));
    EXPECT_TRUE(shows(u"systemBanner"_s));
    for (const QString& hidden : {u"facts"_s, u"askRow"_s, u"uninstallButton"_s, u"unsignedWarning"_s})
        EXPECT_FALSE(shows(hidden)) << hidden.toStdString();
    EXPECT_TRUE(QmlHarness::showsText(v.window, u"App système — Orvanel n'y touche pas, elle est gérée par le "
                                                u"système."_s));
    shot("system");

    ASSERT_TRUE(v.select(u"Brume"_s));
    EXPECT_TRUE(shows(u"unsignedWarning"_s));
    EXPECT_TRUE(shows(u"uninstallButton"_s));
    EXPECT_EQ(inside(column, u"askHint"_s)->property("text").toString(), u"puis-je lui faire confiance ?"_s);
    shot("unsigned");

    ASSERT_TRUE(v.select(u"Cirrus"_s));
    EXPECT_FALSE(shows(u"unsignedWarning"_s));
    EXPECT_EQ(inside(column, u"askHint"_s)->property("text").toString(), u"puis-je la retirer sans risque ?"_s);
    EXPECT_TRUE(QmlHarness::showsText(v.window, u"dort depuis 120 j"_s));
    shot("dormant");

    page->chooseDetail(1);
    ASSERT_TRUE(v.select(u"Atlas"_s));
    EXPECT_TRUE(shows(u"startupBlock"_s));
    EXPECT_TRUE(shows(u"totalUninstallBlock"_s));
    // Rows are named after the unit's label, which stays the same when a service is switched or
    // its readable name changes.
    QQuickItem* on = inside(column, u"service:atlas.sync.service"_s);
    QQuickItem* off = inside(column, u"service:atlas.backup.service"_s);
    EXPECT_TRUE(inside(on, u"cutButton"_s)->isVisible());
    EXPECT_FALSE(inside(on, u"cutTag"_s)->isVisible());
    EXPECT_TRUE(inside(off, u"reenableButton"_s)->isVisible());
    EXPECT_TRUE(inside(off, u"cutTag"_s)->isVisible());
    // This unit has no summary, so its label fills the second line.
    EXPECT_EQ(inside(off, u"serviceSecondLine"_s)->property("text").toString(), u"atlas.backup.service"_s);
    const LumenoPalette palette = LumenoPalette::of(isDark);
    EXPECT_EQ(inside(on, u"serviceMark"_s)->property("color").value<QColor>(), palette.amberDeep);
    EXPECT_EQ(inside(off, u"serviceName"_s)->property("color").value<QColor>(), palette.inkFaint);
    shot("expert");
    // The end of the panel: the switched-off service, the total block and the button.
    QQuickItem* panel = inside(column, u"inspector"_s);
    // The furthest scroll position is the content's height minus the visible height. It assumes
    // the expert panel is taller than its viewport, or the value would be negative.
    panel->setProperty("contentY", panel->property("contentHeight").toReal() - panel->height());
    shot("expert-end");
    // Back to the top before clicking: the click goes to the button's position in the scene, which
    // must be inside the visible part of the panel.
    panel->setProperty("contentY", 0);
    v.click(inside(on, u"cutButton"_s));
    (void)v.window->grabWindow();
    EXPECT_TRUE(inside(on, u"confirmRow"_s)->isVisible());
    EXPECT_FALSE(inside(on, u"cutButton"_s)->isVisible());
    shot("pending");
    // "Annuler" on the window.
    v.click(inside(on, u"cancelCut"_s));
    EXPECT_FALSE(page->pendingDisable());
    // Asking and then cancelling must send nothing to the service.
    EXPECT_TRUE(readers.switches().empty());

    // Well under the 820 limit, so the same selection moves from the column to the stacked card.
    v.setPageWidth(700);
    ASSERT_TRUE(v.select(u"Brume"_s));
    animations.step(2000);
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.item(u"stackedInspector"_s)->isVisible());
    EXPECT_EQ(v.item(u"stackedCard"_s)->width(), 420);
    shot("stacked");
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
// The parameter is the dark flag. Naming the two runs "light" and "dark" makes the test names
// match the suffixes of the saved images.
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoInspectorRender, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "dark" : "light"); });
