// Debian versions in dpkg's order, on a table of the cases that tell the rules apart; where dpkg is installed, its
// own comparison of the same pairs is the reference.

#include "Packages/DebianVersions.h"

#include "Commands/ProcessCommandRunner.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
    const char* a;
    const char* b;
    int order;  // -1, 0 or 1
};

const Pair kPairs[] = {
    {"1.0", "1.0", 0},
    {"1.0", "1.0-0", 0},  // no revision is an empty one, and zeros count as nothing
    {"1.0-1", "1.0-2", -1},
    {"1.10", "1.9", 1},  // digits as numbers
    {"1.001", "1.1", 0},
    {"1.0~rc1", "1.0", -1},  // '~' before the end
    {"1.0~~", "1.0~", -1},
    {"1.0a", "1.0", 1},
    {"1.0a", "1.0+", -1},  // letters before other signs
    {"1.0+b1", "1.0.1", -1},
    {"1:0.1", "9.9", 1},  // the epoch first
    {"0:1.0", "1.0", 0},
    {"1.0-1-2", "1.0-1-10", -1},  // the revision begins after the last hyphen
    {"18.19.0+dfsg-6~deb12u2", "18.19.0+dfsg-6", -1},
    {"20.11.1-1nodesource1", "18.19.0+dfsg-6~deb12u2", 1},
    {"2.36.1-8+deb12u1", "2.36.1-8", 1},
};

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

TEST(DebianVersions, ComparedAsDpkgOrdersThem)
{
    for (const Pair& pair : kPairs) {
        EXPECT_EQ(sign(DebianVersions::compare(pair.a, pair.b)), pair.order) << pair.a << " vs " << pair.b;
        EXPECT_EQ(sign(DebianVersions::compare(pair.b, pair.a)), -pair.order) << pair.b << " vs " << pair.a;
    }
}

TEST(DebianVersions, ThisMachinesDpkgAgreesOnEveryPair)
{
    ProcessCommandRunner runner;
    const CommandResult probe = runner.run({"dpkg", "--compare-versions", "1", "eq", "1"});
    if (probe.exitStatus != 0) GTEST_SKIP() << "no dpkg to compare with here";
    for (const Pair& pair : kPairs) {
        const char* relation = pair.order < 0 ? "lt" : (pair.order > 0 ? "gt" : "eq");
        EXPECT_EQ(runner.run({"dpkg", "--compare-versions", pair.a, relation, pair.b}).exitStatus, 0)
            << "dpkg: " << pair.a << " " << relation << " " << pair.b;
    }
}
