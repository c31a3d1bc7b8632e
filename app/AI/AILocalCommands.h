#pragma once
// What the window asks of the assistant without the model: a typed question read as a local command or as a
// question about a past period, and the resolver's answers over the running programs and the storage categories.
// The window is given them as interfaces, so that its tests can script them. Main thread only.

#include "AI/AIAddress.h"
#include "Date.h"
#include "ForensicSummary.h"
#include "RunningProcesses/ProcessGroup.h"
#include "Storage/StorageRecords.h"

#include <QString>

#include <optional>
#include <vector>

// One command a typed French question asks for.
struct LocalCommand {
    enum class Kind { topConsumer, diagnostic, close, clean, navigation };
    enum class Resource { processor, memory, disk };
    enum class Concern { microphone, camera, sleep };

    Kind kind = Kind::navigation;
    Resource resource = Resource::processor;  // topConsumer
    Concern concern = Concern::microphone;    // diagnostic
    QString text;                             // close: the program's name; clean: the words; navigation: a page key

    friend bool operator==(const LocalCommand&, const LocalCommand&) = default;
};

class CommandParser {
public:
    virtual ~CommandParser() = default;
    // The question (case and accents folded) as a command, or nothing.
    virtual std::optional<LocalCommand> parse(const QString& question) const = 0;
};

class ForensicWindowParser {
public:
    virtual ~ForensicWindowParser() = default;
    // A question about a past slowdown, heat or freeze with a time expression, as the time window it names.
    virtual std::optional<ForensicWindow> parse(const QString& question, Date now) const = 0;
};

// The resolver's answers that need the assistant's own vocabulary.
class AICommandAnswers {
public:
    virtual ~AICommandAnswers() = default;
    // The storage category the words of a clean request name.
    virtual std::optional<StorageCategoryKind> cleanupKind(const QString& words) const = 0;
    // The group consuming most of the resource and those that follow it; nothing without groups.
    virtual std::optional<QString> topConsumerAnswer(LocalCommand::Resource resource,
                                                     const std::vector<ProcessGroup>& groups) const = 0;
    // In the asking window's form of address.
    virtual QString diagnosticAnswer(LocalCommand::Concern concern, const std::vector<ProcessGroup>& groups,
                                     AIAddress address) const = 0;
};
