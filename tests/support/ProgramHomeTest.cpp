#include "ProgramHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// What is resolved before the cases lies in the program's home, a case's own home in between changes nothing for
// it, the settling write lands there, and then the home goes and the environment is as it was.
TEST(ProgramHome, HoldsWhatItResolvesUntilItsLastWriteHasLanded)
{
    const std::optional<std::string> homeBefore = variable("HOME");
    const std::optional<std::string> cacheBefore = variable("XDG_CACHE_HOME");
    fs::path kept;  // the folder an object resolved once would keep for the run
    bool lateWriteLanded = false;
    ProgramHome program([&] { kept = fs::path(*variable("XDG_CACHE_HOME")) / "com.orvanel.app"; },
                        [&] {
                            fs::create_directories(kept);
                            lateWriteLanded = static_cast<bool>(std::ofstream(kept / "entry.json") << "{}");
                        });
    EXPECT_EQ(program.home(), nullptr);

    program.SetUp();
    ASSERT_NE(program.home(), nullptr);
    const fs::path root = program.home()->root();
    EXPECT_EQ(kept, program.home()->cacheHome() / "com.orvanel.app");
    {
        const TempHome caseHome;
        EXPECT_EQ(variable("HOME"), caseHome.home().string());
        EXPECT_FALSE(kept.string().starts_with(caseHome.root().string()));
    }
    EXPECT_EQ(variable("HOME"), program.home()->home().string());

    program.TearDown();
    EXPECT_TRUE(lateWriteLanded);
    EXPECT_FALSE(fs::exists(root));
    EXPECT_EQ(program.home(), nullptr);
    EXPECT_EQ(variable("HOME"), homeBefore);
    EXPECT_EQ(variable("XDG_CACHE_HOME"), cacheBefore);
}
