// The window-snapping and devices modules' values without a window: the snapping states, the aimed row and its
// hue, what a zone tap calls, the zone pictures; each device's status, reading, detail, gauge and spoken value,
// and the summary tile.

#include "Views/V5AccrochageVue.h"
#include "Views/V5AppareilsVue.h"
#include "HUD/Pieces/V5EncreCoquille.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Z = V5ZoneDAccrochage;
using E = V5EmplacementDeBatterie;

namespace {

// Pids are 100 plus the rank: applications(3, 1) gives 100, 101 and 102 with 101 frontmost. The
// default of -1 matches no rank, so no row is frontmost.
std::vector<V5ApplicationRangeable> applications(int n, int auPremierPlan = -1)
{
    std::vector<V5ApplicationRangeable> liste;
    for (int i = 0; i < n; ++i) liste.push_back({100 + i, u"Appli %1"_s.arg(i), i == auPremierPlan});
    return liste;
}

// Takes degrees and scales them to the 0 to 1 range that fromHsvF expects, so 170 becomes about
// 0.472. The colour is built as HSV because QColor's equality also compares the colour model.
QColor hsv(int teinte) { return QColor::fromHsvF(float(teinte) / 360.0f, 0.55f, 0.95f); }

}  // namespace

// ---- Snapping ----

TEST(V5AccrochageVue, ContentAndCaptionByState)
{
    // n is the number of rows. The caption and the active flag are read only when the prompt is
    // not expected, so the first case's empty caption is not a claim. With no window and two rows,
    // the caption still asks for a window although the zones are active.
    struct Case {
        const char* nom;
        V5EtatDAccrochage etat;
        int n;
        bool amorce;
        bool active;
        const char* legende;
    } const cases[] = {
        {"not allowed, full list", V5EtatDAccrochage::nonAutorise(), 6, true, false, ""},
        {"no window, empty list", V5EtatDAccrochage::aucuneFenetre(), 0, false, false, "Ouvrez une fenêtre à ranger."},
        {"no window, a list", V5EtatDAccrochage::aucuneFenetre(), 2, false, true, "Ouvrez une fenêtre à ranger."},
        {"ready, no name", V5EtatDAccrochage::pret(std::nullopt), 0, false, true, "La fenêtre au premier plan."},
        {"ready, a name", V5EtatDAccrochage::pret(u"Fichiers"_s), 0, false, true, "Range la fenêtre de Fichiers."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // No row is marked frontmost in these lists, so a list alone is enough to make the zones
        // active.
        const auto p = V5AccrochageVue::presenter(c.etat, applications(c.n));
        EXPECT_EQ(p.amorce, c.amorce);
        if (!c.amorce) {
            EXPECT_EQ(p.active, c.active);
            EXPECT_EQ(p.legende, QString::fromUtf8(c.legende));
        }
    }
    // The prompt's texts take no state, so one check outside the loop is enough.
    EXPECT_EQ(V5AccrochageVue::amorce().gesteTitre, u"Autoriser"_s);
}

TEST(V5AccrochageVue, TheAimFallsBackAndReturnsWithThePid)
{
    // visee is the picked pid and rang the index it should lead to. The order is the pick, then
    // the frontmost, then the first row, and no index for an empty list.
    struct Case {
        const char* nom;
        std::vector<V5ApplicationRangeable> liste;
        std::optional<std::int32_t> visee;
        std::optional<std::size_t> rang;
    } const cases[] = {
        {"empty", {}, std::nullopt, std::nullopt},
        {"empty with a pick", {}, 101, std::nullopt},
        {"no pick: the frontmost", applications(4, 2), std::nullopt, 2},
        {"no pick, no frontmost: the first", applications(4), std::nullopt, 0},
        {"the pick", applications(4, 2), 103, 3},
        {"a pick gone from the list", applications(3, 1), 105, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // Pick 103 in pids 100 to 103 gives rank 3. Pick 105 is absent from 100 to 102, so the aim
        // goes to the frontmost, rank 1. The function works from the list and the pick alone,
        // which is how a pick can count again once its row is back.
        EXPECT_EQ(V5AccrochageVue::rangVise(c.liste, c.visee), c.rang);
    }
}

TEST(V5AccrochageVue, AZoneTapCallsOneCallbackOrNone)
{
    using Q = V5AccrochageVue::Appel::Quoi;
    // Without rows the call names no application and its pid stays 0. The extra parentheses keep
    // the commas inside the braces from being read as macro arguments.
    EXPECT_EQ(V5AccrochageVue::toucherZone(Z::gauche, true, {}, std::nullopt),
              (V5AccrochageVue::Appel{Q::accrocher, Z::gauche, 0}));
    // No pick: the frontmost row, pid 101, is the target.
    EXPECT_EQ(V5AccrochageVue::toucherZone(Z::centre, true, applications(3, 1), std::nullopt),
              (V5AccrochageVue::Appel{Q::accrocherApplication, Z::centre, 101}));
    // The pick 102 wins over the frontmost 101.
    EXPECT_EQ(V5AccrochageVue::toucherZone(Z::bas, true, applications(3, 1), 102),
              (V5AccrochageVue::Appel{Q::accrocherApplication, Z::bas, 102}));
    // An inactive zone does nothing even with a valid pick. Only the kind of call is compared,
    // since the zone and pid have no use then.
    EXPECT_EQ(V5AccrochageVue::toucherZone(Z::bas, false, applications(3, 1), 102).quoi, Q::rien);
}

TEST(V5AccrochageVue, RowHuesRepeatAfterSixAndThePickLightsEveryZone)
{
    // This loop takes its hues from the view's own table, so it checks how a rank becomes a colour
    // and not the table's values; those are fixed by the 170 here and the 265 further down.
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(V5AccrochageVue::couleurDeRang(k), hsv(V5AccrochageVue::teintesDeRangement[k]));
    // Rank 6 is the seventh row and wraps around to the first hue.
    EXPECT_EQ(V5AccrochageVue::couleurDeRang(6), V5AccrochageVue::couleurDeRang(0));
    EXPECT_EQ(V5AccrochageVue::couleurDeRang(0), hsv(170));

    // The colour of active zones when no row is aimed at: the strong ink with its opacity lowered
    // to 0.86.
    QColor blanc86 = V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte);
    blanc86.setAlphaF(0.86f);
    // mot is the ink of the short word, which depends on active alone: it is the same with and
    // without a rank. The lit colour depends on both.
    struct Case {
        bool active;
        std::optional<std::size_t> rang;
        QColor couleur;
        QColor mot;
    } const cases[] = {
        {false, std::nullopt, V5EncreCoquille::dansLEncoche(V5EncreCoquille::muette),
         V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible)},
        {true, std::nullopt, blanc86, V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne)},
        {true, 3, hsv(265), V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne)},
    };
    for (const Case& c : cases) {
        const auto grille = V5AccrochageVue::cases(c.active, c.rang);
        // Two rows of five make ten zones. The sizes are asserted because fixed positions are read
        // from the grid below.
        ASSERT_EQ(grille.size(), 2u);
        for (const auto& rangee : grille) {
            ASSERT_EQ(rangee.size(), 5u);
            for (const auto& z : rangee) {
                // The ten zones share one colour, so the hue says which application would move and
                // not which zone is meant.
                EXPECT_EQ(z.couleur, c.couleur);
                EXPECT_EQ(z.couleurDuMot, c.mot);
                EXPECT_EQ(z.active, c.active);
            }
        }
    }
    // The colours are settled above; this grid is read for its layout. Full screen ends the first
    // row, the centre ends the second, and the upper left quarter begins the second.
    const auto grille = V5AccrochageVue::cases(true, std::nullopt);
    EXPECT_EQ(grille[0][4].zone, Z::plein);
    EXPECT_EQ(grille[1][4].motCourt, u"Centrer"_s);
    EXPECT_EQ(grille[1][0].titre, u"Quart haut gauche"_s);
}

TEST(V5AccrochageVue, ZonePicturesInsideTheScreenMargin)
{
    // The drawable area starts at (4, 4) and measures 79 by 46. A half is 39.5 wide or 23 high, so
    // the right half starts at 4 + 39.5 = 43.5 and the lower half at 4 + 23 = 27.
    struct Case {
        Z zone;
        QRectF rect;
    } const cases[] = {
        {Z::gauche, {4, 4, 39.5, 46}}, {Z::droite, {43.5, 4, 39.5, 46}},    {Z::bas, {4, 27, 79, 23}},
        {Z::plein, {4, 4, 79, 46}},    {Z::basDroit, {43.5, 27, 39.5, 23}},
    };
    for (const Case& c : cases) EXPECT_EQ(V5AccrochageVue::rectangleDeZone(c.zone), c.rect);
    // The centre takes two thirds of each side, 79 × 2 / 3 = 52.67 and 46 × 2 / 3 = 30.67, and
    // splits the rest evenly: x is 4 + 26.33 / 2 = 17.17 and y is 4 + 15.33 / 2 = 11.67. Thirds
    // are not exact, hence the tolerance.
    const QRectF centre = V5AccrochageVue::rectangleDeZone(Z::centre);
    EXPECT_NEAR(centre.width(), 52.67, 0.005);
    EXPECT_NEAR(centre.height(), 30.67, 0.005);
    EXPECT_NEAR(centre.x(), 17.17, 0.005);
    EXPECT_NEAR(centre.y(), 11.67, 0.005);
}

TEST(V5AccrochageVue, RowLooksAndLabels)
{
    // One list gives three kinds of row: 102 is picked, 101 is frontmost but not picked, and 100
    // is neither.
    const auto lignes = V5AccrochageVue::lignes(applications(3, 1), 102);
    ASSERT_EQ(lignes.size(), 3u);
    const auto& choisie = lignes[2];
    EXPECT_TRUE(choisie.choisie && choisie.nomSemiGras);
    EXPECT_EQ(choisie.encreDuNom, QColor(Qt::black));
    // The picked row's background is the strong ink itself, which is why its name has to be black.
    EXPECT_EQ(choisie.fond, V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte));
    EXPECT_EQ(choisie.aide, u"Ranger la fenêtre de Appli 2"_s);
    EXPECT_EQ(choisie.libelle, u"Ranger Appli 2"_s);
    const auto& premierPlan = lignes[1];
    // A pick elsewhere takes the choice away from the frontmost row, but the row keeps the mark
    // that says it is in front.
    EXPECT_FALSE(premierPlan.choisie);
    EXPECT_TRUE(premierPlan.auPremierPlan);
    EXPECT_EQ(premierPlan.pointDuPremierPlan, V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible));
    EXPECT_EQ(premierPlan.encreDuNom, V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne));
    EXPECT_EQ(premierPlan.fond, V5EncreCoquille::dansLEncoche(V5EncreCoquille::releveDoux));
    EXPECT_FALSE(lignes[0].auPremierPlan);
    // The dot's hue comes from the rank, so a row that is not chosen has it too.
    EXPECT_EQ(lignes[0].point, hsv(170));
}

// ---- Devices ----

TEST(V5AppareilsVue, StatusReadingTintAndGaugeByLevel)
{
    // The levels sit on both sides of the limits: up to 20 is critical, 21 to 34 is a warning, and
    // 35 and above is ok. The gauge is 0.4 per percent, so 21 gives 8.4 and 100 gives 40, and 0 is
    // raised to the minimum of 4.
    struct Case {
        std::int64_t niveau;
        V5Status statut;
        const char* lecture;
        double jauge;
        const char* voix;
    } const cases[] = {
        {15, V5Status::critical, "15 %", 6, "15 %, niveau critique"},
        {0, V5Status::critical, "0 %", 4, "0 %, niveau critique"},
        {20, V5Status::critical, "20 %", 8, "20 %, niveau critique"},
        {21, V5Status::warning, "21 %", 8.4, "21 %, niveau bas"},
        {34, V5Status::warning, "34 %", 13.6, "34 %, niveau bas"},
        {35, V5Status::ok, "35 %", 14, "35 %"},
        {100, V5Status::ok, "100 %", 40, "100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.niveau);
        const V5Appareil souris(u"Souris MX"_s, true, {{E::principal, c.niveau}});
        EXPECT_EQ(V5AppareilsVue::statut(souris), c.statut);
        const V5AppareilsVue::Ligne l = V5AppareilsVue::ligne(souris);
        EXPECT_EQ(l.lecture, QString::fromUtf8(c.lecture));
        // The gauge is optional, so it must be present before it is read.
        ASSERT_TRUE(l.jauge);
        EXPECT_DOUBLE_EQ(*l.jauge, c.jauge);
        EXPECT_EQ(l.voix, QString::fromUtf8(c.voix));
        EXPECT_EQ(l.teinte, V5AppareilsVue::teinte(c.statut));
        EXPECT_EQ(l.nomSemiGras, c.statut == V5Status::critical);
        // A single level is already the reading, so there is nothing left to put in the detail.
        EXPECT_TRUE(l.detail.isEmpty());
    }
    // The loop compares tints with teinte itself; these two lines fix actual colours.
    EXPECT_EQ(V5AppareilsVue::teinte(V5Status::critical), V5Color::dyn(0xB22622, 0xFF6C61));
    EXPECT_EQ(V5AppareilsVue::teinte(V5Status::unknown), V5EncreCoquille::faible);
}

TEST(V5AppareilsVue, OneMouseAt15Percent)
{
    const std::vector<V5Appareil> liste{V5Appareil(u"Souris MX"_s, true, {{E::principal, 15}})};
    // The summary has two halves: the number of connected devices with a caption about the others,
    // and the decisive device, which is the connected one with the lowest reading.
    const V5AppareilsVue::Essentiel e = V5AppareilsVue::essentiel(liste);
    EXPECT_EQ(e.figure, u"1"_s);
    EXPECT_EQ(e.legende, u"tous connectés"_s);
    ASSERT_TRUE(e.aUnDecisif);
    EXPECT_EQ(e.glyphe, V5Icon::contentMouse);
    EXPECT_EQ(e.lecture, u"15 %"_s);
    EXPECT_EQ(e.teinte, V5AppareilsVue::teinte(V5Status::critical));
    // With one level there is no detail, so the caption is the bare name.
    EXPECT_EQ(e.legendeDuDecisif, u"Souris MX"_s);
}

TEST(V5AppareilsVue, EarpiecesCaseAndSlots)
{
    // The reading is the device's own level, or the lower earpiece, and the case counts only when
    // nothing else is published. So 80, 75 and 10 read 75 % and are ok despite the case, while a
    // case alone at 30 is a warning.
    struct Case {
        const char* nom;
        V5Appareil appareil;
        V5Status statut;
        const char* detailDeLigne;  // shown only with two slots or more
        const char* voix;
        const char* legende;
    } const cases[] = {
        {"headphones", V5Appareil(u"Casque"_s, true, {{E::gauche, 80}, {E::droite, 75}, {E::boitier, 10}}),
         V5Status::ok, "gauche 80 · droite 75 · boîtier 10", "75 %, gauche 80 · droite 75 · boîtier 10",
         "Casque · gauche 80 · droite 75 · boîtier 10"},
        {"case only", V5Appareil(u"Pods"_s, true, {{E::boitier, 30}}), V5Status::warning, "", "30 %, niveau bas",
         "Pods"},
        {"own level and case", V5Appareil(u"Casque"_s, true, {{E::principal, 60}, {E::boitier, 40}}), V5Status::ok,
         "boîtier 40", "60 %, boîtier 40", "Casque · boîtier 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(V5AppareilsVue::statut(c.appareil), c.statut);
        const V5AppareilsVue::Ligne l = V5AppareilsVue::ligne(c.appareil);
        EXPECT_EQ(l.detail, QString::fromUtf8(c.detailDeLigne));
        // The spoken value starts with the reading, then adds the level word when the status is
        // not ok, or the detail when there is one.
        EXPECT_EQ(l.voix, QString::fromUtf8(c.voix));
        // Alone in its list, the device is the decisive one, so the caption is its name followed
        // by the detail, if it has one.
        EXPECT_EQ(V5AppareilsVue::essentiel({c.appareil}).legendeDuDecisif, QString::fromUtf8(c.legende));
    }
}

TEST(V5AppareilsVue, WithoutLevelsOrConnectionNoDecisiveDevice)
{
    // Connected but without a level: the reading falls back to the connection state, with no gauge
    // and a faint tint, yet the name keeps its strong ink.
    const V5Appareil sansNiveau(u"Clavier"_s, true, {});
    const V5AppareilsVue::Ligne l = V5AppareilsVue::ligne(sansNiveau);
    EXPECT_EQ(l.lecture, u"Connecté"_s);
    EXPECT_EQ(l.teinte, V5EncreCoquille::faible);
    EXPECT_FALSE(l.jauge);
    EXPECT_EQ(l.encreDuNom, V5EncreCoquille::forte);
    const V5AppareilsVue::Essentiel e = V5AppareilsVue::essentiel({sansNiveau});
    EXPECT_FALSE(e.aUnDecisif);
    EXPECT_EQ(e.legendeDuDecisif, u"aucun niveau publié"_s);

    // The last known 5 % would be critical, but a disconnected device's level is not used: no
    // gauge, no semibold name, and a faint ink.
    const V5Appareil parti(u"Souris"_s, false, {{E::principal, 5}});
    const V5AppareilsVue::Ligne p = V5AppareilsVue::ligne(parti);
    EXPECT_EQ(p.lecture, u"Déconnecté"_s);
    EXPECT_FALSE(p.jauge);
    EXPECT_EQ(p.encreDuNom, V5EncreCoquille::faible);
    EXPECT_FALSE(p.nomSemiGras);

    // Zero, one and two cover the three wordings, the singular included.
    struct Case {
        int deconnectes;
        const char* legende;
    } const cases[] = {{0, "tous connectés"}, {1, "1 déconnecté"}, {2, "2 déconnectés"}};
    for (const Case& c : cases) {
        std::vector<V5Appareil> liste{V5Appareil(u"Clavier"_s, true, {{E::principal, 50}})};
        // The list type is spelled out because emplace_back cannot deduce an argument from bare
        // braces.
        for (int i = 0; i < c.deconnectes; ++i) liste.emplace_back(u"Vieux %1"_s.arg(i), false, V5Appareil::Niveaux{});
        const V5AppareilsVue::Essentiel e2 = V5AppareilsVue::essentiel(liste);
        // Disconnected devices change the caption and leave the figure at the one connected
        // keyboard.
        EXPECT_EQ(e2.figure, u"1"_s);
        EXPECT_EQ(e2.legende, QString::fromUtf8(c.legende));
    }
}

TEST(V5AppareilsVue, EqualLowestLevelsTheFirstListedDecides)
{
    // Of the connected devices, 40, 30 and 30, the first 30 is kept, at index 1. The disconnected
    // device at 2 is lower but does not take part.
    const std::vector<V5Appareil> liste{
        V5Appareil(u"Trackpad"_s, true, {{E::principal, 40}}),
        V5Appareil(u"Clavier"_s, true, {{E::principal, 30}}),
        V5Appareil(u"Souris"_s, true, {{E::principal, 30}}),
        V5Appareil(u"Déconnectée"_s, false, {{E::principal, 2}}),
    };
    EXPECT_EQ(V5AppareilsVue::leDecisif(liste), 1u);
    // An empty list gives no index, so callers must test the result before using it.
    EXPECT_EQ(V5AppareilsVue::leDecisif({}), std::nullopt);
}
