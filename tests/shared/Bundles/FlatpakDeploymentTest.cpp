#include "Bundles/FlatpakDeployment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string fixture(const char* name)
{
    std::ifstream in(fs::path(ORVANEL_FIXTURES_DIR) / "bundles/flatpak" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// The fixtures are written by GLib's own serialiser (make-deploy.c beside them): one- and two-byte framing offsets.
TEST(FlatpakDeployment, DeployDataGivesItsTextEntriesOnly)
{
    for (const char* file : {"deploy-small", "deploy-large"}) {
        const std::string data = fixture(file);
        ASSERT_FALSE(data.empty()) << file;
        EXPECT_EQ(FlatpakDeployment::deployDataText(data, "appdata-version"), "1.4.2") << file;
        EXPECT_EQ(FlatpakDeployment::deployDataText(data, "appdata-name"), "Éditeur d’exemple") << file;
        EXPECT_EQ(FlatpakDeployment::deployDataText(data, "appdata-license"), "GPL-3.0-or-later") << file;
        EXPECT_FALSE(FlatpakDeployment::deployDataText(data, "timestamp")) << file;       // a number, not a text
        EXPECT_FALSE(FlatpakDeployment::deployDataText(data, "deploy-version")) << file;  // an int32
        EXPECT_FALSE(FlatpakDeployment::deployDataText(data, "appdata")) << file;         // keys match whole
    }
}

TEST(FlatpakDeployment, CutOrEmptyDeployDataNeverReadsOutsideIt)
{
    const std::string data = fixture("deploy-large");
    ASSERT_FALSE(data.empty());
    // Every cut moves the framing offsets to bytes that are not offsets; the reader must stay inside the buffer
    // (the sanitiser run checks it) and must not present a text that is not in the data.
    for (std::size_t length = 0; length < data.size(); ++length) {
        const auto value =
            FlatpakDeployment::deployDataText(std::string_view(data).substr(0, length), "appdata-version");
        if (value) { EXPECT_NE(data.find(*value + '\0'), std::string::npos) << length; }
    }
    EXPECT_FALSE(FlatpakDeployment::deployDataText("", "appdata-version"));
}

TEST(FlatpakDeployment, MetadataNamesTheApplicationAndItsCommand)
{
    const auto metadata = FlatpakDeployment::parseMetadata(
        "[Runtime]\nname=org.example.Platform\n\n[Application]\nname=org.example.Notes\nruntime=org.example.Platform/"
        "x86_64/23\ncommand=notes\n\n[Context]\nshared=network;\n");
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->name, "org.example.Notes");
    EXPECT_EQ(metadata->command, "notes");
    EXPECT_FALSE(FlatpakDeployment::parseMetadata("[Runtime]\nname=org.example.Platform\n"));
    EXPECT_FALSE(FlatpakDeployment::readMetadata("/nonexistent/deployment"));
}

struct IdCase {
    const char* id;
    bool valid;
};
constexpr IdCase kIdCases[] = {
    {"org.example.Notes", true},     {"com.github.some-one.Tool_2", true},
    {"org.example", false},          {"-org.example.Notes", false},
    {"org.2example.Notes", false},   {"org..Notes", false},
    {"org.example.Notes/..", false}, {"org.example.No tes", false},
    {"org.example.Notes\n", false},  {"", false},
};

TEST(FlatpakDeployment, OnlyWellFormedIdsAreAccepted)
{
    for (const IdCase& c : kIdCases) EXPECT_EQ(FlatpakDeployment::isValidID(c.id), c.valid) << c.id;
    EXPECT_FALSE(FlatpakDeployment::isValidID("org.example." + std::string(250, 'a')));
}
