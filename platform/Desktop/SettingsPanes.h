#pragma once
// Opens a pane of the desktop's settings from a settings address ("x-apple.systempreferences:<pane id>"). Only
// panes this desktop has an equivalent for are known; each is opened by starting the desktop's settings program,
// looked up at its path under the root, detached and with an argv, never through a shell. Anything else answers
// "not available" and nothing is started. Main thread only.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SettingsPanes {
public:
    // Starts `program` with `arguments` detached; true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    // `root`: prefixed to every looked-up path ("" or "/" on a running system, a fixture tree in tests).
    // `launch`: how a program is started (a detached process when not given).
    explicit SettingsPanes(QString root = {}, Launcher launch = {});

    static QString batteryAddress();  // the battery pane's address

    // True when a program was started for the address.
    bool open(const QString& address) const;

    struct Command {
        QString program;
        QStringList arguments;
        friend bool operator==(const Command&, const Command&) = default;
    };
    // What `open` would start: absent for an unknown address or when the settings program is missing.
    std::optional<Command> commandFor(const QString& address) const;

private:
    QString m_root;
    Launcher m_launch;
};
