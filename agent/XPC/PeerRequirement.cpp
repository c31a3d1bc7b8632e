#include "PeerRequirement.h"

#include "Ipc/AgentEndpoint.h"
#include "Paths/ProductPaths.h"

#include <cerrno>
#include <string>

#include <unistd.h>

#ifndef ORVANEL_BUILD_PROGRAMS
#define ORVANEL_BUILD_PROGRAMS ""
#endif

namespace {
Error refusal(std::string reason) { return Error{ErrorCode::refused, 0, std::move(reason)}; }
}  // namespace

const std::filesystem::path PeerRequirement::kBuildProgramsFolder = ORVANEL_BUILD_PROGRAMS;

PeerRequirement::PeerRequirement(uid_t uid, std::filesystem::path installFolder, Programs programs)
    : m_uid(uid), m_installFolder(std::move(installFolder)), m_programs(programs)
{}

Result<PeerRequirement> PeerRequirement::ofThisProgram(const std::filesystem::path& buildFolder)
{
    auto self = AgentEndpoint::executableOf(::getpid());
    if (!self) return self.error();
    std::filesystem::path folder = self->parent_path();
    // As the kernel names the executable: links resolved, no trailing separator.
    std::error_code error;
    std::filesystem::path build = std::filesystem::weakly_canonical(buildFolder, error);
    if (!build.has_filename()) build = build.parent_path();
    const bool inBuild = !buildFolder.empty() && !error && folder == build;
    return PeerRequirement(::geteuid(), std::move(folder), inBuild ? Programs::anyInFolder : Programs::productsOnly);
}

Result<void> PeerRequirement::evaluate(const PeerFacts& peer) const
{
    if (peer.uid != m_uid) return refusal("uid " + std::to_string(peer.uid));
    const std::string executable = peer.executable.string();
    if (executable.ends_with(" (deleted)")) return refusal("exécutable supprimé " + executable);
    if (!peer.executableIsRegularFile) return refusal("exécutable illisible " + executable);
    if (peer.executable.parent_path() != m_installFolder) return refusal("exécutable hors du dossier " + executable);
    if (m_programs == Programs::productsOnly && !ProductPaths::isProductProgram(peer.executable.filename().string()))
        return refusal("programme étranger au produit " + executable);
    if (!peer.uidAfterReadlink && (peer.statusErrno == EMFILE || peer.statusErrno == ENFILE))
        return Error{ErrorCode::unavailable, peer.statusErrno, kDescriptorsExhausted};
    if (peer.uidAfterReadlink != m_uid) return refusal("processus remplacé pendant la vérification");
    return {};
}

Result<void> PeerRequirement::check(int socketFd) const
{
    const auto credentials = AgentEndpoint::peerCredentials(socketFd);
    if (!credentials) return refusal(credentials.error().context);
    PeerFacts facts{.uid = credentials->uid};
    if (const auto executable = AgentEndpoint::executableOf(credentials->pid)) {
        facts.executable = *executable;
        std::error_code ec;
        facts.executableIsRegularFile = std::filesystem::is_regular_file(facts.executable, ec);
    }
    if (const auto uid = AgentEndpoint::realUidOf(credentials->pid))
        facts.uidAfterReadlink = *uid;
    else
        facts.statusErrno = uid.error().sysErrno;
    return evaluate(facts);
}
