#pragma once
// The developer's hook of the first-generation Applications page, without a window: four settings make the page
// select an application and open its uninstall at a stage, tick applications and open the bulk confirmation, or
// uninstall one outright and write the outcome to a log file. The settings live in the user's private settings
// folder, so only the user's own programs can set them, and the page then does nothing the user could not do by
// hand. Which setting acts, the candidates, the log's lines and its writing are here.

#include "Applications/Views/ApplicationsLumenoRules.h"
#include "Defaults/Defaults.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

namespace ApplicationsLumenoDebug {

inline constexpr const char* kAutoUninstallKey = "orvanel.debug.appsAutoUninstallBundleID";
inline constexpr const char* kBulkKey = "orvanel.debug.appsBulk";
inline constexpr const char* kStageKey = "orvanel.debug.appsStage";
inline constexpr const char* kSelectKey = "orvanel.debug.appsSelectBundleID";
// The program's own identifier: never a candidate.
inline constexpr char16_t kOwnIdentifier[] = u"com.orvanel.app";

// Where the outright uninstall writes its outcome, a path other tools read; tests move it.
struct Places {
    std::filesystem::path log = "/tmp/orvanel-uninstall-debug.log";
};

// The action a showing of the page starts, the first that applies in the order of the settings above. Each
// setting is read as a text: a Boolean or a number reads as absent.
struct Action {
    enum class Kind { none, autoUninstall, bulk, stage };
    Kind kind = Kind::none;
    QString value;                  // the identifier, the bulk value or the stage
    std::optional<QString> select;  // the stage's identifier to select
    friend bool operator==(const Action&, const Action&) = default;
};
Action action(const Defaults& defaults);

// How many times each task looks at the list, and its pause after each look that finds it empty.
inline constexpr int kAutoUninstallChecks = 60;
inline constexpr int kBulkChecks = 30;
inline constexpr int kStageChecks = 20;
inline constexpr std::chrono::milliseconds kCheckPause{300};

// Neither the system's (the page's rule) nor the program itself.
bool isCandidate(const ApplicationsLumeno::AppEntry& app);
// The first three candidates, in list order.
std::vector<ApplicationsLumeno::AppEntry> bulkCandidates(const std::vector<ApplicationsLumeno::AppEntry>& apps);
// The first application whose identifier is `bundleID` exactly.
std::optional<ApplicationsLumeno::AppEntry> withBundleID(const std::vector<ApplicationsLumeno::AppEntry>& apps,
                                                         const QString& bundleID);
// The stage's last choice: the first application that is not the system's, the program itself included.
std::optional<ApplicationsLumeno::AppEntry> firstNotSystem(const std::vector<ApplicationsLumeno::AppEntry>& apps);

// The stage values that open the single uninstall, compared exactly.
inline constexpr char16_t kConfirmStage[] = u"confirm";
inline constexpr char16_t kRunningStage[] = u"running";
inline constexpr char16_t kDoneStage[] = u"done";
inline constexpr char16_t kBulkConfirm[] = u"confirm";

// The log's lines, without their line feed.
QString removedLine(const QString& name);
QString failedLine(const QString& description);
QString notFoundLine(const QString& bundleID, std::size_t listed);

// Replaces the file at `path`, whatever stands there (a symbolic link included, never followed), with `line` (its
// line breaks made spaces) and a line feed, through a fresh file of unpredictable name beside it, readable by its owner
// only. False when it cannot: the folder is not writable, or the entry there is another user's in a shared folder that
// keeps it.
bool writeLog(const std::filesystem::path& path, const QString& line);

}  // namespace ApplicationsLumenoDebug
