#pragma once
// Turns the words of a local command or an assistant action into things on the machine: the running processes a
// close request means (never a system account's, the session's own plumbing or the product's), the storage category a
// clean request names, and the French answers to "who uses the microphone" and "who consumes most". Pure over its
// arguments; any thread may read the protected names.

#include "AILocalCommands.h"
#include "RunningProcesses/ProcessGroup.h"
#include "RunningProcesses/SystemProcess.h"
#include "Storage/StorageRecords.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace AICommandResolver {

// Lower-case process names never closed: the other desktop system's own daemons, this product's two processes,
// and this platform's session processes. Built once; never changes.
const std::unordered_set<std::string>& protectedNames();
// `lowerName` (already lower-cased) is protected: one of protectedNames(), or a session process known by a
// prefix of its name (PlatformFacts::isSessionProcessName).
bool isProtectedName(std::string_view lowerName);

// The processes the assistant may close under `name`, in list order. The words are trimmed and lower-cased and
// must keep at least 3 characters. A process matches when its lower-cased name equals them, begins with them and a
// space, begins with them when they hold a space, or has a piece (cut at space - . _ ( ) [ ]) equal to them.
// Only processes the process page would offer to quit are kept (SystemProcess::mayBeQuit under `rule`).
std::vector<SystemProcess> killTargets(const QString& name, const std::vector<SystemProcess>& processes,
                                       const SystemProcessRule& rule = SystemProcessRule::thisSystem());

// The category whose keyword the words contain, accents and case aside; keyword groups are tried in a fixed order
// and a keyword also counts inside a longer word ("temps" names the temporary files).
std::optional<StorageCategoryKind> cleanupKind(const QString& words);
// The category's name in a consent label.
QString cleanupLabel(StorageCategoryKind kind);

// Which programs use the microphone or the camera or keep the machine awake: the display names of the groups with a
// flagged child, each once, in code-point order, five named and the rest counted; addressing the user as asked.
QString diagnosticAnswer(LocalCommand::Concern concern, const std::vector<ProcessGroup>& groups, AIAddress address);
// The group consuming most memory or processor and the two after it; nothing without groups. Equal sums keep the
// list order.
std::optional<QString> topConsumerAnswer(LocalCommand::Resource resource, const std::vector<ProcessGroup>& groups);

}  // namespace AICommandResolver

// The resolver's answers as the windows are given them.
class FrenchCommandAnswers final : public AICommandAnswers {
public:
    std::optional<StorageCategoryKind> cleanupKind(const QString& words) const override
    {
        return AICommandResolver::cleanupKind(words);
    }
    std::optional<QString> topConsumerAnswer(LocalCommand::Resource resource,
                                             const std::vector<ProcessGroup>& groups) const override
    {
        return AICommandResolver::topConsumerAnswer(resource, groups);
    }
    QString diagnosticAnswer(LocalCommand::Concern concern, const std::vector<ProcessGroup>& groups,
                             AIAddress address) const override
    {
        return AICommandResolver::diagnosticAnswer(concern, groups, address);
    }
};
