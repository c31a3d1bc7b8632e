#pragma once
// The players' own controls: what the notch controller and the now-playing source ask of the player that plays
// now. Here players are driven through their bus interface (MPRIS), on the player the client last read as playing
// (a Playing one before a Paused one, then the latest change, then the name); there is no scripting of players,
// so the scripted readings give nothing, the script runner answers absent and the network outputs' toggle runs
// nothing. The script answers' parsers stand on their own.
//
// The controls wait for the player, up to the client's time-out: background threads only. lecteurActif() answers
// from the client's last reading and never waits.

#include "Date.h"
#include "V5AppareilAirPlay.h"
#include "V5Media.h"
#include "V5MediaGeste.h"
#include "V5Repetition.h"

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class MprisClient;

class V5MediaScript {
public:
    // A player on the bus, by its bus name.
    struct Lecteur {
        QString nom;
        friend bool operator==(const Lecteur&, const Lecteur&) = default;
    };

    static constexpr char16_t kSeparateur = u'\u241F';

    explicit V5MediaScript(MprisClient& client);

    // --- No scripting here.
    static std::optional<QString> executer(const QString& source);
    static std::optional<V5Media> lire();
    static std::optional<QImage> pochette();
    static std::vector<V5AppareilAirPlay> appareilsAirPlay();
    static void basculerAirPlay(const V5AppareilAirPlay& appareil);

    // --- The script answers.
    // A track reading "titre␟artiste␟album␟durée␟position␟état", numbers divided by `diviseur` (1000 for a player
    // counting milliseconds); absent with fewer than six fields or no title.
    static std::optional<V5Media> analyserLecture(const QString& resultat, double diviseur, const QString& source,
                                                  Date maintenant);
    // One device a line, "nom\tsorte\tchoisi\tdisponible"; lines of fewer fields or without a name are skipped.
    static std::vector<V5AppareilAirPlay> analyserAppareils(const QString& resultat);
    // Outside text inside a script's string: backslashes, then double quotes, escaped.
    static QString texteDeScript(const QString& texte);

    // --- Through the bus.
    std::optional<Lecteur> lecteurActif() const;
    // "None", "Track", "Playlist"; absent without the property or for another value.
    std::optional<V5Repetition> repetition(const Lecteur& lecteur) const;
    std::optional<bool> aleatoire(const Lecteur& lecteur) const;
    // Off, all, one, off; an unreadable mode goes to all. Whether the player took the write.
    bool basculerRepetition(const Lecteur& lecteur) const;
    // An unreadable state turns shuffle on.
    bool basculerAleatoire(const Lecteur& lecteur) const;
    bool commander(V5MediaGeste geste, const Lecteur& lecteur) const;
    // In whole microseconds, with the playing track's id; nothing is sent for a player that cannot seek, a track
    // without id, or a position that is not a finite number of at least 0.
    bool positionner(double secondes, const Lecteur& lecteur) const;

private:
    MprisClient& m_client;
};
