#include "ApplicationsLumenoContent.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;

namespace {
const std::string kExpertModeKey = "orvanel.expertMode";
const std::vector<A::AppEntry> kNoApps;
}  // namespace

ApplicationsLumenoHost::ApplicationsLumenoHost(Setup setup, QObject* parent) : QObject(parent), m_setup(setup) {}

ApplicationsLumenoContent::ApplicationsLumenoContent(QObject* parent) : QObject(parent)
{
    connect(this, &ApplicationsLumenoContent::pageWidthChanged, this, &ApplicationsLumenoContent::layoutChanged);
    connect(this, &ApplicationsLumenoContent::selectedIDChanged, this, &ApplicationsLumenoContent::layoutChanged);
    connect(this, &ApplicationsLumenoContent::listChanged, this, &ApplicationsLumenoContent::layoutChanged);
    // The column follows the list, its state and the detail level; the select-all box also follows the ticks.
    for (const auto changed : {&ApplicationsLumenoContent::listChanged, &ApplicationsLumenoContent::listStateChanged,
                               &ApplicationsLumenoContent::expertModeChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::columnChanged);
    for (const auto changed : {&ApplicationsLumenoContent::columnChanged, &ApplicationsLumenoContent::checkedChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::tickStateChanged);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) emit becameActive();
        });
}

ApplicationsLumenoContent::~ApplicationsLumenoContent() = default;

void ApplicationsLumenoContent::setHost(ApplicationsLumenoHost* host)
{
    if (host == m_host) return;
    for (const QMetaObject::Connection& c : m_connections) disconnect(c);
    m_connections.clear();
    m_host = host;
    m_lastCount.reset();
    if (ApplicationsViewModel* vm = model()) {
        m_connections << connect(vm, &ApplicationsViewModel::appsChanged, this,
                                 &ApplicationsLumenoContent::modelChanged);
        m_connections << connect(vm, &ApplicationsViewModel::isLoadingChanged, this,
                                 &ApplicationsLumenoContent::listChanged);
        m_connections << connect(vm, &ApplicationsViewModel::deletingIDsChanged, this,
                                 &ApplicationsLumenoContent::deletingChanged);
    }
    if (m_host && m_host->setup().defaults)
        m_connections << connect(m_host->setup().defaults, &Defaults::changed, this, [this](const QString& key) {
            if (key.toStdString() == kExpertModeKey) emit expertModeChanged();
        });
    emit hostChanged();
    emit expertModeChanged();
    emit listChanged();
}

ApplicationsViewModel* ApplicationsLumenoContent::model() const { return m_host ? m_host->setup().model : nullptr; }

bool ApplicationsLumenoContent::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void ApplicationsLumenoContent::chooseDetail(int index)
{
    if (!m_host || !m_host->setup().defaults) return;
    // The settings' change signal redraws this page and every other reader of the setting.
    m_host->setup().defaults->setBool(kExpertModeKey, index == 1);
}

void ApplicationsLumenoContent::setPageWidth(double width)
{
    if (width == m_pageW) return;
    m_pageW = width;
    emit pageWidthChanged();
}

const std::vector<A::AppEntry>& ApplicationsLumenoContent::apps() const
{
    const ApplicationsViewModel* vm = model();
    return vm ? vm->apps() : kNoApps;
}

bool ApplicationsLumenoContent::showsLoader() const
{
    const ApplicationsViewModel* vm = model();
    return vm && vm->apps().empty() && vm->isLoading();
}

QString ApplicationsLumenoContent::footerStatus() const
{
    const ApplicationsViewModel* vm = model();
    return A::footerStatus(vm && vm->isLoading(), m_refreshing);
}

Date ApplicationsLumenoContent::now() const
{
    return m_host ? m_host->setup().clock->wallNow() : systemClock().wallNow();
}

std::vector<A::AppEntry> ApplicationsLumenoContent::visibleApps() const
{
    // The user's locale, default options: case and accents count.
    const QCollator collator;
    return A::visibleApps(apps(), m_list, now(), collator);
}

std::vector<A::AppEntry> ApplicationsLumenoContent::dormant() const { return A::dormant(apps(), now()); }

void ApplicationsLumenoContent::setFilter(A::ListFilter filter)
{
    if (filter == m_list.filter) return;
    m_list.filter = filter;
    emit listStateChanged();
}

void ApplicationsLumenoContent::setSearch(const QString& search)
{
    if (search == m_list.search) return;
    m_list.search = search;
    emit listStateChanged();
}

void ApplicationsLumenoContent::applySort(A::SortKey key)
{
    A::applySort(key, m_list.sort, m_list.sortAsc);
    emit listStateChanged();
}

void ApplicationsLumenoContent::applySort(int key)
{
    if (key < 0 || key > static_cast<int>(A::SortKey::name)) return;
    applySort(static_cast<A::SortKey>(key));
}

void ApplicationsLumenoContent::setSelectedID(const std::optional<QString>& id)
{
    if (id == m_selectedID) return;
    m_selectedID = id;
    emit selectedIDChanged();
}

void ApplicationsLumenoContent::setSelectedIDText(const QString& id)
{
    setSelectedID(id.isEmpty() ? std::nullopt : std::optional(id));
}

std::optional<A::AppEntry> ApplicationsLumenoContent::selectedApp() const
{
    return A::selectedApp(apps(), m_selectedID);
}

bool ApplicationsLumenoContent::showsInspectorColumn() const { return hasSelectedApp() && tier() != A::Tier::narrow; }

bool ApplicationsLumenoContent::showsStackedInspector() const { return hasSelectedApp() && tier() == A::Tier::narrow; }

void ApplicationsLumenoContent::setStartupAppIDs(std::set<QString> ids)
{
    m_list.startupAppIDs = std::move(ids);
    emit listStateChanged();
}

void ApplicationsLumenoContent::setInspectIDs(std::set<QString> ids)
{
    m_list.inspectIDs = std::move(ids);
    emit listStateChanged();
    emit listChanged();
}

void ApplicationsLumenoContent::setUpdateStates(std::map<QString, AppUpdate::State> states)
{
    m_list.updateStates = std::move(states);
    emit listStateChanged();
    emit listChanged();
}

std::optional<int> ApplicationsLumenoContent::updatesAvailable() const
{
    return A::updatesAvailable(apps(), m_list.updateStates);
}

QString ApplicationsLumenoContent::heroHeadlineMarkup() const
{
    QString markup;
    for (const A::Run& run : A::heroHeadline(dormant().size()))
        markup += run.bold ? u"<b>"_s + run.text.toHtmlEscaped() + u"</b>"_s : run.text.toHtmlEscaped();
    return markup;
}

QString ApplicationsLumenoContent::heroBody() const { return A::heroBody(dormant().size()); }

QString ApplicationsLumenoContent::dormantButtonText() const { return A::dormantButtonText(dormant().size()); }

QString ApplicationsLumenoContent::heroAskPrompt() const { return A::heroAskPrompt(dormant().size()); }

QList<ApplicationsLumenoKpiLook> ApplicationsLumenoContent::kpis() const
{
    QList<ApplicationsLumenoKpiLook> looks;
    for (const A::KpiCard& card :
         A::kpiCards(countText(), dormant().size(), updatesAvailable(), m_list.inspectIDs.size()))
        looks.push_back({card.value, card.label, card.sub, static_cast<int>(card.kind), card.filter.has_value()});
    return looks;
}

void ApplicationsLumenoContent::kpiClicked(int index)
{
    const std::vector<A::KpiCard> cards =
        A::kpiCards(countText(), dormant().size(), updatesAvailable(), m_list.inspectIDs.size());
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[std::size_t(index)].filter) return;
    const A::KpiCard& card = cards[std::size_t(index)];
    m_list.filter = *card.filter;
    if (card.sortsByLastUse) m_list.sort = A::SortKey::lastUsed;
    emit listStateChanged();
}

void ApplicationsLumenoContent::showDormant()
{
    m_list.filter = A::ListFilter::unused;
    m_list.sort = A::SortKey::lastUsed;
    emit listStateChanged();
}

void ApplicationsLumenoContent::ask()
{
    if (m_host && m_host->setup().notifications)
        m_host->setup().notifications->post(V5DashboardNotifications::aiQuery, heroAskPrompt());
}

void ApplicationsLumenoContent::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing) return;
    m_refreshing = refreshing;
    emit refreshingChanged();
    emit listChanged();
}

void ApplicationsLumenoContent::refresh()
{
    ApplicationsViewModel* vm = model();
    if (m_refreshing || !vm) return;
    setRefreshing(true);
    vm->load(m_host->setup().connection);
    // The spin lasts its time whatever the load takes; the page object as context drops it when the page goes.
    m_host->setup().clock->callAfter(kRefreshSpin, this, [this] {
        setRefreshing(false);
        emit refreshEnded();
    });
}

void ApplicationsLumenoContent::appear()
{
    ApplicationsViewModel* vm = model();
    if (!vm) return;
    vm->loadIfNeeded(m_host->setup().connection);
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
    // The count handler starts from what this display shows.
    if (!m_lastCount) m_lastCount = vm->apps().size();
    emit appeared();
}

QList<ApplicationsLumenoPillLook> ApplicationsLumenoContent::pills() const
{
    QList<ApplicationsLumenoPillLook> looks;
    for (const A::Pill& pill : A::pills(apps(), m_list, expertMode(), now()))
        looks.push_back({static_cast<int>(pill.filter), pill.label, pill.count});
    return looks;
}

int ApplicationsLumenoContent::activePill() const
{
    return A::activePill(A::pills(apps(), m_list, expertMode(), now()), m_list.filter).value_or(-1);
}

void ApplicationsLumenoContent::chooseFilter(int filter)
{
    if (filter < 0 || filter > static_cast<int>(A::ListFilter::updatable)) return;
    setFilter(static_cast<A::ListFilter>(filter));
}

QList<ApplicationsLumenoRowLook> ApplicationsLumenoContent::rows() const
{
    const Date at = now();
    QList<ApplicationsLumenoRowLook> looks;
    for (const A::AppEntry& app : visibleApps())
        looks.push_back({.id = app.id(),
                         .name = app.name,
                         .subtitle = A::subtitle(app),
                         .lastUsed = A::lastUsedShort(app, at),
                         .lastUsedInk = static_cast<int>(A::lastUsedInk(app, at)),
                         .size = A::sizeText(app),
                         .sizeInk = static_cast<int>(A::sizeInk(app)),
                         .isSystem = A::isSystemApp(app),
                         .dormant = A::showsDormantTag(app, at),
                         .icon = app.icon.value_or(QString()),
                         .letter = A::iconLetter(app.name)});
    return looks;
}

QStringList ApplicationsLumenoContent::sortArrows() const
{
    QStringList arrows;
    for (const A::SortKey key : {A::SortKey::size, A::SortKey::lastUsed, A::SortKey::name}) {
        const std::optional<QString> arrow = A::sortArrow(key, m_list.sort, m_list.sortAsc);
        arrows << (arrow ? V5Symbols::text(*arrow) : QString());
    }
    return arrows;
}

QString ApplicationsLumenoContent::emptyHintSymbol() const
{
    return V5Symbols::text(A::emptyHint(m_list.filter).symbol);
}

QString ApplicationsLumenoContent::emptyHintSentence() const { return A::emptyHint(m_list.filter).sentence; }

QString ApplicationsLumenoContent::listFooterText() const { return A::listFooterText(visibleApps().size(), apps()); }

QStringList ApplicationsLumenoContent::checkedIDs() const { return QStringList(m_checked.begin(), m_checked.end()); }

QStringList ApplicationsLumenoContent::deletingIDs() const
{
    const ApplicationsViewModel* vm = model();
    return vm ? QStringList(vm->deletingIDs().begin(), vm->deletingIDs().end()) : QStringList();
}

bool ApplicationsLumenoContent::canSelectAll() const { return !A::tickableIDs(visibleApps()).empty(); }

bool ApplicationsLumenoContent::allTicked() const { return A::allTicked(A::tickableIDs(visibleApps()), m_checked); }

void ApplicationsLumenoContent::selectAllClicked()
{
    const std::vector<QString> tickable = A::tickableIDs(visibleApps());
    if (tickable.empty()) return;
    A::selectAll(tickable, m_checked);
    emit checkedChanged();
}

void ApplicationsLumenoContent::toggleCheck(const QString& id)
{
    A::toggleCheck(id, m_checked);
    emit checkedChanged();
}

void ApplicationsLumenoContent::rowClicked(const QString& id)
{
    setSelectedID(m_selectedID == id ? std::nullopt : std::optional(id));
}

QString ApplicationsLumenoContent::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

void ApplicationsLumenoContent::modelChanged()
{
    const std::size_t count = apps().size();
    const bool counted = m_lastCount.has_value() && *m_lastCount != count;
    if (m_lastCount) m_lastCount = count;
    emit listChanged();
    emit listStateChanged();
    emit selectedIDChanged();
    if (counted) emit countChanged();
}

#include "moc_ApplicationsLumenoContent.cpp"
