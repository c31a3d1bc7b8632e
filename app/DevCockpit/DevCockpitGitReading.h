#pragma once
// A working copy's Git state read in this process through libgit2: its status word and the time of its head
// commit. The library runs no program a repository declares (it has no filter commands, file system monitor, hooks
// or signature checks) and nothing is written to the repository.
//
// The library reads some of a repository's files whole (its index, configurations, packed references, head): a
// repository with one larger than kMaxFileBytes is not read at all ("tooLarge"), and the readings working at once
// hold at most kMemoryBudgetBytes of such files between them (a reading over the budget by itself runs alone).
//
// A reading blocks its caller for at most its time-out. It runs on a thread of its own, which stops at its next
// step once it has been given up on; one stuck in the file system (a FIFO named as a configuration file) is left
// behind, and the same repository then gets no new reading until it ends. At most kMaxRunning readings work at once
// in the process; one given up on no longer counts, though its files still count towards the budget until it ends.

#include "Date.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace DevCockpitGitReading {

inline constexpr int kMaxRunning = 30;
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{64} << 20;
inline constexpr std::int64_t kMemoryBudgetBytes = std::int64_t{160} << 20;

struct Reading {
    // "dirty": a changed, staged or untracked entry (ignored ones left out); else "ahead" of the branch's upstream;
    // else "clean"; "unknown" when the repository could not be opened or read before the time-out; "tooLarge" when
    // one of the files the library reads whole is larger than kMaxFileBytes (nothing is read then).
    QString status;
    // The committer time of the head commit; none on an unborn branch or when it cannot be read.
    std::optional<Date> lastCommit;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// The working copy whose repository is `repo`/.git (a folder, or a file naming one), never one above it.
Reading read(const std::filesystem::path& repo, std::chrono::milliseconds timeout);

// How many readings count towards kMaxRunning at this moment.
int running();
// How many readings have not ended yet, given-up ones included.
int unfinished();

}  // namespace DevCockpitGitReading
