// The developer cockpit drawn on the offscreen window over the real model, its scans held until the test answers
// them: when the page loads and when it does not, the loader, the banner, every section failed, the project
// sections, the card row in a narrow window, the cards in each state and the gestures of the page. Pictures for
// review go to ORVANEL_SHOTS_DIR when it is set.

#include "AgentServerRunner.h"
#include "Design/V5/V5MotionValues.h"
#include "DevCockpit/DevCockpitAgentSource.h"
#include "Desktop/FileReveal.h"
#include "DevCockpitPageFixture.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "FakeFileManager.h"
#include "PrivateBus.h"
#include "QmlHarness.h"
#include "ScriptedAgentService.h"
#include "V5QmlWarnings.h"

#include <QDBusConnection>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace devcockpit_test;

namespace {

// The path is joined at compile time from adjacent string literals, so the QML is read from the
// source tree named by ORVANEL_SOURCE_DIR and not from a bundled resource.
QString hostWindow()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/DevCockpit/Views/DevCockpitHostWindow.qml");
}

// Walks the item tree depth first and appends each child before that child's own descendants; the
// root itself is left out. "First" in item() and in() and the indexes used on all() depend on this
// order. Hidden items are collected too, so finding an item does not prove that it shows: the
// tests check isVisible() separately.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

void saveShot(const QImage& image, const std::string& name)
{
    // An unset and an empty variable are treated alike: nothing is written, so a plain run leaves
    // no pictures behind.
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

// The address the banner's button must hand to openSettings. It is compared with what a recording
// callback received and is not opened.
const QString kFilesAndFolders = u"x-apple.systempreferences:com.apple.preference.security?Privacy_FilesAndFolders"_s;

// The page in a window.
struct ShownPage {
    // Declared before the window, so it is destroyed after it: the harness that created the QML
    // objects outlives them.
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    // Points into `created` and is not owned. It stays null when the QML did not load or the
    // window was not exposed, and the other members use it unchecked, so each test asserts it
    // right after construction.
    QQuickWindow* view = nullptr;

    // The host is passed as a bare pointer and must outlive the page. With a model that holds
    // nothing yet, building the page is already enough to start the first load, so a test that
    // wants a settled or failed cockpit prepares the model before this call.
    explicit ShownPage(DevCockpitHost& host, int width = 1000, int height = 1100, bool isDark = false)
    {
        // Both values are given at creation, so the first bindings already see the host and the
        // appearance instead of being corrected afterwards.
        created = qml.create(hostWindow(), {{"host", QVariant::fromValue<QObject*>(&host)}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (!view) return;
        view->resize(width, height);
        // A window that is not exposed would neither lay out nor take clicks reliably, so it is
        // reported as null and the test stops at its ASSERT.
        if (!QTest::qWaitForWindowExposed(view)) view = nullptr;
        QCoreApplication::processEvents();
    }
    // Drops the window explicitly before the members go; `view` dangles from here on.
    ~ShownPage() { created.reset(); }

    // Searches the live tree afresh at each call, because tiles and rows come and go with the
    // model and the scroll position. Pointers from an earlier call must not be kept across a
    // change that rebuilds them.
    QList<QQuickItem*> all(const QString& name) const
    {
        QList<QQuickItem*> items, named;
        collect(view->contentItem(), items);
        for (QQuickItem* item : items)
            if (item->objectName() == name) named << item;
        return named;
    }
    QQuickItem* item(const QString& name) const
    {
        const QList<QQuickItem*> found = all(name);
        // Null when no item has the name. The callers mostly use the result at once, so a name
        // changed in the QML ends the test in a crash rather than a failed expectation.
        return found.isEmpty() ? nullptr : found.front();
    }
    // The first item of that name below `parentName`.
    QQuickItem* in(const QString& parentName, const QString& name) const
    {
        QList<QQuickItem*> items;
        // The parent must exist, since collect() dereferences it. When several items share the
        // parent's name, the search covers the first of them and not its siblings.
        collect(item(parentName), items);
        for (QQuickItem* child : items)
            if (child->objectName() == name) return child;
        return nullptr;
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    DevCockpitContentPage* page() const
    {
        // The page object is reached through the QML item's property, so the tests ask the same
        // instance the view is bound to. The result is null while the page is off screen.
        QQuickItem* content = item(u"devCockpitContent"_s);
        return content ? qvariant_cast<DevCockpitContentPage*>(content->property("page")) : nullptr;
    }
    // Lays the items out, then clicks the middle of `target`.
    void click(QQuickItem* target) const
    {
        (void)view->grabWindow();
        // The click goes through the window as a real mouse event, so something lying over the
        // target would receive it instead. This is why tests wait for loaderGone() before they
        // press buttons under the loader.
        QTest::mouseClick(view, Qt::LeftButton, {}, centre(target));
        QCoreApplication::processEvents();
    }
    QPoint centre(QQuickItem* target) const
    {
        // The scene of a window starts at its top left corner, so scene coordinates serve directly
        // as the window position that QTest expects. An item 100 wide and 40 high placed at (10,
        // 20) gives (60, 40).
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    bool loaderGone() const
    {
        // Waiting runs the event loop, which lets the fade advance, and ends as soon as the layer
        // hides. The layer itself has to remain in the tree when hidden, or item() would return
        // null here.
        return QTest::qWaitFor([&] { return !item(u"pageLoaderLayer"_s)->isVisible(); }, 3000);
    }
    // Takes the page off screen and puts it back, as leaving for another page and coming back does.
    void leaveAndComeBack() const
    {
        QObject* slot = item(u"pageSlot"_s);
        slot->setProperty("active", false);
        // The events run between the two writes, so the page goes away before it is asked for
        // again; two writes in a row could pass as no change at all.
        QCoreApplication::processEvents();
        slot->setProperty("active", true);
        QCoreApplication::processEvents();
    }
    std::string shot(const std::string& name)
    {
        const std::string scale = view->devicePixelRatio() > 1 ? "@2x" : "";
        // The window is rendered before saveShot() looks at the variable, so the drawing code
        // runs, and its QML warnings are gathered, even when no picture is kept.
        saveShot(qml.render(view), "devcockpit-" + name + scale + ".png");
        return name;
    }
    // The check uses the warnings kept by v5QmlWarnings(), but a failure prints the harness's full
    // error text. It belongs at the end of a test, once all gestures have had the chance to raise
    // one.
    void expectNoWarnings() const { EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << qml.errors().toStdString(); }
};

// --- The page frame ---

TEST(DevCockpitView, FirstLoadStartsOnceAndComingBackStartsNothing)
{
    CockpitFixture f;
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    // One entry is added per scan started, in order of start. The scans stay unanswered until the
    // test calls back, which is what keeps the loader on screen for the checks below.
    EXPECT_EQ(f.scans->order, (std::vector<std::string>{"ports", "services", "docker", "git"}));
    EXPECT_TRUE(p.item(u"pageLoaderLayer"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"Détection des services dev en cours…"_s));
    EXPECT_TRUE(p.shows(u"Cockpit développeur"_s));
    EXPECT_TRUE(p.shows(u"Vue d'ensemble pour développeurs : ports, conteneurs, outils et dépôts."_s));
    p.shot("first-load");

    // Answers the first request of all four sections. The loader leaves only when none of them is
    // running any more.
    f.answer(0, listeningPorts(3), tools(), {.installed = true}, projects(2));
    ASSERT_TRUE(p.loaderGone());
    EXPECT_EQ(p.item(u"pageLoader"_s), nullptr);  // gone with its clock
    EXPECT_TRUE(p.shows(u"Ton ordinateur, quelques projets en cours"_s));
    // tools() holds four entries of which two are installed; this line counts the installed ones,
    // hence 2 and not 4.
    EXPECT_TRUE(p.shows(u"2 projets · 2 outils · 3 ports actifs · Docker installé"_s));
    EXPECT_TRUE(p.shows(u"Dernière activité — site-vitrine, il y a 3j"_s));
    p.shot("loaded");

    p.leaveAndComeBack();
    // Still the four scans of the first load: the model outlives the page, so the new page finds
    // settled sections and asks for nothing.
    EXPECT_EQ(f.scans->order.size(), 4u);
    EXPECT_FALSE(p.item(u"pageLoaderLayer"_s)->isVisible());
    p.expectNoWarnings();
}

// Runs the whole path of an agent-backed load: the state is encoded to JSON, served on a real
// local socket, fetched by a client and shown through the fixture's model. The fixture's recording
// scans stay in place to prove that none of them was used.
TEST(DevCockpitView, ALoadShowsTheAgentsSnapshotWithoutLocalScans)
{
    CockpitFixture f;
    DevCockpitState state;
    state.services = {{.name = "Git", .installed = true, .detail = "2.39.5"}};
    state.gitRepos = {{.name = "depuis-agent", .path = "/home/dev/a", .branch = "main", .status = "ahead"}};
    state.gitDeniedDirs = {"Documents"};
    ScriptedAgentService service;
    // The reply is set before the server starts listening, so there is no moment at which a
    // request could find the service without an answer.
    service.setBytesReply(AgentSelector::fetchDevCockpitState, *StrictJson::encode(state));
    AgentServerRunner server(service, AgentEndpoint::socketPath());
    ASSERT_TRUE(server.isListening());
    // The client gets its own settings folder, so what it stores does not mix with the fixture's
    // defaults.
    Defaults clientDefaults(Defaults::kStandardSuite, f.home.configHome() / "client");
    AgentConnection::Options options;
    options.socketPath = AgentEndpoint::socketPath();
    options.processRules = ProcessSampleRules{};
    ManualClock clientClock;
    AgentConnection client(clientDefaults, clientClock, options);
    client.connect();  // the link is open; the page asks before any sample came
    DevCockpitAgentSource source(client);
    // A second host over the fixture's model. The difference that matters is `source`: with it
    // set, a load asks the agent instead of starting the local scans.
    DevCockpitHost host(DevCockpitHost::Setup{.model = f.model.get(), .source = &source, .clock = &f.clock});

    ShownPage p(host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    // The answer crosses a socket, so its arrival is awaited with a generous limit instead of
    // being expected after one round of events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.shows(u"depuis-agent"_s); }, 10'000));
    EXPECT_TRUE(f.scans->order.empty());
    ASSERT_TRUE(p.loaderGone());
    // The counts come from the snapshot: one repository, one installed tool and no ports, since
    // openPorts was left empty. French keeps the singular for zero, hence "0 port actif".
    EXPECT_TRUE(p.shows(u"1 projet · 1 outil · 0 port actif · Docker absent"_s));
    // The refused "Documents" folder travels in the snapshot as well, and it is what brings the
    // banner up.
    EXPECT_TRUE(p.item(u"permissionBanner"_s)->isVisible());
    p.shot("from-agent");
    p.expectNoWarnings();
}

TEST(DevCockpitView, TheLoaderFadesOutExceptUnderReduceMotion)
{
    for (const bool reduce : {false, true}) {
        // The motion setting belongs to one instance shared by the whole process, so it is set
        // before the page is built and put back at the end of the test for those that follow.
        V5MotionValues::instance()->setReduce(reduce);
        CockpitFixture f;
        ShownPage p(*f.host);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        f.answer(0, listeningPorts(1), tools(), {}, projects(1));
        // Right after the last section settles: still fading, or gone at once.
        EXPECT_EQ(p.item(u"pageLoaderLayer"_s)->isVisible(), !reduce);
        EXPECT_TRUE(p.loaderGone());
        p.expectNoWarnings();
    }
    V5MotionValues::instance()->setReduce(false);
}

// The cockpit follows the window: dark ground and cards in a dark window, light ones in a light window.
TEST(DevCockpitView, TheGroundAndCardsFollowTheAppearance)
{
    CockpitFixture f;
    // The model is settled before a window exists, so no loader covers the picture, and there is
    // enough content for the middle of the page to fall on a card.
    f.settle(projects(8), listeningPorts(9), tools(), true, {{.name = u"web"_s, .isRunning = true}}, {u"Documents"_s});
    QImage pictures[2];
    // The two windows follow each other over one host, so the appearance is all that differs
    // between the pictures. The flag also serves as the index: false is 0, true is 1.
    for (const bool isDark : {false, true}) {
        ShownPage p(*f.host, 1000, 1100, isDark);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        pictures[isDark] = p.qml.render(p.view).convertToFormat(QImage::Format_ARGB32);
        p.expectNoWarnings();
    }
    for (const bool isDark : {false, true}) {
        const QImage& picture = pictures[isDark];
        // The sample three pixels from the bottom right corner shows the ground, the one in the
        // middle a card. Lightness runs from 0 to 255, so 128 splits dark from light. Positions
        // derive from the picture's own size, which keeps them right at higher pixel ratios.
        EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3).lightness() < 128, isDark);
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2).lightness() < 128, isDark);
    }
}

// A cockpit read back from the cache counts as loaded: its lists show at once, and the page
// neither starts a scan nor shows the loader.
TEST(DevCockpitView, RestoredCockpitShowsItsListsWithoutLoaderOrScan)
{
    CockpitFixture f;
    f.writeCacheEntry(
        R"({"ports":[{"port":5432,"processName":"postgres","pid":812,"proto":"TCP","serviceKind":"dev",)"
        R"("isAppleSystem":false}],"services":[{"name":"Git","status":true,"detail":"2.39.5","description":""}],)"
        R"("dockerContainers":[],"dockerInstalled":false,"gitRepos":[{"name":"shop","path":"/home/dev/shop",)"
        R"("branch":"main","status":"ahead"}],"gitDeniedDirs":[]})");
    // Has to follow the cache write: the fixture already built a cockpit when it was constructed,
    // and that one could not have seen the entry.
    f.make();
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    EXPECT_TRUE(f.scans->order.empty());
    EXPECT_FALSE(p.item(u"pageLoaderLayer"_s)->isVisible());  // at once, not after a fade
    EXPECT_TRUE(p.shows(u"shop"_s));
    EXPECT_TRUE(p.shows(u"1 projet · 1 outil · 1 port actif · Docker absent"_s));
    EXPECT_FALSE(p.item(u"heroActivity"_s)->isVisible());  // the project has no date
    p.shot("restored");
    p.expectNoWarnings();
}

// Checks the banner's place, its text and its button. The button is tried twice over the same
// model: with a host that cannot open such a settings pane, then with one that can.
TEST(DevCockpitView, TheBannerComesFirstOnlyWhileFoldersWereRefused)
{
    struct Case {
        QStringList denied;
        QString firstElement;
        QString text;
    };
    // The part of the text that does not depend on the folders. Refused folders are joined with a
    // comma in the order given, so two of them read "Documents, Desktop".
    const QString tail = u" — Orvanel n'y a pas accès : les droits de ces dossiers le refusent, et les dépôts Git qui "
                         u"s'y trouvent restent invisibles."_s;
    const std::vector<Case> cases = {
        {{}, u"heroStrip"_s, {}},
        {{u"Documents"_s}, u"permissionBanner"_s, u"Linux protège Documents"_s + tail},
        {{u"Documents"_s, u"Desktop"_s}, u"permissionBanner"_s, u"Linux protège Documents, Desktop"_s + tail},
    };
    for (const Case& c : cases) {
        CockpitFixture f;
        f.settle(projects(1), listeningPorts(1), tools(), true, {}, c.denied);
        ShownPage p(*f.host);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        QQuickItem* first = nullptr;
        // Looks for the first child that takes up room. A hidden banner remains a child of the
        // column, so taking the first child without these two conditions would find it even when
        // no folder was refused.
        for (QQuickItem* child : p.item(u"pageColumn"_s)->childItems())
            if (child->isVisible() && child->height() > 0) {
                first = child;
                break;
            }
        ASSERT_TRUE(first);
        EXPECT_EQ(first->objectName(), c.firstElement) << c.denied.join(u',').toStdString();
        if (c.denied.isEmpty()) {
            p.shot("no-banner");
            continue;
        }
        EXPECT_EQ(p.item(u"bannerText"_s)->property("text").toString(), c.text);
        EXPECT_TRUE(p.shows(u"Permission requise pour certains dossiers"_s));
        p.shot("banner-" + std::to_string(c.denied.size()));
        // This desktop has no such list: the button that would open nothing is not there.
        EXPECT_FALSE(p.item(u"bannerSettingsButton"_s)->isVisible());
        ASSERT_TRUE(p.page());
        // The page object and the QML must agree: the button is hidden because the page says so,
        // not because of its layout.
        EXPECT_FALSE(p.page()->showsBannerButton());
        EXPECT_TRUE(f.settingsAsked.empty());
        EXPECT_TRUE(p.item(u"permissionBanner"_s)->isVisible());
        p.expectNoWarnings();

        // A desktop that has one: the button shows and opens it.
        std::vector<QString> opened;
        // `opened` is captured by reference and is declared before this host and its page, so it
        // is still alive whenever the callback runs.
        DevCockpitHost withPane(DevCockpitHost::Setup{.model = f.model.get(),
                                                      .clock = &f.clock,
                                                      .openSettings =
                                                          [&opened](const QString& address) {
                                                              opened.push_back(address);
                                                              return true;
                                                          },
                                                      .canOpenSettings = [](const QString&) { return true; }});
        ShownPage q(withPane);
        ASSERT_NE(q.view, nullptr) << q.qml.errors().toStdString();
        ASSERT_TRUE(q.item(u"bannerSettingsButton"_s)->isVisible());
        q.click(q.item(u"bannerSettingsButton"_s));
        // Comparing the whole list checks the address and also that one click opened it exactly
        // once.
        EXPECT_EQ(opened, std::vector<QString>{kFilesAndFolders});
        q.expectNoWarnings();
    }
}

// Sets the four states directly on the model, so the page meets a cockpit that has failed without
// a scan having run. A failed section counts as settled: the page does not retry by itself and
// shows no loader.
TEST(DevCockpitView, EverySectionFailedShowsPanelsAndNoLoader)
{
    CockpitFixture f;
    // Five lines, so that the panel's limit of three lines is reached and the cut can be observed
    // further down.
    const QString message = u"lsof a échoué (exit 1)\nligne 2\nligne 3\nligne 4\nligne 5"_s;
    f.model->setPortsState(SectionState::error(message));
    f.model->setServicesState(SectionState::permissionDenied(u"Accès refusé à /usr/local"_s));
    f.model->setDockerState(SectionState::error(u"Le démon ne répond pas"_s));
    f.model->setGitState(SectionState::error(u"Recherche impossible"_s));
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    EXPECT_TRUE(f.scans->order.empty());
    EXPECT_FALSE(p.item(u"pageLoaderLayer"_s)->isVisible());

    // These two cards show the failure itself and offer a retry. The container card and the
    // projects word it differently and are checked on their own below.
    for (const QString& card : {u"toolsCard"_s, u"portsCard"_s}) {
        EXPECT_TRUE(p.in(card, u"errorPanel"_s)->isVisible()) << card.toStdString();
        EXPECT_TRUE(p.in(card, u"retryButton"_s)->isVisible()) << card.toStdString();
    }
    QQuickItem* cut = p.in(u"portsCard"_s, u"errorMessage"_s);
    (void)p.view->grabWindow();
    EXPECT_EQ(cut->property("lineCount").toInt(), 3);
    EXPECT_TRUE(cut->property("truncated").toBool());
    EXPECT_EQ(p.in(u"toolsCard"_s, u"errorMessage"_s)->property("text").toString(), u"Accès refusé à /usr/local"_s);
    // The container card names no failure and offers no retry; the projects point to the banner.
    EXPECT_FALSE(p.in(u"dockerCard"_s, u"retryButton"_s)->isVisible());
    EXPECT_TRUE(p.in(u"dockerCard"_s, u"emptyPanel"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"Docker indisponible"_s));
    EXPECT_FALSE(p.shows(u"Le démon ne répond pas"_s));
    EXPECT_TRUE(p.shows(u"Scan en erreur"_s));
    EXPECT_TRUE(p.shows(u"Voir le bandeau « Permission requise » en haut."_s));
    EXPECT_FALSE(p.shows(u"Recherche impossible"_s));
    p.shot("all-failed");

    // Each retry starts its own section's scan only; the card shows its loading caption and the loader comes
    // back until the scan ends.
    p.click(p.in(u"toolsCard"_s, u"retryButton"_s));
    // No scan had started before this click, so the list holds this single entry and nothing for
    // the three other failed sections.
    EXPECT_EQ(f.scans->order, std::vector<std::string>{"services"});
    EXPECT_TRUE(p.in(u"toolsCard"_s, u"loadingCaption"_s)->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.item(u"pageLoaderLayer"_s)->isVisible(); }, 2000));
    f.scans->services.at(0)(tools());
    QCoreApplication::processEvents();
    // Ports, Docker and projects are still failed at this point, yet the loader leaves: it follows
    // scans that are running, not sections that failed.
    ASSERT_TRUE(p.loaderGone());
    p.click(p.in(u"portsCard"_s, u"retryButton"_s));
    EXPECT_EQ(f.scans->order, (std::vector<std::string>{"services", "ports"}));
    p.expectNoWarnings();
}

// The first six projects get large tiles and the rest compact ones in a second section: 7 projects
// give 6 + 1, and 20 give 6 + 14. With exactly six, the second section stays hidden.
TEST(DevCockpitView, SevenProjectsBringTheOtherSection)
{
    struct Case {
        int projects;
        bool otherShown;
        int large, compact;
    };
    for (const Case c : {Case{6, false, 6, 0}, Case{7, true, 6, 1}, Case{20, true, 6, 14}}) {
        CockpitFixture f;
        f.settle(projects(c.projects));
        // The window is 2000 high so that all the tiles fall in view. Compact tiles are made only
        // near the visible part, and a lower window could leave some of the 14 uncounted.
        ShownPage p(*f.host, 1000, 2000);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        (void)p.view->grabWindow();
        EXPECT_EQ(p.item(u"otherProjectsSection"_s)->isVisible(), c.otherShown) << c.projects;
        EXPECT_EQ(p.all(u"projectTileLarge"_s).size(), c.large) << c.projects;
        EXPECT_EQ(p.all(u"projectTileCompact"_s).size(), c.compact) << c.projects;
        if (c.otherShown) {
            // The caption counts the compact tiles, not all the projects: with 20 projects it says
            // 14.
            EXPECT_TRUE(p.shows(u"Tes "_s + QString::number(c.compact) + u" autres dépôts Git détectés."_s));
        }
        p.shot(std::to_string(c.projects) + "-projects");
        p.expectNoWarnings();
    }
}

TEST(DevCockpitView, ANarrowWindowKeepsTheContainerCardWidthAndTheCardHeight)
{
    CockpitFixture f;
    f.settle(projects(2));
    ShownPage p(*f.host, 560, 900);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    (void)p.view->grabWindow();
    QQuickItem* tools = p.item(u"toolsCard"_s);
    QQuickItem* ports = p.item(u"portsCard"_s);
    QQuickItem* docker = p.item(u"dockerCard"_s);
    // The container card keeps a fixed width; the two others give way when the window narrows.
    EXPECT_EQ(docker->width(), 220);
    EXPECT_GT(tools->width(), 0);
    EXPECT_EQ(tools->width(), ports->width());
    // Without the container card 560 leaves 340, or 170 for each of the two cards. Margins and
    // gaps must come off that too, hence a limit below 170.
    EXPECT_LT(tools->width(), 150);  // 560 less the margins, the container card and the gaps, shared
    for (QQuickItem* card : {tools, ports, docker}) EXPECT_GE(card->height(), 280);
    // The last card ends exactly at the row's right edge, so the row neither overflows nor leaves
    // a gap in a narrow window.
    EXPECT_EQ(docker->x() + docker->width(), p.item(u"cardRow"_s)->width());
    p.shot("narrow");
    p.expectNoWarnings();
}

TEST(DevCockpitView, RefreshAllDuringALoadRestartsEverySection)
{
    CockpitFixture f;
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    // Only the ports are answered. The refresh below therefore meets one settled section and three
    // that are still running, and has to restart both kinds.
    f.scans->ports.at(0)({.entries = listeningPorts(2)});
    QCoreApplication::processEvents();
    EXPECT_EQ(f.model->portsState(), SectionState::ready());

    p.click(p.item(u"refreshAllButton"_s));
    for (const SectionState& state :
         {f.model->portsState(), f.model->servicesState(), f.model->dockerState(), f.model->gitState()})
        EXPECT_EQ(state, SectionState::loading());
    // Four scans from the first load and four from the refresh: the three that were still running
    // are neither waited for nor reused.
    EXPECT_EQ(f.scans->order.size(), 8u);
    EXPECT_TRUE(p.item(u"pageLoaderLayer"_s)->isVisible());
    EXPECT_TRUE(p.page()->showsLoader());
    p.expectNoWarnings();
}

// --- The cards ---

TEST(DevCockpitView, TheToolsAndPortsCardsInTheirStates)
{
    CockpitFixture f;
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    // Loading: their captions, titles in capitals, no subtitle yet.
    EXPECT_TRUE(p.shows(u"Détection…"_s));
    EXPECT_TRUE(p.shows(u"lecture des ports…"_s));
    EXPECT_TRUE(p.shows(u"Connexion…"_s));
    EXPECT_EQ(p.in(u"toolsCard"_s, u"cardTitle"_s)->property("text").toString(), u"OUTILS DEV"_s);
    EXPECT_EQ(p.in(u"portsCard"_s, u"cardTitle"_s)->property("text").toString(), u"ACTIVITÉ RÉSEAU"_s);
    EXPECT_EQ(p.in(u"dockerCard"_s, u"cardTitle"_s)->property("text").toString(), u"DOCKER"_s);

    // Nine entries, one more than the card lists. Two are replaced by programs given a plain name,
    // to see that their port and name are shown as they are.
    QList<PortEntry> ports = listeningPorts(9);
    ports[1] = DevCockpitViewModel::portEntry(8765, u"mystery"_s, 1, u"TCP"_s);
    ports[2] = DevCockpitViewModel::portEntry(54321, u"server"_s, 1, u"TCP"_s);
    f.answer(0, ports, tools(), {.installed = true}, projects(1));
    ASSERT_TRUE(p.loaderGone());
    (void)p.view->grabWindow();
    EXPECT_EQ(p.all(u"toolRow"_s).size(), 4);
    EXPECT_TRUE(p.shows(u"2/4 installés"_s));
    // Eight port rows and the overflow line are longer than the card: its indicator stays; four tools fit.
    EXPECT_EQ(p.in(u"portsCard"_s, u"listScrollBar"_s)->property("policy").toInt(), int(Qt::ScrollBarAlwaysOn));
    EXPECT_NE(p.in(u"toolsCard"_s, u"listScrollBar"_s)->property("policy").toInt(), int(Qt::ScrollBarAlwaysOn));
    // Nine ports give eight rows and the line "+ 1 autres", while the number in the header stays
    // the full count of 9.
    EXPECT_EQ(p.all(u"portRow"_s).size(), 8);
    EXPECT_TRUE(p.shows(u"+ 1 autres"_s));
    EXPECT_TRUE(p.shows(u"Top services qui écoutent sur le réseau."_s));
    EXPECT_EQ(p.in(u"portsCard"_s, u"cardMeta"_s)->property("text").toString(), u"9"_s);
    EXPECT_TRUE(p.shows(u"54321"_s));
    EXPECT_TRUE(p.shows(u"mystery"_s));
    p.shot("cards-ready");

    // A refresh keeps the header from the list held; a failed listing empties it and removes the header's texts.
    p.click(p.in(u"portsCard"_s, u"cardRefresh"_s));
    EXPECT_TRUE(p.shows(u"lecture des ports…"_s));
    EXPECT_EQ(p.in(u"portsCard"_s, u"cardMeta"_s)->property("text").toString(), u"9"_s);
    EXPECT_TRUE(p.in(u"portsCard"_s, u"cardSubtitle"_s)->isVisible());
    // Index 1 is the request started by the card's refresh; index 0 was the first load's and has
    // been answered already.
    f.scans->ports.at(1)({.error = u"lsof a échoué (exit 1)"_s});
    QCoreApplication::processEvents();
    EXPECT_FALSE(p.in(u"portsCard"_s, u"cardMeta"_s)->isVisible());
    EXPECT_FALSE(p.in(u"portsCard"_s, u"cardSubtitle"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"lsof a échoué (exit 1)"_s));
    EXPECT_TRUE(p.shows(u"Échec du scan"_s));
    p.shot("ports-failed");

    // Nothing listening: the empty panel; no tools: an empty list and no subtitle.
    f.model->setOpenPorts({});
    // The section was left failed by the step above, so emptying the list is not enough: without
    // the ready state the card would go on showing its error panel. The tools are still ready and
    // need only their list cleared.
    f.model->setPortsState(SectionState::ready());
    f.model->setServices({});
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.shows(u"Aucun port en écoute"_s));
    EXPECT_TRUE(p.shows(u"Aucun service local ne reçoit de connexion."_s));
    EXPECT_FALSE(p.in(u"toolsCard"_s, u"cardSubtitle"_s)->isVisible());
    EXPECT_TRUE(p.all(u"toolRow"_s).isEmpty());
    p.shot("cards-empty");
    p.expectNoWarnings();
}

// A machine with tools, Docker and listening ports but no project: the headline and the line under it agree, and a
// port whose owner this account cannot see is named as the security page names it.
TEST(DevCockpitView, ToolsWithoutAProjectAreNotANakedMachine)
{
    CockpitFixture f;
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    QList<PortEntry> ports = listeningPorts(3);
    // An empty name with process number 0 stands for an owner that could not be read; the card
    // then shows a fixed phrase in place of the name.
    ports[2] = DevCockpitViewModel::portEntry(8081, QString(), 0, u"TCP"_s);
    f.answer(0, ports, tools(), {.installed = true}, projects(0));
    ASSERT_TRUE(p.loaderGone());
    EXPECT_TRUE(p.shows(u"Ton ordinateur a ses outils de dev, pas encore de projet"_s));
    EXPECT_FALSE(p.shows(u"Ton ordinateur n'a pas (encore) d'environnement de dev"_s));
    EXPECT_TRUE(p.shows(u"0 projet · 2 outils · 3 ports actifs · Docker installé"_s));
    EXPECT_TRUE(p.shows(u"Programme non identifié"_s));
    p.expectNoWarnings();
}

TEST(DevCockpitView, TheContainerCardInEachState)
{
    // `texts` must all be on screen and `absent` must not; an empty `absent` skips that check.
    // `shot` names the picture and also labels the failures of its case.
    struct Case {
        SectionState state;
        bool installed;
        QList<DockerContainer> containers;
        QStringList texts;
        QString absent;
        int rows;
        std::string shot;
    };
    const QString longName = u"un-conteneur-au-nom-vraiment-tres-long-qui-ne-tient-pas-sur-une-ligne"_s;
    // The state is judged before the data. A failure or a running scan hides the rest, "not
    // installed" hides even a container still held in the list, and only an installed Docker with
    // an empty list reads as stopped. The last case has four containers, so three rows show and
    // "x" falls into "+ 1 autres".
    const std::vector<Case> cases = {
        {SectionState::error(u"Le démon ne répond pas"_s),
         true,
         {},
         {u"Docker indisponible"_s},
         u"Le démon ne répond pas"_s,
         0,
         "docker-failed"},
        {SectionState::loading(), true, {}, {u"Connexion…"_s}, {}, 0, "docker-loading"},
        {SectionState::ready(),
         false,
         {{.name = u"vieux"_s, .isRunning = true}},
         {u"Non installé"_s, u"Télécharger"_s},
         u"vieux"_s,
         0,
         "docker-absent"},
        {SectionState::ready(), true, {}, {u"Service non démarré"_s, u"Lancer Docker"_s}, {}, 0, "docker-stopped"},
        {SectionState::ready(),
         true,
         {{.name = u"db"_s}, {.name = {}, .isRunning = true}, {.name = longName, .isRunning = true}, {.name = u"x"_s}},
         {u"db"_s, u"+ 1 autres"_s},
         u"x"_s,
         3,
         "docker-list"},
    };
    for (const Case& c : cases) {
        CockpitFixture f;
        f.settle(projects(1), listeningPorts(1), tools(), c.installed, c.containers);
        // Comes after settle(), which fills the lists and settles the sections; the other way
        // round, the state under test would be overwritten.
        f.model->setDockerState(c.state);
        ShownPage p(*f.host);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        (void)p.view->grabWindow();
        for (const QString& text : c.texts) EXPECT_TRUE(p.shows(text)) << c.shot << " " << text.toStdString();
        if (!c.absent.isEmpty()) { EXPECT_FALSE(p.shows(c.absent)) << c.shot; }
        EXPECT_FALSE(p.in(u"dockerCard"_s, u"retryButton"_s)->isVisible()) << c.shot;
        const QList<QQuickItem*> rows = p.all(u"containerRow"_s);
        EXPECT_EQ(rows.size(), c.rows) << c.shot;
        // Only the last case has rows, so the looks of single rows are checked there.
        if (c.rows == 3) {
            // A stopped first container stays first, grey; a nameless one keeps its dot; a long name one line.
            EXPECT_EQ(p.all(u"containerDot"_s)[0]->property("color").value<QColor>(), QColor::fromRgb(0x8A96A8));
            EXPECT_EQ(p.all(u"containerDot"_s)[1]->property("color").value<QColor>(), QColor::fromRgb(0x2A7A5A));
            QQuickItem* name = p.all(u"containerName"_s)[2];
            EXPECT_EQ(name->property("lineCount").toInt(), 1);
            EXPECT_TRUE(name->property("truncated").toBool());
        }
        p.shot(c.shot);
        p.expectNoWarnings();
    }
}

TEST(DevCockpitView, EachRefreshStartsItsSectionAndASecondPressASecondOne)
{
    CockpitFixture f;
    f.settle(projects(2));
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    // How many scans of each section started, and how to end the latest one.
    struct Case {
        QString owner, button;
        // Count and finish are functions because the scans they look at do not exist yet when the
        // table is built; finish answers the latest request through back().
        std::function<std::size_t()> count;
        std::function<void()> finish;
    };
    const std::vector<Case> cases = {
        {u"toolsCard"_s, u"cardRefresh"_s, [&] { return f.scans->services.size(); },
         [&] { f.scans->services.back()(tools()); }},
        {u"portsCard"_s, u"cardRefresh"_s, [&] { return f.scans->ports.size(); },
         [&] { f.scans->ports.back()({.entries = listeningPorts(3)}); }},
        {u"dockerCard"_s, u"cardRefresh"_s, [&] { return f.scans->docker.size(); },
         [&] { f.scans->docker.back()({.installed = true}); }},
        {u"currentProjectsSection"_s, u"sectionRefresh"_s, [&] { return f.scans->git.size(); },
         [&] {
             // A project search reports in two steps: the result of the search first, empty here,
             // then the repositories themselves.
             f.scans->gitSearched.back()({});
             f.scans->git.back()(projects(2));
         }},
    };
    for (const Case& c : cases) {
        QQuickItem* button = p.in(c.owner, c.button);
        ASSERT_TRUE(button) << c.owner.toStdString();
        // The fixture was settled without a scan, so the count starts at zero and must equal the
        // number of the press. Each scan is finished before the next press, as the loader would
        // otherwise lie over the button.
        for (std::size_t press = 1; press <= 2; ++press) {
            p.click(button);
            EXPECT_EQ(c.count(), press) << c.owner.toStdString();
            c.finish();
            QCoreApplication::processEvents();
            ASSERT_TRUE(p.loaderGone()) << c.owner.toStdString();
        }
    }
    // Pressed again while its scan runs, a section scans once more: nothing guards against overlaps.
    p.page()->refreshServices();
    p.page()->refreshServices();
    // Two scans came from the card's button in the loop and two from the direct calls just above.
    // Those last two sit at indexes 2 and 3 and both need an answer before the loader goes.
    EXPECT_EQ(f.scans->services.size(), 4u);
    f.scans->services[2](tools());
    f.scans->services[3](tools());
    QCoreApplication::processEvents();
    ASSERT_TRUE(p.loaderGone());
    // Four sections pressed twice make 8, and the two overlapping service scans make 10.
    EXPECT_EQ(f.scans->order.size(), 10u);
    // The other projects keep their tiles while the current section searches.
    f.settle(projects(9));
    p.click(p.in(u"currentProjectsSection"_s, u"sectionRefresh"_s));
    (void)p.view->grabWindow();
    EXPECT_TRUE(p.shows(u"Recherche de tes projets…"_s));
    // Nine projects less the six of the current section leave three compact tiles; the six large
    // ones give way to the search caption.
    EXPECT_EQ(p.all(u"projectTileCompact"_s).size(), 3);
    EXPECT_TRUE(p.all(u"projectTileLarge"_s).isEmpty());
    p.shot("projects-searching");
    p.expectNoWarnings();
}

// --- The project tiles ---

TEST(DevCockpitView, ATileClickRevealsItsFolderInTheFileManager)
{
    // A bus of its own keeps the test away from the session's real file manager. The fake manager
    // and the revealer use separate connections, so the request really crosses the bus.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeFileManager fileManager;
    ASSERT_TRUE(fileManager.serveOn(bus.connect(u"manager"_s)));
    QList<QUrl> folders;
    // This callback is the revealer's other way to show a folder, without the file manager. It
    // records its calls so that the end of the test can show it was not needed.
    FileReveal reveal(bus.connect(u"revealer"_s), [&](const QUrl& folder) {
        folders << folder;
        return true;
    });

    CockpitFixture f;
    // The space in the folder name is deliberate: the manager must receive it encoded, as
    // "site%20vitrine". Only this folder is created; the second path stays missing.
    const QString kept = QString::fromStdString((f.home.cacheHome() / "code" / "site vitrine").string());
    const QString gone = QString::fromStdString((f.home.cacheHome() / "code" / "parti").string());
    ASSERT_TRUE(QDir().mkpath(kept));
    QList<GitRepo> repos = projects(2);
    repos[0].path = kept;
    repos[1].path = gone;
    f.settle(repos);
    DevCockpitHost host(DevCockpitHost::Setup{
        .model = f.model.get(), .clock = &f.clock, .reveal = [&](const QString& path) { reveal.reveal(path); }});
    ShownPage p(host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();

    p.click(p.all(u"projectTileLarge"_s)[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000));
    EXPECT_EQ(fileManager.shown, QList<QStringList>{{QUrl::fromLocalFile(kept).toString(QUrl::FullyEncoded)}});
    // A folder that vanished shows nothing.
    p.click(p.all(u"projectTileLarge"_s)[1]);
    // Something that must not happen cannot be awaited, so a late message gets 100 ms to arrive
    // before the count is read.
    QTest::qWait(100);
    EXPECT_EQ(fileManager.shown.size(), 1);
    EXPECT_TRUE(folders.isEmpty());
    p.expectNoWarnings();
}

// Compact tiles are made for the rows in view and dropped when they scroll away, so the number of
// items stays bounded however many repositories are found.
TEST(DevCockpitView, FiveHundredProjectsMakeOnlyTheTilesInView)
{
    CockpitFixture f;
    f.settle(projects(500));
    ShownPage p(*f.host, 1000, 900);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    (void)p.view->grabWindow();
    const qsizetype first = p.all(u"projectTileCompact"_s).size();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 60);  // a window's worth of 4-column rows, not 494 tiles
    EXPECT_TRUE(p.shows(u"Tes 494 autres dépôts Git détectés."_s));

    // Scrolled to the end: the last tiles are made, the first ones let go.
    QObject* scroller = p.item(u"scroller"_s);
    // Subtracting the window's height from the content's height brings the last screenful into
    // view.
    scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - 900);
    QCoreApplication::processEvents();
    (void)p.view->grabWindow();
    EXPECT_LT(p.all(u"projectTileCompact"_s).size(), 60);
    // Names count from 0, so projet-499 is the last of the 500. projet-6 is the seventh project
    // and the first compact tile, gone once the list is scrolled to its end.
    EXPECT_TRUE(p.shows(u"projet-499"_s));
    EXPECT_FALSE(p.shows(u"projet-6"_s));
    p.shot("500-projects-end");
    p.expectNoWarnings();
}

TEST(DevCockpitView, HoveringATileShowsItsPathAndItsDotTheStatus)
{
    CockpitFixture f;
    QList<GitRepo> repos = projects(1);
    repos[0].path = u"/home/dev/code/<b>p0</b>"_s;  // markup in a folder's name stays text
    f.settle(repos);
    ShownPage p(*f.host);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    (void)p.view->grabWindow();
    QQuickItem* tile = p.item(u"projectTileLarge"_s);
    QQuickItem* dot = p.in(u"projectTileLarge"_s, u"statusDot"_s);
    ASSERT_TRUE(tile && dot);
    EXPECT_EQ(dot->property("color").value<QColor>(), QColor::fromRgb(0xA07030));

    QTest::mouseMove(p.view, p.centre(tile) + QPoint(0, 40));
    // The property turns true as soon as the tile decides to show the tip, while the text may
    // appear later, so the two are awaited one after the other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tile->property("showsPathTip").toBool(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.shows(u"/home/dev/code/<b>p0</b>"_s); }, 2000));
    const QList<QQuickItem*> tips = p.all(u"tipText"_s);
    ASSERT_FALSE(tips.isEmpty());
    // As rich text the tags would be swallowed and the name set in bold; plain text shows the path
    // exactly as it is on disk.
    for (QQuickItem* text : tips) EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText));
    QTest::mouseMove(p.view, p.centre(dot));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tile->property("showsStatusTip").toBool(); }, 2000));
    // The dot lies within the tile, so the pointer is still over both. The status tip takes over
    // and the path tip must go, or the two would overlap.
    EXPECT_FALSE(tile->property("showsPathTip").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.shows(u"Modifications locales non commitées"_s); }, 2000));
    p.shot("tile-hover");
    p.expectNoWarnings();
}

TEST(DevCockpitView, TileLinesLeaveOutWhatIsMissing)
{
    CockpitFixture f;
    // Seven projects give six large tiles and, at index 6, one compact tile. The lists below
    // follow the same order, so an index means the same project in each of them.
    QList<GitRepo> repos = projects(7);
    repos[0].summary = u"Ligne un du résumé qui est assez longue pour occuper toute la largeur d'une tuile.\nDeux\n"
                       u"Trois\nQuatre\nCinq"_s;
    // With no language, the framework stands alone without the separator that joins the two in
    // "TypeScript · Next.js".
    repos[1].language.reset();
    repos[1].framework = u"Django"_s;
    repos[2].summary = u""_s;
    repos[2].lastCommitDate.reset();
    // One day is 86,400 seconds, so this commit lies in the future. It is shown as today's rather
    // than as a negative age.
    repos[3].lastCommitDate = Date(f.clock.wallNow().secondsSinceReference() + 86'400);  // clock skew
    repos[6].summary = u"Jamais sur une petite tuile."_s;
    f.settle(repos);
    ShownPage p(*f.host, 1000, 1600);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    (void)p.view->grabWindow();
    const QList<QQuickItem*> summaries = p.all(u"tileSummary"_s);
    // All seven tiles have a summary item, even those that show none. A missing summary hides its
    // item instead of removing it, which is what keeps the indexes aligned.
    ASSERT_EQ(summaries.size(), 7);
    EXPECT_EQ(summaries[0]->property("lineCount").toInt(), 3);
    EXPECT_FALSE(summaries[2]->isVisible());
    EXPECT_FALSE(summaries[6]->isVisible());
    EXPECT_FALSE(p.shows(u"Jamais sur une petite tuile."_s));
    EXPECT_EQ(p.all(u"tileLanguage"_s)[1]->property("text").toString(), u"Django"_s);
    EXPECT_EQ(p.all(u"tileLanguage"_s)[0]->property("text").toString(), u"TypeScript · Next.js"_s);
    EXPECT_FALSE(p.all(u"tileDate"_s)[2]->isVisible());
    EXPECT_EQ(p.all(u"tileDate"_s)[3]->property("text").toString(), u"aujourd'hui"_s);
    EXPECT_EQ(p.all(u"tileDate"_s)[0]->property("text").toString(), u"il y a 3j"_s);
    p.shot("tile-lines");
    p.expectNoWarnings();
}

// --- The container card's gestures ---

TEST(DevCockpitView, DownloadOpensOnlyAnHttpsAddress)
{
    // No `setting` leaves the key unwritten, so the built-in address applies; no `opened` means
    // the click must open nothing.
    struct Case {
        std::optional<std::string> setting;
        std::optional<QUrl> opened;
    };
    // A configured address replaces the built-in one but does not fall back to it when refused: a
    // file or plain http address opens nothing, and neither does an https address without a host.
    const std::vector<Case> cases = {
        {std::nullopt, QUrl(u"https://docs.docker.com/engine/install/"_s)},
        {"https://example.org/docker", QUrl(u"https://example.org/docker"_s)},
        {"file:///bin/sh", std::nullopt},
        {"http://example.org/docker", std::nullopt},
        {"https://", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        CockpitFixture f;
        if (c.setting) f.defaults.setString(DevCockpitContentPage::kDownloadKey, *c.setting);
        // Docker is given as not installed because the download link belongs to that state of the
        // card.
        f.settle(projects(1), listeningPorts(1), tools(), false);
        ShownPage p(*f.host);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        p.click(p.item(u"downloadLink"_s));
        // Comparing whole lists covers both outcomes: exactly one address opened, or none at all.
        EXPECT_EQ(f.opened, c.opened ? std::vector<QUrl>{*c.opened} : std::vector<QUrl>{})
            << c.setting.value_or("(none)");
        p.expectNoWarnings();
    }
}

// An installed Docker without containers reads as stopped in both rounds; the button depends on
// whether the starter has something to start.
TEST(DevCockpitView, LaunchDockerIsOfferedOnlyWithSomethingToStart)
{
    for (const bool available : {true, false}) {
        CockpitFixture f;
        // Set before the page is built, so the button's first state already reflects it.
        f.starter->available = available;
        f.settle(projects(1), listeningPorts(1), tools(), true, {});
        ShownPage p(*f.host);
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        EXPECT_TRUE(p.shows(u"Service non démarré"_s));
        QQuickItem* button = p.item(u"launchDockerButton"_s);
        EXPECT_EQ(button->isVisible(), available);
        if (available) {
            p.click(button);
            EXPECT_EQ(f.starter->starts, 1);
            EXPECT_TRUE(p.shows(u"Service non démarré"_s));  // no refresh afterwards
        }
        // Neither showing the card nor launching Docker starts a scan, so the card goes on saying
        // that the service is stopped until a refresh is asked for.
        EXPECT_EQ(f.scans->order.size(), 0u);
        p.expectNoWarnings();
    }
}

}  // namespace
