#pragma once
// A throw-away machine for the startup scans: a home with the user's own unit folder, the machine's user units and
// the machine's units in their usual folders and a /sys/module, all under one temporary root. The places point
// there; the managers are the test's to give (none: the folders are read as they are).

#include "Startup/StartupItemsScanner.h"
#include "TempHome.h"

#include <QString>

#include <filesystem>
#include <string>

class StartupFixtureRoot {
public:
    // The folders the places read, relative to the root.
    static inline const std::string kOwnUnits = "home/.config/systemd/user";
    static inline const std::string kMachineUserConfig = "etc/systemd/user";
    static inline const std::string kMachineUserUnits = "usr/lib/systemd/user";
    static inline const std::string kMachineConfig = "etc/systemd/system";
    static inline const std::string kMachineUnits = "usr/lib/systemd/system";

    StartupItemsScanner::Places places(std::shared_ptr<SystemdManager> userManager = {},
                                       std::shared_ptr<SystemdManager> machineManager = {}) const
    {
        const auto at = [this](const std::string& relative) { return m_temp.root() / relative; };
        return {.home = path("home"),
                .userUnits = {.searchPath = {{at(kOwnUnits), UnitFolder::Role::config},
                                             {at(kMachineUserConfig), UnitFolder::Role::config},
                                             {at(kMachineUserUnits), UnitFolder::Role::vendor}},
                              .specifiers = {.home = path("home"),
                                             .userName = QStringLiteral("ana"),
                                             .uid = QStringLiteral("1000")}},
                .ownUnitFolders = {at(kOwnUnits)},
                .userManager = std::move(userManager),
                .machineUnits = UnitScope::forMachine(m_temp.root()),
                .machineManager = std::move(machineManager),
                .sysModule = at("sys/module")};
    }

    // Full path of `relative` under the root, as text.
    QString path(const std::string& relative) const
    {
        return QString::fromStdString((m_temp.root() / relative).string());
    }
    QString write(const std::string& relative, const std::string& contents) const
    {
        return QString::fromStdString(m_temp.write(relative, contents).string());
    }
    QString makeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_temp.root() / relative);
        return path(relative);
    }
    // A link at `relative` to `target` (a path of the root, or /dev/null as it is).
    QString link(const std::string& relative, const QString& target) const
    {
        const std::filesystem::path at = m_temp.root() / relative;
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_symlink(target.toStdString(), at);
        return path(relative);
    }
    // Enables the unit at `unitFile` by a link in `folder`'s `target`.wants.
    void enable(const std::string& folder, const QString& unitFile, const std::string& target = "default.target") const
    {
        link(folder + "/" + target + ".wants/" + unitFile.section(u'/', -1).toStdString(), unitFile);
    }

    // Unit text with a description, a command line and an [Install] section.
    static std::string unit(const std::string& description, const std::string& execStart,
                            const std::string& install = "WantedBy=default.target")
    {
        std::string text = "[Unit]\n";
        if (!description.empty()) text += "Description=" + description + "\n";
        text += "\n[Service]\nExecStart=" + execStart + "\n";
        if (!install.empty()) text += "\n[Install]\n" + install + "\n";
        return text;
    }

private:
    TempHome m_temp;
};
