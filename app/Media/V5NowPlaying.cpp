/*
 * Turns a tab-separated answer into a V5NowPlaying: analyser() trims it, splits it and fills the
 * fields by position, reading the numeric ones through V5NombreDeLecteur::lire(). An unreadable
 * number costs only its own field, while too few fields or an empty title refuse the whole answer.
 */
#include "V5NowPlaying.h"

#include <QStringList>

#include <charconv>
#include <string>

namespace V5NombreDeLecteur {

std::optional<double> lire(const QString& texte)
{
    // from_chars ignores the locale and knows only the point, so "3,5" is read as "3.5".
    const std::string octets = QString(texte).replace(u',', u'.').toStdString();
    if (octets.empty()) return std::nullopt;
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(octets.data(), octets.data() + octets.size(), valeur);
    // Parsing must reach the end of the text: "12s" stops at the "s" and is refused.
    if (erreur != std::errc{} || fin != octets.data() + octets.size()) return std::nullopt;
    return valeur;
}

}  // namespace V5NombreDeLecteur

std::optional<V5NowPlaying> V5NowPlaying::lire() { return std::nullopt; }

std::optional<V5NowPlaying> V5NowPlaying::analyser(const QString& sortie)
{
    qsizetype debut = 0;
    qsizetype fin = sortie.size();
    const auto blanc = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\r'; };
    while (debut < fin && blanc(sortie.at(debut))) ++debut;
    while (fin > debut && blanc(sortie.at(fin - 1))) --fin;
    const QStringList champs = sortie.mid(debut, fin - debut).split(u'\t');
    // Fields after the seventh are ignored.
    if (champs.size() < 7 || champs.at(0).isEmpty()) return std::nullopt;
    const auto texte = [](const QString& champ) {
        return champ.isEmpty() ? std::nullopt : std::optional<QString>(champ);
    };
    V5NowPlaying lecture;
    lecture.titre = champs.at(0);
    lecture.artiste = texte(champs.at(1));
    lecture.album = texte(champs.at(2));
    if (const std::optional<double> duree = V5NombreDeLecteur::lire(champs.at(3)); duree && *duree > 0)
        lecture.duree = duree;
    lecture.position = V5NombreDeLecteur::lire(champs.at(4));
    // An unreadable rate counts as 0, since this field has no absent state.
    lecture.vitesse = V5NombreDeLecteur::lire(champs.at(5)).value_or(0);
    lecture.paquet = texte(champs.at(6));
    return lecture;
}
