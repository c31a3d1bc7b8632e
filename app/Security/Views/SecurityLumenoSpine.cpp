/*
 * Turns a security verdict, the recorded changes, the startup threats and the startup entries into
 * the French sentences, symbols and colour names a page displays. The functions are free and keep
 * no state, so each result depends on the arguments, plus StartupGuard's answer for the batch fix.
 * The verdict's state picks the tint, title and voice, and in all three the action case leaves the
 * switch for the code after it. For the batch fix, fixableOrphans picks the entries to announce,
 * and keptForFix narrows such a list to those that can be changed now.
 */
#include "Security/Views/SecurityLumenoSpine.h"

#include "Startup/StartupGuard.h"

using namespace Qt::StringLiterals;

namespace SecurityLumenoSpine {

// Commas join all but the last item, then " et " adds the last: A, B and C give "A, B et C", two
// items give "A et B". An empty list reads "rien", so a sentence built around the result still has
// a complement.
QString frenchList(const QStringList& items)
{
    if (items.isEmpty()) return u"rien"_s;
    if (items.size() == 1) return items.front();
    return items.mid(0, items.size() - 1).join(u", "_s) + u" et "_s + items.back();
}

Tint heroTint(SecurityState state)
{
    switch (state) {
    case SecurityState::protectedSystem: return {u"good"_s, 0.1, u"good"_s, 0.38, u"good"_s};
    case SecurityState::review: return {u"amberWash"_s, 0.55, u"amberDeep"_s, 0.38, u"amberDeep"_s};
    // Leaving the switch instead of returning here means a value outside the three named states
    // also gets the alert colours.
    case SecurityState::action: break;
    }
    return {u"alertWash"_s, 0.5, u"alert"_s, 0.38, u"alert"_s};
}

QList<LumenoVoice::Run> heroTitle(const SecurityVerdict& verdict)
{
    switch (verdict.state) {
    case SecurityState::protectedSystem: return {{u"Ton ordinateur est "_s}, {u"protégé"_s, true}};
    case SecurityState::review: {
        const int n = verdict.flagCount;
        // The singular covers 0 as well as 1, following French usage.
        const bool many = n >= 2;
        return {{QString::number(n) + (many ? u" points méritent "_s : u" point mérite "_s)},
                {u"ton attention"_s, true}};
    }
    case SecurityState::action: break;
    }
    // As many as there are: the title counts what the voice names.
    if (verdict.actionCount >= 2)
        return {{QString::number(verdict.actionCount) + u" points demandent "_s}, {u"ton action"_s, true}};
    // With no critical check, the single action comes from something other than a setting, hence
    // "Un point". The last return takes what is left: one action with a critical check, or an
    // action state whose count is below 1.
    if (verdict.actionCount == 1 && verdict.criticalChecks == 0)
        return {{u"Un point demande "_s}, {u"ton action"_s, true}};
    return {{u"Un réglage demande "_s}, {u"ton action"_s, true}};
}

// Reasons come in a fixed order: checks, configuration profiles, hosts overrides, then unsigned
// services. Critical checks are listed along with those needing attention.
QStringList reviewReasons(const std::vector<HygieneCheck>& checks, const VectorsReport& vectors,
                          const std::vector<PersistenceThreat>& threats)
{
    QStringList reasons;
    for (const HygieneCheck& check : checks)
        if (check.state == HygieneCheck::State::attention || check.state == HygieneCheck::State::critical)
            reasons << check.title;
    if (vectors.configProfiles > 0) reasons << u"un profil de configuration installé"_s;
    if (vectors.hostsOverrides > 0) reasons << u"une redirection réseau (hosts)"_s;
    for (const PersistenceThreat& threat : threats)
        if (threat.reason == PersistenceThreat::Reason::unsignedCode) {
            // The sentence names no service, so one mention stands for them all: three unsigned
            // services still add a single reason.
            reasons << u"un service non signé au démarrage"_s;
            break;
        }
    return reasons;
}

// Narrower than reviewReasons: only critical checks and abnormal launch paths count. Each such
// path is named, so two of them give two reasons.
QStringList actionReasons(const std::vector<HygieneCheck>& checks, const std::vector<PersistenceThreat>& threats)
{
    QStringList reasons;
    for (const HygieneCheck& check : checks)
        if (check.state == HygieneCheck::State::critical) reasons << check.title;
    for (const PersistenceThreat& threat : threats)
        if (threat.reason == PersistenceThreat::Reason::anomalousPath)
            reasons << u"« "_s + threat.name + u" » se lance depuis un emplacement suspect"_s;
    return reasons;
}

QString heroVoice(const VoiceInputs& inputs)
{
    // The first change of severity 1, in list order, supplies the whole voice, whatever the
    // verdict says. The changes pointer is therefore read on every call and must be set. The
    // checks and threats pointers are read for review and action, the vectors pointer for review
    // alone.
    for (const SecurityChange& change : *inputs.changes)
        if (change.severity == 1) return change.text + u" Le reste est calme."_s;
    // A check nothing answered stays unverified whatever the privacy store says; "en ordre" alone would vouch for it.
    const QString unverified =
        inputs.verdict.unknownCount >= 1 ? u" (quelques points non vérifiables sans accès)"_s : QString();
    switch (inputs.verdict.state) {
    case SecurityState::protectedSystem:
        if (!inputs.privacyReadable)
            return u"Tes réglages et tes téléchargements sont en ordre"_s + unverified +
                   u", rien de suspect. Je ne vois pas qui accède à ta caméra et ton micro : le registre des "
                   u"autorisations du portail ne répond pas."_s;
        return u"Tes réglages, tes accès et tes téléchargements sont en ordre"_s + unverified + u". Rien de suspect."_s;
    case SecurityState::review:
        return u"À regarder : "_s + frenchList(reviewReasons(*inputs.checks, *inputs.vectors, *inputs.threats)) +
               u". Rien d'urgent — je t'explique et je t'emmène au bon réglage."_s;
    case SecurityState::action: break;
    }
    return u"À traiter en priorité : "_s + frenchList(actionReasons(*inputs.checks, *inputs.threats)) +
           u". Je t'emmène au bon endroit."_s;
}

QString fixAllLabel(int count) { return u"Tout corriger (%1)"_s.arg(count); }

std::vector<SecurityLumenoChangeLook> changeRows(const std::vector<SecurityChange>& changes)
{
    std::vector<SecurityLumenoChangeLook> rows;
    for (const SecurityChange& change : changes) {
        // Only the first four changes get a row, in the order received. With six changes, the last
        // two are not shown.
        if (rows.size() == 4) break;
        const bool severe = change.severity == 1;
        rows.push_back({.id = change.id,
                        .text = change.text,
                        .severe = severe,
                        .symbol = severe ? u"exclamationmark.circle.fill"_s : u"arrow.triangle.swap"_s,
                        .ink = severe ? u"amberDeep"_s : u"inkFaint"_s,
                        .fill = severe ? u"amberWash"_s : u"sunken"_s});
    }
    return rows;
}

// An empty list has two meanings: before a first scan there is nothing to compare with, and after
// one it means nothing moved.
EmptyChanges emptyChanges(bool scanned)
{
    if (!scanned)
        return {u"hourglass"_s, u"inkFaint"_s, u"Premier contrôle — Orvanel commence à mémoriser ton état."_s};
    return {u"checkmark.circle.fill"_s, u"good"_s, u"Rien n'a changé depuis ton dernier contrôle."_s};
}

SecurityLumenoThreatLook threatRow(const PersistenceThreat& threat, const std::vector<StartupEntry>& entries,
                                   const QSet<QString>& working, bool expertMode)
{
    SecurityLumenoThreatLook look{.id = threat.id, .name = threat.name};
    switch (threat.reason) {
    case PersistenceThreat::Reason::orphan:
        look.badgeFill = u"amberWash"_s;
        look.symbol = u"xmark.bin"_s;
        look.symbolInk = u"amberDeep"_s;
        look.sentence = u"Reste d'un logiciel désinstallé : le programme n'existe plus, mais ce démarrage est resté."_s;
        look.buttonTitle = u"Retirer"_s;
        break;
    case PersistenceThreat::Reason::anomalousPath:
        look.badgeFill = u"alertWash"_s;
        look.symbol = u"questionmark.folder"_s;
        look.symbolInk = u"alert"_s;
        look.sentence = u"Se lance depuis un emplacement temporaire — aucun logiciel sérieux ne fait ça."_s;
        break;
    case PersistenceThreat::Reason::unsignedCode:
        look.badgeFill = u"alertWash"_s;
        look.symbol = u"exclamationmark.shield"_s;
        look.symbolInk = u"alert"_s;
        look.sentence = u"Service privilégié sans garant connu (non signé). À vérifier avant de garder."_s;
        break;
    }
    // Only the orphan case has set a title by now, so "Retirer" stays and the other reasons get a
    // verb chosen by whether authorisation is needed.
    if (look.buttonTitle.isEmpty()) look.buttonTitle = threat.needsAuth ? u"Désactiver"_s : u"Couper"_s;
    if (expertMode && threat.programPath) look.path = *threat.programPath;
    // The button needs both a togglable threat and an entry with the same id still in the list,
    // since that entry is what gets changed. While a change to it is running, the button stays
    // visible but disabled.
    if (threat.togglable)
        for (const StartupEntry& entry : entries)
            if (entry.id == threat.id) {
                look.hasButton = true;
                look.buttonDisabled = working.contains(entry.id);
                break;
            }
    return look;
}

QString threatsEmptyDetail(bool startupLoaded)
{
    return startupLoaded ? u"Aucun reste, aucun lanceur non signé ni chemin anormal."_s
                         : u"Analyse de ce qui se lance…"_s;
}

QString deepLinkText(int entries) { return u"Gérer tout ce qui démarre (%1)"_s.arg(entries); }

// An entry already disabled is left out, as there is nothing more to cut, and the guard must
// accept its label, risk and program path.
std::vector<StartupEntry> fixableOrphans(const std::vector<StartupEntry>& entries)
{
    std::vector<StartupEntry> fixable;
    for (const StartupEntry& entry : entries)
        if (entry.orphan && !entry.disabled && StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath))
            fixable.push_back(entry);
    return fixable;
}

// Drops read-only entries and those already being changed, and asks the guard again. Of three
// fixable entries, one read-only and one in progress, a single one is kept.
std::vector<StartupEntry> keptForFix(const std::vector<StartupEntry>& fixable, const QSet<QString>& working)
{
    std::vector<StartupEntry> kept;
    for (const StartupEntry& entry : fixable)
        if (!entry.readOnly && !working.contains(entry.id) &&
            StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath))
            kept.push_back(entry);
    return kept;
}

QString fixAllTitle(int count)
{
    return (count < 2 ? u"Couper %1 reste au démarrage ?"_s : u"Couper %1 restes au démarrage ?"_s).arg(count);
}

// Lists every name without a limit, through frenchList.
QString fixAllMessage(const std::vector<StartupEntry>& fixable)
{
    QStringList names;
    for (const StartupEntry& entry : fixable) names << entry.name;
    return u"Orvanel va retirer du démarrage les services d'apps que tu as désinstallées : %1. Réversible, et rien "
           u"d'autre n'est touché."_s.arg(frenchList(names));
}

}  // namespace SecurityLumenoSpine
