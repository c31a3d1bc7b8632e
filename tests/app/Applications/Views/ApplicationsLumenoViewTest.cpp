// The first-generation Applications page as it runs on the offscreen window: the loader, the empty page and a page
// with dormant applications in both appearances and the three width classes; the detail level shared through the
// settings, the hero's question, the inspector column by width, and Reduce Motion holding every page motion still.

#include "ApplicationsLumenoFixture.h"
#include "Design/Lumeno.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5MotionValues.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;

namespace {

void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

QQuickItem* inside(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> items;
    collect(root, items);
    for (QQuickItem* item : items)
        if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

QRectF sceneBox(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

struct View {
    ApplicationsLumenoFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = nullptr;

    // `held`: the first scan waits until the test lets it go.
    explicit View(bool isDark = false, int width = 1200, bool held = false)
    {
        if (held) f.hold();
        created = qml.create(
            QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Applications/Views/ApplicationsLumenoWindow.qml"),
            {{"host", QVariant::fromValue<QObject*>(f.host.get())}, {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(created.get());
        if (!window) return;
        window->setWidth(width);
        if (!QTest::qWaitForWindowExposed(window)) window = nullptr;
        QCoreApplication::processEvents();
    }
    ~View()
    {
        f.release();
        f.settle();
        created.reset();
    }
    QQuickItem* item(const QString& name) const { return inside(window->contentItem(), name); }
    ApplicationsLumenoContent* page() const
    {
        return qvariant_cast<ApplicationsLumenoContent*>(item(u"view"_s)->property("page"));
    }
    bool shows(const QString& text) const { return QmlHarness::showsText(window, text); }
    void setPageWidth(double width)
    {
        created->setProperty("pageWidth", width);
        QCoreApplication::processEvents();
        (void)window->grabWindow();
    }
    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target && target->isVisible()) << name.toStdString();
        (void)window->grabWindow();  // laid out: the item is where it shows
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseMove(window, at);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

struct RenderCase {
    const char* name;
    bool isDark;
    int width;
};
const RenderCase kRenderCases[] = {
    {"light_wide", false, 1200}, {"dark_wide", true, 1200},    {"light_medium", false, 1000},
    {"dark_medium", true, 1000}, {"light_narrow", false, 800}, {"dark_narrow", true, 800},
};
class ApplicationsLumenoRender : public testing::TestWithParam<RenderCase> {};

}  // namespace

TEST_P(ApplicationsLumenoRender, LoaderThenEmptyPageThenDormantApps)
{
    const RenderCase& c = GetParam();
    View v(c.isDark, c.width, true);
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    const std::string prefix = std::string("applications-") + c.name;
    const bool narrow = c.width < 820;

    // The first inventory runs over an empty list: the loader alone.
    ASSERT_TRUE(v.f.model->isLoading());
    EXPECT_EQ(v.f.surfaces.active, v.f.model.get());
    EXPECT_TRUE(v.item(u"loader"_s)->isVisible());
    EXPECT_FALSE(v.item(u"content"_s)->isVisible());
    EXPECT_TRUE(v.shows(u"J'inventorie tes applications…"_s));
    EXPECT_TRUE(v.shows(u"je relis ta bibliothèque"_s));
    EXPECT_EQ(v.page()->tier(), A::Tier::wide) << "a new page is wide until the column measures it";
    saveShot(v.qml.render(v.window), prefix + "-loader.png");

    // It finds nothing: the page column with dashes.
    v.f.release();
    ASSERT_TRUE(v.f.settle());
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"loader"_s)->isVisible());
    EXPECT_TRUE(v.item(u"content"_s)->isVisible());
    EXPECT_EQ(v.page()->tier(), narrow ? A::Tier::narrow : c.width < 1080 ? A::Tier::medium : A::Tier::wide);
    EXPECT_EQ(v.item(u"countChip"_s)->isVisible(), !narrow);
    EXPECT_TRUE(v.shows(u"— apps installées · 100 % local"_s));
    EXPECT_TRUE(v.shows(u"Ton parc a l'air <b>sain</b>"_s));
    EXPECT_TRUE(
        v.shows(u"Rien ne dort, rien à retirer pour l'instant. Je garde ta bibliothèque à l'œil en continu."_s));
    EXPECT_FALSE(v.item(u"dormantButton"_s)->isVisible());
    EXPECT_TRUE(v.item(u"refreshButton"_s)->property("filled").toBool());
    EXPECT_TRUE(v.shows(u"— apps · 0 o · 100 % local"_s));
    EXPECT_TRUE(v.shows(u"inventaire tenu à jour en continu"_s));
    EXPECT_EQ(inside(v.item(u"kpi:0"_s), u"kpiValue"_s)->property("text").toString(), u"—"_s);
    saveShot(v.qml.render(v.window), prefix + "-empty.png");

    // Three applications, two of them unused for months.
    v.f.setImages({"Atlas", "Brume", "Cirrus"});
    v.f.usedDaysAgo("Atlas", 90);
    v.f.usedDaysAgo("Brume", 60);
    v.f.usedDaysAgo("Cirrus", 59);
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());
    (void)v.window->grabWindow();
    EXPECT_TRUE(v.shows(u"Plusieurs apps <b>dorment</b> depuis des mois"_s));
    EXPECT_TRUE(v.item(u"dormantButton"_s)->isVisible());
    EXPECT_TRUE(v.shows(u"Voir les 2 apps inutilisées"_s));
    EXPECT_FALSE(v.item(u"refreshButton"_s)->property("filled").toBool()) << "outlined beside the dormant button";
    QQuickItem* dormantValue = inside(v.item(u"kpi:1"_s), u"kpiValue"_s);
    EXPECT_EQ(dormantValue->property("text").toString(), u"2"_s);
    EXPECT_EQ(dormantValue->property("color").value<QColor>(), Lumeno::amberDeep.resolved(c.isDark));
    if (!narrow) { EXPECT_TRUE(v.shows(u"3 apps installées · 100 % local"_s)); }

    const QRectF hero = sceneBox(v.item(u"hero"_s));
    const QRectF cards = sceneBox(v.item(u"kpiCluster"_s));
    if (narrow) {
        EXPECT_LE(hero.bottom(), cards.top());
    } else {
        EXPECT_LE(hero.right(), cards.left());
        EXPECT_LE(sceneBox(v.item(u"topRow"_s)).height(), 230);
    }
    // The four cards two by two, each in a cell of its own inside the cluster.
    QList<QRectF> boxes;
    for (int i = 0; i < 4; ++i) boxes << sceneBox(v.item(u"kpi:%1"_s.arg(i)));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cards.adjusted(-0.5, -0.5, 0.5, 0.5).contains(boxes[i])) << i;
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " over " << j;
    }
    EXPECT_GE(sceneBox(v.item(u"manager"_s)).height(), 200);
    EXPECT_FALSE(v.item(u"bulkBarSlot"_s)->isVisible());
    saveShot(v.qml.render(v.window), prefix + "-dormant.png");
    EXPECT_TRUE(v5QmlWarnings(v.qml).isEmpty()) << v5QmlWarnings(v.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Appearances, ApplicationsLumenoRender, testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationsLumenoView, DetailLevelQuestionAndInspectorColumnByWidth)
{
    View v;
    ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
    v.f.setImages({"Atlas"});
    v.f.model->load(nullptr);
    ASSERT_TRUE(v.f.settle());

    // "Complet" is stored for every reader of the setting: a second page over the same host sees it.
    v.click(u"segment:Complet"_s);
    EXPECT_EQ(v.f.defaults.boolValue("orvanel.expertMode"), true);
    ApplicationsLumenoContent other;
    other.setHost(v.f.host.get());
    EXPECT_TRUE(other.expertMode());
    EXPECT_EQ(v.item(u"detailLevel"_s)->property("selection").toInt(), 1);

    // The ask button posts its question once and changes nothing on the page.
    QStringList asked;
    v.f.notifications.addObserver(V5DashboardNotifications::aiQuery, v.window,
                                  [&](const QVariant& object) { asked << object.toString(); });
    const A::ListState before = v.page()->listState();
    v.click(u"askButton"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), A::heroAskPrompt(0));
    EXPECT_EQ(v.page()->listState(), before);

    // A selection: stacked over a narrow page, a column of 312 then 340 points on wider ones.
    v.setPageWidth(819.5);
    v.page()->setSelectedIDText(v.f.model->apps().front().id());
    QCoreApplication::processEvents();
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible());
    EXPECT_TRUE(v.page()->showsStackedInspector());
    for (const auto& [width, column] : {std::pair{820.0, 312.0}, std::pair{1080.0, 340.0}}) {
        v.setPageWidth(width);
        QQuickItem* inspector = v.item(u"inspectorColumn"_s);
        EXPECT_TRUE(inspector->isVisible()) << width;
        EXPECT_EQ(inspector->width(), column) << width;
        EXPECT_FALSE(v.page()->showsStackedInspector()) << width;
    }
    v.page()->setSelectedIDText(u"/gone"_s);
    QCoreApplication::processEvents();
    (void)v.window->grabWindow();
    EXPECT_FALSE(v.item(u"inspectorColumn"_s)->isVisible()) << "an id gone from the list shows no inspector";
}

// The refresh symbol's turn, the stacked inspector's fade and the cards' rolling digits move with the motion
// setting on, and not at all under Reduce Motion.
TEST(ApplicationsLumenoView, ReduceMotionAnimatesNothing)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce" : "motion");
        V5MotionValues::instance()->setReduce(reduce);
        {
            View v(false, 800);
            ASSERT_NE(v.window, nullptr) << v.qml.errors().toStdString();
            v.f.setImages({"Atlas"});
            v.f.model->load(nullptr);
            ASSERT_TRUE(v.f.settle());
            SteppedAnimations animations;

            v.f.setImages({"Atlas", "Brume"});
            v.click(u"refreshButton"_s);
            EXPECT_TRUE(v.page()->refreshing());
            animations.step(0);
            animations.step(300);
            QQuickItem* glyph = v.item(u"refreshGlyph"_s);
            if (reduce) {
                EXPECT_EQ(glyph->rotation(), 0);
            } else {
                EXPECT_GT(glyph->rotation(), 0);
            }
            ASSERT_TRUE(v.f.settle());
            QQuickItem* count = inside(v.item(u"kpi:0"_s), u"kpiValue"_s);
            EXPECT_EQ(count->property("text").toString(), u"2"_s);
            animations.step(0);
            animations.step(100);
            EXPECT_EQ(count->property("rollOffset").toReal() != 0, !reduce);

            v.page()->setSelectedIDText(v.f.model->apps().front().id());
            animations.step(0);
            animations.step(40);
            QQuickItem* stacked = v.item(u"stackedInspector"_s);
            if (reduce) {
                EXPECT_EQ(stacked->opacity(), 1);
            } else {
                EXPECT_GT(stacked->opacity(), 0);
                EXPECT_LT(stacked->opacity(), 1);
            }
            animations.step(1000);
            EXPECT_EQ(stacked->opacity(), 1);
        }
    }
    V5MotionValues::instance()->setReduce(false);
}
