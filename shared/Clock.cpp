/*
 * Supplies the real clock and a default delayed call built on Qt's timer.
 */
#include "Clock.h"

#include <QTimer>

void Clock::callAfter(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) const
{
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(fire));
}

namespace {
class SystemClock final : public Clock {
public:
    Date wallNow() const override { return Date::now(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return std::chrono::steady_clock::now(); }
};
}  // namespace

const Clock& systemClock()
{
    // Built once on first call, even when threads race; later calls return the same object.
    static const SystemClock clock;
    return clock;
}
