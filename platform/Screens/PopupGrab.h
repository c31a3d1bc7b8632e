#pragma once
// The pointer and the keyboard held by a popup window while it shows, as a menu holds them: every press and key
// reaches it, one outside included. Asked for once the window is exposed (a grab of an unmapped window fails);
// another client holding either for a moment (the press that opened the popup in a panel, a drag, a menu of its
// own closing) refuses it, so a refused grab is asked for again, 50 ms apart, for two seconds. Qt's pointer grab
// reports success whenever the X server answers without an error, refusals included: on X11 the server is asked
// again from Qt's connection for the same window and in the same form, which confirms a grab this program holds
// and is refused while another client holds it. Main thread.

#include <QObject>
#include <QTimer>
#include <QWindow>

class PopupGrab final : public QObject {
public:
    // `window` outlives it.
    explicit PopupGrab(QWindow& window);

    // At each exposure of the window.
    void take();
    // When the window hides; also stops asking.
    void release();

    bool holdsPointer() const { return m_pointer; }
    bool holdsKeyboard() const { return m_keyboard; }

private:
    static constexpr int kRetries = 40;

    QWindow& m_window;
    QTimer m_retry;
    int m_retries = 0;
    bool m_pointer = false;
    bool m_keyboard = false;
    bool m_askedPointer = false;  // Qt keeps a record of a pointer grab it was refused: let go of as well
};
