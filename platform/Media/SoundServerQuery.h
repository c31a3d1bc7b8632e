#pragma once
// One round of questions to the session's sound server through libpulse, which PulseAudio and PipeWire's pulse
// server both answer: connect (never starting a server), send the introspection requests, wait for their replies
// within a time-out. Shared by the readers of playback and recording streams.

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace SoundServerQuery {

// The end of one introspection list: libpulse calls once per item, then once more with `eol` set (negative when
// the request failed).
struct ListReply {
    bool done = false;
    bool failed = false;

    // True when this call ends the list and carries no item.
    bool ends(int eol) noexcept
    {
        if (eol < 0) failed = true;
        if (eol != 0) done = true;
        return eol != 0;
    }
};

// The pid a stream's client gives ("application.process.id"); none when absent or not a positive number.
std::optional<std::int32_t> clientPid(const pa_proplist* properties);

// Connects, lets `send` issue its requests (a null operation counts as a failed request) and runs until `answered`
// holds. False when no server answers, a request cannot be sent, the connection drops or `timeout` passes. Requests
// still running are cancelled before it returns, so their callbacks never reach the caller's state once it is
// gone. Blocks up to the time-out: not for the main thread.
bool ask(std::chrono::milliseconds timeout, const std::function<std::vector<pa_operation*>(pa_context*)>& send,
         const std::function<bool()>& answered);

}  // namespace SoundServerQuery
