// The command bar over fake panels and screens, a scripted model runtime and a recording centre: the road of a
// typed text (spaces, a command, no model, a blank reply, a failure, an answer handed on with "Approfondir"),
// answers that arrive too late, and the panel's placement and showing.

#include "AI/AILocalCommands.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "FakeFloatingPanels.h"
#include "Notifications/UiNotificationCenter.h"
#include "SpotlightBarController.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;
using Phase = SpotlightBarView::Phase;

namespace {

// Recognises any question starting with "ouvre" as a command.
struct OpeningParser final : CommandParser {
    // Mutable because parse is const yet has to record. Tests read it to see which text reached
    // the parser, or that none did.
    mutable QStringList asked;
    std::optional<LocalCommand> parse(const QString& question) const override
    {
        asked << question;
        // The match is case-sensitive and at the very start, so a question with leading spaces
        // would count as a command only once trimmed. Returning nothing leaves the question to the
        // model.
        if (!question.startsWith(u"ouvre"_s)) return std::nullopt;
        return LocalCommand{.kind = LocalCommand::Kind::navigation, .text = u"storage"_s};
    }
};

// Holds each completion until the test answers it, from another thread as the engine does.
struct ScriptedRuntime {
    struct Completion {
        QString prompt;
        int maxTokens;
        float temperature;
        MLXEngine::Reply<QString> done;
    };
    bool loaded = true;
    std::vector<Completion> completions;

    void answer(std::size_t index, ModelResult<QString> result)
    {
        // A failed ASSERT leaves only this function; the calling test goes on and fails at its own
        // checks.
        ASSERT_LT(index, completions.size());
        // The callback is moved out but its entry stays, so the other indexes keep their meaning
        // and replies can be given in any order. Each entry can be answered once.
        MLXEngine::Reply<QString> done = std::move(completions[index].done);
        // Joined at once, so the captured references stay valid and the callback has already run
        // when answer returns. What it posts to the main thread still waits for settle.
        std::thread([&] { done(std::move(result)); }).join();
    }
};

class SpotlightBarTest : public testing::Test {
protected:
    SpotlightBarTest()
    {
        // The second screen lies right of the first and 100 lower, with its own visible height, so
        // a placement that forgets a screen's origin gives a different frame.
        screens.attached = {DesktopScreen{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050)},
                            DesktopScreen{QRectF(1920, 100, 1280, 1024), QRectF(1920, 100, 1280, 1000)}};
        notifications.addObserver(V5DashboardNotifications::aiQuery, nullptr,
                                  [this](const QVariant& object) { queries << object.toString(); });
    }
    SpotlightBarController::Setup setup()
    {
        // The setup holds pointers into the fixture, so a controller must not outlive it. Each
        // test keeps its controller as a local, destroyed before these members.
        return {
            .panels = &panels,
            .screens = &screens,
            .bar = {.notifications = &notifications,
                    .parser = &parser,
                    .isLoaded =
                        [this](std::function<void(bool)> reply) {
                            // The flag is copied when the question is put, so a test must set
                            // runtime.loaded before submitting. The reply comes from another
                            // thread, as in the engine, and the join keeps the captured reference
                            // to it valid.
                            std::thread([&, loaded = runtime.loaded] { reply(loaded); }).join();
                        },
                    .complete =
                        [this](QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) {
                            // Stored without a reply: the bar stays in its thinking phase until
                            // the test calls runtime.answer with this entry's index.
                            runtime.completions.push_back({std::move(prompt), maxTokens, temperature, std::move(done)});
                        }}};
    }
    static void settle()
    {
        // Several passes, so that work posted while handling one event, such as the completion
        // asked for after the loaded reply, gets its turn too.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // A shown bar holding `text`, submitted and settled.
    SpotlightBarView& asked(SpotlightBarController& bar, const QString& text)
    {
        // Shown before the text is set, because show empties the field.
        bar.show();
        bar.view()->setText(text);
        bar.view()->submit();
        settle();
        return *bar.view();
    }

    FakeDesktopScreens screens;
    // Built from screens, so it must stay declared after it: members are initialised in
    // declaration order.
    FakeFloatingPanels panels{screens};
    UiNotificationCenter notifications;
    OpeningParser parser;
    ScriptedRuntime runtime;
    // The texts posted as aiQuery, in order. An empty list proves that nothing was handed over.
    QStringList queries;
};

TEST_F(SpotlightBarTest, SpacesShowNoReturnButtonAndReturnDoesNothing)
{
    SpotlightBarController bar(setup());
    bar.show();
    SpotlightBarView& view = *bar.view();
    view.setText(u" \t  "_s);
    EXPECT_FALSE(view.showsReturn());
    view.submit();
    settle();
    EXPECT_EQ(view.phase(), Phase::idle);
    EXPECT_TRUE(runtime.completions.empty());
    // Blank text stops before the parser, not merely before the model.
    EXPECT_TRUE(parser.asked.isEmpty());
    EXPECT_TRUE(queries.isEmpty());
    EXPECT_TRUE(panels.last->isVisible());
    view.setText(u" a"_s);
    EXPECT_TRUE(view.showsReturn());
}

TEST_F(SpotlightBarTest, ACommandClosesTheBarAtOnceAndHandsOverTheTrimmedText)
{
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"  ouvre le stockage \n"_s);
    EXPECT_EQ(parser.asked, QStringList{u"ouvre le stockage"_s});
    EXPECT_EQ(queries, QStringList{u"ouvre le stockage"_s});
    EXPECT_FALSE(panels.last->isVisible());
    // The command is recognised before the model is considered, so no completion is requested even
    // though the runtime is loaded.
    EXPECT_TRUE(runtime.completions.empty());
    // Left as it was until the next show.
    EXPECT_EQ(view.text(), u"  ouvre le stockage \n"_s);
    EXPECT_EQ(view.phase(), Phase::idle);
}

TEST_F(SpotlightBarTest, WithoutAModelTheBarSaysItIsPreparingAndAsksNothing)
{
    runtime.loaded = false;
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"pourquoi mon ordinateur chauffe ?"_s);
    EXPECT_EQ(view.phase(), Phase::notReady);
    EXPECT_EQ(view.phaseName(), u"notReady"_s);
    EXPECT_TRUE(runtime.completions.empty());
    EXPECT_TRUE(queries.isEmpty());
    EXPECT_TRUE(panels.last->isVisible());
}

TEST_F(SpotlightBarTest, TheModelsReplyBecomesTheAnswerOrItsError)
{
    struct Case {
        const char* name;
        ModelResult<QString> reply;
        Phase phase;
        QString message;
    };
    const Case cases[] = {
        {"an answer, trimmed", QString(u"\n  Le processeur est occupé.  \n"_s), Phase::answer,
         u"Le processeur est occupé."_s},
        {"a blank reply", QString(u" \n\t "_s), Phase::error,
         u"Aucune réponse — réessaie ou appuie sur Approfondir."_s},
        // A failure in the product's words, never the runtime's own message.
        {"a failure", ModelError{ModelErrorCode::notLoaded, "le modèle n'a pas pu être rechargé"}, Phase::error,
         u"L'assistant n'a pas pu répondre. Le modèle n’est pas encore chargé."_s},
        {"a reload that could not connect",
         ModelError{ModelErrorCode::offline, "Couldn't connect to server", CURLE_COULDNT_CONNECT}, Phase::error,
         u"L'assistant n'a pas pu répondre. Connexion au serveur impossible."_s},
        {"a failure without description", ModelError{ModelErrorCode::io, ""}, Phase::error,
         u"L'assistant n'a pas pu répondre. Fichiers du modèle incomplets ou endommagés."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that index 0 is this case's own question; the controller is new for each case
        // as well.
        runtime.completions.clear();
        SpotlightBarController bar(setup());
        SpotlightBarView& view = asked(bar, u"  pourquoi ça rame ?  "_s);
        EXPECT_EQ(view.phase(), Phase::thinking);
        ASSERT_EQ(runtime.completions.size(), 1U);
        EXPECT_EQ(runtime.completions[0].prompt, u"pourquoi ça rame ?"_s) << "the question is the whole prompt";
        EXPECT_EQ(runtime.completions[0].maxTokens, 256);
        EXPECT_FLOAT_EQ(runtime.completions[0].temperature, 0.7F);
        runtime.answer(0, c.reply);
        // The callback has already run on its thread here, so an unchanged phase shows that the
        // view is not touched from there.
        EXPECT_EQ(view.phase(), Phase::thinking) << "the reply lands on the main thread, later";
        settle();
        EXPECT_EQ(view.phase(), c.phase);
        EXPECT_EQ(view.message(), c.message);
        EXPECT_TRUE(panels.last->isVisible());
    }
}

TEST_F(SpotlightBarTest, ALongQuestionIsAskedWhole)
{
    // Not ASCII, so a limit counted in UTF-8 bytes (20,000 here) would show as well as one counted
    // in characters.
    const QString question = QString(10'000, u'é');
    SpotlightBarController bar(setup());
    asked(bar, question);
    ASSERT_EQ(runtime.completions.size(), 1U);
    EXPECT_EQ(runtime.completions[0].prompt, question);
}

TEST_F(SpotlightBarTest, ApprofondirHandsOverTheEditedFieldUntrimmed)
{
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"pourquoi ça rame ?"_s);
    runtime.answer(0, QString(u"Trop d'onglets."_s));
    settle();
    ASSERT_EQ(view.phase(), Phase::answer);
    // Edited after the answer, to tell the field's present text from the question that was asked.
    // Unlike a command, it is handed over with its spaces.
    view.setText(u"  pourquoi ça rame autant ? "_s);
    view.deepen();
    settle();
    EXPECT_EQ(queries, QStringList{u"  pourquoi ça rame autant ? "_s});
    EXPECT_FALSE(panels.last->isVisible());
}

TEST_F(SpotlightBarTest, EscapeWhileThinkingHidesResetsAndDropsTheLateReply)
{
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"pourquoi ça rame ?"_s);
    ASSERT_EQ(view.phase(), Phase::thinking);
    view.escape();
    EXPECT_FALSE(panels.last->isVisible());
    EXPECT_EQ(view.text(), QString());
    EXPECT_EQ(view.phase(), Phase::idle);
    // The runtime still holds the callback after Escape and calls it normally, so it is the bar
    // that has to ignore the reply.
    runtime.answer(0, QString(u"Trop tard."_s));
    settle();
    EXPECT_EQ(view.phase(), Phase::idle);
    EXPECT_EQ(view.message(), QString());
}

TEST_F(SpotlightBarTest, OnlyTheNewestQuestionsAnswerLands)
{
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"première question"_s);
    view.setText(u"seconde question"_s);
    view.submit();
    settle();
    ASSERT_EQ(runtime.completions.size(), 2U);
    // Answered in reverse and settled together: if the last reply to arrive won, the first
    // question's answer would replace the second's.
    runtime.answer(1, QString(u"Réponse à la seconde."_s));
    runtime.answer(0, QString(u"Réponse à la première."_s));
    settle();
    EXPECT_EQ(view.message(), u"Réponse à la seconde."_s);

    // Shown again: clean, and an answer still on its way stays out.
    view.setText(u"troisième"_s);
    view.submit();
    settle();
    // Showing again resets the bar while the third question, index 2, is still pending, which
    // makes its reply stale.
    bar.show();
    runtime.answer(2, QString(u"Réponse à la troisième."_s));
    settle();
    EXPECT_EQ(view.phase(), Phase::idle);
    EXPECT_EQ(view.text(), QString());
}

TEST_F(SpotlightBarTest, LosingTheKeyboardHidesAndKeepsTheState)
{
    SpotlightBarController bar(setup());
    SpotlightBarView& view = asked(bar, u"pourquoi ça rame ?"_s);
    view.keyboardLost();
    EXPECT_FALSE(panels.last->isVisible());
    // Unlike Escape, losing the keyboard only hides the panel: the question stays pending and the
    // text stays in the field.
    EXPECT_EQ(view.phase(), Phase::thinking);
    EXPECT_EQ(view.text(), u"pourquoi ça rame ?"_s);
}

TEST_F(SpotlightBarTest, ShownOnThePointersScreenCleanWithTheKeyboardAndTheFieldFocusedLater)
{
    SpotlightBarController bar(setup());
    // Inside the second screen, which spans 1920 to 3200 across and 100 to 1124 down.
    screens.mouse = QPointF(2500, 600);
    bar.show();
    ASSERT_EQ(panels.created, 1);
    FakeFloatingPanel& panel = *panels.last;
    // Centred on the second screen's width; its top a quarter of the visible height under the visible top:
    // 1920 + 640 − 320; 100 + 1000 − 250 − 420.
    EXPECT_EQ(panel.frame(), QRectF(2240, 430, 640, 420));
    EXPECT_TRUE(panel.takesKeyboard);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.activations, 1);
    EXPECT_EQ(panel.hosted, QStringList{u"qrc:/Orvanel/SpotlightBarPanel.qml"_s});

    // Attached after the first show, so that show's immediate focus request is not counted.
    QSignalSpy focus(bar.view(), &SpotlightBarView::focusFieldRequested);
    bar.view()->setText(u"texte"_s);
    screens.mouse = QPointF(5000, 5000);  // on no screen: the main one
    bar.show();
    EXPECT_EQ(panels.created, 1) << "one panel for the life of the bar";
    // On the first screen: 960 − 320 = 640 across, and 1050 − 262.5 − 420 = 367.5 down. The half
    // is kept, not rounded.
    EXPECT_EQ(panel.frame(), QRectF(640, 367.5, 640, 420));
    EXPECT_EQ(bar.view()->text(), QString());
    // Read before any event is processed, so only a request made within show itself can be
    // counted.
    EXPECT_EQ(focus.count(), 1) << "the reset focuses at once";
    EXPECT_TRUE(focus.wait(5000)) << "and again once the panel has the keyboard";
}

TEST_F(SpotlightBarTest, PlacementWithoutScreens)
{
    EXPECT_EQ(SpotlightBarController::placement({}, std::nullopt, QPointF()), std::nullopt);
    const DesktopScreen only{QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 560)};
    // With no main screen given and the pointer outside, the one attached screen is used: 400 −
    // 320 = 80 across. Down, the sum comes to 0, so the panel just fits the visible height.
    EXPECT_EQ(SpotlightBarController::placement({only}, std::nullopt, QPointF(-10, -10)),
              QRectF(80, 560 - 140 - 420, 640, 420));
}

}  // namespace
