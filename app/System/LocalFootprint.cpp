/*
 * Measures folders by walking them, counts conversations on a pool thread and keeps the days of
 * use in the settings. Both byte figures go through folderWeight(), with the models folder left
 * out of the history weight and counted in the model weight instead. Absent figures stay empty
 * optionals all the way to the size text. The folder walks block their caller; only the
 * conversation count is asynchronous.
 */
#include "LocalFootprint.h"

#include "AI/AIStore.h"
#include "Defaults/Defaults.h"
#include "LocalDay.h"
#include "Paths/ProductPaths.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace LocalFootprint {

namespace {
using namespace Qt::StringLiterals;

// Where the model-hub client of earlier versions downloaded the one model the application uses.
constexpr const char* kFormerModelFolder = "huggingface/models/mlx-community/Qwen3-4B-Instruct-2507-4bit-DWQ-2510";
// st_blocks counts 512-byte units whatever the file system's block size (stat(2)).
constexpr std::int64_t kStatBlockBytes = 512;
}  // namespace

std::optional<std::filesystem::path> dataDirectory()
{
    // Tested first because an empty data home has to give nothing rather than a path built without
    // it.
    if (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).isEmpty()) return std::nullopt;
    return ProductPaths::dataFolder();
}

std::optional<std::int64_t> folderWeight(const std::filesystem::path& folder,
                                         const std::optional<std::filesystem::path>& skipped)
{
    const std::string skippedText = skipped ? skipped->string() : std::string();
    std::int64_t total = 0;
    bool counted = false;
    std::vector<std::filesystem::path> pending{folder};  // a stack, not recursion: trees can be deep
    while (!pending.empty()) {
        // The path is taken out before the pop, which destroys the element that back() refers to.
        const std::filesystem::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code ec;
        // A folder that cannot be opened, or fails midway, ends its own loop only; what was
        // already added stays and the other pending folders are still walked.
        for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path& item = it->path();
            // Tests the item's own name, not its whole path, so a start folder that lies below a
            // hidden one is still measured.
            if (item.filename().string().starts_with('.')) continue;
            if (skipped && item.string().starts_with(skippedText)) continue;
            struct stat info {};
            // lstat does not follow symbolic links: a link weighs only its own blocks, and a link
            // to a folder is not entered, which rules out endless loops.
            if (::lstat(item.c_str(), &info) != 0) continue;
            if (S_ISDIR(info.st_mode)) {
                pending.push_back(item);
                continue;
            }
            total += static_cast<std::int64_t>(info.st_blocks) * kStatBlockBytes;
            // Kept apart from the total because a file may occupy no blocks: a folder with one
            // empty file can weigh 0, while a folder without files weighs nothing.
            counted = true;
        }
    }
    if (!counted) return std::nullopt;
    return total;
}

std::optional<std::int64_t> historyBytes()
{
    const std::optional<std::filesystem::path> data = dataDirectory();
    if (!data) return std::nullopt;
    return folderWeight(*data, *data / "models");
}

std::vector<std::filesystem::path> engineDirectories()
{
    std::vector<std::filesystem::path> folders;
    if (const auto data = dataDirectory()) folders.push_back(*data / "models");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty()) folders.push_back(std::filesystem::path(documents.toStdString()) / kFormerModelFolder);
    return folders;
}

std::optional<std::int64_t> modelBytes()
{
    // Stays empty until one folder has a weight, so a missing folder neither adds a zero nor hides
    // the other's figure.
    std::optional<std::int64_t> sum;
    for (const std::filesystem::path& folder : engineDirectories())
        if (const auto weight = folderWeight(folder)) sum = sum.value_or(0) + *weight;
    return sum;
}

void conversationCount(QObject* receiver, CountHandler done, std::shared_ptr<const ConversationCounter> counter)
{
    QThreadPool::globalInstance()->start(
        [self = QPointer<QObject>(receiver), done = std::move(done), counter = std::move(counter)]() mutable {
            // The default path creates the data folder: off the main thread too.
            if (!counter) counter = std::make_shared<ConversationStoreCounter>(AIStore::defaultPath());
            std::optional<std::int64_t> count = counter->sessionCount();
            // Posted to the application object, which outlives the receiver's page, and tested
            // there: the receiver lives on the main thread, so it cannot vanish between the test
            // and the call.
            QMetaObject::invokeMethod(
                qApp,
                [self, done = std::move(done), count] {
                    if (self) done(count);
                },
                Qt::QueuedConnection);
        });
}

int recordUsageToday(Date now, Defaults& defaults)
{
    const std::vector<std::string> stored =
        defaults.stringArrayValue(kUsageDaysKey).value_or(std::vector<std::string>{});
    std::set<std::string> days(stored.begin(), stored.end());
    // insert() reports whether the day is new; a second call on the same day writes nothing and
    // returns the same number. A write also stores the list sorted and without duplicates.
    if (days.insert(LocalDay::key(now)).second)
        defaults.setStringArray(kUsageDaysKey, std::vector<std::string>(days.begin(), days.end()));
    return static_cast<int>(days.size());
}

int usageDays(const Defaults& defaults)
{
    const std::vector<std::string> stored =
        defaults.stringArrayValue(kUsageDaysKey).value_or(std::vector<std::string>{});
    // Counted through a set so that a day stored twice counts once, as in recordUsageToday().
    return static_cast<int>(std::set<std::string>(stored.begin(), stored.end()).size());
}

std::optional<QString> formatted(std::optional<std::int64_t> bytes)
{
    if (!bytes) return std::nullopt;
    const double megabytes = static_cast<double>(*bytes) / 1'000'000.0;
    if (megabytes < 1) return u"moins d'1 Mo"_s;
    if (megabytes < 1000) return QString::number(static_cast<std::int64_t>(std::round(megabytes))) + u" Mo"_s;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f Go", megabytes / 1000.0);
    // The C locale in force may print a point or a comma; either way 1 500 000 000 bytes reads
    // "1,5 Go".
    return QString::fromLatin1(text).replace(u'.', u',');
}

}  // namespace LocalFootprint
