// The first-generation startup inspector on the offscreen window: each action state light and dark, a long name
// cut after two lines, a long explanation whole, the narrow card over the page; the main button, the question,
// the dim layer and the close button.

#include "V5QmlWarnings.h"
#include "Design/Lumeno.h"
#include "Design/V5/V5MotionValues.h"
#include "SteppedAnimations.h"
#include "StartupViewFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

namespace {

// Name, label and program path all derive from id, so a test that knows the id can predict the
// rest: "daemon" gives the name « Élément daemon », the label com.acme.daemon and the path
// /opt/acme/daemon. The two sentences differ in vos and tes alone, which lets a test tell which of
// them is on screen.
StartupEntry inspectorEntry(const char* id, Kind kind, Risk risk = Risk::safe)
{
    StartupEntry e;
    e.id = QString::fromUtf8(id);
    e.name = u"Élément "_s + QString::fromUtf8(id);
    e.editor = u"Acme"_s;
    e.label = u"com.acme."_s + QString::fromUtf8(id);
    e.programPath = u"/opt/acme/"_s + QString::fromUtf8(id);
    e.kind = kind;
    e.risk = risk;
    e.what = u"Garde une de vos applications à jour en arrière-plan."_s;
    e.whatFamiliar = u"Garde une de tes applications à jour en arrière-plan."_s;
    return e;
}

std::vector<StartupEntry> inspectorMachine()
{
    StartupEntry ext = inspectorEntry("ext", Kind::ext, Risk::never);
    ext.readOnly = true;
    ext.owner = StartupEntry::Owner::system;
    // Has the same risk as the extension above but is not read-only: this one gets a disabled
    // button, the extension an enabled one that leads to the settings.
    StartupEntry guarded = inspectorEntry("guarded", Kind::userService, Risk::never);
    StartupEntry dead = inspectorEntry("dead", Kind::loginItem);
    dead.orphan = dead.disabled = true;
    StartupEntry daemon = inspectorEntry("daemon", Kind::daemon, Risk::caution);
    daemon.when = StartupEntry::When::boot;
    daemon.owner = StartupEntry::Owner::root;
    daemon.needsAuth = true;
    StartupEntry wordy = inspectorEntry("wordy", Kind::userService);
    wordy.name = u"Un nom d'élément de démarrage vraiment très long qui ne tient pas sur deux lignes dans le "
                 u"panneau latéral de l'inspecteur, loin de là"_s;
    // Both sentences get the same text, so the check on length does not depend on which is shown.
    // Twelve times 24 characters plus the ending make 313, enough for more than three lines in the
    // side panel.
    wordy.what = wordy.whatFamiliar = u"Une explication longue, "_s.repeated(12) + u"qui se lit jusqu'au bout."_s;
    return {dead, wordy, guarded, daemon, ext};
}

// The window and the objects behind it, for one test. Members go in reverse order, so the fixture,
// declared first, outlives the QML harness and the window that was given a pointer to its host.
// When the QML cannot be created, view stays null and the lookups below must not be used; hence
// the ASSERT_NE that opens the tests.
struct Inspector {
    StartupPageFixture f;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    explicit Inspector(bool isDark = false, int width = 1200)
    {
        f.system->machine = inspectorMachine();
        created = qml.create(startupHost(), {{"host", QVariant::fromValue<QObject*>(&f.host)}, {"isDark", isDark}});
        if (!created) return;
        created->setProperty("width", width);
        created->setProperty("height", 1100);  // every row in sight, also with the hero above the figures
        view = shownWindow(created);
        f.settle();
    }
    ~Inspector() { created.reset(); }
    StartupLumenoPage* page() const
    {
        return qvariant_cast<StartupLumenoPage*>(findItem(view, u"view"_s)->property("page"));
    }
    QQuickItem* item(const QString& name) const { return findItem(view, name); }
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    // Child names repeat from row to row, so the search starts at the row's own item and clicks
    // the first rowButton in it. The click is a real one: on a row already selected it clears the
    // selection, so selecting the same entry twice in succession closes the inspector.
    void select(const char* id)
    {
        QList<QQuickItem*> items;
        collectItems(item(u"row:"_s + QString::fromUtf8(id)), items);
        for (QQuickItem* child : items)
            if (child->objectName() == u"rowButton"_s) return clickItem(view, child);
    }
};

// The first-generation page says "tu": of an entry's two sentences the inspector shows the familiar one.
TEST(StartupInspector, WhatAddressesTheUserAsTu)
{
    Inspector i;
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    i.select("daemon");
    ASSERT_TRUE(i.page()->hasInspector());
    EXPECT_EQ(i.text(u"inspectorWhat"_s), u"Garde une de tes applications à jour en arrière-plan."_s);
}

// The texts are plain UTF-16 pointers to literals, so the static table builds no QString; they are
// converted when compared. The id also goes into the failure messages and the screenshot's file
// name.
struct StateCase {
    const char* id;
    const char16_t* title;
    const char16_t* caption;
    bool enabled;
};
// The daemon has to stay last: the checks after the loop read the badge and the facts of whatever
// was selected last.
const StateCase kStates[] = {
    {"ext", u"Ouvrir les Paramètres ▸ Extensions",
     u"Extension système : le système en réserve la désactivation à TOI, en désinstallant le paquet qui l'a "
     u"installée (dans la logithèque).",
     true},
    {"guarded", u"Protégé — non coupable",
     u"Ce service touche à la sécurité, l'accès distant ou la gestion de ton ordinateur. Orvanel refuse de le couper "
     u"pour "
     u"ne pas te verrouiller dehors ni désarmer une protection.",
     false},
    {"dead", u"Ré-activer", u"Réversible d'un clic. Orvanel ne touche qu'à TES services.", true},
    {"daemon", u"Couper au démarrage (mot de passe)",
     u"Demande ton mot de passe administrateur. Réversible (ré-activable de même).", true},
};

class StartupInspectorRender : public testing::TestWithParam<bool> {};

TEST_P(StartupInspectorRender, EachActionStateALongNameAndALongExplanation)
{
    const bool isDark = GetParam();
    Inspector i(isDark);
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    for (const StateCase& state : kStates) {
        i.select(state.id);
        ASSERT_TRUE(i.page()->hasInspector()) << state.id;
        (void)i.view->grabWindow();
        // The grab above draws a frame, so the layout has been applied before the width is read.
        // In this window of 1200 the panel takes 340; the test that ends at 820 expects 312.
        EXPECT_EQ(i.item(u"sideInspector"_s)->width(), 340);
        EXPECT_EQ(i.text(u"actionTitle"_s), QString::fromUtf16(state.title)) << state.id;
        EXPECT_EQ(i.text(u"actionCaption"_s), QString::fromUtf16(state.caption)) << state.id;
        EXPECT_EQ(i.item(u"inspectorAction"_s)->isEnabled(), state.enabled) << state.id;
        saveShot(i.qml.render(i.view),
                 std::string("startup-inspector-") + state.id + (isDark ? "-dark.png" : "-light.png"));
    }
    // The daemon, selected last: its drawn badge in amber, never a picture; its facts.
    EXPECT_EQ(i.item(u"inspectorBadgeFill"_s)->property("fill").value<QColor>(), Lumeno::amber.resolved(isDark));
    EXPECT_TRUE(QmlHarness::showsText(i.view, u"Système · root"_s));
    EXPECT_TRUE(QmlHarness::showsText(i.view, u"Démon (démarrage)"_s));

    i.select("wordy");
    (void)i.view->grabWindow();
    QQuickItem* name = i.item(u"inspectorName"_s);
    // The name is capped: two lines laid out and the rest reported as truncated. The explanation
    // has no such cap, so its line count must go past three with nothing cut.
    EXPECT_TRUE(name->property("truncated").toBool());
    EXPECT_EQ(name->property("lineCount").toInt(), 2);
    QQuickItem* what = i.item(u"inspectorWhat"_s);
    EXPECT_FALSE(what->property("truncated").toBool());
    EXPECT_GT(what->property("lineCount").toInt(), 3);
    saveShot(i.qml.render(i.view), std::string("startup-inspector-long") + (isDark ? "-dark.png" : "-light.png"));
    // Read after the last render, so a warning from any of the five selections fails the test.
    EXPECT_TRUE(v5QmlWarnings(i.qml).isEmpty()) << v5QmlWarnings(i.qml).join(u"\n"_s).toStdString();
}
INSTANTIATE_TEST_SUITE_P(Appearances, StartupInspectorRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

TEST(StartupInspector, TheMainButtonActsAtOnceAndNotWhileTheChangeRuns)
{
    Inspector i;
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    i.select("wordy");
    QQuickItem* action = i.item(u"inspectorAction"_s);
    // The change finishes in settle(), so the second click below falls while the first is still
    // under way. One gesture in the list, not two, shows that it had no effect.
    clickItem(i.view, action);
    EXPECT_FALSE(action->isEnabled());  // under way
    clickItem(i.view, action);
    i.f.settle();
    EXPECT_EQ(i.f.system->gestures, std::vector<std::string>{"disable com.acme.wordy"});
    EXPECT_TRUE(i.item(u"inspectorAction"_s)->isEnabled());
}

TEST(StartupInspector, TheAskRowPostsItsQuestionOnce)
{
    Inspector i;
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    i.select("guarded");
    EXPECT_EQ(i.text(u"askHint"_s), u"pourquoi ne pas y toucher ?"_s);
    clickItem(i.view, i.item(u"askRow"_s));
    // Lets anything the click queued arrive before the comparison. Comparing the whole list also
    // catches a question posted twice. Its text is put together from the entry's name and editor,
    // here « Élément guarded » and Acme.
    QCoreApplication::processEvents();
    EXPECT_EQ(i.f.questions, QStringList{u"L'élément de démarrage « Élément guarded » (Acme) — qu'est-ce que c'est "
                                         u"exactement, et est-ce risqué de le couper ?"_s});
}

TEST(StartupInspector, At819TheCardCoversThePageAndTheDimLayerClearsTheSelection)
{
    // At 819 the card still lies over the page; at 820, as the end of the test shows, the panel
    // stands beside the list.
    Inspector i(false, 819);
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    SteppedAnimations animations;
    i.select("daemon");
    animations.step(200);
    EXPECT_TRUE(i.item(u"stackedInspector"_s)->isVisible());
    EXPECT_EQ(i.item(u"stackedInspector"_s)->opacity(), 1);
    EXPECT_FALSE(i.item(u"sideInspector"_s)->isVisible());
    // Leaves at least 399 of the 819 to the dim layer, where the tap further down has to land.
    EXPECT_LE(i.item(u"stackedCard"_s)->width(), 420);
    const QImage stacked = i.qml.render(i.view);
    // The page under the dim layer is darker than its sand ground.
    EXPECT_LT(stacked.pixelColor(5, stacked.height() / 2).lightness(), Lumeno::sand.resolved(false).lightness() - 30);
    saveShot(stacked, "startup-inspector-stacked.png");
    // A tap on the dim layer, beside the card.
    QTest::mouseClick(i.view, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(i.page()->selectedID(), std::nullopt);
    animations.step(200);
    EXPECT_FALSE(i.item(u"stackedInspector"_s)->isVisible());

    // Wider: the side panel instead.
    i.view->setWidth(820);
    QCoreApplication::processEvents();
    // The tap cleared the selection, so this click selects the daemon again instead of deselecting
    // it.
    i.select("daemon");
    animations.step(200);
    EXPECT_FALSE(i.item(u"stackedInspector"_s)->isVisible());
    EXPECT_TRUE(i.item(u"sideInspector"_s)->isVisible());
    (void)i.view->grabWindow();  // laid out
    EXPECT_EQ(i.item(u"sideInspector"_s)->width(), 312);
}

TEST(StartupInspector, UnderReduceMotionClosingIsImmediate)
{
    // The motion values are one shared instance, so the setting is put back at the end. The inner
    // block makes sure the window is built, used and destroyed while it is on.
    V5MotionValues::instance()->setReduce(true);
    {
        Inspector i(false, 800);
        ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
        SteppedAnimations animations;
        i.select("daemon");
        // No step() comes between the click and this check: the opacity has to be at its end value
        // already.
        EXPECT_EQ(i.item(u"stackedInspector"_s)->opacity(), 1);
        clickItem(i.view, i.item(u"closeButton"_s));
        EXPECT_EQ(i.page()->selectedID(), std::nullopt);
        EXPECT_EQ(i.item(u"stackedInspector"_s)->opacity(), 0);
    }
    V5MotionValues::instance()->setReduce(false);
}

TEST(StartupInspector, AnEntryThatLeftTheModelShowsNoInspector)
{
    Inspector i;
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    i.select("daemon");
    ASSERT_TRUE(i.page()->hasInspector());
    std::vector<StartupEntry> rest = inspectorMachine();
    std::erase_if(rest, [](const StartupEntry& e) { return e.id == u"daemon"_s; });
    i.f.system->machine = rest;
    i.f.model.reload();
    i.f.settle();
    EXPECT_FALSE(i.page()->hasInspector());
    EXPECT_FALSE(i.item(u"sideInspector"_s)->isVisible());
}

// A filter that shows no row shows no item: the inspector closes with the row it showed, and comes back with it.
TEST(StartupInspector, AFilterThatShowsNoRowShowsNoItem)
{
    Inspector i;
    ASSERT_NE(i.view, nullptr) << i.qml.errors().toStdString();
    i.page()->chooseDetail(1);  // "Complet": the filter pills apply
    i.f.settle();
    i.select("daemon");
    ASSERT_TRUE(i.page()->hasInspector());
    i.page()->chooseFilter(static_cast<int>(StartupLumenoRules::Filter::user));  // no daemon among them
    i.f.settle();
    EXPECT_FALSE(i.page()->hasInspector());
    EXPECT_FALSE(i.item(u"sideInspector"_s)->isVisible());
    i.page()->chooseFilter(static_cast<int>(StartupLumenoRules::Filter::system));
    i.f.settle();
    // No row was clicked since the filter changed: the selection outlived the filter that hid its
    // row, and the inspector depends on both.
    EXPECT_TRUE(i.page()->hasInspector());
}

}  // namespace
