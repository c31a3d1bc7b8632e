// The diagnostic client, run as its own process against a scripted agent.

#include "AgentServerRunner.h"
#include "Ipc/AgentEndpoint.h"
#include "ScriptedAgentService.h"
#include "TempHome.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using S = AgentSelector;

struct CtlResult {
    int status = -1;
    std::string out;
};

CtlResult runCtl(const QString& program, const QStringList& arguments)
{
    QProcess ctl;
    ctl.start(program, arguments);
    if (!QTest::qWaitFor([&] { return ctl.state() == QProcess::NotRunning; }, 15000)) return {};
    return {ctl.exitCode(), ctl.readAllStandardOutput().toStdString()};
}

struct CtlCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* out;
};

void PrintTo(const CtlCase& c, std::ostream* out) { *out << c.name; }

const CtlCase kCtlCases[] = {
    {"version_by_name", {"versionWithReply:"}, 0, "\"1.0.0\"\n"},
    {"version_by_number", {"5"}, 0, "\"1.0.0\"\n"},
    {"literal_null", {"currentMetrics"}, 0, "null\n"},
    {"no_bytes", {"fetchDevCockpitState"}, 0, "<absent>\n"},
    {"empty_array", {"fetchApps"}, 0, "[]\n"},
    {"indented_json", {"metricsHistory", "2"}, 0, "[\n  {\n    \"cpu\": 1\n  }\n]\n"},
    {"boolean", {"eraseHistory"}, 0, "true\n"},
    {"push", {"setRetentionDays", "90"}, 0, ""},
    {"ambiguous_name", {"fetch"}, 64, ""},
    {"missing_argument", {"metricsHistory"}, 64, ""},
    {"fraction_for_an_integer", {"metricsHistory", "2.5"}, 64, ""},
    {"unknown_number", {"16"}, 64, ""},
};

class AgentCtl : public testing::TestWithParam<CtlCase> {};

TEST_P(AgentCtl, PrintsTheReplyAsJson)
{
    TempHome home;
    ScriptedAgentService service;
    service.setBytesReply(S::currentMetrics, "null");
    service.setBytesReply(S::fetchApps, "[]");
    service.setBytesReply(S::metricsHistory, R"([{"cpu":1}])");
    service.setEraseReply(true);
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    const CtlResult result = runCtl(QStringLiteral(ORVANEL_BIN_DIR "/orvanel-agentctl"), GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Commands, AgentCtl, testing::ValuesIn(kCtlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgentCtlPeer, PushReachesTheServiceWithItsArgument)
{
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    ASSERT_EQ(runCtl(QStringLiteral(ORVANEL_BIN_DIR "/orvanel-agentctl"), {"reportTemperature", "71.5", "78"}).status,
              0);
    const auto calls = service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].selector, S::reportTemperature);
    EXPECT_EQ(calls[0].arguments, (std::vector<WireValue>{71.5, 78.0}));
}

TEST(AgentCtlPeer, CopyRunFromAnotherFolderIsRefused)
{
    TempHome home;
    ScriptedAgentService service;
    AgentServerRunner server(service, AgentEndpoint::socketPath(), std::nullopt, AgentServerRunner::Where::testThread);
    const auto elsewhere = home.root() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(ORVANEL_BIN_DIR "/orvanel-agentctl", elsewhere / "orvanel-agentctl");
    const CtlResult result = runCtl(QString::fromStdString((elsewhere / "orvanel-agentctl").string()), {"version"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(service.callCount(), 0u);
}

}  // namespace
