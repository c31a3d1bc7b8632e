#pragma once
// Left and right mouse presses anywhere on an X display, whatever window gets them, seen through XInput2's raw
// events on the root window: nothing is grabbed, every client still gets its own presses. A press in one of this
// program's windows is seen here too: each press comes with the windows under the pointer just after it, from the
// top-level down, so the receiver can tell its own. Absent without an X display or without XInput2 2.0. Signals on
// the thread that made the watch.

#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <string>

class X11GlobalPresses final : public QObject {
    Q_OBJECT
public:
    // `display` as in $DISPLAY (nothing: the session's own).
    explicit X11GlobalPresses(std::optional<std::string> display = std::nullopt, QObject* parent = nullptr);
    ~X11GlobalPresses() override;

    bool isWatching() const { return m_worker != nullptr; }

signals:
    void pressed(bool left, const QList<quint32>& windowsUnderPointer);

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};
