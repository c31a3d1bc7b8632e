#pragma once
// The notifications module's records: one delivered notification, the digest the module shows (the newest distinct
// notifications, a few lines and the count of the rest), the module's state, and a readable name for an
// application identifier no installed application answers to.

#include "Date.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct V5Notification {
    QString application;               // the posting application's identifier
    QString titre;                     // never empty, trimmed
    std::optional<QString> sousTitre;  // as stored; absent rather than empty
    std::optional<QString> corps;      // as stored; absent rather than empty
    Date quand;                        // delivered (or requested, when no delivery was recorded)

    // The title is the first of title, body, subtitle with visible characters (trimmed); nothing when none has.
    static std::optional<V5Notification> depuis(const QString& application, const std::optional<QString>& titre,
                                                const std::optional<QString>& sousTitre,
                                                const std::optional<QString>& corps, Date quand);
    // "application|seconds since 1970|titre", the seconds as the shortest decimal that reads back the same
    // ("1700000000.0" for a whole number).
    QString id() const;
    friend bool operator==(const V5Notification&, const V5Notification&) = default;
};

struct V5ReleveDesNotifications {
    std::vector<V5Notification> lignes;  // newest first: the beginning of toutes
    std::int64_t reste = 0;              // distinct notifications not in lignes
    std::vector<V5Notification> toutes;  // every distinct notification (by application and title), newest first

    // maximum: 0 or more.
    static V5ReleveDesNotifications depuis(std::vector<V5Notification> notifications, std::int64_t maximum);
    static V5ReleveDesNotifications vide() { return {}; }
    friend bool operator==(const V5ReleveDesNotifications&, const V5ReleveDesNotifications&) = default;
};

struct V5EtatDesNotifications {
    // indisponible: the notifications cannot be watched here (the bus refuses it, or there is none), so there is
    // nothing to read or to ask access for.
    enum class Cas { releve, enAttente, accesRefuse, indisponible };
    Cas cas = Cas::enAttente;
    V5ReleveDesNotifications releve;  // for releve only

    static V5EtatDesNotifications avecReleve(V5ReleveDesNotifications r) { return {Cas::releve, std::move(r)}; }
    static V5EtatDesNotifications enAttente() { return {Cas::enAttente, {}}; }
    static V5EtatDesNotifications accesRefuse() { return {Cas::accesRefuse, {}}; }
    static V5EtatDesNotifications indisponible() { return {Cas::indisponible, {}}; }
    friend bool operator==(const V5EtatDesNotifications& a, const V5EtatDesNotifications& b)
    {
        return a.cas == b.cas && (a.cas != Cas::releve || a.releve == b.releve);
    }
};

namespace V5NomDApplication {
// The identifier's last dotted piece with its first letter upper-cased ("com.example.mail" gives "Mail"), the
// "_system_center_:" prefix dropped; the identifier unchanged when nothing is left.
QString repli(const QString& identifiant);
}  // namespace V5NomDApplication
