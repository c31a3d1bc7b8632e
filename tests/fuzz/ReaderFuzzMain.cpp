// libFuzzer's entry for one reader: ORVANEL_FUZZ_ENTRY names its function in ReaderFuzzEntries.h.

#include "ReaderFuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Fontconfig's set-up, made once when Poppler first looks for a font to draw a page with, lives to the end of the
// process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Freed memory is held back from reuse to catch a late use of it: a quarter of the default keeps a decoder's large
// pictures from piling up towards the fuzzer's memory limit, input after input. Memory comes zeroed, as in the
// document reader's child program, so that a picture cut short decodes here as it does there.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=64:malloc_fill_byte=0:max_malloc_fill_size=2147483647";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!ReaderFuzz::ORVANEL_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    return 0;
}
