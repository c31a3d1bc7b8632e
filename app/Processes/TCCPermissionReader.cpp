#include "TCCPermissionReader.h"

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
