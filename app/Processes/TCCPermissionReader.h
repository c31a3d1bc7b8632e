#pragma once
// Which clients the user allowed to use the microphone and the camera. On this system that is the desktop portal's
// permission store (its "devices" table, entries "microphone" and "camera"): a client is a sandboxed application's
// id, allowed when its stored answer is "yes"; a store that does not answer reads as unavailable (unreadable, never
// "nothing granted").
// Blocking bus access: call off the main thread. Each call keeps no state.

#include "Privacy/PermissionStore.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class TCCPermissionReader {
public:
    struct Result {
        QSet<QString> micGranted;  // clients exactly as the store names them
        QSet<QString> cameraGranted;
        bool isReadable = false;  // the store answered

        static Result unavailable() { return {}; }
        friend bool operator==(const Result&, const Result&) = default;
    };

    // What the grants are asked of the portal's store: the microphone, then the camera.
    static const std::vector<PermissionStore::Resource>& storeResources();
    // The grants of the store's answers; unavailable when the store did not answer. Pure.
    static Result fromPermissions(const std::optional<std::vector<PermissionStore::Permission>>& permissions);
    // This session's store. Blocks for the store's answer (a time-out when it does not answer).
    static Result readPermissionStore();
};
