#pragma once
// The assistant engine of one window content, as far as the model's readiness goes: it checks the machine's memory
// and free space, has the one shared runtime download and load the model, publishes the state the views show,
// loads the day's conversation once the model is ready and prunes what is older than 90 days, once. It holds the
// window's agent client weakly, and its registry, running-programs provider and action handler. The question and
// answer work (sending, notes, past periods, one-shot queries) is this class's conversation pipeline. Main thread only.
//
// Each preparation is one cancellable task: its progress and its outcome reach the main thread as separate queued
// calls holding the engine weakly, and are dropped once that preparation is cancelled (or, for progress, while the
// state is paused). Suspending makes the runtime stop the download, keeping its partial files for the next try.

#include "AI/AIActionDispatcher.h"
#include "AI/AIContextBuilder.h"
#include "AI/AIEngine.h"
#include "AI/AIStore.h"
#include "AI/MLXEngine.h"
#include "Clock.h"

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// What the engine checks of the machine before a preparation.
class AIMachineFacts {
public:
    virtual ~AIMachineFacts() = default;
    virtual std::uint64_t physicalMemoryBytes() const = 0;
    // Bytes available to the user on the file system of the home folder; nothing when unreadable.
    virtual std::optional<std::int64_t> availableDiskBytes() const = 0;
};

// This machine: physical pages times the page size; statvfs of the home folder.
class SystemMachineFacts final : public AIMachineFacts {
public:
    std::uint64_t physicalMemoryBytes() const override;
    std::optional<std::int64_t> availableDiskBytes() const override;
};

// What the engine asks of the language-model runtime. Replies and progress may come from any thread.
class AIModelRuntime {
public:
    virtual ~AIModelRuntime() = default;
    virtual void facts(std::function<void(MLXEngineFacts)> reply) = 0;
    virtual void load(std::string modelID, std::function<void(double)> onProgress,
                      std::function<void(ModelResult<void>)> done, std::stop_token giveUp) = 0;
    // Chunks in the order generated, then `done` once.
    virtual void chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature,
                                 MLXEngine::ChunkFunction onChunk, MLXEngine::Reply<ConstrainedResult> done) = 0;
    virtual void complete(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) = 0;
};

// An MLXEngine: in the application the process-wide one, shared by every engine.
class SharedModelRuntime final : public AIModelRuntime {
public:
    explicit SharedModelRuntime(MLXEngine& runtime) : m_runtime(runtime) {}
    void facts(std::function<void(MLXEngineFacts)> reply) override;
    void load(std::string modelID, std::function<void(double)> onProgress, std::function<void(ModelResult<void>)> done,
              std::stop_token giveUp) override;
    void chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature,
                         MLXEngine::ChunkFunction onChunk, MLXEngine::Reply<ConstrainedResult> done) override;
    void complete(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done) override;

private:
    MLXEngine& m_runtime;
};

class LocalAIEngine : public AIEngine {
    Q_OBJECT
    Q_PROPERTY(QString modelName READ modelName CONSTANT)

public:
    static constexpr std::int64_t kExpectedModelBytes = 2'300'000'000;
    static constexpr std::uint64_t kLeastMemoryBytes = 8'000'000'000;
    static constexpr std::int64_t kLeastFreeBytes = 4'500'000'000;
    static constexpr std::int64_t kPruneDays = 90;
    static constexpr const char16_t* kStorageUnavailableText =
        u"Le stockage des conversations est inaccessible sur cet ordinateur : le moteur de réponses ne peut pas "
        u"démarrer.";

    using StoreOpener = std::function<AIStoreResult<std::unique_ptr<AIStore>>(const std::filesystem::path&)>;

    struct Setup {
        std::shared_ptr<const AIMachineFacts> machine;
        std::shared_ptr<AIModelRuntime> runtime;
        // Tried at storePath, then in memory; the inert store when neither opens.
        StoreOpener openStore;
        std::filesystem::path storePath;
        std::filesystem::path productFolder;  // created owner-only with its "models" folder at each setup
        const Clock* clock = nullptr;         // outlives the engine
        const Defaults* defaults = nullptr;   // outlives the engine; absent: expert mode off

        // This machine, the shared runtime, the conversation database and the product folder of the data home.
        static Setup forApplication(const Defaults* defaults);
    };

    explicit LocalAIEngine(Setup setup, QObject* parent = nullptr);
    ~LocalAIEngine() override;

    // "models" in the product folder of the user's data home.
    static std::filesystem::path modelDirectory();
    QString modelName() const { return QString::fromLatin1(MLXEngine::kModelID); }

    AIEngineState state() const override { return m_state; }
    std::optional<AISession> currentSession() const override { return m_session; }
    const std::vector<AIMessage>& messages() const { return m_transcript.messages(); }
    QObject* messagesModel() override { return &m_transcript; }
    bool isStreaming() const override { return m_isStreaming; }
    std::optional<Date> downloadStartDate() const override { return m_downloadStartDate; }
    bool storeIndisponible() const { return m_storeIndisponible; }
    AIStore& store() const { return *m_store; }
    AIActionDispatcher& actionDispatcher() { return m_dispatcher; }
    const AIContextBuilder& contextBuilder() const { return m_contextBuilder; }
    AgentConnection* connection() const;
    AISurfaceRegistry* surfaceRegistry() const { return m_surfaceRegistry; }
    const std::function<std::vector<RunningApp>()>& runningAppsProvider() const { return m_runningAppsProvider; }

    void setOnResolvedAction(std::function<void(const AIAction&)> onResolvedAction) override
    {
        m_dispatcher.setOnResolvedAction(std::move(onResolvedAction));
    }
    std::function<void(const AIAction&)> onResolvedAction() const override { return m_dispatcher.onResolvedAction(); }
    void setRunningAppsProvider(std::function<std::vector<RunningApp>()> provider) override
    {
        m_runningAppsProvider = std::move(provider);
    }
    void setSurfaceRegistry(AISurfaceRegistry* registry) override { m_surfaceRegistry = registry; }
    std::optional<QString> pendingAIQuery() const override { return m_pendingAIQuery; }
    void setPendingAIQuery(std::optional<QString> query) override;

    // Checks memory and space, prepares the model, then loads the day's session; returns at once. Ignored while a
    // setup runs and when the store is inert.
    void setup(AgentConnection* connection) override;
    void retry() override;
    // The conversation pipeline. Each store write and the generation run off the main thread; the pipeline goes on
    // from their answers on the main thread, and an engine gone by then receives nothing.
    void sendMessage(const QString& question) override;
    void appendUserMessage(const QString& text) override;
    void appendAssistantNote(const QString& text) override;
    void runForensic(const ForensicWindow& window, AgentConnection* connection) override;
    // A one-shot completion outside the transcript: nothing unless ready, on failure or when empty.
    void queryOnce(const QString& prompt, const std::vector<CitedMetric>& context,
                   std::function<void(std::optional<QString>)> done) override;

    static constexpr const char* kExpertModeKey = "orvanel.expertMode";
    static constexpr std::int64_t kRecentAlertSeconds = 604'800;
    static constexpr int kChatMaxTokens = 512;
    static constexpr float kChatTemperature = 0.4F;
    static constexpr int kQueryMaxTokens = 512;
    static constexpr float kQueryTemperature = 0.7F;
    static constexpr const char16_t* kGenerationErrorText = u"⚠️ Erreur de communication avec l'assistant.";
    static constexpr const char16_t* kEmptyReplyText =
        u"Je n'ai pas réussi à formuler de réponse. Pouvez-vous reformuler ?";
    static constexpr const char16_t* kEmptyReplyTextFamiliar =
        u"Je n'ai pas réussi à formuler de réponse. Tu peux reformuler ?";
    static constexpr const char16_t* kNoMeasurementText =
        u"Je n'ai pas de mesures sur cette période — l'historique ne remonte peut-être pas jusque-là, ou "
        u"l'ordinateur était éteint.";
    // The announcement of an action shown when a reply carries actions and no text, in the asking window's form.
    static QString actionFeedback(const AIAction& action, AIAddress address);
    // The page named in an announcement, by its raw value; any other text as itself.
    static QString moduleLabel(const QString& module);

    // Stops the running preparation; a download shows `paused` with its last bytes.
    void suspendDownload() override;
    // A new preparation at once, without the checks; the runtime goes on from the files already fetched.
    void resumeDownload() override;

protected:
    // The agent client's latest sample, and its summary of a past window (nothing on failure); seams for tests.
    virtual std::optional<SystemMetrics> latestMetrics() const;
    virtual void fetchForensicSummary(const ForensicWindow& window, AgentConnection* connection,
                                      std::function<void(std::optional<ForensicSummary>)> done);

    void setStreaming(bool isStreaming);
    AITranscriptModel& transcript() { return m_transcript; }

private:
    struct Preparation;

    void setState(AIEngineState state);
    void setDownloadStartDate(std::optional<Date> date);
    void cancelPreparation();
    std::shared_ptr<Preparation> startPreparation();
    void progressed(const std::shared_ptr<Preparation>& preparation, double fraction);
    void prepared(const std::shared_ptr<Preparation>& preparation, const ModelResult<void>& outcome);
    void checkSpaceThenPrepare(MLXEngineFacts facts);
    void loadCurrentSessionThenPrune();
    // The lines written before the conversation loaded join it, stored.
    void keepUnsavedLines();
    bool expertMode() const;
    AIMessage line(AIRole role, const QString& content) const;
    // Titles an untitled session from the text; true when it did.
    bool titleSessionFrom(const QString& text);
    struct Turn;
    void generate(const std::shared_ptr<Turn>& turn);
    void appendStreamedChunk(const QString& chunk, const QString& placeholderID);
    void finishReply(const std::shared_ptr<Turn>& turn, const ModelResult<ConstrainedResult>& outcome);

    Setup m_setup;
    std::unique_ptr<AIStore> m_store;
    bool m_storeIndisponible = false;
    AIActionDispatcher m_dispatcher;
    AIContextBuilder m_contextBuilder;
    AIEngineState m_state;
    AITranscriptModel m_transcript;
    bool m_isStreaming = false;
    std::optional<AISession> m_session;
    std::optional<Date> m_downloadStartDate;
    std::optional<QString> m_pendingAIQuery;
    std::function<std::vector<RunningApp>()> m_runningAppsProvider;
    QPointer<AgentConnection> m_connection;
    AISurfaceRegistry* m_surfaceRegistry = nullptr;
    bool m_isSettingUp = false;
    std::shared_ptr<Preparation> m_preparation;       // the running (or last) preparation
    std::shared_ptr<Preparation> m_setupPreparation;  // the one the running setup waits for
    int m_failedAttempts = 0;                         // preparations failed in a row
    std::vector<AIMessage> m_unsaved;                 // lines written before the day's conversation loaded
};
