// The first-generation Startup page as it runs on the offscreen window: the loader, the empty page and a page
// with orphans in both appearances and the three width classes; the detail level, the figures, the refresh spin
// and the hero's question; and the new persona family members it draws with.

#include "V5QmlWarnings.h"
#include "Dashboard/Dashboard.h"
#include "Design/Lumeno.h"
#include "Design/V5/V5MotionValues.h"
#include "SteppedAnimations.h"
#include "StartupViewFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

namespace {

StartupEntry entry(const char* id, Kind kind, Risk risk = Risk::safe)
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = u"Service "_s + QString::fromUtf8(id);
    e.editor = u"Éditeur"_s;
    e.label = u"com.example."_s + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    e.what = u"Garde une application à jour."_s;
    return e;
}

StartupEntry orphan(StartupEntry e)
{
    e.orphan = true;
    return e;
}

// A machine with two orphans, a safe user service, a daemon and an extension.
std::vector<StartupEntry> busyMachine()
{
    StartupEntry ext = entry("ext", Kind::ext, Risk::never);
    ext.readOnly = true;
    ext.owner = StartupEntry::Owner::system;
    StartupEntry daemon = entry("daemon", Kind::daemon, Risk::caution);
    daemon.when = StartupEntry::When::boot;
    daemon.owner = StartupEntry::Owner::root;
    daemon.needsAuth = true;
    return {orphan(entry("gone1", Kind::userService)), orphan(entry("gone2", Kind::systemService)),
            entry("sync", Kind::userService), daemon, ext};
}

struct Page {
    StartupPageFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    explicit Page(bool isDark = false, int width = 1200, int height = 760)
    {
        created = qml.create(startupHost(), {{"host", QVariant::fromValue<QObject*>(&f.host)}, {"isDark", isDark}});
        if (!created) return;
        created->setProperty("width", width);
        created->setProperty("height", height);
        view = shownWindow(created);
    }
    ~Page() { created.reset(); }
    StartupLumenoPage* page() const
    {
        return qvariant_cast<StartupLumenoPage*>(findItem(view, u"view"_s)->property("page"));
    }
    QQuickItem* item(const QString& name) const { return findItem(view, name); }
    bool shows(const QString& text) const { return QmlHarness::showsText(view, text); }
    void resize(int width)
    {
        view->setWidth(width);
        QCoreApplication::processEvents();
    }
};

QQuickItem* highlightOf(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems())
        if (child->objectName() == u"highlight"_s) return child;
    return nullptr;
}

struct RenderCase {
    const char* name;
    bool isDark;
    int width;
};
const RenderCase kRenderCases[] = {
    {"light_wide", false, 1200}, {"dark_wide", true, 1200},    {"light_medium", false, 1000},
    {"dark_medium", true, 1000}, {"light_narrow", false, 800}, {"dark_narrow", true, 800},
};
class StartupPageRender : public testing::TestWithParam<RenderCase> {};

TEST_P(StartupPageRender, LoaderThenEmptyPageThenOrphans)
{
    const RenderCase& c = GetParam();
    Page p(c.isDark, c.width);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    const std::string prefix = std::string("startup-") + c.name;

    // Shown: the first scan starts and the model answers the assistant.
    EXPECT_EQ(p.f.surfaces.active, &p.f.model);
    ASSERT_TRUE(p.f.model.isLoading());
    EXPECT_TRUE(p.item(u"loader"_s)->isVisible());
    EXPECT_FALSE(p.item(u"content"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"J'inspecte ton démarrage…"_s));
    EXPECT_TRUE(p.shows(u"agents, services, extensions"_s));
    saveShot(p.qml.render(p.view), prefix + "-loader.png");

    // A first scan without entries: the page with zeros and nothing to see.
    p.f.settle();
    EXPECT_FALSE(p.item(u"loader"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"Ton démarrage est <b>propre</b>"_s));
    EXPECT_TRUE(p.shows(u"Tes 0 éléments de démarrage sont soit nécessaires, soit déjà calmes. Rien à virer pour "
                        u"l'instant."_s));
    EXPECT_FALSE(p.item(u"seeButton"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"rien d'oublié"_s));
    EXPECT_TRUE(p.shows(u"aucun"_s));
    EXPECT_TRUE(p.shows(u"0 au démarrage · 0 coupés · 100 % local"_s));
    EXPECT_TRUE(p.shows(u"au boot (avant ta connexion) · puis ta session"_s));
    saveShot(p.qml.render(p.view), prefix + "-empty.png");

    // A rescan with orphans.
    p.f.system->machine = busyMachine();
    p.f.model.reload();
    p.f.settle();
    EXPECT_TRUE(p.shows(u"Des <b>restes</b> traînent dans ton démarrage"_s));
    EXPECT_TRUE(p.item(u"seeButton"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"Voir les 2 restes"_s));
    EXPECT_TRUE(p.shows(u"app désinstallée"_s));
    const bool narrow = c.width < 820;
    EXPECT_EQ(p.item(u"countChip"_s)->isVisible(), !narrow);
    if (!narrow) { EXPECT_TRUE(p.shows(u"5 éléments · 100 % local"_s)); }
    QQuickItem* hero = p.item(u"hero"_s);
    QQuickItem* figures = p.item(u"kpiCluster"_s);
    const QRectF heroBox = hero->mapRectToScene(hero->boundingRect());
    const QRectF figuresBox = figures->mapRectToScene(figures->boundingRect());
    if (narrow) {
        EXPECT_LE(heroBox.bottom(), figuresBox.top());  // the hero above the figures
    } else {
        EXPECT_LE(heroBox.right(), figuresBox.left());  // side by side
        EXPECT_LE(heroBox.height(), 230);
    }
    // The orphan figure's number in the alert colour.
    QQuickItem* orphanFigure = p.item(u"figure:1"_s);
    QList<QQuickItem*> inside;
    collectItems(orphanFigure, inside);
    bool alertNumber = false;
    for (QQuickItem* item : inside)
        if (item->objectName() == u"figureValue"_s)
            alertNumber = item->property("color").value<QColor>() == Lumeno::alert.resolved(c.isDark) &&
                          item->property("text").toString() == u"2"_s;
    EXPECT_TRUE(alertNumber);
    saveShot(p.qml.render(p.view), prefix + "-orphans.png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << v5QmlWarnings(p.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Appearances, StartupPageRender, testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupPage, SeeButtonTurnsOnCompleteAndEverySection)
{
    Page p;
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    p.f.system->machine = {entry("sync", Kind::userService)};
    p.f.settle();
    StartupLumenoPage* page = p.page();
    // Figure 4 stores the extensions filter without touching the detail level.
    clickItem(p.view, p.item(u"figure:3"_s));
    EXPECT_EQ(page->filter(), StartupLumenoRules::Filter::ext);
    EXPECT_FALSE(page->expertMode());
    // Figure 3 changes nothing.
    clickItem(p.view, p.item(u"figure:2"_s));
    EXPECT_EQ(page->filter(), StartupLumenoRules::Filter::ext);
    EXPECT_FALSE(page->expertMode());

    ASSERT_TRUE(p.shows(u"Voir les 1 à alléger"_s));
    clickItem(p.view, p.item(u"seeButton"_s));
    EXPECT_TRUE(page->expertMode());
    EXPECT_EQ(p.f.defaults.boolValue("orvanel.expertMode"), true);  // stored for every page
    EXPECT_EQ(page->filter(), StartupLumenoRules::Filter::all);
    EXPECT_EQ(p.item(u"detailLevel"_s)->property("selection").toInt(), 1);

    // The segmented control back to "Essentiel", then figure 2 to "Complet" with every section.
    clickItem(p.view, p.item(u"segment:Essentiel"_s));
    EXPECT_FALSE(page->expertMode());
    clickItem(p.view, p.item(u"figure:3"_s));
    clickItem(p.view, p.item(u"figure:1"_s));
    EXPECT_TRUE(page->expertMode());
    EXPECT_EQ(page->filter(), StartupLumenoRules::Filter::all);
}

TEST(StartupPage, TwoQuickRefreshClicksStartOneScanAndSpinFor950Milliseconds)
{
    Page p;
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    p.f.system->machine = busyMachine();
    p.f.settle();
    ASSERT_EQ(p.f.system->scans, 1);
    SteppedAnimations animations;

    QQuickItem* button = p.item(u"refreshButton"_s);
    clickItem(p.view, button);
    clickItem(p.view, button);
    EXPECT_TRUE(p.page()->refreshing());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(p.shows(u"Actualisation…"_s));
    p.f.settle();
    EXPECT_EQ(p.f.system->scans, 2);  // one rescan for two clicks
    animations.step(300);
    EXPECT_NE(p.item(u"refreshGlyph"_s)->rotation(), 0);  // turning

    p.f.advance(949ms);
    EXPECT_TRUE(p.page()->refreshing());  // the spin outlasts the scan
    p.f.advance(1ms);
    EXPECT_FALSE(p.page()->refreshing());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(p.shows(u"Actualiser"_s));
    animations.step(400);
    EXPECT_EQ(p.item(u"refreshGlyph"_s)->rotation(), 0);
}

TEST(StartupPage, UnderReduceMotionTheDetailAndRefreshChangesAreImmediate)
{
    V5MotionValues::instance()->setReduce(true);
    {
        Page p;
        ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
        p.f.system->machine = busyMachine();
        p.f.settle();
        SteppedAnimations animations;
        clickItem(p.view, p.item(u"seeButton"_s));
        ASSERT_TRUE(p.page()->expertMode());
        EXPECT_EQ(highlightOf(p.item(u"segment:Complet"_s))->opacity(), 1);  // the highlight without a fade
        EXPECT_EQ(highlightOf(p.item(u"segment:Essentiel"_s))->opacity(), 0);

        clickItem(p.view, p.item(u"refreshButton"_s));
        animations.step(200);
        p.f.advance(950ms);
        EXPECT_EQ(p.item(u"refreshGlyph"_s)->rotation(), 0);  // back at once
        EXPECT_TRUE(p.shows(u"Actualiser"_s));
    }
    V5MotionValues::instance()->setReduce(false);
}

TEST(StartupPage, TheAskButtonPostsTheQuestionOnce)
{
    Page p;
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    p.f.settle();
    clickItem(p.view, p.item(u"askButton"_s));
    QCoreApplication::processEvents();
    EXPECT_EQ(
        p.f.questions,
        QStringList{u"Qu'est-ce qui se lance au démarrage de mon ordinateur, et qu'est-ce que je peux couper sans "
                    u"risque pour accélérer ma connexion ?"_s});
}

TEST(StartupPage, AShortWindowKeepsTheManagerAtLeast200High)
{
    Page p(false, 1200, 420);
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    p.f.system->machine = busyMachine();
    p.f.settle();
    EXPECT_GE(p.item(u"manager"_s)->height(), 200);
}

TEST(StartupPage, ThePageNeverMakesAModelOfItsOwn)
{
    // Without a host the page shows nothing loaded and starts nothing.
    StartupLumenoPage page;
    page.shown();
    page.refresh();
    EXPECT_FALSE(page.refreshing());
    EXPECT_EQ(page.look().figures.first().value, u"0"_s);
}

}  // namespace

namespace {

TEST(StartupPage, TakesTheStartupPlaceOfTheFirstGenerationWindow)
{
    StartupPageFixture f;
    Dashboard dashboard(Dashboard::Setup{
        .defaults = &f.defaults, .notifications = &f.notifications, .startup = &f.model, .clock = &f.clock});
    dashboard.select(OrvanelModule::startup);
    QmlHarness qml;
    auto created = qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Dashboard/DashboardHost.qml"),
                              {{"dashboard", QVariant::fromValue<QObject*>(&dashboard)}});
    ASSERT_TRUE(created) << qml.errors().toStdString();
    QQuickWindow* view = shownWindow(created);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(findItem(view, u"StartupLumenoView"_s), nullptr);
    EXPECT_EQ(dashboard.surfaces().active, &f.model);  // the page's model answers the assistant
    EXPECT_TRUE(f.model.isLoading());                  // and its first scan started
    f.settle();
    EXPECT_TRUE(QmlHarness::showsText(view, u"Au démarrage"_s));
    created.reset();
}

}  // namespace
