#include "Collectors/SMCClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(SMCClient, FourCharacterCodes)
{
    // The first character is the highest byte: F, N, u, m are 46, 4E, 75, 6D.
    EXPECT_EQ(SMCClient::fourCC("FNum"), 0x464E756Du);
    EXPECT_EQ(SMCClient::fourCC("F0Ac"), 0x46304163u);
    EXPECT_EQ(SMCClient::fourCCString(0x464E756D), "FNum");
    EXPECT_EQ(SMCClient::fourCCString(SMCClient::fourCC("sp78")), "sp78");
    EXPECT_EQ(SMCClient::fourCCString(SMCClient::fourCC("flt ")), "flt ");
    EXPECT_EQ(SMCClient::fourCCString(0x46FF756D), "????");
    EXPECT_EQ(SMCClient::fourCCString(0), "????");
}

TEST(SMCClient, DecodesTheValueTypes)
{
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::uint8_t> bytes;
        std::optional<double> expected;
    };
    // sp78 is signed with 8 fraction bits: 0xFF80 is -128, / 256 = -0.5. fpe2 has 2 fraction bits:
    // 0x1F40 is 8,000, / 4 = 2,000. Extra bytes are ignored, too few give no value.
    const Case cases[] = {
        {"sp78_negative_half", "sp78", {0xFF, 0x80}, -0.5},
        {"sp78_temperature", "sp78", {0x2D, 0x80, 0x99}, 45.5},
        {"fpe2_fan_speed", "fpe2", {0x1F, 0x40}, 2000},
        {"ui8", "ui8 ", {0xFE}, 254},
        {"ui16_big_endian", "ui16", {0x01, 0x02}, 258},
        {"ui32_big_endian", "ui32", {0x00, 0x01, 0x00, 0x02}, 65538},
        {"flt_little_endian", "flt ", {0x00, 0x00, 0xC0, 0x3F}, 1.5},
        {"flt_not_finite", "flt ", {0x00, 0x00, 0xC0, 0x7F}, std::nullopt},
        {"flt_too_short", "flt ", {0x00, 0x00, 0xC0}, std::nullopt},
        {"sp78_too_short", "sp78", {0x2D}, std::nullopt},
        {"ui8_empty", "ui8 ", {}, std::nullopt},
        {"unknown_type", "si16", {0x00, 0x10}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SMCClient::decode(c.type, c.bytes), c.expected) << c.name;
}

TEST(SMCClient, TruncatesTowardZeroWithinTheIntegerRange)
{
    EXPECT_EQ(SMCClient::truncatedInteger(2.9), 2);
    EXPECT_EQ(SMCClient::truncatedInteger(-2.9), -2);
    EXPECT_EQ(SMCClient::truncatedInteger(std::nullopt), std::nullopt);
    // Converting a double beyond the integer's range is undefined in C++, so the range is checked
    // first.
    EXPECT_EQ(SMCClient::truncatedInteger(1e19), std::nullopt);
    EXPECT_EQ(SMCClient::truncatedInteger(-1e19), std::nullopt);
    EXPECT_EQ(SMCClient::truncatedInteger(std::nan("")), std::nullopt);
}
