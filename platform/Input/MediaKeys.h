#pragma once
// Posts the keyboard's media keys (play/pause, next, previous) to the X server as if pressed: key down then key up,
// through the XTEST extension, with the keycodes the server's keymap gives. Posting needs an X server that accepts
// synthetic input; without one (no display, a Wayland session without X, no XTEST) nothing is posted. Each call
// opens and closes its own connection, so any thread may call it.

#include <QByteArray>

class MediaKeys {
public:
    enum class Key { playPause, next, previous };

    // `display`: the X display name; empty means the session's ($DISPLAY).
    explicit MediaKeys(QByteArray display = {});

    // True when the display takes synthetic key events. Does not prompt and posts nothing.
    bool available() const;

    // Posts a press then a release of `key`; false, with nothing posted, when the display is not available. A key
    // the server's keymap lacks is skipped and the call still succeeds.
    bool post(Key key) const;

private:
    QByteArray m_display;
};
