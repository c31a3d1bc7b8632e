// The full scan on this very machine against systemctl's own listing of the installable units: for each manager
// that answers, and, where none runs, against systemctl reading the unit folders itself as the scan does.

#include "Startup/StartupScanner.h"

#include "Commands/ProcessCommandRunner.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupUnits.h"
#include "Systemd/SystemdUnitFolders.h"
#include "SystemctlListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Scope {
    const char* name;
    bool user;
};
const Scope kScopes[] = {{"the user's manager", true}, {"the machine's manager", false}};

// The unit names systemctl lists as enabled or disabled that can be startup items, each with whether it is disabled.
std::optional<std::map<QString, bool>> systemctlListing(bool user)
{
    std::vector<std::string> argv{"systemctl"};
    if (user) argv.push_back("--user");
    for (const char* argument : {"list-unit-files", "--state=enabled,disabled", "--no-legend", "--no-pager"})
        argv.push_back(argument);
    const std::optional<std::map<QString, QString>> states = unitFileStates(argv);
    if (!states) return std::nullopt;
    std::map<QString, bool> names;
    for (const auto& [unit, state] : *states)
        if (SystemdUnitFolders::hasSuffix(unit, StartupUnits::unitTypes()) && !StartupUnits::isTemplateBase(unit) &&
            !StartupGuard::isThisProductsLabel(unit))
            names[unit] = state == u"disabled"_s;
    return names;
}

// The scanned units of one manager, each with whether it shows as cut.
std::map<QString, bool> scannedOf(const StartupScanner::Scan& scan, bool user)
{
    std::map<QString, bool> names;
    for (const StartupEntry& entry : scan.entries) {
        const bool fromUser =
            entry.kind == StartupEntry::Kind::userService || entry.kind == StartupEntry::Kind::systemService;
        if (entry.label && fromUser == user && entry.kind != StartupEntry::Kind::ext)
            names[*entry.label] = entry.disabled;
    }
    return names;
}

// The scan lists every unit systemctl lists, cut exactly when systemctl says disabled, and beyond them only units
// in a state the listing leaves out (masked over a real file, linked, enabled until the next boot, or a file that
// could not be read).
void expectSameUnits(const std::map<QString, bool>& scanned, const std::map<QString, bool>& listed,
                     const StartupUnits::Listing& reading, const char* scope)
{
    std::set<QString> otherStates;
    for (const StartupUnits::Unit& unit : reading.units)
        if (unit.state != u"enabled" && unit.state != u"disabled") otherStates.insert(unit.name);
    for (const auto& [name, disabled] : listed) {
        const auto found = scanned.find(name);
        if (found == scanned.end()) {
            ADD_FAILURE() << scope << ": missing " << name.toStdString();
            continue;
        }
        EXPECT_EQ(found->second, disabled) << scope << ": " << name.toStdString() << " shown cut or not wrongly";
    }
    for (const auto& [name, disabled] : scanned)
        if (!listed.contains(name) && !SystemdUnitFolders::templateOf(name)) {  // systemctl lists no instance
            EXPECT_TRUE(otherStates.contains(name)) << scope << ": " << name.toStdString() << " is not installable";
        }
}

}  // namespace

TEST(StartupOnThisMachine, ListsWhatEachAnsweringManagerListsAsInstallable)
{
    const StartupItemsScanner::Places places = StartupItemsScanner::Places::system();
    int answering = 0;
    for (const Scope& scope : kScopes) {
        SystemdManager* manager = scope.user ? places.userManager.get() : places.machineManager.get();
        if (!manager || !manager->listUnitFiles({}, {u"*.none"_s})) continue;
        ++answering;
        const auto listed = systemctlListing(scope.user);
        ASSERT_TRUE(listed) << scope.name << " answers but systemctl does not list its units";
        const StartupScanner::Scan scan = StartupScanner::scanDetailed(places);
        expectSameUnits(scannedOf(scan, scope.user), *listed,
                        StartupUnits::read(manager, scope.user ? places.userUnits : places.machineUnits), scope.name);
    }
    if (answering == 0) GTEST_SKIP() << "no systemd manager answers here, on the session bus or on the system bus";
}

// What systemctl says of one unit's enablement, or nothing when it cannot say.
std::optional<std::string> isEnabled(bool user, const QString& name)
{
    std::vector<std::string> argv{"systemctl"};
    if (user) argv.push_back("--user");
    argv.insert(argv.end(), {"is-enabled", name.toStdString()});
    ProcessCommandRunner runner;
    const CommandResult result = runner.run(argv, 60s);
    if (result.out.empty()) return std::nullopt;
    return result.out.substr(0, result.out.find('\n'));
}

// The instances the manager has loaded (getty@tty1.service on a machine with a console).
std::set<QString> loadedInstances(bool user)
{
    std::vector<std::string> argv{"systemctl"};
    if (user) argv.push_back("--user");
    argv.insert(argv.end(), {"list-units", "--all", "--plain", "--no-legend", "--no-pager", "*@*"});
    ProcessCommandRunner runner;
    const CommandResult result = runner.run(argv, 60s);
    std::set<QString> names;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        const QString unit = QString::fromStdString(name);
        if (SystemdUnitFolders::hasSuffix(unit, StartupUnits::unitTypes()) && SystemdUnitFolders::templateOf(unit))
            names.insert(unit);
    }
    return names;
}

TEST(StartupOnThisMachine, EveryInstanceSystemctlCallsEnabledIsListedAndOnlyThose)
{
    const StartupItemsScanner::Places places = StartupItemsScanner::Places::system();
    // systemctl reads the folders itself where systemd does not run this machine, as the scan then does.
    const bool offline = !std::filesystem::exists("/run/systemd/system");
    int answering = 0;
    for (const Scope& scope : kScopes) {
        SystemdManager* manager = scope.user ? places.userManager.get() : places.machineManager.get();
        if (!manager || !manager->listUnitFiles({}, {u"*.none"_s})) manager = nullptr;
        if (!manager && !offline) continue;
        ++answering;
        std::set<QString> listed;
        for (const StartupUnits::Unit& unit :
             StartupUnits::read(manager, scope.user ? places.userUnits : places.machineUnits).units) {
            if (!SystemdUnitFolders::templateOf(unit.name) || StartupGuard::isThisProductsLabel(unit.name)) continue;
            listed.insert(unit.name);
            const auto state = isEnabled(scope.user, unit.name);
            ASSERT_TRUE(state) << scope.name << ": systemctl says nothing of " << unit.name.toStdString();
            EXPECT_EQ(QString::fromStdString(*state), unit.state) << scope.name << ": " << unit.name.toStdString();
        }
        for (const QString& name : loadedInstances(scope.user))
            if (const auto state = isEnabled(scope.user, name); state && state->starts_with("enabled")) {
                EXPECT_TRUE(listed.contains(name)) << scope.name << ": missing " << name.toStdString();
            }
    }
    if (answering == 0) GTEST_SKIP() << "systemd runs this machine but no manager answers here";
}

TEST(StartupOnThisMachine, WhereNoManagerRunsTheFoldersReadAsSystemctlReadsThem)
{
    // systemctl reads the unit folders itself only on a machine that was not started by systemd.
    if (std::filesystem::exists("/run/systemd/system"))
        GTEST_SKIP() << "systemd runs this machine: systemctl asks its managers instead of reading the folders";
    StartupItemsScanner::Places places = StartupItemsScanner::Places::system();
    places.userManager = nullptr;
    places.machineManager = nullptr;
    const StartupScanner::Scan scan = StartupScanner::scanDetailed(places);
    for (const Scope& scope : kScopes) {
        const auto listed = systemctlListing(scope.user);
        if (!listed) GTEST_SKIP() << "systemctl cannot list " << scope.name << "'s units here";
        expectSameUnits(scannedOf(scan, scope.user), *listed,
                        StartupUnits::read(nullptr, scope.user ? places.userUnits : places.machineUnits), scope.name);
    }
}
