/*
 * Decides what the essential process view shows and offers, from a presentation, a selection and
 * the displayed groups. One selected id drives two places: focusRank looks for it among the
 * signature ranks and unfoldedRow among the shortlist, each with its own answer when it is absent,
 * and toggledSelection gives the next selection after a click. action chooses the button for a
 * rank, and quitTarget finds the group behind a quit click. origin works apart from these, on a
 * process path and the facts in OriginFacts, whose package lookup is the slow part.
 */
#include "V5ProcessEssential.h"

#include "Packages/PackageIndex.h"
#include "Processes/ProcessKnowledgeBase.h"
#include "PromptLine.h"

#include <QDir>

#include <algorithm>
#include <filesystem>

using namespace Qt::StringLiterals;

namespace V5ProcessEssential {

Layout layout(double offeredWidth)
{
    Layout result;
    result.contentWidth = offeredWidth - 2 * kPadding;
    result.columnWidth = std::max(result.contentWidth - kGap, 0.0);
    // The content width decides, so an offered width of 924 is the first wide one: 924 - 64 = 860.
    result.isWide = result.contentWidth >= kWideContent;
    // At 980 the column is 900, giving 600 and 300 beside a gap of 16. At 800 the cards are
    // stacked, and each takes the full content width of 736.
    result.signatureWidth = result.isWide ? result.columnWidth * 8 / 12 : result.contentWidth;
    result.sideWidth = result.isWide ? result.columnWidth * 4 / 12 : result.contentWidth;
    return result;
}

std::optional<V5ProcessRank> focusRank(const V5ProcessPresentation& presentation,
                                       const std::optional<QString>& selectedID)
{
    const std::vector<V5ProcessRank> plates = presentation.signature();
    if (plates.empty()) return std::nullopt;
    if (selectedID)
        for (const V5ProcessRank& rank : plates)
            if (rank.id == *selectedID) return rank;
    // A selection outside the signature, such as a shortlist row, leaves the readout on the first
    // plate instead of emptying it.
    return plates.front();
}

QString stateTitle(V5ProcessState state) { return V5ProcessStates::headline(state); }

V5Status stateBadge(V5ProcessState state)
{
    // Processor and memory pressure share badges: contended and memoryTight both warn, saturated
    // and memoryExhausted are both critical. The title from stateTitle is what tells them apart.
    switch (state) {
    case V5ProcessState::calm: return V5Status::ok;
    case V5ProcessState::oneLeads: return V5Status::info;
    case V5ProcessState::contended: return V5Status::warning;
    case V5ProcessState::saturated: return V5Status::critical;
    case V5ProcessState::memoryTight: return V5Status::warning;
    case V5ProcessState::memoryExhausted: return V5Status::critical;
    case V5ProcessState::paused: return V5Status::suspended;
    case V5ProcessState::firstReading: return V5Status::progress;
    }
    return V5Status::unknown;
}

std::array<LegendEntry, 3> legend()
{
    return {LegendEntry{V5ProcessEmphasis::dominant, u"Fait l’essentiel"_s},
            LegendEntry{V5ProcessEmphasis::ordinary, u"Travaille"_s},
            LegendEntry{V5ProcessEmphasis::muted, u"Rien à faire"_s}};
}

QString costLine(const V5ProcessRank& rank)
{
    if (!rank.reason) return rank.cost;
    return rank.cost + u" · "_s + rank.reason->toLower();
}

Action action(const V5ProcessRank& rank)
{
    if (rank.safeAction && rank.safeAction->isQuit()) {
        const QString& label = rank.safeAction->label;
        // The program's name is added to the spoken label because the visible title can be the
        // same on several rows.
        return Action{.isQuit = true,
                      .title = label,
                      .role = Action::Role::secondary,
                      .accessibilityLabel = label + u' ' + rank.name};
    }
    return Action{.isQuit = false,
                  .title = u"Inspecter"_s,
                  .role = Action::Role::quiet,
                  .accessibilityLabel = u"Inspecter "_s + rank.name};
}

std::optional<ProcessGroup> quitTarget(const V5ProcessRank& rank, const std::vector<ProcessGroup>& displayedGroups)
{
    const auto found = std::find_if(displayedGroups.begin(), displayedGroups.end(),
                                    [&](const ProcessGroup& group) { return group.id == rank.id; });
    // The rank may outlive its group between two readings; with no group left there is nothing to
    // quit. The caller receives a copy, which later changes to the list do not touch.
    if (found == displayedGroups.end()) return std::nullopt;
    return *found;
}

WatchContent watchContent(const V5ProcessPresentation& presentation)
{
    // Completion is tested first: before the scan ends, an empty signal list does not yet mean
    // that there is nothing to watch.
    if (!presentation.scanIsComplete) return WatchContent::loading;
    if (presentation.pageSignals().empty()) return WatchContent::nothingToWatch;
    return WatchContent::signalRows;
}

std::optional<QString> unfoldedRow(const V5ProcessPresentation& presentation, const std::optional<QString>& selectedID)
{
    if (!selectedID) return std::nullopt;
    for (const V5ProcessRank& rank : presentation.essential())
        if (rank.id == *selectedID) return rank.id;
    // A selected program outside the shortlist leaves all the rows folded, though it stays
    // selected.
    return std::nullopt;
}

QString rowHint(bool isUnfolded) { return isUnfolded ? u"Replier le détail"_s : u"Déplier le détail"_s; }

std::optional<QString> toggledSelection(const QString& rankID, const std::optional<QString>& selectedID)
{
    // With no selection the comparison is false, so a first click selects the row. Clicking
    // another row replaces the selection, which keeps at most one row unfolded.
    if (selectedID == rankID) return std::nullopt;
    return rankID;
}

QString explanation(const QString& name)
{
    if (const std::optional<ProcessKnowledgeEntry> entry = ProcessKnowledgeBase::lookup(name))
        return entry->explanationFormal;
    return missingExplanation();
}

QString missingExplanation() { return u"Ce programme n’est pas dans la base locale."_s; }

OriginFacts OriginFacts::ofThisSystem()
{
    return OriginFacts{
        .home = QDir::homePath().toStdString(),
        .isPackaged = [](const std::string& path) -> std::optional<bool> {
            // Built at the first question, not when the facts are created, and then shared by
            // every copy of this function. That first call carries the cost of building, and other
            // threads asking meanwhile wait for it.
            static PackageIndex index(PackagePlaces::system());
            // This version answers true or false, never "not known yet"; an owner of any kind
            // other than a package counts as not packaged.
            return index.owner(path).kind == FileOwner::Kind::package;
        },
    };
}

namespace {
bool startsWith(const std::string& path, std::string_view prefix) { return path.starts_with(prefix); }

bool isUnder(const std::string& path, const std::string& folder)
{
    // The character after the folder must be a slash, so "/home/ab/tool" is not taken to be under
    // "/home/a". The size test comes before that index and also rejects the folder itself; an
    // empty folder contains nothing.
    return !folder.empty() && path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}
}  // namespace

// The system's own programs first, then applications in their sandboxes, then what an administrator added, then
// the system's other programs, then the user's own: the earlier rule decides where two meet.
std::optional<QString> origin(const ProcessGroup& group, const OriginFacts& facts)
{
    if (group.children.empty()) return std::nullopt;
    // A script is judged by its own file, not by the interpreter that runs it.
    const std::string& path = group.children.front().programPath();
    if (path.empty()) return std::nullopt;

    // These folders are settled by path alone, before the package question, so they get an answer
    // even while package ownership is unknown.
    if (startsWith(path, "/usr/lib/") || startsWith(path, "/usr/libexec/")) return u"Livré avec le système."_s;
    if (facts.isPackaged) {
        const std::optional<bool> packaged = facts.isPackaged(path);
        // Unknown is not the same as unpackaged: going on would label a packaged "/usr/bin"
        // program a command-line utility until the index answered.
        if (!packaged) return std::nullopt;
        if (*packaged) return u"Livré avec le système."_s;
    }
    const std::string userFlatpaks = facts.home + "/.local/share/flatpak/";
    // Has to precede the home folder rule, because a per-user Flatpak lives under home and would
    // otherwise be reported as a personal install. The empty-home test avoids matching a path
    // built from the root.
    if (startsWith(path, "/app/") || startsWith(path, "/var/lib/flatpak/") ||
        (!facts.home.empty() && startsWith(path, userFlatpaks)))
        return u"Application installée par Flatpak."_s;
    // Covers both the image file and the "/tmp/.mount_" folder where a running AppImage is
    // mounted, since the process path can show either.
    if (path.ends_with(".AppImage") || path.ends_with(".appimage") || startsWith(path, "/tmp/.mount_"))
        return u"Application installée en AppImage."_s;
    // Linuxbrew's places: its own user's, or the user's home.
    if (startsWith(path, "/home/linuxbrew/.linuxbrew/") ||
        (!facts.home.empty() && startsWith(path, facts.home + "/.linuxbrew/")))
        return u"Installé par Homebrew."_s;
    // Must stay above the "/usr/" rule, which would also match "/usr/local/bin/tool".
    if (startsWith(path, "/usr/local/")) return u"Installé par l’administrateur."_s;
    if (startsWith(path, "/usr/") || startsWith(path, "/bin/") || startsWith(path, "/sbin/"))
        return u"Utilitaire en ligne de commande du système."_s;
    if (isUnder(path, facts.home)) return u"Installé dans votre dossier personnel."_s;
    // A path that meets no rule, such as one under "/opt/" that no package owns, gets no sentence
    // rather than a guess.
    return std::nullopt;
}

QStringList questions(const QString& name)
{
    // Reduced once and reused, so the three questions quote the same text and a line break in a
    // name cannot split them.
    const QString line = PromptLine::oneLine(name);
    return {u"Qu’est-ce que « "_s + line + u" » et à quoi ça sert ?"_s,
            u"Pourquoi « "_s + line + u" » consomme-t-il autant en ce moment ?"_s,
            u"Puis-je fermer « "_s + line + u" » sans risque ?"_s};
}

}  // namespace V5ProcessEssential
