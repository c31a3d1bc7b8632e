#pragma once
// Decides which single alert the notch shows, from the alert subjects built out of each metrics sample.
//
// A subject must stay critical for its own persistence before it shows; once shown it stays while it is not calm
// and retires after 30 s of unbroken calm. A dismissed subject is silenced until its silence ends, or earlier when
// its level stays above the silenced one for 30 s (or, for a silence "as long as it lasts", after 300 s of calm).
// A plain value: no clock, no timer, no storage; every instant comes from `maintenant`. Main thread only.

#include "Date.h"
#include "Design/V5/V5Status.h"
#include "Design/V5/State/OrvanelModule.h"
#include "V5DureeDeSilence.h"
#include "HUD/State/V5HudPresentation.h"

#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct V5DetecteurDAlerte {
    struct Sujet {
        QString cle;  // unique in one list
        QString titre;
        QString valeur;                    // already formatted
        V5Status severite = V5Status::ok;  // only critical starts an episode
        OrvanelModule destination = OrvanelModule::overview;
        QString cause;
        bool calme = false;       // back in its calm band
        double duree = 0;         // persistence, seconds
        std::int64_t palier = 0;  // level within the critical band
        friend bool operator==(const Sujet&, const Sujet&) = default;
    };

    // The part that outlives the application.
    struct Memoire {
        std::map<QString, Date> silences;
        std::map<QString, std::int64_t> renvois;
        std::map<QString, std::int64_t> paliers;
        friend bool operator==(const Memoire&, const Memoire&) = default;
    };

    std::map<QString, Date> depuis;              // onset of the current episode
    std::map<QString, Date> muetJusqua;          // silenced while maintenant is strictly earlier
    std::map<QString, Date> calmeDepuis;         // start of the current run of calm
    std::map<QString, std::int64_t> renvois;     // counted dismissals since the last 300 s of calm
    std::optional<QString> enCours;              // subject of the alert shown
    std::vector<QString> montres;                // subjects listed by the last evaluation, the alert's first
    std::map<QString, std::int64_t> paliers;     // level at the last evaluation
    std::map<QString, std::int64_t> palierMuet;  // level when silenced
    std::map<QString, Date> aggraveDepuis;       // since when a silenced subject is above its silenced level

    friend bool operator==(const V5DetecteurDAlerte&, const V5DetecteurDAlerte&) = default;

    // Updates every field from this sample's subjects; the alert to show, or none. Subjects absent from the list
    // keep their entries and cannot show.
    std::optional<V5HudAlerte> evaluer(const std::vector<Sujet>& sujets, Date maintenant);

    // The silence proposed for `pour`'s subject, or for the alert shown when absent: 1 h, then 4 h after one counted
    // dismissal, then "as long as it lasts".
    V5DureeDeSilence dureeSuggeree(const std::optional<QString>& pour = std::nullopt) const;

    // Silences the alert's subject and every subject listed with it until the end of `pendant` (the suggestion
    // when absent), counts the dismissal when `compter`, and empties the shown list. Without a shown alert,
    // nothing changes.
    void ecarter(std::optional<V5DureeDeSilence> pendant, Date maintenant, const QTimeZone& calendrier, bool compter);

    Memoire memoire() const { return {muetJusqua, renvois, palierMuet}; }
    // Puts a stored memory back into the silences, counts and silenced levels.
    void charger(const Memoire& memoire);
};
