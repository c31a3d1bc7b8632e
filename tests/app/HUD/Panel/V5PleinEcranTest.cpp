#include "HUD/Panel/V5PleinEcran.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

// Two screens in the placement space (y up): the first 1440 × 900 with a 24-point bar, a second one to its right
// whose top is 100 points lower, and a third one below the first.
const DesktopScreen kPremier{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)};
const DesktopScreen kADroite{QRectF(1440, -100, 1920, 900), QRectF(1440, -100, 1920, 900)};
const DesktopScreen kDessous{QRectF(0, -768, 1024, 768), QRectF(0, -768, 1024, 744)};

ClientWindow fenetre(QRectF cadre)
{
    ClientWindow f;
    f.frame = cadre;
    f.mapped = true;
    f.onCurrentDesktop = true;
    return f;
}

struct OccupeCase {
    const char* nom;
    DesktopScreen ecran;
    std::optional<std::vector<ClientWindow>> fenetres;
    bool couvert;
};

class Occupe : public ::testing::TestWithParam<OccupeCase> {};

TEST_P(Occupe, CoveringWindowsOnly)
{
    EXPECT_EQ(V5PleinEcran::occupe(GetParam().ecran, 900, GetParam().fenetres), GetParam().couvert);
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, Occupe,
    ::testing::Values(
        OccupeCase{"wholeScreen", kPremier, std::vector{fenetre(QRectF(0, 0, 1440, 900))}, true},
        OccupeCase{"onePointNarrower", kPremier, std::vector{fenetre(QRectF(0, 0, 1439, 900))}, true},
        OccupeCase{"twoPointsNarrower", kPremier, std::vector{fenetre(QRectF(0, 0, 1438, 900))}, false},
        OccupeCase{"belowTheBar", kPremier, std::vector{fenetre(QRectF(0, 24, 1440, 876))}, true},
        OccupeCase{"shorterThanBelowTheBar", kPremier, std::vector{fenetre(QRectF(0, 24, 1440, 870))}, false},
        OccupeCase{"otherType", kPremier, std::vector{autreType()}, false},
        OccupeCase{"minimised", kPremier, std::vector{minimisee()}, false},
        OccupeCase{"otherWorkspace", kPremier, std::vector{ailleurs()}, false},
        OccupeCase{"smallWindow", kPremier, std::vector{fenetre(QRectF(100, 100, 400, 300))}, false},
        // The screen to the right begins 100 rows lower in the windows' space.
        OccupeCase{"besideFilled", kADroite, std::vector{fenetre(QRectF(1440, 100, 1920, 900))}, true},
        OccupeCase{"besideByTheFirstsWindow", kADroite, std::vector{fenetre(QRectF(0, 0, 1440, 900))}, false},
        OccupeCase{"belowFilled", kDessous, std::vector{fenetre(QRectF(0, 924, 1024, 744))}, true},
        OccupeCase{"belowSpillingUp", kDessous, std::vector{fenetre(QRectF(0, 890, 1024, 778))}, false},
        OccupeCase{"empty", kPremier, std::vector<ClientWindow>{}, false},
        OccupeCase{"unreadable", kPremier, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.nom); });

struct ChoisieCase {
    const char* nom;
    std::function<void(Defaults&)> ecrire;
    V5PleinEcran::Conduite attendue;
};

class Choisie : public ::testing::TestWithParam<ChoisieCase> {};

TEST_P(Choisie, ThreeTextsElseIfMediaPlays)
{
    TempHome home;
    Defaults reglages(Defaults::kStandardSuite, home.configHome());
    GetParam().ecrire(reglages);
    EXPECT_EQ(V5PleinEcran::choisie(reglages), GetParam().attendue);
}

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

struct RetraitCase {
    bool couvert;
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
INSTANTIATE_TEST_SUITE_P(
    Cases, Retrait,
    ::testing::Values(RetraitCase{true, C::toujours, false, false}, RetraitCase{true, C::toujours, true, false},
                      RetraitCase{true, C::siMediaJoue, false, true}, RetraitCase{true, C::siMediaJoue, true, false},
                      RetraitCase{true, C::jamais, false, true}, RetraitCase{true, C::jamais, true, true},
                      RetraitCase{false, C::jamais, false, false}, RetraitCase{false, C::siMediaJoue, false, false}));

}  // namespace
