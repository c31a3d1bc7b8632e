// The full startup scan. Runs on worker threads; everything it keeps lives in the call, so scans may run at once
// (they share only the code-signature cache, which locks).
//
// The user's manager is asked once and gives both the user's own units and the user units of the machine; the
// machine's manager gives the machine's units. A manager that does not answer is read from its unit folders.

#include "Startup/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupLoginItems.h"
#include "Startup/StartupScanner.h"
#include "Startup/StartupUnits.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace StartupScanner {

namespace {

using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;
using Unit = StartupUnits::Unit;

Risk riskOf(LaunchAgentKnowledgeEntry::Safety safety)
{
    switch (safety) {
    case LaunchAgentKnowledgeEntry::Safety::safe: return Risk::safe;
    case LaunchAgentKnowledgeEntry::Safety::caution: return Risk::caution;
    case LaunchAgentKnowledgeEntry::Safety::never: return Risk::never;
    }
    return Risk::caution;
}

std::optional<QString> programOf(const Unit& unit)
{
    return unit.facts.program ? std::optional(unit.facts.program->path) : std::nullopt;
}

// The knowledge base's name, else the kind of unit and its name in the page's words: the unit's own description,
// in whatever language its maker wrote it, follows as a detail.
QString nameOf(const Unit& unit, const std::optional<LaunchAgentKnowledgeEntry>& known)
{
    return known ? known->humanName : StartupUnits::frenchName(unit.name);
}

StartupEntry withDescription(StartupEntry entry, const Unit& unit)
{
    const QString detail = StartupUnits::descriptionDetail(unit.facts);
    entry.what += detail;
    entry.whatFamiliar += detail;
    return entry;
}

// This product's own agent: said as this product's, with what cutting it stops; the guard refuses it by its name.
StartupEntry productUnitEntry(StartupEntry entry)
{
    entry.name = productName(StartupGuard::ProductProgram::agent);
    entry.editor = u"Orvanel"_s;
    entry.madeByUser = false;
    if (!entry.orphan) {
        entry.what = productWhat(StartupGuard::ProductProgram::agent, Address::formal, std::nullopt);
        entry.whatFamiliar = productWhat(StartupGuard::ProductProgram::agent, Address::familiar, std::nullopt);
    }
    return entry;
}

// An item a package installed is that package's: the distribution's own items are protected like the system's,
// a third party's are told by their origin. The knowledge base's advice, where it has some, stands.
StartupEntry withPackaging(StartupEntry entry, const std::optional<LaunchAgentKnowledgeEntry>& known,
                           const std::optional<Packaging>& packaged)
{
    if (!packaged || entry.orphan) return entry;
    entry.package = packaged->package;
    entry.fromDistribution = packaged->fromDistribution;
    entry.editor = packaged->origin;
    if (!entry.iconPath && packaged->icon) entry.iconPath = packaged->icon;
    const QString by = packaged->package ? u"le paquet « "_s + *packaged->package + u" »"_s : u"un paquet"_s;
    if (packaged->fromDistribution) {
        if (!known) entry.risk = Risk::never;
        const QString installed = u"installé par "_s + by + u" de "_s + packaged->origin + u'.';
        const QString system = u"Élément du système, "_s + installed;
        if (known) {
            entry.what += u' ' + system;
            entry.whatFamiliar += u' ' + system;
        } else {
            entry.what = system + u" Il fait partie de la distribution : il se règle avec son paquet."_s;
            entry.whatFamiliar = entry.what;
        }
    } else {
        if (!known) entry.risk = Risk::safe;
        const QString origin = u" Installé par "_s + by + u" (origine : "_s + packaged->origin + u")."_s;
        entry.what += origin;
        entry.whatFamiliar += origin;
    }
    return entry;
}

// Whether a label's words tell what it is (an updater, a scheduled task, an application's helper), the hints
// heuristicWhat reads before its sentence of last resort.
bool hasHint(const QString& label)
{
    const QString lower = label.toLower();
    for (const char16_t* word : {u"update", u"keystone", u"cron", u"autopilot", u"debug", u"helper", u"agent"})
        if (lower.contains(QStringView(word))) return true;
    return false;
}

StartupEntry userAgentEntry(const Unit& unit, const Signatures& signatures, const QString& home)
{
    const StartupItem agent = StartupItemsScanner::itemOf(unit);
    const QString stem = StartupUnits::stem(unit.name);
    const auto known = LaunchAgentKnowledgeBase::lookup(stem);
    const std::optional<QString> program = agent.programPath;
    const bool dead = unit.isDead();
    const QString deadWhat = u"Entrée morte : le programme qu'elle lançait n'existe plus. Sans danger à retirer."_s;
    const QString publisher = publisherOf(unit.name, stem, unit.file, program, signatures);
    // A unit of the user's own folders is the user's, whatever it runs, unless its name says whose it is.
    const bool mine = publisher == u"Éditeur inconnu"_s;
    // What it does: the knowledge base's, else what its name hints; the user's own says what it starts instead of
    // asking to recognise a publisher, which it is.
    const LoginItemOwners owners{.signatures = signatures, .home = home};
    const auto whatOf = [&](Address address) {
        if (dead) return deadWhat;
        if (known) return address == Address::formal ? known->summary : known->summaryFamiliar;
        if (mine && !hasHint(stem)) return ownItemDetail(OwnItem::service, program, owners, address);
        return heuristicWhat(stem, address);
    };
    StartupEntry entry = withPackaging(
        StartupEntry{
            .id = unit.id(),
            .name = agent.humanName,
            .editor = mine ? u"Vous"_s : publisher,
            .kind = Kind::userService,
            .when = StartupEntry::When::login,
            .owner = StartupEntry::Owner::user,
            .risk = userAgentRisk(known, dead),
            .readOnly = false,
            .needsAuth = false,
            .disabled = !unit.starts(),
            .orphan = dead,
            // Whether the software that installed a unit is still there is a question for package ownership.
            .vendorGone = false,
            .what = whatOf(Address::formal),
            .whatFamiliar = whatOf(Address::familiar),
            .label = unit.name,
            .plistPath = unit.file,
            .programPath = program,
            .madeByUser = mine,
        },
        known, packaging(unit.file, signatures));
    return withDescription(std::move(entry), unit);
}

StartupEntry machineEntry(const Unit& unit, Kind kind, StartupEntry::When when, const Signatures& signatures)
{
    const QString stem = StartupUnits::stem(unit.name);
    const auto known = LaunchAgentKnowledgeBase::lookup(stem);
    const std::optional<QString> program = programOf(unit);
    const bool orphan = unit.isDead();
    const QString publisher = publisherOf(unit.name, stem, unit.file, program, signatures);
    const QString orphanWhat = u"Reste d'un logiciel : le programme lancé n'existe plus, mais ce démarrage est resté. "
                               u"Sans danger à retirer (mot de passe)."_s;
    return withDescription(withPackaging(
                               StartupEntry{
                                   .id = unit.id(),
                                   .name = nameOf(unit, known),
                                   .editor = publisher,
                                   .kind = kind,
                                   .when = when,
                                   .owner = StartupEntry::Owner::root,
                                   .risk = machineItemRisk(known, orphan),
                                   .readOnly = false,
                                   .needsAuth = true,
                                   .disabled = !unit.starts(),
                                   .orphan = orphan,
                                   .vendorGone = false,
                                   .what = orphan  ? orphanWhat
                                           : known ? known->summary
                                                   : heuristicWhat(stem, Address::formal),
                                   .whatFamiliar = orphan  ? orphanWhat
                                                   : known ? known->summaryFamiliar
                                                           : heuristicWhat(stem, Address::familiar),
                                   .label = unit.name,
                                   .plistPath = unit.file,
                                   .programPath = program,
                               },
                               known, packaging(unit.file, signatures)),
                           unit);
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

QString heuristicWhat(const QString& label, Address address)
{
    const bool formal = address == Address::formal;
    const QString lower = label.toLower();
    if (lower.contains(u"update"_s) || lower.contains(u"keystone"_s))
        return formal ? u"Service de mise à jour en arrière-plan. Sans danger à couper si vous mettez l'app à jour "
                        u"vous-même."_s
                      : u"Service de mise à jour en arrière-plan. Sans danger à couper si tu mets l'app à jour "
                        u"toi-même."_s;
    if (lower.contains(u"cron"_s) || lower.contains(u"autopilot"_s) || lower.contains(u"debug"_s))
        return formal ? u"Votre propre automatisation / tâche planifiée. Couper = elle ne se lance plus."_s
                      : u"Ta propre automatisation / tâche planifiée. Couper = elle ne se lance plus."_s;
    if (lower.contains(u"helper"_s) || lower.contains(u"agent"_s))
        return u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app."_s;
    return u"Service lancé au démarrage par "_s + vendor(label) +
           (formal ? u". Vérifiez que vous reconnaissez l'éditeur avant de couper."_s
                   : u". Vérifie que tu reconnais l'éditeur avant de couper."_s);
}

Scan scanDetailed(const StartupItemsScanner::Places& places, const Signatures& signatures)
{
    Scan scan;
    std::vector<StartupEntry> userAgents;
    std::vector<StartupEntry> entries;

    StartupUnits::Listing user = StartupUnits::read(places.userManager.get(), places.userUnits);
    scan.unreadable += user.unreadable;
    std::vector<StartupEntry> machineAgents;
    for (const Unit& unit : user.units) {
        const bool own = StartupItemsScanner::isOwnUnitFile(unit.file, places);
        StartupEntry entry = own ? userAgentEntry(unit, signatures, places.home)
                                 : machineEntry(unit, Kind::systemService, StartupEntry::When::login, signatures);
        if (StartupGuard::isThisProductsLabel(unit.name)) entry = productUnitEntry(std::move(entry));
        // Without the user's manager a user unit is read, never switched: the gestures go through that manager.
        entry.unmanaged = !user.answered;
        (own ? userAgents : machineAgents).push_back(std::move(entry));
    }
    // The user's agents by readable name, as the user's agents are listed everywhere.
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(userAgents.begin(), userAgents.end(), [&](const StartupEntry& a, const StartupEntry& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    entries = std::move(userAgents);
    std::move(machineAgents.begin(), machineAgents.end(), std::back_inserter(entries));

    StartupUnits::Listing machine = StartupUnits::read(places.machineManager.get(), places.machineUnits);
    scan.unreadable += machine.unreadable;
    for (const Unit& unit : machine.units)
        entries.push_back(machineEntry(unit, Kind::daemon, StartupEntry::When::boot, signatures));

    if (const auto modules = KernelModules::outOfTree(places.sysModule)) {
        std::vector<StartupEntry> extensions = moduleEntries(*modules, signatures);
        std::move(extensions.begin(), extensions.end(), std::back_inserter(entries));
    } else {
        scan.unreadable.append(QString::fromStdString(places.sysModule.string()));
    }

    scan.entries = sortedForDisplay(unifyPublishers(std::move(entries), signatures));
    return scan;
}

}  // namespace StartupScanner
