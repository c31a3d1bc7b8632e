#pragma once
// A working copy's Git state read in this process through libgit2: its status word and the time of its head
// commit. The library runs no program a repository declares (it has no filter commands, file system monitor, hooks
// or signature checks) and nothing is written to the repository.
//
// A reading blocks its caller for at most its time-out. It runs on a thread of its own, which stops at its next
// step once the time-out has passed; one stuck in the file system (a FIFO named as a configuration file) is left
// behind, and the same repository then gets no new reading until it ends. At most kMaxRunning readings work at once
// in the process; one given up on no longer counts.

#include "Date.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <optional>

namespace DevCockpitGitReading {

inline constexpr int kMaxRunning = 30;

struct Reading {
    // "dirty": a changed, staged or untracked entry (ignored ones left out); else "ahead" of the branch's upstream;
    // else "clean"; "unknown" when the repository could not be opened or read before the time-out.
    QString status;
    // The committer time of the head commit; none on an unborn branch or when it cannot be read.
    std::optional<Date> lastCommit;
    friend bool operator==(const Reading&, const Reading&) = default;
};

// The working copy whose repository is `repo`/.git (a folder, or a file naming one), never one above it.
Reading read(const std::filesystem::path& repo, std::chrono::milliseconds timeout);

// How many readings count towards kMaxRunning at this moment.
int running();

}  // namespace DevCockpitGitReading
