/*
 * Checks the snapping of windows to screen zones without any display: first the plain arithmetic
 * of the zones, then the source that reads and moves windows through a fake. Screens are described
 * with y growing upwards from the primary's bottom edge, windows and frames with y growing
 * downwards from its top edge, and the expected frames rest on that flip. The fixture hands one
 * fake window system to the source. A test fills it with applications, windows, positions and a
 * frontmost pid, calls the source, then reads back the writes the fake recorded.
 */
#include "V5Accrochage.h"
#include "V5SourceAccrochage.h"

#include "FakeWindowSnapping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Z = V5ZoneDAccrochage;

namespace {

// The primary 1440 x 900 with a 25-point top bar; a second screen 1920 x 1080 to its right with its own 25-point bar.
const DesktopScreen kPrimary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)};
// Both screens share their bottom edge, but this one is 180 points taller, so its top lies above
// the primary's: at y 900 - 1080 = -180 once y is counted downwards.
const DesktopScreen kSecond{QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1055)};
const std::vector<DesktopScreen> kScreens = {kPrimary, kSecond};

TEST(V5ZoneDAccrochage, TitlesAndShortWordsInOrder)
{
    QStringList titles, words;
    // Joining the texts in the order of `toutes` checks order, spelling and number of zones in one
    // comparison. The raw value must lead back to the same zone.
    for (const Z zone : V5ZonesDAccrochage::toutes) {
        titles << V5ZonesDAccrochage::titre(zone);
        words << V5ZonesDAccrochage::motCourt(zone);
        EXPECT_EQ(V5ZonesDAccrochage::fromRawValue(V5ZonesDAccrochage::rawValue(zone)), zone);
    }
    EXPECT_EQ(titles.join(u'|'), u"Moitié gauche|Moitié droite|Moitié haute|Moitié basse|Quart haut gauche|"
                                 u"Quart haut droit|Quart bas gauche|Quart bas droit|Plein écran|Centrer"_s);
    EXPECT_EQ(words.join(u'|'), u"Gauche|Droite|Haut|Bas|Haut gauche|Haut droite|Bas gauche|Bas droite|Plein|"
                                u"Centrer"_s);
    EXPECT_EQ(V5ZonesDAccrochage::titre(Z::hautDroit), u"Quart haut droit"_s);
    EXPECT_EQ(V5ZonesDAccrochage::motCourt(Z::hautDroit), u"Haut droite"_s);
}

TEST(V5ZoneDAccrochage, UsableAreasInTheTopLeftSpace)
{
    // The primary's top edge turns one space into the other: the new y is 900 - (usable y + usable
    // height). That gives 900 - 875 = 25 on the primary and 900 - 1055 = -155 on the second
    // screen. Without screens the edge is 0.
    const double top = V5ZonesDAccrochage::hautDuPrincipal(kScreens);
    EXPECT_EQ(top, 900);
    EXPECT_EQ(V5ZonesDAccrochage::zoneUtileEnAX(kPrimary, top), QRectF(0, 25, 1440, 875));
    EXPECT_EQ(V5ZonesDAccrochage::zoneUtileEnAX(kSecond, top), QRectF(1440, -155, 1920, 1055));
    EXPECT_EQ(V5ZonesDAccrochage::hautDuPrincipal({}), 0);
}

struct ZoneCase {
    const char* name;
    Z zone;
    QRectF area;
    QRectF expected;
};
// Position and size are rounded separately. A quarter of 1440 x 875 is 437.5 high: the lower one
// starts at 25 + 437.5 = 462.5, rounded to 463, with a height of 438. The centred frame takes two
// thirds each way, 960 x 583.33, and starts at 25 + 145.83 = 170.83, rounded to 171.
const ZoneCase kZoneCases[] = {
    {"right_half", Z::droite, QRectF(0, 25, 1440, 875), QRectF(720, 25, 720, 875)},
    {"bottom_right_rounds_halves_away", Z::basDroit, QRectF(0, 25, 1440, 875), QRectF(720, 463, 720, 438)},
    {"centred", Z::centre, QRectF(0, 25, 1440, 875), QRectF(240, 171, 960, 583)},
    {"full", Z::plein, QRectF(0, 25, 1440, 875), QRectF(0, 25, 1440, 875)},
    {"bottom_half_of_the_second_screen", Z::bas, QRectF(1440, -155, 1920, 1055), QRectF(1440, 373, 1920, 528)},
    {"left_half", Z::gauche, QRectF(0, 25, 1440, 875), QRectF(0, 25, 720, 875)},
    {"top_left_quarter", Z::hautGauche, QRectF(0, 25, 1440, 875), QRectF(0, 25, 720, 438)},
};
class Zones : public testing::TestWithParam<ZoneCase> {};
TEST_P(Zones, Frame) { EXPECT_EQ(V5ZonesDAccrochage::cadre(GetParam().zone, GetParam().area), GetParam().expected); }
// The case name becomes part of the test's name, so it must be unique in the table and hold only
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(V5ZoneDAccrochage, Zones, testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

RunningApplication app(std::int32_t pid, std::optional<QString> name, bool regular = true)
{
    return RunningApplication{.processIdentifier = pid, .localizedName = std::move(name), .isRegular = regular};
}

class Snapping : public testing::Test {
protected:
    // The source works on the fixture's own fake, not on a copy: tests change `windows` after this
    // constructor has run and expect the source to see it. Members are built in the order of their
    // declaration, so `windows` and `panes` must stay above `source`.
    Snapping() : source(windows, panes, kOwnPid) {}
    static constexpr std::int32_t kOwnPid = 4242;
    FakeWindowSnapping windows;
    QStringList started;
    // Notes the program that would be started instead of starting it, so a test can show that none
    // was.
    SettingsPanes panes{QStringLiteral("/nonexistent-root"), [this](const QString& program, const QStringList&) {
                            started << program;
                            return true;
                        }};
    V5SourceAccrochage source;
};

TEST_F(Snapping, WithoutPermissionNothingIsListedNorTouched)
{
    // The rest of the setup describes a window that could be snapped, so the refusals below come
    // from the missing permission alone.
    windows.isTrusted = false;
    windows.running = {app(10, u"Éditeur"_s)};
    windows.frontmostPid = 10;
    windows.windows = {{10, 1}};
    windows.topLefts = {{1, QPointF(10, 40)}};
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::nonAutorise());
    EXPECT_TRUE(source.applicationsRangeables(6).empty());
    EXPECT_FALSE(source.accrocher(Z::gauche, 10, kScreens));
    EXPECT_TRUE(windows.writes.empty());
    source.demander();  // the settings have no such pane here
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(Snapping, States)
{
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::aucuneFenetre());  // no frontmost application
    windows.running = {app(10, u"Éditeur"_s), app(11, std::nullopt)};
    windows.frontmostPid = 10;
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::aucuneFenetre());  // frontmost without a window
    // The map goes from pid to window. With a window the frontmost application is ready to be
    // snapped, and a missing name does not prevent that.
    windows.windows = {{10, 1}, {11, 2}};
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(u"Éditeur"_s));
    windows.frontmostPid = 11;
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(std::nullopt));
}

TEST_F(Snapping, SnapsWithSizePositionSizeOnTheWindowsScreen)
{
    windows.running = {app(10, u"Éditeur"_s)};
    windows.windows = {{10, 1}};
    // Counted upwards, this point is at y 900 - 100 = 800, within the second screen. The lower
    // half there is 527.5 high, rounded to 528, and starts at -155 + 527.5 = 372.5, rounded to
    // 373.
    windows.topLefts = {{1, QPointF(2000, 100)}};  // on the second screen
    EXPECT_TRUE(source.accrocher(Z::bas, 10, kScreens));
    // The size is asked for on both sides of the move: a size limited by the screen the window
    // stood on can be completed once it has moved.
    EXPECT_EQ(windows.writes, (std::vector<std::string>{"size 1920x528", "move 1440,373", "size 1920x528"}));

    windows.writes.clear();
    windows.refuseWrites = true;  // a window manager ignoring the requests: every write is still tried
    // True means that a window and a screen were found and the requests made, not that the window
    // obeyed them.
    EXPECT_TRUE(source.accrocher(Z::droite, 10, {kPrimary}));
    EXPECT_EQ(windows.writes.size(), 3u);

    windows.writes.clear();
    EXPECT_FALSE(source.accrocher(Z::droite, 99, kScreens));  // a process without window
    EXPECT_FALSE(source.accrocher(Z::droite, 10, {}));        // no screen at all
    EXPECT_TRUE(windows.writes.empty());
}

struct FallbackCase {
    const char* name;
    // Empty when the position cannot be read; the fake then gets no entry for the window.
    std::optional<QPointF> windowTopLeft;
    // Where the focused window stands. The screen holding it is the main one; when this is empty,
    // the primary is.
    std::optional<QPointF> activeTopLeft;
    std::string move;
};
// The right half starts at x 720 on the primary and at 1440 + 960 = 2400 on the second screen, so
// the move alone tells which screen was chosen.
const FallbackCase kFallbackCases[] = {
    // The second screen's top edge, with no screen above it: on no screen, so the main screen.
    {"top_edge_with_nothing_above_goes_to_the_primary", QPointF(1500, -180), std::nullopt, "move 720,25"},
    {"unreadable_position_goes_to_the_primary", std::nullopt, std::nullopt, "move 720,25"},
    {"main_screen_holds_the_focused_window", QPointF(1500, -180), QPointF(2000, 300), "move 2400,-155"},
};
// `Snapping` already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenFallback : public Snapping, public testing::WithParamInterface<FallbackCase> {};
TEST_P(ScreenFallback, RightHalf)
{
    windows.running = {app(10, u"Éditeur"_s)};
    windows.windows = {{10, 1}};
    if (GetParam().windowTopLeft) windows.topLefts = {{1, *GetParam().windowTopLeft}};
    windows.activeTopLeft = GetParam().activeTopLeft;
    ASSERT_TRUE(source.accrocher(Z::droite, 10, kScreens));
    // Guards the index below: the move is the second of the three writes.
    ASSERT_EQ(windows.writes.size(), 3u);
    EXPECT_EQ(windows.writes[1], GetParam().move);
}
INSTANTIATE_TEST_SUITE_P(V5SourceAccrochage, ScreenFallback, testing::ValuesIn(kFallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Snapping, ListHoldsRegularNamedWindowedApplicationsActiveFirstThenByName)
{
    windows.running = {
        app(20, u"zèbre"_s),        app(21, u"Écran"_s),    app(22, u"agenda"_s),
        app(23, u"Banque"_s),       app(24, u"Courrier"_s), app(25, u"écho"_s),
        app(26, u"Dessin"_s),       app(27, u"Fichiers"_s), app(kOwnPid, u"Orvanel"_s),  // this application
        app(28, u"Démon"_s, false),                                                      // hidden from menus
        app(29, u"Sans fenêtre"_s),                                                      // no window
        app(30, std::nullopt),                                                           // no name
    };
    // Fichiers (27) gets no window either, so it is left out like 29. With this application, 28
    // and 30 also excluded, 20 to 26 remain.
    for (const std::int32_t pid : {20, 21, 22, 23, 24, 25, 26, kOwnPid, 28, 30}) windows.windows[pid] = pid;
    // By name Dessin would come fourth, so finding it first shows that the active application goes
    // ahead of the alphabet.
    windows.frontmostPid = 26;
    const std::vector<V5ApplicationRangeable> listed = source.applicationsRangeables(6);
    QStringList names;
    for (const V5ApplicationRangeable& a : listed) names << a.nom;
    // Seven candidates: the active one first, then French order, case ignored; the last (zèbre) is dropped.
    EXPECT_EQ(names.join(u','), u"Dessin,agenda,Banque,Courrier,écho,Écran"_s);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), (V5ApplicationRangeable{26, u"Dessin"_s, true}));
    EXPECT_FALSE(listed[1].estAuPremierPlan);
    EXPECT_EQ(source.applicationsRangeables(0).size(), 0u);
    // The limit cuts the sorted list: 0 leaves nothing, and 100 still gives just the seven
    // candidates.
    EXPECT_EQ(source.applicationsRangeables(100).size(), 7u);
}

// The session's own windows (its panel, its desktop) and this product's are never snapping's subjects, whoever
// runs them: not listed, not snapped, and as the active window they leave nothing to snap.
TEST_F(Snapping, TheSessionsAndTheProductsWindowsAreNeverSnapped)
{
    const auto running = [](std::int32_t pid, const char* name, const char* program) {
        RunningApplication a = app(pid, QString::fromUtf8(name));
        a.executableURL = std::filesystem::path(program);
        return a;
    };
    windows.running = {
        running(40, "Tableau de bord", "/usr/bin/xfce4-panel"), running(41, "Bureau", "/usr/bin/xfdesktop"),
        running(42, "Agent d’Orvanel", "/opt/orvanel/bin/OrvanelAgent"), running(43, "Éditeur", "/usr/bin/gedit")};
    for (const std::int32_t pid : {40, 41, 42, 43}) windows.windows[pid] = pid;
    QStringList names;
    for (const V5ApplicationRangeable& a : source.applicationsRangeables(6)) names << a.nom;
    EXPECT_EQ(names, QStringList{u"Éditeur"_s});

    // This pid has both a window and a name, yet the state is the same as without any window.
    windows.frontmostPid = 40;
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::aucuneFenetre());
    EXPECT_EQ(source.pidAuPremierPlan(), std::nullopt);
    for (const std::int32_t pid : {40, 41, 42}) EXPECT_FALSE(source.accrocher(Z::gauche, pid, kScreens)) << pid;
    EXPECT_TRUE(windows.writes.empty());
    windows.frontmostPid = 43;
    EXPECT_EQ(source.etat(), V5EtatDAccrochage::pret(u"Éditeur"_s));
    // No position was set for this window, so the snap goes through the main screen.
    EXPECT_TRUE(source.accrocher(Z::gauche, 43, kScreens));
}

}  // namespace
