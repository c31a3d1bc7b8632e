// Every test of this program runs in Europe/Paris, whose 2024 daylight-saving days (23 and 25 hours) the
// day-key tests walk through. Set before the first local-time call, then read again by tzset().

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
class ParisTimeZone : public testing::Environment {
public:
    void SetUp() override
    {
        ::setenv("TZ", "Europe/Paris", 1);
        ::tzset();
    }
};
[[maybe_unused]] testing::Environment* const g_parisTimeZone = testing::AddGlobalTestEnvironment(new ParisTimeZone);
}  // namespace
