#pragma once
// Desktop entries (freedesktop Desktop Entry format 1.5): the .desktop files that name an application, its
// icon and whether menus show it. The reader keeps to the [Desktop Entry] group; other groups (actions) are skipped.

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The [Desktop Entry] group of one file, its values as written.
class DesktopEntryFile {
public:
    // nullopt when the text has no [Desktop Entry] group. Comment and blank lines are skipped; a repeated key keeps
    // its first value.
    static std::optional<DesktopEntryFile> parse(std::string_view text);
    // Real entries are a few KiB: a larger file is not read.
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // nullopt when the file cannot be read, is not a regular file (links followed) or is larger than kMaxBytes, or
    // has no [Desktop Entry] group. A FIFO in an entry's place is never waited on.
    static std::optional<DesktopEntryFile> read(const std::filesystem::path& file);

    // A string value with its escapes (\s \n \t \r \\) undone; nullopt when the key is absent.
    std::optional<QString> string(std::string_view key) const;
    // A localised value looked up as the Desktop Entry format says for `locale` ("fr_FR": Key[fr_FR], then Key[fr],
    // then Key); nullopt when none of them is present.
    std::optional<QString> localeString(std::string_view key, std::string_view locale = "fr_FR") const;
    // "true" or "false"; nullopt when the key is absent or holds anything else.
    std::optional<bool> boolean(std::string_view key) const;

private:
    std::unordered_map<std::string, std::string> m_values;  // "Name[fr]" -> raw value
};

// What the rest of the system reads of an application's entry.
struct DesktopEntry {
    QString fileId;              // desktop-file id, e.g. "org.gnome.Terminal.desktop" or "kde-konsole.desktop"
    std::filesystem::path file;  // where it was read
    QString type;                // "Application", "Link", "Directory"
    QString name;                // the French name: Name[fr_FR], Name[fr] or Name; empty when absent
    QString icon;                // Icon as written: a theme icon name or an absolute path; empty when absent
    QString exec;                // Exec as written (field codes kept); empty when absent
    bool isShownInMenus = true;  // NoDisplay is not true
    bool isHidden = false;       // Hidden=true: the user deleted it (in autostart: disabled)
    QString startupWMClass;      // the WM_CLASS its windows carry, as written; empty when absent
    bool inTerminal = false;     // Terminal=true: its program runs in a terminal's window and owns none

    // nullopt when the file cannot be read or has no [Desktop Entry] group.
    static std::optional<DesktopEntry> read(const std::filesystem::path& file, const QString& fileId);
    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The application entries of a session: an index from desktop-file id to file over the applications folders, in
// priority order ($XDG_DATA_HOME/applications first, then each of $XDG_DATA_DIRS). The first folder holding an id
// wins, also when its entry is Hidden (the user's way of deleting a system entry).
class DesktopEntries {
public:
    DesktopEntries() = default;
    // Lists the folders at once (names only; files are read on lookup).
    explicit DesktopEntries(std::vector<std::filesystem::path> applicationFolders);
    // The folders of this session's environment, with the XDG base-directory defaults for unset variables.
    static std::vector<std::filesystem::path> applicationFoldersOfThisSession();
    static DesktopEntries ofThisSession();

    // The application entry of `fileId` ("org.gnome.Terminal.desktop"; the ".desktop" suffix may be left out);
    // nullopt when no folder has it, it is Hidden, unreadable or not of type Application.
    std::optional<DesktopEntry> find(const QString& fileId) const;
    // Every application entry that find() would give, by desktop-file id.
    std::vector<DesktopEntry> all() const;
    // The entry a notification's sender names by its desktop-entry hint or its application name ("Thunderbird",
    // "transmission-gtk"): that file id, else the entry a window of that class and program would have (see
    // findByWindowClass), so an application that gives its program's name is still known by its entry.
    std::optional<DesktopEntry> findForSender(const QString& name) const;
    // The entry of a window of that WM_CLASS (class, then instance) whose owner runs `programName` (a file name;
    // empty when unknown): the first whose StartupWMClass equals a class name; else, for each class name then the
    // program, the first whose file id without ".desktop", then whose own program (Exec's, see below), equals it
    // ignoring case. An entry run in a terminal (Terminal=true) owns no window and matches only by StartupWMClass;
    // an entry handing its program a file or a script ("java -jar tool.jar") stands for that, not for the program.
    // nullopt when none matches.
    std::optional<DesktopEntry> findByWindowClass(const std::vector<QString>& wmClass,
                                                  const QString& programName = {}) const;
    // The same choice among entries already read (all()'s).
    static std::optional<DesktopEntry> ofWindowClass(const std::vector<DesktopEntry>& entries,
                                                     const std::vector<QString>& wmClass, const QString& programName);

    // "kde/konsole.desktop" below an applications folder is "kde-konsole.desktop".
    static QString fileIdOf(const std::filesystem::path& relativeFile);

private:
    std::vector<std::pair<QString, std::filesystem::path>> m_files;  // by file id, first folder's file only
};
