// The conversation pipeline over a scripted runtime, a real in-memory store, a fixed page registry and scripted
// agent answers: dropped questions, titles, replies and their actions, citations, expert mode, failed generations,
// one-shot queries, past periods, and the order in which streamed chunks and the final reply land.

#include "AI/AISurface.h"
#include "AI/AISurfaceRegistry.h"
#include "AI/ForensicNarration.h"
#include "AI/LocalAIEngine.h"
#include "Defaults/Defaults.h"

#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using Kind = AIEngineState::Kind;

namespace {

// Fixed figures keep the engine's decisions independent of the machine that runs the tests.
struct RoomyMachine final : AIMachineFacts {
    std::uint64_t physicalMemoryBytes() const override { return 16'000'000'000; }
    std::optional<std::int64_t> availableDiskBytes() const override { return 100'000'000'000; }
};

// A loaded runtime whose generations wait until the test answers them, from whatever thread it likes.
struct ScriptedRuntime final : AIModelRuntime {
    // One pending generation: what the engine asked, and the two callbacks the test later calls in
    // its place.
    struct Chat {
        std::vector<AIChatMessage> messages;
        int maxTokens = 0;
        float temperature = 0;
        MLXEngine::ChunkFunction onChunk;
        MLXEngine::Reply<ConstrainedResult> done;
    };
    // Has no chunk callback, because a completion is answered in one piece.
    struct Completion {
        QString prompt;
        int maxTokens = 0;
        float temperature = 0;
        MLXEngine::Reply<QString> done;
    };
    // ask() returns a reference into this vector. Another recorded chat may move the elements, so
    // such a reference is good only until the next question reaches the runtime.
    std::vector<Chat> chats;
    std::vector<Completion> completions;

    // Answers within the call and reports a context from the start.
    void facts(std::function<void(MLXEngineFacts)> reply) override { reply({.hasContext = true}); }
    // Succeeds at once, before returning, and reports no progress.
    void load(std::string, std::function<void(double)>, std::function<void(ModelResult<void>)> done,
              std::stop_token) override
    {
        done({});
    }
    // Only records the request. The engine stays in its streaming state until the test calls done.
    void chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature,
                         MLXEngine::ChunkFunction onChunk, MLXEngine::Reply<ConstrainedResult> done) override
    {
        chats.push_back({std::move(messages), maxTokens, temperature, std::move(onChunk), std::move(done)});
    }
    void complete(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) override
    {
        completions.push_back({std::move(prompt), maxTokens, temperature, std::move(done)});
    }
};

// The agent client's side: a latest sample and a summary answer, both scripted.
class PipelineEngine final : public LocalAIEngine {
public:
    using LocalAIEngine::LocalAIEngine;
    // Left empty, it means there is no live sample to cite.
    std::optional<SystemMetrics> sample;
    // Left empty, it means the agent has no summary to give.
    std::optional<ForensicSummary> summary;
    // Every window asked for, in order, so a test can check that the period was passed on
    // unchanged.
    std::vector<ForensicWindow> askedWindows;

protected:
    std::optional<SystemMetrics> latestMetrics() const override { return sample; }
    // Calls done before returning and ignores the connection, so tests can pass a null one and
    // find the model's request recorded as soon as runForensic returns.
    void fetchForensicSummary(const ForensicWindow& window, AgentConnection*,
                              std::function<void(std::optional<ForensicSummary>)> done) override
    {
        askedWindows.push_back(window);
        done(summary);
    }
};

// With no facts set, it plays a page that is open but has nothing to cite.
struct FixedSurface final : AISurface {
    std::vector<CitedMetric> facts;
    std::vector<CitedMetric> aiContextSummary() const override { return facts; }
};

ModelResult<ConstrainedResult> reply(QString text, std::vector<AIAction> actions = {})
{
    return ConstrainedResult{std::move(text), std::move(actions)};
}

// Chats, one-shot queries and past periods are all failed with this same error; the tests look at
// what the engine makes of a failure, not at its kind.
ModelResult<ConstrainedResult> generationFailure() { return EngineErrors::error(EngineError::notLoaded); }

// Handles the events already pending and returns. It suits checks that nothing happened, where
// there is no condition to wait for; waitFor serves when something must happen.
void settle() { QCoreApplication::processEvents(); }

// Each test gets its own home, store, runtime and engine. The engine is built but not set up, so a
// test can act on it before calling makeReady. From there ask() sends a question and returns the
// recorded request, and answer() completes it; stored(), storedTitle() and query() turn the
// engine's callbacks into plain return values.
class ConversationPipeline : public testing::Test {
protected:
    ConversationPipeline()
    {
        defaults = std::make_unique<Defaults>(Defaults::kStandardSuite, home.root() / "config");
        engine = makeEngine();
    }

    std::unique_ptr<PipelineEngine> makeEngine()
    {
        // The engine receives plain pointers to the fixture's clock and defaults and a store
        // opener that uses the fixture, so it must not outlive them.
        return std::make_unique<PipelineEngine>(LocalAIEngine::Setup{
            .machine = std::make_shared<RoomyMachine>(),
            .runtime = runtime,
            .openStore = [this](const std::filesystem::path& path) { return AIStore::open(path, clock); },
            .storePath = AIStore::kMemoryPath,
            .productFolder = home.dataHome() / "Orvanel",
            .clock = &clock,
            .defaults = defaults.get(),
        });
    }

    // The assertion leaves only this function: after a timeout the test is marked as failed but
    // its next lines still run. That is why the helpers below return a fallback instead of
    // dereferencing an empty result.
    static void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(QTest::qWaitFor(done, 5000)); }

    void makeReady(PipelineEngine& target)
    {
        target.setup(nullptr);
        // Both conditions are needed, as the engine can be ready before its session is loaded, and
        // a question sent in between is dropped.
        waitFor([&] { return target.state().kind == Kind::ready && target.currentSession(); });
    }

    // Sends a question and waits until the runtime is asked.
    ScriptedRuntime::Chat& ask(const QString& question)
    {
        // The count is taken before sending, so the wait can tell this question's request from
        // those of earlier ones, even if it is recorded during sendMessage.
        const std::size_t before = runtime->chats.size();
        engine->sendMessage(question);
        waitFor([&] { return runtime->chats.size() > before; });
        return runtime->chats.back();
    }

    void answer(ScriptedRuntime::Chat& chat, ModelResult<ConstrainedResult> outcome)
    {
        // Runs the engine's callback on the test's thread; the wait then lets the engine finish
        // the turn before anything is checked.
        chat.done(std::move(outcome));
        waitFor([&] { return !engine->isStreaming(); });
    }

    // Reads the current session back from the store, not from the engine's own list, so a line
    // that is only shown can be told from one that is saved.
    std::vector<AIMessage> stored()
    {
        std::optional<std::vector<AIMessage>> rows;
        engine->store().fetchMessages(engine->currentSession()->id, engine.get(),
                                      [&](AIStoreResult<std::vector<AIMessage>> fetched) { rows = *fetched; });
        waitFor([&] { return rows.has_value(); });
        return rows.value_or(std::vector<AIMessage>{});
    }

    // Asks the store for the session again, so a title changed only in the engine's copy would be
    // noticed. A session without a title and a wait that timed out both give nothing, but the
    // timeout also fails the test.
    std::optional<QString> storedTitle()
    {
        std::optional<AISession> session;
        engine->store().fetchOrCreateCurrentSession(engine.get(),
                                                    [&](AIStoreResult<AISession> fetched) { session = *fetched; });
        waitFor([&] { return session.has_value(); });
        return session ? session->title : std::nullopt;
    }

    // Sends a one-shot query and, if an answer is given, completes it. Without an answer the
    // engine is expected to reply by itself, without the model.
    std::optional<QString> query(const QString& prompt, const std::vector<CitedMetric>& context,
                                 std::optional<ModelResult<QString>> answered)
    {
        // The outer optional says whether the callback has run, the inner one is what it
        // delivered. A callback that brings no text therefore still ends the wait.
        std::optional<std::optional<QString>> result;
        const std::size_t before = runtime->completions.size();
        engine->queryOnce(prompt, context, [&](std::optional<QString> text) { result = std::move(text); });
        if (answered) {
            // Checked without running the event loop: the request has to reach the runtime within
            // queryOnce.
            EXPECT_EQ(runtime->completions.size(), before + 1);
            // If no new request was recorded, the last entry may belong to an earlier query or not
            // exist at all, so it is left alone.
            if (runtime->completions.size() > before) runtime->completions.back().done(*answered);
        }
        waitFor([&] { return result.has_value(); });
        return result.value_or(std::nullopt);
    }

    // Members are destroyed in reverse order, so the engine, declared last, goes before everything
    // it uses.
    TempHome home;
    ManualClock clock;
    std::unique_ptr<Defaults> defaults;
    // Created before the constructor's body runs, so makeEngine() can hand it over. The fixture's
    // share keeps the recorded requests alive after the engine is gone.
    std::shared_ptr<ScriptedRuntime> runtime = std::make_shared<ScriptedRuntime>();
    std::unique_ptr<PipelineEngine> engine;
};

}  // namespace

// Goes through three moments at which a question must be dropped, then checks both the transcript
// and the store for traces of the dropped ones.
TEST_F(ConversationPipeline, QuestionsThatFindNoRoomLeaveNoLineAndNoRow)
{
    // Before the model is ready.
    engine->sendMessage(u"Avant ?"_s);
    settle();
    EXPECT_TRUE(runtime->chats.empty());
    EXPECT_FALSE(engine->isStreaming());

    // Ready, the day's session not loaded yet.
    bool askedWithoutSession = false;
    // Sends the question from inside the signal because the moment between ready and a loaded
    // session can't be caught reliably from outside.
    QObject::connect(engine.get(), &AIEngine::stateChanged, engine.get(), [&] {
        if (engine->state().kind != Kind::ready || engine->currentSession()) return;
        engine->sendMessage(u"Sans session ?"_s);
        askedWithoutSession = true;
    });
    makeReady(*engine);
    // Without this check the test would also pass if the engine had a session every time it
    // announced that it was ready.
    EXPECT_TRUE(askedWithoutSession);
    EXPECT_TRUE(runtime->chats.empty());
    EXPECT_FALSE(engine->isStreaming());

    // While a reply streams.
    ScriptedRuntime::Chat& chat = ask(u"Première ?"_s);
    engine->sendMessage(u"Pendant ?"_s);
    settle();
    // Still the one request: the second question was neither sent nor queued.
    EXPECT_EQ(runtime->chats.size(), 1U);
    answer(chat, reply(u"Réponse."_s));

    std::vector<QString> shown;
    for (const AIMessage& message : engine->messages()) shown.push_back(message.content);
    // Only the exchange that was accepted is there; the three dropped questions left nothing.
    EXPECT_EQ(shown, (std::vector<QString>{u"Première ?"_s, u"Réponse."_s}));
    std::vector<QString> rows;
    for (const AIMessage& message : stored()) rows.push_back(message.content);
    EXPECT_EQ(rows, shown);
}

TEST_F(ConversationPipeline, TheFirstQuestionTitlesTheSessionCutAtSixtyCharacters)
{
    makeReady(*engine);
    // Sixty-one characters, of which only the last is a b: the title must lose exactly that one.
    const QString first = QString(60, u'a') + u"b"_s;
    answer(ask(first), reply(u"Oui."_s));
    EXPECT_EQ(engine->currentSession()->title, QString(60, u'a'));
    EXPECT_EQ(storedTitle(), QString(60, u'a'));

    answer(ask(u"Et ensuite ?"_s), reply(u"Non."_s));
    // The second question leaves the title as the first one set it, in the engine and in the
    // store.
    EXPECT_EQ(engine->currentSession()->title, QString(60, u'a'));
    EXPECT_EQ(storedTitle(), QString(60, u'a'));

    // The chat handed to the model ends with the question just asked, with the fixed limits.
    const ScriptedRuntime::Chat& last = runtime->chats.back();
    EXPECT_EQ(last.maxTokens, 512);
    EXPECT_FLOAT_EQ(last.temperature, 0.4F);
    ASSERT_FALSE(last.messages.empty());
    EXPECT_EQ(last.messages.back().content, u"Et ensuite ?"_s);
}

// Runs pairs of generated text and tool actions through one engine and checks three results each
// time: the line shown, the actions handed over and the stored row.
TEST_F(ConversationPipeline, RepliesShowTheirTextOrAnnouncementsAndHandOverTheirActions)
{
    const QString cleanLine = u"{\"action\": \"clean\", \"kind\": \"caches\"}"_s;
    // The expected action comes from the dispatcher's own parsing, so the table doesn't repeat how
    // such a line is read.
    const std::vector<AIAction> fromText = AIActionDispatcher::parseActions(cleanLine).actions;
    // The table below uses the first element, so the test stops here if the line gave none.
    ASSERT_EQ(fromText.size(), 1U);
    struct Case {
        const char* name;
        QString text;
        std::vector<AIAction> toolActions;
        QString shown;
        std::vector<AIAction> handed;
    };
    // When there is no text, each action contributes one announcement, joined by newlines, and a
    // page without a label appears under its identifier. With text, the text alone is shown and
    // the actions are handed over without being announced.
    const std::vector<Case> cases{
        {"text only", u"Tout va bien."_s, {}, u"Tout va bien."_s, {}},
        {"a navigation to settings",
         {},
         {AIAction::navigate(u"settings"_s)},
         u"→ J'ouvre les Réglages."_s,
         {AIAction::navigate(u"settings"_s)}},
        {"a page without label, then a close",
         {},
         {AIAction::navigate(u"startup"_s), AIAction::kill(u"Safari"_s)},
         u"→ J'ouvre startup.\nFermeture de « Safari » — je vérifie les processus…"_s,
         {AIAction::navigate(u"startup"_s), AIAction::kill(u"Safari"_s)}},
        {"tool calls win over action lines, which still leave the text",
         u"Je regarde.\n"_s + cleanLine,
         {AIAction::reveal(u"/tmp/a b"_s)},
         u"Je regarde."_s,
         {AIAction::reveal(u"/tmp/a b"_s)}},
        {"action lines alone", cleanLine, {}, LocalAIEngine::actionFeedback(fromText[0], AIAddress::formal), fromText},
        {"neither text nor action",
         {},
         {},
         u"Je n'ai pas réussi à formuler de réponse. Pouvez-vous reformuler ?"_s,
         {}},
    };
    makeReady(*engine);
    std::vector<AIAction> handed;
    engine->setOnResolvedAction([&](const AIAction& action) { handed.push_back(action); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback fills the same list for every case, so what the previous one left has to go
        // first.
        handed.clear();
        answer(ask(u"Question"_s), reply(c.text, c.toolActions));
        EXPECT_EQ(engine->messages().back().content, c.shown);
        EXPECT_EQ(handed, c.handed);
        // Equality of the whole message shows that the final text, and not the empty placeholder,
        // was saved.
        EXPECT_EQ(stored().back(), engine->messages().back());
    }
}

// Needs no model or session, as the wording is a static function of the action and the form of
// address.
TEST_F(ConversationPipeline, AnnouncementsNameEveryActionAndPage)
{
    // Labels are matched with their case: "storage" becomes "le Stockage", while "Storage" is
    // unknown and is shown as written, just like devCockpit.
    const std::vector<std::pair<AIAction, QString>> cases{
        {AIAction::navigate(u"overview"_s), u"→ J'ouvre l'Aperçu."_s},
        {AIAction::navigate(u"storage"_s), u"→ J'ouvre le Stockage."_s},
        {AIAction::navigate(u"processes"_s), u"→ J'ouvre les Processus."_s},
        {AIAction::navigate(u"network"_s), u"→ J'ouvre le Réseau."_s},
        {AIAction::navigate(u"statistics"_s), u"→ J'ouvre les Statistiques."_s},
        {AIAction::navigate(u"security"_s), u"→ J'ouvre la Sécurité."_s},
        {AIAction::navigate(u"applications"_s), u"→ J'ouvre les Applications."_s},
        {AIAction::navigate(u"account"_s), u"→ J'ouvre le Compte."_s},
        {AIAction::navigate(u"devCockpit"_s), u"→ J'ouvre devCockpit."_s},
        {AIAction::navigate(u"Storage"_s), u"→ J'ouvre Storage."_s},
        {AIAction::clean(u"caches système"_s), u"Nettoyage « caches système » — confirmez dans la fenêtre."_s},
        {AIAction::reveal(u"~/Téléchargements"_s),
         u"Je révèle « ~/Téléchargements » dans le gestionnaire de fichiers — confirmez dans la fenêtre."_s},
    };
    for (const auto& [action, line] : cases)
        EXPECT_EQ(LocalAIEngine::actionFeedback(action, AIAddress::formal), line) << line.toStdString();
}

// One engine answers both windows: its own replies take the form of the window that asked, kept for the turn.
TEST_F(ConversationPipeline, TheEnginesOwnRepliesAddressTheUserAsTheAskingWindowDoes)
{
    const QString cleanLine = u"{\"action\": \"clean\", \"kind\": \"caches\"}"_s;
    struct Case {
        const char* name;
        // The form in force when the question is sent; the test switches to the other one before
        // the reply arrives.
        AIAddress address;
        QString text;
        QString shown;
    };
    // Only the words spoken to the user change between the two forms: "confirmez" becomes
    // "confirme", "Pouvez-vous" becomes "Tu peux".
    const std::vector<Case> cases{
        {"the panel, nothing said",
         AIAddress::formal,
         {},
         u"Je n'ai pas réussi à formuler de réponse. Pouvez-vous reformuler ?"_s},
        {"the chat page, nothing said",
         AIAddress::familiar,
         {},
         u"Je n'ai pas réussi à formuler de réponse. Tu peux reformuler ?"_s},
        {"the panel, a clean", AIAddress::formal, cleanLine, u"Nettoyage « caches » — confirmez dans la fenêtre."_s},
        {"the chat page, a clean", AIAddress::familiar, cleanLine,
         u"Nettoyage « caches » — confirme dans la fenêtre."_s},
    };
    makeReady(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->setAddress(c.address);
        ScriptedRuntime::Chat& chat = ask(u"Question"_s);
        // Another window's question meanwhile does not change the reply of this one.
        engine->setAddress(c.address == AIAddress::formal ? AIAddress::familiar : AIAddress::formal);
        // The other form is set by now, so a reply that read the current setting instead of the
        // one kept at the question would come out wrong.
        answer(chat, reply(c.text, {}));
        EXPECT_EQ(engine->messages().back().content, c.shown);
    }
}

// The page's facts win; the live sample is used only if the page has none or no registry is set;
// with neither, the reply carries no citation.
TEST_F(ConversationPipeline, CitationsComeFromThePageElseTheLiveSampleElseNothing)
{
    FixedSurface page;
    page.facts = {{u"Disque"_s, u"12 Go libres"_s}};
    FixedSurface emptyPage;
    AISurfaceRegistry withFacts{.active = &page};
    AISurfaceRegistry withoutFacts{.active = &emptyPage};
    SystemMetrics sample;
    sample.cpu.overallPercent = 42;
    // Computed with the engine's own builder, so the test checks where the citations come from and
    // not how a sample is worded.
    const std::vector<CitedMetric> live = engine->contextBuilder().citedMetrics(sample);
    // An empty list would make the live cases look the same as the one with nothing to cite.
    ASSERT_FALSE(live.empty());

    struct Case {
        const char* name;
        AISurfaceRegistry* registry;
        std::optional<SystemMetrics> sample;
        std::vector<CitedMetric> cited;
    };
    const std::vector<Case> cases{
        {"page facts first", &withFacts, sample, page.facts},
        {"a page without facts", &withoutFacts, sample, live},
        {"no registry", nullptr, sample, live},
        {"nothing at all", &withoutFacts, std::nullopt, {}},
    };
    makeReady(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is changed between questions on the same engine, so a registry or sample
        // remembered from an earlier turn would show up as a wrong citation.
        engine->setSurfaceRegistry(c.registry);
        engine->sample = c.sample;
        answer(ask(u"Ça va ?"_s), reply(u"Oui."_s));
        EXPECT_EQ(engine->messages().back().citations, c.cited);
        EXPECT_EQ(stored().back().citations, c.cited);
    }
}

TEST_F(ConversationPipeline, ExpertModeIsReadAtEveryQuestion)
{
    makeReady(*engine);
    // Looks for the mode's marker in the first message of the request. A request with neither
    // marker gives "none", which matches no expectation and so fails the test.
    const auto modeOf = [](const ScriptedRuntime::Chat& chat) {
        return chat.messages.front().content.contains(u"MODE COMPLET"_s)     ? "complet"
               : chat.messages.front().content.contains(u"MODE ESSENTIEL"_s) ? "essentiel"
                                                                             : "none";
    };
    answer(ask(u"Un"_s), reply(u"1"_s));
    // The setting changes between two questions and nobody tells the engine, which has to read it
    // again by itself.
    defaults->setBool(LocalAIEngine::kExpertModeKey, true);
    answer(ask(u"Deux"_s), reply(u"2"_s));
    defaults->setString(LocalAIEngine::kExpertModeKey, "true");  // not a Boolean: off
    answer(ask(u"Trois"_s), reply(u"3"_s));
    // The indexes below rely on there being three requests.
    ASSERT_EQ(runtime->chats.size(), 3U);
    EXPECT_STREQ(modeOf(runtime->chats[0]), "essentiel");
    EXPECT_STREQ(modeOf(runtime->chats[1]), "complet");
    EXPECT_STREQ(modeOf(runtime->chats[2]), "essentiel");
}

TEST_F(ConversationPipeline, AFailedGenerationShowsTheWarningProposesNothingAndStoresOnlyTheQuestion)
{
    makeReady(*engine);
    int handed = 0;
    engine->setOnResolvedAction([&](const AIAction&) { ++handed; });
    answer(ask(u"Pourquoi ?"_s), generationFailure());
    // The warning takes the reply's place in the transcript, although it is not saved.
    EXPECT_EQ(engine->messages().back().content, u"⚠️ Erreur de communication avec l'assistant."_s);
    EXPECT_EQ(handed, 0);

    // The session as the store gives it back: the question without the warning.
    std::vector<QString> rows;
    for (const AIMessage& message : stored()) rows.push_back(message.content);
    EXPECT_EQ(rows, std::vector<QString>{u"Pourquoi ?"_s});
}

// Checks the prompt and limits of a one-shot query, what comes back, and that the conversation is
// left untouched.
TEST_F(ConversationPipeline, OneShotQueriesSendThePromptWithItsPreamble)
{
    EXPECT_EQ(query(u"Explique."_s, {}, std::nullopt), std::nullopt);  // not ready: the model is not asked
    EXPECT_TRUE(runtime->completions.empty());

    makeReady(*engine);
    SystemMetrics sample;
    sample.cpu.overallPercent = 42;
    engine->sample = sample;
    const std::vector<CitedMetric> context{{u"Mémoire"_s, u"8 Go"_s}};
    // Built from the same context and live sample that the engine will use, so the comparison
    // below covers where the preamble goes and not its wording.
    const QString preamble =
        engine->contextBuilder().explainPreamble(context, engine->contextBuilder().citedMetrics(sample), false);
    // An empty preamble would hide whether it had been put in front of the prompt.
    ASSERT_FALSE(preamble.isEmpty());

    struct Case {
        const char* name;
        std::vector<CitedMetric> context;
        ModelResult<QString> answered;
        QString sent;
        std::optional<QString> result;
    };
    // An empty answer is treated like a failure: the caller receives nothing in both cases, not an
    // empty string.
    const std::vector<Case> cases{
        {"an empty context sends the prompt alone", {}, QString(u"Voilà."_s), u"Explique."_s, u"Voilà."_s},
        {"a context comes first", context, QString(u"Voilà."_s), preamble + u"\n\nExplique."_s, u"Voilà."_s},
        {"an empty answer", {}, QString(), u"Explique."_s, std::nullopt},
        {"a failure", {}, EngineErrors::error(EngineError::notLoaded), u"Explique."_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(query(u"Explique."_s, c.context, c.answered), c.result);
        EXPECT_EQ(runtime->completions.back().prompt, c.sent);
        EXPECT_EQ(runtime->completions.back().maxTokens, 512);
        // One-shot queries run at 0.7, while conversation turns use 0.4; the limit of 512 tokens
        // is the same.
        EXPECT_FLOAT_EQ(runtime->completions.back().temperature, 0.7F);
    }
    // Four queries have been answered by now, yet none has left a line in the transcript or a row
    // in the store.
    EXPECT_TRUE(engine->messages().empty());
    EXPECT_TRUE(stored().empty());
}

// Whatever the agent and the model answer, a past period must add exactly one assistant note. The
// model is asked only when there are samples, and a fixed text replaces an empty or failed
// narration.
TEST_F(ConversationPipeline, APastPeriodEndsWithOneNote)
{
    // A period of 6,000 seconds, or 100 minutes.
    const ForensicWindow window{Date::fromUnix(1'699'990'000), Date::fromUnix(1'699'996'000)};
    ForensicSummary measured{.window = window, .sampleCount = 12, .cpuAvgPercent = 30, .cpuPeakPercent = 90};
    const QString noMeasurement = u"Je n'ai pas de mesures sur cette période — l'historique ne remonte peut-être pas "
                                  u"jusque-là, ou l'ordinateur était éteint."_s;
    makeReady(*engine);

    struct Case {
        const char* name;
        std::optional<ForensicSummary> summary;
        std::optional<ModelResult<QString>> answered;  // nothing: the model must not be asked
        QString note;
    };
    // Differs from the measured summary only in its count, so it is the zero that makes the engine
    // skip the model.
    ForensicSummary empty = measured;
    empty.sampleCount = 0;
    const std::vector<Case> cases{
        {"no summary", std::nullopt, std::nullopt, noMeasurement},
        {"no sample", empty, std::nullopt, noMeasurement},
        {"the model's narration", measured, QString(u"Un pic de calcul."_s), u"Un pic de calcul."_s},
        {"the model says nothing", measured, QString(), ForensicNarration::fallback(measured)},
        {"the model fails", measured, EngineErrors::error(EngineError::notLoaded),
         ForensicNarration::fallback(measured)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->summary = c.summary;
        // Both counts are taken per case, because requests and notes pile up on the same engine.
        const std::size_t before = runtime->completions.size();
        const std::size_t lines = engine->messages().size();
        engine->runForensic(window, nullptr);
        if (c.answered) {
            // The scripted agent answers within the call, so the request must already be there.
            // The assertion ends the test rather than let the next lines use an older request.
            ASSERT_EQ(runtime->completions.size(), before + 1);
            EXPECT_EQ(runtime->completions.back().prompt, ForensicNarration::prompt(measured));
            runtime->completions.back().done(*c.answered);
        }
        // Waits for at least one new line and then requires exactly one: a missing note fails the
        // wait, a second one already added fails the check after it.
        waitFor([&] { return engine->messages().size() >= lines + 1; });
        EXPECT_EQ(engine->messages().size(), lines + 1);
        // Rises by one where the table holds an answer and stays the same where the model must not
        // be asked.
        EXPECT_EQ(runtime->completions.size(), before + (c.answered ? 1 : 0));
        EXPECT_EQ(engine->messages().back().content, c.note);
        EXPECT_EQ(engine->messages().back().role, AIRole::assistant);
        EXPECT_EQ(engine->askedWindows.back(), window);
    }
    // One row per case, five in all: the notes are saved, and no question is stored with them.
    EXPECT_EQ(stored().size(), cases.size());
}

TEST_F(ConversationPipeline, ChunksLandInOrderAndTheFinalReplyLast)
{
    makeReady(*engine);
    ScriptedRuntime::Chat& chat = ask(u"Raconte."_s);
    // Right after a question the last message is the empty placeholder. Its identifier is kept
    // because the note added below takes over the last position.
    const QString placeholderID = engine->messages().back().id;
    EXPECT_TRUE(engine->messages().back().content.isEmpty());
    // With a line after the placeholder, chunks written to whatever message is last would end up
    // in the note.
    engine->appendAssistantNote(u"Une note."_s);

    std::vector<QString> seen;
    auto* model = static_cast<AITranscriptModel*>(engine->messagesModel());
    QObject::connect(model, &QAbstractItemModel::dataChanged, model, [&](const QModelIndex& index) {
        // Keeps only the updates of the placeholder, whatever its row.
        if (model->messages()[static_cast<std::size_t>(index.row())].id == placeholderID)
            seen.push_back(model->messages()[static_cast<std::size_t>(index.row())].content);
    });
    // From the runtime's own thread, as the real one does.
    std::thread generator([&] {
        // Each chunk is a number and a space, so a lost, repeated or swapped one changes the
        // accumulated text.
        for (int i = 0; i < 50; ++i) chat.onChunk(QString::number(i) + u' ');
        chat.done(reply(u"Fin."_s));
    });
    // The test's thread handles no events while it waits here, so the generator must be able to
    // deliver everything without an answer from it.
    generator.join();
    waitFor([&] { return !engine->isStreaming(); });
    settle();

    // Fifty chunks and the final reply, each seen as an update of its own: none are merged or
    // skipped.
    ASSERT_EQ(seen.size(), 51U);
    QString expected;
    for (int i = 0; i < 50; ++i) {
        // The content grows with each chunk: after the third it must read "0 1 2 ".
        expected += QString::number(i) + u' ';
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], expected);
    }
    // The final reply replaces the accumulated text instead of being added to it.
    EXPECT_EQ(seen.back(), u"Fin."_s);

    std::vector<QString> shown;
    for (const AIMessage& message : engine->messages()) shown.push_back(message.content);
    // The reply stays in its place between the question and the note, even though it was finished
    // after the note was added.
    EXPECT_EQ(shown, (std::vector<QString>{u"Raconte."_s, u"Fin."_s, u"Une note."_s}));
    // The reply is the placeholder filled in, not a new message.
    EXPECT_EQ(engine->messages()[1].id, placeholderID);
}

TEST_F(ConversationPipeline, AnEngineGoneDuringAReplyReceivesNothing)
{
    makeReady(*engine);
    int handed = 0;
    engine->setOnResolvedAction([&](const AIAction&) { ++handed; });
    // A copy, unlike in the other tests: the test holds its own callbacks, whatever happens to the
    // recorded request.
    ScriptedRuntime::Chat chat = ask(u"Raconte."_s);
    // The engine goes while its reply is still pending, so every callback below runs after its
    // destruction.
    engine.reset();
    std::thread generator([&] {
        for (int i = 0; i < 5; ++i) chat.onChunk(u"x"_s);
        // Carries an action on purpose: a delivery that still got through would raise the counter.
        chat.done(reply({}, {AIAction::navigate(u"storage"_s)}));
    });
    generator.join();
    // Run twice, since handling one event can post another that a single pass might leave behind.
    settle();
    settle();
    EXPECT_EQ(handed, 0);
}
