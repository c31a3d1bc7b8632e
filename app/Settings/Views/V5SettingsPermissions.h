#pragma once
// The permissions' rules, shared by the summary row of the local data card and the permissions sheet: the counts
// and names of what is missing, each row's text and its one action. Pure.

#include "Settings/Views/V5SettingsPresentation.h"

#include <QList>
#include <QString>

namespace V5SettingsPermissions {

// The rows not granted, in the presentation's order.
QList<V5SettingsPermission> missing(const QList<V5SettingsPermission>& permissions);
// "1 accès sur 2" while something is missing, else "2 accès accordés".
QString summaryTitle(const QList<V5SettingsPermission>& permissions);
// The missing titles joined by " · " then " requis", else "Dossiers et notifications".
QString summaryDetail(const QList<V5SettingsPermission>& permissions);
// A denied row says where it reopens; the others their benefit.
QString rowDetail(const V5SettingsPermission& permission);

enum class Action { none, openSettings };
// Granted, and notifications not answered: none (the desktop's service grants them by answering); anything else:
// the settings pane of its id.
Action action(const V5SettingsPermission& permission);
// The pane a row opens: "notifications" for its own id, the Full Disk Access pane for any other.
QString pane(const QString& id);

inline constexpr const char* kNotificationsPane = "notifications";
inline constexpr const char* kFullDiskAccessPane = "fullDiskAccess";
// The settings address of a pane, as the desktop's settings panes read it.
QString address(const QString& pane);
// "Ouvrir…", or empty for none.
QString actionLabel(Action action);

}  // namespace V5SettingsPermissions
