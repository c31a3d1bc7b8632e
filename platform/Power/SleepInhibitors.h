#pragma once
// Who keeps the machine awake: logind's inhibitor locks (org.freedesktop.login1.Manager.ListInhibitors on the
// system bus), each held by one process. A lock on "sleep" or on "idle" both count, as any power assertion does.

#include <QDBusConnection>

#include <chrono>
#include <cstdint>
#include <unordered_set>

class SleepInhibitors {
public:
    // `bus` plays the system bus; tests give a private bus with a fake logind on it.
    explicit SleepInhibitors(QDBusConnection bus = QDBusConnection::systemBus(),
                             std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // The pids holding at least one inhibitor lock. Empty when there is no bus, no logind or the answer is
    // malformed. Blocks up to the time-out: not for the main thread.
    std::unordered_set<std::int32_t> holderPids() const;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
