#pragma once
// The model both settings pages share: the login item's standing, the count of the program's own open network
// connections at the last measurement, the size of the local model folders at the last measurement, the version
// texts, and the settings reset. The central store holds one for the second-generation page. Main thread only;
// the two measurements run off it and publish back on it.

#include "Account/OrvanelConnectionsProbe.h"
#include "Result.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class LoginService;
class SerialQueue;

class SettingsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLaunchAtLoginEnabled READ isLaunchAtLoginEnabled NOTIFY isLaunchAtLoginEnabledChanged)
    Q_PROPERTY(QVariant outboundConnections READ outboundConnectionsValue NOTIFY outboundConnectionsChanged)
    Q_PROPERTY(bool didMeasureConnections READ didMeasureConnections NOTIFY didMeasureConnectionsChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString buildNumber READ buildNumber CONSTANT)

public:
    using Sampler = std::function<void(QObject* context, std::function<void(OrvanelConnectionsResult)> done)>;

    struct Setup {
        Defaults* defaults = nullptr;       // the application's own settings; never null
        LoginService* loginItem = nullptr;  // the application's start at login; none: the switch is refused
        Sampler sample;                     // none: the model's own probe
        std::function<std::optional<std::int64_t>()> modelBytes;  // runs off the main thread; none: LocalFootprint
        QString version;                                          // empty: "1.0"
        QString build;                                            // empty: "—"

        // The versions compiled in, the footprint of the model folders and the model's own probe.
        static Setup forApplication(Defaults& defaults, LoginService* loginItem);
    };

    explicit SettingsViewModel(Setup setup, QObject* parent = nullptr);
    ~SettingsViewModel() override;

    bool isLaunchAtLoginEnabled() const { return m_launchAtLogin; }
    std::optional<int> outboundConnections() const { return m_outbound; }
    bool didMeasureConnections() const { return m_didMeasure; }
    // The last measured size of the model folders; none before a measure or when none could be measured.
    std::optional<std::int64_t> modelBytes() const { return m_modelBytes; }
    QString appVersion() const;
    QString buildNumber() const;

    // Registers or removes the login item, then publishes its status and records the wish where the application
    // re-applies it; a refusal changes nothing and carries the system's text.
    Result<bool, QString> setLaunchAtLogin(bool enabled);
    // Reads the login item's status again.
    Q_INVOKABLE void refreshLaunchAtLogin();
    // One sample of the own connections, published count first, then the flag. The last to end wins.
    Q_INVOKABLE void measureConnections();
    // One measure of the model folders, off the main thread. The last to end wins.
    Q_INVOKABLE void measureModelBytes();
    // Removes the 22 settings keys; the login item stays as it is.
    Q_INVOKABLE void resetAllSettings();

    static QString versionOr(const QString& text, const QString& fallback);

signals:
    void isLaunchAtLoginEnabledChanged();
    void outboundConnectionsChanged();
    void didMeasureConnectionsChanged();
    void modelBytesChanged();

private:
    QVariant outboundConnectionsValue() const;
    void publishLaunchAtLogin(bool enabled);

    Setup m_setup;
    std::unique_ptr<OrvanelConnectionsProbe> m_probe;  // made at the first measure, when no sampler is given
    std::unique_ptr<SerialQueue> m_footprintQueue;     // likewise
    bool m_launchAtLogin = false;
    std::optional<int> m_outbound;
    bool m_didMeasure = false;
    std::optional<std::int64_t> m_modelBytes;
};
