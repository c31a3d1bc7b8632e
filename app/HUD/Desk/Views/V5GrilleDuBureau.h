#pragma once
// The desk grid's rules, apart from its drawing: the slot the gallery fills, what a tap on a slot does, the drop of
// dragged texts onto a slot, the slot under a drag, whether a tile's key reading is there, the accessible labels and
// the gallery's chips or its full-desk sentence.

#include "V5CompositionDuBureau.h"
#include "V5DonneesDuBureau.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A slot cell as a drag source: only a filled slot carries its payload.
struct V5TuileSaisissable {
    int index = 0;
    bool saisissable = false;
    std::optional<QString> charge() const;
};

namespace V5ModuleBureau {

// The composition as the desk's view takes it: eight kind numbers, -1 for an empty slot.
QVariantList versQml(const V5CompositionDuBureau& composition);
// A kind by its number; none for a number that names no kind.
std::optional<V5WidgetDeBureau> widgetDe(int valeur);

// The designated slot while it is still free, else the first free slot, else none.
std::optional<int> cible(const V5CompositionDuBureau& composition, std::optional<int> caseDesignee);

// What a tap on a slot asks for.
struct Toucher {
    std::optional<V5ModuleDeLEncoche> ouvrir;  // a filled tile outside edit mode, when its kind leads somewhere
    std::optional<int> designer;               // an empty slot becomes the designated one
    bool composer = false;                     // and, outside edit mode, edit mode is asked for
    friend bool operator==(const Toucher&, const Toucher&) = default;
};
Toucher toucher(const V5CompositionDuBureau& composition, int emplacement, bool enComposition);

// A drag over a slot names it; leaving clears it only when it still names that slot.
void survoler(std::optional<int>& survole, int emplacement);
void quitter(std::optional<int>& survole, int emplacement);

// Clears `survole`, then reads the first text only: refused when there is none, when it is not a slot payload or
// when it names the target itself; otherwise `surDeplacer` gets the payload's number (range unchecked) and the target.
bool deposer(const QStringList& textes, int cible, std::optional<int>& survole,
             const std::function<void(std::int64_t de, std::int64_t vers)>& surDeplacer);

// Six kinds have a key reading; without it their body is centred in the tile, with it (and for every other kind)
// the body sits at the bottom.
bool lectureClePresente(V5WidgetDeBureau widget, const V5DonneesDuBureau& donnees);

// Slots are counted from 1 for the user.
QString libelleDeLaPlace(int emplacement);
QString libelleDuRetrait(int emplacement);

// The kinds not placed, in catalogue order, while a slot can take one (the battery only on a machine that has one);
// otherwise no chip and the sentence.
struct Galerie {
    std::vector<V5WidgetDeBureau> puces;
    QString phrase;
};
Galerie galerie(const V5CompositionDuBureau& composition, std::optional<int> caseDesignee, bool aUneBatterie = true);

}  // namespace V5ModuleBureau
