#pragma once
// The desktop's status area (the panel's tray): small items, each a square picture with a tooltip, that the user
// may click. Hosts speak StatusNotifierItem over the session bus or, without one, the older XEmbed tray. An item has
// no title and no length of its own: whatever it shows is drawn into its picture, for the size the host shows it
// at. Items are placed by the host: their order cannot be chosen. A host may come after the application (at a
// login the panel may start later): the area tells when one may have arrived. Main thread only.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One entry of an item's menu: its title and what choosing it does.
struct StatusMenuEntry {
    QString title;
    std::function<void()> action;
};

class StatusItem {
public:
    // The sides, in pixels, a StatusNotifierItem host picks from; an XEmbed tray's own size comes on top.
    static constexpr int kCotes[] = {16, 22, 32, 48};

    virtual ~StatusItem() = default;
    // What the item shows: `dessin` draws it on a clear square of the side given, in pixels, for a panel that is
    // dark or not (none: the desktop does not tell, see panelIsDark). Called at once for each side the host may
    // ask, and again when the host gives the item another size or the panel turns dark or light.
    using Dessin = std::function<QImage(int cote, std::optional<bool> panneauSombre)>;
    virtual void setDrawing(Dessin dessin) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Where the host shows the item, in screen coordinates; empty when the host does not say (StatusNotifierItem).
    virtual QRect geometry() const = 0;
    // Whether the panel under the item is dark (light ink reads on it), as far as the desktop tells: the tray's
    // own colours, else the panel's pixels around the item, else the icon theme's dark variant; none otherwise.
    virtual std::optional<bool> panelIsDark() const { return std::nullopt; }
    // The menu a right click opens (the host's context-menu request), its entries in order; none: no menu.
    virtual void setMenu(std::vector<StatusMenuEntry> entries) { m_menu = std::move(entries); }
    const std::vector<StatusMenuEntry>& menu() const { return m_menu; }
    // A left click (activation) on the item, with the point, in screen coordinates, where the host says it came
    // (none when it does not say).
    std::function<void(std::optional<QPoint> ou)> onActivated;

private:
    std::vector<StatusMenuEntry> m_menu;
};

class StatusArea {
public:
    virtual ~StatusArea() = default;
    // False without a tray host (a desktop without one, no display): nothing can show.
    virtual bool available() const = 0;
    // A new item, shown at once; null when the area is not available.
    virtual std::unique_ptr<StatusItem> createItem() = 0;
    // Calls `arrivee` on the main thread, after the event that told it, each time a tray host may have come: a
    // StatusNotifierItem watcher taking the session bus or saying a host registered with it, the XEmbed tray's
    // selection taking a new owner. The watch lasts as long as the object returned; null where nothing can be
    // watched.
    virtual std::unique_ptr<QObject> guetterUnHote(std::function<void()> arrivee)
    {
        (void)arrivee;
        return nullptr;
    }
};
