// What the first-generation window lists and decides: the sidebar's sections and score, the page it opens on, the
// assistant button's mascot, and the design families' colours and faces.
#include "Dashboard/DashboardRules.h"
#include "Defaults/Defaults.h"
#include "Design/Lumeno.h"
#include "MainWindow/SidebarRules.h"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each instance owns a fresh temporary directory and a Defaults store rooted there, so values
// written for one case cannot leak into another or into the user's own settings. The member order
// matters: defaults reads folder.path() while being built, so folder must come first. Destruction
// runs in reverse, which keeps the directory in place until the store is gone.
struct Settings {
    QTemporaryDir folder;
    Defaults defaults{Defaults::kStandardSuite, folder.path().toStdString()};
};

TEST(SidebarRules, SectionsListEveryPageTheNetworkAndTheCockpitInTheirGroups)
{
    using M = OrvanelModule;
    // Vector equality also compares positions, so these lists fix the order inside a section as
    // well as its membership. Moving a page within a group fails here just as removing it would.
    EXPECT_EQ(SidebarRules::sectionPages(OrvanelModuleGroup::surveillance),
              (std::vector<M>{M::overview, M::processes, M::storage, M::network, M::statistics, M::applications,
                              M::startup}));
    EXPECT_EQ(SidebarRules::sectionPages(OrvanelModuleGroup::tools), (std::vector<M>{M::security, M::devCockpit}));
    EXPECT_EQ(SidebarRules::sectionPages(OrvanelModuleGroup::bottom), (std::vector<M>{M::account, M::settings}));
    EXPECT_EQ(SidebarRules::group(M::network), OrvanelModuleGroup::surveillance);
    EXPECT_EQ(SidebarRules::group(M::devCockpit), OrvanelModuleGroup::tools);
    // Walks the full module list, so a module added to kAllOrvanelModules without being listed in
    // the sidebar fails here even though the expectations above do not name it.
    for (const M module : kAllOrvanelModules) EXPECT_TRUE(SidebarRules::isListed(module));

    EXPECT_EQ(SidebarRules::groupTitle(OrvanelModuleGroup::surveillance), u"SURVEILLANCE"_s);
    EXPECT_EQ(SidebarRules::groupTitle(OrvanelModuleGroup::tools), u"OUTILS"_s);
    EXPECT_EQ(SidebarRules::title(M::overview), u"Vue d’ensemble"_s);
    EXPECT_EQ(SidebarRules::title(M::devCockpit), u"Cockpit développeur"_s);
    for (const M module : kAllOrvanelModules)  // every page has a French label, not its key
        EXPECT_FALSE(SidebarRules::title(module).startsWith(u"nav."_s))
            << OrvanelModules::rawValue(module).toStdString();
}

TEST(SidebarRules, ScoreColourChangesAtFiftyAndSeventyFive)
{
    // The rows sit on both sides of each limit, since 50 and 75 already belong to the higher band:
    // 49 is alert and 50 amberDeep, 74 is amberDeep and 75 good. A missing score is a state of its
    // own, so it gets inkFaint, whereas a real 0 gets alert.
    const std::pair<std::optional<int>, V5DynColor> cases[] = {
        {0, Lumeno::alert}, {49, Lumeno::alert}, {50, Lumeno::amberDeep},          {74, Lumeno::amberDeep},
        {75, Lumeno::good}, {100, Lumeno::good}, {std::nullopt, Lumeno::inkFaint},
    };
    // The -1 appears only in the failure message and marks the row without a score, as no row uses
    // a negative one.
    for (const auto& [score, colour] : cases) EXPECT_EQ(SidebarRules::scoreColor(score), colour) << score.value_or(-1);
    EXPECT_EQ(SidebarRules::scoreText(std::nullopt), u"—"_s);
    EXPECT_EQ(SidebarRules::scoreText(0), u"0"_s);
    EXPECT_EQ(SidebarRules::scoreText(74), u"74"_s);
}

TEST(DashboardRules, InitialModuleIsAnExactRawValueElseTheOverview)
{
    // The stored text must match in full, including case and the "nav." prefix: "nav.devCockpit"
    // opens that page, while "nav.devcockpit" falls back to the overview. An absent key, an empty
    // string and an unknown name all end at the same fallback.
    const std::pair<std::optional<std::string>, OrvanelModule> cases[] = {
        {std::nullopt, OrvanelModule::overview},
        {"nav.network", OrvanelModule::network},
        {"nav.devCockpit", OrvanelModule::devCockpit},
        {"nav.settings", OrvanelModule::settings},
        {"", OrvanelModule::overview},
        {"nav.stockage", OrvanelModule::overview},
        {"nav.Storage", OrvanelModule::overview},
        {"NAV.STORAGE", OrvanelModule::overview},
        {"storage", OrvanelModule::overview},
        {"nav.devcockpit", OrvanelModule::overview},
    };
    for (const auto& [stored, expected] : cases) {
        // A new store per row keeps the previous row's page name from being read again, which
        // matters most for the absent row, where nothing is written.
        Settings settings;
        // The empty string is written as a real value, so it exercises a different path from the
        // row that leaves the key unset.
        if (stored) settings.defaults.setString(DashboardRules::kInitialModuleKey, *stored);
        EXPECT_EQ(DashboardRules::initialModule(settings.defaults), expected) << stored.value_or("(absent)");
    }
    Settings number;  // another kind of value names no module
    number.defaults.setWholeNumber(DashboardRules::kInitialModuleKey, 3);
    EXPECT_EQ(DashboardRules::initialModule(number.defaults), OrvanelModule::overview);
}

TEST(DashboardRules, PanelStartsOpenOnlyWhenTheDebuggingKeyReadsTrue)
{
    // Three separate stores tell a key that was never written from one explicitly set to false.
    // Both must leave the panel closed.
    Settings absent, yes, no;
    yes.defaults.setBool(DashboardRules::kChatOpenKey, true);
    no.defaults.setBool(DashboardRules::kChatOpenKey, false);
    EXPECT_FALSE(DashboardRules::chatOpenAtStart(absent.defaults));
    EXPECT_TRUE(DashboardRules::chatOpenAtStart(yes.defaults));
    EXPECT_FALSE(DashboardRules::chatOpenAtStart(no.defaults));
}

TEST(DashboardRules, MascotFollowsTheThemeElseTheDesktop)
{
    const auto dark = u"orvanel-animated-dark-128"_s, light = u"orvanel-animated-light-128"_s;
    struct Case {
        std::optional<int> theme;
        bool desktopIsDark;
        QString mascot;
    };
    // Theme 2 forces the dark mascot and 1 the light one. Other values, such as 0 and 7, count as
    // no choice and defer to the desktop, exactly as an absent key does: {0, true} gives dark and
    // {7, false} gives light.
    const Case cases[] = {
        {2, false, dark},
        {1, true, light},  // the theme wins over the opposite desktop
        {std::nullopt, true, dark},
        {std::nullopt, false, light},
        {0, true, dark},
        {7, false, light},
    };
    for (const Case& c : cases) {
        Settings settings;
        // The key is spelled out here, so it has to match the name mascotResource reads. If the
        // two diverged, the row {2, false} would follow the light desktop and fail.
        if (c.theme) settings.defaults.setWholeNumber("orvanel.theme", *c.theme);
        EXPECT_EQ(DashboardRules::mascotResource(settings.defaults, c.desktopIsDark), c.mascot)
            << c.theme.value_or(-1) << " " << c.desktopIsDark;
    }
}

TEST(DashboardRules, EveryModuleHasItsPage)
{
    EXPECT_EQ(DashboardRules::pageName(OrvanelModule::overview), u"OverviewLumenoView"_s);
    EXPECT_EQ(DashboardRules::pageName(OrvanelModule::network), u"NetworkContentView"_s);
    EXPECT_EQ(DashboardRules::pageName(OrvanelModule::devCockpit), u"DevCockpitContentView"_s);
    EXPECT_EQ(DashboardRules::pageName(OrvanelModule::settings), u"SettingsContentView"_s);
}

TEST(FirstGenerationFamilies, PersonaPaletteHoldsItsPairs)
{
    // Each inner pair is light first, then dark, as 0xRRGGBB. amber and amberDeep share the dark
    // value 0xF4AD3F and differ only in light mode, so a check in dark mode alone could not tell
    // them apart.
    const std::pair<V5DynColor, std::pair<std::uint32_t, std::uint32_t>> cases[] = {
        {Lumeno::ink, {0x1A1714, 0xF5F1E8}},       {Lumeno::inkSoft, {0x5E574B, 0xB6AD9C}},
        {Lumeno::inkFaint, {0x998F7E, 0x867C6B}},  {Lumeno::amberDeep, {0xBD7A14, 0xF4AD3F}},
        {Lumeno::amberWash, {0xFBEED3, 0x2C2113}}, {Lumeno::alert, {0xF2564A, 0xFF6A5C}},
        {Lumeno::good, {0x13B981, 0x2ED6A0}},      {Lumeno::sunken, {0xF3EBDC, 0x191510}},
        {Lumeno::hairline, {0xECE2D0, 0x332D23}},  {Lumeno::card, {0xFFFFFF, 0x221E17}},
        {Lumeno::amber, {0xE89A2B, 0xF4AD3F}},
    };
    for (const auto& [colour, pair] : cases) {
        // QColor::fromRgb ignores any alpha bits and yields an opaque colour, and QColor equality
        // includes alpha, so this also requires the resolved colour to be opaque.
        EXPECT_EQ(colour.resolved(false), QColor::fromRgb(pair.first));
        EXPECT_EQ(colour.resolved(true), QColor::fromRgb(pair.second));
    }
}

TEST(FirstGenerationFamilies, WorkbenchColoursConvertFromOklchWithClamping)
{
    // The whole palette against its reference hex columns, light and dark.
    const std::tuple<const char*, V5DynColor, std::uint32_t, std::uint32_t> cases[] = {
        {"paper", Workbench::paper(), 0xF6F2EA, 0x16120C},
        {"paperWarm", Workbench::paperWarm(), 0xFDF7EC, 0x2A241D},
        {"paperCool", Workbench::paperCool(), 0xE8EFF3, 0x1D2125},
        {"paperDeep", Workbench::paperDeep(), 0xEBE6DE, 0x17120E},
        {"reliefTop", Workbench::reliefTop(), 0xFFFEF4, 0x332D26},
        {"reliefBottom", Workbench::reliefBottom(), 0xF9F3E8, 0x262019},
        {"ink", Workbench::ink(), 0x2D2620, 0xE9E4DC},
        {"inkSoft", Workbench::inkSoft(), 0x5E5750, 0xAFAAA3},
        {"inkFaint", Workbench::inkFaint(), 0x6E6860, 0x7F7973},
        {"hairline", Workbench::hairline(), 0xD6D0C9, 0x413C36},
        {"hairlineSoft", Workbench::hairlineSoft(), 0xE2DDD7, 0x322D27},
        {"ochre", Workbench::ochre(), 0xE58212, 0xF19B37},
        {"ochreDeep", Workbench::ochreDeep(), 0xC26300, 0xE68C2C},
        {"ochreWash", Workbench::ochreWash(), 0xFCE3C8, 0x442D15},
        {"onOchre", Workbench::onOchre(), 0x25170C, 0x180F09},
        {"dataBlue", Workbench::dataBlue(), 0x2D5883, 0x70A3D4},
        {"dataBlueWash", Workbench::dataBlueWash(), 0xD4EBFF, 0x1A3450},
        {"signalGood", Workbench::signalGood(), 0x428C5A, 0x63B37A},
        {"signalGoodWash", Workbench::signalGoodWash(), 0xCFEFD6, 0x153921},
        {"signalGoodInk", Workbench::signalGoodInk(), 0x1B6C3A, 0x63B37A},
        {"signalHot", Workbench::signalHot(), 0xB85338, 0xDA7859},
        {"scoreCalm", Workbench::scoreCalm(), 0x2D5883, 0x70A3D4},
        {"scoreWarm", Workbench::scoreWarm(), 0xC0851F, 0xD4A14A},
        {"scoreHot", Workbench::scoreHot(), 0xC0571E, 0xE27641},
    };
    for (const auto& [name, colour, light, dark] : cases) {
        // A mismatch between integers is reported in decimal, so the value is streamed again in
        // hex to be compared directly with the table.
        EXPECT_EQ(colour.light, light) << name << " " << std::hex << colour.light;
        EXPECT_EQ(colour.dark, dark) << name << " " << std::hex << colour.dark;
        // The table values carry no alpha byte. Reading them as ARGB would make the colours fully
        // transparent, which the hex comparisons above would not notice.
        EXPECT_EQ(colour.resolved(false).alphaF(), 1) << name;
        EXPECT_EQ(colour.resolved(true).alphaF(), 1) << name;
    }
    // Out of gamut: each linear channel is clamped on its own, no chroma is given up.
    EXPECT_EQ((Workbench::OKLCH{0.998, 0.014, 82}.hex()), 0xFFFEF4u);
    // This is ochreDeep's light value. Its blue byte 00 is the result of clamping a negative
    // linear channel to zero.
    EXPECT_EQ((Workbench::OKLCH{0.6, 0.15, 55}.hex()), 0xC26300u);
    EXPECT_EQ((Workbench::OKLCH{0.93, 0.04, 250}.hex()), 0xD4EBFFu);
    // With zero chroma the hue has no effect, so the arbitrary 123 still gives pure white.
    EXPECT_EQ((Workbench::OKLCH{1, 0, 123}.hex()), 0xFFFFFFu);
    EXPECT_EQ((Workbench::OKLCH{0, 0, 40}.hex()), 0x000000u);
    // 0 and 360 are the same angle, and 271.5 covers a fractional one. White gets a small
    // tolerance because it passes through rounded conversion constants, while black is compared
    // exactly because zero lightness and chroma leave nothing but products with zero.
    for (const double hue : {0.0, 90.0, 271.5, 360.0}) {
        const Workbench::OKLCH::RGB white = Workbench::OKLCH{1, 0, hue}.sRGB();
        const Workbench::OKLCH::RGB black = Workbench::OKLCH{0, 0, hue}.sRGB();
        EXPECT_NEAR(white.r, 1, 1e-9) << hue;
        EXPECT_NEAR(white.g, 1, 1e-9) << hue;
        EXPECT_NEAR(white.b, 1, 1e-9) << hue;
        EXPECT_EQ(black.r + black.g + black.b, 0) << hue;
    }
    // Which channel goes out of range: reliefTop's red above 1, ochreDeep's blue below 0, dataBlueWash's blue
    // above 1 in linear light.
    EXPECT_GT((Workbench::OKLCH{0.998, 0.014, 82}.linearSRGB().r), 1);
    // linearSRGB returns the channels before clamping, which is what makes the overshoot visible.
    // The hex form cannot show it, since a blue of 00 looks the same whether it came from zero or
    // from a negative number.
    EXPECT_LT((Workbench::OKLCH{0.6, 0.15, 55}.linearSRGB().b), 0);
    EXPECT_GT((Workbench::OKLCH{0.93, 0.04, 250}.linearSRGB().b), 1);
    EXPECT_EQ(Workbench::OKLCH::clampedChannel(1.2), 1);
    EXPECT_EQ(Workbench::OKLCH::clampedChannel(-0.01), 0);
    // The workbench conversion is the second generation's, without its gamut search.
    const V5Color::Channels shared = V5Color::linearSRGB(0.7, 0.16 * std::cos(1.0), 0.16 * std::sin(1.0));
    // OKLCH takes its hue in degrees, while the shared function takes Cartesian a and b. 180/pi
    // degrees is one radian, so both calls describe the same point, about a = 0.086 and b = 0.135.
    const Workbench::OKLCH::RGB own = Workbench::OKLCH{0.7, 0.16, 180 / std::numbers::pi}.linearSRGB();
    EXPECT_NEAR(own.r, shared.red, 1e-12);
    EXPECT_NEAR(own.b, shared.blue, 1e-12);
}

TEST(FirstGenerationFamilies, TransferTakesTheLinearBranchUpToItsThreshold)
{
    // The threshold itself belongs to the linear branch, giving about 0.04045, and 0.0031309 is
    // already on the power curve. The two formulas nearly agree here, so the tight
    // EXPECT_DOUBLE_EQ is needed to tell which one ran.
    EXPECT_DOUBLE_EQ(V5Color::encodeChannel(0.0031308), 12.92 * 0.0031308);
    EXPECT_DOUBLE_EQ(V5Color::encodeChannel(0.0031309), 1.055 * std::pow(0.0031309, 1 / 2.4) - 0.055);
    EXPECT_DOUBLE_EQ(V5Color::encodeChannel(0), 0);
    EXPECT_NEAR(V5Color::encodeChannel(1), 1, 1e-12);
    // The two branches meet there (to within the rounding of the published constants).
    EXPECT_NEAR(12.92 * 0.0031308, 1.055 * std::pow(0.0031308, 1 / 2.4) - 0.055, 1e-7);
    // The constant is read as 0xRRGGBB, so the expected decimals correspond to the bytes E8, EC
    // and F3.
    EXPECT_EQ(QColor::fromRgb(OrvanelColors::vCBg), QColor(232, 236, 243));
}

TEST(FirstGenerationFamilies, FacesByWeight)
{
    // A weight the family has no face for maps to the nearest one listed. Black stays Black in
    // Archivo, but becomes ExtraBold in Bricolage Grotesque and Bold in Spline Sans Mono. Weights
    // below Normal all use Regular.
    const std::tuple<QFont::Weight, const char*, const char*, const char*> cases[] = {
        {QFont::Black, "Archivo-Black", "SplineSansMono-Bold", "BricolageGrotesque-ExtraBold"},
        {QFont::ExtraBold, "Archivo-ExtraBold", "SplineSansMono-Bold", "BricolageGrotesque-ExtraBold"},
        {QFont::Bold, "Archivo-Bold", "SplineSansMono-Bold", "BricolageGrotesque-Bold"},
        {QFont::DemiBold, "Archivo-SemiBold", "SplineSansMono-SemiBold", "BricolageGrotesque-SemiBold"},
        {QFont::Medium, "Archivo-Medium", "SplineSansMono-Medium", "BricolageGrotesque-Medium"},
        {QFont::Normal, "Archivo-Regular", "SplineSansMono-Regular", "BricolageGrotesque-Regular"},
        {QFont::Light, "Archivo-Regular", "SplineSansMono-Regular", "BricolageGrotesque-Regular"},
        {QFont::Thin, "Archivo-Regular", "SplineSansMono-Regular", "BricolageGrotesque-Regular"},
        {QFont::ExtraLight, "Archivo-Regular", "SplineSansMono-Regular", "BricolageGrotesque-Regular"},
    };
    for (const auto& [weight, archivo, spline, bricolage] : cases) {
        EXPECT_EQ(Workbench::archivoPostScript(weight), QLatin1String(archivo));
        EXPECT_EQ(Workbench::splineLumenoPostScript(weight), QLatin1String(spline));
        EXPECT_EQ(Lumeno::bricolagePostScript(weight), QLatin1String(bricolage));
    }
    EXPECT_EQ(Lumeno::weightOfFace(u"Archivo-Black"_s), QFont::Black);
    EXPECT_EQ(Lumeno::weightOfFace(u"SplineSansMono-SemiBold"_s), QFont::DemiBold);
    // The suffix counts only for a known family: "Other-Bold" ends in Bold yet yields Normal.
    EXPECT_EQ(Lumeno::weightOfFace(u"Other-Bold"_s), QFont::Normal);
    // The family name comes back with its spaces restored and the style after the hyphen dropped,
    // so it differs from the PostScript prefix "SplineSansMono".
    EXPECT_EQ(Lumeno::familyOfFace(u"SplineSansMono-Medium"_s), u"Spline Sans Mono"_s);
    EXPECT_EQ(Lumeno::familyOfFace(u"Newsreader-Italic"_s), u"Newsreader"_s);
}

}  // namespace
