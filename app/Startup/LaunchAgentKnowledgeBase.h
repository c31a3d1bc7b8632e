#pragma once
// A built-in catalogue that explains background jobs in plain French: for a job label, a readable name, one sentence
// on what it does (in both forms of address) and whether switching it off is harmless. Labels name the jobs of the
// other desktop system as published by their makers; on this platform lookups simply find fewer of them. Pure and
// thread-safe: the tables are built once, on first use, from whichever thread comes first.

#include <QString>

#include <optional>
#include <vector>

struct LaunchAgentKnowledgeEntry {
    enum class Safety { safe, caution, never };  // switching off: harmless, a feature stops, must stay on

    QString humanName;
    QString summary;          // addressing the user as "vous", for the second-generation pages
    QString summaryFamiliar;  // the same in the familiar "tu" form, for the first-generation pages
    Safety safety = Safety::safe;

    friend bool operator==(const LaunchAgentKnowledgeEntry&, const LaunchAgentKnowledgeEntry&) = default;
};

namespace LaunchAgentKnowledgeBase {

// The exact row for the label, compared without regard to case; else the first prefix row the lower-cased label
// starts with; else nothing.
std::optional<LaunchAgentKnowledgeEntry> lookup(const QString& label);

// A readable name built from the label itself, for jobs the catalogue does not know. `vendor` is the publisher the
// caller holds for the job: "Apple" keeps the label as it is, "Éditeur inconnu" or empty means no known publisher.
QString fallbackHumanName(const QString& label, const QString& vendor);

// The two tables as they stand, for checks of their contents: exact rows keyed by label, prefix rows in trial order.
struct Row {
    QString key;
    LaunchAgentKnowledgeEntry entry;
};
const std::vector<Row>& exactRows();
const std::vector<Row>& prefixRows();

}  // namespace LaunchAgentKnowledgeBase
