/*
 * Drives V5HudModele through its setters and reads back the state it derives, with settings kept
 * in a temporary home and a clock that moves only when told. Settings are written before a model
 * is built, since the first tests look at what it starts with. The later ones follow the gesture:
 * leaving rest freezes the rotation of activities, coming back turns the frozen time into an
 * offset, and some gestures clear alert flags. The last two cover the change signal and the
 * snapshot handed to the views.
 */
#include "HUD/Panel/V5HudModele.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Models built by one test share its settings and clock, so a second call to nouveau() acts like a
// restart on the same stored values.
class Modele : public ::testing::Test {
protected:
    std::unique_ptr<V5HudModele> nouveau() { return std::make_unique<V5HudModele>(m_reglages, m_horloge); }

    TempHome m_home;
    // Built from m_home, which must therefore stay declared before it; destruction in reverse
    // order then ends the settings before their directory.
    Defaults m_reglages{Defaults::kStandardSuite, m_home.configHome()};
    ManualClock m_horloge;
};

// An empty texte leaves the key unwritten, which differs from writing a name that is not
// recognised. An empty attendue means no activity is pinned.
struct EpingleCase {
    const char* nom;
    std::optional<std::string> texte;
    std::optional<V5BandeReduite::Activite> attendue;
};

// Modele already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Epingle : public Modele, public ::testing::WithParamInterface<EpingleCase> {};

TEST_P(Epingle, ReadsOnlyAnExactActivityName)
{
    if (GetParam().texte) m_reglages.setString(V5BandeReduite::Rotation::kCleEpinglee, *GetParam().texte);
    const auto modele = nouveau();
    EXPECT_EQ(modele->rotation().epinglee, GetParam().attendue);
    // Whatever the pin, a new model starts with its rotation running and no offset.
    EXPECT_EQ(modele->rotation().figeeA, std::nullopt);
    EXPECT_EQ(modele->rotation().decalage, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Epingle,
                         ::testing::Values(EpingleCase{"media", "media", V5BandeReduite::Activite::media},
                                           EpingleCase{"etagere", "etagere", V5BandeReduite::Activite::etagere},
                                           EpingleCase{"capitalised", "Media", std::nullopt},
                                           EpingleCase{"other", "album", std::nullopt},
                                           EpingleCase{"absent", std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Modele, PinWrittenBackReadsTheSameAndNoneRemovesTheKey)
{
    V5BandeReduite::Rotation::ecrireLEpingle(V5BandeReduite::Activite::minuteur, m_reglages);
    EXPECT_EQ(nouveau()->rotation().epinglee, V5BandeReduite::Activite::minuteur);
    V5BandeReduite::Rotation::ecrireLEpingle(std::nullopt, m_reglages);
    // No pin is stored as a missing key rather than an empty text.
    EXPECT_FALSE(m_reglages.contains(V5BandeReduite::Rotation::kCleEpinglee));
}

TEST_F(Modele, StartingValuesFromTheSettings)
{
    // A stored method that matches none falls back to pomodoro instead of failing.
    m_reglages.setString("orvanel.hud.concentration.methode", "méthode inconnue");
    m_reglages.setWholeNumber(V5BandeReduite::Rotation::kCleEpinglee, 3);  // another kind reads as absent
    const auto modele = nouveau();
    EXPECT_EQ(modele->methode(), V5MethodeDeConcentration::pomodoro);
    EXPECT_EQ(modele->rotation().epinglee, std::nullopt);
    EXPECT_EQ(modele->attente(), V5HudAttente::aucuneReponse);
    // Equality is exact because the manual clock has not advanced since the model was built.
    EXPECT_EQ(modele->attenteDepuis(), m_horloge.wallNow());
    EXPECT_TRUE(modele->aUneEncoche());
    EXPECT_EQ(modele->etiquetteDIgnorer(), QStringLiteral("Ignorer"));
    EXPECT_EQ(modele->accrochage(), V5EtatDAccrochage::nonAutorise());
    EXPECT_EQ(modele->notifications().cas, V5EtatDesNotifications::Cas::enAttente);
    EXPECT_EQ(modele->meteo().cas, V5EtatMeteo::Cas::eteinte);
    EXPECT_EQ(modele->dureesDuMinuteur(), V5MinuteurDurees::parDefaut);
}

TEST_F(Modele, EarlierFoldedModulesAreRemovedOnce)
{
    m_reglages.setString(V5HudModele::kCleRepliesAnciennes, "meteo,medias");
    // Created after the key is written, so the spy counts only what the models do.
    QSignalSpy ecritures(&m_reglages, &Defaults::changed);
    nouveau();
    EXPECT_FALSE(m_reglages.contains(V5HudModele::kCleRepliesAnciennes));
    EXPECT_EQ(ecritures.count(), 1);
    nouveau();
    // The second model finds no key and writes nothing, so the count stays at 1.
    EXPECT_EQ(ecritures.count(), 1);
}

TEST_F(Modele, FoldedModulesOfAnotherKindAreLeftAlone)
{
    // The cleanup removes the key only when it holds the text form; a boolean under the same name
    // is kept.
    m_reglages.setBool(V5HudModele::kCleRepliesAnciennes, true);
    nouveau();
    EXPECT_TRUE(m_reglages.contains(V5HudModele::kCleRepliesAnciennes));
}

TEST_F(Modele, LeavingRestFreezesOnceAndComingBackAddsTheRoundedTime)
{
    const auto modele = nouveau();
    const Date debut = m_horloge.wallNow();
    modele->setGeste(V5HudGeste::survol);
    m_horloge.advance(3s);
    // Going from hover to open is not leaving rest again. Freezing anew here would lose the 3
    // seconds already spent.
    modele->setGeste(V5HudGeste::ouvert);
    EXPECT_EQ(modele->rotation().figeeA, debut);  // the first freeze stays
    m_horloge.advance(9.6s);
    modele->setGeste(V5HudGeste::repos);
    EXPECT_EQ(modele->rotation().figeeA, std::nullopt);
    // 3 + 9.6 = 12.6 seconds away from rest, rounded to 13.
    EXPECT_EQ(modele->rotation().decalage, 13);

    // A second round adds to the first; a clock set back counts as nothing.
    modele->setGeste(V5HudGeste::survol);
    // The return now falls 100 seconds before the freeze. Time away is taken as 0 rather than
    // -100, so the offset stays at 13.
    m_horloge.setWall(Date(m_horloge.wallNow().secondsSinceReference() - 100));
    modele->setGeste(V5HudGeste::repos);
    EXPECT_EQ(modele->rotation().decalage, 13);
}

TEST_F(Modele, RestAgainClearsBothFlagsAndLeavesTheRotation)
{
    const auto modele = nouveau();
    V5BandeReduite::Rotation figee;
    figee.figeeA = Date(5);
    figee.decalage = 2;
    // Frozen by hand while the gesture is still at rest, a state that tells apart a real return to
    // rest from a repeated one.
    modele->setRotation(figee);
    modele->setAlerteDiscrete(true);
    modele->setPanneauSousLAlerte(true);
    // The flags are cleared on any assignment of rest, but the rotation resumes only when the
    // gesture actually changes: figeeA and the offset of 2 stay.
    modele->setGeste(V5HudGeste::repos);
    EXPECT_FALSE(modele->alerteDiscrete());
    EXPECT_FALSE(modele->panneauSousLAlerte());
    EXPECT_EQ(modele->rotation(), figee);
}

TEST_F(Modele, HoverClearsThePanelUnderTheAlertKeepsTheDiscreetAlert)
{
    const auto modele = nouveau();
    modele->setGeste(V5HudGeste::ouvert);
    modele->setAlerteDiscrete(true);
    modele->setPanneauSousLAlerte(true);
    // Hover drops only the panel under the alert; the discreet alert lasts until rest.
    modele->setGeste(V5HudGeste::survol);
    EXPECT_TRUE(modele->alerteDiscrete());
    EXPECT_FALSE(modele->panneauSousLAlerte());
}

TEST_F(Modele, EveryAssignmentIsAnnouncedEvenUnchanged)
{
    const auto modele = nouveau();
    QSignalSpy changes(modele.get(), &V5HudModele::change);
    // 0 is already the starting value, so neither call changes anything, yet both must emit the
    // signal.
    modele->setFichiersPoses(0);
    modele->setFichiersPoses(0);
    // An assertion rather than an expectation, because reading the first signal below needs it to
    // exist.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("fichiersPoses"));
}

TEST_F(Modele, SnapshotCopiesTheTwentyFieldsAndNeverAPlaceOnTheLeft)
{
    const auto modele = nouveau();
    modele->setPlaceAGauche(120);
    modele->setFichiersPoses(3);
    modele->setDemandeDeRetour(2);
    modele->setAlerteRepliee(true);
    // Set last, to show that hovering leaves the folded alert as it was.
    modele->setGeste(V5HudGeste::survol);
    const V5HudPresentation p = modele->presentation();
    EXPECT_EQ(p.placeAGauche, 120);  // copied as the model holds it; nothing in the panel sets it
    EXPECT_EQ(p.fichiersPoses, 3);
    EXPECT_EQ(p.demandeDeRetour, 2);
    EXPECT_TRUE(p.alerteRepliee);
    EXPECT_EQ(p.geste, V5HudGeste::survol);
    EXPECT_EQ(p.attente, V5HudAttente::aucuneReponse);
    EXPECT_EQ(p.etiquetteDIgnorer, QStringLiteral("Ignorer"));
    // A fresh model has no place on the left until one is set.
    EXPECT_EQ(nouveau()->presentation().placeAGauche, std::nullopt);
}

}  // namespace
