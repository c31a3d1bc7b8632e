/*
 * Turns a scan result, the set of ticked ids and a close report into the French sentences, counts
 * and rows that two sheets draw. No function keeps state: each one computes from its arguments.
 * Ticks are group ids, so the tick and sum functions join them to candidates through
 * `candidate.group.id`. On the report side, `lines` words each failure through `failureText`,
 * which passes a spared program on to `spareText`, while `status` adds up the freed memory of the
 * same report.
 */
#include "ProcessLumenoScanSheets.h"

#include "ProcessLumenoClosing.h"
#include "ProcessLumenoScan.h"

using namespace Qt::StringLiterals;

namespace ProcessLumenoScanSheets {

QString sizeText(std::uint64_t bytes) { return ProcessLumenoClosing::memoryText(bytes); }

QString categoryTitle(SafeToCloseCategory category)
{
    // No `default` here, so a compiler with the switch warning on names this place when a category
    // is added. A value outside the enum falls through to the empty string.
    switch (category) {
    case SafeToCloseCategory::orphan: return u"Programmes orphelins"_s;
    case SafeToCloseCategory::leftover: return u"Reliquats d'apps quittées"_s;
    case SafeToCloseCategory::dormant: return u"Endormis depuis longtemps"_s;
    case SafeToCloseCategory::updater: return u"Updaters sans leur app"_s;
    }
    return {};
}

std::vector<Section> sections(const ScanResult& result)
{
    std::vector<Section> list;
    // This list sets the order of the sections. A category left out of it would lose its
    // candidates from the sheet, while `candidateCount`, fed with the whole result, would still
    // count them.
    for (const SafeToCloseCategory category : {SafeToCloseCategory::orphan, SafeToCloseCategory::leftover,
                                               SafeToCloseCategory::dormant, SafeToCloseCategory::updater}) {
        Section section{category, categoryTitle(category).toUpper(), {}};
        // One pass over the whole result per category keeps the candidates in the result's order
        // inside their section.
        for (const SafeToCloseCandidate& candidate : result.candidates)
            if (candidate.category == category) section.candidates.push_back(candidate);
        // The section is tested before it is moved away and is not read afterwards.
        if (!section.candidates.empty()) list.push_back(std::move(section));
    }
    return list;
}

QString candidateCount(std::size_t count)
{
    // French keeps the singular for zero and one, hence the test on 2: 1 gives "1 candidat".
    return QString::number(count) + u" candidat"_s + (count >= 2 ? u"s"_s : QString());
}

QSet<QString> startingTicks(const ScanResult& result)
{
    QSet<QString> ticks;
    // Both readings must have succeeded, the same two flags `cautionBanner` looks at, so a sheet
    // that opens without ticks for this reason also shows a banner saying so.
    if (!result.networkMeasured || !result.factsRead) return ticks;
    for (const SafeToCloseCandidate& candidate : result.candidates)
        if (candidate.preChecked) ticks.insert(candidate.group.id);
    return ticks;
}

QSet<QString> toggled(QSet<QString> checked, const QString& id)
{
    // `remove` tells whether the id was there, so one call both unticks and decides: {a, b}
    // toggled with b gives {a}, toggled again gives {a, b}. The set came by value, so the caller's
    // own is untouched.
    if (!checked.remove(id)) checked.insert(id);
    return checked;
}

std::uint64_t selectedBytes(const ScanResult& result, const QSet<QString>& checked)
{
    std::uint64_t bytes = 0;
    // The walk goes over candidates, not ids, which needs no lookup by id and passes over ids the
    // result does not hold.
    for (const SafeToCloseCandidate& candidate : result.candidates)
        if (checked.contains(candidate.group.id)) bytes += candidate.ramBytes;
    return bytes;
}

QString footerSummary(const ScanResult& result, const QSet<QString>& checked)
{
    if (checked.isEmpty()) return u"rien de coché — re-vérifiés au moment de fermer"_s;
    // The number is the size of the set while the memory comes from matching candidates, so the
    // two agree as long as the ticks belong to this result.
    const qsizetype count = checked.size();
    return QString::number(count) + u" coché"_s + (count >= 2 ? u"s"_s : QString()) + u" — libérerait ≈ "_s +
           sizeText(selectedBytes(result, checked)) + u" · re-vérifiés au moment de fermer"_s;
}

QString closeLabel(const QSet<QString>& checked) { return u"Fermer "_s + QString::number(checked.size()); }
QString resultsTitle() { return ProcessLumenoScan::cardTitle(); }
QString cautionBanner() { return u"Le réseau n'a pas pu être mesuré — par prudence, rien n'est coché d'office."_s; }

std::optional<QString> cautionBanner(const ScanResult& result)
{
    // The network is tested first: when both readings failed, its sentence is the one shown.
    if (!result.networkMeasured) return cautionBanner();
    if (!result.factsRead)
        return u"Une partie de ta session n'a pas pu être lue — par prudence, rien n'est coché d'office."_s;
    return std::nullopt;
}
QString emptyTitle() { return u"Rien à fermer — ton ordinateur est déjà léger."_s; }
QString emptySentence() { return u"Tout ce qui tourne est utile, actif ou trop récent pour être sûr."_s; }

QString freedLabel(const CloseReport& report)
{
    std::uint64_t total = 0;
    for (const CloseReport::Closed& closed : report.closed) total += closed.ramBytes;
    // Zero covers an empty list as well as closed programs recorded with no memory; `status` then
    // ends without a suffix. The separator belongs to the label so that `status` can simply append
    // it.
    if (total == 0) return {};
    return u" · "_s + sizeText(total) + u" libérés"_s;
}

QString status(const CloseReport& report) { return u"re-vérifié à l'instant"_s + freedLabel(report); }

QString failureText(CloseFailureReason reason)
{
    switch (reason) {
    case CloseFailureReason::vanished: return u"déjà parti"_s;
    case CloseFailureReason::identityChanged: return u"a changé d'identité — non touché"_s;
    // Used for a program that became active when no spare reason came with the failure.
    case CloseFailureReason::becameActive: return u"redevenu actif — non touché"_s;
    case CloseFailureReason::permissionDenied: return u"refusé — droits insuffisants"_s;
    case CloseFailureReason::stillAlive: return u"résiste à la fermeture normale"_s;
    }
    return {};
}

QString spareText(SpareReason reason)
{
    switch (reason) {
    case SpareReason::working: return u"redevenu actif — non touché"_s;
    case SpareReason::protectedName: return u"protégé — non touché"_s;
    case SpareReason::declaredNormal: return u"marqué normal — non touché"_s;
    case SpareReason::frontmost: return u"au premier plan — non touché"_s;
    case SpareReason::openApplication: return u"app ouverte — non touché"_s;
    case SpareReason::aliveByName: return u"sa famille tourne encore — non touché"_s;
    case SpareReason::systemNow: return u"devenu un processus du système — non touché"_s;
    case SpareReason::terminal: return u"lié à un terminal — non touché"_s;
    case SpareReason::script: return u"étape d'un script en cours — non touché"_s;
    case SpareReason::window: return u"a une fenêtre ouverte — non touché"_s;
    case SpareReason::selection: return u"garde ce que tu as copié — non touché"_s;
    case SpareReason::player: return u"lecteur multimédia ouvert — non touché"_s;
    case SpareReason::product: return u"Orvanel en a besoin — non touché"_s;
    case SpareReason::otherSession: return u"d'une autre session — non touché"_s;
    case SpareReason::otherUser: return u"d'un autre utilisateur — non touché"_s;
    case SpareReason::descendant: return u"a lancé un programme qui tourne — non touché"_s;
    case SpareReason::unknownFact: return u"pas pu être vérifié — non touché"_s;
    }
    return {};
}

QString failureText(const CloseReport::Failed& failure)
{
    // `spared` counts only beside `becameActive`; with another reason it is ignored. It is tested
    // before `*`, since dereferencing an empty optional is undefined.
    if (failure.reason == CloseFailureReason::becameActive && failure.spared) return spareText(*failure.spared);
    return failureText(failure.reason);
}

std::vector<Line> lines(const CloseReport& report)
{
    // One line per entry and nothing merged: two closed, one gone and one failed give four lines.
    std::vector<Line> list;
    for (const CloseReport::Closed& closed : report.closed)
        list.push_back(
            {LineKind::closed, u"checkmark"_s, closed.name, u"fermé · "_s + sizeText(closed.ramBytes) + u" libérés"_s});
    for (const QString& name : report.alreadyGone)
        list.push_back({LineKind::gone, u"minus"_s, name, u"déjà parti tout seul"_s});
    for (const CloseReport::Failed& failed : report.failed)
        list.push_back({LineKind::failed, u"xmark"_s, failed.name, failureText(failed)});
    return list;
}

QString forceNotice(const QStringList& forceableNames)
{
    // Tested first, because joining no names would leave a sentence without its subject.
    if (forceableNames.isEmpty()) return {};
    return forceableNames.join(u", "_s) +
           u" n'a pas répondu à la fermeture normale — forcer peut faire perdre le travail non enregistré."_s;
}

QString dismissLabel(const QStringList& forceableNames)
{
    // The same emptiness test as `offersForce` and `forceNotice`, so label, offer and notice
    // change together.
    return forceableNames.isEmpty() ? u"Fermer"_s : u"Laisser"_s;
}

}  // namespace ProcessLumenoScanSheets
