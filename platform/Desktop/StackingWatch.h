#pragma once
// When the window manager restacks the session's windows: on X11 the root window's _NET_CLIENT_LIST_STACKING,
// watched on a connection and a thread of their own (PropertyNotify). `changed` is emitted on the thread that made
// the watch each time the manager writes the list, whether or not its order changed. Under Wayland, or without an
// X display, nothing is watched and `changed` never comes.

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class X11StackingWatch final : public QObject {
    Q_OBJECT
public:
    // `display` as in $DISPLAY (nothing: the session's own).
    explicit X11StackingWatch(std::optional<std::string> display = std::nullopt, QObject* parent = nullptr);
    ~X11StackingWatch() override;

    bool isWatching() const { return m_worker != nullptr; }

signals:
    void changed();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
