#pragma once
// One systemd unit read as its manager reads it: the main file, then its drop-ins. What the startup pages need of
// it: the description, the program of the first ExecStart, and whether [Install] says how to enable it. A line
// that is not UTF-8 is ignored, as the manager ignores it. Keeps no state; any thread; reads the disk.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

// What the specifiers of a unit's command line stand for in its manager (%h, %u, %U, %E, %t, %S, %C, %L).
struct UnitSpecifiers {
    QString home;
    QString userName;
    QString uid;
    QString configHome;  // %E: /etc for the machine, XDG_CONFIG_HOME for a user
    QString runtimeDir;  // %t
    QString stateDir;    // %S
    QString cacheDir;    // %C
    QString logsDir;     // %L
    friend bool operator==(const UnitSpecifiers&, const UnitSpecifiers&) = default;
};

struct UnitProgram {
    enum class Presence {
        present,
        missing,  // nothing at that path, or a bare name found in none of the manager's program folders
        unknown,  // a specifier that cannot be told, or a folder on the way that cannot be searched
    };
    QString path;
    Presence presence = Presence::unknown;
    friend bool operator==(const UnitProgram&, const UnitProgram&) = default;
};

struct UnitFileFacts {
    enum class Reading {
        read,
        dangling,    // the name is a link to nothing
        unreadable,  // there, but it cannot be read
    };
    Reading reading = Reading::unreadable;
    bool cleanUtf8 = true;  // no line had to be ignored for not being UTF-8
    std::optional<QString> description;
    std::optional<UnitProgram> program;  // absent: no ExecStart, or one made of prefixes only
    bool installable = false;            // [Install] names WantedBy, RequiredBy, UpheldBy or Alias
    bool restarts = false;               // [Service] Restart= says when, other than "no"
    bool busActivated = false;           // Type=dbus or BusName=: a call on the bus starts it
    friend bool operator==(const UnitFileFacts&, const UnitFileFacts&) = default;
};

namespace SystemdUnitFile {

// The assignments that matter here, read from unit text over `base`: a drop-in applies on top of what came before.
struct Assignments {
    std::optional<QString> description;
    std::vector<QString> execStart;  // in order; an empty assignment cleared the ones before it
    // Whether each [Install] list holds something; an empty assignment empties it.
    bool wantedBy = false;
    bool requiredBy = false;
    bool upheldBy = false;
    bool alias = false;
    bool installable = false;        // one of the four does
    std::optional<QString> restart;  // [Service] Restart=; an empty assignment resets it
    std::optional<QString> type;     // [Service] Type=
    std::optional<QString> busName;  // [Service] BusName=
    bool cleanUtf8 = true;
    friend bool operator==(const Assignments&, const Assignments&) = default;
};
Assignments parse(const QByteArray& text, Assignments base = {});

// The program word of an ExecStart value: the prefixes '@', '-', ':', '+' and '!' dropped, then the first word
// (double or single quotes honoured). Nothing when only prefixes or blanks remain.
std::optional<QString> programWord(const QString& execStart);

// `word` with its specifiers replaced for the unit named `unitName`; nothing when one cannot be told.
std::optional<QString> expandSpecifiers(const QString& word, const QString& unitName, const UnitSpecifiers& values);

// Where a bare program name is looked for.
const std::vector<std::filesystem::path>& programFolders();

// The unit's facts from its main file `file` and its drop-ins (already in the order they apply).
UnitFileFacts read(const std::filesystem::path& file, const std::vector<std::filesystem::path>& dropIns,
                   const QString& unitName, const UnitSpecifiers& values);

}  // namespace SystemdUnitFile
