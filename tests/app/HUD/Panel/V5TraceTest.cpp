/*
 * Exercises a trace writer that appends time-stamped lines to a log in the user's home. The tests
 * climb down its layers: the pure line formatter, the writer gated by a boolean in a settings
 * store, then the raw append to a given path. The followed store is state shared by the static
 * calls, so each gated test hands over its own store with suivre before asking whether tracing is
 * on. Every file lives under a temporary home built for that one test.
 */
#include "Trace/V5Trace.h"

#include "Defaults/Defaults.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads bytes unchanged, so line feeds and UTF-8 compare exactly. A file that cannot be opened
// gives an empty string, the same result as an empty file; absence therefore needs its own
// fs::exists check.
std::string contenu(const fs::path& chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream texte;
    texte << in.rdbuf();
    return texte.str();
}

struct LigneCase {
    const char* nom;
    QTime heure;
    const char* message;
    const char* attendu;
};

class Ligne : public ::testing::TestWithParam<LigneCase> {};

TEST_P(Ligne, TimePaddedToMillisecondsThenSpaceMessageAndLineFeed)
{
    EXPECT_EQ(V5Trace::ligne(GetParam().message, GetParam().heure), GetParam().attendu);
}

// The separator is one space whatever the message: two leading spaces become three after the time,
// and an empty message still leaves one space before the line feed.
INSTANTIATE_TEST_SUITE_P(Cases, Ligne,
                         ::testing::Values(LigneCase{"padded", QTime(9, 5, 3, 7), "placement",
                                                     "09:05:03.007 placement\n"},
                                           LigneCase{"lastMillisecond", QTime(23, 59, 59, 999), "  repli DIFFÉRÉ",
                                                     "23:59:59.999   repli DIFFÉRÉ\n"},
                                           LigneCase{"midnightEmpty", QTime(0, 0), "", "00:00:00.000 \n"}),
                         [](const auto& info) { return std::string(info.param.nom); });

class Ecriture : public ::testing::Test {
protected:
    TempHome m_home;
    // Held by pointer so that a test can destroy the store while the tracer still follows it. It
    // is declared after m_home because its initialiser reads m_home.configHome().
    std::unique_ptr<Defaults> m_reglages = std::make_unique<Defaults>(Defaults::kStandardSuite, m_home.configHome());
    fs::path m_fichier = m_home.home() / "orvanel-hud.log";
};

TEST_F(Ecriture, WritesOnlyWhileTheSwitchIsOn)
{
    V5Trace::suivre(*m_reglages);
    V5Trace::ecrire("avant");
    EXPECT_FALSE(fs::exists(m_fichier));

    // The switch is flipped after suivre, so the tracer has to look at the store's present value
    // on each write rather than keep the one it saw when following began.
    m_reglages->setBool(V5Trace::kCle, true);
    V5Trace::ecrire("un");
    V5Trace::ecrire("deux");
    m_reglages->setBool(V5Trace::kCle, false);
    V5Trace::ecrire("après");

    EXPECT_EQ(V5Trace::fichier(), m_fichier);
    // The clock is real, so the digits are matched by pattern. regex_match must consume the whole
    // file, which also proves that the lines written before and after the switch was on are
    // absent.
    const std::regex attendu(R"(\d\d:\d\d:\d\d\.\d{3} un\n\d\d:\d\d:\d\d\.\d{3} deux\n)");
    EXPECT_TRUE(std::regex_match(contenu(m_fichier), attendu)) << contenu(m_fichier);
    EXPECT_EQ(TempHome::fileMode(m_fichier), 0600u);
}

TEST_F(Ecriture, SwitchOfAnotherKindOrAGoneStoreIsOff)
{
    // The text "true" does not count as on: the value must be stored as a boolean.
    m_reglages->setString(V5Trace::kCle, "true");
    V5Trace::suivre(*m_reglages);
    EXPECT_FALSE(V5Trace::estActive());

    m_reglages->setBool(V5Trace::kCle, true);
    EXPECT_TRUE(V5Trace::estActive());
    // The tracer must notice that the followed store is gone and report off, instead of reading a
    // destroyed object.
    m_reglages.reset();
    EXPECT_FALSE(V5Trace::estActive());
    V5Trace::ecrire("orphelin");
    EXPECT_FALSE(fs::exists(m_fichier));
}

TEST_F(Ecriture, OnlyTheStoreFollowedLastCounts)
{
    V5Trace::suivre(*m_reglages);
    Defaults autre(Defaults::kStateSuite, m_home.configHome());
    V5Trace::suivre(autre);
    m_reglages->setBool(V5Trace::kCle, true);
    EXPECT_FALSE(V5Trace::estActive());
    // Destroying the store followed earlier must not detach the one followed now.
    m_reglages.reset();
    autre.setBool(V5Trace::kCle, true);
    EXPECT_TRUE(V5Trace::estActive());
}

struct AjoutCase {
    const char* nom;
    enum class Avant { rien, fichier, lien, dossierAbsent } avant;
    bool ecrit;
    const char* contenuFinal;  // of the trace file, or of the link's target
};

class Ajout : public ::testing::TestWithParam<AjoutCase> {};

TEST_P(Ajout, AppendsOrCreatesPrivatelyAndRefusesWhatItCannotOpen)
{
    const AjoutCase& c = GetParam();
    TempHome home;
    fs::path cible = home.home() / "orvanel-hud.log";
    const fs::path autre = home.home() / "autre.txt";
    switch (c.avant) {
    case AjoutCase::Avant::rien: break;
    case AjoutCase::Avant::fichier: home.write("home/orvanel-hud.log", "ancienne\n"); break;
    case AjoutCase::Avant::lien:
        // The link's target exists and holds known text, so an append that followed the link would
        // succeed and show up as a change to "intact".
        home.write("home/autre.txt", "intact\n");
        fs::create_symlink(autre, cible);
        break;
    case AjoutCase::Avant::dossierAbsent: cible = home.home() / "absent" / "orvanel-hud.log"; break;
    }

    EXPECT_EQ(V5Trace::ajouter(cible, "MLX déchargement — 0 Mo → 0 Mo\n"), c.ecrit);

    if (c.avant == AjoutCase::Avant::lien) {
        EXPECT_EQ(contenu(autre), c.contenuFinal);
    } else if (c.avant == AjoutCase::Avant::dossierAbsent) {
        EXPECT_FALSE(fs::exists(cible.parent_path()));
    } else {
        EXPECT_EQ(contenu(cible), c.contenuFinal);
    }
    // The mode is checked just for a file that ajouter created itself; in the append case the file
    // was made by the test helper.
    if (c.avant == AjoutCase::Avant::rien) { EXPECT_EQ(TempHome::fileMode(cible), 0600u); }
}

INSTANTIATE_TEST_SUITE_P(Cases, Ajout,
                         ::testing::Values(AjoutCase{"created", AjoutCase::Avant::rien, true,
                                                     "MLX déchargement — 0 Mo → 0 Mo\n"},
                                           AjoutCase{"appended", AjoutCase::Avant::fichier, true,
                                                     "ancienne\nMLX déchargement — 0 Mo → 0 Mo\n"},
                                           AjoutCase{"linkRefused", AjoutCase::Avant::lien, false, "intact\n"},
                                           AjoutCase{"missingFolder", AjoutCase::Avant::dossierAbsent, false, ""}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
