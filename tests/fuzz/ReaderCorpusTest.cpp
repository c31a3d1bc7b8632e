// Every seed of every fuzz target's corpus, read by the target's own entry in the ordinary build: the readers keep
// their promises on the cases they were mended for, without the fuzzer.

#include "ReaderFuzzEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Reader {
    const char* corpus;  // folder under tests/fuzz/corpus
    bool (*entry)(std::string_view bytes);
};

void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.corpus; }

const Reader kReaders[] = {
    {"sample", ReaderFuzz::sampleRecords},       {"agent-frames", ReaderFuzz::agentFrames},
    {"settings", ReaderFuzz::settingsFile},      {"trashinfo", ReaderFuzz::trashInfo},
    {"calendar", ReaderFuzz::calendarText},      {"update-feed", ReaderFuzz::updateFeed},
    {"archive-links", ReaderFuzz::archiveLinks}, {"documents", ReaderFuzz::documentReaders},
};

class ReaderCorpus : public testing::TestWithParam<Reader> {};

TEST_P(ReaderCorpus, EverySeedIsReadWithinTheReadersPromises)
{
    const std::filesystem::path folder =
        std::filesystem::path(ORVANEL_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().corpus;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 3u) << folder;
    for (const std::filesystem::path& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        std::ifstream in(seed, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(GetParam().entry(bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderCorpus, testing::ValuesIn(kReaders), [](const auto& info) {
    std::string name = info.param.corpus;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

}  // namespace
