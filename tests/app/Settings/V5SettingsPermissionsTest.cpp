/*
 * Checks the permission rows at two levels: first the static rules that turn rows into a summary,
 * a detail and an action, then a whole V5SettingsContent page. On the page, the notification
 * status goes from the center through AlertNotifier into the rows, and refreshAuthorization has to
 * run for a new status to be read. Requests to open a pane leave through SettingsPanes, whose
 * opener is replaced by one that records them. One test uses the Freedesktop center on a private
 * session bus instead, so its answers arrive only while the event loop runs.
 */
#include "Settings/Views/V5SettingsPermissions.h"

#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "Desktop/SettingsPanes.h"
#include "Notifications/FreedesktopNotificationCenter.h"
#include "PrivateNotificationBus.h"
#include "RecordingNotificationCenter.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsContent.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Standing = V5SettingsPermission::Standing;
using Action = V5SettingsPermissions::Action;

namespace {

// The texts are fixed so that only the standing varies between cases. The last text is also what
// rowDetail must give back for this row, granted or not.
V5SettingsPermission disk(Standing s)
{
    return {u"disk"_s, u"Lecture des dossiers"_s, u"Aucune autorisation sur ce système"_s, s};
}
// The id matters as much as the standing: a notRequested row with this id offers no action, while
// the disk row in the same standing opens the settings.
V5SettingsPermission notifications(Standing s)
{
    return {u"notifications"_s, u"Notifications"_s, u"Recevoir les alertes et le briefing choisis"_s, s};
}

TEST(V5SettingsPermissions, SummaryRowFromEachCase)
{
    struct Case {
        QList<V5SettingsPermission> rows;
        QString title;
        QString detail;
    };
    // The title counts granted rows over all rows, and both notRequested and denied count as
    // missing: granted plus denied gives "1 accès sur 2". The detail then names the missing rows
    // by their titles, in row order and joined by a middle dot, before "requis". With nothing
    // missing both texts change form.
    for (const Case& c : {
             Case{{disk(Standing::granted), notifications(Standing::granted)},
                  u"2 accès accordés"_s,
                  u"Dossiers et notifications"_s},
             Case{{disk(Standing::notRequested), notifications(Standing::granted)},
                  u"1 accès sur 2"_s,
                  u"Lecture des dossiers requis"_s},
             Case{{disk(Standing::granted), notifications(Standing::denied)},
                  u"1 accès sur 2"_s,
                  u"Notifications requis"_s},
             Case{{disk(Standing::notRequested), notifications(Standing::notRequested)},
                  u"0 accès sur 2"_s,
                  u"Lecture des dossiers · Notifications requis"_s},
         }) {
        EXPECT_EQ(V5SettingsPermissions::summaryTitle(c.rows), c.title);
        EXPECT_EQ(V5SettingsPermissions::summaryDetail(c.rows), c.detail);
    }
}

TEST(V5SettingsPermissions, EachRowsTextAndAction)
{
    struct Case {
        V5SettingsPermission row;
        QString detail;
        Action action;
        QString pane;  // when it opens one
    };
    // An id the rules have no case for. It is treated like the disk row: its own detail is shown,
    // and a missing standing opens the fullDiskAccess pane.
    const V5SettingsPermission other{u"camera"_s, u"Caméra"_s, u"Voir"_s, Standing::notRequested};
    for (const Case& c : {
             Case{disk(Standing::granted), u"Aucune autorisation sur ce système"_s, Action::none, {}},
             Case{disk(Standing::notRequested), u"Aucune autorisation sur ce système"_s, Action::openSettings,
                  u"fullDiskAccess"_s},
             // Nothing grants notifications here but the desktop's service answering: nothing to ask for.
             Case{notifications(Standing::notRequested),
                  u"Recevoir les alertes et le briefing choisis"_s,
                  Action::none,
                  {}},
             Case{notifications(Standing::denied), u"Refusé — cela se rouvre depuis les Paramètres"_s,
                  Action::openSettings, u"notifications"_s},
             Case{notifications(Standing::granted), u"Recevoir les alertes et le briefing choisis"_s, Action::none, {}},
             Case{other, u"Voir"_s, Action::openSettings, u"fullDiskAccess"_s},
         }) {
        SCOPED_TRACE(c.row.id.toStdString());
        EXPECT_EQ(V5SettingsPermissions::rowDetail(c.row), c.detail);
        EXPECT_EQ(V5SettingsPermissions::action(c.row), c.action);
        // The pane is looked up from the id alone, whatever the standing, so a row without an
        // action still has one. The granted disk row would give fullDiskAccess here, not the empty
        // text of its case.
        if (c.action == Action::openSettings) { EXPECT_EQ(V5SettingsPermissions::pane(c.row.id), c.pane); }
    }
}

// The page over a recording notification service and a desktop whose settings program may be installed; the
// opener records what would start.
struct PermissionsPage {
    explicit PermissionsPage(bool fullDiskAccess, NotificationSystemStatus status, bool withSettingsProgram = true)
    {
        // The status must be on the center before the refresh reads it, and both come before the
        // page is built. The tests then read the page at once, without waiting.
        center.status = status;
        notifier.refreshAuthorization();
        // The panes were given the "desk" folder as their root, so the settings program is looked
        // for there and not on the machine running the test. The file can stay empty because the
        // opener records the command and never runs it. Members are built before this body, so the
        // program appears after panes exists and is still found.
        if (withSettingsProgram) {
            const QString program = QString::fromStdString((home.root() / "desk/usr/bin").string());
            QDir().mkpath(program);
            QFile file(program + u"/gnome-control-center"_s);
            file.open(QIODevice::WriteOnly);
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Setup takes pointers to the members of this struct, so the page must not outlive them
        // and the struct must stay where it was built.
        page = std::make_unique<V5SettingsContent>(V5SettingsContent::Setup{
            .settings = &settings,
            .notifier = &notifier,
            .defaults = &defaults,
            .fullDiskAccess = [fullDiskAccess] { return fullDiskAccess; },
            .panes = &panes,
        });
    }
    // Asks the page for its rows at each call, so the result follows the current state. An id that
    // is not there gives an empty map, whose values read as an empty text or false.
    QVariantMap row(const QString& id) const
    {
        for (const QVariant& r : page->permissionRows())
            if (r.toMap().value(u"id"_s) == id) return r.toMap();
        return {};
    }

    // The order of these members counts, since they are built from top to bottom: notifier takes
    // center and defaults, settings takes defaults, and panes reads the root of home. Moving one
    // above what it uses would hand it an object not yet built.
    TempHome home;
    Defaults defaults;
    RecordingNotificationCenter center;
    AlertNotifier notifier{center, defaults};
    SettingsViewModel settings{{.defaults = &defaults}};
    QList<SettingsPanes::Command> started;
    // Returning true tells the panes that the program started, so the page takes the path of a
    // successful opening while the test only gains an entry in started.
    SettingsPanes panes{QString::fromStdString((home.root() / "desk").string()),
                        [this](const QString& program, const QStringList& arguments) {
                            started.append({program, arguments});
                            return true;
                        },
                        u"GNOME"_s};
    // Declared last so that it is destroyed first, while what it points to is still alive. The
    // pointer lets the constructor body set the status and the program before the page is made.
    std::unique_ptr<V5SettingsContent> page;
};

TEST(V5SettingsPermissionsPage, EachCaseOfTheSummaryAndTheRows)
{
    using S = NotificationSystemStatus;
    struct Case {
        const char* name;
        bool disk;
        S status;
        QString title;
        QString detail;
        QString diskAction;  // "" none, "open"
        QString notificationsAction;
        QString notificationsDetail;
    };
    const QString benefit = u"Recevoir les alertes et le briefing choisis"_s;
    // A silent service and a refusal give the same summary but not the same row: only the refusal
    // has a button, and each has its own detail. For notDetermined the page puts its own text
    // where rowDetail alone would give the usual benefit text.
    for (const Case& c : {
             Case{"both granted", true, S::authorized, u"2 accès accordés"_s, u"Dossiers et notifications"_s, u""_s,
                  u""_s, benefit},
             Case{"disk missing", false, S::authorized, u"1 accès sur 2"_s, u"Lecture des dossiers requis"_s, u"open"_s,
                  u""_s, benefit},
             Case{"no service answers", true, S::notDetermined, u"1 accès sur 2"_s, u"Notifications requis"_s, u""_s,
                  u""_s, u"Le service de notifications de ce bureau ne répond pas"_s},
             Case{"denied", true, S::denied, u"1 accès sur 2"_s, u"Notifications requis"_s, u""_s, u"open"_s,
                  u"Refusé — cela se rouvre depuis les Paramètres"_s},
         }) {
        SCOPED_TRACE(c.name);
        const PermissionsPage p(c.disk, c.status);
        EXPECT_EQ(p.page->permissionsTitle(), c.title);
        EXPECT_EQ(p.page->permissionsDetail(), c.detail);
        EXPECT_EQ(p.page->permissionsComplete(), c.disk && c.status == S::authorized);
        const QVariantMap disk = p.row(u"disk"_s);
        const QVariantMap notifications = p.row(u"notifications"_s);
        EXPECT_EQ(disk.value(u"action"_s).toString(), c.diskAction);
        EXPECT_EQ(disk.value(u"granted"_s).toBool(), c.disk);
        EXPECT_EQ(notifications.value(u"action"_s).toString(), c.notificationsAction);
        EXPECT_EQ(notifications.value(u"detail"_s).toString(), c.notificationsDetail);
        // The label goes with the action: a row without a button must not keep a label either.
        const QString label = c.notificationsAction == u"open" ? u"Ouvrir…"_s : QString();
        EXPECT_EQ(notifications.value(u"actionLabel"_s).toString(), label);
    }
}

// The notifications row reads this desktop's notification service: missing while none answers on the session bus,
// granted once one does, as soon as the sheet opens again; nothing is asked of anyone.
TEST(V5SettingsPermissionsPage, TheNotificationsRowClearsOnceTheDesktopsServiceAnswers)
{
    // A bus of its own keeps the result independent of any notification service running in the
    // session of the person who starts the tests.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    TempHome home;
    Defaults defaults;
    FreedesktopNotificationCenter center(bus.connect(u"orvanel"_s));
    AlertNotifier notifier{center, defaults};
    SettingsViewModel settings{{.defaults = &defaults}};
    // Disk access is granted throughout, so the move from one access to two can come only from the
    // notifications row.
    V5SettingsContent page(
        {.settings = &settings, .notifier = &notifier, .defaults = &defaults, .fullDiskAccess = [] { return true; }});
    // Reads the rows again at each call; a map kept from before the service came up would still
    // show the old standing.
    const auto notificationsRow = [&] {
        for (const QVariant& r : page.permissionRows())
            if (r.toMap().value(u"id"_s) == u"notifications"_s) return r.toMap();
        return QVariantMap{};
    };
    bool answered = false;  // the bus's own answer: no service owns the name
    // The callback tells an answer received from a question still pending. Without this wait the
    // checks below could read the state from before the bus replied.
    notifier.refreshAuthorization([&] { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    EXPECT_EQ(page.permissionsTitle(), u"1 accès sur 2"_s);
    EXPECT_EQ(page.permissionsDetail(), u"Notifications requis"_s);
    EXPECT_EQ(notificationsRow().value(u"detail"_s), u"Le service de notifications de ce bureau ne répond pas"_s);
    EXPECT_EQ(notificationsRow().value(u"action"_s).toString(), QString());  // no button that does nothing

    // The service gets a connection under another name, apart from the one the center uses, and
    // registers only after the page has shown it missing.
    QDBusConnection serverBus = bus.connect(u"notification-service"_s);
    RecordingNotificationService service;
    ASSERT_TRUE(registerNotificationService(serverBus, service));
    // Opening the sheet is what asks again; the test makes no refresh of its own here. The reply
    // comes over the bus, hence the wait on the page's own state.
    page.setShowingPermissions(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.permissionsComplete(); }, 5000));
    EXPECT_EQ(page.permissionsTitle(), u"2 accès accordés"_s);
    EXPECT_EQ(page.permissionsDetail(), u"Dossiers et notifications"_s);
    EXPECT_EQ(notificationsRow().value(u"granted"_s), true);
    // Nothing is stored for the history range, so the line shows the 30 days used by default.
    EXPECT_EQ(page.pageContext(), u"historique 30 j"_s);
}

TEST(V5SettingsPermissionsPage, OpenStartsTheNotificationsPanelAndNothingForFullDiskAccess)
{
    {
        // With no disk access and a refusal, both rows are missing and both call for the settings.
        // What differs below is therefore whether a pane exists, not the state of the row.
        PermissionsPage p(false, NotificationSystemStatus::denied);
        p.page->permissionAction(u"notifications"_s);
        ASSERT_EQ(p.started.size(), 1);
        // Only the end of the path is compared, as the temporary home in front of it changes.
        // Finding "desk" in it shows that the program came from the given root.
        EXPECT_TRUE(p.started[0].program.endsWith(u"/desk/usr/bin/gnome-control-center"_s));
        EXPECT_EQ(p.started[0].arguments, QStringList{u"notifications"_s});

        // No desktop has a Full Disk Access pane: the disk row's and any other id's link start nothing.
        p.page->permissionAction(u"disk"_s);
        EXPECT_FALSE(p.page->openSystemSettings(u"camera"_s));
        // The count is for the whole block, so it stays at the one start made by the notifications
        // row.
        EXPECT_EQ(p.started.size(), 1);
        // A granted row has no action.
        p.center.answer(NotificationSystemStatus::authorized);
        // Reads the new status into the page already built. The row goes from denied, with its
        // button, to granted, with none, and the same call now starts nothing.
        p.notifier.refreshAuthorization();
        p.page->permissionAction(u"notifications"_s);
        EXPECT_EQ(p.started.size(), 1);
    }
    // Same refusal as above, but no settings program was put in the desktop's folder: the request
    // finds nothing to start and ends quietly.
    PermissionsPage without(true, NotificationSystemStatus::denied, false);
    without.page->permissionAction(u"notifications"_s);
    EXPECT_TRUE(without.started.isEmpty());
}

}  // namespace
