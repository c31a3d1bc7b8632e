#pragma once
// The privacy-permission ledger: which application holds which of ten privacy services. On this desktop the
// answers live in the portal's permission store, which guards the camera, the microphone, screen captures and
// location (the other six services have no counterpart here and are never granted). A store that does not answer
// reads as unreadable, never as a machine where nobody holds an access. Synchronous; call it off the main thread.

#include "Privacy/PermissionStore.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

// Declaration order is the services' order; the first four are the core services.
enum class TCCService {
    camera,
    microphone,
    screenCapture,
    fullDisk,
    accessibility,
    inputMonitoring,
    contacts,
    photos,
    calendars,
    location,
};

namespace TCCServices {
inline constexpr TCCService kAll[] = {
    TCCService::camera,        TCCService::microphone,      TCCService::screenCapture, TCCService::fullDisk,
    TCCService::accessibility, TCCService::inputMonitoring, TCCService::contacts,      TCCService::photos,
    TCCService::calendars,     TCCService::location,
};
std::string_view rawValue(TCCService service);                 // the identifier stored in the database
std::optional<TCCService> fromRawValue(std::string_view raw);  // exact identifier only
QString label(TCCService service);                             // the French name shown to the user
bool isCore(TCCService service);                               // camera, microphone, screen capture, all files
QString settingsURL(TCCService service);                       // the settings address of the service's privacy list
}  // namespace TCCServices

// The stored answer. Every stored integer other than 0 to 3 reads as notDetermined.
enum class TCCAuthValue { denied, notDetermined, granted, limited };

namespace TCCAuthValues {
TCCAuthValue fromStored(std::int32_t stored);
int strength(TCCAuthValue value);  // decides which of two answers for one service wins: granted > limited > ...
}  // namespace TCCAuthValues

// One row of the database's access table, as read.
struct TCCRecord {
    QString service;
    QString client;
    std::int32_t authValue = 0;
    std::int32_t clientType = 0;
    friend bool operator==(const TCCRecord&, const TCCRecord&) = default;
};

// Everything one application holds. accesses is never empty in a ledger.
struct TCCGrant {
    QString client;            // a bundle identifier, or an executable path
    bool isPathBased = false;  // stored client type 1
    std::map<TCCService, TCCAuthValue> accesses;

    // The services answered granted or limited, in ascending code-point order of their identifiers.
    std::vector<TCCService> allowedServices() const;
    bool touchesCore() const;  // an allowed service is a core one
    friend bool operator==(const TCCGrant&, const TCCGrant&) = default;
};

namespace PrivacyTCCLedger {

struct Ledger {
    std::vector<TCCGrant> grants;
    bool isReadable = false;
    static Ledger unreadable() { return {}; }
    friend bool operator==(const Ledger&, const Ledger&) = default;
};

// The session's permission store. Never throws; nothing is ever written.
Ledger read();
Ledger read(const PermissionStore& store);

// What the ledger asks the store, in this order: the devices (camera, microphone, speakers), location,
// screenshots, running in the background and notifications.
const std::vector<PermissionStore::Resource>& storeResources();
// One record per stored answer, in the store's order. Camera, microphone, screenshot and location answers carry
// their service's identifier ("yes" granted, "no" denied, anything else not determined; location by its accuracy:
// NONE denied, EXACT or STREET granted, a coarser one limited); the other resources keep "table/id", which no
// service has, so parse() leaves them out. Answers without an application id are skipped. Pure.
std::vector<TCCRecord> recordsOf(const std::vector<PermissionStore::Permission>& permissions);
// The ledger of the store's answers; Ledger::unreadable() when no store answered. Pure.
Ledger fromPermissions(const std::optional<std::vector<PermissionStore::Permission>>& permissions);

// The permission store's table and entry that hold a service's answers (the camera, the microphone, screenshots,
// location); nothing for a service no portal guards here.
std::optional<PermissionStore::Resource> storeResource(TCCService service);

// The grants of the records, given in database order: unknown services skipped, the strongest answer per service
// (the first of equal ones), the path flag from a client's first kept record, sorted by client with a French,
// case-insensitive and stable comparison. Pure.
std::vector<TCCGrant> parse(const std::vector<TCCRecord>& records);

}  // namespace PrivacyTCCLedger
