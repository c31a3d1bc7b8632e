// The desk's composition: reading damaged stored texts, writing (the default removes the key), the editing
// operations at the slot range's edges, the free slots and kinds, and the drag payload's strict number.

#include "V5CompositionDuBureau.h"

#include "Defaults/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using W = V5WidgetDeBureau;
using C = V5CompositionDuBureau;

namespace {
constexpr auto kVide = std::nullopt;
const std::string kClef = C::kClef;

// The directory is declared first because the store's initialiser reads its path, and members are
// built in declaration order. They are destroyed in reverse, so the store is gone before
// QTemporaryDir deletes the folder.
struct DefautsTemporaires {
    QTemporaryDir dossier;
    Defaults defaults{Defaults::kStandardSuite, dossier.path().toStdString()};
};
}  // namespace

TEST(V5CompositionDuBureau, ReadsStoredTexts)
{
    struct Ligne {
        const char* nom;
        // No value leaves the key unwritten, which differs from an empty text: the first reads as
        // the default, the second as eight empty slots.
        std::optional<std::string> stocke;
        C attendue;
    };
    // A piece keeps its position whatever becomes of it. In the second row slot 1 repeats
    // moniteur, slot 2 is blank and slot 4 is unknown, so these are emptied, while bascules in
    // slot 3 reads as son; slots 5 to 7 have no piece. Pieces past the eighth are dropped, here
    // moniteur and minuteur.
    const std::vector<Ligne> lignes{
        {"noKey", std::nullopt, C::parDefaut()},
        {"repeatsEmptiesOldNameAndUnknown",
         "moniteur,moniteur,,bascules,x",
         {W::moniteur, kVide, kVide, W::son, kVide, kVide, kVide, kVide}},
        {"emptyTextIsEightEmptySlots", "", {kVide, kVide, kVide, kVide, kVide, kVide, kVide, kVide}},
        {"tenPiecesKeepEight",
         "date,meteo,taches,calendrier,pauses,concentration,son,etagere,moniteur,minuteur",
         {W::date, W::meteo, W::taches, W::calendrier, W::pauses, W::concentration, W::son, W::etagere}},
        {"spacesAndTabsTrimmed", " meteo , \tdate\t", {W::meteo, W::date, kVide, kVide, kVide, kVide, kVide, kVide}},
        {"caseMatters", "Meteo,-,meteo", {kVide, kVide, W::meteo, kVide, kVide, kVide, kVide, kVide}},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        DefautsTemporaires d;
        if (l.stocke) d.defaults.setString(kClef, *l.stocke);
        EXPECT_EQ(C::lire(d.defaults), l.attendue);
    }
    // A value of another kind is no text: the default.
    DefautsTemporaires d;
    // The whole setting falls back here, unlike an unknown name inside a text, which empties its
    // own slot and leaves the others.
    d.defaults.setWholeNumber(kClef, 3);
    EXPECT_EQ(C::lire(d.defaults), C::parDefaut());
}

TEST(V5CompositionDuBureau, WritesTextOrRemovesTheKeyForTheDefault)
{
    DefautsTemporaires d;
    const auto echange = C::parDefaut().deplacant(1, 2);
    echange.ecrire(d.defaults);
    // An empty slot is written as a dash, which the reader takes for no widget, so the free slots
    // survive the round trip.
    EXPECT_EQ(d.defaults.stringValue(kClef), "lectureEnCours,minuteur,moniteur,calendrier,tempsDEcran,taches,-,-");
    EXPECT_EQ(C::lire(d.defaults), echange);
    // The key exists from the write above, so this shows that saving the default deletes an
    // earlier text, not just that it writes none.
    C::parDefaut().ecrire(d.defaults);
    EXPECT_FALSE(d.defaults.contains(kClef));
    EXPECT_EQ(C::lire(d.defaults), C::parDefaut());
}

TEST(V5CompositionDuBureau, EditingOperations)
{
    struct Ligne {
        const char* nom;
        C resultat;
        C attendue;
    };
    const auto defaut = C::parDefaut();
    // Placing a widget that is already on the desk moves it: moniteur goes to slot 6 and slot 1
    // empties. Placing a new one over another replaces it. A move swaps two slots, so with slot 7
    // empty the source slot 0 ends up empty. Indexes outside 0 to 7 give an unchanged composition.
    const std::vector<Ligne> lignes{
        {"meteoInSlot0",
         defaut.posant(W::meteo, 0),
         {W::meteo, W::moniteur, W::minuteur, W::calendrier, W::tempsDEcran, W::taches, kVide, kVide}},
        {"moniteurMovesToSlot6",
         defaut.posant(W::moniteur, 6),
         {W::lectureEnCours, kVide, W::minuteur, W::calendrier, W::tempsDEcran, W::taches, W::moniteur, kVide}},
        {"putOutOfRange", defaut.posant(W::meteo, 8), defaut},
        {"putNegative", defaut.posant(W::meteo, -1), defaut},
        {"move0To7",
         defaut.deplacant(0, 7),
         {kVide, W::moniteur, W::minuteur, W::calendrier, W::tempsDEcran, W::taches, kVide, W::lectureEnCours}},
        {"moveSwapsOccupied",
         defaut.deplacant(0, 5),
         {W::taches, W::moniteur, W::minuteur, W::calendrier, W::tempsDEcran, W::lectureEnCours, kVide, kVide}},
        {"move2To2", defaut.deplacant(2, 2), defaut},
        {"move0To8", defaut.deplacant(0, 8), defaut},
        {"remove1",
         defaut.retirant(1),
         {W::lectureEnCours, kVide, W::minuteur, W::calendrier, W::tempsDEcran, W::taches, kVide, kVide}},
        {"removeOutOfRange", defaut.retirant(12), defaut},
    };
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.nom);
        EXPECT_EQ(l.resultat, l.attendue);
    }
    // The widget replaced in slot 0 is free again.
    const auto dispo = defaut.posant(W::meteo, 0).disponibles();
    EXPECT_NE(std::find(dispo.begin(), dispo.end(), W::lectureEnCours), dispo.end());
    EXPECT_EQ(std::find(dispo.begin(), dispo.end(), W::meteo), dispo.end());
}

TEST(V5CompositionDuBureau, FreeSlotsAndAvailableKinds)
{
    EXPECT_EQ(C::parDefaut().libres(), (std::vector<int>{6, 7}));
    // Vector equality makes the order count too. The six placed kinds and these eight add up to
    // the catalogue's fourteen.
    EXPECT_EQ(C::parDefaut().disponibles(), (std::vector<W>{W::etagere, W::son, W::concentration, W::pauses,
                                                            W::chouette, W::meteo, W::batterie, W::date}));
    const C pleine{W::date, W::meteo, W::taches, W::calendrier, W::pauses, W::concentration, W::son, W::etagere};
    EXPECT_TRUE(pleine.libres().empty());
    EXPECT_EQ(pleine.disponibles(),
              (std::vector<W>{W::lectureEnCours, W::moniteur, W::minuteur, W::tempsDEcran, W::chouette, W::batterie}));
}

TEST(V5CompositionDuBureau, DragPayloadNumber)
{
    const QString p = u"orvanel.bureau.emplacement:"_s;
    // Parsing checks the number, not the slot: 12 and -2 pass here, and it is the editing
    // operations that ignore them. A value one past either 64-bit limit gives nothing rather than
    // wrapping round. Digits must be ASCII, and the prefix must match whole, so one extra letter
    // before the colon is refused.
    const std::vector<std::pair<QString, std::optional<std::int64_t>>> lignes{
        {p + u"3"_s, 3},
        {p + u"12"_s, 12},
        {p + u"+4"_s, 4},
        {p + u"-2"_s, -2},
        {p + u"9223372036854775807"_s, INT64_MAX},
        {p + u"-9223372036854775808"_s, INT64_MIN},
        {p + u"9223372036854775808"_s, std::nullopt},
        {p + u"-9223372036854775809"_s, std::nullopt},
        {p + u"99999999999999999999"_s, std::nullopt},
        {p, std::nullopt},
        {p + u"+"_s, std::nullopt},
        {p + u"3a"_s, std::nullopt},
        {p + u" 3"_s, std::nullopt},
        {p + u"\uFF13"_s, std::nullopt},  // fullwidth 3
        {p + u"\u0663"_s, std::nullopt},  // Arabic-Indic 3
        {u"3"_s, std::nullopt},
        {u"orvanel.bureau.emplacements:3"_s, std::nullopt},
    };
    for (const auto& [charge, attendu] : lignes)
        EXPECT_EQ(C::emplacementDeLaCharge(charge), attendu) << charge.toStdString();
    EXPECT_EQ(C::emplacementDeLaCharge(C::charge(5)), 5);
}

TEST(V5WidgetDeBureau, CatalogueRoundTripsAndNamesItsModules)
{
    // Fatal on purpose: the loop further down indexes a fourteen-entry array by position in this
    // list, and a longer list would read past its end.
    ASSERT_EQ(V5WidgetsDeBureau::tous().size(), 14u);
    for (const auto widget : V5WidgetsDeBureau::tous())
        EXPECT_EQ(V5WidgetsDeBureau::depuisBrut(V5WidgetsDeBureau::brut(widget)), widget);
    // The old name is unknown to the catalogue itself, although reading a stored composition turns
    // it into son.
    EXPECT_EQ(V5WidgetsDeBureau::depuisBrut(u"bascules"), std::nullopt);
    EXPECT_EQ(V5WidgetsDeBureau::titre(W::chouette), u"Texte — résumer ou traduire"_s);
    EXPECT_EQ(V5WidgetsDeBureau::titreCourt(W::date), u"Aujourd’hui"_s);
    using M = V5ModuleDeLEncoche;
    // Entries follow the order of tous(), so a kind added or moved there needs the same change
    // here. The last two, batterie and date, lead to no module.
    const std::optional<M> menes[] = {M::medias,      M::moniteur,      M::concentration, M::etagere,    M::medias,
                                      M::tempsDEcran, M::concentration, M::bienEtre,      M::calendrier, M::taches,
                                      M::chouette,    M::meteo,         std::nullopt,     std::nullopt};
    for (std::size_t i = 0; i < V5WidgetsDeBureau::tous().size(); ++i)
        EXPECT_EQ(V5WidgetsDeBureau::mene(V5WidgetsDeBureau::tous()[i]), menes[i]) << i;
    EXPECT_EQ(V5WidgetsDeBureau::glyphe(W::minuteur), V5Icon::contentHistory);
}
