/*
 * Checks the button style as plain values, without a window. Tables give the expected light and
 * dark colours for each role and the opacity and press scale for each state, and parameterised
 * tests run the style over every row. Separate tests cover how the accent affects a primary label,
 * that the other roles ignore it, and that unknown role names are refused.
 */
#include "Design/V5/Components/V5ButtonStyle.h"

#include <gtest/gtest.h>

namespace {
using Role = V5ButtonStyle::Role;

// Light colour first, dark colour second.
constexpr V5Tone kStorageTone{0x6F6A21, 0xB5AD4C};

// Each role's colours, worked from the token table: surface F8F7F3/15181F, raised FFFFFF/1B1F28,
// sunken DEDDD7/0E1116, ink 15171A/F5F5F1, ink2 5E636C/B0B5BF, strokeStrong 111418/FFFFFF at 0.2; on the olive
// storage tone a primary label is white in the light appearance and ink in the dark one.
struct RoleCase {
    // Serves both as the test's suffix and as the expected result of toString, so it must match
    // the role's own name exactly.
    const char* name;
    Role role;
    // Each colour reads light value, light alpha, dark value, dark alpha.
    V5DynColor ink, rest, pressed;
    std::optional<V5DynColor> stroke;
};
// The quiet role rests on its pressed colour at alpha 0, so pressing changes only the opacity and
// not the hue. Primary does the reverse and drops from 1 to 0.86.
const RoleCase kRoleCases[] = {
    {"primary",
     Role::primary,
     {0xFFFFFF, 1, 0x15171A, 1},
     {0x6F6A21, 1, 0xB5AD4C, 1},
     {0x6F6A21, 0.86, 0xB5AD4C, 0.86},
     std::nullopt},
    {"secondary",
     Role::secondary,
     {0x15171A, 1, 0xF5F5F1, 1},
     {0xF8F7F3, 1, 0x15181F, 1},
     {0xFFFFFF, 1, 0x1B1F28, 1},
     V5DynColor{0x111418, 0.2, 0xFFFFFF, 0.2}},
    {"quiet",
     Role::quiet,
     {0x5E636C, 1, 0xB0B5BF, 1},
     {0xDEDDD7, 0, 0x0E1116, 0},
     {0xDEDDD7, 1, 0x0E1116, 1},
     std::nullopt},
    {"destructive",
     Role::destructive,
     {0xB22622, 1, 0xFF6C61, 1},
     {0xF8F7F3, 1, 0x15181F, 1},
     {0xFFFFFF, 1, 0x1B1F28, 1},
     V5DynColor{0xB22622, 0.55, 0xFF6C61, 0.55}},
};
class ButtonRoles : public testing::TestWithParam<RoleCase> {};
TEST_P(ButtonRoles, InkFillsAndStroke)
{
    const RoleCase& c = GetParam();
    const V5ButtonStyle style{.role = c.role, .accent = kStorageTone};
    EXPECT_EQ(style.labelInk(), c.ink);
    EXPECT_EQ(style.fill(false), c.rest);
    EXPECT_EQ(style.fill(true), c.pressed);
    EXPECT_EQ(style.stroke(), c.stroke);
    // Converts to text and back, so a role added to only one of the two functions would be caught
    // once it has a row.
    EXPECT_EQ(buttonRoleFromString(toString(c.role)), c.role);
    EXPECT_EQ(toString(c.role), QString::fromLatin1(c.name));
}
INSTANTIATE_TEST_SUITE_P(Roles, ButtonRoles, testing::ValuesIn(kRoleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonStyle, PrimaryInkIsInkOrWhiteByTheAccentsHalves)
{
    // The settings tone is dark in the light appearance (white label) and light in the dark one (ink label).
    const V5ButtonStyle settings{.role = Role::primary, .accent = {0x327F70, 0x78C9B8}};
    EXPECT_EQ(settings.labelInk(), (V5DynColor{0xFFFFFF, 1, 0x15171A, 1}));
    const V5ButtonStyle overview{.role = Role::primary};  // default accent DD8A13 / F3A627
    EXPECT_EQ(overview.fill(false), (V5DynColor{0xDD8A13, 1, 0xF3A627, 1}));
    // This accent takes ink in both appearances, whereas the settings tone above switches from
    // white to ink.
    EXPECT_EQ(overview.labelInk(), (V5DynColor{0x15171A, 1, 0x15171A, 1}));
}

TEST(ButtonStyle, OtherRolesIgnoreTheAccent)
{
    // Primary is left out because its colours do come from the accent.
    for (const Role role : {Role::secondary, Role::quiet, Role::destructive}) {
        const V5ButtonStyle plain{.role = role};
        const V5ButtonStyle toned{.role = role, .accent = kStorageTone};
        EXPECT_EQ(plain.labelInk(), toned.labelInk()) << toString(role).toStdString();
        EXPECT_EQ(plain.fill(true), toned.fill(true)) << toString(role).toStdString();
    }
}

TEST(ButtonStyle, UnknownRoleNamesAreRefused)
{
    // Role names are case-sensitive, and an empty name gives no role instead of a default one.
    EXPECT_EQ(buttonRoleFromString(u"Primary"), std::nullopt);
    EXPECT_EQ(buttonRoleFromString(u""), std::nullopt);
}

struct StateCase {
    bool isEnabled, isPressed, reduceMotion;
    double opacity, scale;
};
// Opacity follows only the enabled flag, and the scale shrinks only for a press without Reduce
// Motion: pressed gives 0.985, but 1.0 once motion is reduced.
const StateCase kStateCases[] = {
    {true, false, false, 1.0, 1.0},   {true, true, false, 1.0, 0.985}, {true, true, true, 1.0, 1.0},
    {false, false, false, 0.45, 1.0}, {false, true, true, 0.45, 1.0},
};
class ButtonStates : public testing::TestWithParam<StateCase> {};
TEST_P(ButtonStates, OpacityAndPressScale)
{
    const StateCase& c = GetParam();
    EXPECT_DOUBLE_EQ(V5ButtonStyleRules::opacity(c.isEnabled), c.opacity);
    EXPECT_DOUBLE_EQ(V5ButtonStyleRules::scale(c.isPressed, c.reduceMotion), c.scale);
}
INSTANTIATE_TEST_SUITE_P(States, ButtonStates, testing::ValuesIn(kStateCases));
}  // namespace
