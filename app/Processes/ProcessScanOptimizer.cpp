#include "ProcessScanOptimizer.h"

#include "AI/AICommandResolver.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

std::vector<CloseReport::Failed> CloseReport::hardFailures() const
{
    std::vector<Failed> hard;
    for (const Failed& failure : failed)
        if (failure.reason != CloseFailureReason::vanished) hard.push_back(failure);
    return hard;
}

namespace ProcessScanOptimizer {

namespace {
constexpr std::array<std::u16string_view, 20> kNameRootStopWords{
    u"helper",  u"update",     u"updater", u"agent",   u"com",    u"org",      u"apple",
    u"handler", u"service",    u"daemon",  u"process", u"plugin", u"renderer", u"framework",
    u"support", u"background", u"node",    u"python",  u"java",   u"ruby"};
constexpr std::array<std::u16string_view, 6> kGenericVendorTokens{u"helper", u"update", u"updater",
                                                                  u"agent",  u"com",    u"org"};

const QString kOrphanReason = u"Orphelin — le programme qui l'avait lancé est fermé. Il tourne dans le vide."_s;
const QString kLeftoverReason = u"Reliquat — aide d'une app qui n'est plus ouverte. Elle tourne pour rien."_s;
const QString kDormantReason = u"Inactif — n'a rien fait depuis un moment. Il se relancera au besoin."_s;
const QString kUpdaterReason = u"Vérif de mise à jour — tourne en boucle pour une app qui n'est pas ouverte."_s;

template <std::size_t N> bool isOneOf(const QString& word, const std::array<std::u16string_view, N>& words)
{
    return std::any_of(words.begin(), words.end(), [&](std::u16string_view w) { return word == QStringView(w); });
}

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

std::uint64_t ramOf(const ProcessGroup& group)
{
    std::uint64_t sum = 0;
    for (const SystemProcess& child : group.children) sum += child.ramBytes;
    return sum;
}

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
        return child.cpuPercent > 1.0 || networkActivePIDs.contains(child.pid) || diskActivePIDs.contains(child.pid);
    });
}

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
    return std::any_of(foregroundNames.begin(), foregroundNames.end(),
                       [&](const QString& foreground) { return foreground.contains(*token); });
}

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
    return reasonFor(group, foregroundNames, liveRoots, {u"update"}, kUpdaterReason);
}

PidSet orphanParentsIn(const std::vector<SystemProcess>& processes, std::uint32_t uid)
{
    PidSet parents{1};
    for (const SystemProcess& process : processes)
        if (process.name == "systemd" && process.parentPID == 1 && process.ownerUID == uid) parents.insert(process.pid);
    return parents;
}

ScanResult scan(const ScanInputs& in)
{
    std::vector<QString> foregroundNames;
    for (const ProcessGroup& group : in.groups)
        if (group.runningApp && group.runningApp->isRegular) foregroundNames.push_back(group.displayName.toLower());
    const std::set<QString> liveRoots = collectLiveRoots(in.groups, in.liveProcessNames);

    std::vector<SafeToCloseCandidate> candidates;
    for (const ProcessGroup& group : in.groups) {
        if (group.children.empty() || !group.canQuit(in.rule) || isProtected(group)) continue;
        if (in.frontmostBundleID && group.runningApp && group.runningApp->bundleIdentifier &&
            *group.runningApp->bundleIdentifier == *in.frontmostBundleID)
            continue;
        if (in.knownNormal.contains(group.displayName.toLower().toStdString())) continue;

        const auto propose = [&](SafeToCloseCategory category, const QString& reason) {
            candidates.push_back({group, reason, ramOf(group), category, true});
        };
        if (!group.runningApp) {
            if (hasRecentActivity(group, in.networkActivePIDs, in.diskActivePIDs)) continue;
            const bool orphaned =
                std::all_of(group.children.begin(), group.children.end(),
                            [&](const SystemProcess& c) { return in.orphanParents.contains(c.parentPID); });
            if (orphaned && !sharesLiveRoot(group, liveRoots)) {
                propose(SafeToCloseCategory::orphan, kOrphanReason);
                continue;
            }
        } else if (group.runningApp->isRegular || hasRecentActivity(group, in.networkActivePIDs, in.diskActivePIDs)) {
            continue;
        }
        if (const auto reason = leftoverReason(group, foregroundNames, liveRoots)) {
            propose(SafeToCloseCategory::leftover, *reason);
        } else if (!in.dormantPIDs.empty() &&
                   std::all_of(group.children.begin(), group.children.end(),
                               [&](const SystemProcess& c) { return in.dormantPIDs.contains(c.pid); })) {
            propose(SafeToCloseCategory::dormant, kDormantReason);
        } else if (const auto updater = updaterReason(group, foregroundNames, liveRoots)) {
            propose(SafeToCloseCategory::updater, *updater);
        }
    }

    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const SafeToCloseCandidate& a, const SafeToCloseCandidate& b) {
                         if (a.preChecked != b.preChecked) return a.preChecked;
                         if (a.category != b.category) return a.category < b.category;
                         if (a.ramBytes != b.ramBytes) return a.ramBytes > b.ramBytes;
                         return collator.compare(a.group.displayName, b.group.displayName) < 0;
                     });
    return ScanResult{std::move(candidates), in.networkMeasured};
}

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
        const bool pathsDiffer = !p.path.empty() && !child.path.empty() && p.path != child.path;
        // The kernel hands a freed pid to the next program: one of the same name and path is still another one.
        const bool ticksDiffer = p.startTicks && child.startTicks && *p.startTicks != *child.startTicks;
        if (p.name != child.name || pathsDiffer || p.startTime != child.startTime || ticksDiffer)
            return {RevalidationVerdict::IdentityChanged{}};
        targets.push_back({p.pid, p.name, p.path, p.startTime, p.startTicks});
    }
    if (targets.empty()) return {RevalidationVerdict::Vanished{}};
    return {std::move(targets)};
}

}  // namespace ProcessScanOptimizer
