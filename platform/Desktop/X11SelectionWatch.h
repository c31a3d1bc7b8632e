#pragma once
// Who owns one X selection of a screen (a manager's: the compositing manager's _NET_WM_CM_S<n>, the tray's
// _NET_SYSTEM_TRAY_S<n>), watched through XFixes on a connection and a thread of its own, so that no event of Qt's
// is taken: `ownerChanged` on the watch's thread each time the selection takes a new owner or loses its owner.

#include <QObject>

#include <memory>
#include <string>

struct xcb_connection_t;

class X11SelectionWatch : public QObject {
    Q_OBJECT
public:
    // `display` as in $DISPLAY; `prefix` followed by the screen's number names the selection. Without the display,
    // the atom or XFixes, nothing is watched.
    X11SelectionWatch(const std::string& display, const std::string& prefix, QObject* parent = nullptr);
    ~X11SelectionWatch() override;

    bool connected() const { return m_connected; }  // the display could be opened
    bool watched() const { return m_worker != nullptr; }
    bool ownedAtStart() const { return m_ownedAtStart; }  // read once the subscription stood
    int screen() const { return m_screen; }

    // Whether a client owns the selection `prefix` + `screen` on this connection (one round trip).
    static bool owned(xcb_connection_t* connection, const std::string& prefix, int screen);

signals:
    void ownerChanged(bool owned);

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
    bool m_connected = false;
    bool m_ownedAtStart = false;
    int m_screen = 0;
};
