/*
 * Builds the real main window from its QML and checks what a user would meet: its size and
 * colours, the menu commands, the update sheet, and the view that fills it during onboarding,
 * after it, or while the application is not installed. Apart from the test of a missing property,
 * each test starts from mainWindowProperties(), adds the objects it needs and creates the view
 * from them. Those objects are declared before the view, so reverse destruction takes the window
 * down first. Items are then reached by object name and driven by signals, clicks or a manual
 * clock. The same tests end by requiring that QML gave no warnings.
 */
#include "Defaults/Defaults.h"
#include "Install/Views/V5EmplacementGardeModel.h"
#include "MainWindow/MainWindowGeometry.h"
#include "MainWindow/WindowAppearance.h"
#include "MainWindow/WindowContentModel.h"
#include "Desktop/LoginServices.h"
#include "Onboarding/V5OnboardingWindowModel.h"
#include "Updates/UpdateSheetDriver.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "TempHome.h"

#include <QQuickItem>
#include <QTest>

#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {
// What the window's menu reads of the update service.
class StandInUpdater final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(QString commandTitle READ commandTitle CONSTANT)
    Q_PROPERTY(QObject* controller READ controller CONSTANT)
public:
    bool canCheck() const { return m_canCheck; }
    void setCanCheck(bool value)
    {
        // The signal goes out even when the value is unchanged. The menu's binding reads canCheck
        // again only because of it, so the assignment has to come first.
        m_canCheck = value;
        emit canCheckChanged();
    }
    static QString commandTitle() { return QStringLiteral("Rechercher des mises à jour…"); }
    // The object is its own controller, so a check asked of the updater or of its controller lands
    // in the same counter.
    QObject* controller() { return this; }
    Q_INVOKABLE void checkForUpdates() { ++checks; }
    int checks = 0;

signals:
    void canCheckChanged();

private:
    bool m_canCheck = false;
};

// The properties shared by the window tests. Creating the window with an empty map fails, as
// MissingRequiredPropertyIsReported shows, so a new required property of Main.qml has to be added
// here too.
QVariantMap mainWindowProperties()
{
    return {{"windowTitle", MainWindowGeometry::title()},
            {"defaultSize", MainWindowGeometry::defaultContentSize},
            {"minimumSize", MainWindowGeometry::minimumContentSize}};
}
}  // namespace

TEST(MainWindowView, OpensTitledAtItsDefaultSizeWithoutWarnings)
{
    TempHome home;
    QmlHarness qml;
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", mainWindowProperties());
    ASSERT_TRUE(view) << qml.errors().toStdString();
    // The harness hands back a general object; the cast also proves that the root of Main.qml is a
    // window and not a plain item.
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    ASSERT_NE(window, nullptr);
    // Written out as literals and not taken from MainWindowGeometry, which supplied the values: a
    // change of the title or of either size there fails here.
    EXPECT_EQ(window->title(), QStringLiteral("Orvanel"));
    EXPECT_EQ(window->size(), QSize(1180, 760));
    EXPECT_EQ(window->minimumSize(), QSize(860, 540));

    const QImage image = qml.render(view.get());
    ASSERT_FALSE(image.isNull());
    // The image is measured in device pixels and the window in logical ones. At a ratio of 2 the
    // expected image is 2360 by 1520.
    EXPECT_EQ(image.size(), QSize(1180, 760) * window->devicePixelRatio());
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0x16, 0x18, 0x1d));
    // An unset variable and an empty one both give an empty array, so pictures are written only
    // when a folder is named.
    if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / "main-window.png");
    // Asked after rendering, so that warnings raised while the scene is drawn count as well as
    // those of loading.
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST(MainWindowView, MissingRequiredPropertyIsReported)
{
    QmlHarness qml;
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", {});
    // Creation has to fail outright: a null view, with the reason left in the harness's errors.
    EXPECT_FALSE(view);
    EXPECT_TRUE(qml.errors().contains("Required property")) << qml.errors().toStdString();
}

TEST(MainWindowView, TheUpdateCommandFollowsWhetherACheckCanStart)
{
    TempHome home;
    QmlHarness qml;
    StandInUpdater updater;
    QVariantMap properties = mainWindowProperties();
    // The explicit QObject* makes the variant hold the base pointer type and not a pointer to the
    // test's own class.
    properties.insert("updater", QVariant::fromValue<QObject*>(&updater));
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", properties);
    ASSERT_TRUE(view) << qml.errors().toStdString();
    QObject* command = view->findChild<QObject*>(QStringLiteral("updateCommand"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->property("text").toString(), QStringLiteral("Rechercher des mises à jour\u2026"));
    EXPECT_FALSE(command->property("enabled").toBool());

    updater.setCanCheck(true);
    // No event loop turn is needed: the change signal is delivered directly and the binding is
    // evaluated before setCanCheck() returns.
    EXPECT_TRUE(command->property("enabled").toBool());
    // The item carries the application's update command.
    QObject* action = command->property("action").value<QObject*>();
    ASSERT_NE(action, nullptr);
    // Triggers the action and not the menu item, which proves that the item is wired to the action
    // that reaches checkForUpdates(). The call is direct, so the count can be read at once.
    QMetaObject::invokeMethod(action, "trigger");
    EXPECT_EQ(updater.checks, 1);
    updater.setCanCheck(false);
    EXPECT_FALSE(command->property("enabled").toBool());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST(MainWindowView, ACheckSaysWhatItFoundInTheWindowsOwnSheet)
{
    TempHome home;
    QmlHarness qml;
    UpdateSheetDriver sheet;
    QVariantMap properties = mainWindowProperties();
    properties.insert("updateSheet", QVariant::fromValue<QObject*>(&sheet));
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", properties);
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    // The centring checks below depend on a window that has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    sheet.show(UpdateCheckOutcome::failed(QStringLiteral("Aucune adresse de mises à jour n’est réglée.")));
    QCoreApplication::processEvents();
    // A Qt Quick Controls popup is not itself an item, so it is looked up as a plain object and
    // its visible part is read from contentItem.
    QObject* popup = view->findChild<QObject*>(QStringLiteral("updateSheet"));
    ASSERT_NE(popup, nullptr);
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content && content->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(content, QStringLiteral("Aucune adresse de mises à jour n’est réglée.")));
    // The parent of the content item is the popup's whole frame, padding included. Its rectangle
    // is mapped to scene coordinates so that it can be compared with the window.
    const QRectF frame = content->parentItem()->mapRectToScene(
        QRectF(0, 0, content->parentItem()->width(), content->parentItem()->height()));
    // At the default 1180 by 760 the centre should be at 590, 380. The tolerance of one pixel
    // leaves room for rounding to whole pixels.
    EXPECT_NEAR(frame.center().x(), window->width() / 2.0, 1);
    EXPECT_NEAR(frame.center().y(), window->height() / 2.0, 1);
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

TEST(MainWindowView, TheMenuQuitsTheApplicationAsCtrlQDoes)
{
    TempHome home;
    QmlHarness qml;
    int quits = 0;
    // Qt.quit() in QML only emits this signal on the engine. With a counter connected in place of
    // the application's exit, the test program survives each quit.
    QObject::connect(&qml.engine(), &QQmlEngine::quit, [&] { ++quits; });
    const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", mainWindowProperties());
    ASSERT_TRUE(view) << qml.errors().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QObject* command = view->findChild<QObject*>(QStringLiteral("quitCommand"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->property("text").toString(), QStringLiteral("Quitter Orvanel"));
    EXPECT_TRUE(command->property("enabled").toBool());
    QObject* keys = command->findChild<QObject*>(QStringLiteral("quitShortcutText"));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->property("text").toString(), QStringLiteral("Ctrl+Q"));
    // Emits the item's signal by name, which runs its handlers without the menu ever being opened.
    QMetaObject::invokeMethod(command, "triggered");
    EXPECT_EQ(quits, 1);

    // The same with the keys, the menu closed.
    window->requestActivate();
    (void)QTest::qWaitForWindowActive(window);
    // Activation is waited for but not asserted, as some platforms do not grant it. The count is
    // what decides: 1 from the menu, 2 after the keys.
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 2);
    QTest::keyClick(window, Qt::Key_Q);
    EXPECT_EQ(quits, 2) << "Q alone types nothing that quits";
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
}

// The item named `name` below `root`, if any.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    // Lets a caller pass a content item that may be null, and ends the search there.
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    // Goes depth first through the visual children and not the QObject children, since an item
    // made by a loader or a view need not be a QObject child of the item that shows it. With
    // duplicate names the first one met wins.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

TEST(MainWindowView, OnboardingThenFirstViewInBothAppearances)
{
    // Its status stays notRegistered whatever is called, so the onboarding runs without an agent.
    struct AbsentAgent final : LoginService {
        LoginServiceStatus status() const override { return LoginServiceStatus::notRegistered; }
        std::optional<QString> registerService() override { return QStringLiteral("absent"); }
        std::optional<QString> unregisterService() override { return std::nullopt; }
    };
    // Every object is made anew in each round, so the light round leaves no finished onboarding
    // behind for the dark one.
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        TempHome home;
        Defaults defaults;
        // In this setting 1 stands for light and 2 for dark. It is written before WindowAppearance
        // is built, so the appearance finds it from the start.
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        ManualClock clock;
        // The contents and the onboarding share one Defaults and one clock, so a single advance()
        // below moves time for both.
        WindowContentModel contents({.defaults = &defaults, .clock = &clock});
        WindowAppearance appearance(defaults, nullptr);
        AbsentAgent agent;
        // Each source has a fixed answer: access granted, settings never opened, no model size
        // known. The result does not depend on the machine.
        V5OnboardingFactory onboarding({.model = {.agentService = &agent,
                                                  .accessReadable = [] { return true; },
                                                  .openSettings = [](const QString&) { return false; },
                                                  .modelBytes = [] { return std::optional<std::int64_t>(); }},
                                        .defaults = &defaults,
                                        .clock = &clock});
        QmlHarness qml;
        QVariantMap properties = mainWindowProperties();
        properties.insert("contents", QVariant::fromValue<QObject*>(&contents));
        properties.insert("appearance", QVariant::fromValue<QObject*>(&appearance));
        properties.insert("onboarding", QVariant::fromValue<QObject*>(&onboarding));
        const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", properties);
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        QQuickItem* onboardingView = findItem(window->contentItem(), QStringLiteral("V5OnboardingView"));
        ASSERT_NE(onboardingView, nullptr);
        EXPECT_TRUE(QmlHarness::showsText(window, QStringLiteral("Découvrir Orvanel")));
        QQuickItem* ready = findItem(window->contentItem(), QStringLiteral("jalon-ready"));
        ASSERT_NE(ready, nullptr);
        // The click needs window coordinates, so the item's centre is mapped to the scene. A 40 by
        // 20 item placed at 100, 50 is clicked at 120, 60.
        QTest::mouseClick(window, Qt::LeftButton, {},
                          ready->mapToScene(QPointF(ready->width() / 2, ready->height() / 2)).toPoint());
        // Looked up only after the first click, so that the item found belongs to the step that
        // click led to.
        QQuickItem* finish = findItem(window->contentItem(), QStringLiteral("principal"));
        ASSERT_NE(finish, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {},
                          finish->mapToScene(QPointF(finish->width() / 2, finish->height() / 2)).toPoint());
        QCoreApplication::processEvents();

        // The clock has not moved yet, so V5EntreeView must still be there; the picture below is
        // taken in that state.
        ASSERT_NE(findItem(window->contentItem(), QStringLiteral("V5EntreeView")), nullptr);
        const QImage image = qml.render(view.get());
        EXPECT_EQ(image.pixelColor(10, 10), WindowContentModel::canvas(isDark));
        if (const QByteArray folder = qgetenv("ORVANEL_SCREENSHOT_DIR"); !folder.isEmpty())
            QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) /
                                            (isDark ? "first-view-dark.png" : "first-view-light.png"));
        // Moves the manual clock by 1860 ms without waiting. After that V5EntreeView has to be
        // gone and the main content in place.
        clock.advance(std::chrono::milliseconds(1860));
        QCoreApplication::processEvents();
        EXPECT_EQ(findItem(window->contentItem(), QStringLiteral("V5EntreeView")), nullptr);
        EXPECT_EQ(contents.content(), WindowContent::main);
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
    }
}

TEST(MainWindowView, TheGuardFollowsTheThemeSetting)
{
    for (const bool isDark : {false, true}) {
        SCOPED_TRACE(isDark ? "dark" : "light");
        TempHome home;
        Defaults defaults;
        defaults.setWholeNumber("orvanel.theme", isDark ? 2 : 1);
        WindowAppearance appearance(defaults, nullptr);
        V5EmplacementGardeModel garde(V5EmplacementGardeModel::Setup{
            .emplacement = V5Emplacement::depuisImageDisque(),
            .tone = {0xDD8A13, 0xF3A627},
        });
        QmlHarness qml;
        QVariantMap properties = mainWindowProperties();
        // With installed false and a garde model given, the window has to show the item named
        // guard.
        properties.insert("installed", false);
        properties.insert("garde", QVariant::fromValue<QObject*>(&garde));
        properties.insert("appearance", QVariant::fromValue<QObject*>(&appearance));
        const auto view = qml.create("qrc:/Orvanel/MainWindow/Main.qml", properties);
        ASSERT_TRUE(view) << qml.errors().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_NE(findItem(window->contentItem(), QStringLiteral("guard")), nullptr) << qml.errors().toStdString();
        const QImage image = qml.render(view.get());
        // Compared with the canvas colour for the chosen theme, so a guard that ignored the
        // setting would fail in one of the two rounds.
        EXPECT_EQ(image.pixelColor(10, 10), WindowContentModel::canvas(isDark));
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.errors().toStdString();
    }
}

#include "MainWindowViewTest.moc"
