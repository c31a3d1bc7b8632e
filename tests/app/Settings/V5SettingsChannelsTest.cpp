/*
 * Checks that switching an alert channel stores its key and asks for notification permission only
 * when that can help. The page passes the switch on to the defaults and the notifier, and a
 * recording centre counts the permission requests that come out. An id the page does not know must
 * leave the defaults empty.
 */
#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "RecordingNotificationCenter.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using RecordingCenter = RecordingNotificationCenter;

TEST(V5SettingsChannels, OnWhileNeverAskedStoresAndRequestsOnce)
{
    struct Case {
        NotificationSystemStatus status;
        const char16_t* id;
        bool on;
        const char* key;
        int requests;
    };
    // A request is expected in the first case alone: switched on while the user was never asked.
    // Authorized and denied are already answered, and switching off needs no permission.
    for (const Case& c : {
             Case{NotificationSystemStatus::notDetermined, u"advice", true, "orvanel.aiSuggestions", 1},
             Case{NotificationSystemStatus::authorized, u"advice", true, "orvanel.aiSuggestions", 0},
             Case{NotificationSystemStatus::denied, u"briefing", true, "orvanel.dailySummary", 0},
             Case{NotificationSystemStatus::notDetermined, u"critical", false, "orvanel.criticalAlerts", 0},
         }) {
        // Everything is rebuilt for each case, so neither stored keys nor the request count carry
        // over.
        TempHome home;
        Defaults defaults;
        RecordingCenter center;
        center.status = c.status;
        AlertNotifier notifier(center, defaults);
        // Lets the notifier read the status set just above, before the page relies on it.
        notifier.refreshAuthorization();
        SettingsViewModel settings({.defaults = &defaults});
        V5SettingsContent page(
            {.settings = &settings, .notifier = &notifier, .defaults = &defaults, .fullDiskAccess = [] {
                 return true;
             }});

        EXPECT_TRUE(page.setChannel(QString::fromUtf16(c.id), c.on));
        // The choice is stored even when notifications are denied, so the key records the user's
        // wish and not the permission.
        EXPECT_EQ(defaults.boolValue(c.key), c.on) << c.key;
        EXPECT_EQ(center.requests, c.requests) << c.key;
        // A second switch while the request is out asks nothing more.
        page.setChannel(QString::fromUtf16(c.id), c.on);
        EXPECT_EQ(center.requests, c.requests) << c.key;
    }
}

TEST(V5SettingsChannels, AnUnknownIdStoresNothing)
{
    TempHome home;
    Defaults defaults;
    SettingsViewModel settings({.defaults = &defaults});
    V5SettingsContent page({.settings = &settings, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
    // False tells the caller that the id was not recognised.
    EXPECT_FALSE(page.setChannel(u"weekly"_s, true));
    EXPECT_TRUE(defaults.keys().empty());
}

}  // namespace
