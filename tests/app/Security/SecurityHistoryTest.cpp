// Snapshots and the seven-day history: making a snapshot from an audit's results, choosing the reference, the
// append's pruning and thinning, and the stored form through a cache folder under a temporary home.

#include "Security/SecurityHistory.h"

#include "ManualClock.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One fixed present serves the whole suite: reference and append cases count back from it, the
// cache fixture's clock is set to it, and the timestamp in hand-written cache files repeats its
// digits. Dates are whole seconds far below 2^53, so a double holds them exactly and the tests can
// compare them with ==.
constexpr double kNow = 1'736'000'000;  // seconds since 1970
constexpr double kHour = 3'600;
constexpr double kDay = 86'400;

// A snapshot told apart by its date and a marker carried in hostsOverrides.
SecuritySnapshot snapshot(double date, std::int64_t marker = 0)
{
    SecuritySnapshot s;
    s.date = UnixSeconds{date};
    s.hostsOverrides = marker;
    return s;
}

// Date alone cannot tell two snapshots of the same second apart, so the marker shows which one
// survived a tie.
struct Stamp {
    double date;
    std::int64_t marker;
    friend bool operator==(const Stamp&, const Stamp&) = default;
    // GoogleTest prints values through this when a comparison fails. Without std::fixed the
    // default six digits would show dates days apart as the same 1.736e+09.
    friend std::ostream& operator<<(std::ostream& os, const Stamp& s)
    {
        return os << "{" << std::fixed << s.date << ", #" << s.marker << "}";
    }
};

// Only date and marker are carried over, in stored order, so a comparison of the result checks
// order and selection but not the other members.
std::vector<Stamp> stamps(const SecurityHistory& history)
{
    std::vector<Stamp> out;
    for (const SecuritySnapshot& s : history.entries) out.push_back({s.date.value, s.hostsOverrides});
    return out;
}

SecurityHistory historyOf(const std::vector<Stamp>& entries)
{
    // Entries are pushed directly instead of through append, which would sort, prune and thin them
    // before the test begins.
    SecurityHistory history;
    for (const Stamp& s : entries) history.entries.push_back(snapshot(s.date, s.marker));
    return history;
}

// ---- Reference -------------------------------------------------------------------------------------------------

struct ReferenceCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<Stamp> entries;
    std::optional<Stamp> expected;
};

// The newest entry at least 86,400 s old is chosen; if none is that old, the oldest entry is. In
// the first filled row the ages are 108,000, 72,000 and 7,200 s, so only marker 1 qualifies. In
// the row one second short, marker 1 is 86,399 s old and is returned through the fallback. On
// equal dates the earlier position wins, and the lists need not be sorted.
const ReferenceCase kReferenceCases[] = {
    {"empty_history_has_none", {}, std::nullopt},
    {"newest_at_least_a_day_old",
     {{kNow - 30 * kHour, 1}, {kNow - 20 * kHour, 2}, {kNow - 2 * kHour, 3}},
     Stamp{kNow - 30 * kHour, 1}},
    {"without_a_day_old_one_the_oldest", {{kNow - 2 * kHour, 3}, {kNow - 20 * kHour, 2}}, Stamp{kNow - 20 * kHour, 2}},
    {"exactly_one_day_old_is_a_candidate", {{kNow - 2 * kHour, 1}, {kNow - kDay, 2}}, Stamp{kNow - kDay, 2}},
    {"a_second_short_of_a_day_is_not", {{kNow - kDay + 1, 1}, {kNow - 2 * kHour, 2}}, Stamp{kNow - kDay + 1, 1}},
    {"newest_candidate_among_several",
     {{kNow - 5 * kDay, 1}, {kNow - 2 * kDay, 2}, {kNow - 3 * kDay, 3}},
     Stamp{kNow - 2 * kDay, 2}},
    {"equal_candidate_dates_first_wins", {{kNow - 2 * kDay, 1}, {kNow - 2 * kDay, 2}}, Stamp{kNow - 2 * kDay, 1}},
    {"equal_oldest_dates_first_wins",
     {{kNow - kHour, 1}, {kNow - 3 * kHour, 2}, {kNow - 3 * kHour, 3}},
     Stamp{kNow - 3 * kHour, 2}},
};

class Reference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(Reference, ChosenSnapshot)
{
    const std::optional<SecuritySnapshot> chosen = historyOf(GetParam().entries).reference(UnixSeconds{kNow}, 24h);
    // A fatal assertion, because the next line dereferences the expected value whenever a snapshot
    // was chosen; past this point both are present or both absent.
    ASSERT_EQ(chosen.has_value(), GetParam().expected.has_value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    if (chosen) { EXPECT_EQ((Stamp{chosen->date.value, chosen->hostsOverrides}), *GetParam().expected); }
}

INSTANTIATE_TEST_SUITE_P(SecurityHistory, Reference, testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Append ----------------------------------------------------------------------------------------------------

struct AppendCase {
    const char* name;
    // List position is part of the input: some rows are deliberately out of date order.
    std::vector<Stamp> stored;
    Stamp appended;
    std::vector<Stamp> expected;
};

// Entries more than 604,800 s old go, those over a day old stay however close together, and within
// the last day an entry stays only if it is at least 3,600 s after the last one kept. In the
// thinning row, marker 2 comes 1,800 s after marker 1 and is dropped, marker 3 comes exactly 3,600
// s after it and stays, and marker 4 follows 14,370 s later and stays.
const AppendCase kAppendCases[] = {
    {"empty_history_holds_the_new_one", {}, {kNow, 1}, {{kNow, 1}}},
    {"eight_days_old_removed_seven_days_exactly_kept",
     {{kNow - 8 * kDay, 1}, {kNow - 604'800, 2}},
     {kNow, 3},
     {{kNow - 604'800, 2}, {kNow, 3}}},
    {"old_snapshots_a_minute_apart_both_kept",
     {{kNow - 2 * kDay, 1}, {kNow - 2 * kDay + 60, 2}},
     {kNow, 3},
     {{kNow - 2 * kDay, 1}, {kNow - 2 * kDay + 60, 2}, {kNow, 3}}},
    // The new snapshot, 30 s after the last kept one, is thinned away and then added back.
    {"last_day_thinned_to_an_hour_apart",
     {{kNow - 5 * kHour, 1}, {kNow - 5 * kHour + 1'800, 2}, {kNow - 4 * kHour, 3}, {kNow - 30, 4}},
     {kNow, 5},
     {{kNow - 5 * kHour, 1}, {kNow - 4 * kHour, 3}, {kNow - 30, 4}, {kNow, 5}}},
    {"unsorted_store_is_sorted",
     {{kNow - 3 * kDay, 1}, {kNow - 5 * kDay, 2}},
     {kNow, 3},
     {{kNow - 5 * kDay, 2}, {kNow - 3 * kDay, 1}, {kNow, 3}}},
    {"stored_snapshot_with_the_same_date_not_doubled",
     {{kNow - 2 * kDay, 1}, {kNow, 2}},
     {kNow, 3},
     {{kNow - 2 * kDay, 1}, {kNow, 2}}},
    // A clock set back: the stored later snapshot sorts after the new one, which still ends the list.
    {"later_stored_snapshot_an_hour_after", {{kNow + 5'000, 1}}, {kNow, 2}, {{kNow, 2}, {kNow + 5'000, 1}, {kNow, 2}}},
    {"later_stored_snapshot_within_the_hour_thinned", {{kNow + 600, 1}}, {kNow, 2}, {{kNow, 2}}},
};

class Append : public testing::TestWithParam<AppendCase> {};

TEST_P(Append, ResultingEntries)
{
    SecurityHistory history = historyOf(GetParam().stored);
    // Only the snapshot is passed, so its own date is the present from which ages are counted. If
    // the list does not end with that date after thinning, the snapshot is added again: a stored
    // entry 5,000 s later survives and leaves the new one in the list twice, while one 600 s later
    // is thinned and leaves it once. A stored entry with the same date already satisfies the
    // ending and keeps its own marker.
    history.append(snapshot(GetParam().appended.date, GetParam().appended.marker));
    EXPECT_EQ(stamps(history), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(SecurityHistory, Append, testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SecurityHistory, ScansWithinTheHourKeepTheFirstAndTheNewest)
{
    SecurityHistory history;
    // The second append leaves 0 and 600, the latter only because the newest is put back. The
    // third measures again from 0, drops 600, which is no longer the newest, and puts 1,200 back.
    for (const double offset : {0.0, 600.0, 1'200.0}) history.append(snapshot(kNow + offset));
    EXPECT_EQ(stamps(history), (std::vector<Stamp>{{kNow, 0}, {kNow + 1'200, 0}}));
    // Now 1,200 loses its place as newest and is dropped, while 4,000 is more than 3,600 s after 0
    // and stays by the spacing rule itself.
    history.append(snapshot(kNow + 4'000));
    EXPECT_EQ(stamps(history), (std::vector<Stamp>{{kNow, 0}, {kNow + 4'000, 0}}));
}

// ---- Making a snapshot -----------------------------------------------------------------------------------------

HygieneCheck check(HygieneCheck::ID id, HygieneCheck::State state)
{
    HygieneCheck c;
    c.id = id;
    c.state = state;
    return c;
}

TCCGrant grant(const QString& client, std::map<TCCService, TCCAuthValue> accesses)
{
    // The path flag follows from a leading slash, so the tool's path below counts as path based
    // and the dotted identifiers do not.
    return TCCGrant{.client = client, .isPathBased = client.startsWith(u'/'), .accesses = std::move(accesses)};
}

TEST(SecuritySnapshot, MakeKeepsStatesAndOnlyTheCoreServicesGranted)
{
    using S = TCCService;
    using A = TCCAuthValue;
    using State = HygieneCheck::State;
    // The firewall appears twice to fix the rule for duplicates: critical replaces attention in
    // the resulting map.
    const std::vector<HygieneCheck> checks = {
        check(HygieneCheck::ID::sip, State::ok), check(HygieneCheck::ID::firewall, State::attention),
        check(HygieneCheck::ID::fileVault, State::unknown),
        check(HygieneCheck::ID::firewall, State::critical),  // the later one wins
    };
    // Each client covers one rule. Photos and location are not core services, so Maps gets no
    // entry at all, not an empty one. Limited camera access counts as held, so Recorder keeps both
    // services. A denied service is left out beside a granted one, and an undetermined answer
    // gives Asked no entry.
    const std::vector<TCCGrant> grants = {
        grant(u"org.acme.Maps"_s, {{S::photos, A::granted}, {S::location, A::granted}}),
        grant(u"org.acme.Recorder"_s, {{S::microphone, A::granted}, {S::camera, A::limited}}),
        grant(u"/usr/local/bin/tool"_s, {{S::fullDisk, A::granted}, {S::screenCapture, A::denied}}),
        grant(u"org.acme.Asked"_s, {{S::camera, A::notDetermined}}),
    };
    VectorsReport vectors;
    // A negative count must pass through unchanged, neither clamped to zero nor turned into an
    // absent value.
    vectors.configProfiles = -1;
    vectors.hostsOverrides = 4;

    // The two startup arguments sit side by side: the absent one is the startup count, the 2 is
    // the number of orphans.
    const SecuritySnapshot made = SecuritySnapshot::make(checks, grants, std::nullopt, 2, vectors, UnixSeconds{kNow});

    SecuritySnapshot expected;
    expected.date = UnixSeconds{kNow};
    expected.hygiene = {{"sip", "ok"}, {"firewall", "critical"}, {"fileVault", "unknown"}};
    // The service lists are compared in order, so Camera must come before Microphone although the
    // grant above names the microphone first.
    expected.privacyCore = {
        {"org.acme.Recorder", {"kTCCServiceCamera", "kTCCServiceMicrophone"}},
        {"/usr/local/bin/tool", {"kTCCServiceSystemPolicyAllFiles"}},
    };
    expected.startupCount = std::nullopt;
    expected.startupOrphans = 2;
    expected.configProfiles = -1;
    expected.hostsOverrides = 4;
    EXPECT_EQ(made, expected);

    // An unreadable ledger hands over no grants: nobody holds a core service.
    EXPECT_TRUE(SecuritySnapshot::make(checks, {}, 12, 0, vectors, UnixSeconds{kNow}).privacyCore.empty());
}

// ---- Stored form -----------------------------------------------------------------------------------------------

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string
    // here, which the JSON parser then rejects with an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next load. It creates no folders and reports no failure, which is why the tests open the
    // store before writing.
    std::ofstream(path, std::ios::binary) << text;
}

bool logged(const LogCapture& log, std::string_view text)
{
    // A substring match, so callers can leave out whatever the log adds after the quoted part.
    for (const LogEntry& entry : log.entries())
        if (entry.text.find(text) != std::string::npos) return true;
    return false;
}

SecuritySnapshot fullSnapshot(double date)
{
    // Equal dates give equal snapshots, which lets later tests build a second one as the expected
    // value instead of keeping the first.
    SecuritySnapshot s = snapshot(date, 3);
    s.hygiene = {{"firewall", "ok"}, {"sip", "critical"}};
    // Keys with a quote, accents and a character beyond U+FFFF travel as they are.
    s.privacyCore = {{"org.acme.Recorder", {"kTCCServiceCamera", "kTCCServiceMicrophone"}},
                     {"/opt/\"odd\" é \U0001F600/tool", {"kTCCServiceScreenCapture"}}};
    s.startupCount = 11;
    s.startupOrphans = 1;
    s.configProfiles = 2;
    return s;
}

// GoogleTest builds a new fixture for each test, so every case starts with its own temporary home
// and no file left by another.
class SecurityHistoryCache : public testing::Test {
protected:
    std::filesystem::path folder() const { return home.cacheHome() / "com.orvanel.app"; }
    // Cache files are named after their key plus .json; the decode failure messages checked below
    // name the same key without the extension.
    std::filesystem::path entry() const { return folder() / "security.history.v2.json"; }
    std::filesystem::path legacyEntry() const { return folder() / "security.snapshot.v1.json"; }
    DiskCache::Store open() const { return DiskCache::Store::open(folder(), clock); }
    // Puts the payload inside the cache's envelope as raw text, so a test can store members that
    // the real writer would not produce. The timestamp equals the fixture clock's time, giving the
    // entry an age of zero when it is loaded.
    void writeEntry(const std::filesystem::path& path, const std::string& payload) const
    {
        writeFile(path, R"({"timestamp": 1736000000, "payload": )" + payload + "}");
    }

    TempHome home;
    ManualClock clock{Date::fromUnix(kNow)};
};

// One stored snapshot in the form another writer of the format produces; `extra` members are spliced in.
std::string snapshotJson(double date, const std::string& extra = R"("startupCount": 3, "hostsOverrides": 1)")
{
    std::ostringstream text;
    // Fixed notation is needed for the date: by default 1,735,913,600 would be written as
    // 1.73591e+09 and read back as a different second. The separating comma depends on extra,
    // since an empty one must still give valid JSON, only without the startup count and the hosts
    // overrides.
    text << std::fixed << R"({"date": )" << date
         << R"(, "hygiene": {"sip": "ok"}, "privacyCore": {"a.b": ["kTCCServiceCamera"]}, )"
         << R"("startupOrphans": 0, "configProfiles": -1)" << (extra.empty() ? "" : ", ") << extra << "}";
    return text.str();
}

TEST_F(SecurityHistoryCache, SavedHistoryReadsBackWithPlainSecondsAndNoAbsentCount)
{
    SecurityHistory history;
    history.append(fullSnapshot(kNow - 2 * kDay));
    SecuritySnapshot uncounted = fullSnapshot(kNow);
    // One snapshot with a count and one without, so the file shows both stored forms.
    uncounted.startupCount = std::nullopt;
    history.append(uncounted);

    const DiskCache::Store store = open();
    history.save(store);
    // Saving finishes in the background; without this wait the file could be missing or incomplete
    // when it is read next.
    DiskCache::waitForPendingSaves();

    const nlohmann::json file = nlohmann::json::parse(readFile(entry()));
    const nlohmann::json& entries = file.at("payload").at("entries");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].at("date").get<double>(), kNow);  // seconds since 1970, not since 2001
    EXPECT_EQ(entries[0].at("startupCount").get<std::int64_t>(), 11);
    // An absent count is stored by leaving the member out, not as null, although the next test
    // shows that null is accepted on reading.
    EXPECT_FALSE(entries[1].contains("startupCount"));
    EXPECT_EQ(entries[0].at("privacyCore").at("org.acme.Recorder"),
              nlohmann::json::parse(R"(["kTCCServiceCamera", "kTCCServiceMicrophone"])"));

    // Compares whole snapshots, so it also covers the path key with the quote, the accent and the
    // emoji, which the checks on the raw file do not touch.
    EXPECT_EQ(SecurityHistory::load(store), history);
}

TEST_F(SecurityHistoryCache, NullOrMissingCountReadsAsAbsentAndUnknownMembersAreIgnored)
{
    const DiskCache::Store store = open();
    // The first snapshot has a null count, the second has none and carries an extra member after a
    // valid one.
    writeEntry(entry(), R"({"entries": [)" + snapshotJson(kNow - kDay, R"("startupCount": null, "hostsOverrides": 1)") +
                            ", " + snapshotJson(kNow, R"("hostsOverrides": 2, "comment": "later release")") + "]}");
    const SecurityHistory loaded = SecurityHistory::load(store);
    ASSERT_EQ(loaded.entries.size(), 2u);
    EXPECT_EQ(loaded.entries[0].startupCount, std::nullopt);
    EXPECT_EQ(loaded.entries[1].startupCount, std::nullopt);
    // The extra member must not disturb its neighbours: the value beside it is still read.
    EXPECT_EQ(loaded.entries[1].hostsOverrides, 2);
    EXPECT_EQ(loaded.entries[0].privacyCore.at("a.b"), std::vector<std::string>{"kTCCServiceCamera"});
}

struct BadFileCase {
    const char* name;
    std::string payload;
};

// Each payload is valid JSON and fails only when turned into snapshots. The first two place a good
// snapshot before the bad one, showing that a single bad entry rejects the whole list. The count
// of 1.5 must be refused, not cut to 1, and a payload without entries is an error, not an empty
// history.
const BadFileCase kBadFiles[] = {
    {"one_snapshot_without_hosts_overrides",
     R"({"entries": [)" + snapshotJson(kNow - kDay) + ", " + snapshotJson(kNow, R"("startupCount": 3)") + "]}"},
    {"a_date_written_as_text",
     R"({"entries": [)" + snapshotJson(kNow) +
         R"(, {"date": "hier", "hygiene": {}, "privacyCore": {}, "startupOrphans": 0, "configProfiles": 0, )"
         R"("hostsOverrides": 0}]})"},
    {"a_service_list_that_is_not_texts",
     R"({"entries": [{"date": 1, "hygiene": {}, "privacyCore": {"a": [1]}, "startupOrphans": 0, )"
     R"("configProfiles": 0, "hostsOverrides": 0}]})"},
    {"a_fractional_count", R"({"entries": [)" + snapshotJson(kNow, R"("hostsOverrides": 1.5)") + "]}"},
    {"no_entries_member", R"({"snapshots": []})"},
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnreadableHistory : public SecurityHistoryCache, public testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableHistory, IsDiscardedWholeAndTheNextSaveHoldsOnlyTheNewSnapshot)
{
    // Has to exist before the load, which is when the failure is logged.
    LogCapture log;
    const DiskCache::Store store = open();
    writeEntry(entry(), GetParam().payload);

    SecurityHistory history = SecurityHistory::load(store);
    EXPECT_TRUE(history.entries.empty());
    EXPECT_TRUE(logged(log, "[Orvanel][DiskCache] decode failed for security.history.v2"));
    // Loading has a side effect: a file that cannot be decoded is deleted, so later loads do not
    // meet it again.
    EXPECT_FALSE(std::filesystem::exists(entry()));

    EXPECT_FALSE(history.reference(UnixSeconds{kNow}, 24h));  // so the audit publishes no change
    history.append(fullSnapshot(kNow));
    history.save(store);
    DiskCache::waitForPendingSaves();
    // Comparing the full list shows that nothing from the rejected payload returned, not even its
    // well-formed first snapshot.
    EXPECT_EQ(SecurityHistory::load(store).entries, std::vector<SecuritySnapshot>{fullSnapshot(kNow)});
}

INSTANTIATE_TEST_SUITE_P(SecurityHistoryCache, UnreadableHistory, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecurityHistoryCache, LegacySnapshotServesOnceThenTheHistoryTakesOver)
{
    const DiskCache::Store store = open();
    EXPECT_TRUE(SecurityHistory::load(store).entries.empty());  // first audit on this machine

    // An update from the single-snapshot release: its snapshot, nine days old, is the whole history.
    writeEntry(legacyEntry(), snapshotJson(kNow - 9 * kDay));
    // No history file exists yet, so the load falls back to the older entry and wraps its single
    // snapshot in a list. Loading does not prune: nine days is past the seven-day limit, yet the
    // snapshot is returned.
    SecurityHistory history = SecurityHistory::load(store);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].date.value, kNow - 9 * kDay);
    // The reference has to be taken before the append, which removes this snapshot and would leave
    // the new one as the only choice.
    EXPECT_EQ(history.reference(UnixSeconds{kNow}, 24h), history.entries[0]);

    history.append(fullSnapshot(kNow));  // too old to be kept
    history.save(store);
    DiskCache::waitForPendingSaves();

    // Three days old is within the seven-day limit, so if the load merged this file in, the
    // snapshot would show up in the next comparison.
    writeEntry(legacyEntry(), snapshotJson(kNow - 3 * kDay));  // never read again, never removed
    EXPECT_EQ(SecurityHistory::load(store).entries, std::vector<SecuritySnapshot>{fullSnapshot(kNow)});
    EXPECT_TRUE(std::filesystem::exists(legacyEntry()));
}

TEST_F(SecurityHistoryCache, UnreadableHistoryFallsBackToTheLegacySnapshot)
{
    LogCapture log;
    const DiskCache::Store store = open();
    // Without hostsOverrides the history cannot be decoded, so this load has to go through both
    // steps: discard the history, then read the older entry.
    writeEntry(entry(), R"({"entries": [)" + snapshotJson(kNow, R"("startupCount": 3)") + "]}");
    writeEntry(legacyEntry(), snapshotJson(kNow - 2 * kDay));
    const SecurityHistory history = SecurityHistory::load(store);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].date.value, kNow - 2 * kDay);

    // An unreadable legacy file is discarded the same way.
    writeEntry(legacyEntry(), snapshotJson(kNow - 2 * kDay, ""));
    EXPECT_TRUE(SecurityHistory::load(store).entries.empty());
    EXPECT_TRUE(logged(log, "[Orvanel][DiskCache] decode failed for security.snapshot.v1"));
    EXPECT_FALSE(std::filesystem::exists(legacyEntry()));
}

}  // namespace
