#pragma once
// What the process pages show and act on: the processes of one running application, or the processes sharing one
// name when no application claims them. A plain value; safe to pass between threads.

#include "Desktop/RunningApplications.h"
#include "SystemProcess.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Processes never offered a quit, compared lower-cased by exact equality. Shared with the watch detector, the
// safe-to-close scan and the re-validated closes.
inline constexpr std::array<std::string_view, 10> neverQuitNames{
    "dock",        "finder",           "controlcenter",      "systemuiserver",
    "loginwindow", "universalcontrol", "notificationcenter", "launchd",
    "kernel_task", "windowserver"};

struct ProcessGroup {
    // The application's desktop-file id, or "orphan_" followed by the shared process name (and, for another copy of
    // the product's, "@session" or "@user").
    QString id;
    QString displayName;  // the application's French name (its id when it has none), or the shared name; cleaned
    std::optional<std::filesystem::path> bundleURL;  // the application's entry; absent for name groups
    std::optional<RunningApplication> runningApp;    // absent for name groups
    std::vector<SystemProcess> children;             // in the order of the reading

    // The children's resident memory, written as SystemProcess::formattedRAM; "0 o" without children.
    QString formattedRAM() const;
    // The children's processor share as the process table counts it: 100 is one processor kept busy.
    double cpuPercent() const;
    // The same share of the whole machine, as the machine's own processor figure counts it (100 is every one of
    // `processors` busy), so that the two can stand side by side; kept within 0...100.
    double machineCpuPercent(int processors) const;
    // Total memory x (1 + total processor share / 40): a group at 40 % counts double its memory. 0 without children.
    double footprintWeight() const;
    // Some child runs one of this product's programs (ProductPaths::isProductProgram), or is this process.
    bool isThisProducts() const;
    // The copy of the product its children belong to: this one when any child is, else the first product child's.
    ProductInstance productInstance() const;
    // "Orvanel lui-même", "Orvanel d’une autre session", "Orvanel d’un autre utilisateur"; empty for `none`.
    static QString instanceName(ProductInstance instance);
    // How a sentence names the group: its display name, or for another copy of the product what that copy is, so
    // that a sentence never names the product twice.
    QString spokenName() const;
    // Some child is a program of the desktop session (PlatformFacts::isSessionProcessName), whoever runs it.
    bool isSessions() const;
    // Some child is a user process still running (not a zombie), none is the session's or the product's own, and
    // the lower-cased display name is not a never-quit name.
    bool canQuit() const { return canQuit(SystemProcessRule::thisSystem()); }
    bool canQuit(const SystemProcessRule& rule) const;
    bool hasCrashLoop(const std::unordered_set<std::string>& names) const;  // some child's name, case-sensitive
    bool hasRamLeak(const std::unordered_set<std::int32_t>& pids) const;    // some child's pid

    friend bool operator==(const ProcessGroup&, const ProcessGroup&) = default;
};
