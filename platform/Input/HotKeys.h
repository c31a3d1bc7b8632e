#pragma once
// System-wide key combinations grabbed from the X server: a press of a grabbed combination reaches this process
// whatever window has the keyboard. Only an X11 desktop offers it: a Wayland session gives an application no
// global grab (under XWayland a grab would see only keys typed into X11 windows). NumLock and CapsLock do not
// matter. Main thread only.

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

struct HotKeyChord {
    enum Modifier : unsigned { shift = 1, control = 2, alt = 4 };
    std::uint32_t keysym = 0;  // X keysym of the key (0x20 for Space)
    unsigned modifiers = 0;
    friend bool operator==(const HotKeyChord&, const HotKeyChord&) = default;
};

class HotKeyPort {
public:
    enum class Grab { held, refused, unavailable };
    virtual ~HotKeyPort() = default;
    // False off an X11 desktop: nothing can be grabbed.
    virtual bool available() const = 0;
    // Grabs `chord` under `id`; refused when another client (often the window manager) already holds it.
    virtual Grab grab(int id, const HotKeyChord& chord) = 0;
    // Called with the id of each press of a grabbed chord, on the main thread.
    virtual void setPressed(std::function<void(int id)> pressed) = 0;
};

// Over a connection of its own to the X server, read on the main thread's event loop.
class X11HotKeys final : public QObject, public HotKeyPort {
    Q_OBJECT
public:
    // `display`: the X display name; empty means the session's. `waylandSession`: the desktop is a Wayland one,
    // where no grab is attempted.
    X11HotKeys(QByteArray display, bool waylandSession, QObject* parent = nullptr);
    ~X11HotKeys() override;
    // The session's display, Wayland or not as its environment says.
    static std::unique_ptr<X11HotKeys> forSession();

    bool available() const override;
    Grab grab(int id, const HotKeyChord& chord) override;
    void setPressed(std::function<void(int id)> pressed) override { m_pressed = std::move(pressed); }

private:
    void readEvents();

    struct State;
    std::unique_ptr<State> m_state;
    std::function<void(int)> m_pressed;
};
