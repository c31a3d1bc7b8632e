/*
 * Exercises the settings page object against a throwaway home, a real settings store and a fake
 * login service, with no window on screen. The fixture owns the store and a view model over it,
 * and builds the page at the first call of page(), so a test can prepare the state first. Writes
 * travel from the store to the page through its change signal, while login status and the
 * connection measure are taken in when appear() is called. The reset is a two-step path: the
 * confirmation is opened, then cancelled or confirmed. One plain test covers the static width
 * arithmetic without the fixture.
 */
#include "Settings/Views/V5SettingsContent.h"

#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"
#include "Settings/SettingsViewModel.h"
#include "TempHome.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both requests answer with a text, which is how this interface reports a refusal, and neither
// touches current. The status therefore moves only when a test assigns it.
class SettableLoginService final : public LoginService {
public:
    LoginServiceStatus status() const override { return current; }
    std::optional<QString> registerService() override { return u"refusé"_s; }
    std::optional<QString> unregisterService() override { return u"refusé"_s; }
    LoginServiceStatus current = LoginServiceStatus::notRegistered;
};

TEST(V5SettingsContentWidths, ContentAndPairNeverNegative)
{
    struct Case {
        double window;
        double content;
        double pair;
        bool sideBySide;
    };
    // Content is the window less 64 and the pair is the content less 16, both floored at zero: 80
    // gives 16, then 0. The pair stands side by side from a content width of 860, so 924 and 923
    // straddle the limit.
    for (const Case& c : {Case{1280, 1216, 1200, true}, Case{924, 860, 844, true}, Case{923, 859, 843, false},
                          Case{80, 16, 0, false}, Case{64, 0, 0, false}, Case{40, 0, 0, false}, Case{0, 0, 0, false}}) {
        const double content = V5SettingsContent::contentWidth(c.window);
        EXPECT_EQ(content, c.content) << c.window;
        EXPECT_EQ(V5SettingsContent::pairWidth(content), c.pair) << c.window;
        EXPECT_EQ(V5SettingsContent::sideBySide(content), c.sideBySide) << c.window;
    }
}

class V5SettingsContentTest : public testing::Test {
protected:
    // Built once per test and then reused, so state set through one call is still there at the
    // next.
    V5SettingsContent& page()
    {
        if (!m_page)
            m_page = std::make_unique<V5SettingsContent>(V5SettingsContent::Setup{
                .settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
        return *m_page;
    }

    // Members are built in this order and destroyed in reverse. The view model holds pointers to
    // the store and the login service, and its sampler writes to measures, so it has to come after
    // them.
    TempHome home;
    Defaults defaults;
    SettableLoginService login;
    std::vector<int> measures;
    SettingsViewModel settings{{.defaults = &defaults,
                                .loginItem = &login,
                                .sample =
                                    [this](QObject*, auto done) {
                                        // The sampler answers before it returns, so a test can
                                        // count measures without running the event loop.
                                        measures.push_back(1);
                                        done(OrvanelConnectionsResult::unavailable());
                                    },
                                .modelBytes = [] { return std::optional<std::int64_t>(); },
                                .version = u"2.4"_s,
                                .build = u"2.4"_s}};

private:
    // Declared last so that the page goes away before the view model and the store it points to.
    std::unique_ptr<V5SettingsContent> m_page;
};

TEST_F(V5SettingsContentTest, TheContextLineWithAndWithoutWaitingAlerts)
{
    // Not authorized, critical alerts on by default.
    EXPECT_EQ(page().pageContext(), u"alertes en attente du service de notifications · historique 30 j"_s);
    defaults.setBool("orvanel.criticalAlerts", false);
    EXPECT_EQ(page().pageContext(), u"historique 30 j"_s);
    // Works on a copy of the page's values handed to the static overload, so the authorized case
    // needs no real notification service. With alerts no longer muted, the waiting part drops out
    // and the history part remains.
    V5SettingsPresentation authorized = page().presentation();
    authorized.alertsAreMuted = false;
    authorized.alertChannels[0].isOn = true;
    EXPECT_EQ(V5SettingsContent::pageContext(authorized), u"historique 30 j"_s);
}

TEST_F(V5SettingsContentTest, AnyWriterOfAKeyRedraws)
{
    // Calling page() here builds it before the spy starts, so the count covers the writes below
    // and nothing from construction.
    QSignalSpy redraws(&page(), &V5SettingsContent::presentationChanged);
    defaults.setWholeNumber("orvanel.theme", 2);
    EXPECT_EQ(page().presentation().themeChoice, u"dark"_s);
    EXPECT_EQ(page().themeRaw(), 2);
    defaults.setBool("orvanel.ui.v5.hud", true);
    EXPECT_EQ(page().presentation().surfaces[0].id, u"notch"_s);
    EXPECT_EQ(redraws.count(), 2);
    defaults.setBool("orvanel.statistics.someSetting", true);  // not one of the page's
    EXPECT_EQ(redraws.count(), 2);
    // The opposite direction: the page's setter has to reach the store, and the value read back is
    // the stored one. Index 1 is light, as 2 was dark above.
    page().setThemeRaw(1);
    EXPECT_EQ(defaults.wholeNumberValue("orvanel.theme"), 1);
    EXPECT_EQ(page().presentation().themeChoice, u"light"_s);
}

TEST_F(V5SettingsContentTest, EachShowingRereadsAndMeasures)
{
    // The page is created after this change and still shows the switch off, which proves that the
    // status is picked up by appear() and not by construction.
    login.current = LoginServiceStatus::enabled;
    EXPECT_FALSE(page().presentation().behaviour[0].isOn);
    page().appear();
    EXPECT_TRUE(page().presentation().behaviour[0].isOn);
    EXPECT_EQ(measures.size(), 1u);
    // The sampler reported the measure as unavailable, so the proof shows a dash and not a zero.
    EXPECT_EQ(page().presentation().privacyProof().value, u"—"_s);
}

TEST_F(V5SettingsContentTest, TheResetBringsBackTheDefaultsAndKeepsTheNotchSettings)
{
    // Values that differ from one another, so a key that was cleared or swapped by the reset would
    // show in the final comparison.
    const std::vector<std::pair<std::string, std::string>> notch{{"orvanel.hud.pleinEcran", "jamais"},
                                                                 {"orvanel.hud.ecran.uuid", "HDMI-1"},
                                                                 {"orvanel.hud.modules.retires", "meteo"},
                                                                 {"orvanel.hud.minuteur.durees", "7,8,9"},
                                                                 {"orvanel.hud.minuteur.son", "Hero"}};
    // Runs once for each real status. The page is first shown the opposite one, so a stale value
    // fails in both directions.
    for (const LoginServiceStatus status : {LoginServiceStatus::enabled, LoginServiceStatus::notRegistered}) {
        // Written again in each pass because the reset of the previous pass put them back. Index 2
        // means dark for the theme and 90 days for the history.
        defaults.setWholeNumber("orvanel.theme", 2);
        defaults.setWholeNumber("orvanel.historyRange", 2);
        for (const auto& [key, value] : notch) defaults.setString(key, value);
        login.current =
            status == LoginServiceStatus::enabled ? LoginServiceStatus::notRegistered : LoginServiceStatus::enabled;
        page().appear();
        login.current = status;  // changed behind the page's back
        page().setConfirmingReset(true);
        ASSERT_TRUE(page().isSheetOpen());

        // Cancelling closes the confirmation and must leave the stored choices alone, hence the
        // dark theme and 90 days still in place.
        page().cancelReset();
        EXPECT_FALSE(page().confirmingReset());
        EXPECT_EQ(page().presentation().themeChoice, u"dark"_s);
        EXPECT_EQ(page().presentation().retentionDays, 90);

        page().setConfirmingReset(true);
        page().confirmReset();
        EXPECT_FALSE(page().confirmingReset());
        EXPECT_EQ(page().presentation().themeChoice, u"system"_s);
        EXPECT_EQ(page().presentation().retentionDays, 30);
        for (const auto& [key, value] : notch) EXPECT_EQ(defaults.stringValue(key), value) << key;
        // The fake ignores requests, so the reset cannot have changed its status. A match means
        // the page read the service again instead of keeping what appear() had seen.
        EXPECT_EQ(page().presentation().behaviour[0].isOn, status == LoginServiceStatus::enabled);
    }
}

TEST_F(V5SettingsContentTest, AnEmptyVersionReadsADash)
{
    EXPECT_EQ(page().version(), u"Orvanel 2.4"_s);
    // A second view model with empty version texts and no login service, sampler or model size, so
    // the page must also cope with a sparse setup.
    SettingsViewModel bare({.defaults = &defaults, .version = {}, .build = {}});
    V5SettingsContent content({.settings = &bare, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
    EXPECT_EQ(content.version(), u"Orvanel —"_s);
    EXPECT_EQ(content.presentation().updateCheck.reason, u"La mise à jour automatique n’est pas encore en place"_s);
    EXPECT_FALSE(content.presentation().updateCheck.live);
}

TEST_F(V5SettingsContentTest, InterfaceStateStartsAtItsDefaultsEachShowing)
{
    page().setShowingPermissions(true);
    page().setShowingEngineDetails(true);
    // A new page over the same view model and store starts closed, so these flags belong to the
    // page object and are not persisted.
    V5SettingsContent next({.settings = &settings, .defaults = &defaults});
    EXPECT_FALSE(next.showingPermissions());
    EXPECT_FALSE(next.showingEngineDetails());
    EXPECT_FALSE(next.confirmingReset());
    EXPECT_TRUE(next.loginFailure().isEmpty());
}

}  // namespace
