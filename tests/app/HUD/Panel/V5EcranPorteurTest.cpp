/*
 * Checks how one screen is chosen to carry the panel. rangRetenu() ranks plain candidates and
 * returns an index, identifiant() turns an output's description into an identity that can be
 * saved, and choisir() gives the final screen for a desktop and its settings. The ranking is
 * tested on hand-made candidates, the rest on a fake desktop. There `attached` and `sorties` are
 * parallel lists matched by index, so a test that changes one must change the other.
 */
#include "HUD/Panel/V5EcranPorteur.h"

#include "Defaults/Defaults.h"
#include "FakeFloatingPanels.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

using V5EcranPorteur::Candidat;

// `attendu` is an index into `candidats`, and empty only when there is no candidate to point at.
struct RangCase {
    const char* nom;
    std::vector<Candidat> candidats;
    std::optional<QString> voulu;
    std::optional<std::size_t> attendu;
};

class Rang : public ::testing::TestWithParam<RangCase> {};

TEST_P(Rang, SavedThenBarThenNotchThenMainThenFirst)
{
    EXPECT_EQ(V5EcranPorteur::rangRetenu(GetParam().candidats, GetParam().voulu), GetParam().attendu);
}

// After the identity the flags are, in order: has a notch, carries the bar, is the main screen.
const Candidat kExterneAvecBarre{QStringLiteral("EXT"), false, true, true};
const Candidat kPortableAEncoche{QStringLiteral("INT"), true, false, false};
const Candidat kSimple{QStringLiteral("SIM"), false, false, false};
const Candidat kPrincipal{QStringLiteral("PRI"), false, false, true};
const Candidat kAnonyme{std::nullopt, false, false, false};

// Where a rule has to win, the expected screen sits at index 1, so simply taking the first would
// fail. A saved "SIM" beats a screen with a notch, while a saved "OLD" matches nothing and the bar
// decides. A candidate without an identity is passed over even when a value is saved, and the main
// screen is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rang,
    ::testing::Values(RangCase{"savedExternalWithoutNotch", {kPortableAEncoche, kSimple}, QStringLiteral("SIM"), 1},
                      RangCase{"barBeforeNotch", {kPortableAEncoche, kExterneAvecBarre}, std::nullopt, 1},
                      RangCase{
                          "savedScreenGoneFallsBack", {kPortableAEncoche, kExterneAvecBarre}, QStringLiteral("OLD"), 1},
                      RangCase{"notchWithoutBar", {kSimple, kPortableAEncoche, kPrincipal}, std::nullopt, 1},
                      RangCase{"mainWithoutNotch", {kSimple, kPrincipal}, std::nullopt, 1},
                      RangCase{"firstOtherwise", {kSimple, kSimple}, std::nullopt, 0},
                      RangCase{"noIdentityNeverMatches", {kAnonyme, kPrincipal}, QStringLiteral(""), 1},
                      RangCase{"noCandidate", {}, QStringLiteral("EXT"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Identifiant, StableUuidShapedAndNoneWhenTheOutputSaysNothing)
{
    const DesktopScreenOutput dell{"Dell", "U2720Q", "ABC123", "DP-1"};
    const auto id = V5EcranPorteur::identifiant(dell);
    ASSERT_TRUE(id);
    // The same fields must give the same identity, or a saved choice would not be found again.
    EXPECT_EQ(V5EcranPorteur::identifiant(dell), id);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(*id)
                    .hasMatch())
        << id->toStdString();
    // Fields do not run into each other, and the connector alone tells two unnamed screens apart.
    EXPECT_NE(V5EcranPorteur::identifiant({"DellU", "2720Q", "ABC123", "DP-1"}), id);
    EXPECT_NE(V5EcranPorteur::identifiant({"", "", "", "HDMI-1"}), V5EcranPorteur::identifiant({"", "", "", "DP-1"}));
    // An output that says nothing gets no identity, and so can never be matched by a saved choice.
    EXPECT_EQ(V5EcranPorteur::identifiant({}), std::nullopt);
}

class Choix : public ::testing::Test {
protected:
    // Only the first screen's visible frame is lower than its full frame, 1056 against 1080. The
    // second's two rectangles are equal, so it carries no bar.
    Choix()
    {
        // A laptop screen on the left of the one carrying the bar, its top a little lower.
        m_ecrans.attached = {DesktopScreen{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1056)},
                             DesktopScreen{QRectF(-1440, 180, 1440, 900), QRectF(-1440, 180, 1440, 900)}};
        m_ecrans.sorties = {{"Dell", "U2720Q", "A1", "DP-1"}, {"BOE", "0x095F", "", "eDP-1"}};
    }
    TempHome m_home;
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    FakeDesktopScreens m_ecrans;
};

TEST_F(Choix, TheBarScreenUnlessAnotherIsSaved)
{
    EXPECT_EQ(V5EcranPorteur::choisir(m_ecrans, m_reglages), m_ecrans.attached[0]);
    // Saves the screen without the bar, so the answer can change only if the saved identity
    // outranks the bar.
    m_reglages.setString(V5EcranPorteur::kCle, V5EcranPorteur::identifiant(m_ecrans.sorties[1])->toStdString());
    EXPECT_EQ(V5EcranPorteur::choisir(m_ecrans, m_reglages), m_ecrans.attached[1]);

    // Unplugged: back to the bar screen, the saved choice kept for its return.
    m_ecrans.attached.pop_back();
    // Removed along with its screen, to keep the two lists in step.
    m_ecrans.sorties.pop_back();
    EXPECT_EQ(V5EcranPorteur::choisir(m_ecrans, m_reglages), m_ecrans.attached[0]);
    EXPECT_TRUE(m_reglages.contains(V5EcranPorteur::kCle));
}

TEST_F(Choix, CandidatesFromThePort)
{
    const std::vector<Candidat> c = V5EcranPorteur::candidats(m_ecrans);
    ASSERT_EQ(c.size(), 2u);
    // The bar is not a field of the fake; it has to come from the gap between a screen's full and
    // visible frames.
    EXPECT_TRUE(c[0].porteLaBarre);
    EXPECT_TRUE(c[0].estPrincipal);
    EXPECT_FALSE(c[1].porteLaBarre);
    EXPECT_FALSE(c[1].estPrincipal);
    EXPECT_FALSE(c[0].aUneEncoche || c[1].aUneEncoche);
    EXPECT_NE(c[0].identite, c[1].identite);
}

TEST_F(Choix, SavedValueOfAnotherKindOrNoScreen)
{
    // A number under the key counts as no saved choice, so the bar decides again.
    m_reglages.setWholeNumber(V5EcranPorteur::kCle, 7);
    EXPECT_EQ(V5EcranPorteur::choisir(m_ecrans, m_reglages), m_ecrans.attached[0]);
    m_ecrans.attached.clear();
    m_ecrans.sorties.clear();
    // With no screen the answer is empty, not a default rectangle, so callers must handle that
    // case.
    EXPECT_EQ(V5EcranPorteur::choisir(m_ecrans, m_reglages), std::nullopt);
}

}  // namespace
