// libFuzzer's entry for one reader: ORVANEL_FUZZ_ENTRY names its function in ReaderFuzzEntries.h.

#include "ReaderFuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!ReaderFuzz::ORVANEL_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    return 0;
}
