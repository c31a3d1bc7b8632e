#pragma once
// Opens a pane of the desktop's settings from a settings address ("x-apple.systempreferences:<pane id>"). One table
// gives, for each known pane, the panel of GNOME's settings program and the module of KDE's; the desktop is the
// session's (XDG_CURRENT_DESKTOP; KDE's program serves any other desktop, GNOME's only its own), else, in a
// session that names none, the one whose settings program is installed. A pane opens only where the
// chosen desktop has a panel for it, its settings program is installed under the root and, for a KDE module that
// comes in a package of its own, that module is installed too. Everything else answers "not available": nothing
// is started and callers hide the button. Programs start detached with an argv, never through a shell. Main
// thread only.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SettingsPanes {
public:
    enum class Desktop { none, gnome, kde };

    // Starts `program` with `arguments` detached; true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    // `root`: prefixed to every looked-up path ("" or "/" on a running system, a fixture tree in tests).
    // `launch`: how a program is started (a detached process when not given).
    // `currentDesktop`: the XDG_CURRENT_DESKTOP list; absent: the environment's.
    explicit SettingsPanes(QString root = {}, Launcher launch = {}, std::optional<QString> currentDesktop = {});

    static QString batteryAddress();  // the battery pane's address

    // The desktop whose settings program opens the panes, as installed now: a settings program installed while the
    // application runs is found at the next look.
    Desktop desktop() const { return choose().desktop; }

    // True when a program was started for the address.
    bool open(const QString& address) const;
    // True when `open` would start something: a button for the address is shown only then.
    bool available(const QString& address) const { return commandFor(address).has_value(); }

    struct Command {
        QString program;
        QStringList arguments;
        friend bool operator==(const Command&, const Command&) = default;
    };
    // What `open` would start: absent for an unknown address, a pane this desktop lacks, or a missing program.
    std::optional<Command> commandFor(const QString& address) const;

private:
    struct Choice {
        Desktop desktop = Desktop::none;
        QString program;  // the chosen desktop's settings program, under the root; empty when none
    };
    Choice choose() const;

    QString m_root;
    Launcher m_launch;
    QString m_session;  // the XDG_CURRENT_DESKTOP list
};
