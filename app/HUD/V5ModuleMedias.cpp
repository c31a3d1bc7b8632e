/*
 * Derives what identifies a playing record: its source's name, its icon file and the measurements
 * of its artwork tile. The functions keep no state and work only from their arguments and fixed
 * tables. The caller looks the icon up first and passes the outcome to tuile as iconeTrouvee,
 * since tuile itself reads no files.
 */
#include "V5ModuleMedias.h"

#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"
#include "V5MediaNavigateur.h"

#include <algorithm>

namespace V5ModuleMedias {

std::optional<QString> nomDeLaSource(const V5Media& media)
{
    if (!media.source) return std::nullopt;
    const QString& source = *media.source;
    if (source == QLatin1String("com.apple.Music")) return QStringLiteral("Musique");
    // The other platform's identifier, this system's package's, then its Flatpak's.
    for (const char* spotify : {"com.spotify.client", "spotify", "com.spotify.Client"})
        if (source == QLatin1String(spotify)) return QStringLiteral("Spotify");
    // A browser matches by its main identifier or by any of its package ids on this system; the
    // first match gives the name.
    for (const V5MediaNavigateur::Navigateur& navigateur : V5MediaNavigateur::connus())
        if (source == navigateur.paquet || navigateur.paquetsDuSysteme.contains(source)) return navigateur.nom;
    return std::nullopt;
}

std::optional<std::filesystem::path> iconeDeLaSource(const V5Media& media, const DesktopEntries& entrees,
                                                     const IconTheme& theme, int pixels)
{
    if (!media.source || media.source->isEmpty()) return std::nullopt;
    // An id, never a path: nothing outside the applications folders is looked at.
    if (media.source->contains(u'/') || media.source->contains(QLatin1String(".."))) return std::nullopt;
    const std::optional<DesktopEntry> entree = entrees.find(*media.source);
    if (!entree || entree->icon.isEmpty()) return std::nullopt;
    return theme.lookup(entree->icon, pixels);
}

// Proportional between sides of 30 and 120: 48 gives 4.8, while 25 would give 2.5 and is raised to
// 3.
double rayon(double cote) { return std::clamp(cote * 0.1, 3.0, 12.0); }

Tuile tuile(const V5Media& media, double cote, bool iconeTrouvee)
{
    Tuile valeurs;
    valeurs.avecPochette = media.pochette.has_value();
    valeurs.glyphe = media.duree ? QStringLiteral("music.note") : QStringLiteral("play.rectangle.fill");
    valeurs.tailleDuGlyphe = cote * 0.34;
    valeurs.rayon = rayon(cote);
    valeurs.etiquette = media.titre;
    // Artwork, or no icon found, leaves the icon at aucune with zero size and margin; the glyph
    // values are filled in either way.
    if (valeurs.avecPochette || !iconeTrouvee) return valeurs;
    // From 40 up the icon is a small badge: a side of 50 gives a 13-point icon with a 3.5-point
    // margin.
    if (cote >= kCoteDuBadge) {
        valeurs.icone = PlaceDeLIcone::badge;
        valeurs.coteDeLIcone = cote * 0.26;
        valeurs.marge = cote * 0.07;
    } else {
        // Below 40 a badge would be too small, so the icon fills the tile inside its margins: a
        // side of 25 leaves 4 on each side and 17 for the icon.
        valeurs.icone = PlaceDeLIcone::pleineTuile;
        valeurs.marge = cote * 0.16;
        valeurs.coteDeLIcone = cote - 2 * valeurs.marge;
    }
    return valeurs;
}

}  // namespace V5ModuleMedias
