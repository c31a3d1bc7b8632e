#pragma once
// The desktop's status area (the panel's tray): small items, each an image with a tooltip, that the user may
// click. Hosts speak StatusNotifierItem over the session bus or, without one, the older XEmbed tray. An item has
// no title and no length of its own: whatever it shows is drawn into its image, and hosts that draw items as
// squares shrink that image. Items are placed by the host: their order cannot be chosen. Main thread only.

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class StatusItem {
public:
    virtual ~StatusItem() = default;
    virtual void setImage(const QImage& image) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Where the host shows the item, in screen coordinates; empty when the host does not say (StatusNotifierItem).
    virtual QRect geometry() const = 0;
    // A left click (activation) on the item.
    std::function<void()> onActivated;
};

class StatusArea {
public:
    virtual ~StatusArea() = default;
    // False without a tray host (a desktop without one, no display): nothing can show.
    virtual bool available() const = 0;
    // A new item, shown at once; null when the area is not available.
    virtual std::unique_ptr<StatusItem> createItem() = 0;
};
