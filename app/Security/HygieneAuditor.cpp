#include "Security/HygieneAuditor.h"

using namespace Qt::StringLiterals;
using ID = HygieneCheck::ID;
using State = HygieneCheck::State;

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
    for (const ID id : allIDs)
        if (rawValue(id) == raw) return id;
    return std::nullopt;
}

namespace {

// What a probe says whatever its answer.
struct Presentation {
    QString title;
    QString settingsHint;
    std::optional<QString> settingsURL;
};

// One recognised answer: the first fragment found in the lower-cased text decides.
struct Answer {
    std::vector<QString> fragments;  // tried in order, lower case, plain substrings
    State state;
    QString detail;
};

struct Rule {
    Presentation presentation;
    std::vector<Answer> answers;  // in trial order
    QString unknownDetail;
};

Rule ruleFor(ID id)
{
    const QString firewallURL = u"x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"_s;
    switch (id) {
    case ID::fileVault:
        return {{u"Chiffrement du disque"_s, u"Réglages Système ▸ Confidentialité et sécurité ▸ FileVault"_s,
                 u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"_s},
                {{{u"filevault is on"_s},
                  State::ok,
                  u"Vos fichiers sont illisibles sans votre mot de passe (FileVault actif)."_s},
                 {{u"filevault is off"_s},
                  State::critical,
                  u"Le disque n’est pas chiffré — vol ou perte = données lisibles."_s}},
                u"Impossible de vérifier le chiffrement du disque."_s};
    case ID::sip:
        return {
            {u"Protection du système"_s, u"Se réactive depuis la Récupération (redémarrage ⌘R)"_s, std::nullopt},
            {{{u"enabled"_s}, State::ok, u"Le cœur de macOS est verrouillé contre les modifications malveillantes."_s},
             {{u"disabled"_s}, State::critical, u"La protection du système est désactivée — macOS est vulnérable."_s}},
            u"Impossible de vérifier la protection du système."_s};
    case ID::gatekeeper:
        return {{u"Contrôle des apps téléchargées"_s, u"Réglages Système ▸ Confidentialité et sécurité ▸ Sécurité"_s,
                 u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"_s},
                {{{u"assessments enabled"_s},
                  State::ok,
                  u"macOS vérifie chaque app installée avant de la lancer (Gatekeeper)."_s},
                 {{u"assessments disabled"_s},
                  State::attention,
                  u"Les apps non vérifiées peuvent se lancer sans contrôle."_s}},
                u"Impossible de vérifier le contrôle des apps."_s};
    case ID::firewall:
        return {{u"Pare-feu"_s, u"Réglages Système ▸ Réseau ▸ Coupe-feu"_s, firewallURL},
                {{{u"enabled"_s}, State::ok, u"Les connexions entrantes non sollicitées sont filtrées."_s},
                 {{u"disabled"_s},
                  State::attention,
                  u"Le pare-feu est éteint — les apps acceptent les connexions entrantes."_s}},
                u"Impossible de vérifier le pare-feu."_s};
    case ID::firewallStealth:
        return {{u"Mode furtif du pare-feu"_s, u"Réglages Système ▸ Réseau ▸ Coupe-feu ▸ Options"_s, firewallURL},
                {{{u"stealth mode enabled"_s, u"stealth mode is on"_s},
                  State::ok,
                  u"Votre Mac ne répond pas aux sondages réseau (ping, scans)."_s},
                 {{u"stealth mode disabled"_s, u"stealth mode is off"_s},
                  State::attention,
                  u"Votre Mac répond aux sondages réseau — il est repérable sur le réseau."_s}},
                u"Impossible de vérifier le mode furtif."_s};
    case ID::automaticLogin:
        return {{u"Connexion automatique"_s, u"Réglages Système ▸ Utilisateurs et groupes ▸ Options"_s,
                 u"x-apple.systempreferences:com.apple.Users-Groups-Settings.extension"_s},
                {{{}, State::ok, u"Un mot de passe est demandé au démarrage."_s},
                 {{},
                  State::critical,
                  u"Le Mac s’ouvre sans mot de passe au démarrage — toute personne qui l’allume entre."_s}},
                u"Impossible de vérifier la connexion automatique."_s};
    }
    return {};
}

HygieneCheck makeCheck(ID id, const Presentation& presentation, State state, QString detail)
{
    return HygieneCheck{.id = id,
                        .title = presentation.title,
                        .detail = std::move(detail),
                        .state = state,
                        .settingsHint = presentation.settingsHint,
                        .settingsURL = presentation.settingsURL};
}

}  // namespace

namespace HygieneAuditor {

const std::vector<Probe>& probes()
{
    static const std::vector<Probe> table{
        {ID::fileVault, "/usr/bin/fdesetup", {"status"}},
        {ID::sip, "/usr/bin/csrutil", {"status"}},
        {ID::gatekeeper, "/usr/sbin/spctl", {"--status"}},
        {ID::firewall, "/usr/libexec/ApplicationFirewall/socketfilterfw", {"--getglobalstate"}},
        {ID::firewallStealth, "/usr/libexec/ApplicationFirewall/socketfilterfw", {"--getstealthmode"}},
        {ID::automaticLogin,
         "/usr/bin/defaults",
         {"read", "/Library/Preferences/com.apple.loginwindow", "autoLoginUser"}},
    };
    return table;
}

std::vector<HygieneCheck> audit(const SecurityCommandRunning& runner)
{
    std::vector<HygieneCheck> checks;
    checks.reserve(probes().size());
    for (const Probe& probe : probes()) checks.push_back(interpret(probe.id, runner.run(probe.tool, probe.args)));
    return checks;
}

HygieneCheck interpret(ID id, const CommandOutput& output)
{
    const Rule rule = ruleFor(id);
    const auto unknown = [&] { return makeCheck(id, rule.presentation, State::unknown, rule.unknownDetail); };
    // -1 means no tool answered (missing, refused, or stopped after the time-out): nothing was checked.
    if (output.status == -1) return unknown();

    if (id == ID::automaticLogin) {
        // The tool prints the name of the user who is logged in automatically; a failing read means the
        // preference holds no such name.
        const Answer& answer =
            output.status != 0 || output.text.trimmed().isEmpty() ? rule.answers[0] : rule.answers[1];
        return makeCheck(id, rule.presentation, answer.state, answer.detail);
    }

    if (output.status != 0) return unknown();
    const QString text = output.text.toLower();
    for (const Answer& answer : rule.answers)
        for (const QString& fragment : answer.fragments)
            if (text.contains(fragment)) return makeCheck(id, rule.presentation, answer.state, answer.detail);
    return unknown();
}

}  // namespace HygieneAuditor
