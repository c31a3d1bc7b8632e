#pragma once
// The path status from this system's network information (Qt's QNetworkInformation, over NetworkManager, else
// GLib's network monitor): reachability Local, Site or Online is a satisfied path; Disconnected and Unknown are
// not. Without a backend no update ever comes, and the page stays offline. The backend is loaded once per process,
// on the first use. Main thread only.

#include "Network/NetworkPathMonitor.h"

#include <QNetworkInformation>
#include <QObject>

#include <memory>

// What a monitor listens to: the system's backend in production, a fake in tests.
class ReachabilitySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QNetworkInformation::Reachability reachability() const = 0;

signals:
    void reachabilityChanged(QNetworkInformation::Reachability reachability);
};

class SystemPathMonitor final : public NetworkPathMonitor {
public:
    // Over the system's backend; a monitor that never updates when none loads.
    SystemPathMonitor();
    // Over `source`, which outlives the monitor; null: never an update.
    explicit SystemPathMonitor(ReachabilitySource* source);

    void start() override;
    void cancel() override;

    static bool isSatisfied(QNetworkInformation::Reachability reachability);
    // The system's backend, loaded on the first call (NetworkManager, else GLib) and kept for the whole run;
    // null when neither loads.
    static ReachabilitySource* systemSource();

private:
    void deliver(QNetworkInformation::Reachability reachability);

    ReachabilitySource* m_source;
    bool m_started = false;
    bool m_cancelled = false;
};
