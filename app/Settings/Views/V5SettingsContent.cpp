/*
 * Feeds the settings page by folding live inputs into one cached presentation and turning it into
 * lists and maps for QML. Change signals from the settings model, engine, notifier, ledger and
 * store lead to rebuild(), which compares a fresh build() with the cached value and signals only a
 * difference. Most stored-setting setters write to Defaults and leave the cache alone; the new
 * value returns through Defaults::changed. State outside the presentation, such as open sheets,
 * the login failure, the raw theme and the retention index, has signals of its own.
 */
#include "Settings/Views/V5SettingsContent.h"

#include "AI/AIEngine.h"
#include "Alerts/AlertNotifier.h"
#include "Clock.h"
#include "Defaults/Defaults.h"
#include "Desktop/SettingsPanes.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "MenuBar/GlobalHotKey.h"
#include "Privacy/FullDiskAccess.h"
#include "Settings/SettingsKeys.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsLocal.h"
#include "Settings/Views/V5SettingsPermissions.h"
#include "Settings/Views/V5SettingsPresence.h"

#include <algorithm>
#include <cassert>

using namespace Qt::Literals::StringLiterals;

V5SettingsContent::V5SettingsContent(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup))
{
    // These two are dereferenced without a test throughout the class. The engine, notifier,
    // ledger, panes and clock may be null, and each use of them here checks first or passes the
    // pointer on.
    assert(m_setup.settings && m_setup.defaults);
    // Parented to this object, so Qt deletes the group with the page.
    m_notch = new V5SettingsNotchGroup({.defaults = m_setup.defaults,
                                        .clock = m_setup.clock,
                                        .screens = m_setup.screens,
                                        .captureExclusion = m_setup.captureExclusion,
                                        .preview = m_setup.preview,
                                        .openFolder = m_setup.openFolder},
                                       this);
    SettingsViewModel* const settings = m_setup.settings;
    // With this page as receiver, or as context for the lambdas below, Qt drops the connections
    // when the page is destroyed, so a longer-lived source cannot call into a dead page.
    connect(settings, &SettingsViewModel::isLaunchAtLoginEnabledChanged, this, &V5SettingsContent::rebuild);
    connect(settings, &SettingsViewModel::outboundConnectionsChanged, this, &V5SettingsContent::rebuild);
    connect(settings, &SettingsViewModel::modelBytesChanged, this, &V5SettingsContent::rebuild);
    if (m_setup.engine)
        connect(m_setup.engine, &AIEngine::stateChanged, this, [this] {
            // The folders change as the model arrives: measured again off the main thread.
            m_setup.settings->measureModelBytes();
            // Shows the new engine state at once, with the last known size. A size that changes
            // later comes in through modelBytesChanged and causes its own rebuild.
            rebuild();
        });
    if (m_setup.notifier) {
        connect(m_setup.notifier, &AlertNotifier::authorizationChanged, this, &V5SettingsContent::rebuild);
        // Forwarded directly because isRequesting() asks the notifier live. The flag is not an
        // input of build(), so a rebuild would not announce it.
        connect(m_setup.notifier, &AlertNotifier::isRequestingChanged, this, &V5SettingsContent::isRequestingChanged);
    }
    if (m_setup.ledger) {
        connect(m_setup.ledger, &V5SortiesDeclarees::lignesChanged, this, &V5SettingsContent::rebuild);
        // Needed beside the rebuild: a new ledger line can leave the presentation equal, in which
        // case rebuild() stays silent although the sentence has changed.
        connect(m_setup.ledger, &V5SortiesDeclarees::lignesChanged, this, &V5SettingsContent::ledgerChanged);
    }
    // Any redraw reads the sentence again, so "today" is the redraw's day.
    connect(this, &V5SettingsContent::presentationChanged, this, &V5SettingsContent::ledgerChanged);
    // The store reports a key, not a value, so each branch only decides who must read again. The
    // two special signals are sent even when the presentation compares equal.
    connect(m_setup.defaults, &Defaults::changed, this, [this](const QString& key) {
        const std::string name = key.toStdString();
        // Values outside the choices read as automatic in the presentation, yet select no swatch.
        if (name == SettingsKeys::kTheme) emit themeRawChanged();
        // 5 and 2 both read 90 days in the presentation, yet select differently.
        if (name == SettingsKeys::kHistoryRange) emit retentionChanged();
        // Keys that are neither known settings nor under this prefix do not touch the page, which
        // spares a full build for unrelated writes.
        if (SettingsKeys::find(name) || name.starts_with("orvanel.ui.v5")) rebuild();
    });
    // Sets the first value that rebuild() compares against. No signal is needed, since nobody can
    // have connected to this object during its construction.
    m_presentation = build();
}

// Takes one inset off each side, 64 in total: a page 900 wide gives 836, which is below
// kSideBySideFrom, and side by side starts at a page width of 924. A page narrower than 64 gives 0
// instead of a negative width.
double V5SettingsContent::contentWidth(double width) { return std::max(0.0, width - 2 * kInset); }

// Removes the single gap between two cards, so 836 leaves 820 for both together.
double V5SettingsContent::pairWidth(double contentWidth) { return std::max(0.0, contentWidth - kGap); }

// The retention is always present, as in "historique 30 j"; the waiting alerts only add a prefix
// to it.
QString V5SettingsContent::pageContext(const V5SettingsPresentation& presentation)
{
    const QString history = u"historique "_s + QString::number(presentation.retentionDays) + u" j"_s;
    return presentation.alertsWaitOnPermission() ? u"alertes en attente du service de notifications · "_s + history
                                                 : history;
}

// Collects the inputs anew and leaves m_presentation untouched, so it can be called at any time
// without a signal. Missing sources get neutral values: a default engine state, or an
// authorization of notDetermined. Full disk access has no change signal here, so it is read again
// only when something else causes a build.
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
        .commandBarKeycap = GlobalHotKey::summonKeycap(),
    });
}

// Several sources can report the same change, so the comparison keeps QML from redrawing for equal
// values. An input that build() reads must therefore take part in the presentation's equality, or
// its change stays unseen.
void V5SettingsContent::rebuild()
{
    V5SettingsPresentation next = build();
    if (next == m_presentation) return;
    // Stored before the signal, because connected slots read presentation() and the properties
    // derived from it straight away.
    m_presentation = std::move(next);
    emit presentationChanged();
}

// Returns the stored number itself instead of the theme the presentation resolved, so a number
// outside the choices reaches QML as it is.
int V5SettingsContent::themeRaw() const
{
    return static_cast<int>(SettingsKeys::wholeValue(*m_setup.defaults, SettingsKeys::kTheme));
}

void V5SettingsContent::setThemeRaw(int choice) { m_setup.defaults->setWholeNumber(SettingsKeys::kTheme, choice); }

// Common path for the three sheet flags. They share interfaceChanged, which also covers
// isSheetOpen, a value computed from all three; setting a flag to the value it already has emits
// nothing.
void V5SettingsContent::setFlag(bool& flag, bool on)
{
    if (flag == on) return;
    flag = on;
    emit interfaceChanged();
}

void V5SettingsContent::setShowingPermissions(bool on)
{
    // The notification service may have started since the page showed: the sheet reads it again.
    if (on && !m_showingPermissions && m_setup.notifier) m_setup.notifier->refreshAuthorization();
    setFlag(m_showingPermissions, on);
}

void V5SettingsContent::setShowingEngineDetails(bool on) { setFlag(m_showingEngineDetails, on); }

void V5SettingsContent::setConfirmingReset(bool on) { setFlag(m_confirmingReset, on); }

// Asks the sources to read again and does not rebuild by itself: changed values come back through
// the signals connected in the constructor. The notch group is redrawn explicitly, as it is a
// separate object outside m_presentation.
void V5SettingsContent::appear()
{
    m_setup.settings->refreshLaunchAtLogin();
    if (m_setup.notifier) m_setup.notifier->refreshAuthorization();
    m_setup.settings->measureConnections();
    m_setup.settings->measureModelBytes();
    m_notch->redraw();
}

void V5SettingsContent::confirmReset()
{
    // The reset comes before the login item is read again, so the page shows the state after it.
    // The sheet closes last.
    m_setup.settings->resetAllSettings();
    m_setup.settings->refreshLaunchAtLogin();
    setConfirmingReset(false);
}

void V5SettingsContent::cancelReset() { setConfirmingReset(false); }

// The ids must match those of the alertChannels() rows, which QML hands back to setChannel().
// Unknown ids return "" and not a null pointer, because setChannel() builds a std::string from the
// result.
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
    // Stored before any request, so the user's choice is kept whatever the notification service
    // answers. Only notDetermined leads to a request; an authorization already decided is not
    // asked for again.
    m_setup.defaults->setBool(key, on);
    // A refusal shows only as the refreshed standing.
    if (on && m_setup.notifier &&
        m_setup.notifier->authorization() == AlertNotifier::V5NotificationAuthorization::notDetermined)
        m_setup.notifier->requestAuthorization();
    return true;
}

namespace {

// The tag stays a double so it can be compared with the stored threshold, while the label is
// rounded to whole units: 85 becomes tag 85 and label "85 °C".
QVariantList options(std::initializer_list<double> values, const QString& unit)
{
    QVariantList list;
    for (const double value : values)
        list.push_back(QVariantMap{{u"tag"_s, value}, {u"label"_s, QString::number(value, 'f', 0) + unit}});
    return list;
}

}  // namespace

QVariantList V5SettingsContent::alertChannels() const
{
    QVariantList rows;
    for (const V5SettingToggle& t : m_presentation.alertChannels)
        rows.push_back(
            QVariantMap{{u"id"_s, t.id}, {u"title"_s, t.title}, {u"detail"_s, t.detail}, {u"isOn"_s, t.isOn}});
    return rows;
}

QVariantList V5SettingsContent::temperatureOptions() { return options({85, 90, 95}, u" °C"_s); }

QVariantList V5SettingsContent::diskFreeOptions() { return options({5, 10, 15}, u" %"_s); }

void V5SettingsContent::setTemperatureThreshold(double celsius)
{
    m_setup.defaults->setNumber(SettingsKeys::kTemperatureC, celsius);
}

void V5SettingsContent::setDiskFreeThreshold(double percent)
{
    m_setup.defaults->setNumber(SettingsKeys::kDiskFreePercent, percent);
}

QString V5SettingsContent::permissionsTitle() const
{
    return V5SettingsPermissions::summaryTitle(m_presentation.permissions);
}

QString V5SettingsContent::permissionsDetail() const
{
    return V5SettingsPermissions::summaryDetail(m_presentation.permissions);
}

// Relies on the same missing() list for any standing, so a change to what counts as missing
// belongs there and not here.
bool V5SettingsContent::permissionsComplete() const
{
    return V5SettingsPermissions::missing(m_presentation.permissions).isEmpty();
}

QVariantList V5SettingsContent::permissionRows() const
{
    using V5SettingsPermissions::Action;
    QVariantList rows;
    for (const V5SettingsPermission& p : m_presentation.permissions) {
        // Decided once per row, so the tag and the label describe the same action. An empty tag
        // means that the row offers none.
        const Action action = V5SettingsPermissions::action(p);
        rows.push_back(QVariantMap{
            {u"id"_s, p.id},
            {u"title"_s, p.title},
            {u"detail"_s, V5SettingsPermissions::rowDetail(p)},
            {u"granted"_s, p.standing == V5SettingsPermission::Standing::granted},
            {u"action"_s, action == Action::openSettings ? u"open"_s : QString()},
            {u"actionLabel"_s, V5SettingsPermissions::actionLabel(action)},
        });
    }
    return rows;
}

bool V5SettingsContent::isRequesting() const { return m_setup.notifier && m_setup.notifier->isRequesting(); }

// Decides again from the current standing and ignores the tag QML received, so a click on an
// outdated row follows the present state. An id that matches no row falls through the loop without
// effect.
void V5SettingsContent::permissionAction(const QString& id)
{
    using V5SettingsPermissions::Action;
    for (const V5SettingsPermission& p : m_presentation.permissions) {
        if (p.id != id) continue;
        switch (V5SettingsPermissions::action(p)) {
        case Action::openSettings: openSystemSettings(id); return;
        case Action::none: return;
        }
    }
}

// Goes from the id to a pane and from the pane to an address. Without an injected SettingsPanes, a
// temporary one serves this single call.
bool V5SettingsContent::openSystemSettings(const QString& id) const
{
    const QString address = V5SettingsPermissions::address(V5SettingsPermissions::pane(id));
    if (m_setup.panes) return m_setup.panes->open(address);
    return SettingsPanes().open(address);
}

// Computed on each read and not cached, since the result depends on the clock's now as well as on
// the ledger. Without a ledger it is the sentence of the empty summary.
QString V5SettingsContent::ledgerSentence() const
{
    if (!m_setup.ledger) return QString::fromStdString(V5ResumeDesSorties::vide.phrase());
    const Clock& clock = m_setup.clock ? *m_setup.clock : systemClock();
    return QString::fromStdString(m_setup.ledger->resume(clock.wallNow()).phrase());
}

QStringList V5SettingsContent::retentionOptions() { return V5SettingsLocal::retentionOptions(); }

int V5SettingsContent::retentionSelection() const { return V5SettingsLocal::retentionSelection(*m_setup.defaults); }

void V5SettingsContent::setRetention(int index)
{
    // Accepts only positions in retentionOptions(): 0, 1 and 2. The -1 that retentionSelection()
    // gives for no selection can therefore not be written back. A fourth option would need this
    // bound and the one in V5SettingsLocal changed together.
    if (index < 0 || index > 2) return;
    m_setup.defaults->setWholeNumber(SettingsKeys::kHistoryRange, index);
}

// Merges two separate results into one flat map: the texts follow the engine's standing, while the
// size row follows the measured bytes. Both come from the cached presentation, so they belong to
// the same build.
QVariantMap V5SettingsContent::engineBlock() const
{
    const V5SettingsLocal::EngineBlock block = V5SettingsLocal::engineBlock(m_presentation.engineStanding);
    const V5SettingsLocal::SizeRow size = V5SettingsLocal::sizeRow(m_presentation.engineSizeBytes);
    return {
        {u"status"_s, block.status},     {u"badge"_s, block.badge},   {u"showsBar"_s, block.showsBar},
        {u"progress"_s, block.progress}, {u"detail"_s, block.detail}, {u"sizeMeasured"_s, size.measured},
        {u"sizeValue"_s, size.value},    {u"sizeUnit"_s, size.unit},
    };
}

QString V5SettingsContent::modelLine() { return V5SettingsLocal::modelLine(); }
QString V5SettingsContent::engineSheetTitle() { return V5SettingsLocal::sheetTitle(); }
QString V5SettingsContent::engineSheetBody() { return V5SettingsLocal::sheetBody(); }
QString V5SettingsContent::engineSheetReads() { return V5SettingsLocal::sheetReads(); }

namespace {

// Shared by surfaces and behaviour rows. The detail comes from the computed state and not from the
// toggle, so an entry that cannot act may explain itself. Rows without icons carry 0 to keep the
// same keys in both lists.
QVariantList entries(const QList<V5SettingToggle>& list, bool withIcon)
{
    QVariantList rows;
    for (const V5SettingToggle& t : list) {
        const V5SettingsPresence::EntryState state = V5SettingsPresence::state(t);
        rows.push_back(QVariantMap{
            {u"id"_s, t.id},
            {u"title"_s, t.title},
            {u"detail"_s, state.detail},
            {u"isOn"_s, t.isOn},
            {u"icon"_s, withIcon ? V5SettingsPresence::surfaceIcon(t.id) : 0},
            {u"soon"_s, state.soon},
            {u"acts"_s, state.acts},
            {u"opacity"_s, state.opacity},
        });
    }
    return rows;
}

}  // namespace

QVariantList V5SettingsContent::surfaces() const { return entries(m_presentation.surfaces, true); }

QVariantList V5SettingsContent::residents() const
{
    QVariantList rows;
    for (const V5SettingToggle& t : m_presentation.residents)
        rows.push_back(QVariantMap{{u"id"_s, t.id}, {u"title"_s, t.title}, {u"isOn"_s, t.isOn}});
    return rows;
}

// Reads the menu bar icon setting from the store and not from the cached presentation.
bool V5SettingsContent::residentsEnabled() const
{
    return SettingsKeys::boolValue(*m_setup.defaults, SettingsKeys::kMenuBarIcon);
}

QVariantList V5SettingsContent::behaviour() const { return entries(m_presentation.behaviour, false); }

QVariantMap V5SettingsContent::presenceColumns(double cardWidth) const
{
    const V5SettingsPresence::Columns c = V5SettingsPresence::columns(cardWidth);
    return {{u"inner"_s, c.inner}, {u"left"_s, c.left}, {u"right"_s, c.right}, {u"sideBySide"_s, c.sideBySide}};
}

double V5SettingsContent::surfaceTileWidth(double columnWidth) const
{
    // The tile count follows the presentation, so adding a surface there changes the width without
    // an edit here. The cast narrows Qt's 64-bit list size to int.
    return V5SettingsPresence::tileWidth(columnWidth, static_cast<int>(m_presentation.surfaces.size()));
}

bool V5SettingsContent::setSurface(const QString& id, bool on)
{
    const std::string key = V5SettingsPresence::surfaceKey(id);
    if (key.empty()) return false;
    // Repeats the check that QML shows as "acts", so a surface that cannot act is refused even if
    // the call arrives anyway. It runs before the write, which keeps the stored value as it was.
    for (const V5SettingToggle& t : m_presentation.surfaces)
        if (t.id == id && !V5SettingsPresence::state(t).acts) return false;
    m_setup.defaults->setBool(key, on);
    return true;
}

bool V5SettingsContent::setResident(const QString& id, bool on)
{
    const std::string key = V5SettingsPresence::residentKey(id);
    if (key.empty()) return false;
    m_setup.defaults->setBool(key, on);
    return true;
}

// An empty failure stands for success, so one assignment both shows and clears the line. After a
// refusal the login item is read again, because the switch in QML may already show the state that
// was refused.
void V5SettingsContent::setLaunchAtLogin(bool on)
{
    const Result<bool, QString> result = m_setup.settings->setLaunchAtLogin(on);
    QString failure;
    if (!result) {
        m_setup.settings->refreshLaunchAtLogin();
        failure = V5SettingsPresence::refusal(result.error());
    }
    // The same refusal twice in a row emits nothing the second time; a success after a refusal
    // goes from text to empty and does emit.
    if (failure == m_loginFailure) return;
    m_loginFailure = failure;
    emit interfaceChanged();
}
