/*
 * Drives a media player over MPRIS and parses the text answers of player scripts. A caller takes a
 * Lecteur from lecteurActif() and hands it back to the other controls, which address the player by
 * that bus name. The two toggles and the seek read the player afresh before they write, since no
 * player state is kept here. The parsers are pure functions of their arguments.
 */
#include "V5MediaScript.h"

#include "Media/MprisClient.h"
#include "V5NowPlaying.h"

#include <QDBusObjectPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The client is held by reference and must outlive this object.
V5MediaScript::V5MediaScript(MprisClient& client) : m_client(client) {}

std::optional<QString> V5MediaScript::executer(const QString&) { return std::nullopt; }

std::optional<V5Media> V5MediaScript::lire() { return std::nullopt; }

std::optional<QImage> V5MediaScript::pochette() { return std::nullopt; }

std::vector<V5AppareilAirPlay> V5MediaScript::appareilsAirPlay() { return {}; }

// A device not chosen is asked to switch on; a chosen one is asked to switch off only if another
// stays chosen.
void V5MediaScript::basculerAirPlay(const V5AppareilAirPlay& appareil)
{
    QString valeur = QStringLiteral("true");
    if (appareil.choisi) {
        const std::vector<V5AppareilAirPlay> appareils = appareilsAirPlay();
        // The device list is empty here, so the count is 0 and a chosen device returns at this
        // test.
        if (std::count_if(appareils.begin(), appareils.end(), [](const V5AppareilAirPlay& a) { return a.choisi; }) < 2)
            return;  // the last chosen output is never switched off
        valeur = QStringLiteral("false");
    }
    // The name sits between double quotes in the script, hence the escaping. executer() runs
    // nothing, so the text has no effect here.
    executer(QStringLiteral("tell application \"Music\" to set selected of AirPlay device \"") +
             texteDeScript(appareil.nom) + QStringLiteral("\" to ") + valeur);
}

std::optional<V5Media> V5MediaScript::analyserLecture(const QString& resultat, double diviseur, const QString& source,
                                                      Date maintenant)
{
    if (resultat.isEmpty()) return std::nullopt;
    // Empty parts are kept, so a missing artist or album does not shift the fields after it.
    // Fields past the sixth are ignored.
    const QStringList champs = resultat.split(QChar(kSeparateur));
    if (champs.size() < 6 || champs.at(0).isEmpty()) return std::nullopt;
    // With a divisor of 1000, a field read as 215000 becomes 215 seconds. An unreadable number
    // leaves its field absent without rejecting the track.
    const auto nombre = [&](const QString& champ) -> std::optional<double> {
        const std::optional<double> valeur = V5NombreDeLecteur::lire(champ);
        if (!valeur) return std::nullopt;
        return *valeur / diviseur;
    };
    const auto texte = [](const QString& champ) {
        return champ.isEmpty() ? std::nullopt : std::optional<QString>(champ);
    };
    V5Media media;
    media.titre = champs.at(0);
    media.artiste = texte(champs.at(1));
    media.album = texte(champs.at(2));
    media.duree = nombre(champs.at(3));
    media.positionRelevee = nombre(champs.at(4));
    media.releveA = maintenant;
    // Any state containing "playing", whatever its case, gives rate 1; "paused" or an empty state
    // gives 0.
    media.vitesse = champs.at(5).toLower().contains(QLatin1String("playing")) ? 1 : 0;
    media.source = source;
    return media;
}

std::vector<V5AppareilAirPlay> V5MediaScript::analyserAppareils(const QString& resultat)
{
    std::vector<V5AppareilAirPlay> appareils;
    // Empty lines are dropped, such as the one after a final newline, while empty fields inside a
    // line are kept so that the columns stay in place.
    for (const QString& ligne : resultat.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList champs = ligne.split(u'\t');
        if (champs.size() < 4 || champs.at(0).isEmpty()) continue;
        // Only the exact lower-case "true" counts as true; any other text reads as false.
        appareils.push_back(
            {champs.at(0), champs.at(1), champs.at(2) == QLatin1String("true"), champs.at(3) == QLatin1String("true")});
    }
    return appareils;
}

QString V5MediaScript::texteDeScript(const QString& texte)
{
    QString echappe = texte;
    // Backslashes must go first: in the other order, the backslash put before a quote would itself
    // be doubled and the quote would end the string.
    echappe.replace(u'\\', QStringLiteral("\\\\"));
    echappe.replace(u'"', QStringLiteral("\\\""));
    return echappe;
}

// Keeps just the bus name, as the rest of the reading may be out of date when a control is used.
std::optional<V5MediaScript::Lecteur> V5MediaScript::lecteurActif() const
{
    const std::optional<MprisPlayer> joueur = m_client.nowPlaying();
    if (!joueur) return std::nullopt;
    return Lecteur{joueur->busName};
}

std::optional<V5Repetition> V5MediaScript::repetition(const Lecteur& lecteur) const
{
    const std::optional<MprisPlayer> joueur = m_client.readPlayer(lecteur.nom);
    if (!joueur || !joueur->loopStatus) return std::nullopt;
    if (*joueur->loopStatus == QLatin1String("None")) return V5Repetition::aucune;
    if (*joueur->loopStatus == QLatin1String("Track")) return V5Repetition::une;
    if (*joueur->loopStatus == QLatin1String("Playlist")) return V5Repetition::toutes;
    return std::nullopt;
}

std::optional<bool> V5MediaScript::aleatoire(const Lecteur& lecteur) const
{
    const std::optional<MprisPlayer> joueur = m_client.readPlayer(lecteur.nom);
    if (!joueur) return std::nullopt;
    return joueur->shuffle;
}

// Reads the mode, then writes the next one: a player on "Track" reads as `une` and is sent "None".
// The initial "Playlist" serves when no mode could be read.
bool V5MediaScript::basculerRepetition(const Lecteur& lecteur) const
{
    QString suivante = QStringLiteral("Playlist");
    if (const std::optional<V5Repetition> actuelle = repetition(lecteur)) {
        switch (*actuelle) {
        case V5Repetition::aucune: suivante = QStringLiteral("Playlist"); break;
        case V5Repetition::toutes: suivante = QStringLiteral("Track"); break;
        case V5Repetition::une: suivante = QStringLiteral("None"); break;
        }
    }
    return m_client.setProperty(lecteur.nom, QStringLiteral("LoopStatus"), suivante);
}

bool V5MediaScript::basculerAleatoire(const Lecteur& lecteur) const
{
    const bool actuel = aleatoire(lecteur).value_or(false);
    return m_client.setProperty(lecteur.nom, QStringLiteral("Shuffle"), !actuel);
}

bool V5MediaScript::commander(V5MediaGeste geste, const Lecteur& lecteur) const
{
    switch (geste) {
    case V5MediaGeste::bascule: return m_client.call(lecteur.nom, QStringLiteral("PlayPause"));
    case V5MediaGeste::suivant: return m_client.call(lecteur.nom, QStringLiteral("Next"));
    case V5MediaGeste::precedent: return m_client.call(lecteur.nom, QStringLiteral("Previous"));
    }
    // Reached only by a value that matches none of the three cases.
    return false;
}

// Each check comes before anything is sent, so false can mean that the request was refused here as
// well as by the call.
bool V5MediaScript::positionner(double secondes, const Lecteur& lecteur) const
{
    if (!std::isfinite(secondes) || secondes < 0) return false;
    // 12.3456789 seconds becomes 12345679 microseconds.
    const double microsecondes = std::round(secondes * 1e6);
    // A signed 64-bit integer ends near 9.22e18, and converting a larger double to it is
    // undefined, so the bound is tested before the cast.
    if (microsecondes > 9.2e18) return false;
    // Read again to get the current track's id: under MPRIS, a player ignores a SetPosition that
    // names another track.
    const std::optional<MprisPlayer> joueur = m_client.readPlayer(lecteur.nom);
    if (!joueur || !joueur->canSeek || !joueur->metadata.trackId) return false;
    // SetPosition takes an object path and a 64-bit integer, so both arguments are given those
    // exact types for the bus signature to match.
    return m_client.call(lecteur.nom, QStringLiteral("SetPosition"),
                         {QVariant::fromValue(QDBusObjectPath(*joueur->metadata.trackId)),
                          QVariant::fromValue(static_cast<qlonglong>(microsecondes))});
}
