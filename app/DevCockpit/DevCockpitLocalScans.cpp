/*
 * Each scan queues a job on one thread pool, reads the machine there through commands, sockets or
 * files, and hands the finished rows to a callback that runs on the pool's thread, not the
 * caller's. Static functions turn raw output into rows, and the scan methods join them to the
 * runner, sockets and folders of the setup. The services and Git scans also start a thread of
 * their own per tool or project and join them before the callback. Two answers are kept between
 * scans: the login shell's path for a limited time, under a mutex, and the Docker tool's place,
 * looked up once.
 */
#include "DevCockpit/DevCockpitLocalScans.h"

#include "Commands/ProcessCommandRunner.h"
#include "DevCockpit/DevCockpitGitScan.h"
#include "DevCockpit/DevCockpitGitSearch.h"
#include "DevCockpit/DevKnowledgeBase.h"
#include "Paths/DeveloperToolPlaces.h"

#include <QDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>
#include <optional>
#include <set>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A whole decimal integer: an optional "+" or "-", then ASCII digits only; nothing when it overflows.
std::optional<std::int64_t> decimalInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    // A sign with nothing after it is no number either.
    if (text.isEmpty()) return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, since signed overflow is undefined. With 922337203685477580
        // read so far, a next digit of 7 gives the largest value and is accepted, while 8 is
        // refused. The lowest 64-bit value is refused too, because its magnitude is built as a
        // positive number.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// stat() follows links, so a link to a program counts. The regular-file test is needed because
// folders usually carry the execute permission as well.
bool isExecutableFile(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The pieces between single spaces: two spaces in a row give an empty piece, and a line feed stays inside its piece.
QStringList pieces(const QString& output) { return output.split(u' ', Qt::KeepEmptyParts); }

// "a b c" gives "b"; a text without a space gives nothing, which probe() shows as a dash.
std::optional<QString> secondPiece(const QString& output)
{
    const QStringList p = pieces(output);
    if (p.size() < 2) return std::nullopt;
    return p[1];
}

std::optional<QString> thirdPiece(const QString& output)
{
    const QStringList p = pieces(output);
    if (p.size() <= 2) return std::nullopt;
    return p[2];
}

// Splitting yields at least one piece even for empty output, so last() has something to return.
std::optional<QString> lastPiece(const QString& output) { return pieces(output).last().trimmed(); }
// When "version " does not occur, the split leaves one piece and the whole output is the answer.
std::optional<QString> afterLastVersion(const QString& output) { return output.split(u"version "_s).last().trimmed(); }
std::optional<QString> wholeOutput(const QString& output) { return output.trimmed(); }
std::optional<QString> prefixedWithV(const QString& output) { return u'v' + output.trimmed(); }

// Spaces and tabs at both ends, nothing else.
QStringView trimmedOfSpacesAndTabs(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t')) text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
    return text;
}

}  // namespace

DevCockpitLocalScans::DevCockpitLocalScans() : DevCockpitLocalScans(Setup{}) {}

DevCockpitLocalScans::DevCockpitLocalScans(Setup setup) : m_setup(setup)
{
    // The scans mostly wait on their commands; a load and a few refreshes at once must not queue behind each other.
    m_pool.setMaxThreadCount(std::max(16, QThread::idealThreadCount()));
}

// Queued jobs hold `this` or references to the runner, so destruction waits for them; their
// callbacks can therefore still run while this blocks.
DevCockpitLocalScans::~DevCockpitLocalScans() { m_pool.waitForDone(); }

// A runner given in the setup is borrowed, not owned, and must live as long as the scans that use
// it.
CommandRunner& DevCockpitLocalScans::runner() const { return m_setup.runner ? *m_setup.runner : systemCommandRunner(); }

const QString& DevCockpitLocalScans::lsofPath()
{
    static const QString path = u"/usr/sbin/lsof"_s;
    return path;
}

// "-P" keeps ports as numbers, which readPorts() depends on: a port shown by its service name
// would not parse and its line would be skipped. "-n" spares the host name lookups.
const QStringList& DevCockpitLocalScans::lsofArguments()
{
    static const QStringList arguments = {u"-iTCP"_s, u"-sTCP:LISTEN"_s, u"-n"_s, u"-P"_s};
    return arguments;
}

DevCockpitSectionScans::Ports DevCockpitLocalScans::readPorts(const DevCockpitViewModel::ShellResult& lsof)
{
    // lsof exits 1 and writes nothing at all when no program it may see listens: that is an empty list, not a
    // failure (a retry would never help). Any other silent failure, a missing lsof's -1 included, is one.
    if (lsof.exitCode == 1 && lsof.output.isEmpty()) return {};
    // A non-zero exit with some text is not treated as a failure; the lines that were written are
    // still read below.
    if (lsof.exitCode != 0 && trimmedOfSpacesAndTabs(lsof.output).isEmpty())
        return {.error = u"lsof a échoué (exit "_s + QString::number(lsof.exitCode) + u")"_s};

    Ports ports;
    std::set<std::pair<std::int64_t, QString>> seen;  // port and exact process name of each entry
    const QList<QStringView> lines = QStringView(lsof.output).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> fields = lines[i].split(u' ', Qt::SkipEmptyParts);
        // The address is the ninth column; shorter lines, the empty one after the last line feed
        // included, hold none.
        if (fields.size() < 9) continue;
        const QStringView address = fields[8];
        // The last colon is the one before the port, also for IPv6: "[::1]:8080" gives 8080.
        const std::optional<std::int64_t> port = decimalInteger(address.mid(address.lastIndexOf(u':') + 1));
        if (!port) continue;
        QString name = fields[0].toString();
        // A program listening on the same port over IPv4 and IPv6 is written twice by lsof and
        // gets one row, with the process number met first.
        if (!seen.emplace(*port, name).second) continue;
        ports.entries.push_back(
            DevCockpitViewModel::portEntry(*port, std::move(name), decimalInteger(fields[1]).value_or(0), u"TCP"_s));
    }
    DevCockpitViewModel::orderPorts(ports.entries);
    return ports;
}

DevCockpitSectionScans::Ports DevCockpitLocalScans::portsOf(const std::optional<std::vector<OpenSocket>>& sockets)
{
    // No value means the reading failed; an empty list is a valid answer and gives no error.
    if (!sockets) return {.error = u"les connexions du système ne se lisent pas"_s};
    Ports ports;
    std::set<std::pair<std::int64_t, QString>> seen;  // port and exact process name of each entry
    // The name is converted again only when the process changes. -1 is no process number, so the
    // first socket sets it.
    std::int32_t namedPid = -1;
    QString name;
    for (const OpenSocket& open : *sockets) {
        if (open.pid != namedPid) {
            namedPid = open.pid;
            // lsof shows nine characters of a command name by default, so both ways of reading
            // ports give names of the same length. The duplicate test below therefore compares the
            // shortened names.
            name = QString::fromStdString(open.processName).left(9);
        }
        const std::int64_t port = open.socket.local.port;
        if (!seen.emplace(port, name).second) continue;
        ports.entries.push_back(DevCockpitViewModel::portEntry(port, name, open.pid, u"TCP"_s));
    }
    DevCockpitViewModel::orderPorts(ports.entries);
    return ports;
}

void DevCockpitLocalScans::scanPorts(std::function<void(Ports)> done)
{
    // lsof runs only when the setup gives a runner but no sockets; in the other cases the given
    // sockets, or else the kernel's, are read without a command.
    if (!m_setup.sockets && m_setup.runner) {
        m_pool.start([&runner = runner(), done = std::move(done)] {
            done(readPorts(
                DevCockpitViewModel::shellStaticWithStatus(lsofPath(), lsofArguments(), kLsofTimeoutSeconds, runner)));
        });
        return;
    }
    m_pool.start([sockets = m_setup.sockets, done = std::move(done)] {
        const KernelInternetSockets kernel;
        done(portsOf((sockets ? *sockets : kernel).list(SocketSelection::tcpListening)));
    });
}

std::vector<std::filesystem::path> DevCockpitLocalScans::toolFolders() const
{
    return m_setup.toolFolders ? *m_setup.toolFolders : ProcessCommandRunner::toolFolders();
}

std::vector<DevCockpitLocalScans::ToolSpec>
DevCockpitLocalScans::toolSpecs(const std::filesystem::path& home, const std::filesystem::path& candidateRoot,
                                const std::vector<std::filesystem::path>& loginPath)
{
    // path + 1 drops the leading slash, because joining an absolute path to a folder would discard
    // the folder. With the root "/r", "/usr/local/go/bin/go" becomes "/r/usr/local/go/bin/go".
    const auto fixed = [&candidateRoot](const char* path) {
        return candidateRoot.empty() ? std::filesystem::path(path) : candidateRoot / (path + 1);
    };
    const std::vector<std::filesystem::path> folders = DeveloperToolPlaces::folders(home, loginPath, candidateRoot);
    // The order of the paths is the order of preference, since probe() takes the first executable
    // one. A tool's own places come last and are left out when a shared folder already gave them.
    const auto places = [&folders](const char* file, std::vector<std::filesystem::path> own = {}) {
        std::vector<std::filesystem::path> paths;
        for (const std::filesystem::path& folder : folders) paths.push_back(folder / file);
        for (std::filesystem::path& path : own)
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
        return paths;
    };
    const QStringList version = {u"--version"_s};
    // The parser must fit the shape of each tool's version output. Homebrew's closing false is
    // listedWhenMissing, so scanServices() leaves its row out when it is not found.
    return {
        {u"Homebrew"_s, places("brew"), version, secondPiece, false},
        {u"Git"_s, places("git"), version, afterLastVersion},
        {u"Node.js"_s, places("node"), version, wholeOutput},
        {u"Bun"_s, places("bun", {home / ".bun/bin/bun"}), version, prefixedWithV},
        {u"Deno"_s, places("deno", {home / ".deno/bin/deno"}), version, secondPiece},
        {u"Python 3"_s, places("python3"), version, lastPiece},
        {u"Ruby"_s, places("ruby"), version, secondPiece},
        {u"Go"_s, places("go", {fixed("/usr/local/go/bin/go")}), {u"version"_s}, thirdPiece},
        {u"Rust"_s, places("rustc"), version, secondPiece},
    };
}

// The first executable candidate settles the matter: if it then fails to run, no later one is
// tried and the row reports the error.
ServiceEntry DevCockpitLocalScans::probe(const ToolSpec& tool, const std::vector<std::filesystem::path>& folders,
                                         CommandRunner& runner)
{
    ServiceEntry row{.name = tool.name, .description = DevToolDescriptions::describe(tool.name)};
    std::optional<std::filesystem::path> found;
    for (const std::filesystem::path& candidate : tool.paths)
        if (isExecutableFile(candidate)) {
            found = candidate;
            break;
        }
    // None of the developer places: the system's remaining tool folders (/bin, /sbin), so a tool the
    // distribution installed is never reported missing.
    for (auto candidate = tool.paths.begin(); !found && candidate != tool.paths.end(); ++candidate)
        found = ProcessCommandRunner::locateTool(candidate->string(), folders);
    if (!found) {
        row.detail = u"Non installé"_s;
        return row;
    }

    const QString path = QString::fromStdString(found->string());
    // Set before the tool runs, so a tool that fails still shows where it is; scanServices() also
    // takes a row without a path as a tool not found.
    row.path = path;
    const DevCockpitViewModel::ShellResult result =
        DevCockpitViewModel::shellStaticWithStatus(path, tool.args, kToolTimeoutSeconds, runner);
    if (result.exitCode != 0) {
        row.detail = u"Détecté mais erreur ("_s + QString::number(result.exitCode) + u')';
        return row;
    }
    row.status = true;
    const std::optional<QString> version = tool.parser(result.output);
    // Status is already true here: a tool that exits with 0 counts as working even when no version
    // can be read from its output.
    row.detail = version ? version->trimmed() : u"—"_s;
    return row;
}

ServiceEntry DevCockpitLocalScans::sshAgent()
{
    ServiceEntry row{.name = u"SSH Agent"_s,
                     .detail = u"Non démarré"_s,
                     .description = DevToolDescriptions::describe(u"SSH Agent"_s)};
    // An unset variable and an empty one both read as empty and leave the row without a path.
    const QByteArray socket = qgetenv("SSH_AUTH_SOCK");
    if (socket.isEmpty()) return row;
    // The path is shown even when nothing exists there; only the status depends on the file. No
    // connection to the agent is attempted.
    row.path = QString::fromLocal8Bit(socket);
    struct stat info {};
    // Whatever is there counts, the agent's socket included; a link is not followed.
    if (::lstat(socket.constData(), &info) == 0) {
        row.status = true;
        row.detail = u"Actif"_s;
    }
    return row;
}

void DevCockpitLocalScans::scanServices(std::function<void(QList<ServiceEntry>)> done)
{
    m_pool.start(
        [this, &runner = runner(), folders = toolFolders(), root = m_setup.candidateRoot, done = std::move(done)] {
            const std::filesystem::path home = QDir::homePath().toStdString();
            // Asked before the probes start, because the candidate places of the tools are built
            // from it.
            const std::vector<std::filesystem::path> loginPath = this->loginPath();
            std::mutex mutex;
            QList<ServiceEntry> rows;  // in the order the probes finish
            std::vector<std::thread> probes;
            // Each thread takes its own ToolSpec by move, as the loop variable is gone before the
            // thread ends. These threads are outside the pool, so the probes cannot wait for a
            // pool thread that this job is holding.
            for (ToolSpec& tool : toolSpecs(home, root, loginPath))
                probes.emplace_back([&, tool = std::move(tool)] {
                    ServiceEntry row = probe(tool, folders, runner);
                    if (!row.path && !tool.listedWhenMissing) return;
                    // The lock covers only the append, so the tools themselves run side by side.
                    const std::scoped_lock lock(mutex);
                    rows.push_back(std::move(row));
                });
            // Everything the probes capture by reference lives in this job, so they must be joined
            // before it ends; after that rows needs no lock.
            for (std::thread& p : probes) p.join();
            rows.push_back(sshAgent());
            done(std::move(rows));
        });
}

std::vector<std::filesystem::path> DevCockpitLocalScans::loginPath()
{
    // A login shell reads the user's profile, which takes longer than all the probes together: its answer is kept
    // a while, so refreshes in a row cost the probes only, and a profile edited since shows a minute later.
    const std::scoped_lock lock(m_loginPathMutex);
    // The mutex stays held while the shell runs, so a second scan arriving meanwhile waits and
    // then reuses the answer instead of starting another shell. The time is taken beforehand, so
    // the shell's own run counts towards the answer's age.
    const auto now = std::chrono::steady_clock::now();
    if (m_loginPath && now - m_loginPath->first < kLoginPathLifetime) return m_loginPath->second;
    const std::filesystem::path shell =
        m_setup.loginShell ? *m_setup.loginShell : DeveloperToolPlaces::loginShell().value_or("");
    // An empty path, from having no shell for instance, is kept like any other answer and is not
    // asked for again until it expires.
    std::vector<std::filesystem::path> path =
        shell.empty() ? std::vector<std::filesystem::path>{}
                      : DeveloperToolPlaces::loginShellPath(runner(), shell, kLoginShellTimeout);
    m_loginPath.emplace(now, path);
    return path;
}

std::optional<std::filesystem::path> DevCockpitLocalScans::dockerPath()
{
    // Callers arriving during the first lookup wait for it, and later ones read the stored result
    // without a lock. A missing tool is remembered as well, so a Docker installed afterwards is
    // not noticed by this object.
    std::call_once(m_dockerLookedUp, [this] {
        const auto fixed = [this](const char* path) {
            return m_setup.candidateRoot.empty() ? std::filesystem::path(path) : m_setup.candidateRoot / (path + 1);
        };
        for (const std::filesystem::path& candidate :
             {fixed("/usr/local/bin/docker"), fixed("/home/linuxbrew/.linuxbrew/bin/docker")})
            if (isExecutableFile(candidate)) {
                m_dockerPath = candidate;
                // Leaves the lookup only, so the fixed places win over the tool folders.
                return;
            }
        // This system's docker (Debian's docker.io installs /usr/bin/docker).
        for (const std::filesystem::path& folder : toolFolders())
            if (isExecutableFile(folder / "docker")) {
                m_dockerPath = folder / "docker";
                return;
            }
    });
    return m_dockerPath;
}

bool DevCockpitLocalScans::hasDockerTool() { return dockerPath().has_value(); }

QList<DockerContainer> DevCockpitLocalScans::readContainers(const QString& listing)
{
    QList<DockerContainer> containers;
    for (const QStringView line : QStringView(listing).split(u'\n', Qt::SkipEmptyParts)) {
        // The line is cut at its first bar, and one without a bar is skipped. "web|Up 3 hours"
        // gives a running "web", "db|Exited (0)" a stopped "db"; a paused container, whose status
        // also starts with "Up", counts as running.
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0) continue;
        const QString name = trimmedOfSpacesAndTabs(line.left(bar)).toString();
        const bool running = trimmedOfSpacesAndTabs(line.mid(bar + 1)).toString().toLower().startsWith(u"up"_s);
        containers.push_back(
            DockerContainer{.name = name, .status = running ? u"running"_s : u"stopped"_s, .isRunning = running});
    }
    return containers;
}

void DevCockpitLocalScans::scanDocker(std::function<void(Docker)> done)
{
    // The first lookup happens on the calling thread and only tests files; the Docker commands run
    // in the pool.
    const std::optional<std::filesystem::path> path = dockerPath();
    if (!path) {
        // Even this ready answer goes through the pool, so the callback does not run on the
        // caller's thread in one case and on a worker in the others.
        m_pool.start([done = std::move(done)] { done(Docker{.installed = false}); });
        return;
    }
    m_pool.start([&runner = runner(), tool = QString::fromStdString(path->string()), done = std::move(done)] {
        // The server's version is asked for because only a running engine can supply it; the tool
        // being installed proves nothing about that.
        const DevCockpitViewModel::ShellResult info = DevCockpitViewModel::shellStaticWithStatus(
            tool, {u"info"_s, u"--format"_s, u"{{.ServerVersion}}"_s}, kDockerInfoTimeoutSeconds, runner);
        // A stopped or silent engine, or one that refuses this user: no container to list.
        if (info.exitCode != 0 || trimmedOfSpacesAndTabs(info.output).isEmpty()) {
            done(Docker{.installed = true});
            return;
        }
        const DevCockpitViewModel::ShellResult list = DevCockpitViewModel::shellStaticWithStatus(
            tool, {u"ps"_s, u"-a"_s, u"--format"_s, u"{{.Names}}|{{.Status}}"_s}, kDockerListTimeoutSeconds, runner);
        done(Docker{.installed = true, .containers = readContainers(list.output)});
    });
}

void DevCockpitLocalScans::scanGit(std::function<void(QStringList)> searched, std::function<void(QList<GitRepo>)> done)
{
    m_pool.start([&runner = runner(), searched = std::move(searched), done = std::move(done)] {
        const QString home = QDir::homePath();
        // Split over the processors, the search gives the same output sooner.
        DevCockpitGitSearch::SplitRunner searchRunner(runner, home, std::min(8u, std::thread::hardware_concurrency()));
        // In the C locale GNU find writes its refusals in English, with plain quotes around the path.
        const DevCockpitViewModel::ShellResult search = DevCockpitViewModel::shellStaticWithStatus(
            DevCockpitGitScan::findPath(), DevCockpitGitScan::searchArguments(home),
            DevCockpitGitScan::kSearchTimeoutSeconds, searchRunner, {{"LC_ALL", "C"}});
        DevCockpitGitScan::SearchOutput found = DevCockpitGitScan::readSearchOutput(search.output, home);
        // The refused folders are reported before any project is read, so the caller has them
        // while the slower part still runs. This callback thus comes before done, on the same
        // thread.
        searched(found.deniedDirs);
        // The cut also limits the threads below, which number one per project. It keeps the first
        // projects in the search's order, not the most recent ones.
        if (found.repositories.size() > DevCockpitGitScan::kMaxRepositories)
            found.repositories.resize(DevCockpitGitScan::kMaxRepositories);

        std::mutex mutex;
        QList<GitRepo> rows;  // in the order the projects' readings finish
        std::vector<std::thread> readings;
        for (const QString& path : found.repositories)
            readings.emplace_back([&, path] {
                // Runs outside the lock, so one slow project does not delay the reading of the
                // others.
                GitRepo row = DevCockpitGitScan::examine(path.toStdString());
                const std::scoped_lock lock(mutex);
                rows.push_back(std::move(row));
            });
        for (std::thread& reading : readings) reading.join();
        // The rows arrive in whatever order the threads finish, so they are sorted only once all
        // are joined.
        DevCockpitGitScan::orderRepos(rows);
        done(std::move(rows));
    });
}
