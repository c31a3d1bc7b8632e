/*
 * Grabs the mouse and the keyboard for one window and keeps trying for a while when either is
 * refused. take() asks only for what it does not hold yet and arms a 50 ms timer that calls it
 * again, until both are held or kRetries is used up; release() ends the retries and gives the
 * grabs back. On X11 a yes from Qt for the pointer counts only once confirmPointer() has had the
 * server's own status.
 */
#include "PopupGrab.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace {
// Whether `window` holds every master pointer; true off X11, where Qt's answer stands.
bool confirmPointer(xcb_window_t window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return true;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present) return true;  // Qt grabbed in the core form and read its status
    xcb_input_xi_query_device_reply_t* devices = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr);
    // Without a device list nothing is confirmed, so take() counts the pointer as not held and
    // tries again.
    if (!devices) return false;
    // The events Qt asks for when it grabs, so that its grab is left as it made it.
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE |
                               XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_ENTER |
                               XCB_INPUT_XI_EVENT_MASK_LEAVE | XCB_INPUT_XI_EVENT_MASK_TOUCH_BEGIN |
                               XCB_INPUT_XI_EVENT_MASK_TOUCH_UPDATE | XCB_INPUT_XI_EVENT_MASK_TOUCH_END;
    bool held = true;
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices); it.rem; xcb_input_xi_device_info_next(&it)) {
        // The query lists master keyboards as well, and this check concerns pointers only.
        if (it.data->type != XCB_INPUT_DEVICE_TYPE_MASTER_POINTER) continue;
        // Asking again is the test: the server lets a client replace its own grab and answers
        // success, but reports a failure while another client holds the device.
        xcb_input_xi_grab_device_reply_t* grab = xcb_input_xi_grab_device_reply(
            connection,
            xcb_input_xi_grab_device(connection, window, XCB_CURRENT_TIME, XCB_CURSOR_NONE, it.data->deviceid,
                                     XCB_INPUT_GRAB_MODE_22_ASYNC, XCB_INPUT_GRAB_MODE_22_ASYNC, false, 1, &mask),
            nullptr);
        held = held && grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(grab);
    }
    std::free(devices);
    return held;
}
}  // namespace

PopupGrab::PopupGrab(QWindow& window) : m_window(window)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(50);
    connect(&m_retry, &QTimer::timeout, this, &PopupGrab::take);
}

void PopupGrab::take()
{
    // Returns without arming the timer, so a call made too early has no effect and take() must be
    // called again once the window is exposed.
    if (!m_window.isVisible() || !m_window.isExposed()) return;
    if (!m_pointer) {
        // Recorded before the outcome is known: Qt may have turned its grab on although
        // confirmPointer() then says no, and release() must still undo that.
        m_askedPointer = true;
        m_pointer = m_window.setMouseGrabEnabled(true) && confirmPointer(static_cast<xcb_window_t>(m_window.winId()));
    }
    if (!m_keyboard) m_keyboard = m_window.setKeyboardGrabEnabled(true);
    if (m_pointer && m_keyboard) {
        m_retries = 0;
    } else if (m_retries < kRetries) {
        ++m_retries;
        m_retry.start();
    }
}

void PopupGrab::release()
{
    // A retry left pending would take the grabs again up to 50 ms after they were given back, if
    // the window were still exposed.
    m_retry.stop();
    m_retries = 0;
    if (m_pointer || m_askedPointer) m_window.setMouseGrabEnabled(false);
    if (m_keyboard) m_window.setKeyboardGrabEnabled(false);
    m_pointer = m_keyboard = m_askedPointer = false;
}
