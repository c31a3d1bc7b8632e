/*
 * Checks the builder that turns stored defaults and a set of inputs into one
 * V5SettingsPresentation, covering choices, permissions, alert channels, surfaces and engine
 * texts. The fixture holds both sources: a test changes either one and builds again, as a
 * presentation already built keeps its values. The last test feeds the builder from a
 * SettingsViewModel and counts folder walks, to keep measuring apart from building.
 */
#include "Settings/Views/V5SettingsPresentation.h"

#include "Defaults/Defaults.h"
#include "MainWindow/SidebarRules.h"
#include "Settings/SettingsViewModel.h"
#include "TempHome.h"

#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::Literals::StringLiterals;
using Authorization = AlertNotifier::V5NotificationAuthorization;
using Standing = V5SettingsPermission::Standing;
namespace Builder = V5SettingsPresentationBuilder;

namespace {

// The test framework makes a new fixture for each test, so nothing stored carries over to the next
// one. Within a test, though, values and inputs stay until they are changed or removed.
class V5SettingsPresentationTest : public testing::Test {
protected:
    // Works on a copy and adds the defaults pointer at each call, so tests can replace any part of
    // inputs without having to set that pointer themselves.
    V5SettingsPresentation build() const
    {
        Builder::Inputs in = inputs;
        in.defaults = &defaults;
        return Builder::build(in);
    }

    TempHome home;
    Defaults defaults;
    Builder::Inputs inputs{.build = u"2.4"_s};
};

TEST_F(V5SettingsPresentationTest, StoredValuesOutOfRangeFallBack)
{
    struct Case {
        std::optional<std::int64_t> theme;
        QString choice;
    };
    // Only 1 and 2 pick a fixed theme. Values beyond the ends are not brought to the nearest
    // choice: 3 gives system, not dark.
    for (const Case& c : {Case{std::nullopt, u"system"_s}, Case{0, u"system"_s}, Case{1, u"light"_s},
                          Case{2, u"dark"_s}, Case{3, u"system"_s}, Case{-1, u"system"_s}}) {
        if (c.theme)
            defaults.setWholeNumber("orvanel.theme", *c.theme);
        else
            defaults.remove("orvanel.theme");
        // 99 only marks the absent value in a failure message; it is never stored.
        EXPECT_EQ(build().themeChoice, c.choice) << c.theme.value_or(99);
    }
    struct Range {
        std::optional<std::int64_t> index;
        int days;
    };
    // Unlike the theme, an index out of range goes to the nearest end: -5 reads as 0, so 7 days,
    // and 9 as 2, so 90 days. An absent index means 30 days, not the first choice.
    for (const Range& r :
         {Range{std::nullopt, 30}, Range{-5, 7}, Range{0, 7}, Range{1, 30}, Range{2, 90}, Range{9, 90}}) {
        if (r.index)
            defaults.setWholeNumber("orvanel.historyRange", *r.index);
        else
            defaults.remove("orvanel.historyRange");
        EXPECT_EQ(build().retentionDays, r.days) << r.index.value_or(99);
    }
    // A text is not converted: read as the number 2 it would have given dark.
    defaults.setString("orvanel.theme", "2");
    EXPECT_EQ(build().themeChoice, u"system"_s);
    // Thresholds outside the choices show as stored.
    defaults.setNumber("orvanel.alertTemperatureC", 88);
    defaults.setNumber("orvanel.alertDiskFreePercent", 3.5);
    EXPECT_EQ(build().temperatureThresholdC, 88);
    EXPECT_EQ(build().diskFreeThresholdPercent, 3.5);
    defaults.remove("orvanel.alertTemperatureC");
    // A stored Boolean does not pass for a number either. The threshold goes back to 15, the value
    // for an absent key, rather than becoming 1.
    defaults.setBool("orvanel.alertDiskFreePercent", true);
    EXPECT_EQ(build().temperatureThresholdC, 90);
    EXPECT_EQ(build().diskFreeThresholdPercent, 15);
}

TEST_F(V5SettingsPresentationTest, PermissionsAndMutedAlerts)
{
    struct Case {
        bool disk;
        Authorization authorization;
        Standing diskStanding;
        Standing notifications;
        int granted;
        bool muted;
    };
    // Muting depends on the notification authorization alone: the second case lacks disk access
    // and is not muted, while notDetermined mutes just as a refusal does. The granted count takes
    // in both rows.
    for (const Case& c : {
             Case{true, Authorization::authorized, Standing::granted, Standing::granted, 2, false},
             Case{false, Authorization::authorized, Standing::notRequested, Standing::granted, 1, false},
             Case{true, Authorization::notDetermined, Standing::granted, Standing::notRequested, 1, true},
             Case{false, Authorization::denied, Standing::notRequested, Standing::denied, 0, true},
         }) {
        inputs.fullDiskAccess = c.disk;
        inputs.authorization = c.authorization;
        const V5SettingsPresentation p = build();
        // Stops the test here if the size is wrong, because the lines below index into the list.
        ASSERT_EQ(p.permissions.size(), 2);
        EXPECT_EQ(p.permissions[0].id, u"disk"_s);
        EXPECT_EQ(p.permissions[0].standing, c.diskStanding);
        EXPECT_EQ(p.permissions[1].id, u"notifications"_s);
        EXPECT_EQ(p.permissions[1].standing, c.notifications);
        EXPECT_EQ(p.grantedPermissionCount(), c.granted);
        EXPECT_EQ(p.alertsAreMuted, c.muted);
    }
}

TEST_F(V5SettingsPresentationTest, AlertsWaitOnPermissionOnlyWithAChannelOn)
{
    // Waiting needs both a missing authorization and a channel that is on. With critical alerts
    // off, the advice channel alone is enough; once it is off too, nothing waits, although the
    // alerts are still muted.
    inputs.authorization = Authorization::denied;
    defaults.setBool("orvanel.criticalAlerts", false);
    defaults.setBool("orvanel.aiSuggestions", true);
    EXPECT_TRUE(build().alertsWaitOnPermission());
    defaults.setBool("orvanel.aiSuggestions", false);
    EXPECT_FALSE(build().alertsWaitOnPermission());
    EXPECT_TRUE(build().alertsAreMuted);
    defaults.remove("orvanel.criticalAlerts");  // on when absent
    EXPECT_TRUE(build().alertsWaitOnPermission());
    inputs.authorization = Authorization::authorized;
    EXPECT_FALSE(build().alertsWaitOnPermission());

    // Critical alerts have no stored value at this point, so the true in the first channel is the
    // default for an absent key.
    const V5SettingsPresentation p = build();
    ASSERT_EQ(p.alertChannels.size(), 3);
    EXPECT_EQ(p.alertChannels[0], (V5SettingToggle{u"critical"_s,
                                                   u"Alertes critiques"_s,
                                                   u"Surchauffe, disque saturé, processeur ou mémoire à bout"_s,
                                                   true,
                                                   {},
                                                   false}));
    EXPECT_EQ(p.alertChannels[1].title, u"Résumé du matin"_s);
    EXPECT_EQ(p.alertChannels[1].detail, u"Ce qui s’est passé la veille, chaque jour à 9 h"_s);
    EXPECT_EQ(p.alertChannels[2].id, u"advice"_s);
}

TEST_F(V5SettingsPresentationTest, SurfacesFollowTheMenuBarAndTheNotchSwitch)
{
    // Built with nothing stored: the widget is off and the menu bar icon is on.
    V5SettingsPresentation p = build();
    ASSERT_EQ(p.surfaces.size(), 3);
    EXPECT_EQ(p.surfaces[0],
              (V5SettingToggle{
                  u"widget"_s, u"Widget flottant"_s, u"Une petite fenêtre posée sur le bureau"_s, false, {}, false}));
    EXPECT_EQ(p.surfaces[1].isOn, true);
    // Tidying has no effect on this desktop: off and at rest, whatever is stored.
    EXPECT_EQ(p.surfaces[2].detail, u"Derrière une flèche, pour dégager l’encoche · sans effet sur ce bureau"_s);
    EXPECT_TRUE(p.surfaces[2].suspendu);
    EXPECT_FALSE(p.surfaces[2].isOn);

    // The notch tile takes its state from the floating widget's key, so it appears already on.
    // With the menu bar off, the tidying tile changes its reason but stays off despite the true
    // stored for it.
    defaults.setBool("orvanel.floatingWidget.enabled", true);
    defaults.setBool("orvanel.ui.v5.hud", true);
    defaults.setBool("orvanel.menuBarIcon", false);
    defaults.setBool("orvanel.rangement.actif", true);
    p = build();
    EXPECT_EQ(
        p.surfaces[0],
        (V5SettingToggle{u"notch"_s, u"Près de l’encoche"_s, u"Le panneau qui prolonge l’encoche"_s, true, {}, false}));
    EXPECT_EQ(p.surfaces[2].detail, u"Suit la zone de notification, coupée"_s);
    EXPECT_TRUE(p.surfaces[2].suspendu);
    EXPECT_FALSE(p.surfaces[2].isOn);

    defaults.setBool("orvanel.barre.resident.temperature", true);
    inputs.launchAtLogin = true;
    p = build();
    ASSERT_EQ(p.residents.size(), 4);
    // The menu bar icon is still off here, yet the resident keeps its stored state and is not
    // marked suspended: the builder does not carry the menu bar's state into the residents.
    EXPECT_EQ(p.residents[2], (V5SettingToggle{u"temperature"_s, u"Température"_s, {}, true, {}, false}));
    EXPECT_FALSE(p.residents[0].isOn);
    EXPECT_EQ(p.residents[3].title, u"Réseau"_s);
    // Launch at login comes from the inputs and not from the defaults, where nothing was stored
    // for it.
    ASSERT_EQ(p.behaviour.size(), 1);
    EXPECT_EQ(
        p.behaviour[0],
        (V5SettingToggle{u"login"_s, u"Ouvrir avec la session"_s, u"Orvanel démarre discrètement"_s, true, {}, false}));
}

TEST_F(V5SettingsPresentationTest, EngineStandingsAndTheirTexts)
{
    // Lack of space counts as a missing engine with a reason. The size is in decimal units with a
    // French comma: 2,500,000,000 bytes divided by 1,000,000,000 reads 2,5 Go.
    inputs.engine = {.kind = AIEngineState::Kind::insufficientSpace, .availableBytes = 2'500'000'000};
    V5SettingsPresentation p = build();
    EXPECT_EQ(p.engineStanding.kind, V5SettingsEngineStanding::Kind::missing);
    EXPECT_EQ(p.engineStanding.reason, u"Il manque de la place : 2,5 Go disponibles sur cet ordinateur."_s);
    // The error's own text becomes the reason unchanged, tags included.
    inputs.engine = {.kind = AIEngineState::Kind::error, .text = u"<b>Disque plein</b>"_s};
    EXPECT_EQ(build().engineStanding.reason, u"<b>Disque plein</b>"_s);
    // The standing keeps the progress and has no place for the byte count, so the 5 bytes leave no
    // trace in it.
    inputs.engine = {.kind = AIEngineState::Kind::downloading, .progress = 0.42, .downloadedBytes = 5};
    EXPECT_EQ(build().engineStanding,
              (V5SettingsEngineStanding{V5SettingsEngineStanding::Kind::downloading, 0.42, {}}));
    // The presentation must hold exactly what standing gives for the same engine state, so the two
    // cannot drift apart.
    EXPECT_EQ(build().engineStanding, Builder::standing(inputs.engine));
}

TEST_F(V5SettingsPresentationTest, ProofsVersionAndFixedRows)
{
    struct Case {
        std::optional<int> count;
        QString value;
        QString label;
    };
    // An unknown count is kept apart from zero: it shows a dash and says that the measure is
    // unavailable, where 0 makes a statement about privacy. The label is singular at 1 and plural
    // from 2.
    for (const Case& c :
         {Case{std::nullopt, u"—"_s, u"mesure indisponible"_s}, Case{0, u"0"_s, u"donnée personnelle envoyée"_s},
          Case{1, u"1"_s, u"connexion sortante ouverte"_s}, Case{2, u"2"_s, u"connexions sortantes ouvertes"_s}}) {
        inputs.outboundConnections = c.count;
        EXPECT_EQ(build().privacyProof(), (V5PrivacyProof{c.value, c.label})) << c.count.value_or(-1);
    }
    const V5SettingsPresentation p = build();
    EXPECT_EQ(p.version, u"2.4"_s);
    // The first check ties the page to the shared constant, the second fixes the text shown, so
    // changing the shortcut fails here until the text is changed as well.
    EXPECT_EQ(p.globalShortcut, SidebarRules::kCommandBarHotKey.toString());
    EXPECT_EQ(p.globalShortcut, u"Alt+Espace"_s);
    // Where the window manager keeps Alt+Space, the page names the key actually held, as the sidebar does.
    inputs.commandBarKeycap = u"Ctrl+Alt+Espace"_s;
    // A keycap in the inputs takes precedence over the constant; p, built before it was set, keeps
    // the old text.
    EXPECT_EQ(build().globalShortcut, u"Ctrl+Alt+Espace"_s);
    inputs.commandBarKeycap.clear();
    EXPECT_EQ(p.updateCheck, V5SettingAvailability::dormant(u"La mise à jour automatique n’est pas encore en place"_s));
    // An empty build number shows a dash instead of an empty version.
    inputs.build.clear();
    EXPECT_EQ(build().version, u"—"_s);
    // Field by field: one differing field makes two values differ.
    V5SettingsPresentation other = p;
    EXPECT_EQ(other, p);
    // The change is made deep in a list, to show that the comparison reaches the entries and does
    // not stop at the list's size.
    other.surfaces[1].suspendu = true;
    EXPECT_NE(other, p);
}

// The builder reads the model's last measure of the model folders and never walks them itself.
TEST(V5SettingsPresentationFootprint, ARebuildNeverWalks)
{
    TempHome home;
    Defaults defaults;
    // Atomic because the measure may run on another thread while the test waits for its result.
    std::atomic<int> walks{0};
    SettingsViewModel model({.defaults = &defaults, .modelBytes = [&] {
                                 ++walks;
                                 return std::optional<std::int64_t>(2'300'000'000);
                             }});
    // Stands for a redraw of the page: it reads what the model holds at that moment and asks for
    // no measure.
    auto build = [&] {
        return Builder::build({.defaults = &defaults,
                               .launchAtLogin = model.isLaunchAtLoginEnabled(),
                               .outboundConnections = model.outboundConnections(),
                               .modelBytes = model.modelBytes(),
                               .build = model.buildNumber()});
    };
    // The size is unknown until a measure is asked for, even though the callback could already
    // give one.
    EXPECT_EQ(build().engineSizeBytes, std::nullopt);
    model.measureModelBytes();
    // The result comes back through the event loop, so the value is awaited rather than read
    // straight after the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.modelBytes().has_value(); }, 5000));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(build().engineSizeBytes, 2'300'000'000);
    // Six builds were made, one before the measure and five after; the single walk is the one
    // asked for by measureModelBytes.
    EXPECT_EQ(walks, 1);
}

}  // namespace
