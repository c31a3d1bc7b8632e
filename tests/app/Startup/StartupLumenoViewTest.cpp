// The first-generation Startup page as it runs on the offscreen window: the loader, the empty page and a page
// with orphans in both appearances and the three width classes; the four figures in their own cells at the window's
// sizes and their numbers rolling to a new count; the detail level, the figures, the refresh spin and the hero's
// question; and the new persona family members it draws with.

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

StartupEntry orphaned(StartupEntry e)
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
    return {orphaned(entry("gone1", Kind::userService)), orphaned(entry("gone2", Kind::systemService)),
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
    EXPECT_TRUE(p.shows(u"Tes 0 éléments de démarrage sont soit nécessaires, soit déjà calmes. Rien à retirer pour "
                        u"l'instant."_s));
    EXPECT_FALSE(p.item(u"seeButton"_s)->isVisible());
    EXPECT_TRUE(p.shows(u"rien d'oublié"_s));
    EXPECT_TRUE(p.shows(u"aucun"_s));
    EXPECT_TRUE(p.shows(u"0 au démarrage · 0 coupés · 100 % local"_s));
    EXPECT_TRUE(p.shows(u"au démarrage (avant ta connexion) · puis ta session"_s));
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

namespace {

QRectF sceneBox(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The page area of the first-generation window at its default size, 1400 and 1920 wide, and at its least size.
struct FigureCase {
    const char* name;
    bool isDark;
    QSize size;
};
const FigureCase kFigureCases[] = {
    {"default_light", false, {1000, 760}}, {"default_dark", true, {1000, 760}}, {"w1400", false, {1220, 900}},
    {"w1920", true, {1740, 1080}},         {"least", false, {680, 540}},
};
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }
class StartupPageFigures : public testing::TestWithParam<FigureCase> {};

}  // namespace

// Shown while the first scan runs, then filled, then rescanned with other counts, in sight and out of it, then
// redrawn by clicks: each figure keeps a cell of its own, two by two, inside the figures' area.
TEST_P(StartupPageFigures, FourFiguresTwoByTwoEachInItsOwnCell)
{
    const FigureCase& c = GetParam();
    Page p(c.isDark, c.size.width(), c.size.height());
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    ASSERT_TRUE(p.item(u"loader"_s)->isVisible());
    QQuickItem* view = p.item(u"view"_s);
    for (int scan = 0; scan < 4; ++scan) {
        if (scan == 1) {
            p.f.system->machine = busyMachine();
            p.f.model.reload();
        }
        if (scan == 2) {  // rescanned while another page is shown, then shown again
            view->setVisible(false);
            p.f.system->machine.pop_back();
            p.f.model.reload();
            p.f.settle();
            view->setVisible(true);
        }
        if (scan == 3) {  // the page redrawn by clicks, counts unchanged: a row, then a figure
            p.page()->rowClicked(u"daemon"_s);
            (void)p.view->grabWindow();
            clickItem(p.view, p.item(u"figure:3"_s));
        }
        p.f.settle();
        (void)p.view->grabWindow();
        const QRectF area = sceneBox(p.item(u"kpiCluster"_s));
        QList<QRectF> boxes;
        for (int i = 0; i < 4; ++i) {
            QQuickItem* figure = p.item(u"figure:%1"_s.arg(i));
            ASSERT_TRUE(figure && figure->isVisible()) << i;
            boxes << sceneBox(figure);
            EXPECT_GT(boxes.last().height(), 40) << i;
            EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(boxes.last())) << i;
        }
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " over " << j;
        EXPECT_DOUBLE_EQ(boxes[0].top(), boxes[1].top());
        EXPECT_LT(boxes[0].right(), boxes[1].left());
        EXPECT_LT(boxes[0].bottom(), boxes[2].top());
        EXPECT_DOUBLE_EQ(boxes[2].left(), boxes[0].left());
        EXPECT_DOUBLE_EQ(boxes[3].left(), boxes[1].left());
    }
    saveShot(p.qml.render(p.view), std::string("startup-figures-") + c.name + ".png");
    EXPECT_TRUE(v5QmlWarnings(p.qml).isEmpty()) << v5QmlWarnings(p.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Sizes, StartupPageFigures, testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

QQuickItem* inside(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> items;
    collectItems(root, items);
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

}  // namespace

// A count that changes rolls: the old number rises and fades while the new one rises into place, over 0.2 s; the
// filter pills' counts alike. Under Reduce Motion the new number is in place at once.
TEST(StartupPage, FigureAndPillNumbersRollUpToTheirNewCount)
{
    for (const bool reduce : {false, true}) {
        V5MotionValues::instance()->setReduce(reduce);
        {
            Page p;
            ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
            p.page()->chooseDetail(1);  // the pills
            p.f.settle();
            SteppedAnimations animations;
            p.f.system->machine = busyMachine();
            p.f.model.reload();
            p.f.settle();
            for (QQuickItem* number :
                 {inside(p.item(u"figure:0"_s), u"figureValue"_s), inside(p.item(u"pill:Tout"_s), u"pillCount"_s)}) {
                ASSERT_TRUE(number);
                QQuickItem* current = inside(number, u"currentNumber"_s);
                QQuickItem* leaving = inside(number, u"leavingNumber"_s);
                EXPECT_EQ(current->property("text").toString(), u"5"_s);
                if (reduce) {
                    EXPECT_EQ(current->y(), 0);
                    EXPECT_EQ(current->opacity(), 1);
                    EXPECT_EQ(leaving->opacity(), 0);
                    continue;
                }
                EXPECT_EQ(leaving->property("text").toString(), u"0"_s);
                animations.step(0);
                EXPECT_GT(current->y(), 0);  // below its place, rising
                EXPECT_LT(current->opacity(), 1);
                EXPECT_GT(leaving->opacity(), 0);
            }
            if (!reduce) {
                animations.step(60);
                QQuickItem* figure = inside(p.item(u"figure:0"_s), u"currentNumber"_s);
                EXPECT_GT(figure->y(), 0);
                EXPECT_LT(inside(p.item(u"figure:0"_s), u"leavingNumber"_s)->y(), 0);  // the old one above
                animations.step(200);
                for (QQuickItem* number : {inside(p.item(u"figure:0"_s), u"figureValue"_s),
                                           inside(p.item(u"pill:Tout"_s), u"pillCount"_s)}) {
                    EXPECT_EQ(inside(number, u"currentNumber"_s)->y(), 0);
                    EXPECT_EQ(inside(number, u"currentNumber"_s)->opacity(), 1);
                    EXPECT_EQ(inside(number, u"leavingNumber"_s)->opacity(), 0);
                }
            }
        }
    }
    V5MotionValues::instance()->setReduce(false);
}

namespace {

// Forty user services, "a00" to "a39".
std::vector<StartupEntry> manyServices()
{
    std::vector<StartupEntry> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back(entry(u"a%1"_s.arg(i, 2, 10, QChar(u'0')).toUtf8().constData(), Kind::userService));
    return entries;
}

struct ListRescanCase {
    const char* name;
    std::function<void(std::vector<StartupEntry>&)> change;
};
void PrintTo(const ListRescanCase& c, std::ostream* os) { *os << c.name; }
const ListRescanCase kListRescans[] = {
    {"same_items", [](std::vector<StartupEntry>&) {}},
    {"item_gone_above", [](std::vector<StartupEntry>& e) { e.erase(e.begin() + 2); }},
    {"selected_item_changed", [](std::vector<StartupEntry>& e) { e[21].editor = u"Autre"_s; }},
};
class StartupPageRescan : public testing::TestWithParam<ListRescanCase> {};

}  // namespace

// Scrolled down to a selected row, a rescan keeps the list scrolled where it was and the row selected.
TEST_P(StartupPageRescan, KeepsTheScrollPositionAndTheSelection)
{
    Page p;
    ASSERT_NE(p.view, nullptr) << p.qml.errors().toStdString();
    p.f.system->machine = manyServices();
    p.f.settle();
    QQuickItem* list = p.item(u"sectionsView"_s);
    ASSERT_TRUE(list);
    const qreal scrolled = list->property("contentHeight").toReal() / 2;
    list->setProperty("contentY", scrolled);
    QCoreApplication::processEvents();
    p.page()->rowClicked(u"a21"_s);
    QCoreApplication::processEvents();
    (void)p.view->grabWindow();
    const qreal before = sceneBox(p.item(u"row:a21"_s)).top();

    GetParam().change(p.f.system->machine);
    p.f.model.reload();
    p.f.settle();
    (void)p.view->grabWindow();

    QQuickItem* row = p.item(u"row:a21"_s);
    ASSERT_TRUE(row);
    EXPECT_NEAR(list->property("contentY").toReal(), scrolled, 1) << "the list went back to its top";
    EXPECT_EQ(p.page()->selectedID(), u"a21"_s);
    EXPECT_TRUE(row->property("isSelected").toBool());
    EXPECT_NEAR(sceneBox(row).top(), before, 80);  // at most the height of a row that went above it
}
INSTANTIATE_TEST_SUITE_P(Changes, StartupPageRescan, testing::ValuesIn(kListRescans),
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
