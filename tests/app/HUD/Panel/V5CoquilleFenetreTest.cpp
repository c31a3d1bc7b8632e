// The module shell's debugging window over fake screens and panels: its switch, the offered and current module, a
// dock pick, the collapse, its frame on two screens and the monitor's watch text.

#include "HUD/Panel/V5CoquilleFenetre.h"

#include "Defaults/Defaults.h"
#include "FakeFloatingPanels.h"
#include "HUD/State/V5CoquilleEncoche.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/Panel/V5HudGeometrie.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// What the hosted view offers the window: its dock's and its collapse button's signals.
class VueDEssai : public QObject {
    Q_OBJECT
signals:
    // The module travels as the enumerator's int value. These signals get their code from the .moc
    // file included at the end, which a Q_OBJECT class declared in a .cpp needs.
    void choisi(int module);
    void replie();
};

namespace {

// A source whose only working part is the snapshot. It is returned by value, so a test that edits
// `apercu` must call rafraichir() before the window can see the change.
class FauxPanneauDeLEncoche final : public V5HudPanelControllerPort {
public:
    void afficher(AgentConnection&) override {}
    void cacher() override {}
    void setSurMinuteurTermine(std::function<void()>) override {}
    void setSurReleve(std::function<void()>) override {}
    V5ApercuDeLaCoquille apercuDeLaCoquille() const override { return apercu; }
    V5ApercuDeLaCoquille apercu;
};

class CoquilleDEssai : public testing::Test {
protected:
    CoquilleDEssai() { ecrans.attached = {DesktopScreen{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 876)}}; }

    // Shown with the switch on, its view standing in.
    V5CoquilleFenetre& montree()
    {
        reglages.setBool(V5CoquilleFenetre::kCleInterrupteur, true);
        fenetre.afficher();
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // function that returns a reference. The `if` below guards the pointer instead.
        EXPECT_TRUE(panneaux.last);
        if (panneaux.last) panneaux.last->root = &vue;
        fenetre.rafraichir();
        return fenetre;
    }

    // In order of need: the settings use the home's path, the panels use the screens, and the
    // window uses the settings, panels and screens.
    TempHome home;
    Defaults reglages{Defaults::kStandardSuite, home.configHome()};
    FakeDesktopScreens ecrans;
    FakeFloatingPanels panneaux{ecrans};
    V5CoquilleFenetre fenetre{reglages, panneaux, ecrans};
    VueDEssai vue;
};

TEST_F(CoquilleDEssai, TheSwitchOffCreatesNoWindowAndARefreshDoesNothing)
{
    // The key has never been written here; further down it is written as false. Both mean off.
    fenetre.afficher();
    EXPECT_EQ(panneaux.created, 0);
    fenetre.rafraichir();
    EXPECT_EQ(panneaux.created, 0);
    EXPECT_FALSE(fenetre.panneauVisible());
    reglages.setBool(V5CoquilleFenetre::kCleInterrupteur, false);
    fenetre.afficher();
    EXPECT_EQ(panneaux.created, 0);
}

TEST_F(CoquilleDEssai, ShownItHostsTheShellOnceAndHangsFromTheTopAtTheCentre)
{
    montree();
    ASSERT_EQ(panneaux.created, 1);
    EXPECT_TRUE(fenetre.panneauVisible());
    EXPECT_FALSE(panneaux.lastResizable);
    // Comparing the whole list also shows that the view was hosted a single time.
    EXPECT_EQ(panneaux.last->hosted, QStringList{V5CoquilleFenetre::vue().toString()});
    fenetre.afficher();
    EXPECT_EQ(panneaux.created, 1) << "the panel is made once";

    // Fourteen modules offered by default, the eye-rest rhythm's among them: a dock of 34 × 14 + 4 × 13 + 69 = 597.
    struct Cas {
        QRectF ecran;
    };
    for (const Cas& c : {Cas{QRectF(0, 0, 1440, 900)}, Cas{QRectF(0, 0, 520, 700)}}) {
        // With y counting upwards, taking 24 off the rectangle's far edge lowers its top, which
        // leaves a bar of 24 along the top of the screen.
        ecrans.attached = {DesktopScreen{c.ecran, c.ecran.adjusted(0, 0, 0, -24)}};
        fenetre.rafraichir();
        const QRectF cadre = panneaux.last->frame();
        V5HudEcran e;
        e.cadre = c.ecran;
        e.visible = c.ecran.adjusted(0, 0, 0, -24);
        // The expected size comes from the same geometry function the notch uses, so the test
        // holds the relation to it: the wider of panel and dock, and 52 points more in height.
        const QSizeF s = V5CoquilleGeometrie::taillePanneau(e, fenetre.courant());
        EXPECT_EQ(cadre.width(), std::max(s.width(), 597.0)) << c.ecran.width();
        EXPECT_EQ(cadre.height(), s.height() + 52) << c.ecran.width();
        // On the 520-wide screen a frame of 597 sticks out by 38.5 on each side. The half point of
        // tolerance leaves room for an origin on a whole point.
        EXPECT_NEAR(cadre.center().x(), c.ecran.width() / 2, 0.5) << c.ecran.width();
        EXPECT_EQ(cadre.y() + cadre.height(), c.ecran.height()) << "hangs from the top edge (y up)";
    }
    EXPECT_EQ(panneaux.last->frame().width(), 597) << "on a narrow screen the dock sets the width";
}

TEST_F(CoquilleDEssai, NoScreenGivesTheFallbackFrame)
{
    // Cleared before the window is first shown, so its very first placement has to do without a
    // screen. The fallback is 1440 wide, hence the centre at 720.
    ecrans.attached.clear();
    montree();
    EXPECT_EQ(fenetre.ecran().cadre, QRectF(0, 0, 1440, 900));
    EXPECT_NEAR(panneaux.last->frame().center().x(), 720, 0.5);
}

TEST_F(CoquilleDEssai, AStoredModuleNoLongerOfferedGivesTheFirstOfferedWithoutWritingIt)
{
    reglages.setString(V5CoquilleEncoche::kCleCourant, "meteo");
    // Writing this choice takes meteo out of the offer, while the key above still names it as the
    // current module.
    V5ChoixDesModules({V5ModuleDeLEncoche::meteo}).ecrire(reglages);
    V5CoquilleFenetre autre(reglages, panneaux, ecrans);
    // Right after construction courant() is the stored value, not yet checked against the offer.
    // afficher() does that check and moves to the first offered module.
    EXPECT_EQ(autre.courant(), V5ModuleDeLEncoche::meteo);
    reglages.setBool(V5CoquilleFenetre::kCleInterrupteur, true);
    autre.afficher();
    EXPECT_EQ(autre.courant(), autre.offerts().front());
    EXPECT_NE(autre.courant(), V5ModuleDeLEncoche::meteo);
    // The replacement stays in memory: the stored word is kept, so meteo can be current again once
    // it is offered.
    EXPECT_EQ(reglages.stringValue(V5CoquilleEncoche::kCleCourant), std::optional<std::string>("meteo"));
}

TEST_F(CoquilleDEssai, ADockPickIsStoredWhereTheNotchStartsAndCollapsedItIsNoLongerRefreshed)
{
    montree();
    // One pick must reach three places: the window's own state, the view's "courant" property and
    // the settings key that the notch reads too. A window built afterwards therefore starts on it.
    emit vue.choisi(int(V5ModuleDeLEncoche::moniteur));
    EXPECT_EQ(fenetre.courant(), V5ModuleDeLEncoche::moniteur);
    EXPECT_EQ(vue.property("courant").toInt(), int(V5ModuleDeLEncoche::moniteur));
    EXPECT_EQ(V5CoquilleEncoche::lire(reglages), V5ModuleDeLEncoche::moniteur);
    EXPECT_EQ(V5CoquilleFenetre(reglages, panneaux, ecrans).courant(), V5ModuleDeLEncoche::moniteur);

    // Collapsing hides the panel and keeps it, so the next afficher() can show it again.
    emit vue.replie();
    EXPECT_FALSE(fenetre.panneauVisible());
    EXPECT_TRUE(fenetre.aUnPanneau()) << "kept for the next show";
    fenetre.afficher();
    EXPECT_TRUE(fenetre.panneauVisible());
}

TEST_F(CoquilleDEssai, TheMonitorsContextCountsTheVitalsToWatch)
{
    FauxPanneauDeLEncoche source;
    // The vitals share value, unit and fraction, so only their levels can change the count.
    auto vital = [](QString titre, V5Status niveau) {
        return V5HudVital{std::move(titre), u"1"_s, u"%"_s, 0.5, niveau, V5Icon::measureCPU};
    };
    source.apercu.vitaux = {vital(u"Processeur"_s, V5Status::critical), vital(u"Mémoire"_s, V5Status::warning),
                            vital(u"Disque"_s, V5Status::ok)};
    // The verdict is set apart from the vitals and not worked out from them, which lets the test
    // below calm it while the vitals stay as they are.
    source.apercu.verdict.statut = V5Status::critical;
    source.apercu.verdict.titre = u"À traiter maintenant"_s;
    fenetre.setSource(&source);
    reglages.setString(V5CoquilleEncoche::kCleCourant, "moniteur");
    // Built after the key is written, because a window takes its current module from the settings
    // when it is constructed.
    V5CoquilleFenetre surLeMoniteur(reglages, panneaux, ecrans);
    surLeMoniteur.setSource(&source);
    reglages.setBool(V5CoquilleFenetre::kCleInterrupteur, true);
    surLeMoniteur.afficher();
    panneaux.last->root = &vue;
    surLeMoniteur.rafraichir();
    EXPECT_EQ(vue.property("contexte").toString(), u"2 à surveiller"_s);
    EXPECT_EQ(vue.property("severite").toInt(), int(V5Status::critical));
    EXPECT_EQ(vue.property("vitaux").toList().size(), 3);
    // An unset dynamic property reads as invalid, so this shows that the window gives the view no
    // "sante" at all.
    EXPECT_FALSE(vue.property("sante").isValid());
    EXPECT_EQ(V5ModuleApercu::avisDeLaCarte(vue.property("avis")).titre, u"À traiter maintenant"_s);
    // Beside the window's calm verdict the same vitals ask for nothing.
    source.apercu.verdict.statut = V5Status::ok;
    surLeMoniteur.rafraichir();
    EXPECT_EQ(vue.property("contexte").toString(), QString());

    // Without a source: an empty monitor; on another module: no context.
    surLeMoniteur.setSource(nullptr);
    surLeMoniteur.rafraichir();
    EXPECT_EQ(vue.property("contexte").toString(), QString());
    // The context was already empty before the source went away, so this unknown level is what
    // shows that the old snapshot is no longer used.
    EXPECT_EQ(vue.property("severite").toInt(), int(V5Status::unknown));
    EXPECT_EQ(V5CoquilleFenetre::contexte(V5ModuleDeLEncoche::meteo, source.apercu.vitaux, V5Status::critical),
              QString());
}

}  // namespace

#include "V5CoquilleFenetreTest.moc"
