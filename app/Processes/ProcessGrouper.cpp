/*
 * Sorts one reading of the process list into groups, first by running application and then by
 * name. A process goes to the application found under its own pid or its parent's, and otherwise
 * to a group keyed by script or process name, product instance and account. The two kinds grow in
 * separate vectors during a single pass, each with an index from key to position, and are joined
 * at the end. The overload without a user looks up the current uid and hands over to the full one.
 * Titles of both kinds pass through the same name cleaner.
 */
#include "ProcessGrouper.h"

#include <QHash>

#include <unordered_map>

namespace ProcessGrouper {

// Scans left to right and copies the text before, inside and after each complete wrapper. For `A
// Optional("B") C` the opening is at 2 and the closing at 13, so "A " and "B" are appended, the
// scan resumes at 15 and the tail " C" completes "A B C".
QString cleanedDisplayName(const QString& name)
{
    static const QString opening = QStringLiteral("Optional(\"");
    static const QString closing = QStringLiteral("\")");
    if (!name.contains(opening)) return name;
    QString cleaned;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = name.indexOf(opening, from);
        // The search starts behind the opening, so a `")` earlier in the name is never paired with
        // it. A missing opening also yields -1 here, which lets one test end the loop for both
        // cases.
        const qsizetype close = open < 0 ? -1 : name.indexOf(closing, open + opening.size());
        if (close < 0) break;
        cleaned += name.mid(from, open - from);
        cleaned += name.mid(open + opening.size(), close - open - opening.size());
        from = close + closing.size();
    }
    // Carries over what follows the last complete wrapper, including an opening that was never
    // closed.
    return cleaned + name.mid(from);
}

std::vector<ProcessGroup> group(const std::vector<SystemProcess>& processes,
                                const std::vector<RunningApplication>& runningApps)
{
    return group(processes, runningApps, SystemProcessRule::thisSystem().userUid);
}

std::vector<ProcessGroup> group(const std::vector<SystemProcess>& processes,
                                const std::vector<RunningApplication>& runningApps, std::uint32_t user)
{
    // Holds pointers into `runningApps`, so that vector must stay unchanged until the loop below
    // is done. The pid test also keeps a parent pid of 0 from matching an application.
    std::unordered_map<std::int32_t, const RunningApplication*> byPid;
    for (const RunningApplication& app : runningApps)
        if (app.processIdentifier > 0 && app.bundleIdentifier) byPid.insert_or_assign(app.processIdentifier, &app);

    // Groups are found again by position, not by pointer, because push_back may move the elements.
    std::vector<ProcessGroup> applicationGroups;
    QHash<QString, std::size_t> applicationIndex;  // bundle identifier -> position
    std::vector<ProcessGroup> nameGroups;
    std::unordered_map<std::string, std::size_t> nameIndex;  // exact process or script name -> position

    for (const SystemProcess& process : processes) {
        // Another copy of the product's programs never adds up with this one's.
        const ProductInstance instance = process.productInstance();
        const char* other = instance == ProductInstance::otherSession ? "@session"
                            : instance == ProductInstance::otherUser  ? "@user"
                                                                      : "";
        auto claimer = byPid.find(process.pid);
        // The process's own pid has priority, and only one level of parents is tried. With an
        // application at pid 100, a process 101 whose parent is 100 joins it, but a process 102
        // whose parent is 101 does not, unless 101 is itself a listed application.
        if (claimer == byPid.end()) claimer = byPid.find(process.parentPID);
        if (claimer != byPid.end()) {
            const RunningApplication& app = *claimer->second;
            // The dereference relies on the filter that filled `byPid`. The suffix becomes part of
            // the key, so the same application run by another instance gets its own group.
            const QString bundle = *app.bundleIdentifier + QLatin1String(other);
            auto at = applicationIndex.constFind(bundle);
            if (at == applicationIndex.constEnd()) {
                // The size is read before the push_back below, so it equals the position the new
                // group will take.
                at = applicationIndex.insert(bundle, applicationGroups.size());
                // An absent or empty localized name falls back to the key, instance suffix
                // included.
                const QString name = app.localizedName && !app.localizedName->isEmpty() ? *app.localizedName : bundle;
                applicationGroups.push_back(ProcessGroup{.id = bundle,
                                                         .displayName = cleanedDisplayName(name),
                                                         .bundleURL = app.bundleURL,
                                                         .runningApp = app,
                                                         .children = {}});
            }
            applicationGroups[*at].children.push_back(process);
            continue;
        }
        // A script is its own program, whatever interpreter runs it.
        const std::string& name = process.script.empty() ? process.name : process.script;
        // The product's copies of other accounts are named as such already.
        const std::string account = process.ownerUID == user || instance == ProductInstance::otherUser
                                        ? std::string()
                                        : "@uid" + std::to_string(process.ownerUID);
        // The zero characters keep the parts of the key apart: a process of the user named
        // "a@uid5" and a process "a" of uid 5 get different keys. The size is stored only when the
        // key is new, and then it is the position of the group pushed next.
        auto [at, isNew] = nameIndex.try_emplace(name + '\0' + other + '\0' + account, nameGroups.size());
        if (isNew) {
            const QString shown = QString::fromStdString(name);
            nameGroups.push_back(ProcessGroup{.id = QStringLiteral("orphan_") + shown + QLatin1String(other) +
                                                    QString::fromStdString(account),
                                              .displayName = cleanedDisplayName(shown),
                                              .children = {}});
        }
        nameGroups[at->second].children.push_back(process);
    }

    std::vector<ProcessGroup> groups = std::move(applicationGroups);
    // Moves the groups instead of copying their child lists. Order within both parts is kept, and
    // `nameGroups` must not be read afterwards.
    groups.insert(groups.end(), std::make_move_iterator(nameGroups.begin()), std::make_move_iterator(nameGroups.end()));
    return groups;
}

}  // namespace ProcessGrouper
