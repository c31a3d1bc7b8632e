#pragma once
// What the application keeps on this machine: the weight of its data folder without the language models, the
// weight of the model folders, the number of assistant conversations and the days of use, plus the short French
// size text shown beside them. Nothing is cached; a figure that cannot be read is nothing, never zero.
// Weights are measured as allocated size (blocks on disk) of the non-hidden files below a folder.

#include "ConversationCounter.h"
#include "Date.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Defaults;

namespace LocalFootprint {

inline constexpr const char* kUsageDaysKey = "orvanel.usage.days";

// "<data home>/Orvanel"; located only, never created. Nothing when the data home cannot be located.
std::optional<std::filesystem::path> dataDirectory();
// The data folder's weight without anything whose path begins with "<data folder>/models" (plain text, so a
// "models-old" folder is left out too).
std::optional<std::int64_t> historyBytes();
// "<data folder>/models", then the model's folder of the former download place under Documents.
std::vector<std::filesystem::path> engineDirectories();
// Sum of the model folders' weights; nothing when none weighs anything.
std::optional<std::int64_t> modelBytes();

// Allocated bytes of the non-hidden files below `folder` (hidden folders are not entered); items whose path text
// begins with `skipped` are left out with everything below them. Nothing when no file was counted.
// Synchronous: the caller's thread.
std::optional<std::int64_t> folderWeight(const std::filesystem::path& folder,
                                         const std::optional<std::filesystem::path>& skipped = std::nullopt);

using CountHandler = std::function<void(std::optional<std::int64_t>)>;
// Counts on the thread pool, then calls `done` on the main thread unless `receiver` (a main-thread object) is gone.
// Without a counter, a short-lived conversation store is opened at its default path.
void conversationCount(QObject* receiver, CountHandler done, std::shared_ptr<const ConversationCounter> counter = {});

// Adds the local day of `now` ("yyyy-MM-dd", current time zone) to the days of use and returns their number; the key
// is written only when the day is new.
int recordUsageToday(Date now, Defaults& defaults);
int usageDays(const Defaults& defaults);

// Decimal French size text: "moins d'1 Mo", "512 Mo", "1,5 Go"; nothing in, nothing out.
std::optional<QString> formatted(std::optional<std::int64_t> bytes);

}  // namespace LocalFootprint
