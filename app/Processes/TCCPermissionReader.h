#pragma once
// Which clients the user allowed to use the microphone and the camera. On this system that is the desktop portal's
// permission store (its "devices" table, entries "microphone" and "camera"): a client is a sandboxed application's
// id, allowed when its stored answer is "yes"; a store that does not answer reads as unavailable (unreadable, never
// "nothing granted"). The other desktop system's database form is kept as read(): a database opened read-only and
// never written, one that cannot be opened unavailable, a query that cannot be run (another schema, a lock) an
// empty set for that service only.
// Blocking file and bus access: call off the main thread. Each call keeps no state.

#include "Privacy/PermissionStore.h"

#include <QSet>
#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class Connection;

class TCCPermissionReader {
public:
    struct Result {
        QSet<QString> micGranted;  // clients exactly as the database stores them
        QSet<QString> cameraGranted;
        bool isReadable = false;  // the database could be opened

        static Result unavailable() { return {}; }
        friend bool operator==(const Result&, const Result&) = default;
    };

    static constexpr std::string_view kMicrophoneService = "kTCCServiceMicrophone";
    static constexpr std::string_view kCameraService = "kTCCServiceCamera";

    // home: the user's home folder (QDir::homePath() in production).
    explicit TCCPermissionReader(std::filesystem::path home);

    std::filesystem::path databasePath() const;
    Result read() const;

    // The clients with auth_value 2 (allowed) for `service`; empty when the query cannot be prepared or run.
    static QSet<QString> queryGranted(Connection& db, std::string_view service);

    // What the grants are asked of the portal's store: the microphone, then the camera.
    static const std::vector<PermissionStore::Resource>& storeResources();
    // The grants of the store's answers; unavailable when the store did not answer. Pure.
    static Result fromPermissions(const std::optional<std::vector<PermissionStore::Permission>>& permissions);
    // This session's store. Blocks for the store's answer (a time-out when it does not answer).
    static Result readPermissionStore();

private:
    std::filesystem::path m_home;
};
