/*
 * Answers questions about a group of processes by going through its children at each call, with
 * nothing cached. For an empty group the sums are 0 and the searches false. canQuit() combines
 * several of these answers, and spokenName() rests on productInstance().
 */
#include "ProcessGroup.h"

#include <algorithm>
#include <cmath>

bool ProcessGroup::isThisProducts() const
{
    return std::any_of(children.begin(), children.end(),
                       [](const SystemProcess& child) { return child.isThisProducts(); });
}

ProductInstance ProcessGroup::productInstance() const
{
    ProductInstance found = ProductInstance::none;
    for (const SystemProcess& child : children) {
        const ProductInstance instance = child.productInstance();
        // This instance wins wherever it stands among the children; failing that, the first other
        // instance found is kept.
        if (instance == ProductInstance::thisOne) return instance;
        if (found == ProductInstance::none) found = instance;
    }
    return found;
}

QString ProcessGroup::instanceName(ProductInstance instance)
{
    switch (instance) {
    case ProductInstance::none: return {};
    case ProductInstance::thisOne: return QStringLiteral("Orvanel lui-même");
    case ProductInstance::otherSession: return QStringLiteral(u"Orvanel d’une autre session");
    case ProductInstance::otherUser: return QStringLiteral(u"Orvanel d’un autre utilisateur");
    }
    return {};
}

QString ProcessGroup::spokenName() const
{
    const ProductInstance instance = productInstance();
    // This very instance and ordinary programs keep their display name.
    if (instance == ProductInstance::otherSession || instance == ProductInstance::otherUser)
        return instanceName(instance);
    return displayName;
}

bool ProcessGroup::isSessions() const
{
    return std::any_of(children.begin(), children.end(),
                       [](const SystemProcess& child) { return child.isSessionProgram(); });
}

QString ProcessGroup::formattedRAM() const
{
    std::uint64_t total = 0;
    for (const SystemProcess& child : children) total += child.ramBytes;
    return SystemProcess::formattedBytes(total);
}

double ProcessGroup::cpuPercent() const
{
    double cpu = 0;
    for (const SystemProcess& child : children) cpu += child.cpuPercent;
    return cpu;
}

double ProcessGroup::machineCpuPercent(int processors) const
{
    // 400 % over 8 processors gives 50; a processor count of 0 or less divides by 1.
    const double share = cpuPercent() / double(std::max(1, processors));
    // std::clamp would let NaN through, so a sum that is not finite becomes 0 first.
    return std::isfinite(share) ? std::clamp(share, 0.0, 100.0) : 0.0;
}

double ProcessGroup::footprintWeight() const
{
    if (children.empty()) return 0;
    std::uint64_t ram = 0;
    double cpu = 0;
    for (const SystemProcess& child : children) {
        ram += child.ramBytes;
        cpu += child.cpuPercent;
    }
    // Memory scaled up by processor use: 1 GB weighs 1e9 at rest and 2e9 at 40 %. A group with no
    // memory weighs 0 whatever its processor use.
    return static_cast<double>(ram) * (1 + cpu / 40);
}

bool ProcessGroup::canQuit(const SystemProcessRule& rule) const
{
    // A zombie has already ended: there is nothing left of it to close.
    const bool hasUserProcess = std::any_of(children.begin(), children.end(), [&](const SystemProcess& child) {
        // One live user process is enough; the other children may be system processes or zombies.
        return !child.isSystemProcess(rule) && !child.isZombie;
    });
    if (!hasUserProcess) return false;
    // Closing the session's own programs (display server, compositor, panel, sound server...) or this product's
    // ends the session or the product itself.
    if (isSessions() || isThisProducts()) return false;
    // The comparison is exact after lowering, so an entry of neverQuitNames matches only if it is
    // written in lower case.
    const std::string lowered = displayName.toLower().toStdString();
    return std::find(neverQuitNames.begin(), neverQuitNames.end(), lowered) == neverQuitNames.end();
}

bool ProcessGroup::hasCrashLoop(const std::unordered_set<std::string>& names) const
{
    // Matched by name because a restarted program comes back under a new pid; hasRamLeak() follows
    // a living process and matches by pid.
    return std::any_of(children.begin(), children.end(),
                       [&](const SystemProcess& child) { return names.contains(child.name); });
}

bool ProcessGroup::hasRamLeak(const std::unordered_set<std::int32_t>& pids) const
{
    return std::any_of(children.begin(), children.end(),
                       [&](const SystemProcess& child) { return pids.contains(child.pid); });
}
