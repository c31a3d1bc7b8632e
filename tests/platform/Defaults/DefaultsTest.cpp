#include "Defaults/Defaults.h"
#include "FifoGuard.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <limits>

using nlohmann::json;

// What each typed reader answers for one stored value: only its own kind counts, anything else is absent.
struct KindCase {
    const char* name;
    json stored;
    std::optional<bool> asBool;
    std::optional<double> asNumber;
    std::optional<std::int64_t> asWholeNumber;
    std::optional<std::string> asString;
};
const KindCase kKinds[] = {
    {"true", true, true, {}, {}, {}},
    {"false_is_not_absent", false, false, {}, {}, {}},
    {"one_is_not_a_boolean", 1, {}, 1.0, 1, {}},
    {"zero", 0, {}, 0.0, 0, {}},
    {"negative_whole", -1, {}, -1.0, -1, {}},
    {"integral_real_is_whole", 2.0, {}, 2.0, 2, {}},
    {"fraction_is_not_whole", 2.5, {}, 2.5, {}, {}},
    {"beyond_exact_doubles_is_not_whole", 9007199254740992.0, {}, 9007199254740992.0, {}, {}},
    {"text", "1", {}, {}, {}, "1"},
    {"text_true_is_not_a_boolean", "true", {}, {}, {}, "true"},
    {"array", json::array({"a"}), {}, {}, {}, {}},
    {"null", nullptr, {}, {}, {}, {}},
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
class DefaultsKinds : public testing::TestWithParam<KindCase> {};
TEST_P(DefaultsKinds, EachReaderAnswersOnlyForItsKind)
{
    TempHome home;
    const KindCase& c = GetParam();
    {
        Defaults writer(Defaults::kStandardSuite, home.configHome() / "Orvanel");
        writer.setValue("k", c.stored);
    }
    Defaults reader(Defaults::kStandardSuite, home.configHome() / "Orvanel");  // read back from the file
    EXPECT_TRUE(reader.contains("k"));
    EXPECT_EQ(reader.boolValue("k"), c.asBool);
    EXPECT_EQ(reader.numberValue("k"), c.asNumber);
    EXPECT_EQ(reader.wholeNumberValue("k"), c.asWholeNumber);
    EXPECT_EQ(reader.stringValue("k"), c.asString);
    EXPECT_FALSE(reader.boolValue("absent"));
    EXPECT_FALSE(reader.contains("absent"));
}
INSTANTIATE_TEST_SUITE_P(StoredValues, DefaultsKinds, testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Defaults, ChangesAreSignalledOncePerRealChangeAndRemovalMakesAbsent)
{
    TempHome home;
    Defaults defaults;
    QSignalSpy changed(&defaults, &Defaults::changed);
    defaults.setBool("orvanel.dailySummary", false);
    defaults.setBool("orvanel.dailySummary", false);  // same value: no signal, no write
    defaults.setWholeNumber("orvanel.historyRange", 2);
    defaults.setNumber("orvanel.historyRange", 2.0);  // same number, other kind: a change
    defaults.remove("orvanel.dailySummary");
    defaults.remove("orvanel.dailySummary");
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(0).at(0).toString(), "orvanel.dailySummary");
    EXPECT_EQ(changed.at(3).at(0).toString(), "orvanel.dailySummary");
    EXPECT_FALSE(defaults.contains("orvanel.dailySummary"));
    EXPECT_EQ(Defaults().wholeNumberValue("orvanel.historyRange"), 2);
}

TEST(Defaults, SuitesAreSeparateFilesInAPrivateFolder)
{
    TempHome home;
    Defaults standard;
    Defaults state(Defaults::kStateSuite);
    Defaults outgoing(Defaults::kOutgoingSuite);
    standard.setString("k", "standard");
    state.setString("k", "état");
    EXPECT_EQ(Defaults().stringValue("k"), "standard");
    EXPECT_EQ(Defaults(Defaults::kStateSuite).stringValue("k"), "état");
    EXPECT_FALSE(Defaults(Defaults::kOutgoingSuite).contains("k"));

    const auto folder = home.configHome() / "Orvanel";
    EXPECT_EQ(standard.filePath(), folder / "defaults.json");
    EXPECT_EQ(state.filePath(), folder / "com.orvanel.etat.json");
    EXPECT_EQ(TempHome::fileMode(folder), 0700u);
    EXPECT_EQ(TempHome::fileMode(standard.filePath()), 0600u);
}

// Several objects of one suite (the window's, a model's, another process's) write one file: none loses another's keys.
TEST(Defaults, WritesThroughOneObjectKeepKeysWrittenThroughAnother)
{
    TempHome home;
    Defaults first;
    Defaults second;
    first.setString("a", "1");
    second.setString("b", "2");
    first.setString("c", "3");
    second.remove("a");
    first.setBool("d", true);

    const Defaults fresh;
    EXPECT_FALSE(fresh.contains("a"));
    EXPECT_EQ(fresh.stringValue("b"), "2");
    EXPECT_EQ(fresh.stringValue("c"), "3");
    EXPECT_EQ(fresh.boolValue("d"), true);
}

// A value nested `levels` deep: arrays inside one another.
json nested(int levels)
{
    json value = json::array();
    for (int i = 1; i < levels; ++i) value = json::array({value});
    return value;
}

TEST(Defaults, ValuesTheFileCannotHoldAreRefused)
{
    TempHome home;
    Defaults defaults;
    defaults.setNumber("n", std::numeric_limits<double>::quiet_NaN());
    defaults.setValue("o", json{{"x", std::numeric_limits<double>::infinity()}});
    defaults.setValue("deep", nested(64));  // below the file's own level: 65 in all
    defaults.setValue("deepest", nested(63));
    EXPECT_FALSE(defaults.contains("n"));
    EXPECT_FALSE(defaults.contains("o"));
    EXPECT_FALSE(defaults.contains("deep"));
    EXPECT_EQ(Defaults().value("deepest"), nested(63));
}

TEST(Defaults, ACorruptFileIsSetAsideLoggedAndTheSuiteStartsEmpty)
{
    TempHome home;
    const auto file = home.write("home/.config/Orvanel/defaults.json", "{\"orvanel.theme\": 2,");
    LogCapture log;
    Defaults defaults;
    EXPECT_TRUE(defaults.keys().empty());
    EXPECT_TRUE(log.contains(LogLevel::error, "defaults", "illisibles"));
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with("defaults.json.illisible-")) ++asideFiles;
    EXPECT_EQ(asideFiles, 1);

    defaults.setWholeNumber("orvanel.theme", 1);  // the suite works again
    EXPECT_EQ(Defaults().wholeNumberValue("orvanel.theme"), 1);
}

namespace {
std::vector<std::filesystem::path> setAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("defaults.json.illisible-")) found.push_back(entry.path());
    return found;
}

std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// One value that cannot be read costs that value alone: the other keys stay, the file as it was is kept aside once,
// and the file is written again without it, so that the next start finds nothing to set aside.
TEST(Defaults, AnUnreadableValueIsLeftOutAndTheOtherKeysStay)
{
    const struct {
        const char* name;
        std::string member;
    } cases[] = {
        {"number_out_of_range", R"("orvanel.zoom": 1e999)"},
        {"negative_out_of_range", R"("orvanel.zoom": -1e999)"},
        {"invalid_utf8_in_a_value", "\"orvanel.city\": \"Br\xE9st\""},
        {"invalid_utf8_in_a_key", "\"orvanel.\xFF\": true"},
        {"not_a_value", R"("orvanel.zoom": tru)"},
        {"nested_past_the_limit", "\"orvanel.deep\": " + nested(64).dump()},
        // Walked, it would overflow the stack; written back with indentation, it would take gigabytes.
        {"nested_a_million_levels", "\"orvanel.deep\": " + std::string(1'000'000, '[') + std::string(1'000'000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const std::string text = "{\"orvanel.theme\": 2,\n " + c.member + ",\n \"orvanel.name\": \"é\"}\n";
        const auto file = home.write("home/.config/Orvanel/defaults.json", text);
        LogCapture log;
        {
            Defaults defaults;
            EXPECT_EQ(defaults.keys(), (std::vector<std::string>{"orvanel.name", "orvanel.theme"}));
            EXPECT_EQ(defaults.wholeNumberValue("orvanel.theme"), 2);
            EXPECT_EQ(defaults.stringValue("orvanel.name"), "é");
            defaults.setBool("orvanel.debug", true);  // a write compares what it reads again, then writes it whole
        }
        EXPECT_TRUE(log.contains(LogLevel::error, "defaults", "illisibles"));
        const auto aside = setAside(file.parent_path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentsOf(aside.front()), text);
        EXPECT_EQ(TempHome::fileMode(aside.front()), 0600u);

        EXPECT_EQ(Defaults().keys(), (std::vector<std::string>{"orvanel.debug", "orvanel.name", "orvanel.theme"}));
        EXPECT_EQ(setAside(file.parent_path()).size(), 1u) << "read again, the file holds only what was readable";
    }
}

// What is not one readable object is set aside whole, whatever stands at the file's place, and never waited on.
TEST(Defaults, AFileThatCannotBeReadAtAllIsSetAsideWithoutWaiting)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"a_million_nested_arrays",
         [](const std::filesystem::path& file) {
             std::ofstream(file) << std::string(1'000'000, '[') + std::string(1'000'000, ']');
         }},
        {"larger_than_16_MiB",
         [](const std::filesystem::path& file) {
             std::ofstream(file) << "{\"orvanel.notes\": \"" + std::string(16 << 20, 'x') + "\"}";
         }},
        {"sparse_past_four_times_the_limit",
         [](const std::filesystem::path& file) {
             std::ofstream(file) << "{\"orvanel.theme\": 2, \"orvanel.notes\": \"";
             std::filesystem::resize_file(file, 4 * Defaults::kMaxFileBytes + 1);
         }},
        {"link_to_dev_zero",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        const auto folder = home.configHome() / "Orvanel";
        std::filesystem::create_directories(folder);
        const auto file = folder / "defaults.json";
        c.plant(file);
        LogCapture log;
        const auto guarded = readBesideFifo(file, [] { return Defaults().keys(); });
        EXPECT_FALSE(guarded.waitedOnTheFifo);
        EXPECT_TRUE(guarded.result.empty());
        EXPECT_TRUE(log.contains(LogLevel::error, "defaults", "illisibles"));
        EXPECT_EQ(setAside(folder).size(), 1u);

        Defaults().setBool("orvanel.debug", true);  // the suite works again, in a regular file of its own
        EXPECT_EQ(Defaults().boolValue("orvanel.debug"), true);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    }
}

// The store never writes a file it would not read back as it is: a write past the limit changes nothing, in the file
// or in the object, and the values already there stay readable.
TEST(Defaults, AWritePastTheFileLimitIsRefusedAndChangesNothing)
{
    constexpr std::size_t limit = Defaults::kMaxFileBytes;
    const struct {
        const char* name;
        std::size_t alreadyStored;  // bytes of text stored before, in one value
        json refused;
    } cases[] = {
        {"the_last_of_many_writes", limit - 1024, std::string(64 * 1024, 'z')},
        // Written escaped, six bytes each: the text's own size is far below the limit.
        {"control_characters_past_the_limit_once_escaped", 0, std::string(3 << 20, '\x1B')},
        {"one_value_past_the_limit", 0, std::string(limit, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        Defaults defaults;
        ASSERT_EQ(defaults.setValue("orvanel.ui.v5", false), Defaults::Write::done);
        if (c.alreadyStored > 0) {
            ASSERT_EQ(defaults.setValue("orvanel.notes", std::string(c.alreadyStored, 'n')), Defaults::Write::done);
        }
        const std::string before = contentsOf(defaults.filePath());
        ASSERT_LE(before.size(), limit);

        QSignalSpy changed(&defaults, &Defaults::changed);
        LogCapture log;
        EXPECT_EQ(defaults.setValue("orvanel.big", c.refused), Defaults::Write::tooLarge);
        EXPECT_TRUE(log.contains(LogLevel::error, "defaults", "dépasserait"));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(defaults.contains("orvanel.big"));
        EXPECT_EQ(contentsOf(defaults.filePath()), before);

        const Defaults next;  // the next start reads every choice
        EXPECT_EQ(next.boolValue("orvanel.ui.v5"), false);
        EXPECT_EQ(next.contains("orvanel.notes"), c.alreadyStored > 0);
        EXPECT_TRUE(setAside(defaults.filePath().parent_path()).empty());
        // A smaller value still goes in.
        EXPECT_EQ(defaults.setValue("orvanel.big", "petit"), Defaults::Write::done);
        EXPECT_EQ(Defaults().stringValue("orvanel.big"), "petit");
    }
}

// A file grown past the limit by another writer keeps its choices: its largest values are left out until the rest
// fits, the file as it was is kept aside once, and the file is written again within the limit.
TEST(Defaults, AFilePastTheLimitKeepsItsSmallerValues)
{
    constexpr std::size_t mib = 1 << 20;
    TempHome home;
    const std::string text = "{\"orvanel.ui.v5\": false, \"orvanel.theme\": 2, \"orvanel.a\": \"" +
                             std::string(7 * mib, 'a') + "\", \"orvanel.b\": \"" + std::string(6 * mib, 'b') +
                             "\", \"orvanel.c\": \"" + std::string(5 * mib, 'c') + "\", \"orvanel.language\": \"fr\"}";
    ASSERT_GT(text.size(), Defaults::kMaxFileBytes);
    const auto file = home.write("home/.config/Orvanel/defaults.json", text);
    LogCapture log;
    {
        const Defaults defaults;
        EXPECT_EQ(defaults.keys(), (std::vector<std::string>{"orvanel.b", "orvanel.c", "orvanel.language",
                                                             "orvanel.theme", "orvanel.ui.v5"}));
        EXPECT_EQ(defaults.boolValue("orvanel.ui.v5"), false);
        EXPECT_EQ(defaults.wholeNumberValue("orvanel.theme"), 2);
        EXPECT_EQ(defaults.stringValue("orvanel.c"), std::string(5 * mib, 'c'));
    }
    EXPECT_TRUE(log.contains(LogLevel::error, "defaults", "trop volumineux"));
    const auto aside = setAside(file.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside.front()), text.size());
    EXPECT_LE(std::filesystem::file_size(file), Defaults::kMaxFileBytes);

    EXPECT_EQ(Defaults().stringValue("orvanel.language"), "fr");
    EXPECT_EQ(setAside(file.parent_path()).size(), 1u) << "read again, the file fits";
}

TEST(Defaults, StringArraysKeepOrderAndRejectMixedElements)
{
    TempHome home;
    Defaults defaults;
    defaults.setStringArray("orvanel.deliveredAlertIDs", {"b", "a", "c"});
    EXPECT_EQ(Defaults().stringArrayValue("orvanel.deliveredAlertIDs"), (std::vector<std::string>{"b", "a", "c"}));
    defaults.setValue("mixed", json::array({"a", 1}));
    EXPECT_FALSE(defaults.stringArrayValue("mixed"));
}

TEST(Defaults, LenientBooleanReading)
{
    TempHome home;
    Defaults defaults;
    const std::pair<json, bool> cases[] = {
        {true, true},  {false, false}, {1, true},   {0, false},       {0.5, true},
        {"YES", true}, {"true", true}, {"1", true}, {"12abc", true},  {"0", false},
        {"NO", false}, {"oui", false}, {"", false}, {nullptr, false}, {json::array({true}), false},
    };
    for (const auto& [stored, expected] : cases) {
        defaults.setValue("orvanel.ui.v5.hud", stored);
        EXPECT_EQ(defaults.boolReading("orvanel.ui.v5.hud"), expected) << stored.dump();
    }
    EXPECT_FALSE(defaults.boolReading("absent"));
}

namespace {
namespace fs = std::filesystem;

// Writes a suite's file as another program would: through a fresh file moved into place, or over the file itself.
void writeAsAnotherProgram(const fs::path& file, const std::string& text, bool inPlace)
{
    fs::create_directories(file.parent_path());
    const fs::path target = inPlace ? file : fs::path(file.string() + ".nouveau");
    std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
    if (!inPlace) fs::rename(target, file);
}

// The signals `spy` saw for `key`.
int signalsFor(const QSignalSpy& spy, const QString& key)
{
    int count = 0;
    for (const QList<QVariant>& arguments : spy)
        if (arguments.at(0).toString() == key) ++count;
    return count;
}

// Writes the key `marker` from outside and waits until `spy` reports it: every signal of earlier changes has come.
bool drain(QSignalSpy& spy, const fs::path& file, json contents, const char* marker)
{
    contents[marker] = true;
    writeAsAnotherProgram(file, contents.dump(), false);
    return QTest::qWaitFor([&] { return signalsFor(spy, QString::fromLatin1(marker)) >= 1; }, 5000);
}
}  // namespace

struct OutsideWrite {
    const char* name;
    bool inPlace;
    bool folderExistsFirst;
};
void PrintTo(const OutsideWrite& c, std::ostream* os) { *os << c.name; }
class DefaultsOutsideWrites : public testing::TestWithParam<OutsideWrite> {};
TEST_P(DefaultsOutsideWrites, AKeyAnotherProgramWritesIsReadAndSignalledOnce)
{
    TempHome home;
    const OutsideWrite& c = GetParam();
    const fs::path folder = home.configHome() / "Orvanel";
    if (c.folderExistsFirst) fs::create_directories(folder);
    Defaults defaults;
    QSignalSpy changed(&defaults, &Defaults::changed);
    QCoreApplication::processEvents();  // the watch is armed

    const json written{{"orvanel.debug.appsStage", "done"}};
    writeAsAnotherProgram(defaults.filePath(), written.dump(), c.inPlace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() >= 1; }, 5000));
    EXPECT_EQ(defaults.stringValue("orvanel.debug.appsStage"), "done");
    ASSERT_TRUE(drain(changed, defaults.filePath(), written, "marqueur"));
    EXPECT_EQ(signalsFor(changed, "orvanel.debug.appsStage"), 1);

    // A removal and a change of kind from outside are changes too; untouched keys say nothing.
    json next = json::object();
    next["orvanel.debug.appsBulk"] = 1;
    next["orvanel.debug.appsStage"] = true;
    writeAsAnotherProgram(defaults.filePath(), next.dump(), c.inPlace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return signalsFor(changed, "orvanel.debug.appsBulk") == 1; }, 5000));
    EXPECT_EQ(signalsFor(changed, "marqueur"), 2) << "gone with that write";
    ASSERT_TRUE(drain(changed, defaults.filePath(), next, "marqueur-suivant"));
    EXPECT_EQ(signalsFor(changed, "orvanel.debug.appsStage"), 2);
    EXPECT_FALSE(defaults.stringValue("orvanel.debug.appsStage")) << "a Boolean is no text";
    EXPECT_EQ(defaults.boolValue("orvanel.debug.appsStage"), true);
}
INSTANTIATE_TEST_SUITE_P(Writers, DefaultsOutsideWrites,
                         testing::Values(OutsideWrite{"replaced", false, true}, OutsideWrite{"in_place", true, true},
                                         OutsideWrite{"folder_made_later", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two objects of one suite, as the window's and a model's: each sees the other's writes, and its own, once each.
TEST(Defaults, EachObjectOfASuiteSignalsItsOwnAndTheOthersWritesOnce)
{
    TempHome home;
    Defaults first;
    Defaults second;
    QSignalSpy firstSaw(&first, &Defaults::changed);
    QSignalSpy secondSaw(&second, &Defaults::changed);
    QCoreApplication::processEvents();

    first.setWholeNumber("orvanel.historyRange", 2);  // a whole number reads back unsigned from the file
    second.setString("orvanel.debug.appsAutoUninstallBundleID", "Zed");
    EXPECT_EQ(signalsFor(firstSaw, "orvanel.historyRange"), 1) << "at once, during the write";
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.contains("orvanel.debug.appsAutoUninstallBundleID"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.contains("orvanel.historyRange"); }, 5000));

    json now = json::object();
    now["orvanel.historyRange"] = 2;
    now["orvanel.debug.appsAutoUninstallBundleID"] = "Zed";
    ASSERT_TRUE(drain(firstSaw, first.filePath(), now, "marqueur"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return signalsFor(secondSaw, "marqueur") == 1; }, 5000));
    for (const QSignalSpy* spy : {&firstSaw, &secondSaw}) {
        EXPECT_EQ(signalsFor(*spy, "orvanel.historyRange"), 1);
        EXPECT_EQ(signalsFor(*spy, "orvanel.debug.appsAutoUninstallBundleID"), 1);
    }
    EXPECT_EQ(first.stringValue("orvanel.debug.appsAutoUninstallBundleID"), "Zed");
    EXPECT_EQ(second.wholeNumberValue("orvanel.historyRange"), 2);
}

// A program caught half-way through its write leaves the file unreadable for a moment: nothing is set aside or lost.
TEST(Defaults, AHalfWrittenFileIsWaitedOutNotSetAside)
{
    TempHome home;
    Defaults defaults;
    defaults.setString("orvanel.debug.appsStage", "confirm");
    QSignalSpy changed(&defaults, &Defaults::changed);
    QCoreApplication::processEvents();
    auto* watcher = defaults.findChild<QFileSystemWatcher*>();
    ASSERT_TRUE(watcher);
    QSignalSpy seen(watcher, &QFileSystemWatcher::fileChanged);
    writeAsAnotherProgram(defaults.filePath(), "{\"orvanel.debug.appsStage\": \"con", true);
    ASSERT_TRUE(seen.wait(5000));
    EXPECT_TRUE(fs::exists(defaults.filePath()));
    EXPECT_EQ(defaults.stringValue("orvanel.debug.appsStage"), "confirm");
    EXPECT_EQ(changed.count(), 0);

    const json later{{"orvanel.debug.appsStage", "running"}};
    writeAsAnotherProgram(defaults.filePath(), later.dump(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return signalsFor(changed, "orvanel.debug.appsStage") == 1; }, 5000));
    EXPECT_EQ(defaults.stringValue("orvanel.debug.appsStage"), "running");
    for (const auto& entry : fs::directory_iterator(defaults.filePath().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("defaults.json.illisible-")) << entry.path();
}
