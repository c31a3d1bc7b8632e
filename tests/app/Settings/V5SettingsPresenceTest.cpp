// The presence card's rules and page values: columns and tile widths, what each switch and checkbox writes, the
// states of a tile, and launch at login's refusal line.

#include "Defaults/Defaults.h"
#include "Design/V5/V5Icon.h"
#include "Desktop/LoginServices.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "Settings/Views/V5SettingsPresence.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A login item whose next change may be refused with a text, and whose status the test sets.
class ScriptedLogin final : public LoginService {
public:
    LoginServiceStatus status() const override { return current; }
    // A returned text means refused, an empty optional means done. A refusal returns before
    // current is touched, so a test can tell the real status from the one that was asked for.
    std::optional<QString> registerService() override
    {
        if (refusal) return refusal;
        current = LoginServiceStatus::enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        if (refusal) return refusal;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }
    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    // Stays in force for each change, in both directions, until the test resets it.
    std::optional<QString> refusal;
};

// The login item is handed to the settings model and not to the page, so the page's launch switch
// reaches it through the model. Both keep pointers to the members above them, which fixes the
// order of declaration.
struct PresencePage {
    TempHome home;
    Defaults defaults;
    ScriptedLogin login;
    SettingsViewModel settings{{.defaults = &defaults, .loginItem = &login}};
    V5SettingsContent page{{.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }}};

    // Takes the tiles afresh at each call, so it shows the effect of a switch just set. An unknown
    // id gives an empty map, which reads as off, with an opacity of 0.
    QVariantMap surface(const QString& id) const
    {
        for (const QVariant& s : page.surfaces())
            if (s.toMap().value(u"id"_s) == id) return s.toMap();
        return {};
    }
};

TEST(V5SettingsPresence, ColumnsAndTilesFromTheCardsWidth)
{
    struct Case {
        double card;
        bool sideBySide;
        double left;
        double right;
        double tile;
    };
    // The card loses 48 to its margins: 741 leaves 693, and stacked columns both take it whole. At
    // 742 the 694 left just holds 380, a gap of 14 and 300. Beyond that the right column takes
    // 5/16 of the width without the gap, but at least 300: at 1022, 960 gives exactly 660 and 300,
    // and at 1100, 1038 gives 713.625 and 324.375.
    for (const Case& c :
         {Case{741, false, 693, 693, (693.0 - 46) / 3}, Case{742, true, 380, 300, 120},
          Case{1022, true, 660, 300, (660.0 - 46) / 3}, Case{1100, true, 713.625, 324.375, (713.625 - 46) / 3}}) {
        SCOPED_TRACE(c.card);
        const V5SettingsPresence::Columns columns = V5SettingsPresence::columns(c.card);
        EXPECT_EQ(columns.sideBySide, c.sideBySide);
        EXPECT_DOUBLE_EQ(columns.left, c.left);
        EXPECT_DOUBLE_EQ(columns.right, c.right);
        // Three tiles share the left column less 46 of gaps, with a floor of 120: 380 would give
        // about 111 and is raised to 120, while 660 gives about 204.7.
        EXPECT_DOUBLE_EQ(V5SettingsPresence::tileWidth(columns.left, 3), c.tile);
    }
    EXPECT_NEAR(V5SettingsPresence::tileWidth(693, 3), 215.67, 0.01);
    EXPECT_NEAR(V5SettingsPresence::tileWidth(713.625, 3), 222.54, 0.01);
    EXPECT_DOUBLE_EQ(V5SettingsPresence::tileWidth(100, 0), 120);  // no tile counts as one
    // A card narrower than its own margins still gets an answer, with the columns stacked.
    EXPECT_FALSE(V5SettingsPresence::columns(40).sideBySide);
}

TEST(V5SettingsPresence, IconsAndKeysById)
{
    struct Case {
        const char16_t* id;
        V5Icon icon;
        const char* key;
    };
    // The notch and the widget share one key, as they are two faces of the same setting. An
    // unknown id such as "dock" falls back to the menu bar icon but gets an empty key, and
    // setSurface refuses that id.
    for (const Case& c :
         {Case{u"notch", V5Icon::surfaceNotch, "orvanel.floatingWidget.enabled"},
          Case{u"widget", V5Icon::surfaceWidget, "orvanel.floatingWidget.enabled"},
          Case{u"rangement", V5Icon::actionShelf, "orvanel.rangement.actif"},
          Case{u"menubar", V5Icon::surfaceMenuBar, "orvanel.menuBarIcon"}, Case{u"dock", V5Icon::surfaceMenuBar, ""}}) {
        const QString id = QString::fromUtf16(c.id);
        EXPECT_EQ(V5SettingsPresence::surfaceIcon(id), static_cast<int>(c.icon)) << id.toStdString();
        // The key is a C string, so its text has to be compared; EXPECT_EQ would compare the two
        // addresses.
        EXPECT_STREQ(V5SettingsPresence::surfaceKey(id), c.key);
    }
    EXPECT_EQ(V5SettingsPresence::residentKey(u"temperature"_s), "orvanel.barre.resident.temperature");
    EXPECT_EQ(V5SettingsPresence::residentKey(u"disque"_s), "");
}

TEST(V5SettingsPresence, EachStateOfAnEntry)
{
    // The three entries differ by one field each, so each change in the result has one cause.
    // Suspended keeps its text, stops acting and fades to 0.5. Dormant shows its reason in place
    // of the text, tags untouched, and stops acting at full opacity.
    V5SettingToggle live{u"menubar"_s, u"Zone de notification"_s, u"État essentiel en un regard"_s, true, {}, false};
    V5SettingToggle suspended = live;
    suspended.suspendu = true;
    V5SettingToggle dormant = live;
    dormant.availability = V5SettingAvailability::dormant(u"Pas encore <b>là</b>"_s);
    using State = V5SettingsPresence::EntryState;
    EXPECT_EQ(V5SettingsPresence::state(live), (State{u"État essentiel en un regard"_s, false, true, 1}));
    EXPECT_EQ(V5SettingsPresence::state(suspended), (State{u"État essentiel en un regard"_s, false, false, 0.5}));
    EXPECT_EQ(V5SettingsPresence::state(dormant), (State{u"Pas encore <b>là</b>"_s, true, false, 1}));
}

TEST(V5SettingsPresencePage, NothingStoredAndWhatEachSwitchWrites)
{
    // Nothing is stored yet, so these are the values for absent keys: the menu bar icon is on, the
    // widget and the residents are off.
    PresencePage p;
    EXPECT_FALSE(p.surface(u"widget"_s).value(u"isOn"_s).toBool());
    EXPECT_TRUE(p.surface(u"menubar"_s).value(u"isOn"_s).toBool());
    for (const QVariant& r : p.page.residents()) EXPECT_FALSE(r.toMap().value(u"isOn"_s).toBool());

    EXPECT_TRUE(p.page.setResident(u"temperature"_s, true));
    // The whole list of keys is compared, which also shows that reading the tiles and residents
    // above stored nothing.
    EXPECT_EQ(p.defaults.keys(), std::vector<std::string>{"orvanel.barre.resident.temperature"});
    // Unknown ids are refused with false and leave no key behind, so the count below stays at one.
    EXPECT_FALSE(p.page.setResident(u"disque"_s, true));
    EXPECT_FALSE(p.page.setSurface(u"dock"_s, true));
    EXPECT_EQ(p.defaults.keys().size(), 1u);

    p.page.setSurface(u"widget"_s, true);
    EXPECT_EQ(p.defaults.boolValue("orvanel.floatingWidget.enabled"), true);
    // With the notch panel switched on, its tile takes the widget's place and key.
    p.defaults.setBool("orvanel.ui.v5", true);
    p.defaults.setBool("orvanel.ui.v5.hud", true);
    ASSERT_EQ(p.page.surfaces().front().toMap().value(u"id"_s), u"notch"_s);
    EXPECT_EQ(p.page.surfaces().front().toMap().value(u"icon"_s).toInt(), static_cast<int>(V5Icon::surfaceNotch));
    // The widget's switch stored true under this key a moment ago, so reading false now proves
    // that the notch tile writes to the same place.
    p.page.setSurface(u"notch"_s, false);
    EXPECT_EQ(p.defaults.boolValue("orvanel.floatingWidget.enabled"), false);
}

// Tidying the notification area's icons has no effect on this desktop: the switch shows off and rests, whatever
// is stored, and says why.
TEST(V5SettingsPresencePage, TheTidyingSwitchRestsOffWithItsReason)
{
    // Nothing stored and a stored true must look alike, since the tile ignores the value.
    for (const std::optional<bool> stored : {std::optional<bool>(), std::optional<bool>(true)}) {
        PresencePage p;
        if (stored) p.defaults.setBool("orvanel.rangement.actif", *stored);
        const QVariantMap tidying = p.surface(u"rangement"_s);
        EXPECT_FALSE(tidying.value(u"isOn"_s).toBool());
        EXPECT_FALSE(tidying.value(u"acts"_s).toBool());
        EXPECT_EQ(tidying.value(u"opacity"_s).toDouble(), 0.5);
        EXPECT_EQ(tidying.value(u"detail"_s),
                  u"Derrière une flèche, pour dégager l’encoche · sans effet sur ce bureau"_s);
        EXPECT_FALSE(p.page.setSurface(u"rangement"_s, true));
        // Compares optionals, so a refused change must leave an absent key absent and a stored
        // true in place.
        EXPECT_EQ(p.defaults.boolValue("orvanel.rangement.actif"), stored);
    }
}

TEST(V5SettingsPresencePage, WithTheMenuBarOffTheTidyingTileAndTheResidentsRest)
{
    PresencePage p;
    EXPECT_TRUE(p.page.residentsEnabled());
    p.page.setSurface(u"menubar"_s, false);
    const QVariantMap tidying = p.surface(u"rangement"_s);
    // Two reasons hold the tile at rest here, and the one about the menu bar is shown ahead of the
    // one about the desktop.
    EXPECT_EQ(tidying.value(u"detail"_s), u"Suit la zone de notification, coupée"_s);
    EXPECT_EQ(tidying.value(u"opacity"_s).toDouble(), 0.5);
    EXPECT_FALSE(tidying.value(u"acts"_s).toBool());
    // Switching off is refused like switching on, and no key is created by the attempt.
    EXPECT_FALSE(p.page.setSurface(u"rangement"_s, false));
    EXPECT_FALSE(p.defaults.contains("orvanel.rangement.actif"));
    EXPECT_FALSE(p.page.residentsEnabled());
    // The menu bar tile must go on acting while it is off, as it is the way to bring the residents
    // back.
    EXPECT_TRUE(p.surface(u"menubar"_s).value(u"acts"_s).toBool());
    EXPECT_TRUE(p.page.setSurface(u"menubar"_s, true));
    EXPECT_TRUE(p.page.residentsEnabled());
}

TEST(V5SettingsPresencePage, ARefusalShowsItsLineUntilTheNextSuccess)
{
    struct Case {
        LoginServiceStatus status;  // when the refusal comes
        bool shownOn;
    };
    // After a refusal the switch shows the status that stands, not the one asked for. Only enabled
    // counts as on, so an item waiting for approval shows off, and one already enabled stays on
    // even though the new request was refused.
    for (const Case& c : {Case{LoginServiceStatus::notRegistered, false},
                          Case{LoginServiceStatus::requiresApproval, false}, Case{LoginServiceStatus::enabled, true}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        PresencePage p;
        p.login.current = c.status;
        p.login.refusal = u"<i>Unit</i> introuvable"_s;
        p.page.setLaunchAtLogin(true);
        // The refusal's text follows the prefix as it came, tags included.
        EXPECT_EQ(p.page.loginFailure(), u"Linux a refusé : <i>Unit</i> introuvable"_s);
        EXPECT_EQ(p.settings.isLaunchAtLoginEnabled(), c.shownOn);
        EXPECT_EQ(p.page.behaviour().front().toMap().value(u"isOn"_s).toBool(), c.shownOn);

        // With the refusal lifted, the same call succeeds: it empties the line, turns the switch
        // on and stores the preference.
        p.login.refusal.reset();
        p.page.setLaunchAtLogin(true);
        EXPECT_EQ(p.page.loginFailure(), u""_s);
        EXPECT_TRUE(p.settings.isLaunchAtLoginEnabled());
        EXPECT_EQ(p.defaults.boolValue("orvanel.launchAtLogin"), true);
    }
}

}  // namespace
