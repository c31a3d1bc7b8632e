#pragma once
// Starting desktop applications with files, through GIO's desktop entries: an application by desktop-file id, the
// default application of a MIME type, and the applications that can open a file. GIO turns an entry's Exec into an
// argv itself (quoting undone, field codes filled) and starts it without a shell; entries that are Hidden, or whose
// TryExec names no program, are never started. Main thread.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct ApplicationChoice {
    QString id;    // desktop-file id, "org.gnome.Evince.desktop"
    QString name;  // the French name of its entry (Name[fr_FR], Name[fr], Name)
    friend bool operator==(const ApplicationChoice&, const ApplicationChoice&) = default;
};

class ApplicationLauncher {
public:
    virtual ~ApplicationLauncher() = default;
    // Starts the application `identifier` names with `paths`: the entry of that desktop-file id, else, for one of
    // the few names other systems give to a calendar or a music player, the default application of the matching
    // MIME type. False, starting nothing, when neither is found, and for anything that is not a plain id (a path,
    // "..", a command line, "").
    virtual bool openWith(const QString& identifier, const QStringList& paths) = 0;
    // The applications that can open `path`, for its content type: GIO's, in its order, then the entries that declare
    // the type where GIO's index does not list them (terminal programs too).
    virtual std::vector<ApplicationChoice> applicationsFor(const QString& path) = 0;
    // Starts the application of desktop-file id `applicationId` with every path.
    virtual bool launch(const QString& applicationId, const QStringList& paths) = 0;
    // The application `openWith` would start for `identifier`; nothing when it would start none. A button that
    // opens an identifier shows only when this names one.
    virtual std::optional<ApplicationChoice> entryFor(const QString& identifier) = 0;
};

namespace ApplicationIdentifiers {
// A desktop-file id as written, with or without its ".desktop": letters, digits, '.', '_' and '-' only, not
// beginning with '.', '-' or ending in a dot.
bool isDesktopFileId(const QString& identifier);
// The default application of a MIME type, as an identifier: "mime:" followed by the type.
inline constexpr char16_t kDefaultCalendarApplication[] = u"mime:text/calendar";
// The MIME type whose default application an identifier stands for: the type of a "mime:" identifier, or the music
// player of another system ("audio/mpeg"); nothing for any other name.
std::optional<QString> mimeTypeStandingFor(const QString& identifier);
}  // namespace ApplicationIdentifiers

class GioApplicationLauncher : public ApplicationLauncher {
public:
    static GioApplicationLauncher& system();

    // Starts the application of desktop-file id `applicationId` on one address as given ("about:addons",
    // "chrome://extensions/"), not as a file. False when the id names no entry or the start failed.
    bool launchAddress(const QString& applicationId, const QString& address);

    bool openWith(const QString& identifier, const QStringList& paths) override;
    std::vector<ApplicationChoice> applicationsFor(const QString& path) override;
    bool launch(const QString& applicationId, const QStringList& paths) override;
    std::optional<ApplicationChoice> entryFor(const QString& identifier) override;
};
