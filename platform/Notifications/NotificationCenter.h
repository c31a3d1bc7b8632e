#pragma once
// User notifications: the desktop's notification service stands in for the system notification centre.
// Requests are delivered at once; a request with the identifier of an earlier one replaces it.

#include <QObject>

#include <functional>
#include <string>

// What the system says of the application's permission to notify.
enum class NotificationSystemStatus { notDetermined, denied, authorized, provisional, ephemeral, unknown };

struct NotificationRequest {
    std::string identifier;
    std::string title;
    std::string body;  // plain text
    bool playsSound = true;
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;
    // Calls `done` on `context`'s thread, unless `context` is gone by then.
    virtual void authorizationStatus(QObject* context, std::function<void(NotificationSystemStatus)> done) = 0;
    virtual void requestAuthorization(QObject* context, std::function<void()> done) = 0;
    // Never reports an error: a request the service cannot take is dropped.
    virtual void add(const NotificationRequest& request) = 0;
};
