#include "RecordingStreams.h"

#include "SoundServerQuery.h"

#include <pulse/introspect.h>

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
// What the two introspection replies gather.
struct Gathered {
    std::unordered_map<std::uint32_t, bool> sourceIsMonitor;  // by source index
    struct Output {
        std::uint32_t source = PA_INVALID_INDEX;
        std::optional<std::int32_t> pid;
        bool corked = false;
    };
    std::vector<Output> outputs;
    SoundServerQuery::ListReply sources;
    SoundServerQuery::ListReply outputsReply;
};

void onSource(pa_context*, const pa_source_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (gathered->sources.ends(eol) || !info) return;
    gathered->sourceIsMonitor[info->index] = info->monitor_of_sink != PA_INVALID_INDEX;
}

void onSourceOutput(pa_context*, const pa_source_output_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (gathered->outputsReply.ends(eol) || !info) return;
    gathered->outputs.push_back(
        {.source = info->source, .pid = SoundServerQuery::clientPid(info->proplist), .corked = info->corked != 0});
}
}  // namespace

std::optional<std::vector<RecordingStream>> list(std::chrono::milliseconds timeout)
{
    Gathered gathered;
    const bool answered = SoundServerQuery::ask(
        timeout,
        [&](pa_context* context) {
            return std::vector{pa_context_get_source_info_list(context, onSource, &gathered),
                               pa_context_get_source_output_info_list(context, onSourceOutput, &gathered)};
        },
        [&] { return gathered.sources.done && gathered.outputsReply.done; });
    if (!answered || gathered.sources.failed || gathered.outputsReply.failed) return std::nullopt;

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
