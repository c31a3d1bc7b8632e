#pragma once
// The desk: eight slots, two rows of four, each empty or holding one widget kind, a kind in one slot at most. The
// catalogue of kinds, the normalising rules, the editing operations, the stored text and the drag payload of a slot.

#include "Design/V5/V5Icon.h"
#include "HUD/State/V5ModuleDeLEncoche.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class Defaults;

enum class V5WidgetDeBureau {
    lectureEnCours,
    moniteur,
    minuteur,
    etagere,
    son,
    tempsDEcran,
    concentration,
    pauses,
    calendrier,
    taches,
    chouette,
    meteo,
    batterie,
    date
};

namespace V5WidgetsDeBureau {
// Every kind in catalogue order.
const std::array<V5WidgetDeBureau, 14>& tous();
QString brut(V5WidgetDeBureau widget);  // the case name
std::optional<V5WidgetDeBureau> depuisBrut(QStringView brut);
QString titre(V5WidgetDeBureau widget);
QString titreCourt(V5WidgetDeBureau widget);
V5Icon glyphe(V5WidgetDeBureau widget);
// The notch module that activating the widget opens; none for the battery and the date.
std::optional<V5ModuleDeLEncoche> mene(V5WidgetDeBureau widget);
}  // namespace V5WidgetsDeBureau

struct V5CompositionDuBureau {
    static constexpr int kEmplacements = 8;
    static constexpr const char* kClef = "orvanel.hud.bureau.emplacements";
    static constexpr QStringView kPrefixeDeCharge = u"orvanel.bureau.emplacement:";

    using Emplacements = std::array<std::optional<V5WidgetDeBureau>, kEmplacements>;
    Emplacements emplacements;

    // Keeps the first eight elements; a kind seen in an earlier slot leaves its later slot empty.
    template <typename Liste> explicit V5CompositionDuBureau(const Liste& liste)
    {
        int i = 0;
        for (const std::optional<V5WidgetDeBureau>& element : liste) {
            if (i == kEmplacements) break;
            if (element && !contient(*element)) emplacements[i] = element;
            ++i;
        }
    }
    V5CompositionDuBureau(std::initializer_list<std::optional<V5WidgetDeBureau>> liste)
        : V5CompositionDuBureau(std::vector(liste))
    {}

    static V5CompositionDuBureau parDefaut();
    // An absent key or a value that is not a text reads as parDefaut.
    static V5CompositionDuBureau lire(const Defaults& defaults);
    // Removes the key when the composition is parDefaut.
    void ecrire(Defaults& defaults) const;
    // "lectureEnCours,moniteur,...,-,-"
    QString texte() const;

    // Slot numbers outside 0...7 leave the composition unchanged.
    V5CompositionDuBureau posant(V5WidgetDeBureau widget, std::int64_t en) const;
    V5CompositionDuBureau retirant(std::int64_t en) const;
    V5CompositionDuBureau deplacant(std::int64_t de, std::int64_t vers) const;
    std::vector<int> libres() const;
    std::vector<V5WidgetDeBureau> disponibles() const;

    static QString charge(int emplacement);
    // The slot number of a drag payload: the prefix then an optional sign and ASCII digits, nothing else.
    static std::optional<std::int64_t> emplacementDeLaCharge(QStringView charge);

    bool contient(V5WidgetDeBureau widget) const;
    friend bool operator==(const V5CompositionDuBureau&, const V5CompositionDuBureau&) = default;
};
