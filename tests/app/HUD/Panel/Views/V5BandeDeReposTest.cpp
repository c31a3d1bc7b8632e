// The rest content's rules: which band shows, the history band's first-match flanks, and the activity band's
// inputs, tick, figure pairs, words and tints.

#include "HUD/Panel/Views/Notch/V5BandeDeRepos.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "HUD/Panel/V5HudGeometrie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
using namespace V5BandeDeRepos;
using V5BandeReduite::Affiche;
using V5BandeReduite::Contenu;
using V5BandeReduite::Ornement;

namespace {

// A whole number of seconds, so that offsets added to it read directly as fractions of a second.
// At this size a double still resolves well under a microsecond, which is what the 1e-6 tolerances
// below rely on.
constexpr Date kMaintenant(800'000'000.0);

// A speed of 1 is a playing track and 0 a paused one; the rules tested below treat a paused track
// as no track.
V5Media piste(double vitesse)
{
    V5Media m;
    m.titre = u"Clair de lune"_s;
    m.artiste = u"Debussy"_s;
    m.vitesse = vitesse;
    return m;
}

// The unit is optional because a missing unit and an empty one are distinct inputs, although both
// must be written the same way.
V5HudMesure mesure(QString valeur, std::optional<QString> unite, V5Status niveau = V5Status::ok)
{
    return V5HudMesure{std::move(valeur), std::move(unite), niveau};
}

V5HudBatterie batterie(double pourcent, bool enCharge, bool surSecteur)
{
    V5HudBatterie b;
    b.pourcent = pourcent;
    b.enCharge = enCharge;
    b.surSecteur = surSecteur;
    return b;
}

// Memory and processor measured, nothing else.
V5HudSurfaceView mesuree()
{
    V5HudSurfaceView v;
    v.presentation.memoire = mesure(u"7,4"_s, u"Go"_s);
    v.presentation.processeur = mesure(u"23"_s, u"%"_s);
    return v;
}

// The band is hidden just when it is marked hidden and there is a hollow as well. With a hollow of
// 0 the mark is ignored and the shell flag picks between activities and history.
TEST(ReposDeLEncoche, TheBandShownAndItsFrame)
{
    struct Cas {
        bool effacee;
        double creux;
        bool coquille;
        Repos attendu;
    };
    for (const Cas& c : {Cas{true, 180, true, Repos::effacee}, Cas{true, 180, false, Repos::effacee},
                         Cas{true, 0, true, Repos::activites}, Cas{true, 0, false, Repos::historique},
                         Cas{false, 180, true, Repos::activites}, Cas{false, 180, false, Repos::historique}}) {
        V5HudSurfaceView v;
        v.bandeEffacee = c.effacee;
        v.creux = c.creux;
        EXPECT_EQ(repos(v, c.coquille), c.attendu) << c.effacee << ' ' << c.creux << ' ' << c.coquille;
    }
    V5HudSurfaceView v;
    v.hauteurBarre = 37;
    // Without a hollow no height is imposed, even though the bar's height is known; with one, the
    // frame takes the bar's 37 points.
    EXPECT_EQ(cadrage(v), (Cadrage{std::nullopt, false}));
    v.creux = 180;
    EXPECT_EQ(cadrage(v), (Cadrage{37.0, true}));
}

TEST(FlancsHistoriques, TheFirstRuleThatAppliesGivesEachFlank)
{
    using C = FlancHistorique::Cas;
    struct Cas {
        const char* nom;
        // Applied to a fresh mesuree() view, so each row states just what differs from "memory and
        // processor measured".
        std::function<void(V5HudSurfaceView&)> regler;
        C gauche;
        C droite;
    };
    // Rows are written to pit one rule against the next. A playing track beats everything, then
    // comes waiting for the processor, then the lack of room beside the housing, which empties the
    // left flank alone.
    const std::vector<Cas> cas = {
        {"a playing track over measures, battery and wait",
         [](V5HudSurfaceView& v) {
             // All three rivals are present at once: a missing processor measure, a battery at 8 %
             // off power, and the track, which must win on both flanks.
             v.media = piste(1);
             v.presentation.processeur.reset();  // waiting
             v.presentation.batterie = batterie(8, false, false);
         },
         C::media, C::visualiseur},
        {"a paused track leaves the measures", [](V5HudSurfaceView& v) { v.media = piste(0); }, C::memoire,
         C::processeur},
        {"housing, 118 free",
         [](V5HudSurfaceView& v) {
             v.presentation.aUneEncoche = true;
             // 118 points is the least room that still shows memory beside a housing; the rows
             // with 117.9 fall just under it.
             v.presentation.placeAGauche = 118;
         },
         C::memoire, C::processeur},
        {"housing, 117.9 free, waiting",
         [](V5HudSurfaceView& v) {
             v.presentation.aUneEncoche = true;
             v.presentation.placeAGauche = 117.9;
             // Memory is still measured here, yet both flanks wait: the missing processor measure
             // is enough, and it is judged before the room on the left.
             v.presentation.processeur.reset();
         },
         C::attente, C::attente},
        {"housing, 117.9 free, measured",
         [](V5HudSurfaceView& v) {
             v.presentation.aUneEncoche = true;
             v.presentation.placeAGauche = 117.9;
         },
         C::vide, C::processeur},
        {"housing, room unknown", [](V5HudSurfaceView& v) { v.presentation.aUneEncoche = true; }, C::memoire,
         C::processeur},
        {"no housing, little room", [](V5HudSurfaceView& v) { v.presentation.placeAGauche = 40; }, C::memoire,
         C::processeur},
        {"no measure: both wait", [](V5HudSurfaceView& v) { v.presentation = {}; }, C::attente, C::attente},
    };
    for (const Cas& c : cas) {
        V5HudSurfaceView v = mesuree();
        c.regler(v);
        EXPECT_EQ(flanc(v, true).cas, c.gauche) << c.nom;
        EXPECT_EQ(flanc(v, false).cas, c.droite) << c.nom;
    }

    V5HudSurfaceView joue = mesuree();
    joue.media = piste(1);
    EXPECT_EQ(flanc(joue, true).titre, u"Clair de lune"_s);
    // The two flanks mirror each other, so 12 and 10 swap places from left to right.
    EXPECT_EQ(flanc(joue, true).marges, (Marges{12, 10}));
    EXPECT_EQ(flanc(joue, false).marges, (Marges{10, 12}));
    const FlancHistorique memoire = flanc(mesuree(), true);
    EXPECT_EQ(memoire.icone, V5Icon::measureMemory);
    EXPECT_EQ(memoire.mesure, mesuree().presentation.memoire);
    EXPECT_EQ(flanc(mesuree(), false).icone, V5Icon::measureCPU);
}

TEST(FlancsHistoriques, TheBatteryShowsWhenChargingOrLowOffPower)
{
    struct Cas {
        V5HudBatterie b;
        FlancHistorique::Cas cas;
        V5Icon icone;
        V5Status niveau;
        QString texte;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using C = FlancHistorique::Cas;
    // Charging shows the battery at any known level, with the energy icon and an ok status.
    // Otherwise it must be low and off power: 20 % warns, 10 % is critical, 21 % is not shown, and
    // 15 % on mains without charging is not shown either. The text is rounded, 17.5 giving "18 %",
    // while an unknown level (NaN) hides the battery even during a charge.
    for (const Cas& c : {
             Cas{batterie(20, false, false), C::batterie, V5Icon::measureBattery, V5Status::warning, u"20 %"_s},
             Cas{batterie(10, false, false), C::batterie, V5Icon::measureBattery, V5Status::critical, u"10 %"_s},
             Cas{batterie(50, true, true), C::batterie, V5Icon::measureEnergy, V5Status::ok, u"50 %"_s},
             Cas{batterie(17.5, false, false), C::batterie, V5Icon::measureBattery, V5Status::warning, u"18 %"_s},
             Cas{batterie(21, false, false), C::attente, V5Icon::measureCPU, V5Status::unknown, {}},
             Cas{batterie(15, false, true), C::attente, V5Icon::measureCPU, V5Status::unknown, {}},
             Cas{batterie(nan, false, false), C::attente, V5Icon::measureCPU, V5Status::unknown, {}},
             Cas{batterie(nan, true, true), C::attente, V5Icon::measureCPU, V5Status::unknown, {}},
         }) {
        // The battery takes the right flank's place just while that flank would otherwise show the
        // loader, hence a view without a processor measure.
        V5HudSurfaceView v;  // no processor measure: the band waits
        v.presentation.batterie = c.b;
        const FlancHistorique f = flanc(v, false);
        EXPECT_EQ(f.cas, c.cas) << c.b.pourcent;
        EXPECT_EQ(f.icone, c.icone) << c.b.pourcent;
        EXPECT_EQ(f.niveau, c.niveau) << c.b.pourcent;
        EXPECT_EQ(f.texte, c.texte) << c.b.pourcent;
        // The waiting rows are left out because this rule about margins concerns the battery flank
        // alone.
        if (f.cas == C::batterie) { EXPECT_EQ(f.marges, Marges{}); }
    }
    // With a processor measure the right flank is the processor's.
    V5HudSurfaceView v = mesuree();
    // At 5 % off power the battery would qualify as critical, but a measured processor still comes
    // first.
    v.presentation.batterie = batterie(5, false, false);
    EXPECT_EQ(flanc(v, false).cas, FlancHistorique::Cas::processeur);
}

TEST(FlancsHistoriques, TheLoaderIsLabelledByWhatTheBandWaitsFor)
{
    // A default view has no measure and has not been told that the service is silent, so the label
    // speaks of a first measure.
    V5HudSurfaceView v;
    EXPECT_EQ(flanc(v, true).etiquette, u"Première mesure en cours"_s);
    v.presentation.attente = V5HudAttente::aucuneReponse;
    EXPECT_EQ(flanc(v, false).etiquette, u"En attente du service"_s);
}

TEST(FlancsHistoriques, TheReadoutKeepsTheWidthOfThreeDigits)
{
    // Exact equality of doubles is sound here, since both sides come from the same text, size and
    // weight. The reserved width stops a reading from shifting its neighbours as it goes from one
    // digit to three.
    const double cent = V5HudGeometrie::largeurRendue(u"100"_s, 17, QFont::DemiBold);
    EXPECT_EQ(largeurMinimaleDeMesure(), cent);
    EXPECT_GT(cent, V5HudGeometrie::largeurRendue(u"7"_s, 17, QFont::DemiBold));
}

TEST(BandeDActivites, TicksFiftyMillisecondsAfterEachWholeSecond)
{
    const double s = kMaintenant.secondsSinceReference();
    struct Cas {
        double apres;
        double tic;
    };
    // The result is strictly later than the instant given: 0.049 leads to 0.05, but 0.05 itself
    // leads to 1.05. Returning the same instant would make a timer armed from its own tick fire
    // again at once.
    for (const Cas& c : {Cas{0, 0.05}, Cas{0.02, 0.05}, Cas{0.049, 0.05}, Cas{0.05, 1.05}, Cas{0.5, 1.05},
                         Cas{0.999, 1.05}, Cas{1.05, 2.05}}) {
        EXPECT_NEAR(prochainTic(Date(s + c.apres)).secondsSinceReference() - s, c.tic, 1e-6) << c.apres;
    }
    // From one tick to the next: nothing between.
    Date t = prochainTic(kMaintenant);
    // Each result is fed back in, so it carries the rounding of the sum. If a tick landed a hair
    // before its own mark, the next call would return nearly the same instant and the gap would be
    // close to 0 instead of 1.
    for (int i = 0; i < 5; ++i) {
        const Date suivant = prochainTic(t);
        EXPECT_NEAR(suivant.secondsSinceReference() - t.secondsSinceReference(), 1.0, 1e-6);
        t = suivant;
    }
}

TEST(BandeDActivites, TheInputsFieldByField)
{
    V5HudSurfaceView v = mesuree();
    V5HudAlerte alerte;
    alerte.cause = u"Processeur"_s;
    alerte.mesure = u"98 %"_s;
    // Cause and measure are set but the freshness is not, and an incomplete alert must yield
    // neither of its two fields.
    alerte.fraicheur = {};  // incomplete
    v.presentation.alerte = alerte;
    v.media = piste(0);
    // The first vital is expected to become the second figure of the measure, its value and unit
    // joined by a narrow no-break space and its severity carried along.
    v.vitaux = {V5HudVital{u"Température"_s, u"64"_s, u"°C"_s, 0.64, V5Status::warning, V5Icon::measureTemperature}};
    v.fichiers = {V5FichierPose{}, V5FichierPose{}};
    v.pisteChangeeA = kMaintenant;

    V5BandeReduite::Etat e = etatDeLaBande(v, kMaintenant);
    EXPECT_FALSE(e.alerteMesure);
    EXPECT_FALSE(e.alerteCoupable);
    EXPECT_FALSE(e.mediaTitre) << "a paused track";
    EXPECT_FALSE(e.mediaArtiste);
    // The time of the track change passes through even though the paused track's title and artist
    // are withheld.
    EXPECT_EQ(e.mediaChangeA, kMaintenant);
    EXPECT_EQ(e.fichiersPoses, 2);
    // The first figure is the processor's 23 %, not the memory's 7,4 Go, which the view also
    // holds.
    EXPECT_EQ(e.mesureValeur, u"23\u202F%"_s);
    EXPECT_EQ(e.mesureSeverite, V5Status::ok);
    EXPECT_EQ(e.mesureSeconde, u"64\u202F°C"_s);
    EXPECT_EQ(e.mesureSecondeSeverite, V5Status::warning);
    EXPECT_FALSE(e.minuteurRestant);

    // Completing the freshness is all it takes for the same alert to come through, and raising the
    // speed to 1 does the same for the track.
    alerte.fraicheur = u"à l’instant"_s;
    v.presentation.alerte = alerte;
    v.media = piste(1);
    // The state is a value computed from the view at the time of the call, so it has to be asked
    // for again after each change.
    e = etatDeLaBande(v, kMaintenant);
    EXPECT_EQ(e.alerteMesure, u"98 %"_s);
    EXPECT_EQ(e.alerteCoupable, u"Processeur"_s);
    EXPECT_EQ(e.mediaTitre, u"Clair de lune"_s);
    EXPECT_EQ(e.mediaArtiste, u"Debussy"_s);

    // Timers: running and ahead, running and passed, paused and passed.
    struct Minuteur {
        double echeance;
        std::optional<double> enPause;
        std::optional<QString> texte;
    };
    // Remaining time is the deadline less now, 90 s giving "1:30", and a passed deadline gives
    // nothing. A pause overrides the deadline: 42 s left reads "0:42" although the deadline is 5 s
    // behind.
    for (const Minuteur& m : {Minuteur{90, std::nullopt, u"1:30"_s}, Minuteur{-5, std::nullopt, std::nullopt},
                              Minuteur{-5, 42.0, u"0:42"_s}}) {
        v.minuteur = V5Minuteur{Date(kMaintenant.secondsSinceReference() + m.echeance), 300, m.enPause};
        EXPECT_EQ(etatDeLaBande(v, kMaintenant).minuteurRestant, m.texte) << m.echeance;
    }
}

TEST(BandeDActivites, AMeasureIsWrittenWithItsUnitAfterANarrowSpace)
{
    EXPECT_EQ(mesureEcrite(mesure(u"7,4"_s, u"Go"_s)), u"7,4\u202FGo"_s);
    // An empty unit must not leave a dangling narrow space after the figure; an absent unit
    // behaves alike.
    EXPECT_EQ(mesureEcrite(mesure(u"23"_s, u""_s)), u"23"_s);
    EXPECT_EQ(mesureEcrite(mesure(u"23"_s, std::nullopt)), u"23"_s);
}

TEST(BandeDActivites, ThePosterIsAsTightAsTheControllerSays)
{
    // Tightness is copied from the view and not worked out again from the content, which stays a
    // measure in both cases.
    V5HudSurfaceView v = mesuree();
    v.bandeSerree = true;
    EXPECT_TRUE(afficheDeLaBande(v, kMaintenant).serre);
    EXPECT_EQ(afficheDeLaBande(v, kMaintenant).contenu.cas, Contenu::Cas::mesure);
    v.bandeSerree = false;
    EXPECT_FALSE(afficheDeLaBande(v, kMaintenant).serre);
}

// Builds a poster holding a measure, not widened. The two severities differ so that a mix-up
// between the figures would be visible in the poster's content.
Affiche mesureAffichee(QString processeur, std::optional<QString> seconde, bool serre)
{
    return Affiche{Contenu::mesure(std::move(processeur), std::move(seconde), V5Status::warning, V5Status::ok), serre,
                   false};
}

TEST(PairesDeMesure, TightAndLooseSizesSpacingAndPaddings)
{
    struct Cas {
        bool serre;
        double taille;
        double espacement;
        Marges gauche;
        Marges droite;
        // Side of the square that holds the measure's icon.
        double cote;
    };
    for (const Cas& c : {Cas{true, 12, 4, {8, 6}, {6, 8}, 12}, Cas{false, 17, 7, {12, 10}, {10, 12}, 15}}) {
        const Affiche a = mesureAffichee(u"23\u202F%"_s, u"64\u202F°C"_s, c.serre);
        // The second argument picks the flank, true for the left; the last is the severity given
        // to the icon, which is why it is passed apart from the poster.
        const Paire g = paireDeMesure(a, true, false, V5Status::warning);
        const Paire d = paireDeMesure(a, false, false, V5Status::ok);
        EXPECT_EQ(g.taille, c.taille);
        EXPECT_EQ(g.espacement, c.espacement);
        EXPECT_EQ(g.marges, c.gauche);
        EXPECT_EQ(d.marges, c.droite);
        EXPECT_EQ(g.coteDeLOrgane, c.cote);
        // One width for both figures keeps the flanks balanced around the centre, and rounding up
        // to a whole point means the text is not cut.
        EXPECT_EQ(g.largeur, d.largeur) << "both figures share one width";
        EXPECT_EQ(g.largeur, std::ceil(g.largeur));
        EXPECT_EQ(g.texte, u"23\u202F%"_s);
        EXPECT_EQ(d.texte, u"64\u202F°C"_s);
        EXPECT_EQ(g.ornement, Ornement::organe(V5Icon::measureCPU, V5Status::warning));
        EXPECT_EQ(d.ornement, Ornement::organe(V5Icon::measureTemperature, V5Status::ok));
    }
}

TEST(PairesDeMesure, AOneDigitFigureKeepsThePairsWidthAndAnEmptyRightTemplateLeavesItToTheLeft)
{
    // The width comes from a template and not from the text on show, so "7 %" and "100 %" take the
    // same room and the band does not move as the load varies.
    const Paire sept = paireDeMesure(mesureAffichee(u"7\u202F%"_s, std::nullopt, false), true, false, {});
    const Paire cent = paireDeMesure(mesureAffichee(u"100\u202F%"_s, std::nullopt, false), true, false, {});
    EXPECT_EQ(sept.largeur, cent.largeur);
    EXPECT_GT(sept.largeur, V5HudGeometrie::largeurRendue(u"7\u202F%"_s, 17, QFont::DemiBold));

    // Without a second figure the right pair is empty and fully transparent; the width is the left template's.
    const Affiche seul = mesureAffichee(u"7\u202F%"_s, std::nullopt, false);
    const Paire droite = paireDeMesure(seul, false, false, {});
    // The empty pair is made transparent rather than removed: it keeps the shared width, so the
    // left figure does not lose its counterweight.
    EXPECT_EQ(droite.opacite, 0);
    EXPECT_EQ(sept.opacite, 1);
    // With no second figure the right template adds nothing, so the left one, measured at the
    // loose size of 17 and rounded up, decides alone.
    const QString gabarit = V5BandeReduite::gabarits(seul).first;
    EXPECT_EQ(droite.largeur, std::ceil(V5HudGeometrie::largeurRendue(gabarit, 17, QFont::DemiBold)));
    // A wide right template widens both.
    const Paire avecChaleur = paireDeMesure(mesureAffichee(u"7\u202F%"_s, u"100\u202F°C"_s, false), true, false, {});
    // The shared width follows the wider of the two templates, so a temperature on the right also
    // widens the processor's pair on the left.
    EXPECT_GT(avecChaleur.largeur, sept.largeur);
}

TEST(PairesDeMesure, MirroredOnAScreenWithAHousing)
{
    const Affiche a = mesureAffichee(u"23\u202F%"_s, u"64\u202F°C"_s, false);
    // The flank that renders the pair passes `miroir` = aUneEncoche for the right flank only.
    EXPECT_TRUE(paireDeMesure(a, false, true, {}).figureDAbord);
    // Without the mirror flag both flanks put the icon before the figure.
    EXPECT_FALSE(paireDeMesure(a, false, false, {}).figureDAbord);
    EXPECT_FALSE(paireDeMesure(a, true, false, {}).figureDAbord);
}

TEST(OrganesDeMesure, LabelsSizesAndAClearSquareForTheRest)
{
    struct Cas {
        V5Icon icone;
        QString etiquette;
    };
    // The last row is an icon that stands for no measure in particular; it falls back to the
    // general word "Mesure" instead of an empty label.
    for (const Cas& c : {Cas{V5Icon::measureCPU, u"Processeur"_s}, Cas{V5Icon::measureMemory, u"Mémoire"_s},
                         Cas{V5Icon::measureDisk, u"Disque"_s}, Cas{V5Icon::measureNetwork, u"Réseau"_s},
                         Cas{V5Icon::measureTemperature, u"Température"_s}, Cas{V5Icon::measureEnergy, u"Énergie"_s},
                         Cas{V5Icon::measureBattery, u"Batterie"_s}, Cas{V5Icon::measureFan, u"Ventilateur"_s},
                         Cas{V5Icon::navOverview, u"Mesure"_s}}) {
        EXPECT_EQ(organeDeMesure(Ornement::organe(c.icone, V5Status::ok), 15).etiquette, c.etiquette);
    }
    // The inner sizes follow the side: 12 gives 11 and 4, 15 gives 14 and 5, that is one less than
    // the side and a third of it.
    EXPECT_EQ(organeDeMesure(Ornement::organe(V5Icon::measureCPU, V5Status::ok), 12),
              (Organe{true, u"Processeur"_s, 12, 11, 4}));
    // An ornament that is not a measure icon draws nothing and has no label, but still keeps its
    // square so that the layout does not shift.
    EXPECT_EQ(organeDeMesure(Ornement::pochette(), 15), (Organe{false, {}, 15, 14, 5}));
}

TEST(ContenusDeBande, BoundsOrderAndInks)
{
    V5HudSurfaceView v;
    // A bound small enough for the long title to exceed it and for "Café" to fit.
    v.largeurMaxDuMot = 60;
    // An event title wider than the bound scrolls on the left; its time is never bounded.
    const Affiche evenement{Contenu::evenement(u"Réunion de rentrée avec toute l’équipe"_s, u"dans 12 min"_s), false,
                            false};
    const ContenuDeFlanc g = contenuDeBande(v, evenement, true);
    ASSERT_TRUE(g.mot);
    EXPECT_EQ(g.mot->borne, 60);
    // Scrolling needs both a bound and a text wider than it. The short title further down keeps
    // its bound's rule but stands still.
    EXPECT_TRUE(g.mot->defile);
    EXPECT_EQ(g.mot->opacite, 0.86);
    EXPECT_EQ(g.mot->taille, 11);
    EXPECT_EQ(g.mot->poids, QFont::Normal);
    EXPECT_FALSE(g.mot->chiffre);
    const ContenuDeFlanc d = contenuDeBande(v, evenement, false);
    ASSERT_TRUE(d.mot);
    // The time must stay readable in full, so it gets no bound and therefore cannot scroll.
    EXPECT_FALSE(d.mot->borne);
    EXPECT_FALSE(d.mot->defile);
    EXPECT_EQ(d.mot->opacite, 0.7);
    EXPECT_EQ(g.marges, (Marges{12, 10}));
    EXPECT_EQ(d.marges, (Marges{10, 12}));
    // A short title stays still.
    const Affiche court{Contenu::evenement(u"Café"_s, u"dans 12 min"_s), true, false};
    EXPECT_FALSE(contenuDeBande(v, court, true).mot->defile);
    // The tight poster lowers the word's size from 11 to 10.
    EXPECT_EQ(contenuDeBande(v, court, true).mot->taille, 10);

    // A track: the right flank shows the level bars alone, pushed to its end; widened, the artist instead.
    v.media = piste(1);
    const Affiche media{Contenu::media(u"Clair de lune"_s, u"Debussy"_s), false, false};
    // The artist is known to the poster here, but it is not widened, so the right flank gives the
    // bars and no word at all.
    const ContenuDeFlanc barres = contenuDeBande(v, media, false);
    EXPECT_TRUE(barres.barresSeules);
    EXPECT_FALSE(barres.mot);
    EXPECT_EQ(barres.ornement, Ornement::visualiseur());
    EXPECT_EQ(contenuDeBande(v, media, true).ornement, Ornement::pochette());
    EXPECT_EQ(contenuDeBande(v, media, true).mot->borne, 60);
    // Same content with the widened flag set: the artist replaces the bars and comes under the
    // same 60-point bound as the title.
    const ContenuDeFlanc artiste = contenuDeBande(v, Affiche{media.contenu, false, true}, false);
    EXPECT_FALSE(artiste.barresSeules);
    ASSERT_TRUE(artiste.mot);
    EXPECT_EQ(artiste.mot->texte, u"Debussy"_s);
    EXPECT_EQ(artiste.mot->borne, 60);

    // Figures: the timer's, tinted ok, at least as wide as its template; the alert's bound only on the right.
    const ContenuDeFlanc minuteur = contenuDeBande(v, Affiche{Contenu::minuteur(u"4:07"_s), false, false}, true);
    ASSERT_TRUE(minuteur.mot);
    EXPECT_TRUE(minuteur.mot->chiffre);
    EXPECT_EQ(minuteur.mot->poids, QFont::DemiBold);
    EXPECT_EQ(minuteur.mot->teinte, V5HudView::teinte(V5Status::ok));
    // The template has room for hours, so "4:07" already occupies the width of "8:88:88" and the
    // band does not jump when the timer grows or shrinks.
    EXPECT_EQ(minuteur.mot->largeurMinimale, V5HudGeometrie::largeurRendue(u"8:88:88"_s, 17, QFont::DemiBold));
    const Affiche alerte{Contenu::alerte(u"98 %"_s, u"Processeur très chargé par un programme"_s), false, false};
    // The figure on the left must show whole, whereas the cause on the right may be any length and
    // is held to 60.
    EXPECT_FALSE(contenuDeBande(v, alerte, true).mot->borne);
    EXPECT_EQ(contenuDeBande(v, alerte, false).mot->borne, 60);
    EXPECT_FALSE(contenuDeBande(v, alerte, false).mot->chiffre);
    // An empty text draws no word.
    EXPECT_FALSE(contenuDeBande(v, Affiche{}, true).mot);
}

TEST(ContenusDeBande, TheFiguresTint)
{
    V5HudSurfaceView v;
    const Contenu alerte = Contenu::alerte(u"98 %"_s, u"Processeur"_s);
    // The poster can hold an alert that the view's snapshot does not; the tint then falls back to
    // critical.
    EXPECT_EQ(teinteDeBande(v, alerte, true), V5HudView::teinte(V5Status::critical)) << "no alert in the snapshot";
    V5HudAlerte a;
    // Once the snapshot has an alert, its own severity decides, so the same poster content turns
    // from critical to warning.
    a.severite = V5Status::warning;
    v.presentation.alerte = a;
    EXPECT_EQ(teinteDeBande(v, alerte, true), V5HudView::teinte(V5Status::warning));
    const V5DynColor ok = teinteDeBande(v, Contenu::minuteur(u"1:00"_s), true);
    // Pins the actual light and dark colours of the ok tint, where the other checks compare
    // against V5HudView::teinte and would follow a change made there.
    EXPECT_EQ(ok.light, 0x006744u);
    EXPECT_EQ(ok.dark, 0x51D79Cu);
    const Contenu m = Contenu::mesure(u"23"_s, u"64"_s, V5Status::critical, V5Status::warning);
    // Each flank is tinted by its own figure's severity, critical on the left and warning on the
    // right.
    EXPECT_EQ(teinteDeBande(v, m, true), V5HudView::teinte(V5Status::critical));
    EXPECT_EQ(teinteDeBande(v, m, false), V5HudView::teinte(V5Status::warning));
    // A shelf count has no severity, so it takes the shell's strong ink.
    EXPECT_EQ(teinteDeBande(v, Contenu::etagere(2), true), V5EncreCoquille::forte);
}

}  // namespace
