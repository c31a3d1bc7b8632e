#include "XPC/PeerRequirement.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr uid_t kUser = 1000;
const std::filesystem::path kInstall = "/opt/orvanel/bin";

struct PeerCase {
    const char* name;
    PeerFacts peer;
    bool accepted;
};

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
};

void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.name; }

class PeerRules : public testing::TestWithParam<PeerCase> {};

TEST_P(PeerRules, AcceptOnlyTheUsersOwnInstalledPrograms)
{
    const PeerRequirement requirement(kUser, kInstall);
    const auto verdict = requirement.evaluate(GetParam().peer);
    EXPECT_EQ(static_cast<bool>(verdict), GetParam().accepted);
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
    const Case cases[] = {
        {kUser, EMFILE, ErrorCode::unavailable, PeerRequirement::kDescriptorsExhausted},
        {kUser, ENFILE, ErrorCode::unavailable, PeerRequirement::kDescriptorsExhausted},
        {kUser, ENOENT, ErrorCode::refused, "processus remplacé pendant la vérification"},
        {1001, EMFILE, ErrorCode::refused, "uid 1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusErrno);
        const auto verdict = requirement.evaluate({c.uid, kInstall / "Orvanel", true, std::nullopt, c.statusErrno});
        ASSERT_FALSE(verdict);
        EXPECT_EQ(verdict.error().code, c.code);
        EXPECT_EQ(verdict.error().context, c.reason);
    }
}

TEST(PeerRequirement, ThisProgramsFolderIsTheInstallFolder)
{
    const auto requirement = PeerRequirement::ofThisProgram();
    ASSERT_TRUE(requirement);
    EXPECT_EQ(requirement->installFolder(), std::filesystem::path(ORVANEL_BIN_DIR));
}

}  // namespace
