#include "StartupGestures.h"

#include "Commands/ProcessCommandRunner.h"
#include "OrvanelLog.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupHelpers.h"
#include "Startup/StartupLoginItems.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace StartupScanner {

namespace {

constexpr char16_t kHelperFolder[] = u"/Library/PrivilegedHelperTools/";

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
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return !text.isEmpty() && text.size() <= 256 && pattern.match(text).hasMatch();
}

bool isRemovablePlistPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".plist")) && !path.contains(QStringLiteral("..")) &&
           !path.contains(QStringLiteral("//")) &&
           (path.startsWith(QStringLiteral("/Library/LaunchDaemons/")) ||
            path.startsWith(QStringLiteral("/Library/LaunchAgents/")));
}

bool isRemovableHelperPath(const QString& path)
{
    const QString folder = QString::fromUtf16(kHelperFolder);
    if (!path.startsWith(folder)) return false;
    if (path.contains(QStringLiteral("..")) || path.contains(QStringLiteral("//"))) return false;
    const QString name = path.sliced(folder.size());
    return !name.contains(u'/') && isSafeLabel(name);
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

std::optional<QString> removableHelperBinary(const StartupEntry& entry, const StartupItemsScanner::Places& places)
{
    if (!entry.programPath || !isRemovableHelperPath(*entry.programPath)) return std::nullopt;
    StartupItemsScanner::Places machine = places;
    machine.helperTools = QString::fromUtf16(kHelperFolder).chopped(1);
    if (isOrphanHelper(entry.programPath, entry.label, declaredHelpers(places), machine) != true) return std::nullopt;
    return entry.programPath;
}

bool setRootEnabled(const StartupEntry& entry, bool enabled, const AdminRoute& route)
{
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return false;
    if (!entry.needsAuth || !labelPasses(entry)) return false;
    return runAdmin({enabled ? QStringLiteral("enable") : QStringLiteral("disable"), kindArgument(entry), *entry.label,
                     entry.plistPath.value_or(QString())},
                    route);
}

bool removeRootLeftover(const StartupEntry& entry, const AdminRoute& route)
{
    if (!entry.orphan || !entry.needsAuth || !labelPasses(entry)) return false;
    if (!entry.plistPath || !isRemovablePlistPath(*entry.plistPath)) return false;
    if (!StartupGuard::isTogglable(entry.label, entry.risk, entry.programPath)) return false;
    QStringList arguments{QStringLiteral("remove-leftover"), kindArgument(entry), *entry.label, *entry.plistPath};
    if (const auto helper = removableHelperBinary(entry, route.places)) arguments.append(*helper);
    return runAdmin(arguments, route);
}

}  // namespace StartupScanner

namespace StartupAdmin {

namespace {

constexpr std::chrono::milliseconds kStepTimeout{10'000};

// launchctl with `arguments`; true when it exited with status 0.
bool launchctl(CommandRunner& runner, const QStringList& arguments, QStringList& report)
{
    std::vector<std::string> argv{kLaunchctl};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const CommandResult result = runner.run(argv, kStepTimeout);
    const bool done = result.exitStatus == 0 && !result.timedOut;
    report.append(QStringLiteral("launchctl %1: %2")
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
    if (arguments.size() < 4) {
        report.append(QStringLiteral("refusé : arguments manquants"));
        return 2;
    }
    const QString& verb = arguments[0];
    const QString& kind = arguments[1];
    const QString& label = arguments[2];
    const QString& plist = arguments[3];
    const bool isLeftover = verb == u"remove-leftover";
    const bool argumentsPass =
        (verb == u"enable" || verb == u"disable" || isLeftover) && (kind == u"daemon" || kind == u"agent") &&
        isSafeLabel(label) && (plist.isEmpty() ? !isLeftover : isRemovablePlistPath(plist)) &&
        arguments.size() <= (isLeftover ? 5 : 4) && (arguments.size() < 5 || isRemovableHelperPath(arguments[4]));
    if (!argumentsPass) {
        report.append(QStringLiteral("refusé : argument non sûr"));
        return 2;
    }
    const QString domain = kind == u"daemon" ? QStringLiteral("system") : QStringLiteral("gui/") + *pkexecUid;
    const QString target = domain + u'/' + label;

    bool done = true;
    if (verb == u"enable") {
        done = launchctl(runner, {QStringLiteral("enable"), target}, report);
        if (done && !plist.isEmpty()) launchctl(runner, {QStringLiteral("bootstrap"), domain, plist}, report);
    } else if (verb == u"disable") {
        done = launchctl(runner, {QStringLiteral("disable"), target}, report);
        if (done) launchctl(runner, {QStringLiteral("bootout"), target}, report);
    } else {
        launchctl(runner, {QStringLiteral("bootout"), target}, report);  // may already be stopped
        done = removeFile(root, plist, report);
        if (arguments.size() == 5) done = removeFile(root, arguments[4], report) && done;
    }
    return done ? 0 : 1;
}

}  // namespace StartupAdmin
