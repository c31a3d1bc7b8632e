// The presence card and its notch group on the offscreen window, light and dark: tiles and rows as switches,
// the menu bar's dependants, launch at login's refusal line; the notch group's tiles, presets, sound list with its
// delayed preview, pictures folder and the captures row with and without the facility. Pictures for review go to
// ORVANEL_SHOTS_DIR when set.

#include "V5SettingsPageFixture.h"

#include "Settings/Views/V5SettingsNotch.h"

#include <QAccessible>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace SettingsViewTest;
using namespace std::chrono_literals;

namespace {

// A hidden match is reported like a missing one, so EXPECT_FALSE(shown(...)) accepts either.
QQuickItem* shown(QQuickItem* root, const QString& text)
{
    QQuickItem* found = textItem(root, text);
    return found && found->isVisible() ? found : nullptr;
}

// The notch panel shows, so its settings change something: the group's gestures write them.
void panelShows(SettingsPageFixture& view)
{
    // Both keys are needed: with the first alone the group still says the panel is off. Call this
    // after open(), since settling grabs the window.
    view.defaults.setBool("orvanel.ui.v5.hud", true);
    view.defaults.setBool("orvanel.floatingWidget.enabled", true);
    view.settle();
}

// The parameter is the host's dark property.
class V5SettingsNotchGroupView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsNotchGroupView, NarrowAndWideWithTheSoundListOpen)
{
    MotionSetting motion(true);
    for (const int width : {800, 1100}) {
        SCOPED_TRACE(width);
        SettingsPageFixture view;
        // Set before open() so that the first reading of the screens already finds this one.
        view.screenOutputs = {{{u"Dell"_s, u"U2720Q"_s, u"1"_s, u"DP-1"_s}, true}};
        QQuickWindow* window = view.open("NotchHost.qml", {{"dark", GetParam()}, {"groupWidth", width}}, {width, 1600});
        ASSERT_TRUE(window) << view.qml.errors().toStdString();
        panelShows(view);
        QQuickItem* group = view.named(u"notchGroup"_s);
        QQuickItem* meteo = view.named(u"module_meteo"_s);
        QQuickItem* fullScreen = view.named(u"fullScreenRow"_s);
        ASSERT_TRUE(group && meteo && fullScreen);
        // The group keeps 30 for its margins: 800 gives a tile of 770 and 1100 one of 1070.
        EXPECT_DOUBLE_EQ(meteo->width(), width - 30);  // tiles stacked below 3142
        // At 800 the row takes the full 770. At 1100 three rows share the line: 1070 less 16 of
        // gaps, divided by 3, is about 351.33.
        EXPECT_DOUBLE_EQ(fullScreen->width(), width == 800 ? 770 : (1070.0 - 16) / 3);
        EXPECT_TRUE(shown(view.named(u"module_tableauDeBord"_s), u"Toujours"_s));
        // This tile still has a switch item, but hidden, with the word "Toujours" shown; the check
        // is therefore on visibility and not on existence.
        EXPECT_FALSE(item(view.named(u"module_tableauDeBord"_s), u"switch"_s)->isVisible());
        EXPECT_TRUE(shown(group, u"Si un média joue"_s));
        EXPECT_TRUE(shown(group, u"Automatique"_s));

        view.click(view.named(u"soundButton"_s), {5, 5});
        QObject* list = find(window, u"soundList"_s);
        ASSERT_TRUE(list);
        // Opening is not immediate, so the size is read only after the list reports itself opened.
        // It is the same 260 by 330 at both group widths.
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("opened").toBool(); }, 2000));
        EXPECT_DOUBLE_EQ(list->property("width").toDouble(), 260);
        EXPECT_DOUBLE_EQ(list->property("height").toDouble(), 330);
        view.settle();
        view.picture("reglages-encoche-" + std::to_string(width) + (GetParam() ? "-dark" : "-light") + ".png");
        expectNoWarnings(view.qml);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsNotchGroupView, testing::Bool());

// Each gesture is checked by the text it leaves in the defaults, which shows both that the control
// reacted and in what form the choice is stored.
TEST(V5SettingsNotchGroup, TilesPresetsAndTheTimerBlock)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("NotchHost.qml", {}, {800, 1600})) << view.qml.errors().toStdString();
    panelShows(view);
    // Tiles and fields are drawn again after each write: each is looked up afresh.
    auto press = [&](const char16_t* holder, const char16_t* part) {
        // ASSERT_TRUE inside a lambda leaves the lambda and not the test: a missing part is
        // recorded as a failure and the following lines still run.
        QQuickItem* target = item(view.named(QString::fromUtf16(holder)), QString::fromUtf16(part));
        ASSERT_TRUE(target);
        view.click(target, {target->width() / 2, target->height() / 2});
    };
    // The key lists the modules taken out, so switching one off adds its name.
    press(u"module_meteo", u"switch");
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.modules.retires"), "meteo");
    // The tile itself reacts to nothing but its switch.
    view.click(view.named(u"module_medias"_s), {40, view.named(u"module_medias"_s)->height() / 2});
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.modules.retires"), "meteo");

    EXPECT_TRUE(shown(view.named(u"duree1"_s), u"10 min"_s));
    // Raising the first preset brings it to the 10 already held by the second. The expected
    // "10,10,25" shows that duplicates are kept and that the three values are stored together, in
    // their order.
    press(u"duree0", u"up");
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.minuteur.durees"), "10,10,25");

    // This pointer is kept across both presses, unlike the tiles': the block is hidden and shown
    // again rather than replaced.
    QQuickItem* timer = view.named(u"timerBlock"_s);
    press(u"module_minuteur", u"switch");
    EXPECT_FALSE(timer->isVisible());
    press(u"module_minuteur", u"switch");
    EXPECT_TRUE(timer->isVisible());
    expectNoWarnings(view.qml);
}

// The delay runs on the manual clock, so the test decides exactly how long the pointer has rested;
// only the list's opening and closing wait in real time.
TEST(V5SettingsNotchGroup, APreviewFollowsThePointerOnceItSettlesAndAChoiceCloses)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("NotchHost.qml", {}, {800, 1600})) << view.qml.errors().toStdString();
    panelShows(view);
    view.click(view.named(u"soundButton"_s), {5, 5});
    QQuickItem* hero = nullptr;
    QQuickItem* submarine = nullptr;
    // The rows may not exist right after the click, so both are looked up again at each try until
    // they are there and visible.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            hero = view.named(u"sound_Hero"_s);
            submarine = view.named(u"sound_Submarine"_s);
            return hero && submarine && hero->isVisible();
        },
        2000));
    // Moving to the second row restarts the delay. After 100 ms on Hero and 100 ms on Submarine
    // nothing has played, although 200 ms have passed in total; 60 ms more make 160 on Submarine
    // and it plays. The delay thus lies above 100 ms and within 160.
    QTest::mouseMove(view.quick(), hero->mapToScene({20, hero->height() / 2}).toPoint());
    view.clock.advance(100ms);
    QTest::mouseMove(view.quick(), submarine->mapToScene({20, submarine->height() / 2}).toPoint());
    view.clock.advance(100ms);
    view.settle();
    EXPECT_TRUE(view.played.empty());
    view.clock.advance(60ms);
    view.settle();
    // Comparing the whole list also proves that the row merely crossed, Hero, made no sound.
    EXPECT_EQ(view.played, std::vector<V5SonDeFin>{V5SonDeFin::sousMarin});

    view.click(submarine, {20, submarine->height() / 2});
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.minuteur.son"), "Submarine");
    // Choosing plays the sound once more, on top of the preview: one and one make two.
    EXPECT_EQ(view.played.size(), 2u);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !find(view.window.get(), u"soundList"_s)->property("visible").toBool(); }, 2000));
    EXPECT_TRUE(shown(view.named(u"soundRow"_s), u"Message instantané"_s));
    EXPECT_TRUE(shown(view.named(u"soundRow"_s), u"doux"_s));

    // A row is one button named by its title and register; pressing it chooses as a tap does.
    view.click(view.named(u"soundButton"_s), {5, 5});
    // The row is looked up again because the list was closed and reopened since the first lookup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (hero = view.named(u"sound_Hero"_s)) && hero->isVisible(); }, 2000));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(hero);
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_EQ(row->text(QAccessible::Name), u"Ouverture de session, grave, qui monte"_s);
    EXPECT_EQ(row->role(), QAccessible::Button);
    // The press goes through the accessibility interface with no pointer involved, yet must do
    // what a click does: store the choice, play it (the third sound) and close the list.
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.minuteur.son"), "Hero");
    EXPECT_EQ(view.played.size(), 3u);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !find(view.window.get(), u"soundList"_s)->property("visible").toBool(); }, 2000));
    expectNoWarnings(view.qml);
}

// panelShows() is left out on purpose: the test starts with neither key set and adds them one at a
// time.
TEST(V5SettingsNotchGroup, AboveTheTilesALineSaysThePanelIsOffUntilItShows)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("NotchHost.qml", {}, {800, 1600})) << view.qml.errors().toStdString();
    QQuickItem* line = view.named(u"panneauEteint"_s);
    QQuickItem* tiles = view.named(u"moduleTiles"_s);
    ASSERT_TRUE(line && tiles);
    EXPECT_TRUE(line->isVisible());
    // The expected text comes from the same function the page's setting logic offers; value()
    // throws, and so fails the test, if there is no text for this state.
    EXPECT_TRUE(shown(line, V5SettingsNotch::panneauEteint(view.defaults).value()));
    EXPECT_GT(tiles->y(), line->y() + line->height());
    // Nothing below answers while the panel is off: a switch is shown unmovable, and a click moves nothing.
    QQuickItem* meteo = item(view.named(u"module_meteo"_s), u"switch"_s);
    ASSERT_TRUE(meteo);
    EXPECT_FALSE(meteo->isEnabled());
    EXPECT_LT(meteo->opacity(), 1.0);
    EXPECT_FALSE(view.named(u"notchRows"_s)->isEnabled());
    view.click(meteo, QPointF(meteo->width() / 2, meteo->height() / 2));
    // Looking for the key, rather than its value, shows that the click wrote nothing at all, not
    // even an empty list.
    EXPECT_FALSE(view.defaults.contains("orvanel.hud.modules.retires"));
    view.picture("reglages-encoche-eteinte.png");

    // One key of the two is not enough: the line stays and now points to the remaining switch.
    view.defaults.setBool("orvanel.ui.v5.hud", true);
    view.settle();
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(shown(line, u"L’encoche est éteinte : ces réglages ne changent rien tant qu’elle l’est. "
                            u"Elle s’allume avec « Près de l’encoche » ci-dessus."_s));
    view.defaults.setBool("orvanel.floatingWidget.enabled", true);
    view.settle();
    EXPECT_FALSE(line->isVisible());
    // The hidden line gives its space back, so the tiles move up to the top.
    EXPECT_DOUBLE_EQ(tiles->y(), 0);
    EXPECT_TRUE(meteo->isEnabled());
    EXPECT_EQ(meteo->opacity(), 1.0);
    // The same click that was ignored above now writes, which proves that the earlier one did land
    // on the switch.
    view.click(meteo, QPointF(meteo->width() / 2, meteo->height() / 2));
    EXPECT_EQ(view.defaults.stringValue("orvanel.hud.modules.retires"), "meteo");
    expectNoWarnings(view.qml);
}

TEST(V5SettingsNotchGroup, TheCapturesRowWithAndWithoutTheFacility)
{
    for (const bool able : {true, false}) {
        SCOPED_TRACE(able);
        SettingsPageFixture view;
        // The value is copied into the setup, so it has to be in place before open().
        view.captureExclusion = able;
        ASSERT_TRUE(view.open("NotchHost.qml", {{"groupWidth", 1100}}, {1100, 1600}))
            << view.qml.errors().toStdString();
        panelShows(view);
        QQuickItem* row = view.named(u"capturesRow"_s);
        QQuickItem* toggle = item(row, u"capturesSwitch"_s);
        ASSERT_TRUE(row && toggle);
        // The switch item exists in both cases and only its visibility follows the facility, with
        // the reason text shown in its place when there is none.
        EXPECT_EQ(toggle->isVisible(), able);
        EXPECT_EQ(static_cast<bool>(shown(row, u"Retirer l’encoche des captures et enregistrements"_s)), able);
        EXPECT_EQ(static_cast<bool>(shown(row, V5SettingsNotchGroup::capturesDetail())), !able);
        // The click lands near the row's top edge, at mid width, to show that the row itself
        // answers and not just its switch. Without the facility the key must stay absent, hence
        // nullopt and not false.
        view.click(row, {row->width() / 2, 6});
        EXPECT_EQ(view.defaults.boolValue("orvanel.hud.masquerDesCaptures"), able ? std::optional(true) : std::nullopt);
        view.picture(std::string("reglages-captures-") + (able ? "switch" : "reason") + ".png");
        expectNoWarnings(view.qml);
    }
}

TEST(V5SettingsNotchGroup, OpenCreatesThePicturesFolderAndHandsItOnce)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("NotchHost.qml", {}, {800, 1600})) << view.qml.errors().toStdString();
    panelShows(view);
    QQuickItem* open = view.named(u"openPictures"_s);
    ASSERT_TRUE(open);
    EXPECT_TRUE(shown(view.named(u"picturesRow"_s), u"À la fin, une vignette au hasard"_s));
    view.click(open, {5, 5});
    // The folder lies under the fixture's temporary home, and the test does not create it: its
    // presence after the click is the page's doing.
    const std::filesystem::path folder = view.home.home() / "Pictures" / "Orvanel";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Equality with a list of one entry covers both the path and the count, so a second hand-over
    // would fail.
    EXPECT_EQ(view.opened, QStringList{QString::fromStdString(folder.string())});
    EXPECT_EQ(find(view.window.get(), u"picturesTip"_s)->property("text").toString(),
              u"Déposez-y vos images : elles entrent dans le tirage de fin"_s);
    expectNoWarnings(view.qml);
}

// As for the notch group, the parameter selects the dark look.
class V5SettingsPresenceCardView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsPresenceCardView, AtThreeWidthsWithAndWithoutTheFailureLine)
{
    MotionSetting motion(true);
    // 741 and 742 are the two sides of the point where the groups go from stacked to side by side.
    for (const int width : {741, 742, 1100}) {
        for (const bool failure : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (failure ? " failure" : ""));
            SettingsPageFixture view;
            QQuickWindow* window =
                view.open("PresenceHost.qml", {{"dark", GetParam()}, {"cardWidth", width}}, {width + 40, 2400});
            ASSERT_TRUE(window) << view.qml.errors().toStdString();
            V5SettingsContent* state = window->property("pageState").value<V5SettingsContent*>();
            // The refusal is scripted after the page is open, then launch at login is requested on
            // the page state directly. No click is involved, so the explicit settle is what brings
            // the line on screen.
            if (failure) {
                view.login.refusal = u"systemctl a échoué"_s;
                state->setLaunchAtLogin(true);
                view.settle();
            }
            QQuickItem* card = view.named(u"presenceCard"_s);
            QQuickItem* line = view.named(u"loginFailure"_s);
            QQuickItem* notch = view.named(u"encocheGroup"_s);
            ASSERT_TRUE(card && line && notch);
            EXPECT_EQ(line->isVisible(), failure);
            if (failure) {
                EXPECT_TRUE(shown(line, u"Linux a refusé : systemctl a échoué"_s));
                // Scene coordinates make the two items comparable whatever their parents. The line
                // must start at or below the notch group's bottom, with one pixel of tolerance.
                EXPECT_GT(line->mapToScene({0, 0}).y(), notch->mapToScene({0, notch->height()}).y() - 1);
            }
            const QQuickItem* surfaces = view.named(u"surfacesGroup"_s);
            const QQuickItem* behaviour = view.named(u"behaviourGroup"_s);
            // Equal tops mean the groups stand side by side, which must hold from 742 up and fail
            // at 741.
            EXPECT_EQ(surfaces->y() == behaviour->y(), width >= 742);
            // The notch group spans the card less 48: 693 at 741 and 1052 at 1100.
            EXPECT_DOUBLE_EQ(notch->width(), width - 48);
            EXPECT_GE(view.named(u"surface_menubar"_s)->height(), 92);
            for (const QString& text :
                 {u"PRÉSENCE SUR L’ORDINATEUR"_s, u"Disponible sans s’imposer"_s, u"Dans la barre"_s,
                  u"Ouvrir avec la session"_s, u"Ouvrir l’assistant"_s, u"Alt+Espace"_s})
                EXPECT_TRUE(shown(card, text)) << text.toStdString();
            view.picture("reglages-presence-" + std::to_string(width) + (failure ? "-echec" : "") +
                         (GetParam() ? "-dark" : "-light") + ".png");
            expectNoWarnings(view.qml);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsPresenceCardView, testing::Bool());

// The surface tiles at the card widths of the window's minimum (1064) and default (1180) widths, and where the
// groups stack: every word of a tile's title and detail fits on one line of its text block, so none is cut in two
// ("essentie l"), and no line runs past the block.
TEST(V5SettingsPresenceCard, TileWordsAreNeverCutAtTheWindowsWidths)
{
    // The first two widths are the window's less 308: 1064 gives 756 and 1180 gives 872. The last,
    // 741, is just under the width where the groups stack.
    for (const int width : {756, 872, 741}) {
        SCOPED_TRACE(width);
        SettingsPageFixture view;
        ASSERT_TRUE(view.open("PresenceHost.qml", {{"cardWidth", width}}, {width + 40, 2400}))
            << view.qml.errors().toStdString();
        // The first tile is the notch panel's or the floating widget's, by the notch switch.
        QQuickItem* first = view.named(u"surface_notch"_s);
        if (!first) first = view.named(u"surface_widget"_s);
        for (QQuickItem* tile : {first, view.named(u"surface_menubar"_s), view.named(u"surface_rangement"_s)}) {
            ASSERT_TRUE(tile);
            SCOPED_TRACE(tile->objectName().toStdString());
            for (const char16_t* part : {u"rowTitle", u"rowDetail"}) {
                QQuickItem* text = item(tile, QString::fromUtf16(part));
                ASSERT_TRUE(text);
                const QString shownText = text->property("text").toString();
                // Words are measured with the font the item really uses, so the check follows any
                // change of size or family.
                const QFontMetricsF metrics(text->property("font").value<QFont>());
                // Splitting is on the plain space alone, so words tied by an apostrophe or a
                // non-breaking space are measured as one piece.
                for (const QString& word : shownText.split(u' ', Qt::SkipEmptyParts))
                    EXPECT_LE(metrics.horizontalAdvance(word), text->width() + 0.5) << word.toStdString();
                // Each word fitting is not enough, since a line of several words could still
                // overflow; contentWidth covers the laid out text. The half pixel absorbs
                // rounding.
                EXPECT_LE(text->property("contentWidth").toDouble(), text->width() + 0.5) << shownText.toStdString();
                // The block stays inside its tile, under or beside the switch.
                const QRectF inTile = text->mapRectToItem(tile, QRectF(0, 0, text->width(), text->height()));
                // Mapping into the tile catches a block that is wide enough for its words but
                // placed partly outside.
                EXPECT_GE(inTile.left(), 0);
                EXPECT_LE(inTile.right(), tile->width() + 0.5);
                EXPECT_LE(inTile.bottom(), tile->height() + 0.5);
            }
        }
        // One line of tiles keeps one layout: stacked in every tile or in none.
        const auto stacked = [](QQuickItem* tile) {
            // The layout flag sits on the parent of the text block, not on the tile.
            return item(tile, u"rowTexts"_s)->parentItem()->property("stacked").toBool();
        };
        for (const char16_t* id : {u"surface_menubar", u"surface_rangement"})
            EXPECT_EQ(stacked(view.named(QString::fromUtf16(id))), stacked(first))
                << QString::fromUtf16(id).toStdString();
        view.picture("reglages-presence-tuiles-" + std::to_string(width) + ".png");
        expectNoWarnings(view.qml);
    }
}

TEST(V5SettingsPresenceCard, ATapAnywhereOnATileTogglesItAndTheAssistantRowDoesNothing)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("PresenceHost.qml", {{"cardWidth", 1100}}, {1140, 2400})) << view.qml.errors().toStdString();
    // The tiles are drawn again after each write: each place is looked up afresh.
    auto tile = [&] { return view.named(u"surface_widget"_s); };
    ASSERT_TRUE(tile());
    // The target is a function because each click redraws the tiles: a stored pointer would be
    // stale at the next place.
    struct Place {
        const char* name;
        std::function<QQuickItem*()> target;
    };
    // The widget starts off, so the four clicks are expected to leave true, false, true, false. A
    // place that did not react, or reacted twice, would break the sequence.
    bool expected = false;
    for (const Place& place : {
             Place{"background", tile},
             Place{"icon", [&] { return item(tile(), u"rowTile"_s); }},
             Place{"title", [&] { return textItem(tile(), u"Widget flottant"_s); }},
             Place{"detail", [&] { return textItem(tile(), u"Une petite fenêtre posée sur le bureau"_s); }},
         }) {
        SCOPED_TRACE(place.name);
        QQuickItem* target = place.target();
        ASSERT_TRUE(target);
        // The background is hit 4 pixels in from the top right corner, away from the icon and
        // texts; the other places are hit at their centre.
        view.click(target, target == tile() ? QPointF(target->width() - 4, 4)
                                            : QPointF(target->width() / 2, target->height() / 2));
        expected = !expected;
        EXPECT_EQ(view.defaults.boolValue("orvanel.floatingWidget.enabled"), expected);
    }
    // Comparing the whole set of keys shows that the assistant row adds no setting, whichever one
    // it might have touched.
    const std::vector<std::string> before = view.defaults.keys();
    QQuickItem* assistant = view.named(u"assistantRow"_s);
    view.click(assistant, {assistant->width() / 2, assistant->height() / 2});
    EXPECT_EQ(view.defaults.keys(), before);
    EXPECT_EQ(view.login.current, LoginServiceStatus::notRegistered);
    expectNoWarnings(view.qml);
}

TEST(V5SettingsPresenceCard, WithTheMenuBarOffItsDependantsRest)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("PresenceHost.qml", {{"cardWidth", 1100}}, {1140, 2400})) << view.qml.errors().toStdString();
    auto named = [&](const char16_t* name) { return view.named(QString::fromUtf16(name)); };
    // The corner is clear of the switch, so this exercises the tile's own tap.
    auto corner = [&](const char16_t* name) {
        QQuickItem* target = named(name);
        view.click(target, {target->width() - 4, 4});
    };
    corner(u"surface_menubar");
    EXPECT_EQ(view.defaults.boolValue("orvanel.menuBarIcon"), false);

    EXPECT_DOUBLE_EQ(named(u"surface_rangement")->opacity(), 0.5);
    EXPECT_TRUE(shown(named(u"surface_rangement"), u"Suit la zone de notification, coupée"_s));
    // The resting tile is tried three ways: its corner, its switch and the accessibility press.
    // The last could get past a block placed on the pointer alone.
    corner(u"surface_rangement");
    QQuickItem* toggle = item(named(u"surface_rangement"), u"switch"_s);
    view.click(toggle, {toggle->width() / 2, toggle->height() / 2});
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(named(u"surface_rangement"));
    ASSERT_TRUE(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // doAction does not go through click(), so the window is settled by hand before the absence of
    // a write is checked.
    view.settle();
    EXPECT_FALSE(view.defaults.contains("orvanel.rangement.actif"));

    QQuickItem* residents = named(u"residentsRow");
    EXPECT_FALSE(residents->isEnabled());
    EXPECT_DOUBLE_EQ(residents->opacity(), 0.5);
    // The same gesture is used before and after the menu bar returns; its success the second time
    // shows that the first was refused and did not simply miss the box.
    auto tick = [&] {
        QQuickItem* box = named(u"resident_temperature");
        view.click(box, {5, box->height() / 2});
    };
    tick();
    EXPECT_FALSE(view.defaults.contains("orvanel.barre.resident.temperature"));

    corner(u"surface_menubar");  // still usable
    EXPECT_EQ(view.defaults.boolValue("orvanel.menuBarIcon"), true);
    tick();
    EXPECT_EQ(view.defaults.boolValue("orvanel.barre.resident.temperature"), true);
    // The two keys are the menu bar's and the temperature's: none of the refused gestures left
    // anything behind or was applied late.
    EXPECT_EQ(view.defaults.keys().size(), 2u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named(u"residentsRow"))->text(QAccessible::Name),
              u"Mesures affichées en permanence dans la zone de notification"_s);
    expectNoWarnings(view.qml);
}

// The line is tied to the last attempt: a refused click shows it, and an accepted one removes it
// without any other action.
TEST(V5SettingsPresenceCard, TheLoginRowsRefusalLineGoesAtTheNextSuccess)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("PresenceHost.qml", {{"cardWidth", 1100}}, {1140, 2400})) << view.qml.errors().toStdString();
    auto row = [&] { return view.named(u"behaviour_login"_s); };
    view.login.refusal = u"systemctl a échoué"_s;
    view.click(row(), {row()->width() - 4, 4});
    QQuickItem* line = view.named(u"loginFailure"_s);
    EXPECT_TRUE(line->isVisible());
    // The refused change leaves the login item unregistered, so the switch must show off again and
    // not the state that was asked for.
    EXPECT_FALSE(item(row(), u"switch"_s)->property("isOn").toBool());
    // With the refusal lifted, the identical click registers the item. The line is still the same
    // item, now hidden, while the row is looked up afresh.
    view.login.refusal.reset();
    view.click(row(), {row()->width() - 4, 4});
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(item(row(), u"switch"_s)->property("isOn").toBool());
    expectNoWarnings(view.qml);
}

}  // namespace
