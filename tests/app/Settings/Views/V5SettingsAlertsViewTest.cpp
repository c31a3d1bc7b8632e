// The alerts card and the permissions on the offscreen window, light and dark: the tiles as switches, the
// thresholds' segments, the floor's disclosure, the summary row and the sheet in each standing. Pictures for
// review go to ORVANEL_SHOTS_DIR when set.

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "V5SettingsPageFixture.h"

#include <QAccessible>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace V5ControlTest;
using namespace SettingsViewTest;

namespace {

// The bool parameter is the theme: false runs the light pass, true the dark one. It reaches the
// page as systemDark and also picks the picture's suffix, so the two passes write separate
// pictures.
class V5SettingsAlertsCardView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsAlertsCardView, TheCardAndItsFloorOpened)
{
    // Declared before the fixture, so the motion setting is in place when the page loads and is
    // undone after the view is gone.
    MotionSetting motion(true);
    SettingsPageFixture view;
    QQuickWindow* window = view.open("SettingsHost.qml", {{"systemDark", GetParam()}}, {1280, 900});
    ASSERT_TRUE(window) << view.qml.errors().toStdString();
    QQuickItem* content = window->contentItem();
    // The 85 °C looked for here is an option of the temperature segment, not the selected one: an
    // untouched store selects 90 °C, as the segment test below checks.
    for (const QString& text : {u"ALERTES & BRIEFING"_s, u"Seulement ce qui compte"_s, u"Alertes critiques"_s,
                                u"Résumé du matin"_s, u"Conseils"_s, u"DÉCLENCHEMENT"_s, u"Température"_s,
                                u"Disque libre"_s, u"85 °C"_s, u"15 %"_s, u"Le plancher des 5 %"_s})
        EXPECT_TRUE(visibleText(content, text)) << text.toStdString();
    QQuickItem* tile = view.named(u"channel_critical"_s);
    ASSERT_TRUE(tile);
    EXPECT_DOUBLE_EQ(tile->height(), 158);

    QQuickItem* floor = view.named(u"floorDisclosure"_s);
    ASSERT_TRUE(floor);
    // The closed state is checked first. Without it, a note shown from the start would satisfy the
    // wait after the click.
    EXPECT_FALSE(floor->property("isOpen").toBool());
    EXPECT_FALSE(visibleText(content, V5SettingsLooks::floorNote()));
    QQuickItem* toggleRow = item(floor, u"toggleRow"_s);
    // The click lands 4 px from the row's left edge, so the row itself must react, not just what
    // is drawn in its middle.
    view.click(toggleRow, {4, toggleRow->height() / 2});
    EXPECT_TRUE(floor->property("isOpen").toBool());
    // isOpen flips with the click, but the note may take longer to become visible, hence the wait
    // of up to two seconds. It also means the picture below shows the floor opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleText(content, V5SettingsLooks::floorNote()); }, 2000));
    // The checks above compare the page with floorNote() itself and would pass with any wording;
    // this one pins part of the sentence.
    EXPECT_TRUE(V5SettingsLooks::floorNote().contains(u"Linux commence lui-même à échouer"_s));
    view.picture(std::string("reglages-alertes-") + (GetParam() ? "dark" : "light") + ".png");
    expectNoWarnings(view.qml);
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsAlertsCardView, testing::Bool());

// Everywhere on a tile acts as its switch, whatever the authorization; the tile is one accessible button.
TEST(V5SettingsAlertsCard, ATapAnywhereOnATileActsLikeItsSwitch)
{
    // Denied is chosen on purpose: the preference must still be written by a tap, and the request
    // count checked at the end must stay at zero.
    SettingsPageFixture view(NotificationSystemStatus::denied);
    ASSERT_TRUE(view.open("SettingsHost.qml", {}, {1280, 900})) << view.qml.errors().toStdString();
    // The tiles are drawn again after each write: each place is looked up afresh.
    auto tile = [&] { return view.named(u"channel_advice"_s); };
    // Goes through tile(), so the switch is also found afresh and not kept from a tile that has
    // been replaced.
    auto toggle = [&] { return item(tile(), u"switch"_s); };
    ASSERT_TRUE(tile() && toggle());
    // A place holds functions and not pointers, because an item found before one click may be gone
    // at the next. The point is in the target's own coordinates and is worked out from its size at
    // that moment.
    struct Place {
        const char* name;
        std::function<QQuickItem*()> target;
        std::function<QPointF(QQuickItem*)> at;
    };
    // Flips with each click: background stores true, title false, detail true, switch false. A
    // click handled twice, by the switch and again by the tile around it, would cancel itself out
    // and fail here.
    bool expected = false;
    for (const Place& place : {
             Place{"background", tile, [](QQuickItem* t) { return QPointF(t->width() - 5, 60); }},
             Place{"title", [&] { return textItem(tile(), u"Conseils"_s); },
                   [](QQuickItem* t) { return QPointF(3, t->height() / 2); }},
             Place{"detail", [&] { return textItem(tile(), u"Quand un geste utile est possible, sans urgence"_s); },
                   [](QQuickItem* t) { return QPointF(t->width() / 2, t->height() / 2); }},
             Place{"switch", toggle, [](QQuickItem* t) { return QPointF(t->width() / 2, t->height() / 2); }},
         }) {
        SCOPED_TRACE(place.name);
        QQuickItem* target = place.target();
        ASSERT_TRUE(target);
        view.click(target, place.at(target));
        expected = !expected;
        // The store and the switch are compared separately, so a switch that moves without
        // writing, or a write that is not drawn, both fail.
        EXPECT_EQ(view.defaults.boolValue("orvanel.aiSuggestions"), expected);
        EXPECT_EQ(toggle()->property("isOn").toBool(), expected);
    }
    EXPECT_EQ(view.center.requests, 0);  // denied: nothing is asked

    // The critical tile has not been touched so far, so one press has to take its preference to
    // false. The press goes through the accessibility interface, with no pointer position
    // involved.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(view.named(u"channel_critical"_s));
    ASSERT_TRUE(button && button->actionInterface());
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), u"Alertes critiques"_s);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    view.settle();
    EXPECT_EQ(view.defaults.boolValue("orvanel.criticalAlerts"), false);
    expectNoWarnings(view.qml);
}

TEST(V5SettingsAlertsCard, SegmentsWriteTheirDoubleAndAnOddValueSelectsNothing)
{
    SettingsPageFixture view;
    ASSERT_TRUE(view.open("SettingsHost.qml", {}, {1280, 900})) << view.qml.errors().toStdString();
    // Both segments are looked up once and used again after the writes, unlike the tiles above.
    // The test therefore relies on a write leaving these items in place.
    QQuickItem* temperature = view.named(u"temperatureSegment"_s);
    QQuickItem* disk = view.named(u"diskFreeSegment"_s);
    ASSERT_TRUE(temperature && disk);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(temperature)->text(QAccessible::Name), u"Température critique"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(disk)->text(QAccessible::Name), u"Espace disque faible"_s);
    // Nothing has been stored yet, so 90 °C and 15 % are the defaults as the page shows them.
    EXPECT_EQ(temperature->property("chosenOption").value<QQuickItem*>()->property("text").toString(), u"90 °C"_s);
    EXPECT_EQ(disk->property("chosenOption").value<QQuickItem*>()->property("text").toString(), u"15 %"_s);

    QQuickItem* hot = textItem(temperature, u"85 °C"_s);
    QQuickItem* low = textItem(disk, u"5 %"_s);
    ASSERT_TRUE(hot && low);
    view.click(hot, {hot->width() / 2, hot->height() / 2});
    view.click(low, {low->width() / 2, low->height() / 2});
    EXPECT_EQ(view.defaults.numberValue("orvanel.alertTemperatureC"), 85.0);
    EXPECT_EQ(view.defaults.numberValue("orvanel.alertDiskFreePercent"), 5.0);

    // Written straight to the store, past the segment: 88 matches none of the options. The
    // selection must become null and the indicator must hide, and the last check makes sure that
    // displaying 88 did not round it to a neighbour such as 90.
    view.defaults.setNumber("orvanel.alertTemperatureC", 88);
    view.settle();
    EXPECT_EQ(temperature->property("chosenOption").value<QQuickItem*>(), nullptr);
    EXPECT_FALSE(item(temperature, u"indicator"_s)->isVisible());
    EXPECT_EQ(view.defaults.numberValue("orvanel.alertTemperatureC"), 88.0);
    expectNoWarnings(view.qml);
}

TEST(V5SettingsLooksChannels, EachChannelsIconAndAnUnknownOne)
{
    EXPECT_EQ(V5SettingsLooks::channelIcon(u"critical"_s), static_cast<int>(V5Icon::statusCritical));
    EXPECT_EQ(V5SettingsLooks::channelIcon(u"briefing"_s), static_cast<int>(V5Icon::contentCalendar));
    EXPECT_EQ(V5SettingsLooks::channelIcon(u"advice"_s), static_cast<int>(V5Icon::statusInfo));
    // An unknown channel name falls back to the information icon, the same one advice gets.
    EXPECT_EQ(V5SettingsLooks::channelIcon(u"weekly"_s), static_cast<int>(V5Icon::statusInfo));
}

// The summary row and the sheet for each pair of standings: texts, buttons and what a click does.
class V5SettingsPermissionsView : public testing::TestWithParam<bool> {};

TEST_P(V5SettingsPermissionsView, SummaryAndSheetInEachCase)
{
    MotionSetting motion(true);
    using S = NotificationSystemStatus;
    // The first three fields set up the case and name its picture; the others are what the summary
    // and the sheet must then show.
    struct Case {
        const char* name;
        bool disk;
        S status;
        QString title;
        QString detail;
        QString notificationsButton;  // empty: none
    };
    // The title counts the disk access plus notifications when authorized: disk false with
    // authorized gives 1 of 2, disk false with denied gives 0. notDetermined counts as missing
    // just like denied, but gets no button.
    for (const Case& c : {
             Case{"granted", true, S::authorized, u"2 accès accordés"_s, u"Dossiers et notifications"_s, {}},
             Case{"disk", false, S::authorized, u"1 accès sur 2"_s, u"Lecture des dossiers requis"_s, {}},
             Case{"no service", true, S::notDetermined, u"1 accès sur 2"_s, u"Notifications requis"_s, {}},
             Case{"denied", false, S::denied, u"0 accès sur 2"_s, u"Lecture des dossiers · Notifications requis"_s,
                  u"Ouvrir…"_s},
         }) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps a status changed in one case, as the notDetermined one
        // does below, out of the next.
        SettingsPageFixture view(c.status, c.disk);
        QQuickWindow* window = view.open("PermissionsHost.qml", {{"dark", GetParam()}}, {520, 560});
        ASSERT_TRUE(window) << view.qml.errors().toStdString();
        QQuickItem* summary = view.named(u"summary"_s);
        QQuickItem* sheet = view.named(u"sheet"_s);
        ASSERT_TRUE(summary && sheet);
        EXPECT_TRUE(visibleText(summary, c.title));
        EXPECT_TRUE(visibleText(summary, c.detail));
        // One missing access is enough for locked, so just the first of the four cases expects ok.
        EXPECT_EQ(item(summary, u"summaryStatus"_s)->property("status").toInt(),
                  static_cast<int>(c.disk && c.status == S::authorized ? V5Status::ok : V5Status::locked));
        EXPECT_TRUE(visibleText(sheet, u"Ce que Linux laisse lire à Orvanel"_s));
        EXPECT_TRUE(visibleText(
            sheet, u"Ici, les droits des fichiers et le service de notifications du bureau en décident."_s));

        // Both rows hold an item named action, so each search starts from its own row.
        QQuickItem* diskAction = item(item(sheet, u"permission_disk"_s), u"action"_s);
        QQuickItem* notificationsAction = item(item(sheet, u"permission_notifications"_s), u"action"_s);
        ASSERT_TRUE(diskAction && notificationsAction);
        // The button exists in both standings and is merely hidden when the access is granted,
        // which is why the pointers can be asserted first.
        EXPECT_EQ(diskAction->isVisible(), !c.disk);
        if (!c.disk) { EXPECT_EQ(diskAction->property("text").toString(), u"Ouvrir…"_s); }
        EXPECT_EQ(notificationsAction->isVisible(), !c.notificationsButton.isEmpty());
        if (notificationsAction->isVisible()) {
            EXPECT_EQ(notificationsAction->property("text").toString(), c.notificationsButton);
        }
        // Comparing the two booleans checks both directions: the sentence shows when denied and is
        // absent in the three other cases.
        EXPECT_EQ(visibleText(sheet, u"Refusé — cela se rouvre depuis les Paramètres"_s), c.status == S::denied);
        view.picture(std::string("reglages-acces-") + c.name + (GetParam() ? "-dark" : "-light") + ".png");

        if (c.status == S::notDetermined) {
            EXPECT_TRUE(visibleText(sheet, u"Le service de notifications de ce bureau ne répond pas"_s));
            view.center.status = S::authorized;  // the desktop's service now answers
        }
        // The state object the page itself uses, so its flags show what the clicks did.
        V5SettingsContent* state = view.window->property("pageState").value<V5SettingsContent*>();
        QQuickItem* manage = item(summary, u"manageAccess"_s);
        view.click(manage, {5, 5});
        EXPECT_TRUE(state->showingPermissions());
        if (c.status == S::notDetermined) {
            // Opening the sheet reads the service again: the missing notifications clear.
            view.settle();
            // The disk access was already granted in this case, so the newly authorized
            // notifications bring the count from 1 to 2.
            EXPECT_TRUE(visibleText(summary, u"2 accès accordés"_s));
        }
        QQuickItem* close = item(sheet, u"closePermissions"_s);
        view.click(close, {5, 5});
        EXPECT_FALSE(state->showingPermissions());
        // Checked last, so that warnings raised while the sheet opens and closes count too.
        expectNoWarnings(view.qml);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, V5SettingsPermissionsView, testing::Bool());

}  // namespace
