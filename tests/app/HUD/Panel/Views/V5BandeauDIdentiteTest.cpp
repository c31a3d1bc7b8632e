// The identity strip's widths and thresholds, the throughput's figure and unit, the portrait's three states, and
// the photo drop's refusal on a clock the test moves.

#include "HUD/Panel/Views/Notch/V5BandeauDIdentite.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// A panel whose halves are `demi` wide around a hollow of `creux` (24 when none).
V5HudSurfaceView bandeau(double demi, double creux, std::optional<V5DebitReseau> reseau = std::nullopt)
{
    V5HudSurfaceView v;
    v.presentation.geste = V5HudGeste::ouvert;
    v.creux = creux;
    // The width is built backwards from the half: 2 * 200 + 180 = 580 with a hollow, 2 * 200 + 24
    // = 424 without one. The measure has to subtract the same gap and halve the rest to give back
    // the 200 put in.
    v.tailleDeploye = QSizeF(2 * demi + (creux > 0 ? creux : 24), 300);
    // A rest width of 10 is too small for the halves used here, so a measure that read it while
    // the panel is open would show at once as a wrong half.
    v.tailleRepos = QSizeF(10, 32);
    v.reseau = reseau;
    return v;
}

TEST(IdentityStrip, TheHollowSeparatesTheHalves)
{
    const auto sans = V5BandeauDIdentite::mesures(bandeau(200, 0));
    EXPECT_EQ(sans.creux, 24);
    EXPECT_EQ(sans.demi, 200);
    EXPECT_FALSE(sans.ecartExact);  // a flexible gap of at least 24
    const auto avec = V5BandeauDIdentite::mesures(bandeau(200, 180));
    EXPECT_EQ(avec.demi, 200);
    EXPECT_EQ(avec.ecartExact, 180);
    // At rest the rest width counts.
    V5HudSurfaceView repos = bandeau(200, 180);
    repos.presentation.geste = V5HudGeste::repos;
    // 580 less the hollow of 180 leaves 400, so 200 a side. The helper's own rest width of 10
    // could not even hold the hollow.
    repos.tailleRepos = QSizeF(580, 32);
    EXPECT_EQ(V5BandeauDIdentite::mesures(repos).demi, 200);
}

TEST(IdentityStrip, NameAndThroughputShowFromTheirWidths)
{
    struct Cas {
        double demi;
        std::optional<V5DebitReseau> reseau;
        bool nom;
        bool debit;
    };
    // NaN compares false with everything, so std::max(nan, 2000) gives NaN while std::max(2000,
    // nan) gives 2000. That is why the table holds both orders.
    const double nan = std::nan("");
    // Both limits are included in what they allow: the name shows from a half of 190, the
    // throughput from 150 and only if the larger rate reaches 1000. The row with 999 and 999 shows
    // that the rates are not added up, since their sum of 1998 would pass.
    const Cas cas[] = {
        {190, std::nullopt, true, false},
        {189.9, std::nullopt, false, false},
        {150, V5DebitReseau{1000, 0}, false, true},
        {149.9, V5DebitReseau{1000, 0}, false, false},
        {150, V5DebitReseau{999, 999}, false, false},
        {150, V5DebitReseau{nan, 2000}, false, true},  // a NaN rate takes no part in the larger
        {150, V5DebitReseau{2000, nan}, false, true},
        {150, V5DebitReseau{nan, nan}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.demi);
        const auto m = V5BandeauDIdentite::mesures(bandeau(c.demi, 180, c.reseau));
        // The half has been through 2 * demi + 180 and back, which can round for 189.9 and 149.9,
        // hence the tolerant comparison. 190 and 150 survive the trip exactly, so the limits
        // themselves are hit.
        EXPECT_DOUBLE_EQ(m.demi, c.demi);
        EXPECT_EQ(m.montreLeNom, c.nom);
        EXPECT_EQ(m.montreLeDebit, c.debit);
    }
}

TEST(IdentityStrip, AFigureSplitsFromItsUnit)
{
    using V5BandeauDIdentite::Flux;
    // A rate of zero becomes a lone dash, and the unit is left empty rather than filled with a
    // default.
    EXPECT_EQ(V5BandeauDIdentite::flux(V5DebitReseau::mots(0)), (Flux{QStringLiteral("\u2014"), {}}));
    EXPECT_EQ(V5BandeauDIdentite::flux(V5DebitReseau::mots(2000)), (Flux{QStringLiteral("2"), QStringLiteral("ko/s")}));
    EXPECT_EQ(V5BandeauDIdentite::flux(QStringLiteral("1,0 Mo/s")),
              (Flux{QStringLiteral("1,0"), QStringLiteral("Mo/s")}));
    // The first rate is the received one and the second the sent one. The zero is spoken as the
    // same dash, and the sent rate keeps its figure and unit together here.
    EXPECT_EQ(V5BandeauDIdentite::libelleDuDebit({0, 2000}), QStringLiteral("Réseau, reçu \u2014, envoyé 2 ko/s"));
}

TEST(IdentityStrip, ThePortraitsThreeStates)
{
    using namespace V5BandeauDIdentite;
    struct Cas {
        bool vise;
        bool refuse;
        EtatDuPortrait etat;
        QColor anneau;
        double epaisseur;
    };
    // The four pairs of flags are all listed. When both hold the refusal wins, so the last two
    // rows expect the same red ring of width 2.
    const Cas cas[] = {
        {false, false, EtatDuPortrait::repos, QColor::fromRgbF(1, 1, 1, 0.18f), 1},
        {true, false, EtatDuPortrait::vise, QColor::fromRgbF(1, 1, 1, 0.55f), 2},
        {false, true, EtatDuPortrait::refuse, QColor(0xFF6C61), 2},
        {true, true, EtatDuPortrait::refuse, QColor(0xFF6C61), 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.etat));
        EXPECT_EQ(etatDuPortrait(c.vise, c.refuse), c.etat);
        EXPECT_EQ(anneau(c.etat), c.anneau);
        EXPECT_EQ(epaisseurDeLAnneau(c.etat), c.epaisseur);
    }
    const QString refus = QStringLiteral("Image refusée — ce fichier n’a pas pu être enregistré");
    EXPECT_EQ(aideDuPortrait(EtatDuPortrait::refuse), refus);
    EXPECT_EQ(libelleDuPortrait(EtatDuPortrait::refuse, QStringLiteral("Ada")), refus);
    EXPECT_EQ(aideDuPortrait(EtatDuPortrait::vise), QStringLiteral("Déposez une image pour changer votre portrait"));
    // The markup in the name comes through unchanged, neither stripped nor escaped.
    EXPECT_EQ(libelleDuPortrait(EtatDuPortrait::repos, QStringLiteral("Ada <b>L</b>")),
              QStringLiteral("Portrait de Ada <b>L</b>"));
}

// The profile's answers held until the test gives them.
class PhotoDrop : public testing::Test {
protected:
    // The callback given to the drop only stores the path and the answer function, so a request
    // stays open until a test calls repondre. Members are initialised in the order they are
    // declared, whatever this list says.
    PhotoDrop()
        : etat(reglages), depot(
                              etat,
                              [this](const std::filesystem::path& fichier, std::function<void(bool)> reponse) {
                                  demandes.push_back(fichier);
                                  reponses.push_back(std::move(reponse));
                              },
                              horloge)
    {}
    void avancer(std::chrono::milliseconds duree)
    {
        horloge.advance(duree);
        // Work that the clock's step has posted to the event loop is done here, before the
        // caller's next expectation.
        QCoreApplication::processEvents();
    }
    void repondre(bool reussi)
    {
        // An ASSERT in a helper leaves the helper only; the calling test goes on with its next
        // line.
        ASSERT_FALSE(reponses.empty());
        auto reponse = std::move(reponses.front());
        // Answers are given oldest first. The function is taken out of the list before it is
        // called, so a call that led to a new request could append to the list without disturbing
        // the one running.
        reponses.erase(reponses.begin());
        reponse(reussi);
    }
    QList<QUrl> fichier(const char* nom) { return {QUrl::fromLocalFile(QString::fromLatin1(nom))}; }

    QTemporaryDir dossier;
    // The directory is declared before the settings because its path is read here, and it outlives
    // them on destruction.
    Defaults reglages{Defaults::kStandardSuite, dossier.path().toStdString()};
    ManualClock horloge;
    V5EtatDeLaSurface etat;
    V5DepotDePhoto depot;
    // Both lists are built after the drop whose callback fills them, so that callback must not run
    // during the drop's construction. repondre shortens only the answers; the paths stay as a full
    // history.
    std::vector<std::filesystem::path> demandes;
    std::vector<std::function<void(bool)>> reponses;
};

TEST_F(PhotoDrop, TwoRefusalsLastUntilFourSecondsAfterTheSecond)
{
    ASSERT_TRUE(depot.recevoir(fichier("/tmp/a.txt"), false));
    repondre(false);
    EXPECT_TRUE(etat.photoRefusee);
    EXPECT_EQ(etat.generationDuRefus, 1);
    avancer(3s);
    ASSERT_TRUE(depot.recevoir(fichier("/tmp/b.txt"), false));
    repondre(false);
    EXPECT_EQ(etat.generationDuRefus, 2);
    avancer(1s);  // 4 s after the first
    EXPECT_TRUE(etat.photoRefusee);
    // The time is now 6.999 s. The second refusal came at 3 s, so its end is due at 7 s, one
    // millisecond away.
    avancer(2999ms);
    EXPECT_TRUE(etat.photoRefusee);
    avancer(1ms);  // 4 s after the second
    EXPECT_FALSE(etat.photoRefusee);
}

TEST_F(PhotoDrop, ASuccessEndsTheRefusalAtOnceAndNothingClearsLater)
{
    ASSERT_TRUE(depot.recevoir(fichier("/tmp/a.txt"), false));
    repondre(false);
    avancer(1s);
    ASSERT_TRUE(depot.recevoir(fichier("/tmp/portrait.png"), false));
    repondre(true);
    EXPECT_FALSE(etat.photoRefusee);
    // The generation went from 1 to 2 without a new refusal: a success moves it on too, so the
    // state of the first refusal can be told from what follows.
    EXPECT_EQ(etat.generationDuRefus, 2);
    // A refusal right after: the first timer's clearing, due now, must not end it.
    ASSERT_TRUE(depot.recevoir(fichier("/tmp/c.txt"), false));
    repondre(false);
    // The first refusal was at 0 s and this one at 1 s. The clock now reads 4 s, the first one's
    // end, and the second has one more second to run.
    avancer(3s);
    EXPECT_TRUE(etat.photoRefusee);
    avancer(1s);
    EXPECT_FALSE(etat.photoRefusee);
    EXPECT_EQ(etat.generationDuRefus, 3);
}

TEST_F(PhotoDrop, OnlyTheFirstLocalFileGoesToTheProfile)
{
    EXPECT_FALSE(depot.recevoir({}, false));  // no item: refused
    EXPECT_TRUE(depot.recevoir({}, true));    // image data: taken, nothing changes
    // A URL that is not a local file is also answered with true, yet no request follows. The
    // return value therefore does not say that the profile was asked.
    EXPECT_TRUE(depot.recevoir({QUrl(QStringLiteral("https://exemple.fr/p.png"))}, false));
    EXPECT_TRUE(demandes.empty());
    ASSERT_TRUE(depot.recevoir(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/un.png")), QUrl::fromLocalFile(QStringLiteral("/tmp/deux.png"))},
        false));
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes.front(), std::filesystem::path("/tmp/un.png"));
    EXPECT_EQ(etat.generationDuRefus, 0);  // no answer yet
    EXPECT_FALSE(etat.photoRefusee);
}

}  // namespace
