#pragma once
// "Lancer Docker" on this system: the container engine's desktop application where its desktop entry is
// installed, else the docker.service unit of the user's manager, else the machine's one, which needs
// administrator rights (asked through pkexec with a fixed argv). With none of them installed there is nothing to
// start and the button is not offered. What happens after the start is not reported: the card does not refresh.
// Main thread; the blocking starts run on a worker.

#include "Commands/CommandRunner.h"
#include "Systemd/SystemdManager.h"
#include "Systemd/SystemdUnitFolders.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class DockerStarter {
public:
    virtual ~DockerStarter() = default;
    // Whether there is anything to start; reads a few file names, returns at once.
    virtual bool isAvailable() const = 0;
    // Starts it; returns at once.
    virtual void start() = 0;
};

class SystemDockerStarter final : public DockerStarter {
public:
    static constexpr auto kDesktopEntry = "docker-desktop.desktop";
    static constexpr auto kUnit = "docker.service";
    static constexpr std::chrono::milliseconds kAdminTimeout{180'000};  // a person types a password

    struct Setup {
        std::vector<std::filesystem::path> applicationFolders;  // where desktop entries are looked up
        UnitScope userScope;
        UnitScope machineScope;
        QString gtkLaunch = QStringLiteral("/usr/bin/gtk-launch");
        QString pkexec = QStringLiteral("/usr/bin/pkexec");
        QString systemctl = QStringLiteral("/usr/bin/systemctl");
        // Starts a program detached, with an argv; true when it started.
        std::function<bool(const QString& program, const QStringList& arguments)> launchDetached;
        std::shared_ptr<SystemdManager> userManager;
        CommandRunner* runner = nullptr;
        // Runs a blocking step away from the main thread.
        std::function<void(std::function<void()>)> background;

        // This session's folders, managers, runner and thread pool.
        static Setup forThisSession();
    };

    enum class Way { none, desktopEntry, userUnit, machineUnit };

    explicit SystemDockerStarter(Setup setup);
    Way way() const;
    bool isAvailable() const override { return way() != Way::none; }
    void start() override;

private:
    Setup m_setup;
};
