#pragma once
// The desktop's software centre, where a packaged application's update is applied: GNOME Software, else KDE
// Discover, looked up at their paths under the root and started detached with an argv on one application's page,
// never through a shell. Without either, nothing is started and no gesture is offered. Main thread only.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SoftwareCentre {
public:
    // Starts `program` with `arguments` detached; true when it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    // `root`: prefixed to every looked-up path ("" on a running system, a fixture tree in tests).
    explicit SoftwareCentre(QString root = {}, Launcher launch = {});

    struct Command {
        QString program;
        QStringList arguments;
        friend bool operator==(const Command&, const Command&) = default;
    };
    bool isInstalled() const;
    // What open() would start for the desktop entry `desktopID` ("org.gnome.TextEditor.desktop"); absent without a
    // software centre or for an id that is not a plain desktop-file id.
    std::optional<Command> commandFor(const QString& desktopID) const;
    bool open(const QString& desktopID) const;

private:
    std::optional<QString> program(const QString& path) const;

    QString m_root;
    Launcher m_launch;
};
