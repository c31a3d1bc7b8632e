// The desk grid's rules without a window: the drop of dragged texts (foreign, malformed, overflowing, on the slot
// itself), the slot the gallery fills, taps by mode and kind, the slot under a drag, key readings, the accessible
// labels beside the payloads and the gallery's chips or sentence.

#include "V5GrilleDuBureau.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using W = V5WidgetDeBureau;
using C = V5CompositionDuBureau;
namespace B = V5ModuleBureau;

namespace {
constexpr auto kVide = std::nullopt;
// Spelled out here, so a change in the payload's format makes the rows below fail.
const QString kPrefixe = u"orvanel.bureau.emplacement:"_s;

// Eight kinds for eight slots, so no slot is free. The timer sits in slot 2, which the gallery
// test frees again.
C plein()
{
    return {W::lectureEnCours, W::moniteur, W::minuteur, W::calendrier, W::tempsDEcran, W::taches, W::meteo, W::date};
}
}  // namespace

// Runs each row through deposer with a callback that records the moves, then compares three
// results: the returned acceptance, the hovered slot, and the move, if there is one.
TEST(V5GrilleDuBureau, DropsOnASlot)
{
    struct Ligne {
        const char* nom;
        QStringList textes;
        int cible;
        bool accepte;
        // The expected move as source and target, empty when the drop must be refused. Sources are
        // 64-bit because the rule passes on numbers that name no slot, such as 12 or -1, without
        // reducing them.
        std::optional<std::pair<std::int64_t, std::int64_t>> deplacement;
    };
    // A drop is accepted when its first text is the prefix followed by a complete whole number
    // other than the target. The number's range is not part of that test: 12 and -1 pass and are
    // left to the composition. "3a" is refused rather than read as 3, and twenty nines do not fit
    // in 64 bits, so they count as no number.
    const std::vector<Ligne> lignes{
        {"ordinaryMove", {kPrefixe + u"0"_s}, 7, true, std::pair<std::int64_t, std::int64_t>{0, 7}},
        {"ontoAFilledSlot", {kPrefixe + u"0"_s}, 3, true, std::pair<std::int64_t, std::int64_t>{0, 3}},
        {"onlyTheFirstItemCounts",
         {kPrefixe + u"5"_s, kPrefixe + u"1"_s},
         2,
         true,
         std::pair<std::int64_t, std::int64_t>{5, 2}},
        {"firstItemForeignSecondValid", {u"bonjour"_s, kPrefixe + u"1"_s}, 2, false, std::nullopt},
        {"outOfRangeAcceptedAsIs", {kPrefixe + u"12"_s}, 4, true, std::pair<std::int64_t, std::int64_t>{12, 4}},
        {"negative", {kPrefixe + u"-1"_s}, 4, true, std::pair<std::int64_t, std::int64_t>{-1, 4}},
        {"plusSign", {kPrefixe + u"+3"_s}, 4, true, std::pair<std::int64_t, std::int64_t>{3, 4}},
        {"overflowIsNoNumber", {kPrefixe + u"99999999999999999999"_s}, 4, false, std::nullopt},
        {"trailingLetter", {kPrefixe + u"3a"_s}, 4, false, std::nullopt},
        {"prefixAlone", {kPrefixe}, 4, false, std::nullopt},
        {"foreignPrefix", {u"autre.bureau.emplacement:3"_s}, 4, false, std::nullopt},
        {"ontoItself", {kPrefixe + u"4"_s}, 4, false, std::nullopt},
        {"emptyList", {}, 4, false, std::nullopt},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.nom);
        // Starts on the target, so the check below can see it being cleared, including in the rows
        // that are refused.
        std::optional<int> survole = l.cible;
        std::vector<std::pair<std::int64_t, std::int64_t>> appels;
        const bool accepte = B::deposer(l.textes, l.cible, survole,
                                        [&](std::int64_t de, std::int64_t vers) { appels.emplace_back(de, vers); });
        EXPECT_EQ(accepte, l.accepte);
        EXPECT_EQ(survole, kVide) << "a drop always clears the hovered slot";
        if (l.deplacement) {
            // Must stop on a wrong count, because front() on an empty vector is undefined.
            ASSERT_EQ(appels.size(), 1u);
            EXPECT_EQ(appels.front(), *l.deplacement);
        } else {
            EXPECT_TRUE(appels.empty());
        }
    }
}

// Chains deposer with deplacant, as the desk does: the first decides whether the text is a
// payload, the second whether the numbers name slots. An accepted drop may therefore leave the
// composition equal to what it was.
TEST(V5GrilleDuBureau, TheMovesAnAcceptedDropLeadsTo)
{
    // Only +3 of the three accepted odd payloads changes the desk: -1 and 12 name no slot.
    const C depart = C::parDefaut();
    // Slot 7 is free in the default composition and slot 3 is filled, so +3, read as 3, really
    // moves a widget.
    for (const auto& [texte, change] : {std::pair{u"12"_s, false}, {u"-1"_s, false}, {u"+3"_s, true}}) {
        SCOPED_TRACE(texte.toStdString());
        std::optional<int> survole;
        C apres = depart;
        EXPECT_TRUE(B::deposer({kPrefixe + texte}, 7, survole,
                               [&](std::int64_t de, std::int64_t vers) { apres = apres.deplacant(de, vers); }));
        EXPECT_EQ(apres != depart, change);
    }
}

// The slot to fill is the designated one if it exists and is free, otherwise the lowest free one,
// and nothing on a full desk.
TEST(V5GrilleDuBureau, TargetSlot)
{
    const C defaut = C::parDefaut();  // 6 and 7 free
    EXPECT_EQ(B::cible(defaut, kVide), 6);
    EXPECT_EQ(B::cible(defaut, 7), 7) << "a designated free slot";
    EXPECT_EQ(B::cible(defaut, 2), 6) << "a designated slot since filled gives the first free one";
    EXPECT_EQ(B::cible(defaut, 42), 6);
    // Removing from slot 1 leaves 1, 6 and 7 free. The designated 7 still wins over the lower 1.
    EXPECT_EQ(B::cible(defaut.retirant(1), 7), 7);
    EXPECT_EQ(B::cible(plein(), kVide), kVide);
    EXPECT_EQ(B::cible(plein(), 3), kVide);
}

TEST(V5GrilleDuBureau, TapsByModeAndKind)
{
    // Slots 0 and 1 hold kinds that open nothing, 2 and 3 kinds that open the concentration
    // module, and slot 4 is empty.
    const C c{W::batterie, W::date, W::minuteur, W::concentration, kVide};
    struct Ligne {
        int emplacement;
        bool enComposition;
        B::Toucher attendu;
    };
    // The expected values are the module to open, the slot to designate and whether to ask for
    // edit mode. The empty slot 4 is designated in both modes, but the request is false when
    // editing is already on. Filled slots do nothing in edit mode, and neither do 8 and -1, which
    // lie outside the grid.
    const std::vector<Ligne> lignes{
        {0, false, {}},
        {1, false, {}},
        {2, false, {V5ModuleDeLEncoche::concentration, kVide, false}},
        {3, false, {V5ModuleDeLEncoche::concentration, kVide, false}},
        {4, false, {kVide, 4, true}},
        {0, true, {}},
        {1, true, {}},
        {2, true, {}},
        {3, true, {}},
        {4, true, {kVide, 4, false}},
        {8, false, {}},
        {-1, true, {}},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(testing::Message() << "slot " << l.emplacement << (l.enComposition ? " editing" : ""));
        EXPECT_EQ(B::toucher(c, l.emplacement, l.enComposition), l.attendu);
    }
}

// Enter and leave events can overlap between neighbours, so leaving slot n clears the value only
// while it is still n.
TEST(V5GrilleDuBureau, HoveredSlotIsClearedOnlyByLeavingIt)
{
    std::optional<int> survole;
    B::survoler(survole, 2);
    EXPECT_EQ(survole, 2);
    B::survoler(survole, 5);  // the drag went straight on to the next slot
    B::quitter(survole, 2);   // and the first one's leave arrives late
    EXPECT_EQ(survole, 5);
    B::quitter(survole, 5);
    EXPECT_EQ(survole, kVide);
}

TEST(V5GrilleDuBureau, KeyReadingPlacesTheBody)
{
    const V5DonneesDuBureau vide;
    V5DonneesDuBureau lues;
    lues.mediaTitre = u"Titre"_s;
    lues.minuteurRestant = u"4:00"_s;
    lues.fichiersPoses = 1;
    lues.prochainEvenement = u"Réunion"_s;
    lues.tachesRestantes = 0;  // zero is a reading
    lues.meteoDegres = u"18°"_s;
    for (const W w : V5WidgetsDeBureau::tous()) {
        SCOPED_TRACE(V5WidgetsDeBureau::brut(w).toStdString());
        // The six kinds whose key reading can be missing. The others count as present even with
        // empty data, which is why the check on vide expects the opposite of teste.
        const bool teste = w == W::lectureEnCours || w == W::minuteur || w == W::etagere || w == W::calendrier ||
                           w == W::taches || w == W::meteo;
        EXPECT_EQ(B::lectureClePresente(w, vide), !teste);
        EXPECT_TRUE(B::lectureClePresente(w, lues));
    }
    V5DonneesDuBureau retires;
    // A negative count is treated like no files at all, not like a reading.
    retires.fichiersPoses = -2;
    EXPECT_FALSE(B::lectureClePresente(W::etagere, retires));
}

TEST(V5GrilleDuBureau, LabelsCountFromOneWhilePayloadsCountFromZero)
{
    for (int i = 0; i < C::kEmplacements; ++i) {
        const QString n = QString::number(i + 1);
        EXPECT_EQ(B::libelleDeLaPlace(i), u"Poser un widget dans l’emplacement "_s + n);
        EXPECT_EQ(B::libelleDuRetrait(i), u"Retirer de l’emplacement "_s + n);
        // The extra parentheses are needed: braces do not protect a comma from the macro, which
        // would otherwise see three arguments. On the next line the parentheses of the call do
        // that work.
        EXPECT_EQ((V5TuileSaisissable{i, true}.charge()), kPrefixe + QString::number(i));
        // Reading the payload back must give the same zero-based slot: the first slot is labelled
        // 1 but travels as 0.
        EXPECT_EQ(C::emplacementDeLaCharge(*V5TuileSaisissable{i, true}.charge()), i);
        EXPECT_EQ((V5TuileSaisissable{i, false}.charge()), kVide) << "an empty slot carries nothing";
    }
}

TEST(V5GrilleDuBureau, GalleryChipsOrTheFullDeskSentence)
{
    const B::Galerie libre = B::galerie(C::parDefaut(), kVide);
    // The default desk holds six of the fourteen kinds, so the other eight are offered, in
    // catalogue order.
    EXPECT_EQ(libre.puces, (std::vector{W::etagere, W::son, W::concentration, W::pauses, W::chouette, W::meteo,
                                        W::batterie, W::date}));
    EXPECT_TRUE(libre.phrase.isEmpty());
    // No battery on this machine: no battery chip, the rest in the same order.
    EXPECT_EQ(B::galerie(C::parDefaut(), kVide, false).puces,
              (std::vector{W::etagere, W::son, W::concentration, W::pauses, W::chouette, W::meteo, W::date}));

    const B::Galerie pleine = B::galerie(plein(), 3);
    // The designated slot 3 makes no difference on a full desk: the sentence replaces the chips.
    EXPECT_TRUE(pleine.puces.empty());
    EXPECT_EQ(pleine.phrase, u"Bureau plein — retirez un widget pour en poser un autre."_s);

    // Freed again, the removed kind comes back in its catalogue place.
    const B::Galerie rouverte = B::galerie(plein().retirant(2), kVide);
    // The timer comes before the shelf in the catalogue, so it leads the list instead of being
    // appended to the kinds that were already offered.
    EXPECT_EQ(rouverte.puces.front(), W::minuteur);
    EXPECT_TRUE(rouverte.phrase.isEmpty());
}
