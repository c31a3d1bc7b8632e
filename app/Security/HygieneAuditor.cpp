/*
 * Audits six protections of a Linux machine in two stages: read() gathers what files, services and
 * an optional command runner report, and judge() turns those readings into checks without touching
 * the system again. The ids carry the names of macOS protections while the readings are their
 * Linux counterparts, so sip covers Secure Boot and gatekeeper covers AppArmor or SELinux. Where
 * several sources can answer for one protection, an absent value means that source gave no answer,
 * and whenAny() reports unknown only when none of them did. The wording depends on the id and the
 * state alone, except where a check passes its own sentence to makeCheck().
 */
#include "Security/HygieneAuditor.h"

using namespace Qt::StringLiterals;
using ID = HygieneCheck::ID;
using State = HygieneCheck::State;

// idFromRaw() searches these same strings, so they must stay distinct, and text holding an old
// spelling would no longer be recognised after a change. The final return serves only a value
// outside the enumeration.
QString HygieneCheck::rawValue(ID id)
{
    switch (id) {
    case ID::fileVault: return u"fileVault"_s;
    case ID::sip: return u"sip"_s;
    case ID::gatekeeper: return u"gatekeeper"_s;
    case ID::firewall: return u"firewall"_s;
    case ID::firewallStealth: return u"firewallStealth"_s;
    case ID::automaticLogin: return u"automaticLogin"_s;
    }
    return {};
}

std::optional<HygieneCheck::ID> HygieneCheck::idFromRaw(const QString& raw)
{
    // The search goes through allIDs, so a new id must be listed there as well to be found. The
    // comparison is exact: "FileVault" gives nothing.
    for (const ID id : allIDs)
        if (rawValue(id) == raw) return id;
    return std::nullopt;
}

namespace {

using RootEncryption = ProtectionFiles::RootEncryption;
using SecureBoot = ProtectionFiles::SecureBoot;
using HygieneAuditor::Readings;

// What a check says whatever its answer.
struct Presentation {
    QString title;
    QString settingsHint;
    // Absent when there is no settings page to open, as for Secure Boot, which is changed in the
    // firmware.
    std::optional<QString> settingsURL;
};

Presentation presentationOf(ID id)
{
    // Both firewall checks lead to the same page.
    const QString firewallURL = u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"_s;
    switch (id) {
    case ID::fileVault:
        return {u"Chiffrement du disque"_s, u"Se choisit à l’installation du système (LUKS)"_s,
                u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"_s};
    case ID::sip:
        return {u"Démarrage sécurisé (Secure Boot)"_s, u"Se réactive dans le micrologiciel (UEFI), au redémarrage"_s,
                std::nullopt};
    case ID::gatekeeper:
        return {u"AppArmor ou SELinux"_s, u"S’active avec AppArmor ou SELinux, en administrateur"_s,
                u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"_s};
    case ID::firewall:
        return {u"Pare-feu"_s, u"S’active avec ufw, firewalld ou nftables, en administrateur"_s, firewallURL};
    case ID::firewallStealth:
        return {u"Mode furtif du pare-feu"_s, u"Se règle dans le pare-feu (ufw, firewalld ou nftables)"_s, firewallURL};
    case ID::automaticLogin:
        return {u"Connexion automatique"_s, u"Paramètres ▸ Utilisateurs"_s,
                u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"_s};
    }
    return {};
}

// The sentence stating the finding. The words naming the system name this one; the rest is unchanged.
QString detailOf(ID id, State state)
{
    // The inner default branches serve unknown, but also any state the check is not expected to
    // give: gatekeeper with critical would read as impossible to verify. Changing the off state
    // chosen by a check function therefore needs a matching case here.
    switch (id) {
    case ID::fileVault:
        switch (state) {
        case State::ok: return u"Vos fichiers sont illisibles sans votre mot de passe (LUKS actif)."_s;
        case State::critical: return u"Le disque n’est pas chiffré — vol ou perte = données lisibles."_s;
        default: return u"Impossible de vérifier le chiffrement du disque."_s;
        }
    case ID::sip:
        switch (state) {
        case State::ok: return u"Le micrologiciel ne démarre que des chargeurs et des noyaux signés."_s;
        case State::critical: return u"Le démarrage sécurisé est désactivé — un noyau modifié démarrerait."_s;
        default: return u"Impossible de vérifier le démarrage sécurisé."_s;
        }
    case ID::gatekeeper:
        switch (state) {
        // Speaks of AppArmor alone; accessControlCheck() passes another sentence when only SELinux
        // is in force.
        case State::ok: return u"AppArmor confine les programmes qui ont un profil."_s;
        case State::attention: return u"Ni AppArmor ni SELinux ne confine les programmes."_s;
        default: return u"Impossible de vérifier AppArmor ou SELinux."_s;
        }
    case ID::firewall:
        switch (state) {
        case State::ok: return u"Les connexions entrantes non sollicitées sont filtrées."_s;
        case State::attention: return u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."_s;
        default: return u"Impossible de vérifier le pare-feu."_s;
        }
    case ID::firewallStealth:
        switch (state) {
        case State::ok: return u"Votre ordinateur ne répond pas aux sondages réseau (ping, scans)."_s;
        case State::attention:
            return u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."_s;
        default: return u"Impossible de vérifier le mode furtif."_s;
        }
    case ID::automaticLogin:
        // Two sentences are enough because autoLoginCheck() gives only critical or ok.
        return state == State::critical
                   ? u"L’ordinateur s’ouvre sans mot de passe au démarrage — toute personne qui l’allume entre."_s
                   : u"Un mot de passe est demandé au démarrage."_s;
    }
    return {};
}

// The finding in the familiar form: only the sentences that address the user differ.
QString familiarDetailOf(ID id, State state)
{
    // These three pairs repeat sentences of detailOf() in the familiar form, so a change of
    // wording there must be made here too. The other pairs follow by themselves through the last
    // line.
    if (id == ID::fileVault && state == State::ok)
        return u"Tes fichiers sont illisibles sans ton mot de passe (LUKS actif)."_s;
    if (id == ID::firewallStealth && state == State::ok)
        return u"Ton ordinateur ne répond pas aux sondages réseau (ping, scans)."_s;
    if (id == ID::firewallStealth && state == State::attention)
        return u"Ton ordinateur répond aux sondages réseau — il est repérable sur le réseau."_s;
    return detailOf(id, state);
}

// A given detail replaces both the formal and the familiar sentence, so it must not address the
// user. Without one, each form is looked up from the id and the state.
HygieneCheck makeCheck(ID id, State state, std::optional<QString> detail = std::nullopt)
{
    const Presentation presentation = presentationOf(id);
    return HygieneCheck{.id = id,
                        .title = presentation.title,
                        .detail = detail ? *detail : detailOf(id, state),
                        .detailFamiliar = detail ? *detail : familiarDetailOf(id, state),
                        .state = state,
                        .settingsHint = presentation.settingsHint,
                        .settingsURL = presentation.settingsURL};
}

// A protection several sources may provide: on when one says so, off when none does but one could be read.
State whenAny(bool on, bool readable, State off) { return on ? State::ok : readable ? off : State::unknown; }

// An unreadable disk state leaves the switch and becomes unknown, so a failed reading is never
// shown as an unencrypted disk.
HygieneCheck diskCheck(RootEncryption disk)
{
    switch (disk) {
    case RootEncryption::encrypted: return makeCheck(ID::fileVault, State::ok);
    case RootEncryption::unencrypted: return makeCheck(ID::fileVault, State::critical);
    case RootEncryption::unreadable: break;
    }
    return makeCheck(ID::fileVault, State::unknown);
}

// Off is critical here, as for the disk, whereas the checks that go through whenAny() go no
// further than attention.
HygieneCheck secureBootCheck(SecureBoot secureBoot)
{
    switch (secureBoot) {
    case SecureBoot::on: return makeCheck(ID::sip, State::ok);
    case SecureBoot::off: return makeCheck(ID::sip, State::critical);
    case SecureBoot::unreadable: break;
    }
    return makeCheck(ID::sip, State::unknown);
}

HygieneCheck accessControlCheck(const ProtectionFiles::AccessControl& control)
{
    // An absent optional compares unequal to true, so a source that gave no answer simply counts
    // as not on, with no dereference.
    const bool appArmor = control.appArmorEnabled == true;
    const bool selinux = control.selinuxEnforcing == true;
    // AppArmor off with SELinux absent gives attention, since one source did answer; both absent
    // gives unknown; SELinux enforcing gives ok whatever AppArmor says.
    const State state =
        whenAny(appArmor || selinux, control.appArmorEnabled.has_value() || control.selinuxEnforcing.has_value(),
                State::attention);
    // With both in force, the AppArmor sentence stands.
    if (state == State::ok && !appArmor)
        return makeCheck(ID::gatekeeper, state, u"SELinux confine les programmes selon sa politique."_s);
    return makeCheck(ID::gatekeeper, state);
}

HygieneCheck firewallCheck(const Readings& readings)
{
    const bool firewalldRuns = readings.firewalld && readings.firewalld->running;
    // The unit file counts only when firewalld itself gave no reading. If the service answered
    // that it is not running, an enabled unit does not outweigh that answer.
    const bool firewalldStarts = !readings.firewalld && readings.firewalldUnitState == u"enabled"_s;
    // One source that is on settles the check, even when the others are off or unreadable.
    const bool on = readings.ufw.enabled == true || firewalldRuns || firewalldStarts ||
                    readings.nftablesState == u"enabled"_s || readings.kernelFiltersInput == true;
    // A source counts as readable whatever it said. With ufw disabled and all the rest absent, the
    // result is attention; with everything absent, it is unknown. A "not-found" from
    // unitStatesOnDisk() is an answer too.
    const bool readable = readings.ufw.enabled.has_value() || readings.firewalld.has_value() ||
                          readings.nftablesState.has_value() || readings.firewalldUnitState.has_value() ||
                          readings.kernelFiltersInput.has_value();
    return makeCheck(ID::firewall, whenAny(on, readable, State::attention));
}

HygieneCheck stealthCheck(const Readings& readings)
{
    // ufw's and firewalld's policies only hold while they run.
    const std::optional<bool> ufwDrops =
        readings.ufw.enabled == true ? readings.ufw.dropsInput
                                     : (readings.ufw.enabled == false ? std::optional<bool>(false) : std::nullopt);
    // Stays absent when firewalld gave no reading, or runs without a known default target.
    // Stopped, it is known not to drop; running, only the target "DROP" counts as dropping.
    std::optional<bool> firewalldDrops;
    if (readings.firewalld) {
        if (!readings.firewalld->running)
            firewalldDrops = false;
        else if (readings.firewalld->defaultZoneTarget)
            firewalldDrops = *readings.firewalld->defaultZoneTarget == u"DROP"_s;
    }
    // Any one of the three is enough, so ignored echo requests give ok even with no firewall
    // running.
    const bool on = ufwDrops == true || firewalldDrops == true || readings.echoIgnored == true;
    const bool readable = ufwDrops.has_value() || firewalldDrops.has_value() || readings.echoIgnored.has_value();
    return makeCheck(ID::firewallStealth, whenAny(on, readable, State::attention));
}

HygieneCheck autoLoginCheck(const std::optional<std::string>& user)
{
    // The presence test comes first so that an absent name is never dereferenced. An empty name is
    // treated like an absent one.
    return makeCheck(ID::automaticLogin, user && !user->empty() ? State::critical : State::ok);
}

// nftables.service's and firewalld.service's states as the unit folders give them; nothing when no folder could
// be read.
std::pair<std::optional<QString>, std::optional<QString>> unitStatesOnDisk(const UnitScope& scope)
{
    const UnitFileReading reading = SystemdUnitFolders::read(scope, {u".service"_s});
    // Finding no rows is not enough to give up, because a readable folder without services is
    // still an answer. With three folders to search and no rows, two unreadable ones lead to
    // "not-found" for both units, while three unreadable ones leave both states absent.
    if (reading.rows.empty() && reading.unreadableFolders.size() >= static_cast<qsizetype>(scope.searchPath.size()))
        return {};
    // Starting from "not-found" makes a missing unit count as read but not enabled, which the
    // firewall check tells apart from no answer.
    std::optional<QString> nftables = u"not-found"_s, firewalld = u"not-found"_s;
    for (const UnitFileRow& row : reading.rows) {
        // Keeps what follows the last slash: "/etc/systemd/system/nftables.service" gives
        // "nftables.service".
        const QString name = row.path.section(u'/', -1);
        if (name == u"nftables.service") nftables = row.state;
        if (name == u"firewalld.service") firewalld = row.state;
    }
    return {nftables, firewalld};
}

// nftables' rule sets where the runner may list them, else the legacy tables.
std::optional<bool> kernelFiltersInput(const SystemRoots& roots, const SecurityCommandRunning* runner)
{
    // The runner may be null, and then no command is run. A failed listing falls through to the
    // legacy tables, but once the command succeeds its parsed result is final, even when the
    // parser returns nothing.
    if (runner) {
        const CommandOutput listing = runner->run(ProtectionFiles::kNftProgram, {"list", "ruleset"});
        if (listing.status == 0) return ProtectionFiles::parseNftFiltersInput(listing.text.toStdString());
    }
    return ProtectionFiles::legacyFilterTable(roots);
}

}  // namespace

namespace HygieneAuditor {

Readings read(const SystemRoots& roots, const ProtectionServices& services, const Fallbacks& fallbacks)
{
    // firewalldUnitState and kernelFiltersInput are not set here, because they depend on the
    // fallbacks used below.
    Readings readings{.disk = ProtectionFiles::rootEncryption(roots),
                      .secureBoot = ProtectionFiles::secureBoot(roots),
                      .accessControl = ProtectionFiles::accessControl(roots),
                      .ufw = ProtectionFiles::ufw(roots),
                      .firewalld = services.firewalld(),
                      .nftablesState = services.unitFileState(u"nftables.service"_s),
                      .echoIgnored = ProtectionFiles::ignoresEchoRequests(roots),
                      .autoLoginUser = ProtectionFiles::autoLoginUser(roots)};
    // The unit folders are read only when a service left a question open, and each gap is filled
    // separately, so an answer already given is never overwritten. firewalld's state on disk goes
    // into a field of its own because an enabled unit does not show that the service is running.
    if (!readings.firewalld || !readings.nftablesState) {
        const auto [nftables, firewalld] = unitStatesOnDisk(fallbacks.machineUnits);
        if (!readings.nftablesState) readings.nftablesState = nftables;
        if (!readings.firewalld) readings.firewalldUnitState = firewalld;
    }
    // Asked whatever the services answered, since filtering rules can be loaded without any of
    // them.
    readings.kernelFiltersInput = kernelFiltersInput(roots, fallbacks.runner);
    return readings;
}

std::vector<HygieneCheck> judge(const Readings& readings)
{
    // Each check draws on the readings alone, so equal readings give equal results, and the list
    // always has these six entries in this order.
    return {diskCheck(readings.disk),
            secureBootCheck(readings.secureBoot),
            accessControlCheck(readings.accessControl),
            firewallCheck(readings),
            stealthCheck(readings),
            autoLoginCheck(readings.autoLoginUser)};
}

std::vector<HygieneCheck> audit(const SecurityCommandRunning* runner)
{
    // The temporaries passed to read() live until the whole expression ends, so they outlast both
    // stages. Only the runner is set among the fallbacks; the machine's units keep their default
    // scope.
    return judge(read(SystemRoots{}, ProtectionServices(), {.runner = runner}));
}

}  // namespace HygieneAuditor
