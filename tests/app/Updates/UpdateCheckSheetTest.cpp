// The result dialog in its three outcomes, the driver that shows it, and the command whose enabled state follows
// the service.

#include "UpdateDialogDriver.h"
#include "UpdateFeed.h"
#include "UpdaterService.h"

#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "V5SortiesDeclarees.h"

#include <QDesktopServices>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The harness's warnings, without the one every harness after the first logs when it asks for the software scene
// graph again.
QStringList warningsOf(const QmlHarness& qml)
{
    QStringList warnings = qml.warnings();
    warnings.removeIf(
        [](const QString& line) { return line.startsWith(QLatin1String("Scenegraph already initialized")); });
    return warnings;
}

UpdateFeedItem newerItem()
{
    return {.version = QStringLiteral("1.3.0"),
            .displayVersion = QStringLiteral("1.3"),
            .title = QStringLiteral("Orvanel 1.3"),
            .notes = QStringLiteral("• Démarrage plus rapide\n• Corrections"),
            .page = QUrl(QStringLiteral("https://orvanel.app/versions/1.3"))};
}

QVariantMap propertiesOf(const UpdateCheckOutcome& outcome)
{
    return {{QStringLiteral("dialogTitle"), outcome.windowTitle},
            {QStringLiteral("heading"), outcome.title},
            {QStringLiteral("message"), outcome.message},
            {QStringLiteral("notes"), outcome.notes},
            {QStringLiteral("openPageButton"), outcome.openPageButton},
            {QStringLiteral("closeButton"), outcome.closeButton}};
}

QObject* findButton(QObject* root, const QString& text)
{
    for (QObject* child : root->findChildren<QObject*>())
        if (child->inherits("QQuickAbstractButton") && child->property("text").toString() == text) return child;
    return nullptr;
}

// Stands in for the browser.
class PageCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

}  // namespace

TEST(UpdateCheckDialog, ShowsEachOutcomeInFrench)
{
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
        {"could not check",
         UpdateCheckOutcome::failed(QStringLiteral("Le serveur des mises à jour n’a pas répondu à temps.")),
         {QStringLiteral("Impossible de rechercher les mises à jour"),
          QStringLiteral("Le serveur des mises à jour n’a pas répondu à temps."), QStringLiteral("Fermer")},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QmlHarness qml;
        const auto dialog = qml.create(QStringLiteral("qrc:/Orvanel/UpdateCheckDialog.qml"), propertiesOf(c.outcome));
        ASSERT_TRUE(dialog) << qml.errors().toStdString();
        EXPECT_EQ(dialog->property("title").toString(), u"Mises à jour d’Orvanel");
        for (const QString& text : c.texts)
            EXPECT_TRUE(QmlHarness::showsText(dialog.get(), text)) << text.toStdString();
        QObject* pageButton = findButton(dialog.get(), QStringLiteral("Voir la nouvelle version"));
        EXPECT_EQ(pageButton && pageButton->property("visible").toBool(), c.hasPageButton);
        const QImage image = qml.render(dialog.get());
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(warningsOf(qml).isEmpty()) << warningsOf(qml).join(u'\n').toStdString();
    }
}

TEST(UpdateDialogDriver, OpensTheReleasePageInTheBrowserAndCloses)
{
    QmlHarness qml;
    PageCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    UpdateDialogDriver driver(qml.engine());

    driver.show(UpdateCheckOutcome::upToDate(QStringLiteral("1.2.0")));
    driver.show(UpdateCheckOutcome::newerVersion(newerItem(), QStringLiteral("1.2.0")));  // replaces the first
    QPointer<QObject> dialog = driver.dialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(QmlHarness::showsText(dialog, QStringLiteral("Une nouvelle version d’Orvanel est disponible")));
    QObject* pageButton = findButton(dialog, QStringLiteral("Voir la nouvelle version"));
    ASSERT_TRUE(pageButton);

    QMetaObject::invokeMethod(pageButton, "clicked");
    EXPECT_EQ(browser.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://orvanel.app/versions/1.3"))});
    EXPECT_EQ(driver.dialog(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_TRUE(warningsOf(qml).isEmpty()) << warningsOf(qml).join(u'\n').toStdString();
}

TEST(UpdateCheckCommand, IsEnabledOnlyWhileACheckCanStart)
{
    QmlHarness qml;
    QTemporaryDir folder;
    Defaults store{Defaults::kOutgoingSuite, std::filesystem::path(folder.path().toStdString())};
    ManualClock clock;
    V5SortiesDeclarees ledger(&store, clock);
    LoopbackHttpServer server([](const LoopbackRequest&) -> LoopbackResponse {
        return {200, {}, R"(<rss version="2.0"><channel><item><version>1.0.0</version></item></channel></rss>)", {}};
    });
    UpdaterSettings settings;
    settings.feed = QUrl(QString::fromStdString(server.url() + "/appcast.xml"));
    settings.runningVersion = QStringLiteral("1.0.0");
    UpdateDialogDriver driver(qml.engine());
    UpdaterService service(settings, driver, &ledger);

    const auto command = qml.create(QStringLiteral("qrc:/Orvanel/UpdateCheckCommand.qml"),
                                    {{QStringLiteral("service"), QVariant::fromValue<QObject*>(&service)}});
    ASSERT_TRUE(command) << qml.errors().toStdString();
    EXPECT_EQ(command->property("text").toString(), u"Rechercher des mises à jour…");
    EXPECT_TRUE(command->property("enabled").toBool());

    QMetaObject::invokeMethod(command.get(), "trigger");
    EXPECT_FALSE(service.canCheck());
    EXPECT_FALSE(command->property("enabled").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return command->property("enabled").toBool(); }, 10'000));
    ASSERT_TRUE(driver.dialog());
    EXPECT_TRUE(QmlHarness::showsText(driver.dialog(), QStringLiteral("Orvanel est à jour")));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(warningsOf(qml).isEmpty()) << warningsOf(qml).join(u'\n').toStdString();
}

#include "UpdateCheckDialogTest.moc"
