#pragma once
// Programs this session starts at login: the background agent and, when the user asks for it, the application.
// A program registers either as a systemd user unit (where a user manager answers) or as an autostart entry in the
// user's autostart folder. The status values keep the numbers the launch messages print.

#include "Desktop/AutostartEntries.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class CommandRunner;

enum class LoginServiceStatus { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

class LoginService {
public:
    virtual ~LoginService() = default;
    virtual LoginServiceStatus status() const = 0;
    // Each answers nothing on success, else the system's description of the failure.
    virtual std::optional<QString> registerService() = 0;
    virtual std::optional<QString> unregisterService() = 0;
};

// A unit "<name>.service" enabled and started through systemctl --user. Where an install ships the unit for
// `program` in a folder the user manager reads, that unit is enabled as it is, and a copy of an earlier launch in the
// user's unit folder, which would hide it, goes with its links and its agent; everywhere else the unit is written
// into the user's unit folder.
class SystemdUserService final : public LoginService {
public:
    // `searchPath`: the user manager's unit folders, highest priority first (managerSearchPath()).
    SystemdUserService(CommandRunner& runner, QString unitName, std::filesystem::path program,
                       std::filesystem::path unitFolder, std::vector<std::filesystem::path> searchPath = {});

    // Whether a user manager answers this session.
    static bool userManagerAnswers(CommandRunner& runner);
    // $XDG_CONFIG_HOME/systemd/user
    static std::filesystem::path userUnitFolder();
    // The user manager's unit folders for this session (UnitScope::forUser).
    static std::vector<std::filesystem::path> managerSearchPath();
    // The agent's unit: restarted after a failure, but not when another agent already holds the lock (status 2).
    static QByteArray unitText(const std::filesystem::path& program);

    // The unit file the manager takes once the user's own copy is gone: the first "<name>.service" of the search
    // path outside the user's unit folder, when its ExecStart starts `program`; nothing otherwise.
    std::optional<std::filesystem::path> shippedUnit() const;

    LoginServiceStatus status() const override;
    std::optional<QString> registerService() override;
    std::optional<QString> unregisterService() override;

private:
    std::filesystem::path unitFile() const;
    std::optional<QString> enableNow();

    CommandRunner& m_runner;
    QString m_unitName;
    std::filesystem::path m_program;
    std::filesystem::path m_unitFolder;
    std::vector<std::filesystem::path> m_searchPath;
};

// An autostart entry named `name` opening `program`, in the user's autostart folder as "<name>.desktop"; a
// registration rewrites it for the program given and removes earlier copies of it, and may also start the program
// at once.
class AutostartLoginService final : public LoginService {
public:
    AutostartLoginService(QString name, std::filesystem::path program, AutostartEntries entries,
                          std::function<bool(const std::filesystem::path&)> startNow = {});

    // Starts `program` outside this process's life; false when it cannot start.
    static bool startDetached(const std::filesystem::path& program);

    LoginServiceStatus status() const override;
    std::optional<QString> registerService() override;
    std::optional<QString> unregisterService() override;

private:
    QString m_name;
    std::filesystem::path m_program;
    AutostartEntries m_entries;
    std::function<bool(const std::filesystem::path&)> m_startNow;
};
