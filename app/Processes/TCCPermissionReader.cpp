#include "TCCPermissionReader.h"

#include "Database/SqlConnection.h"
#include "Database/SqlError.h"

#include <chrono>
#include <optional>

TCCPermissionReader::TCCPermissionReader(std::filesystem::path home) : m_home(std::move(home)) {}

std::filesystem::path TCCPermissionReader::databasePath() const
{
    return m_home / "Library/Application Support/com.apple.TCC/TCC.db";
}

TCCPermissionReader::Result TCCPermissionReader::read() const
{
    std::optional<Connection> db;
    try {
        // No busy wait: a database locked by its owner gives empty sets at once rather than holding the caller.
        db.emplace(Connection::open(databasePath(), OpenMode::readOnly, std::chrono::milliseconds(0)));
    } catch (const DbError&) {
        return Result::unavailable();
    }
    Result result;
    result.micGranted = queryGranted(*db, kMicrophoneService);
    result.cameraGranted = queryGranted(*db, kCameraService);
    result.isReadable = true;
    return result;
}

QSet<QString> TCCPermissionReader::queryGranted(Connection& db, std::string_view service)
{
    QSet<QString> clients;
    try {
        Statement query = db.prepare("SELECT client FROM access WHERE service = ? AND auth_value = 2");
        query.bind(1, service);
        while (query.step()) {
            if (query.isNull(0)) continue;
            const std::string_view client = query.columnText(0);
            clients.insert(QString::fromUtf8(client.data(), static_cast<qsizetype>(client.size())));
        }
    } catch (const DbError&) {
        // A failure part-way through leaves the set unreliable: report the service as having nothing readable.
        return {};
    }
    return clients;
}

const std::vector<PermissionStore::Resource>& TCCPermissionReader::storeResources()
{
    static const std::vector<PermissionStore::Resource> resources{
        {QStringLiteral("devices"), QStringLiteral("microphone")},
        {QStringLiteral("devices"), QStringLiteral("camera")},
    };
    return resources;
}

TCCPermissionReader::Result
TCCPermissionReader::fromPermissions(const std::optional<std::vector<PermissionStore::Permission>>& permissions)
{
    if (!permissions) return Result::unavailable();
    Result result{.isReadable = true};
    for (const PermissionStore::Permission& permission : *permissions) {
        // Programs outside any sandbox have no id: the store holds nothing about them.
        if (permission.app.isEmpty() || permission.values.value(0) != QLatin1String("yes")) continue;
        if (permission.resource == storeResources()[0]) result.micGranted.insert(permission.app);
        if (permission.resource == storeResources()[1]) result.cameraGranted.insert(permission.app);
    }
    return result;
}

TCCPermissionReader::Result TCCPermissionReader::readPermissionStore()
{
    return fromPermissions(PermissionStore().read(storeResources()));
}
