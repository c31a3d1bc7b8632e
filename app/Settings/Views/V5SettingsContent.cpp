#include "Settings/Views/V5SettingsContent.h"

#include "AI/AIEngine.h"
#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "HUD/Panel/V5SortiesDeclarees.h"
#include "Privacy/FullDiskAccess.h"
#include "Settings/SettingsKeys.h"
#include "Settings/SettingsViewModel.h"

#include <algorithm>
#include <cassert>

using namespace Qt::Literals::StringLiterals;

V5SettingsContent::V5SettingsContent(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    assert(m_setup.settings && m_setup.defaults);
    SettingsViewModel* const settings = m_setup.settings;
    connect(settings, &SettingsViewModel::isLaunchAtLoginEnabledChanged, this, &V5SettingsContent::rebuild);
    connect(settings, &SettingsViewModel::outboundConnectionsChanged, this, &V5SettingsContent::rebuild);
    connect(settings, &SettingsViewModel::modelBytesChanged, this, &V5SettingsContent::rebuild);
    if (m_setup.engine)
        connect(m_setup.engine, &AIEngine::stateChanged, this, [this] {
            // The folders change as the model arrives: measured again off the main thread.
            m_setup.settings->measureModelBytes();
            rebuild();
        });
    if (m_setup.notifier)
        connect(m_setup.notifier, &AlertNotifier::authorizationChanged, this, &V5SettingsContent::rebuild);
    if (m_setup.ledger) connect(m_setup.ledger, &V5SortiesDeclarees::lignesChanged, this, &V5SettingsContent::rebuild);
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        const std::string name = key.toStdString();
        // Values outside the choices read as automatic in the presentation, yet select no swatch.
        if (name == SettingsKeys::kTheme) emit themeRawChanged();
        if (SettingsKeys::find(name) || name.starts_with("orvanel.ui.v5")) rebuild();
    });
    m_presentation = build();
}

double V5SettingsContent::contentWidth(double width) { return std::max(0.0, width - 2 * kInset); }

double V5SettingsContent::pairWidth(double contentWidth) { return std::max(0.0, contentWidth - kGap); }

QString V5SettingsContent::pageContext(const V5SettingsPresentation& presentation)
{
    const QString history = u"historique "_s + QString::number(presentation.retentionDays) + u" j"_s;
    return presentation.alertsWaitOnPermission() ? u"alertes en attente d’autorisation · "_s + history : history;
}

V5SettingsPresentation V5SettingsContent::build() const
{
    const SettingsViewModel& settings = *m_setup.settings;
    return V5SettingsPresentationBuilder::build({
        .defaults = m_setup.defaults,
        .launchAtLogin = settings.isLaunchAtLoginEnabled(),
        .outboundConnections = settings.outboundConnections(),
        .engine = m_setup.engine ? m_setup.engine->state() : AIEngineState{},
        .authorization = m_setup.notifier ? m_setup.notifier->authorization()
                                          : AlertNotifier::V5NotificationAuthorization::notDetermined,
        .fullDiskAccess = m_setup.fullDiskAccess ? m_setup.fullDiskAccess() : fullDiskAccessGranted(),
        .modelBytes = settings.modelBytes(),
        .build = settings.buildNumber(),
    });
}

void V5SettingsContent::rebuild()
{
    V5SettingsPresentation next = build();
    if (next == m_presentation) return;
    m_presentation = std::move(next);
    emit presentationChanged();
}

int V5SettingsContent::themeRaw() const
{
    return static_cast<int>(SettingsKeys::wholeValue(*m_setup.defaults, SettingsKeys::kTheme));
}

void V5SettingsContent::setThemeRaw(int choice) { m_setup.defaults->setWholeNumber(SettingsKeys::kTheme, choice); }

void V5SettingsContent::setFlag(bool& flag, bool on)
{
    if (flag == on) return;
    flag = on;
    emit interfaceChanged();
}

void V5SettingsContent::setShowingPermissions(bool on) { setFlag(m_showingPermissions, on); }

void V5SettingsContent::setShowingEngineDetails(bool on) { setFlag(m_showingEngineDetails, on); }

void V5SettingsContent::setConfirmingReset(bool on) { setFlag(m_confirmingReset, on); }

void V5SettingsContent::appear()
{
    m_setup.settings->refreshLaunchAtLogin();
    if (m_setup.notifier) m_setup.notifier->refreshAuthorization();
    m_setup.settings->measureConnections();
    m_setup.settings->measureModelBytes();
}

void V5SettingsContent::confirmReset()
{
    m_setup.settings->resetAllSettings();
    m_setup.settings->refreshLaunchAtLogin();
    setConfirmingReset(false);
}

void V5SettingsContent::cancelReset() { setConfirmingReset(false); }

const char* V5SettingsContent::channelKey(const QString& id)
{
    if (id == u"critical") return SettingsKeys::kCriticalAlerts;
    if (id == u"briefing") return SettingsKeys::kDailySummary;
    if (id == u"advice") return SettingsKeys::kAiSuggestions;
    return "";
}

bool V5SettingsContent::setChannel(const QString& id, bool on)
{
    const std::string key = channelKey(id);
    if (key.empty()) return false;
    m_setup.defaults->setBool(key, on);
    // A refusal shows only as the refreshed standing.
    if (on && m_setup.notifier &&
        m_setup.notifier->authorization() == AlertNotifier::V5NotificationAuthorization::notDetermined)
        m_setup.notifier->requestAuthorization();
    return true;
}
