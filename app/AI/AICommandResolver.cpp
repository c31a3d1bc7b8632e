#include "AICommandResolver.h"

#include "AITextFolding.h"
#include "System/PlatformFacts.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace AICommandResolver {

namespace {
constexpr std::string_view kOtherSystemNames[] = {
    "launchd",    "kernel_task", "windowserver", "loginwindow", "logind",    "coreaudiod",     "configd",
    "powerd",     "hidd",        "bluetoothd",   "cfprefsd",    "distnoted", "notifyd",        "mds",
    "mds_stores", "mdworker",    "systemstats",  "dock",        "finder",    "systemuiserver", "controlcenter",
    "spotlight",  "orvanel",     "orvanelagent",
};

bool hasPieceEqualTo(const QString& name, const QString& query)
{
    static const QRegularExpression separators(QStringLiteral("[ \\-._()\\[\\]]"));
    const QStringList pieces = name.split(separators, Qt::SkipEmptyParts);
    return pieces.contains(query);
}

bool matches(const QString& n, const QString& q)
{
    if (n == q) return true;
    if (n.startsWith(q + u' ')) return true;
    if (q.contains(u' ') && n.startsWith(q)) return true;
    return hasPieceEqualTo(n, q);
}

struct CleanupWords {
    std::initializer_list<const char*> keywords;
    StorageCategoryKind kind;
};

// Tried in this order: "cache navigateur" names the browsers' caches before any cache.
const CleanupWords kCleanupWords[] = {
    {{"xcode", "derived"}, StorageCategoryKind::xcoDerivedData},
    {{"node", "npm"}, StorageCategoryKind::nodeModules},
    {{"docker"}, StorageCategoryKind::dockerImages},
    {{"corbeille", "trash"}, StorageCategoryKind::trash},
    {{"telechargement", "download"}, StorageCategoryKind::downloads},
    {{"log", "journ"}, StorageCategoryKind::systemLogs},
    {{"temp"}, StorageCategoryKind::tempFiles},
    {{"navigateur", "browser", "safari", "chrome"}, StorageCategoryKind::browserCaches},
    {{"doublon", "duplicate"}, StorageCategoryKind::duplicates},
    {{"mail", "courrier"}, StorageCategoryKind::mailAttachments},
    {{"ios", "iphone", "sauvegarde", "backup"}, StorageCategoryKind::iosBackups},
    {{"vieux", "ancien", "old"}, StorageCategoryKind::oldFiles},
    {{"volumineux", "gros", "large"}, StorageCategoryKind::largeFiles},
    {{"cache"}, StorageCategoryKind::appCaches},
};

// Each name once, in code-point order (capitals before small letters, no locale rules): UTF-8 byte order is
// code-point order, which UTF-16 unit order is not beyond the first plane.
QStringList distinctInCodePointOrder(const std::vector<QString>& names)
{
    std::vector<std::string> utf8;
    utf8.reserve(names.size());
    for (const QString& name : names) utf8.push_back(name.toStdString());
    std::sort(utf8.begin(), utf8.end());
    utf8.erase(std::unique(utf8.begin(), utf8.end()), utf8.end());
    QStringList out;
    for (const std::string& name : utf8) out << QString::fromStdString(name);
    return out;
}

bool isFlagged(const SystemProcess& process, LocalCommand::Concern concern)
{
    switch (concern) {
    case LocalCommand::Concern::microphone: return process.isMicActive;
    case LocalCommand::Concern::camera: return process.isCameraActive;
    case LocalCommand::Concern::sleep: return process.isSleepBlocker;
    }
    return false;
}

std::uint64_t memorySum(const ProcessGroup& group)
{
    std::uint64_t sum = 0;
    for (const SystemProcess& child : group.children) sum += child.ramBytes;
    return sum;
}

double processorSum(const ProcessGroup& group)
{
    double sum = 0;
    for (const SystemProcess& child : group.children) sum += child.cpuPercent;
    return sum;
}

QString shownConsumption(const ProcessGroup& group, LocalCommand::Resource resource)
{
    if (resource == LocalCommand::Resource::memory) return group.formattedRAM();
    // asprintf formats in the C locale: a point, never a comma, whatever the user's locale.
    return QString::asprintf("%.0f %% CPU", processorSum(group));
}
}  // namespace

const std::unordered_set<std::string>& protectedNames()
{
    static const std::unordered_set<std::string> names = [] {
        std::unordered_set<std::string> set;
        for (const std::string_view name : kOtherSystemNames) set.emplace(name);
        for (const std::string& session : PlatformFacts::sessionProcessNames()) set.insert(session);
        return set;
    }();
    return names;
}

bool isProtectedName(std::string_view lowerName)
{
    return protectedNames().contains(std::string(lowerName)) || PlatformFacts::isSessionProcessName(lowerName);
}

std::vector<SystemProcess> killTargets(const QString& name, const std::vector<SystemProcess>& processes,
                                       const SystemProcessRule& rule)
{
    const QString q = name.trimmed().toLower();
    if (q.toUcs4().size() < 3) return {};
    std::vector<SystemProcess> targets;
    for (const SystemProcess& process : processes) {
        // The process page's own rule: the user's processes, whoever the user is (root too), never the system's,
        // the session's or the product's.
        if (!process.mayBeQuit(rule)) continue;
        const QString n = QString::fromStdString(process.name).toLower();
        if (isProtectedName(n.toStdString())) continue;
        if (matches(n, q)) targets.push_back(process);
    }
    return targets;
}

std::optional<StorageCategoryKind> cleanupKind(const QString& words)
{
    const QString folded = AITextFolding::withoutDiacritics(words);
    for (const CleanupWords& group : kCleanupWords)
        for (const char* keyword : group.keywords)
            if (folded.contains(QLatin1String(keyword))) return group.kind;
    return std::nullopt;
}

QString cleanupLabel(StorageCategoryKind kind)
{
    using K = StorageCategoryKind;
    switch (kind) {
    case K::appCaches: return u"Caches applicatifs"_s;
    case K::browserCaches: return u"Caches navigateur"_s;
    case K::tempFiles: return u"Fichiers temporaires"_s;
    case K::systemLogs: return u"Journaux système"_s;
    case K::largeFiles: return u"Fichiers volumineux"_s;
    case K::downloads: return u"Téléchargements"_s;
    case K::oldFiles: return u"Vieux fichiers"_s;
    case K::duplicates: return u"Doublons"_s;
    case K::trash: return u"Corbeille"_s;
    case K::xcoDerivedData: return u"Caches des IDE"_s;
    case K::nodeModules: return u"node_modules"_s;
    case K::dockerImages: return u"Images Docker"_s;
    case K::iosBackups: return u"Sauvegardes iOS"_s;
    case K::mailAttachments: return u"Pièces jointes Mail"_s;
    }
    return {};
}

QString diagnosticAnswer(LocalCommand::Concern concern, const std::vector<ProcessGroup>& groups, AIAddress address)
{
    std::vector<QString> flagged;
    for (const ProcessGroup& group : groups)
        if (std::any_of(group.children.begin(), group.children.end(),
                        [concern](const SystemProcess& child) { return isFlagged(child, concern); }))
            flagged.push_back(group.displayName);
    const QStringList names = distinctInCodePointOrder(flagged);

    if (names.isEmpty()) {
        switch (concern) {
        case LocalCommand::Concern::microphone: return u"Personne n'utilise le micro en ce moment."_s;
        case LocalCommand::Concern::camera: return u"Aucune app n'utilise la caméra en ce moment."_s;
        case LocalCommand::Concern::sleep:
            return address == AIAddress::familiar ? u"Rien n’empêche ton ordinateur de se mettre en veille."_s
                                                  : u"Rien n’empêche votre ordinateur de se mettre en veille."_s;
        }
    }
    QString phrase;
    switch (concern) {
    case LocalCommand::Concern::microphone: phrase = u"utilisent le micro"_s; break;
    case LocalCommand::Concern::camera: phrase = u"utilisent la caméra"_s; break;
    case LocalCommand::Concern::sleep: phrase = u"empêchent la mise en veille"_s; break;
    }
    constexpr qsizetype kNamesShown = 5;
    QString answer = u"En ce moment, ces apps "_s + phrase + u" : "_s + names.mid(0, kNamesShown).join(u", "_s);
    if (names.size() > kNamesShown) answer += u" …et "_s + QString::number(names.size() - kNamesShown) + u" autres"_s;
    return answer + u'.';
}

std::optional<QString> topConsumerAnswer(LocalCommand::Resource resource, const std::vector<ProcessGroup>& groups)
{
    if (groups.empty()) return std::nullopt;
    std::vector<const ProcessGroup*> sorted;
    sorted.reserve(groups.size());
    for (const ProcessGroup& group : groups) sorted.push_back(&group);
    std::stable_sort(sorted.begin(), sorted.end(), [resource](const ProcessGroup* a, const ProcessGroup* b) {
        if (resource == LocalCommand::Resource::memory) return memorySum(*a) > memorySum(*b);
        return processorSum(*a) > processorSum(*b);
    });
    if (sorted.size() > 3) sorted.resize(3);

    const bool isMemory = resource == LocalCommand::Resource::memory;
    QString answer = u"En ce moment, "_s + sorted.front()->displayName + u" consomme le plus "_s +
                     (isMemory ? u"de mémoire"_s : u"de CPU"_s) + u" : "_s +
                     shownConsumption(*sorted.front(), resource) + u'.';
    if (sorted.size() > 1) {
        QStringList next;
        for (std::size_t i = 1; i < sorted.size(); ++i)
            next << sorted[i]->displayName + u" ("_s + shownConsumption(*sorted[i], resource) + u')';
        answer += u" Ensuite : "_s + next.join(u", "_s) + u'.';
    }
    return answer;
}

}  // namespace AICommandResolver
