#include "Applications/AppLeftovers.h"

#include "Applications/StartupItemsScanner.h"
#include "Files/FileMetadata.h"

#include <QDir>
#include <QFile>

#include <optional>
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

constexpr FixedPlace kFixedPlaces[] = {
    {AppLeftover::Kind::prefs, u"Library/Preferences/", u".plist", u"Réglages", u"préférences enregistrées"},
    {AppLeftover::Kind::support, u"Library/Application Support/", u"", u"Données de support", u"fichiers de l'app"},
    {AppLeftover::Kind::containers, u"Library/Containers/", u"", u"Conteneur", u"données en bac à sable"},
    {AppLeftover::Kind::caches, u"Library/Caches/", u"", u"Caches", u"fichiers temporaires"},
    {AppLeftover::Kind::scripts, u"Library/Application Scripts/", u"", u"Scripts", u"scripts de l'app"},
    {AppLeftover::Kind::savedState, u"Library/Saved Application State/", u".savedState", u"État sauvegardé",
     u"fenêtres rouvertes au lancement"},
    {AppLeftover::Kind::httpStorage, u"Library/HTTPStorages/", u"", u"Stockage web", u"cookies et caches réseau"},
};

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// An identifier that could name something other than its own entry once joined to a folder is none at all.
bool isUsableIdentifier(const QString& bundleID)
{
    return !bundleID.isEmpty() && bundleID != u"—"_s && bundleID != u"."_s && bundleID != u".."_s &&
           !bundleID.contains(u'/');
}

// "group.com.example.app" and "TEAM123456.com.example.app" belong to com.example.app. A suffix of one word
// ("app") would claim every vendor's container ending with it, which an uninstall then moves: a one-word
// identifier matches only its own name.
bool isGroupContainerOf(const QString& name, const QString& bundleID)
{
    if (name == bundleID) return true;
    return bundleID.contains(u'.') && name.endsWith(u'.' + bundleID);
}

// The entry itself, a link included: a folder is summed, anything else is its own allocated size.
std::optional<std::int64_t> measureEntry(const std::filesystem::path& path)
{
    const std::optional<FileMetadata> metadata = readFileMetadata(path);
    if (!metadata) return std::nullopt;  // nothing there, or nothing this user may look at
    if (metadata->isDirectory) return AppLeftovers::folderSum(path);
    return metadata->allocatedBytes;
}

std::int64_t fileSize(const QString& path)
{
    const std::optional<FileMetadata> metadata = readFileMetadata(fsPath(path));
    return metadata ? metadata->allocatedBytes : 0;
}

}  // namespace

namespace AppLeftovers {

Sources Sources::forUser()
{
    return Sources{.home = QDir::homePath(), .agents = [](const QString& bundleID, const QString& appPath) {
                       return StartupItemsScanner::agents(bundleID, appPath);
                   }};
}

std::vector<AppLeftover> scan(const QString& bundleID, const QString& appPath, const Sources& sources)
{
    if (!isUsableIdentifier(bundleID)) return {};
    std::vector<AppLeftover> found;

    for (const FixedPlace& place : kFixedPlaces) {
        const QString path =
            sources.home + u'/' + QString::fromUtf16(place.folder) + bundleID + QString::fromUtf16(place.suffix);
        const std::optional<std::int64_t> size = measureEntry(fsPath(path));
        if (!size) continue;
        found.push_back(AppLeftover{.kind = place.kind,
                                    .path = path,
                                    .label = QString::fromUtf16(place.label),
                                    .detail = QString::fromUtf16(place.detail),
                                    .size = *size});
    }

    const QString groups = sources.home + u"/Library/Group Containers"_s;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(fsPath(groups), ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = QFile::decodeName(it->path().filename().c_str());
        if (!isGroupContainerOf(name, bundleID)) continue;
        const QString path = groups + u'/' + name;
        found.push_back(AppLeftover{.kind = AppLeftover::Kind::groupContainer,
                                    .path = path,
                                    .label = u"Conteneur partagé"_s,
                                    .detail = u"données partagées de l'app"_s,
                                    .size = folderSum(it->path())});
    }

    if (sources.agents) {
        for (const StartupItem& agent : sources.agents(bundleID, appPath)) {
            found.push_back(AppLeftover{.kind = AppLeftover::Kind::launchAgent,
                                        .path = agent.plistPath,
                                        .label = u"Service au démarrage"_s,
                                        .detail = u"ne se relancera plus"_s,
                                        .size = fileSize(agent.plistPath)});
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
