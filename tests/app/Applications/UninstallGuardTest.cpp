// The removal rule on paths as written, for a user whose home is /home/ana.

#include "Applications/UninstallGuard.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kHome = u"/home/ana"_s;

struct GuardCase {
    const char* name;
    const char16_t* path;
    const char16_t* bundleID;
    bool removable;
};

constexpr GuardCase kGuardCases[] = {
    {"utilities_subfolder", u"/Applications/Utilities/Terminal.app", u"com.example.terminal", true},
    {"top_of_applications", u"/Applications/Tool.app", u"com.example.tool", true},
    {"home_applications", u"/home/ana/Applications/Tool.app", u"com.example.tool", true},
    {"tilde_expanded", u"~/Applications/Tool.app", u"com.example.tool", true},
    {"extra_separators_and_dots", u"/Applications//Sub/./Tool.app/", u"com.example.tool", true},
    {"dotdot_back_into_applications", u"/home/ana/Applications/../../../Applications/Tool.app", u"x.y", true},
    {"dotdot_above_root_stays_at_root", u"/../Applications/Tool.app", u"com.example.tool", true},
    {"system_applications", u"/System/Applications/Calculator.app", u"com.example.calc", false},
    {"dotdot_into_system", u"/Applications/../System/Applications/Calculator.app", u"com.example.calc", false},
    {"tilde_dotdot_into_system", u"~/../../System/Applications/Calculator.app", u"com.example.calc", false},
    {"folder_without_app", u"/Applications/Utilities", u"com.example.tool", false},
    {"app_then_dotdot", u"/Applications/Tool.app/..", u"com.example.tool", false},
    {"prefix_without_separator", u"/Applicationsx/A.app", u"com.example.a", false},
    {"home_prefix_without_separator", u"/home/ana/Applicationsx/A.app", u"com.example.a", false},
    {"elsewhere", u"/opt/Tool.app", u"com.example.tool", false},
    {"relative", u"Applications/Tool.app", u"com.example.tool", false},
    {"other_users_tilde_not_expanded", u"~bob/Applications/Tool.app", u"com.example.tool", false},
    {"own_identifier_anywhere", u"/Applications/Renamed.app", u"com.orvanel.app", false},
    {"own_identifier_in_home", u"/home/ana/Applications/Orvanel.app", u"com.orvanel.app", false},
    {"own_identifier_is_case_sensitive", u"/Applications/Orvanel.app", u"com.Orvanel.app", true},
};

class Guard : public testing::TestWithParam<GuardCase> {};

TEST_P(Guard, DecidesFromTheNormalisedPath)
{
    const GuardCase& c = GetParam();
    EXPECT_EQ(UninstallGuard::isRemovable(QString::fromUtf16(c.path), QString::fromUtf16(c.bundleID), kHome),
              c.removable);
}

INSTANTIATE_TEST_SUITE_P(RemovalRule, Guard, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UninstallGuard, StandardizesLexically)
{
    const std::pair<QString, QString> cases[] = {
        {u"/a//b/./c/../d/"_s, u"/a/b/d"_s}, {u"~"_s, kHome},       {u"~/x/"_s, u"/home/ana/x"_s}, {u"/.."_s, u"/"_s},
        {u"a/../../b"_s, u"../b"_s},         {u"./a/.."_s, u"."_s}, {u"~x/y"_s, u"~x/y"_s},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(UninstallGuard::standardized(path, kHome), expected) << path.toStdString();
}

}  // namespace
