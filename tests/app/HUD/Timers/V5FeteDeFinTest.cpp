/*
 * Checks what the countdown window does when its countdown runs out: it moves to the middle of the
 * screen, shows a picture and stores that picture's id so the next end shows another. The first
 * three tests call static functions with plain values, for the frame, the scene, and the
 * confetti's seed and start. The others share a fixture with a hand-moved clock and fake screens
 * and panels: they pass time with clock.advance and complete a move with finishAnimation. A window
 * test sets minuteur first, then calls afficher or rafraichir, which is when the window notices an
 * end.
 */
#include "V5MinuteurFenetre.h"

#include "Defaults/Defaults.h"
#include "FakeFloatingPanels.h"
#include "ManualClock.h"
#include "TempHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const Date kT = Date::fromUnix(1'700'000'000);
const DesktopScreen kPrimary{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)};
// x is (1440 - 264) / 2 = 588 and y is (875 - 282) / 2 = 296.5. y grows upwards, so taking 875
// rather than 900 leaves out the strip at the top of the screen.
const QRectF kCentre(588, 296.5, 264, 282);  // 264 x 282 in the middle of (0, 0, 1440, 875)
const QRectF kSauve(100, 100, 168, 168);

TEST(CelebrationFrame, CentredBelowTheTopBarWithTheDocksIncluded)
{
    // The area takes its sides and its low edge from the full frame and only its top from the
    // visible one. With the dock, 70 + 805 is again 875, hence the same result. On the lower left
    // screen the top is -1024 + 1000 = -24, and the middle of -1024 and -24 is -524. When the
    // visible top (100) lies under the full frame's low edge (500), the height counts as zero and
    // the centre stays at 500.
    EXPECT_EQ(V5FeteDeFin::cadre(kPrimary), kCentre);
    // A dock along the bottom narrows the visible frame, not the area.
    EXPECT_EQ(V5FeteDeFin::cadre(DesktopScreen{QRectF(0, 0, 1440, 900), QRectF(0, 70, 1440, 805)}), kCentre);
    // A screen below and left of the primary.
    EXPECT_EQ(V5FeteDeFin::cadre(DesktopScreen{QRectF(-1280, -1024, 1280, 1024), QRectF(-1280, -1024, 1280, 1000)}),
              QRectF(-640 - 132, -524 - 141, 264, 282));
    // A visible frame above nothing leaves an empty area.
    EXPECT_EQ(V5FeteDeFin::cadre(DesktopScreen{QRectF(0, 500, 100, 100), QRectF(0, 0, 100, 100)}),
              QRectF(50 - 132, 500 - 141, 264, 282));
    // Without a screen the frame is centred on the origin: -264 / 2 and -282 / 2.
    EXPECT_EQ(V5FeteDeFin::cadre(std::nullopt), QRectF(-132, -141, 264, 282));
}

TEST(CelebrationScene, PicturesComeBeforeTheOwlAndTheCaptionFallsBackToTermine)
{
    // These two stand in for the lookup that tells whether a resource exists, so the table needs
    // no real picture.
    const auto toutes = [](const QString&) { return true; };
    const auto aucune = [](const QString&) { return false; };
    struct Row {
        const char* name;
        std::optional<V5Meme> meme;
        std::function<bool(const QString&)> ressources;
        // In order: kind, picture address, the owl's eyes, symbol, caption, and a flag that is
        // true exactly in the rows where the caption is the fallback.
        V5SceneDeFete attendue;
    };
    using G = V5SceneDeFete::Genre;
    // The picture's own mood reaches the eyes only when the owl itself is the picture; guests and
    // user images give "wide" even with normale. A guest without a usable resource remains a guest
    // with an empty address and keeps its caption. The "../Sounds/x" row runs with toutes, so the
    // refusal comes from the name and not from the lookup.
    const Row rows[] = {
        {"no picture", std::nullopt, toutes, {G::chouette, {}, u"wide"_s, {}, u"Terminé"_s, true}},
        {"a drawn one",
         V5Meme{"bravo", "Bravo !", "star.fill", V5HumeurChouette::calme, {}, {}},
         toutes,
         {G::chouette, {}, u"calm"_s, u"star.fill"_s, u"Bravo !"_s, false}},
        {"no symbol, no caption",
         V5Meme{"x", "", "", V5HumeurChouette::normale, {}, {}},
         toutes,
         {G::chouette, {}, u"normal"_s, {}, u"Terminé"_s, true}},
        {"wide eyes",
         V5Meme{"x", "Ah", "", V5HumeurChouette::ecarquillee, {}, {}},
         toutes,
         {G::chouette, {}, u"wide"_s, {}, u"Ah"_s, false}},
        {"a guest",
         V5Meme{"invitee:chat", "Miaou", "", V5HumeurChouette::normale, {}, u"chat"_s.toStdString()},
         toutes,
         {G::invitee, QUrl(u"qrc:/Memes/chat.png"_s), u"wide"_s, {}, u"Miaou"_s, false}},
        {"a guest whose resource is missing",
         V5Meme{"invitee:chat", "Miaou", "", V5HumeurChouette::normale, {}, u"chat"_s.toStdString()},
         aucune,
         {G::invitee, {}, u"wide"_s, {}, u"Miaou"_s, false}},
        {"a guest name that climbs out of its folder",
         V5Meme{"invitee:x", "", "", V5HumeurChouette::normale, {}, std::string("../Sounds/x")},
         toutes,
         {G::invitee, {}, u"wide"_s, {}, u"Terminé"_s, true}},
        {"the user's image",
         V5Meme{"perso:a.png", "", "", V5HumeurChouette::normale, "/tmp/a b.png", {}},
         toutes,
         {G::image, QUrl::fromLocalFile(u"/tmp/a b.png"_s), u"wide"_s, {}, u"Terminé"_s, true}},
    };
    for (const Row& r : rows) EXPECT_EQ(V5FeteDeFin::scene(r.meme, r.ressources), r.attendue) << r.name;
}

TEST(CelebrationConfetti, OneEndAlwaysGivesTheSameSeedAndStartsAtItsDeadline)
{
    const V5Minuteur fin{Date::fromUnix(1'700'000'123.75), 600, {}};
    // The seed is the deadline in whole Unix seconds, with .75 cut off. It depends on nothing
    // else, so redrawing the same end, even from a copy of the countdown, repeats the same burst.
    EXPECT_EQ(V5MinuteurAffichage::graineDesConfettis(fin), 1'700'000'123u);
    EXPECT_EQ(V5MinuteurAffichage::graineDesConfettis(fin), V5MinuteurAffichage::graineDesConfettis(V5Minuteur(fin)));
    // The fraction is cut towards zero and the sign dropped: -42.9 gives 42. No countdown or a NaN
    // deadline gives 0, since neither can be converted to an integer.
    EXPECT_EQ(V5MinuteurAffichage::graineDesConfettis(V5Minuteur{Date::fromUnix(-42.9), 600, {}}), 42u);
    EXPECT_EQ(V5MinuteurAffichage::graineDesConfettis(std::nullopt), 0u);
    EXPECT_EQ(V5MinuteurAffichage::graineDesConfettis(V5Minuteur{Date(std::nan("")), 600, {}}), 0u);
    // The start is the deadline even though the time passed in is earlier; that time only serves
    // when there is no countdown. Unlike the seed, it counts from the reference date.
    EXPECT_DOUBLE_EQ(V5MinuteurAffichage::departDesConfettis(fin, kT), fin.echeance.secondsSinceReference());
    EXPECT_DOUBLE_EQ(V5MinuteurAffichage::departDesConfettis(std::nullopt, kT), kT.secondsSinceReference());
}

// Members are built in the order they are declared: folder has to come before defaults, which
// takes its path, and screens before panels, which is made from it. Windows are locals of the
// tests, so they are gone before the members they were built with.
class Celebration : public testing::Test {
protected:
    Celebration() : defaults("essai", folder.path().toStdString()), panels(screens)
    {
        screens.attached = {kPrimary};
        screens.mouse = QPointF(700, 400);
        dossier = home.home() / "Pictures" / "Orvanel";
        std::filesystem::create_directories(dossier);
    }
    // Windows from one test share the settings, so a picture stored by one is left out by the
    // next. The default draw of 0 takes the first candidate.
    std::unique_ptr<V5MinuteurFenetre> fenetre(double tirage = 0)
    {
        auto f = std::make_unique<V5MinuteurFenetre>(defaults, screens, panels, clock);
        f->dossier = dossier;
        f->tirage = [tirage] { return tirage; };
        return f;
    }
    // A countdown of `secondes` started now, and the clock moved to its end.
    V5Minuteur finir(double secondes)
    {
        // The countdown must be created before the clock moves: its deadline is then exactly the
        // time the clock reaches on the next line.
        const V5Minuteur m = V5Minuteur::demarrer(secondes, clock.wallNow());
        clock.advance(std::chrono::duration<double>(secondes));
        return m;
    }
    // Reads the stored id rather than the window's own picture, which lets the tests check the two
    // against each other.
    std::optional<std::string> derniere() const { return defaults.stringValue(V5MemeDeFin::kCleDerniere); }

    TempHome home;
    std::filesystem::path dossier;
    QTemporaryDir folder;
    Defaults defaults;
    FakeDesktopScreens screens;
    FakeFloatingPanels panels;
    ManualClock clock{kT};
};

TEST_F(Celebration, AnEndMovesTheWindowFromItsSavedPlaceToTheMiddleAndDrawsAPicture)
{
    defaults.setString(V5MinuteurFenetre::kCleCadre, "100,100,168,168");
    auto f = fenetre();
    f->minuteur = V5Minuteur::demarrer(600, clock.wallNow());
    f->afficher();
    FakeFloatingPanel& panneau = *panels.last;
    EXPECT_FALSE(f->enFete());
    EXPECT_EQ(panneau.frame(), kSauve);

    clock.advance(std::chrono::seconds(600));
    f->afficher();  // what the controller does at the end
    EXPECT_TRUE(f->enFete());
    EXPECT_FALSE(f->suitLesEcrans());
    EXPECT_EQ(panneau.frame(), kSauve);  // the move starts from the saved place
    ASSERT_TRUE(panneau.animation);
    EXPECT_EQ(panneau.animation->to, kCentre);
    EXPECT_DOUBLE_EQ(panneau.animation->seconds, 0.42);
    EXPECT_EQ(panneau.animation->easing, FloatingPanel::Easing::easeInOut);
    // Key absent: nothing left out, the first candidate for a draw of 0; the key then holds it.
    ASSERT_TRUE(f->meme());
    EXPECT_EQ(f->meme()->id, V5MemeDeFin::troupe().front().id);
    EXPECT_EQ(derniere(), f->meme()->id);
    // A second refresh during the celebration neither draws again nor moves.
    panneau.finishAnimation();
    // If this drew again, the draw of 0 would skip the picture just stored and the key would
    // change to the second one. The unchanged key therefore proves there was no new draw.
    f->rafraichir();
    EXPECT_FALSE(panneau.animation);
    EXPECT_EQ(derniere(), V5MemeDeFin::troupe().front().id);

    // A screen change moves nothing while celebrating.
    screens.attached = {DesktopScreen{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1050)}};
    // Centring on the new screen would give x = (1920 - 264) / 2 = 828, so a frame still equal to
    // kCentre shows that the change was ignored.
    screens.change();
    EXPECT_EQ(panneau.frame(), kCentre);
}

TEST_F(Celebration, EndsInARowNeverRepeatAPictureAndTheUsersOwnComeLast)
{
    home.write(dossier.lexically_relative(home.root()) / "photo.png", "x");
    // A draw near 1 takes the last candidate: the user's own picture.
    auto f = fenetre(0.99999);
    // The candidates are 14 + 14 + 1 = 29, and 0.99999 x 29 = 28.9997 selects index 28, the photo.
    f->minuteur = finir(60);
    f->afficher();
    ASSERT_TRUE(f->meme());
    EXPECT_EQ(f->meme()->id, "perso:photo.png");
    ASSERT_TRUE(f->meme()->image);

    // The same draw at the next end: the last one left out, the one before it now.
    f->cacher();
    // With the photo left out, 28 remain and 0.99999 x 28 = 27.9997 selects index 27, the last
    // guest.
    f->minuteur = finir(60);
    f->afficher();
    ASSERT_TRUE(f->meme());
    EXPECT_NE(f->meme()->id, "perso:photo.png");
    EXPECT_EQ(f->meme()->id, V5MemeDeFin::invitees().back().id);
    EXPECT_EQ(derniere(), V5MemeDeFin::invitees().back().id);
    // Many ends in a row with varied draws: never twice the same.
    std::string avant = *derniere();
    // Values come in pairs because an equal draw is what would repeat a picture if the last one
    // were not left out. The first 0.0 takes the first picture, the second 0.0 the one after it.
    for (const double t : {0.0, 0.0, 0.5, 0.5, 0.99, 0.99, 0.3}) {
        f->cacher();
        f->tirage = [t] { return t; };
        f->minuteur = finir(60);
        f->afficher();
        ASSERT_TRUE(f->meme());
        EXPECT_NE(f->meme()->id, avant) << t;
        avant = f->meme()->id;
    }
}

TEST_F(Celebration, ADropNearACornerLeavesItThereUnpinnedAndUnsavedAndTheNextDragStartsThere)
{
    // This frame's top is 707 + 132 = 839, short of the visible top at 875, so the end of the test
    // can tell a window placed by its corner from one placed by its saved origin.
    defaults.setString(V5MinuteurFenetre::kCleCadre, "0,707,132,132");
    defaults.setString(V5MinuteurFenetre::kCleCoin, "hautGauche");
    auto f = fenetre();
    int arrets = 0;
    f->minuteur = finir(60);
    // The countdown is cleared before the refresh, so that the refresh finds no ended countdown
    // and leaves the celebration; hiding comes last.
    f->surArret = [&] {
        ++arrets;
        // What the controller does on a stop.
        f->minuteur.reset();
        f->rafraichir();
        f->cacher();
    };
    f->afficher();
    FakeFloatingPanel& panneau = *panels.last;
    panneau.finishAnimation();
    ASSERT_EQ(panneau.frame(), kCentre);
    const V5PontDuWidget::Actions a = f->actions();

    // Dragged to 10 points from the bottom-left corner, past the screen: kept inside, no corner.
    screens.mouse = QPointF(700, 400);
    a.deplacement();
    // The first deplacement only notes where the drag starts; the second applies the mouse's
    // offset. 588 - 600 = -12 and 296.5 - 400 = -103.5 both fall outside the screen, so the frame
    // is held at (0, 0).
    screens.mouse = QPointF(700 - 600, 400 - 400);
    a.deplacement();
    a.lache();
    const QRectF depose(0, 0, 264, 282);
    EXPECT_EQ(panneau.frame(), depose);
    EXPECT_FALSE(panneau.animation);
    EXPECT_EQ(f->coin(), V5Coin::hautGauche);  // the corner read at showing, unchanged
    EXPECT_EQ(defaults.stringValue(V5MinuteurFenetre::kCleCadre), std::optional<std::string>("0,707,132,132"));
    EXPECT_EQ(defaults.stringValue(V5MinuteurFenetre::kCleCoin), std::optional<std::string>("hautGauche"));
    // The next drag starts from where the first left it.
    screens.mouse = QPointF(300, 300);
    // The mouse has jumped here from (100, 0) between drags. The panel must not follow that jump,
    // only the (50, 20) that comes after this call.
    a.deplacement();
    screens.mouse = QPointF(350, 320);
    a.deplacement();
    EXPECT_EQ(panneau.frame(), depose.translated(50, 20));
    a.lache();

    // "D’accord": stopped and hidden; the next countdown shows at the saved frame and corner.
    a.arret();
    EXPECT_EQ(arrets, 1);
    EXPECT_FALSE(panneau.isVisible());
    EXPECT_FALSE(f->enFete());
    EXPECT_FALSE(f->meme());
    f->minuteur = V5Minuteur::demarrer(300, clock.wallNow());
    f->afficher();
    EXPECT_TRUE(panneau.isVisible());
    // Size comes from the saved frame and position from the saved corner: y is 875 - 132 = 743,
    // not the stored 707.
    EXPECT_EQ(panneau.frame(), QRectF(0, 875 - 132, 132, 132));
    EXPECT_EQ(f->coin(), V5Coin::hautGauche);
    EXPECT_FALSE(f->enFete());
}

TEST_F(Celebration, ACountdownThatEndedWhileClosedCelebratesAtTheFirstShowing)
{
    auto f = fenetre();
    // The deadline is two minutes in the past, and the empty third field marks the countdown as
    // running.
    f->minuteur = V5Minuteur{Date(kT.secondsSinceReference() - 120), 300, {}};
    f->rafraichir();  // no panel yet: nothing
    EXPECT_FALSE(f->enFete());
    f->afficher();
    EXPECT_TRUE(f->enFete());
    ASSERT_TRUE(panels.last->animation);
    EXPECT_EQ(panels.last->animation->to, kCentre);
    // A paused countdown at zero is not an end.
    auto g = fenetre();
    // Here the third field holds a value, the time left when paused. Zero left and a deadline
    // equal to now still do not count as an end, because the countdown is not running.
    g->minuteur = V5Minuteur{kT, 300, 0.0};
    g->afficher();
    EXPECT_FALSE(g->enFete());
}

TEST_F(Celebration, ANewCountdownArmedDuringACelebrationEndsItAndItsOwnEndDrawsANewPicture)
{
    auto f = fenetre();
    f->minuteur = finir(60);
    f->afficher();
    ASSERT_TRUE(f->enFete());
    const std::string premiere = f->meme()->id;
    panels.last->finishAnimation();

    f->minuteur = V5Minuteur::demarrer(120, clock.wallNow());
    f->rafraichir();
    EXPECT_FALSE(f->enFete());
    EXPECT_FALSE(f->meme());
    EXPECT_TRUE(f->suitLesEcrans());
    EXPECT_TRUE(panels.last->isVisible());  // not hidden

    clock.advance(std::chrono::seconds(120));
    // Puts the panel away from the centre so that the second celebration has a distance to cover
    // and its animation can be checked.
    panels.last->setFrame(kSauve);
    f->afficher();
    EXPECT_TRUE(f->enFete());
    ASSERT_TRUE(f->meme());
    EXPECT_NE(f->meme()->id, premiere);
    ASSERT_TRUE(panels.last->animation);
    EXPECT_EQ(panels.last->animation->to, kCentre);
}

}  // namespace
