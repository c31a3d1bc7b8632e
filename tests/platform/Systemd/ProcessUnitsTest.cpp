// The unit a process runs in, read from its control group, and whether its manager starts it again by itself.

#include "Systemd/ProcessUnits.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qt::StringLiterals;
namespace fs = std::filesystem;

TEST(ProcessUnits, TheDeepestUnitOfTheControlGroupAndWhoseManagerRunsIt)
{
    const struct {
        const char* what;
        const char* cgroup;
        std::optional<ProcessUnit> unit;
    } cases[] = {
        {"a user service", "0::/user.slice/user-1000.slice/user@1000.service/app.slice/notes-sync.service\n",
         ProcessUnit{u"notes-sync.service"_s, true}},
        {"the user manager itself", "0::/user.slice/user-1000.slice/user@1000.service/init.scope\n",
         ProcessUnit{u"init.scope"_s, true}},
        {"a login session", "0::/user.slice/user-1000.slice/session-2.scope\n", ProcessUnit{u"session-2.scope"_s}},
        {"a system service", "0::/system.slice/cron.service\n", ProcessUnit{u"cron.service"_s}},
        {"a group delegated below a service", "0::/system.slice/docker.service/inner\n",
         ProcessUnit{u"docker.service"_s}},
        {"cgroup v1", "4:memory:/x\n1:name=systemd:/system.slice/ssh.service\n", ProcessUnit{u"ssh.service"_s}},
        {"no unit", "0::/\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    // The unit is the last path element that names a service or scope: app.slice is passed over on
    // the way down, and inner, below docker.service, is not a unit. With several hierarchies, the
    // name=systemd line is the one that counts, not the memory line.
    for (const auto& c : cases) EXPECT_EQ(ProcessUnits::parseCgroup(c.cgroup), c.unit) << c.what;
}

TEST(ProcessUnits, OnlyAServiceItsManagerStartsAgainRestartsItself)
{
    const TempHome temp;
    const fs::path folder = temp.root() / "units";
    // The search path holds just the temporary folder, so units installed on the machine cannot
    // change the answers.
    const UnitScope scope{.searchPath = {{folder, UnitFolder::Role::config}}, .specifiers = {}};
    // Names are relative to that folder and may contain a subfolder, which is how the drop-ins
    // below are written.
    const auto unit = [&](const std::string& name, const std::string& text) { temp.write("units/" + name, text); };
    unit("restarts.service", "[Service]\nExecStart=/bin/true\nRestart=on-failure\n");
    unit("never.service", "[Service]\nExecStart=/bin/true\nRestart=no\n");
    unit("plain.service", "[Service]\nExecStart=/bin/true\n");
    unit("bus.service", "[Service]\nType=dbus\nBusName=org.example.Bus\nExecStart=/bin/true\n");
    // A bus name is enough even without Type=dbus, since a message to that name can start the
    // service again.
    unit("named.service", "[Service]\nBusName=org.example.Named\nExecStart=/bin/true\n");
    unit("socketed.service", "[Service]\nExecStart=/bin/true\n");
    // The socket shares its stem with the service, so a new connection can start the service
    // although it has no Restart=.
    unit("socketed.socket", "[Socket]\nListenStream=%t/socketed\n");
    unit("masked-socket.service", "[Service]\nExecStart=/bin/true\n");
    // An empty unit file masks the socket, which leaves its service with nothing to start it
    // again.
    unit("masked-socket.socket", "");
    unit("dropped.service", "[Service]\nExecStart=/bin/true\n");
    // The drop-in alone supplies Restart=, so the main file is not enough to decide.
    unit("dropped.service.d/restart.conf", "[Service]\nRestart=always\n");
    unit("reset.service", "[Service]\nExecStart=/bin/true\nRestart=always\n");
    // An empty assignment puts the setting back to its default, which is no restart, and so
    // cancels the always of the main file.
    unit("reset.service.d/reset.conf", "[Service]\nRestart=\n");
    unit("worker@.service", "[Service]\nExecStart=/bin/true\nRestart=always\n");
    unit("session.scope", "[Scope]\n");
    const struct {
        const char* name;
        bool restarts;
    } cases[] = {
        {"restarts.service", true},       {"never.service", false},
        {"plain.service", false},         {"bus.service", true},
        {"named.service", true},          {"socketed.service", true},
        {"masked-socket.service", false}, {"dropped.service", true},
        {"reset.service", false},         {"worker@one.service", true},
        {"session.scope", false},         {"missing.service", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessUnits::restartsItself(scope, QString::fromUtf8(c.name)), c.restarts) << c.name;
}
