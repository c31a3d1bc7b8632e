#include "Json/Json.h"
#include "SystemMetrics.h"

#include <gtest/gtest.h>

TEST(SystemMetrics, Smoke)
{
    SystemMetrics m;
    const auto json = StrictJson::encode(m);
    ASSERT_TRUE(json);
    const auto back = StrictJson::decode<SystemMetrics>(*json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
}
