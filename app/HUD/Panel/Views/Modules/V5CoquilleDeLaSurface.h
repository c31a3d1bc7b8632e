#pragma once
// The module shell as the expanded notch draws it: which modules have something to show, which ones the dock
// offers and which one is open, the header's title, context line and action button for the open module and step,
// and the navigation inside a module with the desk's edit mode, kept over the surface's view state. Main thread.

#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "HUD/Panel/Views/Notch/V5HudView.h"

#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class Defaults;
struct V5Calendrier;

namespace V5CoquilleDeLaSurface {

// Media while an item is present, the shelf unless removed (even empty), the timer while a countdown exists.
std::set<V5ModuleDeLEncoche> contenusDisponibles(const V5HudSurfaceView& surface);

struct Modules {
    std::vector<V5ModuleDeLEncoche> actifs;    // the dock's buttons
    std::vector<V5ModuleDeLEncoche> visibles;  // those with content, and the wish
    V5ModuleDeLEncoche courant = V5ModuleDeLEncoche::tableauDeBord;
    std::set<V5ModuleDeLEncoche> sansContenu;  // offered but drawn as having nothing to show
};
// From the user's choice in `reglages` and the placement's wish.
Modules modules(const V5HudSurfaceView& surface, const Defaults& reglages);

// The open detail's title: the event's, the reminder's or the notification's whose id it is; none at the list, for
// another module or when nothing matches.
std::optional<QString> titreDuDetail(V5ModuleDeLEncoche module, const V5HudSurfaceView& surface,
                                     const V5EtapeDeNavigation& etape);
// The header's context line at the list; empty where the module has none.
QString contexteDuModule(V5ModuleDeLEncoche module, const V5HudSurfaceView& surface, Date maintenant,
                         const V5Calendrier& calendrier);
// "13 °C" with a narrow no-break space for a fresh reading; empty for any other state or a temperature that is not
// a number.
QString contexteMeteo(const V5EtatMeteo& etat);

// The header's button: what it says, whether filled, and what it does.
struct Action {
    enum class Effet { basculerLaComposition, etiquette, calendrier, taches };
    QString titre;
    bool plein = false;
    Effet effet = Effet::etiquette;
    friend bool operator==(const Action&, const Action&) = default;
};
std::optional<Action> actionDuModule(V5ModuleDeLEncoche module, const V5HudSurfaceView& surface, bool enComposition);

struct EnTete {
    V5Icon glyphe = V5Icon::contentCalendar;
    QString titre;
    QString contexte;
    std::optional<Action> action;  // none at a detail
    bool retour = false;           // the back control, at a detail
};
EnTete enTete(V5ModuleDeLEncoche courant, const V5HudSurfaceView& surface, const V5EtapeDeNavigation& etape,
              bool enComposition, Date maintenant, const V5Calendrier& calendrier);

}  // namespace V5CoquilleDeLaSurface

// Navigation inside the open module and the desk's edit mode, over the surface's view state: the header's back
// control, the dock's choice, an opened detail, the composing switch, and the placement's changes of module, of
// gesture and of back request. Whenever "at a detail or composing" changes, `surRetourPossible` hears the new value;
// the first placement only records what it sees.
class V5NavigationDeLaCoquille {
public:
    V5NavigationDeLaCoquille(V5EtatDeLaSurface& etat, std::function<void(bool)> surRetourPossible);

    // The values the observers follow, at each placement.
    void observer(V5ModuleDeLEncoche courant, V5HudGeste geste, std::int64_t demandeDeRetour);
    void retour();
    void choisir(V5ModuleDeLEncoche module, const std::function<void(V5ModuleDeLEncoche)>& surModule);
    void ouvrir(const QString& id);
    void basculerLaComposition();
    // After any change of the view state made elsewhere (the desk's own callbacks).
    void verifier();

    bool retourPossible() const;

private:
    void revenirALaListe(bool finirLaComposition);

    struct Vu {
        V5ModuleDeLEncoche courant;
        V5HudGeste geste;
        std::int64_t demandeDeRetour;
    };
    V5EtatDeLaSurface& m_etat;
    std::function<void(bool)> m_surRetourPossible;
    std::optional<Vu> m_vu;
    bool m_dernier = false;
};
