#pragma once
// A video of the video site playing in a web browser, found through who plays sound: the sound server's running
// playback streams name the programs, a known browser that runs and owns one of them is the one that plays. Its
// tabs would be read by automating it, which this system does not offer: the route stops at the automation check,
// with its trace line, and browsers' media reach the panel through their own player interface instead. The tab
// title's cleaning and the enrichment's cache stand on their own. Called from the now-playing source's one
// background reading at a time.

#include "Clock.h"
#include "Date.h"
#include "V5Media.h"
#include "V5NowPlaying.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class V5MediaNavigateur {
public:
    struct Navigateur {
        QString nom;     // display name, the artist when nothing better is known
        QString paquet;  // its bundle identifier elsewhere
        QString scriptDesOnglets;
        QStringList paquetsDuSysteme;     // its desktop-file ids here (without ".desktop")
        QStringList signaturesDuSysteme;  // in the path of its sound-producing program here
    };

    struct Enrichissement {
        QString titre;  // the cleaned tab title it was made for
        std::optional<QString> artiste;
        std::optional<QString> album;
        std::optional<double> duree;
        std::optional<double> position;
        Date dateDuReleve;
        friend bool operator==(const Enrichissement&, const Enrichissement&) = default;
    };

    // What the route asks of the system; each may block.
    struct Couches {
        std::function<std::vector<QString>()> cheminsQuiSortentDuSon;  // programs of running playback streams
        std::function<std::vector<QString>()> applicationsOuvertes;    // desktop-file ids, without ".desktop"
        std::function<std::optional<V5NowPlaying>()> lireLeNowPlaying;
        std::function<bool()> traceActive;                  // the notch debug trace's switch
        std::function<void(const QString&)> ecrireLaTrace;  // appends one whole line to the trace file
    };
    // The sound server, the session's running applications, the now-playing reader and the notch trace file.
    static Couches couchesDuSysteme();

    static constexpr std::int32_t kRefusSansAutomatisation = -1743;

    explicit V5MediaNavigateur(Couches couches, const Clock& horloge = systemClock());

    // Google Chrome, Brave, Arc, Safari: searched in this order.
    static const std::vector<Navigateur>& connus();

    std::optional<V5Media> lire();
    std::vector<QString> cheminsQuiSortentDuSon() const;
    std::optional<Navigateur> navigateurQuiJoue();
    // The refusal status: no browser can be automated here.
    static std::optional<std::int32_t> refusDAutomatisation(const Navigateur& navigateur);
    // Drops the site's suffixes, then a leading counter in parentheses closing within four characters.
    static QString nettoyer(const QString& titre);
    // Reads the now-playing item only when the title changed since the last enrichment.
    std::optional<Enrichissement> enrichir(const QString& titre);
    void tracer(const QString& message);

    // "2026-12-18 10:36:07 +0000 NAVIGATEUR <message>\n"
    static QString ligneDeTrace(Date quand, const QString& message);

private:
    Couches m_couches;
    const Clock& m_horloge;
    std::optional<Enrichissement> m_dernier;
};
