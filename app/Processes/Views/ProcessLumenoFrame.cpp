/*
 * Turns a classified capture and the page's settings into the values the page's frame, voice,
 * tiles and confirmations are drawn from. The voice is made twice from the same parts, once as
 * marked text and once as runs; both rely on heaviestNames and watchedName picking the same names
 * for the same capture. The tiles come with the rules for clicking and leaving them, which return
 * the next state for the caller to store. Confirmation texts for a single group are taken from
 * ProcessLumenoClosing.
 */
#include "ProcessLumenoFrame.h"

#include "Processes/ProcessLumenoVerdict.h"
#include "CountText.h"
#include "Processes/Views/ProcessLumenoClosing.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ProcessLumenoFrame {

namespace {
std::int64_t tallyOf(const ClassifiedSnapshot& snapshot, ProcessFamily family)
{
    // The snapshot is const, so the lookup uses find; a family without an entry counts as 0.
    const auto found = snapshot.tally.find(family);
    return found == snapshot.tally.end() ? 0 : found->second;
}

// The two programs that do the most work, as the sentence names them: among the user's applications and background
// programs, the busiest on the processor first (a compiler busy in the background does more than an idle window),
// the heaviest among equals; each name once: another copy's application and agent are one "Orvanel d’une autre
// session", never a second "Orvanel".
QStringList heaviestNames(const ClassifiedSnapshot& snapshot)
{
    // Pointers avoid copying whole groups for the sort. They point into the snapshot, which has to
    // stay unchanged until the names are taken.
    std::vector<const ProcessGroup*> working;
    for (const ProcessGroup& group : snapshot.apps) working.push_back(&group);
    for (const ProcessGroup& group : snapshot.background) working.push_back(&group);
    // Applications go in before background programs, and the stable sort keeps that order when
    // processor use and weight are both equal, so the sentence does not change at random.
    std::stable_sort(working.begin(), working.end(), [](const ProcessGroup* a, const ProcessGroup* b) {
        if (a->cpuPercent() != b->cpuPercent()) return a->cpuPercent() > b->cpuPercent();
        return a->footprintWeight() > b->footprintWeight();
    });
    QStringList names;
    for (const ProcessGroup* group : working) {
        // The limit counts distinct names, not groups: "A" at 40 %, "A" at 30 % and "B" at 10 %
        // give A and B.
        if (names.size() == 2) break;
        const QString name = group->spokenName();
        if (!names.contains(name)) names << name;
    }
    return names;
}

// The watched program's name, unless the sentence already names it among those doing the most.
std::optional<QString> watchedName(const ClassifiedSnapshot& snapshot,
                                   const std::optional<ProcessWatchCandidate>& watch)
{
    if (!watch) return std::nullopt;
    const QString name = watch->group.spokenName();
    // The comparison uses the spoken names themselves, so it has to happen before voiceRuns puts
    // placeholders in their place.
    if (heaviestNames(snapshot).contains(name)) return std::nullopt;
    return name;
}
}  // namespace

Layout layout(double pageWidth)
{
    // A width of 800 is neither grid nor wide and takes a height of 116; 640 is already out of the
    // grid and 1010 is already wide.
    const bool grid = pageWidth < 640;
    return {.wide = pageWidth >= 1010, .tileGrid = grid, .familiesHeight = grid ? 196.0 : 116.0};
}

std::int64_t stampSeconds(Date snapshotAt, Date now)
{
    const double seconds = now.secondsSinceReference() - snapshotAt.secondsSinceReference();
    // Covers a clock set back after the capture, and a difference that is not a number. Otherwise
    // the fraction is dropped: 4.9 seconds give 4.
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::trunc(seconds));
}

QString refreezeLabel(bool wide) { return wide ? u"Actualiser"_s : QString(); }

QString voiceMessage(const ClassifiedSnapshot& snapshot, const std::optional<ProcessWatchCandidate>& watch)
{
    return ProcessLumenoVerdict::message(snapshot.totalProcess(), heaviestNames(snapshot),
                                         tallyOf(snapshot, ProcessFamily::dormant), watchedName(snapshot, watch),
                                         snapshot.appsKnown);
}

QList<LumenoEmphasis::Run> voiceRuns(const ClassifiedSnapshot& snapshot,
                                     const std::optional<ProcessWatchCandidate>& watch)
{
    // The sentence is composed with placeholders and the names are put back once the emphasis has
    // been read, so a "**" inside a program's name is not taken for a mark.
    QStringList names, stands;
    for (const QString& name : heaviestNames(snapshot)) {
        // A placeholder's number is the index its name is about to get in `names`. It must be made
        // before the name is appended, or the runs would show the wrong name.
        stands << LumenoEmphasis::placeholder(int(names.size()));
        names << name;
    }
    std::optional<QString> watchStand;
    // With two names before it, the watched program takes placeholder 2. An empty name is left
    // out, because a placeholder would hide from the sentence that there is nothing to show.
    if (const std::optional<QString> watchName = watchedName(snapshot, watch); watchName && !watchName->isEmpty()) {
        watchStand = LumenoEmphasis::placeholder(int(names.size()));
        names << *watchName;
    }
    return LumenoEmphasis::runs(ProcessLumenoVerdict::message(snapshot.totalProcess(), stands,
                                                              tallyOf(snapshot, ProcessFamily::dormant), watchStand,
                                                              snapshot.appsKnown),
                                names);
}

std::optional<QString> voiceButton(const ClassifiedSnapshot& snapshot)
{
    // Uses the same tally as the sentence, so the button and the number of dormant processes
    // agree.
    if (tallyOf(snapshot, ProcessFamily::dormant) >= 1) return u"Voir les endormis"_s;
    return std::nullopt;
}

QString headlineCount(const ClassifiedSnapshot& snapshot)
{
    return u"%1 PROCESSUS, EN CE MOMENT"_s.arg(snapshot.totalProcess());
}

QString headlineApps(const ClassifiedSnapshot& snapshot)
{
    return CountText::ofRead(snapshot.openApplications(), u"app ouverte"_s, u"apps ouvertes"_s);
}

std::vector<Tile> tiles(const ClassifiedSnapshot& snapshot, bool expertMode, ProcessFamily famFilter,
                        std::optional<ProcessFamily> hoveredTile)
{
    const std::pair<ProcessFamily, QString> order[] = {{ProcessFamily::apps, u"Tes apps"_s},
                                                       {ProcessFamily::background, u"En coulisse"_s},
                                                       {ProcessFamily::system, u"Système"_s},
                                                       {ProcessFamily::dormant, u"Endormis"_s}};
    std::vector<Tile> list;
    for (const auto& [family, label] : order) {
        // In simple mode the background tile reads "Explorer « en coulisse » (passe en Complet)",
        // because a click on it also changes the mode; see click.
        const QString help = family == ProcessFamily::apps ? u"Tes applications"_s
                                                           : u"Explorer « "_s + label.toLower() + u" »"_s +
                                                                 (expertMode ? QString() : u" (passe en Complet)"_s);
        // In simple mode the applications' tile is the lit one whatever filter is stored; the
        // filter counts only in Complet.
        const bool active = expertMode ? famFilter == family : family == ProcessFamily::apps;
        // The applications' count can be unknown and then stays empty rather than 0. For the other
        // families, a missing entry does mean 0.
        const std::optional<std::int64_t> count =
            family == ProcessFamily::apps ? snapshot.appsTally() : tallyOf(snapshot, family);
        // The values follow the order of Tile's fields. An empty hoveredTile equals no family, so
        // no tile is then marked.
        list.push_back({family, label, count, help, active, hoveredTile == family});
    }
    return list;
}

TileClick click(ProcessFamily family, bool expertMode)
{
    // A click can turn Complet on but not off: choosing the applications while in Complet stays
    // there.
    return {.expertMode = expertMode || family != ProcessFamily::apps, .famFilter = family};
}

std::optional<ProcessFamily> afterLeaving(std::optional<ProcessFamily> hoveredTile, ProcessFamily family)
{
    // Going from the applications to the system tile may report the entry first. The late leave of
    // the applications then finds the system tile hovered and keeps it.
    return hoveredTile == family ? std::nullopt : hoveredTile;
}

Confirmation quitConfirmation(const std::optional<ProcessGroup>& groupToQuit,
                              const std::vector<SystemProcess>& leftBehind)
{
    // Title, message, cancel and destructive label are given by position, here and in the two
    // confirmations below; reordering Confirmation's fields would swap texts without a compile
    // error.
    return {ProcessLumenoClosing::quitTitle(groupToQuit), ProcessLumenoClosing::quitMessage(groupToQuit, leftBehind),
            u"Annuler"_s, groupToQuit ? u"Fermer"_s : u"Quitter"_s};
}

Confirmation bulkConfirmation(std::size_t groupCount)
{
    // A keyboard shortcut of this system stands in for the other platform's quit key.
    return {u"Fermer %1 élément%2 ?"_s.arg(groupCount).arg(groupCount > 1 ? u"s"_s : QString()),
            u"Les apps recevront une fermeture normale (comme un Ctrl+Q). Les processus d'arrière-plan seront "
            u"re-vérifiés un par un avant d'être arrêtés."_s,
            u"Annuler"_s, u"Fermer la sélection"_s};
}

Confirmation forceConfirmation(const QStringList& names)
{
    // The names are joined by concatenation and not through arg, so a "%1" inside a name stays
    // plain text.
    return {u"Forcer l'arrêt de "_s + names.join(u", "_s) + u" ?"_s,
            u"Le travail non enregistré de cette app sera perdu. Orvanel vient de re-vérifier son identité."_s,
            u"Annuler"_s, u"Forcer l'arrêt"_s};
}

std::vector<Overlay> overlays(bool scanning, bool closing, bool hasScanResult, bool hasReport)
{
    std::vector<Overlay> list;
    // Scanning and closing share one scene, so it appears once even when both hold. Results and
    // report are added independently and may lie above it.
    if (scanning || closing) list.push_back(Overlay::scene);
    if (hasScanResult) list.push_back(Overlay::results);
    if (hasReport) list.push_back(Overlay::report);
    return list;
}

}  // namespace ProcessLumenoFrame
