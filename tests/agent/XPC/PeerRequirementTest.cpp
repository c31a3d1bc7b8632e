/*
 * Checks which peers a PeerRequirement accepts, from facts written by hand, so no socket or second
 * process is needed. One table runs evaluate() over users, paths and second looks at the peer; a
 * further test pins the error code and text when that second look fails. The last test covers how
 * ofThisProgram() picks the folder and chooses between accepting its programs by name and
 * accepting any of them.
 */
#include "XPC/PeerRequirement.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr uid_t kUser = 1000;
const std::filesystem::path kInstall = "/opt/orvanel/bin";

const std::filesystem::path kSystemPrograms = "/usr/bin";
using Programs = PeerRequirement::Programs;

// One row of the table. A row that leaves out the last two fields is judged against kInstall with
// the product's programs alone.
struct PeerCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    PeerFacts peer;
    bool accepted;
    std::filesystem::path folder = kInstall;
    Programs programs = Programs::productsOnly;
};

// Each peer gives its uid, its executable's path, a flag that is false where the executable was
// replaced or unreadable, and the uid seen at the second look, nullopt if the process had gone.
// For example, pid_reused_by_another_user has the right path and uid 1000 at first, but 1001 at
// the second look, so it is refused.
const PeerCase kPeerCases[] = {
    {"same_user_installed_program", {kUser, kInstall / "Orvanel", true, kUser}, true},
    {"other_user", {1001, kInstall / "Orvanel", true, 1001}, false},
    {"root", {0, kInstall / "Orvanel", true, 0}, false},
    {"program_elsewhere", {kUser, "/usr/bin/python3.11", true, kUser}, false},
    {"program_in_a_subfolder", {kUser, kInstall / "plugins/Orvanel", true, kUser}, false},
    {"program_in_the_parent_folder", {kUser, "/opt/orvanel/Orvanel", true, kUser}, false},
    {"replaced_since_started", {kUser, kInstall / "Orvanel (deleted)", false, kUser}, false},
    {"executable_unreadable", {kUser, "", false, kUser}, false},
    {"pid_reused_by_another_user", {kUser, kInstall / "Orvanel", true, 1001}, false},
    {"gone_before_the_second_look", {kUser, kInstall / "Orvanel", true, std::nullopt}, false},
    // Installed beside every other program of the machine: the product's programs alone.
    {"installed_application", {kUser, kSystemPrograms / "Orvanel", true, kUser}, true, kSystemPrograms},
    {"installed_agentctl", {kUser, kSystemPrograms / "orvanel-agentctl", true, kUser}, true, kSystemPrograms},
    {"other_program_of_the_folder", {kUser, kSystemPrograms / "python3.11", true, kUser}, false, kSystemPrograms},
    {"a_name_that_only_begins_alike", {kUser, kSystemPrograms / "Orvanel2", true, kUser}, false, kSystemPrograms},
    {"a_name_of_another_case", {kUser, kSystemPrograms / "orvanel", true, kUser}, false, kSystemPrograms},
    // The build's folder: its test programs are peers too, but nothing from elsewhere.
    {"test_program_of_the_build",
     {kUser, kInstall / "AgentXPCTests", true, kUser},
     true,
     kInstall,
     Programs::anyInFolder},
    {"build_folder_other_user", {1001, kInstall / "AgentXPCTests", true, 1001}, false, kInstall, Programs::anyInFolder},
    {"build_folder_program_elsewhere",
     {kUser, "/usr/bin/python3.11", true, kUser},
     false,
     kInstall,
     Programs::anyInFolder},
};

// Makes a failure show the row's name instead of a dump of its bytes.
void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

class PeerRules : public testing::TestWithParam<PeerCase> {};

TEST_P(PeerRules, AcceptOnlyTheUsersOwnInstalledPrograms)
{
    const PeerRequirement requirement(kUser, GetParam().folder, GetParam().programs);
    const auto verdict = requirement.evaluate(GetParam().peer);
    EXPECT_EQ(static_cast<bool>(verdict), GetParam().accepted);
    // The error exists only on a refusal. Its code must be refused, since unavailable is kept for
    // a check that could not be made.
    if (!verdict) { EXPECT_EQ(verdict.error().code, ErrorCode::refused); }
}

INSTANTIATE_TEST_SUITE_P(Peers, PeerRules, testing::ValuesIn(kPeerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second look at the peer needs a descriptor: without one the refusal says so, rather than blaming the peer.
TEST(PeerRequirement, ACheckWithoutDescriptorsSaysSo)
{
    const PeerRequirement requirement(kUser, kInstall);
    struct Case {
        uid_t uid;
        int statusErrno;
        ErrorCode code;
        const char* reason;
    };
    // EMFILE is the process's own descriptor limit and ENFILE the whole system's; both mean the
    // check could not be made. ENOENT means the process itself went away, which is a refusal. The
    // last row fixes the precedence: uid 1001 is refused for its uid even though descriptors had
    // run out too.
    const Case cases[] = {
        {kUser, EMFILE, ErrorCode::unavailable, PeerRequirement::kDescriptorsExhausted},
        {kUser, ENFILE, ErrorCode::unavailable, PeerRequirement::kDescriptorsExhausted},
        {kUser, ENOENT, ErrorCode::refused, "processus remplacé pendant la vérification"},
        {1001, EMFILE, ErrorCode::refused, "uid 1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusErrno);
        // The second uid is nullopt in each case, so only the errno tells why the look failed.
        const auto verdict = requirement.evaluate({c.uid, kInstall / "Orvanel", true, std::nullopt, c.statusErrno});
        ASSERT_FALSE(verdict);
        EXPECT_EQ(verdict.error().code, c.code);
        EXPECT_EQ(verdict.error().context, c.reason);
    }
}

TEST(PeerRequirement, ThisProgramsFolderIsTheInstallFolder)
{
    const auto requirement = PeerRequirement::ofThisProgram();
    // Stops here on failure, as the lines below dereference the result.
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->installFolder(), std::filesystem::path(ORVANEL_BIN_DIR));
    // This test program runs from the build's folder, where every program may talk to the agent.
    EXPECT_EQ(PeerRequirement::kBuildProgramsFolder, std::filesystem::path(ORVANEL_BIN_DIR));
    EXPECT_EQ(requirement->programs(), PeerRequirement::Programs::anyInFolder);
    // Anywhere else (an installed agent), its programs by name alone.
    struct Case {
        const char* label;
        std::filesystem::path buildFolder;
        PeerRequirement::Programs programs;
    };
    // An empty build folder must match nothing. A trailing separator makes a std::filesystem::path
    // compare unequal to the same path without it, so the last row holds only if the comparison
    // allows for that.
    const Case cases[] = {
        {"another build folder", "/opt/orvanel/build/bin", PeerRequirement::Programs::productsOnly},
        {"built without one", "", PeerRequirement::Programs::productsOnly},
        {"a trailing separator", std::string(ORVANEL_BIN_DIR) + "/", PeerRequirement::Programs::anyInFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The running program stays the same; only the build folder it is compared with changes.
        const auto elsewhere = PeerRequirement::ofThisProgram(c.buildFolder);
        ASSERT_TRUE(elsewhere);
        EXPECT_EQ(elsewhere->programs(), c.programs);
    }
}

}  // namespace
