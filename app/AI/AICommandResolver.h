#pragma once
// Turns the words of a close request into the running processes they mean, never touching processes owned by
// root or the session's own plumbing. Pure over its arguments; any thread may read the protected names.

#include "Processes/SystemProcess.h"

#include <QString>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace AICommandResolver {

// Lower-case process names never closed: the other desktop system's own daemons, this product's two processes,
// and this platform's session processes. Built once; never changes.
const std::unordered_set<std::string>& protectedNames();
// `lowerName` (already lower-cased) is protected: one of protectedNames(), or a session process known by a
// prefix of its name (PlatformFacts::isSessionProcessName).
bool isProtectedName(std::string_view lowerName);

// The processes the assistant may close under `name`, in list order. The words are trimmed and lower-cased and
// must keep at least 3 characters. A process matches when its lower-cased name equals them, begins with them and a
// space, begins with them when they hold a space, or has a piece (cut at space - . _ ( ) [ ]) equal to them.
std::vector<SystemProcess> killTargets(const QString& name, const std::vector<SystemProcess>& processes);

}  // namespace AICommandResolver
