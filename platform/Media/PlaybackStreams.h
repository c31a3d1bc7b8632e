#pragma once
// Who plays sound: the playback streams ("sink inputs") of the sound server, asked through libpulse as the
// recording streams are. A stream sounds while it runs (not corked); its client is named by the pid it gives.

#include "Proc/SystemRoots.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

struct PlaybackStream {
    std::optional<std::int32_t> clientPid;  // the stream's "application.process.id"; absent when not given
    bool isCorked = false;                  // paused by its client
};

namespace PlaybackStreams {

// The sound server's playback streams; nullopt when no server answers within `timeout`. Never starts a server.
// Blocks up to the time-out: not for the main thread.
std::optional<std::vector<PlaybackStream>> list(std::chrono::milliseconds timeout = std::chrono::seconds(2));

// The programs (/proc/<pid>/exe, UTF-8 with invalid bytes replaced) of the running streams' clients, in stream
// order, each once; a client whose program cannot be read is left out.
std::vector<QString> soundingExecutables(const std::vector<PlaybackStream>& streams, const SystemRoots& roots);

}  // namespace PlaybackStreams
