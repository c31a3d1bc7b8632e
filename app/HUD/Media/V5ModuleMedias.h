#pragma once
// What identifies a now-playing record on screen: the artwork tile's values (its placeholder glyph, the corner
// radius, where the playing application's icon goes) and the playing application's name and icon. Pure; the notch
// surface calls them too. Then the media module's own values: its two configurations, the accent, which text lines
// show, the source button, the controls it hands over and the volume slider.

#include "V5AppareilAirPlay.h"
#include "V5CommandesDeLecture.h"
#include "V5Media.h"
#include "V5Repetition.h"
#include "V5VolumeSysteme.h"

#include <QColor>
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

// --- The module.

// The module's page and the expanded panel's card differ only by these values.
struct Configuration {
    double cote = 0;  // the artwork tile's side and the cross's square
    V5CommandesDeLecture::Disposition pave = V5CommandesDeLecture::Disposition::croix;
    double rythme = 0;  // between artwork, text column and controls
    double ecartDesBandes = 0;
    double hauteurDeLaBandeHaute = 0;
    double hauteurDeLaBandeBasse = 0;  // only when the record has a length
    friend bool operator==(const Configuration&, const Configuration&) = default;
};
Configuration page();
Configuration carte();

inline constexpr double kLargeurDuTexte = 380;

// The tint, opaque; white at 88 % without one.
QColor accent(const V5Media& media);
// The tint, opaque; the panel's faint ink without one.
QColor couleurDuSousTitre(const V5Media& media);

// True when the album adds nothing to the title: both lower-cased and trimmed of spaces, tabs and other space
// separators (never line breaks), an empty album, or either beginning with the other's first characters, 24 at
// most, counted as the user sees them.
bool albumRedondant(const QString& album, const QString& titre);

struct Textes {
    QString titre;  // plain text, two lines at most
    std::optional<QString> sousTitre;
    std::optional<QString> album;  // only when it is not redundant
    friend bool operator==(const Textes&, const Textes&) = default;
};
Textes textes(const V5Media& media);

// "Ouvrir " and the source's name; nothing without a known name (then there is no source button).
std::optional<QString> libelleDeLaSource(const V5Media& media);

// With a length the player's own interface takes the commands; without one only the media keys can, which
// `touchesDisponibles` tells (read at each render).
bool commandable(const V5Media& media, bool touchesDisponibles);
// Repeat and shuffle only with a length.
V5CommandesDeLecture::Entrees blocDeCommandes(const V5Media& media, std::optional<V5Repetition> repetition,
                                              std::optional<bool> aleatoire, bool touchesDisponibles);

// The bottom band's limit: none without a length.
std::optional<double> hauteurDeLaBandeBasse(const V5Media& media, const Configuration& configuration);

// --- The volume slider.

inline constexpr double kLargeurDuCurseur = 260;
inline constexpr double kLargeurDeLaPiste = 214;  // what the two speaker glyphs and the spacing leave
inline constexpr double kCoteDuBoutonDeVolume = 9;
inline constexpr double kPasDuVolume = 0.05;

struct Curseur {
    double niveau = 0;  // absent reads 0; kept within 0…1
    QString glyphe;     // muted below 0.01 or absent
    double remplissage = 0;
    double decalageDuBouton = 0;  // its centre on the end of the filled part
    QString valeur;               // spoken: the truncated percent and " %"; the sentence below when unreadable
    // A volume the system gives none of (no sound server) is said unreadable, never shown as 0.
    std::optional<QString> illisible;
    friend bool operator==(const Curseur&, const Curseur&) = default;
};
Curseur curseurDeVolume(std::optional<double> volume, double largeur = kLargeurDeLaPiste);
// The finger at `x` on a track `largeur` wide, within 0…1.
double niveauTire(double x, double largeur);
// A screen reader's step up (`pas` > 0) or down, within 0…1.
double volumeAjuste(std::optional<double> volume, int pas);

}  // namespace V5ModuleMedias
