#pragma once
// The presence card's rules: its columns and tile width from the card's width, a tile's icon by id, the key each
// surface switch and resident checkbox writes, and what a tile or row shows and allows in each state. Pure.

#include "Settings/Views/V5SettingsPresentation.h"

#include <QString>

namespace V5SettingsPresence {

// inner = w - 48, c = inner - 14, right = max(0.3125 c, 300), left = c - right; side by side when c > 0 and
// left >= 380, else both columns take the inner width.
struct Columns {
    double inner = 0;
    double left = 0;
    double right = 0;
    bool sideBySide = false;
};
Columns columns(double cardWidth);
// T = max((W - 30 - 8 (n - 1)) / n, 120), n at least 1.
double tileWidth(double columnWidth, int tiles);

// "notch", "widget", "rangement", anything else: the menu bar's.
int surfaceIcon(const QString& id);
// The key a surface switch writes; empty for an unknown id.
const char* surfaceKey(const QString& id);
// The key a resident checkbox writes; empty for an unknown id.
std::string residentKey(const QString& id);

// A tile's or row's look and behaviour: the detail it shows, its control ("switch" or "soon"), whether a tap,
// the switch and the accessible action act, and its opacity.
struct EntryState {
    QString detail;
    bool soon = false;
    bool acts = true;
    double opacity = 1;
    friend bool operator==(const EntryState&, const EntryState&) = default;
};
EntryState state(const V5SettingToggle& entry);

// The refusal line: the system's name, then the error's text.
QString refusal(const QString& error);

}  // namespace V5SettingsPresence
