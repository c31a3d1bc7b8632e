#include "Applications/AppLeftovers.h"

#include "Startup/StartupItemsScanner.h"
#include "Applications/UninstallGuard.h"
#include "Bundles/DesktopApplications.h"
#include "Desktop/DesktopEntry.h"
#include "Files/FileMetadata.h"
#include "Paths/ExactLocalPaths.h"

#include <QDir>
#include <QFile>

#include <QStringList>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

struct FixedPlace {
    AppLeftover::Kind kind;
    const char16_t* folder;  // below the home folder
    const char16_t* suffix;  // after the identifier
    const char16_t* label;
    const char16_t* detail;
};

// This system's counterparts of the places an application keeps its things in: its settings in the XDG config
// folder, its data and its caches in the XDG data and cache folders, its Flatpak sandbox in ~/.var/app. Scripts,
// saved window state and web storage have no separate place here and are not looked for.
constexpr FixedPlace kFixedPlaces[] = {
    {AppLeftover::Kind::prefs, u".config/", u"", u"Réglages", u"préférences enregistrées"},
    {AppLeftover::Kind::support, u".local/share/", u"", u"Données", u"fichiers de l'app"},
    {AppLeftover::Kind::containers, u".var/app/", u"", u"Bac à sable Flatpak", u"données en bac à sable"},
    {AppLeftover::Kind::caches, u".cache/", u"", u"Caches", u"fichiers temporaires"},
};

// Folders of these names in the XDG folders belong to the desktop or to every application, never to one: an
// application named like one of them keeps nothing there.
bool isSharedName(const QString& name)
{
    static const QStringList shared{u"Trash"_s,    u"applications"_s,   u"icons"_s,         u"fonts"_s,
                                    u"mime"_s,     u"flatpak"_s,        u"autostart"_s,     u"systemd"_s,
                                    u"keyrings"_s, u"menus"_s,          u"dconf"_s,         u"pulse"_s,
                                    u"themes"_s,   u"thumbnails"_s,     u"sounds"_s,        u"fontconfig"_s,
                                    u"gtk-3.0"_s,  u"gtk-4.0"_s,        u"gvfs-metadata"_s, u"desktop-directories"_s,
                                    u"Orvanel"_s,  u"com.orvanel.app"_s};
    return shared.contains(name, Qt::CaseInsensitive);
}

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// An identifier that could name something other than its own entry once joined to a folder is none at all.
bool isUsableIdentifier(const QString& bundleID)
{
    const bool hasControl =
        std::any_of(bundleID.begin(), bundleID.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return !bundleID.isEmpty() && bundleID != u"—"_s && bundleID != u"."_s && bundleID != u".."_s &&
           !bundleID.contains(u'/') && !hasControl;
}

// "group.com.example.app" and "TEAM123456.com.example.app" belong to com.example.app. A suffix of one word
// ("app") would claim every vendor's container ending with it, which an uninstall then moves: a one-word
// identifier matches only its own name.
bool isGroupContainerOf(const QString& name, const QString& bundleID)
{
    if (name == bundleID) return true;
    return bundleID.contains(u'.') && name.endsWith(u'.' + bundleID);
}

// The entry itself, a link included, and which entry it is: a folder is summed, anything else is its own allocated
// size.
struct Measured {
    std::int64_t size = 0;
    FileIdentity identity;
};

std::optional<Measured> measureEntry(const std::filesystem::path& path)
{
    const std::optional<FileMetadata> metadata = readFileMetadata(path);
    if (!metadata) return std::nullopt;  // nothing there, or nothing this user may look at
    return Measured{.size = metadata->isDirectory ? AppLeftovers::folderSum(path) : metadata->allocatedBytes,
                    .identity = metadata->identity};
}

// A leftover file with its size and identity as read now; 0 and none when it cannot be read.
AppLeftover leftoverFile(AppLeftover leftover)
{
    if (const std::optional<FileMetadata> metadata = readFileMetadata(fsPath(leftover.path))) {
        leftover.size = metadata->allocatedBytes;
        leftover.identity = metadata->identity;
    }
    return leftover;
}

// The user's menu entries that start `program` (their Exec names it, or TryExec does), and the icons they name
// in the user's own icon folders: what an AppImage's integration wrote, which outlives the AppImage otherwise.
std::vector<AppLeftover> menuEntriesOf(const QString& home, const QString& program)
{
    std::vector<AppLeftover> found;
    if (program.isEmpty() || !program.startsWith(u'/')) return found;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::weakly_canonical(fsPath(program), ec);
    const std::filesystem::path applications = fsPath(home + u"/.local/share/applications"_s);
    const std::filesystem::path icons = fsPath(home + u"/.local/share/icons"_s);
    const auto startsTarget = [&](const std::optional<QString>& command) {
        if (!command) return false;
        const std::optional<std::string> first = DesktopApplications::execProgram(command->toStdString());
        if (!first || first->empty() || first->front() != '/') return false;
        std::error_code error;
        return std::filesystem::weakly_canonical(*first, error) == target && !error;
    };
    std::vector<std::pair<std::filesystem::path, QString>> matching;  // entry file, icon name
    std::set<QString> otherIcons;
    for (std::filesystem::directory_iterator it(applications, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".desktop" || !it->is_regular_file(ec)) continue;
        const std::optional<DesktopEntryFile> entry = DesktopEntryFile::read(it->path());
        if (!entry) continue;
        const QString icon = entry->string("Icon").value_or(QString());
        if (startsTarget(entry->string("Exec")) || startsTarget(entry->string("TryExec")))
            matching.push_back({it->path(), icon});
        else
            otherIcons.insert(icon);
    }
    for (const auto& [file, icon] : matching) {
        // A leftover is carried as text to its removal: a name that is not UTF-8 would come back as another file's.
        const std::optional<QString> exact = ExactLocalPaths::text(file);
        if (!exact) continue;
        const QString path = *exact;
        found.push_back(leftoverFile(AppLeftover{.kind = AppLeftover::Kind::menuEntry,
                                                 .path = path,
                                                 .label = u"Entrée du menu"_s,
                                                 .detail = u"ne sera plus proposée parmi les applications"_s}));
        // A theme name only, and one no other entry of the user shows.
        if (icon.isEmpty() || icon.contains(u'/') || icon.startsWith(u'.') || otherIcons.contains(icon)) continue;
        std::error_code walkError;
        for (std::filesystem::recursive_directory_iterator walk(icons, walkError), stop; !walkError && walk != stop;
             walk.increment(walkError)) {
            if (!walk->is_regular_file(walkError)) continue;
            const QString name = QFile::decodeName(walk->path().filename().c_str());
            if (name.section(u'.', 0, -2) != icon) continue;
            const std::optional<QString> exactIcon = ExactLocalPaths::text(walk->path());
            if (!exactIcon) continue;
            const QString iconPath = *exactIcon;
            found.push_back(leftoverFile(AppLeftover{.kind = AppLeftover::Kind::menuEntry,
                                                     .path = iconPath,
                                                     .label = u"Icône du menu"_s,
                                                     .detail = u"l’image de son entrée"_s}));
        }
    }
    return found;
}
}  // namespace

namespace AppLeftovers {

Sources Sources::forUser()
{
    const QString home = QDir::homePath();
    return Sources{
        .home = home,
        .agents = [](const QString& bundleID,
                     const QString& appPath) { return StartupItemsScanner::agents(bundleID, appPath); },
        .ownProgram =
            [home](const QString& entryPath) {
                return ownEntryProgram(
                    entryPath, home,
                    [](const std::filesystem::path& path) { return PackageIndex::system().owner(path).kind; },
                    DesktopApplicationPlaces::ofThisSession());
            }};
}

namespace {

// The program an own entry starts, as written and resolved, when the entry is the user's (isUsersOwnEntry).
std::optional<std::pair<std::filesystem::path, std::filesystem::path>>
ownProgramOf(const QString& entryPath, const QString& home, const OwnerOf& ownerOf,
             const DesktopApplicationPlaces& places)
{
    namespace fs = std::filesystem;
    if (UninstallGuard::removalOf(entryPath, {}, home) != UninstallGuard::Removal::ownEntry || !ownerOf)
        return std::nullopt;
    const fs::path entry = fsPath(entryPath);
    if (ownerOf(entry) != FileOwner::Kind::unowned) return std::nullopt;
    const std::optional<fs::path> program = DesktopApplications::programOf(entry, places);
    if (!program || !ExactLocalPaths::carriedExactly(*program)) return std::nullopt;
    std::error_code ec;
    const fs::path resolved = fs::canonical(*program, ec);
    if (ec || !fs::is_regular_file(resolved, ec)) return std::nullopt;
    if (!UninstallGuard::mayTakeProgram(QFile::decodeName(program->c_str()), QFile::decodeName(resolved.c_str()), home))
        return std::nullopt;
    if (ownerOf(*program) != FileOwner::Kind::unowned) return std::nullopt;
    return std::pair{*program, resolved};
}

}  // namespace

bool isUsersOwnEntry(const QString& entryPath, const QString& home, const OwnerOf& ownerOf,
                     const DesktopApplicationPlaces& places)
{
    return ownProgramOf(entryPath, home, ownerOf, places).has_value();
}

std::optional<QString> ownEntryProgram(const QString& entryPath, const QString& home, const OwnerOf& ownerOf,
                                       const DesktopApplicationPlaces& places)
{
    namespace fs = std::filesystem;
    const auto found = ownProgramOf(entryPath, home, ownerOf, places);
    if (!found) return std::nullopt;
    const auto& [program, resolved] = *found;
    const fs::path entry = fsPath(entryPath);
    // A menu holds a few hundred entries; a folder of many more is no menu, and the program stays.
    constexpr int kEntriesAtMost = 20'000;
    int seen = 0;
    for (const fs::path& data : places.dataFolders) {
        std::error_code walk;
        for (fs::recursive_directory_iterator
                 it(data / "applications", fs::directory_options::skip_permission_denied, walk),
             end;
             !walk && it != end; it.increment(walk)) {
            if (++seen > kEntriesAtMost) return std::nullopt;
            const fs::path& other = it->path();
            std::error_code same;
            if (other.extension() != ".desktop" || fs::equivalent(other, entry, same)) continue;
            std::error_code kind;
            if (!fs::is_regular_file(other, kind)) continue;
            const std::optional<fs::path> starts = DesktopApplications::programOf(other, places);
            if (starts && fs::equivalent(*starts, resolved, same)) return std::nullopt;
        }
    }
    return QFile::decodeName(program.c_str());
}

std::vector<AppLeftover> scan(const QString& bundleID, const QString& appPath, const Sources& sources,
                              const QString& name)
{
    if (!isUsableIdentifier(bundleID) || isSharedName(bundleID)) return {};
    std::vector<AppLeftover> found;

    // The identifier first, then the application's name where applications commonly name their folders after
    // it ("~/.config/Signal"); the Flatpak sandbox is named by the identifier alone.
    QStringList names{bundleID};
    if (name != bundleID && isUsableIdentifier(name) && !isSharedName(name)) names.append(name);
    for (const FixedPlace& place : kFixedPlaces) {
        for (const QString& folderName : names) {
            if (place.kind == AppLeftover::Kind::containers && folderName != bundleID) continue;
            const QString path =
                sources.home + u'/' + QString::fromUtf16(place.folder) + folderName + QString::fromUtf16(place.suffix);
            const std::optional<Measured> measured = measureEntry(fsPath(path));
            if (!measured) continue;
            found.push_back(AppLeftover{.kind = place.kind,
                                        .path = path,
                                        .label = QString::fromUtf16(place.label),
                                        .detail = QString::fromUtf16(place.detail),
                                        .size = measured->size,
                                        .identity = measured->identity});
        }
    }

    // Shared sandboxes named after the identifier ("group.com.example.app"), the sandbox itself excepted.
    const QString groups = sources.home + u"/.var/app"_s;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(fsPath(groups), ec), end; !ec && it != end; it.increment(ec)) {
        const QString entryName = QFile::decodeName(it->path().filename().c_str());
        if (entryName == bundleID || !isGroupContainerOf(entryName, bundleID)) continue;
        if (!ExactLocalPaths::carriedExactly(it->path())) continue;
        const QString path = groups + u'/' + entryName;
        const std::optional<FileMetadata> metadata = readFileMetadata(it->path());
        found.push_back(AppLeftover{.kind = AppLeftover::Kind::groupContainer,
                                    .path = path,
                                    .label = u"Conteneur partagé"_s,
                                    .detail = u"données partagées de l'app"_s,
                                    .size = folderSum(it->path()),
                                    .identity = metadata ? std::optional(metadata->identity) : std::nullopt});
    }

    const std::vector<AppLeftover> entries = menuEntriesOf(sources.home, appPath);
    found.insert(found.end(), entries.begin(), entries.end());

    if (sources.ownProgram)
        if (const std::optional<QString> program = sources.ownProgram(appPath))
            found.push_back(
                leftoverFile(AppLeftover{.kind = AppLeftover::Kind::menuEntry,
                                         .path = *program,
                                         .label = u"Programme de l’entrée"_s,
                                         .detail = u"dans le dossier personnel, aucune autre entrée ne le lance"_s}));

    if (sources.agents) {
        for (const StartupItem& agent : sources.agents(bundleID, appPath)) {
            found.push_back(leftoverFile(AppLeftover{.kind = AppLeftover::Kind::launchAgent,
                                                     .path = agent.plistPath,
                                                     .label = u"Service au démarrage"_s,
                                                     .detail = u"ne se relancera plus"_s}));
        }
    }
    return found;
}

std::int64_t folderSum(const std::filesystem::path& folder)
{
    std::int64_t total = 0;
    FolderSizeReader reader;
    std::vector<std::string> pending{folder.string()};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        // A folder's own blocks are part of what it takes on disk, as du counts them; a folder that cannot be
        // listed still takes them.
        const std::optional<FileMetadata> own = readFileMetadata(current);
        if (!own || !own->isDirectory) continue;
        total += own->allocatedBytes;
        if (!reader.read(current.c_str())) continue;
        for (const FolderSizeEntry& entry : reader.entries()) {
            const std::string_view name = reader.nameOf(entry);
            if (isHiddenName(name) || !entry.isDescribed) continue;
            if (entry.isDirectory)
                pending.push_back(current + '/' + std::string(name));
            else
                total += entry.allocatedBytes;
        }
    }
    return total;
}

}  // namespace AppLeftovers
