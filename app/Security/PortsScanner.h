#pragma once
// Lists the listening and connected internet sockets of every process, from the kernel's socket tables with the
// processes holding each socket. Loopback and link-local traffic is dropped, duplicates are merged, the list is
// ordered listening first, each kind by local port, and capped.
//
// A socket whose process cannot be seen (another user's, without privileges) is a record of pid 0. The same
// records can be read from one run of lsof (`-i -nP -FpcPn`: internet files, numeric hosts and ports, one field
// per line tagged p pid, c command, P protocol, n address), the reference the kernel's reading is checked against;
// lsof shows nothing of the processes it cannot see.
// Stateless; every operation may run on any thread, and scan() blocks while it reads (worker threads only).

#include "Commands/SystemCommandRunner.h"
#include "Security/PortsReport.h"
#include "Sockets/InternetSockets.h"

#include <QStringView>

#include <optional>
#include <utility>

namespace PortsScanner {

inline constexpr auto kLsofPath = "/usr/bin/lsof";

// Reads the socket tables once. Never fails: tables that cannot be read give the unreadable report; no socket at
// all is a readable empty one.
PortsReport scan(const InternetSockets& sockets);
PortsReport scan();  // this machine's kernel

// Every record of the kernel's sockets (as InternetSockets lists them), de-duplicated and sorted, without the
// cap: the records parse() makes of lsof's lines for the same sockets.
std::vector<PortConnection> records(const std::vector<OpenSocket>& sockets);

// Runs lsof once and reads its output. Never fails: a tool that cannot start, prints nothing, prints bytes that
// are not UTF-8 or is stopped by the runner's time-out gives the unreadable report, never a partial list.
PortsReport scan(const SecurityCommandRunning& runner);

// lsof's output, both streams together; empty on any failure (the exit status is not consulted: lsof exits 1
// when it finds nothing, and its warnings share the pipe under their own tag).
QString runLsof(const SecurityCommandRunning& runner);

// Every record of a whole lsof output, de-duplicated and sorted, without the cap.
std::vector<PortConnection> parse(const QString& lsof);

// One address field (the text after its "n"), read with the process and protocol lines that preceded it.
// Nothing when the address is dropped: loopback, link-local, a wildcard remote end or a listening port below 1.
std::optional<PortConnection> parseAddress(QStringView value, const QString& proto, std::int32_t pid,
                                           const QString& command);

// The name a record carries: the command; without one "PID " and the pid; without an owner the kernel shows (pid
// 0), an unidentified program, never a process numbered 0.
QString processNameFor(std::int32_t pid, const QString& command);

// "host:port", "[v6host]:port" or "*:port" into host (brackets removed) and port; the port is 0 when it is
// missing or does not read as a decimal integer that fits an int.
std::pair<QString, int> splitHostPort(QStringView endpoint);

}  // namespace PortsScanner
