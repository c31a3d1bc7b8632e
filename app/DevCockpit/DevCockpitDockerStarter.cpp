/*
 * Finds how Docker can be started in this session and starts it that way. way() checks the disk
 * for a desktop entry, then a user unit, then a machine unit, and start() acts on the first one
 * found. Processes, D-Bus and threads are reached through Setup, so other implementations can be
 * passed in.
 */
#include "DevCockpit/DevCockpitDockerStarter.h"

#include "Commands/ProcessCommandRunner.h"
#include "Desktop/DesktopEntry.h"

#include <QProcess>
#include <QThreadPool>

#include <system_error>

namespace {

bool hasUnit(const UnitScope& scope)
{
    for (const UnitFolder& folder : scope.searchPath) {
        const std::filesystem::path file = folder.path / SystemDockerStarter::kUnit;
        // With an error code, a folder that cannot be read counts as having no unit instead of
        // throwing.
        std::error_code error;
        if (!std::filesystem::exists(file, error)) continue;
        // A masked unit cannot start; the first one found hides any further down the path.
        return !SystemdUnitFolders::isMask(file);
    }
    return false;
}

// The entry by its file name in the first folder that has one, as the desktop's menus find it (without walking
// the folders: this is asked at each redraw of the card).
bool hasDesktopEntry(const std::vector<std::filesystem::path>& folders)
{
    const QString id = QString::fromLatin1(SystemDockerStarter::kDesktopEntry);
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / SystemDockerStarter::kDesktopEntry;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        const std::optional<DesktopEntry> entry = DesktopEntry::read(file, id);
        // The first file found decides, even when unreadable or hidden: a hidden entry in an
        // earlier folder masks a visible one further down.
        return entry && !entry->isHidden && entry->type == u"Application";
    }
    return false;
}

}  // namespace

SystemDockerStarter::Setup SystemDockerStarter::Setup::forThisSession()
{
    return {
        .applicationFolders = DesktopEntries::applicationFoldersOfThisSession(),
        .userScope = UnitScope::forUser(),
        .machineScope = UnitScope::forMachine(),
        .launchDetached = [](const QString& program,
                             const QStringList& arguments) { return QProcess::startDetached(program, arguments); },
        .userManager = DBusSystemdManager::user(),
        .runner = &systemCommandRunner(),
        .background = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); },
    };
}

SystemDockerStarter::SystemDockerStarter(Setup setup) : m_setup(std::move(setup)) {}

// Nothing is cached, so each call sees the files as they are now.
SystemDockerStarter::Way SystemDockerStarter::way() const
{
    if (hasDesktopEntry(m_setup.applicationFolders)) return Way::desktopEntry;
    if (hasUnit(m_setup.userScope)) return Way::userUnit;
    if (hasUnit(m_setup.machineScope)) return Way::machineUnit;
    return Way::none;
}

void SystemDockerStarter::start()
{
    // Asks again rather than relying on an earlier answer, since the files may have changed since
    // the card was drawn.
    switch (way()) {
    case Way::none: return;
    case Way::desktopEntry:
        // Drops the last eight characters, the length of ".desktop", to pass the entry's id
        // without its suffix.
        if (m_setup.launchDetached)
            m_setup.launchDetached(m_setup.gtkLaunch, {QString::fromLatin1(kDesktopEntry).chopped(8)});
        return;
    case Way::userUnit:
        // The work captures the manager and not `this`, so it does not need the starter to be
        // alive when it runs.
        if (m_setup.userManager && m_setup.background)
            m_setup.background([manager = m_setup.userManager] { manager->startUnit(QString::fromLatin1(kUnit)); });
        return;
    case Way::machineUnit:
        // pkexec may wait for a password, so the command runs in the background, bounded by
        // kAdminTimeout. The runner is held by plain pointer and must outlive the work.
        if (m_setup.runner && m_setup.background)
            m_setup.background(
                [runner = m_setup.runner,
                 argv = std::vector<std::string>{m_setup.pkexec.toStdString(), m_setup.systemctl.toStdString(), "start",
                                                 kUnit}] { runner->run(argv, kAdminTimeout); });
        return;
    }
}
