// "Lancer Docker" on a fixture tree: which way this system has to start the container engine, in order, and what
// each way starts; nothing is offered or started when there is none.

#include "DevCockpit/DevCockpitDockerStarter.h"

#include "FakeCommandRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Qt::StringLiterals;
using Way = SystemDockerStarter::Way;

namespace {

// A user manager that records the units it was asked to start.
class RecordingManager final : public SystemdManager {
public:
    QStringList started;
    std::optional<std::vector<UnitFileRow>> listUnitFiles(const QStringList&, const QStringList&) override
    {
        return std::nullopt;
    }
    std::optional<QString> unitFileState(const QString&) override { return std::nullopt; }
    std::optional<std::vector<UnitRow>> listUnits() override { return std::nullopt; }
    Outcome enableUnitFiles(const QStringList&) override { return {}; }
    Outcome disableUnitFiles(const QStringList&) override { return {}; }
    Outcome startUnit(const QString& unit) override
    {
        started << unit;
        return {};
    }
    Outcome stopUnit(const QString&) override { return {}; }
    Outcome reload() override { return {}; }
};

struct Tree {
    QTemporaryDir dir;
    std::filesystem::path root{dir.path().toStdString()};
    std::filesystem::path applications = root / "share/applications";
    std::filesystem::path userUnits = root / "user";
    std::filesystem::path machineUnits = root / "system";
    std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
    std::shared_ptr<FakeCommandRunner> runner = std::make_shared<FakeCommandRunner>();
    std::vector<QStringList> launched;

    static void write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    SystemDockerStarter starter()
    {
        return SystemDockerStarter({
            .applicationFolders = {applications},
            .userScope = {.searchPath = {{userUnits, UnitFolder::Role::vendor}}},
            .machineScope = {.searchPath = {{machineUnits, UnitFolder::Role::vendor}}},
            .launchDetached =
                [this](const QString& program, const QStringList& arguments) {
                    launched.push_back(QStringList{program} + arguments);
                    return true;
                },
            .userManager = manager,
            .runner = runner.get(),
            .background = [](std::function<void()> work) { work(); },
        });
    }
};

constexpr char kEntry[] = "[Desktop Entry]\nType=Application\nName=Docker Desktop\nExec=/opt/docker-desktop/bin/"
                          "docker-desktop\n";
constexpr char kHiddenEntry[] = "[Desktop Entry]\nType=Application\nName=Docker Desktop\nHidden=true\n";
constexpr char kUnit[] = "[Unit]\nDescription=Docker\n[Service]\nExecStart=/usr/bin/dockerd\n";

TEST(DevCockpitDockerStarter, TheFirstWayInstalledIsTheOneStarted)
{
    struct Case {
        const char* entry;  // the desktop entry's text, or none
        bool userUnit, machineUnit, maskedUserUnit;
        Way way;
    };
    const std::vector<Case> cases = {
        {nullptr, false, false, false, Way::none},
        {kEntry, true, true, false, Way::desktopEntry},
        // An entry the user deleted is not there.
        {kHiddenEntry, true, false, false, Way::userUnit},
        {nullptr, true, true, false, Way::userUnit},
        {nullptr, false, true, false, Way::machineUnit},
        // A masked user unit cannot start, and hides nothing of the machine's.
        {nullptr, false, true, true, Way::machineUnit},
        {nullptr, false, false, true, Way::none},
    };
    for (const Case& c : cases) {
        Tree t;
        if (c.entry) Tree::write(t.applications / "docker-desktop.desktop", c.entry);
        if (c.userUnit) Tree::write(t.userUnits / "docker.service", kUnit);
        if (c.maskedUserUnit) {
            std::filesystem::create_directories(t.userUnits);
            std::filesystem::create_symlink("/dev/null", t.userUnits / "docker.service");
        }
        if (c.machineUnit) Tree::write(t.machineUnits / "docker.service", kUnit);
        SystemDockerStarter starter = t.starter();
        EXPECT_EQ(starter.way(), c.way) << (c.entry != nullptr) << c.userUnit << c.machineUnit << c.maskedUserUnit;
        EXPECT_EQ(starter.isAvailable(), c.way != Way::none);

        starter.start();
        EXPECT_EQ(t.launched.size(), c.way == Way::desktopEntry ? 1u : 0u);
        EXPECT_EQ(t.manager->started.size(), c.way == Way::userUnit ? 1 : 0);
        EXPECT_EQ(t.runner->calls().size(), c.way == Way::machineUnit ? 1u : 0u);
        if (c.way == Way::desktopEntry) {
            EXPECT_EQ(t.launched.front(), (QStringList{u"/usr/bin/gtk-launch"_s, u"docker-desktop"_s}));
        }
        if (c.way == Way::userUnit) { EXPECT_EQ(t.manager->started, QStringList{u"docker.service"_s}); }
        if (c.way == Way::machineUnit) {
            // Administrator rights are asked with a fixed argv, never a shell line, with a person's time to answer.
            const auto call = t.runner->calls().front();
            EXPECT_EQ(call.argv,
                      (std::vector<std::string>{"/usr/bin/pkexec", "/usr/bin/systemctl", "start", "docker.service"}));
            EXPECT_EQ(call.timeout, SystemDockerStarter::kAdminTimeout);
        }
    }
}

}  // namespace
