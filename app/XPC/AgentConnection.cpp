/*
 * Polls the agent over one link, holds the latest metrics and score, and pushes readings and
 * settings back. The keeper's signals start and stop the poll timer, and each tick runs refresh: a
 * chain of callbacks that fetches metrics, then the score, pushes settings, samples processes when
 * due and ends with the notifier. The queries at the end stand outside that chain but share its
 * request helper, which turns a failed call into a fallback value. A lost link or a run of missed
 * metrics clears the held measures through perimer, so old numbers do not linger.
 */
#include "AgentConnection.h"

#include "AgentLinkKeeper.h"
#include "Alerts/V5AlertDelivery.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Ipc/AgentEndpoint.h"
#include "Json/Json.h"
#include "OrvanelLog.h"
#include "XPC/V5ScoreTenu.h"
#include "RunningProcesses/ProcessScanner.h"
#include "Sensors/ThermalReader.h"
#include "System/PlatformFacts.h"
#include "XPCCall.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <unordered_set>

namespace {
const Logger& journal()
{
    static const Logger log = OrvanelLog::app("xpc");
    return log;
}

// An answer that is absent or does not decode as the expected type gives the fallback at once.
template <class T> T decodedOr(const std::optional<std::string>& bytes, T fallback)
{
    if (!bytes) return fallback;
    auto decoded = StrictJson::decode<T>(*bytes);
    return decoded ? std::move(*decoded) : std::move(fallback);
}

// Missing bytes and bytes that do not decode both give an absent value. fetchMetrics therefore
// counts an unreadable answer as a silence too.
template <class T> std::optional<T> decodedOrAbsent(const std::optional<std::string>& bytes)
{
    if (!bytes) return std::nullopt;
    return StrictJson::decode<T>(*bytes);
}

// Compares plain text, not path components: the prefix /opt also matches /optional/x, so a rule
// meant for one folder needs its trailing slash. An empty list matches nothing.
bool startsWithAny(const std::string& path, const std::vector<std::string>& prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return path.starts_with(p); });
}
}  // namespace

// Only the uid floor is looked up on the system; the path lists keep the defaults of the type.
ProcessSampleRules ProcessSampleRules::forThisSystem(const SystemRoots& roots)
{
    ProcessSampleRules rules;
    rules.uidFloor = PlatformFacts::firstPersonUid(roots);
    return rules;
}

AgentConnection::AgentConnection(Defaults& defaults, const Clock& clock, Options options, QObject* parent)
    : AgentConnection(defaults, clock, std::move(options), std::make_unique<ThermalReader>(),
                      std::make_shared<ProcessScanner>(), parent)
{}

// Members are initialised in declaration order and m_processRules reads m_options, so m_options
// has to stay declared before it. The signals are wired here, before connect() asks the keeper for
// a link, so the first opened is not missed.
AgentConnection::AgentConnection(Defaults& defaults, const Clock& clock, Options options,
                                 std::unique_ptr<ThermalReader> thermalReader,
                                 std::shared_ptr<ProcessScanner> processScanner, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_clock(clock), m_options(std::move(options)),
      m_processRules(m_options.processRules.value_or(ProcessSampleRules::forThisSystem(SystemRoots{}))),
      m_ioThread(std::make_unique<QThread>()), m_thermalReader(std::move(thermalReader)),
      m_processScanner(std::move(processScanner))
{
    m_ioThread->setObjectName(QStringLiteral("agent-link"));
    m_ioThread->start();
    const std::filesystem::path socket =
        m_options.socketPath.empty() ? AgentEndpoint::socketPath() : m_options.socketPath;
    m_keeper = std::make_unique<AgentLinkKeeper>(socket, m_ioThread.get(), m_options.reconnectDelay);
    QObject::connect(m_keeper.get(), &AgentLinkKeeper::opened, this, &AgentConnection::opened);
    QObject::connect(m_keeper.get(), &AgentLinkKeeper::invalidated, this, &AgentConnection::handleDisconnect);
    QObject::connect(m_keeper.get(), &AgentLinkKeeper::interrupted, this, &AgentConnection::reprendreApresInterruption);

    // The timer is only configured here; opened() starts it.
    m_pollTimer.setInterval(m_options.pollInterval);
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_pollTimer, &QTimer::timeout, this, &AgentConnection::refresh);
}

// The order matters. The timer stops first so that no refresh reaches a keeper that is gone, the
// keeper goes while its I/O thread still runs, and only then is that thread's loop ended and
// waited for. A QThread must not be destroyed while it is running.
AgentConnection::~AgentConnection()
{
    m_pollTimer.stop();
    m_keeper.reset();  // ends the link and its pending requests first
    m_ioThread->quit();
    m_ioThread->wait();  // only at shutdown: the I/O thread holds no work of ours any more
}

void AgentConnection::connect() { m_keeper->connect(); }

// Tells only that a link exists; m_isConnected turns true later, once metrics or a score have been
// decoded.
bool AgentConnection::holdsConnection() const { return m_keeper->link() != nullptr; }

XPCBox AgentConnection::box() const { return XPCBox{m_keeper->link()}; }

void AgentConnection::opened()
{
    // The agent keeps pushed settings in memory only: a new connection pushes both again.
    m_lastSentRetention = 0;
    // An absent value equals no set of thresholds, just as the retention of 0 above is none of 7,
    // 30 or 90, so the next refresh finds both changed and sends them.
    m_lastSentThresholds.reset();
    m_pollTimer.start();
    // The timer's first tick is a whole interval away; this queued call makes the first poll at
    // the next turn of the event loop.
    QMetaObject::invokeMethod(this, &AgentConnection::refresh, Qt::QueuedConnection);
}

// The measures are cleared first, so a slot on isConnectedChanged already finds them gone. The
// forced call notifies even when no answer had ever arrived; after a working connection the signal
// comes twice, once from perimer and once from here.
void AgentConnection::handleDisconnect()
{
    perimer();
    setConnected(false, true);
    m_pollTimer.stop();
}

// Treated like a lost link: the measures go and polling rests until opened() starts the timer
// again.
void AgentConnection::reprendreApresInterruption()
{
    perimer();
    setConnected(false, true);
    m_pollTimer.stop();
}

// With notifyAlways the signal repeats without a change of state. Decoded metrics and scores use
// it, so slots on isConnectedChanged run on every good poll and should stay cheap.
void AgentConnection::setConnected(bool connected, bool notifyAlways)
{
    if (connected == m_isConnected && !notifyAlways) return;
    m_isConnected = connected;
    emit isConnectedChanged();
}

// The steps call their continuation on success and failure alike, so a failed fetch does not keep
// the later steps from running. The chain is asynchronous: when answers are slow, the next tick
// can start a second chain beside this one.
void AgentConnection::refresh()
{
    reportTemperatureToDaemon();
    // The callbacks can outlive this object, so they hold a QPointer and test it before use.
    const QPointer<AgentConnection> self(this);
    fetchMetrics([self] {
        if (!self) return;
        self->fetchScore([self] {
            if (!self) return;
            self->reportRetentionToDaemon();
            self->reportAlertThresholdsToDaemon();
            // Held in a closure because it runs either at once or after the process sample; in
            // both cases refreshFinished comes last.
            const auto notifierTurn = [self] {
                if (!self) return;
                if (!self->m_alertNotifier) {
                    emit self->refreshFinished();
                    return;
                }
                self->m_alertNotifier->tick(*self, self->m_clock.wallNow(), [self] {
                    if (self) emit self->refreshFinished();
                });
            };
            // The first sample is due at once, later ones 30 s after the last that counted: with
            // that one at 100, a poll at 129 skips and a poll at 130 samples.
            const Date now = self->m_clock.wallNow();
            const auto& last = self->m_dernierReleveDesGourmands;
            if (!self->m_releveEnCours &&
                (!last || now.secondsSinceReference() - last->secondsSinceReference() >= 30)) {
                self->reportTopProcessesToDaemon(notifierTurn);
            } else {
                notifierTurn();
            }
        });
    });
}

// Having no link is not counted as a silence; only a request that was made and brought no usable
// answer is.
void AgentConnection::fetchMetrics(std::function<void()> then)
{
    if (!holdsConnection()) return then();
    request<std::optional<SystemMetrics>>(
        std::nullopt, m_options.livePollTimeout,
        [](OrvanelAgentProtocol& proxy, std::function<void(std::optional<SystemMetrics>)> reply) {
            proxy.currentMetricsWithReply(
                [reply](std::optional<std::string> bytes) { reply(decodedOrAbsent<SystemMetrics>(bytes)); });
        },
        this,
        [this, then](std::optional<SystemMetrics> sample) {
            if (!sample) {
                noterUnSilence();
            } else {
                // The metrics are stored and announced before the connection state, so a slot on
                // isConnectedChanged already reads the new values.
                m_metrics = std::move(sample);
                emit metricsChanged();
                noterUneReponse();
                setConnected(true, true);
            }
            then();
        });
}

// A missing score changes nothing: the held one stays until perimer drops it, and silences are
// counted on metrics alone. After perimer, tenir is handed no previous score.
void AgentConnection::fetchScore(std::function<void()> then)
{
    if (!holdsConnection()) return then();
    request<std::optional<HealthScore>>(
        std::nullopt, m_options.livePollTimeout,
        [](OrvanelAgentProtocol& proxy, std::function<void(std::optional<HealthScore>)> reply) {
            proxy.healthScoreWithReply(
                [reply](std::optional<std::string> bytes) { reply(decodedOrAbsent<HealthScore>(bytes)); });
        },
        this,
        [this, then](std::optional<HealthScore> score) {
            if (score) {
                // Every surface reads this one score, held in its band as the overview's verdict is.
                m_score = V5ScoreTenu::tenir(score, m_score);
                emit scoreChanged();
                setConnected(true, true);
            }
            then();
        });
}

// Logs only when a run of silences ends, so ordinary polls add nothing to the journal.
void AgentConnection::noterUneReponse()
{
    if (m_echecsDeSuite > 0)
        journal().info("le daemon répond de nouveau après " + std::to_string(m_echecsDeSuite) + " silence(s)");
    m_echecsDeSuite = 0;
}

// Acts on the number of silences in a row. The first is logged and the second is not, and both
// leave the last metrics in place. The third logs that they are out of date and clears them. Later
// ones log only at 30, 60, 90 and so on, but still call perimer, because a score may have arrived
// since the last clearing.
void AgentConnection::noterUnSilence()
{
    const std::int64_t n = ++m_echecsDeSuite;
    if (n == 1)
        journal().error("le daemon ne répond pas — première fois");
    else if (n % 30 == 0)
        journal().error("le daemon ne répond toujours pas (" + std::to_string(n) + " appels)");
    if (n < 3) return;
    if (n == 3) journal().error("mesures périmées après 3 silences — l'écran passe à « — »");
    perimer();
}

// A measure is announced only if it was held, and the state only if it changes, so repeated calls
// emit nothing more.
void AgentConnection::perimer()
{
    if (m_metrics) {
        m_metrics.reset();
        emit metricsChanged();
    }
    if (m_score) {
        m_score.reset();
        emit scoreChanged();
    }
    setConnected(false);
}

// Returns null without a link, which callers treat as nothing to do. The proxy is fetched anew for
// each push, so a replaced link is picked up.
std::shared_ptr<OrvanelAgentProtocol> AgentConnection::pushProxy() const
{
    const auto link = m_keeper->link();
    return link ? link->remoteObjectProxy([] {}) : nullptr;
}

void AgentConnection::reportTemperatureToDaemon()
{
    const auto proxy = pushProxy();
    if (!proxy) return;
    const auto [average, maximum] = m_thermalReader->read();
    // The negated test drops a NaN average along with zero and negative ones.
    if (!(average > 0)) return;
    proxy->reportTemperatureWithAvgC(average, maximum);
}

// The stored setting is an index, not a number of days. Absent gives 1 and so 30 days; 5 is
// clamped to 2 and gives 90; -4 is clamped to 0 and gives 7.
std::int64_t AgentConnection::retentionDays(const Defaults& defaults)
{
    static constexpr std::int64_t kDays[] = {7, 30, 90};
    const std::int64_t index =
        std::clamp<std::int64_t>(defaults.wholeNumberValue("orvanel.historyRange").value_or(1), 0, 2);
    return kDays[index];
}

// Called on every poll but sends only on a change, so a new setting goes out at the next poll. The
// remembered value is what was sent, not what was confirmed, which is why opened() resets it.
void AgentConnection::reportRetentionToDaemon()
{
    const auto proxy = pushProxy();
    if (!proxy) return;
    const std::int64_t days = retentionDays(m_defaults);
    if (days == m_lastSentRetention) return;
    proxy->setRetentionDays(days);
    m_lastSentRetention = days;
}

void AgentConnection::reportAlertThresholdsToDaemon()
{
    const auto proxy = pushProxy();
    if (!proxy) return;
    const AlertThresholds thresholds = OrvanelAlertSettings::thresholds(m_defaults);
    if (m_lastSentThresholds == thresholds) return;
    const auto bytes = StrictJson::encode(thresholds);
    // A failed encoding leaves m_lastSentThresholds as it was, so the next poll tries again.
    if (!bytes) return;
    proxy->setAlertThresholds(*bytes);
    m_lastSentThresholds = thresholds;
}

// Joins the 8 highest by CPU and the 8 highest by memory, one entry per name, so at most 16. It
// uses nothing but its arguments, which lets a pool thread call it.
std::vector<ProcSample> AgentConnection::processSample(const std::vector<SystemProcess>& processes,
                                                       const ProcessSampleRules& rules)
{
    std::vector<SystemProcess> selected;
    for (const SystemProcess& p : processes) {
        // Tested before the path rules, so neither alwaysKept nor startedByUserProgram can bring
        // back a process below the uid floor.
        if (p.pid < 1 || p.ownerUID < rules.uidFloor) continue;
        // A tool one of the person's programs started (a compiler's pass) is theirs wherever it lies.
        if (p.startedByUserProgram || startsWithAny(p.path, rules.alwaysKept) || !startsWithAny(p.path, rules.leftOut))
            selected.push_back(p);
    }
    if (selected.empty()) return {};

    // A copy, because the same selection is needed again for the memory ranking, which then takes
    // it over by move. Both sorts are stable: equal values keep the order of the scan.
    std::vector<SystemProcess> byCpu = selected;
    std::stable_sort(byCpu.begin(), byCpu.end(),
                     [](const SystemProcess& a, const SystemProcess& b) { return a.cpuPercent > b.cpuPercent; });
    // The minimum keeps resize from padding a list shorter than 8 with blank entries.
    byCpu.resize(std::min<std::size_t>(byCpu.size(), 8));
    std::vector<SystemProcess> byRam = std::move(selected);
    std::stable_sort(byRam.begin(), byRam.end(),
                     [](const SystemProcess& a, const SystemProcess& b) { return a.ramBytes > b.ramBytes; });
    byRam.resize(std::min<std::size_t>(byRam.size(), 8));

    std::vector<ProcSample> sample;
    // Names are unique across both lists, and the CPU list is walked first. Of two processes with
    // one name at 40 % and 10 %, only the first is sent, with its own memory, even if the other
    // holds more; nothing is summed.
    std::unordered_set<std::string> names;
    for (const auto* list : {&byCpu, &byRam})
        for (const SystemProcess& p : *list)
            if (names.insert(p.name).second)
                sample.push_back({.name = p.name, .cpu = p.cpuPercent, .ramBytes = static_cast<double>(p.ramBytes)});
    return sample;
}

void AgentConnection::reportTopProcessesToDaemon(std::function<void()> then)
{
    if (!holdsConnection()) return then();
    // An overlapping poll skips its own; the 30-s turn counts only from a sample that went out, so one lost to a
    // connection that dropped meanwhile is taken again at the next poll.
    m_releveEnCours = true;
    // The snapshot walks /proc: off the main thread; the rest comes back here.
    const QPointer<AgentConnection> self(this);
    // The task holds a share of the scanner and its own copy of the rules, so the scan can finish
    // after this object is destroyed.
    QThreadPool::globalInstance()->start([self, scanner = m_processScanner, rules = m_processRules, then] {
        std::vector<ProcSample> sample = processSample(scanner->snapshot(), rules);
        // Posted to the application object, which lives on the main thread, because this object
        // may be deleted during the scan.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, sample = std::move(sample), then] {
                // With the object gone the chain ends here and the continuation is not called.
                if (!self) return;
                // Cleared whether or not the sample goes out; left set, it would keep every later
                // poll from sampling.
                self->m_releveEnCours = false;
                const auto proxy = self->pushProxy();
                // An empty sample counts as a turn although nothing is sent, so the next scan
                // still waits 30 s.
                if (sample.empty() || proxy) self->m_dernierReleveDesGourmands = self->m_clock.wallNow();
                if (!sample.empty() && proxy) {
                    if (const auto bytes = StrictJson::encode(sample); bytes) proxy->reportTopProcesses(*bytes);
                }
                then();
            },
            Qt::QueuedConnection);
    });
}

// A null context stands for this connection.
template <class T>
void AgentConnection::request(T fallback, std::optional<std::chrono::milliseconds> timeout,
                              std::function<void(OrvanelAgentProtocol&, std::function<void(T)>)> work, QObject* context,
                              std::function<void(T)> done)
{
    xpcCall<T>(box(), std::move(fallback), timeout, std::move(work), context ? context : this, std::move(done));
}

namespace {
// One query: send with `send`, decode the bytes as T, fall back to `fallback`.
template <class T>
std::function<void(OrvanelAgentProtocol&, std::function<void(T)>)>
bytesQuery(std::function<void(OrvanelAgentProtocol&, BytesReply)> send, T fallback)
{
    // This fallback covers an answer without readable bytes, while the one given to request is
    // handed to xpcCall. The list queries pass an empty list to both, so their callers cannot tell
    // a failure from an empty result.
    return [send = std::move(send), fallback](OrvanelAgentProtocol& proxy, std::function<void(T)> reply) {
        send(proxy, [reply, fallback](std::optional<std::string> bytes) { reply(decodedOr<T>(bytes, fallback)); });
    };
}
}  // namespace

void AgentConnection::fetchHistory(std::int64_t hoursBack, QObject* context,
                                   std::function<void(std::vector<SystemMetrics>)> done)
{
    request<std::vector<SystemMetrics>>(
        {}, m_options.longRequestTimeout,
        bytesQuery<std::vector<SystemMetrics>>(
            [hoursBack](OrvanelAgentProtocol& p, BytesReply r) { p.metricsHistoryWithHoursBack(hoursBack, r); }, {}),
        context, std::move(done));
}

void AgentConnection::fetchAggregates(std::int64_t daysBack, QObject* context,
                                      std::function<void(std::vector<DailyMetricAggregate>)> done)
{
    request<std::vector<DailyMetricAggregate>>(
        {}, m_options.longRequestTimeout,
        bytesQuery<std::vector<DailyMetricAggregate>>(
            [daysBack](OrvanelAgentProtocol& p, BytesReply r) { p.metricsAggregateWithDaysBack(daysBack, r); }, {}),
        context, std::move(done));
}

void AgentConnection::fetchTopProcesses(std::int64_t daysBack, QObject* context,
                                        std::function<void(std::vector<TopProcessRecord>)> done)
{
    request<std::vector<TopProcessRecord>>(
        {}, m_options.longRequestTimeout,
        bytesQuery<std::vector<TopProcessRecord>>(
            [daysBack](OrvanelAgentProtocol& p, BytesReply r) { p.topProcessesWithDaysBack(daysBack, r); }, {}),
        context, std::move(done));
}

// Asks the same as fetchTopProcesses but keeps failure visible: an absent value means no usable
// answer, an empty list means an answer without records.
void AgentConnection::tryFetchTopProcesses(std::int64_t daysBack, QObject* context,
                                           std::function<void(std::optional<std::vector<TopProcessRecord>>)> done)
{
    request<std::optional<std::vector<TopProcessRecord>>>(
        std::nullopt, m_options.longRequestTimeout,
        [daysBack](OrvanelAgentProtocol& proxy,
                   std::function<void(std::optional<std::vector<TopProcessRecord>>)> reply) {
            proxy.topProcessesWithDaysBack(daysBack, [reply](std::optional<std::string> bytes) {
                reply(decodedOrAbsent<std::vector<TopProcessRecord>>(bytes));
            });
        },
        context, std::move(done));
}

void AgentConnection::fetchAIAlerts(Date since, QObject* context, std::function<void(std::vector<AIAlertRecord>)> done)
{
    const double sinceUnix = since.toUnix();  // the protocol's time arguments count from 1970
    request<std::vector<AIAlertRecord>>(
        {}, m_options.longRequestTimeout,
        bytesQuery<std::vector<AIAlertRecord>>(
            [sinceUnix](OrvanelAgentProtocol& p, BytesReply r) { p.fetchAIAlertsSince(sinceUnix, r); }, {}),
        context, std::move(done));
}

// Takes the short timeout, where the queries over a span of time take the long one.
void AgentConnection::fetchApps(QObject* context, std::function<void(std::vector<AppRecord>)> done)
{
    request<std::vector<AppRecord>>(
        {}, m_options.shortRequestTimeout,
        bytesQuery<std::vector<AppRecord>>([](OrvanelAgentProtocol& p, BytesReply r) { p.fetchAppsWithReply(r); }, {}),
        context, std::move(done));
}

void AgentConnection::fetchDevCockpitState(QObject* context, std::function<void(std::optional<DevCockpitState>)> done)
{
    request<std::optional<DevCockpitState>>(
        std::nullopt, m_options.shortRequestTimeout,
        [](OrvanelAgentProtocol& p, std::function<void(std::optional<DevCockpitState>)> reply) {
            p.fetchDevCockpitStateWithReply(
                [reply](std::optional<std::string> bytes) { reply(decodedOrAbsent<DevCockpitState>(bytes)); });
        },
        context, std::move(done));
}

// Both bounds are converted to Unix time before the request is built, so the closure carries two
// plain numbers.
void AgentConnection::fetchForensicSummary(ForensicWindow window, QObject* context,
                                           std::function<void(std::optional<ForensicSummary>)> done)
{
    const double start = window.start.toUnix();
    const double end = window.end.toUnix();
    request<std::optional<ForensicSummary>>(
        std::nullopt, m_options.longRequestTimeout,
        [start, end](OrvanelAgentProtocol& p, std::function<void(std::optional<ForensicSummary>)> reply) {
            p.forensicSummaryWithStartTimestamp(start, end, [reply](std::optional<std::string> bytes) {
                reply(decodedOrAbsent<ForensicSummary>(bytes));
            });
        },
        context, std::move(done));
}

// Passes no timeout, unlike the fetches, and false as the fallback, so a failed request does not
// read as an erasure.
void AgentConnection::eraseHistory(QObject* context, std::function<void(bool)> done)
{
    request<bool>(
        false, std::nullopt,
        [](OrvanelAgentProtocol& p, std::function<void(bool)> reply) { p.eraseHistoryWithReply(reply); }, context,
        std::move(done));
}

// For callers without a context object: the answer is tied to this connection instead.
void AgentConnection::fetchAIAlerts(Date since, std::function<void(std::vector<AIAlertRecord>)> done)
{
    fetchAIAlerts(since, this, std::move(done));
}

void AgentConnection::fetchAggregates(std::int64_t daysBack,
                                      std::function<void(std::vector<DailyMetricAggregate>)> done)
{
    fetchAggregates(daysBack, this, std::move(done));
}
