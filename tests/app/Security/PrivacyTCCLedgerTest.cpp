/*
 * Checks how recorded permission answers are turned into one grant per client, holding the
 * strongest answer for each known service. Two inputs lead there: numeric TCC records through
 * parse, and entries of the desktop portal's permission store through fromPermissions. The tests
 * also fix the order of clients and services and the rules for which answers count as allowed. The
 * last test runs read against a store on a private D-Bus, first absent and then answering from its
 * own thread, to tell an unread store from a readable one.
 */
#include "Security/PrivacyTCCLedger.h"

#include "FakePermissionStore.h"
#include "PrivateBus.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using A = TCCAuthValue;
using S = TCCService;

// Readable failures: a grant prints as its client, path flag and answers by identifier.
static void PrintTo(const TCCGrant& g, std::ostream* os)
{
    *os << "{" << g.client.toStdString() << (g.isPathBased ? " (path)" : "");
    // The answer is printed as its enum number, next to the service's identifier.
    for (const auto& [service, value] : g.accesses)
        *os << ", " << TCCServices::rawValue(service) << "=" << static_cast<int>(value);
    *os << "}";
}

namespace PrivacyTCCLedger {
// GoogleTest finds PrintTo through the namespace of the argument's type, so this overload has to
// sit beside Ledger; in the global namespace it would not be picked up for failure messages.
static void PrintTo(const Ledger& l, std::ostream* os)
{
    *os << (l.isReadable ? "readable" : "unreadable") << " [";
    for (const TCCGrant& grant : l.grants) ::PrintTo(grant, os);
    *os << "]";
}
}  // namespace PrivacyTCCLedger

namespace {

// A clientType of 1 marks a client named by its path, and the default 0 one named by an
// identifier. authValue is passed as it is, so tests can use values outside the known range.
TCCRecord record(const char* service, const QString& client, std::int32_t authValue, std::int32_t clientType = 0)
{
    return TCCRecord{
        .service = QString::fromLatin1(service), .client = client, .authValue = authValue, .clientType = clientType};
}

}  // namespace

TEST(TCCService, IdentifiersAndFrenchLabels)
{
    struct Case {
        S service;
        const char* raw;
        const char16_t* label;
        bool isCore;
    };
    const Case cases[] = {
        {S::camera, "kTCCServiceCamera", u"Caméra", true},
        {S::microphone, "kTCCServiceMicrophone", u"Micro", true},
        {S::screenCapture, "kTCCServiceScreenCapture", u"Enregistrement de l’écran", true},
        {S::fullDisk, "kTCCServiceSystemPolicyAllFiles", u"Accès à tous les fichiers", true},
        {S::accessibility, "kTCCServiceAccessibility", u"Contrôle de votre ordinateur (accessibilité)", false},
        {S::inputMonitoring, "kTCCServiceListenEvent", u"Lecture du clavier et de la souris", false},
        {S::contacts, "kTCCServiceAddressBook", u"Contacts", false},
        {S::photos, "kTCCServicePhotos", u"Photos", false},
        {S::calendars, "kTCCServiceCalendar", u"Calendrier", false},
        {S::location, "kTCCServiceLocation", u"Localisation", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Both directions are checked, so a service whose identifier is written but not read back
        // fails.
        EXPECT_EQ(TCCServices::rawValue(c.service), c.raw);
        EXPECT_EQ(TCCServices::fromRawValue(c.raw), c.service);
        EXPECT_EQ(TCCServices::label(c.service), QString::fromUtf16(c.label));
        EXPECT_EQ(TCCServices::isCore(c.service), c.isCore);
    }
    // Identifiers must match exactly: a lower-case letter, a trailing space, an empty text or a
    // service outside the table gives no value rather than a near match.
    for (const char* other : {"kTCCServiceReminders", "kTCCServicecamera", "", "kTCCServiceCamera "})
        EXPECT_EQ(TCCServices::fromRawValue(other), std::nullopt) << other;
}

TEST(PrivacyTCCLedger, StrongestAnswerWinsAndOddValuesAreUndetermined)
{
    // Each pair checks the ranking from one side: 2 wins over 0 and over 3 whichever comes first,
    // and 1 wins over 0, so the microphone stays undetermined. The unknown values 5 and -1 become
    // undetermined. kTCCServiceContacts is skipped, because the identifier for contacts is
    // kTCCServiceAddressBook.
    const std::vector<TCCGrant> grants = PrivacyTCCLedger::parse({
        record("kTCCServiceCamera", u"com.example.cam"_s, 0),
        record("kTCCServiceCamera", u"com.example.cam"_s, 2),
        record("kTCCServicePhotos", u"com.example.cam"_s, 3),
        record("kTCCServicePhotos", u"com.example.cam"_s, 2),
        record("kTCCServiceMicrophone", u"com.example.cam"_s, 1),
        record("kTCCServiceMicrophone", u"com.example.cam"_s, 0),
        record("kTCCServiceCalendar", u"com.example.cam"_s, 2),
        record("kTCCServiceCalendar", u"com.example.cam"_s, 3),  // weaker than the granted one before it
        record("kTCCServiceLocation", u"com.example.cam"_s, 5),
        record("kTCCServiceContacts", u"com.example.cam"_s, 2),  // not one of the ten
        record("kTCCServiceAddressBook", u"com.example.cam"_s, -1),
        record("kTCCServiceReminders", u"com.example.reminders-only"_s, 2),
        record("kTCCServiceBluetoothAlways", u"com.example.reminders-only"_s, 2),
    });
    // The second client has records for unknown services only, so it must not appear even as a
    // grant without accesses.
    ASSERT_EQ(grants.size(), 1u);
    const TCCGrant expected{
        .client = u"com.example.cam"_s,
        .isPathBased = false,
        .accesses = {{S::camera, A::granted},
                     {S::photos, A::granted},
                     {S::microphone, A::notDetermined},
                     {S::calendars, A::granted},
                     {S::location, A::notDetermined},
                     {S::contacts, A::notDetermined}},
    };
    EXPECT_EQ(grants.front(), expected);
}

TEST(PrivacyTCCLedger, PathFlagComesFromTheFirstKeptRecord)
{
    // The numbers after each client are the answer and the client type. /opt/agent becomes
    // path-based from its camera record, since the skipped record before it with type 0 does not
    // count; com.example.app stays an identifier although its second record says 1.
    const std::vector<TCCGrant> grants = PrivacyTCCLedger::parse({
        record("kTCCServiceAccessibility", u"/usr/local/bin/tool"_s, 2, 1),
        record("kTCCServiceListenEvent", u"/usr/local/bin/tool"_s, 2, 0),
        record("kTCCServiceReminders", u"/opt/agent"_s, 2, 0),  // skipped: it sets nothing
        record("kTCCServiceCamera", u"/opt/agent"_s, 0, 1),
        record("kTCCServiceCamera", u"com.example.app"_s, 2, 0),
        record("kTCCServiceMicrophone", u"com.example.app"_s, 2, 1),
    });
    // Checked fatally because the lines below index the list. Its order is that of the sorted
    // clients, not of the records.
    ASSERT_EQ(grants.size(), 3u);
    EXPECT_EQ(grants[0].client, u"/opt/agent"_s);
    EXPECT_TRUE(grants[0].isPathBased);
    EXPECT_EQ(grants[1].client, u"/usr/local/bin/tool"_s);
    EXPECT_TRUE(grants[1].isPathBased);
    EXPECT_EQ(grants[2].client, u"com.example.app"_s);
    EXPECT_FALSE(grants[2].isPathBased);
}

TEST(PrivacyTCCLedger, ClientsSortFrenchCaseInsensitiveAndStable)
{
    std::vector<TCCRecord> records;
    // The three spellings of the mail client differ in letter case alone. They must remain three
    // grants, so clients are told apart by exact text even though sorting ignores case.
    for (const QString& client : {u"org.example.zeta"_s, u"com.fabricant.app"_s, u"COM.APPLE.MAIL"_s,
                                  u"com.éditeur.app"_s, u"com.apple.mail"_s, u"com.Apple.Mail"_s, u"com.zeta"_s})
        records.push_back(record("kTCCServiceCamera", client, 2));

    QStringList clients;
    for (const TCCGrant& grant : PrivacyTCCLedger::parse(records)) clients << grant.client;
    // Letter case alone keeps database order; "é" sorts with "e", before "f", not after "z" as code points would.
    const QStringList expected{u"COM.APPLE.MAIL"_s,    u"com.apple.mail"_s, u"com.Apple.Mail"_s,  u"com.éditeur.app"_s,
                               u"com.fabricant.app"_s, u"com.zeta"_s,       u"org.example.zeta"_s};
    EXPECT_EQ(clients, expected);
}

TEST(TCCGrant, AllowedServicesInIdentifierOrderAndCoreTouch)
{
    TCCGrant all{.client = u"com.example.all"_s};
    for (const S service : TCCServices::kAll) all.accesses[service] = A::granted;
    // The order follows the raw identifiers, not the names of the enum values. Contacts come
    // second because their identifier ends in AddressBook, and fullDisk comes last because its own
    // ends in SystemPolicyAllFiles.
    const std::vector<S> identifierOrder{S::accessibility,   S::contacts, S::calendars,  S::camera,
                                         S::inputMonitoring, S::location, S::microphone, S::photos,
                                         S::screenCapture,   S::fullDisk};
    EXPECT_EQ(all.allowedServices(), identifierOrder);

    struct Case {
        const char* name;
        std::map<S, A> accesses;
        std::vector<S> allowed;
        bool touchesCore;
    };
    // Granted and limited both count as allowed; denied and undetermined do not. A core service
    // matters to touchesCore only when it is allowed, so a denied camera beside granted contacts
    // gives false, while limited screen capture alone gives true.
    const Case cases[] = {
        {"core_denied_or_undetermined",
         {{S::camera, A::denied},
          {S::microphone, A::notDetermined},
          {S::fullDisk, A::denied},
          {S::contacts, A::granted}},
         {S::contacts},
         false},
        {"limited_screen_recording", {{S::screenCapture, A::limited}}, {S::screenCapture}, true},
        {"granted_all_files_and_photos_limited",
         {{S::fullDisk, A::granted}, {S::photos, A::limited}, {S::location, A::denied}},
         {S::photos, S::fullDisk},
         true},
        {"nothing_allowed", {{S::accessibility, A::denied}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCCGrant grant{.client = u"x"_s, .accesses = c.accesses};
        EXPECT_EQ(grant.allowedServices(), c.allowed);
        EXPECT_EQ(grant.touchesCore(), c.touchesCore);
    }
}

// ---- the desktop portal's permission store -------------------------------------------------------------------------

namespace {

using Permission = PermissionStore::Permission;

// The table and the id together name the resource, and the values are the answer stored for one
// application. Values is a list because location entries carry a second item.
Permission stored(const char* table, const char* id, const char* app, QStringList values)
{
    return Permission{.resource = {QString::fromLatin1(table), QString::fromLatin1(id)},
                      .app = QString::fromLatin1(app),
                      .values = std::move(values)};
}

}  // namespace

TEST(PrivacyTCCLedger, StoreAnswersMapToTheirServices)
{
    // "yes", "no" and "ask" become granted, denied and undetermined, and an empty list is
    // undetermined too. For location the first value decides: EXACT is granted, CITY limited and
    // NONE denied. Speakers, background and notifications have no matching service, so their
    // entries leave no grant.
    const std::vector<Permission> permissions{
        stored("devices", "camera", "org.gnome.Snapshot", {u"yes"_s}),
        stored("devices", "camera", "com.example.Meet", {u"no"_s}),
        stored("devices", "microphone", "com.example.Meet", {u"yes"_s}),
        stored("devices", "microphone", "org.example.Ask", {u"ask"_s}),
        stored("devices", "speakers", "org.example.Music", {u"yes"_s}),
        stored("screenshot", "screenshot", "org.example.Capture", {u"yes"_s}),
        stored("screenshot", "screenshot", "org.example.Empty", {}),
        stored("location", "location", "org.gnome.Maps", {u"EXACT"_s, u"1700000000"_s}),
        stored("location", "location", "org.gnome.Weather", {u"CITY"_s, u"1700000000"_s}),
        stored("location", "location", "org.example.Never", {u"NONE"_s, u"0"_s}),
        stored("background", "background", "org.example.Sync", {u"yes"_s}),
        stored("notifications", "notification", "org.example.Chat", {u"yes"_s}),
        stored("devices", "camera", "", {u"yes"_s}),  // a program outside any sandbox: no client to name
    };

    const PrivacyTCCLedger::Ledger ledger = PrivacyTCCLedger::fromPermissions(permissions);
    ASSERT_TRUE(ledger.isReadable);
    // Both entries of com.example.Meet are gathered in one grant, and clients are sorted, whatever
    // order the store gave them in.
    const std::vector<TCCGrant> expected{
        {.client = u"com.example.Meet"_s, .accesses = {{S::camera, A::denied}, {S::microphone, A::granted}}},
        {.client = u"org.example.Ask"_s, .accesses = {{S::microphone, A::notDetermined}}},
        {.client = u"org.example.Capture"_s, .accesses = {{S::screenCapture, A::granted}}},
        {.client = u"org.example.Empty"_s, .accesses = {{S::screenCapture, A::notDetermined}}},
        {.client = u"org.example.Never"_s, .accesses = {{S::location, A::denied}}},
        {.client = u"org.gnome.Maps"_s, .accesses = {{S::location, A::granted}}},
        {.client = u"org.gnome.Snapshot"_s, .accesses = {{S::camera, A::granted}}},
        {.client = u"org.gnome.Weather"_s, .accesses = {{S::location, A::limited}}},
    };
    EXPECT_EQ(ledger.grants, expected);
    EXPECT_TRUE(ledger.grants[0].touchesCore());
    // Index 4 is org.example.Never, whose sole answer is a denied location.
    EXPECT_FALSE(ledger.grants[4].touchesCore());

    // Answered but empty is a readable store where nobody holds anything; no answer is an unread one.
    EXPECT_EQ(PrivacyTCCLedger::fromPermissions(std::vector<Permission>{}),
              (PrivacyTCCLedger::Ledger{.grants = {}, .isReadable = true}));
    EXPECT_EQ(PrivacyTCCLedger::fromPermissions(std::nullopt), PrivacyTCCLedger::Ledger::unreadable());
}

TEST(PrivacyTCCLedger, ReadsTheSessionsPermissionStoreOrSaysItIsUnread)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    // Nothing has registered a permission store on this bus yet, so the read has to end as
    // unreadable. The short limit of 300 ms bounds the wait in case no answer comes.
    EXPECT_EQ(PrivacyTCCLedger::read(PermissionStore(bus.connect(u"before"_s), 300ms)),
              PrivacyTCCLedger::Ledger::unreadable());

    FakePermissionStore store;
    // The tables are filled before the store moves to its thread, so no lock is needed. The
    // notifications entry is there to be left out of the result.
    store.tables[u"devices"_s][u"camera"_s] = {{u"org.gnome.Snapshot"_s, {u"yes"_s}}};
    store.tables[u"devices"_s][u"microphone"_s] = {{u"org.gnome.Snapshot"_s, {u"no"_s}}};
    store.tables[u"notifications"_s][u"notification"_s] = {{u"org.example.Chat"_s, {u"yes"_s}}};
    QThread storeThread;
    // read hands back its result directly, so the test thread is busy until the store has
    // answered. The store therefore needs an event loop on another thread; on this one its reply
    // could not be sent in time.
    store.moveToThread(&storeThread);
    storeThread.start();
    QDBusConnection storeConnection = bus.connect(u"store"_s);
    ASSERT_TRUE(store.registerOn(storeConnection));

    const PrivacyTCCLedger::Ledger ledger = PrivacyTCCLedger::read(PermissionStore(bus.connect(u"reader"_s), 1s));
    // Qt aborts the program if a QThread is destroyed while running, so the loop is told to stop
    // and the thread is waited for before the scope ends.
    storeThread.quit();
    storeThread.wait();
    EXPECT_EQ(ledger, (PrivacyTCCLedger::Ledger{
                          .grants = {TCCGrant{.client = u"org.gnome.Snapshot"_s,
                                              .accesses = {{S::camera, A::granted}, {S::microphone, A::denied}}}},
                          .isReadable = true}));
}
