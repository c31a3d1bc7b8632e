/*
 * Turns a list of permissions into the words and the button shown for them. Both summaries rest on
 * missing(), so the count and the names come from one filter. For a single row, action() decides
 * whether there is something to open, actionLabel() words it, and pane() followed by address()
 * leads from the row's id to the address.
 */
#include "Settings/Views/V5SettingsPermissions.h"

#include "SystemWords.h"

using namespace Qt::Literals::StringLiterals;
using Standing = V5SettingsPermission::Standing;

namespace V5SettingsPermissions {

QList<V5SettingsPermission> missing(const QList<V5SettingsPermission>& permissions)
{
    QList<V5SettingsPermission> rows;
    for (const V5SettingsPermission& p : permissions)
        if (p.standing != Standing::granted) rows.push_back(p);
    return rows;
}

QString summaryTitle(const QList<V5SettingsPermission>& permissions)
{
    const qsizetype total = permissions.size();
    const qsizetype absent = missing(permissions).size();
    if (absent == 0) return QString::number(total) + u" accès accordés"_s;
    return QString::number(total - absent) + u" accès sur "_s + QString::number(total);
}

QString summaryDetail(const QList<V5SettingsPermission>& permissions)
{
    const QList<V5SettingsPermission> absent = missing(permissions);
    if (absent.isEmpty()) return u"Dossiers et notifications"_s;
    QStringList titles;
    for (const V5SettingsPermission& p : absent) titles.push_back(p.title);
    // With both of the page's rows missing this reads "Lecture des dossiers · Notifications
    // requis".
    return titles.join(u" · "_s) + u" requis"_s;
}

QString rowDetail(const V5SettingsPermission& permission)
{
    // A refusal hides the benefit text, which for notifications would say that the service does
    // not answer.
    if (permission.standing == Standing::denied) return u"Refusé — cela se rouvre depuis "_s + SystemWords::settings();
    return permission.benefit;
}

Action action(const V5SettingsPermission& permission)
{
    if (permission.standing == Standing::granted) return Action::none;
    // Notifications come with the desktop's service, which nothing here can grant: while none answers the row is
    // read again each time the page or the sheet shows. A refusal reopens from the desktop's panel.
    if (permission.id == u"notifications" && permission.standing == Standing::notRequested) return Action::none;
    // Reached by a refused notifications row and by a row of another id that is not granted,
    // refused or not.
    return Action::openSettings;
}

QString pane(const QString& id)
{
    return QString::fromLatin1(id == u"notifications" ? kNotificationsPane : kFullDiskAccessPane);
}

QString address(const QString& pane)
{
    // Expects a result of pane(), not a row id; a value it does not know gets the file access
    // address.
    if (pane == QLatin1String(kNotificationsPane))
        return u"x-apple.systempreferences:com.apple.preference.notifications"_s;
    return u"x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"_s;
}

QString actionLabel(Action action)
{
    switch (action) {
    case Action::openSettings: return u"Ouvrir…"_s;
    case Action::none: break;
    }
    return {};
}

}  // namespace V5SettingsPermissions
