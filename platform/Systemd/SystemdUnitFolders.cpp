/*
 * Works out from the folders on disk, without asking a manager, which unit files a systemd scope
 * has and what state each is in. A scope is an ordered search path, with a role for each folder,
 * plus the specifier values; the first folder that holds a name wins. A reading makes the folders
 * distinct, gathers the enabling links of the config and runtime folders once, then derives each
 * file's state from its folder's role, the links and its contents. No result is kept between
 * calls, so each one looks at the disk again.
 */
#include "Systemd/SystemdUnitFolders.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using Role = UnitFolder::Role;

namespace {

QString text(const fs::path& path) { return QString::fromStdString(path.string()); }

std::string environment(const char* name, const std::string& fallback)
{
    // A relative value is treated like an unset one; folders built from it would depend on the
    // working directory.
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::string(value) : fallback;
}

std::vector<std::string> environmentList(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // Empty counts as unset, but a list that holds only relative paths gives no folder at all, not
    // the fallback.
    const std::string list = value && *value ? std::string(value) : fallback;
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        // With no colon left, find() gives npos and min() turns it into the end of the list; start
        // then passes the size and the loop stops. "/a::b:/c" gives /a and /c: the empty item and
        // the relative b are dropped.
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string item = list.substr(start, end - start);
        if (!item.empty() && item.front() == '/') items.push_back(item);
        start = end + 1;
    }
    return items;
}

// The folder as the file system resolves it, to tell two names of one folder apart (/lib and /usr/lib).
fs::path resolved(const fs::path& path)
{
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    // A folder that does not exist cannot be resolved, so its spelling alone identifies it.
    return ec ? path.lexically_normal() : real;
}

// Drops folders listed twice under two names (/lib and /usr/lib; /etc/xdg/systemd/user, a link to
// /etc/systemd/user on Debian): the first place in the path stays, with the role that enables units if either has it.
std::vector<UnitFolder> distinct(std::vector<UnitFolder> folders)
{
    std::vector<UnitFolder> kept;
    std::map<fs::path, std::size_t> seen;
    for (UnitFolder& folder : folders) {
        // kept.size() is the index the folder gets if it is new. For a path already seen,
        // emplace() changes nothing and leads to the index of the earlier folder.
        const auto [at, added] = seen.emplace(resolved(folder.path), kept.size());
        if (added) {
            kept.push_back(std::move(folder));
            continue;
        }
        UnitFolder& first = kept[at->second];
        const bool enables = folder.role == Role::config || folder.role == Role::runtime;
        // Config beats runtime, and both beat the other roles. If /etc/xdg/systemd/user comes
        // first as vendor and resolves to /etc/systemd/user, the folder keeps that first name and
        // place but becomes config.
        if (enables && first.role != Role::config) first.role = folder.role;
    }
    return kept;
}

bool isUtf8(const std::string& name)
{
    return QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8();
}

// Names in a folder, sorted; nullopt when it exists but cannot be listed; empty when missing.
std::optional<std::vector<std::string>> namesIn(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        std::error_code existsError;
        // symlink_status() does not follow a link, so a folder that is a link to nothing counts as
        // existing and gives nullopt.
        if (fs::exists(fs::symlink_status(folder, existsError))) return std::nullopt;
        return std::vector<std::string>{};
    }
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    // Directory order is arbitrary; sorting makes "the first link met" the same from one reading
    // to the next.
    std::sort(names.begin(), names.end());
    return names;
}

// The links of the enabling folders: which names and which files they point at, with the strongest role.
struct Enablement {
    std::map<QString, Role> names;
    std::map<QString, fs::path> firstLinks;  // by name: the first link met, for instances
    // Keyed by the resolved file, so links with other names or through other folders still lead to
    // the same unit.
    std::map<fs::path, Role> targets;

    void add(const fs::path& link, Role role, bool byName)
    {
        std::error_code ec;
        if (!fs::is_symlink(link, ec)) return;
        const auto better = [role](auto& map, const auto& key) {
            const auto found = map.find(key);
            // A role is stored the first time, and afterwards only raised from runtime to config.
            if (found == map.end() || (found->second == Role::runtime && role == Role::config)) map[key] = role;
        };
        if (byName && isUtf8(link.filename().string())) {
            const QString name = QString::fromStdString(link.filename().string());
            better(names, name);
            // Keeps the first link even when a later one raises the role.
            firstLinks.emplace(name, link);
        }
        // A link to nothing adds no target, though its name has already been counted.
        const fs::path target = fs::canonical(link, ec);
        if (!ec) better(targets, target);
    }

    // Looks the unit up by name and by the file it resolves to, and config wins if either says so.
    // An empty answer means no enabling link, which stateOf() reports as disabled.
    std::optional<Role> of(const QString& name, const fs::path& file) const
    {
        std::optional<Role> role;
        const auto take = [&role](Role found) {
            if (!role || found == Role::config) role = found;
        };
        if (const auto byName = names.find(name); byName != names.end()) take(byName->second);
        std::error_code ec;
        const fs::path target = fs::canonical(file, ec);
        if (!ec)
            if (const auto byTarget = targets.find(target); byTarget != targets.end()) take(byTarget->second);
        return role;
    }
};

Enablement enablementOf(const UnitScope& scope)
{
    Enablement links;
    for (const UnitFolder& folder : scope.searchPath) {
        if (folder.role != Role::config && folder.role != Role::runtime) continue;
        const auto names = namesIn(folder.path);
        if (!names) continue;
        for (const std::string& name : *names) {
            const fs::path entry = folder.path / name;
            std::error_code ec;
            const bool listsLinks =
                name.ends_with(".wants") || name.ends_with(".requires") || name.ends_with(".upholds");
            if (listsLinks && fs::is_directory(entry, ec)) {
                if (const auto linked = namesIn(entry))
                    for (const std::string& link : *linked) links.add(entry / link, folder.role, true);
            } else {
                links.add(entry, folder.role, false);  // an alias: counts by what it points at
            }
        }
    }
    return links;
}

bool inSearchPath(const UnitScope& scope, const fs::path& folder)
{
    // Both sides are resolved, so a target in /lib/systemd/system matches a listed
    // /usr/lib/systemd/system when /lib is a link to /usr/lib.
    const fs::path real = resolved(folder);
    return std::any_of(scope.searchPath.begin(), scope.searchPath.end(),
                       [&](const UnitFolder& f) { return resolved(f.path) == real; });
}

// The tests go from the folder's role to the links and then the contents, and their order matters.
// A mask is often a link to /dev/null, so it must be caught before the link test, which would find
// a target outside the search path and call it linked.
QString stateOf(const UnitScope& scope, const UnitFolder& folder, const fs::path& path, const QString& name,
                const Enablement& links)
{
    const bool runtime = folder.role == Role::runtime;
    if (folder.role == Role::transient) return u"transient"_s;
    if (folder.role == Role::generated) return u"generated"_s;
    if (SystemdUnitFolders::isMask(path)) return runtime ? u"masked-runtime"_s : u"masked"_s;

    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        const fs::path target = fs::canonical(path, ec);
        if (ec) return u"bad"_s;
        // A link dm.service to x.service inside the search path is an alias. When the names agree
        // and the target is inside, control falls through and the file is read like any other.
        const bool inside = inSearchPath(scope, target.parent_path());
        if (QString::fromStdString(target.filename().string()) != name) return inside ? u"alias"_s : u"linked"_s;
        if (!inside) return runtime ? u"linked-runtime"_s : u"linked"_s;
    }
    const UnitFileFacts facts =
        SystemdUnitFile::read(path, SystemdUnitFolders::dropInsFor(scope, name), name, scope.specifiers);
    // One line that is not UTF-8, in the file or in a drop-in, is enough for bad.
    if (facts.reading != UnitFileFacts::Reading::read || !facts.cleanUtf8) return u"bad"_s;
    if (!facts.installable) return u"static"_s;
    if (const auto role = links.of(name, path)) return *role == Role::runtime ? u"enabled-runtime"_s : u"enabled"_s;
    return u"disabled"_s;
}

}  // namespace

// The order of the add() calls is the priority of the folders, so moving one changes which of two
// files with the same name wins.
UnitScope UnitScope::forUser()
{
    const std::string home = environment("HOME", "/");
    const std::string config = environment("XDG_CONFIG_HOME", home + "/.config");
    const std::string data = environment("XDG_DATA_HOME", home + "/.local/share");
    const std::string state = environment("XDG_STATE_HOME", home + "/.local/state");
    const std::string cache = environment("XDG_CACHE_HOME", home + "/.cache");
    const std::string runtime = environment("XDG_RUNTIME_DIR", "");

    std::vector<UnitFolder> folders;
    const auto add = [&folders](const std::string& path, Role role) {
        if (!path.empty()) folders.push_back({path, role});
    };
    // Without a runtime folder this gives an empty path, which add() drops; joining the tail
    // anyway would point at /systemd under the root.
    const auto inRuntime = [&runtime](const char* tail) { return runtime.empty() ? std::string() : runtime + tail; };
    add(config + "/systemd/user.control", Role::config);
    add(inRuntime("/systemd/user.control"), Role::runtime);
    add(inRuntime("/systemd/transient"), Role::transient);
    add(inRuntime("/systemd/generator.early"), Role::generated);
    add(config + "/systemd/user", Role::config);
    for (const std::string& dir : environmentList("XDG_CONFIG_DIRS", "/etc/xdg"))
        add(dir + "/systemd/user", Role::vendor);
    add("/etc/systemd/user", Role::config);  // enabling links here enable a unit for every user
    add(inRuntime("/systemd/user"), Role::runtime);
    add("/run/systemd/user", Role::runtime);
    add(inRuntime("/systemd/generator"), Role::generated);
    add(data + "/systemd/user", Role::vendor);
    for (const std::string& dir : environmentList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        add(dir + "/systemd/user", Role::vendor);
    add("/usr/local/lib/systemd/user", Role::vendor);
    add("/usr/lib/systemd/user", Role::vendor);
    add(inRuntime("/systemd/generator.late"), Role::generated);

    // getpwuid() returns null for a uid without an account; userName is then empty and
    // expandSpecifiers() gives nothing for %u. The name is copied at once, because a later call
    // may overwrite the record.
    const passwd* account = ::getpwuid(::getuid());
    return UnitScope{.searchPath = distinct(std::move(folders)),
                     .specifiers = {.home = QString::fromStdString(home),
                                    .userName = account ? QString::fromLocal8Bit(account->pw_name) : QString(),
                                    .uid = QString::number(::getuid()),
                                    .configHome = QString::fromStdString(config),
                                    .runtimeDir = QString::fromStdString(runtime),
                                    .stateDir = QString::fromStdString(state),
                                    .cacheDir = QString::fromStdString(cache),
                                    .logsDir = QString::fromStdString(state + "/log")}};
}

UnitScope UnitScope::forMachine(const fs::path& root)
{
    // relative_path() drops the leading slash; joined to an absolute path, the / operator would
    // throw root away. With root /mnt/x, /etc/systemd/system becomes /mnt/x/etc/systemd/system.
    const auto at = [&root](const char* path) { return (root / fs::path(path).relative_path()).lexically_normal(); };
    std::vector<UnitFolder> folders{
        {at("/etc/systemd/system.control"), Role::config},
        {at("/run/systemd/system.control"), Role::runtime},
        {at("/run/systemd/transient"), Role::transient},
        {at("/run/systemd/generator.early"), Role::generated},
        {at("/etc/systemd/system"), Role::config},
        {at("/etc/systemd/system.attached"), Role::config},
        {at("/run/systemd/system"), Role::runtime},
        {at("/run/systemd/system.attached"), Role::runtime},
        {at("/run/systemd/generator"), Role::generated},
        {at("/usr/local/lib/systemd/system"), Role::vendor},
        {at("/usr/lib/systemd/system"), Role::vendor},
        {at("/lib/systemd/system"), Role::vendor},
        {at("/run/systemd/generator.late"), Role::generated},
    };
    // The specifiers are not moved under root: they keep the paths the machine's manager itself
    // would see.
    return UnitScope{.searchPath = distinct(std::move(folders)),
                     .specifiers = {.home = u"/root"_s,
                                    .userName = u"root"_s,
                                    .uid = u"0"_s,
                                    .configHome = u"/etc"_s,
                                    .runtimeDir = u"/run"_s,
                                    .stateDir = u"/var/lib"_s,
                                    .cacheDir = u"/var/cache"_s,
                                    .logsDir = u"/var/log"_s}};
}

namespace SystemdUnitFolders {

bool hasSuffix(const QString& name, const QStringList& suffixes)
{
    // The name must be longer than the suffix, so a file called just ".service" is no unit. An
    // empty list of suffixes matches nothing.
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [&](const QString& suffix) { return name.size() > suffix.size() && name.endsWith(suffix); });
}

UnitFileReading read(const UnitScope& given, const QStringList& suffixes)
{
    UnitScope scope = given;
    // A scope can be filled in by hand, without forUser() or forMachine(), so duplicates are
    // dropped here too; a list already distinct comes out the same.
    scope.searchPath = distinct(given.searchPath);
    UnitFileReading reading;
    // Gathered before any state is derived, since a link in one folder may enable a file in
    // another.
    const Enablement links = enablementOf(scope);
    std::map<QString, UnitFileRow> found;  // by name: the first folder of the search path wins
    for (const UnitFolder& folder : scope.searchPath) {
        const auto names = namesIn(folder.path);
        if (!names) {
            reading.unreadableFolders.append(text(folder.path));
            continue;
        }
        for (const std::string& raw : *names) {
            if (!isUtf8(raw)) continue;  // no unit name is anything but UTF-8
            const QString name = QString::fromStdString(raw);
            // A name already found is skipped, so a mask in /etc hides the vendor's file further
            // down and the row reads masked.
            if (!hasSuffix(name, suffixes) || found.contains(name)) continue;
            const fs::path path = folder.path / raw;
            std::error_code ec;
            // A directory does not take the name, so a file in a later folder can still fill it.
            if (fs::is_directory(path, ec)) continue;
            found.emplace(name, UnitFileRow{text(path), stateOf(scope, folder, path, name, links)});
        }
    }
    // The map hands the rows over sorted by name, whichever folder they came from.
    for (auto& [name, row] : found) reading.rows.push_back(std::move(row));
    return reading;
}

std::optional<QString> templateOf(const QString& name)
{
    const qsizetype at = name.indexOf(u'@');
    const qsizetype dot = name.lastIndexOf(u'.');
    if (at <= 0 || dot <= at + 1) return std::nullopt;
    return name.left(at + 1) + name.mid(dot);
}

std::vector<EnabledInstance> enabledInstances(const UnitScope& given, const QStringList& suffixes)
{
    UnitScope scope = given;
    scope.searchPath = distinct(given.searchPath);
    const Enablement links = enablementOf(scope);
    std::vector<EnabledInstance> instances;
    for (const auto& [name, role] : links.names) {
        // These names come only from links in .wants, .requires and .upholds folders, so an
        // instance is found through its link and needs no file of its own.
        if (!hasSuffix(name, suffixes) || !templateOf(name)) continue;
        // at() finds the name because add() fills both maps together. The link may not be the one
        // that gave the role: runtime is false as soon as one config link exists.
        instances.push_back({.name = name, .link = links.firstLinks.at(name), .runtime = role == Role::runtime});
    }
    return instances;
}

std::vector<fs::path> dropInsFor(const UnitScope& scope, const QString& unitName)
{
    std::vector<std::string> folders{unitName.toStdString() + ".d"};
    const qsizetype at = unitName.indexOf(u'@');
    const qsizetype dot = unitName.lastIndexOf(u'.');
    if (at >= 0 && dot > at + 1)  // an instance also takes its template's drop-ins, first
        folders.insert(folders.begin(), (unitName.left(at + 1) + unitName.mid(dot)).toStdString() + ".d");
    // Keyed by file name, and the first path stays: 10-a.conf in a folder early in the search path
    // hides a 10-a.conf further down.
    std::map<std::string, fs::path> byName;
    for (const UnitFolder& folder : scope.searchPath) {
        for (const std::string& dropInFolder : folders) {
            const auto names = namesIn(folder.path / dropInFolder);
            if (!names) continue;
            for (const std::string& name : *names)
                if (name.ends_with(".conf")) byName.emplace(name, folder.path / dropInFolder / name);
        }
    }
    std::vector<fs::path> dropIns;
    // The order of application is that of the file names, not of the folders: 10-a.conf from
    // /usr/lib comes before 20-b.conf from /etc, and the later one can override it.
    for (auto& [name, path] : byName) dropIns.push_back(std::move(path));
    return dropIns;
}

std::optional<fs::path> fileUnderMask(const UnitScope& scope, const fs::path& maskPath)
{
    const fs::path name = maskPath.filename();
    const fs::path maskFolder = resolved(maskPath.parent_path());
    // A mask whose folder is not in the search path has no rank there, so the search covers the
    // whole path; otherwise it begins after the mask's folder.
    bool below = std::none_of(scope.searchPath.begin(), scope.searchPath.end(),
                              [&](const UnitFolder& f) { return resolved(f.path) == maskFolder; });
    for (const UnitFolder& folder : scope.searchPath) {
        if (!below) {
            below = resolved(folder.path) == maskFolder;
            continue;
        }
        const fs::path candidate = folder.path / name;
        std::error_code ec;
        // Another mask further down is passed over as well, so the answer is a unit and not a
        // second mask.
        if (!fs::exists(fs::symlink_status(candidate, ec)) || isMask(candidate)) continue;
        return candidate;
    }
    return std::nullopt;
}

bool isMask(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec) return false;
    if (fs::is_symlink(status)) {
        const fs::path target = fs::read_symlink(path, ec);
        // A link that names /dev/null outright is recognised here; the canonical() below catches
        // one that reaches it through other links.
        if (!ec && target == "/dev/null") return true;
        const fs::path real = fs::canonical(path, ec);
        return !ec && real == "/dev/null";
    }
    // An empty regular file masks a unit too. On failure file_size() gives the largest value, not
    // zero, so a file that cannot be measured is not taken for a mask.
    return fs::is_regular_file(status) && fs::file_size(path, ec) == 0 && !ec;
}

}  // namespace SystemdUnitFolders
