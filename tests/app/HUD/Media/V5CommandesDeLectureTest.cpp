// The playback controls' values: which controls show and how each reads, and the two layouts' sizes.

#include "V5CommandesDeLecture.h"

#include <gtest/gtest.h>

namespace {

using namespace V5CommandesDeLecture;

// Flattens the three parts of the controls into one list, in display order: the top setting, then
// the transport buttons, then the bottom setting. The two settings give exactly one entry each,
// even when there is nothing to set, so the length tells the state: 1 + 3 + 1 = 5 entries when
// playback can be commanded, 1 + 1 + 1 = 3 when the permission button replaces the transport.
std::vector<Controle> controles(const Entrees& entrees)
{
    // Braces make this a list holding one control; the top setting must come first because the
    // comparison below is order-sensitive.
    std::vector<Controle> liste{reglageDuHaut(entrees).controle};
    for (const Bouton& bouton : transport(entrees)) liste.push_back(bouton.controle);
    liste.push_back(reglageDuBas(entrees).controle);
    return liste;
}

// The inputs decide two things independently. The second flag picks the transport: previous,
// toggle and next when true, the lone permission button when false. An empty optional turns its
// setting into a clear slot, whereas a setting that is present but off (aucune, false) keeps its
// button.
TEST(V5CommandesDeLecture, WhichControlsShowAndTheLayoutsSizes)
{
    struct Cas {
        const char* label;
        Entrees entrees;
        std::vector<Controle> attendus;
        QSizeF rangee;
    };
    // The row's width depends on the transport alone: 258 with three buttons, 250 with the
    // permission button. Dropping repeat and shuffle leaves it unchanged, because a clear slot has
    // the same 34 × 34 frame as the button it replaces.
    const std::vector<Cas> cas{
        {"everything",
         {true, true, V5Repetition::toutes, true},
         {Controle::repetition, Controle::precedent, Controle::bascule, Controle::suivant, Controle::aleatoire},
         {258, 88}},
        {"no repeat nor shuffle: two clear slots",
         {false, true, std::nullopt, std::nullopt},
         {Controle::placeVide, Controle::precedent, Controle::bascule, Controle::suivant, Controle::placeVide},
         {258, 88}},
        {"not commandable: the permission button, repeat and shuffle still there",
         {true, false, V5Repetition::aucune, false},
         {Controle::repetition, Controle::autorisation, Controle::aleatoire},
         {250, 88}},
        {"not commandable without repeat nor shuffle",
         {true, false, std::nullopt, std::nullopt},
         {Controle::placeVide, Controle::autorisation, Controle::placeVide},
         {250, 88}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(controles(c.entrees), c.attendus) << c.label;
        EXPECT_EQ(tailleDeLaRangee(c.entrees), c.rangee) << c.label;
        // The cross keeps one size for all four inputs, so the layout around it doesn't move when
        // commands become available or settings vanish.
        EXPECT_EQ(tailleDuContenuEnCroix(c.entrees), QSizeF(152, 152)) << c.label;
    }
    // A clear slot takes up room but draws nothing: full frame, empty glyph.
    EXPECT_EQ(placeVide().cadre, QSizeF(34, 34));
    EXPECT_TRUE(placeVide().glyphe.isEmpty());
}

// Each row calls one factory and lists every value it must return, so a changed size, ink or
// wording fails under its own label. State shows in different ways: repeat all and repeat off
// share the glyph "repeat" and differ by ink and texts, repeat one has its own glyph, shuffle
// changes only ink and value, and the toggle changes only its glyph.
TEST(V5CommandesDeLecture, EachControlReadsAsItsRowOfTheTable)
{
    struct Cas {
        const char* label;
        Bouton bouton;
        const char* glyphe;
        double taille;
        QFont::Weight graisse;
        Encre encre;
        QSizeF cadre;
        const char* aide;
        const char* etiquette;
        const char* valeur;
    };
    // Rows are filled by position, so their order must follow the fields of Cas. An empty string
    // is an expectation too: the toggle, previous and next have no tooltip, and the permission
    // button has a tooltip but neither label nor value.
    const std::vector<Cas> cas{
        {"repeat one",
         boutonDeRepetition(V5Repetition::une),
         "repeat.1",
         14,
         QFont::DemiBold,
         Encre::accent,
         {34, 34},
         "Répéter ce morceau",
         "Répétition",
         "ce morceau"},
        {"repeat all",
         boutonDeRepetition(V5Repetition::toutes),
         "repeat",
         14,
         QFont::DemiBold,
         Encre::accent,
         {34, 34},
         "Répéter tout",
         "Répétition",
         "tout"},
        {"repeat off",
         boutonDeRepetition(V5Repetition::aucune),
         "repeat",
         14,
         QFont::DemiBold,
         Encre::faible,
         {34, 34},
         "Répéter",
         "Répétition",
         "désactivée"},
        {"shuffle on",
         boutonAleatoire(true),
         "shuffle",
         14,
         QFont::DemiBold,
         Encre::accent,
         {34, 34},
         "Lecture aléatoire",
         "Lecture aléatoire",
         "activée"},
        {"shuffle off",
         boutonAleatoire(false),
         "shuffle",
         14,
         QFont::DemiBold,
         Encre::faible,
         {34, 34},
         "Lecture aléatoire",
         "Lecture aléatoire",
         "désactivée"},
        {"playing",
         bascule(true),
         "pause.fill",
         22,
         QFont::Bold,
         Encre::noireSurAccent,
         {56, 56},
         "",
         "Lecture ou pause",
         ""},
        {"paused",
         bascule(false),
         "play.fill",
         22,
         QFont::Bold,
         Encre::noireSurAccent,
         {56, 56},
         "",
         "Lecture ou pause",
         ""},
        {"previous",
         precedent(),
         "backward.fill",
         17,
         QFont::DemiBold,
         Encre::forte,
         {44, 44},
         "",
         "Morceau précédent",
         ""},
        {"next", suivant(), "forward.fill", 17, QFont::DemiBold, Encre::forte, {44, 44}, "", "Morceau suivant", ""},
        {"permission",
         boutonDAutorisation(),
         "hand.raised",
         14,
         QFont::DemiBold,
         Encre::moyenne,
         {152, 56},
         "Commander la lecture d’un onglet demande l’accessibilité — Linux envoie alors les touches média au "
         "navigateur",
         "",
         ""},
    };
    for (const Cas& c : cas) {
        // Glyph names are plain ASCII, so Latin-1 decoding suffices; the French texts below hold
        // accents and typographic signs and must be decoded as UTF-8.
        EXPECT_EQ(c.bouton.glyphe, QString::fromLatin1(c.glyphe)) << c.label;
        EXPECT_EQ(c.bouton.taille, c.taille) << c.label;
        EXPECT_EQ(c.bouton.graisse, c.graisse) << c.label;
        EXPECT_EQ(c.bouton.encre, c.encre) << c.label;
        EXPECT_EQ(c.bouton.cadre, c.cadre) << c.label;
        EXPECT_EQ(c.bouton.aide, QString::fromUtf8(c.aide)) << c.label;
        EXPECT_EQ(c.bouton.etiquette, QString::fromUtf8(c.etiquette)) << c.label;
        EXPECT_EQ(c.bouton.valeur, QString::fromUtf8(c.valeur)) << c.label;
        // Roundness has no column in the table: it is derived from the control itself, and the
        // toggle is the one round button.
        EXPECT_EQ(c.bouton.rond, c.bouton.controle == Controle::bascule) << c.label;
    }
    EXPECT_EQ(texteDAutorisation(), QStringLiteral("Autoriser\nla commande"));
}

}  // namespace
