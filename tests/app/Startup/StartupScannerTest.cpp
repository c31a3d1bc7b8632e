#include "Startup/StartupScanner.h"

#include "FakeCommandRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Risk = StartupEntry::Risk;

namespace {

StartupEntry entry(const QString& id, Risk risk, bool orphan = false)
{
    return StartupEntry{.id = id, .risk = risk, .orphan = orphan};
}

std::vector<QString> ids(const std::vector<StartupEntry>& entries)
{
    std::vector<QString> result;
    for (const auto& e : entries) result.push_back(e.id);
    return result;
}

std::string userDomain() { return "gui/" + std::to_string(::getuid()); }

}  // namespace

TEST(StartupScanner, DisplayOrderIsDeadFirstThenByRiskKeepingTies)
{
    struct Case {
        const char* name;
        std::vector<StartupEntry> given;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"orphan_then_risk",
         {entry(u"never"_s, Risk::never), entry(u"safe-orphan"_s, Risk::safe, true), entry(u"caution"_s, Risk::caution),
          entry(u"safe"_s, Risk::safe)},
         {u"safe-orphan"_s, u"safe"_s, u"caution"_s, u"never"_s}},
        {"ties_keep_input_order",
         {entry(u"c1"_s, Risk::caution), entry(u"s"_s, Risk::safe), entry(u"c2"_s, Risk::caution),
          entry(u"c3"_s, Risk::caution)},
         {u"s"_s, u"c1"_s, u"c2"_s, u"c3"_s}},
        {"orphans_sorted_by_risk_among_themselves",
         {entry(u"o-never"_s, Risk::never, true), entry(u"safe"_s, Risk::safe), entry(u"o-safe"_s, Risk::safe, true)},
         {u"o-safe"_s, u"o-never"_s, u"safe"_s}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(StartupScanner::sortedForDisplay(c.given)), c.expected) << c.name;
}

TEST(StartupScanner, RunGivesTextOnlyFromAToolThatAnsweredInTime)
{
    FakeCommandRunner runner;
    runner.reply({"/bin/tool", "ok"}, FakeCommandRunner::Reply{.out = "réponse\n", .err = "bruit", .exitStatus = 3});
    runner.reply({"/bin/tool", "empty"}, "");
    runner.reply({"/bin/tool", "latin1"}, "caf\xe9");
    runner.reply({"/bin/tool", "slow"},
                 FakeCommandRunner::Reply{.out = "partial", .duration = kDefaultToolTimeout + std::chrono::seconds(1)});

    EXPECT_EQ(StartupScanner::run(u"/bin/tool"_s, {u"ok"_s}, runner), u"réponse\n"_s);  // status not examined
    EXPECT_EQ(StartupScanner::run(u"/bin/tool"_s, {u"empty"_s}, runner), u""_s);
    EXPECT_EQ(StartupScanner::run(u"/bin/tool"_s, {u"latin1"_s}, runner), std::nullopt);
    EXPECT_EQ(StartupScanner::run(u"/bin/tool"_s, {u"slow"_s}, runner), std::nullopt);
    EXPECT_EQ(StartupScanner::run(u"/bin/tool"_s, {u"missing"_s}, runner), std::nullopt);
    for (const auto& call : runner.calls()) {
        EXPECT_EQ(call.timeout, kDefaultToolTimeout);
        EXPECT_EQ(call.streams, OutputStreams::separate);
    }
}

TEST(StartupScanner, LaunchctlIsMissingOnThisSystemSoNothingReadsAsDisabled)
{
    ProcessCommandRunner runner;
    EXPECT_EQ(StartupScanner::run(u"/bin/launchctl"_s, {u"print-disabled"_s, u"system"_s}, runner), std::nullopt);
    EXPECT_FALSE(StartupScanner::isDisabledRoot(u"com.example.d"_s, true, runner));
}

TEST(StartupScanner, DisabledRootReadsBothWordingsInTheRightDomain)
{
    FakeCommandRunner runner;
    runner.reply({"/fixture/launchctl", "print-disabled", "system"},
                 "disabled services = {\n\t\"com.example.old\" => true\n\t\"com.example.new\" => disabled\n"
                 "\t\"com.example.on\" => enabled\n\t\"com.example.off\" => false\n}\n");
    runner.reply({"/fixture/launchctl", "print-disabled", userDomain()},
                 "disabled services = {\n\t\"com.example.Agent\" => disabled\n}\n");
    const QString launchctl = u"/fixture/launchctl"_s;
    struct Case {
        const char* name;
        QString label;
        bool daemon;
        bool disabled;
    };
    const Case cases[] = {
        {"older_wording", u"com.example.old"_s, true, true},
        {"newer_wording", u"com.example.new"_s, true, true},
        {"enabled", u"com.example.on"_s, true, false},
        {"false", u"com.example.off"_s, true, false},
        {"unknown", u"com.example.none"_s, true, false},
        {"prefix_of_a_listed_label", u"com.example.ne"_s, true, false},
        {"user_domain", u"com.example.Agent"_s, false, true},
        {"user_domain_other_case", u"com.example.agent"_s, false, false},
        {"listed_only_in_the_user_domain", u"com.example.Agent"_s, true, false},
        {"listed_only_in_the_system_domain", u"com.example.new"_s, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupScanner::isDisabledRoot(c.label, c.daemon, runner, launchctl), c.disabled) << c.name;
}
