/*
 * Checks how V5Env hands the dark flag, the domain tone and the inset level down a QML item tree.
 * Each test loads a fresh tree from V5EnvTree.qml, looks items up by object name and reads the
 * environment attached to them. It then changes a value, a container or a parent higher up and
 * expects the items below to follow. Signal spies confirm that one change is announced once.
 */
#include "Design/V5/V5Env.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// The macro must be a string literal holding an absolute path, since it is joined to the URL at
// compile time.
const QString kTree = QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Design/V5/V5EnvTree.qml");

// Searches depth first and returns the first match, or null when the name is absent or belongs to
// something other than a QQuickItem.
QQuickItem* find(QObject* root, const char* name)
{
    if (root->objectName() == QLatin1String(name)) return qobject_cast<QQuickItem*>(root);
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    }
    // Popups and other non-visual objects are missing from childItems(), so the QObject children
    // are walked as well.
    for (QObject* child : root->children())
        if (QQuickItem* found = find(child, name)) return found;
    // A popup is not an item itself; its content is reached through the contentItem property.
    if (root->inherits("QQuickPopup"))
        if (auto* content = root->property("contentItem").value<QQuickItem*>()) return find(content, name);
    return nullptr;
}

class V5EnvTree : public testing::Test {
protected:
    void SetUp() override
    {
        // A tree that fails to load ends the test here, before its body can use a null root.
        tree = qml.create(kTree);
        ASSERT_TRUE(tree) << qml.errors().toStdString();
    }
    V5Env* env(const char* name)
    {
        QQuickItem* item = find(tree.get(), name);
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_NE(item, nullptr) << name;
        return item ? V5Env::of(item) : nullptr;
    }
    QmlHarness qml;
    // Members are destroyed in reverse order, so the tree goes before the harness that created it.
    std::unique_ptr<QObject> tree;
};
}  // namespace

TEST_F(V5EnvTree, CardsResetAndWellsAndPanelsAddOneLevel)
{
    // A container reports the level around it, and only its content sees the change. So outerWell
    // reads 0, innerWell 1 and inTwoWells 2; cardInWells still reads 2, but what lies inside it
    // starts again at 0.
    const std::pair<const char*, int> levels[] = {
        {"page", 0},        {"card", 0},          {"outerWell", 0}, {"innerWell", 1},    {"inTwoWells", 2},
        {"cardInWells", 2}, {"inCardInWells", 0}, {"panel", 0},     {"panelInPanel", 1}, {"inkText", 2},
    };
    for (const auto& [name, level] : levels) EXPECT_EQ(env(name)->v5InsetLevel(), level) << name;
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_F(V5EnvTree, DefaultsAreDarkWithoutDomainTone)
{
    for (const char* name : {"page", "inTwoWells", "inPopup"}) {
        EXPECT_TRUE(env(name)->v5IsDark()) << name;
        EXPECT_FALSE(env(name)->hasV5DomainTone()) << name;
    }
}

TEST_F(V5EnvTree, DarkFlagAndToneReachNestedItemsAndPopups)
{
    V5Env* leaf = env("inCardInWells");
    V5Env* inPopup = env("inPopup");
    // The spies start before the page changes, so the counts below cover exactly the one flag
    // change and the one tone change.
    QSignalSpy leafDark(leaf, &V5Env::v5IsDarkChanged);
    QSignalSpy popupTone(inPopup, &V5Env::v5DomainToneChanged);

    V5Env* page = env("page");
    page->setV5IsDark(false);
    page->setV5DomainTone(V5ToneValue{{0x327F70, 0x78C9B8}});
    EXPECT_FALSE(leaf->v5IsDark());
    EXPECT_FALSE(inPopup->v5IsDark());
    EXPECT_EQ(inPopup->v5DomainTone(), (V5Tone{0x327F70, 0x78C9B8}));
    EXPECT_EQ(leaf->v5DomainTone(), (V5Tone{0x327F70, 0x78C9B8}));
    EXPECT_EQ(leafDark.count(), 1);
    EXPECT_EQ(popupTone.count(), 1);

    // An opened popup's items move under the window's overlay, yet still inherit from the popup's owner.
    QObject* popup = nullptr;
    for (QObject* child : find(tree.get(), "popupHost")->children())
        if (child->inherits("QQuickPopup")) popup = child;
    ASSERT_NE(popup, nullptr);
    qml.render(tree.get());
    QMetaObject::invokeMethod(popup, "open");
    // The checks that follow mean something only if the popup really opened and its items moved.
    ASSERT_TRUE(popup->property("visible").toBool());
    page->setV5IsDark(true);
    EXPECT_TRUE(inPopup->v5IsDark());
    // This value sits between the page and the popup, so it hides the page's true for the popup
    // alone.
    env("popupHost")->setV5IsDark(false);
    EXPECT_FALSE(inPopup->v5IsDark());
    EXPECT_TRUE(leaf->v5IsDark());  // a sibling's setting stays in its own subtree
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST_F(V5EnvTree, ChangesReachBindingsAndResetsRestoreTheInheritedValue)
{
    QQuickItem* text = find(tree.get(), "inkText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(0xF5, 0xF5, 0xF1));  // dark ink

    V5Env* card = env("card");
    card->setV5IsDark(false);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(0x15, 0x17, 0x1A));  // light ink
    env("page")->setV5IsDark(true);                                                // the nearer setting wins
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(0x15, 0x17, 0x1A));
    // The page was set to dark while the card's own value hid it; the reset uncovers that value at
    // once.
    card->resetV5IsDark();
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(0xF5, 0xF5, 0xF1));
}

TEST_F(V5EnvTree, LateAncestorsAndReparentingAreFollowed)
{
    V5Env* leaf = env("inTwoWells");
    ASSERT_TRUE(leaf->v5IsDark());
    // "outerWell" already has an environment, but "page"'s parent has none until now.
    QQuickItem* top = find(tree.get(), "page")->parentItem();
    // The new environment is inserted above ones that already exist, and the leaf must find it
    // without being touched.
    V5Env::of(top)->setV5IsDark(false);
    EXPECT_FALSE(leaf->v5IsDark());

    QQuickItem* moved = find(tree.get(), "inTwoWells");
    QSignalSpy levelChanged(leaf, &V5Env::v5InsetLevelChanged);
    moved->setParentItem(find(tree.get(), "elsewhere"));
    // The level falls from 2 to 0 in one step, with one signal and no intermediate value.
    EXPECT_EQ(leaf->v5InsetLevel(), 0);
    EXPECT_EQ(levelChanged.count(), 1);
    moved->setParentItem(find(tree.get(), "panelInPanel"));
    // panelInPanel stands at level 1 and adds one for its content.
    EXPECT_EQ(leaf->v5InsetLevel(), 2);

    // Changing what a container is moves its content's level.
    env("panelInPanel")->setContainer(V5Env::Container::Card);
    // A card resets its content, so the level drops from 2 to 0 although the item has not moved.
    EXPECT_EQ(leaf->v5InsetLevel(), 0);
}

TEST_F(V5EnvTree, AnItemTakenOutOfTheTreeReadsTheDefaults)
{
    env("page")->setV5IsDark(false);
    env("page")->setV5DomainTone(V5ToneValue{{0xDD8A13, 0xF3A627}});
    QQuickItem* elsewhere = find(tree.get(), "elsewhere");
    V5Env* detached = V5Env::of(elsewhere);
    EXPECT_FALSE(detached->v5IsDark());
    // This clears only the visual parent. The page holds false, so reading true afterwards shows
    // the default and not a stale inherited value.
    elsewhere->setParentItem(nullptr);
    EXPECT_TRUE(detached->v5IsDark());
    EXPECT_FALSE(detached->hasV5DomainTone());
    EXPECT_EQ(detached->v5InsetLevel(), 0);
}
