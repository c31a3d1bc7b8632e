// The result sheet in its three outcomes, centred on the window over its shade in both appearances; the driver that
// it shows, which opens a newer version's page and closes; and the command, whose enabled state follows the service
// and whose check without a feed address says so in the sheet, without the network.

#include "UpdateFeed.h"
#include "UpdateSheetDriver.h"
#include "UpdaterService.h"

#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5QmlWarnings.h"
#include "Outgoing/V5SortiesDeclarees.h"

#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The two version fields differ on purpose of the checks: the sheet is expected to say 1.3, so
// showing the full 1.3.0 by mistake would fail the text comparison.
UpdateFeedItem newerItem()
{
    return {.version = QStringLiteral("1.3.0"),
            .displayVersion = QStringLiteral("1.3"),
            .title = QStringLiteral("Orvanel 1.3"),
            .notes = QStringLiteral("• Démarrage plus rapide\n• Corrections"),
            .page = QUrl(QStringLiteral("https://orvanel.app/versions/1.3"))};
}

// The host window is loaded from the source tree through a path fixed at build time, not from the
// program's resources.
QString hostUrl() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Updates/UpdateSheetHost.qml"); }

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Searches all descendants and returns the first button with exactly this text, or null. The class
// is matched by name, which avoids Qt's private headers. Hidden buttons are found too, so a caller
// that cares about visibility has to check it.
QObject* findButton(QObject* root, const QString& text)
{
    for (QObject* child : root->findChildren<QObject*>())
        if (child->inherits("QQuickAbstractButton") && child->property("text").toString() == text) return child;
    return nullptr;
}

// A window with the sheet over `driver`, laid out and drawn.
struct Shown {
    // Declared before host so that it is destroyed after it: the objects made by the harness go
    // first, then the harness itself.
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    // Not owned; it is host seen as a window, and it stays null when the QML failed to load.
    QQuickWindow* window = nullptr;

    // The driver is handed to QML as a bare pointer, so it must outlive this object. The tests
    // declare it first for that reason.
    Shown(UpdateSheetDriver& driver, bool isDark)
    {
        host = qml.create(hostUrl(), {{"driver", QVariant::fromValue<QObject*>(&driver)}, {"isDark", isDark}});
        // A failed load leaves a null window instead of crashing here, so each test asserts on
        // window and prints the harness's errors before going on.
        window = qobject_cast<QQuickWindow*>(host.get());
        if (window) (void)QTest::qWaitForWindowExposed(window);
        settle();
    }
    // Call it after each change and before looking at the result. Handling one event can post
    // others, hence several rounds, and grabbing the window forces a frame to be drawn even if
    // nothing asked for one.
    void settle()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        if (window) window->grabWindow();
    }
    // Returns the sheet's content, or null when the host has no sheet by that name. It
    // dereferences host, so it may be used only after the window has been checked.
    QQuickItem* sheetItem() const
    {
        QObject* sheet = host->findChild<QObject*>(QStringLiteral("updateSheet"));
        return sheet ? sheet->property("contentItem").value<QQuickItem*>() : nullptr;
    }
};

// Stands in for the browser.
class PageCatcher : public QObject {
    Q_OBJECT
public slots:
    // Has to be a slot, because QDesktopServices finds the method by its name at run time.
    void open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

}  // namespace

TEST(UpdateCheckSheet, ShowsEachOutcomeInFrenchCentredOverTheWholeWindow)
{
    // The texts are those that must be showing for an outcome, its button labels included. Only
    // the newer version has a page to open, so the page button is expected there and nowhere else.
    const struct {
        const char* name;
        UpdateCheckOutcome outcome;
        QStringList texts;
        bool hasPageButton;
    } cases[] = {
        {"up to date",
         UpdateCheckOutcome::upToDate(QStringLiteral("1.2.0")),
         {QStringLiteral("Orvanel est à jour"), QStringLiteral("La version 1.2.0 est la plus récente."),
          QStringLiteral("Fermer")},
         false},
        {"newer version",
         UpdateCheckOutcome::newerVersion(newerItem(), QStringLiteral("1.2.0")),
         {QStringLiteral("Une nouvelle version d’Orvanel est disponible"),
          QStringLiteral("La version 1.3 est disponible. Vous utilisez la version 1.2.0."),
          QStringLiteral("• Démarrage plus rapide\n• Corrections"), QStringLiteral("Voir la nouvelle version"),
          QStringLiteral("Fermer")},
         true},
        {"no feed address",
         UpdateCheckOutcome::failed(QStringLiteral("Aucune adresse de mises à jour n’est réglée.")),
         {QStringLiteral("Impossible de rechercher les mises à jour"),
          QStringLiteral("Aucune adresse de mises à jour n’est réglée."), QStringLiteral("Fermer")},
         false},
    };
    // Three outcomes in two appearances make six runs, each with a new driver and window so that
    // no state carries over.
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (isDark ? ", dark" : ", light"));
            UpdateSheetDriver driver;
            Shown shown(driver, isDark);
            ASSERT_TRUE(shown.window) << shown.qml.errors().toStdString();
            // Taken before anything is shown, as the reference for the shade check further down.
            const QImage before = shown.qml.render(shown.window);
            // Accepts both a sheet that does not exist yet and one that exists but is hidden.
            EXPECT_EQ(shown.sheetItem() && shown.sheetItem()->isVisible(), false) << "nothing before a check";

            driver.show(c.outcome);
            shown.settle();
            QQuickItem* sheet = shown.sheetItem();
            ASSERT_TRUE(sheet && sheet->isVisible());
            for (const QString& text : c.texts) EXPECT_TRUE(QmlHarness::showsText(sheet, text)) << text.toStdString();
            QObject* pageButton = findButton(sheet, QStringLiteral("Voir la nouvelle version"));
            // A missing button and a hidden one both count as no page button, so the QML may use
            // either way.
            EXPECT_EQ(pageButton && pageButton->property("visible").toBool(), c.hasPageButton);

            // In the middle of the window, not in a corner of the screen.
            const QRectF frame = sheet->parentItem()->mapRectToScene(
                QRectF(0, 0, sheet->parentItem()->width(), sheet->parentItem()->height()));
            // The frame is that of the content's parent, which includes the padding around it,
            // mapped to window coordinates. One pixel of tolerance allows for an odd width or
            // height, whose centre falls on a half pixel.
            EXPECT_NEAR(frame.center().x(), shown.window->width() / 2.0, 1);
            EXPECT_NEAR(frame.center().y(), shown.window->height() / 2.0, 1);
            // Long notes must not push the sheet beyond the window.
            EXPECT_LE(frame.height(), shown.window->height());
            // The shade darkens every corner of the window.
            const QImage after = shown.qml.render(shown.window);
            // Two opposite corners, each the third pixel in from its edges. Comparing with the
            // earlier picture instead of a fixed colour makes the same check work for the light
            // and the dark appearance.
            for (const QPoint corner : {QPoint(2, 2), QPoint(after.width() - 3, after.height() - 3)})
                EXPECT_LT(after.pixelColor(corner).lightness(), before.pixelColor(corner).lightness());
            // Pictures are written only when this variable names a folder; an ordinary run leaves
            // no files.
            if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
                QmlHarness::writePng(
                    after, std::filesystem::path(folder.toStdString()) /
                               (std::string("update-sheet-") + c.name + (isDark ? "-dark" : "-light") + ".png"));

            // Escape closes it, through the driver.
            QTest::keyClick(shown.window, Qt::Key_Escape);
            shown.settle();
            // Asks the driver and not the sheet: a sheet that merely hid itself would leave the
            // driver believing it is still shown.
            EXPECT_FALSE(driver.isShown());
            EXPECT_TRUE(v5QmlWarnings(shown.qml).isEmpty()) << v5QmlWarnings(shown.qml).join(u'\n').toStdString();
        }
    }
}

TEST(UpdateSheetDriver, OpensTheReleasePageInTheBrowserAndCloses)
{
    PageCatcher browser;
    // From here on, https addresses opened through QDesktopServices arrive at the catcher, so the
    // test starts no real browser and can count what was opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    UpdateSheetDriver driver;
    Shown shown(driver, false);
    ASSERT_TRUE(shown.window) << shown.qml.errors().toStdString();

    // Two outcomes follow each other without an event round between them. Only the second may
    // appear, with no text left over from the first.
    driver.show(UpdateCheckOutcome::upToDate(QStringLiteral("1.2.0")));
    driver.show(UpdateCheckOutcome::newerVersion(newerItem(), QStringLiteral("1.2.0")));  // replaces the first
    shown.settle();
    QQuickItem* sheet = shown.sheetItem();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_TRUE(QmlHarness::showsText(sheet, QStringLiteral("Une nouvelle version d’Orvanel est disponible")));
    EXPECT_FALSE(QmlHarness::showsText(sheet, QStringLiteral("Orvanel est à jour")));
    QObject* pageButton = findButton(sheet, QStringLiteral("Voir la nouvelle version"));
    ASSERT_TRUE(pageButton);

    // Emits the button's signal directly, so the test depends neither on the button's position nor
    // on mouse events.
    QMetaObject::invokeMethod(pageButton, "clicked");
    shown.settle();
    // Comparing the whole list proves both the address and that it was opened exactly once.
    EXPECT_EQ(browser.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://orvanel.app/versions/1.3"))});
    EXPECT_FALSE(driver.isShown());
    EXPECT_FALSE(sheet->isVisible());

    // "Fermer" on an outcome without a page opens nothing.
    driver.show(UpdateCheckOutcome::upToDate(QStringLiteral("1.2.0")));
    shown.settle();
    QMetaObject::invokeMethod(findButton(shown.sheetItem(), QStringLiteral("Fermer")), "clicked");
    EXPECT_FALSE(driver.isShown());
    // Still the single page from before, so closing added nothing.
    EXPECT_EQ(browser.opened.size(), 1u);
    // The handler is registered for the whole process, so it is withdrawn while the catcher is
    // still alive.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_TRUE(v5QmlWarnings(shown.qml).isEmpty()) << v5QmlWarnings(shown.qml).join(u'\n').toStdString();
}

TEST(UpdateCheckCommand, IsEnabledOnlyWhileACheckCanStart)
{
    QmlHarness qml;
    QTemporaryDir folder;
    // The store lives in a temporary folder, so the ledger of outgoing requests starts empty and
    // leaves the user's own untouched.
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger(&store, clock);
    // Every request gets the same feed, whose only item is 1.0.0. That equals the running version
    // set below, so the check must end in "up to date".
    LoopbackHttpServer server([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, R"(<rss version="2.0"><channel><item><version>1.0.0</version></item></channel></rss>)", {}};
    });
    UpdaterSettings settings;
    settings.feed = QUrl(QString::fromStdString(server.url() + "/appcast.xml"));
    settings.plainHttpToLoopback = true;  // the test's server speaks plain http on 127.0.0.1
    settings.runningVersion = QStringLiteral("1.0.0");
    UpdateSheetDriver driver;
    // The service is given the driver and the ledger by reference and pointer. Being declared
    // after them, it is destroyed before them.
    UpdaterService service(settings, driver, &ledger);

    // The real command from the program's resources, with the service passed in as an initial
    // property. Its enabled state is then read from outside, as a menu would see it.
    const auto command = qml.create(QStringLiteral("qrc:/Orvanel/UpdateCheckCommand.qml"),
                                    {{QStringLiteral("service"), QVariant::fromValue<QObject*>(&service)}});
    ASSERT_TRUE(command) << qml.errors().toStdString();
    EXPECT_EQ(command->property("text").toString(), u"Rechercher des mises à jour…");
    EXPECT_TRUE(command->property("enabled").toBool());

    QMetaObject::invokeMethod(command.get(), "trigger");
    // Checked straight after the trigger, before the event loop runs again: the answer cannot have
    // been handled yet, so the command must already be disabled.
    EXPECT_FALSE(service.canCheck());
    EXPECT_FALSE(command->property("enabled").toBool());
    // Waiting runs the event loop, which lets the reply arrive and the binding update. The ten
    // seconds are only an upper limit; the wait ends as soon as the command is enabled again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return command->property("enabled").toBool(); }, 10'000));
    EXPECT_TRUE(driver.isShown());
    EXPECT_EQ(driver.heading(), QStringLiteral("Orvanel est à jour"));
    // One trigger makes one request, with no repeat and no second fetch.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(v5QmlWarnings(qml).isEmpty()) << v5QmlWarnings(qml).join(u'\n').toStdString();
}

TEST(UpdateCheckCommand, WithoutAFeedAddressTheSheetSaysSoAndNothingGoesOut)
{
    QTemporaryDir folder;
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger(&store, clock);
    UpdaterSettings settings;  // no feed address
    settings.runningVersion = QStringLiteral("1.0.0");
    UpdateSheetDriver driver;
    UpdaterService service(settings, driver, &ledger);
    // A missing address does not disable the command. The user may still ask, and gets the
    // explanation in the sheet.
    ASSERT_TRUE(service.canCheck());

    service.controller()->checkForUpdates();
    // Waits instead of checking at once, so the test holds whether the outcome is shown
    // immediately or from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.isShown(); }, 5000));
    EXPECT_EQ(driver.heading(), QStringLiteral("Impossible de rechercher les mises à jour"));
    EXPECT_EQ(driver.message(), QStringLiteral("Aucune adresse de mises à jour n’est réglée."));
    // An empty label is how the driver says that there is no page button.
    EXPECT_TRUE(driver.openPageButton().isEmpty()) << "no page to open, no browser";
    // The failed check must also release the service; otherwise the command would stay disabled
    // after one attempt.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.canCheck(); }, 5000)) << "and it can be asked again";
}

#include "UpdateCheckSheetTest.moc"
