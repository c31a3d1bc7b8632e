#include "SettingsPanes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kScheme = u"x-apple.systempreferences:";
const QString kControlCenter = u"/usr/bin/gnome-control-center"_s;

struct Pane {
    QStringView id;
    QStringView panel;  // the settings program's panel name
};
constexpr std::array<Pane, 6> kPanes{{
    {u"com.apple.preference.battery", u"power"},
    // Automatic login is switched in the users panel; the privacy lists are panels of their own.
    {u"com.apple.Users-Groups-Settings.extension", u"user-accounts"},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_Camera", u"camera"},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_Microphone", u"microphone"},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_LocationServices", u"location"},
    {u"com.apple.BluetoothSettings", u"bluetooth"},
}};

}  // namespace

SettingsPanes::SettingsPanes(QString root, Launcher launch) : m_root(std::move(root)), m_launch(std::move(launch))
{
    if (!m_launch) {
        m_launch = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
}

QString SettingsPanes::batteryAddress() { return kScheme.toString() + u"com.apple.preference.battery"_s; }

std::optional<SettingsPanes::Command> SettingsPanes::commandFor(const QString& address) const
{
    if (!address.startsWith(kScheme)) return std::nullopt;
    const QStringView id = QStringView(address).mid(kScheme.size());
    for (const Pane& pane : kPanes) {
        if (id != pane.id) continue;
        QString root = m_root;
        while (root.endsWith(u'/')) root.chop(1);
        const QString program = root + kControlCenter;
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable()) return std::nullopt;
        return Command{program, {pane.panel.toString()}};
    }
    return std::nullopt;
}

bool SettingsPanes::open(const QString& address) const
{
    const std::optional<Command> command = commandFor(address);
    if (!command) return false;
    return m_launch(command->program, command->arguments);
}
