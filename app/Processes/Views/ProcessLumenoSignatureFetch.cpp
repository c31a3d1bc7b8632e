/*
 * Chooses the service when a fetch is constructed, the override in the atomic pointer if set, else
 * the shared one; fetches already made keep theirs.
 */
#include "ProcessLumenoSignatureFetch.h"

#include <atomic>

namespace {
std::atomic<CodeSignatureService*> g_service{nullptr};

CodeSignatureService& service()
{
    CodeSignatureService* chosen = g_service.load();
    return chosen ? *chosen : CodeSignatureService::shared();
}
}  // namespace

ProcessLumenoSignatureFetch::ProcessLumenoSignatureFetch(QObject* parent) : ProcessSignatureFetch(service(), {}, parent)
{}

void ProcessLumenoSignatureFetch::useService(CodeSignatureService* service) { g_service = service; }
