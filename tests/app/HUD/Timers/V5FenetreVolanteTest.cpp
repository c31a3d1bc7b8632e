/*
 * Drives the base floating window and two small subclasses over fake screens and panels, checking
 * where a window appears, how it follows a drag, where it lands when dropped and what it saves.
 * The fixture owns a defaults store in a temporary folder, the list of attached screens, the
 * pointer and the record of the last panel made. A test changes these, calls the window, then
 * reads the fake panel's frame or pending animation and the saved texts. Coordinates have y
 * growing upwards, so a zone's bottom edge is its lowest y. Changing the attached screens has no
 * effect on a shown window until change() announces it.
 */
#include "V5FenetreVolante.h"

#include "Defaults/Defaults.h"
#include "FakeFloatingPanels.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The windows made by shown() share these two keys, so a second window in the same test starts
// from whatever is stored there at that moment.
const std::string kCadre = "orvanel.hud.minuteur.widget.cadre";
const std::string kCoin = "orvanel.hud.minuteur.widget.coin";

// The primary: 1440 x 900 with a 25-point top bar, zone (0, 0, 1440, 875). A second screen left of and below it:
// frame (-1280, -1024, 1280, 1024) with a 24-point top bar, zone (-1280, -1024, 1280, 1000).
const DesktopScreen kPrimary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)};
const DesktopScreen kSecond{QRectF(-1280, -1024, 1280, 1024), QRectF(-1280, -1024, 1280, 1000)};
// A free 168 x 168 window centred in the primary's visible frame.
const QRectF kDefaultFrame(636, 353.5, 168, 168);

// Stands for a window with its own content, a larger free size, no pinning and a minimum size. The
// minimum is what makes its panel resizable, as the resize test shows.
class TextLikeWindow : public V5FenetreVolante {
public:
    using V5FenetreVolante::V5FenetreVolante;
    QUrl contenu() const override { return QUrl(u"qrc:/Orvanel/Contenu.qml"_s); }
    QSizeF tailleLibre() const override { return {560, 560}; }
    bool sEpingleAuxCoins() const override { return false; }
    std::optional<QSizeF> tailleMinimale() const override { return QSizeF(380, 320); }
};

// Differs from the base in one answer only, so the screen-change test can tell that this answer
// alone keeps the window in place.
class StillWindow : public V5FenetreVolante {
public:
    using V5FenetreVolante::V5FenetreVolante;
    bool suitLesEcrans() const override { return false; }
};

class FloatingWindow : public testing::Test {
protected:
    // The store is opened on the folder's path, so the folder has to be declared before it.
    // Members are built in the order of their declaration and destroyed in reverse, which also
    // closes the store before its folder is removed.
    FloatingWindow() : defaults("essai", folder.path().toStdString()), panels(screens)
    {
        screens.attached = {kPrimary, kSecond};
        screens.mouse = QPointF(700, 400);
    }
    // Builds a window on the fixture's own parts and shows it at once. A test that needs stored
    // values must write them before this call, since the showing reads them.
    template <class W = V5FenetreVolante> std::unique_ptr<W> shown()
    {
        auto window = std::make_unique<W>(kCadre, kCoin, defaults, screens, panels);
        window->afficher();
        return window;
    }
    // Gives the panel created last. Once a test shows a second window, the first one's panel can
    // no longer be reached through here.
    FakeFloatingPanel& panel() { return *panels.last; }
    std::optional<std::string> saved(const std::string& key) const { return defaults.stringValue(key); }

    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    FakeFloatingPanels panels;
};

TEST_F(FloatingWindow, ShowsAtTheDefaultPlaceHostingItsContentAndReusesItsPanel)
{
    const auto window = shown<TextLikeWindow>();
    // The free size centred in the primary's zone: (1440 - 560) / 2 = 440 and (875 - 560) / 2 =
    // 157.5.
    EXPECT_EQ(panel().frame(), QRectF(440, 157.5, 560, 560));
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(panel().hosted, QStringList{u"qrc:/Orvanel/Contenu.qml"_s});
    window->cacher();
    EXPECT_FALSE(panel().isVisible());
    window->afficher();
    EXPECT_TRUE(panel().isVisible());
    // Hiding keeps the panel, and the second showing brings back the same one.
    EXPECT_EQ(panels.created, 1);
    EXPECT_EQ(panel().hosted.size(), 2);  // the content is made anew at every refresh
}

struct DropCase {
    const char* name;
    QRectF frame;  // where the content left the panel
    QRectF target;
    // Empty when the drop leaves the window free, in which case no corner may be stored either.
    std::optional<std::string> corner;
};
// Pinning includes the distance 72 itself: in the top right case 1200 + 168 = 1368 leaves 72 to
// the right edge, and the pinned square of 132 starts at 1440 - 132 = 1308 and 875 - 132 = 743. A
// drop of another size keeps its centre: 400,300,300,100 is centred on (550, 350), so the 168
// square starts at 550 - 84 = 466 and 350 - 84 = 266. The magnet is strict the other way, pulling
// below 16 and not at 16.
const DropCase kDropCases[] = {
    {"exactly_72_from_a_corner_pins", QRectF(72, 0, 168, 168), QRectF(0, 0, 132, 132), "basGauche"},
    {"top_right_pins", QRectF(1200, 707, 168, 168), QRectF(1308, 743, 132, 132), "hautDroit"},
    // Past 72: a free 168 square about the same centre, here the frame itself, kept on the bottom edge.
    {"just_past_72_floats_as_a_168_square", QRectF(72.01, 0, 168, 168), QRectF(72.01, 0, 168, 168), std::nullopt},
    {"free_drop_of_another_size_is_squared", QRectF(400, 300, 300, 100), QRectF(466, 266, 168, 168), std::nullopt},
    // The square lands 15.99 from the left edge and is pulled against it; at 16 it stays.
    {"magnet_pulls_at_15_99", QRectF(15.99, 300, 168, 168), QRectF(0, 300, 168, 168), std::nullopt},
    {"magnet_lets_go_at_16", QRectF(16, 300, 168, 168), QRectF(16, 300, 168, 168), std::nullopt},
};
class Drops : public FloatingWindow, public testing::WithParamInterface<DropCase> {};
TEST_P(Drops, SnapOrFloatAndSaveBeforeTheAnimationEnds)
{
    const DropCase& c = GetParam();
    const auto window = shown();
    // The pointer is put on the primary, the screen whose zone the targets are worked out in.
    screens.mouse = QPointF(300, 300);
    panel().setFrame(c.frame);
    window->lacher();
    // A fatal check, because the lines below dereference the animation.
    ASSERT_TRUE(panel().animation);
    EXPECT_EQ(panel().animation->to, c.target);
    EXPECT_DOUBLE_EQ(panel().animation->seconds, 0.18);
    EXPECT_EQ(panel().animation->easing, FloatingPanel::Easing::easeOut);
    // Saved while the panel is still where it was dropped.
    EXPECT_EQ(panel().frame(), c.frame);
    // Both sides go through the same text form, which rounds to whole points, so the targets at
    // 72.01 compare equal.
    EXPECT_EQ(saved(kCadre), V5PlacementWidget::texteDuCadre(c.target).toStdString());
    EXPECT_EQ(saved(kCoin), c.corner);
    EXPECT_EQ(window->coin().has_value(), c.corner.has_value());
}
// The names go into the test names, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(V5FenetreVolante, Drops, testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingWindow, AWindowThatNeverPinsClampsPullsAndForgetsItsCorner)
{
    // A corner stored earlier must not survive the drop, even though this kind of window never
    // uses it.
    defaults.setString(kCoin, "hautDroit");
    const auto window = shown<TextLikeWindow>();
    screens.mouse = QPointF(100, 100);
    panel().setFrame(QRectF(5, -40, 400, 300));  // at a corner, partly below the zone
    window->lacher();
    ASSERT_TRUE(panel().animation);
    // The size stays 400 x 300, as nothing is squared here. The y of -40 is clamped to the zone's
    // bottom at 0, and the x of 5, being under 16, is pulled to the left edge.
    EXPECT_EQ(panel().animation->to, QRectF(0, 0, 400, 300));
    EXPECT_EQ(window->coin(), std::nullopt);
    EXPECT_EQ(saved(kCoin), std::nullopt);
    EXPECT_EQ(saved(kCadre), "0,0,400,300");
}

// The window holds the corner hautDroit before it is shown: an unreadable frame leaves it, a frame on no screen
// drops it, a readable one on a screen replaces it with the stored corner.
struct SavedCase {
    const char* name;
    std::optional<std::string> frame;
    std::optional<std::string> corner;
    QRectF shown;
    std::optional<V5Coin> cornerAfter;
};
// A saved frame counts only when it lies wholly in one visible frame: 1273 + 168 = 1441 passes the
// right edge, and 708 + 168 = 876 passes the top of 875 although the full screen reaches 900. With
// a valid corner the saved frame picks the screen and the corner gives the place, so 0,0,132,132
// with basDroit is shown at 1308,0. Pieces that are not numbers are skipped before the four are
// counted. Corner names are matched with their case.
const SavedCase kSavedCases[] = {
    {"no_saved_frame", std::nullopt, std::nullopt, kDefaultFrame, V5Coin::hautDroit},
    {"saved_frame_restored", "100,200,168,168", std::nullopt, QRectF(100, 200, 168, 168), std::nullopt},
    {"saved_corner_gives_the_pinned_square", "0,0,132,132", "basDroit", QRectF(1308, 0, 132, 132), V5Coin::basDroit},
    {"one_point_past_the_right", "1273,200,168,168", "basDroit", kDefaultFrame, std::nullopt},
    {"one_point_past_the_left", "-1,200,168,168", "basGauche", kDefaultFrame, std::nullopt},
    {"one_point_past_the_top", "100,708,168,168", "hautGauche", kDefaultFrame, std::nullopt},
    {"negative_origin_on_the_second_screen", "-600,-500,168,168", std::nullopt, QRectF(-600, -500, 168, 168),
     std::nullopt},
    {"pinned_on_the_second_screen", "-1280,-1024,132,132", "basGauche", QRectF(-1280, -1024, 132, 132),
     V5Coin::basGauche},
    {"empty_text", "", "basGauche", kDefaultFrame, V5Coin::hautDroit},
    {"three_numbers_keep_the_corner_unread", "1,2,3", "basGauche", kDefaultFrame, V5Coin::hautDroit},
    {"a_piece_not_a_number_skipped", "10,20,x,30,40", std::nullopt, QRectF(10, 20, 30, 40), std::nullopt},
    {"empty_pieces_dropped", "1,,2,3,4", std::nullopt, QRectF(1, 2, 3, 4), std::nullopt},
    {"not_a_number_is_on_no_screen", "nan,0,100,100", "basGauche", kDefaultFrame, std::nullopt},
    {"overflow_is_on_no_screen", "1e999,0,100,100", "basGauche", kDefaultFrame, std::nullopt},
    {"negative_size_is_on_no_screen", "300,300,-100,100", "basGauche", kDefaultFrame, std::nullopt},
    {"unknown_corner_is_no_corner", "100,200,168,168", "basgauche", QRectF(100, 200, 168, 168), std::nullopt},
};
class SavedFrames : public FloatingWindow, public testing::WithParamInterface<SavedCase> {};
TEST_P(SavedFrames, InitialFrame)
{
    const SavedCase& c = GetParam();
    if (c.frame) defaults.setString(kCadre, *c.frame);
    if (c.corner) defaults.setString(kCoin, *c.corner);
    V5FenetreVolante window(kCadre, kCoin, defaults, screens, panels);
    // Set after construction and before showing, so the corner found at the end tells what the
    // showing itself did with it.
    window.setCoin(V5Coin::hautDroit);
    window.afficher();
    EXPECT_EQ(panel().frame(), c.shown);
    EXPECT_EQ(window.coin(), c.cornerAfter);
}
INSTANTIATE_TEST_SUITE_P(V5FenetreVolante, SavedFrames, testing::ValuesIn(kSavedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloatingWindow, ASecondScreensFrameHoldsOnlyWhileThatScreenIsAttached)
{
    defaults.setString(kCadre, "-600,-500,168,168");
    const auto window = shown();
    EXPECT_EQ(panel().frame(), QRectF(-600, -500, 168, 168));
    // Unplugged while visible: re-placed from the saved frame, which no screen holds now.
    screens.attached = {kPrimary};
    // Assigning the list alone tells the window nothing. This call delivers the change it reacts
    // to.
    screens.change();
    EXPECT_EQ(panel().frame(), kDefaultFrame);
    EXPECT_EQ(panel().hosted.size(), 2);
    // Plugged back while visible: the saved frame again.
    screens.attached = {kPrimary, kSecond};
    screens.change();
    // Falling back to the default place did not overwrite the saved frame, otherwise there would
    // be nothing to come back to.
    EXPECT_EQ(panel().frame(), QRectF(-600, -500, 168, 168));
}

TEST_F(FloatingWindow, ScreenChangesMoveNothingWhileHiddenOrForAWindowThatStaysPut)
{
    defaults.setString(kCadre, "-600,-500,168,168");
    const auto window = shown();
    window->cacher();
    screens.attached = {kPrimary};
    screens.change();
    EXPECT_EQ(panel().frame(), QRectF(-600, -500, 168, 168));
    window->afficher();  // the next showing places it
    EXPECT_EQ(panel().frame(), kDefaultFrame);

    // The first window stays visible while the second is made, so the next change reaches both.
    // From here panel() means the second one's.
    screens.attached = {kPrimary, kSecond};
    const auto still = shown<StillWindow>();
    FakeFloatingPanel& stillPanel = panel();
    EXPECT_EQ(stillPanel.frame(), QRectF(-600, -500, 168, 168));
    screens.attached = {kPrimary};
    screens.change();
    EXPECT_EQ(stillPanel.frame(), QRectF(-600, -500, 168, 168));
}

TEST_F(FloatingWindow, DragStepsFollowThePointerInsideTheZoneUnderIt)
{
    const auto window = shown();
    screens.mouse = QPointF(700, 400);
    // The first step only notes where the pointer and the panel are. Later steps move the panel by
    // the pointer's distance from that point.
    window->deplacer();  // the drag's start
    EXPECT_EQ(panel().frame(), kDefaultFrame);
    screens.mouse = QPointF(800, 450);
    window->deplacer();
    EXPECT_EQ(panel().frame(), QRectF(736, 403.5, 168, 168));
    screens.mouse = QPointF(1439, 450);  // right edge of the primary: clamped inside its zone
    window->deplacer();
    // The pointer has moved 739 to the right, which would give 636 + 739 = 1375. The zone allows
    // at most 1440 - 168 = 1272.
    EXPECT_EQ(panel().frame(), QRectF(1272, 403.5, 168, 168));
    screens.mouse = QPointF(-100, -30);  // on the second screen: clamped into its zone, under its top bar
    window->deplacer();
    // Measured from the start of the drag, the place is 636 - 800 = -164 and 353.5 - 430 = -76.5,
    // clamped to the second zone's limits of -168 and -24 - 168 = -192. Adding the last step to
    // the already clamped 1272 would give -267 instead, so this also shows that clamping does not
    // build up during a drag.
    EXPECT_EQ(panel().frame(), QRectF(-168, -192, 168, 168));
    EXPECT_FALSE(saved(kCadre));  // drag steps save nothing

    window->lacher();
    // Puts the panel at the drop's target, so the frame read next is its resting place.
    panel().finishAnimation();
    const QRectF dropped = panel().frame();
    screens.mouse = QPointF(-500, -500);
    window->deplacer();  // a new drag starts from here
    // The release ended the earlier drag. Had its starting point been kept, this step would make
    // the panel jump to the pointer's new distance from it.
    EXPECT_EQ(panel().frame(), dropped);
}

TEST_F(FloatingWindow, PlacingByProgramClampsAndSavesNothing)
{
    const auto window = shown();
    window->poser(QRectF(2000, 10, 168, 168), false, 0);
    EXPECT_EQ(panel().frame(), QRectF(1272, 10, 168, 168));
    window->poser(QRectF(-50, 100, 168, 168), true, 0.6);
    ASSERT_TRUE(panel().animation);
    EXPECT_EQ(panel().animation->to, QRectF(0, 100, 168, 168));
    EXPECT_DOUBLE_EQ(panel().animation->seconds, 0.6);
    // A placement by program eases at both ends, unlike a drop, which only eases out.
    EXPECT_EQ(panel().animation->easing, FloatingPanel::Easing::easeInOut);
    EXPECT_FALSE(saved(kCadre));
    EXPECT_FALSE(saved(kCoin));
}

TEST_F(FloatingWindow, ResizableWindowIsLimitedToItsZoneAndSavesWhenAResizeEnds)
{
    const auto window = shown<TextLikeWindow>();
    EXPECT_TRUE(panels.lastResizable);
    EXPECT_EQ(panel().minimum, QSizeF(380, 320));
    // The largest size is that of the zone, not of the full screen, so the top bar's 25 points are
    // left out.
    EXPECT_EQ(panel().maximum, QSizeF(1440, 875));
    panel().setFrame(QRectF(100.5, 50, 600.4, 400));
    panels.resizeEnded();
    // The saved text holds whole points: 100.5 goes up to 101 and 600.4 down to 600.
    EXPECT_EQ(saved(kCadre), "101,50,600,400");

    // The base window states no minimum size, and so gets a panel of fixed size with no limit set
    // on it.
    const auto fixed = shown();
    EXPECT_FALSE(panels.lastResizable);
    EXPECT_FALSE(panel().minimum);
}

TEST_F(FloatingWindow, WithoutAnyScreenTheDefaultAreaIsFourteenFortyByNineHundred)
{
    screens.attached.clear();
    defaults.setString(kCadre, "100,200,168,168");
    const auto window = shown();
    // The readable saved frame is refused, as no screen can hold it, and the window is centred in
    // the default area: (900 - 168) / 2 = 366.
    EXPECT_EQ(panel().frame(), QRectF(636, 366, 168, 168));
    EXPECT_EQ(window->zone(), QRectF());
}

}  // namespace
