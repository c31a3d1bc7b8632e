/*
 * Computes what the complete process view displays from the ranks, groups and selection handed in,
 * keeping nothing between calls. For the register, trimmedSearch feeds both filtered and
 * emptyState, and row turns a rank into display fields. For the inspector, inspected pairs the
 * selected rank with its group, and the explanation, identity and quit functions describe one or
 * the other. Without such a pair the summary shows, served by leadingProgram and summaryHint.
 */
#include "V5ProcessComplete.h"

#include "CountText.h"
#include "Processes/ProcessKnowledgeBase.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5ProcessComplete {

Layout layout(double width, double height)
{
    Layout result;
    result.contentWidth = width - 64;
    // The column is the content less the 16 point gap between the two cards, which is why it takes
    // off 80 where the content takes off 64.
    result.columnWidth = std::max(width - 80, 0.0);
    // The height offered is already below the window's title and header: only the padding, the work bar and the gap
    // come off, so the cards end one padding above the status bar.
    result.panelHeight = std::max(height - 64 - 60 - 16, kMinimumPanel);
    // The threshold applies to the content, not the window: the side-by-side layout starts at an
    // offered width of 924.
    result.isWide = result.contentWidth >= 860;
    if (result.isWide) {
        // A width of 980 leaves a column of 900, split into 600 for the register and 300 for the
        // inspector; with the gap they fill the content width of 916.
        result.registerWidth = result.columnWidth * 8 / 12;
        result.inspectorWidth = result.columnWidth * 4 / 12;
        result.registerHeight = result.panelHeight;
        result.inspectorHeight = std::max(result.panelHeight - kAssistantCorner, 0.0);
    } else {
        result.registerWidth = result.contentWidth;
        result.inspectorWidth = result.contentWidth;
        // Stacked, the two cards share one panel height, and the gap between them comes off the
        // inspector: a panel of 280 gives 162.4 and 101.6, plus 16.
        result.registerHeight = result.panelHeight * 0.58;
        result.inspectorHeight = result.panelHeight * 0.42 - 16;
    }
    return result;
}

QString trimmedSearch(const QString& search)
{
    qsizetype first = 0;
    // When the search is all blanks, the first loop carries first up to last, the second does not
    // run, and the result is empty.
    qsizetype last = search.size();
    // Just spaces and tabs count as blank; a line break or a no-break space stays part of the
    // search.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (first < last && blank(search[first])) ++first;
    while (last > first && blank(search[last - 1])) --last;
    return search.mid(first, last - first);
}

std::vector<V5ProcessRank> filtered(const std::vector<V5ProcessRank>& ranks, const QString& search)
{
    const QString needle = trimmedSearch(search);
    // A blank search means no filter, so the full list comes back.
    if (needle.isEmpty()) return ranks;
    std::vector<V5ProcessRank> result;
    for (const V5ProcessRank& rank : ranks)
        if (rank.name.contains(needle, Qt::CaseInsensitive)) result.push_back(rank);
    return result;
}

QString countText(std::size_t count) { return CountText::of(std::int64_t(count), u"programme"_s, u"programmes"_s); }

EmptyState emptyState(const QString& search)
{
    // Trimmed the same way as in filtered, so the sentence quotes the text that was searched for,
    // and a blank search is reported as an empty register, not as a failed search.
    const QString needle = trimmedSearch(search);
    if (needle.isEmpty()) return {u"Aucun programme suivi"_s, u"Le relevé n’a encore rien retenu."_s};
    return {u"Aucun résultat"_s, u"Aucun programme suivi ne porte « "_s + needle +
                                     u" ». Les composants du système sont masqués tant que leur commutateur est "
                                     u"fermé."_s};
}

Row row(const V5ProcessRank& rank, const std::optional<QString>& selectedID)
{
    // A missing reason becomes an empty subtitle, and a rank that is not dormant has no status.
    // Comparing the optional selection with the id is false when nothing is selected.
    return Row{.id = rank.id,
               .title = rank.name,
               .subtitle = rank.reason.value_or(QString()),
               .status = rank.isDormant ? std::optional(V5Status::suspended) : std::nullopt,
               .isSelected = selectedID == rank.id,
               .trailing = rank.cost};
}

// Both lookups must succeed, since the detail needs the rank's figures and the group's processes.
// A selected program that has left either list therefore brings the summary back. The pair is
// returned by copy and does not depend on the lists afterwards.
std::optional<Inspected> inspected(const V5ProcessPresentation& presentation, const std::vector<ProcessGroup>& groups,
                                   const std::optional<QString>& selectedID)
{
    if (!selectedID) return std::nullopt;
    const auto rank = std::find_if(presentation.ranks.begin(), presentation.ranks.end(),
                                   [&](const V5ProcessRank& r) { return r.id == *selectedID; });
    if (rank == presentation.ranks.end()) return std::nullopt;
    const auto group =
        std::find_if(groups.begin(), groups.end(), [&](const ProcessGroup& g) { return g.id == *selectedID; });
    if (group == groups.end()) return std::nullopt;
    return Inspected{*rank, *group};
}

Explanation explanation(const QString& name, bool isScript)
{
    // The table is not consulted for a script, so an entry that happens to bear the same name
    // cannot describe it.
    const std::optional<ProcessKnowledgeEntry> entry = isScript ? std::nullopt : ProcessKnowledgeBase::lookup(name);
    // A script has no signature of its own: its file is what can be looked at.
    if (!entry && isScript)
        return {u"Ce script n’est pas dans la base locale. Orvanel peut l’expliquer à partir de son chemin."_s, false,
                std::nullopt, QString()};
    if (!entry)
        return {u"Ce programme n’est pas dans la base locale. Orvanel peut l’expliquer à partir de son chemin et "
                u"de sa signature."_s,
                false, std::nullopt, QString()};
    switch (entry->risk) {
    case KillRisk::safe: return {entry->explanationFormal, true, V5Status::ok, u"Peut être arrêté"_s};
    case KillRisk::userChoice: return {entry->explanationFormal, true, V5Status::info, u"App utilisateur"_s};
    case KillRisk::systemCritical: return {entry->explanationFormal, true, V5Status::locked, u"Ne pas arrêter"_s};
    }
    // An entry whose risk matches none of the cases keeps its explanation but gets no badge.
    return {entry->explanationFormal, true, std::nullopt, QString()};
}

std::vector<IdentityRow> identityRows(const ProcessGroup& group, Date now)
{
    // The process count needs no child, so this row is there even for an empty group, which stops
    // at "0".
    std::vector<IdentityRow> rows{{u"Processus"_s, QString::number(group.children.size())}};
    if (group.children.empty()) return rows;
    // The remaining rows describe the first child alone: a group of three shows "3", then the PID,
    // owner and uptime of its front process. The same child supplies identityPath, so the rows and
    // the path belong together.
    const SystemProcess& first = group.children.front();
    rows.push_back({u"PID"_s, QString::number(first.pid)});
    rows.push_back({u"Propriétaire"_s, QString::fromStdString(first.ownerName)});
    rows.push_back({u"Démarré"_s, first.formattedUptime(now)});
    return rows;
}

std::optional<QString> identityPath(const ProcessGroup& group)
{
    if (group.children.empty()) return std::nullopt;
    const std::string& path = group.children.front().programPath();
    return path.empty() ? u"—"_s : QString::fromStdString(path);
}

std::optional<QString> quitLabel(const V5ProcessRank& rank)
{
    // A safe action that is not a quit gives no label either, so the caller shows a sentence in
    // place of the button.
    if (rank.safeAction && rank.safeAction->isQuit()) return rank.safeAction->label;
    return std::nullopt;
}

QString systemComponentSentence() { return u"Composant du système : aucune sortie n’est proposée."_s; }

QString noQuitSentence(const V5ProcessRank& rank)
{
    // The product's own programs are tested first, so they are named as such even when they are
    // also flagged as session or system. A session piece that is also a system component falls
    // through to the system sentence.
    if (rank.isOwn) return ProcessGroup::instanceName(rank.instance) + u" : aucune sortie n’est proposée."_s;
    if (rank.isSession && !rank.isSystem) return u"Pièce de votre session de bureau : aucune sortie n’est proposée."_s;
    return systemComponentSentence();
}

Explanation explanation(const V5ProcessRank& rank, bool isScript)
{
    // Other programs go through the lookup by name. For the product's own, isScript has no effect
    // and the table is not read.
    if (!rank.isOwn) return explanation(rank.name, isScript);
    if (rank.instance == ProductInstance::otherSession)
        return {u"Un programme d’Orvanel lancé dans une autre session de ce compte : il ne sert pas cette "
                u"fenêtre. Il ne se ferme pas d’ici."_s,
                true, V5Status::locked, ProcessGroup::instanceName(rank.instance)};
    if (rank.instance == ProductInstance::otherUser)
        return {u"Un programme d’Orvanel lancé par un autre utilisateur : il ne sert pas cette fenêtre. Il ne se "
                u"ferme pas d’ici."_s,
                true, V5Status::locked, ProcessGroup::instanceName(rank.instance)};
    // Reached for an own program whose instance is neither another session's nor another user's;
    // the text covers the application and its agent alike.
    return {u"Un programme d’Orvanel : l’application que vous utilisez, ou son agent qui relève l’ordinateur "
            u"toutes les deux secondes. Il ne se ferme pas d’ici."_s,
            true, V5Status::locked, u"Orvanel lui-même"_s};
}

std::optional<V5ProcessRank> leadingProgram(const V5ProcessPresentation& presentation)
{
    // Uses the presentation's ranking, not the filtered register, so a search does not change
    // which program the questions are about.
    const std::vector<V5ProcessRank> ranking = presentation.ranking();
    if (ranking.empty()) return std::nullopt;
    return ranking.front();
}

QString summaryHint() { return u"Choisissez une ligne du registre pour inspecter un programme."_s; }

}  // namespace V5ProcessComplete
