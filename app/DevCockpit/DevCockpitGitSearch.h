#pragma once
// The projects search run faster: the one find over the home folder (findPath() with searchArguments(home)) becomes
// several finds over the home's sub-folders, run side by side, whose outputs joined in order are byte for byte what
// the one find writes. Most of a search's time is find matching its pruned names against every entry three levels
// down, work that spreads over the processors.
//
// The two top levels are listed here, in the order the directory gives its entries (the order find walks them), and
// the search's own expression is applied to those folders here: a folder matching a pruned name is left out, one
// named ".git" is printed. Every folder two levels down then goes to a find allowed one level more, as does any
// folder one level down that cannot be listed here (find writes its refusal in its own words). Anything odd about
// the home itself (a pruned or ".git" name, a folder that cannot be listed, more entries than find walks unsorted)
// keeps the one search.

#include "Commands/CommandRunner.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace DevCockpitGitSearch {

// One find of the split search: what is printed before it (folders of the two top levels named ".git"), then its
// starting folders, all of the same depth below the home, walked `maxDepth` levels down. No folder: the printed
// lines only.
struct Piece {
    std::string printedBefore;
    std::vector<std::string> roots;
    int maxDepth = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// The pieces the search over `home` splits into, each of at most `rootsPerPiece` folders; nothing when the search
// must stay whole.
std::optional<std::vector<Piece>> split(const std::string& home, std::size_t rootsPerPiece);

// The command line of a piece: the search's own, its starting folder and depth replaced.
std::vector<std::string> pieceArgv(const Piece& piece);

// Runs the search over `home`, split, through `runner`; every other command, a merged-stream one included, goes to
// `runner` as given. The pieces share the search's time-out: one piece stopped stops the search. Thread-safe.
class SplitRunner final : public CommandRunner {
public:
    // At most `parallelFinds` finds at once, each over at most `rootsPerPiece` folders: a few a piece start fewer
    // finds, yet leave enough pieces that a slow one does not hold the others up.
    SplitRunner(CommandRunner& runner, QString home, unsigned parallelFinds, std::size_t rootsPerPiece = 4);

    using CommandRunner::run;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                      OutputStreams streams) override;
    CommandResult run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout, OutputStreams streams,
                      const EnvironmentAdditions& environment) override;

private:
    CommandRunner& m_runner;
    QString m_home;
    std::vector<std::string> m_searchArgv;
    unsigned m_parallelFinds;
    std::size_t m_rootsPerPiece;
};

}  // namespace DevCockpitGitSearch
