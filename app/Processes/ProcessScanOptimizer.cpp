/*
 * Picks the process groups that could be closed to free memory, gives each a French reason, and
 * checks later that the processes are still the same ones. scan() indexes the reading in
 * Surroundings, drops groups that are protected, in front, declared normal or held, and then tries
 * the categories orphan, leftover, dormant and updater in that order. holdOn() and mayBeOffered()
 * apply the same hold rules to a single group. reidentify() compares a group with a newer reading
 * and yields the exact targets, or reports that they vanished or changed.
 */
#include "ProcessScanOptimizer.h"

#include "AI/AICommandResolver.h"
#include "System/PlatformFacts.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// A process that vanished is already gone, which is what closing it was meant to achieve, so it is
// left out here.
std::vector<CloseReport::Failed> CloseReport::hardFailures() const
{
    std::vector<Failed> hard;
    for (const Failed& failure : failed)
        if (failure.reason != CloseFailureReason::vanished) hard.push_back(failure);
    return hard;
}

namespace ProcessScanOptimizer {

namespace {
// Words too common to tie a process to one program: without this list a shared "helper" or
// "python" would make unrelated names look related in sharesLiveRoot(). The three-letter "com" and
// "org" already fail the length test in nameRoots().
constexpr std::array<std::u16string_view, 20> kNameRootStopWords{
    u"helper",  u"update",     u"updater", u"agent",   u"com",    u"org",      u"apple",
    u"handler", u"service",    u"daemon",  u"process", u"plugin", u"renderer", u"framework",
    u"support", u"background", u"node",    u"python",  u"java",   u"ruby"};
// A name that starts with one of these yields no vendor, so vendorIsForeground() answers false for
// it.
constexpr std::array<std::u16string_view, 6> kGenericVendorTokens{u"helper", u"update", u"updater",
                                                                  u"agent",  u"com",    u"org"};

const QString kOrphanReason = u"Orphelin — le programme qui l'avait lancé est fermé. Il tourne dans le vide."_s;
const QString kLeftoverReason = u"Reliquat — aide d'une app qui n'est plus ouverte. Elle tourne pour rien."_s;
const QString kDormantReason = u"Inactif — n'a rien fait depuis un moment. Il se relancera au besoin."_s;
const QString kDormantForGoodReason =
    u"Inactif — n'a rien fait depuis un moment. Il ne se relancera pas de lui-même."_s;
const QString kUpdaterReason = u"Vérif de mise à jour — tourne en boucle pour une app qui n'est pas ouverte."_s;

template <std::size_t N> bool isOneOf(const QString& word, const std::array<std::u16string_view, N>& words)
{
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view w) { return word == QStringView(w); });
}

// Cutting at the slash is wanted for name roots but not for vendors: "kworker/0:1" gives "kworker"
// and "0:1" with it, and stays whole without it.
QStringList split(const QString& text, bool withSlash)
{
    static const QRegularExpression rootSeparators(u"[ \\-._()\\[\\]/]"_s);
    static const QRegularExpression vendorSeparators(u"[ \\-._()\\[\\]]"_s);
    return text.split(withSlash ? rootSeparators : vendorSeparators, Qt::SkipEmptyParts);
}

// The lower-cased name with everything but letters removed.
QString lettersOnly(const QString& name)
{
    QString letters;
    for (const QChar c : name.toLower())
        if (c.isLetter()) letters += c;
    return letters;
}

std::string lowered(std::string_view text)
{
    std::string lower(text);
    // The unsigned parameter matters: tolower() is undefined for negative values, which a byte of
    // a non-ASCII character can have in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A path without a slash comes back whole. The result points into the caller's text and must not
// outlive it.
std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The process's name and its program's file name, lower-cased: either may tell what it is.
bool isNamed(const SystemProcess& process, bool (*test)(std::string_view))
{
    return test(lowered(process.name)) || (!process.path.empty() && test(lowered(fileNameOf(process.path))));
}

// The reading around the groups, indexed once per scan: who is whose parent, and the line of processes the
// product runs under.
class Surroundings {
public:
    explicit Surroundings(const ScanInputs& in) : m_in(in)
    {
        // try_emplace() keeps the first record of a pid, so the full reading wins over the groups'
        // copies, which only fill in pids it lacks.
        for (const SystemProcess& process : in.processes) m_byPid.try_emplace(process.pid, &process);
        for (const ProcessGroup& group : in.groups)
            for (const SystemProcess& child : group.children) m_byPid.try_emplace(child.pid, &child);
        // Runs after both sources are in m_byPid, so that every known process is linked to its
        // parent. One that names itself as parent is left out, or it would count as its own child.
        for (const auto& [pid, process] : m_byPid)
            if (process->parentPID != pid) m_children[process->parentPID].push_back(pid);
        // Marks each of the product's processes and all their known ancestors, since closing a
        // parent could bring the product down with it. The visitor answers false so that the walk
        // goes on to the top.
        for (const auto& [pid, process] : m_byPid)
            if (process->isThisProducts())
                forEachAncestorOrSelf(*process, [&](const SystemProcess& p) {
                    m_productLine.insert(p.pid);
                    return false;
                });
    }

    // One held child holds the whole group, and the first child with a reason decides which one is
    // reported. The group's pids are collected beforehand because descendants inside the group
    // would be closed with it and do not count against it.
    std::optional<SpareReason> holds(const ProcessGroup& group) const
    {
        PidSet own;
        for (const SystemProcess& child : group.children) own.insert(child.pid);
        for (const SystemProcess& child : group.children)
            if (const std::optional<SpareReason> reason = holds(child, own)) return reason;
        return std::nullopt;
    }

private:
    // The order decides which reason is reported when several apply. The uncertain pids come last,
    // so that a definite reason is preferred to an unknown fact.
    std::optional<SpareReason> holds(const SystemProcess& process, const PidSet& group) const
    {
        using enum SpareReason;
        if (process.ownerUID != m_in.rule.userUid) return otherUser;
        if (m_productLine.contains(process.pid)) return product;
        // Both sessions must be known for this comparison; when either is missing, the pid list on
        // the next line can still decide.
        if (m_in.ownLoginSession && process.loginSession && *process.loginSession != *m_in.ownLoginSession)
            return otherSession;
        if (m_in.otherSessionPIDs.contains(process.pid)) return otherSession;
        // A non-zero ttyNr means that the process has a controlling terminal, so someone may be
        // using it there.
        if (process.ttyNr != 0 || isNamed(process, &PlatformFacts::isShellName)) return terminal;
        if (m_in.windowOwners.contains(process.pid)) return window;
        if (m_in.selectionOwners.contains(process.pid)) return selection;
        if (m_in.playerPIDs.contains(process.pid)) return player;
        if (hasDescendantOutside(process.pid, group)) return descendant;
        // A step of a running script: the shell waits on it or reads from it.
        if (const auto parent = m_byPid.find(process.parentPID); parent != m_byPid.end() && !parent->second->isZombie &&
                                                                 isNamed(*parent->second, &PlatformFacts::isShellName))
            return script;
        // The process itself is excluded, so this test holds what runs somewhere below a terminal
        // emulator, not the emulator for its own name.
        if (forEachAncestorOrSelf(process, [&](const SystemProcess& p) {
                return p.pid != process.pid && isNamed(p, &PlatformFacts::isTerminalEmulatorName);
            }))
            return terminal;
        if (m_in.uncertainPIDs.contains(process.pid)) return unknownFact;
        return std::nullopt;
    }

    // Walks down from the pid and stops at the first descendant outside the group. With 10 and 11
    // in the group and the chain 10, 11, 12, pid 11 is followed and 12 answers true. `seen` lets
    // each pid be expanded once, so a loop in the parent links still ends.
    bool hasDescendantOutside(std::int32_t pid, const PidSet& group) const
    {
        std::vector<std::int32_t> pending{pid};
        PidSet seen{pid};
        while (!pending.empty()) {
            const std::int32_t parent = pending.back();
            pending.pop_back();
            const auto found = m_children.find(parent);
            if (found == m_children.end()) continue;
            for (const std::int32_t child : found->second) {
                if (!group.contains(child)) return true;
                if (seen.insert(child).second) pending.push_back(child);
            }
        }
        return false;
    }

    // Calls `visit` on the process and then each parent up to pid 1, while it answers false; true when it
    // answered true. A parent missing from the reading ends the walk.
    template <class Visit> bool forEachAncestorOrSelf(const SystemProcess& process, Visit visit) const
    {
        PidSet seen;
        // A failed insert means that the chain has come back to a pid already visited, which ends
        // the loop instead of going round forever.
        for (const SystemProcess* at = &process; at && seen.insert(at->pid).second;) {
            if (visit(*at)) return true;
            // Pid 1 is still visited, but its parent is not looked up.
            if (at->pid <= 1) break;
            const auto parent = m_byPid.find(at->parentPID);
            at = parent == m_byPid.end() ? nullptr : parent->second;
        }
        return false;
    }

    // The inputs must outlive this object: it keeps a reference to them, and m_byPid points at the
    // process records inside them.
    const ScanInputs& m_in;
    std::unordered_map<std::int32_t, const SystemProcess*> m_byPid;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> m_children;
    PidSet m_productLine;
};

// What closing the group gives back: its processes' own memory, each process once; the resident memory of one whose
// own could not be read.
std::uint64_t ramOf(const ProcessGroup& group, const ScanInputs& in)
{
    std::uint64_t sum = 0;
    PidSet counted;
    for (const SystemProcess& child : group.children) {
        if (!counted.insert(child.pid).second) continue;
        // Without privateBytes there is no map to search, and the empty iterator is never read
        // because the next statement tests privateBytes first. A child with 30 MB of its own and
        // another with only 80 MB resident known add up to 110 MB.
        const auto found = in.privateBytes ? in.privateBytes->find(child.pid)
                                           : std::unordered_map<std::int32_t, std::uint64_t>::const_iterator{};
        sum += in.privateBytes && found != in.privateBytes->end() ? found->second : child.ramBytes;
    }
    return sum;
}

// Gives back `sentence` only when every test passes: no running application, one of the words
// somewhere in the display name, no foreground name containing its vendor, and no root shared with
// a live program. The words must be lower case, because the name is lowered before the search.
std::optional<QString> reasonFor(const ProcessGroup& group, const std::vector<QString>& foregroundNames,
                                 const std::set<QString>& liveRoots, const std::vector<QStringView>& words,
                                 const QString& sentence)
{
    if (group.runningApp) return std::nullopt;
    const QString name = group.displayName.toLower();
    if (std::none_of(words.begin(), words.end(), [&](QStringView w) { return name.contains(w); })) return std::nullopt;
    if (vendorIsForeground(name, foregroundNames)) return std::nullopt;
    if (sharesLiveRoot(group, liveRoots)) return std::nullopt;
    return sentence;
}
}  // namespace

// Takes the name both cut at its lower-to-upper steps and as written, so that either spelling can
// match. "PhotoSyncHelper" gives "photo", "sync" and "photosynchelper"; "helper" is dropped as a
// stop word, and pieces under four characters are dropped too.
std::set<QString> nameRoots(const QString& name)
{
    QString spaced;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i].isUpper() && name[i - 1].isLower()) spaced += u' ';
        spaced += name[i];
    }
    std::set<QString> roots;
    for (const QString& piece : split(spaced.toLower() + u' ' + name.toLower(), true))
        if (piece.size() >= 4 && !isOneOf(piece, kNameRootStopWords)) roots.insert(piece);
    return roots;
}

// Collects what counts as alive: the groups with a running application and the extra names. Each
// name is also added as bare letters, because its pieces may all be too short: "my-app 2" has no
// root but enters as "myapp".
std::set<QString> collectLiveRoots(const std::vector<ProcessGroup>& groups, const std::set<std::string>& extraNames)
{
    std::set<QString> roots;
    const auto add = [&](const QString& name) {
        roots.merge(nameRoots(name));
        if (const QString letters = lettersOnly(name); letters.size() > 3) roots.insert(letters);
    };
    for (const ProcessGroup& group : groups)
        if (group.runningApp) add(group.displayName);
    for (const std::string& name : extraNames) add(QString::fromStdString(name));
    return roots;
}

// One protected child is enough to protect the whole group, whatever its display name.
bool isProtected(const ProcessGroup& group)
{
    if (AICommandResolver::isProtectedName(group.displayName.toLower().toStdString())) return true;
    return std::any_of(group.children.begin(), group.children.end(), [](const SystemProcess& child) {
        return AICommandResolver::isProtectedName(QString::fromStdString(child.name).toLower().toStdString());
    });
}

bool hasRecentActivity(const ProcessGroup& group, const PidSet& networkActivePIDs, const PidSet& diskActivePIDs)
{
    return std::any_of(group.children.begin(), group.children.end(), [&](const SystemProcess& child) {
        // The limit is strict, so a child at exactly 1.0 percent is still quiet unless the network
        // or disk set lists it.
        return child.cpuPercent > 1.0 || networkActivePIDs.contains(child.pid) || diskActivePIDs.contains(child.pid);
    });
}

// Only the first piece is considered: "acme-updater" gives "acme", while "com.acme.tool" gives
// nothing because "com" is generic. The text must already be lower case for the generic words to
// be recognised.
std::optional<QString> vendorToken(const QString& text)
{
    const QStringList pieces = split(text, false);
    if (pieces.isEmpty()) return std::nullopt;
    const QString& first = pieces.front();
    if (isOneOf(first, kGenericVendorTokens) || first.size() < 3) return std::nullopt;
    return first;
}

bool vendorIsForeground(const QString& name, const std::vector<QString>& foregroundNames)
{
    const std::optional<QString> token = vendorToken(name);
    if (!token) return false;
    // A plain substring test, so the foreground names must be lower case like the token: "acme" is
    // found in "acme studio".
    return std::any_of(foregroundNames.begin(), foregroundNames.end(),
                       [&](const QString& foreground) { return foreground.contains(*token); });
}

// Looks first for a root that is equal on both sides, then for letters-only names of which one
// contains the other. The second pass catches run-together names, such as "photosyncd" beside the
// live "photosync", which have no equal root. No live root at all means that nothing can be
// shared.
bool sharesLiveRoot(const ProcessGroup& group, const std::set<QString>& liveRoots)
{
    if (liveRoots.empty()) return false;
    std::set<QString> roots = nameRoots(group.displayName);
    for (const SystemProcess& child : group.children) roots.merge(nameRoots(QString::fromStdString(child.name)));
    for (const QString& root : roots)
        if (liveRoots.contains(root)) return true;

    std::vector<QString> compactKeys;
    const auto addKey = [&](const QString& name) {
        if (QString letters = lettersOnly(name); letters.size() > 3) compactKeys.push_back(std::move(letters));
    };
    addKey(group.displayName);
    for (const SystemProcess& child : group.children) addKey(QString::fromStdString(child.name));
    // Live entries under five characters are skipped here, as such short texts turn up inside many
    // unrelated names; a four-letter one can still match by equality above.
    for (const QString& key : compactKeys)
        for (const QString& live : liveRoots)
            if (live.size() >= 5 && (key.contains(live) || live.contains(key))) return true;
    return false;
}

std::optional<QString> leftoverReason(const ProcessGroup& group, const std::vector<QString>& foregroundNames,
                                      const std::set<QString>& liveRoots)
{
    return reasonFor(group, foregroundNames, liveRoots, {u"helper", u"agent"}, kLeftoverReason);
}

std::optional<QString> updaterReason(const ProcessGroup& group, const std::vector<QString>& foregroundNames,
                                     const std::set<QString>& liveRoots)
{
    // The words are searched as substrings, so "update" finds "updater" as well.
    return reasonFor(group, foregroundNames, liveRoots, {u"update"}, kUpdaterReason);
}

// Pid 1 takes over processes whose parent has ended, but the user's own systemd instance can take
// them over in its place, so it has to count as an orphan's parent too.
PidSet orphanParentsIn(const std::vector<SystemProcess>& processes, std::uint32_t uid)
{
    PidSet parents{1};
    for (const SystemProcess& process : processes)
        if (process.name == "systemd" && process.parentPID == 1 && process.ownerUID == uid) parents.insert(process.pid);
    return parents;
}

// Walks down from the group's pids to any depth and returns the descendants that are not in the
// group. `seen` starts with the group's own pids, so they are neither reported nor queued twice.
// Zombies are not linked as children, since they no longer run.
std::vector<SystemProcess> leftBehind(const ProcessGroup& group, const std::vector<SystemProcess>& reading)
{
    PidSet own;
    for (const SystemProcess& child : group.children) own.insert(child.pid);
    std::unordered_map<std::int32_t, std::vector<const SystemProcess*>> children;
    for (const SystemProcess& process : reading)
        if (process.parentPID != process.pid && !process.isZombie) children[process.parentPID].push_back(&process);
    std::vector<SystemProcess> found;
    PidSet seen = own;
    std::vector<std::int32_t> pending(own.begin(), own.end());
    while (!pending.empty()) {
        const std::int32_t parent = pending.back();
        pending.pop_back();
        const auto below = children.find(parent);
        if (below == children.end()) continue;
        for (const SystemProcess* child : below->second) {
            if (!seen.insert(child->pid).second) continue;
            pending.push_back(child->pid);
            if (!own.contains(child->pid)) found.push_back(*child);
        }
    }
    // Sorting by pid gives the list, and the sentence built from it, an order that does not depend
    // on the walk.
    std::sort(found.begin(), found.end(), [](const SystemProcess& a, const SystemProcess& b) { return a.pid < b.pid; });
    return found;
}

// Each name is listed once, but singular or plural follows the number of processes: two processes
// of one name give a single name with the plural ending. The leading space lets the text follow
// another sentence, and an empty list adds nothing.
QString leftBehindSentence(const std::vector<SystemProcess>& leftBehind)
{
    if (leftBehind.empty()) return {};
    QStringList names;
    for (const SystemProcess& process : leftBehind) {
        // The script says more than the interpreter that runs it, so it is preferred when known.
        const QString name = QString::fromStdString(process.script.empty() ? process.name : process.script);
        if (!names.contains(name)) names.push_back(name);
    }
    constexpr qsizetype kShown = 3;
    QString list;
    // Five different names show three and "et 2 autres"; four show three and "et 1 autre".
    if (names.size() > kShown) {
        const qsizetype others = names.size() - kShown;
        list = names.mid(0, kShown).join(u", "_s) + u" et "_s + QString::number(others) +
               (others == 1 ? u" autre"_s : u" autres"_s);
    } else if (names.size() > 1) {
        list = names.mid(0, names.size() - 1).join(u", "_s) + u" et "_s + names.back();
    } else {
        list = names.front();
    }
    const bool one = leftBehind.size() == 1;
    return u" Il a lancé "_s + list +
           (one ? u", qui ne sera pas fermé : il continuera de tourner sans lui."_s
                : u", qui ne seront pas fermés : ils continueront de tourner sans lui."_s);
}

// This process's own record comes first; when it is absent or has no session, another of the
// product's processes stands in. With no result at all, the holds() comparison of login sessions
// is passed over.
std::optional<std::uint32_t> ownLoginSessionIn(const std::vector<SystemProcess>& processes)
{
    const std::int32_t self = ::getpid();
    for (const SystemProcess& process : processes)
        if (process.pid == self && process.loginSession) return process.loginSession;
    for (const SystemProcess& process : processes)
        if (process.isThisProducts() && process.loginSession) return process.loginSession;
    return std::nullopt;
}

QString dormantReason(bool restarts) { return restarts ? kDormantReason : kDormantForGoodReason; }

// Builds the whole index for this one call, so its cost returns with each group asked about;
// scan() builds it once for all its groups.
std::optional<SpareReason> holdOn(const ProcessGroup& group, const ScanInputs& inputs)
{
    return Surroundings(inputs).holds(group);
}

bool mayBeOffered(const ProcessGroup& group, const ScanInputs& inputs) { return !holdOn(group, inputs); }

ScanResult scan(const ScanInputs& in)
{
    const Surroundings surroundings(in);
    // The foreground names and live roots must be complete before the main loop, because a group
    // may depend on an application that comes later in the list.
    std::vector<QString> foregroundNames;
    for (const ProcessGroup& group : in.groups)
        if (group.runningApp && group.runningApp->isRegular) foregroundNames.push_back(group.displayName.toLower());
    const std::set<QString> liveRoots = collectLiveRoots(in.groups, in.liveProcessNames);

    std::vector<SafeToCloseCandidate> candidates;
    for (const ProcessGroup& group : in.groups) {
        // Groups without children must go first: all_of() is true for an empty list, so they would
        // pass the restart and dormant tests below.
        if (group.children.empty() || !group.canQuit(in.rule) || isProtected(group)) continue;
        if (in.frontmostBundleID && group.runningApp && group.runningApp->bundleIdentifier &&
            *group.runningApp->bundleIdentifier == *in.frontmostBundleID)
            continue;
        // The display name is lowered for this lookup, so knownNormal has to hold lower-case
        // names.
        if (in.knownNormal.contains(group.displayName.toLower().toStdString())) continue;
        if (surroundings.holds(group)) continue;
        // Nothing is ticked on a guess: a fact that could not be read, the network among them.
        const bool tickable = in.networkMeasured && in.factsComplete;

        // A single child that does not come back makes the group non-restartable, which opens the
        // orphan category and changes the dormant sentence.
        const bool restarts = std::all_of(group.children.begin(), group.children.end(),
                                          [&](const SystemProcess& c) { return in.restartablePIDs.contains(c.pid); });
        const auto propose = [&](SafeToCloseCategory category, const QString& reason) {
            candidates.push_back({group, reason, ramOf(group, in), category, tickable, restarts});
        };
        // A group with a running application goes on only when that application is not regular and
        // nothing in it is active. reasonFor() then refuses it, so dormant is the one category
        // left for it.
        if (!group.runningApp) {
            if (hasRecentActivity(group, in.networkActivePIDs, in.diskActivePIDs)) continue;
            // Every child must hang from an orphan parent: with 20 under pid 1 and 21 under 20,
            // the group fails unless 20 is in orphanParents as well.
            const bool orphaned =
                std::all_of(group.children.begin(), group.children.end(),
                            [&](const SystemProcess& c) { return in.orphanParents.contains(c.parentPID); });
            // What a service manager started, or starts again, was not left behind by a closed program.
            const bool aService = std::any_of(group.children.begin(), group.children.end(),
                                              [&](const SystemProcess& c) { return in.servicePIDs.contains(c.pid); });
            if (orphaned && !restarts && !aService && !sharesLiveRoot(group, liveRoots)) {
                propose(SafeToCloseCategory::orphan, kOrphanReason);
                continue;
            }
        } else if (group.runningApp->isRegular || hasRecentActivity(group, in.networkActivePIDs, in.diskActivePIDs)) {
            continue;
        }
        // The first match wins, so a dormant group named "helper" is proposed as a leftover. A
        // dormant group needs every child in the set; one busy child is enough to refuse it.
        if (const auto reason = leftoverReason(group, foregroundNames, liveRoots)) {
            propose(SafeToCloseCategory::leftover, *reason);
        } else if (!in.dormantPIDs.empty() &&
                   std::all_of(group.children.begin(), group.children.end(),
                               [&](const SystemProcess& c) { return in.dormantPIDs.contains(c.pid); })) {
            propose(SafeToCloseCategory::dormant, dormantReason(restarts));
        } else if (const auto updater = updaterReason(group, foregroundNames, liveRoots)) {
            propose(SafeToCloseCategory::updater, *updater);
        }
    }

    // French collation places accented letters beside their plain ones, where comparing code
    // points would put "É" after "Z".
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Within the same tick, the category order of the enum comes before size, so a small group of
    // an earlier category precedes a large one of a later category. Full ties keep the order of
    // the groups.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const SafeToCloseCandidate& a, const SafeToCloseCandidate& b) {
                         if (a.preChecked != b.preChecked) return a.preChecked;
                         if (a.category != b.category) return a.category < b.category;
                         if (a.ramBytes != b.ramBytes) return a.ramBytes > b.ramBytes;
                         return collator.compare(a.group.displayName, b.group.displayName) < 0;
                     });
    return ScanResult{std::move(candidates), in.networkMeasured, in.factsComplete};
}

// A child missing from the newer reading is just left out of the targets, but one that no longer
// matches rejects the whole group, even if the others do match. Vanished is the answer when no
// child is found at all.
RevalidationVerdict reidentify(const ProcessGroup& group, const std::vector<SystemProcess>& current)
{
    std::unordered_map<std::int32_t, const SystemProcess*> byPid;
    byPid.reserve(current.size());
    for (const SystemProcess& process : current) byPid.try_emplace(process.pid, &process);

    RevalidationVerdict::Targets targets;
    for (const SystemProcess& child : group.children) {
        const auto found = byPid.find(child.pid);
        if (found == byPid.end()) continue;
        const SystemProcess& p = *found->second;
        // A path that is empty on either side proves nothing, so only two known and different
        // paths count as a change; the start ticks are treated likewise.
        const bool pathsDiffer = !p.path.empty() && !child.path.empty() && p.path != child.path;
        // The kernel hands a freed pid to the next program: one of the same name and path is still another one.
        const bool ticksDiffer = p.startTicks && child.startTicks && *p.startTicks != *child.startTicks;
        if (p.name != child.name || pathsDiffer || p.startTime != child.startTime || ticksDiffer)
            return {RevalidationVerdict::IdentityChanged{}};
        // The values come from the newer reading, so a path or tick count that was missing from
        // the group is filled in when now known.
        targets.push_back({p.pid, p.name, p.path, p.startTime, p.startTicks});
    }
    if (targets.empty()) return {RevalidationVerdict::Vanished{}};
    return {std::move(targets)};
}

}  // namespace ProcessScanOptimizer
