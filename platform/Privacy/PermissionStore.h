#pragma once
// The desktop portal's permission store (org.freedesktop.impl.portal.PermissionStore on the session bus): for each
// resource a portal guards (the camera, the microphone, screenshots, location...), the answer the user gave each
// application. Read-only; a store that does not answer within the time-out counts as absent, which is not the same
// as a store holding no answer. Blocking: worker threads only.

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

class PermissionStore {
public:
    // A resource: the store's table and the entry in it ("devices" and "camera").
    struct Resource {
        QString table;
        QString id;
        friend bool operator==(const Resource&, const Resource&) = default;
    };

    // One application's answer for one resource, as stored: ["yes"], ["no"], ["ask"], or for location the
    // accuracy and the time of the grant.
    struct Permission {
        Resource resource;
        QString app;  // the application's id; empty for programs outside any sandbox
        QStringList values;
        friend bool operator==(const Permission&, const Permission&) = default;
    };

    // `bus` plays the session bus; tests give a private bus with a fake store on it.
    explicit PermissionStore(QDBusConnection bus = QDBusConnection::sessionBus(),
                             std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // Every stored answer of the resources, in the resources' order, then by application id. A resource the store
    // has no entry for gives none. nullopt when the store did not answer the first question; when it stops
    // answering later, the answers read until then.
    std::optional<std::vector<Permission>> read(const std::vector<Resource>& resources) const;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};
