#include "Commands/SystemCommandRunner.h"
#include "FakeCommandRunner.h"
#include "Security/HygieneAuditor.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ID = HygieneCheck::ID;
using State = HygieneCheck::State;

namespace {

struct InterpretCase {
    const char* name;
    ID id;
    const char16_t* text;
    int status;
    State state;
    const char16_t* detail;
};

constexpr InterpretCase kInterpretCases[] = {
    {"fileVault_on_any_case", ID::fileVault, u"fIlEvAuLt Is On.\n", 0, State::ok,
     u"Vos fichiers sont illisibles sans votre mot de passe (FileVault actif)."},
    {"fileVault_off", ID::fileVault, u"FileVault is Off.\n", 0, State::critical,
     u"Le disque n’est pas chiffré — vol ou perte = données lisibles."},
    {"fileVault_on_but_status_1", ID::fileVault, u"FileVault is On.\n", 1, State::unknown,
     u"Impossible de vérifier le chiffrement du disque."},
    {"sip_enabled_in_capitals", ID::sip, u"System Integrity Protection status: ENABLED.\n", 0, State::ok,
     u"Le cœur de macOS est verrouillé contre les modifications malveillantes."},
    {"sip_disabled", ID::sip, u"System Integrity Protection status: disabled.\n", 0, State::critical,
     u"La protection du système est désactivée — macOS est vulnérable."},
    {"sip_both_words_enabled_first", ID::sip, u"Configuration: disabled: no, enabled.\n", 0, State::ok,
     u"Le cœur de macOS est verrouillé contre les modifications malveillantes."},
    {"sip_tool_missing", ID::sip, u"", -1, State::unknown, u"Impossible de vérifier la protection du système."},
    {"gatekeeper_enabled", ID::gatekeeper, u"assessments enabled\n", 0, State::ok,
     u"macOS vérifie chaque app installée avant de la lancer (Gatekeeper)."},
    {"gatekeeper_disabled", ID::gatekeeper, u"assessments disabled\n", 0, State::attention,
     u"Les apps non vérifiées peuvent se lancer sans contrôle."},
    {"gatekeeper_disabled_status_1", ID::gatekeeper, u"assessments disabled\n", 1, State::unknown,
     u"Impossible de vérifier le contrôle des apps."},
    {"firewall_both_words", ID::firewall, u"Firewall is disabled. (State = 0) enabled\n", 0, State::ok,
     u"Les connexions entrantes non sollicitées sont filtrées."},
    {"firewall_disabled", ID::firewall, u"Firewall is disabled. (State = 0)\n", 0, State::attention,
     u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."},
    {"firewall_neither_word", ID::firewall, u"Firewall is blocking all non-essential connections.\n", 0, State::unknown,
     u"Impossible de vérifier le pare-feu."},
    {"stealth_is_on_any_case", ID::firewallStealth, u"Firewall STEALTH MODE IS ON\n", 0, State::ok,
     u"Votre Mac ne répond pas aux sondages réseau (ping, scans)."},
    {"stealth_enabled", ID::firewallStealth, u"Stealth mode enabled\n", 0, State::ok,
     u"Votre Mac ne répond pas aux sondages réseau (ping, scans)."},
    {"stealth_disabled_any_case", ID::firewallStealth, u"Stealth Mode Disabled\n", 0, State::attention,
     u"Votre Mac répond aux sondages réseau — il est repérable sur le réseau."},
    {"stealth_is_off", ID::firewallStealth, u"Firewall stealth mode is off\n", 0, State::attention,
     u"Votre Mac répond aux sondages réseau — il est repérable sur le réseau."},
    {"stealth_empty", ID::firewallStealth, u"", 0, State::unknown, u"Impossible de vérifier le mode furtif."},
    {"autologin_key_absent", ID::automaticLogin,
     u"The domain/default pair of (/Library/Preferences/com.apple.loginwindow, autoLoginUser) does not exist\n", 1,
     State::ok, u"Un mot de passe est demandé au démarrage."},
    {"autologin_blank_text", ID::automaticLogin, u"  \n", 0, State::ok, u"Un mot de passe est demandé au démarrage."},
    {"autologin_user_name", ID::automaticLogin, u"camille\n", 0, State::critical,
     u"Le Mac s’ouvre sans mot de passe au démarrage — toute personne qui l’allume entre."},
    // Nothing ran, or the tool was stopped: no one checked, so no protection is claimed.
    {"autologin_not_launched", ID::automaticLogin, u"", -1, State::unknown,
     u"Impossible de vérifier la connexion automatique."},
};

class Interpret : public testing::TestWithParam<InterpretCase> {};

}  // namespace

TEST_P(Interpret, StateAndSentenceFromTheToolsAnswer)
{
    const InterpretCase& c = GetParam();
    const HygieneCheck check =
        HygieneAuditor::interpret(c.id, CommandOutput{.text = QString::fromUtf16(c.text), .status = c.status});
    EXPECT_EQ(check.id, c.id);
    EXPECT_EQ(check.state, c.state);
    EXPECT_EQ(check.detail, QString::fromUtf16(c.detail));
}

INSTANTIATE_TEST_SUITE_P(PostureAnswers, Interpret, testing::ValuesIn(kInterpretCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HygieneAuditor, EachProbeKeepsItsTitleHintAndLinkWhateverTheState)
{
    struct Expected {
        ID id;
        const char16_t* title;
        const char16_t* hint;
        const char16_t* url;  // nullptr: no link
    };
    const Expected expected[] = {
        {ID::fileVault, u"Chiffrement du disque", u"Réglages Système ▸ Confidentialité et sécurité ▸ FileVault",
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"},
        {ID::sip, u"Protection du système", u"Se réactive depuis la Récupération (redémarrage ⌘R)", nullptr},
        {ID::gatekeeper, u"Contrôle des apps téléchargées",
         u"Réglages Système ▸ Confidentialité et sécurité ▸ Sécurité",
         u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"},
        {ID::firewall, u"Pare-feu", u"Réglages Système ▸ Réseau ▸ Coupe-feu",
         u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"},
        {ID::firewallStealth, u"Mode furtif du pare-feu", u"Réglages Système ▸ Réseau ▸ Coupe-feu ▸ Options",
         u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"},
        {ID::automaticLogin, u"Connexion automatique", u"Réglages Système ▸ Utilisateurs et groupes ▸ Options",
         u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"},
    };
    const CommandOutput outputs[] = {{u"enabled FileVault is On assessments enabled stealth mode enabled"_s, 0},
                                     {u"disabled FileVault is Off assessments disabled stealth mode disabled"_s, 0},
                                     {u"rien"_s, 0},
                                     {QString(), -1},
                                     {u"camille"_s, 1}};
    for (const Expected& e : expected) {
        for (const CommandOutput& output : outputs) {
            const HygieneCheck check = HygieneAuditor::interpret(e.id, output);
            EXPECT_EQ(check.title, QString::fromUtf16(e.title));
            EXPECT_EQ(check.settingsHint, QString::fromUtf16(e.hint));
            EXPECT_EQ(check.settingsURL,
                      e.url ? std::optional<QString>(QString::fromUtf16(e.url)) : std::optional<QString>());
        }
    }
}

TEST(HygieneAuditor, AuditRunsTheSixToolsInOrderAndReadsEachAnswer)
{
    FakeCommandRunner tools;
    tools.reply({"/usr/bin/fdesetup", "status"}, "FileVault is On.\n");
    tools.reply({"/usr/bin/csrutil", "status"}, "System Integrity Protection status: disabled.\n");
    tools.reply({"/usr/sbin/spctl", "--status"}, "assessments enabled\n");
    tools.reply({"/usr/libexec/ApplicationFirewall/socketfilterfw", "--getglobalstate"},
                "Firewall is disabled. (State = 0)\n");
    // socketfilterfw --getstealthmode gives no reply: a tool that is not there.
    tools.reply({"/usr/bin/defaults", "read", "/Library/Preferences/com.apple.loginwindow", "autoLoginUser"},
                FakeCommandRunner::Reply{.err = "The domain/default pair does not exist\n", .exitStatus = 1});

    const std::vector<HygieneCheck> checks = HygieneAuditor::audit(SystemCommandRunner(tools));

    const std::vector<std::vector<std::string>> expectedArgv = {
        {"/usr/bin/fdesetup", "status"},
        {"/usr/bin/csrutil", "status"},
        {"/usr/sbin/spctl", "--status"},
        {"/usr/libexec/ApplicationFirewall/socketfilterfw", "--getglobalstate"},
        {"/usr/libexec/ApplicationFirewall/socketfilterfw", "--getstealthmode"},
        {"/usr/bin/defaults", "read", "/Library/Preferences/com.apple.loginwindow", "autoLoginUser"},
    };
    std::vector<std::vector<std::string>> argv;
    for (const auto& call : tools.calls()) argv.push_back(call.argv);
    EXPECT_EQ(argv, expectedArgv);

    std::vector<std::pair<ID, State>> got;
    for (const HygieneCheck& check : checks) got.emplace_back(check.id, check.state);
    EXPECT_EQ(got, (std::vector<std::pair<ID, State>>{{ID::fileVault, State::ok},
                                                      {ID::sip, State::critical},
                                                      {ID::gatekeeper, State::ok},
                                                      {ID::firewall, State::attention},
                                                      {ID::firewallStealth, State::unknown},
                                                      {ID::automaticLogin, State::ok}}));
}

TEST(HygieneAuditor, OnThisSystemNoToolAnswersSoEveryCheckIsUnknown)
{
    const std::vector<HygieneCheck> checks = HygieneAuditor::audit(SystemCommandRunner());
    ASSERT_EQ(checks.size(), 6u);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].id, HygieneCheck::allIDs[i]);
        EXPECT_EQ(checks[i].state, State::unknown) << HygieneCheck::rawValue(checks[i].id).toStdString();
    }
}

TEST(HygieneCheck, RawValuesAreTheCaseNames)
{
    const QStringList raw = {u"fileVault"_s,       u"sip"_s,           u"gatekeeper"_s, u"firewall"_s,
                             u"firewallStealth"_s, u"automaticLogin"_s};
    for (std::size_t i = 0; i < HygieneCheck::allIDs.size(); ++i) {
        EXPECT_EQ(HygieneCheck::rawValue(HygieneCheck::allIDs[i]), raw[static_cast<qsizetype>(i)]);
        EXPECT_EQ(HygieneCheck::idFromRaw(raw[static_cast<qsizetype>(i)]), HygieneCheck::allIDs[i]);
    }
    EXPECT_EQ(HygieneCheck::idFromRaw(u"FileVault"_s), std::nullopt);
    EXPECT_EQ(HygieneCheck::idFromRaw(QString()), std::nullopt);
}
