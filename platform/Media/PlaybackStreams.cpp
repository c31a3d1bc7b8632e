#include "PlaybackStreams.h"

#include "Audio/SoundServer.h"
#include "Proc/ProcessTable.h"

#include <QByteArray>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>

namespace PlaybackStreams {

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

struct Gathered {
    std::vector<PlaybackStream> streams;
    bool done = false;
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

void onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    auto* gathered = static_cast<Gathered*>(userdata);
    if (eol < 0) gathered->failed = true;
    if (eol != 0) {
        gathered->done = true;
        return;
    }
    if (!info) return;
    gathered->streams.push_back(
        {.clientPid = parsePid(pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)),
         .isCorked = info->corked != 0});
}
}  // namespace

std::optional<std::vector<PlaybackStream>> list(std::chrono::milliseconds timeout)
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
    pa_operation* inputs = pa_context_get_sink_input_info_list(context.get(), onSinkInput, &gathered);
    const bool answered =
        inputs && runUntil([&] { return gathered.done || pa_context_get_state(context.get()) != PA_CONTEXT_READY; });
    // A running operation is cancelled, so its callback never reaches `gathered` once it is gone.
    if (inputs) {
        if (pa_operation_get_state(inputs) == PA_OPERATION_RUNNING) pa_operation_cancel(inputs);
        pa_operation_unref(inputs);
    }
    if (!answered || !gathered.done || gathered.failed) return std::nullopt;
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
