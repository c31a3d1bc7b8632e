#include "CodeSignatureService.h"

CodeSignatureService::CodeSignatureService(Evaluator evaluate) : m_evaluate(std::move(evaluate)) {}

CodeSignatureService& CodeSignatureService::shared()
{
    static CodeSignatureService service;
    return service;
}

CodeSignatureService::Verdict CodeSignatureService::verdict(const std::string& path)
{
    if (path.empty()) return Verdict::unknown();
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_cache.find(path);
        if (found != m_cache.end()) return found->second;
    }
    // Evaluated outside the lock: a first evaluation reads the whole file and must not hold up other paths.
    Verdict result = m_evaluate(path);
    const std::scoped_lock lock(m_mutex);
    m_cache.insert_or_assign(path, result);
    return result;
}

std::size_t CodeSignatureService::cachedCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_cache.size();
}

CodeSignatureService::Verdict CodeSignatureService::evaluateOnThisSystem(const std::string&)
{
    return Verdict::unknown();
}
