/*
 * Carries out the application's launch steps and keeps its visible presences and login entries in
 * line with the stored preferences. didFinishLaunching() does the one-time work, then listens for
 * notifications and preference changes. The menu bar and the floating panels wait for
 * setupMenuBar(), which supplies the agent connection; until then their apply steps return without
 * effect. A later preference change goes through a queued call to preferencesChanged(), whose
 * tracker holds the function that applies everything again. The apply steps therefore have to bear
 * being run repeatedly.
 */
#include "MainWindow/AppDelegate.h"

#include "Account/Views/V5CompteRules.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"
#include "Design/V5/State/V5FeatureFlag.h"
#include "Notifications/UiNotificationCenter.h"
#include "OrvanelBuild.h"
#include "XPC/AgentConnection.h"

#include <QGuiApplication>
#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace {
constexpr QStringView kHideFloatingWidget = u"com.orvanel.ui.hideFloatingWidget";
constexpr QStringView kHotKeySummon = u"com.orvanel.ui.hotKeySummon";

QString boolText(bool value) { return value ? u"true"_s : u"false"_s; }
}  // namespace

// The function given to `m_preferencesAppliquees` reapplies the whole set, not just the preference
// that changed. It captures `this` and reads `m_setup` when it is called, not during construction.
AppDelegate::AppDelegate(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_preferencesAppliquees([this] {
          if (m_setup.applyTheme) m_setup.applyTheme();
          applyMenuBarPreference();
          applyFloatingWidgetPreference();
          applyLaunchAtLoginPreference();
      })
{}

QString AppDelegate::ownBuild() { return QString::fromUtf8(OrvanelBuild::kBuild); }

// The observers' closures use `this`, hence their removal by the ids kept at launch. The
// connection to Defaults needs nothing here: Qt drops it with this object, its context.
AppDelegate::~AppDelegate()
{
    if (!m_setup.notifications) return;
    m_setup.notifications->removeObserver(m_hideObserver);
    m_setup.notifications->removeObserver(m_hotKeyObserver);
}

// `defaults` must be set: it is used without a check, unlike the presences, the notifications and
// the two services. The preference listener is connected after the first writes, so what those
// steps store does not come back as a change to apply.
void AppDelegate::didFinishLaunching()
{
    if (const std::optional<QString> line = LaunchPreferences::purgeDebugKeys(*m_setup.defaults))
        if (m_setup.trace) m_setup.trace(*line);
    if (m_setup.applyTheme) m_setup.applyTheme();
    // The account page's "Membre depuis": the first launch's date, kept from then on.
    V5CompteRules::recordFirstLaunch(*m_setup.defaults, (m_setup.clock ? *m_setup.clock : systemClock()).wallNow());
    registerAgentService();

    if (m_setup.notifications) {
        m_hideObserver = m_setup.notifications->addObserver(kHideFloatingWidget, this, [this](const QVariant&) {
            // The preference is written as well as the panel closed. Closing alone would last only
            // until applyFloatingWidgetPreference() next ran, which would show the panel again.
            m_setup.defaults->setBool("orvanel.floatingWidget.enabled", false);
            if (FloatingWidgetControllerPort* widget = m_setup.presences.floatingWidget) widget->closePanel();
        });
        m_hotKeyObserver = m_setup.notifications->addObserver(kHotKeySummon, this, [this](const QVariant&) {
            if (SpotlightBarControllerPort* bar = m_setup.presences.spotlightBar) bar->show();
        });
    }
    // Each change is looked at on a later turn of the loop, after the code that wrote it has returned.
    connect(m_setup.defaults, &Defaults::changed, this, [this] {
        // Gathers a burst into one pass: three writes in the same turn queue a single call, which
        // reads the values as they stand after the third.
        if (m_prefsChangePending) return;
        m_prefsChangePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the preferences are applied, so a write made while applying them
                // queues another pass instead of being lost.
                m_prefsChangePending = false;
                preferencesChanged();
            },
            Qt::QueuedConnection);
    });
    if (GlobalHotKeyPort* keys = m_setup.presences.globalHotKey) keys->registerKeys();
}

// With no check supplied, any place is accepted.
bool AppDelegate::placeAccepted() const { return !m_setup.placeAccepted || m_setup.placeAccepted(); }

// Makes up for the two registrations that a refused place held back. Calling it again is harmless
// to the menu bar and the panels, which it does not touch.
void AppDelegate::placeWasAccepted()
{
    registerAgentService();
    applyLaunchAtLoginPreference();
}

// Brings the agent's login entry in line with this build. An entry left by another build is
// removed first, then the current one is registered, and the console tells how it ended. Without a
// service nothing happens.
void AppDelegate::registerAgentService()
{
    LoginService* const service = m_setup.agentService;
    if (!service) return;
    // An entry for a folder the guard refuses would start, at every login, a copy that is to move or vanish.
    if (!placeAccepted()) {
        if (m_setup.console)
            m_setup.console(u"[Orvanel] OrvanelAgent non enregistré : Orvanel ne tourne pas depuis le dossier des "
                            u"applications"_s);
        return;
    }
    Defaults& defaults = *m_setup.defaults;
    // The build noted at an earlier registration, empty when none was recorded. It has to be read
    // before registerAndRecord().
    const std::optional<std::string> stored = defaults.stringValue(kStoredBuildKey);
    const QString bundleBuild = m_setup.bundleBuild;
    const auto console = [this](const QString& line) {
        if (m_setup.console) m_setup.console(line);
    };
    // For example, with "41" stored, "42" running and the service enabled, the old entry is
    // removed before the new one is registered. With "42" stored, or a service that is not
    // enabled, this step is skipped. A missing record counts as another build. A failed removal is
    // only reported, and registration is still tried.
    if ((!stored || QString::fromStdString(*stored) != bundleBuild) &&
        service->status() == LoginServiceStatus::enabled) {
        if (const std::optional<QString> failure = service->unregisterService())
            console(u"[Orvanel] Désenregistrement du OrvanelAgent impossible : "_s + *failure);
        else
            console(u"[Orvanel] OrvanelAgent désenregistré : build "_s + bundleBuild + u" remplace "_s +
                    (stored ? QString::fromStdString(*stored) : u"inconnue"_s));
    }
    if (const std::optional<QString> failure = AgentRegistration::registerAndRecord(*service, defaults, bundleBuild)) {
        // Asked again after the failure, since a refusal that merely awaits the user's approval
        // gets its own message rather than the error text.
        const LoginServiceStatus status = service->status();
        if (status == LoginServiceStatus::requiresApproval)
            console(u"[Orvanel] OrvanelAgent : autorisation requise (le service systemd "
                    u"de l’utilisateur attend un accord)"_s);
        else
            console(u"[Orvanel] Échec de l’enregistrement au démarrage (status=%1) : "_s.arg(static_cast<int>(status)) +
                    *failure);
        return;
    }
    console(u"[Orvanel] OrvanelAgent enregistré pour le démarrage de la session (status=%1)"_s.arg(
        static_cast<int>(service->status())));
}

// The connection is kept as a plain pointer and used by later preference passes, so it must
// outlive this object's use of it. It has to be stored before the two calls, which do nothing
// without it.
void AppDelegate::setupMenuBar(AgentConnection& connection)
{
    m_connection = &connection;
    applyMenuBarPreference();
    applyFloatingWidgetPreference();
}

void AppDelegate::applyMenuBarPreference()
{
    MenuBarManagerPort* const menuBar = m_setup.presences.menuBar;
    if (!m_connection || !menuBar) return;
    // The stored value is optional and only an explicit false removes the icon: a preference never
    // set compares unequal to false and leads to setup().
    if (m_setup.defaults->boolValue("orvanel.menuBarIcon") == false)
        menuBar->teardown();
    else
        menuBar->setup(*m_connection);
    // Worked out after the change above, because the answer depends on whether the icon is shown.
    QGuiApplication::setQuitOnLastWindowClosed(!keepsRunningWithoutWindows());
}

// The icon can become visible after setup() has returned. The quit rule computed there would then
// still count it as absent, so it is computed again here.
void AppDelegate::menuBarItemAppeared()
{
    if (m_connection) QGuiApplication::setQuitOnLastWindowClosed(!keepsRunningWithoutWindows());
}

// True when something other than a window lets the user reach the application. The icon counts
// only if it is really shown, not merely wanted; the notch counts by its switch alone. With the
// icon wanted but not shown and the notch off, closing the last window quits. The floating widget
// does not count.
bool AppDelegate::keepsRunningWithoutWindows() const
{
    const AppPresences& p = m_setup.presences;
    const bool menu = p.menuBar && m_setup.defaults->boolValue("orvanel.menuBarIcon") != false && p.menuBar->isShown();
    const bool notch = p.hud && V5FeatureFlag::notchPanelIsOn(*m_setup.defaults);
    return m_connection && (menu || notch);
}

// Picks between three states: everything off, the plain widget, or the HUD with its trial shell.
// The side not chosen is closed before the chosen one is shown, so both are not up together.
void AppDelegate::applyFloatingWidgetPreference()
{
    if (!m_connection) return;
    // Unlike the menu bar icon, a preference never set means off.
    const bool widget = m_setup.defaults->boolValue("orvanel.floatingWidget.enabled").value_or(false);
    const bool hudSwitch = V5FeatureFlag::hudIsEnabled(*m_setup.defaults);
    if (m_setup.trace) m_setup.trace(u"preference enabled="_s + boolText(widget) + u" v5hud="_s + boolText(hudSwitch));
    const AppPresences& p = m_setup.presences;
    if (!widget) {
        if (p.floatingWidget) p.floatingWidget->closePanel();
        if (p.hud) p.hud->cacher();
    } else if (!hudSwitch) {
        if (p.hud) p.hud->cacher();
        if (p.coquilleDEssai) p.coquilleDEssai->masquer();
        if (p.floatingWidget) p.floatingWidget->show(*m_connection);
    } else {
        if (p.floatingWidget) p.floatingWidget->closePanel();
        if (p.hud) {
            // Given before the HUD is shown, so a timer that ends right afterwards already finds
            // its handler.
            p.hud->setSurMinuteurTermine(m_setup.timerFinished);
            p.hud->afficher(*m_connection);
        }
        if (p.coquilleDEssai) {
            p.coquilleDEssai->setSource(p.hud);
            // The shell is redrawn at each HUD reading only while its panel is visible. The
            // callback holds a plain pointer, so the shell must live as long as the HUD may call
            // it.
            if (p.hud)
                p.hud->setSurReleve([shell = p.coquilleDEssai] {
                    if (shell->panneauVisible()) shell->rafraichir();
                });
            p.coquilleDEssai->afficher();
        }
    }
    QGuiApplication::setQuitOnLastWindowClosed(!keepsRunningWithoutWindows());
}

// Compares the wish with the service's real status and acts only on a difference. Wished and
// enabled, or not wished and not registered, leaves the service alone.
void AppDelegate::applyLaunchAtLoginPreference()
{
    LoginService* const item = m_setup.loginItem;
    if (!item) return;
    const bool wish = m_setup.defaults->boolValue("orvanel.launchAtLogin").value_or(false);
    const LoginServiceStatus status = item->status();
    std::optional<QString> failure;
    // The place matters only for adding an entry; turning the preference off works from any
    // folder.
    if (wish && status != LoginServiceStatus::enabled && !placeAccepted()) return;
    // An entry awaiting approval is not enabled, so a wish registers it again, while an absent
    // wish removes it: otherwise a later approval would start a program the user had turned off.
    if (wish && status != LoginServiceStatus::enabled)
        failure = item->registerService();
    else if (!wish && (status == LoginServiceStatus::enabled || status == LoginServiceStatus::requiresApproval))
        failure = item->unregisterService();
    if (failure && m_setup.console) m_setup.console(u"[Orvanel] launch-at-login toggle failed: "_s + *failure);
}

// Reads the values together with which of them are present, so a preference never set can be told
// from one set to its default.
LaunchPreferences::List AppDelegate::preferencesLues() const
{
    return LaunchPreferences::read(*m_setup.defaults, LaunchPreferences::presenceOf(*m_setup.defaults));
}

// The tracker receives a fresh reading each time and holds the function that applies it; its
// answer is passed on unchanged.
bool AppDelegate::preferencesChanged() { return m_preferencesAppliquees.defaultsChanged(preferencesLues()); }
