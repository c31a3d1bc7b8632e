/*
 * Connects the process page's state to its view. Everything the view shows is gathered by rebuild
 * into one map, published with pageChanged; what the user does comes back through the small
 * methods at the end, which change the state or the model and do not touch the map. Their change
 * signals then post a single rebuild through the event loop, so several changes in a row lead to
 * one new page. The view names groups by id, and groupByID turns an id back into the group with
 * its current figures before an action runs.
 */
#include "ProcessLumenoHost.h"

#include "Processes/ProcessScanOptimizer.h"
#include "Processes/ProcessViewModel.h"
#include "Processes/Views/ProcessLumenoFrame.h"
#include "Processes/Views/ProcessLumenoInspectorLooks.h"
#include "Processes/Views/ProcessLumenoList.h"
#include "Processes/Views/ProcessLumenoListLooks.h"
#include "Processes/Views/ProcessLumenoSheetLooks.h"

#include "Design/LumenoEmphasis.h"
#include "Design/V5/V5MotionValues.h"

#include <QDir>
#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace {
// The texts are filled in even when `shown` is false, so the view finds the same keys in both
// cases.
QVariantMap confirmation(bool shown, const ProcessLumenoFrame::Confirmation& texts)
{
    return {{u"shown"_s, shown},
            {u"title"_s, texts.title},
            {u"message"_s, texts.message},
            {u"cancel"_s, texts.cancel},
            {u"destructive"_s, texts.destructive}};
}

// The view receives these names as plain strings, so changing one means changing its reader too.
QString overlayName(ProcessLumenoFrame::Overlay overlay)
{
    switch (overlay) {
    case ProcessLumenoFrame::Overlay::scene: return u"scene"_s;
    case ProcessLumenoFrame::Overlay::results: return u"results"_s;
    case ProcessLumenoFrame::Overlay::report: return u"report"_s;
    }
    return {};
}

QStringList sorted(const QSet<QString>& ids)
{
    // A QSet has no fixed order. Sorting gives equal sets equal lists, so an unchanged set does
    // not look changed to the view.
    QStringList list(ids.begin(), ids.end());
    list.sort();
    return list;
}
}  // namespace

ProcessLumenoHost::Setup ProcessLumenoHost::forWindow(ProcessViewModel* model, Defaults* defaults, const Clock* clock,
                                                      AISurfaceRegistry* surfaces, LightenSources sources,
                                                      std::function<void(const QString& path)> reveal)
{
    // reduceMotion is a function, so the motion setting is read whenever it is called and not
    // fixed when the window is made.
    return {.state = {.model = model,
                      .defaults = defaults,
                      .clock = clock,
                      .surfaces = surfaces,
                      .sources = std::move(sources),
                      .launcher = nullptr,
                      .reduceMotion = [] { return V5MotionValues::instance()->reduce(); },
                      .background = {},
                      .userName = {}},
            .reveal = std::move(reveal),
            .home = QDir::homePath()};
}

// The state is built from m_setup.state after `setup` has been moved into m_setup. Members
// initialise in the order the class declares them, so m_setup has to stay declared before m_state.
ProcessLumenoHost::ProcessLumenoHost(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_state(std::make_unique<ProcessLumenoState>(m_setup.state))
{
    // The flag lets one queued rebuild stand for all changes made before it runs. Queuing also
    // lets a method finish its whole series of setters first, so no page shows half of them. With
    // `this` as context, the queued call is dropped if the host is destroyed before it runs.
    const auto later = [this] {
        if (m_rebuildPosted) return;
        m_rebuildPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { rebuild(); }, Qt::QueuedConnection);
    };
    // The list compiles only while all these signals have the same signature; one with parameters
    // needs its own connect.
    for (const auto signal :
         {&ProcessLumenoState::snapshotChanged, &ProcessLumenoState::liveChanged, &ProcessLumenoState::timeChanged,
          &ProcessLumenoState::pinsChanged, &ProcessLumenoState::knownNormalChanged, &ProcessLumenoState::watchChanged,
          &ProcessLumenoState::pageChanged, &ProcessLumenoState::closeChanged})
        connect(m_state.get(), signal, this, later);
    ProcessViewModel& model = m_state->model();
    // The quit confirmation is held by the model and not by the state, so its two signals are
    // connected separately.
    connect(&model, &ProcessViewModel::showQuitConfirmationChanged, this, later);
    connect(&model, &ProcessViewModel::groupToQuitChanged, this, later);
    // The model's own readings (processor history, permissions) show with the next second's tick, which rebuilds
    // everything anyway: at rest the page then draws once a second, not again between ticks.
    rebuild();
}

ProcessLumenoHost::~ProcessLumenoHost() = default;

std::optional<ProcessGroup> ProcessLumenoHost::groupByID(const QString& id) const
{
    // Looks through the capture's four lists and returns the first match as a copy with live
    // figures. An id that has left the capture gives nothing, and the callers then do nothing.
    const ClassifiedSnapshot& snapshot = m_state->snapshot();
    for (const auto* list : {&snapshot.apps, &snapshot.background, &snapshot.dormant, &snapshot.system})
        for (const ProcessGroup& group : *list)
            if (group.id == id) return m_state->live(group);
    return std::nullopt;
}

QVariantMap ProcessLumenoHost::rowOf(const ProcessGroup& group) const
{
    // The capture decides which groups are listed, while the figures come from the live
    // counterpart. All values below are taken from that one object, so a row does not mix old and
    // new readings.
    const ProcessGroup& live = m_state->live(group);
    return ProcessLumenoListLooks::row({.live = &live,
                                        .trend = m_state->trend(live),
                                        .anomalies = m_state->anomalies(live),
                                        .weightFraction = m_state->weightFraction(live),
                                        .subtitle = u"%1 processus · démarré "_s.arg(live.children.size()) +
                                                    m_state->relative(m_state->earliestStart(live)),
                                        .owner = m_state->ownerLabel(live),
                                        .rule = m_state->rule()});
}

void ProcessLumenoHost::rebuild()
{
    // Cleared before anything is read, so a change signalled during the rebuild posts another one
    // instead of being lost.
    m_rebuildPosted = false;
    const ProcessLumenoState& s = *m_state;
    const ClassifiedSnapshot& snapshot = s.snapshot();
    const ProcessLumenoFrame::Layout layout = ProcessLumenoFrame::layout(s.pageWidth());
    QVariantMap page;
    page[u"wide"_s] = layout.wide;
    page[u"tileGrid"_s] = layout.tileGrid;
    page[u"familiesHeight"_s] = layout.familiesHeight;
    page[u"pageWidth"_s] = s.pageWidth();
    // The cast selects QVariant's 64-bit constructor; std::int64_t is `long` on 64-bit Linux,
    // which matches none of its integer overloads exactly.
    page[u"stampSeconds"_s] = qint64(ProcessLumenoFrame::stampSeconds(s.measuredAt(), s.currentTime()));
    page[u"refreezeLabel"_s] = ProcessLumenoFrame::refreezeLabel(layout.wide);
    page[u"refreezeHelp"_s] = QString::fromUtf8(ProcessLumenoFrame::kRefreezeHelp);
    page[u"expertMode"_s] = s.expertMode();

    QVariantList voice;
    // Text and weight travel as separate values, so the view has no emphasis marks to interpret.
    for (const LumenoEmphasis::Run& run : ProcessLumenoFrame::voiceRuns(snapshot, s.watchCandidate()))
        voice.append(QVariantMap{{u"text"_s, run.text}, {u"bold"_s, run.bold}});
    page[u"voiceRuns"_s] = voice;
    // An empty string tells the view that there is no button. The selected, hovered and expanded
    // ids below use the same convention.
    page[u"voiceButton"_s] = ProcessLumenoFrame::voiceButton(snapshot).value_or(QString());

    page[u"headlineCount"_s] = ProcessLumenoFrame::headlineCount(snapshot);
    page[u"headlineApps"_s] = ProcessLumenoFrame::headlineApps(snapshot);
    QVariantList tiles;
    // The count goes out as text so that an unknown one can be shown as "—" rather than as 0. The
    // id is the family's name, which chooseFamily, enterTile and leaveTile parse back.
    for (const ProcessLumenoFrame::Tile& tile :
         ProcessLumenoFrame::tiles(snapshot, s.expertMode(), s.famFilter(), s.hoveredTile()))
        tiles.append(QVariantMap{{u"id"_s, toString(tile.family)},
                                 {u"family"_s, toString(tile.family)},
                                 {u"label"_s, tile.label},
                                 {u"count"_s, tile.count ? QString::number(*tile.count) : u"—"_s},
                                 {u"help"_s, tile.help},
                                 {u"active"_s, tile.active},
                                 {u"hovered"_s, tile.hovered}});
    page[u"tiles"_s] = tiles;

    page[u"scanning"_s] = s.scanning();
    page[u"closing"_s] = s.closing();
    page[u"lastScanLabel"_s] = s.lastScanLabel();
    page[u"total"_s] = qint64(snapshot.totalProcess());

    // The simple list.
    const ProcessLumenoList::SimpleSections sections =
        ProcessLumenoList::simpleSections(snapshot, s.pins(), s.watchCandidate(), s.rule());
    QVariantList pinned, byCost;
    for (const ProcessGroup& group : sections.pinned) pinned.append(rowOf(group));
    for (const ProcessGroup& group : sections.byCost) byCost.append(rowOf(group));
    // Without a watched program the entry is an invalid QVariant, not an empty row. `waits` and
    // `unreadText` let the view tell a list still waiting for its capture from one whose
    // applications could not be read.
    page[u"sections"_s] = QVariantMap{
        {u"watched"_s, sections.watched ? QVariant(rowOf(*sections.watched)) : QVariant()},
        {u"pinned"_s, pinned},
        {u"byCost"_s, byCost},
        {u"waits"_s, sections.waitsForCapture},
        {u"unreadText"_s, sections.appsUnread ? QString::fromUtf8(ProcessLumenoList::kAppsUnreadText) : QString()}};
    page[u"pins"_s] = sorted(s.pins());
    page[u"selectedID"_s] = s.selectedID().value_or(QString());
    page[u"hoveredID"_s] = s.hoveredID().value_or(QString());

    // The complete list.
    QVariantList rows;
    // The family is chosen first and the search is applied within it.
    for (const ProcessGroup& group : ProcessLumenoList::filtered(s.familyGroups(s.famFilter()), s.query()))
        rows.append(rowOf(group));
    page[u"rows"_s] = rows;
    page[u"query"_s] = s.query();
    page[u"expandedID"_s] = s.expandedID().value_or(QString());
    // The id may outlive its group. In that case expandedID is still handed on, but there are no
    // process lines to show.
    const std::optional<ProcessGroup> expanded = s.expandedID() ? groupByID(*s.expandedID()) : std::nullopt;
    page[u"lines"_s] = expanded ? ProcessLumenoListLooks::processLines(*expanded) : QVariantList{};
    page[u"checked"_s] = sorted(s.checked());
    // This is the size of the whole family in the capture; the search text does not reduce it.
    const auto tally = snapshot.tally.find(s.famFilter());
    page[u"processCount"_s] = qint64(tally == snapshot.tally.end() ? 0 : tally->second);
    // Separates a family that is empty from applications that were not read.
    page[u"familyUnread"_s] = s.famFilter() == ProcessFamily::apps && !snapshot.appsKnown;

    page[u"showsBulkBar"_s] = s.showsBulkBar();
    page[u"bulkCount"_s] = s.bulkCountText();
    page[u"bulkMemory"_s] = s.bulkMemoryText();
    const ProcessLumenoClosing::Footer footer = s.footer();
    page[u"footer"_s] = QVariantMap{
        {u"counts"_s, footer.counts}, {u"alertSuffix"_s, footer.alertSuffix}, {u"freshness"_s, footer.freshness}};
    page[u"inspector"_s] = ProcessLumenoInspectorLooks::column(s, m_setup.home);

    QStringList overlays;
    // The order from overlays is kept, since it says which one lies in front.
    for (const ProcessLumenoFrame::Overlay overlay : ProcessLumenoFrame::overlays(
             s.scanning(), s.closing(), s.scanResult().has_value(), s.closeReport().has_value()))
        overlays << overlayName(overlay);
    page[u"overlays"_s] = overlays;
    // An empty map stands for no sheet, here and for the report, and avoids reading an optional
    // that holds nothing.
    page[u"scanResult"_s] = s.scanResult() ? ProcessLumenoSheetLooks::resultForView(*s.scanResult()) : QVariantMap{};
    page[u"report"_s] = s.closeReport() ? ProcessLumenoSheetLooks::reportForView(*s.closeReport()) : QVariantMap{};
    page[u"forceableNames"_s] = s.forceableNames();

    const ProcessViewModel& model = s.model();
    // Visibility and group are separate values of the model, so the texts have to work without a
    // group. The search for processes left behind runs only when there is one, as it dereferences
    // it.
    page[u"quitConfirmation"_s] =
        confirmation(model.showQuitConfirmation(),
                     ProcessLumenoFrame::quitConfirmation(
                         model.groupToQuit(),
                         model.groupToQuit() ? ProcessScanOptimizer::leftBehind(*model.groupToQuit(), model.processes())
                                             : std::vector<SystemProcess>{}));
    // The confirmation shows as soon as a bulk selection is held, whatever its size; without one
    // the hidden text is built with 0.
    const std::size_t bulkCount = s.bulkToClose() ? s.bulkToClose()->size() : 0;
    page[u"bulkConfirmation"_s] =
        confirmation(s.bulkToClose().has_value(), ProcessLumenoFrame::bulkConfirmation(bulkCount));
    page[u"forceConfirmation"_s] =
        confirmation(s.confirmForce(), ProcessLumenoFrame::forceConfirmation(s.forceableNames()));

    // The page is replaced in one step once complete, and before the signal, because a directly
    // connected reader fetches it during the emit. `page` is moved from here and must not be used
    // afterwards.
    m_page = std::move(page);
    emit pageChanged();
}

void ProcessLumenoHost::appear() { m_state->appear(); }
void ProcessLumenoHost::setPageWidth(double width) { m_state->setPageWidth(width); }
void ProcessLumenoHost::refreeze() { m_state->refreeze(); }
void ProcessLumenoHost::setExpertMode(bool expert) { m_state->setExpertMode(expert); }

void ProcessLumenoHost::chooseFamily(const QString& family)
{
    // An unknown name is ignored, so mode, filter and selection stay as they are.
    const std::optional<ProcessFamily> chosen = processFamilyFromString(family);
    if (!chosen) return;
    const ProcessLumenoFrame::TileClick click = ProcessLumenoFrame::click(*chosen, m_state->expertMode());
    // From simple mode, "system" turns Complet on, sets the filter and clears the selection. The
    // three changes reach the view together, through the queued rebuild.
    if (click.expertMode != m_state->expertMode()) m_state->setExpertMode(click.expertMode);
    m_state->setFamFilter(click.famFilter);
    m_state->setSelectedID(std::nullopt);
}

// An unknown name passes on an empty value and so clears the hover, unlike leaveTile, which
// ignores it.
void ProcessLumenoHost::enterTile(const QString& family) { m_state->setHoveredTile(processFamilyFromString(family)); }

void ProcessLumenoHost::leaveTile(const QString& family)
{
    const std::optional<ProcessFamily> left = processFamilyFromString(family);
    if (left) m_state->setHoveredTile(ProcessLumenoFrame::afterLeaving(m_state->hoveredTile(), *left));
}

void ProcessLumenoHost::showDormant()
{
    // Has the same result as a click on the dormant tile, whatever mode the page was in.
    m_state->setExpertMode(true);
    m_state->setFamFilter(ProcessFamily::dormant);
    m_state->setSelectedID(std::nullopt);
}

void ProcessLumenoHost::setQuery(const QString& query) { m_state->setQuery(query); }
void ProcessLumenoHost::selectRow(const QString& id) { m_state->setSelectedID(id); }

void ProcessLumenoHost::tapRow(const QString& id)
{
    // Both next values are worked out from the current pair before either is stored; reading one
    // after the first setter would mix old and new state.
    const ProcessLumenoList::Tap next = ProcessLumenoList::tap(m_state->selectedID(), m_state->expandedID(), id);
    m_state->setExpandedID(next.expandedID);
    m_state->setSelectedID(next.selectedID);
}

void ProcessLumenoHost::enterRow(const QString& id) { m_state->setHoveredID(id); }

void ProcessLumenoHost::leaveRow(const QString& id)
{
    // Works as for the tiles: the current id is passed along, so a late leave can be told from the
    // row now hovered.
    m_state->setHoveredID(ProcessLumenoList::afterLeaving(m_state->hoveredID(), id));
}

void ProcessLumenoHost::toggleTick(const QString& id)
{
    // Stores a new set in place of the old one instead of editing the state's own.
    m_state->setChecked(ProcessLumenoList::toggled(m_state->checked(), id));
}

void ProcessLumenoHost::requestQuit(const QString& id)
{
    // The model gets the live group, not the captured one. The confirmation is then drawn from
    // what the model holds, and confirmQuit or cancelQuit answers it.
    if (const std::optional<ProcessGroup> group = groupByID(id)) m_state->model().requestQuit(*group);
}

void ProcessLumenoHost::togglePin(const QString& id)
{
    if (const std::optional<ProcessGroup> group = groupByID(id)) m_state->togglePin(*group);
}

void ProcessLumenoHost::relaunch(const QString& id)
{
    if (const std::optional<ProcessGroup> group = groupByID(id)) m_state->relaunch(*group);
}

void ProcessLumenoHost::markNormal(const QString& id)
{
    if (const std::optional<ProcessGroup> group = groupByID(id)) m_state->markNormal(*group);
}

void ProcessLumenoHost::noteNormal(const QString& id)
{
    if (const std::optional<ProcessGroup> group = groupByID(id)) m_state->noteNormal(*group);
}

void ProcessLumenoHost::reveal(const QString& path)
{
    // Calling an empty std::function throws, so a host set up without a reveal callback does
    // nothing here.
    if (!path.isEmpty() && m_setup.reveal) m_setup.reveal(path);
}

void ProcessLumenoHost::runScan() { m_state->runScan(); }
void ProcessLumenoHost::uncheckAll() { m_state->uncheckAll(); }
void ProcessLumenoHost::chooseBulkClose() { m_state->chooseBulkClose(); }
void ProcessLumenoHost::confirmBulkClose() { m_state->confirmBulkClose(); }
// An absent selection is what hides the confirmation, so no separate flag has to be reset.
void ProcessLumenoHost::cancelBulkClose() { m_state->setBulkToClose(std::nullopt); }

void ProcessLumenoHost::closeSelected(const QStringList& ids)
{
    // Turning the list into a set drops ids the view may have sent twice.
    m_state->closeSelected(QSet<QString>(ids.begin(), ids.end()));
}

void ProcessLumenoHost::dismissResults() { m_state->setScanResult(std::nullopt); }
// Raises the question and nothing more; the forced close starts in confirmForce.
void ProcessLumenoHost::askForce() { m_state->setConfirmForce(true); }
void ProcessLumenoHost::confirmForce()
{
    // The question is withdrawn before the close starts, so a page rebuilt because of the close no
    // longer shows it.
    m_state->setConfirmForce(false);
    m_state->forceClose();
}
void ProcessLumenoHost::cancelForce() { m_state->setConfirmForce(false); }
void ProcessLumenoHost::dismissReport() { m_state->dismissReport(); }
void ProcessLumenoHost::cancelQuit() { m_state->model().cancelQuit(); }
void ProcessLumenoHost::confirmQuit() { m_state->model().confirmQuit(); }
