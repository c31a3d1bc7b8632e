// libFuzzer target over the decoders of the records the agent stores and serves. Any input must give no record
// or a record that encodes and decodes back to itself; never a crash, a hang or a sanitizer report.

#include "Json/Json.h"
#include "SystemMetrics.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
template <class T> void checkRoundTrip(std::string_view bytes)
{
    const auto decoded = StrictJson::decode<T>(bytes);
    if (!decoded) return;
    const auto encoded = StrictJson::encode(*decoded);  // decoded numbers are finite, so encoding must work
    if (!encoded) std::abort();
    const auto again = StrictJson::decode<T>(*encoded);
    if (!again || !(*again == *decoded)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkRoundTrip<SystemMetrics>(bytes);
    checkRoundTrip<std::vector<SystemMetrics>>(bytes);
    checkRoundTrip<std::optional<SystemMetrics>>(bytes);
    return 0;
}
