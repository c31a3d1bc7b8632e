#include "Desktop/LoginServices.h"

#include "Commands/CommandRunner.h"
#include "FailureText.h"
#include "OrvanelLog.h"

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

SystemdUserService::SystemdUserService(CommandRunner& runner, QString unitName, fs::path program, fs::path unitFolder)
    : m_runner(runner), m_unitName(std::move(unitName)), m_program(std::move(program)),
      m_unitFolder(std::move(unitFolder))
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

QByteArray SystemdUserService::unitText(const fs::path& program)
{
    QByteArray text;
    text += "[Unit]\nDescription=Orvanel agent\n\n";
    text += "[Service]\nExecStart=" + QByteArray::fromStdString(program.string()) + "\n";
    text += "Restart=on-failure\nRestartPreventExitStatus=2\nNice=10\n\n";
    text += "[Install]\nWantedBy=default.target\n";
    return text;
}

fs::path SystemdUserService::unitFile() const { return m_unitFolder / (m_unitName.toStdString() + ".service"); }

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

std::optional<QString> SystemdUserService::registerService()
{
    std::error_code error;
    if (!fs::exists(m_program, error)) return missingProgram(m_program);
    if (!writableInUnit(m_program.string()))
        return QStringLiteral("chemin du programme impossible à écrire dans une unité : ") +
               QString::fromStdString(m_program.string());
    fs::create_directories(m_unitFolder, error);
    QSaveFile file(QString::fromStdString(unitFile().string()));
    if (!file.open(QIODevice::WriteOnly)) return saveFailure(file);
    file.write(unitText(m_program));
    if (!file.commit()) return saveFailure(file);
    const CommandResult reload = m_runner.run({"systemctl", "--user", "daemon-reload"}, kSystemctlTimeout);
    if (reload.exitStatus != 0) return failureOf(reload);
    const CommandResult enable = m_runner.run(
        {"systemctl", "--user", "enable", "--now", m_unitName.toStdString() + ".service"}, kSystemctlTimeout);
    if (enable.exitStatus != 0) return failureOf(enable);
    return std::nullopt;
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
