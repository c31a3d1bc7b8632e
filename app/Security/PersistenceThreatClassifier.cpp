#include "Security/PersistenceThreatClassifier.h"

#include "Startup/StartupGuard.h"
#include "System/PlatformFacts.h"

#include <QByteArray>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Reason = PersistenceThreat::Reason;

// This system's temporary and Trash folders, where nothing installed lives. Both sides lower-cased, so a volume's
// ".Trash" matches in any letter case.
bool isAnomalous(const QString& lowerPath, const std::string& lowerDataHome)
{
    if (lowerPath.isEmpty()) return false;
    if (lowerPath.startsWith(u"/tmp/"_s) || lowerPath.startsWith(u"/var/tmp/"_s)) return true;
    if (lowerPath.contains(u"/.trash/"_s)) return true;  // a volume's .Trash/<uid>
    return PlatformFacts::isTransientOrTrashPlace(lowerPath.toStdString(), lowerDataHome);
}

std::optional<Reason> reasonFor(const StartupEntry& entry, const PersistenceThreatClassifier::SignatureTable& table,
                                const std::string& lowerDataHome)
{
    if (entry.orphan) return Reason::orphan;
    if (!entry.programPath) return std::nullopt;
    if (isAnomalous(entry.programPath->toLower(), lowerDataHome)) return Reason::anomalousPath;
    // An empty path names no program, whatever a table might say of it.
    if (!entry.needsAuth || entry.programPath->isEmpty()) return std::nullopt;
    const auto verdict = table.constFind(*entry.programPath);
    if (verdict != table.cend() && verdict->kind == CodeSignatureService::Verdict::Kind::unsignedCode)
        return Reason::unsignedCode;
    return std::nullopt;
}

}  // namespace

namespace PersistenceThreatClassifier {

std::vector<PersistenceThreat> classify(const std::vector<StartupEntry>& entries, const SignatureTable& signatures,
                                        const QString& dataHome)
{
    const std::string lowerDataHome = dataHome.toLower().toStdString();
    // Names compare by code point, capitals first; UTF-8 bytes order exactly so (UTF-16 units would not, beyond
    // the surrogates).
    std::vector<std::pair<QByteArray, PersistenceThreat>> listed;
    for (const StartupEntry& entry : entries) {
        const std::optional<Reason> reason = reasonFor(entry, signatures, lowerDataHome);
        if (!reason) continue;
        PersistenceThreat threat{
            .id = entry.id,
            .name = entry.name,
            .reason = *reason,
            .programPath = entry.programPath,
            .needsAuth = entry.needsAuth,
            .togglable = StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath),
            .vendorGone = entry.vendorGone,
        };
        listed.emplace_back(entry.name.toUtf8(), std::move(threat));
    }
    std::ranges::stable_sort(listed, [](const auto& a, const auto& b) {
        if (a.second.reason != b.second.reason) return a.second.reason < b.second.reason;
        return a.first < b.first;
    });
    std::vector<PersistenceThreat> threats;
    threats.reserve(listed.size());
    for (auto& item : listed) threats.push_back(std::move(item.second));
    return threats;
}

std::vector<PersistenceThreat> classify(const std::vector<StartupEntry>& entries, const SignatureTable& signatures)
{
    return classify(entries, signatures, QString::fromStdString(PlatformFacts::dataHome()));
}

}  // namespace PersistenceThreatClassifier
