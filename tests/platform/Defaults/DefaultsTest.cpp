#include "Defaults/Defaults.h"
#include "OrvanelLog.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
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

TEST(Defaults, NonFiniteNumbersAreRefused)
{
    TempHome home;
    Defaults defaults;
    defaults.setNumber("n", std::numeric_limits<double>::quiet_NaN());
    defaults.setValue("o", json{{"x", std::numeric_limits<double>::infinity()}});
    EXPECT_FALSE(defaults.contains("n"));
    EXPECT_FALSE(defaults.contains("o"));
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
