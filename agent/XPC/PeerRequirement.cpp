#include "PeerRequirement.h"

#include "Ipc/AgentEndpoint.h"

#include <cerrno>
#include <string>

#include <unistd.h>

namespace {
Error refusal(std::string reason) { return Error{ErrorCode::refused, 0, std::move(reason)}; }
}  // namespace

PeerRequirement::PeerRequirement(uid_t uid, std::filesystem::path installFolder)
    : m_uid(uid), m_installFolder(std::move(installFolder))
{}

Result<PeerRequirement> PeerRequirement::ofThisProgram()
{
    auto self = AgentEndpoint::executableOf(::getpid());
    if (!self) return self.error();
    return PeerRequirement(::geteuid(), self->parent_path());
}

Result<void> PeerRequirement::evaluate(const PeerFacts& peer) const
{
    if (peer.uid != m_uid) return refusal("uid " + std::to_string(peer.uid));
    const std::string executable = peer.executable.string();
    if (executable.ends_with(" (deleted)")) return refusal("exécutable supprimé " + executable);
    if (!peer.executableIsRegularFile) return refusal("exécutable illisible " + executable);
    if (peer.executable.parent_path() != m_installFolder) return refusal("exécutable hors du dossier " + executable);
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
