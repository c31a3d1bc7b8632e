/*
 * Derives what the sheet displays from a scan result and the set of ticked ids, without keeping or
 * changing either. Candidates are split into family sections, and a section together with the
 * selection decides both what its button says and what a click on it produces. Ticks are matched
 * by group id throughout, so the same id set serves the rows, the families and the tally. Changed
 * selections are returned as new sets for the caller to store.
 */
#include "V5LightenResults.h"

#include "V5LightenPresentation.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace V5LightenResults {

QString Section::id() const
{
    // The label stays singular whatever the number of items, so the id does not change when the
    // family grows or shrinks, as a counted heading would.
    switch (category) {
    case SafeToCloseCategory::orphan: return u"Orphelin"_s;
    case SafeToCloseCategory::leftover: return u"Reliquat"_s;
    case SafeToCloseCategory::dormant: return u"Endormi"_s;
    case SafeToCloseCategory::updater: return u"Vérificateur de mise à jour"_s;
    }
    return {};
}

std::vector<Section> groupedCandidates(const std::optional<ScanResult>& result)
{
    std::vector<Section> sections;
    if (!result) return sections;
    // This list sets the order of the sections. A category left out of it would have its
    // candidates in no section at all, though the tally would still count them.
    for (const SafeToCloseCategory category : {SafeToCloseCategory::orphan, SafeToCloseCategory::leftover,
                                               SafeToCloseCategory::dormant, SafeToCloseCategory::updater}) {
        Section section{.category = category, .items = {}};
        for (const SafeToCloseCandidate& candidate : result->candidates)
            if (candidate.category == category) section.items.push_back(candidate);
        if (!section.items.empty()) sections.push_back(std::move(section));
    }
    return sections;
}

static bool allTicked(const Section& section, const std::set<QString>& selection)
{
    // The emptiness test matters for a section without items, where all_of is true by definition.
    // Ticks belonging to other families do not influence the answer.
    return !selection.empty() &&
           std::all_of(section.items.begin(), section.items.end(),
                       [&](const SafeToCloseCandidate& c) { return selection.contains(c.group.id); });
}

std::set<QString> toggled(const Section& section, std::set<QString> selection)
{
    // Decided once, before the loop changes the set, so the whole family moves the same way. For a
    // family {a, b} and a selection {a, x}, the first call gives {a, b, x} and the next gives {x};
    // x, from another family, is left alone.
    const bool untick = allTicked(section, selection);
    for (const SafeToCloseCandidate& candidate : section.items) {
        if (untick)
            selection.erase(candidate.group.id);
        else
            selection.insert(candidate.group.id);
    }
    return selection;
}

QString familyButtonLabel(const Section& section, const std::set<QString>& selection)
{
    // Uses the same test as toggled, so the label announces what the click will do; a partly
    // ticked family still offers to tick the rest.
    return allTicked(section, selection) ? u"Aucun de ceux-là"_s : u"Tous ceux-là"_s;
}

Tally tally(const std::optional<ScanResult>& result, const std::set<QString>& selection, std::uint64_t selectedBytes)
{
    const std::size_t candidates = result ? result->candidates.size() : 0;
    // "Select all" compares sizes, not ids: 2 ticked of 3 candidates enables it, 3 of 3 disables
    // it. This relies on the selection holding only ids of the current result. Without a result
    // the candidate count is 0, so an empty selection disables both buttons.
    return Tally{.figure = memoryText(selectedBytes),
                 .isLit = !selection.empty(),
                 .summary = V5LightenPresentation::selectionSummary(static_cast<int>(selection.size()), selectedBytes),
                 .selectAllEnabled = selection.size() != candidates,
                 .deselectAllEnabled = !selection.empty()};
}

EmptyState emptyState(bool dormancyEstablished)
{
    if (dormancyEstablished)
        return {true, u"Rien à alléger"_s,
                u"Aucun programme d’arrière-plan ne tourne dans le vide en ce moment. Tout ce qui s’exécute est soit "
                u"utilisé, soit nécessaire au système."_s,
                QString()};
    return {false, u"Trop tôt pour conclure"_s,
            u"Orvanel n’a pas encore observé assez longtemps pour repérer les programmes endormis — il lui faut une "
            u"dizaine de secondes de mesure. Les orphelins et les reliquats, eux, ont bien été cherchés : il n’y en a "
            u"aucun. Relancez la recherche dans un instant pour le reste."_s,
            u"Relancer la recherche"_s};
}

bool hasCandidates(const std::optional<ScanResult>& result) { return result && !result->candidates.empty(); }

QString memoryText(std::uint64_t bytes) { return V5LightenPresentation::memorySize(bytes); }

QString rowAccessibilityLabel(const SafeToCloseCandidate& candidate)
{
    return candidate.group.displayName + u", "_s + memoryText(candidate.ramBytes) + u". "_s + candidate.reason;
}

bool isSelected(const SafeToCloseCandidate& candidate, const std::set<QString>& selection)
{
    return selection.contains(candidate.group.id);
}

std::optional<QString> cautionNote(const std::optional<ScanResult>& result)
{
    if (!result) return std::nullopt;
    if (!result->networkMeasured) return networkNote();
    if (!result->factsRead)
        return u"Une partie de votre session n’a pas pu être lue : par prudence, rien n’est coché d’office. Chaque "
               u"processus est de toute façon re-vérifié juste avant d’être fermé."_s;
    return std::nullopt;
}

QString networkNote()
{
    return u"L’activité réseau n’a pas pu être mesurée sur cet ordinateur. Chaque processus est de toute façon "
           u"re-vérifié juste avant d’être fermé."_s;
}

}  // namespace V5LightenResults
