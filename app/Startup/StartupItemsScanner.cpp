/*
 * Lists the user's own systemd units as startup items and switches, starts, stops or removes them.
 * Reading goes from StartupUnits through a filter on the own unit folders to itemOf, and agents
 * narrows that list to one application. Each gesture is a sequence of manager calls that stops at
 * the first one not done, logs the reason and answers false. Places carries what they share: the
 * folders that count as the user's own and the manager to talk to, which may be absent.
 */
#include "Startup/StartupItemsScanner.h"

#include "OrvanelLog.h"
#include "Startup/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupGestures.h"
#include "Startup/StartupUnits.h"
#include "Trash/FreedesktopTrash.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

// Both texts must already be in lower case. The dot stops a longer name from matching:
// "com.example.app.helper" belongs to "com.example.app", "com.example.apple" does not.
bool matchesIdentifier(const QString& lowerName, const QString& lowerBundleID)
{
    return lowerName == lowerBundleID || lowerName.startsWith(lowerBundleID + u'.');
}

// An unset, empty or relative value gives the fallback; only one beginning with "/" is used.
QString xdgFolder(const char* variable, const QString& fallback)
{
    const char* value = std::getenv(variable);
    return value && *value == '/' ? QString::fromLocal8Bit(value) : fallback;
}

void logFailure(const QString& what, const QString& label, const SystemdManager::Outcome& outcome)
{
    OrvanelLog::console("[Orvanel][Startup] " + what.toStdString() + " " + label.toStdString() + ": " +
                        outcome.reason.toStdString());
}

// Runs the steps in order until one is not done; true when all were.
bool allDone(const QString& what, const QString& label,
             std::initializer_list<std::function<SystemdManager::Outcome()>> steps)
{
    // The steps are functions so that a later one does not run, or even ask the manager anything,
    // once an earlier one has failed. What the earlier steps did is not rolled back.
    for (const auto& step : steps) {
        const SystemdManager::Outcome outcome = step();
        if (!outcome.done()) {
            logFailure(what, label, outcome);
            return false;
        }
    }
    return true;
}

// Whether the manager now has the unit enabled (or not): what it did, not what it was asked. A unit enabled through
// the machine's own links stays enabled whatever this user does.
SystemdManager::Outcome stateIs(SystemdManager& manager, const QString& label, bool enabled)
{
    const std::optional<QString> state = manager.unitFileState(label);
    if (!state) return {SystemdManager::Outcome::Kind::noAnswer, u"état de l’unité illisible"_s};
    // The prefixes also take in "enabled-runtime" and "linked-runtime". Every other state counts
    // as not enabled, so asking to enable a unit that stays "static" ends as refused.
    const bool isEnabled = state->startsWith(u"enabled"_s) || state->startsWith(u"linked"_s);
    if (isEnabled == enabled) return {};
    return {SystemdManager::Outcome::Kind::refused, u"l’unité est restée "_s + *state};
}

// The pointer is borrowed from `places` and lives as long as it does. Null has already been
// logged, so callers only have to answer false.
SystemdManager* managerOf(const StartupItemsScanner::Places& places, const QString& what, const QString& label)
{
    if (!places.userManager)
        logFailure(what, label, {SystemdManager::Outcome::Kind::noAnswer, u"aucun gestionnaire systemd"_s});
    return places.userManager.get();
}

// The links in the own folders that enable `label` or give it another name, found before its file goes.
std::vector<fs::path> enablingLinks(const QString& label, const fs::path& unitFile,
                                    const StartupItemsScanner::Places& places)
{
    std::error_code ec;
    // Resolving works only while the file exists, which is why remove calls this before moving it.
    // When it fails, other names of the unit are not looked for, but links in the dependency
    // folders still are.
    const fs::path target = fs::canonical(unitFile, ec);
    const bool knowsTarget = !ec;
    std::vector<fs::path> links;
    for (const fs::path& folder : places.ownUnitFolders) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path entry = it->path();
            const std::string name = entry.filename().string();
            std::error_code entryError;
            if ((name.ends_with(".wants") || name.ends_with(".requires") || name.ends_with(".upholds")) &&
                fs::is_directory(entry, entryError)) {
                const fs::path link = entry / label.toStdString();
                // is_symlink does not follow the link, so one whose target is gone is found too.
                if (fs::is_symlink(link, entryError)) links.push_back(link);
            } else if (knowsTarget && entry != unitFile && fs::is_symlink(entry, entryError) &&
                       fs::canonical(entry, entryError) == target && !entryError) {
                // Another name for the unit: a link beside it that resolves to the same file. The
                // unit file itself is excluded, since it may be a link as well and remove moves it
                // separately.
                links.push_back(entry);
            }
        }
        ec.clear();
    }
    return links;
}

}  // namespace

namespace StartupItemsScanner {

Places Places::system()
{
    const QString home = QDir::homePath();
    const QString config = xdgFolder("XDG_CONFIG_HOME", home + u"/.config"_s);
    const QString data = xdgFolder("XDG_DATA_HOME", home + u"/.local/share"_s);
    // ownUnitFolders settles what the gestures may treat as the user's own: userAgents and remove
    // filter by it, and enablingLinks searches nowhere else.
    return Places{
        .home = home,
        .userUnits = UnitScope::forUser(),
        .ownUnitFolders = {(config + u"/systemd/user"_s).toStdString(), (data + u"/systemd/user"_s).toStdString()},
        .userManager = DBusSystemdManager::user(),
        .machineUnits = UnitScope::forMachine(),
        .machineManager = DBusSystemdManager::machine()};
}

bool isOwnUnitFile(const QString& file, const Places& places)
{
    const fs::path parent = fs::path(file.toStdString()).parent_path();
    // Only a file directly in one of the folders counts: one in "default.target.wants" below it
    // has another parent. The comparison is on normalised text, so links are not followed and the
    // file need not exist.
    return std::any_of(places.ownUnitFolders.begin(), places.ownUnitFolders.end(),
                       [&](const fs::path& folder) { return folder.lexically_normal() == parent.lexically_normal(); });
}

StartupItem itemOf(const StartupUnits::Unit& unit)
{
    const QString stem = StartupUnits::stem(unit.name);
    // The label keeps the unit's full name with its type, because the manager is called with it;
    // only the lookup uses the stem. `disabled` is always the opposite of `runAtLoad`.
    StartupItem item{.label = unit.name,
                     .plistPath = unit.file,
                     .programPath = unit.facts.program ? std::optional(unit.facts.program->path) : std::nullopt,
                     .runAtLoad = unit.starts(),
                     .disabled = !unit.starts()};
    // The page's own words name it; what its file says of it, in whatever language, is a detail of the summary.
    if (const auto known = LaunchAgentKnowledgeBase::lookup(stem)) {
        item.humanName = known->humanName;
        item.summary = known->summary;
    } else {
        item.humanName = StartupUnits::frenchName(unit.name);
    }
    return item;
}

std::vector<StartupItem> userAgents(const Places& places)
{
    std::vector<StartupItem> items;
    for (const StartupUnits::Unit& unit : StartupUnits::read(places.userManager.get(), places.userUnits).units)
        if (isOwnUnitFile(unit.file, places)) items.push_back(itemOf(unit));
    // French collation puts accented letters with their base letter, so "Écran" comes before
    // "Finder", which a comparison by code would not do. Names that compare equal keep the order
    // in which they were read.
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&](const StartupItem& a, const StartupItem& b) {
        return collator.compare(a.humanName, b.humanName) < 0;
    });
    return items;
}

std::vector<StartupItem> agents(const QString& bundleID, const QString& appPath, const Places& places)
{
    // Without a real identifier nothing can be matched, so the dash shown for a missing one is
    // treated like an empty one.
    if (bundleID.isEmpty() || bundleID == u"—"_s) return {};
    const QString lowerID = bundleID.toLower();
    const QString appPrefix = appPath.endsWith(u'/') ? appPath : appPath + u'/';
    std::vector<StartupItem> found;
    for (StartupItem& item : userAgents(places)) {
        // The ending slash keeps "/opt/foo" from claiming "/opt/foobar/run". An empty appPath must
        // be ruled out first, because its prefix would be "/" and would match every absolute path.
        const bool inApp = item.programPath && !appPath.isEmpty() &&
                           (*item.programPath == appPath || item.programPath->startsWith(appPrefix));
        // The file may be named differently from the label, so both are compared with the
        // identifier.
        const QString fileStem = StartupUnits::stem(item.plistPath.section(u'/', -1));
        if (inApp || matchesIdentifier(StartupUnits::stem(item.label).toLower(), lowerID) ||
            matchesIdentifier(fileStem.toLower(), lowerID))
            found.push_back(std::move(item));
    }
    return found;
}

// The order matters: the links are made, the manager rereads its files, the resulting state is
// checked, and only then is the unit started. If the start fails the unit stays enabled and the
// answer is still false. The path is not used; the manager finds the unit by name.
bool enable(const QString& label, const QString& /*plistPath*/, const Places& places)
{
    SystemdManager* manager = managerOf(places, u"enable"_s, label);
    return manager &&
           allDone(u"enable"_s, label,
                   {[&] { return manager->enableUnitFiles({label}); }, [&] { return manager->reload(); },
                    [&] { return stateIs(*manager, label, true); }, [&] { return manager->startUnit(label); }});
}

// The state is checked before the stop, so a unit that remains enabled through the machine's links
// is reported as a failure and left running.
bool disable(const QString& label, const Places& places)
{
    SystemdManager* manager = managerOf(places, u"disable"_s, label);
    return manager &&
           allDone(u"disable"_s, label,
                   {[&] { return manager->disableUnitFiles({label}); }, [&] { return manager->reload(); },
                    [&] { return stateIs(*manager, label, false); }, [&] { return manager->stopUnit(label); }});
}

// Ends only the current run: the enabling links stay, so an enabled unit can start again later.
bool unload(const QString& label, const Places& places)
{
    SystemdManager* manager = managerOf(places, u"stop"_s, label);
    return manager && allDone(u"stop"_s, label, {[&] { return manager->stopUnit(label); }});
}

// Reloads first so that the manager starts the unit from its file as it is now, and changes no
// enabling link.
bool load(const QString& label, const Places& places)
{
    SystemdManager* manager = managerOf(places, u"start"_s, label);
    return manager &&
           allDone(u"start"_s, label, {[&] { return manager->reload(); }, [&] { return manager->startUnit(label); }});
}

// Moves the unit file and its enabling links to the trash, then has the manager reread its files.
// It does not stop a running unit; that is unload's work.
bool remove(const QString& label, const QString& plistPath, const FreedesktopTrash& trash, const Places& places)
{
    // The label must equal the last part of the path, so it holds no slash and enablingLinks
    // cannot be led out of a folder by it. "/../" is refused separately because isOwnUnitFile
    // normalises the parent: "user/x/../a.service" would otherwise count as directly in "user".
    if (!StartupScanner::isSafeLabel(label) || plistPath.section(u'/', -1) != label ||
        !isOwnUnitFile(plistPath, places) || plistPath.contains(u"/../"_s) || plistPath.contains(u"//"_s))
        return false;
    const fs::path unitFile = plistPath.toStdString();
    const std::vector<fs::path> links = enablingLinks(label, unitFile, places);
    // The file goes first: if it cannot be moved, its links are left alone and the unit stays as
    // it was.
    if (!trash.moveToTrash(unitFile)) {
        OrvanelLog::console("[Orvanel][Startup] remove " + label.toStdString() + ": " + unitFile.string() +
                            " n’a pas pu aller à la corbeille");
        return false;
    }
    // From here the file is gone, so a link that cannot be moved makes the answer false but does
    // not keep the others or the reload from being tried.
    bool done = true;
    for (const fs::path& link : links) {
        if (trash.moveToTrash(link)) continue;
        OrvanelLog::console("[Orvanel][Startup] remove " + label.toStdString() + ": " + link.string() +
                            " n’a pas pu aller à la corbeille");
        done = false;
    }
    if (!places.userManager) return done;
    const SystemdManager::Outcome reload = places.userManager->reload();
    // Without a manager there is nothing that still holds the unit.
    if (reload.kind == SystemdManager::Outcome::Kind::refused) {
        // Only an outright refusal fails the removal here; a manager that gives no answer leaves
        // the result to the links.
        logFailure(u"remove"_s, label, reload);
        return false;
    }
    return done;
}

}  // namespace StartupItemsScanner
