#pragma once
// The built-in table of well-known process names: a French explanation of each, in the familiar "tu" form and the
// "vous" form, and the risk of stopping it.
// The first rows name the other desktop system's processes (a name this system never runs simply finds no reader);
// further rows name this system's own session, services and common applications. Built once on first use (safe
// under concurrent first use) and never changed.

#include "KillRisk.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <QHash>

struct ProcessKnowledgeEntry {
    QString explanation;        // one or two sentences in the familiar form, naming the process first
    QString explanationFormal;  // the same sentences addressing the user as "vous"
    KillRisk risk = KillRisk::userChoice;

    friend bool operator==(const ProcessKnowledgeEntry&, const ProcessKnowledgeEntry&) = default;
};

// One row of the table as written: a lower-case name, its explanation in both forms (UTF-8) and its risk.
struct ProcessKnowledgeRow {
    std::string_view name;
    std::string_view explanation;
    std::string_view explanationFormal;
    KillRisk risk;
};

namespace ProcessKnowledgeBase {
inline constexpr std::size_t kRowCount = 176;

// The rows in table order.
std::span<const ProcessKnowledgeRow> rows();
// This system's rows, in their order; entries() holds them too.
std::span<const ProcessKnowledgeRow> thisSystemRows();
// Lower-case name -> entry, of both row lists.
const QHash<QString, ProcessKnowledgeEntry>& entries();
// The entry stored under exactly the fully lower-cased name; no prefix, word or fuzzy match.
std::optional<ProcessKnowledgeEntry> lookup(const QString& name);
}  // namespace ProcessKnowledgeBase
