/*
 * Finds GNOME Software or, failing that, Discover under the root and starts it on one
 * application's page. The disk is probed anew at each call, so a program installed or removed
 * meanwhile is noticed. The path and arguments are settled before the launcher is involved.
 */
#include "Desktop/SoftwareCentre.h"

#include "Desktop/ApplicationLauncher.h"

#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kGnomeSoftware = u"/usr/bin/gnome-software";
constexpr QStringView kDiscover = u"/usr/bin/plasma-discover";

}  // namespace

// Final slashes go because the program paths begin with one: "/" becomes "" and "/tmp/tree/" leads
// to "/tmp/tree/usr/bin/gnome-software".
SoftwareCentre::SoftwareCentre(QString root, Launcher launch) : m_root(std::move(root)), m_launch(std::move(launch))
{
    while (m_root.endsWith(u'/')) m_root.chop(1);
    if (!m_launch) {
        m_launch = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
}

std::optional<QString> SoftwareCentre::program(const QString& path) const
{
    const QString full = m_root + path;
    const QFileInfo info(full);
    if (!info.isFile() || !info.isExecutable()) return std::nullopt;
    return full;
}

bool SoftwareCentre::isInstalled() const { return program(kGnomeSoftware.toString()) || program(kDiscover.toString()); }

std::optional<SoftwareCentre::Command> SoftwareCentre::commandFor(const QString& desktopID) const
{
    if (!ApplicationIdentifiers::isDesktopFileId(desktopID)) return std::nullopt;
    // Both know an application by its AppStream id, which a desktop entry's id is for packaged applications.
    if (const auto gnome = program(kGnomeSoftware.toString())) return Command{*gnome, {u"--details="_s + desktopID}};
    // Discover takes the id as an argument of its own; GNOME Software's is joined to its option.
    if (const auto discover = program(kDiscover.toString())) return Command{*discover, {u"--application"_s, desktopID}};
    return std::nullopt;
}

bool SoftwareCentre::open(const QString& desktopID) const
{
    const std::optional<Command> command = commandFor(desktopID);
    // Without a command the launcher is not called; false also covers a launch that failed.
    return command && m_launch(command->program, command->arguments);
}
