#pragma once
// Whether the desktop asks applications to skip animations (the Reduce Motion setting). GNOME keeps it as
// org.gnome.desktop.interface enable-animations, read through the gsettings tool (found in PATH); without the tool or
// the key the answer is "not available" (nullopt) and animations run. ORVANEL_REDUCE_MOTION=1 or 0 overrides the
// desktop.

#include "Commands/CommandRunner.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string_view>

namespace MotionPreference {
inline constexpr const char* kOverrideVariable = "ORVANEL_REDUCE_MOTION";

// What `gsettings get org.gnome.desktop.interface enable-animations` printed, as reduce motion: "false" means
// reduce. Anything but a lone "true" or "false" (surrounding white space allowed) is nullopt.
std::optional<bool> parseEnableAnimations(std::string_view output);

// The override variable's value as reduce motion: "1" or "0"; anything else (or unset, null) is nullopt.
std::optional<bool> parseOverride(const char* value);

// Asks the desktop without blocking: gsettings runs on a pool thread through the command runner (time-out 10 s).
// `done` runs once, on the thread of `context` (its event loop), with reduce motion or nullopt when not
// available. Nothing runs if `context` is destroyed first. `runner` outlives the question.
void askDesktop(QObject* context, std::function<void(std::optional<bool>)> done);  // systemCommandRunner()
void askDesktop(QObject* context, CommandRunner& runner, std::function<void(std::optional<bool>)> done);
}  // namespace MotionPreference
