#include "Desktop/LoginServices.h"

#include "Commands/CommandRunner.h"
#include "Desktop/AgentUnitText.h"
#include "FailureText.h"
#include "OrvanelLog.h"
#include "Systemd/SystemdUnitFile.h"
#include "Systemd/SystemdUnitFolders.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kSystemctlTimeout{10'000};

QString trimmedText(const std::string& bytes) { return QString::fromUtf8(bytes).trimmed(); }

// A failed systemctl call in a short French text; what systemctl said goes to the log.
QString failureOf(const CommandResult& result)
{
    const QString said = trimmedText(result.err).isEmpty() ? trimmedText(result.out) : trimmedText(result.err);
    if (!said.isEmpty()) OrvanelLog::app("login").error("systemctl: " + said.toStdString());
    if (result.timedOut) return FailureText::text(FailureText::Kind::timedOut);
    if (result.exitStatus == -1) return QStringLiteral("systemctl n’a pas pu démarrer");
    return QStringLiteral("systemctl a refusé (code %1)").arg(result.exitStatus);
}

QString missingProgram(const fs::path& program)
{
    return FailureText::text(FailureText::Kind::notFound) + QStringLiteral(" : ") +
           QString::fromStdString(program.string());
}

QString saveFailure(const QSaveFile& file)
{
    OrvanelLog::app("login").error(file.fileName().toStdString() + ": " + file.errorString().toStdString());
    return FailureText::of(file.error()) + QStringLiteral(" : ") + file.fileName();
}

// Unit files quote nothing: a path holding white space, a control character or '%' cannot be written safely.
bool writableInUnit(const std::string& path)
{
    for (const unsigned char c : path)
        if (c <= 0x20 || c == 0x7F || c == '%' || c == '\\') return false;
    return !path.empty();
}

}  // namespace

SystemdUserService::SystemdUserService(CommandRunner& runner, QString unitName, fs::path program, fs::path unitFolder,
                                       std::vector<fs::path> searchPath)
    : m_runner(runner), m_unitName(std::move(unitName)), m_program(std::move(program)),
      m_unitFolder(std::move(unitFolder)), m_searchPath(std::move(searchPath))
{}

bool SystemdUserService::userManagerAnswers(CommandRunner& runner)
{
    return runner.run({"systemctl", "--user", "show-environment"}, kSystemctlTimeout).exitStatus == 0;
}

fs::path SystemdUserService::userUnitFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && *configHome == '/') return fs::path(configHome) / "systemd" / "user";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".config" / "systemd" / "user";
}

std::vector<fs::path> SystemdUserService::managerSearchPath()
{
    std::vector<fs::path> folders;
    for (const UnitFolder& folder : UnitScope::forUser().searchPath) folders.push_back(folder.path);
    return folders;
}

QByteArray SystemdUserService::unitText(const fs::path& program) { return agentUnitText(program.string()); }

fs::path SystemdUserService::unitFile() const { return m_unitFolder / (m_unitName.toStdString() + ".service"); }

std::optional<fs::path> SystemdUserService::shippedUnit() const
{
    const std::string name = m_unitName.toStdString() + ".service";
    const fs::path own = m_unitFolder.lexically_normal();
    for (const fs::path& folder : m_searchPath) {
        if (folder.lexically_normal() == own) continue;
        const fs::path file = folder / name;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(file, error))) continue;
        // The first file of that name is the one the manager loads: when another program's, nothing is shipped
        // for this one.
        QFile unit(QString::fromStdString(file.string()));
        constexpr qint64 kUnitCap = 64 * 1024;
        if (!unit.open(QIODevice::ReadOnly) || unit.size() > kUnitCap) return std::nullopt;
        const SystemdUnitFile::Assignments read = SystemdUnitFile::parse(unit.read(kUnitCap));
        if (read.execStart.empty()) return std::nullopt;
        const std::optional<QString> started = SystemdUnitFile::programWord(read.execStart.front());
        if (!started || *started != QString::fromStdString(m_program.string())) return std::nullopt;
        return file;
    }
    return std::nullopt;
}

LoginServiceStatus SystemdUserService::status() const
{
    std::error_code error;
    if (!fs::exists(m_program, error)) return LoginServiceStatus::notFound;
    const CommandResult result =
        m_runner.run({"systemctl", "--user", "is-enabled", m_unitName.toStdString() + ".service"}, kSystemctlTimeout);
    const QString state = trimmedText(result.out);
    if (result.exitStatus == 0 && (state == u"enabled" || state == u"enabled-runtime"))
        return LoginServiceStatus::enabled;
    return LoginServiceStatus::notRegistered;
}

std::optional<QString> SystemdUserService::enableNow()
{
    const CommandResult reload = m_runner.run({"systemctl", "--user", "daemon-reload"}, kSystemctlTimeout);
    if (reload.exitStatus != 0) return failureOf(reload);
    const CommandResult enable = m_runner.run(
        {"systemctl", "--user", "enable", "--now", m_unitName.toStdString() + ".service"}, kSystemctlTimeout);
    if (enable.exitStatus != 0) return failureOf(enable);
    return std::nullopt;
}

std::optional<QString> SystemdUserService::registerService()
{
    std::error_code error;
    if (!fs::exists(m_program, error)) return missingProgram(m_program);
    if (shippedUnit()) {
        const fs::path own = unitFile();
        if (fs::exists(fs::symlink_status(own, error))) {
            // An earlier launch's copy hides the shipped unit: its links and the agent it started go first, or
            // enabling would meet its links.
            const CommandResult disable = m_runner.run(
                {"systemctl", "--user", "disable", "--now", m_unitName.toStdString() + ".service"}, kSystemctlTimeout);
            if (disable.exitStatus != 0) return failureOf(disable);
            if (!fs::remove(own, error) && error) {
                OrvanelLog::app("login").error("remove " + own.string() + ": " + error.message());
                return FailureText::of(error) + QStringLiteral(" : ") + QString::fromStdString(own.string());
            }
        }
        return enableNow();
    }
    if (!writableInUnit(m_program.string()))
        return QStringLiteral("chemin du programme impossible à écrire dans une unité : ") +
               QString::fromStdString(m_program.string());
    fs::create_directories(m_unitFolder, error);
    QSaveFile file(QString::fromStdString(unitFile().string()));
    if (!file.open(QIODevice::WriteOnly)) return saveFailure(file);
    file.write(unitText(m_program));
    if (!file.commit()) return saveFailure(file);
    return enableNow();
}

std::optional<QString> SystemdUserService::unregisterService()
{
    const CommandResult disable = m_runner.run(
        {"systemctl", "--user", "disable", "--now", m_unitName.toStdString() + ".service"}, kSystemctlTimeout);
    if (disable.exitStatus != 0) return failureOf(disable);
    return std::nullopt;
}

AutostartLoginService::AutostartLoginService(QString name, fs::path program, AutostartEntries entries,
                                             std::function<bool(const fs::path&)> startNow)
    : m_name(std::move(name)), m_program(std::move(program)), m_entries(std::move(entries)),
      m_startNow(std::move(startNow))
{}

bool AutostartLoginService::startDetached(const fs::path& program)
{
    return QProcess::startDetached(QString::fromStdString(program.string()), {});
}

LoginServiceStatus AutostartLoginService::status() const
{
    std::error_code error;
    if (!fs::exists(m_program, error)) return LoginServiceStatus::notFound;
    const QString program = QString::fromStdString(m_program.string());
    for (const AutostartItem& item : m_entries.list().items)
        if (item.name == m_name && item.program == program) return LoginServiceStatus::enabled;
    return LoginServiceStatus::notRegistered;
}

std::optional<QString> AutostartLoginService::registerService()
{
    std::error_code error;
    if (!fs::exists(m_program, error)) return missingProgram(m_program);
    // One entry of this name, for this program: a registration from another folder rewrites it, and copies left by
    // earlier registrations go, so that only one program starts at the next login.
    if (!m_entries.keepOnly(m_name + QStringLiteral(".desktop"), m_name, QString::fromStdString(m_program.string())))
        return QStringLiteral("l’entrée de démarrage de session n’a pas pu être écrite");
    if (m_startNow && !m_startNow(m_program))
        return QStringLiteral("le programme n’a pas pu démarrer : ") + QString::fromStdString(m_program.string());
    return std::nullopt;
}

std::optional<QString> AutostartLoginService::unregisterService()
{
    if (status() != LoginServiceStatus::enabled) return std::nullopt;
    if (!m_entries.hide(m_name, QString::fromStdString(m_program.string())))
        return QStringLiteral("l’entrée de démarrage de session n’a pas pu être écrite");
    return std::nullopt;
}
