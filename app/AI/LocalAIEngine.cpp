/*
 * Runs the assistant: gets the model loaded, keeps the current conversation, and turns a question
 * into a prompt, a streamed reply and the actions it asks for. setup() checks memory, then disk,
 * then starts a preparation whose outcome makes the state ready or error; sendMessage() and
 * queryOnce() reach the model only when it is ready. The runtime's callbacks are queued to the
 * main thread and dropped if the engine is gone by then. Lines written before the session arrives
 * wait in m_unsaved and are stored once it does.
 */
#include "LocalAIEngine.h"

#include "AI/AISurfaceRegistry.h"
#include "AI/ForensicNarration.h"
#include "AI/ModelFailureText.h"
#include "Defaults/Defaults.h"
#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"
#include "XPC/AgentConnection.h"
#include "SystemWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <cmath>
#include <utility>

#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// ---- Machine and runtime

std::uint64_t SystemMachineFacts::physicalMemoryBytes() const
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure. The zero returned then falls below the least memory, so setup()
    // stops with its memory error.
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::int64_t> SystemMachineFacts::availableDiskBytes() const
{
    struct statvfs info {};
    if (::statvfs(QDir::homePath().toLocal8Bit().constData(), &info) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. The product is
    // taken in 128 bits so it cannot wrap, then capped to fit the signed result.
    const unsigned __int128 bytes = static_cast<unsigned __int128>(info.f_bavail) * info.f_frsize;
    if (bytes > static_cast<unsigned __int128>(INT64_MAX)) return INT64_MAX;
    return static_cast<std::int64_t>(bytes);
}

void SharedModelRuntime::facts(std::function<void(MLXEngineFacts)> reply) { m_runtime.facts(std::move(reply)); }

void SharedModelRuntime::load(std::string modelID, std::function<void(double)> onProgress,
                              std::function<void(ModelResult<void>)> done, std::stop_token giveUp)
{
    m_runtime.load(std::move(modelID), std::move(onProgress), std::move(done), std::move(giveUp));
}

void SharedModelRuntime::chatConstrained(std::vector<AIChatMessage> messages, int maxTokens, float temperature,
                                         MLXEngine::ChunkFunction onChunk, MLXEngine::Reply<ConstrainedResult> done)
{
    m_runtime.chatConstrained(std::move(messages), maxTokens, temperature, std::move(onChunk), std::move(done));
}

void SharedModelRuntime::complete(QString prompt, int maxTokens, float temperature, MLXEngine::Reply<QString> done)
{
    m_runtime.complete(std::move(prompt), maxTokens, temperature, std::move(done));
}

// ---- Engine

struct LocalAIEngine::Preparation {
    // Its token is given to the runtime's load, so a stop requested here reaches a load already
    // under way.
    std::stop_source stop;
    bool isCancelled = false;  // main thread only
};

namespace {
// Runs `work` on the main thread later, when the engine still exists then.
void onMainThread(QPointer<LocalAIEngine> engine, std::function<void(LocalAIEngine&)> work)
{
    // Posted to the application object, which does not depend on the engine's lifetime. The
    // connection is queued even for a caller already on the main thread, so the work never runs
    // inside the runtime's own call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [engine = std::move(engine), work = std::move(work)] {
            if (engine) work(*engine);
        },
        Qt::QueuedConnection);
}
}  // namespace

LocalAIEngine::Setup LocalAIEngine::Setup::forApplication(const Defaults* defaults)
{
    // The clock and the defaults are plain pointers the engine does not own, so they must outlive
    // it. The defaults may be null, which reads as expert mode off; the other parts asserted in
    // the constructor may not.
    return Setup{
        .machine = std::make_shared<SystemMachineFacts>(),
        .runtime = std::make_shared<SharedModelRuntime>(MLXEngine::shared()),
        .openStore = [](const std::filesystem::path& path) { return AIStore::open(path, systemClock()); },
        .storePath = AIStore::defaultPath(),
        .productFolder = ProductPaths::dataFolder(),
        .clock = &systemClock(),
        .defaults = defaults,
    };
}

AgentConnection* LocalAIEngine::connection() const { return m_connection.data(); }

std::filesystem::path LocalAIEngine::modelDirectory() { return ProductPaths::dataFolder() / "models"; }

LocalAIEngine::LocalAIEngine(Setup setup, QObject* parent) : AIEngine(parent), m_setup(std::move(setup))
{
    assert(m_setup.machine && m_setup.runtime && m_setup.openStore && m_setup.clock);
    // Three attempts, each used only when the one before fails: the store at its path, one at
    // kMemoryPath, then the inert one. The rest of the class can thus use m_store without testing
    // it.
    if (AIStoreResult<std::unique_ptr<AIStore>> opened = m_setup.openStore(m_setup.storePath))
        m_store = std::move(*std::move(opened));
    else if (AIStoreResult<std::unique_ptr<AIStore>> inMemory = m_setup.openStore(AIStore::kMemoryPath))
        m_store = std::move(*std::move(inMemory));
    else
        m_store = AIStore::inert();
    m_storeIndisponible = m_store->estInerte();
    // Written straight to the member, since nothing can be connected to a signal of an object
    // still under construction. setup() refuses to run in this case, so the error stays.
    if (m_storeIndisponible)
        m_state =
            AIEngineState{.kind = AIEngineState::Kind::error, .text = QString::fromUtf16(kStorageUnavailableText)};
}

LocalAIEngine::~LocalAIEngine()
{
    // The runtime stops a download nobody waits for any more.
    if (m_preparation) m_preparation->stop.request_stop();
}

void LocalAIEngine::setPendingAIQuery(std::optional<QString> query)
{
    // Setting the same question twice emits nothing: it must be cleared in between for a repeat to
    // be noticed.
    if (query == m_pendingAIQuery) return;
    m_pendingAIQuery = std::move(query);
    emit pendingAIQueryChanged();
}

void LocalAIEngine::setState(AIEngineState state)
{
    // An equal state is dropped silently, so listeners hear only real changes. The setters below
    // follow the same rule.
    if (state == m_state) return;
    m_state = std::move(state);
    emit stateChanged();
}

void LocalAIEngine::setDownloadStartDate(std::optional<Date> date)
{
    if (date == m_downloadStartDate) return;
    m_downloadStartDate = date;
    emit downloadStartDateChanged();
}

void LocalAIEngine::setStreaming(bool isStreaming)
{
    if (isStreaming == m_isStreaming) return;
    m_isStreaming = isStreaming;
    emit isStreamingChanged();
}

void LocalAIEngine::cancelPreparation()
{
    if (!m_preparation) return;
    // The stop request alone is not enough: progress or an outcome may already be queued for the
    // main thread, and this flag makes their handlers leave the state alone.
    m_preparation->isCancelled = true;
    m_preparation->stop.request_stop();
}

void LocalAIEngine::setup(AgentConnection* connection)
{
    // The flag stays up from here until the load reports its outcome or a check fails, so a second
    // call meanwhile does nothing, not even take the new connection.
    if (m_isSettingUp || m_storeIndisponible) return;
    m_isSettingUp = true;
    // A preparation begun by resumeDownload() does not raise the flag above, so one may still be
    // running here.
    cancelPreparation();
    m_preparation.reset();
    setState({});
    m_connection = connection;

    // A folder that cannot be made is not an error here: the load says what follows from it.
    (void)ProductPaths::ensurePrivateFolder(m_setup.productFolder);
    (void)ProductPaths::ensurePrivateFolder(m_setup.productFolder / "models");

    const std::uint64_t memory = m_setup.machine->physicalMemoryBytes();
    if (memory < kLeastMemoryBytes) {
        // Both amounts are decimal gigabytes without a fraction: 4100000000 bytes show as 4.
        setState(AIEngineState{.kind = AIEngineState::Kind::error,
                               .text = u"Cet ordinateur a "_s +
                                       QString::asprintf("%.0f", static_cast<double>(memory) / 1e9) +
                                       u" Go de mémoire ; le moteur de réponses en demande "_s +
                                       QString::asprintf("%.0f", static_cast<double>(kLeastMemoryBytes) / 1e9) +
                                       u" pour tourner sans peser sur le reste."_s});
        // No preparation will follow to lower the flag, so each early exit does it; otherwise
        // retry() would be ignored.
        m_isSettingUp = false;
        return;
    }
    QPointer<LocalAIEngine> self(this);
    m_setup.runtime->facts([self](MLXEngineFacts facts) {
        // The reply continues the setup from a queued call, so checkSpaceThenPrepare() runs after
        // setup() has returned.
        onMainThread(self, [facts](LocalAIEngine& engine) { engine.checkSpaceThenPrepare(facts); });
    });
}

void LocalAIEngine::retry() { setup(m_connection.data()); }

void LocalAIEngine::checkSpaceThenPrepare(MLXEngineFacts facts)
{
    // No disk query when the model is in memory, or was loaded in this run and did not fail to come back.
    const bool mayDownload = !facts.hasContext && !(facts.dejaCharge && !facts.rechargementImpossible);
    if (mayDownload) {
        const std::optional<std::int64_t> available = m_setup.machine->availableDiskBytes();
        // Free space that could not be read does not block the load; only a known shortage does.
        if (available && *available < kLeastFreeBytes) {
            setState(AIEngineState{.kind = AIEngineState::Kind::insufficientSpace, .availableBytes = *available});
            m_isSettingUp = false;
            return;
        }
    }
    // Remembered so that prepared() can tell which outcome ends the setup. The load's callbacks
    // are queued, so this assignment is done before any of them runs.
    m_setupPreparation = startPreparation();
}

std::shared_ptr<LocalAIEngine::Preparation> LocalAIEngine::startPreparation()
{
    // Shared with the load's callbacks: one that arrives after a newer preparation took the
    // member's place still finds its own cancelled flag.
    auto preparation = std::make_shared<Preparation>();
    m_preparation = preparation;
    // Set before the load starts, so the first progress report updates this state and is not
    // overwritten by it.
    setState(AIEngineState{.kind = AIEngineState::Kind::downloading, .totalBytes = kExpectedModelBytes});
    setDownloadStartDate(m_setup.clock->wallNow());

    const QPointer<LocalAIEngine> self(this);
    m_setup.runtime->load(
        MLXEngine::kModelID,
        [self, preparation](double fraction) {
            onMainThread(self,
                         [preparation, fraction](LocalAIEngine& engine) { engine.progressed(preparation, fraction); });
        },
        [self, preparation](ModelResult<void> outcome) {
            onMainThread(self, [preparation, outcome = std::move(outcome)](LocalAIEngine& engine) {
                engine.prepared(preparation, outcome);
            });
        },
        preparation->stop.get_token());
    return preparation;
}

void LocalAIEngine::progressed(const std::shared_ptr<Preparation>& preparation, double fraction)
{
    // A report queued just before a suspension arrives after it, and would turn the paused state
    // back into a download.
    if (preparation->isCancelled || m_state.kind == AIEngineState::Kind::paused) return;
    // The byte count is an estimate, the fraction times the expected size: 0.25 shows a quarter of
    // kExpectedModelBytes. A fraction that is not finite shows zero, as casting it would be
    // undefined.
    const double bytes = fraction * static_cast<double>(kExpectedModelBytes);
    setState(AIEngineState{.kind = AIEngineState::Kind::downloading,
                           .progress = fraction,
                           .downloadedBytes = std::isfinite(bytes) ? static_cast<std::int64_t>(bytes) : 0,
                           .totalBytes = kExpectedModelBytes});
}

void LocalAIEngine::prepared(const std::shared_ptr<Preparation>& preparation, const ModelResult<void>& outcome)
{
    // Comes before the cancellation test, because a cancelled setup must lower the flag too, or
    // setup() would go on being refused. The comparison keeps the outcome of a resumed download
    // from ending a setup it does not belong to.
    if (preparation == m_setupPreparation) {
        m_setupPreparation.reset();
        m_isSettingUp = false;
    }
    if (preparation->isCancelled) return;  // the state stays as the canceller left it
    setDownloadStartDate(std::nullopt);
    if (!outcome) {
        OrvanelLog::app("ai").error("model load: " + outcome.error().message);
        // The attempt number counts failures in a row: 1 for the first, 2 if the retry fails too,
        // and back to 0 after a success.
        setState(AIEngineState{.kind = AIEngineState::Kind::error,
                               .text = ModelFailureText::loadFailed(outcome.error()),
                               .failedAt = m_setup.clock->wallNow(),
                               .attempt = ++m_failedAttempts});
        return;
    }
    m_failedAttempts = 0;
    setState(AIEngineState{.kind = AIEngineState::Kind::ready});
    // A model loaded again later finds the session in place, so the conversation on screen is not
    // read anew.
    if (!m_session) loadCurrentSessionThenPrune();
}

void LocalAIEngine::loadCurrentSessionThenPrune()
{
    m_store->fetchOrCreateCurrentSession(this, [this](AIStoreResult<AISession> session) {
        // Without a session the state leaves ready although the model is loaded, since
        // sendMessage() has nowhere to put a conversation.
        if (!session) {
            setState(AIEngineState{.kind = AIEngineState::Kind::error,
                                   .text = u"Base de données inaccessible : "_s + session.error().description()});
        } else {
            // The session shows with its lines: a line added before they arrive would be wiped by them.
            m_store->fetchMessages(session->id, this,
                                   [this, loaded = *session](AIStoreResult<std::vector<AIMessage>> messages) {
                                       // The order matters: reset() replaces the whole transcript,
                                       // and keepUnsavedLines() needs the session's identifier to
                                       // add the waiting lines after it. Messages that cannot be
                                       // read leave an empty transcript, but the session still
                                       // opens.
                                       m_transcript.reset(messages ? *std::move(messages) : std::vector<AIMessage>{});
                                       m_session = loaded;
                                       keepUnsavedLines();
                                       emit currentSessionChanged();
                                   });
        }
        // Once per engine: only the first readiness gets here.
        m_store->pruneOlderThan(kPruneDays, this, {});
    });
}

void LocalAIEngine::suspendDownload()
{
    cancelPreparation();
    setDownloadStartDate(std::nullopt);
    // Only a running download turns into a pause; ready, error and the other states stay as they
    // are.
    if (m_state.kind != AIEngineState::Kind::downloading) return;
    // The byte counts are carried over so the paused state still tells how far the download got.
    setState(AIEngineState{.kind = AIEngineState::Kind::paused,
                           .downloadedBytes = m_state.downloadedBytes,
                           .totalBytes = m_state.totalBytes});
}

void LocalAIEngine::resumeDownload()
{
    // The earlier load is cancelled first so that two loads never report into the same state. The
    // new one is not recorded as the setup's, so its outcome leaves m_isSettingUp alone.
    cancelPreparation();
    startPreparation();
}

// ---- Conversation pipeline

QString LocalAIEngine::moduleLabel(const QString& module)
{
    // Labels carry their article because they follow a verb: "storage" gives "→ J'ouvre le
    // Stockage.". A module not listed is shown under its own key.
    static const std::vector<std::pair<QString, QString>> labels{
        {u"overview"_s, u"l'Aperçu"_s},
        {u"storage"_s, u"le Stockage"_s},
        {u"processes"_s, u"les Processus"_s},
        {u"network"_s, u"le Réseau"_s},
        {u"statistics"_s, u"les Statistiques"_s},
        {u"security"_s, u"la Sécurité"_s},
        {u"applications"_s, u"les Applications"_s},
        {u"account"_s, u"le Compte"_s},
        {u"settings"_s, u"les Réglages"_s},
    };
    for (const auto& [key, label] : labels)
        if (key == module) return label;
    return module;
}

QString LocalAIEngine::actionFeedback(const AIAction& action, AIAddress address)
{
    // Added to cleaning and revealing only; the address picks the familiar or the formal form of
    // the verb.
    const QString confirm =
        address == AIAddress::familiar ? u" — confirme dans la fenêtre."_s : u" — confirmez dans la fenêtre."_s;
    switch (action.kind) {
    case AIAction::Kind::navigate: return u"→ J'ouvre "_s + moduleLabel(action.text) + u"."_s;
    case AIAction::Kind::clean: return u"Nettoyage « "_s + action.text + u" »"_s + confirm;
    case AIAction::Kind::kill: return u"Fermeture de « "_s + action.text + u" » — je vérifie les processus…"_s;
    case AIAction::Kind::reveal:
        return u"Je révèle « "_s + action.text + u" » dans "_s + SystemWords::fileManager() + confirm;
    }
    return {};
}

std::optional<SystemMetrics> LocalAIEngine::latestMetrics() const
{
    if (const AgentConnection* agent = m_connection.data()) return agent->metrics();
    return std::nullopt;
}

void LocalAIEngine::fetchForensicSummary(const ForensicWindow& window, AgentConnection* connection,
                                         std::function<void(std::optional<ForensicSummary>)> done)
{
    // Without a connection, done runs before this method returns, so a caller must be ready for
    // its answer at once.
    if (!connection) {
        done(std::nullopt);
        return;
    }
    connection->fetchForensicSummary(window, this, std::move(done));
}

bool LocalAIEngine::expertMode() const
{
    // Missing defaults and a key never set both read as off.
    return m_setup.defaults && m_setup.defaults->boolValue(kExpertModeKey).value_or(false);
}

AIMessage LocalAIEngine::line(AIRole role, const QString& content) const
{
    return AIMessage{.id = newAIIdentifier(),
                     .sessionID = m_session ? m_session->id : QString(),
                     .role = role,
                     .content = content,
                     .createdAt = m_setup.clock->wallNow()};
}

bool LocalAIEngine::titleSessionFrom(const QString& text)
{
    // A title is given once and never replaced. The result tells the caller whether there is a new
    // title to save, as this method only changes the copy in memory.
    if (!m_session || m_session->title) return false;
    m_session->setTitle(text);
    emit currentSessionChanged();
    return true;
}

void LocalAIEngine::appendUserMessage(const QString& text)
{
    const AIMessage message = line(AIRole::user, text);
    m_transcript.append(message);
    // The line is already on screen; only its storage waits for the session.
    if (!m_session) {
        m_unsaved.push_back(message);
        return;
    }
    m_store->insertMessage(message, this, {});
    if (titleSessionFrom(text)) m_store->updateSessionTitle(m_session->id, *m_session->title, this, {});
}

void LocalAIEngine::appendAssistantNote(const QString& text)
{
    const AIMessage message = line(AIRole::assistant, text);
    m_transcript.append(message);
    if (!m_session) {
        m_unsaved.push_back(message);
        return;
    }
    m_store->insertMessage(message, this, {});
}

void LocalAIEngine::keepUnsavedLines()
{
    // After the day's lines, in the order they were written; the first question titles an untitled session.
    std::vector<AIMessage> unsaved = std::exchange(m_unsaved, {});
    // The waiting list was emptied by the exchange above, so a line is stored once. Lines are
    // appended again here because the reset just before removed them from the transcript.
    for (AIMessage& message : unsaved) {
        message.sessionID = m_session->id;
        m_transcript.append(message);
        m_store->insertMessage(message, this, {});
        if (message.role == AIRole::user && titleSessionFrom(message.content))
            m_store->updateSessionTitle(m_session->id, *m_session->title, this, {});
    }
}

// What one question carries through its chain of callbacks, which share it: each step runs after
// the previous function has returned, so nothing can stay in local variables.
struct LocalAIEngine::Turn {
    QString question;
    AISession session;
    AIAddress address = AIAddress::formal;  // the asking window's, for the engine's own reply
    QString placeholderID;
    // The figures chosen when the prompt was built, kept so the final reply cites those and not
    // newer ones.
    std::vector<CitedMetric> citations;
};

void LocalAIEngine::sendMessage(const QString& question)
{
    if (m_state.kind != AIEngineState::Kind::ready || !m_session || m_isStreaming) return;
    // Raised before the first store call, so a second question sent during the write is refused.
    // finishReply() lowers it.
    setStreaming(true);
    const AIMessage userLine = line(AIRole::user, question);
    auto turn = std::make_shared<Turn>(Turn{.question = question, .session = *m_session, .address = address()});
    // Each step waits for the store; a failed write is not the user's concern, the line still shows.
    m_store->insertMessage(userLine, this, [this, turn, userLine](AIStoreResult<AIStoreDone>) {
        // Must come before generate(), which builds the model's messages from the transcript. It
        // runs whether or not the write succeeded.
        m_transcript.append(userLine);
        if (!titleSessionFrom(turn->question)) {
            generate(turn);
            return;
        }
        m_store->updateSessionTitle(m_session->id, *m_session->title, this,
                                    [this, turn](AIStoreResult<AIStoreDone>) { generate(turn); });
    });
}

void LocalAIEngine::generate(const std::shared_ptr<Turn>& turn)
{
    // Copied again because the title may have been set since the turn was made.
    if (m_session) turn->session = *m_session;
    const Date since =
        Date(m_setup.clock->wallNow().secondsSinceReference() - static_cast<double>(kRecentAlertSeconds));
    m_store->fetchRecentAlerts(since, this, [this, turn](AIStoreResult<std::vector<AIMessage>> fetched) {
        // Alerts that cannot be read count as none; the question is answered all the same.
        const std::vector<AIMessage> alerts = fetched ? *std::move(fetched) : std::vector<AIMessage>{};
        const std::vector<CitedMetric> pageContext =
            m_surfaceRegistry ? m_surfaceRegistry->contextSummary() : std::vector<CitedMetric>{};
        const std::optional<SystemMetrics> metrics = latestMetrics();
        // Figures of the page on view come first; the general ones are cited only when the page
        // gives none.
        turn->citations = !pageContext.empty() ? pageContext : m_contextBuilder.citedMetrics(metrics);
        const std::vector<RunningApp> apps =
            m_runningAppsProvider ? m_runningAppsProvider() : std::vector<RunningApp>{};
        const QString systemPrompt =
            m_contextBuilder.buildSystemPrompt(metrics, alerts, apps, expertMode(), pageContext);
        // Built before the placeholder is appended, so the model is not sent an empty assistant
        // line after the question.
        std::vector<AIChatMessage> chat = m_contextBuilder.buildMessages(systemPrompt, m_transcript.messages());

        AIMessage placeholder = line(AIRole::assistant, {});
        // Taken from the turn, so the placeholder and the final reply belong to the session the
        // question was asked in.
        placeholder.sessionID = turn->session.id;
        turn->placeholderID = placeholder.id;
        m_transcript.append(placeholder);

        // Chunks and the outcome are queued in the order the runtime gives them, so the final reply lands last.
        const QPointer<LocalAIEngine> self(this);
        const QString placeholderID = turn->placeholderID;
        m_setup.runtime->chatConstrained(
            std::move(chat), kChatMaxTokens, kChatTemperature,
            [self, placeholderID](const QString& chunk) {
                onMainThread(self, [chunk, placeholderID](LocalAIEngine& engine) {
                    engine.appendStreamedChunk(chunk, placeholderID);
                });
            },
            [self, turn](ModelResult<ConstrainedResult> outcome) {
                onMainThread(self, [turn, outcome = std::move(outcome)](LocalAIEngine& engine) {
                    engine.finishReply(turn, outcome);
                });
            });
    });
}

void LocalAIEngine::appendStreamedChunk(const QString& chunk, const QString& placeholderID)
{
    const AIMessage* current = m_transcript.find(placeholderID);
    // A chunk whose line has left the transcript is dropped.
    if (!current) return;
    AIMessage grown = *current;
    grown.content += chunk;
    grown.createdAt = m_setup.clock->wallNow();
    // Citations stay off while text is arriving; finishReply() sets them with the complete reply.
    grown.citations.clear();
    m_transcript.replace(grown);
}

void LocalAIEngine::finishReply(const std::shared_ptr<Turn>& turn, const ModelResult<ConstrainedResult>& outcome)
{
    const bool succeeded = static_cast<bool>(outcome);
    const QString replyText = succeeded ? outcome->text : QString::fromUtf16(kGenerationErrorText);
    const std::vector<AIAction> toolActions = succeeded ? outcome->actions : std::vector<AIAction>{};
    const AIActionDispatcher::ParsedReply parsed = AIActionDispatcher::parseActions(replyText);
    // Actions returned by the runtime win over those written in the text; the two lists are never
    // merged, so one request is not carried out twice. The text shown is the cleaned one in both
    // cases.
    const std::vector<AIAction> actions = !toolActions.empty() ? toolActions : parsed.actions;

    QString display = parsed.cleanText;
    // A reply made only of actions would show nothing, so each action is put into words:
    // navigation to "network" shows "→ J'ouvre le Réseau.". With neither text nor action, a fixed
    // sentence stands in.
    if (display.isEmpty() && !actions.empty()) {
        QStringList lines;
        for (const AIAction& action : actions) lines << actionFeedback(action, turn->address);
        display = lines.join(u'\n');
    } else if (display.isEmpty()) {
        display = QString::fromUtf16(turn->address == AIAddress::familiar ? kEmptyReplyTextFamiliar : kEmptyReplyText);
    }
    // Keeps the placeholder's identifier, so replace() puts the final text where the streamed text
    // was instead of adding a line.
    const AIMessage reply{.id = turn->placeholderID,
                          .sessionID = turn->session.id,
                          .role = AIRole::assistant,
                          .content = display,
                          .createdAt = m_setup.clock->wallNow(),
                          .citations = turn->citations};
    m_transcript.replace(reply);

    // Runs the actions, then lets the next question in. Both exits below must reach it, or
    // sendMessage() would refuse everything afterwards.
    const auto handOver = [this, actions] {
        if (const auto& handler = m_dispatcher.onResolvedAction())
            for (const AIAction& action : actions) handler(action);
        setStreaming(false);
    };
    // The error text is shown but not stored, so it does not come back when the session is next
    // read.
    if (!succeeded) {
        handOver();
        return;
    }
    // The actions wait for the write to finish, whatever its result.
    m_store->insertMessage(reply, this, [handOver](AIStoreResult<AIStoreDone>) { handOver(); });
}

void LocalAIEngine::queryOnce(const QString& prompt, const std::vector<CitedMetric>& context,
                              std::function<void(std::optional<QString>)> done)
{
    // A single question outside the conversation: neither the transcript nor the streaming flag is
    // touched here. If the model is not ready, the caller gets nullopt at once.
    if (m_state.kind != AIEngineState::Kind::ready) {
        done(std::nullopt);
        return;
    }
    const QString preamble =
        m_contextBuilder.explainPreamble(context, m_contextBuilder.citedMetrics(latestMetrics()), expertMode());
    const QString fullPrompt = preamble.isEmpty() ? prompt : preamble + u"\n\n"_s + prompt;
    const QPointer<LocalAIEngine> self(this);
    m_setup.runtime->complete(fullPrompt, kQueryMaxTokens, kQueryTemperature,
                              [self, done = std::move(done)](ModelResult<QString> answer) {
                                  // When the engine is gone, done is not called at all, so it may
                                  // capture the engine, as runForensic() does.
                                  onMainThread(self, [done, answer = std::move(answer)](LocalAIEngine&) {
                                      // An empty answer is reported like a failure, so callers
                                      // have one case to handle.
                                      if (answer && !answer->isEmpty())
                                          done(*answer);
                                      else
                                          done(std::nullopt);
                                  });
                              });
}

void LocalAIEngine::runForensic(const ForensicWindow& window, AgentConnection* connection)
{
    fetchForensicSummary(window, connection, [this](std::optional<ForensicSummary> summary) {
        // A summary without samples has nothing to narrate, so it gets the same note as a missing
        // one and the model is not asked.
        if (!summary || summary->sampleCount <= 0) {
            appendAssistantNote(QString::fromUtf16(kNoMeasurementText));
            return;
        }
        queryOnce(ForensicNarration::prompt(*summary), {},
                  [this, summary = *summary](std::optional<QString> narration) {
                      // The summary was copied into this callback because the model answers after
                      // the outer one has returned. A model that is not ready or fails still
                      // leaves a note, the fixed sentence.
                      appendAssistantNote(narration ? *narration : ForensicNarration::fallback(summary));
                  });
    });
}
