// One reading of the window manager's client list with 200 client windows mapped, beside `wmctrl -lG` on the same
// display: an X server and window manager of the benchmark's own (Xvfb, openbox), each window with a class, so every
// one is read. The list's time includes its connection to the display, as wmctrl's includes its start. Target: the
// list at most 0.5 times wmctrl's time.
//
// ClientWindowListBench [--clients N] [--runs R]

#include "BenchTiming.h"
#include "Commands/ProcessCommandRunner.h"
#include "Desktop/X11ClientWindowList.h"
#include "ManagedX11Display.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The number of windows in the manager's stacking list.
std::size_t listed(xcb_connection_t* connection, xcb_window_t root)
{
    // The reply calls block until the server answers, so the count reflects the list at the moment
    // of the call. Both replies are allocated by xcb and released here with free. The atom's
    // length is sizeof name - 1 because the protocol takes names without their terminating zero. A
    // list that is not there, or a failed request, counts as 0 windows.
    const char name[] = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom) return 0;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 100'000), nullptr);
    std::free(atom);
    // The length comes back in bytes and a window id takes 4, so 800 bytes mean 200 windows.
    const std::size_t count = property ? static_cast<std::size_t>(xcb_get_property_value_length(property)) / 4 : 0;
    std::free(property);
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int clients = 200;
    int runs = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Text that is no number reads as 0, which the lower bound turns into 1, so neither the
        // list nor the series of timings can be empty.
        if (argument == "--clients" && i + 1 < argc)
            clients = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--clients N] [--runs R]\n", argv[0]);
            return 2;
        }
    }
    const auto wmctrl = ProcessCommandRunner::locateTool("wmctrl");
    if (!wmctrl || !managed_x11::toolsAvailable()) {
        std::fprintf(stderr, "wmctrl, Xvfb and openbox are needed (scripts/setup.sh installs them)\n");
        return 1;
    }
    managed_x11::ManagedDisplay display;
    if (const std::optional<QString> failure = display.start()) {
        std::fprintf(stderr, "%s\n", failure->toLocal8Bit().constData());
        return 1;
    }
    const std::string name = display.display().toStdString();

    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for rather
    // than a null pointer.
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // Polls `done` while letting Qt handle its events, and asks once more after the limit, so that
    // a condition met at the last moment still counts. The result tells success from time running
    // out.
    const auto waitFor = [&](auto done, std::chrono::milliseconds within) {
        const auto limit = std::chrono::steady_clock::now() + within;
        while (!done() && std::chrono::steady_clock::now() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    // The manager answers before it manages everything: a window mapped just then stays unmanaged. A probe window,
    // mapped anew each second until one is listed, tells when new windows are managed.
    std::vector<xcb_window_t> probes;
    // Ten unanswered probes do not end the benchmark here: the count of managed windows further
    // down decides whether the display is usable.
    for (int attempt = 0; attempt < 10; ++attempt) {
        probes.push_back(xcb_generate_id(connection));
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probes.back(), screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection, probes.back());
        xcb_flush(connection);
        if (waitFor([&] { return listed(connection, screen->root) > 0; }, 1s)) break;
    }
    // The probes must be gone from the list before the clients are mapped. With one probe still
    // listed, the wait for 200 windows would be over at 199 clients.
    for (const xcb_window_t probe : probes) xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    waitFor([&] { return listed(connection, screen->root) == 0; }, 10s);

    for (int i = 0; i < clients; ++i) {
        const xcb_window_t window = xcb_generate_id(connection);
        // The remainders keep the requested corners within 600 by 400 while spreading them: window
        // 60 asks for x = 780 % 600 = 180 and y = 420 % 400 = 20.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, (i * 13) % 600, (i * 7) % 400, 160,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // WM_CLASS holds two strings, instance then class, each closed by a zero byte. The zeros
        // are appended as characters so that size() counts them: "client7" and "Client" give 7 + 1
        // + 6 + 1 = 15 bytes.
        const std::string classes = "client" + std::to_string(i) + '\0' + "Client" + '\0';
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(classes.size()), classes.data());
        const std::string title = "fenêtre " + std::to_string(i);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            static_cast<std::uint32_t>(title.size()), title.data());
        xcb_map_window(connection, window);
    }
    xcb_flush(connection);
    // Mapping is only a request, and the manager lists the windows in its own time. The count is
    // taken again after the wait, and a short list ends the benchmark, since its times would
    // belong to a smaller job.
    waitFor([&] { return listed(connection, screen->root) >= static_cast<std::size_t>(clients); }, 60s);
    const std::size_t managed = listed(connection, screen->root);
    if (managed < static_cast<std::size_t>(clients)) {
        std::fprintf(stderr, "openbox managed %zu of %d windows\n", managed, clients);
        return 1;
    }

    ProcessCommandRunner runner;
    const std::vector<std::string> wmctrlArgv = {wmctrl->string(), "-lG"};
    // Points wmctrl at the benchmark's own display instead of the one the session may have.
    const EnvironmentAdditions environment = {{"DISPLAY", name}};
    std::printf("%d client windows on %s under openbox\n", clients, name.c_str());
    std::printf("load average before: %s (%ld processors)\n", loadAverage().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
    std::fflush(stdout);

    // Warm both once: the server's and the file cache's first answers are not the ones measured.
    std::size_t read = X11ClientWindowList(name).read().value_or(std::vector<ClientWindow>{}).size();
    runner.run(wmctrlArgv, 10s, OutputStreams::separate, environment);
    Series listTimes, wmctrlTimes;
    std::size_t lines = 0;
    for (int run = 0; run < runs; ++run) {
        // A failed read becomes an empty list, so it shows as 0 windows in the printed line and
        // not in the exit status.
        listTimes.runs.push_back(timed([&] {
            X11ClientWindowList list(name);
            read = list.read().value_or(std::vector<ClientWindow>{}).size();
        }));
        wmctrlTimes.runs.push_back(timed([&] {
            const std::string out = runner.run(wmctrlArgv, 10s, OutputStreams::separate, environment).out;
            // wmctrl prints a line for each window, so this figure can be held against the list's
            // own count to see that both did the same work.
            lines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
        }));
    }
    // The client windows belong to this connection and the server destroys them when it closes, so
    // it has to stay open until the last timed run.
    xcb_disconnect(connection);
    std::printf("runs: %d each, interleaved; best / median\n", runs);
    std::printf("window list read(): %8.2f ms / %8.2f ms  %zu windows\n", listTimes.best() * 1e3,
                listTimes.median() * 1e3, read);
    std::printf("wmctrl -lG:         %8.2f ms / %8.2f ms  %zu lines\n", wmctrlTimes.best() * 1e3,
                wmctrlTimes.median() * 1e3, lines);
    // The ratio is only printed beside its target; missing the target does not change the exit
    // status.
    std::printf("ratio list / wmctrl: %7.2fx best, %.2fx median (target <= 0.5x)\n",
                listTimes.best() / wmctrlTimes.best(), listTimes.median() / wmctrlTimes.median());
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
