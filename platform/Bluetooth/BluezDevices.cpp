/*
 * Asks BlueZ for its whole object tree in one blocking D-Bus call and turns the answer into a flat
 * list of devices. The reply is a nested map read through a single forward-moving cursor: the
 * outer loop takes an object path, readInterfaces consumes that object's interfaces, and only then
 * is the object judged. Every begin call therefore needs its matching end call, in order.
 */
#include "BluezDevices.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace {

// a{oa{sa{sv}}}, walked by hand so that a malformed answer is skipped rather than half read.
using Interfaces = QMap<QString, QVariantMap>;

Interfaces readInterfaces(const QDBusArgument& argument)
{
    Interfaces interfaces;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString name;
        QVariantMap properties;
        argument.beginMapEntry();
        argument >> name >> properties;
        argument.endMapEntry();
        interfaces.insert(name, properties);
    }
    argument.endMap();
    return interfaces;
}

}  // namespace

std::vector<BluetoothDevice> readBluezDevices(const QDBusConnection& bus, std::chrono::milliseconds timeout)
{
    if (!bus.isConnected()) return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                             QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    // An error reply, such as a timeout or no such service, stops here. The signature check lets
    // the loops below extract fixed types without testing each one.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        reply.signature() != QStringLiteral("a{oa{sa{sv}}}"))
        return {};
    const QDBusArgument objects = reply.arguments().at(0).value<QDBusArgument>();

    std::vector<BluetoothDevice> devices;
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        const Interfaces interfaces = readInterfaces(objects);
        // Leave the entry before any continue below, or the cursor would still be inside it on the
        // next pass.
        objects.endMapEntry();

        const auto device = interfaces.find(QStringLiteral("org.bluez.Device1"));
        if (device == interfaces.end()) continue;
        const QVariant alias = device->value(QStringLiteral("Alias"));
        // A missing property yields an invalid variant, which reads as false.
        const bool connected = device->value(QStringLiteral("Connected")).toBool();
        const bool paired = device->value(QStringLiteral("Paired")).toBool();
        if (!alias.canConvert<QString>() || alias.toString().isEmpty() || !(connected || paired)) continue;
        BluetoothDevice found{.alias = alias.toString().toStdString(), .connected = connected};
        const auto battery = interfaces.find(QStringLiteral("org.bluez.Battery1"));
        if (battery != interfaces.end()) {
            bool ok = false;
            // If Percentage is absent or not numeric, ok is false and the level stays empty
            // instead of becoming 0.
            const uint percent = battery->value(QStringLiteral("Percentage")).toUInt(&ok);
            if (ok) found.batteryPercent = percent;
        }
        devices.push_back(std::move(found));
    }
    objects.endMap();
    return devices;
}
