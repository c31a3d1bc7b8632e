#include "HUD/Panel/V5PlaceDansLaBarre.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace {

using V5PlaceDansLaBarre::Menus;
using Rectangles = std::vector<QRectF>;

// A menu item spanning `gauche` to `droite` in the top bar.
QRectF menu(double gauche, double droite) { return QRectF(gauche, 0, droite - gauche, 24); }

// The shared menus start unread for each test and are left unread for the next program's tests.
class MenusPartages : public ::testing::Test {
protected:
    void SetUp() override { poser(std::nullopt); }
    void TearDown() override { poser(std::nullopt); }
    static void poser(const std::optional<Rectangles>& menus)
    {
        const std::lock_guard garde(V5PlaceDansLaBarre::verrou());
        V5PlaceDansLaBarre::menusLus() = menus;
    }
    static std::optional<Rectangles> lus()
    {
        const std::lock_guard garde(V5PlaceDansLaBarre::verrou());
        return V5PlaceDansLaBarre::menusLus();
    }
};

struct OccupationCase {
    const char* nom;
    Rectangles menus;
    std::optional<double> bord;
    Menus attendu;
};

class Occupation : public ::testing::TestWithParam<OccupationCase> {};

TEST_P(Occupation, WhereTheMenusEnd)
{
    EXPECT_EQ(V5PlaceDansLaBarre::occupation(GetParam().menus, GetParam().bord), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Occupation,
    ::testing::Values(
        OccupationCase{"Nothing", {}, std::nullopt, Menus{false, 0}},
        OccupationCase{"NothingBesideANotch", {}, 700.0, Menus{false, 0}},
        OccupationCase{"NoNotchTheLastEdge", {menu(300, 380), menu(10, 60)}, std::nullopt, Menus{false, 380}},
        // The left area ends at 700: a menu from 650 to 720 runs under the housing.
        OccupationCase{"PastTheNotch", {menu(10, 60), menu(650, 720), menu(60, 120)}, 700.0, Menus{true, 120}},
        OccupationCase{"EndingOnTheEdge", {menu(10, 60), menu(600, 700)}, 700.0, Menus{false, 700}},
        // Once one item reaches past, those further right do not count, even short ones.
        OccupationCase{"AfterTheFirstOverflow", {menu(0, 750), menu(760, 770)}, 700.0, Menus{true, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

struct RelatifsCase {
    const char* nom;
    Rectangles rectangles;
    Rectangles ecrans;
    Rectangles attendu;
};

class Relatifs : public ::testing::TestWithParam<RelatifsCase> {};

TEST_P(Relatifs, MovedByTheScreenOfTheLeftmost)
{
    EXPECT_EQ(V5PlaceDansLaBarre::relatifs(GetParam().rectangles, GetParam().ecrans), GetParam().attendu);
}

const Rectangles kDeuxEcrans{QRectF(0, 0, 1440, 900), QRectF(1440, 0, 1920, 1080)};

INSTANTIATE_TEST_SUITE_P(
    Cases, Relatifs,
    ::testing::Values(
        RelatifsCase{"Empty", {}, kDeuxEcrans, {}},
        RelatifsCase{"OnTheFirst", {menu(40, 90), menu(10, 30)}, kDeuxEcrans, {menu(40, 90), menu(10, 30)}},
        RelatifsCase{"OnTheSecond", {menu(1500, 1560), menu(1460, 1490)}, kDeuxEcrans, {menu(60, 120), menu(20, 50)}},
        // A screen's right edge belongs to the next one.
        RelatifsCase{"OnTheBorder", {menu(1440, 1500)}, kDeuxEcrans, {menu(0, 60)}},
        RelatifsCase{"OnNoScreen", {menu(4000, 4050)}, kDeuxEcrans, {menu(4000, 4050)}}),
    [](const auto& info) { return std::string(info.param.nom); });

// The 1440 × 900 screen with a 24-point top bar, in the placement space (y up); the windows' space starts at its top.
V5HudEcran portable()
{
    V5HudEcran e;
    e.cadre = QRectF(0, 0, 1440, 900);
    e.visible = QRectF(0, 0, 1440, 876);
    return e;
}

// A screen to the right of the first whose top is 100 points lower.
V5HudEcran aDroite()
{
    V5HudEcran e;
    e.cadre = QRectF(1440, -200, 1920, 1000);
    e.visible = QRectF(1440, -200, 1920, 976);
    return e;
}

V5HudEcran sansBarre()
{
    V5HudEcran e = portable();
    e.visible = e.cadre;
    return e;
}

// A window shown on the current workspace, in the windows' space (y down); a dock by default, as bar items are.
ClientWindow fenetre(QRectF cadre, bool normale = false)
{
    ClientWindow f;
    f.frame = cadre;
    f.normal = normale;
    f.mapped = true;
    f.onCurrentDesktop = true;
    return f;
}

ClientWindow cachee(ClientWindow f)
{
    f.hidden = true;
    return f;
}

ClientWindow ailleurs(ClientWindow f)
{
    f.onCurrentDesktop = false;
    return f;
}

struct StatutCase {
    const char* nom;
    V5HudEcran ecran;
    std::optional<std::vector<ClientWindow>> fenetres;
    std::optional<double> bord;
};

class BlocDeStatut : public ::testing::TestWithParam<StatutCase> {};

TEST_P(BlocDeStatut, TheLeftmostSmallWindowInTheBarRightOfTheCentre)
{
    EXPECT_EQ(V5PlaceDansLaBarre::bordDuBlocDeStatut(GetParam().ecran, 900, GetParam().fenetres), GetParam().bord);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlocDeStatut,
    ::testing::Values(
        StatutCase{"TwoItems", portable(),
                   std::vector{fenetre(QRectF(1300, 0, 60, 24)), fenetre(QRectF(1200, 0, 90, 24))}, 1200.0},
        StatutCase{"LeftOfTheCentre", portable(), std::vector{fenetre(QRectF(600, 0, 60, 24))}, std::nullopt},
        StatutCase{"AsTallAsTheScreen", portable(), std::vector{fenetre(QRectF(1000, 0, 400, 900), true)},
                   std::nullopt},
        // A top bar drawn as one window across the screen is not a block of items.
        StatutCase{"OneBarWindow", portable(), std::vector{fenetre(QRectF(0, 0, 1440, 24))}, std::nullopt},
        StatutCase{"SlightlyTallerStillCounts", portable(), std::vector{fenetre(QRectF(1200, -1, 60, 28))}, 1200.0},
        StatutCase{"BelowTheBar", portable(), std::vector{fenetre(QRectF(1200, 24, 60, 20))}, std::nullopt},
        StatutCase{"HiddenOrElsewhere", portable(),
                   std::vector{cachee(fenetre(QRectF(1100, 0, 60, 24))), ailleurs(fenetre(QRectF(1150, 0, 60, 24))),
                               fenetre(QRectF(1250, 0, 60, 24))},
                   1250.0},
        StatutCase{"NoTopBar", sansBarre(), std::vector{fenetre(QRectF(1200, 0, 60, 24))}, std::nullopt},
        StatutCase{"UnreadableList", portable(), std::nullopt, std::nullopt},
        // The second screen's top is 100 below the first's in the windows' space.
        StatutCase{"ScreenBeside", aDroite(),
                   std::vector{fenetre(QRectF(3000, 100, 80, 24)), fenetre(QRectF(1300, 0, 60, 24))}, 3000.0}),
    [](const auto& info) { return std::string(info.param.nom); });

// A screen with a camera housing between 700 and 740 (relative to its left edge, 100).
V5HudEcran aEncoche()
{
    V5HudEcran e;
    e.cadre = QRectF(100, 0, 1440, 900);
    e.visible = QRectF(100, 0, 1440, 868);
    e.auxiliaireGauche = QRectF(100, 868, 700, 32);
    e.auxiliaireDroite = QRectF(840, 868, 800, 32);
    return e;
}

struct DemiLargeurCase {
    const char* nom;
    V5HudEcran ecran;
    std::optional<Rectangles> menus;
    std::vector<ClientWindow> fenetres;
    std::optional<double> demi;
};

class DemiLargeur : public MenusPartages, public ::testing::WithParamInterface<DemiLargeurCase> {};

TEST_P(DemiLargeur, TheNearestObstacle)
{
    poser(GetParam().menus);
    EXPECT_EQ(V5PlaceDansLaBarre::demiLargeurMax(GetParam().ecran, 900, GetParam().fenetres), GetParam().demi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemiLargeur,
    ::testing::Values(
        DemiLargeurCase{"NothingRead", portable(), std::nullopt, {}, std::nullopt},
        DemiLargeurCase{"StatusBlockAlone", portable(), std::nullopt, {fenetre(QRectF(1000, 0, 60, 24))}, 272.0},
        DemiLargeurCase{"MenusTenBeforeTheCentre", portable(), Rectangles{menu(10, 60), menu(60, 710)}, {}, 2.0},
        DemiLargeurCase{"MenusEightBeforeTheCentre", portable(), Rectangles{menu(10, 712)}, {}, std::nullopt},
        DemiLargeurCase{"MenusOverTheCentre", portable(), Rectangles{menu(10, 800)}, {}, std::nullopt},
        DemiLargeurCase{
            "TheNearerWins", portable(), Rectangles{menu(10, 600)}, {fenetre(QRectF(1000, 0, 60, 24))}, 112.0},
        DemiLargeurCase{"NoMenusReadTheStatusBlock", portable(), Rectangles{}, {fenetre(QRectF(800, 0, 60, 24))}, 72.0},
        // Menus running under the housing leave the housing's own half width: no flank fits beside it.
        DemiLargeurCase{"MenusUnderTheNotch",
                        aEncoche(),
                        Rectangles{menu(10, 60), menu(650, 720)},
                        {fenetre(QRectF(1300, 0, 60, 32))},
                        20.0},
        DemiLargeurCase{"MenusBeforeTheNotch", aEncoche(), Rectangles{menu(10, 500)}, {}, 212.0}),
    [](const auto& info) { return std::string(info.param.nom); });

// A menu reading that finishes when the test says so.
struct LectureRetenue {
    std::promise<std::optional<Rectangles>> resultat;
    std::shared_future<std::optional<Rectangles>> attente = resultat.get_future().share();
    V5PlaceDansLaBarre::Lecture lecture()
    {
        return [attente = attente] { return attente.get(); };
    }
};

class RelectureDesMenus : public MenusPartages {
protected:
    // Runs the pool's readings to their end and the callbacks they sent to the main thread.
    void finir()
    {
        m_pool.waitForDone();
        QCoreApplication::processEvents();
    }
    void relire(std::optional<V5PlaceDansLaBarre::Lecture> lecture)
    {
        V5PlaceDansLaBarre::relireLesMenus([this] { ++m_rappels; }, std::move(lecture), m_pool);
    }
    QThreadPool m_pool;
    int m_rappels = 0;
};

TEST_F(RelectureDesMenus, TheSameMenusFromAnotherApplicationCallNothingBack)
{
    const Rectangles menus{menu(10, 60), menu(60, 140)};
    relire([menus] { return std::optional(menus); });
    finir();
    EXPECT_EQ(m_rappels, 1);
    relire([menus] { return std::optional(menus); });
    finir();
    EXPECT_EQ(m_rappels, 1);
    relire([] { return std::optional(Rectangles{menu(10, 90)}); });
    finir();
    EXPECT_EQ(m_rappels, 2);
    EXPECT_EQ(lus(), Rectangles{menu(10, 90)});
}

TEST_F(RelectureDesMenus, ReadingsFinishingInReverseOrderKeepTheSecond)
{
    m_pool.setMaxThreadCount(2);
    LectureRetenue premiere, seconde;
    relire(premiere.lecture());
    relire(seconde.lecture());
    seconde.resultat.set_value(Rectangles{menu(0, 200)});
    // The second reading is stored before the first one ends.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lus() != Rectangles{menu(0, 200)} && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
    ASSERT_EQ(lus(), Rectangles{menu(0, 200)});
    premiere.resultat.set_value(Rectangles{menu(0, 100)});
    finir();
    EXPECT_EQ(lus(), Rectangles{menu(0, 200)});
    EXPECT_EQ(m_rappels, 1);
}

TEST_F(RelectureDesMenus, ANewerReRead)
{
    // A reading of an older re-read is dropped whatever it holds; the current one is stored once.
    const std::int64_t g = [] {
        const std::lock_guard garde(V5PlaceDansLaBarre::verrou());
        return ++V5PlaceDansLaBarre::generation();
    }();
    EXPECT_FALSE(V5PlaceDansLaBarre::ranger(Rectangles{menu(0, 10)}, g - 1));
    EXPECT_EQ(lus(), std::nullopt);
    EXPECT_TRUE(V5PlaceDansLaBarre::ranger(Rectangles{menu(0, 10)}, g));
    EXPECT_FALSE(V5PlaceDansLaBarre::ranger(Rectangles{menu(0, 10)}, g));
    EXPECT_TRUE(V5PlaceDansLaBarre::ranger(std::nullopt, g));
    EXPECT_EQ(lus(), std::nullopt);
}

TEST_F(RelectureDesMenus, UntrustedClearsTheMenusAndCallsBackOnceWhenTheyHeldAValue)
{
    V5PlaceDansLaBarre::relireLesMenus([this] { ++m_rappels; });
    EXPECT_EQ(m_rappels, 0);  // nothing was read before
    EXPECT_EQ(lus(), std::nullopt);

    poser(Rectangles{menu(10, 60)});
    V5PlaceDansLaBarre::relireLesMenus([this] { ++m_rappels; });
    EXPECT_EQ(m_rappels, 1);  // at once, on the caller's thread
    EXPECT_EQ(lus(), std::nullopt);
    V5PlaceDansLaBarre::relireLesMenus([this] { ++m_rappels; });
    finir();
    EXPECT_EQ(m_rappels, 1);
    // The room then rests on the status block alone.
    EXPECT_EQ(V5PlaceDansLaBarre::demiLargeurMax(portable(), 900, std::vector{fenetre(QRectF(1000, 0, 60, 24))}),
              272.0);
}

TEST(LectureDesMenus, ThisDesktopsTopBarHoldsNoApplicationMenus)
{
    EXPECT_EQ(V5PlaceDansLaBarre::lireLesMenus(static_cast<std::int32_t>(QCoreApplication::applicationPid()),
                                               {QRectF(0, 0, 1440, 900)}),
              std::nullopt);
}

}  // namespace
