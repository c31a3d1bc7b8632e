#include "ProcessSession.h"

#include "KernelFiles.h"
#include "Sockets/LocalSockets.h"

#include <cstdlib>

namespace ProcessSession {

namespace {

void assign(std::optional<std::string>& mark, std::string_view value) { mark = std::string(value); }

}  // namespace

std::string normalizedDisplay(std::string_view display)
{
    const std::optional<int> number = LocalSockets::localDisplayNumber(display);
    return number ? ":" + std::to_string(*number) : std::string(display);
}

SessionMarks parseMarks(std::string_view environ)
{
    SessionMarks marks;
    while (!environ.empty()) {
        const std::size_t end = environ.find('\0');
        const std::string_view entry = environ.substr(0, end);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view name = entry.substr(0, equals);
            const std::string_view value = entry.substr(equals + 1);
            if (name == "DISPLAY")
                marks.display = normalizedDisplay(value);
            else if (name == "WAYLAND_DISPLAY")
                assign(marks.waylandDisplay, value);
            else if (name == "DBUS_SESSION_BUS_ADDRESS")
                assign(marks.sessionBus, value);
            else if (name == "XDG_RUNTIME_DIR")
                assign(marks.runtimeDir, value);
            else if (name == "XDG_SESSION_ID")
                assign(marks.sessionId, value);
        }
        if (end == std::string_view::npos) break;
        environ.remove_prefix(end + 1);
    }
    return marks;
}

std::optional<SessionMarks> readMarks(const SystemRoots& roots, std::int32_t pid)
{
    if (pid < 1) return std::nullopt;
    const std::optional<std::string> text =
        KernelFiles::readUpTo(roots.proc / std::to_string(pid) / "environ", 1 << 20);
    if (!text) return std::nullopt;
    return parseMarks(*text);
}

SessionMarks ownMarks()
{
    SessionMarks marks;
    const auto take = [](std::optional<std::string>& mark, const char* name) {
        if (const char* value = std::getenv(name)) mark = value;
    };
    take(marks.display, "DISPLAY");
    if (marks.display) marks.display = normalizedDisplay(*marks.display);
    take(marks.waylandDisplay, "WAYLAND_DISPLAY");
    take(marks.sessionBus, "DBUS_SESSION_BUS_ADDRESS");
    take(marks.runtimeDir, "XDG_RUNTIME_DIR");
    take(marks.sessionId, "XDG_SESSION_ID");
    return marks;
}

std::optional<std::uint64_t> parsePrivateBytes(std::string_view smapsRollup)
{
    std::optional<std::uint64_t> clean, dirty, swapPss, swap;
    KernelFiles::forEachLine(smapsRollup, [&](std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        const std::string_view key = line.substr(0, colon);
        std::optional<std::uint64_t>* slot = key == "Private_Clean"   ? &clean
                                             : key == "Private_Dirty" ? &dirty
                                             : key == "SwapPss"       ? &swapPss
                                             : key == "Swap"          ? &swap
                                                                      : nullptr;
        if (!slot) return;
        const std::vector<std::string_view> fields = KernelFiles::fields(line.substr(colon + 1));
        if (fields.size() != 2 || fields[1] != "kB") return;
        if (const std::optional<std::uint64_t> kib = KernelFiles::parseUnsigned(fields[0])) *slot = *kib * 1024;
    });
    if (!clean || !dirty) return std::nullopt;
    return *clean + *dirty + (swapPss ? *swapPss : swap.value_or(0));
}

std::optional<std::uint64_t> readPrivateBytes(const SystemRoots& roots, std::int32_t pid)
{
    if (pid < 1) return std::nullopt;
    const std::optional<std::string> text =
        KernelFiles::readUpTo(roots.proc / std::to_string(pid) / "smaps_rollup", 64 * 1024);
    if (!text) return std::nullopt;
    return parsePrivateBytes(*text);
}

}  // namespace ProcessSession
