/*
 * Derives what the media module displays from a V5Media record and the list of sound outputs. The
 * source's id leads to a display name by exact match, and to an icon through the desktop entries
 * and then the theme. The chosen outputs are filtered in one place, on which the label, its glyph
 * and the toggle rows all depend. Whether the record has a length decides several things at once:
 * the placeholder glyph, the repeat and shuffle settings, the bottom band and whether commands
 * work without media keys. The functions keep no state between calls that affects their results.
 */
#include "V5ModuleMedias.h"

#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5MediaNavigateur.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace V5ModuleMedias {

std::optional<QString> nomDeLaSource(const V5Media& media)
{
    if (!media.source) return std::nullopt;
    const QString& source = *media.source;
    if (source == QLatin1String("com.apple.Music")) return QStringLiteral("Musique");
    // The other platform's identifier, this system's package's, then its Flatpak's.
    for (const char* spotify : {"com.spotify.client", "spotify", "com.spotify.Client"})
        if (source == QLatin1String(spotify)) return QStringLiteral("Spotify");
    // A browser matches by its main id or by one of the ids listed for this system; the first
    // match in the known list gives the name.
    for (const V5MediaNavigateur::Navigateur& navigateur : V5MediaNavigateur::connus())
        if (source == navigateur.paquet || navigateur.paquetsDuSysteme.contains(source)) return navigateur.nom;
    return std::nullopt;
}

std::optional<std::filesystem::path> iconeDeLaSource(const V5Media& media, const DesktopEntries& entrees,
                                                     const IconTheme& theme, int pixels)
{
    if (!media.source) return std::nullopt;
    // The source comes from the player, so it passes the id check before the entries are searched.
    // Each later step can also end without an icon, and tuile() is then told so through
    // `iconeTrouvee`.
    const std::optional<QString> id = idDApplication(*media.source);
    if (!id) return std::nullopt;
    const std::optional<DesktopEntry> entree = entrees.find(*id);
    if (!entree) return std::nullopt;
    return iconeDeLEntree(*entree, theme, pixels);
}

std::optional<QString> idDApplication(const QString& identifiant)
{
    if (identifiant.isEmpty()) return std::nullopt;
    // An id, never a path: nothing outside the applications folders is looked at.
    if (identifiant.contains(u'/') || identifiant.contains(QLatin1String(".."))) return std::nullopt;
    return identifiant;
}

std::optional<std::filesystem::path> iconeDeLEntree(const DesktopEntry& entree, const IconTheme& theme, int pixels)
{
    if (entree.icon.isEmpty()) return std::nullopt;
    return theme.lookup(entree.icon, pixels);
}

// The limits matter at both ends: a side of 20 would give 2 and is raised to 3, while the page's
// 148 would give 14.8 and is held at 12.
double rayon(double cote) { return std::clamp(cote * 0.1, 3.0, 12.0); }

Tuile tuile(const V5Media& media, double cote, bool iconeTrouvee)
{
    Tuile valeurs;
    valeurs.avecPochette = media.pochette.has_value();
    valeurs.glyphe = media.duree ? QStringLiteral("music.note") : QStringLiteral("play.rectangle.fill");
    valeurs.tailleDuGlyphe = cote * 0.34;
    valeurs.rayon = rayon(cote);
    valeurs.etiquette = media.titre;
    // Artwork wins over the application icon. On this return the icon place stays at aucune with
    // zero sizes, but the glyph, radius and spoken title are already set.
    if (valeurs.avecPochette || !iconeTrouvee) return valeurs;
    // From 40 up the icon is a small badge: a side of 100 gives a 26 icon with a margin of 7.
    // Below that a badge would be too small to read, so the icon fills the tile: a side of 30
    // gives a margin of 4.8 and leaves 20.4.
    if (cote >= kCoteDuBadge) {
        valeurs.icone = PlaceDeLIcone::badge;
        valeurs.coteDeLIcone = cote * 0.26;
        valeurs.marge = cote * 0.07;
    } else {
        valeurs.icone = PlaceDeLIcone::pleineTuile;
        valeurs.marge = cote * 0.16;
        valeurs.coteDeLIcone = cote - 2 * valeurs.marge;
    }
    return valeurs;
}

std::vector<V5AppareilAirPlay> destinations(const std::vector<V5AppareilAirPlay>& appareils)
{
    std::vector<V5AppareilAirPlay> choisis;
    std::copy_if(appareils.begin(), appareils.end(), std::back_inserter(choisis),
                 [](const V5AppareilAirPlay& appareil) { return appareil.choisi; });
    return choisis;
}

QString nomDesDestinations(const std::vector<V5AppareilAirPlay>& appareils,
                           const std::optional<V5SortieAudio>& sortieEnService)
{
    const std::vector<V5AppareilAirPlay> choisis = destinations(appareils);
    if (choisis.size() >= 2) return QStringLiteral("%1 sorties").arg(choisis.size());
    if (choisis.size() == 1) {
        // Anchored at the end, so only a final number goes, along with the spaces before it. It is
        // removed before the cut at " de ": "Enceinte de Cuisine (2)" becomes "Enceinte de
        // Cuisine", then "Enceinte", while "Salon (2)" becomes "Salon".
        static const QRegularExpression numero(QStringLiteral("\\s*\\(\\d+\\)$"));
        QString nom = choisis.front().nom;
        nom.remove(numero);
        const qsizetype de = nom.indexOf(QLatin1String(" de "));
        return de >= 0 ? nom.left(de) : nom;
    }
    if (!sortieEnService) return QStringLiteral("Sortie");
    const QString nom = QString::fromStdString(sortieEnService->nom);
    // Each prefix ends with a space, so a bare "Speakers" stays whole and the singular cannot
    // match the plural. At most one prefix is removed: "Speakers USB" gives "USB".
    for (const QString& prefixe : {QStringLiteral("Haut-parleurs "), QStringLiteral("Haut-parleur "),
                                   QStringLiteral("Speakers "), QStringLiteral("Écouteurs ")})
        if (nom.startsWith(prefixe)) return nom.mid(prefixe.size());
    return nom;
}

EtiquetteDeSortie etiquetteDeSortie(const std::vector<V5AppareilAirPlay>& appareils,
                                    const std::optional<V5SortieAudio>& sortieEnService)
{
    const std::vector<V5AppareilAirPlay> choisis = destinations(appareils);
    EtiquetteDeSortie etiquette;
    // With several devices chosen, the glyph is still the first one's, while the name becomes a
    // count.
    etiquette.glyphe = choisis.empty() ? QStringLiteral("airplayaudio") : choisis.front().glyphe();
    etiquette.nom = nomDesDestinations(appareils, sortieEnService);
    etiquette.pleineEncre = choisis.size() >= 2;
    etiquette.libelleAccessible = QStringLiteral("Sortie audio : ") + etiquette.nom;
    return etiquette;
}

std::vector<LigneDeSortie> lignesDeSortie(const std::vector<V5AppareilAirPlay>& appareils)
{
    // Counted over the whole list before the loop, since each row's state depends on how many
    // devices are chosen in total.
    const std::size_t choisis = destinations(appareils).size();
    std::vector<LigneDeSortie> lignes;
    for (const V5AppareilAirPlay& appareil : appareils) {
        LigneDeSortie ligne{appareil, true, QString()};
        // A chosen device with a count below 2 is the only one. Its row is locked even when it is
        // also unreachable, and its hint then takes precedence over the unreachable one.
        const bool seulChoisi = appareil.choisi && choisis < 2;
        ligne.active = appareil.disponible && !seulChoisi;
        if (seulChoisi)
            ligne.aide = QStringLiteral("Il faut au moins une sortie : cochez-en une autre d’abord");
        else if (!appareil.disponible)
            ligne.aide = QStringLiteral("Cet appareil n’est pas joignable");
        lignes.push_back(ligne);
    }
    return lignes;
}

// The values follow the field order of Configuration: side, layout, rhythm, gap between bands, top
// band height, bottom band height. Reordering the fields would silently shift the numbers.
Configuration page() { return {148, V5CommandesDeLecture::Disposition::croix, 12, 32, 160, 64}; }
Configuration carte() { return {138, V5CommandesDeLecture::Disposition::rangee, 12, 12, 148, 76}; }

namespace {

QColor opaque(const V5MediaTeinte& teinte)
{
    return QColor::fromRgbF(float(std::clamp(teinte.r, 0.0, 1.0)), float(std::clamp(teinte.v, 0.0, 1.0)),
                            float(std::clamp(teinte.b, 0.0, 1.0)));
}

// Line breaks are not in the Separator_Space category, so they survive the trimming.
bool espaceDeBord(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString normalise(const QString& texte)
{
    const QString bas = texte.toLower();
    qsizetype debut = 0;
    qsizetype fin = bas.size();
    while (debut < fin && espaceDeBord(bas[debut])) ++debut;
    while (fin > debut && espaceDeBord(bas[fin - 1])) --fin;
    return bas.mid(debut, fin - debut);
}

// Where each grapheme ends, in code units.
std::vector<qsizetype> finsDesGraphemes(const QString& texte)
{
    std::vector<qsizetype> fins;
    QTextBoundaryFinder chercheur(QTextBoundaryFinder::Grapheme, texte);
    // The finder starts at 0 and returns −1 once past the end, which stops the loop; an empty text
    // gives an empty list.
    for (qsizetype position = chercheur.toNextBoundary(); position > 0; position = chercheur.toNextBoundary())
        fins.push_back(position);
    return fins;
}

// The first graphemes of the text, cut at a recorded boundary so that a combined character is
// never split. Zero is handled apart because the index would fall below the start; for any other
// count `fins` must not be empty, which the callers ensure by bounding the count by its size.
QString debut(const QString& texte, const std::vector<qsizetype>& fins, std::size_t graphemes)
{
    return graphemes == 0 ? QString() : texte.left(fins[std::min(graphemes, fins.size()) - 1]);
}

}  // namespace

QColor accent(const V5Media& media) { return media.teinte ? opaque(*media.teinte) : QColor::fromRgbF(1, 1, 1, 0.88f); }

QColor couleurDuSousTitre(const V5Media& media)
{
    return media.teinte ? opaque(*media.teinte) : V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
}

bool albumRedondant(const QString& album, const QString& titre)
{
    constexpr std::size_t kAuPlus = 24;
    const QString a = normalise(album);
    const QString t = normalise(titre);
    if (a.isEmpty()) return true;
    const std::vector<qsizetype> finsA = finsDesGraphemes(a);
    const std::vector<qsizetype> finsT = finsDesGraphemes(t);
    // The shorter text sets the length compared, up to 24. For the title "Horizon" and the album
    // "Horizon (Live)", k is 7 and both starts read "horizon", so the album is dropped. An empty
    // title gives k = 0 and two equal empty starts, so the album is dropped too.
    const std::size_t k = std::min({finsT.size(), finsA.size(), kAuPlus});
    if (debut(a, finsA, k) == debut(t, finsT, k)) return true;
    const std::size_t n = std::min(finsA.size(), kAuPlus);
    return finsT.size() >= n && debut(t, finsT, n) == debut(a, finsA, n);
}

Textes textes(const V5Media& media)
{
    Textes lignes;
    lignes.titre = media.titre;
    lignes.sousTitre = media.sousTitre();
    if (media.album && !albumRedondant(*media.album, media.titre)) lignes.album = media.album;
    return lignes;
}

std::optional<QString> libelleDeLaSource(const V5Media& media)
{
    const std::optional<QString> nom = nomDeLaSource(media);
    if (!nom) return std::nullopt;
    return QStringLiteral("Ouvrir ") + *nom;
}

// Tests whether a length is present, not its value: a length of 0 still counts.
bool commandable(const V5Media& media, bool touchesDisponibles) { return media.duree || touchesDisponibles; }

V5CommandesDeLecture::Entrees blocDeCommandes(const V5Media& media, std::optional<V5Repetition> repetition,
                                              std::optional<bool> aleatoire, bool touchesDisponibles)
{
    V5CommandesDeLecture::Entrees entrees;
    entrees.enLecture = media.vitesse > 0;
    entrees.commandable = commandable(media, touchesDisponibles);
    // Otherwise both settings stay empty whatever the caller passed, and the controls draw an
    // empty slot in place of each.
    if (media.duree) {
        entrees.repetition = repetition;
        entrees.aleatoire = aleatoire;
    }
    return entrees;
}

std::optional<double> hauteurDeLaBandeBasse(const V5Media& media, const Configuration& configuration)
{
    if (!media.duree) return std::nullopt;
    return configuration.hauteurDeLaBandeBasse;
}

namespace {

// Within 0…1; NaN reads 0.
double borne(double valeur) { return std::isnan(valeur) ? 0.0 : std::clamp(valeur, 0.0, 1.0); }

}  // namespace

Curseur curseurDeVolume(std::optional<double> volume, double largeur)
{
    Curseur curseur;
    // Only the drawn level is bounded here; the spoken percent below is computed from the raw
    // volume, so 1.2 fills the track and reads "120 %".
    curseur.niveau = borne(volume.value_or(0));
    const bool muet = !volume || std::isnan(*volume) || *volume < 0.01;
    curseur.glyphe = muet ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.fill");
    curseur.remplissage = std::max(0.0, largeur) * curseur.niveau;
    // Half the knob's side is taken off to centre it: at 0.5 on a track of 214, the fill is 107
    // and the knob starts at 102.5. At zero it starts at −4.5, overhanging the track.
    curseur.decalageDuBouton = curseur.remplissage - kCoteDuBoutonDeVolume / 2;
    // Truncated, with a hair of slack so that a level like 0.57, stored as 0.56999…, still reads 57.
    const double brut = volume && std::isfinite(*volume) ? *volume : 0.0;
    const double pourcent = std::trunc(brut * 100 + (brut >= 0 ? 1e-9 : -1e-9));
    // The clamp comes before the cast because converting a double outside the range of long long
    // is undefined.
    curseur.valeur = QStringLiteral("%1 %").arg(static_cast<long long>(std::clamp(pourcent, -1e15, 1e15)));
    // Replaces the "0 %" built just above, which would pass an unreadable volume off as silence.
    if (!volume || std::isnan(*volume)) {
        curseur.illisible = QStringLiteral("Le volume ne peut pas être lu.");
        curseur.valeur = *curseur.illisible;
    }
    return curseur;
}

double niveauTire(double x, double largeur)
{
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!(largeur > 0)) return 0;
    return borne(x / largeur);
}

double volumeAjuste(std::optional<double> volume, int pas)
{
    // An unreadable volume is stepped from 0, so a step up gives 0.05. Near the top, 0.98 + 0.05
    // is held at 1.
    const double depart = volume && !std::isnan(*volume) ? *volume : 0.0;
    return borne(depart + (pas > 0 ? kPasDuVolume : -kPasDuVolume));
}

}  // namespace V5ModuleMedias
