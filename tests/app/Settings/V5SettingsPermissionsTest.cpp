#include "Settings/Views/V5SettingsPermissions.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Standing = V5SettingsPermission::Standing;
using Action = V5SettingsPermissions::Action;

namespace {

V5SettingsPermission disk(Standing s)
{
    return {u"disk"_s, u"Accès complet au disque"_s, u"Mesurer le stockage et lire les dossiers protégés"_s, s};
}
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
    for (const Case& c : {
             Case{{disk(Standing::granted), notifications(Standing::granted)},
                  u"2 accès accordés"_s,
                  u"Disque et notifications"_s},
             Case{{disk(Standing::notRequested), notifications(Standing::granted)},
                  u"1 accès sur 2"_s,
                  u"Accès complet au disque requis"_s},
             Case{{disk(Standing::granted), notifications(Standing::denied)},
                  u"1 accès sur 2"_s,
                  u"Notifications requis"_s},
             Case{{disk(Standing::notRequested), notifications(Standing::notRequested)},
                  u"0 accès sur 2"_s,
                  u"Accès complet au disque · Notifications requis"_s},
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
    const V5SettingsPermission other{u"camera"_s, u"Caméra"_s, u"Voir"_s, Standing::notRequested};
    for (const Case& c : {
             Case{disk(Standing::granted), u"Mesurer le stockage et lire les dossiers protégés"_s, Action::none, {}},
             Case{disk(Standing::notRequested), u"Mesurer le stockage et lire les dossiers protégés"_s,
                  Action::openSettings, u"fullDiskAccess"_s},
             Case{notifications(Standing::notRequested),
                  u"Recevoir les alertes et le briefing choisis"_s,
                  Action::requestAuthorization,
                  {}},
             Case{notifications(Standing::denied), u"Refusé — cela se rouvre depuis les Paramètres"_s,
                  Action::openSettings, u"notifications"_s},
             Case{notifications(Standing::granted), u"Recevoir les alertes et le briefing choisis"_s, Action::none, {}},
             Case{other, u"Voir"_s, Action::openSettings, u"fullDiskAccess"_s},
         }) {
        SCOPED_TRACE(c.row.id.toStdString());
        EXPECT_EQ(V5SettingsPermissions::rowDetail(c.row), c.detail);
        EXPECT_EQ(V5SettingsPermissions::action(c.row), c.action);
        if (c.action == Action::openSettings) { EXPECT_EQ(V5SettingsPermissions::pane(c.row.id), c.pane); }
    }
}

}  // namespace
