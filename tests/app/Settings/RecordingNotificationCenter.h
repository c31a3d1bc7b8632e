#pragma once
// A notification service that counts authorization requests and holds their answers until the test gives them.

#include "Notifications/NotificationCenter.h"

#include <functional>
#include <vector>

class RecordingNotificationCenter final : public NotificationCenter {
public:
    NotificationSystemStatus status = NotificationSystemStatus::notDetermined;
    int requests = 0;
    std::vector<std::function<void()>> pending;

    void authorizationStatus(QObject*, std::function<void(NotificationSystemStatus)> done) override { done(status); }
    void requestAuthorization(QObject*, std::function<void()> done) override
    {
        ++requests;
        pending.push_back(std::move(done));
    }
    void add(const NotificationRequest&) override {}

    // The user's answer to every request still out.
    void answer(NotificationSystemStatus next)
    {
        status = next;
        auto answers = std::move(pending);
        pending.clear();
        for (auto& done : answers) done();
    }
};
