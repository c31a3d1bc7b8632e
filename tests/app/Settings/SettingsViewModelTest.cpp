/*
 * Checks that SettingsViewModel keeps the published state, the stored defaults and the login entry
 * in agreement. Most tests go through a fixture that builds the model lazily over a temporary
 * home, a fake login service and a probe whose samples finish when the test says so. The test
 * therefore sets up the fakes, triggers one action on the model, then compares the model's getters
 * with the defaults and with the calls the fakes recorded. The reset tests fill the settings keys,
 * clear them and look at what stays. The last test swaps the fake for a real autostart entry and
 * runs the application delegate beside the model on the same defaults.
 */
#include "Settings/SettingsViewModel.h"

#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Desktop/LoginServices.h"
#include "MainWindow/AppDelegate.h"
#include "Settings/SettingsKeys.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stands in for the system's login entry. It answers from plain fields that a test sets directly,
// and it logs register and unregister attempts in order, so a test can check both the resulting
// state and whether the model touched the service.
class FakeLoginService final : public LoginService {
public:
    LoginServiceStatus status() const override
    {
        // Counted so that a test can prove the status was not even read, which the answer alone
        // would not show.
        ++statusReads;
        return current;
    }
    std::optional<QString> registerService() override
    {
        calls.push_back("register");
        // The attempt is logged before this check, so a refused call still appears in calls, while
        // current stays as it was.
        if (refusal) return refusal;
        // Success moves to a state chosen by the test, because registering can succeed without the
        // entry being enabled, as with requiresApproval.
        current = afterRegister;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        calls.push_back("unregister");
        if (refusal) return refusal;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }

    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    LoginServiceStatus afterRegister = LoginServiceStatus::enabled;
    // While this holds a text, both register and unregister fail with it; empty means they
    // succeed.
    std::optional<QString> refusal;
    std::vector<std::string> calls;
    // Mutable because status() is const and still has to count its reads.
    mutable int statusReads = 0;
};

// Holds each sample until the test ends it, in any order.
struct ScriptedProbe {
    // Entries stay here after they are called, so an index is the order of the request: the second
    // measure is pending[1] even once pending[0] has ended.
    std::vector<std::function<void(OrvanelConnectionsResult)>> pending;

    SettingsViewModel::Sampler sampler()
    {
        // Stores the callback instead of calling it, which leaves the measure open until the test
        // runs it. The lambda captures this, so the probe has to outlive the model that holds the
        // sampler.
        return [this](QObject*, std::function<void(OrvanelConnectionsResult)> done) {
            pending.push_back(std::move(done));
        };
    }
    // Builds an available result with the given number of default rows, since the tests look at
    // the count and not at the contents. The number must not be negative, as it is cast to an
    // unsigned size.
    static OrvanelConnectionsResult measured(int rows)
    {
        OrvanelConnectionsResult result;
        result.available = true;
        result.connections.resize(static_cast<std::size_t>(rows));
        return result;
    }
};

class SettingsViewModelTest : public testing::Test {
protected:
    SettingsViewModel& model()
    {
        // Built on the first call, so a test that wants another modelBytes function assigns it
        // before touching model(). The login service is handed over by address, so changes to its
        // fields are seen later too.
        if (!m_model)
            m_model = std::make_unique<SettingsViewModel>(SettingsViewModel::Setup{.defaults = &defaults,
                                                                                   .loginItem = &login,
                                                                                   .sample = probe.sampler(),
                                                                                   .modelBytes = modelBytes,
                                                                                   .version = version,
                                                                                   .build = build});
        return *m_model;
    }

    // Members are constructed in this order, so the temporary home is in place before Defaults is
    // created, and it is removed after it.
    TempHome home;
    Defaults defaults;
    FakeLoginService login;
    ScriptedProbe probe;
    // By default no size is known, which is the empty optional and not zero.
    std::function<std::optional<std::int64_t>()> modelBytes = [] { return std::optional<std::int64_t>(); };
    QString version = u"2.4"_s;
    QString build = u"2.4"_s;

private:
    // Declared last, so it is destroyed first, while the defaults, login service and probe it
    // points to still exist.
    std::unique_ptr<SettingsViewModel> m_model;
};

TEST_F(SettingsViewModelTest, ANewModelAsksNothing)
{
    // Constructing the model and reading its getters must leave no trace: no status read, no
    // registration, no sample and no stored key. The switch therefore reads off until a refresh or
    // a change.
    const SettingsViewModel& fresh = model();
    EXPECT_FALSE(fresh.isLaunchAtLoginEnabled());
    EXPECT_EQ(fresh.outboundConnections(), std::nullopt);
    EXPECT_FALSE(fresh.didMeasureConnections());
    EXPECT_EQ(fresh.modelBytes(), std::nullopt);
    EXPECT_EQ(login.statusReads, 0);
    EXPECT_THAT(login.calls, IsEmpty());
    EXPECT_THAT(probe.pending, IsEmpty());
    EXPECT_THAT(defaults.keys(), IsEmpty());
}

TEST_F(SettingsViewModelTest, OnAndOffWriteTheKeyTheApplicationReapplies)
{
    const Result<bool, QString> on = model().setLaunchAtLogin(true);
    // Two separate facts are checked: the result converts to true when the call succeeded, and its
    // value is the state reached. Switching off succeeds with the value false.
    ASSERT_TRUE(on);
    EXPECT_TRUE(*on);
    EXPECT_TRUE(model().isLaunchAtLoginEnabled());
    EXPECT_EQ(defaults.boolValue(SettingsKeys::kLaunchAtLogin), true);

    const Result<bool, QString> off = model().setLaunchAtLogin(false);
    ASSERT_TRUE(off);
    EXPECT_FALSE(*off);
    EXPECT_FALSE(model().isLaunchAtLoginEnabled());
    EXPECT_EQ(defaults.boolValue(SettingsKeys::kLaunchAtLogin), false);
    // One service call per switch, in order.
    EXPECT_THAT(login.calls, ElementsAre("register", "unregister"));
}

TEST_F(SettingsViewModelTest, AnEntryLeftWaitingPublishesOff)
{
    // Registration succeeds but the entry is not enabled yet, so the result is a success holding
    // false and the published switch stays off.
    login.afterRegister = LoginServiceStatus::requiresApproval;
    const Result<bool, QString> on = model().setLaunchAtLogin(true);
    ASSERT_TRUE(on);
    EXPECT_FALSE(*on);
    EXPECT_FALSE(model().isLaunchAtLoginEnabled());
}

TEST_F(SettingsViewModelTest, ARefusalChangesNothingAndGivesTheSystemsText)
{
    login.current = LoginServiceStatus::enabled;
    // A new model starts at off, so the refresh is needed to bring the enabled status into it
    // before the refusal is tried.
    model().refreshLaunchAtLogin();
    ASSERT_TRUE(model().isLaunchAtLoginEnabled());
    defaults.setBool(SettingsKeys::kLaunchAtLogin, true);
    login.refusal = u"Le dossier de démarrage est en lecture seule"_s;
    int published = 0;
    // Connected after the refresh, so the change from off to on made there is not counted and zero
    // means that the refusal published nothing.
    QObject::connect(&model(), &SettingsViewModel::isLaunchAtLoginEnabledChanged, [&] { ++published; });

    const Result<bool, QString> off = model().setLaunchAtLogin(false);
    ASSERT_FALSE(off);
    // The service's text comes back unchanged as the error.
    EXPECT_EQ(off.error(), u"Le dossier de démarrage est en lecture seule"_s);
    EXPECT_TRUE(model().isLaunchAtLoginEnabled());
    EXPECT_EQ(defaults.boolValue(SettingsKeys::kLaunchAtLogin), true);
    EXPECT_EQ(published, 0);
}

TEST_F(SettingsViewModelTest, WithoutALoginItemTheSwitchIsRefused)
{
    // This model has no login item at all. The switch must fail with some text and must not store
    // the key, or the defaults would hold a wish that nothing applied.
    SettingsViewModel bare({.defaults = &defaults});
    const Result<bool, QString> on = bare.setLaunchAtLogin(true);
    ASSERT_FALSE(on);
    EXPECT_FALSE(on.error().isEmpty());
    EXPECT_FALSE(defaults.contains(SettingsKeys::kLaunchAtLogin));
}

TEST_F(SettingsViewModelTest, MeasuresPublishTheCountThenTheFlag)
{
    std::vector<std::string> order;
    // The handler reads the model while the signal is being emitted, so it also proves that the
    // new value is already in place. An absent count is written as -1 to tell it from a measured
    // 0.
    QObject::connect(&model(), &SettingsViewModel::outboundConnectionsChanged,
                     [&] { order.push_back("count " + std::to_string(model().outboundConnections().value_or(-1))); });
    QObject::connect(&model(), &SettingsViewModel::didMeasureConnectionsChanged,
                     [&] { order.push_back(model().didMeasureConnections() ? "flag" : "flag off"); });

    model().measureConnections();
    ASSERT_EQ(probe.pending.size(), 1u);
    // Asking is not measuring: the flag stays off until the sample ends.
    EXPECT_FALSE(model().didMeasureConnections());
    probe.pending[0](ScriptedProbe::measured(0));
    EXPECT_EQ(model().outboundConnections(), 0);  // a measured zero, not absent
    EXPECT_TRUE(model().didMeasureConnections());

    model().measureConnections();
    // An unavailable result clears the earlier 0 to absent but leaves the flag on, because a
    // measure did take place.
    probe.pending[1](OrvanelConnectionsResult::unavailable());
    EXPECT_EQ(model().outboundConnections(), std::nullopt);
    EXPECT_TRUE(model().didMeasureConnections());
    // Three entries and not four: the flag was already on at the second measure, so it is not
    // published again.
    EXPECT_THAT(order, ElementsAre("count 0", "flag", "count -1"));
}

TEST_F(SettingsViewModelTest, OfTwoOverlappingMeasuresTheLastToEndWins)
{
    model().measureConnections();
    model().measureConnections();
    ASSERT_EQ(probe.pending.size(), 2u);
    // Ended in reverse order: the second request gives 3, then the first gives 1. The count ends
    // at 1, so results are taken in order of arrival and not of request.
    probe.pending[1](ScriptedProbe::measured(3));
    probe.pending[0](ScriptedProbe::measured(1));
    EXPECT_EQ(model().outboundConnections(), 1);
}

TEST_F(SettingsViewModelTest, TheModelFoldersAreMeasuredOffTheMainThread)
{
    // Atomic because the function writes it on another thread. It starts as true, so the final
    // check fails unless the function really ran elsewhere.
    std::atomic<bool> onMain{true};
    QThread* const main = QThread::currentThread();
    // Assigned before the first model() call of this test, since that call builds the model with
    // it.
    modelBytes = [&] {
        onMain = QThread::currentThread() == main;
        return std::optional<std::int64_t>(2'400'000'000);
    };
    model().measureModelBytes();
    // The wait keeps the event loop turning, so a result handed back to this thread can be
    // delivered. It gives up after 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().modelBytes().has_value(); }, 5000));
    EXPECT_EQ(model().modelBytes(), 2'400'000'000);
    EXPECT_FALSE(onMain);
}

TEST_F(SettingsViewModelTest, EmptyVersionsFallBack)
{
    EXPECT_EQ(model().appVersion(), u"2.4"_s);
    EXPECT_EQ(model().buildNumber(), u"2.4"_s);
    // Empty texts are replaced one by one: the version becomes 1.0 and the build becomes a dash.
    SettingsViewModel empty({.defaults = &defaults, .version = {}, .build = {}});
    EXPECT_EQ(empty.appVersion(), u"1.0"_s);
    EXPECT_EQ(empty.buildNumber(), u"—"_s);
    // The application's build is the one the delegate compares with the agent's.
    EXPECT_EQ(SettingsViewModel::Setup::forApplication(defaults, nullptr).build, AppDelegate::ownBuild());
}

// Every key of the reset, each set to a value of its kind, with keys the reset keeps beside them.
void fillEverything(Defaults& defaults)
{
    // The kind of each key's default picks the setter. A Boolean is stored as the opposite of its
    // default, so it differs from what a cleared key would read.
    for (const SettingsKeys::Key& key : SettingsKeys::all()) {
        if (std::holds_alternative<bool>(key.byDefault))
            defaults.setBool(key.name, !std::get<bool>(key.byDefault));
        else if (std::holds_alternative<std::int64_t>(key.byDefault))
            defaults.setWholeNumber(key.name, 2);
        else if (std::holds_alternative<double>(key.byDefault))
            defaults.setNumber(key.name, 95);
        else
            defaults.setString(key.name, "x");
    }
    // Differs from the timer's default of 5,10,25, so a reset that wrote the default back would be
    // noticed.
    defaults.setString("orvanel.hud.minuteur.durees", "7,8,9");
    defaults.setBool("orvanel.ui.v5", false);
    defaults.setBool("orvanel.onboardingDone", true);
    defaults.setString("orvanel.profile.name", "Camille");
    defaults.setStringArray("orvanel.knownNormalProcesses", {"make"});
}

// Has to match the five keys written after the loop in fillEverything, because the reset test
// expects each of them to be present.
const std::vector<std::string> kKept{"orvanel.hud.minuteur.durees", "orvanel.ui.v5", "orvanel.onboardingDone",
                                     "orvanel.profile.name", "orvanel.knownNormalProcesses"};

TEST_F(SettingsViewModelTest, TheResetRemovesTheTwentyTwoKeysAndKeepsTheRest)
{
    // Compares the whole list, order included, so adding, removing or moving a key in the reset
    // means changing this list too.
    EXPECT_EQ(SettingsKeys::resetList(), (std::vector<std::string>{"orvanel.expertMode",
                                                                   "orvanel.menuBarIcon",
                                                                   "orvanel.floatingWidget.enabled",
                                                                   "orvanel.launchAtLogin",
                                                                   "orvanel.rangement.actif",
                                                                   "orvanel.barre.resident.processeur",
                                                                   "orvanel.barre.resident.memoire",
                                                                   "orvanel.barre.resident.temperature",
                                                                   "orvanel.barre.resident.reseau",
                                                                   "orvanel.theme",
                                                                   "orvanel.language",
                                                                   "orvanel.aiContext",
                                                                   "orvanel.aiSuggestions",
                                                                   "orvanel.criticalAlerts",
                                                                   "orvanel.dailySummary",
                                                                   "orvanel.confirmLevel",
                                                                   "orvanel.historyRange",
                                                                   "orvanel.anonReports",
                                                                   "orvanel.scanInterval",
                                                                   "orvanel.autoClean",
                                                                   "orvanel.alertTemperatureC",
                                                                   "orvanel.alertDiskFreePercent"}));

    // Two other suites hold keys with the same names as settings. They must survive, which shows
    // that the reset stays within the suite it was given.
    Defaults detector(Defaults::kStateSuite);
    Defaults ledger(Defaults::kOutgoingSuite);
    detector.setBool("orvanel.criticalAlerts", true);
    ledger.setBool("orvanel.theme", true);

    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "entry enabled" : "entry not registered");
        // The same model serves both rounds, so the reset has to follow the service's present
        // status and not one remembered from the first round.
        login.current = enabled ? LoginServiceStatus::enabled : LoginServiceStatus::notRegistered;
        fillEverything(defaults);
        const QString presets = QString::fromStdString(*defaults.stringValue("orvanel.hud.minuteur.durees"));
        // The second pass resets defaults that are already cleared and must end in the same state.
        for (int twice = 0; twice < 2; ++twice) {
            model().resetAllSettings();
            for (const std::string& key : SettingsKeys::resetList()) {
                // The one exception among the reset keys: with the entry enabled the key is left
                // holding true, so the stored setting still agrees with the system.
                if (key == SettingsKeys::kLaunchAtLogin && enabled)
                    EXPECT_EQ(defaults.boolValue(key), true);
                else
                    EXPECT_FALSE(defaults.contains(key)) << key;
            }
            for (const std::string& key : kKept) EXPECT_TRUE(defaults.contains(key)) << key;
            EXPECT_EQ(QString::fromStdString(*defaults.stringValue("orvanel.hud.minuteur.durees")), presets);
        }
        // The reset leaves the entry itself alone; it neither registers nor unregisters.
        EXPECT_THAT(login.calls, IsEmpty());
    }
    EXPECT_TRUE(detector.contains("orvanel.criticalAlerts"));
    EXPECT_TRUE(ledger.contains("orvanel.theme"));
}

TEST(SettingsKeysReading, AValueOfAnotherKindReadsItsDefault)
{
    TempHome home;
    Defaults defaults;
    // Values are not converted between kinds. The text "85" reads as the default 90 and not as 85,
    // and a Boolean true under the theme key reads as 0 and not as 1.
    defaults.setString("orvanel.criticalAlerts", "yes");
    defaults.setBool("orvanel.theme", true);
    defaults.setString("orvanel.alertTemperatureC", "85");
    defaults.setBool("orvanel.hud.minuteur.son", true);
    EXPECT_TRUE(SettingsKeys::boolValue(defaults, "orvanel.criticalAlerts"));
    EXPECT_EQ(SettingsKeys::wholeValue(defaults, "orvanel.theme"), 0);
    EXPECT_EQ(SettingsKeys::numberValue(defaults, "orvanel.alertTemperatureC"), 90);
    EXPECT_EQ(SettingsKeys::textValue(defaults, "orvanel.hud.minuteur.son"), u"Glass"_s);
    // The presets' default is the timer's own, 5, 10 and 25 minutes.
    EXPECT_EQ(SettingsKeys::textValue(defaults, "orvanel.hud.minuteur.durees"), u"5,10,25"_s);
}

// The application's own entry in the autostart folder, with the delegate re-applying the settings as it runs.
TEST(SettingsWithTheDelegate, TheEntrySurvivesASwitchAThemeChangeAndAReset)
{
    TempHome home;
    Defaults defaults;
    // A file inside the temporary home serves as the program that the autostart entry starts.
    const std::filesystem::path program = home.write("bin/Orvanel", "#!/bin/sh\n");
    AutostartLoginService entry(u"Orvanel"_s, program, AutostartEntries());
    AppDelegate delegate({.defaults = &defaults, .loginItem = &entry});
    delegate.didFinishLaunching();
    // The model and the delegate share the same defaults and the same entry, so what one stores
    // the other acts on.
    SettingsViewModel model({.defaults = &defaults, .loginItem = &entry});
    // The delegate looks at each change on a later turn of the loop.
    auto settle = [&] {
        // Runs the pending events first, then asks the delegate; in the other order the change
        // would not have been looked at yet.
        QCoreApplication::processEvents();
        return delegate.preferencesLues();
    };

    ASSERT_TRUE(model.setLaunchAtLogin(true));
    settle();
    ASSERT_EQ(entry.status(), LoginServiceStatus::enabled);
    // An unrelated key is enough to make the delegate apply the settings again. The entry stays
    // because the switch stored true.
    defaults.setWholeNumber("orvanel.theme", 2);
    settle();
    EXPECT_EQ(entry.status(), LoginServiceStatus::enabled);
    // The reset keeps the launch key at true for an enabled entry, so the delegate's next pass
    // finds no reason to remove it.
    model.resetAllSettings();
    settle();
    EXPECT_EQ(entry.status(), LoginServiceStatus::enabled);
    EXPECT_FALSE(defaults.contains("orvanel.theme"));

    ASSERT_TRUE(model.setLaunchAtLogin(false));
    // The same check the other way round: a later theme change must not bring back an entry that
    // was switched off.
    defaults.setWholeNumber("orvanel.theme", 1);
    settle();
    EXPECT_EQ(entry.status(), LoginServiceStatus::notRegistered);
}

}  // namespace
