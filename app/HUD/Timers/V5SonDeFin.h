#pragma once
// The sounds that can mark the end of a countdown or a focus phase: nineteen entries in a fixed order, each with
// its stored identifier, French title, mood word, family and where its audio comes from.

#include <QLocale>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Defaults;

enum class V5SonDeFin {
    verre,
    heros,
    sousMarin,
    grenouille,
    ronron,
    diapason,
    bol,
    leSoir,
    chouette,
    troisCoups,
    machineAEcrire,
    minuteurMecanique,
    comptoir,
    champagne,
    applaudissements,
    bravo,
    voixSobre,
    voixEnjouee,
    aucun,
};

namespace V5SonsDeFin {

enum class Famille { silence, classique, maison };

inline constexpr std::array<V5SonDeFin, 19> tous = {
    V5SonDeFin::verre,      V5SonDeFin::heros,          V5SonDeFin::sousMarin,
    V5SonDeFin::grenouille, V5SonDeFin::ronron,         V5SonDeFin::diapason,
    V5SonDeFin::bol,        V5SonDeFin::leSoir,         V5SonDeFin::chouette,
    V5SonDeFin::troisCoups, V5SonDeFin::machineAEcrire, V5SonDeFin::minuteurMecanique,
    V5SonDeFin::comptoir,   V5SonDeFin::champagne,      V5SonDeFin::applaudissements,
    V5SonDeFin::bravo,      V5SonDeFin::voixSobre,      V5SonDeFin::voixEnjouee,
    V5SonDeFin::aucun,
};
inline constexpr std::array<Famille, 3> toutesLesFamilles = {Famille::silence, Famille::classique, Famille::maison};

std::string_view rawValue(V5SonDeFin son);                     // also the entry's id
std::optional<V5SonDeFin> fromRawValue(std::string_view raw);  // exact, case-sensitive
std::string_view titre(V5SonDeFin son);
std::string_view registre(V5SonDeFin son);
Famille famille(V5SonDeFin son);
std::string_view rawValue(Famille famille);   // the family's name
std::vector<V5SonDeFin> de(Famille famille);  // its members, in catalogue order

// How many times a ring plays the entry (the first play and its repeats).
int sonneries(V5SonDeFin son);

// The base name of the entry's recording ("Sounds/<name>.mp3" in the program's resources) for a locale; the voices
// speak French when the locale's language is French, English otherwise (also without a locale). None for the
// system sounds and for aucun.
std::optional<std::string> fichier(V5SonDeFin son, const std::optional<QLocale>& locale);

// The freedesktop theme sound standing for a system sound: "Glass" is "complete", "Hero" "service-login",
// "Submarine" "message-new-instant", "Frog" "dialog-warning", "Purr" "message". None for the other entries.
std::optional<std::string_view> sonDuTheme(V5SonDeFin son);

// The stored choice under "orvanel.hud.minuteur.son": an absent key, a text of no entry or a value of another kind
// ring verre; the empty text is aucun.
inline constexpr const char* kCleDuChoix = "orvanel.hud.minuteur.son";
V5SonDeFin choix(const Defaults& defaults);

}  // namespace V5SonsDeFin
