// The settings page on the offscreen window, light and dark, wide and narrow: the header, the appearance card and
// its swatches, the application card and the reset's sheet. Pictures for review go to ORVANEL_SHOTS_DIR when set.

#include "Defaults/Defaults.h"
#include "QmlHarness.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsLooks.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

namespace {

// The source directory macro is a string literal, so the compiler joins it with its neighbours
// into one path, and the QML host is loaded from the source tree.
QString hostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Settings/Views/SettingsHost.qml"); }

// Member order is part of the design: the settings take the address of defaults and the models
// reach both through this, so each object must be declared after what it points to and is
// destroyed before it.
struct Page {
    TempHome home;
    // The store lives under the temporary home, so each Page starts with no stored theme and
    // leaves the account's real settings alone.
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    // The sample completes at once with an unavailable result and the model size is absent, so the
    // page never waits on a connection. The version given here is what the "Orvanel 2.4" text is
    // checked against.
    SettingsViewModel settings{{.defaults = &defaults,
                                .sample = [](QObject*, auto done) { done(OrvanelConnectionsResult::unavailable()); },
                                .modelBytes = [] { return std::optional<std::int64_t>(); },
                                .version = u"2.4"_s,
                                .build = u"2.4"_s}};
    // The lambda captures this Page, so the Page must stay at one address for as long as the
    // models live.
    V5SettingsModels models{[this] {
        return V5SettingsContent::Setup{
            .settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }};
    }};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Points into host and does not own it. It is null when creation failed or the root is not a
    // window, which is why the tests assert it before anything else.
    QQuickWindow* window = nullptr;

    // The QML tree goes first, while the models it was given and the engine that made it are still
    // alive.
    ~Page() { host.reset(); }

    // Can be called again on the same Page: the new window is built before the assignment destroys
    // the old one, and window is then set afresh. A failed load returns early and leaves the QML
    // errors for the caller to print.
    void open(bool systemDark, QSize size)
    {
        host = qml.create(hostUrl(), {{"models", QVariant::fromValue<QObject*>(&models)}, {"systemDark", systemDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        settle();
    }
    // One event may post another, so the queue is drained three times. The grab then forces a
    // synchronous frame, which brings layout up to date before a test reads sizes or clicks; its
    // image is dropped.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window, name); }
    // This is the state object held by the QML page itself, so setting a flag on it exercises the
    // view's own bindings.
    V5SettingsContent* state() const { return named(u"page"_s)->property("pageState").value<V5SettingsContent*>(); }
    bool isDark() const { return host->property("pageIsDark").toBool(); }
    bool showsVisible(const QString& text) const { return visibleText(window->contentItem(), text); }
    // Walks the visual tree depth first and drops a hidden item with its whole subtree. The match
    // is on the complete text: "Orvanel" would not match "Orvanel 2.4". An item scrolled out of
    // view still counts, since only visibility is read.
    static bool visibleText(QQuickItem* root, const QString& text)
    {
        if (!root || !root->isVisible()) return false;
        if (root->property("text").toString() == text) return true;
        const auto children = root->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* c) { return visibleText(c, text); });
    }
    // The width of one swatch's outline.
    double outline(const QString& title) const
    {
        // The border of a Rectangle is an object of its own, so its width is read in two steps. A
        // missing frame or border gives -1, which matches neither expected width and so fails the
        // comparison.
        QQuickItem* frame = child(named(u"swatch"_s + title), u"outline"_s);
        QObject* border = frame ? frame->property("border").value<QObject*>() : nullptr;
        return border ? border->property("width").toDouble() : -1;
    }
    // The search starts at one swatch because names such as "outline" are looked up per swatch; a
    // search from the window could return another swatch's item. The root itself may be the match.
    static QQuickItem* child(QQuickItem* root, const QString& name)
    {
        if (!root) return nullptr;
        if (root->objectName() == name) return root;
        for (QQuickItem* c : root->childItems())
            if (QQuickItem* found = child(c, name)) return found;
        return nullptr;
    }
    bool dotShown(const QString& title) const
    {
        QQuickItem* dot = child(named(u"swatch"_s + title), u"selectionDot"_s);
        return dot && dot->isVisible();
    }
    // Without the folder variable this returns before rendering, so ordinary runs cost nothing
    // here.
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(host.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

// The parameter is the system appearance handed to the host: true for dark.
class V5SettingsViewAppearance : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsViewAppearance, PageWideAndNarrow)
{
    MotionSetting motion(true);
    Page page;
    // The same Page is opened at both widths, so the second pass also covers rebuilding the window
    // over models already in use.
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        page.open(GetParam(), {width, 900});
        ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
        // The title bar and the page's presentation say these once; the page does not repeat them.
        EXPECT_FALSE(page.showsVisible(u"Réglages"_s));
        EXPECT_FALSE(page.showsVisible(
            u"Ce qu’Orvanel montre, mesure et vous signale. Tout est enregistré sur cet ordinateur."_s));
        EXPECT_TRUE(page.showsVisible(u"Une interface à votre rythme"_s));
        EXPECT_TRUE(page.showsVisible(u"Orvanel 2.4"_s));
        EXPECT_TRUE(page.showsVisible(u"La mise à jour automatique n’est pas encore en place"_s));
        EXPECT_TRUE(page.showsVisible(u"Bientôt"_s));
        // No theme is stored in this test, so the page has to take its appearance from the system
        // value.
        EXPECT_EQ(page.isDark(), GetParam());
        // The expected width comes from the same C++ rule the page should use, which ties the QML
        // layout to contentWidth at both sizes.
        const QQuickItem* card = page.named(u"appearanceCard"_s);
        EXPECT_DOUBLE_EQ(card->width(), V5SettingsContent::contentWidth(width));
        // Width and appearance are both in the name, so the two parameters and two widths give
        // four distinct files, such as reglages-800-dark.png.
        page.picture("reglages-" + std::to_string(width) + "-" + (GetParam() ? "dark" : "light") + ".png");
        expectNoWarnings(page.qml);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsViewAppearance, testing::Bool());

TEST(V5SettingsView, SwatchesFollowTheStoredTheme)
{
    Page page;
    page.open(false, {1280, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    struct Case {
        std::optional<int> theme;
        QString selected;  // empty: none
    };
    // An absent value and 0 both select Auto, 1 and 2 select the fixed themes, and 3 and -1 select
    // no swatch. The -1 case must stay last, because the check after the loop reads what it left
    // in the store.
    for (const Case& c : {Case{std::nullopt, u"Auto"_s}, Case{1, u"Clair"_s}, Case{2, u"Sombre"_s}, Case{0, u"Auto"_s},
                          Case{3, {}}, Case{-1, {}}}) {
        // The value goes straight into the store, past the view, so the swatches can only change
        // by following the store.
        if (c.theme)
            page.defaults.setWholeNumber("orvanel.theme", *c.theme);
        else
            page.defaults.remove("orvanel.theme");
        page.settle();
        for (const QString& title : {u"Clair"_s, u"Sombre"_s, u"Auto"_s}) {
            QQuickItem* swatch = page.named(u"swatch"_s + title);
            ASSERT_TRUE(swatch);
            const bool selected = title == c.selected;
            // The 99 in the failure message stands for no stored value, which keeps that case
            // apart from a stored 0.
            EXPECT_EQ(page.dotShown(title), selected) << title.toStdString() << c.theme.value_or(99);
            EXPECT_EQ(swatch->property("selected").toBool(), selected);
            // The thin outline depends on the screen's scale, so it is asked for instead of
            // written as a number.
            EXPECT_EQ(page.outline(title), selected ? 2 : V5SettingsLooks::unselectedOutline());
        }
    }
    // A stored value outside the choices stays as stored.
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), -1);
}

TEST(V5SettingsView, AClickOnASwatchPanelWritesTheThemeAndTheWindowFollows)
{
    Page page;
    page.open(false, {1280, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QQuickItem* sombre = page.named(u"swatchSombre"_s);
    ASSERT_TRUE(sombre);
    // Near the panel's bottom edge, below the label: still the swatch.
    QTest::mouseClick(page.window, Qt::LeftButton, Qt::NoModifier,
                      sombre->mapToScene(QPointF(sombre->width() - 4, sombre->height() - 3)).toPoint());
    page.settle();
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);
    // The system appearance given to open was light, so a dark page can only come from the stored
    // choice.
    EXPECT_TRUE(page.isDark());
    // The selected swatch again writes the same value.
    QTest::mouseClick(page.window, Qt::LeftButton, Qt::NoModifier, sombre->mapToScene(QPointF(8, 8)).toPoint());
    page.settle();
    // Choosing the selected swatch must not act as a toggle that clears the theme.
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 2);

    QQuickItem* reset = page.named(u"resetButton"_s);
    ASSERT_TRUE(reset);
    QQuickItem* body = page.named(u"body"_s);
    // The click is sent in window coordinates, so the button has to be scrolled into the window
    // first. The offset is content height less visible height: 1400 in a body of 900 scrolls to
    // 500, and shorter content is held at 0.
    body->setProperty("contentY", std::max(0.0, body->property("contentHeight").toDouble() - body->height()));
    page.settle();
    QTest::mouseClick(page.window, Qt::LeftButton, Qt::NoModifier, centreOf(reset));
    page.settle();
    EXPECT_TRUE(page.state()->confirmingReset());
    QObject* sheet = find(page.window, u"resetSheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->property("visible").toBool());
    expectNoWarnings(page.qml);
}

TEST(V5SettingsView, EachSwatchIsOneAccessibleButtonInItsContainer)
{
    Page page;
    page.open(false, {1280, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(page.named(u"themePreview"_s));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->text(QAccessible::Name), u"Aperçu des trois thèmes"_s);
    for (const QString& title : {u"Clair"_s, u"Sombre"_s, u"Auto"_s}) {
        QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(page.named(u"swatch"_s + title));
        ASSERT_TRUE(swatch) << title.toStdString();
        EXPECT_EQ(swatch->role(), QAccessible::Button);
        EXPECT_EQ(swatch->text(QAccessible::Name), title);
        EXPECT_EQ(swatch->text(QAccessible::Description), u"Choisir ce thème"_s);
        // The state is a one-bit field, hence the cast. Auto is the selected one because nothing
        // has been stored yet.
        EXPECT_EQ(static_cast<bool>(swatch->state().selected), title == u"Auto"_s) << title.toStdString();
    }
    QAccessibleInterface* clair = QAccessible::queryAccessibleInterface(page.named(u"swatchClair"_s));
    ASSERT_TRUE(clair->actionInterface());
    // Presses through the accessibility interface without a mouse event, so this route to the
    // theme is proved separately from the click.
    clair->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    page.settle();
    EXPECT_EQ(page.defaults.wholeNumberValue("orvanel.theme"), 1);
    expectNoWarnings(page.qml);
}

TEST(V5SettingsView, TheTwoSheetsFollowTheirFlagsAt520Wide)
{
    Page page;
    page.open(false, {1280, 900});
    ASSERT_TRUE(page.window) << page.qml.errors().toStdString();
    // Setter and getter are member pointers, so one loop drives each sheet by its own flag: the
    // setter opens it, and the getter shows whether closing it reached the state.
    struct Case {
        const char16_t* sheet;
        void (V5SettingsContent::*set)(bool);
        bool (V5SettingsContent::*get)() const;
    };
    for (const Case& c :
         {Case{u"permissionsSheet", &V5SettingsContent::setShowingPermissions, &V5SettingsContent::showingPermissions},
          Case{u"engineSheet", &V5SettingsContent::setShowingEngineDetails,
               &V5SettingsContent::showingEngineDetails}}) {
        QObject* sheet = find(page.window, QString::fromUtf16(c.sheet));
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->property("visible").toBool());
        (page.state()->*c.set)(true);
        page.settle();
        EXPECT_TRUE(sheet->property("visible").toBool());
        EXPECT_EQ(sheet->property("width").toDouble(), 520);
        EXPECT_TRUE(page.state()->isSheetOpen());
        page.picture(QString::fromUtf16(c.sheet).toStdString() + ".png");
        // Each row's texts lie inside the row's panel, however many lines its detail takes.
        const bool permissions = std::u16string_view(c.sheet) == u"permissionsSheet";
        for (const char16_t* id : {u"permission_disk", u"permission_notifications"}) {
            if (!permissions) break;
            QQuickItem* row = qobject_cast<QQuickItem*>(find(page.window, QString::fromUtf16(id)));
            ASSERT_TRUE(row) << QString::fromUtf16(id).toStdString();
            QQuickItem* texts = qobject_cast<QQuickItem*>(find(row, u"rowTexts"_s));
            ASSERT_TRUE(texts);
            // The implicit height is what the texts need, even if the layout gave them less, so
            // text spilling out of the row is caught. In a row 60 high they must lie between 8 and
            // 52.
            const QRectF inRow = texts->mapRectToItem(row, QRectF(0, 0, texts->width(), texts->implicitHeight()));
            EXPECT_GE(inRow.top(), 8);
            EXPECT_LE(inRow.bottom(), row->height() - 8);
            EXPECT_GE(inRow.left(), 8);
            EXPECT_LE(inRow.right(), row->width() - 8);
        }
        // Escape closes it and clears the flag.
        QTest::keyClick(page.window, Qt::Key_Escape);
        page.settle();
        // The flag was set from C++ and is cleared by the view, so this checks the opposite
        // direction. It also leaves no sheet open for the next case.
        EXPECT_FALSE((page.state()->*c.get)());
        EXPECT_FALSE(sheet->property("visible").toBool());
    }
    expectNoWarnings(page.qml);
}

TEST(V5SettingsLooksOutline, OneDevicePixelOfThePrimaryScreen)
{
    // The width is one divided by the device pixel ratio: 1.0 gives 1 and 2.0 gives 0.5. With no
    // ratio known the result is the same as for 2.0.
    EXPECT_EQ(V5SettingsLooks::unselectedOutline(1.0), 1.0);
    EXPECT_EQ(V5SettingsLooks::unselectedOutline(2.0), 0.5);
    EXPECT_EQ(V5SettingsLooks::unselectedOutline(std::nullopt), 0.5);
}

TEST(V5SettingsLooksMiniWindow, FixedColoursWhateverTheAppearance)
{
    EXPECT_EQ(V5SettingsLooks::miniWindow(u"content"_s, false), QColor(0xEC, 0xEB, 0xE7));
    EXPECT_EQ(V5SettingsLooks::miniWindow(u"content"_s, true), QColor(0x09, 0x0A, 0x0D));
    EXPECT_EQ(V5SettingsLooks::miniWindow(u"sidebar"_s, true), QColor(0x0E, 0x11, 0x16));
    // Alpha is stored as an integer, so it is compared within a tolerance and not exactly.
    EXPECT_NEAR(V5SettingsLooks::miniWindow(u"accent"_s, false).alphaF(), 0.85, 0.01);
    EXPECT_NEAR(V5SettingsLooks::miniWindow(u"cardBorder"_s, true).alphaF(), 0.10, 0.01);
}

}  // namespace

namespace {

TEST(V5SettingsRowView, ALongDetailGrowsTheRowAndRowsSideBySideTakeTheTallest)
{
    // Each appearance gets its own harness, so a warning is reported in the pass that caused it.
    for (const bool isDark : {false, true}) {
        QmlHarness qml;
        std::unique_ptr<QObject> host =
            qml.create(QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Settings/Views/SettingsRowsHost.qml"),
                       {{"isDark", isDark}});
        auto* window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(window) << qml.errors().toStdString();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        window->grabWindow();
        QQuickItem* shortRow = item(window, u"shortRow"_s);
        QQuickItem* longRow = item(window, u"longRow"_s);
        ASSERT_TRUE(shortRow && longRow);
        // 60 is the height of a row with a short detail. The short row keeps that as its implicit
        // height while its actual height is stretched to the long row's, which is why the two
        // properties are checked separately.
        EXPECT_EQ(shortRow->property("implicitHeight").toDouble(), 60);
        EXPECT_GT(longRow->property("implicitHeight").toDouble(), 60);
        EXPECT_EQ(shortRow->height(), longRow->height());
        for (QQuickItem* row : {shortRow, longRow}) {
            QQuickItem* tile = Page::child(row, u"rowTile"_s);
            ASSERT_TRUE(tile);
            // The tile must stay centred in the stretched row. Half a pixel is allowed for
            // rounding: in a row 83 high the middle is 41.5, and a tile centred at 41 passes.
            EXPECT_NEAR(tile->y() + tile->height() / 2, row->height() / 2, 0.5);
        }
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (!folder.isEmpty())
            QmlHarness::writePng(qml.render(host.get()),
                                 std::filesystem::path(folder.toStdString()) /
                                     (std::string("reglages-rangs-") + (isDark ? "dark" : "light") + ".png"));
        expectNoWarnings(qml);
    }
}

}  // namespace
