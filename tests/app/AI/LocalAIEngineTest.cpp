// The engine's road to readiness over a scripted machine and runtime and an in-memory conversation store: the
// memory and space checks, the preparation and its progress, suspend and resume, cancelled preparations, the day's
// session and the one-time prune.

#include "AI/LocalAIEngine.h"

#include "ManualClock.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <thread>

using namespace Qt::Literals::StringLiterals;
using Kind = AIEngineState::Kind;

namespace {

// The defaults pass both checks with room to spare. The engine shares this object through a shared
// pointer, so a test can change memory or disk after the engine is made and the next check sees
// the new value.
struct ScriptedMachine final : AIMachineFacts {
    std::uint64_t memory = 16'000'000'000;
    std::optional<std::int64_t> disk = 100'000'000'000;
    // Mutable so that the const query can count itself. The count is how the case table shows that
    // free space was not consulted at all, which the resulting state alone could not tell.
    mutable int diskReads = 0;
    std::uint64_t physicalMemoryBytes() const override { return memory; }
    std::optional<std::int64_t> availableDiskBytes() const override
    {
        ++diskReads;
        return disk;
    }
};

// A runtime whose loads wait until the test reports their progress and outcome, from whatever thread it likes.
struct ScriptedRuntime final : AIModelRuntime {
    // One call to load, kept whole. The callbacks stay callable after the preparation was stopped
    // or the engine destroyed, which is how the tests play a late report.
    struct Load {
        std::string modelID;
        std::function<void(double)> progress;
        std::function<void(ModelResult<void>)> done;
        std::stop_token giveUp;
    };
    MLXEngineFacts current;
    std::vector<Load> loads;
    int factQueries = 0;

    // Replies inside the call, on the caller's thread, with whatever the test put in current. The
    // query count lets a test show that a setup stopped before asking anything.
    void facts(std::function<void(MLXEngineFacts)> reply) override
    {
        ++factQueries;
        reply(current);
    }
    // Records the request and returns at once. No load ends by itself: the engine stays in its
    // downloading state until a test calls done on the recorded entry.
    void load(std::string modelID, std::function<void(double)> onProgress, std::function<void(ModelResult<void>)> done,
              std::stop_token giveUp) override
    {
        loads.push_back({std::move(modelID), std::move(onProgress), std::move(done), std::move(giveUp)});
    }
    // Never asked in preparation.
    void chatConstrained(std::vector<AIChatMessage>, int, float, MLXEngine::ChunkFunction,
                         MLXEngine::Reply<ConstrainedResult>) override
    {
        ADD_FAILURE();
    }
    void complete(QString, int, float, MLXEngine::Reply<QString>) override { ADD_FAILURE(); }
};

using TestEngine = LocalAIEngine;

// Runs what is already queued on this thread's event loop, then returns without waiting for work
// still under way elsewhere. Enough for the runtime's reports; answers from the store need
// waitFor.
void settle() { QCoreApplication::processEvents(); }

class LocalAIEngineTest : public testing::Test {
protected:
    // Builds an engine on the fixture's shared machine, runtime and clock. A second call in the
    // same test therefore adds to the same loads, counters and list of opened paths.
    std::unique_ptr<TestEngine> make(bool storeOpens = true)
    {
        return std::make_unique<TestEngine>(LocalAIEngine::Setup{
            .machine = machine,
            .runtime = runtime,
            .openStore = [this,
                          storeOpens](const std::filesystem::path& path) -> AIStoreResult<std::unique_ptr<AIStore>> {
                opened.push_back(path);
                // Every path but the in-memory one is refused, so a normal engine has always gone
                // through its fallback. With storeOpens false the fallback is refused too and the
                // engine is left with its inert store.
                if (!storeOpens || path != AIStore::kMemoryPath)
                    return AIStoreError{.kind = AIStoreError::Kind::database, .message = "unable to open"};
                return AIStore::open(path, clock);
            },
            .storePath = home.root() / "no-such-folder/ai.sqlite",
            .productFolder = home.dataHome() / "Orvanel",
            .clock = &clock,
        });
    }
    // A reference into the vector: the next load may move the entries and leave it dangling. Tests
    // that need an older load after further calls take a copy. The vector must not be empty.
    ScriptedRuntime::Load& lastLoad() { return runtime->loads.back(); }
    // Keeps the event loop running while it polls, for 5 seconds at most. The ASSERT returns from
    // this helper alone: after a timeout the test is marked failed but its next lines still run,
    // so a later dereference can meet an empty value.
    static void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(QTest::qWaitFor(done, 5000)); }

    TempHome home;
    ManualClock clock;
    std::shared_ptr<ScriptedMachine> machine = std::make_shared<ScriptedMachine>();
    std::shared_ptr<ScriptedRuntime> runtime = std::make_shared<ScriptedRuntime>();
    std::vector<std::filesystem::path> opened;
};

// The state expected during a download. The total is the fixed 2,300,000,000 bytes whatever the
// progress, even at zero.
AIEngineState downloading(double progress, std::int64_t bytes)
{
    return {.kind = Kind::downloading, .progress = progress, .downloadedBytes = bytes, .totalBytes = 2'300'000'000};
}

}  // namespace

TEST_F(LocalAIEngineTest, TheDefaultDatabaseThenMemoryThenNothing)
{
    const auto engine = make();
    // The order matters as much as the content: the configured file is tried first and memory only
    // after it failed. Falling back to memory does not count as an unavailable store.
    EXPECT_EQ(opened, (std::vector<std::filesystem::path>{home.root() / "no-such-folder/ai.sqlite", ":memory:"}));
    EXPECT_FALSE(engine->storeIndisponible());
    EXPECT_EQ(engine->state(), AIEngineState{});
    EXPECT_EQ(engine->modelName(), u"mlx-community/Qwen3-4B-Instruct-2507-4bit-DWQ-2510"_s);

    // Nothing opens: the inert store, whose setup does nothing and whose resume ends at the database.
    const auto inert = make(false);
    EXPECT_TRUE(inert->storeIndisponible());
    const AIEngineState storageError{
        .kind = Kind::error,
        .text =
            u"Le stockage des conversations est inaccessible sur cet ordinateur : le moteur de réponses ne peut pas "
            u"démarrer."_s};
    EXPECT_EQ(inert->state(), storageError);
    // With the inert store, setup ends before it asks the runtime for its facts, so the storage
    // error stays and no load begins.
    inert->setup(nullptr);
    settle();
    EXPECT_EQ(inert->state(), storageError);
    EXPECT_EQ(runtime->factQueries, 0);
    EXPECT_TRUE(runtime->loads.empty());
    // Unlike setup, a resume goes ahead with the inert store. The new state and the recorded load
    // are there without settling, so they are made inside the call.
    inert->resumeDownload();
    EXPECT_EQ(inert->state(), downloading(0, 0));
    lastLoad().done({});
    settle();
    // The load succeeded, so the engine goes on to open the day's session, and it is there that
    // the inert store answers with its error. The text is then the store's message behind a
    // database prefix.
    waitFor([&] { return inert->state().kind == Kind::error; });
    EXPECT_EQ(inert->state().text,
              u"Base de données inaccessible : Le stockage des conversations est inaccessible sur cet ordinateur."_s);
    EXPECT_FALSE(inert->currentSession());
}

TEST_F(LocalAIEngineTest, MemoryAndFreeSpaceDecideWhetherAPreparationStarts)
{
    struct Case {
        const char* name;
        std::uint64_t memory;
        std::optional<std::int64_t> disk;
        MLXEngineFacts facts;
        AIEngineState expected;
        int diskReads;
    };
    const QString tooLittle =
        u"Cet ordinateur a 7 Go de mémoire ; le moteur de réponses en demande 8 pour tourner sans peser sur le reste."_s;
    // Both limits are inclusive: 8,000,000,000 bytes of memory and 4,500,000,000 bytes of space
    // pass, one byte less is refused. Memory is judged first, hence no disk read in the
    // short-memory rows. A model in memory or loaded before skips the space check even with 0
    // bytes free, unless its reload failed, and an unreadable figure does not block the download.
    const std::vector<Case> cases{
        {"memory_enough", 8'000'000'000, 4'500'000'000, {}, downloading(0, 0), 1},
        {"memory_short", 7'000'000'000, 100, {}, {.kind = Kind::error, .text = tooLittle}, 0},
        // Refused, and written as the whole number it rounds to.
        {"memory_one_byte_short",
         7'999'999'999,
         100,
         {},
         {.kind = Kind::error, .text = QString(tooLittle).replace(u"a 7 Go"_s, u"a 8 Go"_s)},
         0},
        {"space_short",
         16'000'000'000,
         4'499'999'999,
         {},
         {.kind = Kind::insufficientSpace, .availableBytes = 4'499'999'999},
         1},
        {"space_unreadable", 16'000'000'000, std::nullopt, {}, downloading(0, 0), 1},
        {"model_in_memory", 16'000'000'000, 0, {.hasContext = true}, downloading(0, 0), 0},
        {"loaded_before", 16'000'000'000, 0, {.dejaCharge = true}, downloading(0, 0), 0},
        {"reload_failed",
         16'000'000'000,
         0,
         {.dejaCharge = true, .rechargementImpossible = true},
         {.kind = Kind::insufficientSpace, .availableBytes = 0},
         1},
    };
    // Each row gets a new engine over the same machine and runtime, so the disk counter and the
    // recorded loads are reset first; otherwise the counts would include the rows before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->memory = c.memory;
        machine->disk = c.disk;
        machine->diskReads = 0;
        runtime->current = c.facts;
        runtime->loads.clear();
        const auto engine = make();
        engine->setup(nullptr);
        settle();
        EXPECT_EQ(engine->state(), c.expected);
        EXPECT_EQ(machine->diskReads, c.diskReads);
        // A load and a start date go together with the downloading state: one load and a date when
        // it is expected, neither when the preparation was refused.
        EXPECT_EQ(runtime->loads.size(), c.expected.kind == Kind::downloading ? 1u : 0u);
        EXPECT_EQ(engine->downloadStartDate().has_value(), c.expected.kind == Kind::downloading);
    }
    EXPECT_TRUE(std::filesystem::is_directory(home.dataHome() / "Orvanel/models"));
    EXPECT_EQ(TempHome::fileMode(home.dataHome() / "Orvanel"), 0700u);
}

TEST_F(LocalAIEngineTest, ProgressThenReadinessWithTheDaysSessionAndOnePrune)
{
    const auto engine = make();
    // Yesterday's-day conversation holds a message of 100 days ago and a recent one.
    AIStore& store = engine->store();
    std::optional<AISession> session;
    // The session is created through the engine's own store before any setup. The engine must
    // later find this one for the same day instead of making a second, which the comparison with
    // currentSession checks.
    store.fetchOrCreateCurrentSession(engine.get(), [&](AIStoreResult<AISession> s) { session = *s; });
    waitFor([&] { return session.has_value(); });
    int inserted = 0;
    // Dates are counted back from the manual clock in days of 86,400 seconds, so a message's age
    // does not depend on when the test runs. The id doubles as the content.
    const auto insert = [&](const QString& id, double daysAgo) {
        store.insertMessage(AIMessage{.id = id,
                                      .sessionID = session->id,
                                      .content = id,
                                      .createdAt = Date(clock.wallNow().secondsSinceReference() - daysAgo * 86'400)},
                            engine.get(), [&](AIStoreResult<AIStoreDone>) { ++inserted; });
    };
    insert(u"old"_s, 100);
    insert(u"recent"_s, 1);
    waitFor([&] { return inserted == 2; });

    // Moves the clock away from the moment the engine was made, so the start date can match only
    // if it is taken at setup.
    clock.advance(std::chrono::seconds(5));
    engine->setup(nullptr);
    settle();
    EXPECT_EQ(engine->downloadStartDate(), clock.wallNow());
    ASSERT_EQ(runtime->loads.size(), 1u);
    EXPECT_EQ(lastLoad().modelID, MLXEngine::kModelID);

    // Reports from the loading thread arrive in order, bytes truncated.
    std::thread([&] {
        lastLoad().progress(0.25);
        lastLoad().progress(0.123456789);
    }).join();
    settle();
    // 0.123456789 × 2,300,000,000 is 283,950,614.7, and the fraction is dropped. The 0.25 reported
    // before it has been overwritten, which shows the order was kept across threads.
    EXPECT_EQ(engine->state(), downloading(0.123456789, 283'950'614));
    engine->setup(nullptr);  // a setup while one runs changes nothing
    settle();
    EXPECT_EQ(runtime->loads.size(), 1u);
    EXPECT_EQ(engine->state(), downloading(0.123456789, 283'950'614));

    lastLoad().done({});
    settle();
    EXPECT_EQ(engine->state(), AIEngineState{.kind = Kind::ready});
    EXPECT_FALSE(engine->downloadStartDate());
    waitFor([&] { return engine->messages().size() == 2; });  // read before the prune
    EXPECT_EQ(engine->currentSession(), session);

    std::optional<std::vector<AIMessage>> left;
    // Asks the store itself, because the engine's transcript was read before the prune and still
    // shows both messages. Clearing left first keeps the wait from being satisfied by the previous
    // answer.
    const auto readBack = [&] {
        left.reset();
        store.fetchMessages(session->id, engine.get(), [&](AIStoreResult<std::vector<AIMessage>> m) { left = *m; });
        waitFor([&] { return left.has_value(); });
    };
    readBack();
    ASSERT_EQ(left->size(), 1u);
    EXPECT_EQ(left->front().id, u"recent"_s);

    // A later readiness with the session loaded: no reload of the transcript, no prune.
    insert(u"older"_s, 200);
    waitFor([&] { return inserted == 3; });
    // A resume starts another load even though the engine is ready. The 200-day-old message then
    // survives this second readiness, so the prune is tied to opening the session and not to every
    // load that ends.
    engine->resumeDownload();
    lastLoad().done({});
    settle();
    EXPECT_EQ(engine->state().kind, Kind::ready);
    readBack();
    EXPECT_EQ(left->size(), 2u);
    EXPECT_EQ(engine->messages().size(), 2u);

    // The setup that ended may run again, and a failed load says why.
    engine->setup(nullptr);
    settle();
    lastLoad().done(ModelError{.code = ModelErrorCode::offline,
                               .message = "Connexion au dépôt de modèles impossible : Couldn't connect to server",
                               .transferCode = CURLE_COULDNT_CONNECT});
    settle();
    EXPECT_EQ(engine->state(),
              (AIEngineState{.kind = Kind::error,
                             .text = u"Chargement du modèle échoué : connexion au serveur impossible."_s,
                             .failedAt = clock.wallNow(),
                             .attempt = 1}));
}

TEST_F(LocalAIEngineTest, LinesWrittenBeforeTheConversationShowAtOnceAndJoinItWhenItLoads)
{
    const auto engine = make();
    AIStore& store = engine->store();
    std::optional<AISession> session;
    store.fetchOrCreateCurrentSession(engine.get(), [&](AIStoreResult<AISession> s) { session = *s; });
    waitFor([&] { return session.has_value(); });
    int inserted = 0;
    // Dated 60 seconds before the clock's present time, so that it comes ahead of the two lines
    // the engine is about to write.
    store.insertMessage(AIMessage{.id = u"earlier"_s,
                                  .sessionID = session->id,
                                  .content = u"plus tôt"_s,
                                  .createdAt = Date(clock.wallNow().secondsSinceReference() - 60)},
                        engine.get(), [&](AIStoreResult<AIStoreDone>) { ++inserted; });
    waitFor([&] { return inserted == 1; });

    // No model yet: a local command's lines show in the transcript at once.
    engine->appendUserMessage(u"ouvre stockage"_s);
    engine->appendAssistantNote(u"→ J’ouvre le Stockage."_s);
    ASSERT_EQ(engine->messages().size(), 2u);
    EXPECT_EQ(engine->messages()[1].content, u"→ J’ouvre le Stockage."_s);
    EXPECT_FALSE(engine->currentSession());

    // The model comes: the day's lines, then these, stored in the day's conversation, the question titling it.
    engine->setup(nullptr);
    settle();
    lastLoad().done({});
    waitFor([&] { return engine->currentSession().has_value(); });
    ASSERT_EQ(engine->messages().size(), 3u);
    EXPECT_EQ(engine->messages()[0].id, u"earlier"_s);
    EXPECT_EQ(engine->messages()[1].content, u"ouvre stockage"_s);
    EXPECT_EQ(engine->messages()[2].content, u"→ J’ouvre le Stockage."_s);
    for (const AIMessage& line : engine->messages()) EXPECT_EQ(line.sessionID, session->id);
    std::optional<std::vector<AIMessage>> stored;
    // The pending lines are written to the store asynchronously, so a single read could come too
    // early. Each round asks again and accepts only an answer with all three messages.
    waitFor([&] {
        store.fetchMessages(session->id, engine.get(), [&](AIStoreResult<std::vector<AIMessage>> m) { stored = *m; });
        settle();
        return stored && stored->size() == 3;
    });
    // The title comes from the question typed before the load, although the earlier line already
    // stood in the conversation: that one was put straight into the store.
    EXPECT_EQ(engine->currentSession()->title, u"ouvre stockage"_s);
}

TEST_F(LocalAIEngineTest, SuspendKeepsTheLastBytesAndResumeStartsAgainAtZero)
{
    const auto engine = make();
    engine->suspendDownload();  // nothing running: only the date, which is none
    EXPECT_EQ(engine->state(), AIEngineState{});

    engine->setup(nullptr);
    settle();
    lastLoad().progress(0.5);
    settle();
    // Half of 2,300,000,000 gives the 1,150,000,000 bytes the paused state keeps. The progress
    // fraction itself goes back to its default, and everything changes inside the call, with no
    // settling needed.
    engine->suspendDownload();
    EXPECT_TRUE(lastLoad().giveUp.stop_requested());  // the runtime stops the download itself
    EXPECT_FALSE(engine->downloadStartDate());
    const AIEngineState paused{.kind = Kind::paused, .downloadedBytes = 1'150'000'000, .totalBytes = 2'300'000'000};
    EXPECT_EQ(engine->state(), paused);
    // Still the stopped load, as no other has been started. Its reports must be ignored: accepting
    // the success would turn a paused engine ready behind the user's back.
    lastLoad().progress(0.6);
    lastLoad().done({});  // a late success of the stopped preparation
    settle();
    EXPECT_EQ(engine->state(), paused);

    // The resume makes a second load with a stop token of its own. Reusing the first token,
    // already stopped, would end the new download at once.
    engine->resumeDownload();
    EXPECT_EQ(engine->state(), downloading(0, 0));
    EXPECT_TRUE(engine->downloadStartDate());
    ASSERT_EQ(runtime->loads.size(), 2u);
    EXPECT_FALSE(lastLoad().giveUp.stop_requested());

    // Suspending a state that is no download leaves it alone.
    lastLoad().done(ModelError{.message = "x"});
    settle();
    const AIEngineState failed = engine->state();
    engine->suspendDownload();
    EXPECT_EQ(engine->state(), failed);
}

TEST_F(LocalAIEngineTest, ACancelledPreparationNeverOverwritesTheNewSetup)
{
    const auto engine = make();
    // Starts a preparation directly, without the space check, so the shortage set just after is
    // met by the setup alone. A setup gives way to another setup already running, but it replaces
    // a preparation begun by a resume.
    engine->resumeDownload();
    ScriptedRuntime::Load first = lastLoad();
    machine->disk = 10;
    engine->setup(nullptr);
    settle();
    EXPECT_TRUE(first.giveUp.stop_requested());
    const AIEngineState noSpace{.kind = Kind::insufficientSpace, .availableBytes = 10};
    EXPECT_EQ(engine->state(), noSpace);
    // The old load reports progress and then success after being replaced. Neither may disturb the
    // refusal, and no session may be opened on its account.
    first.progress(0.9);
    first.done({});
    settle();
    EXPECT_EQ(engine->state(), noSpace);
    EXPECT_FALSE(engine->currentSession());
}

TEST_F(LocalAIEngineTest, AnEngineGoneDuringADownloadReceivesNothing)
{
    auto engine = make();
    engine->setup(nullptr);
    settle();
    // A copy, so the callbacks can be fired after the engine is gone. They run on another thread
    // and must not reach through to the destroyed object.
    ScriptedRuntime::Load load = lastLoad();
    engine.reset();
    EXPECT_TRUE(load.giveUp.stop_requested());
    std::thread([&] {
        load.progress(0.5);
        load.done({});
    }).join();
    settle();  // the queued reports find no engine and touch nothing
}

TEST_F(LocalAIEngineTest, PendingQuestionAndWindowLinks)
{
    const auto engine = make();
    int changes = 0;
    QObject::connect(engine.get(), &AIEngine::pendingAIQueryChanged, [&] { ++changes; });
    engine->setPendingAIQuery(u"pourquoi ?"_s);
    // The same question again is no change and emits no signal. Three calls therefore give two
    // signals: the first value and its removal.
    engine->setPendingAIQuery(u"pourquoi ?"_s);
    EXPECT_EQ(engine->pendingAIQuery(), u"pourquoi ?"_s);
    engine->setPendingAIQuery(std::nullopt);
    EXPECT_EQ(changes, 2);

    std::vector<AIAction> handed;
    engine->setOnResolvedAction([&](const AIAction& action) { handed.push_back(action); });
    // The handler was set on the engine but is called here through its dispatcher, which shows
    // that the two are linked.
    engine->actionDispatcher().onResolvedAction()(AIAction::navigate(u"storage"_s));
    EXPECT_EQ(handed, std::vector<AIAction>{AIAction::navigate(u"storage"_s)});
    engine->setRunningAppsProvider([] { return std::vector<RunningApp>{{u"Mail"_s, 1, 0}}; });
    EXPECT_EQ(engine->runningAppsProvider()().size(), 1u);
}
