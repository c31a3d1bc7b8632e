/*
 * Works out the presence card's layout from its width and maps ids and toggles to icons, stored
 * keys and states. An unknown id gets the menu bar's icon but an empty key.
 */
#include "Settings/Views/V5SettingsPresence.h"

#include "Design/V5/V5Icon.h"
#include "Settings/SettingsKeys.h"
#include "SystemWords.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace V5SettingsPresence {

Columns columns(double cardWidth)
{
    Columns c;
    c.inner = cardWidth - 48;
    const double both = c.inner - 14;
    // The right column takes 0.75/2.4 of the shared width, at least 300. A card of 742 gives 694
    // inside, 680 shared, 300 right and 380 left, the narrowest that still sits side by side.
    const double right = std::max(0.75 * both / 2.4, 300.0);
    const double left = both - right;
    c.sideBySide = both > 0 && left >= 380;
    c.left = c.sideBySide ? left : c.inner;
    c.right = c.sideBySide ? right : c.inner;
    return c;
}

double tileWidth(double columnWidth, int tiles)
{
    const int n = std::max(tiles, 1);
    // Three tiles in 638 get (638 - 30 - 16) / 3, about 197; in 300 the floor of 120 wins over
    // fitting the column.
    return std::max((columnWidth - 30 - 8.0 * (n - 1)) / n, 120.0);
}

int surfaceIcon(const QString& id)
{
    if (id == u"notch") return static_cast<int>(V5Icon::surfaceNotch);
    if (id == u"widget") return static_cast<int>(V5Icon::surfaceWidget);
    if (id == u"rangement") return static_cast<int>(V5Icon::actionShelf);
    return static_cast<int>(V5Icon::surfaceMenuBar);
}

const char* surfaceKey(const QString& id)
{
    if (id == u"menubar") return SettingsKeys::kMenuBarIcon;
    if (id == u"rangement") return SettingsKeys::kRangement;
    if (id == u"widget" || id == u"notch") return SettingsKeys::kFloatingWidget;
    return "";
}

std::string residentKey(const QString& id)
{
    // Only a listed id is joined to the prefix, so no stray key is formed.
    for (const char* known : {"processeur", "memoire", "temperature", "reseau"})
        if (id == QLatin1String(known)) return std::string(SettingsKeys::kResidentPrefix) + known;
    return {};
}

EntryState state(const V5SettingToggle& entry)
{
    // Not being live outranks being suspended: the reason replaces the detail.
    if (!entry.availability.live) return {entry.availability.reason, true, false, 1};
    if (entry.suspendu) return {entry.detail, false, false, 0.5};
    return {entry.detail, false, true, 1};
}

QString refusal(const QString& error) { return SystemWords::operatingSystem() + u" a refusé : "_s + error; }

}  // namespace V5SettingsPresence
