// The engine with the real runtime over a loopback model repository serving the tiny random model: it passes
// through the download to readiness with the day's session and the old messages pruned, and each way a repository
// can fail ends in the load error in the product's French words, a new try counting as a new attempt.

#include "AI/LocalAIEngine.h"

#include "Defaults/Defaults.h"
#include "LoopbackHttpServer.h"
#include "LoopbackHttpsServer.h"
#include "ManualClock.h"
#include "Runtime/Model/TinyQwen3Writer.h"
#include "Runtime/Text/LlmTextSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Accepts declarations and drops them: the runtime needs a ledger, but no test here looks at what
// it records.
struct QuietLedger final : OutgoingConnectionLedger {
    void declare(const std::string&, const std::string&, bool) override {}
};

// Fixed figures keep the outcome independent of the memory and free disk of the machine running
// the tests.
struct RoomyMachine final : AIMachineFacts {
    std::uint64_t physicalMemoryBytes() const override { return 16'000'000'000; }
    std::optional<std::int64_t> availableDiskBytes() const override { return 100'000'000'000; }
};

using ReadyEngine = LocalAIEngine;

// The repository's two kinds of request: the file listing and one file, with ranges.
LoopbackResponse serve(const std::map<std::string, std::string>& files, const LoopbackRequest& request)
{
    // The listing is built from the same map that serves the files, so the announced sizes always
    // match the contents.
    if (request.target.ends_with("/tree/main")) {
        nlohmann::json listing = nlohmann::json::array();
        for (const auto& [path, content] : files)
            listing.push_back({{"type", "file"}, {"path", path}, {"size", content.size()}});
        return {200, {{"Content-Type", "application/json"}}, listing.dump(), {}};
    }
    // 14 is the length of "/resolve/main/", so what follows it is the file's name, as in
    // "config.json". The npos test has to come first: npos + 14 would wrap round to 13 and cut the
    // target at an unrelated place.
    const std::size_t at = request.target.find("/resolve/main/");
    const auto file = at == std::string::npos ? files.end() : files.find(request.target.substr(at + 14));
    if (file == files.end()) return {404, {}, "absent", {}};
    return LoopbackHttpServer::serveFile(request, file->second, true);
}

// Holds what the runtime and the engine share: the folder, the clock, the ledger and the settings.
// Both are built over references to these members, so they live inside a test body and go before
// the fixture does. Each test makes the runtime first and the engine second, so the engine is
// destroyed while its runtime still exists.
class RepositoryEngine : public testing::Test {
protected:
    RepositoryEngine()
    {
        const fs::path tiny = m_root.path() / "tiny";
        fs::create_directories(tiny);
        writeTinyQwen3(tiny, {});
        for (const auto& entry : fs::directory_iterator(tiny)) {
            // Binary mode keeps the weights byte for byte; the listing takes its sizes from these
            // strings.
            std::ifstream in(entry.path(), std::ios::binary);
            m_files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        // Set after the loop so that this tokenizer wins over any file of that name copied from
        // the folder.
        m_files["tokenizer.json"] = byteTokenizerFile().dump();
    }

    // The product folder is the same path as the runtime's base folder, and the store reads the
    // same manual clock as the engine, so message ages and failure times are counted from one
    // source.
    std::unique_ptr<ReadyEngine> engineOver(MLXEngine& runtime)
    {
        return std::make_unique<ReadyEngine>(LocalAIEngine::Setup{
            .machine = std::make_shared<RoomyMachine>(),
            .runtime = std::make_shared<SharedModelRuntime>(runtime),
            .openStore = [this](const fs::path& path) { return AIStore::open(path, m_clock); },
            .storePath = AIStore::kMemoryPath,
            .productFolder = m_root.path() / "Orvanel",
            .clock = &m_clock,
        });
    }
    // Plain HTTP has to be accepted explicitly here, for loopback only. The stall timeout defaults
    // to the product's own; the table of failures shortens it so that a silent server is given up
    // on quickly.
    std::unique_ptr<MLXEngine> runtimeAt(const std::string& address,
                                         std::chrono::seconds stallTimeout = ModelRepositorySettings{}.stallTimeout)
    {
        return std::make_unique<MLXEngine>(
            std::make_unique<MLXRepositoryModelSource>(address + "/", ModelOptions{}, stallTimeout,
                                                       PlainHttpToLoopback::accepted),
            m_ledger, m_defaults, m_clock,
            MLXEngine::Folders{
                .base = m_root.path() / "Orvanel", .documents = m_root.path() / "Documents", .home = m_root.path()});
    }

    // Must stay the first member: the initializer of m_defaults reads its path, and members are
    // destroyed in reverse order, so the folder outlasts the settings kept in it.
    TempFolder m_root;
    std::map<std::string, std::string> m_files;
    ManualClock m_clock;
    QuietLedger m_ledger;
    Defaults m_defaults{Defaults::kStandardSuite, (m_root.path() / "config").string()};
};

}  // namespace

TEST_F(RepositoryEngine, DownloadsThenReadyWithTheDaysSessionAndOldMessagesGone)
{
    LoopbackHttpServer server([this](const LoopbackRequest& r) { return serve(m_files, r); }, 60s);
    const std::unique_ptr<MLXEngine> runtime = runtimeAt(server.url());
    const auto engine = engineOver(*runtime);

    // A conversation of 91 days ago and one of yesterday, stored before the model is ready.
    AIStore& store = engine->store();
    // Store calls answer later through the event loop, which is why each one is followed by a
    // qWaitFor that keeps the loop running.
    std::optional<AISession> session;
    store.fetchOrCreateCurrentSession(engine.get(), [&](AIStoreResult<AISession> s) { session = *s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.has_value(); }, 5000));
    int stored = 0;
    // Ages are counted back from the manual clock, at 86,400 seconds a day. 91 days and 1 day lie
    // on either side of the retention limit without pinning its exact value.
    for (const auto& [id, days] : {std::pair(u"vieux"_s, 91.0), std::pair(u"hier"_s, 1.0)})
        store.insertMessage(AIMessage{.id = id,
                                      .sessionID = session->id,
                                      .content = id,
                                      .createdAt = Date(m_clock.wallNow().secondsSinceReference() - days * 86'400)},
                            engine.get(), [&](AIStoreResult<AIStoreDone> done) { stored += done ? 1 : 0; });
    // Both messages must be in before setup starts, or the prune could run first and leave the old
    // one behind.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored == 2; }, 5000));

    std::vector<AIEngineState> seen;
    // Connected before setup so that the very first change of state is recorded.
    QObject::connect(engine.get(), &AIEngine::stateChanged, [&] { seen.push_back(engine->state()); });
    engine->setup(nullptr);
    // Waits for the passing states to end rather than for readiness, so a load error stops the
    // wait at once and its text is printed by the next assertion.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return engine->state().kind != AIEngineState::Kind::downloading &&
                   engine->state().kind != AIEngineState::Kind::checkingSetup;
        },
        60'000));
    ASSERT_EQ(engine->state(), AIEngineState{.kind = AIEngineState::Kind::ready}) << engine->state().text.toStdString();
    // From the checks (the state it started in) through the download, progress never going back, to readiness.
    ASSERT_GE(seen.size(), 3u);
    // The total in this first state is a fixed figure, far above the size of the tiny files
    // served.
    EXPECT_EQ(seen.front(), (AIEngineState{.kind = AIEngineState::Kind::downloading, .totalBytes = 2'300'000'000}));
    double last = 0;
    // The last state seen is readiness, so the loop stops one short of it.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, AIEngineState::Kind::downloading);
        EXPECT_GE(seen[i].progress, last);
        last = seen[i].progress;
    }
    // Without this, a progress stuck at 0 would pass the check that it never goes back.
    EXPECT_GT(last, 0.0);
    // The session is loaded after readiness is announced, hence a wait of its own. It must equal
    // the one created above: the engine takes up the day's session instead of opening another.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->currentSession().has_value(); }, 5000));
    EXPECT_EQ(engine->currentSession(), session);

    std::optional<std::vector<AIMessage>> left;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Read again until the prune, queued after the session load, has run.
            store.fetchMessages(session->id, engine.get(), [&](AIStoreResult<std::vector<AIMessage>> m) { left = *m; });
            // Lets the answer to the read just queued arrive; until the prune has run, both
            // messages come back and the wait goes on.
            QCoreApplication::processEvents();
            return left && left->size() == 1;
        },
        5000));
    EXPECT_EQ(left->front().id, u"hier"_s);
    EXPECT_TRUE(fs::is_regular_file(m_root.path() / "Orvanel/models" / MLXEngine::kModelID / "model.safetensors"));
}

TEST_F(RepositoryEngine, ARepositoryThatDoesNotAnswerEndsInTheLoadErrorInFrench)
{
    std::string address;
    {
        // The server lives only for this block: it lends a real loopback address, then closes, so
        // that connections to it are refused.
        LoopbackHttpServer gone([](const LoopbackRequest&) { return LoopbackResponse{404, {}, "", {}}; }, 1s);
        address = gone.url();
    }
    const std::unique_ptr<MLXEngine> runtime = runtimeAt(address);
    const auto engine = engineOver(*runtime);
    engine->setup(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->state().kind == AIEngineState::Kind::error; }, 60'000));
    const QString text = engine->state().text;
    EXPECT_EQ(text, u"Chargement du modèle échoué : connexion au serveur impossible."_s);
    EXPECT_EQ(engine->state().attempt, 1);
    // The manual clock stands still unless advanced, so the failure time can be compared exactly.
    EXPECT_EQ(engine->state().failedAt, m_clock.wallNow());
    // A failed load leaves no trace of a download in progress, and no session is loaded.
    EXPECT_FALSE(engine->downloadStartDate());
    EXPECT_FALSE(engine->currentSession());

    // A new try that fails again says so with its number.
    m_clock.advance(5s);
    // The clock moved 5 seconds beforehand, so a failure time left over from the first try would
    // not match.
    engine->retry();
    // Waits on the attempt number, since the error kind alone could be met by the first failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->state().attempt == 2; }, 60'000));
    EXPECT_EQ(engine->state().text, text);
    EXPECT_EQ(engine->state().failedAt, m_clock.wallNow());
}

TEST_F(RepositoryEngine, EachTransferFailureTheEngineCanMeetIsSaidInTheProductsWords)
{
    // Servers that fail one way each, from the listing on; the file of the model is served whole unless told.
    const auto listing = [](const LoopbackRequest& request, const std::string& file, LoopbackResponse served) {
        // Announces a single file of 400 bytes with a digest, whatever its name; any other request
        // gets the answer prepared by the caller.
        if (request.target.ends_with("/tree/main"))
            return LoopbackResponse{200,
                                    {},
                                    R"([{"type":"file","path":")" + file + R"(","size":400,"lfs":{"oid":")" +
                                        std::string(64, '0') + R"(","size":400}}])",
                                    {}};
        return served;
    };
    // The same status for every request, so these servers already fail at the listing.
    const auto status = [](int code) {
        return [code](const LoopbackRequest&) { return LoopbackResponse{code, {}, "non", {}}; };
    };
    std::string stopped;
    {
        const LoopbackHttpServer gone(status(404), 1s);
        stopped = gone.url();
    }
    const LoopbackHttpServer missing(status(404), 60s), refused(status(403), 60s), busy(status(503), 60s),
        bad(status(400), 60s);
    // Redirects each request to its own target, so following it never ends by itself.
    const LoopbackHttpServer looping(
        [](const LoopbackRequest& r) {
            return LoopbackResponse{302, {{"Location", r.target}}, "", {}};
        },
        60s);
    // Holds the request without answering; the 1-second stall timeout given to the runtime below
    // ends the wait.
    const LoopbackHttpServer silent([](const LoopbackRequest&) { return LoopbackResponse{.hold = true}; }, 60s);
    // The listing succeeds, then the file stops after 10 of its 400 bytes. Every new try is cut at
    // the same point, so trying again cannot hide the failure.
    const LoopbackHttpServer cutting(
        [&](const LoopbackRequest& r) {
            LoopbackResponse cut = LoopbackHttpServer::serveFile(r, std::string(400, 'x'), false);
            cut.cutAfter = 10;
            return listing(r, "config.json", cut);
        },
        60s);
    // The body has the announced 400 bytes, so its length gives nothing away: only comparing the
    // content with the digest can reject it.
    const LoopbackHttpServer altered(
        [&](const LoopbackRequest& r) {
            return listing(r, "model.safetensors", LoopbackHttpServer::serveFile(r, std::string(400, 'x'), false));
        },
        60s);
    // It would answer 200, so the error can only come from the secure connection, before any reply
    // is read.
    const LoopbackHttpsServer untrusted(status(200), 60s);
    // Each text is only the reason; the check below adds the common beginning and the final full
    // stop.
    const struct {
        const char* name;
        std::string endpoint;
        const char16_t* said;
    } cases[] = {
        {"nobody listens", stopped, u"connexion au serveur impossible"},
        {"not on the server", missing.url(), u"absent du serveur"},
        {"forbidden", refused.url(), u"accès refusé"},
        {"overloaded", busy.url(), u"serveur indisponible pour le moment"},
        {"refused", bad.url(), u"demande refusée par le serveur"},
        {"redirected in a loop", looping.url(), u"trop de redirections"},
        {"silent", silent.url(), u"délai dépassé"},
        {"cut at every try", cutting.url(), u"connexion interrompue"},
        {"certificate nobody vouches for", untrusted.url().toStdString(), u"connexion sécurisée impossible"},
        {"altered on the way", altered.url(), u"fichiers du modèle incomplets ou endommagés"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by all the cases: clearing it keeps files left by one from changing
        // how the next one fails.
        fs::remove_all(m_root.path() / "Orvanel");
        // A new runtime and a new engine for each case, so no state or attempt count carries over.
        const std::unique_ptr<MLXEngine> runtime = runtimeAt(c.endpoint, 1s);
        const auto engine = engineOver(*runtime);
        engine->setup(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine->state().kind == AIEngineState::Kind::error; }, 60'000));
        EXPECT_EQ(engine->state().text, u"Chargement du modèle échoué : "_s + QString::fromUtf16(c.said) + u'.');
    }
}
