/*
 * Compares the results of static rule functions for the shell with literal expected values, with
 * no window or QML involved. Layout and destination checks loop over two constant tables, while
 * the remaining tests hold their cases locally or call the rules one by one. The results fall into
 * three kinds: sizes and flags derived from a window width, French texts, and colours for a row's
 * state. The tests share nothing but those constant tables, so they can run in any order. An
 * absent optional and a zero or empty value are distinct results here, and several cases exist to
 * keep them apart.
 */
#include "Shell/V5BarRules.h"
#include "Shell/V5ShellLayout.h"
#include "Design/V5/State/V5SidebarRules.h"
#include "Design/V5/V5Tokens.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// One window width with the form expected for it. The rows are filled by position and three
// booleans stand side by side, so swapping two of them still compiles and just changes what is
// expected.
struct LayoutCase {
    double width;
    bool collapsed, floats, compact;
    double sidebarWidth;
};
const LayoutCase kLayoutCases[] = {
    {1099.5, true, true, false, 72},  {1100, false, true, false, 244}, {1449, false, true, false, 244},
    {1450, false, false, false, 244}, {819, true, true, true, 72},     {820, true, true, false, 72},
    {0, true, true, true, 72},
};

// The title is a pointer to a UTF-16 literal, so the table needs no QString built before the tests
// run. It must end in a null character, because the conversion in the loop is given no length.
struct DestinationCase {
    V5Destination destination;
    const char16_t* title;
    V5Icon icon;
    V5Tone tone;
    bool hasDetailPicker;
};
// A tone lists its light colour first, then its dark one. Settings and account share one tone, and
// together with overview they are the three rows without a detail picker. The loop walks this
// table and not the enum, so a new destination stays unchecked until it gets a row here.
const DestinationCase kDestinationCases[] = {
    {V5Destination::overview, u"Aperçu", V5Icon::navOverview, {0xDD8A13, 0xF3A627}, false},
    {V5Destination::processes, u"Processus", V5Icon::navProcesses, {0x229BC2, 0x48C4EB}, true},
    {V5Destination::statistics, u"Statistiques", V5Icon::navStatistics, {0x007740, 0x58C38B}, true},
    {V5Destination::applications, u"Applications", V5Icon::navApplications, {0x7D68C5, 0xA698E4}, true},
    {V5Destination::startup, u"Au démarrage", V5Icon::navStartup, {0x985600, 0xF1A63A}, true},
    {V5Destination::security, u"Sécurité", V5Icon::navSecurity, {0x007D42, 0x58C78B}, true},
    {V5Destination::storage, u"Stockage", V5Icon::navStorage, {0x6F6A21, 0xB5AD4C}, true},
    {V5Destination::settings, u"Réglages", V5Icon::navSettings, {0x327F70, 0x78C9B8}, false},
    {V5Destination::account, u"Compte", V5Icon::navAccount, {0x327F70, 0x78C9B8}, false},
};
}  // namespace

TEST(V5ShellLayout, BreakpointsCompareStrictly)
{
    for (const LayoutCase& row : kLayoutCases) {
        SCOPED_TRACE(row.width);
        // The width goes in as a double. Rounding 1099.5 to 1100 on the way would expand the
        // sidebar and fail the first row.
        const V5ShellLayout layout = V5ShellLayout::forWidth(row.width);
        EXPECT_EQ(layout.isSidebarCollapsed, row.collapsed);
        EXPECT_EQ(layout.assistantFloats, row.floats);
        EXPECT_EQ(layout.isCompactTitlebar, row.compact);
        EXPECT_EQ(layout.sidebarWidth, row.sidebarWidth);
    }
}

TEST(V5ShellLayout, ADockedPanelTakesItsWidthFromThePageAFloatingOneDoesNot)
{
    // 1450 is the smallest width at which the panel docks. The page gets 1206 while the assistant
    // is closed and 860 once the panel of 346 opens beside it.
    const V5ShellLayout wide = V5ShellLayout::forWidth(1450);
    EXPECT_EQ(wide.pageWidth(false), 1450 - 244);
    EXPECT_EQ(wide.pageWidth(true), 1450 - 244 - 346);
    // One unit narrower the panel floats over the page, so opening it leaves the page its full
    // 1205.
    const V5ShellLayout narrow = V5ShellLayout::forWidth(1449);
    EXPECT_EQ(narrow.pageWidth(true), 1449 - 244);
    // A width of 50 is less than the collapsed sidebar's 72. The plain difference would be -22,
    // and the result is held at 0.
    EXPECT_EQ(V5ShellLayout::forWidth(50).pageWidth(false), 0);  // never negative
}

TEST(V5SidebarRules, TitlesIconsTonesAndTheDetailPickerPerDestination)
{
    for (const DestinationCase& row : kDestinationCases) {
        SCOPED_TRACE(V5Destinations::toString(row.destination).toStdString());
        EXPECT_EQ(V5SidebarRules::title(row.destination), QString::fromUtf16(row.title));
        EXPECT_EQ(V5SidebarRules::icon(row.destination), row.icon);
        EXPECT_EQ(V5SidebarRules::tone(row.destination), row.tone);
        EXPECT_EQ(V5TitlebarRules::showsDetailPicker(row.destination, false), row.hasDetailPicker);
        // With the second argument true, the compact form, the picker is refused even for
        // destinations that have one.
        EXPECT_FALSE(V5TitlebarRules::showsDetailPicker(row.destination, true));
    }
    EXPECT_EQ(V5SidebarRules::groupTitle(V5DestinationGroup::machine), u"CET ORDINATEUR"_s);
    EXPECT_EQ(V5SidebarRules::groupTitle(V5DestinationGroup::product), u"ORVANEL"_s);
    EXPECT_TRUE(V5TitlebarRules::hasDetailSlot(false));
    EXPECT_FALSE(V5TitlebarRules::hasDetailSlot(true));
}

// An absent result means the row shows no count, while 0 means it shows a zero. Startup items tell
// "not loaded yet" from "loaded and empty", so their zero is kept; for processes and applications
// a zero counts as nothing to show.
TEST(V5SidebarRules, Counts)
{
    using Inputs = V5SidebarRules::CountInputs;
    struct Case {
        const char* name;
        V5Destination destination;
        Inputs inputs;
        std::optional<qsizetype> count;
    };
    // The first startup case carries 4 items but is not loaded, which proves that the flag decides
    // and not the number. The two "never" cases fill every input with 5, so a count leaking in
    // from another destination would show up.
    const Case cases[] = {
        {"startup_before_loading", V5Destination::startup, {.startup = V5StartupItemsCount{false, 4}}, std::nullopt},
        {"startup_loaded_empty", V5Destination::startup, {.startup = V5StartupItemsCount{true, 0}}, 0},
        {"startup_loaded", V5Destination::startup, {.startup = V5StartupItemsCount{true, 7}}, 7},
        {"startup_without_model", V5Destination::startup, {}, std::nullopt},
        {"processes_zero", V5Destination::processes, {.processGroups = 0}, std::nullopt},
        {"processes", V5Destination::processes, {.processGroups = 42}, 42},
        {"applications_zero", V5Destination::applications, {.applications = 0}, std::nullopt},
        {"applications", V5Destination::applications, {.applications = 118}, 118},
        {"overview_never", V5Destination::overview, {5, 5, V5StartupItemsCount{true, 5}}, std::nullopt},
        {"storage_never", V5Destination::storage, {5, 5, V5StartupItemsCount{true, 5}}, std::nullopt},
    };
    for (const Case& row : cases) EXPECT_EQ(V5SidebarRules::count(row.destination, row.inputs), row.count) << row.name;
    // A null source is accepted and gives the same inputs as default construction, so callers need
    // no check of their own.
    EXPECT_EQ(V5SidebarRules::CountInputs::from(nullptr), Inputs{});
}

TEST(V5SidebarRules, AccessibilityTextsAndTooltips)
{
    EXPECT_EQ(V5SidebarRules::rowAccessibilityLabel(V5Destination::processes, 42), u"Processus, 42"_s);
    // The label appends whatever count it receives, zero included. Leaving out a zero is decided
    // earlier, by count().
    EXPECT_EQ(V5SidebarRules::rowAccessibilityLabel(V5Destination::startup, 0), u"Au démarrage, 0"_s);
    EXPECT_EQ(V5SidebarRules::rowAccessibilityLabel(V5Destination::overview, std::nullopt), u"Aperçu"_s);
    EXPECT_EQ(V5SidebarRules::rowTooltip(V5Destination::security, true), u"Sécurité"_s);
    EXPECT_EQ(V5SidebarRules::rowTooltip(V5Destination::security, false), std::nullopt);
    EXPECT_EQ(V5SidebarRules::brandAccessibilityLabel(u"Atelier"_s), u"Orvanel, Atelier"_s);
    EXPECT_EQ(V5SidebarRules::machineShortName(std::nullopt), u"Cet ordinateur"_s);
    // An empty name is treated like an absent one; without that, the sidebar would show a blank
    // line for the machine.
    EXPECT_EQ(V5SidebarRules::machineShortName(u""_s), u"Cet ordinateur"_s);
    EXPECT_EQ(V5SidebarRules::machineShortName(u"Atelier"_s), u"Atelier"_s);
    EXPECT_EQ(V5SidebarRules::sidebarAccessibilityLabel(), u"Navigation Orvanel"_s);
    EXPECT_EQ(V5SidebarRules::navigationAccessibilityLabel(), u"Navigation principale"_s);
    EXPECT_EQ(V5TitlebarRules::askLabel(), u"Demander"_s);
    EXPECT_EQ(V5TitlebarRules::shortcutHint(), u"Ctrl+K"_s);
    // The apostrophe is the typographic U+2019, written as an escape because it is easily mistaken
    // for the plain one, which would not compare equal.
    EXPECT_EQ(V5TitlebarRules::askAccessibilityLabel(), u"Demander à l\u2019assistant"_s);
    EXPECT_EQ(V5TitlebarRules::askAccessibilityValue(true), u"ouvert"_s);
    EXPECT_EQ(V5TitlebarRules::askAccessibilityValue(false), u"fermé"_s);
    EXPECT_EQ(V5StatusBarRules::privacyText(), u"Aucune donnée personnelle ne quitte cet ordinateur"_s);
    // The page context is optional. When present it follows the privacy text after a comma, and
    // when absent no separator is left behind.
    EXPECT_EQ(V5StatusBarRules::accessibilityLabel(std::nullopt),
              u"Aucune donnée personnelle ne quitte cet ordinateur"_s);
    EXPECT_EQ(V5StatusBarRules::accessibilityLabel(u"12 applications"_s),
              u"Aucune donnée personnelle ne quitte cet ordinateur, 12 applications"_s);
    EXPECT_EQ(V5AssistantFrameRules::floatingButtonLabel(), u"Ouvrir l\u2019assistant"_s);
    EXPECT_EQ(V5AssistantFrameRules::floatingButtonTooltip(), u"Assistant · Ctrl+K"_s);
    EXPECT_EQ(V5AssistantFrameRules::closeButtonLabel(), u"Fermer l\u2019assistant"_s);
    EXPECT_EQ(V5AssistantFrameRules::fieldPlaceholder(), u"Poser une question sur cet ordinateur\u2026"_s);
}

TEST(V5SidebarRules, TintTable)
{
    const V5Tone accent{0x229BC2, 0x48C4EB};
    // 0x229BC2 reaches only about 2.9:1 on the light surface, so the light half is a darker variant of it; the dark
    // half already reads at 4.5:1 on 0x15181F and stays itself.
    const V5DynColor active = V5SidebarRules::iconTint(accent, true, false);
    EXPECT_NE(active.light, accent.light);
    EXPECT_GE(V5Color::contrastRatio(V5Color::relativeLuminance(active.light),
                                     V5Color::relativeLuminance(V5Color::kSurfaceLight)),
              4.5);
    EXPECT_EQ(active.dark, accent.dark);
    EXPECT_EQ(active.lightAlpha, 1.0);

    // Hovering reuses the two colours of the active tint and changes just the opacity, to 0.85 in
    // both appearances.
    const V5DynColor hovered = V5SidebarRules::iconTint(accent, false, true);
    EXPECT_EQ(hovered.light, active.light);
    EXPECT_EQ(hovered.dark, active.dark);
    EXPECT_DOUBLE_EQ(hovered.lightAlpha, 0.85);
    EXPECT_DOUBLE_EQ(hovered.darkAlpha, 0.85);

    EXPECT_EQ(V5SidebarRules::iconTint(accent, false, false), V5Tokens::ink2);
    // Without an accent the active row falls back to the ink token, and hovering alone has no
    // effect: the icon keeps the same ink2 as at rest.
    EXPECT_EQ(V5SidebarRules::iconTint(std::nullopt, true, false), V5Tokens::ink);
    EXPECT_EQ(V5SidebarRules::iconTint(std::nullopt, true, true), V5Tokens::ink);
    EXPECT_EQ(V5SidebarRules::iconTint(std::nullopt, false, true), V5Tokens::ink2);
    EXPECT_EQ(V5SidebarRules::iconTint(accent, true, true), active);  // hovering leaves the active row alone
}

// The two flags are active, then hovered, and active wins: an active row under the pointer keeps
// the background it had.
TEST(V5SidebarRules, RowBackgrounds)
{
    const V5Tone accent{0x327F70, 0x78C9B8};
    using Background = V5SidebarRules::RowBackground;
    // Both halves are the accent's own colours. They differ in opacity alone, 0.14 for the first
    // and 0.34 for the second.
    const Background activeAccent{V5Color::dyn(0x327F70, 0x78C9B8, 0.14), V5Color::dyn(0x327F70, 0x78C9B8, 0.34)};
    EXPECT_EQ(V5SidebarRules::rowBackground(accent, true, false), activeAccent);
    EXPECT_EQ(V5SidebarRules::rowBackground(accent, true, true), activeAccent);
    // The extra parentheses are needed because the macro would otherwise take the comma inside the
    // braces as the start of another argument.
    EXPECT_EQ(V5SidebarRules::rowBackground(std::nullopt, true, false),
              (Background{V5Tokens::raised, V5Tokens::stroke}));
    EXPECT_EQ(V5SidebarRules::rowBackground(accent, false, true),
              (Background{V5Color::dyn(0xFFFFFF, 0.55, 0x1B1F28, 0.55), std::nullopt}));
    EXPECT_EQ(V5SidebarRules::rowBackground(accent, false, false), Background{});
}

TEST(V5AssistantFrameRules, SubmissionTrimsAndRefusesBlankQuestions)
{
    // The second case holds a tab, a no-break space, a space and a line feed. All four count as
    // blank, so nothing is left to submit and the result is absent instead of an empty string.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"  Pourquoi ce résultat ?\n"_s, u"Pourquoi ce résultat ?"_s},
        {u"\t\u00A0 \n"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"a  b"_s, u"a  b"_s},  // inner spaces stay
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(V5AssistantFrameRules::submission(typed), expected) << typed.toStdString();
}
