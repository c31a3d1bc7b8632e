// The container section: the container tool's place, the engine check and the listing, over a docker script the
// test writes below a candidate root of its own.

#include "DevCockpit/DevCockpitLocalScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include "FakeCommandRunner.h"
#include "TempHome.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Row = std::tuple<std::string, std::string, bool>;  // name, status, running

std::vector<Row> rows(const QList<DockerContainer>& containers)
{
    std::vector<Row> out;
    for (const DockerContainer& c : containers)
        out.emplace_back(c.name.toStdString(), c.status.toStdString(), c.isRunning);
    return out;
}

TEST(DevCockpitDocker, ListingLines)
{
    EXPECT_THAT(rows(DevCockpitLocalScans::readContainers(u"web|Up 3 hours\n"
                                                          u"db|up 3 s\n"
                                                          u"old|Exited (0) 2 days ago\n"
                                                          u"new|Created\n"
                                                          u"flaky|Restarting (1) 5 seconds ago\n"
                                                          u"\n"
                                                          u"  spaced \t|\t Up About a minute \n"
                                                          u"piped|Up 1 hour|extra\n"
                                                          u"|Up 2 minutes\n"
                                                          u"no bar here\n"
                                                          u"Error response from daemon: oops\n"_s)),
                ElementsAre(Row{"web", "running", true}, Row{"db", "running", true}, Row{"old", "stopped", false},
                            Row{"new", "stopped", false}, Row{"flaky", "stopped", false},
                            Row{"spaced", "running", true}, Row{"piped", "running", true}, Row{"", "running", true}));
    EXPECT_THAT(DevCockpitLocalScans::readContainers(QString()), IsEmpty());
    EXPECT_THAT(DevCockpitLocalScans::readContainers(u"Timeout après 5s"_s), IsEmpty());
}

class DevCockpitDockerScan : public testing::Test {
protected:
    TempHome home;
    std::filesystem::path root = home.root() / "machine";
    std::filesystem::path systemFolder = home.root() / "machine-tools";

    DevCockpitDockerScan() { std::filesystem::create_directories(systemFolder); }

    // A docker script at `place` below the root: `info` and `ps` print what the case says.
    void docker(const char* place, const std::string& info, const std::string& ps) const
    {
        const std::filesystem::path path = root / std::filesystem::path(place).relative_path();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\ncase \"$1\" in\ninfo) " << info << ";;\nps) " << ps << ";;\nesac\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    DevCockpitLocalScans::Setup setup(CommandRunner* runner = nullptr) const
    {
        return {.runner = runner, .candidateRoot = root, .toolFolders = std::vector{systemFolder}};
    }

    // The section after one container refresh.
    std::unique_ptr<DevCockpitViewModel> refreshed(DevCockpitLocalScans::Setup s) const
    {
        auto model = std::make_unique<DevCockpitViewModel>(
            DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>(s)});
        model->refreshDocker();
        EXPECT_EQ(model->dockerState(), SectionState::loading());
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->dockerState() == SectionState::ready(); }, 30'000));
        return model;
    }
};

TEST_F(DevCockpitDockerScan, NoToolRunsNothing)
{
    FakeCommandRunner runner;
    const auto model = refreshed(setup(&runner));
    EXPECT_FALSE(model->dockerInstalled());
    EXPECT_THAT(model->dockerContainers(), IsEmpty());
    EXPECT_THAT(runner.calls(), IsEmpty());
}

TEST_F(DevCockpitDockerScan, SecondPlaceAndThisSystemsPlace)
{
    docker("/home/linuxbrew/.linuxbrew/bin/docker", "echo 24.0.5", "echo 'web|Up 2 hours'");
    auto scans = DevCockpitLocalScans(setup());
    EXPECT_EQ(scans.dockerPath(), root / "home/linuxbrew/.linuxbrew/bin/docker");

    TempHome other;
    const std::filesystem::path debian = other.root() / "usr-bin";
    std::filesystem::create_directories(debian);
    std::ofstream(debian / "docker") << "#!/bin/sh\n";
    std::filesystem::permissions(debian / "docker", std::filesystem::perms::owner_all);
    auto onDebian =
        DevCockpitLocalScans({.candidateRoot = other.root() / "machine", .toolFolders = std::vector{debian}});
    EXPECT_EQ(onDebian.dockerPath(), debian / "docker");

    const auto model = refreshed(setup());
    EXPECT_TRUE(model->dockerInstalled());
    EXPECT_THAT(rows(model->dockerContainers()), ElementsAre(Row{"web", "running", true}));
}

TEST_F(DevCockpitDockerScan, SilentEngineListsNothing)
{
    FakeCommandRunner runner;
    docker("/usr/local/bin/docker", "", "");
    const std::string tool = (root / "usr/local/bin/docker").string();
    const std::vector<std::string> info = {tool, "info", "--format", "{{.ServerVersion}}"};
    const std::vector<std::string> ps = {tool, "ps", "-a", "--format", "{{.Names}}|{{.Status}}"};
    runner.reply(ps, "web|Up 1 hour\n");

    runner.reply(info, "Cannot connect to the Docker daemon\n", 1);
    auto model = refreshed(setup(&runner));
    EXPECT_TRUE(model->dockerInstalled());
    EXPECT_THAT(model->dockerContainers(), IsEmpty());

    runner.reply(info, " \t ", 0);  // spaces only: no version
    model = refreshed(setup(&runner));
    EXPECT_THAT(model->dockerContainers(), IsEmpty());

    runner.reply(info, FakeCommandRunner::Reply{.out = "24.0.5\n", .duration = std::chrono::seconds(5)});
    model = refreshed(setup(&runner));  // past the engine check's 4 seconds
    EXPECT_THAT(model->dockerContainers(), IsEmpty());

    for (const auto& call : runner.calls()) EXPECT_NE(call.argv, ps);
    EXPECT_EQ(runner.calls().front().timeout, std::chrono::milliseconds(4000));
}

TEST_F(DevCockpitDockerScan, ListingWithErrorLinesAfterIt)
{
    docker("/usr/local/bin/docker", "echo 24.0.5",
           "printf 'web|Up 3 hours\\nold|Exited (137) 2 days ago\\n'; echo 'WARNING: a|b c' >&2; "
           "echo 'Error: daemon slow' >&2");
    const auto model = refreshed(setup());
    // Error lines are read like the others: one holding a bar gives a row.
    EXPECT_THAT(rows(model->dockerContainers()), ElementsAre(Row{"web", "running", true}, Row{"old", "stopped", false},
                                                             Row{"WARNING: a", "stopped", false}));
}

TEST_F(DevCockpitDockerScan, EngineWithoutContainers)
{
    docker("/usr/local/bin/docker", "echo 24.0.5", "true");
    const auto model = refreshed(setup());
    EXPECT_TRUE(model->dockerInstalled());
    EXPECT_THAT(model->dockerContainers(), IsEmpty());
}

TEST_F(DevCockpitDockerScan, LoadShowsTheToolAtOnce)
{
    docker("/usr/local/bin/docker", "exit 1", "true");
    DevCockpitViewModel model(DevCockpitViewModel::Setup{.scans = std::make_shared<DevCockpitLocalScans>(setup())});
    EXPECT_FALSE(model.dockerInstalled());
    model.load(nullptr);
    EXPECT_TRUE(model.dockerInstalled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.dockerState() == SectionState::ready(); }, 30'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isFullyLoaded(); }, 60'000));
}

}  // namespace
