/*
 * Turns a cancelled kernel timer into a callback: the notifier fires when the timerfd becomes
 * readable, then readable() tells a step from an expiry, arms the timer again and queues the
 * callback on the context's thread.
 */
#include "WallClockWatch.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

LinuxWallClockWatch::LinuxWallClockWatch(QObject* parent) : QObject(parent)
{
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) return;
    if (!arm()) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readable(); });
}

LinuxWallClockWatch::~LinuxWallClockWatch()
{
    // The notifier goes first, while the descriptor it watches is still open.
    m_notifier.reset();
    if (m_fd >= 0) ::close(m_fd);
}

bool LinuxWallClockWatch::arm()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    itimerspec when{};
    // Far enough ahead never to expire by itself; only a step of the clock ends it.
    when.it_value.tv_sec = now.tv_sec + 10 * 365 * 24 * 3600;
    return ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

void LinuxWallClockWatch::readable()
{
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    // A read failing with ECANCELED is how the kernel reports that the clock was set.
    const bool stepped = n < 0 && errno == ECANCELED;
    if (n < 0 && errno == EAGAIN) return;
    // A cancelled timer stays cancelled until armed again; an expired one too.
    arm();
    // Tested only after arming, so a step that comes before watch() does not end the watching.
    if (!stepped || !m_context || !m_onStep) return;
    QMetaObject::invokeMethod(m_context.data(), m_onStep, Qt::QueuedConnection);
}

void LinuxWallClockWatch::watch(QObject* context, std::function<void()> onStep)
{
    // The first callback stays; later calls change nothing.
    if (m_onStep) return;
    m_context = context;
    m_onStep = std::move(onStep);
}
