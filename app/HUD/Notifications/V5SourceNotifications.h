#pragma once
// The notifications the system recorded for the user, read from a copy of the notification-centre database
// ("Library/Group Containers/group.com.apple.usernoted/db2/db" under the home folder, with its "-wal" and "-shm"
// companions). This desktop keeps no such database, so here a reading answers `absente`; the reading itself is
// kept whole for a database put there.
//
// Each reading copies the database into a fresh folder of its own in the temporary folder ("orvanel-notifs-" and an
// upper-case UUID, created exclusively with mode 0700, copies 0600: message texts must not be readable by other
// users of a shared temporary folder), queries the copy read-only, and removes the folder. Readings run one at a
// time on a serial queue, never on the caller's thread.

#include "Date.h"
#include "Result.h"
#include "V5Notifications.h"

#include "Threads/SerialQueue.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

class V5SourceNotifications : public QObject {
    Q_OBJECT
public:
    enum class Echec { absente, accesRefuse };
    using Issue = Result<std::vector<V5Notification>, Echec>;

    explicit V5SourceNotifications(QObject* parent = nullptr);
    ~V5SourceNotifications() override;

    // At most `maximum` (1 to 2147483647) notifications, newest first; `fin` runs on this object's thread, not at
    // all once `contexte` is gone.
    void lire(int maximum, QObject* contexte, std::function<void(Issue)> fin);

    // The whole reading, on the calling thread: the database under $HOME, the copy under the temporary folder.
    static Issue lireMaintenant(int maximum);
    static std::filesystem::path emplacement();
    // Copies `base` (and its companions when there) into a new private folder; the copy's path, or the error.
    static Result<std::filesystem::path, std::error_code> copier(const std::filesystem::path& base);
    // Trouble (an unopenable copy, another table layout, unusable rows) gives fewer or no notifications.
    static std::vector<V5Notification> interroger(const std::filesystem::path& copie, int maximum);
    // The "titl", "subt" and "body" texts of the payload's "req" dictionary; nothing for anything else.
    static std::optional<V5Notification> lireLaCharge(std::string_view octets, const QString& application, Date quand);

private:
    SerialQueue m_file;
};
