#pragma once
// What keeps a program on an X display: a window there (managed by the window manager, or mapped on the root
// window) or a selection it owns (what was copied lives in its owner until it ends). The server knows each client by
// the pid that opened its connection (the X-Resource extension records it at connect time), which is where the
// connection began, not who holds it now: a clipboard tool forks to the background after connecting, and the
// parent that opened the connection exits. So each holding client is followed to the living processes that have
// its connection's socket open (through /proc/<pid>/fd and the socket's peer, ProcDescriptors and LocalSockets).
// A holding client whose holder cannot be found is an unknown process of the session, never nobody.

#include "Proc/ProcDescriptors.h"
#include "Sockets/LocalSockets.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// One client of the display as the server reports it.
struct X11Client {
    std::optional<std::int32_t> openedBy;   // the pid that opened its connection; absent for a remote client
    bool ownsWindow = false;                // a managed window, or a window mapped on the root window
    bool ownsSelection = false;             // PRIMARY, SECONDARY, CLIPBOARD or CLIPBOARD_MANAGER
    std::vector<std::int32_t> claimedPids;  // the _NET_WM_PID of its windows
    friend bool operator==(const X11Client&, const X11Client&) = default;
};

struct X11DisplayHolds {
    std::unordered_set<std::int32_t> windowHolders;
    std::unordered_set<std::int32_t> selectionHolders;
    // Some window or selection is held by a process that cannot be found: the processes whose descriptors could
    // not be read may be it, and nothing can be said to be free of it.
    bool unknownHolder = false;
    friend bool operator==(const X11DisplayHolds&, const X11DisplayHolds&) = default;
};

namespace X11DisplayClients {

// Every client of `display` (as in $DISPLAY), the holding ones marked; nullopt when the display cannot be reached
// or lacks the X-Resource extension (then no client can be told from another). Opens its own connection: any
// thread, blocking on the server.
std::optional<std::vector<X11Client>> read(const std::string& display);

// The living holders of the holding clients. `clientEnds`: the inodes of the client ends of the display's
// connections (LocalSockets::clientEndsOf); `descriptors`: who holds which socket. A client whose opener still
// holds as many of the display's connections as the server gives it is held by the holders of those; any other
// (the opener gone, or holding connections another client opened before it ended) by the holders of every
// connection no living opener accounts for, and with none of those, by an unknown process.
X11DisplayHolds followToHolders(const std::vector<X11Client>& clients, const std::vector<std::uint64_t>& clientEnds,
                                const ProcDescriptors::Table& descriptors);

}  // namespace X11DisplayClients
