#pragma once
// The Git projects scan: a search for ".git" folders under the home folder, then, for at most 30 of them, the
// branch, the status, the last commit and the project's language, framework and one-line summary.
//
// Every repository found is someone's files, extracted downloads included, so nothing it holds may start a
// program: its Git state is read in this process (DevCockpitGitReading), never by running git; small files are
// read only when they are regular files of at most 1 MiB inside the repository (a FIFO or a device named README.md
// is never opened, a link out of the repository never followed). A status that could not be read reads "unknown",
// never "clean"; one of a repository too large to read, "tooLarge".
//
// Everything here blocks and runs on worker threads; nothing holds state.

#include "DevCockpit/DevCockpitRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace DevCockpitGitScan {

inline constexpr double kSearchTimeoutSeconds = 8;
inline constexpr std::chrono::milliseconds kGitTimeout{3000};  // each repository's Git state
inline constexpr qsizetype kMaxRepositories = 30;
inline constexpr qsizetype kMaxSummaryCharacters = 200;
// How many levels below home the search goes (a ".git" folder there: a project two levels down); the page says it.
inline constexpr int kSearchDepth = 3;

// The search program as other systems keep it (the runner finds this system's copy) and its arguments for `home`:
// at most three levels down, 27 folder names pruned wherever they are, folders named ".git" printed.
const QString& findPath();
QStringList searchArguments(const QString& home);

// What the search printed: the folders it was refused (last path components, each once, in the order met) and
// the working copies (absolute paths below `home`, in the order printed).
struct SearchOutput {
    QStringList deniedDirs;
    QStringList repositories;
    friend bool operator==(const SearchOutput&, const SearchOutput&) = default;
};
SearchOutput readSearchOutput(const QString& output, const QString& home);

// The branch of the working copy at `repo`: what follows "ref: refs/heads/" in .git/HEAD, else the first seven
// characters of a detached head's commit; "—" when HEAD cannot be read.
QString readGitBranch(const std::filesystem::path& repo);

// "dirty", "ahead", "clean", "unknown" when the repository could not be read within `timeout`, or "tooLarge"
// (DevCockpitGitReading::kMaxFileBytes); and the committer time of the head commit, when there is one. Blocks at
// most `timeout`.
std::pair<QString, std::optional<Date>> readGitStatusAndDate(const std::filesystem::path& repo,
                                                             std::chrono::milliseconds timeout = kGitTimeout);

struct Metadata {
    std::optional<QString> language;
    std::optional<QString> framework;
    std::optional<QString> summary;
    friend bool operator==(const Metadata&, const Metadata&) = default;
};
// The project's language and framework (marker files, then package dependencies, then the most frequent
// extension) and its summary (the package's description, Cargo's, else the README's first meaningful line), cut
// to 200 characters.
Metadata readRepoMetadata(const std::filesystem::path& repo);

std::optional<QString> languageFromExt(const QString& extension);
// The first line of a README that is not a heading, a picture, a rule, a quote or a fence and holds at least 20
// characters, its links flattened to their texts.
std::optional<QString> firstMeaningfulSentence(const QString& text);

// One project's row: branch, status and date, then metadata.
GitRepo examine(const std::filesystem::path& repo);

// Newest commit first, projects without a date last by name in code-point order; equal ones keep their order.
void orderRepos(QList<GitRepo>& repos);

}  // namespace DevCockpitGitScan
