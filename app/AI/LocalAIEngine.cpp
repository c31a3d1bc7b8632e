#include "LocalAIEngine.h"

#include "Paths/ProductPaths.h"
#include "XPC/AgentConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <cmath>

#include <sys/statvfs.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// ---- Machine and runtime

std::uint64_t SystemMachineFacts::physicalMemoryBytes() const
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::int64_t> SystemMachineFacts::availableDiskBytes() const
{
    struct statvfs info {};
    if (::statvfs(QDir::homePath().toLocal8Bit().constData(), &info) != 0) return std::nullopt;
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

// ---- Transcript

int AITranscriptModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_messages.size());
}

QVariant AITranscriptModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_messages.size()) return {};
    const AIMessage& message = m_messages[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdRole: return message.id;
    case RoleRole: return toString(message.role);
    case Qt::DisplayRole:
    case ContentRole: return message.content;
    case IsAlertRole: return message.isAlert;
    default: return {};
    }
}

QHash<int, QByteArray> AITranscriptModel::roleNames() const
{
    return {{IdRole, "id"}, {RoleRole, "role"}, {ContentRole, "content"}, {IsAlertRole, "isAlert"}};
}

void AITranscriptModel::reset(std::vector<AIMessage> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    endResetModel();
}

// ---- Engine

struct LocalAIEngine::Preparation {
    std::stop_source stop;
    bool isCancelled = false;  // main thread only
};

namespace {
// Runs `work` on the main thread later, when the engine still exists then.
void onMainThread(QPointer<LocalAIEngine> engine, std::function<void(LocalAIEngine&)> work)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [engine = std::move(engine), work = std::move(work)] {
            if (engine) work(*engine);
        },
        Qt::QueuedConnection);
}
}  // namespace

LocalAIEngine::Setup LocalAIEngine::Setup::forApplication()
{
    return Setup{
        .machine = std::make_shared<SystemMachineFacts>(),
        .runtime = std::make_shared<SharedModelRuntime>(MLXEngine::shared()),
        .openStore = [](const std::filesystem::path& path) { return AIStore::open(path, systemClock()); },
        .storePath = AIStore::defaultPath(),
        .productFolder = ProductPaths::dataFolder(),
        .clock = &systemClock(),
    };
}

AgentConnection* LocalAIEngine::connection() const { return m_connection.data(); }

std::filesystem::path LocalAIEngine::modelDirectory() { return ProductPaths::dataFolder() / "models"; }

LocalAIEngine::LocalAIEngine(Setup setup, QObject* parent) : AIEngine(parent), m_setup(std::move(setup))
{
    assert(m_setup.machine && m_setup.runtime && m_setup.openStore && m_setup.clock);
    if (AIStoreResult<std::unique_ptr<AIStore>> opened = m_setup.openStore(m_setup.storePath))
        m_store = std::move(*std::move(opened));
    else if (AIStoreResult<std::unique_ptr<AIStore>> inMemory = m_setup.openStore(AIStore::kMemoryPath))
        m_store = std::move(*std::move(inMemory));
    else
        m_store = AIStore::inert();
    m_storeIndisponible = m_store->estInerte();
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
    if (query == m_pendingAIQuery) return;
    m_pendingAIQuery = std::move(query);
    emit pendingAIQueryChanged();
}

void LocalAIEngine::setState(AIEngineState state)
{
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
    m_preparation->isCancelled = true;
    m_preparation->stop.request_stop();
}

void LocalAIEngine::setup(AgentConnection* connection)
{
    if (m_isSettingUp || m_storeIndisponible) return;
    m_isSettingUp = true;
    cancelPreparation();
    m_preparation.reset();
    setState({});
    m_connection = connection;

    // A folder that cannot be made is not an error here: the load says what follows from it.
    (void)ProductPaths::ensurePrivateFolder(m_setup.productFolder);
    (void)ProductPaths::ensurePrivateFolder(m_setup.productFolder / "models");

    const std::uint64_t memory = m_setup.machine->physicalMemoryBytes();
    if (memory < kLeastMemoryBytes) {
        setState(AIEngineState{.kind = AIEngineState::Kind::error,
                               .text = u"Ce Mac a "_s + QString::asprintf("%.0f", static_cast<double>(memory) / 1e9) +
                                       u" Go de mémoire ; le moteur de réponses en demande "_s +
                                       QString::asprintf("%.0f", static_cast<double>(kLeastMemoryBytes) / 1e9) +
                                       u" pour tourner sans peser sur le reste."_s});
        m_isSettingUp = false;
        return;
    }
    QPointer<LocalAIEngine> self(this);
    m_setup.runtime->facts([self](MLXEngineFacts facts) {
        onMainThread(self, [facts](LocalAIEngine& engine) { engine.checkSpaceThenPrepare(facts); });
    });
}

void LocalAIEngine::checkSpaceThenPrepare(MLXEngineFacts facts)
{
    // No disk query when the model is in memory, or was loaded in this run and did not fail to come back.
    const bool mayDownload = !facts.hasContext && !(facts.dejaCharge && !facts.rechargementImpossible);
    if (mayDownload) {
        const std::optional<std::int64_t> available = m_setup.machine->availableDiskBytes();
        if (available && *available < kLeastFreeBytes) {
            setState(AIEngineState{.kind = AIEngineState::Kind::insufficientSpace, .availableBytes = *available});
            m_isSettingUp = false;
            return;
        }
    }
    m_setupPreparation = startPreparation();
}

std::shared_ptr<LocalAIEngine::Preparation> LocalAIEngine::startPreparation()
{
    auto preparation = std::make_shared<Preparation>();
    m_preparation = preparation;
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
    if (preparation->isCancelled || m_state.kind == AIEngineState::Kind::paused) return;
    const double bytes = fraction * static_cast<double>(kExpectedModelBytes);
    setState(AIEngineState{.kind = AIEngineState::Kind::downloading,
                           .progress = fraction,
                           .downloadedBytes = std::isfinite(bytes) ? static_cast<std::int64_t>(bytes) : 0,
                           .totalBytes = kExpectedModelBytes});
}

void LocalAIEngine::prepared(const std::shared_ptr<Preparation>& preparation, const ModelResult<void>& outcome)
{
    if (preparation == m_setupPreparation) {
        m_setupPreparation.reset();
        m_isSettingUp = false;
    }
    if (preparation->isCancelled) return;  // the state stays as the canceller left it
    setDownloadStartDate(std::nullopt);
    if (!outcome) {
        setState(AIEngineState{.kind = AIEngineState::Kind::error,
                               .text = u"Chargement du modèle échoué : "_s +
                                       QString::fromStdString(outcome.error().message)});
        return;
    }
    setState(AIEngineState{.kind = AIEngineState::Kind::ready});
    if (!m_session) loadCurrentSessionThenPrune();
}

void LocalAIEngine::loadCurrentSessionThenPrune()
{
    m_store->fetchOrCreateCurrentSession(this, [this](AIStoreResult<AISession> session) {
        if (!session) {
            setState(AIEngineState{.kind = AIEngineState::Kind::error,
                                   .text = u"Base de données inaccessible : "_s + session.error().description()});
        } else {
            m_session = *session;
            emit currentSessionChanged();
            m_store->fetchMessages(m_session->id, this, [this](AIStoreResult<std::vector<AIMessage>> messages) {
                m_transcript.reset(messages ? *std::move(messages) : std::vector<AIMessage>{});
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
    if (m_state.kind != AIEngineState::Kind::downloading) return;
    setState(AIEngineState{.kind = AIEngineState::Kind::paused,
                           .downloadedBytes = m_state.downloadedBytes,
                           .totalBytes = m_state.totalBytes});
}

void LocalAIEngine::resumeDownload()
{
    cancelPreparation();
    startPreparation();
}
