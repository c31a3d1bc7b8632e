/*
 * Runs the defaults command in process through run, on lists of words and mostly in a temporary
 * home, then checks its status, its texts in out and err, and what defaults.json or a newly opened
 * Defaults holds afterwards. Two parameterized suites cover refused and stored writes; the other
 * tests follow reading, deleting, suites, spelling hints, -force and the size limit. One test
 * starts the built program instead, to show that a store already open in another process sees its
 * write.
 */
#include "Settings/DefaultsCommand.h"

#include "Defaults/Defaults.h"
#include "Design/V5/Components/V5Amorce.h"
#include "HUD/Desk/V5CompositionDuBureau.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "HUD/Shelf/V5Etagere.h"
#include "HUD/Timers/V5Minuteur.h"
#include "HUD/Weather/V5Meteo.h"
#include "MainWindow/WindowContentModel.h"
#include "Processes/ProcessPinStore.h"
#include "Security/SecurityDismissals.h"
#include "Settings/KnownKeys.h"
#include "System/AgentRegistration.h"
#include "TempHome.h"
#include "Updates/FeedUpdater.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using DefaultsCommand::run;

namespace {

// Returns the raw bytes, with no newline translation, so two calls compare a file exactly. A file
// that cannot be opened gives an empty text and not a failure, so callers first make sure that the
// file was written.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name becomes the suffix of the test's name through the lambda given to
// INSTANTIATE_TEST_SUITE_P, so it must be unique in the list and hold only letters, digits and
// underscores.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
};

}  // namespace

// Whatever is refused exits 2 with a reason and leaves the file exactly as it was.
class DefaultsCommandRefusals : public testing::TestWithParam<Refusal> {};
TEST_P(DefaultsCommandRefusals, ExitTwoAndWriteNothing)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    // Puts a real file in place first, holding theme 1, so the comparison below also catches a
    // refusal that rewrites or empties what was there.
    ASSERT_EQ(run({"write", "orvanel.theme", "-int", "1"}, folder).status, DefaultsCommand::kDone);
    const std::string before = fileText(folder / "defaults.json");

    const DefaultsCommand::Outcome outcome = run(GetParam().arguments, folder);
    EXPECT_EQ(outcome.status, DefaultsCommand::kRefused);
    EXPECT_FALSE(outcome.err.empty());
    EXPECT_EQ(fileText(folder / "defaults.json"), before);
    // defaults.json must be the only entry left: a refused write may leave no temporary file, and
    // a refused -suite name no file of its own.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(entry.path().filename() == "defaults.json") << entry.path();
}
INSTANTIATE_TEST_SUITE_P(
    Malformed, DefaultsCommandRefusals,
    testing::Values(Refusal{"no_command", {}}, Refusal{"unknown_command", {"erase"}},
                    Refusal{"write_without_value", {"write", "orvanel.theme", "-int"}},
                    Refusal{"unknown_type", {"write", "orvanel.x", "-date", "2026-01-01"}},
                    Refusal{"int_with_trailing_text", {"write", "orvanel.x", "-int", "12abc"}},
                    Refusal{"int_out_of_range", {"write", "orvanel.x", "-int", "99999999999999999999"}},
                    Refusal{"empty_int", {"write", "orvanel.x", "-int", ""}},
                    Refusal{"infinite_float", {"write", "orvanel.x", "-float", "1e999"}},
                    Refusal{"nan_float", {"write", "orvanel.x", "-float", "nan"}},
                    Refusal{"not_a_boolean", {"write", "orvanel.x", "-bool", "maybe"}},
                    Refusal{"text_not_utf8", {"write", "orvanel.x", "-string", "caf\xe9"}},
                    Refusal{"key_with_space", {"write", "orvanel.a b", "-bool", "true"}},
                    Refusal{"key_with_control", {"write", "orvanel.a\nb", "-bool", "true"}},
                    Refusal{"key_not_the_apps", {"write", "theme", "-int", "2"}}, Refusal{"empty_key", {"delete", ""}},
                    Refusal{"unknown_option", {"-verbose", "read"}},
                    Refusal{"too_many_words", {"write", "orvanel.theme", "-int", "1", "2"}},
                    Refusal{"unknown_resident_measure", {"write", "orvanel.barre.resident.disque", "-bool", "true"}},
                    Refusal{"unknown_page", {"write", "orvanel.ui.v5.musique", "-bool", "false"}},
                    // the kind the application reads the key with
                    Refusal{"switch_as_number", {"write", "orvanel.ui.v5", "-int", "0"}},
                    Refusal{"page_switch_as_text", {"write", "orvanel.ui.v5.storage", "-string", "false"}},
                    Refusal{"whole_number_as_text", {"write", "orvanel.theme", "-string", "2"}},
                    Refusal{"whole_number_as_real", {"write", "orvanel.theme", "-float", "2.5"}},
                    Refusal{"boolean_as_text", {"write", "orvanel.floatingWidget.enabled", "-string", "yes"}},
                    Refusal{"resident_measure_as_number", {"write", "orvanel.barre.resident.memoire", "-int", "1"}},
                    // suites are the store's names, never a path
                    Refusal{"suite_as_path", {"-suite", "../../etc/passwd", "read"}},
                    Refusal{"unknown_suite", {"-suite", "com.orvanel.autre", "read"}},
                    // Values the application never acts on: stored, they would change nothing.
                    Refusal{"theme_past_its_choices", {"write", "orvanel.theme", "-int", "99"}},
                    Refusal{"theme_below_its_choices", {"write", "orvanel.theme", "-int", "-1"}},
                    Refusal{"history_past_its_choices", {"write", "orvanel.historyRange", "-int", "3"}},
                    Refusal{"confirmation_past_its_choices", {"write", "orvanel.confirmLevel", "-int", "2"}},
                    Refusal{"temperature_between_choices", {"write", "orvanel.alertTemperatureC", "-float", "85.5"}},
                    Refusal{"temperature_off_its_choices", {"write", "orvanel.alertTemperatureC", "-int", "80"}},
                    Refusal{"free_space_off_its_choices", {"write", "orvanel.alertDiskFreePercent", "-int", "20"}},
                    // -force after the command is an option, not one word too many; the rest still counts.
                    Refusal{"forced_and_one_word_too_many", {"write", "orvanel.theme", "-int", "1", "2", "-force"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Write {
    const char* name;
    std::vector<std::string> arguments;
    std::string shown;  // what "read KEY" prints
};

// Each write stores the kind its option names, and the application's reader of that kind sees it.
class DefaultsCommandWrites : public testing::TestWithParam<Write> {};
TEST_P(DefaultsCommandWrites, StoreTheNamedKind)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    const Write& c = GetParam();
    ASSERT_EQ(run(c.arguments, folder).status, DefaultsCommand::kDone);

    // Finds the key whether or not -force comes first. When the first word is -force, at is 2, so
    // the option is word 3 and the value word 4, counting from 0; when it is write, they are words
    // 1, 2 and 3. A case with -force anywhere else would break this count.
    const std::size_t at = c.arguments[0] == "write" ? 1 : 2;
    const std::string& key = c.arguments[at];
    const DefaultsCommand::Outcome read = run({"read", key}, folder);
    EXPECT_EQ(read.status, DefaultsCommand::kDone);
    EXPECT_EQ(read.out, c.shown + "\n");

    const Defaults stored("", folder);
    const std::string& option = c.arguments[at + 1];
    if (option == "-bool") {
        // These getters return an optional, which tests true once it holds a value, even false or
        // 0. The check is therefore on the kind; the value itself was compared through the output
        // of read above.
        EXPECT_TRUE(stored.boolValue(key));
    } else if (option == "-int") {
        EXPECT_TRUE(stored.wholeNumberValue(key));
    } else if (option == "-float") {
        EXPECT_TRUE(stored.numberValue(key));
    } else {
        // The text is compared with the raw argument and not with shown: control characters are
        // stored untouched, and escaped only when printed.
        EXPECT_EQ(stored.stringValue(key), c.arguments[at + 2]);
    }
    EXPECT_EQ(TempHome::fileMode(folder / "defaults.json"), 0600u);
}
INSTANTIATE_TEST_SUITE_P(
    Kinds, DefaultsCommandWrites,
    testing::Values(
        Write{"first_generation", {"write", "orvanel.ui.v5", "-bool", "false"}, "-bool false"},
        Write{"boolean_in_capitals", {"write", "orvanel.ui.v5.hud", "-bool", "YES"}, "-bool true"},
        Write{"whole_number", {"write", "orvanel.theme", "-int", "2"}, "-int 2"},
        Write{"whole_number_for_a_real_key", {"write", "orvanel.alertTemperatureC", "-int", "95"}, "-int 95"},
        Write{"one_of_the_choices_as_real", {"write", "orvanel.alertDiskFreePercent", "-float", "10"}, "-float 10.0"},
        Write{"real_for_a_key_of_any_kind", {"write", "orvanel.hud.minuteur.duree", "-float", "85.5"}, "-float 85.5"},
        Write{"choice_at_the_top", {"write", "orvanel.historyRange", "-int", "2"}, "-int 2"},
        Write{"text", {"write", "orvanel.language", "-string", "fr"}, "-string fr"},
        Write{"key_of_any_kind", {"write", "orvanel.debug.appsStage", "-string", "l’étape 2"}, "-string l’étape 2"},
        // What a terminal would obey is shown as escapes.
        Write{"control_characters",
              {"write", "orvanel.debug.appsStage", "-string", "\x1B[31mrouge\x07\tfin\\ \xC2\x9B"},
              "-string \\x1B[31mrouge\\x07\\x09fin\\\\ \\u009B"},
        Write{"unknown_key_forced", {"-force", "write", "orvanel.ui.v5.overveiw", "-bool", "false"}, "-bool false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultsCommand, ReadsDeletesAndKeepsTheOtherKeys)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    // A missing file and a missing key give the same status, for a delete as for a read, and it is
    // not the one for a refusal.
    EXPECT_EQ(run({"read"}, folder).status, DefaultsCommand::kAbsent) << "no file yet";
    EXPECT_EQ(run({"read", "orvanel.theme"}, folder).status, DefaultsCommand::kAbsent);
    EXPECT_EQ(run({"delete", "orvanel.theme"}, folder).status, DefaultsCommand::kAbsent);

    ASSERT_EQ(run({"write", "orvanel.theme", "-int", "2"}, folder).status, DefaultsCommand::kDone);
    ASSERT_EQ(run({"write", "orvanel.ui.v5", "-bool", "false"}, folder).status, DefaultsCommand::kDone);
    // The whole listing is JSON, line by line as a person reads it; a text that would drive a terminal is written
    // with JSON's own escapes and reads back the same.
    const std::string awkward = "ligne 1\nligne 2\t\x1B[31m \\ \"é\" \x7F \xC2\x9B fin";
    ASSERT_EQ(Defaults("", folder).setValue("orvanel.debug.appsStage", awkward), Defaults::Write::done);
    ASSERT_EQ(Defaults("", folder).setValue("orvanel.hud.etagere", nlohmann::json::array({"a\x7F", 3})),
              Defaults::Write::done);
    const DefaultsCommand::Outcome all = run({"read"}, folder);
    EXPECT_EQ(all.status, DefaultsCommand::kDone);
    // With false as its third argument the parser returns a discarded value instead of throwing,
    // so a broken listing fails the next check with its text shown.
    const nlohmann::json listed = nlohmann::json::parse(all.out, nullptr, false);
    ASSERT_FALSE(listed.is_discarded()) << all.out;
    EXPECT_EQ(listed, (nlohmann::json{{"orvanel.theme", 2},
                                      {"orvanel.ui.v5", false},
                                      {"orvanel.debug.appsStage", awkward},
                                      {"orvanel.hud.etagere", nlohmann::json::array({"a\x7F", 3})}}));
    // Four keys on lines of their own between two braces need at least five newlines, whereas a
    // compact dump has at most one. The newlines inside awkward do not count, as JSON writes them
    // as \n.
    EXPECT_GT(std::count(all.out.begin(), all.out.end(), '\n'), 4) << "one key a line";
    // Bytes of 0x80 and above pass here, the cast keeping them from being negative where char is
    // signed. U+009B is encoded as C2 9B, both in that range, and so needs the separate search
    // below.
    for (const char c : all.out)
        EXPECT_TRUE((static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) || c == '\n') << int(c) << " in " << all.out;
    EXPECT_EQ(all.out.find("\xC2\x9B"), std::string::npos) << all.out;
    EXPECT_EQ(run({"read", "orvanel.hud.etagere"}, folder).out, "-array [\"a\\u007F\",3]\n");
    ASSERT_EQ(run({"delete", "orvanel.debug.appsStage"}, folder).status, DefaultsCommand::kDone);
    ASSERT_EQ(run({"delete", "orvanel.hud.etagere"}, folder).status, DefaultsCommand::kDone);

    EXPECT_EQ(run({"delete", "orvanel.ui.v5"}, folder).status, DefaultsCommand::kDone);
    const Defaults stored("", folder);
    EXPECT_FALSE(stored.contains("orvanel.ui.v5"));
    EXPECT_EQ(stored.wholeNumberValue("orvanel.theme"), 2);
}

TEST(DefaultsCommand, OtherSuitesAreTheirOwnFilesAndListed)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    // Nothing has been written yet, so the list does not depend on which suite files exist.
    EXPECT_EQ(run({"domains"}, folder).out, "com.orvanel.app\ncom.orvanel.etat\ncom.orvanel.sorties\n");

    // Keys of the other suites are the product's own names, without the application's prefix.
    ASSERT_EQ(run({"-suite", "com.orvanel.etat", "write", "derniere.alerte", "-int", "3"}, folder).status,
              DefaultsCommand::kDone);
    EXPECT_EQ(Defaults(Defaults::kStateSuite, folder).wholeNumberValue("derniere.alerte"), 3);
    EXPECT_FALSE(Defaults("", folder).contains("derniere.alerte"));
    // The same key is refused in the application's suite, even for a read: there a key must carry
    // the prefix, and one without it is an error and not an absent key.
    EXPECT_EQ(run({"-suite", "com.orvanel.app", "read", "derniere.alerte"}, folder).status, DefaultsCommand::kRefused);
}

TEST(DefaultsCommand, AWriteThatCannotReachTheFileIsRefused)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    fs::create_directories(folder.parent_path());
    // The parent has to exist for this file to be created, and the temporary stream closes it at
    // the end of the statement, before run starts. A regular file at the folder's path stops the
    // write even for root, whom permission bits would not stop.
    std::ofstream(folder) << "a file where the folder should be";
    const DefaultsCommand::Outcome outcome = run({"write", "orvanel.theme", "-int", "2"}, folder);
    EXPECT_EQ(outcome.status, DefaultsCommand::kRefused);
    EXPECT_NE(outcome.err.find("écriture impossible"), std::string::npos) << outcome.err;
}

// The program itself, as a user runs it beside a running application: the application's store sees the switch.
TEST(DefaultsCommand, TheProgramsWriteReachesARunningStore)
{
    TempHome home;
    // Neither this store nor the program below is given a folder, so both must settle on the same
    // default one for the write to be seen. The store is filled and its watch armed before the
    // program starts; a write made earlier would not test the notification.
    Defaults running;
    running.setWholeNumber("orvanel.theme", 1);
    QCoreApplication::processEvents();  // the watch is armed

    QProcess program;
    program.start(QStringLiteral(ORVANEL_BIN_DIR "/orvanel-defaults"),
                  {QStringLiteral("write"), QStringLiteral("orvanel.ui.v5.hud"), QStringLiteral("-bool"),
                   QStringLiteral("true")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    // The wait runs the event loop, without which the change notice could not be delivered, and
    // returns as soon as the switch is seen, after 10 seconds at most. Comparing with true rejects
    // both an absent value and false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.boolValue("orvanel.ui.v5.hud") == true; }, 10000));
    EXPECT_EQ(running.wholeNumberValue("orvanel.theme"), 1) << "the other keys stay";

    // The same key is now offered as a number: the program has to exit with 2, give its reason on
    // the error stream and change nothing. One process object can be started again once its run
    // has finished.
    program.start(
        QStringLiteral(ORVANEL_BIN_DIR "/orvanel-defaults"),
        {QStringLiteral("write"), QStringLiteral("orvanel.ui.v5.hud"), QStringLiteral("-int"), QStringLiteral("1")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_FALSE(program.readAllStandardError().isEmpty());
    // Lets a pending change notice through first, so that a write made by mistake has a chance to
    // show in the value checked next.
    QCoreApplication::processEvents();
    EXPECT_EQ(running.boolValue("orvanel.ui.v5.hud"), true);
}

// A slip in a key is caught: refused with the known key it is nearest to, and nothing written.
TEST(DefaultsCommand, AMisspeltKeyIsRefusedWithTheNearestKnownOne)
{
    // The slips are swapped letters, a wrong case and a stray final dot. Case alone makes a
    // different key: orvanel.ui.V5 is not orvanel.ui.v5.
    const struct {
        const char* typed;
        const char* suggested;
    } cases[] = {
        {"orvanel.ui.v5.overveiw", "orvanel.ui.v5.overview"},
        {"orvanel.floatingwidget.enabled", "orvanel.floatingWidget.enabled"},
        {"orvanel.ui.V5", "orvanel.ui.v5"},
        {"orvanel.ui.v5.hdu", "orvanel.ui.v5.hud"},
        {"orvanel.theme.", "orvanel.theme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TempHome home;
        const fs::path folder = home.configHome() / "Orvanel";
        const DefaultsCommand::Outcome outcome = run({"write", c.typed, "-bool", "false"}, folder);
        EXPECT_EQ(outcome.status, DefaultsCommand::kRefused);
        EXPECT_NE(outcome.err.find(std::string("« ") + c.suggested + " »"), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("-force"), std::string::npos) << outcome.err;
        EXPECT_FALSE(fs::exists(folder / "defaults.json"));
        // Read, the slip says what it is near as well.
        const DefaultsCommand::Outcome read = run({"read", c.typed}, folder);
        // Reading a misspelt key is not refused: the key is simply absent, and the hint goes to
        // err.
        EXPECT_EQ(read.status, DefaultsCommand::kAbsent);
        EXPECT_NE(read.err.find(c.suggested), std::string::npos) << read.err;
    }
    // Nothing near: refused without a guess.
    const DefaultsCommand::Outcome far =
        run({"write", "orvanel.zzzzzzzzzzzzzzzzzzzz", "-bool", "true"}, "/nonexistent");
    EXPECT_EQ(far.status, DefaultsCommand::kRefused);
    EXPECT_EQ(far.err.find("vouliez-vous"), std::string::npos) << far.err;

    // A slip written before can be deleted.
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    ASSERT_EQ(run({"--force", "write", "orvanel.ui.V5", "-bool", "false"}, folder).status, DefaultsCommand::kDone);
    EXPECT_EQ(run({"delete", "orvanel.ui.V5"}, folder).status, DefaultsCommand::kDone);
    EXPECT_FALSE(Defaults("", folder).contains("orvanel.ui.V5"));
}

// The keys the switch table of the guide names, and those the modules declare, are all known.
TEST(DefaultsCommand, TheApplicationsKeysAreKnown)
{
    // Each is written as a boolean, which proves two things at once: the key is known, and it
    // takes a switch's kind of value.
    std::vector<std::string> switches{
        "orvanel.ui.v5",     "orvanel.ui.v5.compte",           "orvanel.ui.v5.onboarding", "orvanel.onboardingDone",
        "orvanel.ui.v5.hud", "orvanel.floatingWidget.enabled", "orvanel.ui.v5.coquille"};
    for (const char* page :
         {"overview", "processes", "statistics", "applications", "startup", "security", "storage", "settings"})
        switches.push_back(std::string("orvanel.ui.v5.") + page);
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    for (const std::string& key : switches) {
        const DefaultsCommand::Outcome outcome = run({"write", key, "-bool", "true"}, folder);
        EXPECT_EQ(outcome.status, DefaultsCommand::kDone) << key << ": " << outcome.err;
    }
    // The names come from the modules' own constants and not from copies typed here, so a key
    // changed in its module but unknown to KnownKeys fails this loop. Only the name is looked up,
    // since these keys are not all switches.
    const char* const declared[] = {SecurityDismissals::kDefaultsKey, V5Etagere::kClef,
                                    UpdaterSettings::kFeedKey,        WindowContentModel::kOnboardingDoneKey,
                                    V5MinuteurPersistance::kCleDuree, AgentRegistration::kStoredBuildKey,
                                    V5ReglageMeteo::kCleActif,        V5CompositionDuBureau::kClef,
                                    V5SortiesDeclarees::kCle,         ProcessPinStore::kPageKey};
    for (const char* key : declared) EXPECT_TRUE(KnownKeys::find(key)) << key;
    for (const V5Accent::Domain domain : {V5Accent::Domain::overview, V5Accent::Domain::account})
        EXPECT_TRUE(KnownKeys::find(V5Amorce::cle(domain).toStdString())) << V5Amorce::cle(domain).toStdString();
}

TEST(DefaultsCommand, HelpAndMissingWordsSayWhatTheyAre)
{
    for (const char* help : {"-h", "--help"}) {
        const DefaultsCommand::Outcome outcome = run({help}, "/nonexistent");
        EXPECT_EQ(outcome.status, DefaultsCommand::kDone) << help;
        EXPECT_TRUE(outcome.out.starts_with("usage : orvanel-defaults")) << outcome.out;
        EXPECT_TRUE(outcome.err.empty());
    }
    // The write cases grow by one word at a time, and the message must name the next word that is
    // missing: the key, the type, then the value. The strings are parts of the program's French
    // messages, so rewording those means changing them here too.
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{}, "il manque la commande"},
        {{"write"}, "il manque la clé"},
        {{"delete"}, "il manque la clé"},
        {{"write", "orvanel.theme"}, "il manque le type"},
        {{"write", "orvanel.theme", "-int"}, "il manque la valeur après -int"},
        {{"-suite"}, "il manque le nom de la suite"},
    };
    for (const auto& c : cases) {
        const DefaultsCommand::Outcome outcome = run(c.arguments, "/nonexistent");
        EXPECT_EQ(outcome.status, DefaultsCommand::kRefused) << c.said;
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
        EXPECT_TRUE(outcome.out.empty());
    }
}

// A refused value says what would have been taken.
TEST(DefaultsCommand, ARefusedValueSaysWhatIsTaken)
{
    // The first three values cannot be read as their option's kind, 90,5 because of its comma, and
    // the answer describes the accepted form. The last three are well formed but not among the
    // key's choices, and the answer lists those.
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"write", "orvanel.ui.v5", "-bool", "oui"}, "(true, false, yes, no, 1 ou 0)"},
        {{"write", "orvanel.theme", "-int", "deux"}, "(un nombre entier, tel que 2 ou -1)"},
        {{"write", "orvanel.alertTemperatureC", "-float", "90,5"}, "(un nombre, avec un point décimal, tel que 2.5)"},
        {{"write", "orvanel.theme", "-int", "99"}, "« orvanel.theme » prend 0, 1 ou 2, pas 99"},
        {{"write", "orvanel.alertTemperatureC", "-float", "85.5"}, "« orvanel.alertTemperatureC » prend 85, 90 ou 95"},
        {{"write", "orvanel.confirmLevel", "-int", "2"}, "« orvanel.confirmLevel » prend 0 ou 1, pas 2"},
    };
    for (const auto& c : cases) {
        TempHome home;
        const DefaultsCommand::Outcome outcome = run(c.arguments, home.configHome() / "Orvanel");
        EXPECT_EQ(outcome.status, DefaultsCommand::kRefused) << c.said;
        EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    }
}

// -force is taken wherever it stands, save in the place of the value, where it is the value written.
TEST(DefaultsCommand, ForceIsTakenBeforeOrAfterTheCommand)
{
    const std::vector<std::string> placed[] = {
        {"-force", "write", "orvanel.ui.v5.overveiw", "-bool", "false"},
        {"write", "-force", "orvanel.ui.v5.overveiw", "-bool", "false"},
        {"write", "orvanel.ui.v5.overveiw", "-force", "-bool", "false"},
        {"write", "orvanel.ui.v5.overveiw", "-bool", "false", "-force"},
        {"write", "orvanel.ui.v5.overveiw", "-bool", "false", "--force"},
    };
    for (const auto& arguments : placed) {
        TempHome home;
        const fs::path folder = home.configHome() / "Orvanel";
        const DefaultsCommand::Outcome outcome = run(arguments, folder);
        EXPECT_EQ(outcome.status, DefaultsCommand::kDone) << outcome.err;
        // An absent value does not equal false, so this holds only if the key was really stored.
        EXPECT_EQ(Defaults("", folder).boolValue("orvanel.ui.v5.overveiw"), false);
    }
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    // -string takes the next word as it is, so -force is stored as text here. The key is known,
    // and the write needs no forcing.
    ASSERT_EQ(run({"write", "orvanel.language", "-string", "-force"}, folder).status, DefaultsCommand::kDone);
    EXPECT_EQ(Defaults("", folder).stringValue("orvanel.language"), "-force");
    // Forced, an unknown key still takes only its option's kind of value.
    EXPECT_EQ(run({"write", "orvanel.inconnu", "-bool", "-force"}, folder).status, DefaultsCommand::kRefused);
    EXPECT_FALSE(Defaults("", folder).contains("orvanel.inconnu"));
}

// A file at the store's limit: the write that would pass it is refused with the reason, quotes no more than the
// start of the value, and leaves the user's choices readable.
TEST(DefaultsCommand, AWritePastTheFileLimitIsRefusedAndTheChoicesStay)
{
    TempHome home;
    const fs::path folder = home.configHome() / "Orvanel";
    ASSERT_EQ(run({"write", "orvanel.ui.v5", "-bool", "false"}, folder).status, DefaultsCommand::kDone);
    // Leaves less than 32 KiB below the limit, so the 64 KiB text that follows cannot fit. The
    // filler itself is accepted because the file stays under kMaxFileBytes.
    ASSERT_EQ(
        Defaults("", folder).setValue("orvanel.debug.appsStage", std::string(Defaults::kMaxFileBytes - 32 * 1024, 'n')),
        Defaults::Write::done);
    const std::string before = fileText(folder / "defaults.json");

    const DefaultsCommand::Outcome outcome =
        run({"write", "orvanel.language", "-string", std::string(64 * 1024, 'x')}, folder);
    EXPECT_EQ(outcome.status, DefaultsCommand::kRefused);
    // The reason must name the size, and must not be the one given when the file cannot be
    // written.
    EXPECT_NE(outcome.err.find("dépasserait"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("écriture impossible"), std::string::npos) << outcome.err;
    EXPECT_EQ(fileText(folder / "defaults.json"), before);
    EXPECT_EQ(run({"read", "orvanel.ui.v5"}, folder).out, "-bool false\n");

    // A value refused for its form quotes its start only.
    const DefaultsCommand::Outcome malformed =
        run({"write", "orvanel.theme", "-int", std::string(64 * 1024, '7')}, folder);
    EXPECT_EQ(malformed.status, DefaultsCommand::kRefused);
    // The refused value has 65536 digits and the message must stay under 512 bytes, so it cannot
    // repeat the value in full.
    EXPECT_LT(malformed.err.size(), 512u) << malformed.err.size();
}
