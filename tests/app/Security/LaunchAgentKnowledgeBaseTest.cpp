/*
 * Checks the table that explains startup labels to the user: its contents, its wording, how a
 * label finds its row, and the name made up when no row is used. Lookup tries exact keys and then
 * prefixes, both without regard to case, so the tests count the two tables separately and then
 * query them through the same lookup. Label rules are listed as tables of cases run by
 * parameterised tests, where a new case is one more line. The final test has two threads ask for
 * the same row and expects equal answers.
 */
#include "Startup/LaunchAgentKnowledgeBase.h"

#include "FormsOfAddress.h"

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using Safety = LaunchAgentKnowledgeEntry::Safety;

namespace {

// A rating with no rows gets no key, so comparing with an expected map also catches a rating that
// should not occur. The prefix rows, for example, must give exactly two keys.
std::map<Safety, int> countBySafety(const std::vector<LaunchAgentKnowledgeBase::Row>& rows)
{
    std::map<Safety, int> counts;
    for (const auto& row : rows) ++counts[row.entry.safety];
    return counts;
}

}  // namespace

TEST(LaunchAgentKnowledgeBase, TablesHoldEveryRowOnceWithItsRating)
{
    const auto& exact = LaunchAgentKnowledgeBase::exactRows();
    ASSERT_EQ(exact.size(), 57u);
    // Lookup ignores case, so two keys differing only in capitals would compete for the same
    // label. They would collapse here and leave the set smaller than 57.
    QSet<QString> lowerKeys;
    for (const auto& row : exact) {
        lowerKeys.insert(row.key.toLower());
        EXPECT_FALSE(row.entry.humanName.isEmpty()) << row.key.toStdString();
        EXPECT_FALSE(row.entry.summary.isEmpty()) << row.key.toStdString();
    }
    EXPECT_EQ(lowerKeys.size(), 57);
    // The three counts add up to the 57 rows, so changing the rating of one row shifts two of them
    // and fails.
    EXPECT_EQ(countBySafety(exact),
              (std::map<Safety, int>{{Safety::safe, 33}, {Safety::caution, 22}, {Safety::never, 2}}));

    const auto& prefixes = LaunchAgentKnowledgeBase::prefixRows();
    ASSERT_EQ(prefixes.size(), 8u);
    for (const auto& row : prefixes) {
        EXPECT_FALSE(row.entry.humanName.isEmpty());
        EXPECT_FALSE(row.entry.summary.isEmpty());
    }
    EXPECT_EQ(countBySafety(prefixes), (std::map<Safety, int>{{Safety::safe, 2}, {Safety::caution, 6}}));
    // The first and last keys pin both ends of the prefix list.
    EXPECT_EQ(prefixes.front().key, u"homebrew.mxcl."_s);
    EXPECT_EQ(prefixes.back().key, u"com.jetbrains."_s);

    // No prefix row is rated never, so these two labels account for the two never ratings counted
    // among the exact rows.
    for (const auto* label : {u"com.orvanel.agent", u"com.orvanel.helper"}) {
        const auto entry = LaunchAgentKnowledgeBase::lookup(QString::fromUtf16(label));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->safety, Safety::never);
    }
}

TEST(LaunchAgentKnowledgeBase, RowsWithTypographyAreCopiedExactly)
{
    // Texts are compared character by character, so three dots in place of "…", a hyphen in place
    // of "—" or a curly apostrophe in place of a straight one fails. The Homebrew label has no row
    // of its own and is answered by the prefix row.
    const auto homebrew = LaunchAgentKnowledgeBase::lookup(u"homebrew.mxcl.redis"_s);
    ASSERT_TRUE(homebrew);
    EXPECT_EQ(homebrew->summary, u"Service géré par Homebrew (`brew services list` pour le détail)."_s);
    const auto adobe = LaunchAgentKnowledgeBase::lookup(u"com.adobe.acc.installer.v2"_s);
    ASSERT_TRUE(adobe);
    EXPECT_EQ(adobe->summary, u"Installe et met à jour les apps Adobe (Photoshop, Illustrator…)."_s);
    const auto socket = LaunchAgentKnowledgeBase::lookup(u"com.docker.socket"_s);
    ASSERT_TRUE(socket);
    EXPECT_EQ(socket->humanName, u"Docker — socket"_s);
    const auto spotify = LaunchAgentKnowledgeBase::lookup(u"com.spotify.client.helper"_s);
    ASSERT_TRUE(spotify);
    EXPECT_EQ(spotify->summary, u"Composant en arrière-plan de l'app Spotify."_s);  // straight apostrophe as published
}

// Both tables: each row has its two wordings, each in its own form only.
TEST(LaunchAgentKnowledgeBase, EverySummarySpeaksInBothFormsEachInItsOwn)
{
    // Both functions return references, so their addresses can be listed and one loop covers the
    // two tables without copying them.
    for (const auto* rows : {&LaunchAgentKnowledgeBase::exactRows(), &LaunchAgentKnowledgeBase::prefixRows()}) {
        for (const auto& row : *rows) {
            const QString& formal = row.entry.summary;
            const QString& familiar = row.entry.summaryFamiliar;
            ASSERT_FALSE(familiar.trimmed().isEmpty()) << row.key.toStdString();
            EXPECT_TRUE(familiar.endsWith(u'.')) << row.key.toStdString();
            // Comparing with an empty list, not just testing for emptiness, makes a failure print
            // the offending words.
            EXPECT_EQ(FormsOfAddress::familiarWords(formal), QStringList()) << formal.toStdString();
            EXPECT_EQ(FormsOfAddress::formalWords(familiar), QStringList()) << familiar.toStdString();
        }
    }
    // Verbs and imperatives follow the subject, not only the pronouns.
    const struct {
        const char16_t* label;
        const char16_t* formal;
        const char16_t* familiar;
    } conjugated[] = {
        {u"com.wireguard.macos", u"Tunnel VPN WireGuard — coupez-le si vous n'utilisez plus le tunnel.",
         u"Tunnel VPN WireGuard — coupe-le si tu n'utilises plus le tunnel."},
        {u"com.brother.LOGINserver", u"Service d'impression Brother. Coupez si vous n'avez pas d'imprimante Brother.",
         u"Service d'impression Brother. Coupe si tu n'as pas d'imprimante Brother."},
        {u"com.logi.optionsplus.updater", u"Mises à jour Logi Options+. Coupez sans risque.",
         u"Mises à jour Logi Options+. Coupe sans risque."},
        {u"com.vmware.fusion", u"Virtualisation VMware — laisser actif si vous utilisez des VM.",
         u"Virtualisation VMware — laisser actif si tu utilises des VM."},
        {u"com.spotify.client.helper", u"Composant en arrière-plan de l'app Spotify.",
         u"Composant en arrière-plan de l'app Spotify."},
    };
    // Both wordings are compared in full, because a changed pronoun alone is not enough: "Coupez
    // si vous n'avez pas" has to become "Coupe si tu n'as pas". The Spotify row addresses nobody,
    // so its two texts are identical.
    for (const auto& c : conjugated) {
        const auto entry = LaunchAgentKnowledgeBase::lookup(QString::fromUtf16(c.label));
        ASSERT_TRUE(entry) << QString::fromUtf16(c.label).toStdString();
        EXPECT_EQ(entry->summary, QString::fromUtf16(c.formal));
        EXPECT_EQ(entry->summaryFamiliar, QString::fromUtf16(c.familiar));
    }
}

struct LookupCase {
    const char* name;
    const char16_t* label;
    const char16_t* humanName;  // nullptr: no entry
};

constexpr LookupCase kLookupCases[] = {
    {"exact_as_written", u"com.google.keystone.agent", u"Mises à jour Google"},
    {"exact_in_capitals", u"COM.GOOGLE.KEYSTONE.AGENT", u"Mises à jour Google"},
    {"stored_key_with_capitals", u"com.knollsoft.rectangle", u"Rectangle"},
    {"homebrew_prefix", u"homebrew.mxcl.postgresql", u"Service Homebrew"},
    {"docker_prefix", u"com.docker.vmnetd", u"Docker"},
    {"exact_before_prefix", u"com.docker.helper", u"Docker Desktop"},
    {"prefix_in_capitals", u"COM.JETBRAINS.GATEWAY", u"JetBrains"},
    {"unknown", u"org.example.unknown", nullptr},
    {"prefix_not_at_start", u"org.com.docker.x", nullptr},
    {"empty", u"", nullptr},
    {"non_ascii", u"com.éditeur.agent", nullptr},
};

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, FindsTheRowItsLabelNames)
{
    const auto entry = LaunchAgentKnowledgeBase::lookup(QString::fromUtf16(GetParam().label));
    if (GetParam().humanName == nullptr) {
        EXPECT_FALSE(entry);
        // Leaves before the entry is dereferenced, since it holds no value in these cases.
        return;
    }
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->humanName, QString::fromUtf16(GetParam().humanName));
}

// The case name becomes part of the test name, so it must be unique and made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LaunchAgentKnowledgeBase, Lookup, testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char16_t* label;
    const char16_t* vendor;
    const char16_t* expected;
};

// In com.acme.sync-daemon the leading "com" and the publisher are dropped, the rest is split at
// the dash and each word gets a capital: "Sync Daemon". With only com.acme, the publisher is all
// that remains and is kept. A lone generic word such as "agent" says too little, so a known vendor
// is put in front and the word is written in lower case. When no word is left, as in "com.-.-",
// the label comes back unchanged.
constexpr NameCase kNameCases[] = {
    {"words_after_publisher", u"com.acme.sync-daemon", u"Acme", u"Sync Daemon"},
    {"generic_word_with_vendor", u"com.acme.agent", u"Acme", u"Acme — agent"},
    {"generic_word_unknown_vendor", u"com.acme.agent", u"Éditeur inconnu", u"Agent"},
    {"generic_word_empty_vendor", u"com.acme.agent", u"", u"Agent"},
    {"apple_keeps_label", u"com.acme.agent", u"Apple", u"com.acme.agent"},
    {"capital_kept", u"acme.Daemon_main", u"Acme", u"Daemon Main"},
    {"single_piece", u"backupd", u"Acme", u"Backupd"},
    {"only_top_level_dropped", u"com.acme", u"Acme", u"Acme"},
    {"unicode_first_letter", u"com.acme.élan_v2", u"Acme", u"Élan V2"},
    {"dots_only", u"...", u"Acme", u"..."},
    {"dashes_only", u"com.-.-", u"Acme", u"com.-.-"},
    {"empty_label", u"", u"Acme", u""},
    {"generic_word_in_capitals", u"net.acme.Helper", u"Acme", u"Acme — helper"},
};

class ReadableName : public testing::TestWithParam<NameCase> {};

TEST_P(ReadableName, FollowsTheLabelRules)
{
    EXPECT_EQ(LaunchAgentKnowledgeBase::fallbackHumanName(QString::fromUtf16(GetParam().label),
                                                          QString::fromUtf16(GetParam().vendor)),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(LaunchAgentKnowledgeBase, ReadableName, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchAgentKnowledgeBase, FirstUseFromTwoThreadsSeesOneTable)
{
    std::optional<LaunchAgentKnowledgeEntry> fromThread;
    // The lambda writes to a local variable by reference, so the thread must have ended before
    // that variable is read or goes out of scope.
    QThread* thread = QThread::create([&] { fromThread = LaunchAgentKnowledgeBase::lookup(u"com.bombich.ccc"_s); });
    thread->start();
    const auto here = LaunchAgentKnowledgeBase::lookup(u"com.bombich.ccc"_s);
    // Has to come before the delete, because destroying a QThread that is still running aborts the
    // program. It also makes the thread's result visible here.
    thread->wait();
    delete thread;
    // Needed before the comparison, as two empty results would also be equal.
    ASSERT_TRUE(here);
    EXPECT_EQ(fromThread, here);
}
