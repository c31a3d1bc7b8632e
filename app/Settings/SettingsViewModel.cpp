/*
 * Switches the login item, measures connections and model folders, and resets the stored settings,
 * all through what Setup hands over. Each result is put in its member before the signal goes out,
 * so a listener reads the new value. The login state starts false and follows the login item only
 * after refreshLaunchAtLogin() or an accepted switch, since the constructor reads nothing.
 */
#include "Settings/SettingsViewModel.h"

#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"
#include "OrvanelBuild.h"
#include "Settings/SettingsKeys.h"
#include "System/LocalFootprint.h"
#include "System/MacIdentityCard.h"
#include "Threads/SerialQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <cassert>

using namespace Qt::Literals::StringLiterals;

SettingsViewModel::Setup SettingsViewModel::Setup::forApplication(Defaults& defaults, LoginService* loginItem)
{
    return Setup{.defaults = &defaults,
                 .loginItem = loginItem,
                 .sample = {},
                 .modelBytes = {},
                 .version = MacIdentityCard::appVersion(),
                 .build = QString::fromUtf8(OrvanelBuild::kBuild)};
}

SettingsViewModel::SettingsViewModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    // Setting the login switch and resetting dereference this pointer without a test.
    assert(m_setup.defaults);
}

SettingsViewModel::~SettingsViewModel() = default;

QString SettingsViewModel::versionOr(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

QString SettingsViewModel::appVersion() const { return versionOr(m_setup.version, u"1.0"_s); }

QString SettingsViewModel::buildNumber() const { return versionOr(m_setup.build, u"—"_s); }

// An invalid QVariant, which QML sees as undefined, keeps "no count" apart from a count of 0.
QVariant SettingsViewModel::outboundConnectionsValue() const { return m_outbound ? QVariant(*m_outbound) : QVariant(); }

void SettingsViewModel::publishLaunchAtLogin(bool enabled)
{
    if (m_launchAtLogin == enabled) return;
    m_launchAtLogin = enabled;
    emit isLaunchAtLoginEnabledChanged();
}

Result<bool, QString> SettingsViewModel::setLaunchAtLogin(bool enabled)
{
    LoginService* const item = m_setup.loginItem;
    if (!item) return u"L’ouverture avec la session n’est pas disponible."_s;
    const std::optional<QString> refusal = enabled ? item->registerService() : item->unregisterService();
    // Returns before the key is written, so the stored wish and the published state stay as they
    // were.
    if (refusal) return *refusal;
    // The application re-applies this key at each change it watches: left behind, it would undo the switch.
    m_setup.defaults->setBool(SettingsKeys::kLaunchAtLogin, enabled);
    // Publishes what the login item reports, not what was asked: if its status is not yet enabled
    // after registering, the result is false while the stored key is true.
    publishLaunchAtLogin(item->status() == LoginServiceStatus::enabled);
    return m_launchAtLogin;
}

void SettingsViewModel::refreshLaunchAtLogin()
{
    publishLaunchAtLogin(m_setup.loginItem && m_setup.loginItem->status() == LoginServiceStatus::enabled);
}

void SettingsViewModel::measureConnections()
{
    auto publish = [this](OrvanelConnectionsResult result) {
        m_outbound = result.available ? std::optional<int>(static_cast<int>(result.connections.size())) : std::nullopt;
        emit outboundConnectionsChanged();
        // Goes up at the first result, even one without a count, and never comes down, so a page
        // can tell "not measured yet" from "measured, no count".
        if (!m_didMeasure) {
            m_didMeasure = true;
            emit didMeasureConnectionsChanged();
        }
    };
    if (m_setup.sample) {
        m_setup.sample(this, std::move(publish));
        return;
    }
    if (!m_probe) m_probe = std::make_unique<OrvanelConnectionsProbe>();
    m_probe->sample(this, std::move(publish));
}

void SettingsViewModel::measureModelBytes()
{
    if (!m_footprintQueue) m_footprintQueue = std::make_unique<SerialQueue>("com.orvanel.app.settings.footprint", 10);
    auto measure = m_setup.modelBytes ? m_setup.modelBytes : [] { return LocalFootprint::modelBytes(); };
    // The measuring function is copied into the block, so the work off the main thread touches no
    // member of the model.
    m_footprintQueue->async([measure = std::move(measure), self = QPointer<SettingsViewModel>(this)] {
        const std::optional<std::int64_t> bytes = measure();
        // Posted to the application's main-thread object: the model may be gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, bytes] {
                // Tested on the main thread, where the model lives, so it cannot go away between
                // this test and the lines below. An unchanged size sends no signal.
                if (!self || self->m_modelBytes == bytes) return;
                self->m_modelBytes = bytes;
                emit self->modelBytesChanged();
            },
            Qt::QueuedConnection);
    });
}

void SettingsViewModel::resetAllSettings()
{
    // A reset never changes the login item: where it is on, the key the application re-applies stays true.
    const bool keepLogin = m_setup.loginItem && m_setup.loginItem->status() == LoginServiceStatus::enabled;
    for (const std::string& key : SettingsKeys::resetList()) {
        // Removing this key would make it read as its default, false, and re-applying that would
        // turn off a login item that is on.
        if (keepLogin && key == SettingsKeys::kLaunchAtLogin)
            m_setup.defaults->setBool(key, true);
        else
            m_setup.defaults->remove(key);
    }
}
