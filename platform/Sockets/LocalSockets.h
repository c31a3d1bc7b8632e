#pragma once
// The Unix-domain sockets of this machine's network namespace as the kernel's unix_diag lists them
// (linux/unix_diag.h): each socket's inode, the name it is bound to and the inode of the socket at its other end.
// A server's listening socket and every connection it accepted carry its name; the client's end of a connection
// usually has none, and is known by its peer. With the holders of each inode (ProcDescriptors) this says which
// processes are connected to which server: a display server, a bus, a sound server. Blocks on the kernel: worker
// threads only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct LocalSocket {
    std::uint64_t inode = 0;
    std::string name;        // the bound path, or "@" followed by an abstract name; empty when unbound
    std::uint64_t peer = 0;  // the inode of the connected end; 0 when not connected
    friend bool operator==(const LocalSocket&, const LocalSocket&) = default;
};

namespace LocalSockets {

// Every Unix-domain socket; nullopt when the kernel refuses the dump (no unix_diag), which readers must not take
// as "no sockets".
std::optional<std::vector<LocalSocket>> list();

// The client ends of the connections to a server whose sockets bear one of `names`: the sockets whose peer bears
// one of them, as inodes in the order of `sockets`.
std::vector<std::uint64_t> clientEndsOf(const std::vector<LocalSocket>& sockets, const std::vector<std::string>& names);

// The display number of an X server's socket name ("/tmp/.X11-unix/X0" or "@/tmp/.X11-unix/X0"); nothing for any
// other name.
std::optional<int> x11DisplayOf(std::string_view name);
// The display number of a local display name (":0", ":0.1", "unix:0"); nothing for a remote one ("host:0").
std::optional<int> localDisplayNumber(std::string_view display);
// The two names an X server of display `number` listens on.
std::vector<std::string> x11SocketNames(int number);

// The socket names a D-Bus address names ("unix:path=/run/user/1000/bus", "unix:abstract=/tmp/dbus-x,guid=...",
// several separated by ';'); none for other transports.
std::vector<std::string> busSocketNames(std::string_view address);
// Where the session's sound server listens: PULSE_SERVER's Unix sockets when it names any, else the runtime
// folder's pulse/native; and PipeWire's own socket in the runtime folder. Either may be absent.
std::vector<std::string> soundServerSocketNames(const std::optional<std::string>& pulseServer,
                                                const std::optional<std::string>& runtimeDir);

}  // namespace LocalSockets
