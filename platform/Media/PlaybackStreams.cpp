#include "PlaybackStreams.h"

#include "Proc/ProcessTable.h"
#include "SoundServerQuery.h"

#include <pulse/introspect.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace PlaybackStreams {

namespace {
struct Gathered {
    std::vector<PlaybackStream> streams;
    SoundServerQuery::ListReply reply;
};

void onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (gathered->reply.ends(eol) || !info) return;
    gathered->streams.push_back(
        {.clientPid = SoundServerQuery::clientPid(info->proplist), .isCorked = info->corked != 0});
}
}  // namespace

std::optional<std::vector<PlaybackStream>> list(std::chrono::milliseconds timeout)
{
    Gathered gathered;
    const bool answered = SoundServerQuery::ask(
        timeout,
        [&](pa_context* context) {
            return std::vector{pa_context_get_sink_input_info_list(context, onSinkInput, &gathered)};
        },
        [&] { return gathered.reply.done; });
    if (!answered || gathered.reply.failed) return std::nullopt;
    return std::move(gathered.streams);
}

std::vector<QString> soundingExecutables(const std::vector<PlaybackStream>& streams, const SystemRoots& roots)
{
    std::vector<QString> paths;
    std::set<std::int32_t> seen;
    for (const PlaybackStream& stream : streams) {
        if (!stream.clientPid || stream.isCorked || !seen.insert(*stream.clientPid).second) continue;
        std::error_code error;
        std::string executable =
            std::filesystem::read_symlink(roots.proc / std::to_string(*stream.clientPid) / "exe", error);
        if (error || executable.empty()) continue;
        paths.push_back(QString::fromStdString(sanitizedUtf8(executable)));
    }
    return paths;
}

}  // namespace PlaybackStreams
