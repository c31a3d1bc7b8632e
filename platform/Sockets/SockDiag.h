#pragma once
// One dump of the kernel's sock_diag netlink family (linux/sock_diag.h), shared by the readers of the internet and
// the Unix-domain socket tables: the request goes out once, and each answer of the dump is handed over in order.
// Blocks on the kernel, at most a few seconds on a broken dump: worker threads only.

#include <cstddef>
#include <functional>

#include <linux/netlink.h>

namespace SockDiag {

// Sends `request` (a nlmsghdr followed by its family's request, sequence 1) and calls `answer` for each message of
// the dump (SOCK_DIAG_BY_FAMILY) that is at least `least` bytes long past its header. True once the kernel ended
// the dump; false when it refused or broke it, or nothing came for 5 s.
bool dump(const void* request, std::size_t size, std::size_t least, const std::function<void(const nlmsghdr*)>& answer);

}  // namespace SockDiag
