#pragma once
// Whether the machine has a usable network path, as the system's network status reports it. A monitor is started
// once and cancelled once; it cannot start again after a cancel, so each watch takes a new monitor. Until the
// first update arrives the path counts as unsatisfied. Main thread: updates are delivered on the monitor's thread.

#include <QObject>

class NetworkPathMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; the current status comes as a first update when the system knows it. Nothing after a
    // cancel.
    virtual void start() = 0;
    // Stops for good: no update is delivered afterwards.
    virtual void cancel() = 0;

signals:
    void pathUpdated(bool isSatisfied);
};
