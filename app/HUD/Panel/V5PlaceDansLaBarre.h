#pragma once
// How much of the top bar is free beside the notch: the room from the screen's horizontal centre to the nearest of
// the frontmost application's menus on the left and the status block on the right, as one half width. The last
// menus read are shared by the whole application under one lock.
//
// This desktop's top bar holds no application menus and nothing grants the right to read another program's menu
// bar, so the trust check answers false: the menus stay unread and the room rests on the status block alone.

#include "Desktop/ClientWindowList.h"
#include "HUD/State/V5HudEcran.h"

#include <QRectF>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class QThreadPool;

namespace V5PlaceDansLaBarre {

// Guards `menusLus` and `generation`; never held while the menus are read or a callback runs.
std::mutex& verrou();
// The menu items of the last application read, relative to their screen; none when no reading is available.
std::optional<std::vector<QRectF>>& menusLus();
// Re-reads started so far.
std::int64_t& generation();

// Stores a reading of re-read `g` unless a newer one started; true when it replaced a different value.
bool ranger(const std::optional<std::vector<QRectF>>& lecture, std::int64_t g);

// Reads the menus of the application that owns the top bar, `lire` being that reading, or none when this process
// may not read them. The reading runs on `pool` at low priority; `puis` runs on the main thread only when
// `menusLus` changed.
using Lecture = std::function<std::optional<std::vector<QRectF>>()>;
void relireLesMenus(std::function<void()> puis, std::optional<Lecture> lire, QThreadPool& pool);
// The same with this desktop's trust check, which never grants the reading.
void relireLesMenus(std::function<void()> puis);

// The menu items of process `pid`, relative to their screen among `ecrans`; none when its menu bar cannot be read,
// which is always the case here.
std::optional<std::vector<QRectF>> lireLesMenus(std::int32_t pid, const std::vector<QRectF>& ecrans);

// The rectangles moved left by the left edge of the screen that holds the leftmost one (0 when none does).
std::vector<QRectF> relatifs(const std::vector<QRectF>& rectangles, const std::vector<QRectF>& ecrans);

struct Menus {
    bool debordeLEncoche = false;  // some item reaches past the notch's left edge
    double bordDroit = 0;          // right edge of the items that end before it; 0 when none does
    friend bool operator==(const Menus&, const Menus&) = default;
};
// Where the menus end, against the notch's left edge relative to the screen when there is one.
Menus occupation(const std::vector<QRectF>& rectangles, std::optional<double> bordDeLEncoche);

// The left edge (global x) of the status block on `ecran`: the leftmost of the small windows lying in the top bar
// right of the centre. `hauteurDuPrincipal` converts the screen into the windows' space (y down from the first
// screen's top). None without a top bar, a readable list or such a window.
std::optional<double> bordDuBlocDeStatut(const V5HudEcran& ecran, double hauteurDuPrincipal,
                                         const std::optional<std::vector<ClientWindow>>& fenetres);

// The room from `ecran`'s centre to the nearest obstacle of its top bar, from the menus read so far and the status
// block; none when neither gives one.
std::optional<double> demiLargeurMax(const V5HudEcran& ecran, double hauteurDuPrincipal,
                                     const std::optional<std::vector<ClientWindow>>& fenetres);

}  // namespace V5PlaceDansLaBarre
