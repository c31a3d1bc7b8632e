// The full startup scan. Runs on worker threads; everything it keeps lives in the call, so scans may run at once
// (they share only the code-signature cache, which locks).
//
// launchd's disabled list of a domain is the same for every label of one scan, so each domain's print-disabled
// runs at most once per scan (the plain per-label query would start one launchctl per item) and its answer serves
// the user's agents, the machine's folders and the helpers alike. An answer that could not be read leaves the
// `disabled` flags of that domain's items unknown: the scan says so in `unreadable` instead of showing them as
// switched on.

#include "Bundles/PropertyList.h"
#include "Security/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupScanner.h"

#include <QByteArrayView>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

using namespace Qt::StringLiterals;

namespace StartupScanner {

namespace {

using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;

// Passes commands through, but runs each print-disabled argv once and replays it, so the user's agents (which ask
// launchctl themselves) and the machine side share one answer per domain.
class OncePerScanRunner final : public CommandRunner {
public:
    explicit OncePerScanRunner(CommandRunner& inner) : m_inner(inner) {}
    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override
    {
        if (argv.size() != 3 || argv[1] != "print-disabled") return m_inner.run(argv, timeout, streams);
        const auto found = m_answers.find(argv);
        if (found != m_answers.end()) return found->second;
        return m_answers.emplace(argv, m_inner.run(argv, timeout, streams)).first->second;
    }

private:
    CommandRunner& m_inner;
    std::map<std::vector<std::string>, CommandResult> m_answers;
};

// The disabled lists of the two domains, each read on first need.
class DisabledAnswers {
public:
    DisabledAnswers(CommandRunner& runner, QString launchctl) : m_runner(runner), m_launchctl(std::move(launchctl)) {}

    bool isDisabled(const QString& label, bool daemon)
    {
        const auto& output = answer(daemon);
        return output && listsDisabled(*output, label);
    }
    // Whether the domain's list came back as text; reads it when nothing asked yet.
    bool wasRead(bool daemon) { return answer(daemon).has_value(); }
    QString command(bool daemon) const { return m_launchctl + u" print-disabled "_s + domain(daemon); }

private:
    static QString domain(bool daemon) { return daemon ? u"system"_s : userDomain(); }
    const std::optional<QString>& answer(bool daemon)
    {
        auto& slot = daemon ? m_system : m_user;
        if (!slot) slot = run(m_launchctl, {u"print-disabled"_s, domain(daemon)}, m_runner);
        return *slot;
    }

    CommandRunner& m_runner;
    QString m_launchctl;
    std::optional<std::optional<QString>> m_user;  // outer: asked yet; inner: the answer, or none
    std::optional<std::optional<QString>> m_system;
};

// Anything there, following links (a bundle folder counts).
bool exists(const QString& path)
{
    std::error_code ec;
    return std::filesystem::exists(path.toStdString(), ec);
}

// False for a folder that is there but cannot be listed (its items are unknown, not absent); true when it lists
// or is missing.
bool listable(const QString& folder)
{
    std::error_code ec;
    const std::filesystem::directory_iterator probe(folder.toStdString(), ec);
    if (!ec) return true;
    std::error_code existsError;
    return !std::filesystem::exists(folder.toStdString(), existsError);
}

bool programExists(const std::optional<QString>& program) { return !program || program->isEmpty() || exists(*program); }

bool isHelper(const std::optional<QString>& program)
{
    return program &&
           (program->contains(u"/PrivilegedHelperTools/"_s) || program->contains(u"/Library/Application Support/"_s));
}

// "Program", else the first of a "ProgramArguments" list made only of texts.
std::optional<QString> programOf(const PlistValue& list)
{
    if (const auto program = list.text("Program")) return QString::fromStdString(*program);
    const PlistValue* arguments = list.find("ProgramArguments");
    if (!arguments || !arguments->array() || arguments->array()->empty()) return std::nullopt;
    for (const PlistValue& argument : *arguments->array())
        if (!argument.text()) return std::nullopt;
    return QString::fromStdString(*arguments->array()->front().text());
}

Risk riskOf(LaunchAgentKnowledgeEntry::Safety safety)
{
    switch (safety) {
    case LaunchAgentKnowledgeEntry::Safety::safe: return Risk::safe;
    case LaunchAgentKnowledgeEntry::Safety::caution: return Risk::caution;
    case LaunchAgentKnowledgeEntry::Safety::never: return Risk::never;
    }
    return Risk::caution;
}

// The job's own file is its definition: the package that installed it names the publisher first.
QString publisherOf(const QString& label, const std::optional<QString>& program, const QString& definitionFile,
                    const Signatures& signatures)
{
    return publisher(label, program, definitionFile, signatures);
}

StartupEntry userAgentEntry(const StartupItem& agent, const QSet<QString>& installed, const Signatures& signatures)
{
    const auto known = LaunchAgentKnowledgeBase::lookup(agent.label);
    const auto& program = agent.programPath;
    const bool hasProgram = program && !program->isEmpty();
    const bool dead = hasProgram && !exists(*program);
    const bool vendorGone = hasProgram && !dead && isHelper(program) && !installed.contains(vendorPrefix(agent.label));
    StartupEntry entry{
        .id = agent.plistPath,
        .name = agent.humanName,
        .editor = publisherOf(agent.label, program, agent.plistPath, signatures),
        .kind = Kind::userService,
        .when = StartupEntry::When::login,
        .owner = StartupEntry::Owner::user,
        .readOnly = false,
        .needsAuth = false,
        .disabled = agent.disabled,
        .orphan = dead,
        .vendorGone = vendorGone,
        .label = agent.label,
        .plistPath = agent.plistPath,
        .programPath = program,
        .iconPath = iconPath(program),
    };
    entry.risk = userAgentRisk(known, dead);
    entry.what = dead ? u"Entrée morte : le programme qu'elle lançait n'existe plus. Sans danger à retirer."_s
                      : agent.summary.value_or(heuristicWhat(agent.label));
    return entry;
}

struct FolderContext {
    const QSet<QString>& declared;
    const QSet<QString>& installed;
    const StartupItemsScanner::Places& places;
    const Signatures& signatures;
    DisabledAnswers& disabled;
    QStringList& unreadable;
};

// The entries of one machine launch folder, its lists in byte order of their names.
std::vector<StartupEntry> plistDir(const QString& folder, Kind kind, StartupEntry::When when, FolderContext& context)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.toStdString(), ec);
    std::vector<std::string> names;
    for (const auto end = std::filesystem::directory_iterator(); !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // A name that is not UTF-8 has no faithful text form to hand to launchctl or show: left out.
        if (name.ends_with(".plist") && QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8())
            names.push_back(std::move(name));
    }
    if (ec) {
        // Missing: nothing to say. There but not (wholly) listable: its items are unknown, not absent.
        if (exists(folder)) context.unreadable.append(folder);
        return {};
    }
    std::sort(names.begin(), names.end());

    const bool daemon = kind == Kind::daemon;
    std::vector<StartupEntry> entries;
    for (const std::string& rawName : names) {
        const QString name = QString::fromStdString(rawName);
        const QString path = folder + u'/' + name;
        const auto list = PropertyList::read(path.toStdString());
        if (!list || !list->dictionary()) {
            if (exists(path)) context.unreadable.append(path);
            continue;
        }
        const auto labelText = list->text("Label");
        const QString label = labelText ? QString::fromStdString(*labelText) : name.chopped(6);
        const QString lower = label.toLower();
        if (lower.startsWith(u"com.apple"_s) || lower.startsWith(u"com.orvanel"_s)) continue;

        const std::optional<QString> program = programOf(*list);
        const auto known = LaunchAgentKnowledgeBase::lookup(label);
        const bool present = programExists(program);
        const std::optional<bool> helperTest = isOrphanHelper(program, label, context.declared, context.places);
        bool orphan = false;
        bool vendorGone = false;
        if (helperTest) {
            orphan = *helperTest || !present;
        } else if (!present) {
            orphan = true;
        } else if (isHelper(program)) {
            vendorGone = !context.installed.contains(vendorPrefix(label));
        }
        const QString publisher = publisherOf(label, program, path, context.signatures);
        const bool disabled = context.disabled.isDisabled(label, daemon);

        QString what;
        if (helperTest == true) {
            what = u"Agent privilégié de "_s + publisher +
                   u" : aucune application installée ne le revendique. Son logiciel a été désinstallé sans le "
                   u"retirer. Sans danger à retirer (mot de passe)."_s;
        } else if (orphan) {
            what = u"Reste d'un logiciel : le programme lancé n'existe plus, mais ce démarrage est resté. Sans danger "
                   u"à retirer (mot de passe)."_s;
        } else if (vendorGone && !disabled) {
            what = u"Ce service tourne encore alors que l'app de "_s + vendor(label) +
                   u" ne semble plus installée. À vérifier avant de couper (mot de passe)."_s;
        } else if (vendorGone) {
            what = u"Ce service ne se lance plus, mais son programme est toujours sur le disque et l'app de "_s +
                   vendor(label) + u" ne semble plus installée. Vous pouvez le retirer (mot de passe)."_s;
        } else {
            what = known ? known->summary : heuristicWhat(label);
        }

        entries.push_back(StartupEntry{
            .id = path,
            .name = known ? known->humanName : LaunchAgentKnowledgeBase::fallbackHumanName(label, publisher),
            .editor = publisher,
            .kind = kind,
            .when = when,
            .owner = StartupEntry::Owner::root,
            .risk = machineItemRisk(known, orphan),
            .readOnly = false,
            .needsAuth = true,
            .disabled = disabled,
            .orphan = orphan,
            .vendorGone = vendorGone,
            .what = what,
            .label = label,
            .plistPath = path,
            .programPath = program,
            .iconPath = iconPath(program),
        });
    }
    return entries;
}

}  // namespace

Risk userAgentRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead)
{
    if (dead) return Risk::safe;
    return known ? riskOf(known->safety) : Risk::caution;
}

Risk machineItemRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead)
{
    if (known && known->safety == LaunchAgentKnowledgeEntry::Safety::never) return Risk::never;
    if (dead) return Risk::safe;
    return known ? riskOf(known->safety) : Risk::caution;
}

QString heuristicWhat(const QString& label)
{
    const QString lower = label.toLower();
    if (lower.contains(u"update"_s) || lower.contains(u"keystone"_s))
        return u"Service de mise à jour en arrière-plan. Sans danger à couper si vous mettez l'app à jour vous-même."_s;
    if (lower.contains(u"cron"_s) || lower.contains(u"autopilot"_s) || lower.contains(u"debug"_s))
        return u"Ta propre automatisation / tâche planifiée. Couper = elle ne se lance plus."_s;
    if (lower.contains(u"helper"_s) || lower.contains(u"agent"_s))
        return u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app."_s;
    return u"Service lancé au démarrage par "_s + vendor(label) +
           u". Vérifiez que vous reconnaissez l'éditeur avant de couper."_s;
}

std::optional<QString> iconPath(const std::optional<QString>& program)
{
    if (!program || program->isEmpty()) return std::nullopt;
    const qsizetype app = program->indexOf(u".app/"_s);
    if (app >= 0) return program->left(app + 4);
    std::error_code ec;
    if (std::filesystem::is_directory(program->toStdString(), ec)) return program;
    return std::nullopt;
}

Scan scanDetailed(CommandRunner& runner, const StartupItemsScanner::Places& places, const Signatures& signatures)
{
    OncePerScanRunner scanRunner(runner);
    DisabledAnswers disabled(scanRunner, places.launchctl);
    Scan scan;

    const QSet<QString> installed = installedVendorPrefixes(places);
    const QSet<QString> declared = declaredHelpers(places);

    std::vector<StartupEntry> entries;
    for (const StartupItem& agent : StartupItemsScanner::userAgents(scanRunner, places)) {
        if (agent.label.toLower().startsWith(u"com.orvanel"_s)) continue;  // this product's own agent
        entries.push_back(userAgentEntry(agent, installed, signatures));
    }
    const bool userItems = !entries.empty();

    FolderContext context{declared, installed, places, signatures, disabled, scan.unreadable};
    std::vector<StartupEntry> agents =
        plistDir(places.launchAgents, Kind::systemService, StartupEntry::When::login, context);
    const bool machineAgents = !agents.empty();
    std::move(agents.begin(), agents.end(), std::back_inserter(entries));
    std::vector<StartupEntry> daemons = plistDir(places.launchDaemons, Kind::daemon, StartupEntry::When::boot, context);
    bool systemItems = !daemons.empty();
    std::move(daemons.begin(), daemons.end(), std::back_inserter(entries));

    if (const auto list = run(places.systemextensionsctl, {u"list"_s}, scanRunner)) {
        std::vector<StartupEntry> extensions = parseExtensions(*list, installed, extensionRegistry(places));
        std::move(extensions.begin(), extensions.end(), std::back_inserter(entries));
    } else if (exists(places.extensionDatabase)) {
        // Extensions are installed, but the tool that lists them said nothing: unknown, not none.
        scan.unreadable.append(places.systemextensionsctl + u" list"_s);
    }

    QSet<QString> seen;
    for (const StartupEntry& entry : entries)
        if (entry.programPath && !entry.programPath->isEmpty()) seen.insert(*entry.programPath);

    if (!listable(places.helperTools)) scan.unreadable.append(places.helperTools);
    std::vector<StartupEntry> helpers = orphanHelpers(
        seen, declared, [&](const QString& label) { return disabled.isDisabled(label, true); }, places, signatures);
    systemItems = systemItems || !helpers.empty();
    std::move(helpers.begin(), helpers.end(), std::back_inserter(entries));

    if ((userItems || machineAgents) && !disabled.wasRead(false)) scan.unreadable.append(disabled.command(false));
    if (systemItems && !disabled.wasRead(true)) scan.unreadable.append(disabled.command(true));

    scan.entries = sortedForDisplay(unifyPublishers(std::move(entries), signatures));
    return scan;
}

}  // namespace StartupScanner
