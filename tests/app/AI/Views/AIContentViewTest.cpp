// The chat page drawn on the offscreen window, light and dark: each state of the engine with its texts, the
// mascot of the model check in the appearance's variant, the progress bar held within its track, the set-up
// buttons clicked, the consent dialog and the transcript with its field.
#include "AI/Views/AIChatPage.h"
#include "ChatPageEngine.h"
#include "Dashboard/Dashboard.h"
#include "Defaults/Defaults.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = AIEngineState::Kind;

namespace {

QString host() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/AI/Views/ChatPageHost.qml"); }

void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

QQuickItem* find(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

void click(QQuickWindow* view, QQuickItem* item)
{
    QTest::mouseClick(view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

void typeText(QQuickWindow* view, const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(view, *c);
}

void saveShot(const QImage& image, const QString& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name.toStdString());
}

struct ChatWindow {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter notifications;
    ChatPageEngine* engine = nullptr;
    std::unique_ptr<Dashboard> dashboard;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    QQuickWindow* view = nullptr;

    explicit ChatWindow(bool isDark)
    {
        auto owned = std::make_unique<ChatPageEngine>();
        engine = owned.get();
        dashboard = std::make_unique<Dashboard>(Dashboard::Setup{.defaults = &defaults,
                                                                 .notifications = &notifications,
                                                                 .engine = std::move(owned),
                                                                 .home = folder.path().toStdString()});
        created =
            qml.create(host(), {{"dashboard", QVariant::fromValue<QObject*>(dashboard.get())}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        if (view && QTest::qWaitForWindowExposed(view)) QCoreApplication::processEvents();
    }
    AIChatPage* page() const { return qvariant_cast<AIChatPage*>(find(view, u"content"_s)->property("page")); }
};

class ChatPageRender : public testing::TestWithParam<bool> {};

TEST_P(ChatPageRender, EveryEngineStateHasItsView)
{
    const bool isDark = GetParam();
    ChatWindow window(isDark);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    SteppedAnimations animations;
    const QString suffix = isDark ? u"-dark.png"_s : u"-light.png"_s;

    struct Case {
        const char* view;
        AIEngineState state;
        QStringList texts;
    };
    const Case cases[] = {
        {"checkingView", {.kind = Kind::checkingSetup}, {u"Assistant"_s, u"Vérification…"_s}},
        {"insufficientSpaceView",
         {.kind = Kind::insufficientSpace, .availableBytes = 3'200'000'000},
         {u"Espace insuffisant"_s, u"3,2 Go disponibles"_s,
          u"L'assistant nécessite 4.5 Go. Libérez de l'espace et relancez Orvanel."_s}},
        {"downloadingView",
         {.kind = Kind::downloading, .progress = 1.3, .downloadedBytes = 2'990'000'000, .totalBytes = 2'300'000'000},
         {u"Préparation de l'assistant"_s, u"Téléchargement…"_s, u"2,3 Go"_s, u"130%"_s, u"Suspendre"_s,
          u"Continuer en arrière-plan"_s, u"Disponible sur votre ordinateur"_s,
          u"Aucune donnée ne quitte votre ordinateur · IA 100% locale"_s, u"calcul en cours…"_s}},
        {"pausedView",
         {.kind = Kind::paused, .downloadedBytes = 575'000'000, .totalBytes = 2'300'000'000},
         {u"Téléchargement suspendu"_s, u"Suspendu"_s, u"25% atteint avant la suspension"_s,
          u"Reprendre le téléchargement"_s}},
        {"errorView",
         {.kind = Kind::error, .text = u"Chargement du modèle échoué : <b>réseau</b>"_s},
         {u"L'assistant est temporairement indisponible"_s, u"Hors ligne"_s, u"Réessayer"_s}},
        {"chatView", {.kind = Kind::ready}, {u"Qwen3-4B · local"_s}},
    };
    for (const Case& c : cases) {
        window.engine->setState(c.state);
        animations.step(500);
        QCoreApplication::processEvents();
        EXPECT_NE(find(window.view, QLatin1String(c.view)), nullptr) << c.view;
        for (const QString& text : c.texts)
            EXPECT_TRUE(QmlHarness::showsText(window.view, text)) << c.view << ": " << text.toStdString();
        const QImage image = window.qml.render(window.view);
        // The page lies on paper of the appearance.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 2).lightness() < 128, isDark) << c.view;
        saveShot(image, u"chat-"_s + QLatin1String(c.view) + suffix);

        if (QLatin1String(c.view) == "checkingView") {
            const QQuickItem* mascot = find(window.view, u"checkingMascot"_s);
            ASSERT_NE(mascot, nullptr);
            EXPECT_EQ(mascot->property("name").toString(),
                      isDark ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s);
        }
        if (QLatin1String(c.view) == "downloadingView") {
            // Over-full progress fills the track and no more; the free space of the test's home shows.
            const QQuickItem* bar = find(window.view, u"bar"_s);
            const QQuickItem* fill = find(window.view, u"barFill"_s);
            EXPECT_DOUBLE_EQ(fill->width(), bar->width());
            EXPECT_TRUE(find(window.view, u"freeSpace"_s)->isVisible());
        }
        if (QLatin1String(c.view) == "errorView") {  // the engine's message as written
            EXPECT_TRUE(QmlHarness::showsText(window.view, u"Chargement du modèle échoué : <b>réseau</b>"_s));
        }
    }
    EXPECT_TRUE(v5QmlWarnings(window.qml).isEmpty()) << v5QmlWarnings(window.qml).join(u"\n"_s).toStdString();
}

TEST_P(ChatPageRender, TheConsentDialogShowsItsWordsAndClosesOnEitherButton)
{
    const bool isDark = GetParam();
    ChatWindow window(isDark);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    AIChatPage* page = window.page();
    ASSERT_NE(page, nullptr);
    QStringList ran;
    page->presentConfirmation(
        u"Confirmer le nettoyage"_s, u"Vider la corbeille (1,2 Go)"_s, [&] { ran << u"confirm"_s; },
        [&] { ran << u"deny"_s; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Confirmer le nettoyage"_s));
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Vider la corbeille (1,2 Go)"_s));
    QQuickItem* confirm = find(window.view, u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    saveShot(window.qml.render(window.view), isDark ? u"chat-dialog-dark.png"_s : u"chat-dialog-light.png"_s);
    click(window.view, confirm);
    EXPECT_EQ(ran, QStringList{u"confirm"_s});
    EXPECT_FALSE(page->confirmationShown());

    page->presentConfirmation(
        u"Fermer « Firefox » ?"_s, u"Firefox"_s, [&] { ran << u"confirm"_s; }, [&] { ran << u"deny"_s; });
    QCoreApplication::processEvents();
    click(window.view, find(window.view, u"cancelButton"_s));
    EXPECT_EQ(ran, (QStringList{u"confirm"_s, u"deny"_s}));
    EXPECT_FALSE(page->confirmationShown());
    EXPECT_TRUE(v5QmlWarnings(window.qml).isEmpty()) << v5QmlWarnings(window.qml).join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Appearances, ChatPageRender, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });

TEST(ChatPageView, SetUpButtonsReachTheEngineAndTheWindow)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.dashboard->select(OrvanelModule::storage);
    window.engine->setState(
        {.kind = Kind::downloading, .progress = 0.2, .downloadedBytes = 460'000'000, .totalBytes = 2'300'000'000});
    QCoreApplication::processEvents();
    click(window.view, find(window.view, u"suspendButton"_s));
    EXPECT_EQ(window.engine->suspends, 1);
    click(window.view, find(window.view, u"backgroundButton"_s));
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::overview);

    window.engine->setState({.kind = Kind::paused, .downloadedBytes = 460'000'000, .totalBytes = 2'300'000'000});
    QCoreApplication::processEvents();
    click(window.view, find(window.view, u"resumeButton"_s));
    EXPECT_EQ(window.engine->resumes, 1);

    window.engine->setState({.kind = Kind::error, .text = u"Mémoire insuffisante"_s});
    QCoreApplication::processEvents();
    click(window.view, find(window.view, u"retryButton"_s));
    EXPECT_EQ(window.engine->setups.size(), 1u);
    EXPECT_EQ(window.engine->suspends, 1);
    EXPECT_EQ(window.engine->resumes, 1);
}

TEST(ChatPageView, ReturnSendsTheFieldAndShiftReturnAddsALine)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    QCoreApplication::processEvents();
    QQuickItem* field = find(window.view, u"inputField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    typeText(window.view, "salut");
    QTest::keyClick(window.view, Qt::Key_Return, Qt::ShiftModifier);
    typeText(window.view, "toi");
    EXPECT_EQ(window.page()->inputText(), u"salut\ntoi"_s);
    QTest::keyClick(window.view, Qt::Key_Return);
    EXPECT_EQ(window.engine->sent, QStringList{u"salut\ntoi"_s});
    EXPECT_EQ(field->property("text").toString(), QString());
}

}  // namespace
