/*
 * Finds the live processes of one application in the process table and asks them to quit.
 * terminate() calls running(), which takes its route from the shape of the path: a Flatpak
 * deployment is matched by the pids that flatpakInstancePids() reads from the instance folders, a
 * desktop entry or an AppImage by the resolved path of its program. Zombies are left out on both
 * routes. An unreadable instance file or a path that cannot be resolved yields no instance rather
 * than an error.
 */
#include "Applications/BundleInstances.h"

#include "Bundles/DesktopApplications.h"
#include "Files/FileContents.h"
#include "Proc/ProcessTable.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace BundleInstances {

namespace {

// An instance's files are a few hundred bytes; anything else reads as empty.
std::string readSmall(const fs::path& path) { return smallFileBytes(path, 64 * 1024).value_or(std::string()); }

// [Application] name= of a Flatpak instance's info key file.
std::string instanceApplication(const std::string& info)
{
    bool inApplication = false;
    std::size_t start = 0;
    while (start < info.size()) {
        std::size_t end = info.find('\n', start);
        if (end == std::string::npos) end = info.size();
        const std::string line = info.substr(start, end - start);
        start = end + 1;
        if (line.starts_with('[')) {
            // Each section header switches the flag on or off, so a name= line of another section
            // is not taken for the application's.
            inApplication = line == "[Application]";
            continue;
        }
        if (inApplication && line.starts_with("name=")) return line.substr(5);
    }
    return {};
}

// Trailing newlines and spaces are dropped, then the whole rest must be one number: "4321\n" gives
// 4321, while "12a", " 12", "0", an empty text and a value beyond 32 bits give nothing.
std::optional<std::int32_t> positivePid(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    std::int32_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc{} || end != text.data() + text.size() || pid < 1) return std::nullopt;
    return pid;
}

std::optional<std::string> resolved(const fs::path& path)
{
    std::error_code ec;
    // canonical() needs the path to exist, so a program that is gone has no resolved form and
    // running() finds nothing for it.
    const fs::path real = fs::canonical(path, ec);
    if (ec) return std::nullopt;
    return real.string();
}

}  // namespace

std::vector<std::int32_t> flatpakInstancePids(const fs::path& runtimeDir, const std::string& flatpakID)
{
    std::vector<fs::path> instances;
    std::error_code ec;
    // A missing folder or a failing step sets ec and ends the walk; the instances gathered so far
    // are still used.
    for (fs::directory_iterator it(runtimeDir / ".flatpak", ec), end; !ec && it != end; it.increment(ec))
        instances.push_back(it->path());
    std::sort(instances.begin(), instances.end());
    std::vector<std::int32_t> pids;
    for (const fs::path& instance : instances) {
        if (instanceApplication(readSmall(instance / "info")) != flatpakID) continue;
        const QJsonObject bwrap =
            QJsonDocument::fromJson(QByteArray::fromStdString(readSmall(instance / "bwrapinfo.json"))).object();
        std::optional<std::int32_t> pid;
        // Unreadable or malformed JSON becomes an empty object, whose child-pid reads as 0, and so
        // falls through to the "pid" file.
        if (const int child = bwrap.value(QStringLiteral("child-pid")).toInt(0); child > 0)
            pid = child;
        else
            pid = positivePid(readSmall(instance / "pid"));
        if (pid) pids.push_back(*pid);
    }
    return pids;
}

std::vector<ProcessIdentity> running(const fs::path& app, const SystemRoots& roots, const fs::path& runtimeDir)
{
    const std::vector<ProcessRecord> table = ProcessTable(roots).read();
    std::vector<ProcessIdentity> found;
    const std::string appText = app.string();

    // A Flatpak: <installation>/app/<id>/current/active.
    if (app.filename() == "active" && app.parent_path().filename() == "current") {
        const std::string id = app.parent_path().parent_path().filename().string();
        if (runtimeDir.empty()) return {};
        const std::vector<std::int32_t> pids = flatpakInstancePids(runtimeDir, id);
        // Walking the table rather than the pids drops instances whose recorded process has ended.
        for (const ProcessRecord& record : table)
            if (!record.isZombie && std::find(pids.begin(), pids.end(), record.pid) != pids.end())
                found.push_back(identityOf(record));
        return found;
    }

    // The program an entry starts, found in this session's $PATH; anything else is the program itself.
    const std::optional<fs::path> program =
        appText.ends_with(".desktop") ? DesktopApplications::programOf(app, DesktopApplicationPlaces::ofThisSession())
                                      : std::optional(app);
    const std::optional<std::string> programText = program ? resolved(*program) : std::nullopt;
    if (!programText) return {};
    const bool isAppImage = !appText.ends_with(".desktop");
    // The runtimes are gathered in a pass of their own because a child may stand before its parent
    // in the table.
    std::set<std::int32_t> runtimes;
    for (const ProcessRecord& record : table)
        if (!record.isZombie && record.path == *programText) runtimes.insert(record.pid);
    for (const ProcessRecord& record : table) {
        if (record.isZombie) continue;
        // An AppImage's runtime starts the application from its mount as a child of its own.
        if (runtimes.contains(record.pid) || (isAppImage && runtimes.contains(record.parentPID)))
            found.push_back(identityOf(record));
    }
    return found;
}

int terminate(const fs::path& app, const QString& bundleID, const SystemRoots& roots, ProcessSignals& processSignals,
              const fs::path& runtimeDir)
{
    if (bundleID.isEmpty() || bundleID == QStringLiteral("—")) return 0;
    const std::vector<ProcessIdentity> instances = running(app, roots, runtimeDir);
    // Each pin lives for one turn of the loop; an instance that can't be pinned is passed over but
    // stays in the returned count.
    for (const ProcessIdentity& instance : instances) {
        Result<std::unique_ptr<PinnedProcess>> pinned = processSignals.pin(instance);
        if (!pinned) continue;
        (void)(*pinned)->terminate();  // a refusal leaves that instance running; the removal goes on
    }
    return static_cast<int>(instances.size());
}

}  // namespace BundleInstances
