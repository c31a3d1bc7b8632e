#pragma once
// The posture checks: six questions on how this machine protects itself, each answered from what the system itself
// states and judged into one HygieneCheck with its French texts.
//
//   fileVault        the root file system sits on a dm-crypt (LUKS) device
//   sip              the firmware booted with Secure Boot on
//   gatekeeper       AppArmor or SELinux enforces its rules
//   firewall         an inbound packet filter starts with the machine: ufw, firewalld or nftables.service
//   firewallStealth  unsolicited traffic is dropped without an answer: ufw's or firewalld's DROP, or pings ignored
//   automaticLogin   a display manager (GDM, LightDM, SDDM) logs a user in by itself
//
// A question no source can answer is "unknown", never a guess; automatic login is never unknown: a display manager
// whose settings cannot be read logs nobody in. Reading blocks on files and the system bus (worker threads only);
// judging is pure.

#include "Proc/SystemRoots.h"
#include "Protections/ProtectionFiles.h"
#include "Protections/ProtectionServices.h"
#include "Security/HygieneCheck.h"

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
    std::optional<bool> echoIgnored;                         // the kernel answers no ping
    std::optional<std::string> autoLoginUser;

    friend bool operator==(const Readings&, const Readings&) = default;
};

Readings read(const SystemRoots& roots, const ProtectionServices& services);

// The six checks in HygieneCheck::allIDs order. Pure.
std::vector<HygieneCheck> judge(const Readings& readings);

// Reads this machine and judges it.
std::vector<HygieneCheck> audit();

}  // namespace HygieneAuditor
