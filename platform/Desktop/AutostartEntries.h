#pragma once
// The session's login items: the desktop's autostart entries (freedesktop Desktop Application Autostart). The
// user's folder ($XDG_CONFIG_HOME/autostart) comes first and a file there hides a system file of the same name;
// then each $XDG_CONFIG_DIRS folder. Only entries that would start are listed. Items are switched off and on by
// writing the user's own files only (atomically); system files are never touched.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

// A login item as the listing gives it: a name and the program it opens.
struct AutostartItem {
    QString name;     // French Name, else Name; trimmed of spaces and tabs
    QString program;  // TryExec, else the program of Exec, found on PATH when it has no slash; else kMissingValue
    std::filesystem::path file;  // the entry that gave it
    // It starts a piece of the desktop session itself, not an application (AutostartEntries::startsSessionPiece).
    bool isSessionPiece = false;
    // Whose entry it is: the user's own file, with no system entry of the same file name under it (a user file over
    // a system one is the user's setting of the system's entry, not an entry of the user's).
    bool isUsersOwn = false;
    QString icon;  // Icon as written: a theme name or a picture's path; empty without one
    friend bool operator==(const AutostartItem&, const AutostartItem&) = default;
};

struct AutostartListing {
    std::vector<AutostartItem> items;
    // Folders that exist but could not be listed, in the order met: their entries are unknown, not absent.
    std::vector<std::filesystem::path> unreadableFolders;
};

class AutostartEntries {
public:
    // What stands for a program that cannot be found (a dead item).
    static constexpr char16_t kMissingValue[] = u"missing value";

    struct Places {
        std::filesystem::path userFolder;                  // $XDG_CONFIG_HOME/autostart
        std::vector<std::filesystem::path> systemFolders;  // autostart under each $XDG_CONFIG_DIRS folder
        QStringList currentDesktops;                       // $XDG_CURRENT_DESKTOP, split on ':'
        std::vector<std::filesystem::path> searchPath;     // $PATH
        // This session's environment, with the base-directory defaults for unset variables.
        static Places ofThisSession();
    };

    explicit AutostartEntries(Places places = Places::ofThisSession());

    // The entries that would start, user files first, each folder's files by name. Files that are not UTF-8, lack
    // the [Desktop Entry] group, have a blank name or an Exec with an unterminated quote are left out.
    AutostartListing list() const;

    // Switches off the first listed entry named `name` (and opening `program`, when given): its user file gets
    // Hidden=true, or a system entry gets a user copy with Hidden=true. False when none is listed or the write
    // fails.
    bool hide(const QString& name, const std::optional<QString>& program = std::nullopt) const;
    // Switches on the user file named `name` opening `program`: it loses its Hidden key. Without such a file, a new
    // user entry opening `program`. False when the write fails or `program` cannot be written in an entry.
    bool show(const QString& name, const QString& program) const;
    // The one user entry `fileName` (a plain file name ending in ".desktop") named `name` opening `program`, written
    // whatever it held before; every other user file named `name` that opens a program of the same file name as
    // `program` (an earlier copy of this entry for another folder) is removed, so that one entry alone starts. False
    // when a write or a removal fails, or `fileName` or `program` cannot be written.
    bool keepOnly(const QString& fileName, const QString& name, const QString& program) const;

    // Whether the entry of `text` starts a piece of the desktop session rather than an application, from what it
    // starts and how the session starts it: its program's file name is one of the session's programs
    // (PlatformFacts::isSessionProcessName), the session starts it again whenever it ends (X-GNOME-AutoRestart),
    // it starts in one of the session's own phases, before the applications (X-GNOME-Autostart-Phase other than
    // Applications, X-KDE-autostart-phase 0 or 1), or it is made for named desktops alone (OnlyShowIn; a listed
    // entry then names the running one). Never from its name. False for a text that is not an entry.
    static bool startsSessionPiece(const QByteArray& text, const QString& program);

    // A new entry's text: Type, Name, TryExec (the program, so that the entry starts nothing once it is gone) and
    // Exec (the program quoted as the format requires, '%' doubled); nothing for a program holding a control
    // character.
    static std::optional<QByteArray> entryText(const QString& name, const QString& program);
    // The program of an Exec value (its string escapes already undone): the first argument with the format's
    // quoting, "%%" read as '%'; nothing when a quote is left open or there is no argument.
    static std::optional<QString> programOfExec(const QString& exec);

private:
    struct Candidate;
    std::vector<Candidate> candidates(std::vector<std::filesystem::path>* unreadable) const;
    QString resolved(const QString& program) const;

    Places m_places;
};
