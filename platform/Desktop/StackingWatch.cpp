#include "StackingWatch.h"

#include "X11Connect.h"
#include "X11WatchThread.h"

#include "Desktop/ActiveApplicationWatch.h"

#include <QMetaObject>
#include <QPointer>

#include <cstdlib>

struct X11StackingWatch::Worker : X11WatchThread {};

X11StackingWatch::X11StackingWatch(std::optional<std::string> display, QObject* parent) : QObject(parent)
{
    if (!X11ActiveApplicationWatch::isAvailable(display)) return;
    // Subscribed here, before the constructor returns: a restack right after it is reported, however late the
    // thread starts.
    X11RootListener listener = x11ListenToRoot(display ? *display : std::getenv("DISPLAY"));
    if (!listener.connection) return;
    const xcb_window_t root = listener.root;
    const xcb_atom_t stacking = listener.ewmh._NET_CLIENT_LIST_STACKING;
    xcb_ewmh_connection_wipe(&listener.ewmh);
    auto worker = std::make_unique<Worker>();
    const bool reading = worker->readEvents(
        listener.connection,
        [root, stacking](const xcb_generic_event_t& event) {
            if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return notify.window == root && notify.atom == stacking;
        },
        // One word for a burst: the manager writes the list once per window it restacks.
        [self = QPointer<X11StackingWatch>(this)] {
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) emit self->changed();
                },
                Qt::QueuedConnection);
        });
    if (reading) m_worker = std::move(worker);
}

X11StackingWatch::~X11StackingWatch() = default;
