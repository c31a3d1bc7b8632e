#pragma once
// The network page's list of the machine's current internet connections: one entry per socket that talks to a
// remote address, with the program that owns it, read from the kernel's socket tables (in the order of the
// processes holding them; a socket whose process cannot be seen, another user's without privileges, comes last
// with no pid and no command). Sockets without a remote end, and loopback, wildcard and link-local remote ends,
// are dropped; the list holds at most 80 entries. Commands are the kernel's 15-byte names.
// The same entries can be read from lsof's field output ("-i -nP -F pcPn": every internet socket, numeric hosts
// and ports, one field per line tagged p pid, c command, P protocol, n name), which lists the user's own sockets
// only without privileges: the reference the kernel's reading is checked against.
//
// Owned by the central store for the whole run; made from the disk cache's "network-v1" entry so that the page can
// show the last list at once, and polling nothing until the page starts the monitoring:
//   idle (no timer) --startMonitoring()--> monitoring (a 5-second timer, one probe at once)
//   monitoring --stopMonitoring()--> idle; a probe under way still publishes and writes the cache.
// Probes are not serialised, so two may overlap; a probe's list is dropped when a probe started after it has
// already published, so an older list never replaces a newer one.
//
// The model, its timer and its cache mapping live on the main thread; the probe runs on the background given in
// the setup and its list comes back as a queued call that finds the model gone or alive.

#include "Caching/DiskCache.h"
#include "Clock.h"
#include "Commands/CommandRunner.h"
#include "Network/NetworkConnection.h"
#include "Sockets/InternetSockets.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What one reading of lsof's output gave: the entries in output order, and how many lines were read before the
// cap stopped the reading (all of them when it did not).
struct LsofReading {
    QList<NetworkConnection> connections;
    qsizetype linesRead = 0;
};

class NetworkViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    using NetworkConnection = ::NetworkConnection;

    static constexpr auto kRefreshInterval = std::chrono::seconds(5);
    static constexpr auto kProbeTimeout = std::chrono::seconds(5);
    static constexpr qsizetype kMaxConnections = 80;
    // Where the other system keeps lsof; the command runner finds this system's own (/usr/bin/lsof), which
    // writes the same fields.
    static constexpr const char* kLsofPath = "/usr/sbin/lsof";

    // The cache payload: every key is required, so a record that lacks one makes the whole entry unreadable.
    struct CacheData {
        struct Conn {
            std::string id, app, processName, pid, remoteIP;
            std::int64_t remotePort = 0;
            std::string proto;
            std::string status;  // "established", "listening" or "closing"; any other text reads as established
        };
        std::vector<Conn> connections;
    };

    struct Setup {
        // Where the probe reads the sockets; absent: lsof's output through `runner`.
        std::shared_ptr<const InternetSockets> sockets;
        std::shared_ptr<CommandRunner> runner;  // required without `sockets`
        DiskCache::Store cache = DiskCache::Store::disabled();
        const Clock* clock = &systemClock();  // its steady time drives the refresh timer
        // Runs blocking work (the tool) away from the main thread; absent: the shared thread pool.
        std::function<void(std::function<void()>)> background;
        std::string lsofPath = kLsofPath;

        // This machine's kernel tables and runner, the run's disk cache and the real clock.
        static Setup forApplication();
    };

    // Hydrates from the cache; starts nothing.
    explicit NetworkViewModel(Setup setup, QObject* parent = nullptr);
    ~NetworkViewModel() override;

    const QList<NetworkConnection>& connections() const { return m_connections; }
    bool isLoading() const { return m_isLoading; }
    // Whether the refresh timer runs.
    bool isMonitoring() const { return m_timerGeneration.has_value(); }
    bool isStopped() const { return m_isStopped; }

    // The page came on screen: one probe at once and one every 5 seconds. Does nothing while monitoring.
    Q_INVOKABLE void startMonitoring();
    // The page left: no further tick probes.
    Q_INVOKABLE void stopMonitoring();

    // The entries of the kernel's sockets (as InternetSockets lists them), in their order: those parseLsofOutput
    // reads from lsof's lines for the same sockets. Reading stops once 80 entries are kept.
    static QList<NetworkConnection> connectionsOf(const std::vector<OpenSocket>& sockets);
    // lsof's field output, read line by line with running pid, command (both empty at first) and protocol (TCP at
    // first; a new "p" line resets neither). Reading stops once 80 entries are kept.
    static LsofReading parseLsofOutput(QStringView output);
    // One name field's value with the running values: an entry for a socket with a remote end that leaves this
    // machine's loopback and link; nothing otherwise (no "->" or more than one, empty, "*", 127.x, ::1, fe80:).
    static std::optional<NetworkConnection> parseLsofAddress(QStringView name, const QString& proto, const QString& pid,
                                                             const QString& command);
    // A tool's standard output as UTF-8 text; empty when it did not start, was stopped by the time-out (its
    // partial output is dropped) or wrote bytes that are not UTF-8. Blocks while the tool runs: worker threads
    // only. Standard error is drained and never read.
    static QString shellOutput(CommandRunner& runner, const std::string& path, const std::vector<std::string>& args,
                               std::chrono::milliseconds timeout);

signals:
    void connectionsChanged();
    void isLoadingChanged();

private:
    // The entry of a socket with this remote end; nothing for a remote end that is dropped.
    static std::optional<NetworkConnection> connection(const QString& proto, const QString& pid, const QString& command,
                                                       const QString& host, int port);
    void hydrateFromCache();
    void persistCache() const;
    void refresh();
    void armTick(std::uint64_t generation);
    void finishProbe(std::uint64_t probe, QList<NetworkConnection> connections);
    void setLoading(bool isLoading);

    Setup m_setup;
    QList<NetworkConnection> m_connections;
    bool m_isLoading = true;
    bool m_isStopped = false;
    std::optional<std::uint64_t> m_timerGeneration;  // present exactly while monitoring; a tick of another is dead
    std::uint64_t m_timersMade = 0;
    std::uint64_t m_probesStarted = 0;
    std::uint64_t m_probePublished = 0;  // the newest probe on show; 0 before any
};
