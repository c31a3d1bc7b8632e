/*
 * Pins down which startup items the user may switch and which are refused. The table drives one
 * parameterised test that gives each row's label, risk and program path to the guard along with a
 * fixed product folder, so those results do not depend on where the tests run. The plain tests
 * below then check the list of vital words, a product folder shared with other programs, and the
 * folder the guard assumes when the caller passes none.
 */
#include "Startup/StartupGuard.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Risk = StartupEntry::Risk;

namespace {

// One call to the guard and its expected answer. The name becomes part of the test's name, so it
// must be unique and hold letters, digits and underscores only.
struct GuardCase {
    const char* name;
    std::optional<QString> label;
    Risk risk;
    // Without a path, the label and the risk alone decide.
    std::optional<QString> programPath;
    bool togglable;
};

// The rows ending in "bin" and "bin2" show that this folder is matched by whole components:
// "/srv/orvanel/bin2/tool" begins with the same text but stays togglable.
const std::filesystem::path kProductFolder = "/srv/orvanel/bin";

// Most refused rows break a single rule, so a failure points at that rule. Vital words match
// anywhere in a label: "com.reset.tool" is refused because "reset" contains "eset". The product's
// own name is stricter: "orvanel-agent.service" is refused, "myorvanel.service" is not.
const GuardCase kGuardCases[] = {
    {"plain_third_party", u"com.example.helper"_s, Risk::safe, u"/opt/example/helper"_s, true},
    {"caution_is_still_togglable", u"com.example.sync"_s, Risk::caution, std::nullopt, true},
    {"absent_label", std::nullopt, Risk::safe, std::nullopt, false},
    {"empty_label_even_when_safe", u""_s, Risk::safe, std::nullopt, false},
    {"never_risk", u"com.example.helper"_s, Risk::never, std::nullopt, false},
    {"apple_label_with_capitals", u"com.Apple.foo"_s, Risk::safe, std::nullopt, false},
    {"apple_prefix_not_a_component", u"com.applecart.helper"_s, Risk::safe, std::nullopt, false},
    {"own_label", u"COM.Orvanel.agent"_s, Risk::safe, std::nullopt, false},
    {"vital_openssh", u"org.openssh.ssh-agent"_s, Risk::safe, std::nullopt, false},
    {"vital_sshd_inside_a_word", u"com.example.sshdaemon"_s, Risk::safe, std::nullopt, false},
    {"vital_eset_inside_a_word", u"com.reset.tool"_s, Risk::safe, std::nullopt, false},
    {"vital_remoted_with_capitals", u"com.example.ReMoted.x"_s, Risk::safe, std::nullopt, false},
    {"vital_last_word", u"org.example.fdesetup-helper"_s, Risk::safe, std::nullopt, false},
    {"installed_copy", u"com.example.x"_s, Risk::safe, u"/opt/orvanel/OrvanelAgent"_s, false},
    {"copy_installed_in_a_home", u"com.example.x"_s, Risk::safe, u"/home/ana/.local/opt/orvanel/OrvanelAgent"_s, false},
    {"install_folder_lookalike", u"com.example.x"_s, Risk::safe, u"/opt/orvanel-tools/x"_s, true},
    {"other_systems_bundle_is_a_plain_path", u"com.example.x"_s, Risk::safe,
     u"/Applications/Orvanel.app/Contents/MacOS/Orvanel"_s, true},
    {"absent_program_skips_the_path_test", u"com.example.x"_s, Risk::safe, std::nullopt, true},
    {"product_folder_program", u"com.example.x"_s, Risk::safe, u"/srv/orvanel/bin/OrvanelAgent"_s, false},
    {"product_folder_itself", u"com.example.x"_s, Risk::safe, u"/srv/orvanel/bin"_s, false},
    {"sibling_of_product_folder", u"com.example.x"_s, Risk::safe, u"/srv/orvanel/bin2/tool"_s, true},
    // This system's units.
    {"third_party_unit", u"postgresql.service"_s, Risk::caution, u"/usr/lib/postgresql/15/bin/postgres"_s, true},
    {"own_agent_unit", u"orvanel-agent.service"_s, Risk::safe, std::nullopt, false},
    {"own_unit_with_capitals", u"Orvanel-Agent.service"_s, Risk::safe, std::nullopt, false},
    {"own_name_inside_a_word_is_not_ours", u"myorvanel.service"_s, Risk::safe, std::nullopt, true},
    {"service_manager_unit", u"systemd-timesyncd.service"_s, Risk::caution, std::nullopt, false},
    {"openssh_server_as_debian_names_it", u"ssh.service"_s, Risk::caution, std::nullopt, false},
    {"openssh_socket", u"ssh.socket"_s, Risk::caution, std::nullopt, false},
    {"openssh_per_connection", u"ssh@.service"_s, Risk::caution, std::nullopt, false},
    {"ssh_client_agent_is_not_the_server", u"ssh-agent.service"_s, Risk::caution, std::nullopt, true},
    {"disk_encryption_unit", u"cryptdisks-early.service"_s, Risk::caution, std::nullopt, false},
    {"systemd_prefix_outside_units_is_a_label", u"systemd-tool"_s, Risk::safe, std::nullopt, true},
};

// Adds nothing of its own; it gives the test GetParam(), and the instantiation below must use the
// same name.
class Guard : public testing::TestWithParam<GuardCase> {};

}  // namespace

TEST_P(Guard, DecidesWhetherAnItemMayChange)
{
    const GuardCase& c = GetParam();
    EXPECT_EQ(StartupGuard::isTogglable(c.label, c.risk, c.programPath, kProductFolder), c.togglable);
}
// Rows appear as Rule/Guard.DecidesWhetherAnItemMayChange/plain_third_party, which lets a single
// row be run with a filter.
INSTANTIATE_TEST_SUITE_P(Rule, Guard, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupGuard, VitalWordsAreTheTwentySixInOrder)
{
    const auto& words = StartupGuard::vital();
    // Stops here on a wrong size, since the fixed positions read below would be out of bounds in a
    // shorter list.
    ASSERT_EQ(words.size(), 26u);
    EXPECT_EQ(words.front(), u"openssh"_s);
    EXPECT_EQ(words[2], u".remoted"_s);
    EXPECT_EQ(words[20], u"microsoft.defender"_s);
    EXPECT_EQ(words.back(), u"fdesetup"_s);
    // The list itself must be lower case, while labels match in any case: "openssh" is tried as
    // "com.example.OPENSSH".
    for (const QString& word : words) {
        EXPECT_EQ(word, word.toLower());
        // A safe risk, no program and an empty folder leave the vital word as the reason to
        // refuse.
        EXPECT_FALSE(StartupGuard::isTogglable(u"com.example."_s + word.toUpper(), Risk::safe, std::nullopt, {}))
            << word.toStdString();
    }
}

// Installed, this product runs from the machine's own program folder: its programs there are its items, not the
// other programs beside them, which the startup pages switch as any others.
TEST(StartupGuard, InstalledInTheMachinesProgramFolderOnlyItsOwnProgramsAreRefused)
{
    const std::filesystem::path programs = "/usr/bin";
    struct Case {
        const char16_t* program;
        bool togglable;
    };
    // In a shared folder the exact file name counts too: "OrvanelAgent2" is free, and so is an
    // "OrvanelAgent" in /usr/sbin. The path with ".." must resolve to /usr/bin/OrvanelAgent before
    // it is compared.
    const Case cases[] = {
        {u"/usr/bin/OrvanelAgent", false},
        {u"/usr/bin/Orvanel", false},
        {u"/usr/bin/orvanel-startup-admin", false},
        {u"/usr/bin/../bin/OrvanelAgent", false},
        {u"/usr/bin/syncthing", true},
        {u"/usr/bin/python3", true},
        {u"/usr/bin/OrvanelAgent2", true},
        {u"/usr/sbin/OrvanelAgent", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.program).toStdString());
        EXPECT_EQ(StartupGuard::isTogglable(u"com.example.x"_s, Risk::safe, QString::fromUtf16(c.program), programs),
                  c.togglable);
        // With a harmless label and risk, the two functions must be exact opposites.
        EXPECT_EQ(StartupGuard::runsThisProduct(QString::fromUtf16(c.program), programs), !c.togglable);
    }
}

TEST(StartupGuard, ProgramsBesideThisRunningProgramAreRefused)
{
    // This test program runs from the build's program folder, where the product's own programs run from too.
    const QString beside = QStringLiteral(ORVANEL_BIN_DIR) + u"/OrvanelAgent"_s;
    // Leaves out the product folder, so the guard's default for it is what gets tested.
    EXPECT_FALSE(StartupGuard::isTogglable(u"com.example.x"_s, Risk::safe, beside));
    EXPECT_TRUE(StartupGuard::isTogglable(u"com.example.x"_s, Risk::safe, u"/opt/example/tool"_s));
}
