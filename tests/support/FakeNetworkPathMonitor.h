#pragma once
// A path monitor the test drives: it records its start and cancel where the test can read them after the monitor
// is gone, and delivers the updates the test sends while it is started and not cancelled, as the real one would.

#include "Network/NetworkPathMonitor.h"

#include <memory>

class FakeNetworkPathMonitor final : public NetworkPathMonitor {
public:
    struct Record {
        bool started = false;
        bool cancelled = false;
    };

    void start() override { record->started = true; }
    void cancel() override { record->cancelled = true; }
    // An update from the system; dropped before the start and after the cancel.
    void deliver(bool isSatisfied)
    {
        if (record->started && !record->cancelled) emit pathUpdated(isSatisfied);
    }

    const std::shared_ptr<Record> record = std::make_shared<Record>();
};
