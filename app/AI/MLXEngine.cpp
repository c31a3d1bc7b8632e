/*
 * Loads a language model, answers chat and completion requests with it, and drops it once it has
 * been idle for a set delay. Public calls post closures through the mailbox to an executor object
 * on its own thread, where the shared State is read and changed without a lock. Slow work runs on
 * one thread per load or request, which posts its results back and is then joined there. A request
 * finds its model through `contexteVivant`, which reloads one dropped for idleness but refuses if
 * none was ever loaded, so `load` must succeed once first. Replies and chunks run on the
 * executor's thread.
 */
#include "MLXEngine.h"

#include "AI/OrvanelAITools.h"
#include "ConstrainedChooser.h"
#include "DecodeThreadChoice.h"
#include "Defaults/Defaults.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "Trace/V5Trace.h"
#include "Json/Json.h"
#include "QwenChatTemplate.h"
#include "StreamingDetokenizer.h"
#include "ToolCallStream.h"
#include "Utf8Text.h"

#include <QDir>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>
#include <QThread>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <random>
#include <variant>

namespace fs = std::filesystem;
using SteadyTime = std::chrono::steady_clock::time_point;
using ContextResult = ModelResult<std::shared_ptr<MLXModelContext>>;

namespace {

QString trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

std::string contentText(const QString& text)
{
    // Repaired here so the content ranges the tokenizer reads as plain text stay where the template put them.
    return Utf8Text::repaired(text.toStdString());
}

// Worker threads may call this at the same time, so the counter is atomic and each call takes its
// own value. The step is odd, so no seed repeats before the 64-bit counter has gone through all
// its values.
std::uint64_t seedForRequest()
{
    static std::atomic<std::uint64_t> counter{std::random_device{}()};
    return counter.fetch_add(0x9E3779B97F4A7C15ull);
}

}  // namespace

// Bytes that are not valid UTF-8 become replacement characters; the default handler would throw
// instead. The ordered object keeps `role` ahead of `content`.
std::string AIChatMessage::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["role"] = role.toStdString();
    object["content"] = content.toStdString();
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Nesting is checked before parsing, and the parser is told not to throw: malformed text gives a
// discarded value, which fails the object test. Extra keys are ignored and the role may be any
// string; `chatConstrained` later treats an unknown one as the user.
std::optional<AIChatMessage> AIChatMessage::fromJson(std::string_view json)
{
    if (!StrictJson::depthWithinLimit(json)) return std::nullopt;
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    const auto role = object.find("role");
    const auto content = object.find("content");
    if (role == object.end() || content == object.end() || !role->is_string() || !content->is_string())
        return std::nullopt;
    return AIChatMessage{QString::fromStdString(role->get<std::string>()),
                         QString::fromStdString(content->get<std::string>())};
}

ModelError EngineErrors::error(EngineError e)
{
    switch (e) {
    case EngineError::notLoaded: break;
    }
    return {ModelErrorCode::notLoaded, std::string(kNotLoadedDescription)};
}

// Threads hand work to the executor through this; once the runtime stops, posts are dropped.
struct MLXEngine::Mailbox {
    // Held during the whole post, so once the destructor has cleared `executor` under this lock,
    // no thread can still be using the pointer.
    std::mutex mutex;
    QObject* executor = nullptr;

    void post(std::function<void()> work)
    {
        std::scoped_lock lock(mutex);
        // Queued even when the caller is already on the executor's thread: the work runs after the
        // current closure, never inside it.
        if (executor) QMetaObject::invokeMethod(executor, std::move(work), Qt::QueuedConnection);
    }
};

// One load shared by the callers who asked for it while it ran. Its waiters are added, removed and
// answered on the executor's thread.
struct MLXEngine::LoadJob {
    struct Waiter {
        std::uint64_t id = 0;
        Reply<void> done;
        std::unique_ptr<std::stop_callback<std::function<void()>>> giveUp;
    };
    std::uint64_t worker = 0;
    // Shares its stop state with the worker entry, so the last waiter giving up and the engine's
    // destruction both reach the same load.
    std::stop_source stop;
    std::vector<Waiter> waiters;
    // Set once the outcome is known; a give-up that was queued before but runs later sees it and
    // does nothing.
    bool ended = false;
};

// One request on its worker thread: what it read so far and how it answers.
struct MLXEngine::Request {
    // `constrained` offers the tools and splits tool calls from the text. `streamed` is a plain
    // completion with a chunk function or a usable cancel token; its chunks also count as use of
    // the model.
    enum class Kind { constrained, plain, streamed };
    Kind kind = Kind::plain;
    std::vector<ChatTurn> turns;
    int maxTokens = 0;
    float temperature = 0;
    ChunkFunction onChunk;
    std::stop_token cancel;  // streamed only: the caller's
    std::stop_source stop;   // asked by the runtime's own shutdown, or by `cancel`
    std::unique_ptr<std::stop_callback<std::function<void()>>> forwardCancel;
    std::function<void(ModelResult<void>)> finish;  // answers the caller with what was read
    std::string text;
    std::vector<AIAction> actions;
    // Lets `finish` run once: events and the worker's closing post look at it first.
    bool answered = false;
};

struct MLXEngine::State {
    std::shared_ptr<MLXModelContext> context;
    std::weak_ptr<MLXModelContext> lastContext;  // for memory readings after an unload, while a reply still runs
    // Stays true after an unload; it is what allows a later request to reload the model by itself.
    bool dejaCharge = false;
    bool rechargementImpossible = false;
    std::optional<SteadyTime> derniereDemande;  // none: the distant past
    // True while a chain of timed wakes is running, so that there is one chain at a time.
    bool veilleDInactivite = false;
    std::uint64_t watchGeneration = 0;  // a watch whose number is no longer this one was cancelled
    std::shared_ptr<LoadJob> loadTask;
    // One sequence numbers both workers and waiters, so an id is not used twice.
    std::uint64_t nextId = 1;
    struct Worker {
        std::thread thread;
        std::stop_source stop;
    };
    std::map<std::uint64_t, Worker> workers;
};

MLXEngine& MLXEngine::shared()
{
    // Allocated and never deleted, so the destructor and its thread joins do not run at process
    // exit. The endpoint is read once here: a changed setting takes effect at the next start.
    static MLXEngine* const instance = [] {
        static Defaults defaults;
        const std::string endpoint = defaults.stringValue(kEndpointKey).value_or(kDefaultEndpoint);
        const fs::path data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
        const fs::path documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
        return new MLXEngine(
            std::make_unique<MLXRepositoryModelSource>(endpoint, ModelOptions{}, ModelRepositorySettings{}.stallTimeout,
                                                       PlainHttpToLoopback::refused,
                                                       DecodeThreadChoice::forThisMachine),
            V5SortiesDeclarees::partage(), defaults, systemClock(),
            {.base = data / "Orvanel", .documents = documents, .home = QDir::homePath().toStdString()});
    }();
    return *instance;
}

MLXEngine::MLXEngine(std::unique_ptr<MLXModelSource> source, OutgoingConnectionLedger& ledger, Defaults& defaults,
                     const Clock& clock, Folders folders)
    : m_source(std::move(source)), m_ledger(ledger), m_clock(clock), m_folders(std::move(folders)),
      m_mailbox(std::make_shared<Mailbox>()), m_state(std::make_unique<State>())
{
    // The settings are read where the store lives and kept in atomics the executor reads.
    const auto readSettings = [this, &defaults] {
        const auto delay = defaults.numberValue(kDelayKey);
        // The bound comes before the cast because converting a double outside the integer's range
        // is undefined. Fractions are cut: 90.7 gives 90, while 0.5 gives 0, which `delay()`
        // replaces with the default, as it does for an absent or non-finite value.
        m_delaySeconds =
            delay && std::isfinite(*delay) && std::abs(*delay) < 1e15 ? static_cast<std::int64_t>(*delay) : 0;
        m_trace = defaults.boolValue(kTraceKey).value_or(false);
    };
    readSettings();
    // Being a child of `defaults`, it receives the change signal on the thread where the settings
    // live. An engine that is destroyed must go before `defaults`, which deletes its children.
    m_settingsWatch = new QObject(&defaults);
    QObject::connect(&defaults, &Defaults::changed, m_settingsWatch,
                     [readSettings](const QString&) { readSettings(); });

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("MLXEngine"));
    m_executor = new QObject;
    // The executor has no parent, as moving an object to another thread requires. The mailbox gets
    // it before the thread starts; closures posted early wait in its queue.
    m_executor->moveToThread(m_thread);
    m_mailbox->executor = m_executor;
    m_thread->start();
}

// Must not run on the executor's thread: the blocking call and the wait would both wait for
// themselves. Requests still pending when the mailbox closes may get no reply.
MLXEngine::~MLXEngine()
{
    delete m_settingsWatch;
    // Stop every worker at its next step, then the executor; what they post afterwards is dropped.
    QMetaObject::invokeMethod(
        m_executor,
        [this] {
            for (auto& [id, worker] : m_state->workers) worker.stop.request_stop();
            ++m_state->watchGeneration;
        },
        Qt::BlockingQueuedConnection);
    {
        std::scoped_lock lock(m_mailbox->mutex);
        m_mailbox->executor = nullptr;
    }
    m_thread->quit();
    m_thread->wait();
    delete m_executor;
    delete m_thread;
    // Joined last, with the mailbox already closed: a worker's final post returns at once instead
    // of waiting on anything here. The members must outlive these threads, which use the model
    // source and the engine itself.
    for (auto& [id, worker] : m_state->workers)
        if (worker.thread.joinable()) worker.thread.join();
}

void MLXEngine::post(std::function<void()> work) { m_mailbox->post(std::move(work)); }

void MLXEngine::isLoaded(std::function<void(bool)> reply)
{
    facts([reply = std::move(reply)](MLXEngineFacts f) { reply(f.isLoaded()); });
}

void MLXEngine::facts(std::function<void(MLXEngineFacts)> reply)
{
    // The three values are read together in one closure, so they form a consistent snapshot,
    // though it may be out of date when the reply is acted on.
    post([this, reply = std::move(reply)] {
        reply({m_state->context != nullptr, m_state->dejaCharge, m_state->rechargementImpossible});
    });
}

// ---- use and idle watch ----

void MLXEngine::toucher()
{
    // Records a use of the model and makes sure an idle watch is running. Call it on the
    // executor's thread.
    m_state->derniereDemande = m_clock.steadyNow();
    if (m_state->veilleDInactivite) return;  // the running watch sees the new time when it next wakes
    m_state->veilleDInactivite = true;
    const std::uint64_t watch = ++m_state->watchGeneration;
    post([this, watch] { veiller(watch); });
}

// Read again at each wake, so a changed setting applies from the watch's next step without
// restarting it.
std::chrono::seconds MLXEngine::delay() const
{
    const std::int64_t seconds = m_delaySeconds;
    return seconds < 1 ? kDefaultDelay : std::chrono::seconds(seconds);
}

void MLXEngine::veiller(std::uint64_t watch)
{
    if (watch != m_state->watchGeneration) return;
    const std::uint64_t memory = memoryInUse();
    tracerLaMemoire("veille démarrée (" + std::to_string(delay().count()) + " s)", memory);
    watchStep(watch);
}

// Sleeps for what is left of the delay since the last use, then looks again. With a delay of 300 s
// and a last use 100 s ago, it waits 200 s; if a request came 150 s into that wait, it wakes with
// 250 s left and waits once more.
void MLXEngine::watchStep(std::uint64_t watch)
{
    if (watch != m_state->watchGeneration) return;  // cancelled by an unload
    const auto remaining = m_state->derniereDemande ? std::chrono::duration_cast<std::chrono::nanoseconds>(delay()) -
                                                          (m_clock.steadyNow() - *m_state->derniereDemande)
                                                    : std::chrono::nanoseconds::zero();  // never used: nothing to keep
    if (remaining <= std::chrono::nanoseconds::zero()) {
        unloadNow();
        return;
    }
    // Rounded up: waking a little late unloads on this wake, waking early would only wait again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(remaining);
    m_clock.callAfter(wait, m_executor, [this, watch] { watchStep(watch); });
}

// ---- unload ----

void MLXEngine::unload()
{
    post([this] { unloadNow(); });
}

void MLXEngine::unloadNow()
{
    const std::uint64_t before = memoryInUse();
    const std::shared_ptr<MLXModelContext> dropped = std::move(m_state->context);
    m_state->context.reset();
    m_state->loadTask.reset();  // a load in progress goes on, and still sets the context when it ends
    m_state->veilleDInactivite = false;
    // A timer already set cannot be taken back here, so it is made void: it wakes with the old
    // number and returns. The next `toucher` starts a fresh chain.
    ++m_state->watchGeneration;
    // Pooled pages go back to the system now; the weights go with the last reference, here or when the last reply
    // using them ends.
    if (dropped && dropped->model) dropped->model->clearCache();
    tracerLaMemoire("déchargement", before);
}

// ---- load ----

void MLXEngine::load(std::string modelID, ProgressFunction onProgress, Reply<void> done, std::stop_token giveUp)
{
    // The model name and progress function matter only to the call that starts a load. With a
    // model present the reply comes at once, whatever name was given; a caller joining a running
    // load gets its outcome but no progress.
    post([this, modelID = std::move(modelID), onProgress = std::move(onProgress), done = std::move(done),
          giveUp = std::move(giveUp)]() mutable {
        if (m_state->context) {
            toucher();
            done({});
            return;
        }
        if (m_state->loadTask) {
            toucher();
            joinLoad(m_state->loadTask, std::move(done), std::move(giveUp));
            return;
        }
        startLoad(modelID, std::move(onProgress), std::move(done), std::move(giveUp));
    });
}

void MLXEngine::joinLoad(std::shared_ptr<LoadJob> job, Reply<void> done, std::stop_token giveUp)
{
    LoadJob::Waiter waiter{m_state->nextId++, std::move(done), nullptr};
    // A waiter whose token can never be stopped gets no callback and stays until the load ends.
    // Its presence also keeps the load going when the other callers give up.
    if (giveUp.stop_possible()) {
        // A strong pointer would make a cycle, since the job owns the waiter, which owns this
        // callback.
        const std::weak_ptr<LoadJob> weakJob = job;
        const std::uint64_t id = waiter.id;
        const std::shared_ptr<Mailbox> mailbox = m_mailbox;
        // The callback runs on whichever thread asks for the stop, or right here if that was
        // already asked. It therefore only posts: the removal then runs after the waiter has been
        // added below. It holds the mailbox itself, so a stop asked after the engine is gone is
        // simply dropped.
        waiter.giveUp = std::make_unique<std::stop_callback<std::function<void()>>>(
            giveUp, std::function<void()>([this, mailbox, weakJob, id] {
                mailbox->post([this, weakJob, id] {
                    const auto job = weakJob.lock();
                    if (!job || job->ended) return;
                    const auto it = std::find_if(job->waiters.begin(), job->waiters.end(),
                                                 [id](const LoadJob::Waiter& w) { return w.id == id; });
                    if (it == job->waiters.end()) return;
                    // Both are moved out before the erase, which destroys the waiter, so the reply
                    // can still be called afterwards.
                    Reply<void> done = std::move(it->done);
                    std::unique_ptr<std::stop_callback<std::function<void()>>> callback = std::move(it->giveUp);
                    job->waiters.erase(it);
                    // The last caller gone: nobody wants the model, so the download stops (its partial files stay).
                    if (job->waiters.empty()) job->stop.request_stop();
                    done(ModelError{ModelErrorCode::cancelled, "Chargement du modèle abandonné."});
                });
            }));
    }
    job->waiters.push_back(std::move(waiter));
}

void MLXEngine::startLoad(const std::string& modelID, ProgressFunction onProgress, Reply<void> done,
                          std::stop_token giveUp)
{
    auto job = std::make_shared<LoadJob>();
    job->worker = m_state->nextId++;
    // Set before the thread starts, so the next `load` or request joins this job instead of
    // starting a second one.
    m_state->loadTask = job;
    joinLoad(job, std::move(done), std::move(giveUp));

    const fs::path oldFolder = ancienDossierDuModele(m_folders.documents, modelID);
    const fs::path newFolder = m_folders.base / "models" / modelID;
    const fs::path base = m_folders.base;
    // The reference stays valid while other workers are added or removed, as map entries do not
    // move.
    State::Worker& worker = m_state->workers[job->worker];
    worker.stop = job->stop;
    worker.thread = std::thread([this, job, modelID, oldFolder, newFolder, base, onProgress = std::move(onProgress),
                                 stop = job->stop.get_token(), mailbox = m_mailbox] {
        std::error_code ec;
        fs::create_directories(base, ec);
        fs::permissions(base, fs::perms::owner_all, ec);  // the user's data only
        // Runs before the source is asked for the model, so that weights moved from the former
        // folder are already in place. The result is not needed: without a move, the load goes
        // ahead all the same.
        migrerLesPoids(oldFolder, newFolder);
        ContextResult outcome = m_source->load(modelID, base, onProgress, stop);
        mailbox->post([this, job, outcome = std::move(outcome)]() mutable {
            finishLoad(job, std::move(outcome));
            finishWorker(job->worker);
        });
    });
}

void MLXEngine::finishLoad(const std::shared_ptr<LoadJob>& job, ContextResult outcome)
{
    // One declaration per load, the first and every reload, with the outcome of the whole load; a load refused
    // before anything left the machine made no connection.
    if (outcome || !outcome.error().nothingSent)
        m_ledger.declare("moteur", m_source->host(), static_cast<bool>(outcome));
    job->ended = true;
    // After an unload a newer load may have taken this place; an older one ending must not clear
    // it.
    if (m_state->loadTask == job) m_state->loadTask.reset();
    std::vector<LoadJob::Waiter> waiters = std::move(job->waiters);
    job->waiters.clear();
    if (outcome) {
        // The context is set before the waiters are answered, because a request waiting on a
        // reload reads it from the state in its reply.
        m_state->context = *outcome;
        m_state->lastContext = *outcome;
        m_state->dejaCharge = true;
        toucher();
    }
    for (LoadJob::Waiter& waiter : waiters) {
        // Destroying the callback first unregisters it, and waits if it is running on another
        // thread, so no new give-up can come from it once the waiter is answered.
        waiter.giveUp.reset();
        if (outcome)
            waiter.done({});
        else
            waiter.done(outcome.error());
    }
}

// Joins and forgets a worker. It has to run on the executor's thread, from the worker's last post,
// so the join waits only for the thread to return.
void MLXEngine::finishWorker(std::uint64_t id)
{
    const auto it = m_state->workers.find(id);
    if (it == m_state->workers.end()) return;
    if (it->second.thread.joinable()) it->second.thread.join();  // its last act was this post
    m_state->workers.erase(it);
}

// Calls `then` with a usable model or an error: at once if the model is there or was never loaded,
// otherwise when a reload ends. A failed reload is also noted in the state, for `facts` to report,
// and a later successful one clears the note.
void MLXEngine::contexteVivant(std::function<void(ContextResult)> then)
{
    if (m_state->context) {
        then(m_state->context);
        return;
    }
    if (!m_state->dejaCharge) {
        then(EngineErrors::error(EngineError::notLoaded));
        return;
    }
    auto reloaded = [this, then = std::move(then)](ModelResult<void> outcome) {
        if (!outcome) {
            m_state->rechargementImpossible = true;
            then(outcome.error());
            return;
        }
        if (!m_state->context) {
            then(EngineErrors::error(EngineError::notLoaded));
            return;
        }
        m_state->rechargementImpossible = false;
        then(m_state->context);
    };
    if (m_state->loadTask) {
        toucher();
        // The empty token means a request cannot abandon the reload; its own cancellation is taken
        // up once the model is back.
        joinLoad(m_state->loadTask, std::move(reloaded), {});
    } else {
        startLoad(kModelID, {}, std::move(reloaded), {});
    }
}

// ---- requests ----

void MLXEngine::chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature,
                                ChunkFunction onChunk, Reply<ConstrainedResult> done)
{
    auto request = std::make_shared<Request>();
    request->kind = Request::Kind::constrained;
    for (const AIChatMessage& message : messages) {
        const ChatRole role = message.role == QLatin1String("system")      ? ChatRole::system
                              : message.role == QLatin1String("assistant") ? ChatRole::assistant
                                                                           : ChatRole::user;
        request->turns.push_back({role, contentText(message.content)});
    }
    request->maxTokens = maxTokens;
    request->temperature = temperature;
    request->onChunk = std::move(onChunk);
    // `finish` holds a plain pointer because the request owns it; a shared one would keep the
    // request alive for ever. Those who call it hold the request themselves.
    Request* raw = request.get();
    request->finish = [raw, done = std::move(done)](ModelResult<void> outcome) {
        if (!outcome) return done(outcome.error());
        // Moving the actions out is fine because `answered` keeps this from running twice.
        done(ConstrainedResult{trimmed(raw->text), std::move(raw->actions)});
    };
    post([this, request] { startRequest(request); });
}

void MLXEngine::complete(QString prompt, int maxTokens, float temperature, Reply<QString> done)
{
    complete(std::move(prompt), maxTokens, temperature, {}, {}, std::move(done));
}

void MLXEngine::complete(QString prompt, int maxTokens, float temperature, ChunkFunction onChunk,
                         std::stop_token cancel, Reply<QString> done)
{
    auto request = std::make_shared<Request>();
    request->kind = onChunk || cancel.stop_possible() ? Request::Kind::streamed : Request::Kind::plain;
    request->turns.push_back({ChatRole::user, contentText(prompt)});  // the prompt as one user turn
    request->maxTokens = maxTokens;
    request->temperature = temperature;
    request->onChunk = std::move(onChunk);
    request->cancel = std::move(cancel);
    Request* raw = request.get();
    request->finish = [raw, done = std::move(done)](ModelResult<void> outcome) {
        if (!outcome) return done(outcome.error());
        done(trimmed(raw->text));
    };
    post([this, request] { startRequest(request); });
}

// Counts the request as a use, gets the model, then generates on a new thread. Each step the
// caller can see, chunks and the final answer, goes back through the mailbox.
void MLXEngine::startRequest(std::shared_ptr<Request> request)
{
    toucher();
    contexteVivant([this, request](ContextResult live) {
        if (!live) {
            request->answered = true;
            request->finish(live.error());
            return;
        }
        if (request->cancel.stop_possible()) {
            // If the caller cancelled during a reload, this fires while being built, so the worker
            // starts with its stop already asked.
            request->forwardCancel = std::make_unique<std::stop_callback<std::function<void()>>>(
                request->cancel, std::function<void()>([source = request->stop] { source.request_stop(); }));
        }
        const std::uint64_t worker = m_state->nextId++;
        m_state->workers[worker].stop = request->stop;
        // The worker holds the context: an unload while it runs leaves its weights alone.
        m_state->workers[worker].thread = std::thread([this, request, context = *live, worker, mailbox = m_mailbox] {
            // Everything read from the model reaches the executor as events, in the order they happened.
            using Event = std::variant<std::string, ToolCall>;
            const auto deliver = [&](Event event) {
                mailbox->post([this, request, event = std::move(event)] {
                    if (request->answered) return;
                    // Checked per event, so a cancelled caller is answered at the next one without
                    // waiting for generation to end. This is a success carrying the text so far;
                    // events still queued are then ignored.
                    if (request->kind == Request::Kind::streamed && request->cancel.stop_requested()) {
                        request->answered = true;  // stop reading: the caller gets the text so far
                        request->finish({});
                        return;
                    }
                    if (const auto* chunk = std::get_if<std::string>(&event)) {
                        // Pushes back the unload while a long reply streams. Other kinds do not do
                        // this, so their model may be dropped from the state in mid-reply, while
                        // the worker's own reference keeps it usable.
                        if (request->kind == Request::Kind::streamed) m_state->derniereDemande = m_clock.steadyNow();
                        request->text += *chunk;
                        if (request->onChunk) request->onChunk(QString::fromStdString(*chunk));
                    } else {
                        const ToolCall& call = std::get<ToolCall>(event);
                        // A call that does not translate into an action is left out, and the reply
                        // continues.
                        if (auto action = OrvanelAITools::action(call.name, call.arguments))
                            request->actions.push_back(std::move(*action));
                    }
                });
            };

            const bool constrained = request->kind == Request::Kind::constrained;
            std::vector<PlainValue> tools;
            if (constrained) tools = OrvanelAITools::toolSpecs();
            const QwenChatTemplate::RenderedChat chat =
                QwenChatTemplate::renderWithContentRanges(request->turns, tools);
            // The ranges mark which parts of the rendered chat came from messages, so text that
            // looks like a template marker inside a message is encoded as ordinary text.
            const std::vector<TokenId> prompt = context->tokenizer->encode(chat.text, chat.contents);

            const SamplerSettings sampling{.temperature = request->temperature};
            std::unique_ptr<TokenChooser> chooser;
            if (constrained) {
                chooser = std::make_unique<ConstrainedChooser>(*context->masks, *context->tokenizer, sampling,
                                                               seedForRequest());
            } else {
                // The model's vocabulary is padded past the tokenizer's ids; those have no text and are never drawn.
                struct PlainChooser : TokenChooser {
                    PlainChooser(SamplerSettings settings, std::size_t size)
                        : sampler(settings, seedForRequest()), size(size)
                    {}
                    std::optional<std::int32_t> choose(std::span<const float> logits,
                                                       std::span<const std::int32_t> tokens) override
                    {
                        // With 1,000 logits and 950 ids, the last 50 are cut off. The minimum
                        // matters because taking more than a span holds is undefined.
                        return sampler.sample(logits.first(std::min(logits.size(), size)), tokens);
                    }
                    Sampler sampler;
                    std::size_t size;
                };
                chooser = std::make_unique<PlainChooser>(sampling, context->tokenizer->size());
            }
            // Declared after `chooser`, so it is destroyed first; it is built around a reference
            // to it.
            std::unique_ptr<TokenChooser> wrapped;
            if (context->chooserWrapper) wrapped = context->chooserWrapper(*chooser);
            TokenChooser& choosing = wrapped ? *wrapped : *chooser;

            StreamingDetokenizer detokenizer(*context->tokenizer);
            ToolCallStream stream;
            const auto read = [&](std::string bytes) {
                // A token may add no bytes, and skipping it keeps empty chunks from the caller.
                if (bytes.empty()) return;
                if (!constrained) return deliver(std::move(bytes));
                for (ToolCallStreamEvent& e : stream.push(bytes)) deliver(std::move(e));
            };
            const auto end =
                generateTokens(*context->model, prompt, choosing,
                               {.maxTokens = request->maxTokens, .stopTokenIds = context->stopTokenIds},
                               request->stop.get_token(), [&](std::int32_t id) { read(detokenizer.push(id)); });
            // The detokenizer is emptied first, as its last bytes must still pass through the
            // tool-call stream before that one is closed.
            read(detokenizer.finish());
            if (constrained)
                for (ToolCallStreamEvent& e : stream.finish()) deliver(std::move(e));
            ModelResult<void> outcome = end ? ModelResult<void>{} : ModelResult<void>{end.error()};
            // Posted after the events, so it runs after them and the answer holds the whole text.
            // On a failure the caller gets the error alone, even if text had been read.
            mailbox->post([this, request, outcome = std::move(outcome), worker] {
                request->forwardCancel.reset();
                if (!request->answered) {
                    request->answered = true;
                    request->finish(outcome);
                }
                finishWorker(worker);
            });
        });
    });
}

// ---- folders and trace ----

fs::path MLXEngine::ancienDossierDuModele(const fs::path& documents, const std::string& modelID)
{
    return documents / "huggingface" / "models" / modelID;
}

// Moves the former folder only if it exists and nothing stands at the new place, so weights
// already there are not replaced. Returns true only when the move was made.
bool MLXEngine::migrerLesPoids(const fs::path& depuis, const fs::path& vers)
{
    std::error_code ec;
    if (!fs::exists(depuis, ec) || fs::exists(vers, ec) || ec) return false;
    // A rename does not create missing parents, so they are made first.
    fs::create_directories(vers.parent_path(), ec);
    if (ec) return false;
    // A rename moves all or nothing; across file systems it fails and the model is fetched afresh, leaving the
    // former folder as it was.
    fs::rename(depuis, vers, ec);
    return !ec;
}

// Both figures are whole mebibytes, rounded down: 3,145,728 and 1,572,864 bytes are written as 3
// Mo → 1 Mo.
std::string MLXEngine::traceLine(std::string_view step, std::uint64_t avant, std::uint64_t maintenant)
{
    constexpr std::uint64_t kMiB = 1'048'576;
    return "MLX " + std::string(step) + " — " + std::to_string(avant / kMiB) + " Mo → " +
           std::to_string(maintenant / kMiB) + " Mo\n";
}

std::uint64_t MLXEngine::memoryInUse() const
{
    // After an unload, the weak reference still finds the model if a running reply holds it, so
    // its memory is counted until that ends. With no model left the reading is 0.
    const std::shared_ptr<MLXModelContext> context = m_state->context ? m_state->context : m_state->lastContext.lock();
    if (!context) return 0;
    const MemoryReading reading = context->memory();
    return reading.activeBytes + reading.cacheBytes;
}

// Takes the second reading itself, so a caller must measure `avant` before the step it traces.
// With tracing off, that second reading is skipped.
void MLXEngine::tracerLaMemoire(std::string_view step, std::uint64_t avant) const
{
    if (!m_trace) return;
    V5Trace::ajouter(m_folders.home / V5Trace::kNomDuFichier, traceLine(step, avant, memoryInUse()));
}
