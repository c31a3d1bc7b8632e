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

std::vector<A::AppEntry> ApplicationsLumenoContent::visibleApps() const
{
    // The user's locale, default options: case and accents count.
    const QCollator collator;
    const Date now = m_host ? m_host->setup().clock->wallNow() : systemClock().wallNow();
    return A::visibleApps(apps(), m_list, now, collator);
}

std::vector<A::AppEntry> ApplicationsLumenoContent::dormant() const
{
    return A::dormant(apps(), m_host ? m_host->setup().clock->wallNow() : systemClock().wallNow());
}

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
