#include "Clock.h"

namespace {
class SystemClock final : public Clock {
public:
    Date wallNow() const override { return Date::now(); }
    std::chrono::steady_clock::time_point steadyNow() const override { return std::chrono::steady_clock::now(); }
};
}  // namespace

const Clock& systemClock()
{
    static const SystemClock clock;
    return clock;
}
