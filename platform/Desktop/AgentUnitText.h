#pragma once
// The agent's systemd user unit, one text for both places it lives: the unit the application writes into the
// user's unit folder, and the unit the install ships in the system's user-unit folder. Restarted after a failure,
// but not when another agent already holds the lock (status 2). Header only: the build's packaging tool writes the
// shipped unit from it.

#include <QByteArray>

#include <string>

inline QByteArray agentUnitText(const std::string& program)
{
    QByteArray text;
    text += "[Unit]\nDescription=Orvanel agent\n\n";
    text += "[Service]\nExecStart=" + QByteArray::fromStdString(program) + "\n";
    text += "Restart=on-failure\nRestartPreventExitStatus=2\nNice=10\n\n";
    text += "[Install]\nWantedBy=default.target\n";
    return text;
}
