#pragma once
// The full startup scan: everything that starts by itself except the login items, named, rated and explained, in
// display order. This system's launch jobs are systemd units: the user's own units, the user units of the machine
// and the machine's units; its system extensions are the kernel modules loaded from outside the kernel's tree.
#include "Startup/StartupItemsScanner.h"
#include "Startup/LaunchAgentKnowledgeBase.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupExtensions.h"
#include "Startup/StartupPublishers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace StartupScanner {

// What one full scan found.
struct Scan {
    std::vector<StartupEntry> entries;  // display order
    // What could not be read, in the order met: unit folders that exist but cannot be listed (where no manager
    // answered), unit files that exist but cannot be read, and the kernel's module folder when it cannot be listed.
    QStringList unreadable;
    friend bool operator==(const Scan&, const Scan&) = default;
};

// Dead items first, then by risk (safe, caution, never); ties keep the given order. Pure; any thread.
std::vector<StartupEntry> sortedForDisplay(std::vector<StartupEntry> entries);

// The full scan: the user's own units (the user's, "Vous", unless their name says whose they are; this product's
// agent said as this product's), the machine's user units, the machine's units, the kernel modules from outside
// the kernel's tree; publishers unified, display order. Units are named in the pages' words
// (StartupUnits::frenchName), their files' descriptions a detail of what they do. Each manager is asked once;
// one that does not answer is read from its unit folders. Never fails: what cannot be read contributes nothing, or
// a line in `unreadable`. Blocks: worker threads only; several scans may run at once.
Scan scanDetailed(const StartupItemsScanner::Places& places = StartupItemsScanner::Places::system(),
                  const Signatures& signatures = Signatures::system());

// How safe cutting an item is. A user agent: `safe` when dead, else the knowledge base's rating, `caution` without
// one. A machine item: the knowledge base's `never` holds even for a dead item; otherwise `safe` when dead, then
// the rating, then `caution`.
StartupEntry::Risk userAgentRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead);
StartupEntry::Risk machineItemRisk(const std::optional<LaunchAgentKnowledgeEntry>& known, bool dead);

// How a sentence addresses the user: "vous" on the second-generation pages, "tu" on the first-generation one.
enum class Address { formal, familiar };
// The fallback sentence for a label the knowledge base does not know.
QString heuristicWhat(const QString& label, Address address);

}  // namespace StartupScanner
