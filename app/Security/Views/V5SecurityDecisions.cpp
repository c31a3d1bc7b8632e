/*
 * Turns security findings and application trust reports into the French texts and yes-or-no
 * answers shown around them. A finding's action passes through `confirmationTitle` and
 * `confirmation` to become a consent sheet, and its standing passes through `deskMark` to become
 * the words read aloud. One trust report feeds the verdict paragraph, the badge and the rows,
 * which test its flags in the same order and so agree. Browser names go through `desktopIDs`
 * before `browserEntry` looks for a file. The functions keep no state between calls: what is
 * unfolded comes in as an argument and goes back as a result.
 */
#include "Security/Views/V5SecurityDecisions.h"

#include "Security/Views/V5SecurityPresentation.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;
using Kind = V5SecurityAction::Kind;
using AppTrustReport = SecurityLumenoViewModel::AppTrustReport;

namespace V5SecurityDecisions {

// The switch has no default label, so a compiler with switch warnings on can point out a newly
// added kind. A value outside the listed ones reaches the last line and asks for consent, the
// cautious answer.
bool needsConfirmation(const V5SecurityAction& action)
{
    switch (action.kind()) {
    case Kind::openSettings:
    case Kind::resetAccess:
    case Kind::cutProcess: return true;
    case Kind::openExtensions:
    case Kind::reveal:
    case Kind::revealInStartup:
    case Kind::sortInStorage: return false;
    }
    return true;
}

QString confirmationTitle(const std::optional<V5SecurityAction>& action)
{
    if (!action) return u"Continuer ?"_s;
    switch (action->kind()) {
    case Kind::openSettings: return u"Ouvrir les Paramètres de l’ordinateur ?"_s;
    case Kind::openExtensions: return u"Ouvrir "_s + action->as<V5SecurityAction::OpenExtensions>()->browser + u" ?"_s;
    case Kind::reveal: return u"Révéler dans le gestionnaire de fichiers ?"_s;
    case Kind::revealInStartup: return u"Ouvrir « Au démarrage » ?"_s;
    case Kind::resetAccess: return u"Réinitialiser cet accès ?"_s;
    case Kind::cutProcess: {
        // `as` is dereferenced without a test because the case has already settled the kind; each
        // case must name the type that matches its kind. The singular covers a count of 0 as well
        // as 1, while 3 pids give "Fermer ces 3 programmes ?".
        const std::size_t count = action->as<V5SecurityAction::CutProcess>()->pids.size();
        return count < 2 ? u"Fermer ce programme ?"_s : u"Fermer ces %1 programmes ?"_s.arg(count);
    }
    case Kind::sortInStorage: return u"Ouvrir Stockage ?"_s;
    }
    return u"Continuer ?"_s;
}

// The title accepts a missing action, so it can be set before the test. The early return then
// protects the dereferences below it and leaves the consequence empty and the destructive flag
// false.
Confirmation confirmation(const V5SecurityFinding& finding)
{
    Confirmation sheet{.title = confirmationTitle(finding.action), .subject = finding.name};
    if (!finding.action) {
        sheet.confirmLabel = u"Continuer"_s;
        return sheet;
    }
    sheet.consequence = finding.action->consequence();
    // Takes out the single character "…", wherever it stands: "Fermer…" becomes "Fermer". Three
    // separate dots would stay.
    sheet.confirmLabel = finding.action->label().remove(u'…');
    sheet.isDestructive = finding.action->kind() == Kind::cutProcess;
    return sheet;
}

DeskMark deskMark(V5SecurityStanding standing)
{
    switch (standing) {
    case V5SecurityStanding::conform: return {u"statusOK"_s, u"Conforme"_s};
    case V5SecurityStanding::review: return {u"statusWarning"_s, u"À examiner"_s};
    case V5SecurityStanding::exposed: return {u"statusCritical"_s, u"Exposition"_s};
    case V5SecurityStanding::unknown: return {u"statusPartial"_s, u"Non lisible"_s};
    case V5SecurityStanding::listed: return {u"statusInfo"_s, u"Recensé"_s};
    }
    return {u"statusInfo"_s, u"Recensé"_s};
}

DeskAccessibility deskAccessibility(const V5SecurityFinding& finding, bool open)
{
    // The hint and value stay empty strings for a finding without facts, so `open` has no effect
    // there.
    DeskAccessibility spoken{.label = finding.name + u", "_s + deskMark(finding.standing).word};
    if (!finding.facts.empty()) {
        spoken.hint = u"Déplier les faits de ce signalement"_s;
        spoken.value = open ? u"déplié"_s : u"replié"_s;
    }
    return spoken;
}

std::optional<QString> toggledDecision(const V5SecurityFinding& finding, const std::optional<QString>& open)
{
    if (finding.facts.empty()) return open;
    // An empty optional never equals an id, so pressing from the folded state opens this finding.
    // With "a" open, pressing "b" gives "b", and pressing "b" again gives an empty optional. The
    // caller has to store the result, since the argument is left as it was.
    return open == finding.id ? std::nullopt : std::optional<QString>(finding.id);
}

QString acceptHelp() { return u"Je connais ce point et je l’assume — retirer ce signalement d’Essentiel"_s; }
QString acceptLabel() { return u"Écarter ce signalement"_s; }

// Sentences are gathered in reading order and joined by one space, so each must be complete and
// carry its own full stop. Optional facts simply add no sentence when absent.
QString trustVerdict(const AppTrustReport& report)
{
    QStringList sentences;
    // The user's own entry is told by where it lies and what it starts: no package can vouch for it.
    if (report.isOwnEntry)
        sentences << u"Aucun paquet ne possède cette entrée : elle est dans votre dossier personnel."_s;
    else
        sentences << (report.signatureOK ? u"Cette application est signée et sa signature est valide."_s
                                         : u"Cette application n’a pas de signature valide — ce n’est pas une preuve, "
                                           u"mais c’est ce qui mérite d’être regardé."_s);
    if (report.starts) sentences << u"Elle lance "_s + *report.starts + u"."_s;
    // Three outcomes: a known origin is told for any entry, a missing one is told for a packaged
    // application, and the user's own entry without an origin gets no sentence, because the
    // explanation by store or installer would not fit it.
    if (report.origin)
        sentences << u"Le système l’a marquée à son arrivée : elle n’est pas née sur cet ordinateur, elle est passée "
                     u"par "_s +
                         *report.origin + u"."_s;
    else if (!report.isOwnEntry)
        sentences << u"Aucune marque d’arrivée : elle vient de la logithèque, d’un installeur, ou elle a été compilée "
                     u"ici."_s;
    // Readability is tested before emptiness. An unread register may also leave the list empty,
    // and the reverse order would then announce that the application has no sensitive access.
    if (!report.accessesReadable) {
        sentences << u"Ses accès ne peuvent pas être lus : le registre des autorisations du portail ne répond pas."_s;
    } else if (report.accesses.empty()) {
        sentences << u"Elle n’a aucun accès sensible."_s;
    } else {
        QStringList names;
        for (const TCCService service : report.accesses) names << V5SecurityPresentation::serviceLabel(service);
        sentences << u"Elle peut accéder à "_s + names.join(u", "_s) + u"."_s;
    }
    if (report.launchesAtStartup) sentences << u"Elle se lance avec votre session."_s;
    return sentences.join(u' ');
}

// The own-entry test comes first, so `signatureOK` is not consulted for such an entry and it never
// gets the warning badge.
Badge inspectionBadge(const AppTrustReport& report)
{
    if (report.isOwnEntry) return Badge{V5Status::info, u"personnelle"_s};
    return report.signatureOK ? Badge{V5Status::ok, u"signée"_s} : Badge{V5Status::warning, u"à vérifier"_s};
}

QString inspectionKicker() { return u"Confiance assemblée"_s; }

std::vector<std::pair<QString, QString>> inspectionRows(const AppTrustReport& report)
{
    // The text is settled before the rows are built, with the same order of tests as in
    // `trustVerdict`: unreadable, then empty, then the names.
    QString accesses;
    if (!report.accessesReadable) {
        accesses = u"registre fermé — non lisible"_s;
    } else if (report.accesses.empty()) {
        accesses = u"aucun accès sensible"_s;
    } else {
        QStringList names;
        for (const TCCService service : report.accesses) names << V5SecurityPresentation::serviceLabel(service);
        accesses = names.join(u" · "_s);
    }
    std::vector<std::pair<QString, QString>> rows;
    // The user's own entry gets two rows in place of the signature row. With a start command and
    // an origin it reaches seven rows; a packaged application without a start command has five.
    if (report.isOwnEntry) {
        rows.emplace_back(u"Paquet"_s, u"aucun paquet ne possède ce fichier"_s);
        rows.emplace_back(u"Emplacement"_s, u"votre dossier personnel"_s);
    } else {
        rows.emplace_back(u"Signature"_s, report.signature);
    }
    if (report.starts) rows.emplace_back(u"Lance"_s, *report.starts);
    if (report.origin || !report.isOwnEntry)
        rows.emplace_back(u"Provenance"_s, report.origin ? u"arrivée d’ailleurs, via "_s + *report.origin
                                                         : u"aucune marque d’arrivée"_s);
    rows.emplace_back(u"Accès accordés"_s, accesses);
    rows.emplace_back(u"Au démarrage"_s, report.launchesAtStartup ? u"oui"_s : u"non"_s);
    rows.emplace_back(u"Chemin"_s, report.path);
    return rows;
}

// Trailing slashes go first, otherwise the last part would be empty: "/opt/App/" gives "App".
// Without any slash `lastIndexOf` returns -1, so `mid(0)` keeps the whole text. A path made only
// of slashes gives an empty name.
QString displayName(const QString& appPath)
{
    QString name = appPath;
    while (name.endsWith(u'/')) name.chop(1);
    return name.mid(name.lastIndexOf(u'/') + 1);
}

bool launchesAtStartup(const QString& name, const std::vector<StartupEntry>& entries)
{
    // One collator serves the whole loop. Names match when it ranks them as equal, which is looser
    // than comparing characters one by one.
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const StartupEntry& entry : entries)
        if (collator.compare(entry.name, name) == 0) return true;
    return false;
}

QStringList desktopIDs(const QString& browser)
{
    // Matching looks for a fragment in the lowered name, so a longer name such as "Mozilla
    // Firefox" is recognised. The first test that succeeds decides, and the order inside each list
    // is the order `browserEntry` tries.
    const QString lowered = browser.toLower();
    if (lowered.contains(u"brave"_s)) return {u"brave-browser.desktop"_s, u"com.brave.Browser.desktop"_s};
    if (lowered.contains(u"edge"_s)) return {u"microsoft-edge.desktop"_s, u"com.microsoft.Edge.desktop"_s};
    if (lowered.contains(u"firefox"_s))
        return {u"firefox-esr.desktop"_s, u"firefox.desktop"_s, u"org.mozilla.firefox.desktop"_s};
    if (lowered.contains(u"chromium"_s)) return {u"chromium.desktop"_s, u"org.chromium.Chromium.desktop"_s};
    if (lowered.contains(u"chrome"_s)) return {u"google-chrome.desktop"_s, u"com.google.Chrome.desktop"_s};
    return {};
}

// Every name without "firefox" gets the second address, including a name for which `desktopIDs`
// returns nothing.
QString extensionsPage(const QString& browser)
{
    const QString lowered = browser.toLower();
    if (lowered.contains(u"firefox"_s)) return u"about:addons"_s;
    return u"chrome://extensions/"_s;
}

std::optional<QUrl> browserEntry(const QString& browser, const std::vector<std::filesystem::path>& applicationFolders)
{
    // Ids are the outer loop, so the preferred id wins over the preferred folder: the first id
    // found in the second folder beats the second id found in the first folder. An unrecognised
    // browser has no ids and the disk is not touched.
    for (const QString& id : desktopIDs(browser))
        for (const std::filesystem::path& folder : applicationFolders) {
            const std::filesystem::path entry = folder / id.toStdString();
            // With an error code the check does not throw on a file system error. A missing or
            // unreadable folder counts as "not found" and the search goes on.
            std::error_code error;
            if (std::filesystem::is_regular_file(entry, error))
                return QUrl::fromLocalFile(QString::fromStdString(entry.string()));
        }
    return std::nullopt;
}

}  // namespace V5SecurityDecisions
