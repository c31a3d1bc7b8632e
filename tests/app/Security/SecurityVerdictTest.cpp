/*
 * Each row of one table is turned into the checks and threats that SecurityVerdict::compute takes,
 * and the verdict it returns is compared as a whole with the row's expected one. The rows go from
 * no input, through each kind of finding alone, to a mix, so a failure in a single-kind row points
 * at one counting rule. No state is shared between rows, so they can run in any order.
 */
#include "Security/SecurityVerdict.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using State = HygieneCheck::State;
using Reason = PersistenceThreat::Reason;

namespace {

struct VerdictCase {
    const char* name;
    std::vector<State> checks;
    // A count below zero means the profiles could not be read. Both -1 and -7 must add nothing to
    // the verdict, not even to its unknown count.
    int configProfiles;
    int hostsOverrides;
    std::vector<Reason> threats;
    SecurityVerdict expected;
};

// The numbers after the state are the findings to look at, the unknown checks, the findings that
// call for action, and the critical checks among those. In "mixed", critical, attention, one
// profile and two threats give 5. Profiles and redirections each count once however many there
// are: 1 attention, 3 profiles and 2 redirections give 3.
const VerdictCase kVerdictCases[] = {
    {"nothing", {}, 0, 0, {}, {SecurityState::protectedSystem, 0, 0}},
    {"profiles_unreadable", {}, -1, 0, {}, {SecurityState::protectedSystem, 0, 0}},
    {"profiles_below_unreadable", {}, -7, 0, {}, {SecurityState::protectedSystem, 0, 0}},
    {"six_unknown",
     {State::unknown, State::unknown, State::unknown, State::unknown, State::unknown, State::unknown},
     0,
     0,
     {},
     {SecurityState::protectedSystem, 0, 6}},
    {"all_ok", {State::ok, State::ok, State::ok}, 0, 0, {}, {SecurityState::protectedSystem, 0, 0}},
    {"one_critical", {State::critical}, 0, 0, {}, {SecurityState::action, 1, 0, 1, 1}},
    {"one_attention", {State::attention}, 0, 0, {}, {SecurityState::review, 1, 0}},
    {"attention_profiles_redirections", {State::attention}, 3, 2, {}, {SecurityState::review, 3, 0}},
    {"one_profile", {}, 1, 0, {}, {SecurityState::review, 1, 0}},
    {"one_redirection", {}, -1, 1, {}, {SecurityState::review, 1, 0}},
    {"one_anomalous_path", {}, 0, 0, {Reason::anomalousPath}, {SecurityState::action, 1, 0, 1, 0}},
    {"one_unsigned", {}, 0, 0, {Reason::unsignedCode}, {SecurityState::review, 1, 0}},
    {"two_orphans", {}, 0, 0, {Reason::orphan, Reason::orphan}, {SecurityState::protectedSystem, 0, 0}},
    {"each_threat_counts", {}, 0, 0, {Reason::unsignedCode, Reason::unsignedCode}, {SecurityState::review, 2, 0}},
    {"two_critical_checks", {State::critical, State::critical}, 0, 0, {}, {SecurityState::action, 2, 0, 2, 2}},
    {"mixed",
     {State::critical, State::attention, State::unknown},
     1,
     0,
     {Reason::unsignedCode, Reason::anomalousPath},
     {SecurityState::action, 5, 1, 2, 1}},  // two call for action: the critical check and the anomalous path
};

class Verdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, StateAndCounts)
{
    const VerdictCase& c = GetParam();
    std::vector<HygieneCheck> checks;
    for (const State state : c.checks) checks.push_back(HygieneCheck{.state = state});
    std::vector<PersistenceThreat> threats;
    // All threats share the id "t", so "each_threat_counts" reaches 2 only if equal ids are not
    // merged.
    for (const Reason reason : c.threats) threats.push_back(PersistenceThreat{.id = u"t"_s, .reason = reason});
    EXPECT_EQ(SecurityVerdict::compute(checks, c.configProfiles, c.hostsOverrides, threats), c.expected);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, Verdict, testing::ValuesIn(kVerdictCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
