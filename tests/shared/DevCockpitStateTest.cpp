/*
 * Checks that a cockpit snapshot survives JSON and that malformed snapshots are refused whole. The
 * encoding tests turn records into text with StrictJson, then either decode them back or reparse
 * the text with nlohmann::json to look at the keys. The failure test starts from valid text,
 * damages one field per copy and expects no record at all. The tests share no mutable state:
 * busySnapshot() builds a fresh value on each call, so a test may alter its copy and compare it
 * with a new one.
 */
#include "DevCockpitState.h"
#include "Json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
// Returns the keys in the order nlohmann::json iterates them, which is sorted by name and not the
// order written. Callers therefore match them with UnorderedElementsAre.
std::vector<std::string> keysOf(const json& object)
{
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Leaves the optional fields of the record unset, which the key tests below rely on.
GitRepoRecord repo(std::string name)
{
    return GitRepoRecord{.name = name, .path = "/home/u/src/" + name, .branch = "main", .status = "clean"};
}

// Puts at least one entry in each list. Present and absent optionals sit side by side: "node" has
// a path and "go" has none, "site" has language, framework and summary while "outils" has none of
// them.
DevCockpitState busySnapshot()
{
    return DevCockpitState{
        .ports = {{.port = 5432, .processName = "postgres", .pid = 812, .proto = "TCP"}},
        .services = {{.name = "node", .installed = true, .detail = "v20.20.2", .path = "/usr/bin/node"},
                     {.name = "go", .installed = false, .detail = ""}},
        .dockerContainers = {{.name = "cache", .status = "Up 3 hours", .isRunning = true}},
        .dockerInstalled = true,
        .gitRepos = {GitRepoRecord{.name = "site",
                                   .path = "/home/u/site",
                                   .branch = "dev",
                                   .status = "dirty",
                                   .lastCommitDate = Date(700'000'000),
                                   .language = "TypeScript",
                                   .framework = "React",
                                   .summary = "Le site"},
                     repo("outils")},
        .gitDeniedDirs = {"/home/u/privé"},
        .updatedAt = Date(700'000'100)};
}
}  // namespace

TEST(DevCockpitStateJson, RoundTripsNestedListsAndOptionals)
{
    const auto text = StrictJson::encode(busySnapshot());
    ASSERT_TRUE(text);
    // Decoding yields an optional, so it is asserted before the dereference; the text is printed
    // if it fails.
    const auto back = StrictJson::decode<DevCockpitState>(*text);
    ASSERT_TRUE(back) << *text;
    EXPECT_EQ(*back, busySnapshot());
}

TEST(DevCockpitStateJson, EmptySnapshotWritesItsSevenKeysWithEmptyArrays)
{
    // Only updatedAt is given. The lists and the Docker flag must still be written with their
    // defaults, since the decoder refuses a snapshot that lacks gitDeniedDirs.
    const json object = json::parse(*StrictJson::encode(DevCockpitState{.updatedAt = Date(3)}));
    EXPECT_THAT(keysOf(object),
                testing::UnorderedElementsAre("ports", "services", "dockerContainers", "dockerInstalled", "gitRepos",
                                              "gitDeniedDirs", "updatedAt"));
    EXPECT_EQ(object["gitDeniedDirs"], json::array());
    EXPECT_EQ(object["dockerInstalled"], false);
}

TEST(DevCockpitStateJson, AbsentOptionalsAreLeftOutAndNullReadsAsAbsent)
{
    EXPECT_THAT(keysOf(json::parse(*StrictJson::encode(repo("a")))),
                testing::UnorderedElementsAre("name", "path", "branch", "status"));
    // detail was not set here but is still written, because it is a plain field. path is optional
    // and disappears.
    EXPECT_THAT(keysOf(json::parse(*StrictJson::encode(DevServiceRecord{.name = "go", .installed = false}))),
                testing::UnorderedElementsAre("name", "installed", "detail"));

    json object = json::parse(*StrictJson::encode(repo("a")));
    // An explicit null is accepted for an optional field and reads the same as a missing key.
    object["language"] = nullptr;
    const auto back = StrictJson::decode<GitRepoRecord>(object.dump());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->language);
}

TEST(DevCockpitStateJson, OneBadFieldAtAnyDepthFailsTheWholeSnapshot)
{
    const json valid = json::parse(*StrictJson::encode(busySnapshot()));
    json noDeniedDirs = valid;
    noDeniedDirs.erase("gitDeniedDirs");
    json portAsText = valid;
    portAsText["ports"][0]["port"] = "8080";
    json deniedDirNumber = valid;
    deniedDirNumber["gitDeniedDirs"][0] = 7;
    json repoWithoutBranch = valid;
    // Index 1 is "outils", so the fault sits in the second element: a valid first element must not
    // be enough.
    repoWithoutBranch["gitRepos"][1].erase("branch");
    json containerRunningText = valid;
    containerRunningText["dockerContainers"][0]["isRunning"] = "yes";
    for (const json& broken : {noDeniedDirs, portAsText, deniedDirNumber, repoWithoutBranch, containerRunningText})
        EXPECT_FALSE(StrictJson::decode<DevCockpitState>(broken.dump())) << broken.dump();
}

TEST(DevCockpitStateEquality, ListOrderMatters)
{
    DevCockpitState swapped = busySnapshot();
    // The same two repositories in the other order make a different snapshot, as the lists compare
    // element by element.
    std::swap(swapped.gitRepos[0], swapped.gitRepos[1]);
    EXPECT_NE(swapped, busySnapshot());
    EXPECT_EQ(busySnapshot(), busySnapshot());
}
