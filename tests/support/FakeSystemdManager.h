#pragma once
// A systemd manager of our own on a private bus: it answers org.freedesktop.systemd1.Manager from what the test
// gives it, records every call, and can refuse a method or never answer it. It serves from a thread of its own,
// so the code under test may block on it from the test's thread. Tests ask for a client with `manager()`.

#include "PrivateBus.h"
#include "Systemd/SystemdManager.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QThread>

#include <fnmatch.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FakeSystemdManager final : public QDBusVirtualObject {
public:
    // What the manager knows and how it behaves; read at each call.
    struct Script {
        // ListUnitFilesByPatterns filters these by state and name; GetUnitFileState reads them; enabling and
        // disabling change them.
        std::vector<UnitFileRow> unitFiles;
        std::vector<UnitRow> units;            // ListUnits
        std::map<QString, QString> refuse;     // method -> the error text it answers with
        std::set<QString> silent;              // methods it never answers
        bool carriesInstallInfo = true;        // EnableUnitFiles' first answer
        std::set<QString> enabledForEveryone;  // units whose state no gesture of this manager changes
        bool reloadForgetsGoneFiles = false;   // Reload drops the rows whose file no longer exists
    };

    void set(Script script)
    {
        std::lock_guard lock(m_mutex);
        m_script = std::move(script);
    }
    // Every call so far: the method, then its text arguments joined by spaces.
    std::vector<std::string> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString method = message.member();
        std::lock_guard lock(m_mutex);
        std::string call = method.toStdString();
        for (const QVariant& argument : message.arguments()) {
            if (argument.typeId() == QMetaType::QStringList)
                call += " " + argument.toStringList().join(u',').toStdString();
            else if (argument.typeId() == QMetaType::QString)
                call += " " + argument.toString().toStdString();
        }
        m_calls.push_back(call);
        if (m_script.silent.contains(method)) return true;
        if (const auto refusal = m_script.refuse.find(method); refusal != m_script.refuse.end()) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.systemd1.Refused"), refusal->second));
            return true;
        }
        connection.send(answer(message, method));
        return true;
    }

private:
    // Enabling or disabling changes the state of the rows of those units, as a manager would.
    void setState(const QStringList& units, const QString& state)
    {
        for (UnitFileRow& row : m_script.unitFiles) {
            const QString name = row.path.section(u'/', -1);
            if (units.contains(name) && !m_script.enabledForEveryone.contains(name)) row.state = state;
        }
    }

    QDBusMessage answer(const QDBusMessage& message, const QString& method)
    {
        const QDBusObjectPath job(QStringLiteral("/org/freedesktop/systemd1/job/1"));
        if (method == u"ListUnitFilesByPatterns") {
            const QStringList states = message.arguments().value(0).toStringList();
            const QStringList patterns = message.arguments().value(1).toStringList();
            QList<UnitFileRow> rows;
            for (const UnitFileRow& row : m_script.unitFiles)
                if ((states.isEmpty() || states.contains(row.state)) && matches(patterns, row.path)) rows.append(row);
            return message.createReply(QVariant::fromValue(rows));
        }
        if (method == u"GetUnitFileState") {
            const QString unit = message.arguments().value(0).toString();
            for (const UnitFileRow& row : m_script.unitFiles)
                if (row.path.section(u'/', -1) == unit) return message.createReply(row.state);
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.FileNotFound"),
                                            QStringLiteral("No such file or directory"));
        }
        if (method == u"ListUnits")
            return message.createReply(
                QVariant::fromValue(QList<UnitRow>(m_script.units.begin(), m_script.units.end())));
        if (method == u"EnableUnitFiles") {
            if (m_script.carriesInstallInfo)
                setState(message.arguments().value(0).toStringList(), QStringLiteral("enabled"));
            return message.createReply(
                QVariantList{m_script.carriesInstallInfo, QVariant::fromValue(QList<UnitChangeRow>())});
        }
        if (method == u"DisableUnitFiles") {
            setState(message.arguments().value(0).toStringList(), QStringLiteral("disabled"));
            return message.createReply(QVariant::fromValue(QList<UnitChangeRow>()));
        }
        if (method == u"StartUnit" || method == u"StopUnit") return message.createReply(QVariant::fromValue(job));
        if (method == u"Reload") {
            if (m_script.reloadForgetsGoneFiles)
                std::erase_if(m_script.unitFiles, [](const UnitFileRow& row) { return !QFileInfo::exists(row.path); });
            return message.createReply();
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), method);
    }

    static bool matches(const QStringList& patterns, const QString& path)
    {
        if (patterns.isEmpty()) return true;
        const std::string name = path.section(u'/', -1).toStdString();
        for (const QString& pattern : patterns)
            if (::fnmatch(pattern.toStdString().c_str(), name.c_str(), 0) == 0) return true;
        return false;
    }

    mutable std::mutex m_mutex;
    Script m_script;
    std::vector<std::string> m_calls;
};

// A private bus with the fake manager registered as org.freedesktop.systemd1, serving from its own thread.
class FakeSystemdBus {
public:
    FakeSystemdBus()
    {
        if (!m_bus.isRunning()) return;
        m_fake.moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection served = m_bus.connect(name(QStringLiteral("manager")));
        m_ready = served.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), &m_fake) &&
                  served.registerService(QStringLiteral("org.freedesktop.systemd1"));
    }
    ~FakeSystemdBus()
    {
        m_thread.quit();
        m_thread.wait();
    }

    bool isRunning() const { return m_ready; }
    FakeSystemdManager& fake() { return m_fake; }
    const FakeSystemdManager& fake() const { return m_fake; }
    // A client of the fake, giving up on an answer after `timeout`.
    std::shared_ptr<SystemdManager> manager(std::chrono::milliseconds timeout = DBusSystemdManager::kTimeout)
    {
        return std::make_shared<DBusSystemdManager>(m_bus.connect(name(QStringLiteral("client-%1").arg(++m_clients))),
                                                    timeout);
    }

private:
    // Connection names are the process's: each bus gets its own.
    QString name(const QString& role) const { return QStringLiteral("fake-systemd-%1-%2").arg(m_instance).arg(role); }

    static inline std::atomic<int> s_instances{0};
    const int m_instance = ++s_instances;
    // The bus goes first, so nothing reaches the fake once it is being torn down.
    QThread m_thread;
    FakeSystemdManager m_fake;
    PrivateBus m_bus;
    bool m_ready = false;
    int m_clients = 0;
};
