// The peripheral-battery source: its reading cycle with readers the test controls and a manual clock, and its two
// readers over a fixture sysfs tree and a fake BlueZ on a private bus.

#include "V5SourceAppareils.h"

#include "ManualClock.h"
#include "PrivateBus.h"
#include "Proc/PowerSupply.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using E = V5EmplacementDeBatterie;
namespace fs = std::filesystem;

using BluezInterfaces = QMap<QString, QVariantMap>;
using BluezObjects = QMap<QDBusObjectPath, BluezInterfaces>;

namespace {

// A reader that answers a list the test sets, and that can be made to hang until the test lets it go.
class FakeReader {
public:
    // Runs on the source's pool. The call is counted before the wait, so a test can see that a
    // reading has begun while it hangs. The wait gives up the mutex, which lets answer, release
    // and calls work meanwhile. The list is copied after the wait, so a hanging read returns what
    // was last set before it woke, not what was set when it started.
    std::vector<V5Appareil> read()
    {
        std::unique_lock lock(m_mutex);
        ++m_calls;
        m_released.wait(lock, [this] { return !m_hanging; });
        return m_list;
    }
    void answer(std::vector<V5Appareil> list)
    {
        std::scoped_lock lock(m_mutex);
        m_list = std::move(list);
    }
    // Holds back reads that have not yet passed the wait. It needs no notification, since no
    // waiter is waiting for the flag to become true.
    void hang()
    {
        std::scoped_lock lock(m_mutex);
        m_hanging = true;
    }
    // Wakes every waiter because two reads can hang at once, as in the time-out test. The inner
    // scope unlocks the mutex first, so a woken thread does not block on it straight away.
    void release()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_hanging = false;
        }
        m_released.notify_all();
    }
    int calls() const
    {
        std::scoped_lock lock(m_mutex);
        return m_calls;
    }

private:
    // Mutable so that calls(), which is const, can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::vector<V5Appareil> m_list;
    bool m_hanging = false;
    int m_calls = 0;
};

class BatteryCycle : public testing::Test {
protected:
    // Each reader brings a different device, so a merged list equal to kFusion proves that both
    // were read.
    BatteryCycle()
    {
        hid.answer({V5Appareil(u"Souris"_s, true, {{E::principal, 50}})});
        report.answer({V5Appareil(u"Casque"_s, false, {})});
    }
    // This body runs before the members are destroyed, so no reading stays blocked inside a
    // FakeReader that is about to go away.
    ~BatteryCycle() override
    {
        hid.release();
        report.release();
    }
    // Gives a later time without moving the clock. Only the time passed to relever changes; the
    // time at which a list is stored still comes from the clock.
    Date at(double seconds) const { return Date(clock.wallNow().secondsSinceReference() + seconds); }
    // Waits for the reading on the source's pool to hand its list over.
    static void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(QTest::qWaitFor(done, 5'000)); }

    // The readers and the clock are declared before source, which refers to them. Members are
    // destroyed in reverse order, so source goes first.
    FakeReader hid;
    FakeReader report;
    ManualClock clock;
    V5SourceAppareils source{[this] { return hid.read(); }, [this] { return report.read(); }, clock};
    const std::vector<V5Appareil> kFusion{V5Appareil(u"Souris"_s, true, {{E::principal, 50}}),
                                          V5Appareil(u"Casque"_s, false, {})};
};

TEST_F(BatteryCycle, FirstCallReturnsNothingAndTheCallbackBringsTheMergedList)
{
    // An optional tells a callback that has not come from one that brought an empty list.
    std::optional<std::vector<V5Appareil>> recu;
    EXPECT_TRUE(source.relever(clock.wallNow(), [&](const auto& liste) { recu = liste; }).empty());
    // Stays true even if the pool has already finished, because the list is handed over through
    // the event loop, which does not run before waitFor.
    EXPECT_TRUE(source.enCours());
    waitFor([&] { return recu.has_value(); });
    EXPECT_EQ(*recu, kFusion);
    EXPECT_FALSE(source.enCours());
}

TEST_F(BatteryCycle, AStoredListIsServedForSixSeconds)
{
    bool pret = false;
    source.relever(clock.wallNow(), [&](const auto&) { pret = true; });
    waitFor([&] { return pret; });  // stored at the clock's now
    int rappels = 0;
    // At three seconds the stored list is fresh: it is returned, no reading starts, and this
    // callback is dropped. The wait for rappels == 1 below counts only the callback of the next
    // call.
    EXPECT_EQ(source.relever(at(3), [&](const auto&) { ++rappels; }), kFusion);
    EXPECT_FALSE(source.enCours());
    EXPECT_EQ(hid.calls(), 1);

    hid.answer({});
    report.answer({});
    EXPECT_EQ(source.relever(at(6), [&](const auto&) { ++rappels; }), kFusion);  // stale, at once
    EXPECT_TRUE(source.enCours());
    waitFor([&] { return rappels == 1; });
    EXPECT_EQ(hid.calls(), 2);
    // Had the empty result not been stored, kFusion would still come back here. The call also
    // shows that relever accepts an empty callback.
    clock.advance(6s);
    EXPECT_TRUE(source.relever(clock.wallNow(), {}).empty());  // the empty list is stored like any other
}

TEST_F(BatteryCycle, ACallDuringAReadingGetsThePreviousListAndNoCallback)
{
    bool premier = false;
    source.relever(clock.wallNow(), [&](const auto&) { premier = true; });
    waitFor([&] { return premier; });

    // Set before the next call, so that its reading is certain to be still running when the one at
    // 11 seconds arrives.
    hid.hang();
    bool deuxieme = false;
    bool troisieme = false;
    source.relever(at(10), [&](const auto&) { deuxieme = true; });
    EXPECT_EQ(source.relever(at(11), [&](const auto&) { troisieme = true; }), kFusion);
    hid.release();
    waitFor([&] { return deuxieme; });
    // Gives a wrongly queued third callback the chance to arrive before the check that it did not.
    QCoreApplication::processEvents();
    EXPECT_FALSE(troisieme);
    // One read for the first call and one for the second: the call made during the reading started
    // none.
    EXPECT_EQ(hid.calls(), 2);
}

TEST_F(BatteryCycle, AHangingReaderIsCutByItsTimeOut)
{
    report.hang();
    bool coince = false;
    source.relever(clock.wallNow(), [&](const auto&) { coince = true; });
    // The limit is measured on the manual clock, so it passes without a real wait. One second
    // short of it the reading is still running; exactly at it, the reading is given up.
    clock.advance(V5SourceAppareils::kLimiteDeLecture - 1s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(source.enCours());
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(source.enCours());

    // The next call reads again (on the pool's second thread) while the first reader still hangs.
    report.answer({V5Appareil(u"Clavier"_s, true, {{E::principal, 80}})});
    bool ensuite = false;
    hid.answer({});
    source.relever(clock.wallNow(), [&](const auto&) { ensuite = true; });
    EXPECT_TRUE(source.enCours());
    // The count rises before the wait, so 2 means that the second reading has reached the report
    // reader while the first is still stuck there. The release that follows lets both end.
    waitFor([&] { return report.calls() == 2; });
    report.release();
    waitFor([&] { return ensuite; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(coince);  // the late list of the reading given up is dropped
    EXPECT_EQ(source.relever(clock.wallNow(), {}),
              (std::vector<V5Appareil>{V5Appareil(u"Clavier"_s, true, {{E::principal, 80}})}));
}

// sysfs of a laptop with a Bluetooth mouse, a USB receiver's mouse and a Bluetooth supply without capacity.
class SysfsTree : public testing::Test {
protected:
    // Paths are relative to the power_supply directory. Parent folders are made as needed, since
    // uevent lies one level deeper, under device.
    void write(const std::string& relative, const std::string& text)
    {
        const fs::path path = fs::path(m_dir.path().toStdString()) / "sys/class/power_supply" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    SystemRoots roots() const { return SystemRoots{.sys = fs::path(m_dir.path().toStdString()) / "sys"}; }
    QTemporaryDir m_dir;
};

TEST_F(SysfsTree, HidReaderKeepsBluetoothDeviceBatteriesWithACapacity)
{
    // This supply has no scope file, unlike the peripherals below, which say Device.
    write("BAT0/type", "Battery\n");
    write("BAT0/capacity", "64\n");
    write("BAT0/model_name", "Laptop battery\n");
    write("hid-aa:bb-battery/type", "Battery\n");
    write("hid-aa:bb-battery/scope", "Device\n");
    write("hid-aa:bb-battery/model_name", "MX Master 3\n");
    write("hid-aa:bb-battery/capacity", "55\n");
    // The first field of HID_ID is the bus: 0005 is Bluetooth and 0003 is USB. It is not on the
    // first line here, so the reader has to search for the key.
    write("hid-aa:bb-battery/device/uevent", "DRIVER=hid-generic\nHID_ID=0005:0000046D:0000B023\nHID_NAME=MX\n");
    write("hid-usb-battery/type", "Battery\n");
    write("hid-usb-battery/scope", "Device\n");
    write("hid-usb-battery/model_name", "Receiver mouse\n");
    write("hid-usb-battery/capacity", "90\n");
    // This mouse has a type, scope, name and capacity, so only its bus, 0003, keeps it out.
    write("hid-usb-battery/device/uevent", "HID_ID=0003:0000046D:0000C52B\n");
    write("hid-cc:dd-battery/type", "Battery\n");
    write("hid-cc:dd-battery/scope", "Device\n");
    write("hid-cc:dd-battery/model_name", "Pen\n");
    write("hid-cc:dd-battery/device/uevent", "HID_ID=0005:00000001:00000002\n");
    // On Bluetooth and with a capacity, but without type and model_name files: it is left out too.
    write("hid-ee:ff-battery/scope", "Device\n");
    write("hid-ee:ff-battery/capacity", "12\n");
    write("hid-ee:ff-battery/device/uevent", "HID_ID=0005:00000001:00000003\n");

    // The name comes from model_name, not from HID_NAME, which says MX. A device listed in sysfs
    // counts as connected, and its capacity goes to the principal slot.
    EXPECT_EQ(V5SourceAppareils::parHID(roots()),
              (std::vector<V5Appareil>{V5Appareil(u"MX Master 3"_s, true, {{E::principal, 55}})}));
    // The laptop's own battery is still the system battery, never a device.
    const std::optional<BatterySupply> systeme = readSystemBattery(roots());
    ASSERT_TRUE(systeme);
    EXPECT_EQ(systeme->capacityPercent, 64);
    EXPECT_TRUE(V5SourceAppareils::parHID(SystemRoots{.sys = "/nonexistent"}).empty());
}

// org.bluez's object manager, answering the objects the test gives.
class FakeBluez final : public QDBusVirtualObject {
public:
    explicit FakeBluez(BluezObjects objects) : m_objects(std::move(objects)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Other members are refused by returning false; the reader under test needs only this one.
        if (message.member() != u"GetManagedObjects"_s) return false;
        connection.send(message.createReply(QVariant::fromValue(m_objects)));
        return true;
    }

private:
    BluezObjects m_objects;
};

TEST(BluezReader, PairedOrConnectedDevicesWithTheirAliasAndBattery)
{
    // QtDBus can marshal these nested maps only once they are registered, the inner type as well
    // as the outer one, and before the first reply is sent.
    qDBusRegisterMetaType<BluezInterfaces>();
    qDBusRegisterMetaType<BluezObjects>();
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection service = bus.connect(u"bluez"_s);
    QDBusConnection client = bus.connect(u"client"_s);

    // No BlueZ on the bus: nothing, without waiting for the time-out.
    EXPECT_TRUE(V5SourceAppareils::parProfileur(client).empty());

    // A null alias leaves the property out altogether, which differs from an empty alias.
    const auto device = [](const char* alias, bool connected, bool paired) {
        QVariantMap properties{{u"Connected"_s, connected}, {u"Paired"_s, paired}};
        if (alias) properties.insert(u"Alias"_s, QString::fromUtf8(alias));
        return properties;
    };
    BluezObjects objects;
    // An object without a Device1 interface, as BlueZ has for its adapters; it must not become a
    // device.
    objects[QDBusObjectPath(u"/org/bluez/hci0"_s)] = {{u"org.bluez.Adapter1"_s, {{u"Powered"_s, true}}}};
    // The percentage is wrapped as a uchar because BlueZ sends it as a D-Bus byte; a plain 70
    // would travel as an int.
    objects[QDBusObjectPath(u"/org/bluez/hci0/dev_01"_s)] = {
        {u"org.bluez.Device1"_s, device("Casque", true, true)},
        {u"org.bluez.Battery1"_s, {{u"Percentage"_s, QVariant::fromValue<uchar>(70)}}}};
    // Paired is enough to be kept even when not connected, and without Battery1 the record has no
    // levels. The next device is dropped for want of an alias, the last because it is neither
    // paired nor connected.
    objects[QDBusObjectPath(u"/org/bluez/hci0/dev_02"_s)] = {{u"org.bluez.Device1"_s, device("Clavier", false, true)}};
    objects[QDBusObjectPath(u"/org/bluez/hci0/dev_03"_s)] = {{u"org.bluez.Device1"_s, device(nullptr, true, true)}};
    objects[QDBusObjectPath(u"/org/bluez/hci0/dev_04"_s)] = {{u"org.bluez.Device1"_s, device("Voisin", false, false)}};
    FakeBluez bluez(objects);
    // The object is registered before the service name, so whoever sees org.bluez on the bus can
    // already call it.
    ASSERT_TRUE(service.registerVirtualObject(u"/"_s, &bluez, QDBusConnection::SubPath));
    ASSERT_TRUE(service.registerService(u"org.bluez"_s));

    // The reader blocks, so it runs off the thread that serves the fake.
    std::vector<V5Appareil> lus;
    bool fini = false;
    std::thread lecteur([&] {
        lus = V5SourceAppareils::parProfileur(client);
        fini = true;
    });
    // Waiting here keeps this thread's event loop running, and that loop is what answers
    // GetManagedObjects. Joining straight away would leave the reader without a reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 10'000));
    lecteur.join();
    EXPECT_EQ(lus, (std::vector<V5Appareil>{V5Appareil(u"Casque"_s, true, {{E::principal, 70}}),
                                            V5Appareil(u"Clavier"_s, false, {})}));
}

}  // namespace
