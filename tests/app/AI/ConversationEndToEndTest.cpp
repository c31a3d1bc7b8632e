// A question end to end on the tiny random model with the byte tokenizer: the runtime's own chooser steered towards
// a scripted reply streams into the placeholder, the reply is stored with its citations, and its tool call reaches
// the window's action handler.

#include "AI/AISurface.h"
#include "AI/AISurfaceRegistry.h"
#include "AI/LocalAIEngine.h"
#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "Qwen3Model.h"
#include "Runtime/Model/TinyQwen3Writer.h"
#include "Runtime/Text/LlmTextSupport.h"
#include "TempHome.h"
#include "Tokenizer.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace fs = std::filesystem;

namespace {

// Used once the script is spent. The number lies above 255, so it can't be mistaken for a script
// byte, which is used directly as a token number.
constexpr TokenId kImEnd = 258;

struct QuietLedger final : OutgoingConnectionLedger {
    void declare(const std::string&, const std::string&, bool) override {}
};

struct RoomyMachine final : AIMachineFacts {
    std::uint64_t physicalMemoryBytes() const override { return 16'000'000'000; }
    std::optional<std::int64_t> availableDiskBytes() const override { return 100'000'000'000; }
};

// Makes the script's next byte by far the likeliest and lets the runtime's chooser draw, so its grammar still rules;
// then the end of the turn.
class SteeringChooser final : public TokenChooser {
public:
    // Keeps a reference to the inner chooser, which must outlive this one, but owns its copy of
    // the script.
    SteeringChooser(TokenChooser& inner, std::string script) : m_inner(inner), m_script(std::move(script)) {}
    std::optional<std::int32_t> choose(std::span<const float> logits, std::span<const std::int32_t> tokens) override
    {
        // The cast keeps a byte above 127 from turning into a negative token number where char is
        // signed. For 'J' the wanted token is 74, so the logit at index 74 is raised.
        const TokenId wanted = m_next < m_script.size() ? static_cast<unsigned char>(m_script[m_next]) : kImEnd;
        // Counts calls, not accepted tokens: the position moves on whatever the inner chooser
        // returns, so one instance serves a single generation.
        ++m_next;
        // The logits come as a read-only span, so the boost goes into a copy.
        std::vector<float> steered(logits.begin(), logits.end());
        steered[static_cast<std::size_t>(wanted)] += 1000.0F;
        // The inner chooser has the last word and may still rule the raised token out.
        return m_inner.choose(steered, tokens);
    }

private:
    TokenChooser& m_inner;
    std::string m_script;
    std::size_t m_next = 0;
};

// The tiny model from a folder, with every request steered by the script.
class TinySource final : public MLXModelSource {
public:
    TinySource(fs::path folder, std::string script) : m_folder(std::move(folder)), m_script(std::move(script)) {}
    // Ignores the name, folder, progress and stop token it is given and reads the folder from the
    // constructor.
    ModelResult<std::shared_ptr<MLXModelContext>> load(const std::string&, const fs::path&,
                                                       const std::function<void(double)>&, std::stop_token) override
    {
        auto tokenizer = Tokenizer::fromJson(byteTokenizerFile().dump());
        auto model = Qwen3Model::load(m_folder, {.threads = 1});
        // Both results are checked before either is dereferenced below, and the first error found
        // is handed back as the load's own.
        if (!tokenizer) return tokenizer.error();
        if (!model) return model.error();
        auto context = MLXModelContext::assemble(std::move(*model), std::make_unique<Tokenizer>(std::move(*tokenizer)));
        // The wrapper is set only on a context that was assembled; a failed one is returned as it
        // is. The lambda owns a copy of the script, so it doesn't depend on this source staying
        // alive, and every call to it makes a chooser that starts again at the first byte.
        if (context)
            (*context)->chooserWrapper = [script = m_script](TokenChooser& inner) {
                return std::make_unique<SteeringChooser>(inner, script);
            };
        return context;
    }
    std::string host() const override { return "depot.example"; }

private:
    fs::path m_folder;
    std::string m_script;
};

// Its one fact is what the reply must carry as citations.
struct StoragePage final : AISurface {
    std::vector<CitedMetric> aiContextSummary() const override { return {{u"Disque"_s, u"12 Go libres"_s}}; }
};

}  // namespace

TEST(ConversationEndToEnd, AQuestionStreamsIsStoredWithItsCitationsAndItsToolCallReachesTheWindow)
{
    // The home, clock, ledger and defaults are declared before the runtime and the engine, so they
    // are destroyed after them. The engine is given plain pointers to the clock and the defaults
    // and relies on this.
    TempHome home;
    ManualClock clock;
    QuietLedger ledger;
    Defaults defaults(Defaults::kStandardSuite, home.root() / "config");
    fs::create_directories(home.root() / "tiny");
    writeTinyQwen3(home.root() / "tiny", {});
    // The call follows the visible sentence in the same generated text, so the runtime has to
    // separate the two by itself.
    const std::string call =
        "<tool_call>\n{\"name\": \"navigate\", \"arguments\": {\"module\": \"storage\"}}\n</tool_call>";
    // The space before the sentence and the newline after it matter: they make the streamed text
    // differ from the trimmed final reply, so the checks below can tell one from the other.
    MLXEngine runtime(
        std::make_unique<TinySource>(home.root() / "tiny", " Je t'ouvre le stockage.\n" + call), ledger, defaults,
        clock, {.base = home.dataHome() / "Orvanel", .documents = home.root() / "Documents", .home = home.root()});
    LocalAIEngine engine(LocalAIEngine::Setup{
        .machine = std::make_shared<RoomyMachine>(),
        .runtime = std::make_shared<SharedModelRuntime>(runtime),
        .openStore = [&](const fs::path& path) { return AIStore::open(path, clock); },
        .storePath = AIStore::kMemoryPath,
        .productFolder = home.dataHome() / "Orvanel",
        .clock = &clock,
        .defaults = &defaults,
    });
    StoragePage page;
    AISurfaceRegistry registry{.active = &page};
    engine.setSurfaceRegistry(&registry);
    std::vector<AIAction> handed;
    engine.setOnResolvedAction([&](const AIAction& action) { handed.push_back(action); });

    engine.setup(nullptr);
    // The session is the last thing to wait for before a question can be taken. If it doesn't
    // come, the engine's state text explains the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.currentSession().has_value(); }, 60'000))
        << engine.state().text.toStdString();

    std::vector<QString> streamed;
    // The model comes back as a more general type; the cast gives access to the messages
    // themselves.
    auto* model = static_cast<AITranscriptModel*>(engine.messagesModel());
    // This signal reports changes to existing rows, so the list holds the content after each
    // update of a row, not the insertion of the question or the placeholder.
    QObject::connect(model, &QAbstractItemModel::dataChanged, model, [&](const QModelIndex& index) {
        streamed.push_back(model->messages()[static_cast<std::size_t>(index.row())].content);
    });
    engine.sendMessage(u"Mon disque ?"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !engine.isStreaming(); }, 60'000));

    // The question and the reply only: the tool call gets no line of its own.
    ASSERT_EQ(engine.messages().size(), 2U);
    const AIMessage& reply = engine.messages().back();
    EXPECT_EQ(reply.content, u"Je t'ouvre le stockage."_s);
    EXPECT_EQ(reply.citations, page.aiContextSummary());
    // Also protects the index below, since size() - 2 would wrap around with fewer than two
    // entries.
    ASSERT_GE(streamed.size(), 2U) << "chunks before the final reply";
    // The last update but one is the full streamed text, untrimmed and already without the tool
    // call. The final update then replaces it with the trimmed reply.
    EXPECT_EQ(streamed[streamed.size() - 2], u" Je t'ouvre le stockage.\n"_s);
    EXPECT_EQ(streamed.back(), reply.content);
    EXPECT_EQ(handed, std::vector<AIAction>{AIAction::navigate(u"storage"_s)});

    std::optional<std::vector<AIMessage>> stored;
    // The rows arrive through a callback, so the test keeps the event loop running until they are
    // there.
    engine.store().fetchMessages(engine.currentSession()->id, &engine,
                                 [&](AIStoreResult<std::vector<AIMessage>> rows) { stored = *rows; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored.has_value(); }, 5000));
    // Compares whole messages, so the citations must survive storage as well as the text.
    EXPECT_EQ(*stored, engine.messages());
}
