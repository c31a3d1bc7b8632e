/*
 * Checks which startup entries are listed as suspicious, for what reason and in what order. Each
 * test builds entries with a small helper, pairs them with a table of signature verdicts keyed by
 * program path, and passes both to classify along with a data folder. Results are compared as
 * lists, since leaving an entry out matters as much as giving it the right reason. The last test
 * pins the text form of the reasons in both directions.
 */
#include "Security/PersistenceThreatClassifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using Reason = PersistenceThreat::Reason;
using Risk = StartupEntry::Risk;
using Verdict = CodeSignatureService::Verdict;
using Table = PersistenceThreatClassifier::SignatureTable;

namespace {

// Identity and label are derived from the name, so "Gone" gives "id-Gone" and "org.example.gone",
// and two entries with the same name share an id. Fields not set here, such as risk and
// vendorGone, keep the defaults of StartupEntry until a test changes them.
StartupEntry entry(const QString& name, std::optional<QString> path, bool needsAuth = false, bool orphan = false)
{
    StartupEntry e;
    e.id = u"id-"_s + name;
    e.name = name;
    e.label = u"org.example."_s + name.toLower();
    e.programPath = std::move(path);
    e.needsAuth = needsAuth;
    e.orphan = orphan;
    return e;
}

// Keeps the order of the list, so one comparison checks both who is listed and how they are
// sorted.
std::vector<QString> names(const std::vector<PersistenceThreat>& threats)
{
    std::vector<QString> out;
    for (const PersistenceThreat& t : threats) out.push_back(t.name);
    return out;
}

const QString kHelper = u"/Library/PrivilegedHelperTools/x"_s;

struct ReasonCase {
    const char* name;
    // No path and an empty path are different inputs, and each has its own case.
    std::optional<const char16_t*> path;
    bool needsAuth;
    bool orphan;
    std::optional<Verdict> verdict;  // stored under the entry's path when given
    std::optional<Reason> expected;  // nothing: not listed
};

// Reasons are tried in a fixed order: orphan, then place, then signature. An orphan in /tmp with
// an unsigned program is therefore reported as orphan only. The signature counts only for entries
// that need admin rights, and only when the verdict says unsigned: an unknown or absent verdict
// lists nothing. Places match whole folders, so /tmp/x is listed but /opt/tmp/x and a folder named
// trashcan are not, and the .Trash folder of a volume is matched in capitals too.
const ReasonCase kReasonCases[] = {
    {"orphan_without_path", std::nullopt, false, true, std::nullopt, Reason::orphan},
    {"orphan_before_place_and_signature", u"/tmp/gone", true, true, Verdict::unsignedCode(), Reason::orphan},
    {"volume_dot_trash", u"/media/usb/.Trash/1000/files/x", false, false, std::nullopt, Reason::anomalousPath},
    {"volume_dot_trash_other_case", u"/media/usb/.TRASH/1000/files/x", false, false, std::nullopt,
     Reason::anomalousPath},
    {"var_tmp", u"/var/tmp/x", false, false, std::nullopt, Reason::anomalousPath},
    {"tmp_admin_unsigned_is_place", u"/tmp/x", true, false, Verdict::unsignedCode(), Reason::anomalousPath},
    {"tmp_inside_other_folder", u"/opt/tmp/x", false, false, std::nullopt, std::nullopt},
    {"helper_unsigned", u"/Library/PrivilegedHelperTools/x", true, false, Verdict::unsignedCode(),
     Reason::unsignedCode},
    {"helper_developer_id", u"/Library/PrivilegedHelperTools/x", true, false, Verdict::developerID(u"Team"_s),
     std::nullopt},
    {"helper_developer_id_unnamed", u"/Library/PrivilegedHelperTools/x", true, false,
     Verdict::developerID(std::nullopt), std::nullopt},
    {"helper_apple", u"/Library/PrivilegedHelperTools/x", true, false, Verdict::apple(), std::nullopt},
    {"helper_unknown", u"/Library/PrivilegedHelperTools/x", true, false, Verdict::unknown(), std::nullopt},
    {"helper_no_key", u"/Library/PrivilegedHelperTools/x", true, false, std::nullopt, std::nullopt},
    {"helper_unsigned_without_admin", u"/Library/PrivilegedHelperTools/x", false, false, Verdict::unsignedCode(),
     std::nullopt},
    {"no_path", std::nullopt, true, false, std::nullopt, std::nullopt},
    {"empty_path_unsigned", u"", true, false, Verdict::unsignedCode(), std::nullopt},
    {"installed_program", u"/usr/local/bin/x", false, false, std::nullopt, std::nullopt},
    // This system's own places where nothing installed lives.
    {"shared_memory", u"/dev/shm/x", false, false, std::nullopt, Reason::anomalousPath},
    {"home_trash", u"~/.local/share/Trash/files/x", false, false, std::nullopt, Reason::anomalousPath},
    {"volume_trash", u"/media/usb/.Trash-1000/files/x", false, false, std::nullopt, Reason::anomalousPath},
    {"trashcan_folder", u"~/.local/share/trashcan/x", false, false, std::nullopt, std::nullopt},
    {"trash_named_folder", u"~/.trash-notes/x", false, false, std::nullopt, std::nullopt},
};

class ThreatReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(ThreatReason, ListedWithTheReasonOrLeftOut)
{
    const ReasonCase& c = GetParam();
    StartupEntry e =
        entry(u"item"_s, c.path ? std::optional(QString::fromUtf16(*c.path)) : std::nullopt, c.needsAuth, c.orphan);
    Table table;
    // A case without a verdict leaves the table empty, which is different from storing an unknown
    // verdict.
    if (c.verdict) table.insert(e.programPath.value_or(QString()), *c.verdict);
    const auto threats = PersistenceThreatClassifier::classify({e}, table, QString());
    if (!c.expected) {
        EXPECT_TRUE(threats.empty());
        return;
    }
    // Must hold before the first element is read.
    ASSERT_EQ(threats.size(), 1u);
    EXPECT_EQ(threats[0].reason, *c.expected);
    EXPECT_EQ(threats[0].programPath, e.programPath);  // as stored, never lower-cased
}

INSTANTIATE_TEST_SUITE_P(Entries, ThreatReason, testing::ValuesIn(kReasonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PersistenceThreatClassifier, VerdictKeyMustMatchTheStoredPathExactly)
{
    // Places are matched without regard to case, but verdicts are not: the lower-case key finds
    // nothing for the same entry, and only the key spelled like the stored path gets it listed.
    const StartupEntry helper = entry(u"helper"_s, u"/Library/PrivilegedHelperTools/X"_s, true);
    const Table lowerKey{{u"/library/privilegedhelpertools/x"_s, Verdict::unsignedCode()}};
    EXPECT_TRUE(PersistenceThreatClassifier::classify({helper}, lowerKey, QString()).empty());
    const Table exactKey{{u"/Library/PrivilegedHelperTools/X"_s, Verdict::unsignedCode()}};
    EXPECT_EQ(PersistenceThreatClassifier::classify({helper}, exactKey, QString()).size(), 1u);
}

TEST(PersistenceThreatClassifier, CopiesTheEntryFieldsAndAsksTheGuard)
{
    // This orphan sets admin rights and vendorGone as well, so the full comparison below shows
    // that each of them is carried over.
    StartupEntry gone = entry(u"Gone"_s, u"/Applications/Gone.app/Contents/MacOS/Gone"_s, true, true);
    gone.vendorGone = true;
    gone.label = u"com.example.gone"_s;
    StartupEntry vendor = entry(u"Vendor"_s, u"/tmp/v"_s);
    // The next three entries are listed for their place in /tmp but must not be togglable, each
    // for a different cause: an Apple label, a never rating and no label at all.
    vendor.label = u"com.apple.thing"_s;
    StartupEntry never = entry(u"Never"_s, u"/tmp/n"_s);
    never.risk = Risk::never;
    StartupEntry unlabelled = entry(u"Unlabelled"_s, u"/tmp/u"_s);
    unlabelled.label = std::nullopt;

    const auto threats = PersistenceThreatClassifier::classify({gone, vendor, never, unlabelled}, Table(), QString());
    ASSERT_EQ(threats.size(), 4u);
    EXPECT_EQ(threats[0], (PersistenceThreat{.id = u"id-Gone"_s,
                                             .name = u"Gone"_s,
                                             .reason = Reason::orphan,
                                             .programPath = u"/Applications/Gone.app/Contents/MacOS/Gone"_s,
                                             .needsAuth = true,
                                             .togglable = true,
                                             .vendorGone = true}));
    // The input order was Vendor, Never, Unlabelled. The three share a reason, so the name decides
    // among them, while Gone leads as an orphan.
    EXPECT_EQ(names(threats), (std::vector{u"Gone"_s, u"Never"_s, u"Unlabelled"_s, u"Vendor"_s}));
    // Starts at one because the first element is the orphan compared above.
    for (std::size_t i = 1; i < threats.size(); ++i) {
        EXPECT_EQ(threats[i].reason, Reason::anomalousPath) << threats[i].name.toStdString();
        EXPECT_FALSE(threats[i].togglable) << threats[i].name.toStdString();
        EXPECT_FALSE(threats[i].vendorGone);
    }
}

TEST(PersistenceThreatClassifier, SortsByReasonThenByCodePointKeepingTies)
{
    // The name that sorts last belongs to the orphan, so it can only come first if the reason
    // outranks the name.
    StartupEntry z = entry(u"z"_s, std::nullopt, false, true);
    StartupEntry b = entry(u"b"_s, kHelper, true);
    StartupEntry a = entry(u"a"_s, kHelper, true);
    const Table table{{kHelper, Verdict::unsignedCode()}};
    EXPECT_EQ(names(PersistenceThreatClassifier::classify({b, a, z}, table, QString())),
              (std::vector{u"z"_s, u"a"_s, u"b"_s}));

    // Code points, not a collator: capitals first, "É" after "Z", and a character beyond the 16-bit range after
    // the last 16-bit ones (UTF-16 units would put its surrogates first).
    const std::vector<StartupEntry> named{
        entry(u"zed"_s, u"/tmp/1"_s),        entry(u"\U0001F600"_s, u"/tmp/2"_s), entry(u"\uFF21"_s, u"/tmp/3"_s),
        entry(u"\u00C9cran"_s, u"/tmp/4"_s), entry(u"Zed"_s, u"/tmp/5"_s),
    };
    // By code point the first letters are 5A, 7A, C9, FF21 and 1F600. As UTF-16 units the last
    // name starts with D83D, which is below FF21, so a plain comparison of QString values would
    // swap the final two.
    EXPECT_EQ(names(PersistenceThreatClassifier::classify(named, Table(), QString())),
              (std::vector{u"Zed"_s, u"zed"_s, u"\u00C9cran"_s, u"\uFF21"_s, u"\U0001F600"_s}));

    // Equal reason and name: input order; a repeated id is kept, not merged.
    StartupEntry first = entry(u"same"_s, u"/tmp/first"_s);
    StartupEntry second = entry(u"same"_s, u"/tmp/second"_s);
    // The same entry is passed twice around another with an equal name. The paths then show which
    // input each result came from, and a count of three shows that nothing was merged.
    const auto ties = PersistenceThreatClassifier::classify({first, second, first}, Table(), QString());
    ASSERT_EQ(ties.size(), 3u);
    EXPECT_EQ(ties[0].programPath, u"/tmp/first"_s);
    EXPECT_EQ(ties[1].programPath, u"/tmp/second"_s);
    EXPECT_EQ(ties[2].programPath, u"/tmp/first"_s);
    EXPECT_EQ(ties[0].id, ties[2].id);
}

TEST(PersistenceThreatClassifier, TrashOfAMovedDataHomeIsAnAnomalousPlace)
{
    // A folder called Trash means nothing by itself: the path is left out at first and listed only
    // once /Data/Ana is given as the data folder, because it then lies in that folder's trash.
    const StartupEntry moved = entry(u"moved"_s, u"/Data/Ana/Trash/files/x"_s);
    EXPECT_TRUE(PersistenceThreatClassifier::classify({moved}, Table(), QString()).empty());
    const auto threats = PersistenceThreatClassifier::classify({moved}, Table(), u"/Data/Ana"_s);
    ASSERT_EQ(threats.size(), 1u);
    EXPECT_EQ(threats[0].reason, Reason::anomalousPath);
}

TEST(PersistenceThreat, ReasonRawValuesAreTheCaseNames)
{
    // The text of unsignedCode is "unsigned", a C++ keyword that can't be used as an enumerator
    // name, so the two differ for this reason alone.
    const std::pair<Reason, QString> raws[] = {{Reason::orphan, u"orphan"_s},
                                               {Reason::anomalousPath, u"anomalousPath"_s},
                                               {Reason::unsignedCode, u"unsigned"_s}};
    for (const auto& [reason, raw] : raws) {
        EXPECT_EQ(PersistenceThreat::toString(reason), raw);
        EXPECT_EQ(PersistenceThreat::reasonFromString(raw), reason);
    }
    // Reading is case-sensitive and accepts only the text form, so neither a capital letter nor
    // the enumerator's own name gives a reason.
    EXPECT_EQ(PersistenceThreat::reasonFromString(u"Unsigned"_s), std::nullopt);
    EXPECT_EQ(PersistenceThreat::reasonFromString(u"unsignedCode"_s), std::nullopt);
}

}  // namespace
