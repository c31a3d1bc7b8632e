/*
 * Decides who vouches for a file by asking the package index for its owner, and compares a
 * checksum only when the owner leaves the verdict open. Both lookups try the cache first;
 * verdict() then runs the full evaluation, while verdictWithoutReading() runs the settler, which
 * stops where the file's contents would be needed. The cache and the set of unsettled paths share
 * one mutex, which is released while an evaluation or a settling runs.
 */
#include "CodeSignatureService.h"

#include "Packages/DpkgRecords.h"
#include "Packages/PackageIndex.h"

namespace {

// The verdict the owner alone decides; nothing for a package's file, whose checksum decides.
std::optional<CodeSignatureService::Verdict> settledBy(const FileOwner& owner)
{
    using Verdict = CodeSignatureService::Verdict;
    switch (owner.kind) {
    case FileOwner::Kind::undetermined: return Verdict::unknown();
    case FileOwner::Kind::unowned: return Verdict::unsignedCode();
    case FileOwner::Kind::flatpak:
        return Verdict::developerID(owner.remote.empty() ? std::nullopt
                                                         : std::optional(QString::fromStdString(owner.remote)));
    case FileOwner::Kind::package:
        // A folder has no checksum to compare: a package lists it, but nothing says what it holds is that
        // package's.
        if (owner.isFolder) return Verdict::unknown();
        return std::nullopt;
    }
    // Reached by a kind that no case above names; it counts as undeterminable.
    return Verdict::unknown();
}

}  // namespace

CodeSignatureService::CodeSignatureService() : CodeSignatureService(PackageIndex::system()) {}

CodeSignatureService::CodeSignatureService(PackageIndex& index)
    : m_evaluate([&index](const std::string& path) { return evaluate(path, index); }),
      m_settle([&index](const std::string& path) { return settle(path, index); })
{}

CodeSignatureService::CodeSignatureService(Evaluator evaluate, Settler settle)
    : m_evaluate(std::move(evaluate)), m_settle(std::move(settle))
{}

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
    store(path, result);
    return result;
}

std::optional<CodeSignatureService::Verdict> CodeSignatureService::verdictWithoutReading(const std::string& path)
{
    if (path.empty()) return Verdict::unknown();
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_cache.find(path);
        if (found != m_cache.end()) return found->second;
        // A path already found to need reading is answered without asking the package records
        // again. The cache is searched first, so a verdict that verdict() stores later wins over
        // this mark.
        if (m_unsettled.contains(path)) return std::nullopt;
    }
    // Calling an empty std::function throws, so a service built without a settler stops here.
    if (!m_settle) return std::nullopt;
    const std::optional<Verdict> settled = m_settle(path);
    if (settled) {
        store(path, *settled);
    } else {
        const std::scoped_lock lock(m_mutex);
        m_unsettled.insert(path);
    }
    return settled;
}

void CodeSignatureService::store(const std::string& path, const Verdict& verdict)
{
    const std::scoped_lock lock(m_mutex);
    m_cache.insert_or_assign(path, verdict);
}

std::size_t CodeSignatureService::cachedCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_cache.size();
}

std::optional<CodeSignatureService::Verdict> CodeSignatureService::settle(const std::string& path, PackageIndex& index)
{
    return settledBy(index.owner(path));
}

CodeSignatureService::Verdict CodeSignatureService::evaluate(const std::string& path, PackageIndex& index)
{
    const FileOwner owner = index.owner(path);
    // Past this line the owner is a package and not a folder, the one case settledBy() leaves
    // open.
    if (const std::optional<Verdict> settled = settledBy(owner)) return *settled;
    switch (index.checkChecksum(owner)) {
    case ChecksumCheck::unavailable: return Verdict::unknown();
    // A changed file is rejected before its origin is looked at, so even the distribution's own
    // package does not vouch for it.
    case ChecksumCheck::differs: return Verdict::unsignedCode();
    case ChecksumCheck::matches: break;
    }
    if (index.isFromDistribution(owner)) return Verdict::apple();
    const std::string name = maintainerName(owner.maintainer);
    // A maintainer without a readable name gives an absent developerName, not an empty string.
    return Verdict::developerID(name.empty() ? std::nullopt : std::optional(QString::fromStdString(name)));
}
