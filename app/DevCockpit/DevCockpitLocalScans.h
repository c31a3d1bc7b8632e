#pragma once
// The cockpit's four scans of this machine, each over the command runner: listening ports (lsof), developer tools
// (each tool's version option), containers (the docker command) and Git projects (find, then git per project).
// Each scan runs on a thread of this object's pool and blocks there on its commands; the probes of one scan that run
// side by side (the tools, the projects) each get a thread of their own. Destroying the object waits for the scans
// still running, each bounded by its commands' time-outs.

#include "DevCockpit/DevCockpitSectionScans.h"
#include "DevCockpit/DevCockpitViewModel.h"

#include <QThreadPool>

#include <filesystem>
#include <string>
#include <vector>

class CommandRunner;

class DevCockpitLocalScans final : public DevCockpitSectionScans {
public:
    struct Setup {
        CommandRunner* runner = nullptr;  // null: the system's runner; outlives this object
    };

    DevCockpitLocalScans();  // this machine, through the system's runner
    explicit DevCockpitLocalScans(Setup setup);
    ~DevCockpitLocalScans() override;

    void scanPorts(std::function<void(Ports)> done) override;
    void scanServices(std::function<void(QList<ServiceEntry>)> done) override;
    void scanDocker(std::function<void(Docker)> done) override;
    void scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done) override;
    bool hasDockerTool() override;

    // The listing command: its path as other systems keep it (the runner finds this system's copy), its arguments
    // and its time-out in seconds.
    static const QString& lsofPath();
    static const QStringList& lsofArguments();
    static constexpr double kLsofTimeoutSeconds = 5;

    // The section a listing gives. Lines are read after lsof's header: nine fields or more, split at spaces; the
    // process name is the first, the pid the second (0 when it is not a number), the port what follows the ninth
    // field's last colon. One entry per port and exact process name, the first line's pid kept; then the section's
    // order. A listing that failed without a word is the section's error, except status 1 with nothing at all
    // on either stream, which is how lsof says that nothing of ours listens.
    static Ports readPorts(const DevCockpitViewModel::ShellResult& lsof);

private:
    CommandRunner& runner() const;

    Setup m_setup;
    QThreadPool m_pool;
};
