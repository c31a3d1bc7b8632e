/*
 * Turns the answers of the permission store into one grant per application. read() asks the store
 * for storeResources(), and fromPermissions() has recordsOf() make records of the answers and
 * parse() merge and sort them. The service identifiers tie these two steps together: recordsOf()
 * writes them with rawValue() and parse() looks them up with fromRawValue(), so a record without a
 * known one drops out there. A finished grant orders its allowed services by the same identifiers.
 */
#include "Security/PrivacyTCCLedger.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace TCCServices {

// The views point at string literals, so they stay valid for the whole run. Changing a text also
// changes the order allowedServices() gives.
std::string_view rawValue(TCCService service)
{
    switch (service) {
    case TCCService::camera: return "kTCCServiceCamera";
    case TCCService::microphone: return "kTCCServiceMicrophone";
    case TCCService::screenCapture: return "kTCCServiceScreenCapture";
    case TCCService::fullDisk: return "kTCCServiceSystemPolicyAllFiles";
    case TCCService::accessibility: return "kTCCServiceAccessibility";
    case TCCService::inputMonitoring: return "kTCCServiceListenEvent";
    case TCCService::contacts: return "kTCCServiceAddressBook";
    case TCCService::photos: return "kTCCServicePhotos";
    case TCCService::calendars: return "kTCCServiceCalendar";
    case TCCService::location: return "kTCCServiceLocation";
    }
    return {};
}

// Searches kAll, so a service absent from that array is never recognised and parse() drops its
// records.
std::optional<TCCService> fromRawValue(std::string_view raw)
{
    for (const TCCService service : kAll) {
        if (rawValue(service) == raw) return service;
    }
    return std::nullopt;
}

QString label(TCCService service)
{
    switch (service) {
    case TCCService::camera: return u"Caméra"_s;
    case TCCService::microphone: return u"Micro"_s;
    case TCCService::screenCapture: return u"Enregistrement de l’écran"_s;
    case TCCService::fullDisk: return u"Accès à tous les fichiers"_s;
    case TCCService::accessibility: return u"Contrôle de votre ordinateur (accessibilité)"_s;
    case TCCService::inputMonitoring: return u"Lecture du clavier et de la souris"_s;
    case TCCService::contacts: return u"Contacts"_s;
    case TCCService::photos: return u"Photos"_s;
    case TCCService::calendars: return u"Calendrier"_s;
    case TCCService::location: return u"Localisation"_s;
    }
    return {};
}

QString settingsURL(TCCService service)
{
    QString anchor;
    switch (service) {
    case TCCService::camera: anchor = u"Privacy_Camera"_s; break;
    case TCCService::microphone: anchor = u"Privacy_Microphone"_s; break;
    case TCCService::screenCapture: anchor = u"Privacy_ScreenCapture"_s; break;
    case TCCService::fullDisk: anchor = u"Privacy_AllFiles"_s; break;
    case TCCService::accessibility: anchor = u"Privacy_Accessibility"_s; break;
    case TCCService::inputMonitoring: anchor = u"Privacy_ListenEvent"_s; break;
    case TCCService::contacts: anchor = u"Privacy_Contacts"_s; break;
    case TCCService::photos: anchor = u"Privacy_Photos"_s; break;
    case TCCService::calendars: anchor = u"Privacy_Calendars"_s; break;
    case TCCService::location: anchor = u"Privacy_LocationServices"_s; break;
    }
    return u"x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?"_s + anchor;
}

// Names the services one by one, so reordering the enumeration does not change the answer.
bool isCore(TCCService service)
{
    return service == TCCService::camera || service == TCCService::microphone || service == TCCService::screenCapture ||
           service == TCCService::fullDisk;
}

}  // namespace TCCServices

namespace TCCAuthValues {

// A stored 1 takes the default branch, together with negative numbers and those above 3.
TCCAuthValue fromStored(std::int32_t stored)
{
    switch (stored) {
    case 0: return TCCAuthValue::denied;
    case 2: return TCCAuthValue::granted;
    case 3: return TCCAuthValue::limited;
    default: return TCCAuthValue::notDetermined;
    }
}

// The enumerators cannot be compared directly, since limited is declared after granted and would
// win over it. Denied ranks lowest, so a client with both a denied and an undetermined answer for
// one service ends up as notDetermined.
int strength(TCCAuthValue value)
{
    switch (value) {
    case TCCAuthValue::denied: return 0;
    case TCCAuthValue::notDetermined: return 1;
    case TCCAuthValue::limited: return 2;
    case TCCAuthValue::granted: return 3;
    }
    return 0;
}

}  // namespace TCCAuthValues

std::vector<TCCService> TCCGrant::allowedServices() const
{
    std::vector<TCCService> allowed;
    for (const auto& [service, value] : accesses) {
        if (value == TCCAuthValue::granted || value == TCCAuthValue::limited) allowed.push_back(service);
    }
    // The map yields services in declaration order, which differs from identifier order: camera is
    // declared before contacts, but "kTCCServiceAddressBook" sorts before "kTCCServiceCamera".
    std::sort(allowed.begin(), allowed.end(), [](TCCService a, TCCService b) {
        return TCCServices::rawValue(a) < TCCServices::rawValue(b);  // byte order of ASCII identifiers
    });
    return allowed;
}

// Goes through allowedServices(), so a camera access that was denied or never determined does not
// count.
bool TCCGrant::touchesCore() const
{
    const std::vector<TCCService> allowed = allowedServices();
    return std::any_of(allowed.begin(), allowed.end(), TCCServices::isCore);
}

namespace PrivacyTCCLedger {

std::vector<TCCGrant> parse(const std::vector<TCCRecord>& records)
{
    // Grants in order of first appearance, so that the stable sort below is independent of any hashing.
    std::vector<TCCGrant> grants;
    // Holds positions rather than pointers, because push_back may move the grants. Keys are exact,
    // so two clients that differ only in case keep separate grants.
    std::map<QString, std::size_t> indexOfClient;
    for (const TCCRecord& record : records) {
        const auto service = TCCServices::fromRawValue(record.service.toStdString());
        // Leaves before the client is entered, so a client whose records all name unknown services
        // gets no grant.
        if (!service) continue;
        const TCCAuthValue answer = TCCAuthValues::fromStored(record.authValue);
        // grants.size() is the position the new grant takes, which holds only because the
        // push_back follows at once. For a known client try_emplace changes nothing and returns
        // the earlier position.
        auto [found, isNew] = indexOfClient.try_emplace(record.client, grants.size());
        if (isNew) grants.push_back(TCCGrant{.client = record.client, .isPathBased = record.clientType == 1});
        // Taken after the push_back, which could invalidate an earlier reference, and used only
        // within this turn of the loop.
        TCCGrant& grant = grants[found->second];
        const auto stored = grant.accesses.find(*service);
        // The comparison below is strict, so an equal answer never replaces the first. With stored
        // values 3, 2, 0 for one service, limited (strength 2) gives way to granted (3), and the
        // later denied (0) changes nothing.
        if (stored == grant.accesses.end())
            grant.accesses.emplace(*service, answer);
        else if (TCCAuthValues::strength(stored->second) < TCCAuthValues::strength(answer))
            stored->second = answer;
    }
    std::erase_if(grants, [](const TCCGrant& grant) { return grant.accesses.empty(); });

    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Clients the collator finds equal, such as two spellings that differ only in case, stay in
    // order of first appearance.
    std::stable_sort(grants.begin(), grants.end(), [&collator](const TCCGrant& a, const TCCGrant& b) {
        return collator.compare(a.client, b.client) < 0;
    });
    return grants;
}

Ledger read() { return read(PermissionStore()); }

Ledger read(const PermissionStore& store) { return fromPermissions(store.read(storeResources())); }

// Each pair is a table and an entry in it. The speakers, background and notification entries are
// asked for too, but their records match no service and so never reach a grant. The list is built
// once, and the reference stays valid afterwards.
const std::vector<PermissionStore::Resource>& storeResources()
{
    static const std::vector<PermissionStore::Resource> resources{
        {u"devices"_s, u"camera"_s},
        {u"devices"_s, u"microphone"_s},
        {u"devices"_s, u"speakers"_s},
        {u"location"_s, u"location"_s},
        {u"screenshot"_s, u"screenshot"_s},
        {u"background"_s, u"background"_s},
        {u"notifications"_s, u"notification"_s},
    };
    return resources;
}

// The pairs must agree with those recordsOf() tests for; otherwise a service would point to one
// entry while its answers came from another.
std::optional<PermissionStore::Resource> storeResource(TCCService service)
{
    switch (service) {
    case TCCService::camera: return PermissionStore::Resource{u"devices"_s, u"camera"_s};
    case TCCService::microphone: return PermissionStore::Resource{u"devices"_s, u"microphone"_s};
    case TCCService::screenCapture: return PermissionStore::Resource{u"screenshot"_s, u"screenshot"_s};
    case TCCService::location: return PermissionStore::Resource{u"location"_s, u"location"_s};
    case TCCService::fullDisk:
    case TCCService::accessibility:
    case TCCService::inputMonitoring:
    case TCCService::contacts:
    case TCCService::photos:
    case TCCService::calendars: break;
    }
    return std::nullopt;
}

std::vector<TCCRecord> recordsOf(const std::vector<PermissionStore::Permission>& permissions)
{
    std::vector<TCCRecord> records;
    for (const PermissionStore::Permission& permission : permissions) {
        if (permission.app.isEmpty()) continue;
        // value(0) gives an empty string when the answer holds no values, so such an answer
        // becomes 1, not determined, instead of reading past the end.
        const QString first = permission.values.value(0);
        std::int32_t stored = first == u"yes"_s ? 2 : first == u"no"_s ? 0 : 1;
        // Stands for resources none of the branches below recognise, for example
        // "notifications/notification".
        QString service = permission.resource.table + u'/' + permission.resource.id;
        const auto is = [&](QStringView table, QStringView id) {
            return permission.resource.table == table && permission.resource.id == id;
        };
        if (is(u"devices", u"camera")) {
            service = QString::fromLatin1(TCCServices::rawValue(TCCService::camera));
        } else if (is(u"devices", u"microphone")) {
            service = QString::fromLatin1(TCCServices::rawValue(TCCService::microphone));
        } else if (is(u"screenshot", u"screenshot")) {
            service = QString::fromLatin1(TCCServices::rawValue(TCCService::screenCapture));
        } else if (is(u"location", u"location")) {
            service = QString::fromLatin1(TCCServices::rawValue(TCCService::location));
            static const QStringList precise{u"EXACT"_s, u"STREET"_s};
            static const QStringList coarse{u"NEIGHBORHOOD"_s, u"CITY"_s, u"COUNTRY"_s};
            // Replaces the yes/no reading made above, because location answers hold an accuracy.
            // "EXACT" was 1 there and becomes 2, "CITY" becomes 3, and a plain "yes" goes from 2
            // back to 1. The comparison is case-sensitive.
            stored = first == u"NONE"_s ? 0 : precise.contains(first) ? 2 : coarse.contains(first) ? 3 : 1;
        }
        // clientType keeps its default 0, so grants made from the store are never path based.
        records.push_back(TCCRecord{.service = service, .client = permission.app, .authValue = stored});
    }
    return records;
}

// A missing list and an empty one differ: no list gives an unreadable ledger, an empty list a
// readable one without grants.
Ledger fromPermissions(const std::optional<std::vector<PermissionStore::Permission>>& permissions)
{
    if (!permissions) return Ledger::unreadable();
    return Ledger{.grants = parse(recordsOf(*permissions)), .isReadable = true};
}

}  // namespace PrivacyTCCLedger
