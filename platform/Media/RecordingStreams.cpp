#include "RecordingStreams.h"

#include "Audio/SoundServer.h"

#include <QByteArray>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace RecordingStreams {

std::unordered_set<std::int32_t> microphonePids(const std::vector<RecordingStream>& streams)
{
    std::unordered_set<std::int32_t> pids;
    for (const RecordingStream& stream : streams)
        if (stream.clientPid && *stream.clientPid > 0 && !stream.isCorked && !stream.readsMonitor)
            pids.insert(*stream.clientPid);
    return pids;
}

namespace {
struct MainloopFree {
    void operator()(pa_mainloop* loop) const noexcept { pa_mainloop_free(loop); }
};
struct ContextRelease {
    void operator()(pa_context* context) const noexcept
    {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct ProplistFree {
    void operator()(pa_proplist* list) const noexcept { pa_proplist_free(list); }
};

// What the two introspection replies gather; each list ends with one call whose `eol` is set.
struct Gathered {
    std::unordered_map<std::uint32_t, bool> sourceIsMonitor;  // by source index
    struct Output {
        std::uint32_t source = PA_INVALID_INDEX;
        std::optional<std::int32_t> pid;
        bool corked = false;
    };
    std::vector<Output> outputs;
    bool sourcesDone = false;
    bool outputsDone = false;
    bool failed = false;
};

std::optional<std::int32_t> parsePid(const char* text)
{
    if (text == nullptr) return std::nullopt;
    const std::string_view view(text);
    std::int32_t pid = 0;
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), pid);
    if (ec != std::errc{} || end != view.data() + view.size() || pid <= 0) return std::nullopt;
    return pid;
}

void onSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (eol < 0) gathered->failed = true;
    if (eol != 0) {
        gathered->sourcesDone = true;
        return;
    }
    if (info) gathered->sourceIsMonitor[info->index] = info->monitor_of_sink != PA_INVALID_INDEX;
}

void onSourceOutput(pa_context*, const pa_source_output_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (eol < 0) gathered->failed = true;
    if (eol != 0) {
        gathered->outputsDone = true;
        return;
    }
    if (!info) return;
    gathered->outputs.push_back({.source = info->source,
                                 .pid = parsePid(pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)),
                                 .corked = info->corked != 0});
}
}  // namespace

std::optional<std::vector<RecordingStream>> list(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    const std::unique_ptr<pa_mainloop, MainloopFree> loop{pa_mainloop_new()};
    if (!loop) return std::nullopt;
    const std::unique_ptr<pa_proplist, ProplistFree> properties{pa_proplist_new()};
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "Orvanel");
    const std::unique_ptr<pa_context, ContextRelease> context{
        pa_context_new_with_proplist(pa_mainloop_get_api(loop.get()), "Orvanel", properties.get())};
    if (!context) return std::nullopt;
    const std::optional<QByteArray> server = SoundServer::address();
    if (!server) return std::nullopt;
    if (pa_context_connect(context.get(), server->constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return std::nullopt;

    // Runs the loop until `done` says so; false on failure or past the deadline.
    const auto runUntil = [&](const auto& done) {
        while (!done()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            if (pa_mainloop_prepare(loop.get(), static_cast<int>(left.count())) < 0) return false;
            if (pa_mainloop_poll(loop.get()) < 0) return false;
            if (pa_mainloop_dispatch(loop.get()) < 0) return false;
        }
        return true;
    };

    bool connectFailed = false;
    const bool ready = runUntil([&] {
        const pa_context_state_t state = pa_context_get_state(context.get());
        connectFailed = state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
        return state == PA_CONTEXT_READY || connectFailed;
    });
    if (!ready || connectFailed) return std::nullopt;

    Gathered gathered;
    pa_operation* sources = pa_context_get_source_info_list(context.get(), onSource, &gathered);
    pa_operation* outputs = pa_context_get_source_output_info_list(context.get(), onSourceOutput, &gathered);
    const bool answered = sources && outputs && runUntil([&] {
                              return (gathered.sourcesDone && gathered.outputsDone) ||
                                     pa_context_get_state(context.get()) != PA_CONTEXT_READY;
                          });
    // An operation still running is cancelled, so its callback never reaches `gathered` once it is gone.
    for (pa_operation* operation : {sources, outputs}) {
        if (!operation) continue;
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
    if (!answered || !gathered.sourcesDone || !gathered.outputsDone || gathered.failed) return std::nullopt;

    std::vector<RecordingStream> streams;
    streams.reserve(gathered.outputs.size());
    for (const Gathered::Output& output : gathered.outputs) {
        const auto source = gathered.sourceIsMonitor.find(output.source);
        streams.push_back({.clientPid = output.pid,
                           .isCorked = output.corked,
                           .readsMonitor = source != gathered.sourceIsMonitor.end() && source->second});
    }
    return streams;
}

}  // namespace RecordingStreams
