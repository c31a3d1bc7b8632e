#include "X11SelectionWatch.h"

#include "X11Connect.h"
#include "X11WatchThread.h"

#include <QMetaObject>
#include <QPointer>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace {

xcb_atom_t selectionAtom(xcb_connection_t* connection, const std::string& prefix, int screen)
{
    const std::string name = prefix + std::to_string(screen);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool ownerOf(xcb_connection_t* connection, xcb_atom_t atom)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom), nullptr);
    const bool owned = reply && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

}  // namespace

struct X11SelectionWatch::Worker : X11WatchThread {};

bool X11SelectionWatch::owned(xcb_connection_t* connection, const std::string& prefix, int screen)
{
    if (!connection || xcb_connection_has_error(connection)) return false;
    const xcb_atom_t atom = selectionAtom(connection, prefix, screen);
    return atom != XCB_ATOM_NONE && ownerOf(connection, atom);
}

X11SelectionWatch::X11SelectionWatch(const std::string& display, const std::string& prefix, QObject* parent)
    : QObject(parent)
{
    int screen = 0;
    xcb_connection_t* connection = x11Connect(display.c_str(), &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connected = true;
    m_screen = screen;
    const xcb_atom_t atom = selectionAtom(connection, prefix, screen);
    // Subscribed before the first reading, so a change in between is not lost.
    bool subscribed = false;
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (fixes && fixes->present && atom != XCB_ATOM_NONE) {
        std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && roots.rem; ++i) xcb_screen_next(&roots);
        xcb_xfixes_select_selection_input(connection, roots.data->root, atom,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        subscribed = true;
    }
    m_ownedAtStart = atom != XCB_ATOM_NONE && ownerOf(connection, atom);
    if (!subscribed) {
        xcb_disconnect(connection);
        return;
    }
    const std::uint8_t notify = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    auto worker = std::make_unique<Worker>();
    const bool reading = worker->readEvents(
        connection, [notify](const xcb_generic_event_t& event) { return (event.response_type & 0x7f) == notify; },
        [connection, atom, self = QPointer<X11SelectionWatch>(this)] {
            const bool owned = ownerOf(connection, atom);
            QMetaObject::invokeMethod(
                self,
                [self, owned] {
                    if (self) emit self->ownerChanged(owned);
                },
                Qt::QueuedConnection);
        });
    if (!reading) return;
    m_worker = std::move(worker);
}

X11SelectionWatch::~X11SelectionWatch() = default;
