// The system bus's answers about the firewall and units, over fake firewalld and systemd on a private bus: a
// service that is absent or does not answer in time counts as absent; a bus that does not answer answers nothing.

#include "Protections/ProtectionServices.h"

#include "FakeSystemServices.h"
#include "PrivateBus.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using Firewalld = ProtectionServices::Firewalld;

namespace {

// The fake services served on their own thread for the life of the object.
class ServedSystem {
public:
    // The services move to the thread before it starts and before anything is registered, so their
    // slots run in that thread's event loop while the test's own thread is blocked waiting for a
    // reply. The result of registering is kept for the test to assert, because a constructor
    // cannot use the ASSERT macros.
    ServedSystem(PrivateBus& bus, FakeSystemServices& services)
    {
        services.moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection connection = bus.connect(QStringLiteral("system-services"));
        m_registered = services.registerOn(connection);
    }
    ~ServedSystem()
    {
        // A QThread must not be destroyed while it runs, so the loop is told to quit and then
        // waited for. The tests declare this object after the bus and the services, so the thread
        // has ended before either of them goes.
        m_thread.quit();
        m_thread.wait();
    }
    bool registered() const { return m_registered; }

private:
    QThread m_thread;
    bool m_registered = false;
};

}  // namespace

TEST(ProtectionServices, FirewalldAndUnitStatesAsTheServicesTellThem)
{
    struct Case {
        const char* name;
        // Empty puts no firewalld on the bus. In the expected answer the outer optional means
        // something else: it is empty when the bus itself gave no answer, which no case here
        // expects.
        std::optional<FakeSystemServices::Firewalld> firewalld;
        std::optional<Firewalld> expected;
    };
    // A refused settings call still leaves firewalld running, with its target unknown. A silent
    // firewalld reads the same as an absent one: Firewalld{}, not an empty optional.
    const Case cases[] = {
        {"dropping_zone", FakeSystemServices::Firewalld{.target = QStringLiteral("DROP")},
         Firewalld{.running = true, .defaultZoneTarget = QStringLiteral("DROP")}},
        {"default_target",
         FakeSystemServices::Firewalld{.defaultZone = QStringLiteral("home"), .target = QStringLiteral("default")},
         Firewalld{.running = true, .defaultZoneTarget = QStringLiteral("default")}},
        {"settings_refused", FakeSystemServices::Firewalld{.target = std::nullopt},
         Firewalld{.running = true, .defaultZoneTarget = std::nullopt}},
        {"silent", FakeSystemServices::Firewalld{.target = QStringLiteral("DROP"), .silent = true}, Firewalld{}},
        {"absent", std::nullopt, Firewalld{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a bus of its own, so a name owned in one case cannot answer in the next.
        PrivateBus bus;
        ASSERT_TRUE(bus.isRunning());
        FakeSystemServices services;
        services.firewalld = c.firewalld;
        services.unitStates = {{QStringLiteral("nftables.service"), QStringLiteral("enabled")},
                               {QStringLiteral("ufw.service"), QStringLiteral("disabled")}};
        const ServedSystem served(bus, services);
        ASSERT_TRUE(served.registered());

        // The 300 ms limit is what the silent case has to wait out; the same reader must still get
        // the unit states afterwards.
        const ProtectionServices reader(bus.connect(QStringLiteral("reader")), 300ms);
        EXPECT_EQ(reader.firewalld(), c.expected);
        EXPECT_EQ(reader.unitFileState(QStringLiteral("nftables.service")), QStringLiteral("enabled"));
        EXPECT_EQ(reader.unitFileState(QStringLiteral("ufw.service")), QStringLiteral("disabled"));
        // The manager is there but was given no such unit, so the answer is a state of its own and
        // not an empty optional.
        EXPECT_EQ(reader.unitFileState(QStringLiteral("firewalld.service")), QStringLiteral("not-found"));
        // Owning the name and answering are separate: in the silent case this is true although
        // firewalld() reports nothing running.
        EXPECT_EQ(reader.hasOwner(QStringLiteral("org.fedoraproject.FirewallD1")), c.firewalld.has_value());
    }
}

TEST(ProtectionServices, WithoutAManagerOrABusNothingIsRead)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    FakeSystemServices services;
    // Without the manager a unit's state is unknown, so the reads below give an empty optional
    // where the test above got "not-found" for an unknown unit.
    services.systemd = false;
    services.otherNames = {QStringLiteral("org.freedesktop.resolve1")};
    const ServedSystem served(bus, services);
    ASSERT_TRUE(served.registered());

    const ProtectionServices reader(bus.connect(QStringLiteral("reader")), 300ms);
    EXPECT_EQ(reader.unitFileState(QStringLiteral("nftables.service")), std::nullopt);
    EXPECT_EQ(reader.firewalld(), Firewalld{});
    EXPECT_EQ(reader.hasOwner(QStringLiteral("org.freedesktop.resolve1")), true);

    // Connecting to a missing socket yields a connection that is not connected. Here even
    // firewalld() is empty, unlike the Firewalld{} read above from a live bus that has no such
    // service.
    const ProtectionServices disconnected(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")), 300ms);
    EXPECT_EQ(disconnected.firewalld(), std::nullopt);
    EXPECT_EQ(disconnected.unitFileState(QStringLiteral("nftables.service")), std::nullopt);
    EXPECT_EQ(disconnected.hasOwner(QStringLiteral("org.freedesktop.resolve1")), std::nullopt);
    // Qt keeps a named connection until it is told to drop it, so the name is released by hand.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}
