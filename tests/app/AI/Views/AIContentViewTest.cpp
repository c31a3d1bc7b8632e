// The chat page drawn on the offscreen window, light and dark: each state of the engine with its texts, the
// mascot of the model check in the appearance's variant, the progress bar held within its track, the set-up
// buttons clicked, the consent dialog and the transcript with its field.
#include "AI/Views/AIChatPage.h"
#include "ChatPageEngine.h"
#include "Dashboard/Dashboard.h"
#include "Design/LumenoViews.h"
#include "FakeSpeech.h"
#include "Defaults/Defaults.h"
#include "Notifications/UiNotificationCenter.h"
#include "QmlHarness.h"
#include "SteppedAnimations.h"
#include "V5QmlWarnings.h"
#include "MainWindow/SidebarLooks.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Kind = AIEngineState::Kind;

namespace {

// The path is joined at compile time, so ORVANEL_SOURCE_DIR has to be a string literal. The QML is
// read from the source tree, which must therefore be there when the test runs.
QString host() { return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/AI/Views/ChatPageHost.qml"); }

// Walks the visual tree through childItems, depth first, each item before its own children. The
// root itself is left out.
void collect(QQuickItem* root, QList<QQuickItem*>& items)
{
    for (QQuickItem* child : root->childItems()) {
        items << child;
        collect(child, items);
    }
}

// Returns the first match in the order of collect, hidden items included, or nullptr. A result of
// nullptr thus means that the item does not exist, not merely that it is hidden.
QQuickItem* findInContent(QQuickWindow* view, const QString& name)
{
    QList<QQuickItem*> items;
    collect(view->contentItem(), items);
    for (QQuickItem* item : items)
        if (item->objectName() == name) return item;
    return nullptr;
}

// Presses at the item's centre in window coordinates, so the click takes the same way as a user's
// and lands on whatever lies on top there. The item must not be null and must be within the
// window. Handlers have run by the time it returns.
void click(QQuickWindow* view, QQuickItem* item)
{
    QTest::mouseClick(view, Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QCoreApplication::processEvents();
}

// Sends one key per byte, so the text has to be plain ASCII. The keys go to the item with the
// focus, which the caller sets first.
void typeText(QQuickWindow* view, const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(view, *c);
}

// Pictures are written only when ORVANEL_SHOTS_DIR names a folder; otherwise this does nothing. No
// test compares them, so they are for looking at and decide no result.
void saveShot(const QImage& image, const QString& name)
{
    if (const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR"); !folder.isEmpty())
        QmlHarness::writePng(image, std::filesystem::path(folder.toStdString()) / name.toStdString());
}

// Two local commands, by exact text.
class TwoCommands final : public CommandParser {
public:
    std::optional<LocalCommand> parse(const QString& question) const override
    {
        // The comparison is exact and minds the case: "Ouvre le stockage" with a capital would
        // already give nullopt and so count as a question.
        if (question == u"ouvre le stockage"_s)
            return LocalCommand{.kind = LocalCommand::Kind::navigation, .text = u"storage"_s};
        return std::nullopt;
    }
};

// Members are destroyed in reverse order, and this order relies on it: the window goes first, then
// the QML harness, then the dashboard, and last the fakes, the parser and the defaults to which
// the dashboard was given pointers. Keep anything the dashboard points to above it.
struct ChatWindow {
    FakeMicrophoneAccess microphone;
    FakeSpeechAuthorization speech;
    FakeSpeechRecognizers recognizers;
    FakeAudioCaptureFactory capture;
    // Needs recognizers to be built already. The tests keep this handle to report speech as if it
    // had been heard, or to take the on-device model away.
    std::shared_ptr<FakeSpeechRecognizer> french = recognizers.add(u"fr-FR"_s);
    TwoCommands commands;
    QTemporaryDir folder;
    // Keeps the settings in the temporary folder, which must be declared above it. Each window
    // thus starts without settings left by another test.
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
    UiNotificationCenter notifications;
    // Not owned: the dashboard takes over the engine in the constructor, so this pointer is good
    // only as long as the dashboard lives.
    ChatPageEngine* engine = nullptr;
    std::unique_ptr<Dashboard> dashboard;
    QmlHarness qml;
    std::unique_ptr<QObject> created;
    // Stays null when the QML does not load or its root is no window. The constructor reports
    // nothing itself, so each test checks this first and prints the errors of the harness.
    QQuickWindow* view = nullptr;

    // Builds the dashboard on fakes alone, with the temporary folder as home, then opens the QML
    // host on it in the asked appearance.
    explicit ChatWindow(bool isDark)
    {
        auto owned = std::make_unique<ChatPageEngine>();
        // The pointer has to be taken before owned is moved into the setup below; afterwards owned
        // is empty.
        engine = owned.get();
        dashboard =
            std::make_unique<Dashboard>(Dashboard::Setup{.defaults = &defaults,
                                                         .notifications = &notifications,
                                                         .engine = std::move(owned),
                                                         .dictation = {&microphone, &speech, &recognizers, &capture},
                                                         .home = folder.path().toStdString(),
                                                         .commandParser = &commands});
        created =
            qml.create(host(), {{"dashboard", QVariant::fromValue<QObject*>(dashboard.get())}, {"isDark", isDark}});
        view = qobject_cast<QQuickWindow*>(created.get());
        // Waits until the window is really shown, since clicks and rendering need an exposed
        // window, then lets the first events through.
        if (view && QTest::qWaitForWindowExposed(view)) QCoreApplication::processEvents();
    }
    // Reads the page from the item named "content", so it may only be called once view is known to
    // be set and that item exists.
    AIChatPage* page() const { return qvariant_cast<AIChatPage*>(findInContent(view, u"content"_s)->property("page")); }
    QQuickItem* item(const QString& name) const { return findInContent(view, name); }
    // Puts a message straight into the engine's transcript, past the field and the sending, so the
    // engine's list of sent questions stays as it was. Ids count up from "1" for each window.
    void add(AIRole role, const QString& content, std::vector<CitedMetric> citations = {})
    {
        engine->transcript.append(
            {.id = QString::number(++m_next), .role = role, .content = content, .citations = std::move(citations)});
        QCoreApplication::processEvents();
    }
    // Goes three times through the event loop, since handling one event may queue more work, such
    // as a layout after a change of text. It does not move stepped animations on; a test does that
    // itself.
    void settle() const
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    }

private:
    int m_next = 0;
};

// Every visible item below `root` with the name.
QList<QQuickItem*> all(QQuickItem* root, const QString& name)
{
    // Unlike findInContent this leaves out hidden items, including those hidden through a parent.
    // Visible here does not mean in view: an item scrolled out of the window still counts. The
    // root is not part of the result.
    QList<QQuickItem*> items, found;
    collect(root, items);
    for (QQuickItem* item : items)
        if (item->objectName() == name && item->isVisible()) found << item;
    return found;
}

// The parameter is the appearance: true for dark, false for light.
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
    // Sizes are in decimal gigabytes with a French comma: 3'200'000'000 bytes read "3,2 Go". The
    // download is over-full on purpose, 2.99 of 2.3 billion bytes or 1.3, and its text says so
    // with "130%". The paused state is given no progress, so its 25% has to come from the bytes:
    // 575 of 2300 million.
    const Case cases[] = {
        {"checkingView", {.kind = Kind::checkingSetup}, {u"Assistant"_s, u"Vérification…"_s}},
        {"insufficientSpaceView",
         {.kind = Kind::insufficientSpace, .availableBytes = 3'200'000'000},
         {u"Espace insuffisant"_s, u"3,2 Go disponibles"_s,
          u"L'assistant nécessite 4,5 Go. Libérez de l'espace et relancez Orvanel."_s}},
        {"downloadingView",
         {.kind = Kind::downloading, .progress = 1.3, .downloadedBytes = 2'990'000'000, .totalBytes = 2'300'000'000},
         {u"Préparation de l'assistant"_s, u"Téléchargement…"_s, u"2,3 Go"_s, u"130%"_s, u"Suspendre"_s,
          u"Continuer en arrière-plan"_s, u"Disponible sur ton ordinateur"_s,
          u"Aucune donnée ne quitte ton ordinateur · IA 100 % locale"_s, u"calcul en cours…"_s}},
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
        // One window goes through all the states in turn, so each view also has to replace the one
        // before it.
        window.engine->setState(c.state);
        // Moves the animations on by hand before looking, so that the checks and the picture do
        // not depend on how fast the machine is.
        animations.step(500);
        QCoreApplication::processEvents();
        EXPECT_NE(findInContent(window.view, QLatin1String(c.view)), nullptr) << c.view;
        for (const QString& text : c.texts)
            EXPECT_TRUE(QmlHarness::showsText(window.view, text)) << c.view << ": " << text.toStdString();
        // The pixel halfway across and two rows below the top stands for the background. Lightness
        // runs from 0 to 255, and below 128 counts as dark.
        const QImage image = window.qml.render(window.view);
        // The page lies on paper of the appearance.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 2).lightness() < 128, isDark) << c.view;
        saveShot(image, u"chat-"_s + QLatin1String(c.view) + suffix);

        if (QLatin1String(c.view) == "checkingView") {
            const QQuickItem* mascot = findInContent(window.view, u"checkingMascot"_s);
            ASSERT_NE(mascot, nullptr);
            // The picture's name carries the appearance and the size, so a mascot left in the
            // light variant on a dark page fails here.
            EXPECT_EQ(mascot->property("name").toString(),
                      isDark ? u"orvanel-animated-dark-128"_s : u"orvanel-animated-light-128"_s);
        }
        if (QLatin1String(c.view) == "downloadingView") {
            // Over-full progress fills the track and no more; the free space of the test's home shows.
            const QQuickItem* bar = findInContent(window.view, u"bar"_s);
            const QQuickItem* fill = findInContent(window.view, u"barFill"_s);
            // Without a limit the fill would outgrow its track: at 1.3 a track of 400 would get a
            // fill of 520.
            EXPECT_DOUBLE_EQ(fill->width(), bar->width());
            EXPECT_TRUE(findInContent(window.view, u"freeSpace"_s)->isVisible());
        }
        if (QLatin1String(c.view) == "errorView") {  // the engine's message as written
            // The tags must be readable as characters. Were the text taken as rich text, they
            // would vanish and the word would turn bold.
            EXPECT_TRUE(QmlHarness::showsText(window.view, u"Chargement du modèle échoué : <b>réseau</b>"_s));
        }
    }
    // Checked once at the end, so a warning from any of the states fails the test.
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
    // Both callbacks write into this one list, so it shows which of them ran, how often and in
    // what order.
    QStringList ran;
    // The first callback belongs to the confirm button, the second to the cancel button. Both hold
    // ran by reference, so it has to outlive the dialog.
    page->presentConfirmation(
        u"Confirmer le nettoyage"_s, u"Vider la corbeille (1,2 Go)"_s, [&] { ran << u"confirm"_s; },
        [&] { ran << u"deny"_s; });
    // The dialog's items must have been built before they are looked up and clicked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Confirmer le nettoyage"_s));
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Vider la corbeille (1,2 Go)"_s));
    QQuickItem* confirm = findInContent(window.view, u"confirmButton"_s);
    ASSERT_NE(confirm, nullptr);
    saveShot(window.qml.render(window.view), isDark ? u"chat-dialog-dark.png"_s : u"chat-dialog-light.png"_s);
    click(window.view, confirm);
    // Comparing the whole list also proves that the other callback did not run.
    EXPECT_EQ(ran, QStringList{u"confirm"_s});
    EXPECT_FALSE(page->confirmationShown());

    // Asking again on the same page shows that closing the first dialog leaves the page ready for
    // the next one.
    page->presentConfirmation(
        u"Fermer « Firefox » ?"_s, u"Firefox"_s, [&] { ran << u"confirm"_s; }, [&] { ran << u"deny"_s; });
    QCoreApplication::processEvents();
    click(window.view, findInContent(window.view, u"cancelButton"_s));
    // The list keeps the entry of the first dialog: one "deny" was added and no second "confirm".
    EXPECT_EQ(ran, (QStringList{u"confirm"_s, u"deny"_s}));
    EXPECT_FALSE(page->confirmationShown());
    EXPECT_TRUE(v5QmlWarnings(window.qml).isEmpty()) << v5QmlWarnings(window.qml).join(u"\n"_s).toStdString();
}

// Runs each TEST_P of ChatPageRender twice, also the one defined further down. GoogleTest puts the
// returned word into the test's name, so the two words must differ and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Appearances, ChatPageRender, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });

TEST(ChatPageView, SetUpButtonsReachTheEngineAndTheWindow)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    // Starts away from the overview, so that the background button has a page to leave and its
    // effect can be seen.
    window.dashboard->select(OrvanelModule::storage);
    window.engine->setState(
        {.kind = Kind::downloading, .progress = 0.2, .downloadedBytes = 460'000'000, .totalBytes = 2'300'000'000});
    QCoreApplication::processEvents();
    click(window.view, findInContent(window.view, u"suspendButton"_s));
    EXPECT_EQ(window.engine->suspends, 1);
    click(window.view, findInContent(window.view, u"backgroundButton"_s));
    // Carrying on in the background is a matter of the window alone: it goes back to the overview
    // while the engine's state is left as it is.
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::overview);

    window.engine->setState({.kind = Kind::paused, .downloadedBytes = 460'000'000, .totalBytes = 2'300'000'000});
    QCoreApplication::processEvents();
    click(window.view, findInContent(window.view, u"resumeButton"_s));
    EXPECT_EQ(window.engine->resumes, 1);

    window.engine->setState({.kind = Kind::error, .text = u"Mémoire insuffisante"_s});
    QCoreApplication::processEvents();
    click(window.view, findInContent(window.view, u"retryButton"_s));
    // The retry asks for exactly one set-up. The two counts below are read again to show that it
    // neither suspended nor resumed anything.
    EXPECT_EQ(window.engine->setups.size(), 1u);
    EXPECT_EQ(window.engine->suspends, 1);
    EXPECT_EQ(window.engine->resumes, 1);
}

TEST(ChatPageView, WithoutAModelTheFieldStaysALocalCommandActsAndATryShowsItsResult)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    // A failure with its time and attempt number, which the attempt line needs. The other error
    // cases leave both out.
    window.engine->setState({.kind = Kind::error,
                             .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s,
                             .failedAt = Date::fromUnix(1'700'000'000),
                             .attempt = 2});
    window.settle();
    ASSERT_NE(findInContent(window.view, u"errorView"_s), nullptr);
    QQuickItem* field = window.item(u"inputField"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible()) << "the field is there whatever the engine's state";
    EXPECT_TRUE(window.item(u"attemptLine"_s)->isVisible());
    // Only the start is compared, since the time after it depends on the time zone of the machine.
    EXPECT_TRUE(window.item(u"attemptLine"_s)->property("text").toString().startsWith(u"Tentative 2 échouée à "_s));

    AIChatPage* page = window.page();
    // The text is set and sent through the page itself; the tests with the Return key cover the
    // way through the keyboard.
    page->setInputText(u"ouvre le stockage"_s);
    page->sendMessage();
    window.settle();
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::storage) << "the page opens, model or not";
    QQuickItem* notice = window.item(u"notice"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // The answer to the command went to the engine as a note, and the notice must show that same
    // text. There must be at least one note for back() to be valid.
    EXPECT_EQ(notice->property("text").toString(), window.engine->notes.back());

    page->setInputText(u"pourquoi ça rame ?"_s);
    page->sendMessage();
    window.settle();
    // With no model to take it, the question has to stay in the field so that the user can send it
    // later. A command, by contrast, is carried out and answered.
    EXPECT_EQ(field->property("text").toString(), u"pourquoi ça rame ?"_s);
    // Compared character by character, so the typographic apostrophe in the expected text matters.
    EXPECT_EQ(notice->property("text").toString(),
              u"Question non envoyée : l’assistant est indisponible. Elle reste dans le champ."_s);
    saveShot(window.qml.render(window.view), u"chat-errorView-field-light.png"_s);

    click(window.view, findInContent(window.view, u"retryButton"_s));
    // One set-up after the click also shows that neither the command nor the refused question had
    // started one by itself.
    EXPECT_EQ(window.engine->setups.size(), 1u);
    EXPECT_TRUE(v5QmlWarnings(window.qml).isEmpty()) << v5QmlWarnings(window.qml).join(u"\n"_s).toStdString();
}

// Goes through one conversation from start to end: the greeting, the four kinds of bubble, the
// panel opened and closed, then the bar. The steps build on each other, so their order matters.
TEST_P(ChatPageRender, TheConversationItsBubblesPanelAndBar)
{
    const bool isDark = GetParam();
    ChatWindow window(isDark);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    SteppedAnimations animations;
    const QString suffix = isDark ? u"-dark.png"_s : u"-light.png"_s;
    window.engine->makeReady();
    window.settle();
    // Nothing visible yet: the greeting and its suggestions.
    window.add(AIRole::system, u"contexte"_s);
    // The system message is in the transcript but not visible, so the greeting must stay.
    EXPECT_NE(window.item(u"emptyState"_s), nullptr);
    for (const QString& text :
         {u"💡 Pourquoi mon ordinateur est-il lent aujourd'hui ?"_s,
          u"🧹 Qu'est-ce que je peux nettoyer sans risque ?"_s, u"🔐 Mon ordinateur est-il bien sécurisé ?"_s})
        EXPECT_TRUE(QmlHarness::showsText(window.view, text)) << text.toStdString();
    EXPECT_EQ(window.item(u"emptyMascot"_s)->property("name").toString(),
              isDark ? u"orvanel-animated-dark-256"_s : u"orvanel-animated-light-256"_s);
    saveShot(window.qml.render(window.view), u"chat-empty"_s + suffix);

    window.add(AIRole::user, u"Pourquoi mon ordinateur chauffe ?"_s);
    // Three metrics make three rows and two separators once the panel is open.
    window.add(AIRole::assistant, u"Firefox utilise **beaucoup** de processeur."_s,
               {{u"processeur"_s, u"87 %"_s}, {u"mémoire"_s, u"12,1 Go"_s}, {u"Firefox"_s, u"45 %"_s}});
    // This warning and the waiting reply after it carry a metric too, so the single panel counted
    // below proves that their kind keeps it away.
    window.add(AIRole::assistant, u"⚠️ Erreur de communication avec l'assistant."_s, {{u"cpu"_s, u"1 %"_s}});
    window.add(AIRole::assistant, u""_s, {{u"cpu"_s, u"1 %"_s}});
    animations.step(400);
    window.settle();
    // The search covers hidden items as well, so the greeting must be gone from the tree and not
    // just out of sight.
    EXPECT_EQ(window.item(u"emptyState"_s), nullptr);
    EXPECT_EQ(all(window.view->contentItem(), u"warningBubble"_s).size(), 1);
    EXPECT_EQ(all(window.view->contentItem(), u"waitingMascot"_s).size(), 1);
    // Both written replies stand on the workbench relief; every reply is under the engraved name.
    QList<QQuickItem*> replies = all(window.view->contentItem(), u"assistantBubble"_s);
    replies += all(window.view->contentItem(), u"warningBubble"_s);
    // One normal reply and one warning. The waiting reply has no text yet and is neither of these
    // bubbles.
    ASSERT_EQ(replies.size(), 2);
    for (QQuickItem* reply : replies) EXPECT_EQ(all(reply, u"embossEdge"_s).size(), 1);
    const QList<QQuickItem*> names = all(window.view->contentItem(), u"nameLabel"_s);
    // Three names for the normal, the warning and the waiting reply; the user's bubble has none.
    ASSERT_EQ(names.size(), 3);
    for (QQuickItem* name : names) {
        EXPECT_EQ(name->property("text").toString(), u"Orvanel"_s);
        // The capitals come from the font, so the text itself stays "Orvanel". The labels in the
        // panel differ: there the text is in capitals already.
        EXPECT_EQ(name->property("font").value<QFont>().capitalization(), QFont::AllUppercase);
    }
    // Markup shows as written; one panel only, under the cited reply, closed.
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Firefox utilise **beaucoup** de processeur."_s));
    const QList<QQuickItem*> headers = all(window.view->contentItem(), u"citationsHeader"_s);
    // This header is clicked twice below through the same pointer, so opening the panel must not
    // rebuild it.
    ASSERT_EQ(headers.size(), 1);
    EXPECT_TRUE(all(window.view->contentItem(), u"citationRow"_s).isEmpty());
    EXPECT_EQ(window.item(u"chevron"_s)->property("text").toString(), SidebarLooks::symbol(u"chevron.down"_s));
    saveShot(window.qml.render(window.view), u"chat-conversation"_s + suffix);

    click(window.view, headers[0]);
    animations.step(200);
    EXPECT_EQ(all(window.view->contentItem(), u"citationRow"_s).size(), 3);
    EXPECT_EQ(all(window.view->contentItem(), u"citationSeparator"_s).size(), 2);
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"PROCESSEUR"_s));
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"87 %"_s));
    EXPECT_EQ(window.item(u"chevron"_s)->property("text").toString(), SidebarLooks::symbol(u"chevron.up"_s));
    saveShot(window.qml.render(window.view), u"chat-panel-open"_s + suffix);
    click(window.view, headers[0]);
    animations.step(200);
    // Closed means that no row is visible; whether the rows are destroyed or just hidden is left
    // open.
    EXPECT_TRUE(all(window.view->contentItem(), u"citationRow"_s).isEmpty());

    // The bar idle, recording and streaming.
    QQuickItem* mic = window.item(u"dictationButton"_s);
    // Taken while idle, as the value to hold against the dimmed button further down.
    EXPECT_EQ(mic->opacity(), 1);
    click(window.view, mic);
    window.settle();
    ASSERT_TRUE(window.page()->isRecording());
    EXPECT_TRUE(QmlHarness::showsText(window.view, u"Parlez maintenant…"_s));
    // The expected colour is read from the page's own palette, so the check fits both appearances
    // without naming a colour value.
    EXPECT_EQ(window.item(u"inputField"_s)->property("color").value<QColor>(),
              window.item(u"content"_s)->property("palette").value<LumenoPalette>().benchInkSoft);
    animations.step(300);
    saveShot(window.qml.render(window.view), u"chat-bar-recording"_s + suffix);
    // Streaming begins while the recording still runs, the case in which both states meet: the
    // button keeps its recording symbol but is dimmed to 0.25.
    window.engine->setStreaming(true);
    window.settle();
    EXPECT_EQ(mic->opacity(), 0.25);
    EXPECT_FALSE(window.item(u"sendButton"_s)->isEnabled());
    saveShot(window.qml.render(window.view), u"chat-bar-streaming"_s + suffix);
    EXPECT_TRUE(v5QmlWarnings(window.qml).isEmpty()) << v5QmlWarnings(window.qml).join(u"\n"_s).toStdString();
}

// One page is taken through several dictations in a row, each starting from the text the last one
// left in the field.
TEST(ChatPageView, SuggestionsAndDictationWorkOnTheField)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    window.settle();
    AIChatPage* page = window.page();
    QQuickItem* field = window.item(u"inputField"_s);

    // Starting with text in the field: the first live transcript replaces it.
    page->setInputText(u"brouillon"_s);
    click(window.view, window.item(u"dictationButton"_s));
    window.settle();
    ASSERT_TRUE(page->isRecording());
    // Starting alone must not clear the draft, since nothing has been heard yet.
    EXPECT_EQ(field->property("text").toString(), u"brouillon"_s);
    // The spaces around the word show whether the text is trimmed anywhere on its way to the
    // field.
    window.french->report(u" Pourquoi "_s, false);
    window.settle();
    EXPECT_EQ(field->property("text").toString(), u" Pourquoi "_s);
    // Stopping after speech keeps the transcript as recognised, spaces included.
    click(window.view, window.item(u"dictationButton"_s));
    window.settle();
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(page->inputText(), u" Pourquoi "_s);

    // Stopping before any speech leaves the field as it was.
    click(window.view, window.item(u"dictationButton"_s));
    window.settle();
    ASSERT_TRUE(page->isRecording());
    click(window.view, window.item(u"dictationButton"_s));
    window.settle();
    // The transcript of the dictation before has become ordinary text in the field, and a
    // recording without speech must not touch it.
    EXPECT_EQ(page->inputText(), u" Pourquoi "_s);

    // A suggestion replaces the text, stops a running dictation and sends nothing.
    click(window.view, window.item(u"dictationButton"_s));
    window.settle();
    ASSERT_TRUE(page->isRecording());
    const QList<QQuickItem*> suggestions = all(window.view->contentItem(), u"suggestion"_s);
    // The suggestions belong to the empty state, so they are there only because no message has
    // been added so far.
    ASSERT_EQ(suggestions.size(), 3);
    click(window.view, suggestions[1]);
    EXPECT_EQ(page->inputText(), u"🧹 Qu'est-ce que je peux nettoyer sans risque ?"_s);
    EXPECT_FALSE(page->isRecording());
    // The suggestion is only put into the field, for the user to change or send: the engine has
    // received nothing and the transcript is still empty.
    EXPECT_TRUE(window.engine->sent.isEmpty());
    EXPECT_EQ(window.engine->transcript.rowCount(), 0);

    // Return with spaces only does nothing and keeps them.
    page->setInputText(u"   "_s);
    // Key events go to the item with the focus, and the clicks before may have moved it.
    field->forceActiveFocus();
    QTest::keyClick(window.view, Qt::Key_Return);
    EXPECT_EQ(page->inputText(), u"   "_s);
    EXPECT_TRUE(window.engine->sent.isEmpty());
    EXPECT_FALSE(window.item(u"sendButton"_s)->isEnabled());
}

TEST(ChatPageView, WithoutAFrenchRecogniserTheMicrophoneSaysWhy)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.french->onDevice = false;  // as on this system: no on-device French model
    window.engine->makeReady();
    window.settle();
    AIChatPage* page = window.page();
    // The fake changed without telling anyone, so the signal is sent by hand to make the bindings
    // of the bar read their values again.
    emit page->barChanged();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->dictationEnabled());
    EXPECT_EQ(page->dictationTooltip(),
              u"Dictée indisponible : aucune reconnaissance vocale du français sur cet ordinateur"_s);
    click(window.view, window.item(u"dictationButton"_s));
    EXPECT_FALSE(page->isRecording());
    // No task means that the click did not even reach the recogniser, which is more than the page
    // saying it is not recording.
    EXPECT_TRUE(window.french->tasks.empty());
}

// Return stays active during a reply, unlike the send button: a local command needs no model and
// acts at once, while a question must wait in the field.
TEST(ChatPageView, ReturnWhileStreamingAnswersACommandAndKeepsAQuestion)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    window.engine->setStreaming(true);
    window.settle();
    QQuickItem* field = window.item(u"inputField"_s);
    field->forceActiveFocus();
    window.page()->setInputText(u"ouvre le stockage"_s);
    QTest::keyClick(window.view, Qt::Key_Return);
    // The whole list is compared, so the command is answered once and no more.
    EXPECT_EQ(window.engine->notes, QStringList{u"→ J'ouvre le Stockage."_s});
    EXPECT_EQ(window.dashboard->module(), OrvanelModule::storage);
    // A null QString equals an empty one, so this holds for a field that was emptied.
    EXPECT_EQ(field->property("text").toString(), QString());
    window.page()->setInputText(u"et la mémoire ?"_s);
    QTest::keyClick(window.view, Qt::Key_Return);
    // The field keeps the question, and the check below shows that it was not passed to the engine
    // either.
    EXPECT_EQ(field->property("text").toString(), u"et la mémoire ?"_s);
    EXPECT_TRUE(window.engine->sent.isEmpty());
}

TEST(ChatPageView, ALongTranscriptBuildsOnlyTheRowsInViewAndAStreamIsFollowedAtOnce)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    std::vector<AIMessage> messages;
    // Even numbers are questions and odd ones replies, so both kinds of bubble are there, 1000 of
    // each.
    for (int i = 0; i < 2000; ++i)
        messages.push_back({.id = QString::number(i),
                            .role = i % 2 ? AIRole::assistant : AIRole::user,
                            .content = u"Message %1"_s.arg(i)});
    // Puts in the whole conversation at once instead of announcing 2000 single additions.
    window.engine->transcript.reset(std::move(messages));
    window.settle();
    auto* transcript = qobject_cast<QQuickItem*>(window.item(u"transcript"_s));
    ASSERT_NE(transcript, nullptr);
    const int built = all(transcript, u"userBubble"_s).size() + all(transcript, u"assistantBubble"_s).size();
    // Guards the upper limit below, which would also hold if nothing had been drawn at all.
    EXPECT_GT(built, 0);
    // A loose limit, far below 2000: the exact number depends on the window's height and on how
    // many rows the list keeps ready beyond it.
    EXPECT_LT(built, 100);

    // A new message is scrolled to with an animation; a reply streamed in 50 chunks stays in view without one.
    SteppedAnimations animations;
    // The id is a word, so it cannot clash with the numbers "0" to "1999" given above.
    AIMessage reply{.id = u"reply"_s, .role = AIRole::assistant};
    window.engine->transcript.append(reply);
    window.engine->setStreaming(true);
    window.settle();
    // The animated scroll is still under way, since nothing here has moved the stepped animations
    // on.
    EXPECT_TRUE(transcript->property("following").toBool());
    for (int chunk = 0; chunk < 50; ++chunk) {
        reply.content += u"Une ligne de plus dans la réponse, morceau %1.\n"_s.arg(chunk);
        window.engine->transcript.replace(reply);
        window.settle();
        // The first chunk has to break off the animated scroll, and no later one may start
        // another. Otherwise the view would lag behind a text that keeps growing.
        EXPECT_FALSE(transcript->property("following").toBool()) << chunk;
    }
    // The reply's end is on screen.
    QQuickItem* replyText = nullptr;
    // Picks out the streamed reply by how its text starts, as the other replies in view read
    // "Message" and a number.
    for (QQuickItem* text : all(transcript, u"replyText"_s))
        if (text->property("text").toString().startsWith(u"Une ligne"_s)) replyText = text;
    ASSERT_NE(replyText, nullptr);
    // The lower edge of the reply's text, measured from the top of the transcript. It has to lie
    // between the top and the bottom of the view, with half a pixel allowed for rounding.
    const QPointF bottom = replyText->mapToItem(transcript, QPointF(0, replyText->height()));
    EXPECT_GT(bottom.y(), 0);
    EXPECT_LE(bottom.y(), transcript->height() + 0.5);
}

TEST(ChatPageView, TheFieldGrowsFromOneToFiveLines)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    window.settle();
    QQuickItem* area = window.item(u"fieldArea"_s);
    ASSERT_NE(area, nullptr);
    // Fills the field with that many short lines and returns the height once the layout has
    // settled. Each call replaces the text of the one before, so the field also has to follow a
    // change of text.
    const auto heightFor = [&](int lines) {
        QStringList text;
        for (int line = 0; line < lines; ++line) text << u"ligne %1"_s.arg(line);
        window.page()->setInputText(text.join(u'\n'));
        window.settle();
        return area->height();
    };
    const double one = heightFor(1);
    const double three = heightFor(3);
    const double five = heightFor(5);
    EXPECT_GT(one, 0);
    EXPECT_NEAR(three, 3 * one, 2);
    EXPECT_NEAR(five, 5 * one, 3);
    EXPECT_DOUBLE_EQ(heightFor(9), five);  // then it scrolls
}

// The text is typed key by key here, so the way from the field to the page's inputText is tested
// too, not only the other direction.
TEST(ChatPageView, ReturnSendsTheFieldAndShiftReturnAddsALine)
{
    ChatWindow window(false);
    ASSERT_NE(window.view, nullptr) << window.qml.errors().toStdString();
    window.engine->makeReady();
    QCoreApplication::processEvents();
    QQuickItem* field = findInContent(window.view, u"inputField"_s);
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    typeText(window.view, "salut");
    // With Shift held, Return must add a line break and send nothing.
    QTest::keyClick(window.view, Qt::Key_Return, Qt::ShiftModifier);
    typeText(window.view, "toi");
    EXPECT_EQ(window.page()->inputText(), u"salut\ntoi"_s);
    QTest::keyClick(window.view, Qt::Key_Return);
    // One message with its line break inside: the first Return did not send "salut" on its own.
    EXPECT_EQ(window.engine->sent, QStringList{u"salut\ntoi"_s});
    EXPECT_EQ(field->property("text").toString(), QString());
}

}  // namespace
