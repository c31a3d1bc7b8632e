#pragma once
// Which clients the user allowed to use the microphone and the camera, read from the user's privacy-permission
// database ("Library/Application Support/com.apple.TCC/TCC.db" in the home folder), opened read-only and never
// written. A database that cannot be opened reads as unavailable (unreadable, never "nothing granted"); a query
// that cannot be run (another schema, a lock) gives an empty set for that service only. That file does not
// exist on this system, so production readings are unavailable.
// Blocking file access: call off the main thread. Each call opens its own connection and keeps no state.

#include <QSet>
#include <QString>

#include <filesystem>
#include <string_view>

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

private:
    std::filesystem::path m_home;
};
