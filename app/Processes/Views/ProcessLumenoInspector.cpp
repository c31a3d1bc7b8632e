/*
 * Turns one process group and the page's values into the texts, lines and chips of the inspector
 * column. Choosing the group comes first, since the other functions work on the group they are
 * handed and look nothing up about the selection. They keep no state between calls and return
 * plain values, so the caller must pass the same trend, rule and full path to the functions that
 * share them. Path questions go through one private lookup, which keeps the displayed path and the
 * revealed one in agreement.
 */
#include "ProcessLumenoInspector.h"

#include "Processes/ProcessKnowledgeBase.h"
#include "Processes/Views/ProcessLumenoFigures.h"
#include "Processes/Views/ProcessLumenoList.h"

#include "Paths/HomeRelativePath.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ProcessLumenoInspector {

namespace {
constexpr const char* kSystemSentence = "Une pièce du système — il fait son travail, on le laisse faire.";

// Sums the processes unrounded, and gives 0 for a group without any. Callers round or compare the
// result themselves, so a group at 0.6 is shown as 1 % yet still counts as below 1 in regard().
double cpuSum(const ProcessGroup& group)
{
    double sum = 0;
    for (const SystemProcess& child : group.children) sum += child.cpuPercent;
    return sum;
}

// Halves round away from zero: 12.5 gives "13 %" and 12.4 gives "12 %".
QString wholePercent(double value) { return QString::number(std::llround(value)) + u" %"_s; }

// Single source for fullPath() and revealPath(). An empty bundle path counts as missing, so the
// first process is tried next; that is the first in the group's own order, not the busiest one
// shown by children().
std::optional<QString> entryPath(const ProcessGroup& group)
{
    if (group.runningApp && group.runningApp->bundleURL && !group.runningApp->bundleURL->empty())
        return QString::fromStdString(group.runningApp->bundleURL->string());
    if (!group.children.empty() && !group.children.front().programPath().empty())
        return QString::fromStdString(group.children.front().programPath());
    return std::nullopt;
}
}  // namespace

std::optional<ProcessGroup> selectedGroup(const ClassifiedSnapshot& snapshot, const std::optional<QString>& selectedID,
                                          const std::vector<ProcessGroup>& fallbackFamily, const Live& live)
{
    // The first list holding the id wins. An id found in none of the four, such as that of a group
    // that has since ended, is not an error: control falls through to the defaults below.
    if (selectedID)
        for (const auto* list : {&snapshot.apps, &snapshot.background, &snapshot.dormant, &snapshot.system})
            for (const ProcessGroup& group : *list)
                if (group.id == *selectedID) return live(group);
    // The caller may pass an empty family, which is why the applications are tried once more
    // before giving up. Only when they are empty too does the column have nothing to inspect.
    if (!fallbackFamily.empty()) return live(fallbackFamily.front());
    if (!snapshot.apps.empty()) return live(snapshot.apps.front());
    return std::nullopt;
}

QStringList blockTitles(bool expertMode, bool showsPermissions, std::size_t childCount)
{
    QStringList titles{u"CONFIANCE"_s, u"CE QU'IL COÛTE"_s};
    if (expertMode) titles << u"IDENTITÉ"_s;
    if (expertMode && showsPermissions) titles << u"CE QU'IL A LE DROIT DE VOIR"_s;
    // The last three titles must stay in this order and remain the last: the column builder finds
    // the processes title by counting three from the end, because the optional blocks before it
    // move its index from the front.
    titles << (expertMode ? u"LES SIENS — %1"_s.arg(childCount) : u"LES SIENS"_s);
    titles << u"COMPORTEMENT"_s << u"LE REGARD DE ORVANEL"_s;
    return titles;
}

std::vector<DotLine> costLines(const ProcessGroup& group, ProcessLumenoVerdict::Trend trend)
{
    return {DotLine{.label = u"Processeur"_s, .value = wholePercent(cpuSum(group)), .trend = trend},
            DotLine{.label = u"Mémoire"_s, .value = group.formattedRAM()},
            DotLine{.label = u"Réseau"_s, .value = u"—"_s, .hint = u"non mesuré ici"_s}};
}

QString fullPath(const ProcessGroup& group, const QString& home)
{
    const std::optional<QString> path = entryPath(group);
    return path ? homeRelativePath(*path, home) : u"—"_s;
}

// "~/apps/tool" becomes "…/tool". The "—" that stands for no path has no slash and comes back
// unchanged, so it needs no separate case in identityDetails().
QString shortPath(const QString& fullPath)
{
    const qsizetype slash = fullPath.lastIndexOf(u'/');
    if (slash < 0) return fullPath;
    return u"…/"_s + fullPath.mid(slash + 1);
}

std::optional<QString> revealPath(const ProcessGroup& group) { return entryPath(group); }

std::vector<DotLine> identityDetails(const ProcessGroup& group, const QString& home, const QString& owner)
{
    const QString full = fullPath(group, home);
    return {DotLine{.label = u"Chemin"_s, .value = shortPath(full), .help = full},
            DotLine{.label = u"Propriétaire"_s, .value = owner}};
}

std::optional<std::vector<Permission>> tccLines(const ProcessGroup& group, const TCCPermissionReader::Result& tcc)
{
    // An unreadable store hides the whole block, even while a microphone or camera is in use,
    // because "—" would then pass for a grant known to be absent.
    if (!tcc.isReadable) return std::nullopt;
    // A grant may be recorded under several names, so the group id, the bundle identifier with and
    // without its suffix, and the children's paths are all candidates. One exact match is enough.
    QStringList identities{group.id};
    if (group.runningApp && group.runningApp->bundleIdentifier) {
        const QString& bundle = *group.runningApp->bundleIdentifier;
        // The suffix ".desktop" is 8 characters long, hence chopped(8): "org.example.App.desktop"
        // also yields "org.example.App". Both forms are kept, and an identifier without the suffix
        // is added once.
        identities << bundle;
        // A sandboxed application's client is its id, which the running entry carries with ".desktop" after it.
        if (bundle.endsWith(u".desktop"_s)) identities << bundle.chopped(8);
    }
    for (const SystemProcess& child : group.children) identities << QString::fromStdString(child.path);
    const auto grantedIn = [&](const QSet<QString>& granted) {
        return std::any_of(identities.cbegin(), identities.cend(),
                           [&](const QString& identity) { return granted.contains(identity); });
    };
    const bool mic = grantedIn(tcc.micGranted), camera = grantedIn(tcc.cameraGranted);
    // Use is read from the processes, independently of the grants, so a device can show as in use
    // without a matching grant.
    const bool micInUse = std::any_of(group.children.begin(), group.children.end(),
                                      [](const SystemProcess& child) { return child.isMicActive; });
    const bool cameraInUse = std::any_of(group.children.begin(), group.children.end(),
                                         [](const SystemProcess& child) { return child.isCameraActive; });
    // One positive answer brings both rows: a group with just a microphone grant gets "autorisé"
    // for the microphone and "—" for the camera. Current use takes precedence over the grant in
    // the text.
    if (!mic && !camera && !micInUse && !cameraInUse) return std::nullopt;
    return std::vector<Permission>{{u"Micro"_s,
                                    micInUse ? u"utilisé en ce moment"_s
                                    : mic    ? u"autorisé"_s
                                             : u"—"_s,
                                    micInUse},
                                   {u"Caméra"_s,
                                    cameraInUse ? u"utilisée en ce moment"_s
                                    : camera    ? u"autorisée"_s
                                                : u"—"_s,
                                    cameraInUse}};
}

Children children(const ProcessGroup& group, bool expertMode)
{
    // Sorted on a copy, since the group is read-only here. The stable sort leaves processes with
    // equal readings in their original order, so ties, frequent at 0, are not shuffled by the
    // sort.
    std::vector<SystemProcess> sorted = group.children;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SystemProcess& a, const SystemProcess& b) { return a.cpuPercent > b.cpuPercent; });
    // With 10 processes, 4 lines are kept and the remainder reads "+ 6 discrets"; in expert mode
    // it is 7 and "+ 3 discrets". When nothing is cut, the remainder text stays empty.
    const std::size_t kept = std::min<std::size_t>(sorted.size(), expertMode ? 7 : 4);
    Children result;
    for (std::size_t i = 0; i < kept; ++i) {
        const SystemProcess& child = sorted[i];
        QString label = ProcessLumenoFigures::childLabel(child, group);
        if (expertMode) label += u" · %1"_s.arg(child.pid);
        result.lines.push_back(
            {.label = label, .value = ProcessLumenoList::processCpuText(child.cpuPercent), .pid = child.pid});
    }
    if (sorted.size() > kept) result.more = u"+ %1 discrets"_s.arg(sorted.size() - kept);
    return result;
}

std::optional<double> recentPeak(const ProcessGroup& group, const ProcessCpuHistory& cpuHistory)
{
    // Starts without a value rather than at 0, so a process that was measured and stayed at 0
    // still gives a peak, while a group without readings gives none.
    std::optional<double> peak;
    for (const SystemProcess& child : group.children) {
        const auto found = cpuHistory.find(child.pid);
        // The empty check must come before max_element, whose result on an empty range is the end
        // iterator and cannot be dereferenced.
        if (found == cpuHistory.end() || found->second.empty()) continue;
        const double highest = *std::max_element(found->second.begin(), found->second.end());
        // This is the highest single process, not a group total: peaks of 30 and 20 give 30, not
        // 50. It can therefore be lower than the summed processor figure in the cost block.
        peak = peak ? std::max(*peak, highest) : highest;
    }
    return peak;
}

std::vector<DotLine> behaviourLines(const QString& started, ProcessLumenoVerdict::Trend trend,
                                    std::optional<double> peak)
{
    using Trend = ProcessLumenoVerdict::Trend;
    const QString tendency = trend == Trend::up ? u"monte"_s : trend == Trend::down ? u"se calme"_s : u"stable"_s;
    std::vector<DotLine> lines{{.label = u"Démarré"_s, .value = started}, {.label = u"Tendance"_s, .value = tendency}};
    if (peak) lines.push_back({.label = u"Pic récent"_s, .value = wholePercent(*peak)});
    return lines;
}

// The first case that applies wins, from the most specific to the most general: this product's own
// programs, a known name, system processes, a rising trend, a low cost, then the neutral sentence.
// Moving the trend test up would replace a known program's explanation whenever it gets busy.
QString regard(const ProcessGroup& group, ProcessLumenoVerdict::Trend trend, const SystemProcessRule& rule)
{
    if (group.isThisProducts()) return ProcessLumenoList::ownExplanation(group.productInstance());
    // The name is lowercased before the lookup, so a table key containing capitals would not be
    // found.
    const auto& table = ProcessKnowledgeBase::entries();
    if (const auto found = table.constFind(group.displayName.toLower()); found != table.cend())
        return found->explanation;
    // One process outside the system rule is enough to leave the system case. A group without
    // processes has none, so it gets the system sentence.
    const bool anyUser = std::any_of(group.children.begin(), group.children.end(),
                                     [&](const SystemProcess& child) { return !child.isSystemProcess(rule); });
    if (!anyUser) return QString::fromUtf8(kSystemSentence);
    if (trend == ProcessLumenoVerdict::Trend::up)
        return u"Il travaille fort en ce moment — normal si tu l'utilises, étonnant sinon."_s;
    if (cpuSum(group) < 1) return u"Tranquille — il ne coûte presque rien."_s;
    return u"Rien d'inhabituel chez lui."_s;
}

bool canMarkNormal(const ProcessGroup& group, const std::optional<ProcessWatchCandidate>& watch,
                   const ClassifiedSnapshot& snapshot)
{
    // The watched group qualifies whatever its family. Otherwise the capture's family decides, and
    // an id the capture does not hold gives false.
    if (watch && watch->group.id == group.id) return true;
    const auto found = snapshot.families.constFind(group.id);
    return found != snapshot.families.cend() &&
           (*found == ProcessFamily::background || *found == ProcessFamily::dormant);
}

std::vector<Chip> chips(const ProcessGroup& group, bool expertMode, bool canMarkNormal, bool noted,
                        const QString& fullPath, const SystemProcessRule& rule)
{
    std::vector<Chip> list;
    // Both the normal and the quit chips depend on this, so a group that may not be closed offers
    // at most the reveal chip.
    const bool canQuit = group.canQuit(rule);
    // Once noted, the chip stays in place but is disabled and relabelled, so the other chips keep
    // their position.
    if (canQuit && canMarkNormal)
        list.push_back(
            {.kind = Chip::Kind::normal, .label = noted ? u"✓ Noté"_s : u"C'est normal"_s, .enabled = !noted});
    if (canQuit) list.push_back({.kind = Chip::Kind::quit, .label = u"Fermer"_s, .prominent = true});
    // Tested with the same lookup that supplies the path to reveal, so the chip appears only when
    // there is something to show.
    if (expertMode && revealPath(group))
        list.push_back({.kind = Chip::Kind::reveal, .label = u"Révéler"_s, .help = fullPath});
    return list;
}

}  // namespace ProcessLumenoInspector
