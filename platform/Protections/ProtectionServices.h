#pragma once
// What this machine's system services say about its protections, asked over the system bus: whether firewalld runs
// and what its default zone does with unsolicited traffic, a unit's enablement as systemd's manager states it, and
// whether a service holds its bus name. Every question is read-only, never starts a service that is not running
// and never asks for a password; a service that does not answer within the time-out counts as absent. Blocking:
// worker threads only.

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>

class ProtectionServices {
public:
    // `bus` plays the system bus; tests give a private bus with fake services on it.
    explicit ProtectionServices(QDBusConnection bus = QDBusConnection::systemBus(),
                                std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // Whether `name` has an owner; nullopt when the bus does not answer.
    std::optional<bool> hasOwner(const QString& name) const;

    struct Firewalld {
        bool running = false;                      // it answered
        std::optional<QString> defaultZoneTarget;  // "default", "ACCEPT", "DROP", "%%REJECT%%"; nullopt: not told
        friend bool operator==(const Firewalld&, const Firewalld&) = default;
    };
    // nullopt when the bus does not answer; {running false} when firewalld does not.
    std::optional<Firewalld> firewalld() const;

    // The unit file state systemd's manager gives ("enabled", "disabled", "masked", "static"...), "not-found" for
    // a unit it does not know; nullopt when no manager answers.
    std::optional<QString> unitFileState(const QString& unit) const;

private:
    QDBusMessage call(QDBusMessage message) const;

    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
