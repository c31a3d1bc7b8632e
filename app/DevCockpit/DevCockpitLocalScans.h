#pragma once
// The cockpit's four scans of this machine: listening ports (the kernel's socket tables), and over the command
// runner developer tools (each tool's version option), containers (the docker command) and Git projects (find,
// then each project read in this process).
// Each scan runs on a thread of this object's pool and blocks there on its commands; the probes of one scan that run
// side by side (the tools, the projects) each get a thread of their own. Destroying the object waits for the scans
// still running, each bounded by its commands' time-outs.

#include "DevCockpit/DevCockpitSectionScans.h"
#include "DevCockpit/DevCockpitViewModel.h"
#include "Sockets/InternetSockets.h"

#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommandRunner;
class InternetSockets;

class DevCockpitLocalScans final : public DevCockpitSectionScans {
public:
    struct Setup {
        CommandRunner* runner = nullptr;  // null: the system's runner; outlives this object
        // Where the listening ports are read; outlives this object. Null: lsof's listing through `runner` when one
        // is given (the reference the kernel's reading is checked against), else this machine's kernel tables.
        const InternetSockets* sockets = nullptr;
        // Put before the system's own folders ("/usr/bin"); empty on this machine. Candidates in the home folder
        // take the home folder as it is at each refresh.
        std::filesystem::path candidateRoot;
        // Whose login PATH comes first; nothing: the account's login shell; an empty path: no login PATH.
        std::optional<std::filesystem::path> loginShell;
        // Where a tool none of whose candidates is there is looked for by its file name; nothing: this system's
        // tool folders (where Debian installs what the candidates name elsewhere).
        std::optional<std::vector<std::filesystem::path>> toolFolders;
    };

    // One probed tool: its row's name, its candidate executables in order, the arguments of its version probe and
    // how its version is read from the probe's text (nothing: no version could be read).
    struct ToolSpec {
        QString name;
        std::vector<std::filesystem::path> paths;
        QStringList args;
        std::function<std::optional<QString>(const QString&)> parser;
        bool listedWhenMissing = true;  // false: a tool this system rarely has is listed only where it is installed
    };

    DevCockpitLocalScans();  // this machine, through the system's runner
    explicit DevCockpitLocalScans(Setup setup);
    ~DevCockpitLocalScans() override;

    void scanPorts(std::function<void(Ports)> done) override;
    void scanServices(std::function<void(QList<ServiceEntry>)> done) override;
    void scanDocker(std::function<void(Docker)> done) override;
    void scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done) override;
    bool hasDockerTool() override;

    // The section the kernel's listening TCP sockets give (as InternetSockets lists them): the entries readPorts
    // makes of lsof's lines for the same sockets. The process name keeps the first 9 characters of the kernel's,
    // as lsof's command column does; a socket whose process cannot be seen has no name and pid 0. Tables that
    // cannot be read are the section's error, as a listing command that could not start.
    static Ports portsOf(const std::optional<std::vector<OpenSocket>>& sockets);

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

    // The nine tools, in the section's probing order, for the home folder `home`: each tool's file name in this
    // system's developer tool folders (the login PATH `loginPath` first, the system's folders below
    // `candidateRoot`), then the places a tool's own installer uses (~/.bun/bin, ~/.deno/bin, /usr/local/go/bin).
    static std::vector<ToolSpec> toolSpecs(const std::filesystem::path& home,
                                           const std::filesystem::path& candidateRoot = {},
                                           const std::vector<std::filesystem::path>& loginPath = {});
    static constexpr double kToolTimeoutSeconds = 4;
    static constexpr std::chrono::milliseconds kLoginShellTimeout{3'000};
    static constexpr std::chrono::seconds kLoginPathLifetime{60};
    // The folders of the user's login PATH (the Setup's shell, else the account's), read at most once a minute.
    std::vector<std::filesystem::path> loginPath();
    // One tool's row: the first candidate that is an executable regular file (else the first one this system
    // has under the same file name in `folders`) runs with the tool's arguments.
    static ServiceEntry probe(const ToolSpec& tool, const std::vector<std::filesystem::path>& folders,
                              CommandRunner& runner);
    // The SSH agent's row, from this program's SSH_AUTH_SOCK: running when something (a socket) is at that path.
    static ServiceEntry sshAgent();

    // The container tool: the first executable of its two usual places below the candidate root, else this
    // system's docker in the tool folders; looked for once, on first use, for the life of this object.
    std::optional<std::filesystem::path> dockerPath();
    static constexpr double kDockerInfoTimeoutSeconds = 4;
    static constexpr double kDockerListTimeoutSeconds = 5;
    // The containers a listing gives: one per line with a bar, the name before the first bar, running when the
    // status after it begins with "up" in any case; both trimmed of spaces and tabs.
    static QList<DockerContainer> readContainers(const QString& listing);

private:
    CommandRunner& runner() const;
    std::vector<std::filesystem::path> toolFolders() const;

    Setup m_setup;
    std::mutex m_loginPathMutex;
    std::optional<std::pair<std::chrono::steady_clock::time_point, std::vector<std::filesystem::path>>> m_loginPath;
    std::once_flag m_dockerLookedUp;
    std::optional<std::filesystem::path> m_dockerPath;
    QThreadPool m_pool;
};
