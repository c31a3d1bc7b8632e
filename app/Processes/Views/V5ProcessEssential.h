#pragma once
// The essential perspective of the process page as rules: its layout from the offered width, the focus of the
// signature readout, the state's title and badge, the legend, the readout's cost line, the gesture offered for a
// program, the watch card's content, which shortlist row is unfolded, the explanation of a program, where a program
// comes from, and the three questions for the assistant. Pure: the page applies them to its state.

#include "Design/V5/V5Status.h"
#include "RunningProcesses/ProcessGroup.h"
#include "V5ProcessPresentation.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace V5ProcessEssential {
inline constexpr double kPadding = 32;
inline constexpr double kBottomExtra = 86;
inline constexpr double kGap = 16;
inline constexpr double kWideContent = 860;

struct Layout {
    bool isWide = false;
    double contentWidth = 0;    // W − 64
    double columnWidth = 0;     // max(W − 80, 0)
    double signatureWidth = 0;  // 8/12 of the column when wide, else the content width
    double sideWidth = 0;       // 4/12 of the column when wide, else the content width
    friend bool operator==(const Layout&, const Layout&) = default;
};
Layout layout(double offeredWidth);

// The signature rank whose id is selected, else the first of the signature; none without ranks.
std::optional<V5ProcessRank> focusRank(const V5ProcessPresentation& presentation,
                                       const std::optional<QString>& selectedID);

QString stateTitle(V5ProcessState state);
V5Status stateBadge(V5ProcessState state);

struct LegendEntry {
    V5ProcessEmphasis emphasis;
    QString label;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};
std::array<LegendEntry, 3> legend();

// The rank's cost, then " · " and its whole reason in lower case when it has one.
QString costLine(const V5ProcessRank& rank);

struct Action {
    enum class Role { secondary, quiet };
    bool isQuit = false;  // else "Inspecter", which selects the program
    QString title;
    Role role = Role::quiet;
    QString accessibilityLabel;
    friend bool operator==(const Action&, const Action&) = default;
};
Action action(const V5ProcessRank& rank);
// What a quit click acts on: the first displayed group with the rank's id, read at the click; none once it left.
std::optional<ProcessGroup> quitTarget(const V5ProcessRank& rank, const std::vector<ProcessGroup>& displayedGroups);

enum class WatchContent { loading, nothingToWatch, signalRows };
WatchContent watchContent(const V5ProcessPresentation& presentation);

// The row unfolded: the selected program when it is among the five; none otherwise.
std::optional<QString> unfoldedRow(const V5ProcessPresentation& presentation, const std::optional<QString>& selectedID);
QString rowHint(bool isUnfolded);  // "Replier le détail", "Déplier le détail"
// A click on a row's head: folds an unfolded row (no selection), unfolds a folded one (its id).
std::optional<QString> toggledSelection(const QString& rankID, const std::optional<QString>& selectedID);

// The knowledge base's explanation for the whole name in any letter case, or the sentence saying it has none.
QString explanation(const QString& name);
QString missingExplanation();  // "Ce programme n’est pas dans la base locale."

// What says where a program comes from, on this system.
struct OriginFacts {
    std::string home;  // the user's home folder, without a trailing slash
    // A distribution package owns this program; nothing while that is not known yet, and the origin then waits
    // for it rather than name a later rule; absent: none is asked.
    std::function<std::optional<bool>(const std::string& path)> isPackaged;

    // This system's places. Its package question reads the package index, which takes a while the first time:
    // worker threads only.
    static OriginFacts ofThisSystem();
};
// The sentence for the group's first process, by the first rule its path meets; none without a process or a path.
std::optional<QString> origin(const ProcessGroup& group, const OriginFacts& facts);

// The three questions, the name on one line (line breaks and control characters to spaces, 120 grapheme
// clusters), otherwise unchanged between guillemets.
QStringList questions(const QString& name);
}  // namespace V5ProcessEssential
