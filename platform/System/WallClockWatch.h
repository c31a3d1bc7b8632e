#pragma once
// When the wall clock is stepped (by the user, NTP or a resume that corrects it), as opposed to running on. Through
// a timerfd on CLOCK_REALTIME armed far ahead with TFD_TIMER_CANCEL_ON_SET: the kernel cancels it at every step.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QSocketNotifier;

class WallClockWatch {
public:
    virtual ~WallClockWatch() = default;
    // From now on, calls `onStep` on `context`'s thread after each step of the wall clock; once only.
    virtual void watch(QObject* context, std::function<void()> onStep) = 0;
};

class LinuxWallClockWatch final : public QObject, public WallClockWatch {
    Q_OBJECT
public:
    explicit LinuxWallClockWatch(QObject* parent = nullptr);
    ~LinuxWallClockWatch() override;
    // False when the kernel gave no such timer: no step is ever told then.
    bool available() const { return m_fd >= 0; }
    void watch(QObject* context, std::function<void()> onStep) override;

private:
    bool arm();
    void readable();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QPointer<QObject> m_context;
    std::function<void()> m_onStep;
};
