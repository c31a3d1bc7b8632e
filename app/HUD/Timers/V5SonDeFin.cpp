/*
 * Answers every question about an end sound from one constant table, indexed by the enumerator's
 * value. The accessors read one field of the row, while the family comes from the entry's position
 * in the enumeration. Stored text is turned back into an entry by scanning the same rows, so the
 * table is the single source for both directions.
 */
#include "V5SonDeFin.h"

#include "Defaults/Defaults.h"

namespace {

// A row names its audio in fichier or in theme, not both, and the row of aucun leaves both empty.
// The views point at string literals, so what the accessors return stays valid for the whole run.
struct Fiche {
    std::string_view raw;
    std::string_view titre;
    std::string_view registre;
    int sonneries;
    std::string_view fichier;  // empty for the system sounds and aucun
    std::string_view theme;    // the theme sound of a system sound
};

// In the order of the enumeration. The system sounds keep their stored identifiers; their titles are the names of
// the sound theme's own sounds, in French.
constexpr Fiche kFiches[] = {
    {"Glass", "Terminé", "clair", 3, "", "complete"},
    {"Hero", "Ouverture de session", "grave, qui monte", 3, "", "service-login"},
    {"Submarine", "Message instantané", "doux", 3, "", "message-new-instant"},
    {"Frog", "Avertissement", "bref", 3, "", "dialog-warning"},
    {"Purr", "Message", "sec", 3, "", "message"},
    {"orvanel.diapason", "Diapason", "l’instrument s’accorde", 1, "diapason", ""},
    {"orvanel.bol", "Bol tibétain", "on vous ramène en douceur", 1, "bol", ""},
    {"orvanel.le-soir", "Le soir tombe", "deux cloches, au loin", 1, "le-soir", ""},
    {"orvanel.chouette", "La chouette", "la marque de la maison", 1, "chouette", ""},
    {"orvanel.trois-coups", "Les trois coups", "le rideau se lève", 1, "trois-coups", ""},
    {"orvanel.machine-a-ecrire", "Machine à écrire", "fin de ligne", 3, "machine-a-ecrire", ""},
    {"orvanel.minuteur-mecanique", "Minuteur à ressort", "celui de la cuisine", 1, "minuteur-mecanique", ""},
    {"orvanel.comptoir", "Sonnette de comptoir", "on vous répond", 3, "comptoir", ""},
    {"orvanel.champagne", "Champagne", "ça se fête", 2, "champagne", ""},
    {"orvanel.applaudissements", "Applaudissements", "la salle vous applaudit", 1, "applaudissements", ""},
    {"orvanel.bravo", "Bravo", "quelqu’un applaudit. Seul.", 1, "bravo", ""},
    {"orvanel.cest-fini", "« C’est fini »", "une voix vous le dit", 1, "cest-fini", ""},
    {"orvanel.et-voila", "« Et voilà ! »", "une voix, contente", 1, "et-voila", ""},
    {"", "Aucun", "silencieux", 0, "", ""},
};
// Checks the number of rows, not their order: two swapped rows still compile, and each entry would
// then take the other's identifier, title and audio.
static_assert(std::size(kFiches) == V5SonsDeFin::tous.size());

// The index is unchecked, so son must be one of the enumerators.
const Fiche& fiche(V5SonDeFin son) { return kFiches[static_cast<std::size_t>(son)]; }

}  // namespace

namespace V5SonsDeFin {

std::string_view rawValue(V5SonDeFin son) { return fiche(son).raw; }

std::optional<V5SonDeFin> fromRawValue(std::string_view raw)
{
    // Identifiers must stay distinct, as the first match wins. The empty text matches the last row
    // and gives aucun, not nullopt.
    for (const V5SonDeFin son : tous)
        if (rawValue(son) == raw) return son;
    return std::nullopt;
}

std::string_view titre(V5SonDeFin son) { return fiche(son).titre; }
std::string_view registre(V5SonDeFin son) { return fiche(son).registre; }

Famille famille(V5SonDeFin son)
{
    if (son == V5SonDeFin::aucun) return Famille::silence;
    // Depends on declaration order: verre to ronron (0 to 4) are classique, and diapason (5)
    // starts maison. A system sound added after ronron would land in the wrong family.
    return son <= V5SonDeFin::ronron ? Famille::classique : Famille::maison;
}

std::string_view rawValue(Famille famille)
{
    switch (famille) {
    case Famille::silence: return "silence";
    case Famille::classique: return "classique";
    case Famille::maison: return "maison";
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

std::vector<V5SonDeFin> de(Famille f)
{
    std::vector<V5SonDeFin> membres;
    // Walking tous keeps catalogue order: silence gives aucun alone, classique five entries and
    // maison the other thirteen.
    for (const V5SonDeFin son : tous)
        if (famille(son) == f) membres.push_back(son);
    return membres;
}

int sonneries(V5SonDeFin son) { return fiche(son).sonneries; }

std::optional<std::string> fichier(V5SonDeFin son, const std::optional<QLocale>& locale)
{
    const std::string_view nom = fiche(son).fichier;
    if (nom.empty()) return std::nullopt;
    if (son != V5SonDeFin::voixSobre && son != V5SonDeFin::voixEnjouee) return std::string(nom);
    // Compares the language alone, so a Canadian French locale also gets "cest-fini", while a
    // German one or none gets "cest-fini-en".
    const bool francais = locale && locale->language() == QLocale::French;
    return francais ? std::string(nom) : std::string(nom) + "-en";
}

std::optional<std::string_view> sonDuTheme(V5SonDeFin son)
{
    const std::string_view theme = fiche(son).theme;
    if (theme.empty()) return std::nullopt;
    return theme;
}

V5SonDeFin choix(const Defaults& defaults)
{
    const auto texte = defaults.stringValue(kCleDuChoix);
    if (!texte) return V5SonDeFin::verre;
    return fromRawValue(*texte).value_or(V5SonDeFin::verre);
}

}  // namespace V5SonsDeFin
