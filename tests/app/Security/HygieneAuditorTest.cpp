/*
 * Checks the security posture audit at three levels: judging given readings, collecting readings
 * from a fixture machine, and auditing the machine the tests run on. HygieneAuditor::read()
 * gathers Readings from files, the system bus and a command runner, and judge() turns them into
 * six checks in a fixed order, each with a state and its sentences. The table-driven tests feed
 * judge() directly, while the fixture tests build a fake file tree, with or without a bus, and run
 * both steps. The last suite audits once, shares the result between its tests and compares each
 * check with what the system's own tools and files say, skipping where they cannot tell.
 */
#include "Security/HygieneAuditor.h"

#include "Commands/ProcessCommandRunner.h"
#include "FakeProcTree.h"
#include "FakeSystemServices.h"
#include "FormsOfAddress.h"
#include "PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ID = HygieneCheck::ID;
using State = HygieneCheck::State;
using Readings = HygieneAuditor::Readings;
using Firewalld = ProtectionServices::Firewalld;
namespace PF = ProtectionFiles;

namespace {

// Uses the enumerator's value as an index, so it relies on judge() returning its checks in ID
// order. at() throws when the list is too short. The result points into the vector, so the caller
// must keep that vector alive.
const HygieneCheck& checkOf(const std::vector<HygieneCheck>& checks, ID id)
{
    return checks.at(static_cast<std::size_t>(id));
}

// One row of the table: what was read, and the state and exact sentence that one check must give
// for it. The other five checks of the same readings are not looked at.
struct JudgeCase {
    const char* name;
    ID id;
    Readings readings;
    State state;
    const char16_t* detail;
};

// A field left out of a row counts as not read, which differs from read as off. With ufw read as
// disabled and nothing else, the firewall is at attention; with no firewall source read, it is
// unknown. Likewise an explicit Firewalld{} means the bus answered that it does not run, while
// leaving it out means no answer came.
const JudgeCase kJudgeCases[] = {
    // Disk encryption.
    {"disk_on_luks",
     ID::fileVault,
     {.disk = PF::RootEncryption::encrypted},
     State::ok,
     u"Vos fichiers sont illisibles sans votre mot de passe (LUKS actif)."},
    {"disk_plain",
     ID::fileVault,
     {.disk = PF::RootEncryption::unencrypted},
     State::critical,
     u"Le disque n’est pas chiffré — vol ou perte = données lisibles."},
    {"disk_unreadable",
     ID::fileVault,
     {.disk = PF::RootEncryption::unreadable},
     State::unknown,
     u"Impossible de vérifier le chiffrement du disque."},
    // Secure Boot.
    {"secure_boot_on",
     ID::sip,
     {.secureBoot = PF::SecureBoot::on},
     State::ok,
     u"Le micrologiciel ne démarre que des chargeurs et des noyaux signés."},
    {"secure_boot_off",
     ID::sip,
     {.secureBoot = PF::SecureBoot::off},
     State::critical,
     u"Le démarrage sécurisé est désactivé — un noyau modifié démarrerait."},
    {"no_efi",
     ID::sip,
     {.secureBoot = PF::SecureBoot::unreadable},
     State::unknown,
     u"Impossible de vérifier le démarrage sécurisé."},
    // Mandatory access control.
    {"apparmor_on",
     ID::gatekeeper,
     {.accessControl = {.appArmorEnabled = true, .selinuxEnforcing = false}},
     State::ok,
     u"AppArmor confine les programmes qui ont un profil."},
    {"selinux_enforcing",
     ID::gatekeeper,
     {.accessControl = {.appArmorEnabled = false, .selinuxEnforcing = true}},
     State::ok,
     u"SELinux confine les programmes selon sa politique."},
    {"apparmor_off",
     ID::gatekeeper,
     {.accessControl = {.appArmorEnabled = false}},
     State::attention,
     u"Ni AppArmor ni SELinux ne confine les programmes."},
    {"selinux_permissive",
     ID::gatekeeper,
     {.accessControl = {.selinuxEnforcing = false}},
     State::attention,
     u"Ni AppArmor ni SELinux ne confine les programmes."},
    {"no_access_control", ID::gatekeeper, {}, State::unknown, u"Impossible de vérifier AppArmor ou SELinux."},
    // Firewall.
    {"ufw_enabled",
     ID::firewall,
     {.ufw = {.enabled = true}},
     State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    {"firewalld_running",
     ID::firewall,
     {.ufw = {.enabled = false}, .firewalld = Firewalld{.running = true}},
     State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    {"nftables_enabled",
     ID::firewall,
     {.firewalld = Firewalld{}, .nftablesState = u"enabled"_s},
     State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    {"all_off",
     ID::firewall,
     {.ufw = {.enabled = false}, .firewalld = Firewalld{}, .nftablesState = u"disabled"_s},
     State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    {"nftables_not_installed",
     ID::firewall,
     {.firewalld = Firewalld{}, .nftablesState = u"not-found"_s},
     State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    {"only_ufw_read_off",
     ID::firewall,
     {.ufw = {.enabled = false}},
     State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    {"no_bus_no_ufw", ID::firewall, {.echoIgnored = true}, State::unknown, u"Impossible de vérifier le pare-feu."},
    {"no_bus_firewalld_enabled_in_its_folder",
     ID::firewall,
     {.nftablesState = u"not-found"_s, .firewalldUnitState = u"enabled"_s},
     State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    {"no_bus_nothing_enabled_nothing_filtering",
     ID::firewall,
     {.nftablesState = u"disabled"_s, .firewalldUnitState = u"not-found"_s, .kernelFiltersInput = false},
     State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    {"only_the_kernels_rules_read_filtering",
     ID::firewall,
     {.kernelFiltersInput = true},
     State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    // The bus answered that firewalld does not run: its unit folder's word does not count.
    {"firewalld_enabled_but_not_running",
     ID::firewall,
     {.firewalld = Firewalld{}, .nftablesState = u"disabled"_s, .firewalldUnitState = u"enabled"_s},
     State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    // Stealth.
    {"ufw_drops",
     ID::firewallStealth,
     {.ufw = {.enabled = true, .dropsInput = true}},
     State::ok,
     u"Votre ordinateur ne répond pas aux sondages réseau (ping, scans)."},
    {"firewalld_drops",
     ID::firewallStealth,
     {.firewalld = Firewalld{.running = true, .defaultZoneTarget = u"DROP"_s}},
     State::ok,
     u"Votre ordinateur ne répond pas aux sondages réseau (ping, scans)."},
    {"pings_ignored",
     ID::firewallStealth,
     {.echoIgnored = true},
     State::ok,
     u"Votre ordinateur ne répond pas aux sondages réseau (ping, scans)."},
    {"switched_off_ufw_drop_policy_does_not_count",
     ID::firewallStealth,
     {.ufw = {.enabled = false, .dropsInput = true}, .echoIgnored = false},
     State::attention,
     u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."},
    {"firewalld_rejects",
     ID::firewallStealth,
     {.firewalld = Firewalld{.running = true, .defaultZoneTarget = u"%%REJECT%%"_s}},
     State::attention,
     u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."},
    {"pings_answered",
     ID::firewallStealth,
     {.echoIgnored = false},
     State::attention,
     u"Votre ordinateur répond aux sondages réseau — il est repérable sur le réseau."},
    {"ufw_on_policy_unread_firewalld_target_untold",
     ID::firewallStealth,
     {.ufw = {.enabled = true}, .firewalld = Firewalld{.running = true}},
     State::unknown,
     u"Impossible de vérifier le mode furtif."},
    {"nothing_read", ID::firewallStealth, {}, State::unknown, u"Impossible de vérifier le mode furtif."},
    // Automatic login.
    {"user_logged_in_by_itself",
     ID::automaticLogin,
     {.autoLoginUser = "camille"},
     State::critical,
     u"L’ordinateur s’ouvre sans mot de passe au démarrage — toute personne qui l’allume entre."},
    {"nobody_named", ID::automaticLogin, {}, State::ok, u"Un mot de passe est demandé au démarrage."},
    {"empty_name", ID::automaticLogin, {.autoLoginUser = ""}, State::ok, u"Un mot de passe est demandé au démarrage."},
};

class Judge : public testing::TestWithParam<JudgeCase> {};

}  // namespace

TEST_P(Judge, StateAndSentenceFromWhatTheSystemSays)
{
    const JudgeCase& c = GetParam();
    // judge() works from the readings alone, so these cases need no files, bus or commands.
    const std::vector<HygieneCheck> checks = HygieneAuditor::judge(c.readings);
    // The count is asserted before checkOf() indexes into the list.
    ASSERT_EQ(checks.size(), 6u);
    const HygieneCheck& check = checkOf(checks, c.id);
    EXPECT_EQ(check.id, c.id);
    EXPECT_EQ(check.state, c.state);
    EXPECT_EQ(check.detail, QString::fromUtf16(c.detail));
    // The first-generation page says "tu": a sentence that addresses the user has its familiar wording.
    EXPECT_EQ(FormsOfAddress::formalWords(check.detailFamiliar), QStringList()) << check.detailFamiliar.toStdString();
    // A sentence without formal words has nothing to adapt, so both wordings must be identical.
    // "Impossible de vérifier le pare-feu." is such a sentence.
    if (FormsOfAddress::formalWords(check.detail).isEmpty()) { EXPECT_EQ(check.detailFamiliar, check.detail); }
}

TEST(HygieneAuditor, FindingsThatAddressTheUserHaveTheirFamiliarWording)
{
    // These sentences use "vos" or "votre" in the formal wording. The table above only checks that
    // the formal words are gone from the familiar one; here its exact text is fixed.
    const std::pair<Readings, const char16_t*> cases[] = {
        {{.disk = PF::RootEncryption::encrypted}, u"Tes fichiers sont illisibles sans ton mot de passe (LUKS actif)."},
        {{.echoIgnored = true}, u"Ton ordinateur ne répond pas aux sondages réseau (ping, scans)."},
        {{.echoIgnored = false}, u"Ton ordinateur répond aux sondages réseau — il est repérable sur le réseau."},
    };
    for (const auto& [readings, familiar] : cases) {
        const std::vector<HygieneCheck> checks = HygieneAuditor::judge(readings);
        // The cases name no check, so the familiar sentences of all six are collected and
        // searched. On failure the whole list is printed.
        QStringList shown;
        for (const HygieneCheck& check : checks) shown << check.detailFamiliar;
        EXPECT_TRUE(shown.contains(QString::fromUtf16(familiar))) << shown.join(u"\n"_s).toStdString();
    }
}

// The row's name becomes the test's suffix. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates, so a new row needs a unique name of that form.
INSTANTIATE_TEST_SUITE_P(Posture, Judge, testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HygieneAuditor, SixChecksInOrderEachWithItsTitleHintAndLinkWhateverTheState)
{
    struct Expected {
        ID id;
        const char16_t* title;
        const char16_t* hint;
        const char16_t* url;  // nullptr: no link
    };
    // The rows stand in the order judge() returns its checks, because the loop below pairs them by
    // index. Adding or moving a check means changing this array as well.
    const Expected expected[] = {
        {ID::fileVault, u"Chiffrement du disque", u"Se choisit à l’installation du système (LUKS)",
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"},
        {ID::sip, u"Démarrage sécurisé (Secure Boot)", u"Se réactive dans le micrologiciel (UEFI), au redémarrage",
         nullptr},
        {ID::gatekeeper, u"AppArmor ou SELinux", u"S’active avec AppArmor ou SELinux, en administrateur",
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"},
        {ID::firewall, u"Pare-feu", u"S’active avec ufw, firewalld ou nftables, en administrateur",
         u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"},
        {ID::firewallStealth, u"Mode furtif du pare-feu", u"Se règle dans le pare-feu (ufw, firewalld ou nftables)",
         u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"},
        {ID::automaticLogin, u"Connexion automatique", u"Paramètres ▸ Utilisateurs",
         u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"},
    };
    // These readings bring all six checks to ok. The ufw entry serves two of them: being enabled
    // answers the firewall check, and dropping input answers the stealth check.
    const Readings allOn{.disk = PF::RootEncryption::encrypted,
                         .secureBoot = PF::SecureBoot::on,
                         .accessControl = {.appArmorEnabled = true},
                         .ufw = {.enabled = true, .dropsInput = true}};
    const Readings allOff{.disk = PF::RootEncryption::unencrypted,
                          .secureBoot = PF::SecureBoot::off,
                          .accessControl = {.appArmorEnabled = false},
                          .ufw = {.enabled = false},
                          .echoIgnored = false,
                          .autoLoginUser = "camille"};
    // The third set has nothing read, which makes each check unknown except automatic login, where
    // no named user counts as ok. Titles, hints and links must be the same for all three sets.
    for (const Readings& readings : {allOn, allOff, Readings{}}) {
        const std::vector<HygieneCheck> checks = HygieneAuditor::judge(readings);
        ASSERT_EQ(checks.size(), 6u);
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const Expected& e = expected[i];
            EXPECT_EQ(checks[i].id, e.id);
            EXPECT_EQ(checks[i].title, QString::fromUtf16(e.title));
            EXPECT_EQ(checks[i].settingsHint, QString::fromUtf16(e.hint));
            // A null url stands for an empty optional, not an empty string. Only the Secure Boot
            // row has none.
            EXPECT_EQ(checks[i].settingsURL,
                      e.url ? std::optional<QString>(QString::fromUtf16(e.url)) : std::optional<QString>());
        }
    }
}

TEST(HygieneAuditor, ReadsAFixtureMachineThroughItsFilesAndSystemBus)
{
    FakeProcTree tree;
    // The root is device 254:1, which the links below resolve to dm-1, an LVM volume. Its slave
    // dm-0 carries the CRYPT-LUKS2 uuid and sits on sda3. Encryption lies one layer under the
    // root's own device, so it is found only by following the slaves.
    tree.write("proc/self/mountinfo", "28 1 254:1 / / rw,relatime - ext4 /dev/mapper/vg-root rw\n");
    tree.write("sys/class/block/sda3/dev", "8:3\n");
    tree.write("sys/class/block/dm-0/dm/uuid", "CRYPT-LUKS2-5a5a-sda3_crypt\n");
    tree.symlink("../../sda3", "sys/class/block/dm-0/slaves/sda3");
    tree.write("sys/class/block/dm-1/dm/uuid", "LVM-x\n");
    tree.symlink("../../dm-0", "sys/class/block/dm-1/slaves/dm-0");
    tree.symlink("../../class/block/dm-1", "sys/dev/block/254:1");
    // The length is given because the value contains zero bytes: built from a plain C string, it
    // would stop after the first byte.
    tree.write("sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c",
               std::string("\x06\x00\x00\x00\x00", 5));
    tree.write("sys/module/apparmor/parameters/enabled", "Y\n");
    tree.write("etc/ufw/ufw.conf", "ENABLED=no\n");
    // ufw has a DROP policy but is switched off. Both facts must be read, yet neither may make a
    // check ok; in this test firewalld does that.
    tree.write("etc/default/ufw", "DEFAULT_INPUT_POLICY=\"DROP\"\n");
    tree.write("proc/sys/net/ipv4/icmp_echo_ignore_all", "0\n");
    tree.write("etc/lightdm/lightdm.conf", "[Seat:*]\nautologin-user=camille\n");

    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeSystemServices services;
    services.firewalld = FakeSystemServices::Firewalld{.target = u"DROP"_s};
    services.unitStates = {{u"nftables.service"_s, u"disabled"_s}};
    // The fake services live on a thread with its own event loop, so they can answer while this
    // thread is busy inside read().
    QThread serviceThread;
    services.moveToThread(&serviceThread);
    serviceThread.start();
    // Services and auditor use connections with different names, so the questions travel over the
    // private bus.
    QDBusConnection serviceConnection = bus.connect(u"services"_s);
    ASSERT_TRUE(services.registerOn(serviceConnection));

    const Readings readings = HygieneAuditor::read(tree.roots(), ProtectionServices(bus.connect(u"auditor"_s), 500ms));
    // Destroying a QThread that is still running aborts the program, so its loop is ended and
    // joined before the objects go out of scope.
    serviceThread.quit();
    serviceThread.wait();

    // The whole struct is compared, so fields not named here, such as firewalldUnitState and
    // kernelFiltersInput, must have kept their defaults.
    EXPECT_EQ(readings, (Readings{.disk = PF::RootEncryption::encrypted,
                                  .secureBoot = PF::SecureBoot::off,
                                  .accessControl = {.appArmorEnabled = true},
                                  .ufw = {.enabled = false, .dropsInput = true},
                                  .firewalld = Firewalld{.running = true, .defaultZoneTarget = u"DROP"_s},
                                  .nftablesState = u"disabled"_s,
                                  .echoIgnored = false,
                                  .autoLoginUser = "camille"}));
    std::vector<std::pair<ID, State>> got;
    for (const HygieneCheck& check : HygieneAuditor::judge(readings)) got.emplace_back(check.id, check.state);
    // The firewall is ok although ufw is off and nftables disabled, because firewalld runs.
    // Stealth is ok through its DROP target, even though pings are answered. Comparing the vectors
    // also checks the order.
    EXPECT_EQ(got, (std::vector<std::pair<ID, State>>{{ID::fileVault, State::ok},
                                                      {ID::sip, State::critical},
                                                      {ID::gatekeeper, State::ok},
                                                      {ID::firewall, State::ok},
                                                      {ID::firewallStealth, State::ok},
                                                      {ID::automaticLogin, State::critical}}));
}

namespace {

// Answers `nft list ruleset` with a fixed text, refusing when it has none, as nft does without network rights.
class FakeNft final : public SecurityCommandRunning {
public:
    explicit FakeNft(std::optional<QString> ruleset) : m_ruleset(std::move(ruleset)) {}
    CommandOutput run(const std::string& path, const std::vector<std::string>& arguments) const override
    {
        // Only the exact command "nft list ruleset" is answered. Any other gets a default output,
        // and no real program is started.
        if (path != PF::kNftProgram || arguments != std::vector<std::string>{"list", "ruleset"}) return {};
        if (!m_ruleset) return {u"Operation not permitted (you must be root)"_s, 1};
        return {*m_ruleset, 0};
    }

private:
    // No value means nft refuses with status 1. An empty string means it answered and holds no
    // rules. The cases below need that difference.
    std::optional<QString> m_ruleset;
};

}  // namespace

TEST(HygieneAuditor, WithoutASystemBusTheMachineStillAnswersFromItsFolders)
{
    // A container's kernel: modules listed without AppArmor, no selinuxfs; units on the disk; no bus at all.
    const ProtectionServices noBus(QDBusConnection(u"absent"_s), 200ms);

    struct Case {
        const char* name;
        // Path and contents of each file to create. The contents "link" are a marker: the loop
        // then makes a symlink to the nftables unit instead of a file.
        std::vector<std::pair<std::string, std::string>> files;
        std::optional<QString> ruleset;
        State firewall;
    };
    // The [Install] section is what lets systemd treat the unit as enabled or disabled; a unit
    // without one would be static. It names sysinit.target, hence the sysinit.target.wants folder
    // in the second case.
    const std::string nftables = "[Service]\nExecStart=/usr/sbin/nft -f /etc/nftables.conf\n[Install]\n"
                                 "WantedBy=sysinit.target\n";
    // Each ok case has a single source to rely on. The link in the wants folder enables the unit
    // while nft refuses, the loaded ruleset filters input with no unit at all, and the legacy
    // table name counts while nft refuses. The first case has the unit without its link and an
    // empty ruleset, so the firewall is known to be off: attention, not unknown.
    const Case cases[] = {
        {"nothing_starts_nothing_filters",
         {{"usr/lib/systemd/system/nftables.service", nftables}},
         u""_s,
         State::attention},
        {"nftables_enabled",
         {{"usr/lib/systemd/system/nftables.service", nftables},
          {"etc/systemd/system/sysinit.target.wants/nftables.service", "link"}},
         std::nullopt,
         State::ok},
        {"rules_loaded_by_hand",
         {},
         u"table inet filter {\n\tchain input {\n\t\ttype filter hook input priority 0; policy drop;\n\t}\n}\n"_s,
         State::ok},
        {"legacy_filter_table", {{"proc/net/ip_tables_names", "filter\n"}}, std::nullopt, State::ok},
    };
    for (const Case& c : cases) {
        // A new tree for each case keeps one case's units and links out of the next.
        FakeProcTree machine;
        // One listed module keeps the module folder from being empty, so AppArmor's absence from
        // it means something. This is why the AppArmor or SELinux check expects attention in each
        // case.
        machine.write("sys/module/ext4/uevent", "");
        machine.write("sys/fs/cgroup/cgroup.procs", "");
        machine.write("etc/systemd/system/.keep", "");
        for (const auto& [path, contents] : c.files) {
            // The target is an absolute path under the fixture's root, so the link leads to the
            // unit written there and not to one of the real system.
            if (contents == "link")
                machine.symlink(machine.root() / "usr/lib/systemd/system/nftables.service", path);
            else
                machine.write(path, contents);
        }
        const FakeNft nft(c.ruleset);
        // The unit scope is bound to the fixture's root, so units installed on the real machine do
        // not count. The runner is passed as a plain pointer, so nft must stay alive during the
        // call.
        const Readings readings = HygieneAuditor::read(
            machine.roots(), noBus, {.machineUnits = UnitScope::forMachine(machine.root()), .runner = &nft});
        const std::vector<HygieneCheck> checks = HygieneAuditor::judge(readings);
        EXPECT_EQ(checkOf(checks, ID::gatekeeper).state, State::attention) << c.name;
        EXPECT_EQ(checkOf(checks, ID::firewall).state, c.firewall) << c.name;
    }
}

TEST(HygieneCheck, RawValuesAreTheCaseNames)
{
    // Listed in the order of allIDs, since the loop pairs the two by index and checks the
    // conversion both ways.
    const QStringList raw = {u"fileVault"_s,       u"sip"_s,           u"gatekeeper"_s, u"firewall"_s,
                             u"firewallStealth"_s, u"automaticLogin"_s};
    for (std::size_t i = 0; i < HygieneCheck::allIDs.size(); ++i) {
        EXPECT_EQ(HygieneCheck::rawValue(HygieneCheck::allIDs[i]), raw[static_cast<qsizetype>(i)]);
        EXPECT_EQ(HygieneCheck::idFromRaw(raw[static_cast<qsizetype>(i)]), HygieneCheck::allIDs[i]);
    }
    // The lookup is case-sensitive, and an unknown name gives no value instead of a default ID.
    EXPECT_EQ(HygieneCheck::idFromRaw(u"FileVault"_s), std::nullopt);
    EXPECT_EQ(HygieneCheck::idFromRaw(QString()), std::nullopt);
}

// ---- this machine ------------------------------------------------------------------------------------------------
// Each check as this machine's own tools and files state it. A question neither side can answer here is skipped
// with its reason.

namespace {

struct Tool {
    int status = -1;  // -1: not installed
    QString text;
};

// Runs a real command for at most ten seconds. A timeout returns the default Tool, so callers
// treat it like a program that is not installed. Error output is merged into the text, which lets
// failures show the tool's own message, and trimming allows comparison with a bare word such as
// "enabled".
Tool runTool(const std::vector<std::string>& argv)
{
    const CommandResult result = systemCommandRunner().run(argv, 10s, OutputStreams::merged);
    if (result.timedOut) return {};
    return {result.exitStatus, QString::fromUtf8(result.out).trimmed()};
}

// A missing or unreadable file gives an empty string, just as an empty file does, so hasSetting()
// finds nothing in any of these cases.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An uncommented "key=value" line of `text` with a value matching `value`.
bool hasSetting(const QString& text, const QString& key, const QString& value)
{
    // The key is escaped and matched literally, but the value is a pattern, so callers can pass
    // \S+ for any single word. With key ENABLED and value yes, " ENABLED = yes" matches while
    // "#ENABLED=yes" and "ENABLED=yesterday" do not.
    const QRegularExpression line(u"^\\s*"_s + QRegularExpression::escape(key) + u"\\s*=\\s*"_s + value + u"\\s*$"_s,
                                  QRegularExpression::MultilineOption);
    return line.match(text).hasMatch();
}

// The audit runs once, before the suite's first test, and the six tests read the same stored
// checks. Each test queries the system's tools later, so a setting changed in between would show
// as a disagreement.
class ThisMachine : public testing::TestWithParam<ID> {
protected:
    static void SetUpTestSuite()
    {
        const SystemCommandRunner runner;
        s_checks = HygieneAuditor::audit(&runner);
    }
    static const HygieneCheck& check(ID id) { return checkOf(s_checks, id); }
    static inline std::vector<HygieneCheck> s_checks;
};

}  // namespace

TEST_P(ThisMachine, CheckAgreesWithTheSystemsOwnTools)
{
    const ID id = GetParam();
    const State state = check(id).state;
    // Each branch works out the answer from a source other than the audit and then compares.
    // GTEST_SKIP leaves the test at once, but an expectation that failed before it still fails the
    // test.
    switch (id) {
    case ID::fileVault: {
        // The -v option drops the bracketed part findmnt adds for a subvolume, so "/dev/sda2[/@]"
        // becomes "/dev/sda2", a path lsblk accepts. A container's root is typically "overlay",
        // which is no device, and the audit must then say unknown.
        const Tool source = runTool({"findmnt", "-n", "-v", "-o", "SOURCE", "/"});
        if (source.status != 0 || !source.text.startsWith(u"/dev/"_s)) {
            EXPECT_EQ(state, State::unknown);
            GTEST_SKIP() << "the root is on no block device here: " << source.text.toStdString();
        }
        // With -s, lsblk walks from the root's device down to the disk below it, so an encrypted
        // layer anywhere on the way is listed. The -l option prints a flat list, leaving no tree
        // characters before the type.
        const Tool types = runTool({"lsblk", "-s", "-l", "-n", "-o", "TYPE", source.text.toStdString()});
        if (types.status != 0) GTEST_SKIP() << "lsblk cannot list the root's devices";
        const bool crypt = std::ranges::any_of(types.text.split(u'\n'),
                                               [](const QString& type) { return type.trimmed() == u"crypt"_s; });
        EXPECT_EQ(state, crypt ? State::ok : State::critical) << types.text.toStdString();
        break;
    }
    case ID::sip: {
        // Any text with neither phrase, such as the message on a machine without EFI variables,
        // must go with an unknown state.
        const Tool mokutil = runTool({"mokutil", "--sb-state"});
        if (mokutil.status == -1) GTEST_SKIP() << "mokutil is not installed";
        if (mokutil.text.contains(u"SecureBoot enabled"_s))
            EXPECT_EQ(state, State::ok);
        else if (mokutil.text.contains(u"SecureBoot disabled"_s))
            EXPECT_EQ(state, State::critical);
        else
            EXPECT_EQ(state, State::unknown) << mokutil.text.toStdString();
        break;
    }
    case ID::gatekeeper: {
        // A kernel that lists its modules without AppArmor and mounts no selinuxfs enforces nothing.
        QDir modules(u"/sys/module"_s);
        if (modules.isReadable() && !modules.entryList().isEmpty() && !modules.exists(u"apparmor"_s) &&
            !QFile::exists(u"/sys/fs/selinux"_s)) {
            EXPECT_EQ(state, State::attention);
            break;
        }
        const Tool appArmor = runTool({"aa-enabled"});
        if (appArmor.status == -1) GTEST_SKIP() << "aa-enabled is not installed";
        // If getenforce is missing its text is empty, which counts as SELinux not enforcing.
        const bool selinux = runTool({"getenforce"}).text == u"Enforcing"_s;
        // Without a yes, these tools cannot tell "switched off" from "could not be read", so the
        // else branch only rules out ok.
        if ((appArmor.status == 0 && appArmor.text.startsWith(u"Yes"_s)) || selinux)
            EXPECT_EQ(state, State::ok);
        else
            EXPECT_NE(state, State::ok) << appArmor.text.toStdString();
        break;
    }
    case ID::firewall: {
        // The unit folders can always be read on this system, bus or not.
        if (std::filesystem::is_directory("/lib/systemd/system")) { EXPECT_NE(state, State::unknown); }
        if (state == State::unknown) GTEST_SKIP() << "nothing states the firewall here";
        const bool ufw = hasSetting(fileText(u"/etc/ufw/ufw.conf"_s), u"ENABLED"_s, u"yes"_s);
        const Tool nftables = runTool({"systemctl", "is-enabled", "nftables.service"});
        // The text is compared as a whole further down: "not running" also contains "running".
        const Tool firewalld = runTool({"firewall-cmd", "--state"});
        const Tool ruleset = runTool({"nft", "list", "ruleset"});
        // The ruleset counts only if nft succeeded, since a refusal leaves its error message in
        // the merged text. Tables loaded through the legacy interface are looked up separately,
        // one name per line.
        const bool kernelFilters = (ruleset.status == 0 && PF::parseNftFiltersInput(ruleset.text.toStdString())) ||
                                   fileText(u"/proc/net/ip_tables_names"_s).split(u'\n').contains(u"filter"_s);
        // One active source is enough for ok, the same rule the table of cases expects.
        const bool on = ufw || nftables.text == u"enabled"_s || firewalld.text == u"running"_s || kernelFilters;
        EXPECT_EQ(state, on ? State::ok : State::attention)
            << "nftables: " << nftables.text.toStdString() << ", firewalld: " << firewalld.text.toStdString();
        break;
    }
    case ID::firewallStealth: {
        const bool pingsIgnored = fileText(u"/proc/sys/net/ipv4/icmp_echo_ignore_all"_s).trimmed() == u"1"_s;
        // The drop policy counts only while ufw is enabled, as in the table's switched-off case.
        // The quotes are part of the value in this file.
        const bool ufwDrops = hasSetting(fileText(u"/etc/ufw/ufw.conf"_s), u"ENABLED"_s, u"yes"_s) &&
                              hasSetting(fileText(u"/etc/default/ufw"_s), u"DEFAULT_INPUT_POLICY"_s, u"\"DROP\""_s);
        if (pingsIgnored || ufwDrops) {
            EXPECT_EQ(state, State::ok);
            break;
        }
        // Reached only when neither pings nor ufw settled the answer. Any status other than -1
        // means firewall-cmd is there, and its zone could make the check ok for a reason not
        // looked up here.
        if (runTool({"firewall-cmd", "--state"}).status != -1)
            GTEST_SKIP() << "firewalld is installed; its zone's target is checked on a fake bus";
        EXPECT_EQ(state, State::attention);
        break;
    }
    case ID::automaticLogin: {
        // GDM needs both settings, the switch turned on and a user named. The first key is not
        // mistaken for the second, because hasSetting() wants the equals sign right after the key.
        const bool gdm = std::ranges::any_of(
            QStringList{u"/etc/gdm3/daemon.conf"_s, u"/etc/gdm3/custom.conf"_s, u"/etc/gdm/custom.conf"_s},
            [](const QString& path) {
                const QString text = fileText(path);
                return hasSetting(text, u"AutomaticLoginEnable"_s, u"([Tt]rue|1)"_s) &&
                       hasSetting(text, u"AutomaticLogin"_s, u"\\S+"_s);
            });
        const bool lightdm = hasSetting(fileText(u"/etc/lightdm/lightdm.conf"_s), u"autologin-user"_s, u"\\S+"_s);
        // "User" is too general a key to count alone, so the file must also contain the
        // [Autologin] section name.
        const bool sddm = hasSetting(fileText(u"/etc/sddm.conf"_s), u"User"_s, u"\\S+"_s) &&
                          fileText(u"/etc/sddm.conf"_s).contains(u"[Autologin]"_s);
        // A user found in a main file settles the matter, so it is tested first. Only without one
        // does a drop-in folder leave the answer open and skip the test.
        if (gdm || lightdm || sddm)
            EXPECT_EQ(state, State::critical);
        else if (QFile::exists(u"/etc/lightdm/lightdm.conf.d"_s) || QFile::exists(u"/etc/sddm.conf.d"_s))
            GTEST_SKIP() << "a display manager's drop-in folder is read by its own order; checked on fixtures";
        else
            EXPECT_EQ(state, State::ok);
        break;
    }
    }
}

// Runs one test per ID, named by its raw value, for example ending in "/fileVault". A new entry in
// allIDs gets a test by itself but needs its own case in the switch.
INSTANTIATE_TEST_SUITE_P(Posture, ThisMachine, testing::ValuesIn(HygieneCheck::allIDs),
                         [](const auto& info) { return HygieneCheck::rawValue(info.param).toStdString(); });
