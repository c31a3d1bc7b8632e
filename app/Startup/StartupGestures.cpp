#include "StartupGestures.h"

#include "Commands/ProcessCommandRunner.h"
#include "OrvanelLog.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupLoginItems.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Where a machine-wide unit that may be removed lies: the administrator's own folders, never a package's.
constexpr char16_t kMachineUnits[] = u"/etc/systemd/system/";
constexpr char16_t kMachineUserUnits[] = u"/etc/systemd/user/";
}  // namespace

namespace StartupScanner {

namespace {

void log(const char* prefix, const QString& what) { OrvanelLog::console(prefix + what.toStdString()); }

bool labelPasses(const StartupEntry& entry) { return entry.label && isSafeLabel(*entry.label); }

QString kindArgument(const StartupEntry& entry)
{
    return entry.kind == StartupEntry::Kind::daemon ? QStringLiteral("daemon") : QStringLiteral("agent");
}

QString helperBesideThisProgram()
{
    std::error_code error;
    const fs::path exe = fs::canonical("/proc/self/exe", error);
    if (error) return {};
    return QString::fromStdString((exe.parent_path() / "orvanel-startup-admin").string());
}

// One pkexec call: the privileged program with `arguments`; true when it reports every required step done.
bool runAdmin(const QStringList& arguments, const AdminRoute& route)
{
    const QString pkexec =
        route.pkexec.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("pkexec")) : route.pkexec;
    if (pkexec.isEmpty()) {
        log("[Orvanel][Startup] admin cut error: ", QStringLiteral("pkexec introuvable"));
        return false;
    }
    const QString helper = route.helper.isEmpty() ? helperBesideThisProgram() : route.helper;
    std::vector<std::string> argv{pkexec.toStdString(), helper.toStdString()};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    CommandRunner& runner = route.runner ? *route.runner : systemCommandRunner();
    const CommandResult result = runner.run(argv, route.timeout);
    if (result.exitStatus == 0 && !result.timedOut) return true;
    log("[Orvanel][Startup] admin cut error: ",
        QStringLiteral("{statut: %1, message: \"%2\"}")
            .arg(result.timedOut ? QStringLiteral("délai dépassé") : QString::number(result.exitStatus),
                 QString::fromUtf8(result.err + result.out).trimmed()));
    return false;
}

}  // namespace

bool isSafeAppleScriptArg(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : {QChar(u'"'), QChar(u'\\'), QChar(u'\n'), QChar(u'\r')})
        if (text.contains(c)) return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (graphemes.toNextBoundary() != -1)
        if (++count > 1024) return false;
    return true;
}

bool isSafeLabel(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([A-Za-z0-9:_.@\\-]+\.(service|timer|socket|path))")));
    // A name that begins with '-' would reach systemctl as an option.
    return text.size() <= 256 && !text.startsWith(u'-') && pattern.match(text).hasMatch();
}

bool isRemovablePlistPath(const QString& path)
{
    if (path.contains(QStringLiteral("..")) || path.contains(QStringLiteral("//"))) return false;
    for (const char16_t* folder : {kMachineUnits, kMachineUserUnits}) {
        const QString prefix = QString::fromUtf16(folder);
        if (!path.startsWith(prefix)) continue;
        const QString name = path.sliced(prefix.size());
        return !name.contains(u'/') && isSafeLabel(name);
    }
    return false;
}

bool removeLoginItem(Defaults& defaults, const QString& name, const std::optional<QString>& path,
                     const AutostartEntries& autostart)
{
    if (!isSafeAppleScriptArg(name)) {
        log("[Orvanel][Startup] remove login item refused (nom non sûr): ", name);
        return false;
    }
    if (!autostart.hide(name, path && !path->isEmpty() ? path : std::nullopt)) {
        log("[Orvanel][Startup] remove login item error: ",
            QStringLiteral("{message: \"aucune entrée de démarrage « %1 » modifiable\"}").arg(name));
        return false;
    }
    if (path && !path->isEmpty() && *path != QString::fromUtf16(AutostartEntries::kMissingValue))
        StartupLoginStore::setDisabled(defaults, name, *path);
    return true;
}

bool addLoginItem(Defaults& defaults, const QString& name, const QString& path, const AutostartEntries& autostart)
{
    if (!isSafeAppleScriptArg(path)) {
        log("[Orvanel][Startup] add login item refused (chemin non sûr): ", path);
        return false;
    }
    if (!autostart.show(name, path)) {
        log("[Orvanel][Startup] add login item error: ",
            QStringLiteral("{message: \"entrée de démarrage non écrite pour %1\"}").arg(path));
        return false;
    }
    StartupLoginStore::clear(defaults, name);
    return true;
}

namespace {

bool isUserUnitOfTheMachine(const StartupEntry& entry) { return entry.kind != StartupEntry::Kind::daemon; }

// The steps this session's own manager takes after the machine-wide change; true when there is none to ask or
// it did them.
bool inThisSession(const AdminRoute& route, const QString& label,
                   std::initializer_list<std::function<SystemdManager::Outcome(SystemdManager&)>> steps)
{
    if (!route.userManager) return true;
    for (const auto& step : steps) {
        const SystemdManager::Outcome outcome = step(*route.userManager);
        if (outcome.kind == SystemdManager::Outcome::Kind::noAnswer) return true;  // no manager runs this session
        if (!outcome.done()) {
            log("[Orvanel][Startup] admin cut error: ", label + QStringLiteral(" : ") + outcome.reason);
            return false;
        }
    }
    return true;
}

}  // namespace

bool setRootEnabled(const StartupEntry& entry, bool enabled, const AdminRoute& route)
{
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return false;
    if (!entry.needsAuth || !labelPasses(entry)) return false;
    const QString label = *entry.label;
    if (!runAdmin({enabled ? QStringLiteral("enable") : QStringLiteral("disable"), kindArgument(entry), label}, route))
        return false;
    if (!isUserUnitOfTheMachine(entry)) return true;
    if (enabled)
        return inThisSession(
            route, label,
            {[](SystemdManager& m) { return m.reload(); }, [&](SystemdManager& m) { return m.startUnit(label); }});
    return inThisSession(route, label,
                         {[&](SystemdManager& m) { return m.disableUnitFiles({label}); },
                          [](SystemdManager& m) { return m.reload(); },
                          [&](SystemdManager& m) { return m.stopUnit(label); }});
}

bool removeRootLeftover(const StartupEntry& entry, const AdminRoute& route)
{
    if (!entry.orphan || !entry.needsAuth || !labelPasses(entry)) return false;
    if (!entry.plistPath || !isRemovablePlistPath(*entry.plistPath)) return false;
    if (entry.plistPath->section(u'/', -1) != *entry.label) return false;
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return false;
    if (!runAdmin({QStringLiteral("remove-leftover"), kindArgument(entry), *entry.label, *entry.plistPath}, route))
        return false;
    if (!isUserUnitOfTheMachine(entry)) return true;
    return inThisSession(route, *entry.label, {[](SystemdManager& m) { return m.reload(); }});
}

}  // namespace StartupScanner

namespace StartupAdmin {

namespace {

constexpr std::chrono::milliseconds kStepTimeout{10'000};
// Starting or stopping a unit waits for its job, which a slow service may make long.
constexpr std::chrono::milliseconds kNowTimeout{90'000};

// systemctl with `arguments`; true when it exited with status 0.
bool systemctl(CommandRunner& runner, const QStringList& arguments, std::chrono::milliseconds timeout,
               QStringList& report)
{
    std::vector<std::string> argv{kSystemctl};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const CommandResult result = runner.run(argv, timeout);
    const bool done = result.exitStatus == 0 && !result.timedOut;
    report.append(QStringLiteral("systemctl %1: %2")
                      .arg(arguments.join(u' '),
                           done ? QStringLiteral("ok") : QStringLiteral("échec (%1)").arg(result.exitStatus)));
    return done;
}

// Unlinks the file itself (a link goes, its target stays); a file already gone counts as removed.
bool removeFile(const fs::path& root, const QString& path, QStringList& report)
{
    const fs::path target = root / fs::path(path.toStdString()).relative_path();
    if (::unlink(target.c_str()) == 0 || errno == ENOENT) {
        report.append(QStringLiteral("unlink %1: ok").arg(path));
        return true;
    }
    report.append(QStringLiteral("unlink %1: échec (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

}  // namespace

int run(const QStringList& arguments, const std::optional<QString>& pkexecUid, const fs::path& root,
        CommandRunner& runner, QStringList& report)
{
    using namespace StartupScanner;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!pkexecUid || !digits.match(*pkexecUid).hasMatch()) {
        report.append(QStringLiteral("refusé : PKEXEC_UID absent"));
        return 2;
    }
    if (arguments.size() < 3) {
        report.append(QStringLiteral("refusé : arguments manquants"));
        return 2;
    }
    const QString& verb = arguments[0];
    const QString& kind = arguments[1];
    const QString& unit = arguments[2];
    const bool isLeftover = verb == u"remove-leftover";
    const bool daemon = kind == u"daemon";
    const QString folder = daemon ? QString::fromUtf16(kMachineUnits) : QString::fromUtf16(kMachineUserUnits);
    const bool argumentsPass = (verb == u"enable" || verb == u"disable" || isLeftover) &&
                               (daemon || kind == u"agent") && isSafeLabel(unit) &&
                               arguments.size() == (isLeftover ? 4 : 3) &&
                               (!isLeftover || (isRemovablePlistPath(arguments[3]) && arguments[3] == folder + unit));
    if (!argumentsPass) {
        report.append(QStringLiteral("refusé : argument non sûr"));
        return 2;
    }

    // The machine's manager switches its units now too; user units of the machine are switched for every user,
    // whose own managers start or stop them.
    const QStringList scope = daemon ? QStringList() : QStringList{QStringLiteral("--global")};
    const QStringList now = daemon ? QStringList{QStringLiteral("--now")} : QStringList();
    const std::chrono::milliseconds timeout = daemon ? kNowTimeout : kStepTimeout;
    if (verb == u"enable" || verb == u"disable")
        return systemctl(runner, scope + QStringList{verb} + now + QStringList{unit}, timeout, report) ? 0 : 1;

    // A dead unit may already be stopped, or its links gone: only its file must go.
    systemctl(runner, scope + QStringList{QStringLiteral("disable")} + now + QStringList{unit}, timeout, report);
    bool done = removeFile(root, arguments[3], report);
    if (done && daemon) done = systemctl(runner, {QStringLiteral("daemon-reload")}, kNowTimeout, report);
    return done ? 0 : 1;
}

}  // namespace StartupAdmin
