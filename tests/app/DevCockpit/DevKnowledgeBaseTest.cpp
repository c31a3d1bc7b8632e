// The cockpit's knowledge tables: exact and prefix process names, ports, tool sentences.

#include "DevCockpit/DevKnowledgeBase.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// Names are kept as char16_t pointers so that the table can be constexpr; the test turns them into
// QString.
struct ProcessCase {
    const char* name;
    const char16_t* process;
    const char16_t* humanName;  // nullptr: no row
    bool isAppleSystem;
};

// Exact rows match the whole lower-cased name, so nodes does not find node. Prefix rows match at
// the start only: ControlCe, a cut-off name, finds its row, but mycontrolce does not.
constexpr ProcessCase kProcessCases[] = {
    {"lower_case_exact", u"node", u"Node.js", false},
    {"capitals_exact", u"NODE", u"Node.js", false},
    {"mixed_case_exact", u"mDNSResponder", u"mDNSResponder", true},
    {"mixed_case_hyphen", u"Redis-Server", u"Redis", false},
    {"exact_wins_over_nothing_else", u"python3", u"Python 3", false},
    {"agent_name_finds_prefix_row", u"orvanel-agent", u"Orvanel", false},
    {"application_name_finds_prefix_row", u"OrvanelAgent", u"Orvanel", false},
    {"truncated_control_center", u"ControlCe", u"Centre de contrôle", true},
    {"first_prefix_in_table_order", u"bluetoothd-helper", u"Bluetooth", true},
    {"prefix_in_the_middle", u"mycontrolce", nullptr, false},
    {"prefix_at_the_end", u"x-orvanel", nullptr, false},
    {"exact_name_with_suffix_is_not_exact", u"nodes", nullptr, false},
    {"empty_name", u"", nullptr, false},
};

class ProcessLookup : public testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessLookup, FindsTheRowOfTheLowerCasedName)
{
    const ProcessCase& c = GetParam();
    const auto info = KnownProcesses::lookup(QString::fromUtf16(c.process));
    // For names without a row the lookup must come back empty. Returning here keeps the checks
    // below from reading a missing result.
    if (!c.humanName) {
        EXPECT_FALSE(info);
        return;
    }
    ASSERT_TRUE(info);
    EXPECT_EQ(info->humanName, QString::fromUtf16(c.humanName));
    EXPECT_EQ(info->isAppleSystem, c.isAppleSystem);
}

INSTANTIATE_TEST_SUITE_P(KnownProcesses, ProcessLookup, testing::ValuesIn(kProcessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KnownProcesses, ExactRowCarriesItsSentence)
{
    const auto info = KnownProcesses::lookup(u"Docker"_s);
    ASSERT_TRUE(info);
    // Looked up with a capital D: the folded name reaches the row, and the sentence comes back in
    // its own spelling.
    EXPECT_EQ(info->description, u"Service Docker — fait tourner les conteneurs de tes projets."_s);
}

TEST(KnownPorts, AirPlayPortsShareOneServiceOfTheSystem)
{
    for (const std::int64_t port : {5000, 7000}) {
        const auto info = KnownPorts::lookup(port);
        ASSERT_TRUE(info) << port;
        EXPECT_EQ(info->service, u"AirPlay Receiver"_s);
        EXPECT_EQ(info->kind, KnownPorts::Info::Kind::system);
    }
    // Compares whole rows, so the two descriptions have to agree as well.
    EXPECT_EQ(KnownPorts::lookup(5000), KnownPorts::lookup(7000));
}

TEST(KnownPorts, OnlyListedNumbersAreKnown)
{
    // 5001 sits next to a listed port and is still unknown: numbers match singly, not by range.
    // Zero and negative numbers are accepted as input and find nothing.
    EXPECT_FALSE(KnownPorts::lookup(5001));
    EXPECT_FALSE(KnownPorts::lookup(0));
    EXPECT_FALSE(KnownPorts::lookup(-80));
    const auto ftp = KnownPorts::lookup(21);
    ASSERT_TRUE(ftp);
    EXPECT_EQ(ftp->kind, KnownPorts::Info::Kind::suspicious);
    const auto postgres = KnownPorts::lookup(5432);
    ASSERT_TRUE(postgres);
    EXPECT_EQ(postgres->service, u"PostgreSQL"_s);
    EXPECT_EQ(postgres->description, u"Base de données PostgreSQL."_s);
}

// Adding or removing a row changes these totals, so they must be updated together with the tables.
TEST(DevKnowledgeBase, TablesHoldEveryRow)
{
    EXPECT_EQ(KnownPorts::count(), 34u);
    EXPECT_EQ(KnownProcesses::exactCount(), 18u);
    EXPECT_EQ(KnownProcesses::prefixCount(), 8u);
}

TEST(DevToolDescriptions, MatchesTheExactNameOnly)
{
    EXPECT_EQ(DevToolDescriptions::describe(u"Git"_s),
              u"Suivi de versions de code — garde l'historique des modifications, base de tout projet de dev."_s);
    EXPECT_EQ(DevToolDescriptions::describe(u"SSH Agent"_s),
              u"Garde tes clés SSH en mémoire — pas besoin de retaper le mot de passe à chaque connexion Git ou "
              u"serveur."_s);
    // Case counts here, unlike in the process lookup. Docker is known as a process but has no tool
    // sentence; the result is then an empty string, not an absent value.
    EXPECT_EQ(DevToolDescriptions::describe(u"git"_s), QString());
    EXPECT_EQ(DevToolDescriptions::describe(u"Docker"_s), QString());
    EXPECT_EQ(DevToolDescriptions::describe(QString()), QString());
}

}  // namespace
