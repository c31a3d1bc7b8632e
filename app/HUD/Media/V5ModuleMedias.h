#pragma once
// What identifies a now-playing record on screen: the artwork tile's values (its placeholder glyph, the corner
// radius, where the playing application's icon goes) and the playing application's name and icon. Pure; the notch
// surface calls them too.

#include "V5AppareilAirPlay.h"
#include "V5Media.h"
#include "V5VolumeSysteme.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

class DesktopEntries;
class IconTheme;
struct DesktopEntry;

namespace V5ModuleMedias {

// "Musique", "Spotify" or a known browser's name, by exact comparison of the whole `source`; nothing for anything
// else. `source` is a desktop-file id here: the same programs' ids on this system are known beside the others.
std::optional<QString> nomDeLaSource(const V5Media& media);

// The icon file of the playing application: the application entry with that id and its icon in the theme;
// nothing without a source, for an id that could name a path, or without an entry or icon.
std::optional<std::filesystem::path> iconeDeLaSource(const V5Media& media, const DesktopEntries& entrees,
                                                     const IconTheme& theme, int pixels);
// An application id that came from outside (a player, a notification store), as it may be looked up among the
// installed entries' ids; nothing when it is empty or could name a path.
std::optional<QString> idDApplication(const QString& identifiant);
// The entry's icon in the theme; nothing without an icon name or file.
std::optional<std::filesystem::path> iconeDeLEntree(const DesktopEntry& entree, const IconTheme& theme, int pixels);

enum class PlaceDeLIcone { aucune, badge, pleineTuile };

struct Tuile {
    bool avecPochette = false;  // the artwork hides the glyph and the icon
    QString glyphe;             // "play.rectangle.fill" without a length, "music.note" with one
    double tailleDuGlyphe = 0;  // points
    double rayon = 0;           // continuous corners
    PlaceDeLIcone icone = PlaceDeLIcone::aucune;
    double coteDeLIcone = 0;  // the square the icon fits in
    double marge = 0;         // around it on every side
    QString etiquette;        // spoken: the title
    friend bool operator==(const Tuile&, const Tuile&) = default;
};

inline constexpr double kCoteDuBadge = 40;

// `cote` × 0.1, kept within 3…12.
double rayon(double cote);
Tuile tuile(const V5Media& media, double cote, bool iconeTrouvee);

// --- The output chooser.

// The chosen devices, in list order.
std::vector<V5AppareilAirPlay> destinations(const std::vector<V5AppareilAirPlay>& appareils);
// One chosen: its name without a trailing number in parentheses, cut before the first " de "; two or more: "N
// sorties"; none: the output in service without its speaker prefix, else "Sortie".
QString nomDesDestinations(const std::vector<V5AppareilAirPlay>& appareils,
                           const std::optional<V5SortieAudio>& sortieEnService);

struct EtiquetteDeSortie {
    QString glyphe;            // the first chosen device's, else "airplayaudio"
    QString nom;               // never cut
    bool pleineEncre = false;  // full white from two chosen devices on
    QString libelleAccessible;
    friend bool operator==(const EtiquetteDeSortie&, const EtiquetteDeSortie&) = default;
};
EtiquetteDeSortie etiquetteDeSortie(const std::vector<V5AppareilAirPlay>& appareils,
                                    const std::optional<V5SortieAudio>& sortieEnService);

struct LigneDeSortie {
    V5AppareilAirPlay appareil;  // as drawn: what a toggle hands back
    bool active = true;
    QString aide;  // empty for none
    friend bool operator==(const LigneDeSortie&, const LigneDeSortie&) = default;
};
// One toggle per device, in list order; the last chosen device cannot be unticked.
std::vector<LigneDeSortie> lignesDeSortie(const std::vector<V5AppareilAirPlay>& appareils);

inline constexpr const char16_t* kAucuneDestination = u"Aucune destination — le serveur de son n’en liste aucune";
inline constexpr const char16_t* kAideDuChoixDeSortie = u"Choisir où le son sort — plusieurs pièces possibles";

}  // namespace V5ModuleMedias
