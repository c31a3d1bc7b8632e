#pragma once
// Which workspace the desktop shows: on X11 the root window's _NET_CURRENT_DESKTOP, watched on a thread of its
// own (PropertyNotify). `changed` is emitted on the thread that made the watch each time the number changes.
// Under Wayland, or without an X display, nothing is watched and `changed` never comes.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class X11CurrentDesktopWatch final : public QObject {
    Q_OBJECT
public:
    // `display` as in $DISPLAY (nothing: the session's own).
    explicit X11CurrentDesktopWatch(std::optional<std::string> display = std::nullopt, QObject* parent = nullptr);
    ~X11CurrentDesktopWatch() override;

    bool isWatching() const { return m_worker != nullptr; }

signals:
    void changed();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
