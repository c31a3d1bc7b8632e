#pragma once
// What identifies a now-playing record on screen: the artwork tile's values (its placeholder glyph, the corner
// radius, where the playing application's icon goes) and the playing application's name and icon. Pure; the notch
// surface calls them too.

#include "V5Media.h"

#include <QString>

#include <filesystem>
#include <optional>

class DesktopEntries;
class IconTheme;

namespace V5ModuleMedias {

// "Musique", "Spotify" or a known browser's name, by exact comparison of the whole `source`; nothing for anything
// else. `source` is a desktop-file id here: the same programs' ids on this system are known beside the others.
std::optional<QString> nomDeLaSource(const V5Media& media);

// The icon file of the playing application: the application entry with that id and its icon in the theme;
// nothing without a source, for an id that could name a path, or without an entry or icon.
std::optional<std::filesystem::path> iconeDeLaSource(const V5Media& media, const DesktopEntries& entrees,
                                                     const IconTheme& theme, int pixels);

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

}  // namespace V5ModuleMedias
