#pragma once
// The one value every card of the second-generation settings page draws from, rebuilt from the settings model,
// the assistant engine, the notifier's authorization and the stored settings. Plain values, compared field by
// field; the builder only reads values already measured elsewhere. Main thread.

#include "AI/AIEngine.h"
#include "Alerts/AlertNotifier.h"
#include "Onboarding/V5SettingsEngineStanding.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class Defaults;

// Live, or shown but not yet in place with its reason.
struct V5SettingAvailability {
    Q_GADGET
    Q_PROPERTY(bool live MEMBER live)
    Q_PROPERTY(QString reason MEMBER reason)
public:
    bool live = true;
    QString reason;  // dormant only

    static V5SettingAvailability dormant(QString why) { return {false, std::move(why)}; }
    friend bool operator==(const V5SettingAvailability&, const V5SettingAvailability&) = default;
};

// One switch row.
struct V5SettingToggle {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(bool isOn MEMBER isOn)
    Q_PROPERTY(V5SettingAvailability availability MEMBER availability)
    Q_PROPERTY(bool suspendu MEMBER suspendu)
public:
    QString id;
    QString title;
    QString detail;
    bool isOn = false;
    V5SettingAvailability availability;
    bool suspendu = false;  // shown, but another setting switches it off

    friend bool operator==(const V5SettingToggle&, const V5SettingToggle&) = default;
};

struct V5SettingsPermission {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString benefit MEMBER benefit)
    Q_PROPERTY(Standing standing MEMBER standing)
public:
    enum class Standing { granted, notRequested, denied };
    Q_ENUM(Standing)

    QString id;
    QString title;
    QString benefit;
    Standing standing = Standing::notRequested;

    friend bool operator==(const V5SettingsPermission&, const V5SettingsPermission&) = default;
};

struct V5PrivacyProof {
    Q_GADGET
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString value;
    QString label;
    friend bool operator==(const V5PrivacyProof&, const V5PrivacyProof&) = default;
};

struct V5SettingsPresentation {
    Q_GADGET
    Q_PROPERTY(QString themeChoice MEMBER themeChoice)
    Q_PROPERTY(QVariant outboundConnections READ outboundConnectionsValue)
    Q_PROPERTY(int retentionDays MEMBER retentionDays)
    Q_PROPERTY(QList<V5SettingsPermission> permissions MEMBER permissions)
    Q_PROPERTY(QList<V5SettingToggle> alertChannels MEMBER alertChannels)
    Q_PROPERTY(double temperatureThresholdC MEMBER temperatureThresholdC)
    Q_PROPERTY(double diskFreeThresholdPercent MEMBER diskFreeThresholdPercent)
    Q_PROPERTY(bool alertsAreMuted MEMBER alertsAreMuted)
    Q_PROPERTY(QString engineKind READ engineKind)
    Q_PROPERTY(double engineProgress READ engineProgress)
    Q_PROPERTY(QString engineReason READ engineReason)
    Q_PROPERTY(QVariant engineSizeBytes READ engineSizeBytesValue)
    Q_PROPERTY(QList<V5SettingToggle> surfaces MEMBER surfaces)
    Q_PROPERTY(QList<V5SettingToggle> residents MEMBER residents)
    Q_PROPERTY(QList<V5SettingToggle> behaviour MEMBER behaviour)
    Q_PROPERTY(QString globalShortcut MEMBER globalShortcut)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(V5SettingAvailability updateCheck MEMBER updateCheck)
    Q_PROPERTY(bool alertsWaitOnPermission READ alertsWaitOnPermission)
    Q_PROPERTY(int grantedPermissionCount READ grantedPermissionCount)
    Q_PROPERTY(V5PrivacyProof privacyProof READ privacyProof)
public:
    QString themeChoice = QStringLiteral("system");
    std::optional<int> outboundConnections;
    int retentionDays = 30;
    QList<V5SettingsPermission> permissions;
    QList<V5SettingToggle> alertChannels;
    double temperatureThresholdC = 90;
    double diskFreeThresholdPercent = 15;
    bool alertsAreMuted = true;
    V5SettingsEngineStanding engineStanding;
    std::optional<std::int64_t> engineSizeBytes;
    QList<V5SettingToggle> surfaces;
    QList<V5SettingToggle> residents;
    QList<V5SettingToggle> behaviour;
    QString globalShortcut;
    QString version;
    V5SettingAvailability updateCheck;

    // Notifications muted while a live channel is on.
    bool alertsWaitOnPermission() const;
    int grantedPermissionCount() const;
    V5PrivacyProof privacyProof() const;

    friend bool operator==(const V5SettingsPresentation&, const V5SettingsPresentation&) = default;

private:
    QVariant outboundConnectionsValue() const;
    QVariant engineSizeBytesValue() const;
    QString engineKind() const;
    double engineProgress() const { return engineStanding.progress; }
    QString engineReason() const { return engineStanding.reason; }
};

namespace V5SettingsPresentationBuilder {

// What the builder reads besides the stored settings, each value already at hand.
struct Inputs {
    const Defaults* defaults = nullptr;
    bool launchAtLogin = false;
    std::optional<int> outboundConnections;
    AIEngineState engine;
    AlertNotifier::V5NotificationAuthorization authorization =
        AlertNotifier::V5NotificationAuthorization::notDetermined;
    bool fullDiskAccess = false;
    std::optional<std::int64_t> modelBytes;  // the last measure, never walked here
    QString build;                           // the settings model's build constant
    QString commandBarKeycap;                // the summon key actually held; empty: the usual one
};

V5SettingsPresentation build(const Inputs& inputs);
// The engine's state as the page shows it: the onboarding's one mapping.
V5SettingsEngineStanding standing(const AIEngineState& state);
QString themeChoice(std::int64_t themeRaw);
int retentionDays(std::int64_t historyIndex);

}  // namespace V5SettingsPresentationBuilder

Q_DECLARE_METATYPE(V5SettingsPresentation)
