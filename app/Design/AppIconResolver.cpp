/*
 * Finds icon files in two stages: quick checks on the calling thread, then, for names these cannot
 * settle, a search on the global thread pool. All requests share one State, which holds the
 * Environment's functions for reading the machine, the two caches and a generation number. The
 * worker is handed copies of the functions it needs and never touches State. Its result is posted
 * back to the application's thread, which turns the path into an icon, caches it and only then
 * tells the requester.
 */
#include "AppIconResolver.h"

#include "Icons/WorkspaceIcons.h"

#include <QCoreApplication>

#include <algorithm>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QThreadPool>

#include <system_error>
#include <unordered_map>

namespace AppIconResolver {
namespace {
struct QStringHash {
    std::size_t operator()(const QString& text) const { return qHash(text); }
};

struct State {
    Environment environment = systemEnvironment();
    std::unordered_map<QString, Icon, QStringHash> byName;
    std::unordered_map<QString, Icon, QStringHash> byPath;
    // A search carries the value it started with; one begun at 0 and finishing after a reset has
    // made this 1 is thrown away.
    int generation = 0;  // raised by Testing::reset
    int searches = 0;
};

State& state()
{
    // Built on the first call, so the system environment is read then and not while the program
    // loads.
    static State s;
    return s;
}

QString lastComponent(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

// Tries the sources that need no entry search. An empty result means "not settled here", and
// resolve() then goes on to the search.
Icon quickResolve(const QString& name, const Environment& environment)
{
    const QString key = name.toLower();
    for (const RunningApplication& application : environment.runningApplications()) {
        QStringList candidates;
        if (application.localizedName) candidates << application.localizedName->toLower();
        if (application.bundleURL)
            candidates << QString::fromStdString(application.bundleURL->stem().string()).toLower();
        if (application.executableURL) candidates << lastComponent(*application.executableURL).toLower();
        if (!candidates.contains(key)) continue;
        // A match without an icon of its own does not end the loop: another running application
        // may match too, and the places below are still tried.
        if (Icon own = environment.iconNamed(application.icon)) return own;
    }
    // A name is one file name in these places, never a path into another folder.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return std::nullopt;
    for (const auto& [prefix, suffix] : environment.applicationPlaces) {
        const QString path = prefix + name + suffix;
        // The first place that exists decides, even when it yields no icon; later places are not
        // tried.
        if (environment.exists(path)) return environment.iconOfPath(path);
    }
    return std::nullopt;
}

// A Flatpak deployment (…/app/<id>/current/active) exports its entries and icons below export/share: the icon is
// the one its entry names, from the exported hicolor folders (largest first; an export carries no index.theme),
// else from the theme.
std::optional<std::filesystem::path> deploymentIcon(const std::filesystem::path& deployment, const IconTheme& theme)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The metadata file is what marks a folder as a deployment. Any other path leaves here, and
    // iconOfPath falls back to the ordinary icon for a path. The error_code overloads report
    // unreadable folders without throwing.
    if (!fs::is_regular_file(deployment / "metadata", error)) return std::nullopt;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(deployment / "export/share/applications", error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".desktop") entries.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the chosen icon the same on every run
    // when several entries are exported.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        const auto file = DesktopEntryFile::read(entry);
        const QString name = file ? file->string("Icon").value_or(QString()) : QString();
        // The name is joined into a file path below, so an Icon value that is itself a path is
        // skipped and the next entry gets its turn.
        if (name.isEmpty() || name.contains(u'/')) continue;
        // Size outranks format: for "app", scalable/apps/app.svg comes first, then
        // scalable/apps/app.png, then 512x512/apps/app.svg.
        for (const char* size : {"scalable", "512x512", "256x256", "128x128", "96x96", "64x64", "48x48", "32x32"}) {
            for (const char* extension : {".svg", ".png"}) {
                const fs::path candidate =
                    deployment / "export/share/icons/hicolor" / size / "apps" / (name.toStdString() + extension);
                if (fs::is_regular_file(candidate, error)) return candidate;
            }
        }
        // The theme is asked for this entry's name before the next entry is looked at.
        if (auto themed = WorkspaceIcons::named(name, theme)) return themed;
    }
    return std::nullopt;
}

bool existsOnDisk(const QString& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path.toStdString()), error);
}
}  // namespace

Environment environmentOver(const SystemRoots& roots, std::vector<std::filesystem::path> applicationFolders,
                            const IconTheme& theme, const QString& home)
{
    // The lambdas capture the roots, folders and theme by value, so the Environment may outlive
    // the arguments and its search can be copied to a worker thread.
    return Environment{
        .runningApplications =
            [roots, applicationFolders] {
                // Asked on the main thread: the units alone, never the X server's windows.
                return RunningApplications(roots, DesktopEntries(applicationFolders)).list();
            },
        .exists = existsOnDisk,
        .iconOfPath = [theme](const QString& path) -> Icon {
            if (auto file = deploymentIcon(path.toStdString(), theme)) return QString::fromStdString(file->string());
            if (auto file = WorkspaceIcons::forPath(path.toStdString(), theme))
                return QString::fromStdString(file->string());
            return std::nullopt;
        },
        .iconNamed = [theme](const QString& icon) -> Icon {
            if (auto file = WorkspaceIcons::named(icon, theme)) return QString::fromStdString(file->string());
            return std::nullopt;
        },
        .search = [applicationFolders](
                      const QString& name) { return searchEntries(name, DesktopEntries(applicationFolders)); },
        .home = home,
        .applicationPlaces = applicationPlaces(home, home + QStringLiteral("/.local/share")),
    };
}

std::vector<std::pair<QString, QString>> applicationPlaces(const QString& home, const QString& dataHome)
{
    return {
        {QStringLiteral("/var/lib/flatpak/app/"), QStringLiteral("/current/active")},
        {dataHome + QStringLiteral("/flatpak/app/"), QStringLiteral("/current/active")},
        {home + QStringLiteral("/Applications/"), QStringLiteral(".AppImage")},
        {home + QStringLiteral("/.local/bin/"), QStringLiteral(".AppImage")},
    };
}

Environment systemEnvironment()
{
    Environment environment = environmentOver(SystemRoots{}, DesktopEntries::applicationFoldersOfThisSession(),
                                              IconTheme::pinned(), QDir::homePath());
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // environmentOver() assumes ~/.local/share, but the XDG data folder may be elsewhere, so the
    // places are rebuilt from the real one. An empty location keeps the assumed places.
    if (!dataHome.isEmpty()) environment.applicationPlaces = applicationPlaces(environment.home, dataHome);
    return environment;
}

Icon icon(const QString& path)
{
    State& s = state();
    if (const auto it = s.byPath.find(path); it != s.byPath.end()) return it->second;
    // The desktop's icon is asked for only when the path exists; both kinds of miss are stored as
    // an empty answer.
    Icon answer = s.environment.exists(path) ? s.environment.iconOfPath(path) : std::nullopt;
    s.byPath.emplace(path, answer);
    return answer;
}

void resolve(const QString& name, QObject* context, std::function<void(const Icon&)> done)
{
    State& s = state();
    // The cache key keeps its letter case, although running applications are matched without it:
    // "Xterm" and "xterm" are two entries.
    if (const auto it = s.byName.find(name); it != s.byName.end()) {
        done(it->second);
        return;
    }
    if (Icon quick = quickResolve(name, s.environment)) {
        s.byName[name] = quick;
        done(quick);
        return;
    }
    if (!mayBeSearched(name)) {
        s.byName[name] = std::nullopt;
        done(std::nullopt);
        return;
    }
    // The name enters the cache only when the search has ended, so a second request for it before
    // then starts a search of its own.
    ++s.searches;
    const int generation = s.generation;
    QPointer<QObject> receiver(context);
    QThreadPool::globalInstance()->start([name, generation, receiver, done = std::move(done),
                                          search = s.environment.search, exists = s.environment.exists]() mutable {
        const std::optional<QString> path = firstResult(search(name), exists);
        // Posted to the application object and not to the requester, so the answer is still cached
        // when the requester is gone. A null context counts as gone here: done is then not called
        // after a search.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [name, generation, receiver, done = std::move(done), path] {
                State& s = state();
                if (generation != s.generation) return;
                Icon answer = path ? s.environment.iconOfPath(*path) : std::nullopt;
                // Cached before done runs, so a callback that resolves the same name again is
                // answered from the cache.
                s.byName[name] = answer;
                if (receiver) done(answer);
            },
            Qt::QueuedConnection);
    });
}

bool mayBeSearched(const QString& name)
{
    if (name.isEmpty()) return false;
    // Works on whole code points, so a character stored as a surrogate pair is classified once and
    // not as two halves.
    for (const char32_t c : name.toUcs4()) {
        if (c == U'\'' || c == U'"' || c == U'\\' || QChar::category(c) == QChar::Other_Control) return false;
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    // Each boundary after the start closes one grapheme, so an "e" with a combining accent counts
    // once. 128 graphemes pass; the 129th stops the walk.
    while (graphemes.toNextBoundary() != -1)
        if (++count > 128) return false;
    return true;
}

std::optional<QString> firstResult(const QStringList& results, const std::function<bool(const QString&)>& exists)
{
    for (const QString& line : results) {
        if (line.isEmpty()) continue;
        if (exists(line)) return line;
        // Only blank lines are skipped: with "", "/a", "/b" and no file at "/a", the answer is
        // nothing even if "/b" exists.
        return std::nullopt;
    }
    return std::nullopt;
}

QStringList searchEntries(const QString& name, const DesktopEntries& entries)
{
    QStringList paths;
    for (const DesktopEntry& entry : entries.all()) {
        QString id = entry.fileId;
        // Eight is the length of ".desktop": "xterm.desktop" becomes "xterm", while an id without
        // the suffix loses nothing.
        id.chop(id.endsWith(QLatin1String(".desktop")) ? 8 : 0);
        if (id == name || entry.name == name) paths << QString::fromStdString(entry.file.string());
    }
    return paths;
}

namespace Testing {
void reset(Environment environment)
{
    State& s = state();
    s.environment = std::move(environment);
    s.byName.clear();
    s.byPath.clear();
    // Without this step, a search begun under the former environment could write its answer into
    // the emptied cache.
    ++s.generation;
    s.searches = 0;
}
// Counts since the last reset; names settled by the cache, the quick checks or the search guard
// are not included.
int searchesStarted() { return state().searches; }
}  // namespace Testing
}  // namespace AppIconResolver
