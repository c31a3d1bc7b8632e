#pragma once
// One answered posture question (disk encryption, Secure Boot, AppArmor or SELinux, firewall, stealth mode,
// automatic login): what the user reads, how it is judged and where the setting lives. A plain value.

#include <QString>

#include <array>
#include <optional>

struct HygieneCheck {
    // The six questions, in the order the audit asks them. The raw value (rawValue) is the case name; snapshots
    // store it.
    enum class ID { fileVault, sip, gatekeeper, firewall, firewallStealth, automaticLogin };
    static constexpr std::array<ID, 6> allIDs{ID::fileVault,       ID::sip,           ID::gatekeeper, ID::firewall,
                                              ID::firewallStealth, ID::automaticLogin};
    static QString rawValue(ID id);
    static std::optional<ID> idFromRaw(const QString& raw);  // nothing for any other text

    enum class State { ok, attention, critical, unknown };

    ID id = ID::fileVault;
    QString title;           // French name of the protection
    QString detail;          // French sentence stating the finding, addressing the user as "vous"
    QString detailFamiliar;  // the same in the familiar "tu" form, for the first-generation page
    State state = State::unknown;
    QString settingsHint;                // French path to the setting, or how to turn the protection back on
    std::optional<QString> settingsURL;  // deep link to the settings pane; absent for the system protection

    friend bool operator==(const HygieneCheck&, const HygieneCheck&) = default;
};
