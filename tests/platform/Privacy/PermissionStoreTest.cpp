// The portal's permission store over a fake store on a private bus: every stored answer of the asked resources,
// none for entries the store never held, and nothing at all when no store answers.

#include "Privacy/PermissionStore.h"

#include "FakePermissionStore.h"
#include "PrivateBus.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using Permission = PermissionStore::Permission;
using Resource = PermissionStore::Resource;

namespace {

// Runs a fake store in a thread of its own. The test's thread waits inside read() and could not
// answer the call at the same time, so the store needs another event loop. The store is borrowed
// and has to outlive this object.
class ServedStore {
public:
    ServedStore(PrivateBus& bus, FakePermissionStore& store)
    {
        store.moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection connection = bus.connect(QStringLiteral("store"));
        // Kept for the test to assert on, since a constructor cannot use ASSERT_TRUE.
        m_registered = store.registerOn(connection);
    }
    ~ServedStore()
    {
        // The thread must have ended before the store is destroyed. The tests declare the store
        // first, so this destructor runs before the store's.
        m_thread.quit();
        m_thread.wait();
    }
    bool registered() const { return m_registered; }

private:
    QThread m_thread;
    bool m_registered = false;
};

const Resource kCamera{QStringLiteral("devices"), QStringLiteral("camera")};
const Resource kSpeakers{QStringLiteral("devices"), QStringLiteral("speakers")};
const Resource kLocation{QStringLiteral("location"), QStringLiteral("location")};

}  // namespace

TEST(PermissionStore, ReadsEveryAnswerOfTheAskedResourcesInOrder)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakePermissionStore store;
    // Filled before the store is served, because from then on the other thread may read the
    // tables.
    store.tables[QStringLiteral("devices")][QStringLiteral("camera")] = {
        {QStringLiteral("org.gnome.Snapshot"), {QStringLiteral("yes")}},
        {QStringLiteral("com.example.Meet"), {QStringLiteral("no")}},
    };
    store.tables[QStringLiteral("location")][QStringLiteral("location")] = {
        {QStringLiteral("org.gnome.Maps"), {QStringLiteral("EXACT"), QStringLiteral("1700000000")}},
    };
    const ServedStore served(bus, store);
    ASSERT_TRUE(served.registered());

    const PermissionStore reader(bus.connect(QStringLiteral("reader")), 500ms);
    // Answers follow the order of the resources asked for, then that of the application ids:
    // com.example.Meet comes before org.gnome.Snapshot although it was entered second. The
    // speakers have no entry; they add nothing and do not make the reading fail.
    const auto permissions = reader.read({kLocation, kSpeakers, kCamera});
    ASSERT_TRUE(permissions.has_value());
    EXPECT_EQ(
        *permissions,
        (std::vector<Permission>{
            {kLocation, QStringLiteral("org.gnome.Maps"), {QStringLiteral("EXACT"), QStringLiteral("1700000000")}},
            {kCamera, QStringLiteral("com.example.Meet"), {QStringLiteral("no")}},
            {kCamera, QStringLiteral("org.gnome.Snapshot"), {QStringLiteral("yes")}},
        }));
    // A store that was never asked anything is read, and holds nothing.
    EXPECT_EQ(reader.read({kSpeakers}), std::vector<Permission>{});
}

TEST(PermissionStore, NoStoreOrASilentOneAnswersNothing)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    // No answer at all is nullopt, which a caller can tell from the empty list of a store that
    // holds nothing.
    EXPECT_EQ(PermissionStore(bus.connect(QStringLiteral("alone")), 300ms).read({kCamera}), std::nullopt);

    FakePermissionStore silent;
    silent.silent = true;
    const ServedStore served(bus, silent);
    ASSERT_TRUE(served.registered());
    // This store is registered on the bus but does not reply, so it is the 300 ms limit that ends
    // the wait.
    EXPECT_EQ(PermissionStore(bus.connect(QStringLiteral("reader")), 300ms).read({kCamera, kLocation}), std::nullopt);
}
