/*
 * Holds global key grabs on a private X connection and turns key presses into callbacks. The
 * constructor connects and ties the socket to the Qt event loop; grab() translates a chord to a
 * keycode and modifier mask, asks the server for it and remembers it in State; readEvents() later
 * matches each press against that list and reports the id. A null connection is the one sign of
 * being unavailable, and the methods that talk to the server check it first.
 */
#include "HotKeys.h"

#include "Desktop/X11Connect.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

// The lock modifiers a grab must not care about: CapsLock and NumLock (Mod2 on every usual keymap).
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t kIgnored = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

// Gives core X modifier bits; alt is taken to be Mod1.
std::uint16_t maskOf(unsigned modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & HotKeyChord::shift) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyChord::control) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKeyChord::alt) mask |= XCB_MOD_MASK_1;
    return mask;
}

}  // namespace

struct X11HotKeys::State {
    // A chord the server granted. `mask` is stored without lock bits, because readEvents() strips
    // them before comparing.
    struct Held {
        int id;
        xcb_keycode_t keycode;
        std::uint16_t mask;
    };
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<Held> held;

    // The first keycode whose mapping carries `keysym`; 0 when the keymap has none.
    xcb_keycode_t keycodeOf(std::uint32_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const xcb_keycode_t first = setup->min_keycode;
        // X keycodes lie between 8 and 255, so the count is at most 248 and fits the request's
        // one-byte field.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, first, static_cast<std::uint8_t>(count)), nullptr);
        // A failed request looks the same as a key the keymap lacks, and grab() answers both with
        // refused.
        if (!reply) return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        // The reply is a table with one row of perCode symbols per keycode. All columns are
        // searched, so a symbol reached only with Shift also finds its key.
        for (int code = 0; code < count && !found; ++code) {
            for (int column = 0; column < perCode; ++column) {
                if (symbols[code * perCode + column] == keysym) {
                    found = static_cast<xcb_keycode_t>(first + code);
                    break;
                }
            }
        }
        std::free(reply);
        return found;
    }
};

X11HotKeys::X11HotKeys(QByteArray display, bool waylandSession, QObject* parent)
    : QObject(parent), m_state(std::make_unique<State>())
{
    if (waylandSession) return;
    xcb_connection_t* connection = x11Connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        // An xcb connection in error still has to be released.
        xcb_disconnect(connection);
        return;
    }
    m_state->connection = connection;
    m_state->root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_state->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_state->notifier.get(), &QSocketNotifier::activated, this, &X11HotKeys::readEvents);
}

X11HotKeys::~X11HotKeys()
{
    if (!m_state->connection) return;
    // The notifier watches the connection's descriptor, so it must go before the disconnect closes
    // it.
    m_state->notifier.reset();
    xcb_disconnect(m_state->connection);  // the server drops this client's grabs with it
}

std::unique_ptr<X11HotKeys> X11HotKeys::forSession()
{
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return std::make_unique<X11HotKeys>(QByteArray(), wayland);
}

bool X11HotKeys::available() const { return m_state->connection != nullptr; }

HotKeyPort::Grab X11HotKeys::grab(int id, const HotKeyChord& chord)
{
    if (!m_state->connection) return Grab::unavailable;
    const xcb_keycode_t keycode = m_state->keycodeOf(chord.keysym);
    if (keycode == 0) return Grab::refused;
    const std::uint16_t mask = maskOf(chord.modifiers);
    // Each lock variant separately: a refused one undoes those already taken.
    std::vector<std::uint16_t> taken;
    // The server compares modifiers exactly, so Control+Space takes four grabs: plain, with
    // CapsLock, with NumLock and with both.
    for (std::uint16_t lock : kLockMasks) {
        // The checked request waits for the server's verdict, so a conflict shows up here and not
        // later as an event.
        xcb_generic_error_t* error = xcb_request_check(
            m_state->connection, xcb_grab_key_checked(m_state->connection, 1, m_state->root, mask | lock, keycode,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            std::free(error);
            for (std::uint16_t undo : taken) xcb_ungrab_key(m_state->connection, keycode, m_state->root, undo);
            // The ungrabs are only buffered until flushed.
            xcb_flush(m_state->connection);
            return Grab::refused;
        }
        taken.push_back(mask | lock);
    }
    m_state->held.push_back({id, keycode, mask});
    // Waiting for the replies may have queued events the socket will not announce again.
    QMetaObject::invokeMethod(this, &X11HotKeys::readEvents, Qt::QueuedConnection);
    return Grab::held;
}

void X11HotKeys::readEvents()
{
    if (!m_state->connection) return;
    // Drains the queue completely, since the notifier reacts to the socket and not to events xcb
    // has already read.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_state->connection)) {
        // The top bit marks events sent by another client; the rest is the type.
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            // Drops the lock bits and the mouse-button bits above 0xff. Control with NumLock on
            // arrives as 0x14 and becomes 0x04, the stored mask.
            const std::uint16_t mask = press->state & ~kIgnored & 0xff;
            for (const State::Held& held : m_state->held) {
                if (held.keycode == press->detail && held.mask == mask) {
                    // The callback must not destroy this object: the loop still uses m_state
                    // afterwards.
                    if (m_pressed) m_pressed(held.id);
                    break;
                }
            }
        }
        std::free(event);
    }
}
