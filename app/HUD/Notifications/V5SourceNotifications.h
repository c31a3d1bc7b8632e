#pragma once
// The notifications the user was sent. The freedesktop notification servers keep no record of what they showed, so
// on this desktop the source answers from the notifications a bus watch saw since the application started (in
// memory only); a bus that cannot be watched answers `indisponible`, never an empty list.
//
// It can also read a copy of a notification-centre database (an SQLite file with its "-wal" and "-shm" companions),
// which this desktop does not have; a source built without either answers `indisponible`.
// Each reading copies the database into a fresh folder of its own in the temporary folder ("orvanel-notifs-" and an
// upper-case UUID, created exclusively with mode 0700, copies 0600: message texts must not be readable by other
// users of a shared temporary folder), queries the copy read-only, and removes the folder. Readings run one at a
// time on a serial queue, never on the caller's thread.

#include "Date.h"
#include "Result.h"
#include "V5Notifications.h"

#include "Notifications/NotificationBusWatch.h"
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
    // indisponible: this desktop records no notifications (the module's "not available" state).
    enum class Echec { absente, accesRefuse, indisponible };
    using Issue = Result<std::vector<V5Notification>, Echec>;

    // `base`: the database read; absent: none exists on this desktop.
    explicit V5SourceNotifications(std::optional<std::filesystem::path> base = emplacement(),
                                   QObject* parent = nullptr);
    // What `veille` saw; it outlives this source.
    explicit V5SourceNotifications(NotificationBusWatch& veille, QObject* parent = nullptr);
    ~V5SourceNotifications() override;

    // At most `maximum` (1 to 2147483647) notifications, newest first; `fin` runs on this object's thread, not at
    // all once `contexte` is gone.
    void lire(int maximum, QObject* contexte, std::function<void(Issue)> fin);

    // The notifications a bus watch in that state saw (oldest first), newest first and at most `maximum`: each
    // under its desktop-entry hint, else its sender's name, titled by its summary, with its body.
    static Issue depuisLeBus(NotificationBusWatch::State etat, const std::vector<ObservedNotification>& vues,
                             int maximum);
    // The whole reading, on the calling thread: the database at `base`, the copy under the temporary folder.
    static Issue lireMaintenant(int maximum, const std::optional<std::filesystem::path>& base);
    // This desktop's notification database: none.
    static std::optional<std::filesystem::path> emplacement() { return std::nullopt; }
    // Copies `base` (and its companions when there) into a new private folder; the copy's path, or the error.
    static Result<std::filesystem::path, std::error_code> copier(const std::filesystem::path& base);
    // Trouble (an unopenable copy, another table layout, unusable rows) gives fewer or no notifications.
    static std::vector<V5Notification> interroger(const std::filesystem::path& copie, int maximum);
    // The "titl", "subt" and "body" texts of the payload's "req" dictionary; nothing for anything else.
    static std::optional<V5Notification> lireLaCharge(std::string_view octets, const QString& application, Date quand);

signals:
    // The watched bus carried a notification, or its watch settled.
    void changees();

private:
    NotificationBusWatch* m_veille = nullptr;
    std::optional<std::filesystem::path> m_base;
    SerialQueue m_file;
};
