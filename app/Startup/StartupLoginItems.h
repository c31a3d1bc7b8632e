#pragma once
// Login items: the desktop's autostart entries as startup entries, and the items this program switched off,
// remembered under "orvanel.startup.disabledLoginItems" (name → program) so they can be switched on again. This
// system has no application bundles at login: a listed item's publisher is "App à la connexion" unless its program
// lies inside a bundle that names its identifier.

#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupEntry.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace StartupLoginStore {

inline constexpr char kKey[] = "orvanel.startup.disabledLoginItems";

// The remembered items in the stored dictionary's order; empty when the value is absent or not a dictionary of
// texts.
std::vector<std::pair<QString, QString>> disabled(const Defaults& defaults);
// Remembers `name` with `path`, replacing an older path.
void setDisabled(Defaults& defaults, const QString& name, const QString& path);
// Forgets `name`; writes nothing when it is not remembered.
void clear(Defaults& defaults, const QString& name);

}  // namespace StartupLoginStore

namespace StartupScanner {

// One login entry from a name, a program path and whether it is a remembered (switched-off) item.
StartupEntry loginEntry(const QString& name, const QString& path, bool disabled);

// The listed items first, then the remembered ones whose program still exists; a listed name is forgotten by the
// store, and a remembered one whose program has gone is dropped from it. When an autostart folder exists but
// cannot be read, the console line is written, its path is added to `unreadable` and no item at all is returned
// (a partial listing would make the store forget items it cannot see).
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable);
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart = AutostartEntries());

}  // namespace StartupScanner
