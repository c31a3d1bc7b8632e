#pragma once
// The application's one language-model runtime: loads the model once (downloading it first when needed), keeps it
// in memory while it is used, drops it after a delay without a request and reloads it at the next request. It serves
// a chat constrained by the assistant's tool grammar, a plain completion and a cancellable streamed completion.
//
// Every field lives on the runtime's own thread (its executor): operations post there and answer there, through the
// callbacks they are given. Loads and generations run on worker threads and report back to the executor, so
// requests interleave (two replies generate side by side on one model, their forward steps taking turns) and the
// executor never waits for one of them.
//
// States (fields: context, dejaCharge, rechargementImpossible, loadTask):
//   not loaded     --first load()-->                loading --success--> in memory; --failure--> not loaded
//   in memory      --idle delay without a use-->    unloaded after idle (isLoaded stays true)
//   unloaded       --a request (no progress)-->     in memory, or reload failed (isLoaded false) on failure
//   reload failed  --a request or an explicit load--> in memory
// A request holds its context until it ends: an unload drops the runtime's reference, never weights in use.

#include "AI/AIAction.h"
#include "AI/MLXModelSource.h"
#include "Clock.h"
#include "ModelError.h"
#include "Outgoing/OutgoingConnectionLedger.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class Defaults;
class QObject;
class QThread;

// One message of a chat handed to the runtime. "system" and "assistant" mean those roles; any other is the user's.
struct AIChatMessage {
    QString role;
    QString content;

    // {"role", "content"}, in that order.
    std::string toJson() const;
    static std::optional<AIChatMessage> fromJson(std::string_view json);  // nothing unless both keys are texts
    friend bool operator==(const AIChatMessage&, const AIChatMessage&) = default;
};

struct ConstrainedResult {
    QString text;                   // the whole reply, trimmed of white space and line breaks at both ends
    std::vector<AIAction> actions;  // in the order their tool calls arrived
    friend bool operator==(const ConstrainedResult&, const ConstrainedResult&) = default;
};

enum class EngineError { notLoaded };

namespace EngineErrors {
inline constexpr std::string_view kNotLoadedDescription = "Le modèle IA n'est pas encore chargé.";
ModelError error(EngineError e);
}  // namespace EngineErrors

// Whether a context is in memory, a load succeeded in this run, and the last silent reload failed.
struct MLXEngineFacts {
    bool hasContext = false;
    bool dejaCharge = false;
    bool rechargementImpossible = false;
    bool isLoaded() const { return hasContext || (dejaCharge && !rechargementImpossible); }
    friend bool operator==(const MLXEngineFacts&, const MLXEngineFacts&) = default;
};

class MLXEngine {
public:
    static constexpr const char* kModelID = "mlx-community/Qwen3-4B-Instruct-2507-4bit-DWQ-2510";
    static constexpr const char* kDelayKey = "orvanel.debug.mlxInactivite";
    static constexpr const char* kTraceKey = "orvanel.debug.hudTrace";
    // The model repository's address; absent: the public repository.
    static constexpr const char* kEndpointKey = "orvanel.modeles.depot";
    static constexpr const char* kDefaultEndpoint = "https://huggingface.co";
    static constexpr std::chrono::seconds kDefaultDelay{600};

    struct Folders {
        std::filesystem::path base;       // the product folder of the user's data folder; models go under "models"
        std::filesystem::path documents;  // the user's documents folder, where an older build kept the model
        std::filesystem::path home;       // holds the trace file
    };

    template <class T> using Reply = std::function<void(ModelResult<T>)>;
    using ChunkFunction = std::function<void(const QString& chunk)>;
    using ProgressFunction = std::function<void(double fraction)>;

    // The process-wide instance over the model repository, the shared ledger, the user's settings and the real
    // clock; created on first use, never destroyed.
    static MLXEngine& shared();

    // Starts the executor thread. defaults: read on the thread it lives on, at once and at each change; it outlives
    // the runtime, as do ledger and clock.
    MLXEngine(std::unique_ptr<MLXModelSource> source, OutgoingConnectionLedger& ledger, Defaults& defaults,
              const Clock& clock, Folders folders);
    // Stops the workers after their current step and the executor; callbacks not yet made are dropped.
    ~MLXEngine();
    MLXEngine(const MLXEngine&) = delete;
    MLXEngine& operator=(const MLXEngine&) = delete;

    // Each operation returns at once. Replies and chunks come on the executor thread and must return at once;
    // callers forward them to their own thread. Progress comes from the loading thread.

    void isLoaded(std::function<void(bool)> reply);
    void facts(std::function<void(MLXEngineFacts)> reply);

    // Ends once the model is in memory. With a model in memory: a touch, no progress. During a load: joins it
    // (its outcome, never this caller's progress). Giving up (giveUp) answers this caller with `cancelled` at once;
    // when every caller of a load has given up, its download stops, keeping the partial files.
    void load(std::string modelID, ProgressFunction onProgress, Reply<void> done, std::stop_token giveUp = {});
    void unload();

    void chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature, ChunkFunction onChunk,
                         Reply<ConstrainedResult> done);
    void complete(QString prompt, int maxTokens, float temperature, Reply<QString> done);
    // Stops early when `cancel` is requested and then answers with the text so far, trimmed.
    void complete(QString prompt, int maxTokens, float temperature, ChunkFunction onChunk, std::stop_token cancel,
                  Reply<QString> done);

    // The former location of a model: "huggingface/models/<id>" under the documents folder.
    static std::filesystem::path ancienDossierDuModele(const std::filesystem::path& documents,
                                                       const std::string& modelID);
    // Moves `depuis` to `vers` when the first exists and the second does not. False when nothing moved; a failure
    // leaves `depuis` whole.
    static bool migrerLesPoids(const std::filesystem::path& depuis, const std::filesystem::path& vers);
    // "MLX <step> — <before MiB> Mo → <now MiB> Mo\n", sizes truncated to whole MiB.
    static std::string traceLine(std::string_view step, std::uint64_t avant, std::uint64_t maintenant);

private:
    struct State;
    struct LoadJob;
    struct Request;
    struct Mailbox;

    void post(std::function<void()> work);
    // Executor thread only, from here on.
    void toucher();
    void veiller(std::uint64_t watch);
    void watchStep(std::uint64_t watch);
    std::chrono::seconds delay() const;
    void unloadNow();
    void joinLoad(std::shared_ptr<LoadJob> job, Reply<void> done, std::stop_token giveUp);
    void startLoad(const std::string& modelID, ProgressFunction onProgress, Reply<void> done, std::stop_token giveUp);
    void finishLoad(const std::shared_ptr<LoadJob>& job, ModelResult<std::shared_ptr<MLXModelContext>> outcome);
    void contexteVivant(std::function<void(ModelResult<std::shared_ptr<MLXModelContext>>)> then);
    void startRequest(std::shared_ptr<Request> request);
    void finishWorker(std::uint64_t id);
    void tracerLaMemoire(std::string_view step, std::uint64_t avant) const;
    std::uint64_t memoryInUse() const;

    std::unique_ptr<MLXModelSource> m_source;
    OutgoingConnectionLedger& m_ledger;
    const Clock& m_clock;
    const Folders m_folders;
    std::atomic<std::int64_t> m_delaySeconds{0};  // the setting as read, before the fallback
    std::atomic<bool> m_trace{false};
    std::shared_ptr<Mailbox> m_mailbox;
    std::unique_ptr<State> m_state;  // executor thread only
    QThread* m_thread = nullptr;
    QObject* m_executor = nullptr;
    QObject* m_settingsWatch = nullptr;  // on the defaults' thread
};
