// A windowed client for the window tests: maps one top-level window carrying its pid (_NET_WM_PID) and the
// WM_DELETE_WINDOW protocol, prints "ready" and the window's id, and exits with "closed" when the window manager relays
// a close request. Ends on its own after 60 s, or the seconds of a "--seconds=N" argument given last. An argument,
// when given, is the window's class (WM_CLASS, as both its instance and class names); a second one, "--no-pid",
// leaves _NET_WM_PID out, as plain Xlib programs do.

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}
}  // namespace

int main(int argc, char** argv)
{
    int lifetime = 60;
    if (argc > 1 && std::strncmp(argv[argc - 1], "--seconds=", 10) == 0) lifetime = std::atoi(argv[--argc] + 10);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 10, 10, 200, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atom(connection, "WM_DELETE_WINDOW");
    const std::uint32_t pid = static_cast<std::uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    if (argc < 3 || std::strcmp(argv[2], "--no-pid") != 0)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 6, "client");
    if (argc > 1 && argv[1][0] != '\0') {
        const std::size_t length = std::strlen(argv[1]);
        std::string names = std::string(argv[1], length) + '\0' + std::string(argv[1], length) + '\0';
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(names.size()), names.data());
    }
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("ready %u\n", window);
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(lifetime);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        ::poll(&watch, 1, 200);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool closing = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
                                 reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow;
            std::free(event);
            if (closing) {
                std::printf("closed\n");
                std::fflush(stdout);
                xcb_disconnect(connection);
                return 0;
            }
        }
        if (xcb_connection_has_error(connection)) return 3;
    }
    xcb_disconnect(connection);
    return 1;
}
