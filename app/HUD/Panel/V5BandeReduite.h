#pragma once
// The collapsed band's activities and the rotation that turns through them. The rest of the band (what it shows
// and how it is measured) joins this namespace with its own views.

#include "Date.h"

#include <QString>

#include <array>
#include <optional>

class Defaults;

namespace V5BandeReduite {

enum class Activite { evenement, minuteur, media, etagere };

inline constexpr std::array<Activite, 4> activites = {Activite::evenement, Activite::minuteur, Activite::media,
                                                      Activite::etagere};
QString rawValue(Activite activite);
std::optional<Activite> activiteDepuis(const QString& raw);  // exact, case-sensitive

struct Rotation {
    static constexpr const char* kCleEpinglee = "orvanel.hud.bande.epinglee";

    std::optional<Activite> epinglee;
    std::optional<Date> figeeA;  // frozen at this date; none while turning
    double decalage = 0;         // seconds spent frozen, taken off the clock

    // Frozen at `a`; an already frozen rotation keeps its earlier date.
    Rotation figee(Date a) const;
    // The pinned activity stored in `defaults`; a text naming no activity, or another kind, is none.
    static std::optional<Activite> lireLEpingle(const Defaults& defaults);
    // Stores the activity's raw value, or removes the key for none.
    static void ecrireLEpingle(std::optional<Activite> activite, Defaults& defaults);

    friend bool operator==(const Rotation&, const Rotation&) = default;
};

}  // namespace V5BandeReduite
