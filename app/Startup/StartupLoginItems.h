#pragma once
// Login items: the desktop's autostart entries as startup entries, and the items this program switched off,
// remembered under "orvanel.startup.disabledLoginItems" (name → program) so they can be switched on again. This
// system has no application bundles at login: a listed item's publisher is whoever owns its program, as for the
// systemd units (the distribution, another package's maintainer, a Flatpak's remote), "Fichier personnel" for a
// program of the user's own home that no package installed, else "Éditeur inconnu"; a program inside a bundle that
// names its identifier keeps that bundle's vendor; an entry the user made is the user's, whatever it runs. Entries
// that run this product itself (its agent's entry where no user manager runs, its own start at login) are said as
// this product's, with what cutting them stops; an entry that starts a component the desktop session needs (its
// accessibility bus, sound, keyring, input method...) is rated never to cut, and one cut before can only be put back.

#include "Defaults/Defaults.h"
#include "Desktop/AutostartEntries.h"
#include "Startup/StartupEntry.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupPublishers.h"
#include "Startup/StartupScanner.h"

#include <QString>
#include <QStringList>

#include <filesystem>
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

// Who a login item's program comes from: `signatures` tell who installed it; `home` is the user's folder.
struct LoginItemOwners {
    Signatures signatures;
    QString home;
    // The running system's verdicts and this user's home.
    static LoginItemOwners system();
};

// The publisher of a login item that runs `program` (absent when it has gone).
QString loginItemPublisher(const std::optional<QString>& program, const LoginItemOwners& owners);

// One login entry from a name, a program path, whether it is a remembered (switched-off) item and whether its
// entry starts a piece of the desktop session (AutostartItem::isSessionPiece). A piece of the session, or a
// program that is one of the session's (startsSessionComponent), is never to cut while it starts; cut, it may only
// be put back.
StartupEntry loginEntry(const QString& name, const QString& path, bool disabled,
                        const LoginItemOwners& owners = LoginItemOwners::system(), bool sessionPiece = false);
// The program's file name is one of the session's own programs (PlatformFacts): what is known of a remembered
// item, whose entry no longer lists.
bool startsSessionComponent(const QString& path);

// The user's own unit or autostart entry said as such, with the program it starts and who installed that
// program: "Votre propre service, dans votre dossier personnel : il lance « /usr/bin/xterm » (du paquet « xterm »)."
enum class OwnItem { entry, service };
QString ownItemDetail(OwnItem item, const std::optional<QString>& program, const LoginItemOwners& owners,
                      Address address);

// This product's items, said as its own: "Orvanel — relevé des mesures" for its agent, "Orvanel" for itself; what
// cutting one stops, and, for a copy in another folder (`elsewhere`), that it is that copy's.
QString productName(StartupGuard::ProductProgram program);
QString productWhat(StartupGuard::ProductProgram program, Address address, const std::optional<QString>& elsewhere);

// The listed items first, then the remembered ones whose program still exists; a listed name is forgotten by the
// store, and a remembered one whose program has gone is dropped from it. When an autostart folder exists but
// cannot be read, the console line is written, its path is added to `unreadable` and no item at all is returned
// (a partial listing would make the store forget items it cannot see). An entry the user made is the user's
// (StartupEntry::madeByUser), and says which program it starts; a machine's entry is the system's. Entries that run
// one of this product's programs are this product's: those of the copy in `productFolder` are refused by the guard.
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable,
                                     const std::filesystem::path& productFolder, const LoginItemOwners& owners);
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable,
                                     const std::filesystem::path& productFolder);
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart, QStringList& unreadable);
std::vector<StartupEntry> loginItems(Defaults& defaults, const AutostartEntries& autostart = AutostartEntries());

}  // namespace StartupScanner
