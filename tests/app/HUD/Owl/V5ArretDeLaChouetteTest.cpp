/*
 * Runs `apresArret` over pairs of states, before and after the user stops a calculation. Streamed
 * text becomes the answer, while a reading or a thought without text becomes a failure with a
 * fixed sentence. An answer, a failure and the not-ready state come back unchanged.
 */
#include "HUD/Owl/V5ArretDeLaChouette.h"

#include <gtest/gtest.h>

namespace {

struct ArretCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* nom;
    V5EtatDeLaChouette avant;
    V5EtatDeLaChouette apres;
};

class Arret : public ::testing::TestWithParam<ArretCase> {};

TEST_P(Arret, LeavesTheAnswerTheUserSees)
{
    EXPECT_EQ(V5ArretDeLaChouette::apresArret(GetParam().avant), GetParam().apres);
}

const QString kArrete = QStringLiteral("Calcul arrêté.");

INSTANTIATE_TEST_SUITE_P(
    Cases, Arret,
    ::testing::Values(
        ArretCase{"partialAnswerKept", V5EtatDeLaChouette::reflexion("Le texte parle"),
                  V5EtatDeLaChouette::reponse("Le texte parle")},
        ArretCase{"thoughtWithoutText", V5EtatDeLaChouette::reflexion(""), V5EtatDeLaChouette::echec(kArrete)},
        ArretCase{"stillReading", V5EtatDeLaChouette::lecture(), V5EtatDeLaChouette::echec(kArrete)},
        ArretCase{"answerStays", V5EtatDeLaChouette::reponse("Fini."), V5EtatDeLaChouette::reponse("Fini.")},
        ArretCase{"failureStays", V5EtatDeLaChouette::echec("Modèle absent."),
                  V5EtatDeLaChouette::echec("Modèle absent.")},
        ArretCase{"notReadyStays", V5EtatDeLaChouette::pasPret(), V5EtatDeLaChouette::pasPret()}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
