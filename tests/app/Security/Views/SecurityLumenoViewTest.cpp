// The first-generation Security page drawn headless, light and dark: the full loader, the page at three widths,
// both popup loaders' texts, the band at its narrowest, and the dialogs answered by mouse and keyboard.

#include "Security/Views/SecurityLumenoPage.h"

#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "Security/Views/SecurityLumenoCards.h"
#include "V5QmlWarnings.h"
#include "V5SecurityTestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QQuickItem* named(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = named(child, name)) return found;
    return nullptr;
}

// The dialogs live on the window's overlay, outside the view's tree.
QQuickItem* inWindow(QQuickWindow* window, const QString& name) { return named(window->contentItem(), name); }

void click(QQuickWindow* window, QQuickItem* item)
{
    (void)window->grabWindow();
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void saveShot(const QImage& image, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name);
}

struct ViewFixture : V5SecurityTest::ModelsFixture {
    AISurfaceRegistry surfaces;
    UiNotificationCenter notifications;
    QStringList questions;
    std::vector<std::pair<QString, std::optional<TCCService>>> resets;
    std::vector<std::pair<std::vector<std::int32_t>, QString>> cuts;
    std::unique_ptr<SecurityLumenoHost> makeHost(SecurityLumenoViewModel* shown)
    {
        return std::make_unique<SecurityLumenoHost>(SecurityLumenoHost::Setup{
            .model = shown,
            .startup = &startup.model,
            .defaults = &defaults,
            .clock = &clock,
            .surfaces = &surfaces,
            .notifications = &notifications,
            .openAddress = opener(),
            .resetAccess = [this](const QString& client,
                                  std::optional<TCCService> service) { resets.emplace_back(client, service); },
            .cutProcesses = [this](const std::vector<std::int32_t>& pids,
                                   const QString& name) { cuts.emplace_back(pids, name); }});
    }
    std::unique_ptr<SecurityLumenoHost> host = makeHost(&model);
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* window = nullptr;

    ViewFixture()
    {
        notifications.addObserver(SecurityLumenoCards::kAIQuery, nullptr,
                                  [this](const QVariant& object) { questions << object.toString(); });
    }
    ~ViewFixture() { finishScan(); }
    // The next scan reads these checks and this ledger.
    void scanWith(std::vector<HygieneCheck> checks, PrivacyTCCLedger::Ledger ledger = {})
    {
        probes->answer({.checks = std::move(checks), .ledger = std::move(ledger), .ports = {.readable = true}});
        scanToEnd();
    }

    SecurityLumenoContent* open(int width, bool isDark = false)
    {
        created = qml.create(u"file://" ORVANEL_SOURCE_DIR "/tests/app/Security/Views/SecurityLumenoHost.qml"_s,
                             {{"host", QVariant::fromValue<QObject*>(host.get())}, {"isDark", isDark}});
        if (!created) return nullptr;
        window = qobject_cast<QQuickWindow*>(created.get());
        window->setWidth(width);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        return page();
    }
    SecurityLumenoContent* page() const
    {
        QObject* view = window->findChild<QObject*>(u"view"_s);
        return view ? view->property("page").value<SecurityLumenoContent*>() : nullptr;
    }
    QQuickItem* item(const QString& name) const { return inWindow(window, name); }
    QString warnings() const { return v5QmlWarnings(qml).join(u'\n'); }
};

TEST(SecurityLumenoView, TheFullLoaderUntilTheFirstChecks)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.probes->hold("protections");
        SecurityLumenoContent* page = f.open(1000, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        f.probes->waitUntilHeld();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->showsFullLoader(); }));
        EXPECT_TRUE(f.item(u"fullLoader"_s));
        EXPECT_FALSE(f.item(u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"J'inspecte la sécurité de ton ordinateur…"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-loader-dark.png" : "security-loader.png");
        f.probes->release();
        f.finishScan();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"header"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"fullLoader"_s));
        // Measured under the loader, the width decides the layout once the page shows.
        EXPECT_EQ(page->tier(), SecurityLumenoRules::Tier::medium);
        EXPECT_TRUE(f.item(u"bentoRow2"_s));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, ThePageAtThreeWidths)
{
    const struct {
        int width;
        int rows;
        bool tag;
    } cases[] = {{1280, 2, true}, {1000, 3, true}, {700, 5, false}};
    for (const bool isDark : {false, true}) {
        for (const auto& c : cases) {
            ViewFixture f;
            f.scanToEnd();
            SecurityLumenoContent* page = f.open(c.width, isDark);
            ASSERT_TRUE(page) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"bento"_s) != nullptr; }));
            EXPECT_EQ(page->pageW(), c.width);
            EXPECT_EQ(bool(f.item(u"verdictTag"_s)), c.tag) << c.width;
            EXPECT_TRUE(f.item(u"bentoRow"_s + QString::number(c.rows - 1))) << c.width;
            EXPECT_FALSE(f.item(u"bentoRow"_s + QString::number(c.rows))) << c.width;
            for (const char* card : {"postureCard", "privacyCard", "integrityCard", "portsCard", "threatsCard"})
                EXPECT_TRUE(f.item(QString::fromLatin1(card))) << card << c.width;
            EXPECT_TRUE(f.item(u"sovereigntyBand"_s));
            EXPECT_TRUE(f.item(u"footer"_s));
            EXPECT_TRUE(QmlHarness::showsText(f.window, u"RÉGLAGES DE SÉCURITÉ"_s));
            EXPECT_TRUE(QmlHarness::showsText(f.window,
                                              u"contrôle de posture, vie privée, intégrité · contrôlé à l'instant"_s));
            // At rest no loader exists to move.
            EXPECT_FALSE(f.window->findChild<QObject*>(u"popupScanLoader"_s));
            // The page scrolls below the wide tier only.
            EXPECT_EQ(f.item(u"middle"_s)->property("interactive").toBool(), c.width < 1180) << c.width;
            saveShot(f.qml.render(f.window), "security-" + std::to_string(c.width) + (isDark ? "-dark" : "") + ".png");
            EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
        }
    }
}

TEST(SecurityLumenoView, PopupLoaderOverKnownChecks)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        SecurityLumenoContent* page = f.open(1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();
        f.probes->hold("privacy");
        f.model.scan();
        f.probes->waitUntilHeld();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"popupLoader"_s) != nullptr; }));
        EXPECT_TRUE(f.item(u"header"_s));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Contrôle de sécurité…"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"popupLoader"_s)->opacity() == 1; }));
        saveShot(f.qml.render(f.window), isDark ? "security-popup-dark.png" : "security-popup.png");
        f.probes->release();
        f.finishScan();
        // Gone once faded out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->findChild<QObject*>(u"popupScanLoader"_s); }));
        EXPECT_FALSE(f.item(u"popupLoader"_s));
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, TheBandAtItsNarrowestCutsTheSentenceAndKeepsTheChip)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        ASSERT_TRUE(f.open(700, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"sovereigntyBand"_s) != nullptr; }));
        (void)f.window->grabWindow();
        QQuickItem* sentence = f.item(u"bandSentence"_s);
        QQuickItem* chip = f.item(u"bandChip"_s);
        QQuickItem* title = f.item(u"bandTitle"_s);
        ASSERT_TRUE(sentence && chip && title);
        EXPECT_TRUE(sentence->property("truncated").toBool());
        EXPECT_FALSE(title->property("truncated").toBool());
        const double sentenceEnd = sentence->mapToScene(QPointF(sentence->width(), 0)).x();
        const double chipStart = chip->mapToScene(QPointF(0, 0)).x();
        EXPECT_GE(chipStart - sentenceEnd, 8);
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"100 % local"_s));
        saveShot(f.qml.render(f.item(u"sovereigntyBand"_s)), isDark ? "security-band-dark.png" : "security-band.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, CompletWritesTheSharedSetting)
{
    ViewFixture f;
    f.scanToEnd();
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    SecurityLumenoContent other;
    other.setHost(f.host.get());
    QQuickItem* choice = f.item(u"detailChoice"_s);
    ASSERT_TRUE(choice);
    (void)f.window->grabWindow();
    // The right half of the control is "Complet".
    const QPoint at = choice->mapToScene(QPointF(choice->width() * 0.75, choice->height() / 2)).toPoint();
    QTest::mouseClick(f.window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->expertMode(); }));
    EXPECT_EQ(f.defaults.boolValue("orvanel.expertMode"), std::optional<bool>(true));
    EXPECT_TRUE(other.expertMode());
}

TEST(SecurityLumenoView, ResetConfirmationByButtonAndKeys)
{
    const SecurityLumenoResetTarget target{.id = u"org.example.Cam"_s,
                                           .client = u"org.example.Cam"_s,
                                           .service = TCCService::camera,
                                           .name = u"<i>Cam</i>"_s};
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanToEnd();
        SecurityLumenoContent* page = f.open(1280, isDark);
        ASSERT_TRUE(page) << f.qml.errors().toStdString();

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Réinitialiser l'accès de « <i>Cam</i> » ?"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-reset-dark.png" : "security-reset.png");
        click(f.window, f.item(u"dialogCancel"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        QTest::keyClick(f.window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        EXPECT_TRUE(f.resets.empty());

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        click(f.window, f.item(u"dialogConfirm"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        ASSERT_EQ(f.resets.size(), 1u);
        EXPECT_EQ(f.resets[0], std::make_pair(target.client, target.service));

        page->setResetTarget(target);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
        QTest::keyClick(f.window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
        EXPECT_EQ(f.resets.size(), 2u);
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, CutConfirmation)
{
    ViewFixture f;
    f.scanToEnd();
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    page->setCutTarget(PortConnection{.id = u"p"_s, .pid = 4242, .processName = u"relay"_s, .localPort = 5000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogConfirm"_s) != nullptr; }));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Couper « relay » ?"_s));
    saveShot(f.qml.render(f.window), "security-cut.png");
    click(f.window, f.item(u"dialogConfirm"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasCutTarget(); }));
    ASSERT_EQ(f.cuts.size(), 1u);
    EXPECT_EQ(f.cuts[0].first, (std::vector<std::int32_t>{4242}));
    EXPECT_EQ(f.cuts[0].second, u"relay"_s);
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

// A reset the store refuses: its alert shows the model's text and "Compris" clears it.
class RefusingTool final : public SecurityCommandRunning {
public:
    CommandOutput run(const std::string&, const std::vector<std::string>&) const override { return {.status = 1}; }
};

TEST(SecurityLumenoView, ResetFailureAlertClearsOnCompris)
{
    ViewFixture f;
    SecurityLumenoViewModel refusing{std::make_shared<const RefusingTool>(),
                                     SecurityScanSetup{.probes = f.probes,
                                                       .clock = &f.clock,
                                                       .sleep = [&f](auto duration) { f.clock.advance(duration); },
                                                       .pool = &f.pool}};
    f.host = f.makeHost(&refusing);
    refusing.resetAccess(u"org.example.Cam"_s, TCCService::camera);
    f.pool.waitForDone();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusing.resetError().has_value(); }));
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogCancel"_s) != nullptr; }));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Réinitialisation impossible"_s));
    // The first-generation page says "tu": the familiar wording of the refusal.
    ASSERT_TRUE(refusing.resetErrorFamiliar());
    EXPECT_TRUE(refusing.resetErrorFamiliar()->contains(u"demandent ton geste"_s));
    EXPECT_TRUE(QmlHarness::showsText(f.window, *refusing.resetErrorFamiliar()));
    EXPECT_FALSE(QmlHarness::showsText(f.window, *refusing.resetError()));
    EXPECT_TRUE(QmlHarness::showsText(f.window, u"Compris"_s));
    EXPECT_FALSE(f.item(u"dialogConfirm"_s));
    click(f.window, f.item(u"dialogCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refusing.resetError().has_value(); }));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    f.created.reset();
    while (refusing.isLoading()) QCoreApplication::processEvents();
}

std::vector<HygieneCheck> twoToLookAt()
{
    std::vector<HygieneCheck> checks =
        V5SecurityTest::checks({{HygieneCheck::ID::sip, HygieneCheck::State::critical},
                                {HygieneCheck::ID::automaticLogin, HygieneCheck::State::attention}});
    checks[1].title = u"Protection du système"_s;
    checks[1].settingsURL.reset();
    return checks;
}

PrivacyTCCLedger::Ledger grants(int count)
{
    PrivacyTCCLedger::Ledger ledger{.isReadable = true};
    for (int i = 0; i < count; ++i)
        ledger.grants.push_back(
            {.client = u"org.example.App%1"_s.arg(i, 2, 10, QChar(u'0')),
             .accesses = {{TCCService::camera, TCCAuthValue::granted}, {TCCService::contacts, TCCAuthValue::granted}}});
    return ledger;
}

TEST(SecurityLumenoView, PostureActionsAskOrOpenAndExpertLinesFollowTheSetting)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanWith(twoToLookAt());
        // The medium tier: the card shows every row without scrolling.
        ASSERT_TRUE(f.open(1000, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"checkRow-sip"_s) != nullptr; }));
        for (const char* ok : {"checkRow-fileVault", "checkRow-gatekeeper", "checkRow-firewall"})
            EXPECT_FALSE(named(f.item(QString::fromLatin1(ok)), u"checkAction"_s)) << ok;
        QQuickItem* ask = named(f.item(u"checkRow-sip"_s), u"checkAction"_s);
        QQuickItem* settle = named(f.item(u"checkRow-automaticLogin"_s), u"checkAction"_s);
        ASSERT_TRUE(ask && settle);
        EXPECT_EQ(ask->property("title").toString(), u"Comment ?"_s);
        EXPECT_EQ(settle->property("title").toString(), u"Régler"_s);
        EXPECT_EQ(settle->property("help").toString(), u"Paramètres ▸ Sécurité"_s);
        // The glyph's help and accessible name.
        EXPECT_EQ(f.item(u"checkRow-automaticLogin"_s)->property("look").value<SecurityLumenoCheckLook>().help,
                  u"À regarder"_s);
        EXPECT_FALSE(f.item(u"expertLine"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-posture-dark.png" : "security-posture.png");

        click(f.window, ask);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.questions.isEmpty(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(f.questions, QStringList{u"Comment réactiver « Protection du système » sur mon ordinateur ?"_s});
        click(f.window, settle);
        EXPECT_EQ(f.opened, (std::vector<QString>{*twoToLookAt()[5].settingsURL}));

        const std::size_t scans = f.scans();
        f.defaults.setBool("orvanel.expertMode", true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"expertLine"_s) != nullptr; }));
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Paramètres ▸ Sécurité  ·  —"_s));
        EXPECT_EQ(f.scans(), scans);
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, SixUnknownChecksOfferNothing)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        std::vector<HygieneCheck> unknown = V5SecurityTest::checks();
        for (HygieneCheck& each : unknown) each.state = HygieneCheck::State::unknown;
        f.scanWith(unknown);
        ASSERT_TRUE(f.open(1000, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"checkRow-automaticLogin"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"checkAction"_s));
        EXPECT_EQ(named(f.item(u"checkRow-sip"_s), u"stateGlyph"_s)->property("text").toString(),
                  SecurityLumenoContent::glyph(u"minus.circle"_s));
        saveShot(f.qml.render(f.window), isDark ? "security-unknown-dark.png" : "security-unknown.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, FortyGrantsScrollInsideTheWideCardAndGrowTheMediumOne)
{
    for (const bool isDark : {false, true}) {
        for (const int width : {1280, 1000}) {
            ViewFixture f;
            f.scanWith(V5SecurityTest::checks(), grants(40));
            ASSERT_TRUE(f.open(width, isDark)) << f.qml.errors().toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"privacyList"_s) != nullptr; }));
            QQuickItem* list = f.item(u"privacyList"_s);
            QQuickItem* card = f.item(u"privacyCard"_s);
            QQuickItem* scroll = f.item(u"privacyScroll"_s);
            ASSERT_TRUE(list && card && scroll);
            (void)f.window->grabWindow();
            int rows = 0;
            for (QQuickItem* child : list->childItems()) rows += child->objectName() == u"grantRow"_s;
            EXPECT_EQ(rows, 40);
            if (width == 1280) {
                EXPECT_LT(card->height(), list->height()) << width;
                EXPECT_TRUE(scroll->property("interactive").toBool());
            } else {
                EXPECT_GE(card->height(), list->height()) << width;
                EXPECT_FALSE(scroll->property("interactive").toBool());
            }
            saveShot(f.qml.render(f.window),
                     "security-grants-" + std::to_string(width) + (isDark ? "-dark" : "") + ".png");
            EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
        }
    }
}

TEST(SecurityLumenoView, TheGateShowsItsTilesInOrderAndOpensTheSettingsOnce)
{
    for (const bool isDark : {false, true}) {
        ViewFixture f;
        f.scanWith(V5SecurityTest::checks());
        ASSERT_TRUE(f.open(1280, isDark)) << f.qml.errors().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"fdaGate"_s) != nullptr; }));
        EXPECT_FALSE(f.item(u"privacyList"_s));
        EXPECT_FALSE(named(f.item(u"privacyCard"_s), u"pillarCount"_s));
        (void)f.window->grabWindow();
        double previous = -1;
        for (const QString& word : {u"Caméra"_s, u"Micro"_s, u"Écran"_s, u"Fichiers"_s}) {
            QQuickItem* tile = f.item(u"gateTile-"_s + word);
            ASSERT_TRUE(tile) << word.toStdString();
            const double x = tile->mapToScene(QPointF(0, 0)).x();
            EXPECT_GT(x, previous) << word.toStdString();
            previous = x;
        }
        EXPECT_TRUE(QmlHarness::showsText(f.window, u"Ouvrir les Paramètres"_s));
        ASSERT_TRUE(f.item(u"gateButton"_s));
        click(f.window, f.item(u"gateButton"_s));
        EXPECT_EQ(f.opened, (std::vector<QString>{SecurityLumenoCards::kAllFilesLink.toString()}));
        // Drawn alone last: the harness moves the card into a window of its own.
        saveShot(f.qml.render(f.item(u"privacyCard"_s)), isDark ? "security-gate-dark.png" : "security-gate.png");
        EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
    }
}

TEST(SecurityLumenoView, ResetThenCancelLeavesTheRow)
{
    ViewFixture f;
    f.scanWith(V5SecurityTest::checks(), grants(1));
    SecurityLumenoContent* page = f.open(1280);
    ASSERT_TRUE(page) << f.qml.errors().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"resetButton"_s) != nullptr; }));
    click(f.window, f.item(u"resetButton"_s));
    ASSERT_TRUE(page->resetTarget().has_value());
    EXPECT_EQ(page->resetTarget()->client, u"org.example.App00"_s);
    EXPECT_FALSE(page->resetTarget()->service.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.item(u"dialogCancel"_s) != nullptr; }));
    click(f.window, f.item(u"dialogCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasResetTarget(); }));
    EXPECT_TRUE(f.resets.empty());
    EXPECT_TRUE(f.item(u"grantRow"_s));
    EXPECT_TRUE(f.warnings().isEmpty()) << f.warnings().toStdString();
}

}  // namespace
