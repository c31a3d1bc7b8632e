#include "SoundServerQuery.h"

#include "Audio/SoundServer.h"

#include <QByteArray>

#include <pulse/mainloop.h>

#include <charconv>
#include <memory>
#include <string_view>

namespace SoundServerQuery {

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
}  // namespace

std::optional<std::int32_t> clientPid(const pa_proplist* properties)
{
    const char* text = pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID);
    if (text == nullptr) return std::nullopt;
    const std::string_view view(text);
    std::int32_t pid = 0;
    const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), pid);
    if (ec != std::errc{} || end != view.data() + view.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool ask(std::chrono::milliseconds timeout, const std::function<std::vector<pa_operation*>(pa_context*)>& send,
         const std::function<bool()>& answered)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    const std::unique_ptr<pa_mainloop, MainloopFree> loop{pa_mainloop_new()};
    if (!loop) return false;
    const std::unique_ptr<pa_proplist, ProplistFree> properties{pa_proplist_new()};
    pa_proplist_sets(properties.get(), PA_PROP_APPLICATION_NAME, "Orvanel");
    const std::unique_ptr<pa_context, ContextRelease> context{
        pa_context_new_with_proplist(pa_mainloop_get_api(loop.get()), "Orvanel", properties.get())};
    if (!context) return false;
    const std::optional<QByteArray> server = SoundServer::address();
    if (!server) return false;
    if (pa_context_connect(context.get(), server->constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;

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
    if (!ready || connectFailed) return false;

    const std::vector<pa_operation*> operations = send(context.get());
    bool allSent = !operations.empty();
    for (pa_operation* operation : operations) allSent = allSent && operation != nullptr;
    // Done once all replies are in; a connection that drops stops the wait (the replies say whether all came).
    const bool ran =
        allSent && runUntil([&] { return answered() || pa_context_get_state(context.get()) != PA_CONTEXT_READY; });
    for (pa_operation* operation : operations) {
        if (!operation) continue;
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
    return ran && answered();
}

}  // namespace SoundServerQuery
