/*
 * Pins the two text forms of a page: the raw value, "nav." followed by the case name, and the
 * assistant key, the bare case name. Both parsers are run over kAllOrvanelModules for the round
 * trip and over near misses, which must give no value. Neither trims spaces or ignores case, and
 * neither accepts the other's form.
 */
#include "Design/V5/State/OrvanelModule.h"

#include <gtest/gtest.h>

TEST(OrvanelModule, ElevenPagesOverviewFirstSettingsLast)
{
    ASSERT_EQ(kAllOrvanelModules.size(), 11u);
    EXPECT_EQ(kAllOrvanelModules.front(), OrvanelModule::overview);
    EXPECT_EQ(kAllOrvanelModules.back(), OrvanelModule::settings);
}

TEST(OrvanelModule, EveryPageRoundTripsThroughItsRawValue)
{
    for (const OrvanelModule module : kAllOrvanelModules) {
        const QString raw = OrvanelModules::rawValue(module);
        // Ties the two functions together: a case named storage must have the raw value
        // "nav.storage".
        EXPECT_EQ(raw, QStringLiteral("nav.") + OrvanelModules::caseName(module));
        EXPECT_EQ(OrvanelModules::fromRawValue(raw), module) << raw.toStdString();
    }
}

// One row of the parsing table; an empty module means that the text must be refused.
struct RawValueCase {
    // Becomes the end of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores.
    const char* name;
    const char16_t* text;
    std::optional<OrvanelModule> module;
};
// The rows prefix_only and trailing_text rule out a parser that looks only at how the text begins.
const RawValueCase kRawValueCases[] = {
    {"capitals_kept", u"nav.devCockpit", OrvanelModule::devCockpit},
    {"first", u"nav.overview", OrvanelModule::overview},
    {"last", u"nav.settings", OrvanelModule::settings},
    {"bare_case_name", u"devCockpit", std::nullopt},
    {"bare_overview", u"overview", std::nullopt},
    {"lower_case", u"nav.devcockpit", std::nullopt},
    {"empty", u"", std::nullopt},
    {"prefix_only", u"nav.", std::nullopt},
    {"surrounding_space", u" nav.overview", std::nullopt},
    {"trailing_text", u"nav.overviewx", std::nullopt},
};
class OrvanelModuleRawValue : public testing::TestWithParam<RawValueCase> {};
TEST_P(OrvanelModuleRawValue, ParsesOnlyAnExactRawValue)
{
    EXPECT_EQ(OrvanelModules::fromRawValue(QString::fromUtf16(GetParam().text)), GetParam().module);
}
INSTANTIATE_TEST_SUITE_P(Texts, OrvanelModuleRawValue, testing::ValuesIn(kRawValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// These names are plain strings the compiler cannot check, so a typing slip would show up only
// here.
TEST(OrvanelModule, PagesHaveTheirSymbolsAndTheDestinationNotificationItsName)
{
    EXPECT_EQ(OrvanelModules::icon(OrvanelModule::overview), u"square.grid.2x2");
    EXPECT_EQ(OrvanelModules::icon(OrvanelModule::statistics), u"chart.line.uptrend.xyaxis");
    EXPECT_EQ(OrvanelModules::icon(OrvanelModule::devCockpit), u"terminal");
    EXPECT_EQ(OrvanelModules::icon(OrvanelModule::settings), u"gearshape");
    EXPECT_EQ(orvanelOuvrirDestination, u"com.orvanel.ui.ouvrirDestination");
}

TEST(OrvanelModule, AssistantKeysAreExactCaseNames)
{
    for (const OrvanelModule module : kAllOrvanelModules)
        EXPECT_EQ(OrvanelModules::fromAIKey(OrvanelModules::caseName(module)), module);
    // The last but one is a valid raw value, refused here because assistant keys carry no prefix.
    const char16_t* const unknown[] = {u"Storage", u"stockage", u"devcockpit", u" storage", u"nav.storage", u""};
    for (const char16_t* key : unknown)
        EXPECT_EQ(OrvanelModules::fromAIKey(QString::fromUtf16(key)), std::nullopt)
            << QString::fromUtf16(key).toStdString();
}
