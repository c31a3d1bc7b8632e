#include "Design/V5/V5Tokens.h"

#include <gtest/gtest.h>

TEST(V5Tokens, TranslucentTokensKeepTheirAlphaPerAppearance)
{
    EXPECT_EQ(V5Tokens::stroke, V5Color::dyn(0x111418, 0.11, 0xFFFFFF, 0.105));
    EXPECT_EQ(V5Tokens::strokeStrong, V5Color::dyn(0x111418, 0.2, 0xFFFFFF, 0.2));
    EXPECT_EQ(V5Tokens::shadowColor, V5Color::dyn(0x25231C, 0.13, 0x000000, 0.32));
    EXPECT_EQ(V5Focus::anneau, V5Color::dyn(0xFFFFFF, 0.75, 0xFFFFFF, 0.75));
}

TEST(V5Tokens, TableIsCompleteAndInDeclarationOrder)
{
    const char* names[] = {"canvas", "sidebar",      "toolbar",       "surface",     "raised",   "sunken",
                           "inset",  "scene",        "ink",           "ink2",        "ink3",     "inkShellLabel",
                           "stroke", "strokeStrong", "controlBorder", "shadowColor", "focusRing"};
    ASSERT_EQ(V5Tokens::kAll.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_STREQ(V5Tokens::kAll[i].name, names[i]);
    // Opaque tokens, hand-copied: a slip in one half shows here.
    EXPECT_EQ(V5Tokens::canvas, V5Color::dyn(0xECEBE7, 0x090A0D));
    EXPECT_EQ(V5Tokens::surface, V5Color::dyn(0xF8F7F3, 0x15181F));
    EXPECT_EQ(V5Tokens::sunken, V5Color::dyn(0xDEDDD7, 0x0E1116));
    EXPECT_EQ(V5Tokens::inset, V5Color::dyn(0xDEDDD7, 0x171B22));
    EXPECT_EQ(V5Tokens::ink, V5Color::dyn(0x15171A, 0xF5F5F1));
    EXPECT_EQ(V5Tokens::ink2, V5Color::dyn(0x5E636C, 0xB0B5BF));
    EXPECT_EQ(V5Tokens::inkShellLabel, V5Color::dyn(0x5E636C, 0x858C98));
    EXPECT_EQ(V5Tokens::controlBorder, V5Color::dyn(0x74797F, 0x767C86));
}

TEST(V5Accent, DomainsParseOnlyTheirExactRawValue)
{
    ASSERT_EQ(V5Accent::kAllDomains.size(), 9u);
    for (const V5Accent::Domain domain : V5Accent::kAllDomains)
        EXPECT_EQ(V5Accent::domainFromString(V5Accent::toString(domain)), domain);
    EXPECT_EQ(V5Accent::domainFromString(u"overview"), V5Accent::Domain::overview);
    EXPECT_EQ(V5Accent::domainFromString(u"devCockpit"), std::nullopt);
    EXPECT_EQ(V5Accent::domainFromString(u"Overview"), std::nullopt);
    EXPECT_EQ(V5Accent::domainFromString(u" overview"), std::nullopt);
    EXPECT_EQ(V5Accent::domainFromString(u""), std::nullopt);
    EXPECT_EQ(V5Accent::toString(V5Accent::Domain::account), QStringLiteral("account"));
}

TEST(V5Accent, AccentsOfTheNineDomains)
{
    using V5Accent::Domain;
    const std::pair<Domain, V5Tone> expected[] = {
        {Domain::overview, {0xDD8A13, 0xF3A627}},   {Domain::processes, {0x229BC2, 0x48C4EB}},
        {Domain::statistics, {0x007740, 0x58C38B}}, {Domain::applications, {0x7D68C5, 0xA698E4}},
        {Domain::startup, {0x985600, 0xF1A63A}},    {Domain::security, {0x007D42, 0x58C78B}},
        {Domain::storage, {0x6F6A21, 0xB5AD4C}},    {Domain::settings, {0x327F70, 0x78C9B8}},
        {Domain::account, {0x327F70, 0x78C9B8}},
    };
    for (const auto& [domain, tone] : expected)
        EXPECT_EQ(V5Accent::tone(domain), tone) << V5Accent::toString(domain).toStdString();
}

TEST(V5Appearance, ThemeSettingForcesOrFollowsTheSystem)
{
    EXPECT_FALSE(V5Appearance::isDarkForTheme(1, true));
    EXPECT_TRUE(V5Appearance::isDarkForTheme(2, false));
    for (const int automatic : {0, 3, -1}) {
        EXPECT_TRUE(V5Appearance::isDarkForTheme(automatic, true)) << automatic;
        EXPECT_FALSE(V5Appearance::isDarkForTheme(automatic, false)) << automatic;
    }
}
