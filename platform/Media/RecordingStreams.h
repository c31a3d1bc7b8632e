#pragma once
// Who records sound: the recording streams ("source outputs") of the sound server, asked through libpulse, which
// PulseAudio and PipeWire's pulse server both answer. A stream counts while it runs (not corked) on a real input;
// a stream reading a monitor source records what the machine plays, not a microphone.

#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

struct RecordingStream {
    std::optional<std::int32_t> clientPid;  // the stream's "application.process.id"; absent when not given
    bool isCorked = false;                  // paused by its client
    bool readsMonitor = false;              // its source is the monitor of an output
};

namespace RecordingStreams {

// The pids of the clients of running streams on real inputs.
std::unordered_set<std::int32_t> microphonePids(const std::vector<RecordingStream>& streams);

// The sound server's recording streams; nullopt when no server answers within `timeout` (none runs, no session,
// the connection is refused). The server is $PULSE_SERVER, else the session's socket
// ($XDG_RUNTIME_DIR/pulse/native, where PulseAudio and PipeWire's pulse server listen). Never starts a server. Blocks
// up to the time-out: not for the main thread.
std::optional<std::vector<RecordingStream>> list(std::chrono::milliseconds timeout = std::chrono::seconds(2));

}  // namespace RecordingStreams
