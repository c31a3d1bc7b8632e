#pragma once
// The posture checks: six questions on how this machine protects itself, each answered from what the system itself
// states and judged into one HygieneCheck with its French texts.
//
//   fileVault        the root file system sits on a dm-crypt (LUKS) device
//   sip              the firmware booted with Secure Boot on
//   gatekeeper       AppArmor or SELinux enforces its rules
//   firewall         an inbound packet filter starts with the machine: ufw, firewalld or nftables.service, or the
//                    kernel's rule sets filter input now
//   firewallStealth  unsolicited traffic is dropped without an answer: ufw's or firewalld's DROP, or pings ignored
//   automaticLogin   a display manager (GDM, LightDM, SDDM) logs a user in by itself
//
// Without a system bus, the units' states come from their folders. A question no source can answer is "unknown",
// never a guess; automatic login is never unknown: a display manager
// whose settings cannot be read logs nobody in. Reading blocks on files and the system bus (worker threads only);
// judging is pure.

#include "Commands/SystemCommandRunner.h"
#include "Proc/SystemRoots.h"
#include "Protections/ProtectionFiles.h"
#include "Protections/ProtectionServices.h"
#include "Security/HygieneCheck.h"
#include "Systemd/SystemdUnitFolders.h"

#include <optional>
#include <string>
#include <vector>

namespace HygieneAuditor {

// Everything the six checks are judged on, one field per source.
struct Readings {
    ProtectionFiles::RootEncryption disk = ProtectionFiles::RootEncryption::unreadable;
    ProtectionFiles::SecureBoot secureBoot = ProtectionFiles::SecureBoot::unreadable;
    ProtectionFiles::AccessControl accessControl;
    ProtectionFiles::Ufw ufw;
    std::optional<ProtectionServices::Firewalld> firewalld;  // nullopt: the system bus did not answer
    std::optional<QString> nftablesState;                    // nftables.service's unit file state; nullopt: unread
    // Without a system bus: firewalld.service's state in the unit folders ("not-found" where none ships it).
    std::optional<QString> firewalldUnitState;
    std::optional<bool> kernelFiltersInput;  // the kernel's rule sets filter what comes in; nullopt: unread
    std::optional<bool> echoIgnored;         // the kernel answers no ping
    std::optional<std::string> autoLoginUser;

    friend bool operator==(const Readings&, const Readings&) = default;
};

// What answers where the system bus does not: the machine's unit folders, and the kernel's rule sets.
struct Fallbacks {
    UnitScope machineUnits = UnitScope::forMachine();
    const SecurityCommandRunning* runner = nullptr;  // lists nftables' rule sets; none: only the legacy tables
};

Readings read(const SystemRoots& roots, const ProtectionServices& services, const Fallbacks& fallbacks = {});

// The six checks in HygieneCheck::allIDs order. Pure.
std::vector<HygieneCheck> judge(const Readings& readings);

// Reads this machine and judges it; `runner` lists the kernel's rule sets where it may.
std::vector<HygieneCheck> audit(const SecurityCommandRunning* runner = nullptr);

}  // namespace HygieneAuditor
