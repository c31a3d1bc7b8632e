#include "V5ModuleMedias.h"

#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"
#include "V5MediaNavigateur.h"

#include <QRegularExpression>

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
    for (const V5MediaNavigateur::Navigateur& navigateur : V5MediaNavigateur::connus())
        if (source == navigateur.paquet || navigateur.paquetsDuSysteme.contains(source)) return navigateur.nom;
    return std::nullopt;
}

std::optional<std::filesystem::path> iconeDeLaSource(const V5Media& media, const DesktopEntries& entrees,
                                                     const IconTheme& theme, int pixels)
{
    if (!media.source) return std::nullopt;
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

double rayon(double cote) { return std::clamp(cote * 0.1, 3.0, 12.0); }

Tuile tuile(const V5Media& media, double cote, bool iconeTrouvee)
{
    Tuile valeurs;
    valeurs.avecPochette = media.pochette.has_value();
    valeurs.glyphe = media.duree ? QStringLiteral("music.note") : QStringLiteral("play.rectangle.fill");
    valeurs.tailleDuGlyphe = cote * 0.34;
    valeurs.rayon = rayon(cote);
    valeurs.etiquette = media.titre;
    if (valeurs.avecPochette || !iconeTrouvee) return valeurs;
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
        static const QRegularExpression numero(QStringLiteral("\\s*\\(\\d+\\)$"));
        QString nom = choisis.front().nom;
        nom.remove(numero);
        const qsizetype de = nom.indexOf(QLatin1String(" de "));
        return de >= 0 ? nom.left(de) : nom;
    }
    if (!sortieEnService) return QStringLiteral("Sortie");
    const QString nom = QString::fromStdString(sortieEnService->nom);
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
    etiquette.glyphe = choisis.empty() ? QStringLiteral("airplayaudio") : choisis.front().glyphe();
    etiquette.nom = nomDesDestinations(appareils, sortieEnService);
    etiquette.pleineEncre = choisis.size() >= 2;
    etiquette.libelleAccessible = QStringLiteral("Sortie audio : ") + etiquette.nom;
    return etiquette;
}

std::vector<LigneDeSortie> lignesDeSortie(const std::vector<V5AppareilAirPlay>& appareils)
{
    const std::size_t choisis = destinations(appareils).size();
    std::vector<LigneDeSortie> lignes;
    for (const V5AppareilAirPlay& appareil : appareils) {
        LigneDeSortie ligne{appareil, true, QString()};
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

}  // namespace V5ModuleMedias
