/*
 * Checks how windows covering a screen or the panel's band are detected, and when the panel
 * withdraws because of them. Hand-built windows and screens go in, so no real desktop is read.
 * Coverage is graded as none, maximised or full screen; that grade, the policy read from the
 * settings and whether media plays then decide the withdrawal. Screens have y up and windows have
 * y down from the top of the first screen, so the coverage calls take that screen's height, 900,
 * to convert between them. A separate check uses the stacking order to tell whether another
 * program's window lies over the band.
 */
#include "HUD/Panel/V5PleinEcran.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// Two screens in the placement space (y up): the first 1440 × 900 with a 24-point bar, a second one to its right
// whose top is 100 points lower, and a third one below the first.
const DesktopScreen kPremier{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
// Its top is at -100 + 900 = 800, which is 900 - 800 = 100 in the windows' space. The work area
// equals the frame, so this screen has no bar.
const DesktopScreen kADroite{QRectF(1440, -100, 1920, 900), QRectF(1440, -100, 1920, 900)};
// Its top is at 0, so it starts at 900 in the windows' space, and its work area starts at 924
// under a 24-point bar.
const DesktopScreen kDessous{QRectF(0, -768, 1024, 768), QRectF(0, -768, 1024, 744)};
// With y up, a work area starting at 30 leaves the strip at the bottom; for windows it runs from 0
// to 870.
const DesktopScreen kAuDessusDUnPlateau{QRectF(0, 0, 1440, 900), QRectF(0, 30, 1440, 870)};

// Leaves normal and fullscreen at their defaults; the cases expecting a maximised window rely on
// them, so a changed default in ClientWindow shows up here.
ClientWindow fenetre(QRectF cadre)
{
    ClientWindow f;
    f.frame = cadre;
    f.mapped = true;
    f.onCurrentDesktop = true;
    return f;
}

using Couverture = V5PleinEcran::Couverture;

struct OccupeCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* nom;
    DesktopScreen ecran;
    // nullopt stands for a list that could not be read, unlike an empty list; both count as no
    // coverage.
    std::optional<std::vector<ClientWindow>> fenetres;
    Couverture couvert;
};

class Occupe : public ::testing::TestWithParam<OccupeCase> {};

TEST_P(Occupe, CoveringWindowsOnly)
{
    EXPECT_EQ(V5PleinEcran::occupe(GetParam().ecran, 900, GetParam().fenetres), GetParam().couvert);
}

// Only the flag separates this from a maximised window: the same 1440 × 900 rectangle gives
// maximisee without it and pleinEcran with it.
ClientWindow pleinEcran(QRectF cadre)
{
    ClientWindow f = fenetre(cadre);
    f.fullscreen = true;
    return f;
}
// This helper and the next two fill the first screen exactly and change one property each, so that
// property alone explains why they do not count.
ClientWindow autreType()
{
    ClientWindow f = fenetre(QRectF(0, 0, 1440, 900));
    f.normal = false;
    return f;
}
ClientWindow minimisee()
{
    ClientWindow f = fenetre(QRectF(0, 0, 1440, 900));
    f.hidden = true;
    return f;
}
ClientWindow ailleurs()
{
    ClientWindow f = fenetre(QRectF(0, 0, 1440, 900));
    f.onCurrentDesktop = false;
    return f;
}

// A window must match the whole frame or the work area, with one point of slack: a width of 1439
// passes and 1438 does not. Containing the screen is not enough: belowSpillingUp runs from 890 to
// 1668, past the screen's top at 900, and gives none. When several windows cover the screen, full
// screen wins over maximised even if it is listed later.
INSTANTIATE_TEST_SUITE_P(
    Cases, Occupe,
    ::testing::Values(
        OccupeCase{"wholeScreen", kPremier, std::vector{fenetre(QRectF(0, 0, 1440, 900))}, Couverture::maximisee},
        OccupeCase{"onePointNarrower", kPremier, std::vector{fenetre(QRectF(0, 0, 1439, 900))}, Couverture::maximisee},
        OccupeCase{"twoPointsNarrower", kPremier, std::vector{fenetre(QRectF(0, 0, 1438, 900))}, Couverture::aucune},
        OccupeCase{"belowTheBar", kPremier, std::vector{fenetre(QRectF(0, 24, 1440, 876))}, Couverture::maximisee},
        OccupeCase{"shorterThanBelowTheBar", kPremier, std::vector{fenetre(QRectF(0, 24, 1440, 870))},
                   Couverture::aucune},
        OccupeCase{"otherType", kPremier, std::vector{autreType()}, Couverture::aucune},
        OccupeCase{"minimised", kPremier, std::vector{minimisee()}, Couverture::aucune},
        OccupeCase{"otherWorkspace", kPremier, std::vector{ailleurs()}, Couverture::aucune},
        OccupeCase{"smallWindow", kPremier, std::vector{fenetre(QRectF(100, 100, 400, 300))}, Couverture::aucune},
        // The screen to the right begins 100 rows lower in the windows' space.
        OccupeCase{"besideFilled", kADroite, std::vector{fenetre(QRectF(1440, 100, 1920, 900))}, Couverture::maximisee},
        OccupeCase{"besideByTheFirstsWindow", kADroite, std::vector{fenetre(QRectF(0, 0, 1440, 900))},
                   Couverture::aucune},
        OccupeCase{"belowFilled", kDessous, std::vector{fenetre(QRectF(0, 924, 1024, 744))}, Couverture::maximisee},
        OccupeCase{"belowSpillingUp", kDessous, std::vector{fenetre(QRectF(0, 890, 1024, 778))}, Couverture::aucune},
        // A tray's strut at the bottom: the work area ends 30 points above the screen's bottom.
        OccupeCase{"maximisedAboveABottomTray", kAuDessusDUnPlateau, std::vector{fenetre(QRectF(0, 0, 1440, 870))},
                   Couverture::maximisee},
        OccupeCase{"shorterThanAboveABottomTray", kAuDessusDUnPlateau, std::vector{fenetre(QRectF(0, 0, 1440, 860))},
                   Couverture::aucune},
        OccupeCase{"fullScreenBesideAMaximised", kPremier,
                   std::vector{fenetre(QRectF(0, 24, 1440, 876)), pleinEcran(QRectF(0, 0, 1440, 900))},
                   Couverture::pleinEcran},
        OccupeCase{"fullScreenState", kPremier, std::vector{pleinEcran(QRectF(0, 0, 1440, 900))},
                   Couverture::pleinEcran},
        OccupeCase{"empty", kPremier, std::vector<ClientWindow>{}, Couverture::aucune},
        OccupeCase{"unreadable", kPremier, std::nullopt, Couverture::aucune}),
    [](const auto& info) { return std::string(info.param.nom); });

ClientWindow numerotee(ClientWindow f, std::uint32_t id)
{
    f.id = id;
    return f;
}

// The result is the window's id, with 0 for none, so the windows here carry non-zero ids. The
// maximised ones show that covering the screen is not enough without the full-screen state.
TEST(FenetrePleinEcran, TheFullScreenWindowThatCoversTheScreen)
{
    const auto plein = [](std::optional<std::vector<ClientWindow>> fenetres, const DesktopScreen& ecran = kPremier) {
        return V5PleinEcran::fenetrePleinEcran(ecran, 900, fenetres);
    };
    EXPECT_EQ(plein(std::vector{numerotee(pleinEcran(QRectF(0, 0, 1440, 900)), 7)}), 7u);
    // Beside a maximised window, the full-screen one; on another screen, none here.
    EXPECT_EQ(plein(std::vector{numerotee(fenetre(QRectF(0, 24, 1440, 876)), 3),
                                numerotee(pleinEcran(QRectF(0, 0, 1440, 900)), 9)}),
              9u);
    // The same window asked about from the screen to the right, which starts at x 1440 and y 100
    // for windows, covers nothing there.
    EXPECT_EQ(plein(std::vector{numerotee(pleinEcran(QRectF(0, 0, 1440, 900)), 7)}, kADroite), 0u);
    EXPECT_EQ(plein(std::vector{numerotee(fenetre(QRectF(0, 0, 1440, 900)), 3)}), 0u);  // maximised, not full screen
    EXPECT_EQ(plein(std::vector{numerotee(fenetre(QRectF(100, 100, 400, 300)), 3)}), 0u);
    EXPECT_EQ(plein(std::nullopt), 0u);
}

// --- Another program's window over the band, in the windows' space (y down).

constexpr std::int32_t kNous = 4100, kEux = 4200;
// Centred on the first screen: 651 + 138 / 2 = 720, half of 1440.
const QRectF kBande(651, 0, 138, 32);

// An empty pid is a window whose owner is unknown; it is treated as another program's.
ClientWindow de(std::optional<std::int32_t> pid, QRectF cadre)
{
    ClientWindow f = fenetre(cadre);
    f.ownerPid = pid;
    f.normal = false;  // bars and the panel itself are docks: every kind counts
    return f;
}
// Marks our place in the pile: only windows listed after it can cover the band. It has the band's
// own rectangle.
const ClientWindow kPanneau = de(kNous, QRectF(651, 0, 138, 32));
// Only 24 points high against the band's 32, so a partial overlap is enough to count as covering.
const ClientWindow kBarre = de(kEux, QRectF(0, 0, 1440, 24));

struct RecouvertCase {
    const char* nom;
    std::vector<ClientWindow> pile;  // bottom first
    bool recouvert;
};

class Recouvert : public ::testing::TestWithParam<RecouvertCase> {};

TEST_P(Recouvert, AnotherProgramsWindowAboveAndOverTheBand)
{
    EXPECT_EQ(V5PleinEcran::recouvert(kBande, kNous, GetParam().pile), GetParam().recouvert);
}

// Each of these three takes a bar that would cover the band and turns off one condition for being
// seen. nonAffichee also serves on the panel itself, to show that a hidden panel is never reported
// as covered.
ClientWindow cachee(ClientWindow f)
{
    f.hidden = true;
    return f;
}
ClientWindow nonAffichee(ClientWindow f)
{
    f.mapped = false;
    return f;
}
ClientWindow surUnAutreBureau(ClientWindow f)
{
    f.onCurrentDesktop = false;
    return f;
}

// Position in the list decides between barAbove and barBelow, which hold the same two windows. The
// window beside the band fails on both axes: it ends at x 600, before 651, and starts at y 40,
// below the band's bottom at 32. Our own windows never count, but they do not shield the band from
// a bar above them. Without a visible panel in the pile there is no reference, so the answer is
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recouvert,
    ::testing::Values(
        RecouvertCase{"barAbove", {kPanneau, kBarre}, true}, RecouvertCase{"barBelow", {kBarre, kPanneau}, false},
        RecouvertCase{"fullScreenAbove", {kPanneau, de(kEux, QRectF(0, 0, 1440, 900))}, true},
        RecouvertCase{"aboveButBesideTheBand", {kPanneau, de(kEux, QRectF(0, 40, 600, 400))}, false},
        RecouvertCase{"ourMenuAbove", {kPanneau, de(kNous, QRectF(700, 10, 200, 300))}, false},
        // Above our menu, which is above the panel: still over the band.
        RecouvertCase{"barAboveOurMenu", {kPanneau, de(kNous, QRectF(700, 10, 200, 300)), kBarre}, true},
        RecouvertCase{"aWindowWithoutPidAbove", {kPanneau, de(std::nullopt, QRectF(600, 0, 300, 300))}, true},
        RecouvertCase{"minimisedAbove", {kPanneau, cachee(kBarre)}, false},
        RecouvertCase{"unmappedAbove", {kPanneau, nonAffichee(kBarre)}, false},
        RecouvertCase{"onAnotherWorkspace", {kPanneau, surUnAutreBureau(kBarre)}, false},
        RecouvertCase{"panelNotListed", {kBarre}, false},
        RecouvertCase{"panelHidden", {nonAffichee(kPanneau), kBarre}, false}, RecouvertCase{"empty", {}, false}),
    [](const auto& info) { return std::string(info.param.nom); });

struct ChoisieCase {
    const char* nom;
    // Prepares the stored value before it is read; an empty function leaves the key absent.
    std::function<void(Defaults&)> ecrire;
    V5PleinEcran::Conduite attendue;
};

class Choisie : public ::testing::TestWithParam<ChoisieCase> {};

TEST_P(Choisie, ThreeTextsElseIfMediaPlays)
{
    // Each case gets its own settings directory, so no value carries over from another. Declared
    // first so that it outlives the Defaults built on its path.
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    GetParam().ecrire(reglages);
    EXPECT_EQ(V5PleinEcran::choisie(reglages), GetParam().attendue);
}

// The text must match exactly, case included: "Jamais" is not "jamais" and falls back to
// siMediaJoue, as do an absent key and a boolean stored under it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choisie,
    ::testing::Values(ChoisieCase{"absent", [](Defaults&) {}, V5PleinEcran::Conduite::siMediaJoue},
                      ChoisieCase{"toujours", [](Defaults& d) { d.setString(V5PleinEcran::kCle, "toujours"); },
                                  V5PleinEcran::Conduite::toujours},
                      ChoisieCase{"siMediaJoue", [](Defaults& d) { d.setString(V5PleinEcran::kCle, "siMediaJoue"); },
                                  V5PleinEcran::Conduite::siMediaJoue},
                      ChoisieCase{"jamais", [](Defaults& d) { d.setString(V5PleinEcran::kCle, "jamais"); },
                                  V5PleinEcran::Conduite::jamais},
                      ChoisieCase{"otherText", [](Defaults& d) { d.setString(V5PleinEcran::kCle, "Jamais"); },
                                  V5PleinEcran::Conduite::siMediaJoue},
                      ChoisieCase{"otherKind", [](Defaults& d) { d.setBool(V5PleinEcran::kCle, true); },
                                  V5PleinEcran::Conduite::siMediaJoue}),
    [](const auto& info) { return std::string(info.param.nom); });

// These cases have no name field, so the suite numbers them by position; inserting a row renumbers
// those after it.
struct RetraitCase {
    Couverture couvert;
    V5PleinEcran::Conduite conduite;
    bool media;
    bool seRetire;
};

class Retrait : public ::testing::TestWithParam<RetraitCase> {};

TEST_P(Retrait, EachPolicyWithAndWithoutMedia)
{
    EXPECT_EQ(V5PleinEcran::seRetire(GetParam().couvert, GetParam().conduite, GetParam().media), GetParam().seRetire);
}

using C = V5PleinEcran::Conduite;
// Without coverage the panel stays, even under jamais. Once covered, toujours keeps it and jamais
// withdraws it whatever the media; only siMediaJoue looks at the media, and only for full screen:
// playing keeps the panel, silence withdraws it.
INSTANTIATE_TEST_SUITE_P(Cases, Retrait,
                         ::testing::Values(RetraitCase{Couverture::pleinEcran, C::toujours, false, false},
                                           RetraitCase{Couverture::pleinEcran, C::toujours, true, false},
                                           RetraitCase{Couverture::pleinEcran, C::siMediaJoue, false, true},
                                           RetraitCase{Couverture::pleinEcran, C::siMediaJoue, true, false},
                                           RetraitCase{Couverture::pleinEcran, C::jamais, false, true},
                                           RetraitCase{Couverture::pleinEcran, C::jamais, true, true},
                                           // A maximised window's title bar is not covered even while something plays.
                                           RetraitCase{Couverture::maximisee, C::siMediaJoue, true, true},
                                           RetraitCase{Couverture::maximisee, C::siMediaJoue, false, true},
                                           RetraitCase{Couverture::maximisee, C::toujours, true, false},
                                           RetraitCase{Couverture::maximisee, C::jamais, true, true},
                                           RetraitCase{Couverture::aucune, C::jamais, false, false},
                                           RetraitCase{Couverture::aucune, C::siMediaJoue, false, false}));

}  // namespace
