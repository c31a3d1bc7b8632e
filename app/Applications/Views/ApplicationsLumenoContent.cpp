/*
 * Keeps the state behind the applications page: filter, search and sort, selection, ticks, update
 * answers and the open uninstall or bulk flow. setHost() attaches the model, the settings and the
 * sources, and appear() starts the first load and checks. The look getters work out their result
 * at the moment of the call from the model's list and this state, while the setters emit signals
 * that the constructor passes on to whatever depends on them. Slow work runs on a pool thread or
 * behind a source's callback and returns to the main thread, where a token, a run number or a
 * guarded pointer decides whether its answer is still stored.
 */
#include "ApplicationsLumenoContent.h"

#include "Applications/Views/ApplicationsLumenoBulkRun.h"
#include "Applications/BundleInstances.h"
#include "Startup/StartupItemsScanner.h"
#include "Applications/V5ApplicationsProbe.h"
#include "Design/OrvanelFormat.h"
#include "Design/V5/State/V5DashboardNotifications.h"
#include "Bundles/DesktopApplications.h"
#include "Desktop/SoftwareCentre.h"
#include "Design/V5/V5Icon.h"
#include "Notifications/UiNotificationCenter.h"
#include "Packages/PackageIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThreadPool>

using namespace Qt::StringLiterals;
namespace A = ApplicationsLumeno;

namespace {
const std::string kExpertModeKey = "orvanel.expertMode";
// apps() returns a reference, so the case without a model needs a list that outlives the call.
const std::vector<A::AppEntry> kNoApps;
}  // namespace

// Binds the sources to the services of the running session. The page tests a source for emptiness
// before it calls it, so a setup may leave some out. The page calls verdict, running, leftovers,
// agents, userAgents, enableAgent and disableAgent on pool threads, so a replacement for one of
// these must not touch the page or the model.
ApplicationsLumenoSources ApplicationsLumenoSources::forUser()
{
    return {
        .verdict = [](const QString& path) { return CodeSignatureService::shared().verdict(path.toStdString()); },
        .verdictWithoutReading =
            [](const QString& path) {
                return CodeSignatureService::shared().verdictWithoutReading(path.toStdString());
            },
        .running =
            [](const QString& bundleID, const QString& path) {
                // The placeholder identifier names nothing that runs.
                if (bundleID.isEmpty() || bundleID == u"—"_s || path.isEmpty()) return false;
                // Read at each call; with the variable unset the path is empty.
                const std::filesystem::path runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
                return !BundleInstances::running(QFile::encodeName(path).toStdString(), SystemRoots{}, runtime).empty();
            },
        // This user's folders and units, read at each scan: the same places the second generation lists.
        .leftovers =
            [](const QString& bundleID, const QString& path, const QString& name) {
                return AppLeftovers::scan(bundleID, path, AppLeftovers::Sources::forUser(), name);
            },
        .agents = [](const QString& bundleID,
                     const QString& path) { return StartupItemsScanner::agents(bundleID, path); },
        .userAgents = [] { return StartupItemsScanner::userAgents(); },
        .checkUpdate = [](const QString& path, const QString&,
                          AppUpdate::Completion done) { AppUpdate::check(path, std::move(done)); },
        .updatePath =
            [](const QString& path) {
                return AppUpdate::updatePath(path, DesktopApplicationPlaces::ofThisSession(),
                                             SoftwareCentre().isInstalled());
            },
        .hasSoftwareCentre = [] { return SoftwareCentre().isInstalled(); },
        // The second generation's way of applying one: flatpak for a Flatpak, the centre for a package.
        .applyUpdate = V5ApplicationsProbe::Setup::forUser().applyUpdate,
        .openSoftwareCentre = [](const QString& path) { SoftwareCentre().open(QFileInfo(path).fileName()); },
        .enableAgent = [](const QString& label,
                          const QString& plistPath) { return StartupItemsScanner::enable(label, plistPath); },
        .disableAgent = [](const QString& label) { return StartupItemsScanner::disable(label); },
        .distributionName = [] { return QString::fromStdString(PackageIndex::system().distributionName()); },
    };
}

ApplicationsLumenoHost::ApplicationsLumenoHost(Setup setup, QObject* parent) : QObject(parent), m_setup(setup) {}

// A setter emits the signals for what it changed itself, and the links made here carry them on to
// what is derived from it. listChanged, for example, leads to inspectorChanged, layoutChanged,
// columnChanged and bulkBarChanged, and columnChanged leads on to tickStateChanged. These are
// direct connections within one object, so a new link must not lead back to its own source, or the
// signals would recurse without end.
ApplicationsLumenoContent::ApplicationsLumenoContent(QObject* parent) : QObject(parent)
{
    connect(this, &ApplicationsLumenoContent::pageWidthChanged, this, &ApplicationsLumenoContent::layoutChanged);
    connect(this, &ApplicationsLumenoContent::selectedIDChanged, this, &ApplicationsLumenoContent::layoutChanged);
    // The inspector's block reads the selected entry of the list.
    connect(this, &ApplicationsLumenoContent::listChanged, this, &ApplicationsLumenoContent::inspectorChanged);
    connect(this, &ApplicationsLumenoContent::listChanged, this, &ApplicationsLumenoContent::layoutChanged);
    // The inspector also shows the detail level, the update states and the removals under way.
    for (const auto changed :
         {&ApplicationsLumenoContent::expertModeChanged, &ApplicationsLumenoContent::listStateChanged,
          &ApplicationsLumenoContent::deletingChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::inspectorChanged);
    // The column follows the list, its state and the detail level; the select-all box also follows the ticks.
    for (const auto changed : {&ApplicationsLumenoContent::listChanged, &ApplicationsLumenoContent::listStateChanged,
                               &ApplicationsLumenoContent::expertModeChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::columnChanged);
    for (const auto changed : {&ApplicationsLumenoContent::columnChanged, &ApplicationsLumenoContent::checkedChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::tickStateChanged);
    // The bulk bar follows the ticks, the list its batch is built from, and the open batch.
    for (const auto changed : {&ApplicationsLumenoContent::checkedChanged, &ApplicationsLumenoContent::listChanged,
                               &ApplicationsLumenoContent::bulkChanged})
        connect(this, changed, this, &ApplicationsLumenoContent::bulkBarChanged);
    // In a program with a plain QCoreApplication the cast gives null, and this connection is left
    // out.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) emit becameActive();
        });
    // The handlers' calls.
    const auto wholeList = [this] {
        computeStartupApps();
        computeToInspect();
    };
    connect(this, &ApplicationsLumenoContent::appeared, this, [this, wholeList] {
        wholeList();
        // Asks about applications that have no stored answer yet, so a second appearance does not
        // repeat the checks already answered.
        checkUpdates(false);
    });
    connect(this, &ApplicationsLumenoContent::countChanged, this, [this, wholeList] {
        wholeList();
        checkUpdates(false);
    });
    connect(this, &ApplicationsLumenoContent::refreshEnded, this, [this, wholeList] {
        wholeList();
        // A refresh is an explicit request, so the stored answers do not spare an application its
        // check.
        checkUpdates(true);
    });
    connect(this, &ApplicationsLumenoContent::becameActive, this, &ApplicationsLumenoContent::recheckPendingUpdates);
}

ApplicationsLumenoContent::~ApplicationsLumenoContent() = default;

// Cuts the connections recorded for the former host's model and settings before it makes the new
// ones; without that, the old model would go on driving this page. The constructor's own links are
// not in m_connections and stay. Setting the same host again does nothing.
void ApplicationsLumenoContent::setHost(ApplicationsLumenoHost* host)
{
    if (host == m_host) return;
    for (const QMetaObject::Connection& c : m_connections) disconnect(c);
    m_connections.clear();
    m_host = host;
    // A count taken from the former model must not be compared with the new one. Until appear()
    // sets it again, modelChanged() emits no countChanged.
    m_lastCount.reset();
    // A filter chosen by hand survives the change of host; otherwise the opening filter is worked
    // out from the new list.
    if (!m_filterChosen) m_list.filter = A::openingFilter(apps());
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
    // Emitted last, when model(), apps() and expertMode() already answer for the new host.
    emit hostChanged();
    emit expertModeChanged();
    emit listChanged();
}

ApplicationsViewModel* ApplicationsLumenoContent::model() const { return m_host ? m_host->setup().model : nullptr; }

// False without a host, without settings and while the key has no value.
bool ApplicationsLumenoContent::expertMode() const
{
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

// Index 1 turns expert mode on and any other index turns it off. Nothing is emitted here, as the
// connection made in setHost() answers the settings' signal.
void ApplicationsLumenoContent::chooseDetail(int index)
{
    if (!m_host || !m_host->setup().defaults) return;
    // The settings' change signal redraws this page and every other reader of the setting.
    m_host->setup().defaults->setBool(kExpertModeKey, index == 1);
}

void ApplicationsLumenoContent::setPageWidth(double width)
{
    // An unchanged width stops here, so it does not set off another round of layoutChanged.
    if (width == m_pageW) return;
    m_pageW = width;
    emit pageWidthChanged();
}

// Callers get a reference, not a copy. Code that hands entries to a worker or to a later callback
// therefore copies what it needs first.
const std::vector<A::AppEntry>& ApplicationsLumenoContent::apps() const
{
    const ApplicationsViewModel* vm = model();
    return vm ? vm->apps() : kNoApps;
}

// True while a load runs with nothing to list yet. A reload with entries present leaves them in
// view.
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

// The filters, the dormant count and the rows take their time from here, so the host's clock
// governs them all. Without a host the system clock answers.
Date ApplicationsLumenoContent::now() const
{
    return m_host ? m_host->setup().clock->wallNow() : systemClock().wallNow();
}

// Filters and sorts anew at each call; nothing is cached. The rows, the footer and the select-all
// box all go through it, which keeps them in agreement about which applications are listed.
std::vector<A::AppEntry> ApplicationsLumenoContent::visibleApps() const
{
    // The user's locale, default options: case and accents count.
    const QCollator collator;
    return A::visibleApps(apps(), m_list, now(), collator);
}

std::vector<A::AppEntry> ApplicationsLumenoContent::dormant() const { return A::dormant(apps(), now()); }

void ApplicationsLumenoContent::setFilter(A::ListFilter filter)
{
    // Set before the comparison on purpose: picking the filter that is already active is a choice
    // too, and from then on modelChanged() and setHost() no longer replace it.
    m_filterChosen = true;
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
    // The number is checked before the cast. The bound is SortKey::name, so a key placed after it
    // in the enumeration would be ignored here until the bound moves.
    if (key < 0 || key > static_cast<int>(A::SortKey::name)) return;
    applySort(static_cast<A::SortKey>(key));
}

void ApplicationsLumenoContent::setSelectedID(const std::optional<QString>& id)
{
    // The same id again keeps the facts already loaded. Any other value, including none, goes on
    // to loadInspector(), which clears the former selection's facts and makes a worker still under
    // way store nothing.
    if (id == m_selectedID) return;
    m_selectedID = id;
    emit selectedIDChanged();
    loadInspector(m_selectedID);
}

void ApplicationsLumenoContent::setSelectedIDText(const QString& id)
{
    // Empty text stands for no selection.
    setSelectedID(id.isEmpty() ? std::nullopt : std::optional(id));
}

std::optional<A::AppEntry> ApplicationsLumenoContent::selectedApp() const
{
    return A::selectedApp(apps(), m_selectedID);
}

// This and showsStackedInspector() are never true together: both need a selected application, and
// the narrow tier picks the stacked form.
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

// The result is rich text, so the text of each run is escaped before the tags go round it. A "<"
// in a run would otherwise be read as the start of a tag.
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
    // Built again with the same arguments as in kpis(), so that an index taken from that list
    // names the same card here. The two calls must stay alike. A card without a filter ignores the
    // click.
    const std::vector<A::KpiCard> cards =
        A::kpiCards(countText(), dormant().size(), updatesAvailable(), m_list.inspectIDs.size());
    if (index < 0 || index >= static_cast<int>(cards.size()) || !cards[std::size_t(index)].filter) return;
    const A::KpiCard& card = cards[std::size_t(index)];
    m_filterChosen = true;
    m_list.filter = *card.filter;
    // Changes the sort key and leaves sortAsc as it was.
    if (card.sortsByLastUse) m_list.sort = A::SortKey::lastUsed;
    emit listStateChanged();
}

// Writes the fields directly instead of calling setFilter(), so that one listStateChanged covers
// both the filter and the sort. The sort direction is left alone.
void ApplicationsLumenoContent::showDormant()
{
    m_filterChosen = true;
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
    // footerStatus() combines this flag with the model's loading state, whose changes also reach
    // the page's readers as listChanged.
    emit listChanged();
}

void ApplicationsLumenoContent::refresh()
{
    ApplicationsViewModel* vm = model();
    // A refresh asked for during the spin is ignored, so the model is asked to rescan once for
    // each spin.
    if (m_refreshing || !vm) return;
    setRefreshing(true);
    // A person asks for what the disk holds now: the agent's list is as old as its last scan.
    vm->rescan();
    // The spin lasts its time whatever the load takes; the page object as context drops it when the page goes.
    m_host->setup().clock->callAfter(kRefreshSpin, this, [this] {
        // The flag falls before refreshEnded goes out, so its handlers see the page as no longer
        // refreshing. The signal follows the timer and not the scan: a list that arrives later
        // comes in through modelChanged().
        setRefreshing(false);
        emit refreshEnded();
    });
}

// Without a model this does nothing and appeared is not emitted. The count is stored on the first
// appearance under a host: with 40 applications m_lastCount becomes 40, and a later list of 41
// makes modelChanged() emit countChanged. Before that, a change in number passes without the
// signal. Later appearances keep the stored count, which modelChanged() has kept up to date.
void ApplicationsLumenoContent::appear()
{
    ApplicationsViewModel* vm = model();
    if (!vm) return;
    vm->loadIfNeeded(m_host->setup().connection);
    if (AISurfaceRegistry* surfaces = m_host->setup().surfaces) surfaces->active = vm;
    applyDebugStage();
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

// Gives -1 when no pill stands for the current filter, since the caller gets a plain int.
int ApplicationsLumenoContent::activePill() const
{
    return A::activePill(A::pills(apps(), m_list, expertMode(), now()), m_list.filter).value_or(-1);
}

void ApplicationsLumenoContent::chooseFilter(int filter)
{
    // Takes a pill's filter number back from the view. ListFilter::updatable is the upper bound,
    // so a filter placed after it in the enumeration needs the bound moved.
    if (filter < 0 || filter > static_cast<int>(A::ListFilter::updatable)) return;
    setFilter(static_cast<A::ListFilter>(filter));
}

QList<ApplicationsLumenoRowLook> ApplicationsLumenoContent::rows() const
{
    // Read once, so that the last-use text, its ink and the dormant tag of all rows are judged at
    // the same moment.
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

// Gives three entries, in the order size, last use, name. A key without an arrow contributes an
// empty string, so the positions do not shift.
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

// Starts from the same ids that canSelectAll() and allTicked() read, so the box and its click
// agree on which rows count. With nothing to tick there is no signal.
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
    // A click on the selected row clears the selection; a click on another row moves it there.
    setSelectedID(m_selectedID == id ? std::nullopt : std::optional(id));
}

// Points into the host's setup, so it must not be kept across a job or a callback.
// loadInspector(), toggleStartup() and startUninstall() copy the whole struct for their worker,
// and the answer to an applied update asks for the pointer again.
const ApplicationsLumenoSources* ApplicationsLumenoContent::sources() const
{
    return m_host ? &m_host->setup().sources : nullptr;
}

// Runs job on a pool thread and then done on the main thread, with the result moved along. The job
// must capture copies and never the page or its members: the page may change or be destroyed while
// the job runs. done gets the page as its argument for the same reason, and it has to check for
// itself whether the result still fits the page's present state.
template <class Result>
void ApplicationsLumenoContent::inBackground(std::function<Result()> job,
                                             std::function<void(ApplicationsLumenoContent&, Result)> done)
{
    // The pointer is read on the main thread only; a page gone by then drops the result.
    QPointer<ApplicationsLumenoContent> page(this);
    QThreadPool::globalInstance()->start([page, job = std::move(job), done = std::move(done)]() mutable {
        Result result = job();
        // The application object receives the event, not the page. Naming the page here would read
        // the guarded pointer on the worker while the main thread might be destroying the object
        // behind it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [page, done = std::move(done), result = std::move(result)]() mutable {
                if (page) done(*page, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// Fills the inspector in steps: it clears the former facts, then stores what can be known at once,
// then lets a worker find the rest. An id that is not in the list and a system application both
// end after the clearing. The signal is emitted after each step, so the view shows first the empty
// state, then the loading state, then the facts.
void ApplicationsLumenoContent::loadInspector(const std::optional<QString>& id)
{
    // A newer load, or none, makes every earlier one store nothing.
    ++m_loadToken;
    m_leftovers.reset();
    m_signature.reset();
    m_leftoversLoading = false;
    m_selectedRunning = false;
    m_startupAgents.clear();
    m_pendingDisable.reset();
    emit inspectorChanged();
    const std::optional<A::AppEntry> app = A::selectedApp(apps(), id);
    const ApplicationsLumenoSources* from = sources();
    if (!app || A::isSystemApp(*app) || !from) return;
    // What the package records settle now; reading the file and /proc waits for the worker.
    if (app->path.isEmpty())
        m_signature = CodeSignatureService::Verdict::unknown();
    else if (from->verdictWithoutReading)
        m_signature = from->verdictWithoutReading(app->path);
    m_leftoversLoading = true;
    emit inspectorChanged();

    // Everything the worker finds travels in one piece, so the inspector changes once and not fact
    // by fact.
    struct Facts {
        std::optional<CodeSignatureService::Verdict> verdict;
        bool running = false;
        std::vector<AppLeftover> leftovers;
        std::vector<StartupItem> agents;
    };
    // Decided on the main thread, because the worker may not read m_signature. The file is read
    // only if nothing has settled the verdict so far.
    const bool needsVerdict = !m_signature.has_value();
    const std::uint64_t token = m_loadToken;
    const QString bundleID = app->bundleID, path = app->path, name = app->name, forID = app->id();
    const ApplicationsLumenoSources copy = *from;
    inBackground<Facts>(
        [copy, needsVerdict, bundleID, path, name] {
            Facts facts;
            if (needsVerdict && copy.verdict) facts.verdict = copy.verdict(path);
            if (copy.running) facts.running = copy.running(bundleID, path);
            // One scan after the other.
            if (copy.leftovers) facts.leftovers = copy.leftovers(bundleID, path, name);
            if (copy.agents) facts.agents = copy.agents(bundleID, path);
            return facts;
        },
        [token, forID](ApplicationsLumenoContent& page, Facts facts) {
            // Selecting A gives token 1 and then B gives token 2; A's facts arrive with 1, meet 2
            // and are dropped. The token also tells apart two loads of the same application, which
            // the id alone would let through.
            if (token != page.m_loadToken || page.m_selectedID != forID) return;
            // Empty when the verdict was settled before the worker started; the stored one then
            // stays.
            if (facts.verdict) page.m_signature = facts.verdict;
            page.m_selectedRunning = facts.running;
            // A scan that finds nothing still stores an empty list. That differs from no value,
            // which means that no scan has answered yet.
            page.m_leftovers = std::move(facts.leftovers);
            page.m_startupAgents = std::move(facts.agents);
            page.m_leftoversLoading = false;
            emit page.inspectorChanged();
        });
}

// Reverses the state the item had when it was passed in: a disabled one is enabled, any other is
// disabled. The worker gets its own copies of the item and the sources.
void ApplicationsLumenoContent::toggleStartup(const StartupItem& item)
{
    const ApplicationsLumenoSources* from = sources();
    if (!from) return;
    // Remembered so that the answer can tell whether the same application is still selected.
    const std::optional<QString> forID = m_selectedID;
    const ApplicationsLumenoSources copy = *from;
    inBackground<bool>(
        [copy, item] {
            if (item.disabled) return copy.enableAgent && copy.enableAgent(item.label, item.plistPath);
            return copy.disableAgent && copy.disableAgent(item.label);
        },
        // What the switch achieved is what the reload finds.
        [forID](ApplicationsLumenoContent& page, bool) {
            // Reloading another selection's inspector would empty it and store this one's facts in it.
            if (page.m_selectedID == forID) {
                page.m_pendingDisable.reset();
                emit page.inspectorChanged();
                page.loadInspector(forID);
            }
            // Done whatever is selected by now, because the set of startup applications covers the
            // whole list.
            page.computeStartupApps();
        });
}

// Collects ids and paths on the main thread and leaves the verdicts, which may read files, to a
// worker. System applications are not candidates.
void ApplicationsLumenoContent::computeToInspect()
{
    const ApplicationsLumenoSources* from = sources();
    if (!from || !from->verdict) return;
    std::vector<std::pair<QString, QString>> candidates;
    // A desktop entry of the user's own is a text the user wrote, no program to vouch for: it is never to inspect.
    for (const A::AppEntry& app : apps())
        if (!A::isSystemApp(app) && !A::isOwnEntry(app)) candidates.emplace_back(app.id(), app.path);
    if (candidates.empty()) return;
    const std::uint64_t run = ++m_inspectRun;
    inBackground<std::set<QString>>(
        [verdict = from->verdict, candidates] {
            // A verdict of unsignedCode puts an application in the set. The other kinds do not,
            // and an entry without a path is not judged at all.
            std::set<QString> ids;
            for (const auto& [id, path] : candidates)
                if (!path.isEmpty() && verdict(path).kind == CodeSignatureService::Verdict::Kind::unsignedCode)
                    ids.insert(id);
            return ids;
        },
        [run](ApplicationsLumenoContent& page, std::set<QString> ids) {
            // Runs are numbered as they start, and m_inspectStored holds the number of the latest
            // one stored. If run 5 answers before run 4, 5 is stored and 4 is dropped; if 4
            // answers first, it shows until 5 replaces it.
            if (run < page.m_inspectStored) return;
            page.m_inspectStored = run;
            page.setInspectIDs(std::move(ids));
        });
}

// Works like computeToInspect(), with its own pair of run numbers, but takes every application as
// a candidate, system ones included. The set of ids goes to the list state and its size to the
// model.
void ApplicationsLumenoContent::computeStartupApps()
{
    const ApplicationsLumenoSources* from = sources();
    if (!from || !from->userAgents || apps().empty()) return;
    struct Candidate {
        QString id, bundleID, path;
    };
    std::vector<Candidate> candidates;
    for (const A::AppEntry& app : apps()) candidates.push_back({app.id(), app.bundleID, app.path});
    const std::uint64_t run = ++m_startupRun;
    inBackground<std::set<QString>>(
        [userAgents = from->userAgents, candidates] {
            const std::vector<StartupItem> agents = userAgents();  // once a run
            std::set<QString> ids;
            // The same rule as the second generation's startup park; "—" and empty identifiers are not skipped.
            for (const Candidate& c : candidates)
                if (std::any_of(agents.begin(), agents.end(),
                                [&](const StartupItem& a) { return V5ApplicationsProbe::owns(a, c.bundleID, c.path); }))
                    ids.insert(c.id);
            return ids;
        },
        [run](ApplicationsLumenoContent& page, std::set<QString> ids) {
            if (run < page.m_startupStored) return;
            page.m_startupStored = run;
            // Counted before the set is moved into setStartupAppIDs(); afterwards its content can
            // no longer be relied on.
            const int count = static_cast<int>(ids.size());
            page.setStartupAppIDs(std::move(ids));
            if (ApplicationsViewModel* vm = page.model()) vm->setStartupAppCount(count);
        });
}

void ApplicationsLumenoContent::storeUpdate(const QString& id, const AppUpdate::State& state)
{
    m_list.updateStates[id] = state;
    emit listStateChanged();
    emit listChanged();
}

// Without force, an application with any stored state is passed over, whatever that state says;
// with force, it is asked about again. Either way the former state stays in place until the new
// answer overwrites it.
void ApplicationsLumenoContent::checkUpdates(bool force)
{
    const ApplicationsLumenoSources* from = sources();
    if (!from || !from->checkUpdate) return;
    QPointer<ApplicationsLumenoContent> page(this);
    for (const A::AppEntry& app : apps()) {
        if (A::isAppleIdentifier(app.bundleID)) continue;
        if (!force && m_list.updateStates.contains(app.id())) continue;
        // Every check at once; each answer is stored as it comes.
        from->checkUpdate(app.path, app.version, [page, id = app.id()](AppUpdate::State state) {
            // Queued even if the answer comes from inside checkUpdate(). storeUpdate() emits
            // signals, and these must not run in the middle of the loop over apps(). Queuing also
            // brings an answer from another thread to the main thread, where the guarded pointer
            // may be tested.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [page, id, state] {
                    if (page) page->storeUpdate(id, state);
                },
                Qt::QueuedConnection);
        });
    }
}

// When the program becomes active again, only applications whose last answer was an available
// update are asked about, since they may have been updated elsewhere in the meantime. Unlike
// checkUpdates(), this goes one by one.
void ApplicationsLumenoContent::recheckPendingUpdates()
{
    std::vector<std::pair<QString, QString>> pending;
    for (const A::AppEntry& app : apps()) {
        const auto found = m_list.updateStates.find(app.id());
        if (found != m_list.updateStates.end() && found->second.kind == AppUpdate::State::Kind::available)
            pending.emplace_back(app.id(), app.version);
    }
    if (pending.empty()) return;
    recheckNext(std::move(pending));
}

// Checks the first entry and carries the rest along in the callback. With a, b and c pending, the
// answer for a leads to a call with b and c, and so on until the empty list ends the chain. It
// also ends when the page, its host or the check source is gone.
void ApplicationsLumenoContent::recheckNext(std::vector<std::pair<QString, QString>> pending)
{
    const ApplicationsLumenoSources* from = sources();
    if (pending.empty() || !from || !from->checkUpdate) return;
    // Copies, not references: the next line erases the element they come from.
    const auto [id, version] = pending.front();
    pending.erase(pending.begin());
    QPointer<ApplicationsLumenoContent> page(this);
    // The id is the application's path; the next check starts once this answer is stored.
    from->checkUpdate(id, version, [page, id, pending = std::move(pending)](AppUpdate::State state) mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [page, id, state, pending = std::move(pending)]() mutable {
                if (!page) return;
                page->storeUpdate(id, state);
                page->recheckNext(std::move(pending));
            },
            Qt::QueuedConnection);
    });
}

// Gives nothing until an update state is stored for the id. Both the look and the click go through
// this method, so a click acts on the same rules that drew the button.
std::optional<A::UpdateButton> ApplicationsLumenoContent::updateButton(const QString& id) const
{
    const ApplicationsLumenoSources* from = sources();
    const auto found = m_list.updateStates.find(id);
    if (!from || found == m_list.updateStates.end()) return std::nullopt;
    const AppUpdate::UpdatePath path = from->updatePath ? from->updatePath(id) : AppUpdate::UpdatePath{};
    return A::updateButton(found->second, path, from->hasSoftwareCentre && from->hasSoftwareCentre(),
                           m_applying.contains(id));
}

ApplicationsLumenoUpdateLook ApplicationsLumenoContent::updateLook(const QString& id) const
{
    const std::optional<A::UpdateButton> button = updateButton(id);
    if (!button) return {};
    return {.shown = true,
            .glyph = V5Symbols::text(button->symbol),
            .text = button->text,
            .hot = button->hot,
            .enabled = button->enabled};
}

void ApplicationsLumenoContent::updateClicked(const QString& id)
{
    // Worked out again at the click, because the state may have changed since the button was
    // drawn. A button that is no longer there or not enabled does nothing.
    const std::optional<A::UpdateButton> button = updateButton(id);
    const ApplicationsLumenoSources* from = sources();
    if (!button || !button->enabled || !from) return;
    // The entry stays as it is: the next check replaces it.
    if (button->action == A::UpdateButton::Action::openSoftwareCentre) {
        if (from->openSoftwareCentre) from->openSoftwareCentre(id);
        return;
    }
    if (!from->applyUpdate || !from->updatePath) return;
    // updateButton() passes this mark on for as long as the update is being applied; the answer
    // below erases it.
    m_applying.insert(id);
    emit inspectorChanged();
    QPointer<ApplicationsLumenoContent> page(this);
    from->applyUpdate(from->updatePath(id), id, [page, id](bool checkAgain) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [page, id, checkAgain] {
                if (!page) return;
                page->m_applying.erase(id);
                emit page->inspectorChanged();
                // The host and the list may have changed while the update ran, so both are read
                // anew. The check then uses the version listed now, and an application that has
                // left the list starts none.
                const ApplicationsLumenoSources* again = page->sources();
                if (!checkAgain || !again || !again->checkUpdate) return;
                for (const A::AppEntry& app : page->apps())
                    if (app.id() == id) page->recheckNext({{id, app.version}});
            },
            Qt::QueuedConnection);
    });
}

void ApplicationsLumenoContent::setUninstall(std::optional<A::UninstallFlow> flow)
{
    m_uninstall = std::move(flow);
    emit uninstallChanged();
}

// Opens the confirmation only when the worker is done, so that it appears with the leftovers and
// the running state already known. The entry is copied into the flow, which therefore goes on
// describing the application even if the model's list changes.
void ApplicationsLumenoContent::startUninstall(const QString& id)
{
    const std::optional<A::AppEntry> app = A::selectedApp(apps(), id);
    const ApplicationsLumenoSources* from = sources();
    if (!app || !from) return;
    struct Opening {
        bool running = false;
        std::vector<AppLeftover> leftovers;
    };
    const ApplicationsLumenoSources copy = *from;
    const A::AppEntry entry = *app;
    inBackground<Opening>(
        [copy, entry] {
            Opening opening;
            // Read once, here: it is not read again while the confirmation shows.
            if (copy.running) opening.running = copy.running(entry.bundleID, entry.path);
            if (copy.leftovers) opening.leftovers = copy.leftovers(entry.bundleID, entry.path, entry.name);
            return opening;
        },
        [entry](ApplicationsLumenoContent& page, Opening opening) {
            page.setUninstall(A::UninstallFlow{.app = entry,
                                               .phase = A::UninstallFlow::Phase::confirm,
                                               .leftovers = std::move(opening.leftovers),
                                               .running = opening.running});
        });
}

void ApplicationsLumenoContent::performUninstall()
{
    ApplicationsViewModel* vm = model();
    // A second click finds the phase at running and stops here, so one confirmation starts one
    // removal.
    if (!m_uninstall || m_uninstall->phase != A::UninstallFlow::Phase::confirm || !vm) return;
    const A::UninstallFlow flow = m_uninstall->withPhase(A::UninstallFlow::Phase::running);
    setUninstall(flow);
    // The removal goes on when the page goes; only its marks on the page are dropped.
    QPointer<ApplicationsLumenoContent> page(this);
    // Fetched now, because the host may have been replaced by the time the model answers. The
    // clock itself has to outlive the removal.
    const Clock* clock = m_host->setup().clock;
    vm->uninstall(flow.app.id(), flow.leftovers, [page, flow, clock](ApplicationsViewModel::UninstallOutcome outcome) {
        if (!page) return;
        // A failure shows at once, without the settling time, and leaves the selection, the tick
        // and the update state as they are.
        if (const auto* error = std::get_if<ApplicationsViewModel::UninstallError>(&outcome)) {
            page->setUninstall(flow.withPhase(A::UninstallFlow::Phase::failed, error->errorDescription()));
            return;
        }
        clock->callAfter(kUninstallSettle, page, [page, flow] {
            if (!page) return;
            const QString id = flow.app.id();
            // Cleared only if the removed application is still the selected one; a selection made
            // in the meantime stays.
            if (page->m_selectedID == id) page->setSelectedID(std::nullopt);
            // erase() gives the number of entries removed, so the signals go out only if a state
            // was stored. The done phase is set after all this cleaning, when the page no longer
            // refers to the application.
            if (page->m_list.updateStates.erase(id)) {
                emit page->listStateChanged();
                emit page->listChanged();
            }
            if (page->m_checked.erase(id)) emit page->checkedChanged();
            page->computeStartupApps();
            page->setUninstall(flow.withPhase(A::UninstallFlow::Phase::done));
        });
    });
}

ApplicationsLumenoUninstallLook ApplicationsLumenoContent::uninstallLook() const
{
    if (!m_uninstall) return {};
    const A::UninstallFlow& flow = *m_uninstall;
    const A::UninstallTexts texts = A::uninstallTexts(flow);
    // Carries the texts of all phases at once, with the phase number beside them. The confirmation
    // sentence is rich text that contains the application's name, so its parts are escaped and
    // only the tags written here take effect.
    ApplicationsLumenoUninstallLook look{
        .phase = static_cast<int>(flow.phase),
        .loaderTitle = texts.loaderTitle,
        .loaderPhase = QString::fromUtf16(A::kUninstallLoaderPhase),
        .confirmTitle = texts.confirmTitle,
        .confirmSentence = texts.confirmLead.toHtmlEscaped() + u"<b>"_s + texts.confirmName.toHtmlEscaped() +
                           u"</b>"_s + texts.confirmTail.toHtmlEscaped(),
        .confirmButton = texts.confirmButton,
        .cancel = texts.cancel,
        .doneTitle = texts.doneTitle,
        .failedTitle = texts.failedTitle,
        .failedReason = texts.failedReason,
        .close = texts.close,
        .icon = flow.app.icon.value_or(QString()),
        .letter = A::iconLetter(flow.app.name),
    };
    for (const A::TotalRow& row : A::totalRows(flow.app, flow.leftovers, flow.running))
        look.rows.push_back({row.label, row.detail, row.size});
    return look;
}

ApplicationsLumenoTotalBlockLook ApplicationsLumenoContent::totalBlock() const
{
    const std::optional<A::AppEntry> app = selectedApp();
    if (!app) return {};
    // Called without leftovers and as not running, because only its first row, the application
    // itself, is used. front() relies on there being at least one row for any application.
    const std::vector<A::TotalRow> application = A::totalRows(*app, {}, false);
    ApplicationsLumenoTotalBlockLook look{
        .shown = true,
        .application = {application.front().label, application.front().detail, application.front().size},
        .leftovers = static_cast<int>(A::blockLeftovers(m_leftoversLoading, m_leftovers)),
        .running = m_selectedRunning,
        .total = A::totalRemovedText(*app, m_leftovers),
    };
    // No value while the scan is still under way: the rows stay empty then, and totalRemovedText()
    // is told so by the same empty optional.
    if (m_leftovers)
        for (const AppLeftover& leftover : *m_leftovers)
            look.leftoverRows.push_back({leftover.label, leftover.detail, OrvanelFormat::bytes(leftover.size)});
    return look;
}

void ApplicationsLumenoContent::closeUninstall()
{
    // A removal under way cannot be closed. Its answer moves the flow to failed or done, and
    // either of these can be.
    if (!m_uninstall || m_uninstall->phase == A::UninstallFlow::Phase::running) return;
    setUninstall(std::nullopt);
}

void ApplicationsLumenoContent::setChecked(A::Ticks checked)
{
    if (checked == m_checked) return;
    m_checked = std::move(checked);
    emit checkedChanged();
}

ApplicationsLumenoBulkBarLook ApplicationsLumenoContent::bulkBarLook() const
{
    const A::BulkBarTexts texts = A::bulkBarTexts(bulkBatch());
    return {texts.count, texts.separator, texts.total, QString::fromUtf16(A::kBulkUncheckAll),
            QString::fromUtf16(A::kBulkUninstall)};
}

// The motion is kept beside the flow because each change of phase brings its own duration, in
// milliseconds. The progress steps of a run pass 0.
void ApplicationsLumenoContent::setBulk(std::optional<A::BulkFlow> flow, std::chrono::milliseconds motion)
{
    m_bulk = std::move(flow);
    m_bulkMotion = motion;
    emit bulkChanged();
}

ApplicationsLumenoBulkLook ApplicationsLumenoContent::bulkLook() const
{
    // The duration is reported without a flow too, so the closing also has one.
    if (!m_bulk) return {.motion = static_cast<int>(m_bulkMotion.count())};
    const A::BulkFlow& flow = *m_bulk;
    const A::BulkTexts texts = A::bulkTexts(flow);
    ApplicationsLumenoBulkLook look{
        .phase = static_cast<int>(flow.phase),
        .motion = static_cast<int>(m_bulkMotion.count()),
        .badge = texts.badge,
        .confirmTitle = texts.confirmTitle,
        .intro = texts.introLead.toHtmlEscaped() + u"<b>"_s + texts.introBold.toHtmlEscaped() + u"</b>"_s +
                 texts.introTail.toHtmlEscaped(),
        .rowTag = texts.rowTag,
        .total = texts.total,
        .cancel = texts.cancel,
        .confirmButton = texts.confirmButton,
        .runningTitle = texts.runningTitle,
        .runningCount = texts.runningCount,
        .runningHint = texts.runningHint,
        .progressWidth = A::bulkProgressWidth(flow, A::kBulkProgressBarWidth),
        .complete = flow.complete(),
        .doneTitle = texts.doneTitle,
        .refusal = texts.refusal,
        .close = texts.close,
    };
    for (const A::AppEntry& app : flow.apps)
        look.rows.push_back({.id = app.id(),
                             .name = app.name,
                             .size = OrvanelFormat::bytes(app.size),
                             .icon = app.icon.value_or(QString()),
                             .letter = A::iconLetter(app.name)});
    return look;
}

void ApplicationsLumenoContent::uncheckAll()
{
    if (m_checked.empty()) return;
    m_checked.clear();
    emit checkedChanged();
}

void ApplicationsLumenoContent::startBulk(std::vector<A::AppEntry> apps)
{
    if (apps.empty()) return;
    // The flow owns its list of entries, so ticks changed later do not alter the batch that is
    // already open.
    setBulk(A::BulkFlow{.phase = A::BulkFlow::Phase::confirm, .apps = std::move(apps), .done = 0}, kBulkOpenMotion);
}

void ApplicationsLumenoContent::startBulk() { startBulk(bulkBatch().apps); }

void ApplicationsLumenoContent::performBulk(const A::BulkFlow& flow)
{
    ApplicationsViewModel* vm = model();
    // One run at a time for this page: while the open batch is running, another call is ignored.
    if (!vm || (m_bulk && m_bulk->phase == A::BulkFlow::Phase::running)) return;
    // The flow may be a reference into m_bulk, as performBulk() below passes it. Assigning over
    // the value held there keeps that reference valid, and from here on it reads the running
    // state.
    setBulk(flow.withProgress(A::BulkFlow::Phase::running, 0), kBulkMotion);
    // Comes after the running phase is set. The first answer may arrive from inside this call and
    // write its progress, which a later reset to 0 would overwrite. The run keeps its own copy of
    // the flow.
    ApplicationsLumenoBulkRun::start(*vm, *m_host->setup().clock, *this, flow);
}

void ApplicationsLumenoContent::performBulk()
{
    if (m_bulk && m_bulk->phase == A::BulkFlow::Phase::confirm) performBulk(*m_bulk);
}

void ApplicationsLumenoContent::closeBulk()
{
    // As with a single removal, a running batch cannot be closed; finishBulk() brings it to a
    // phase that can be.
    if (!m_bulk || m_bulk->phase == A::BulkFlow::Phase::running) return;
    setBulk(std::nullopt, kBulkMotion);
}

// The bulk run calls this after each answer, refusals included. With the state gone,
// checkUpdates() asks about the application again even without force, should it still be listed.
// Nothing is emitted if no state was stored.
void ApplicationsLumenoContent::forgetUpdateState(const QString& id)
{
    if (!m_list.updateStates.erase(id)) return;
    emit listStateChanged();
    emit listChanged();
}

// Clears the ticks and the selection before the result shows, as both may name removed
// applications. The startup, inspection and update checks are only started here; their answers
// come in later, behind the result.
void ApplicationsLumenoContent::finishBulk(const A::BulkFlow& flow)
{
    uncheckAll();
    setSelectedID(std::nullopt);
    computeStartupApps();
    computeToInspect();
    checkUpdates(true);
    setBulk(flow, kBulkDoneMotion);
}

QString ApplicationsLumenoContent::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

void ApplicationsLumenoContent::modelChanged()
{
    // Until a filter is chosen, the page opens where the list shows something.
    if (!m_filterChosen) m_list.filter = A::openingFilter(apps());
    const std::size_t count = apps().size();
    // Numbers are compared, not entries: going from 40 to 41 counts, while 40 with one entry
    // exchanged does not. Without a stored count nothing is compared.
    const bool counted = m_lastCount.has_value() && *m_lastCount != count;
    if (m_lastCount) m_lastCount = count;
    emit listChanged();
    emit listStateChanged();
    // The id is the same, but selectedApp() looks it up in the new list and may now find a changed
    // entry or none. This signal does not reload the inspector's facts; setSelectedID() does that.
    emit selectedIDChanged();
    // Last, so that the recomputations it starts work on the new list after the views have been
    // told of it.
    if (counted) emit countChanged();
}

#include "moc_ApplicationsLumenoContent.cpp"
