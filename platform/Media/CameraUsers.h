#pragma once
// Who uses a camera: the processes holding a video capture device (<dev>/video*) open, seen through their
// /proc/<pid>/fd links. Only processes whose descriptors this user may read are seen: the user's own.

#include "Proc/SystemRoots.h"

#include <cstdint>
#include <unordered_set>

namespace CameraUsers {

// Empty at once when the machine has no video device, so the descriptor walk is paid only where a camera exists.
// A process that ends during the walk is skipped. Blocks on /proc: not for the main thread.
std::unordered_set<std::int32_t> pids(const SystemRoots& roots);

}  // namespace CameraUsers
