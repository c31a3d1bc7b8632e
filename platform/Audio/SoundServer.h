#pragma once
// Where the session's sound server listens: $PULSE_SERVER, else $XDG_RUNTIME_DIR/pulse/native (PulseAudio's and
// PipeWire's pulse server's socket). Named here rather than left to libpulse's own search, which creates a runtime
// folder and a link to it in the user's configuration when it finds no session folder; nothing ever starts a
// server.

#include <QByteArray>

#include <optional>

namespace SoundServer {
// The address for pa_context_connect; none without a runtime folder.
std::optional<QByteArray> address();
}  // namespace SoundServer
