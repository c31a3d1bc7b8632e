#pragma once
// One startup item of any source (login item, the user's or the machine's launch job, system extension, leftover
// privileged tool), as every startup page reads it. A plain value: nothing here touches the disk.

#include <QString>

#include <optional>

struct StartupEntry {
    enum class Kind { loginItem, userService, systemService, daemon, ext };
    enum class When { login, boot };
    enum class Owner { user, root, system };
    enum class Risk { safe, caution, never };  // how safe it is to cut
    enum class ExtApproval {
        checked,          // enabled and active
        uncheckedByUser,  // switched off in the system settings
    };
    enum class ExtCategory { network, driver, camera, endpointSecurity, other };

    QString id;  // unique within one scan only by source: see the sources' rules
    QString name;
    QString editor;
    Kind kind = Kind::loginItem;
    When when = When::login;
    Owner owner = Owner::user;
    Risk risk = Risk::safe;
    bool readOnly = false;
    bool needsAuth = false;
    bool disabled = false;
    bool orphan = false;  // what it launches is gone
    bool vendorGone = false;
    std::optional<ExtApproval> extApproval;
    std::optional<ExtCategory> extCategory;
    QString what;          // what it does, addressing the user as "vous" (the second-generation pages)
    QString whatFamiliar;  // the same in the familiar "tu" form (the first-generation page)
    std::optional<QString> label;
    std::optional<QString> plistPath;
    std::optional<QString> programPath;
    std::optional<QString> iconPath;  // a picture's path, or an icon theme's name
    std::optional<QString> package;   // the package that installed its definition or program
    bool fromDistribution = false;    // that package is the distribution's own
    // A unit whose manager did not answer (read from its unit folders): no page can switch it from here.
    bool unmanaged = false;
    // The user made it (their own unit or autostart entry, which no package installed): its publisher is the user,
    // "Vous" in `editor`, whatever program it runs.
    bool madeByUser = false;

    friend bool operator==(const StartupEntry&, const StartupEntry&) = default;

    // Starts by itself: not switched off (a unit enabled, an autostart entry not hidden), whether or not its
    // program is still there. What every page counts as "au démarrage"; an item off is listed apart.
    bool starts() const { return !disabled; }

    // The category's raw value: its case name ("endpointSecurity").
    static QString toString(ExtCategory category);
    // The category whose case name is exactly `rawValue` (letter case included), or nothing.
    static std::optional<ExtCategory> extCategoryFromString(const QString& rawValue);
};
