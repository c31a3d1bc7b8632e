#pragma once
// The single rule that decides whether a startup item may be switched off, switched on or removed at all. Every
// gesture on a startup item asks it first. Only the label and the program path count. Pure; any thread.

#include "Startup/StartupEntry.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace StartupGuard {

// Lower-case words marking remote access, device management, endpoint protection and disk encryption, in order.
const std::vector<QString>& vital();

// This product's own items: labels beginning with "com.orvanel", and its units ("orvanel-agent.service").
bool isThisProductsLabel(const QString& label);
// The folder this product's programs run from (this executable's, links resolved); empty when unknown.
const std::filesystem::path& thisProductsFolder();
// `programPath` runs this product: inside one of its install folders (/opt/orvanel, ~/.local/opt/orvanel), or one
// of the product's programs (ProductPaths::isProductProgram) inside `productFolder` (empty: no such test), after
// resolving links and "..", so another spelling of the same place counts too. Installed, `productFolder` is the
// machine's /usr/bin: its other programs are not this product.
bool runsThisProduct(const QString& programPath, const std::filesystem::path& productFolder);
// Which of this product's programs an item starts, by the file name of its program (any folder: a copy elsewhere
// is still this product's), so that the page can say what cutting it stops. Nothing for any other program.
enum class ProductProgram { agent, application };
std::optional<ProductProgram> productProgramOf(const std::optional<QString>& programPath);

// Units of this system that play the part of the platform maker's items or of the vital ones: the service
// manager's own ("systemd-..."), the OpenSSH server as Debian names it ("ssh.service", "ssh.socket", "ssh@...")
// and disk encryption ("cryptsetup", "cryptdisks").
bool isVitalUnit(const QString& label);

// False for: no or an empty label; risk `never`; the platform maker's or this product's own labels; a program
// inside this product's bundle or inside `productFolder` (the folder this product's programs run from; empty:
// no such test); a label holding any vital word, or a vital unit; a unit of a type the gestures do not switch
// (a target, a mount, an automount, a swap). True otherwise.
bool isTogglable(const std::optional<QString>& label, StartupEntry::Risk risk,
                 const std::optional<QString>& programPath, const std::filesystem::path& productFolder);
// With the folder of the running program as `productFolder`.
bool isTogglable(const std::optional<QString>& label, StartupEntry::Risk risk,
                 const std::optional<QString>& programPath);

}  // namespace StartupGuard
