/*
 * Checks the order in which startup entries are displayed: orphans come first, lower risk goes
 * before higher within each group, and entries equal on both counts keep their input order.
 * Entries carry just an id, a risk and an orphan flag, and results are compared by id.
 */
#include "Startup/StartupScanner.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Risk = StartupEntry::Risk;

namespace {

StartupEntry entry(const QString& id, Risk risk, bool orphan = false)
{
    return StartupEntry{.id = id, .risk = risk, .orphan = orphan};
}

std::vector<QString> ids(const std::vector<StartupEntry>& entries)
{
    std::vector<QString> result;
    for (const auto& e : entries) result.push_back(e.id);
    return result;
}

}  // namespace

TEST(StartupScanner, DisplayOrderIsDeadFirstThenByRiskKeepingTies)
{
    struct Case {
        const char* name;
        std::vector<StartupEntry> given;
        std::vector<QString> expected;
    };
    // The last case shows that the orphan flag outweighs risk: o-never goes before safe although
    // its risk is higher.
    const Case cases[] = {
        {"empty", {}, {}},
        {"orphan_then_risk",
         {entry(u"never"_s, Risk::never), entry(u"safe-orphan"_s, Risk::safe, true), entry(u"caution"_s, Risk::caution),
          entry(u"safe"_s, Risk::safe)},
         {u"safe-orphan"_s, u"safe"_s, u"caution"_s, u"never"_s}},
        {"ties_keep_input_order",
         {entry(u"c1"_s, Risk::caution), entry(u"s"_s, Risk::safe), entry(u"c2"_s, Risk::caution),
          entry(u"c3"_s, Risk::caution)},
         {u"s"_s, u"c1"_s, u"c2"_s, u"c3"_s}},
        {"orphans_sorted_by_risk_among_themselves",
         {entry(u"o-never"_s, Risk::never, true), entry(u"safe"_s, Risk::safe), entry(u"o-safe"_s, Risk::safe, true)},
         {u"o-safe"_s, u"o-never"_s, u"safe"_s}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the case name is what tells the failures
    // apart.
    for (const auto& c : cases) EXPECT_EQ(ids(StartupScanner::sortedForDisplay(c.given)), c.expected) << c.name;
}
