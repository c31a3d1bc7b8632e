#pragma once
// Who may talk to the agent: a process of the agent's own user whose executable lies in the product's install
// folder (the folder of the agent's own executable; every program of the product is installed there) and, unless
// that folder is the build's own, is one of the product's programs by name: an installed agent shares its folder
// (/usr/bin) with every other program of the machine. The uid is the real boundary: a process of the same user could
// trace the application anyway. The folder and name rules keep arbitrary scripts of that user from reading the
// history through the socket.

#include "Result.h"

#include <filesystem>
#include <optional>

#include <sys/types.h>

// What the kernel tells about a connected peer.
struct PeerFacts {
    uid_t uid = 0;                     // SO_PEERCRED, at connect time
    std::filesystem::path executable;  // /proc/<pid>/exe
    bool executableIsRegularFile = false;
    std::optional<uid_t> uidAfterReadlink;  // /proc/<pid>/status read after the executable: pid reuse shows here
    int statusErrno = 0;                    // why /proc/<pid>/status could not be opened, when it could not
};

class PeerRequirement {
public:
    static constexpr const char* kDescriptorsExhausted = "limite de descripteurs atteinte";

    enum class Programs {
        anyInFolder,   // the build's folder, whose test programs talk to the agent too
        productsOnly,  // ProductPaths::isProductProgram
    };

    PeerRequirement(uid_t uid, std::filesystem::path installFolder, Programs programs = Programs::productsOnly);
    // This process's effective uid and the folder of its own executable; any program of that folder when it is
    // `buildFolder` (the build's programs folder), the product's programs alone everywhere else.
    static Result<PeerRequirement> ofThisProgram(const std::filesystem::path& buildFolder = kBuildProgramsFolder);

    // The folder the build writes its programs into; empty when built without one.
    static const std::filesystem::path kBuildProgramsFolder;

    // Refused (ErrorCode::refused, with the reason in the context) unless every rule holds. A peer that could not
    // be checked for want of file descriptors (the agent's or the system's) is refused as ErrorCode::unavailable,
    // with kDescriptorsExhausted as its reason: it is no proof of a replaced process.
    Result<void> evaluate(const PeerFacts& peer) const;
    // Gathers the facts of the peer of a connected socket, then evaluates them.
    Result<void> check(int socketFd) const;

    const std::filesystem::path& installFolder() const { return m_installFolder; }
    Programs programs() const { return m_programs; }

private:
    uid_t m_uid;
    std::filesystem::path m_installFolder;
    Programs m_programs;
};
