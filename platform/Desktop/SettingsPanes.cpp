#include "SettingsPanes.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kScheme = u"x-apple.systempreferences:";

struct Pane {
    QStringView id;
    QStringView gnome;  // the panel of gnome-control-center; empty: none
    QStringView kde;    // the module of systemsettings; empty: none
};
// GNOME's panels are built into its settings program; KDE's modules come with the packages that provide them.
// Disk encryption, configuration profiles, extensions and the application permissions (Full Disk Access among them)
// have no panel anywhere.
constexpr std::array<Pane, 9> kPanes{{
    {u"com.apple.preference.battery", u"power", u"kcm_powerdevilprofilesconfig"},
    // Automatic login is switched in the users panel; the privacy lists are panels of their own.
    {u"com.apple.Users-Groups-Settings.extension", u"user-accounts", u"kcm_users"},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_Camera", u"camera", {}},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_Microphone", u"microphone", {}},
    {u"com.apple.settings.PrivacySecurity.extension?Privacy_LocationServices", u"location", {}},
    {u"com.apple.BluetoothSettings", u"bluetooth", u"kcm_bluetooth"},
    {u"com.apple.Network-Settings.extension?Firewall", {}, u"kcm_firewall"},
    {u"com.apple.LoginItems-Settings.extension", {}, u"kcm_autostart"},
    {u"com.apple.preference.notifications", u"notifications", u"kcm_notifications"},
}};

constexpr std::array<QStringView, 1> kGnomePrograms{u"/usr/bin/gnome-control-center"};
constexpr std::array<QStringView, 2> kKdePrograms{u"/usr/bin/systemsettings", u"/usr/bin/systemsettings5"};

QString withoutFinalSlashes(QString root)
{
    while (root.endsWith(u'/')) root.chop(1);
    return root;
}

bool isProgram(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

template <std::size_t N> QString firstProgram(const QString& root, const std::array<QStringView, N>& candidates)
{
    for (const QStringView candidate : candidates)
        if (const QString path = root + candidate.toString(); isProgram(path)) return path;
    return {};
}

// The desktops the session names, in its order ("ubuntu:GNOME", "KDE").
SettingsPanes::Desktop namedDesktop(const QString& list)
{
    for (const QString& name : list.split(u':', Qt::SkipEmptyParts)) {
        if (name.compare(u"GNOME"_s, Qt::CaseInsensitive) == 0) return SettingsPanes::Desktop::gnome;
        if (name.compare(u"KDE"_s, Qt::CaseInsensitive) == 0) return SettingsPanes::Desktop::kde;
    }
    return SettingsPanes::Desktop::none;
}

// A KDE module is a plugin of the settings program, below any architecture's library folder, Qt 5 or 6.
bool kdeModuleInstalled(const QString& root, QStringView module)
{
    const QString file = module.toString() + u".so"_s;
    QStringList libraries{root + u"/usr/lib"_s};
    for (const QString& triplet : QDir(root + u"/usr/lib"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (triplet.contains(u"-linux-"_s)) libraries << root + u"/usr/lib/"_s + triplet;
    for (const QString& library : libraries)
        for (const char* qt : {"qt5", "qt6"})
            for (const char* kind : {"systemsettings", "systemsettings_qwidgets"})
                if (QFileInfo::exists(library + u'/' + QLatin1String(qt) + u"/plugins/plasma/kcms/"_s +
                                      QLatin1String(kind) + u'/' + file))
                    return true;
    return false;
}

}  // namespace

SettingsPanes::SettingsPanes(QString root, Launcher launch, std::optional<QString> currentDesktop)
    : m_root(withoutFinalSlashes(std::move(root))), m_launch(std::move(launch))
{
    if (!m_launch) {
        m_launch = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
    m_session = currentDesktop.value_or(QProcessEnvironment::systemEnvironment().value(u"XDG_CURRENT_DESKTOP"_s));
}

SettingsPanes::Choice SettingsPanes::choose() const
{
    const QString gnome = firstProgram(m_root, kGnomePrograms);
    const QString kde = firstProgram(m_root, kKdePrograms);
    // GNOME's settings program refuses to run in another desktop's session; KDE's runs in any. A session that
    // names no desktop takes the one installed, GNOME's first.
    Desktop desktop = Desktop::none;
    const Desktop named = namedDesktop(m_session);
    if (named == Desktop::gnome)
        desktop = gnome.isEmpty() ? Desktop::none : Desktop::gnome;
    else if (named == Desktop::kde || !m_session.trimmed().isEmpty())
        desktop = kde.isEmpty() ? Desktop::none : Desktop::kde;
    else
        desktop = !gnome.isEmpty() ? Desktop::gnome : !kde.isEmpty() ? Desktop::kde : Desktop::none;
    return {desktop, desktop == Desktop::gnome ? gnome : desktop == Desktop::kde ? kde : QString()};
}

QString SettingsPanes::batteryAddress() { return kScheme.toString() + u"com.apple.preference.battery"_s; }

std::optional<SettingsPanes::Command> SettingsPanes::commandFor(const QString& address) const
{
    const Choice choice = choose();
    if (choice.desktop == Desktop::none || !address.startsWith(kScheme)) return std::nullopt;
    const QStringView id = QStringView(address).mid(kScheme.size());
    for (const Pane& pane : kPanes) {
        if (id != pane.id) continue;
        const QStringView panel = choice.desktop == Desktop::gnome ? pane.gnome : pane.kde;
        if (panel.isEmpty() || !isProgram(choice.program)) return std::nullopt;
        if (choice.desktop == Desktop::kde && !kdeModuleInstalled(m_root, panel)) return std::nullopt;
        return Command{choice.program, {panel.toString()}};
    }
    return std::nullopt;
}

bool SettingsPanes::open(const QString& address) const
{
    const std::optional<Command> command = commandFor(address);
    if (!command) return false;
    return m_launch(command->program, command->arguments);
}
