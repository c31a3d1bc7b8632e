#pragma once
// Whether the active window is full screen, noticed as it happens: on X11 the root window's _NET_ACTIVE_WINDOW and
// the active window's own _NET_WM_STATE are watched (PropertyNotify) on a thread of their own. `changed` is emitted
// on the thread that made the watch when the active window turns full screen or back, when another window becomes
// active and one of the two is full screen, when a full-screen active window goes away, and for a second after a
// turn at each new geometry or frame of the window (the window manager resizes and re-frames it just after it
// changes the state). Under Wayland, or without an X display, nothing is watched and `changed` never comes.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class X11FullScreenWatch final : public QObject {
    Q_OBJECT
public:
    // `display` as in $DISPLAY (nothing: the session's own).
    explicit X11FullScreenWatch(std::optional<std::string> display = std::nullopt, QObject* parent = nullptr);
    ~X11FullScreenWatch() override;

    bool isWatching() const { return m_worker != nullptr; }

signals:
    void changed();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
