#pragma once
// A small floating panel above ordinary windows, on every workspace, that never takes the keyboard unless it is
// resizable or told to. Frames are in the placement space of DesktopScreens (y upwards). Main thread only.

#include "Screens/DesktopScreens.h"

#include <QObject>
#include <QWindow>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class FloatingPanel {
public:
    enum class Easing { easeOut, easeInOut };
    virtual ~FloatingPanel() = default;

    virtual QRectF frame() const = 0;
    virtual void setFrame(const QRectF& frame) = 0;  // at once, redrawn
    virtual void animateFrame(const QRectF& frame, double seconds, Easing easing) = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;  // to the front, without activating the application
    virtual void hide() = 0;
    // Asks for the keyboard (only a resizable panel, or one told to take it, accepts it); the window manager may
    // refuse.
    virtual void activate() = 0;
    // Lets a fixed-size panel take the keyboard as a resizable one does (for a field of its own); before show().
    virtual void takeKeyboard() = 0;
    // The screen holding most of the panel; none when it is on none.
    virtual std::optional<DesktopScreen> screen() const = 0;
    // Replaces the hosted content with a new instance of the QML component.
    virtual void host(const QUrl& component) = 0;
    // The root object of the hosted content, for setting its properties in place; null while nothing is hosted.
    virtual QObject* hostedRoot() const = 0;
    // The panel's window as Qt knows it; null where there is none.
    virtual QWindow* window() const { return nullptr; }
    // Edge handles for a resizable panel, with its size limits.
    virtual void makeResizable(const QSizeF& minimum, const QSizeF& maximum) = 0;
};

class FloatingPanels {
public:
    virtual ~FloatingPanels() = default;
    // A hidden panel at `frame`; `resizeEnded` runs when the user releases an edge handle.
    virtual std::unique_ptr<FloatingPanel> create(const QRectF& frame, bool resizable,
                                                  std::function<void()> resizeEnded) = 0;
};
