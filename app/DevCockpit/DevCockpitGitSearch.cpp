/*
 * The search command is read back into its parts, its expression is applied by hand to the two top
 * folder levels, and what lies deeper is cut into an ordered list of pieces that several threads
 * work off. Control goes from run() to split(), which relies on readExpression() and subfolders()
 * and returns nothing for input it does not handle; run() then passes the command on unchanged.
 * Order ties the parts together: split() lays the pieces out in walking order, the threads may
 * finish them in any order, and run() joins the results by index.
 */
#include "DevCockpit/DevCockpitGitSearch.h"

#include "DevCockpit/DevCockpitGitScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>
#include <utility>

namespace DevCockpitGitSearch {

using DevCockpitGitScan::findPath;
using DevCockpitGitScan::searchArguments;

namespace {

using SteadyClock = std::chrono::steady_clock;

// find walks a folder of more entries than this in inode order on some file systems, not in the directory's order.
constexpr std::size_t kMaxListedEntries = 10'000;

// The search's expression as this file applies it: "( -path P -o ... ) -prune -o -name N -type d -print".
struct Expression {
    // readExpression() accepts only 3 here: split() walks the first two levels itself and gives
    // the finds what remains.
    int maxDepth = 0;
    // The slash stays in the suffix so that only whole names match: "/build" ends "/home/a/build"
    // but not "/home/a/mybuild".
    std::vector<std::string> prunedSuffixes;  // each "*/name" pattern as "/name"
    std::string printedName;
    std::vector<std::string> tail;  // the arguments after the depth, as given
};

// The search's arguments read back; nothing when they are not of the form this file knows, or a pattern is more
// than "*/" and a plain name (find would match it differently than a suffix test does).
std::optional<Expression> readExpression(const std::vector<std::string>& argv)
{
    // argv holds the program, the starting folder, "-maxdepth" and the depth, so the expression
    // starts at index 4.
    if (argv.size() < 5 || argv[2] != "-maxdepth") return std::nullopt;
    Expression expression;
    const std::string& depth = argv[3];
    // Comparing ptr with the end rejects text such as "3x". A number too large for an int leaves
    // maxDepth at 0, which the test against 3 rejects.
    if (std::from_chars(depth.data(), depth.data() + depth.size(), expression.maxDepth).ptr !=
            depth.data() + depth.size() ||
        expression.maxDepth != 3)
        return std::nullopt;
    expression.tail.assign(argv.begin() + 4, argv.end());
    const std::vector<std::string>& t = expression.tail;
    std::size_t at = 0;
    if (t.empty() || t[at++] != "(") return std::nullopt;
    // Reads "-path P" pairs up to the closing parenthesis, with "-o" required before each pair but
    // the first. The loop leaves `at` on the ")" itself, which is why rest begins with it.
    for (bool first = true;; first = false) {
        if (at < t.size() && t[at] == ")") break;
        if (!first && (at >= t.size() || t[at++] != "-o")) return std::nullopt;
        if (at + 1 >= t.size() || t[at] != "-path") return std::nullopt;
        const std::string& pattern = t[at + 1];
        at += 2;
        if (pattern.size() < 3 || !pattern.starts_with("*/") || pattern.find_first_of("*?[\\/", 2) != std::string::npos)
            return std::nullopt;
        expression.prunedSuffixes.push_back(pattern.substr(1));
    }
    const std::vector<std::string> rest(t.begin() + static_cast<std::ptrdiff_t>(at), t.end());
    // Nothing may follow "-print"; the printed name is a plain one.
    if (rest.size() != 8 || rest[0] != ")" || rest[1] != "-prune" || rest[2] != "-o" || rest[3] != "-name" ||
        rest[5] != "-type" || rest[6] != "d" || rest[7] != "-print" ||
        rest[4].find_first_of("*?[\\/") != std::string::npos || rest[4].empty())
        return std::nullopt;
    expression.printedName = rest[4];
    return expression;
}

bool pruned(const Expression& expression, const std::string& path)
{
    return std::any_of(expression.prunedSuffixes.begin(), expression.prunedSuffixes.end(),
                       [&](const std::string& suffix) { return path.ends_with(suffix); });
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// The names of the folder's entries that are folders themselves (links not followed), in the directory's order;
// nothing when the folder cannot be listed and searched, or holds too many entries.
std::optional<std::vector<std::string>> subfolders(const std::string& folder)
{
    // A folder that can be read but not searched would list its names while its entries stay out
    // of reach, so both permissions are asked for before the folder is opened.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return std::nullopt;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::vector<std::string> names;
    std::size_t count = 0;
    bool complete = true;
    // readdir() returns null both at the end and on an error, and only errno tells the two apart,
    // so it is cleared before the loop and again after each entry examined.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (++count > kMaxListedEntries) {
            complete = false;
            break;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems do not fill in the entry type; the entry itself is then asked, again
        // without following a link.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder) names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0) complete = false;
    ::closedir(dir);
    // A partial list is not handed back, because the folders missing from it would silently drop
    // out of the search.
    if (!complete) return std::nullopt;
    return names;
}

// What the walk of the top levels leaves, in find's order: lines printed here, and folders for find.
struct Step {
    std::string printed;  // empty: a folder
    std::string root;
    int maxDepth = 0;
};

}  // namespace

std::optional<std::vector<Piece>> split(const std::string& home, std::size_t rootsPerPiece)
{
    std::vector<std::string> argv = {findPath().toStdString()};
    for (const QString& argument : searchArguments(QString::fromStdString(home)))
        argv.push_back(argument.toStdString());
    const std::optional<Expression> expression = readExpression(argv);
    if (!expression || home.empty()) return std::nullopt;
    struct stat info {};
    // Without a slash, npos + 1 wraps to 0 and base is the whole text; a home ending in a slash
    // gives an empty base, which is refused below.
    const std::string_view base = std::string_view(home).substr(home.find_last_of('/') + 1);
    // lstat() does not follow links, so a home that is itself a link keeps the single search; find
    // does not follow a link given as its starting folder by default either.
    if (home.find('/') == std::string::npos || ::lstat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        pruned(*expression, home) || base == expression->printedName || base.empty())
        return std::nullopt;
    const std::optional<std::vector<std::string>> top = subfolders(home);
    if (!top) return std::nullopt;

    std::vector<Step> steps;
    for (const std::string& name : *top) {
        const std::string folder = joined(home, name);
        // Pruning comes before the name test, as in the expression, so a pruned folder is neither
        // printed nor entered.
        if (pruned(*expression, folder)) continue;
        const std::optional<std::vector<std::string>> below = subfolders(folder);
        if (!below) {
            // One level is used up, so this find goes 3 - 1 = 2 levels down. It tests its starting
            // folder too and prints a matching name itself, hence the jump past the line that
            // would print it a second time.
            steps.push_back({.root = folder, .maxDepth = expression->maxDepth - 1});
            continue;
        }
        // Printing a folder does not end the walk there: its sub-folders still become steps, after
        // its own line.
        if (name == expression->printedName) steps.push_back({.printed = folder + '\n'});
        for (const std::string& inner : *below) {
            const std::string child = joined(folder, inner);
            // With 3 - 2 = 1 level left, the find tests the child itself and its direct entries,
            // such as home/a/b and home/a/b/.git.
            if (!pruned(*expression, child)) steps.push_back({.root = child, .maxDepth = expression->maxDepth - 2});
        }
    }

    std::vector<Piece> pieces;
    bool open = false;  // the last piece still takes folders
    for (Step& step : steps) {
        if (!step.printed.empty()) {
            // A printed line must come after the folders already placed and before those that
            // follow, so it opens a new piece once the last one holds folders. Folder A, line G,
            // folder B become {A} and {G, B}; lines in a row share a piece.
            if (open || pieces.empty() || !pieces.back().roots.empty()) pieces.emplace_back();
            pieces.back().printedBefore += step.printed;
            open = false;
            continue;
        }
        // A find takes a single depth, so a folder joins the last piece only when the depth
        // matches and there is room. Five folders of equal depth at two a piece give 2, 2 and 1.
        const bool fits = !pieces.empty() && (open || pieces.back().roots.empty()) &&
                          pieces.back().roots.size() < std::max<std::size_t>(1, rootsPerPiece) &&
                          (pieces.back().roots.empty() || pieces.back().maxDepth == step.maxDepth);
        if (!fits) pieces.emplace_back();
        pieces.back().roots.push_back(std::move(step.root));
        pieces.back().maxDepth = step.maxDepth;
        open = true;
    }
    return pieces;
}

std::vector<std::string> pieceArgv(const Piece& piece)
{
    std::vector<std::string> argv = {findPath().toStdString()};
    argv.insert(argv.end(), piece.roots.begin(), piece.roots.end());
    argv.push_back("-maxdepth");
    argv.push_back(std::to_string(piece.maxDepth));
    const QStringList whole = searchArguments(QStringLiteral("/"));
    // These arguments lack the program name, so the folder, "-maxdepth" and the depth are indexes
    // 0 to 2 and the expression starts at 3.
    for (qsizetype i = 3; i < whole.size(); ++i) argv.push_back(whole[i].toStdString());
    return argv;
}

// The runner is kept by reference and must outlive this object; run() calls it from several
// threads at once, so it must allow that. A parallelFinds of 0, which hardware_concurrency() may
// report, becomes 1, and run() then keeps the one search.
SplitRunner::SplitRunner(CommandRunner& runner, QString home, unsigned parallelFinds, std::size_t rootsPerPiece)
    : m_runner(runner), m_home(std::move(home)), m_parallelFinds(std::max(1u, parallelFinds)),
      m_rootsPerPiece(std::max<std::size_t>(1, rootsPerPiece))
{
    m_searchArgv.push_back(findPath().toStdString());
    for (const QString& argument : searchArguments(m_home)) m_searchArgv.push_back(argument.toStdString());
}

CommandResult SplitRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                               OutputStreams streams)
{
    return run(argv, timeout, streams, {});
}

CommandResult SplitRunner::run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                               OutputStreams streams, const EnvironmentAdditions& environment)
{
    if (argv != m_searchArgv || streams != OutputStreams::separate || m_parallelFinds < 2)
        return m_runner.run(argv, timeout, streams, environment);
    // The deadline is set before split(), so the time spent listing folders here counts against
    // the time-out.
    const auto deadline = SteadyClock::now() + timeout;
    const std::optional<std::vector<Piece>> pieces = split(m_home.toStdString(), m_rootsPerPiece);
    if (!pieces || pieces->size() < 2) return m_runner.run(argv, timeout, streams, environment);

    // Each piece has its own slot, and the counter hands each index to one thread only, so the
    // results need no lock.
    std::vector<CommandResult> results(pieces->size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < pieces->size();) {
            const Piece& piece = (*pieces)[i];
            // A piece without folders must not reach find: GNU find given no starting folder
            // searches the current directory.
            if (piece.roots.empty()) {
                results[i].exitStatus = 0;
                continue;
            }
            // Rounding up keeps a last fraction of a millisecond usable: 0.4 ms left becomes 1 ms,
            // not 0.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left <= std::chrono::milliseconds::zero()) {
                results[i].timedOut = true;
                continue;
            }
            results[i] = m_runner.run(pieceArgv(piece), left, streams, environment);
        }
    };
    std::vector<std::thread> finds;
    // The calling thread works too, so one thread fewer is started: 8 finds allowed and 3 pieces
    // give 2 threads. Both numbers are at least 2 here, so the subtraction cannot wrap.
    const std::size_t threads = std::min<std::size_t>(m_parallelFinds, pieces->size()) - 1;
    for (std::size_t t = 0; t < threads; ++t) finds.emplace_back(work);
    work();
    for (std::thread& find : finds) find.join();

    CommandResult whole;
    // Starting from 0, the highest status wins, so pieces ending 0, 1, 0 give 1; once a negative
    // status is met, the whole stays at -1.
    whole.exitStatus = 0;
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        CommandResult& part = results[i];
        whole.out += (*pieces)[i].printedBefore;
        whole.out += part.out;
        whole.err += part.err;
        whole.timedOut = whole.timedOut || part.timedOut;
        // find says 1 when anything went wrong; a piece that did not start leaves the search without a status.
        if (whole.exitStatus >= 0)
            whole.exitStatus = part.exitStatus < 0 ? -1 : std::max(whole.exitStatus, part.exitStatus);
    }
    return whole;
}

}  // namespace DevCockpitGitSearch
