/*
 * Gathers the disk metric, the scan engine's results, the access test and the clock into one
 * presentation, from which the storage page reads its readouts, badge, layout and cards. A change
 * of any of these sources ends in rebuild(), which replaces the presentation and then signals. A
 * removal takes two steps: a request is held as pending while the view shows its confirmation, and
 * confirming hands it to the gestures object. For review and browse removals the receipt that
 * comes back arms a timed undo toast. An undo offer and a plain notice share that one toast, so
 * setting either clears the other.
 */
#include "V5StorageContent.h"

#include "V5StorageExplorer.h"

#include "Design/V5/State/V5DashboardNotifications.h"
#include "Desktop/SettingsPanes.h"
#include "Notifications/UiNotificationCenter.h"
#include "Privacy/FullDiskAccess.h"
#include "V5StorageCards.h"
#include "V5StorageReviewSheet.h"

#include <QDir>

using namespace Qt::StringLiterals;
namespace R = V5StorageContentRules;

QString V5StorageReadoutValue::accessibleName() const
{
    // A measured value "12" with unit "GB" and label "Free" reads "12 GB, Free". An unmeasured one
    // leaves the unit out, since its value is then no number to attach a unit to.
    return (isMeasured ? value + u' ' + unit : value) + u", "_s + label;
}

V5StorageReadoutValue V5StorageReadoutValue::of(const R::Readout& readout)
{
    return {readout.isMeasured, readout.value, readout.unit, readout.label};
}

V5StorageContent::V5StorageContent(QObject* parent) : QObject(parent)
{
    // The three functions are members so that they can be replaced. The access test has to be set
    // before the rebuild() below, which calls it; an empty one would count as access granted.
    m_accessTest = [] { return fullDiskAccessGranted(); };
    m_openPane = [](const QString& address) { return SettingsPanes().open(address); };
    m_paneAvailable = [](const QString& address) { return SettingsPanes().available(address); };
    m_home = QDir::homePath();
    rebuild();
}

V5StorageContent::~V5StorageContent() = default;

void V5StorageContent::setEngine(StorageScanEngine* engine)
{
    if (engine == m_engine) return;
    // Disconnecting by stored handle needs no pointer to the old engine. as_const keeps the loop
    // from detaching the Qt container.
    for (const QMetaObject::Connection& c : std::as_const(m_engineConnections)) disconnect(c);
    m_engineConnections.clear();
    m_engine = engine;
    connectEngine();
    // Goes through categoriesMoved() and not straight to rebuild(): the cached copy of the
    // categories has to be replaced too, or dropped when the engine is null. Otherwise the page
    // would go on showing the former engine's categories.
    categoriesMoved();
    emit sourcesChanged();
}

void V5StorageContent::setConnection(AgentConnection* connection)
{
    if (connection == m_connection) return;
    // The null signal and null slot drop whatever this object had connected to the old connection,
    // so its metrics can no longer trigger a rebuild here.
    if (m_connection) disconnect(m_connection, nullptr, this, nullptr);
    m_connection = connection;
    if (m_connection) connect(m_connection, &AgentConnection::metricsChanged, this, &V5StorageContent::rebuild);
    rebuild();
    emit sourcesChanged();
}

void V5StorageContent::setShell(V5ShellState* shell)
{
    if (shell == m_shell) return;
    if (m_shell) disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    // The layout follows the detail level.
    if (m_shell) connect(m_shell, &V5ShellState::expertModeChanged, this, &V5StorageContent::presentationChanged);
    // No rebuild is needed: the shell is no input of the presentation. layoutKind() asks it for
    // the expert mode at each call, so telling the view to read again is enough.
    emit sourcesChanged();
    emit presentationChanged();
}

void V5StorageContent::setClock(const Clock& clock)
{
    // Only the address is kept, so the clock must outlive this object or be replaced first. Calls
    // already scheduled stay on the clock they were given to.
    m_clock = &clock;
    rebuild();
}

void V5StorageContent::setAccessTest(AccessTest test)
{
    m_accessTest = std::move(test);
    rebuild();
}

void V5StorageContent::connectEngine()
{
    if (!m_engine) return;
    StorageScanEngine* e = m_engine.data();
    m_engineConnections << connect(e, &StorageScanEngine::categoriesChanged, this, &V5StorageContent::categoriesMoved);
    // The loop variable has one deduced type, so only signals with the same signature can join
    // this list; another kind needs its own connect, as categoriesChanged has. That one is apart
    // for a second reason: it must refresh the cached copy before the rebuild.
    for (auto signal : {&StorageScanEngine::isScanningChanged, &StorageScanEngine::lastScanDateChanged,
                        &StorageScanEngine::familiesChanged, &StorageScanEngine::familyPartsChanged,
                        &StorageScanEngine::familyKindsChanged, &StorageScanEngine::familiesProgressChanged})
        m_engineConnections << connect(e, signal, this, &V5StorageContent::rebuild);
}

void V5StorageContent::categoriesMoved()
{
    // The engine's map is copied once per change of it; redraws for other reasons share that copy.
    m_categories =
        m_engine ? std::make_shared<const V5StoragePresentation::Categories>(m_engine->categories()) : nullptr;
    // Comes after the new copy is stored, because rebuild() hands that pointer on as it stands.
    rebuild();
}

// Computes the presentation anew from whatever sources are set; a missing one leaves its inputs at
// their defaults. The signals come last, so a slot that reads back during them already finds the
// new presentation.
void V5StorageContent::rebuild()
{
    V5StoragePresentation::Inputs in;
    if (m_connection && m_connection->metrics()) in.disk = m_connection->metrics()->disk;
    in.categories = m_categories;
    if (m_engine) {
        in.isScanning = m_engine->isScanning();
        in.lastScanDate = m_engine->lastScanDate();
        in.families = m_engine->families();
        in.familyParts = m_engine->familyParts();
        in.familyKinds = m_engine->familyKinds();
    }
    // With no test set, access counts as granted, so the page does not report a lack it has not
    // established.
    in.fullDiskAccess = m_accessTest ? m_accessTest() : true;
    // The presentation keeps the time of this rebuild and does not move on by itself. The trash
    // detail in cardsForView() takes a fresh time instead.
    in.now = m_clock->wallNow();
    m_presentation = V5StoragePresentation(std::move(in));
    emit presentationChanged();
    emit sheetsChanged();
}

R::Layout V5StorageContent::layoutKind() const
{
    // Without a shell the layout is the one of the non-expert mode.
    return R::layout(m_presentation.state(), m_shell && m_shell->expertMode());
}

bool V5StorageContent::hasBadge() const { return R::badge(m_presentation.state()).has_value(); }

int V5StorageContent::badgeStatus() const
{
    const auto badge = R::badge(m_presentation.state());
    // The view gets a plain int, so the lack of a badge comes out as the unknown status;
    // hasBadge() is what tells the two apart.
    return int(badge ? badge->status : V5Status::unknown);
}

QString V5StorageContent::badgeText() const
{
    const auto badge = R::badge(m_presentation.state());
    return badge ? badge->text : QString();
}

V5StorageReadoutValue V5StorageContent::freeReadout() const
{
    return V5StorageReadoutValue::of(R::freeReadout(m_presentation));
}

V5StorageReadoutValue V5StorageContent::recoverableReadout() const
{
    return V5StorageReadoutValue::of(R::recoverableReadout(m_presentation));
}

V5StorageReadoutValue V5StorageContent::namedReadout() const
{
    return V5StorageReadoutValue::of(R::namedReadout(m_presentation));
}

QVariant V5StorageContent::bandsForView() const
{
    const std::vector<V5StorageBand> list = bands();
    return QVariant::fromValue(QList<V5StorageBand>(list.begin(), list.end()));
}

QVariant V5StorageContent::familiesProgress() const
{
    // The progress is read from the engine at each call and not kept in the presentation. An
    // invalid variant means there is none to show, either for want of an engine or because the
    // engine reports none.
    if (!m_engine || !m_engine->familiesProgress()) return {};
    return QVariant::fromValue(V5LoadProgressValue{*m_engine->familiesProgress()});
}

void V5StorageContent::setFocusedFamily(const QString& id)
{
    // The view passes an empty string for no focus. It is turned into nullopt before the
    // comparison, so clearing a focus that is already clear emits nothing.
    const std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional(id);
    if (next == m_focusedFamily) return;
    m_focusedFamily = next;
    emit interfaceChanged();
}

QString V5StorageContent::openedCategoryName() const
{
    return m_openedCategory ? QString::fromUtf8(toString(*m_openedCategory)) : QString();
}

// Opens the review sheet of a category, or closes it when given nullopt. The previous sheet is
// always closed first, so at most one exists. Asking for the kind already open does nothing, which
// keeps the sheet as it is.
void V5StorageContent::setOpenedCategory(std::optional<StorageCategoryKind> kind)
{
    if (kind == m_openedCategory) return;
    closeReviewSheet();
    m_openedCategory = kind;
    if (kind) {
        const StorageCategoryKind k = *kind;
        const auto& categories = m_presentation.categories();
        const auto found = categories.find(k);
        // A category absent from the presentation still opens: the sheet then starts with its kind
        // alone, no items and not scanning.
        V5StorageReview::Inputs in{.kind = k};
        if (found != categories.end()) {
            in.items = found->second.items;
            in.groups = found->second.duplicateGroups;
            in.isScanning = found->second.state.value() == ScanState::Case::scanning;
            in.categoryBytes = found->second.sizeBytes.value_or(0);
        }
        // The sheet receives the values of this moment; later ones reach it through
        // refreshReviewSheet(). It is a child of this object, so it goes with it if nothing closes
        // it earlier.
        m_reviewSheet = new V5StorageReviewSheet(std::move(in), m_home, m_writable, m_clock, m_reveal, true, this);
        // The kind is captured by value because m_openedCategory is already cleared when the
        // request is stored. The sheet closes first, then the confirmation takes its place.
        // Closing only schedules the sheet's deletion, so the item list it passed can still be
        // read on the line after.
        connect(m_reviewSheet, &V5StorageReviewSheet::trashRequested, this, [this, k](const QList<StorageItem>& items) {
            setOpenedCategory(std::nullopt);
            m_pendingSelectionTrash = V5StoragePendingTrash{.kind = k, .items = {items.begin(), items.end()}};
            emit interfaceChanged();
        });
        connect(m_reviewSheet, &V5StorageReviewSheet::closeRequested, this,
                [this] { setOpenedCategory(std::nullopt); });
        connect(m_reviewSheet, &V5StorageReviewSheet::askRequested, this, [this](const QString& question) {
            // The sheet closes and the assistant opens before the question is posted, as in ask().
            // With no centre set, the shared one is used.
            setOpenedCategory(std::nullopt);
            if (m_shell) m_shell->openAssistant();
            UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
            center.post(V5DashboardNotifications::aiQuery, question);
        });
    }
    emit interfaceChanged();
}

void V5StorageContent::closeReviewSheet()
{
    if (!m_reviewSheet) return;
    // Deleted later: the sheet's own signal may be what closes it.
    m_reviewSheet->disconnect(this);
    m_reviewSheet->deleteLater();
    // Cleared at once, so reviewSheetObject() no longer returns the sheet during the time it waits
    // for its deletion.
    m_reviewSheet = nullptr;
}

void V5StorageContent::refreshReviewSheet()
{
    if (!m_reviewSheet || !m_openedCategory) return;
    const auto& categories = m_presentation.categories();
    const auto found = categories.find(*m_openedCategory);
    if (found == categories.end()) {
        // The category is no longer in the presentation: the sheet stays open but is emptied,
        // rather than keep rows that have nothing behind them.
        m_reviewSheet->update({}, {}, false, 0);
        return;
    }
    const StorageCategory& c = found->second;
    m_reviewSheet->update(c.items, c.duplicateGroups, c.state.value() == ScanState::Case::scanning,
                          c.sizeBytes.value_or(0));
}

QObject* V5StorageContent::reviewSheetObject() const { return m_reviewSheet; }

bool V5StorageContent::isSheetOpen() const
{
    // The explorer's sheet lives outside this object, so its part of the answer is only what
    // setExplorerSheetOpen() was last told.
    return m_openedCategory || m_confirmingTrash || m_pendingSelectionTrash || m_pendingBrowseTrash ||
           m_explorerSheetOpen;
}

void V5StorageContent::setExplorerSheetOpen(bool open)
{
    if (open == m_explorerSheetOpen) return;
    m_explorerSheetOpen = open;
    emit interfaceChanged();
}

void V5StorageContent::openCategory(const QString& kind)
{
    // A name that matches no category is ignored, and the sheet that may be open stays.
    if (const auto k = storageCategoryKindFromString(kind.toStdString())) setOpenedCategory(*k);
}

void V5StorageContent::setConfirmingTrash(bool confirming)
{
    if (confirming == m_confirmingTrash) return;
    m_confirmingTrash = confirming;
    emit interfaceChanged();
    emit sheetsChanged();
}

void V5StorageContent::storeBrowseTrash(std::vector<StorageItem> items)
{
    // One request is held at a time: a new one replaces an earlier one that was neither confirmed
    // nor cancelled. Nothing is moved until confirmBrowse().
    m_pendingBrowseTrash = V5BrowsePendingTrash{std::move(items)};
    emit interfaceChanged();
}

void V5StorageContent::attachExplorer(QObject* explorer)
{
    // The cast gives null for a null object as well as for one of another class, so both are
    // ignored.
    auto* source = qobject_cast<V5StorageExplorer*>(explorer);
    if (!source) return;
    connect(source, &V5StorageExplorer::trash, this,
            [this](const std::vector<StorageItem>& items) { storeBrowseTrash(items); });
    // Reveals go through the page's reveal as it is when asked.
    const QPointer<V5StorageContent> self(this);
    // The function is kept by the explorer, which may outlive the page, hence the guarded pointer
    // and not a bare this.
    source->setReveal([self](const QString& path) {
        if (self && self->m_reveal) self->m_reveal(path);
    });
    // Hands over what is set at the moment of attaching. A null one is not passed on, so the
    // explorer keeps what it has.
    if (m_notifications) source->setNotifications(m_notifications);
    if (m_aiEngine) source->setIa(m_aiEngine);
}

void V5StorageContent::appear()
{
    if (!m_engine) return;
    m_isShown = true;
    // Numbers each showing, since the shown flag alone cannot tell one from the next. Shown (1),
    // hidden, then shown again (2): when the scan asked for by the first ends, the flag is true
    // but 1 differs from 2, so it starts no probe. Only the second showing's callback does.
    const quint64 showing = ++m_showing;
    QPointer<V5StorageContent> self(this);
    m_engine->scanFastCategories([self, showing] {
        if (!self || !self->m_isShown || self->m_showing != showing || !self->m_engine) return;
        self->m_engine->probeFamilies(false);
    });
}

// Does not stop a scan under way; it only keeps the callback in appear() from going on to probe
// the families.
void V5StorageContent::disappear() { m_isShown = false; }

void V5StorageContent::rescan()
{
    if (m_engine) m_engine->scanAll();
}

void V5StorageContent::ask()
{
    // The text is taken before the assistant opens, so nothing that opening it sets off can change
    // the question that is posted.
    const QString text = question();
    if (m_shell) m_shell->openAssistant();
    UiNotificationCenter& center = m_notifications ? *m_notifications : UiNotificationCenter::shared();
    center.post(V5DashboardNotifications::aiQuery, text);
}

bool V5StorageContent::canOpenFullDiskAccess() const
{
    return m_paneAvailable && m_paneAvailable(R::fullDiskAccessAddress());
}

bool V5StorageContent::openFullDiskAccessSettings()
{
    // Availability is tested again at the press and not taken from what the view showed. The
    // result is true only when the pane function exists and reports success.
    return canOpenFullDiskAccess() && m_openPane && m_openPane(R::fullDiskAccessAddress());
}

// ---- Cards --------------------------------------------------------------------------------------------------------

namespace {
// Turns the rows into maps of plain values for QML. "kind" and "measures" are what the view hands
// back to pressRow(), so the kind's text has to be one that storageCategoryKindFromString() reads.
// A missing criterion becomes an empty string.
QVariantList rowsForView(const std::vector<V5StorageCards::Row>& rows)
{
    QVariantList out;
    for (const V5StorageCards::Row& r : rows)
        out << QVariantMap{{u"id"_s, r.id},
                           {u"kind"_s, QString::fromUtf8(toString(r.kind))},
                           {u"safety"_s, toString(r.safety)},
                           {u"title"_s, r.title},
                           {u"criterion"_s, r.criterion.value_or(QString())},
                           {u"detail"_s, r.detail},
                           {u"sizeText"_s, r.sizeText},
                           {u"sizeIsMeasured"_s, r.sizeIsMeasured},
                           {u"buttonTitle"_s, r.buttonTitle},
                           {u"measures"_s, r.action == V5StorageCards::RowAction::measure},
                           {u"buttonEnabled"_s, r.buttonEnabled},
                           {u"buttonAccessibleName"_s, r.buttonAccessibilityLabel}};
    return out;
}
}  // namespace

QVariantMap V5StorageContent::cardsForView() const
{
    namespace C = V5StorageCards;
    const V5StoragePresentation& p = m_presentation;
    // Shaped here and not taken from recoverableReadout(), because the card puts its own label
    // beside the same byte count.
    const V5StorageReadoutValue readout =
        V5StorageReadoutValue::of(V5StorageContentRules::readout(p.recoverableBytes(), C::recoverableReadoutLabel(p)));
    return {
        {u"recoverable"_s, QVariantMap{{u"explanation"_s, C::recoverableExplanation(p)},
                                       {u"readout"_s, QVariant::fromValue(readout)},
                                       {u"rows"_s, rowsForView(C::recoverableRows(p))},
                                       {u"emptyLine"_s, C::recoverableEmptyLine()}}},
        {u"decisions"_s, QVariantMap{{u"headline"_s, C::decisionsHeadline(p)},
                                     {u"explanation"_s, C::decisionsExplanation()},
                                     {u"rows"_s, rowsForView(C::decisionRows(p))},
                                     {u"emptyLine"_s, C::decisionsEmptyLine()}}},
        {u"duplicates"_s, QVariantMap{{u"isScanning"_s, p.duplicatesAreScanning()},
                                      {u"headline"_s, C::duplicatesHeadline(p)},
                                      {u"detail"_s, C::duplicatesDetail(p)},
                                      {u"buttonTitle"_s, C::duplicatesButtonTitle(p)}}},
        {u"trash"_s, QVariantMap{{u"headline"_s, C::trashHeadline(p)},
                                 {u"detail"_s, C::trashDetail(p, m_clock->wallNow())},
                                 {u"buttonsEnabled"_s, C::trashButtonsEnabled(p)}}},
    };
}

void V5StorageContent::pressRow(const QString& kind, bool measures)
{
    const auto k = storageCategoryKindFromString(kind.toStdString());
    if (!k) return;
    // A row whose action is to measure starts a scan and opens nothing; the others open the review
    // sheet. The flag comes from the row as it was drawn, not from the current presentation.
    if (measures) {
        // A kind measured already only notes one more request in the engine.
        if (m_engine) m_engine->scan(*k);
        return;
    }
    setOpenedCategory(*k);
}

void V5StorageContent::pressDuplicates()
{
    // Unlike pressRow(), this asks the current presentation whether the button measures, so a
    // press follows the latest state even if the view has not redrawn.
    if (V5StorageCards::duplicatesButtonMeasures(m_presentation)) {
        if (m_engine) m_engine->scan(StorageCategoryKind::duplicates);
        return;
    }
    setOpenedCategory(StorageCategoryKind::duplicates);
}

// ---- Confirmations ------------------------------------------------------------------------------------------------

namespace {
QVariantMap sheetForView(const V5ConfirmationSheet& sheet)
{
    return {{u"title"_s, sheet.title},
            {u"subject"_s, sheet.subject},
            {u"consequence"_s, sheet.consequence},
            {u"confirmLabel"_s, sheet.confirmLabel},
            {u"isDestructive"_s, sheet.isDestructive}};
}

std::vector<std::filesystem::path> urlsOf(const std::vector<StorageItem>& items)
{
    std::vector<std::filesystem::path> urls;
    urls.reserve(items.size());
    for (const StorageItem& item : items) urls.push_back(item.url);
    return urls;
}
}  // namespace

QVariantMap V5StorageContent::trashConfirmationForView() const
{
    // An empty map means there is no confirmation to show; the same holds for the two functions
    // below.
    return m_confirmingTrash ? sheetForView(trashConfirmationSheet()) : QVariantMap();
}

QVariantMap V5StorageContent::reviewConfirmationForView() const
{
    return m_pendingSelectionTrash ? sheetForView(V5StorageSheets::reviewConfirmation(*m_pendingSelectionTrash))
                                   : QVariantMap();
}

QVariantMap V5StorageContent::browseConfirmationForView() const
{
    return m_pendingBrowseTrash ? sheetForView(V5StorageSheets::browseConfirmation(*m_pendingBrowseTrash))
                                : QVariantMap();
}

void V5StorageContent::confirmTrash()
{
    if (!m_confirmingTrash) return;
    // Cleared before the gesture starts, so a second confirmation finds the flag down and empties
    // nothing twice.
    setConfirmingTrash(false);
    // Emptying the Trash offers no undo, and its failure is dropped: the engine's category shows it.
    if (m_gestures) m_gestures->clean(StorageCategoryKind::trash, [](StorageCleanOutcome) {});
}

void V5StorageContent::cancelTrash() { setConfirmingTrash(false); }

void V5StorageContent::confirmReview()
{
    if (!m_pendingSelectionTrash) return;
    // The request is moved out and the pending one reset before anything runs: the sheet closes at
    // once, and a second call returns at the check above. The reset is needed because moving from
    // an optional's value leaves the optional itself engaged.
    const V5StoragePendingTrash pending = std::move(*m_pendingSelectionTrash);
    m_pendingSelectionTrash.reset();
    emit interfaceChanged();
    if (!m_gestures) return;
    const std::set<StorageCategoryKind> kinds{pending.kind};
    QPointer<V5StorageContent> self(this);
    // The gesture may finish after the page is gone, so the receipt is used only if the page still
    // exists. The kinds travel along because the undo is given the same set.
    auto arm = [self, kinds](StorageTrashReceipt receipt) {
        if (self) self->armUndo(receipt, kinds);
    };
    // Container images are the tool's to remove: they are no files in a Trash.
    if (pending.kind == StorageCategoryKind::dockerImages)
        m_gestures->supprimerLesImages(pending.items, arm);
    else if (pending.kind == StorageCategoryKind::trash)
        m_gestures->supprimerDeLaCorbeille(pending.items, arm);
    else
        m_gestures->trash(pending.items, kinds, arm);
}

void V5StorageContent::cancelReview()
{
    if (!m_pendingSelectionTrash) return;
    m_pendingSelectionTrash.reset();
    emit interfaceChanged();
}

void V5StorageContent::confirmBrowse()
{
    if (!m_pendingBrowseTrash) return;
    // The paths are copied before the next line moves the items out; in the other order the list
    // would be empty. They are needed after the gesture, for the engine's browse listings and
    // family measures.
    const std::vector<std::filesystem::path> urls = urlsOf(m_pendingBrowseTrash->items);
    const std::vector<StorageItem> items = std::move(m_pendingBrowseTrash->items);
    m_pendingBrowseTrash.reset();
    emit interfaceChanged();
    if (!m_gestures) return;
    QPointer<V5StorageContent> self(this);
    // Engine and page are guarded separately, since either can go while the gesture runs and each
    // has its own work at the end.
    QPointer<StorageScanEngine> engine(m_engine);
    // The gesture runs to its end even when the page has gone; only the undo offer needs the page.
    m_gestures->trash(items, {}, [self, engine, urls](StorageTrashReceipt receipt) {
        // The engine forgets the parent folders of the items, while the reprobe below gets the
        // items' own paths. Both run whatever the receipt says, even if some items failed. The set
        // of kinds is empty here and in the undo, because browsed items come with no category.
        if (engine) engine->forgetBrowse(V5StorageSheets::parentFolders(urls));
        if (self) self->armUndo(receipt, {});
        if (engine) engine->reprobeFamilies(urls);
    });
}

void V5StorageContent::cancelBrowse()
{
    if (!m_pendingBrowseTrash) return;
    m_pendingBrowseTrash.reset();
    emit interfaceChanged();
}

// ---- Undo ---------------------------------------------------------------------------------------------------------

void V5StorageContent::armUndo(const StorageTrashReceipt& receipt, const std::set<StorageCategoryKind>& kinds)
{
    // A receipt with nothing moved, deleted or failed shows no toast. One that holds only failures
    // does show it, so that they are seen, but offersUndo() then gives no button.
    if (receipt.moves.empty() && receipt.failed == 0 && receipt.supprimes == 0) return;
    // A fresh id for each toast is what lets timers of an earlier one recognise that they are out
    // of date.
    const QUuid id = QUuid::createUuid();
    m_notice.reset();
    m_pendingUndo = V5StorageUndo{.id = id, .receipt = receipt, .kinds = kinds, .startedAt = m_clock->wallNow()};
    // Both the five seconds and the count shown run on the steady clock: a step of the wall clock changes neither.
    m_undoCountdown.emplace(*m_clock);
    emit toastChanged();
    emit undoSecondsChanged();
    scheduleToastEnd(id);
    scheduleUndoTick(id, 1);
}

// Timers are never cancelled; the id decides whether one still applies. With the five-second
// delay, toast A shown at 0 s and B at 3 s: A's timer fires at 5 s, finds B's id and does nothing,
// and B ends at 8 s. It serves undo offers and notices alike.
void V5StorageContent::scheduleToastEnd(QUuid id)
{
    QPointer<V5StorageContent> self(this);
    m_clock->callAfter(std::chrono::seconds(V5UndoCountdown::kDefaultDelay), this, [self, id] {
        if (!self) return;
        if (self->m_pendingUndo && self->m_pendingUndo->id == id) {
            self->m_pendingUndo.reset();
            self->m_undoCountdown.reset();
            emit self->toastChanged();
        } else if (self->m_notice && self->m_notice->id == id) {
            self->m_notice.reset();
            emit self->toastChanged();
        }
    });
}

// Each tick schedules the next, from 1 up to the delay: with five seconds, the call with 6 returns
// at once. A tick only asks the view to read again; the number itself comes from the countdown, so
// late ticks add no drift. Once the offer is gone or replaced, the id check ends the chain.
void V5StorageContent::scheduleUndoTick(QUuid id, std::int64_t second)
{
    if (second > V5UndoCountdown::kDefaultDelay.count()) return;
    m_clock->callAfter(std::chrono::seconds(1), this, [this, id, second] {
        if (!m_pendingUndo || m_pendingUndo->id != id) return;
        emit undoSecondsChanged();
        scheduleUndoTick(id, second + 1);
    });
}

QString V5StorageContent::toastId() const
{
    // At most one of the two is set, as armUndo() and showNotice() each clear the other. The empty
    // string means no toast.
    if (m_pendingUndo) return m_pendingUndo->id.toString(QUuid::WithoutBraces);
    return m_notice ? m_notice->id.toString(QUuid::WithoutBraces) : QString();
}

QString V5StorageContent::toastHeadline() const
{
    if (m_pendingUndo) return m_pendingUndo->headline();
    return m_notice ? m_notice->headline : QString();
}

QString V5StorageContent::toastDetail() const
{
    if (m_pendingUndo) return m_pendingUndo->detail();
    return m_notice ? m_notice->detail : QString();
}

bool V5StorageContent::offersUndo() const
{
    if (!m_pendingUndo) return false;
    const StorageTrashReceipt& r = m_pendingUndo->receipt;
    // Failures do not count: 0 moved, 0 deleted and 2 failed gives 0, so no undo. With 0 moved and
    // 2 deleted the sum is 2, and a reversible receipt offers it. The cast keeps the sum signed.
    return r.reversible && std::int64_t(r.moves.size()) + r.supprimes >= 1;
}

std::int64_t V5StorageContent::undoSecondsLeft() const
{
    return m_undoCountdown ? m_undoCountdown->secondsRemaining() : 0;
}

void V5StorageContent::undo()
{
    if (!offersUndo()) return;
    // Receipt and kinds are copied because the reset below destroys the originals. That reset
    // comes before the gesture, so a second press finds no offer and cannot undo twice.
    const StorageTrashReceipt receipt = m_pendingUndo->receipt;
    const std::set<StorageCategoryKind> kinds = m_pendingUndo->kinds;
    m_pendingUndo.reset();
    m_undoCountdown.reset();
    emit toastChanged();
    if (!m_gestures) return;
    std::vector<std::filesystem::path> originals;
    for (const StorageTrashReceipt::Move& move : receipt.moves) originals.push_back(move.original);
    QPointer<V5StorageContent> self(this);
    QPointer<StorageScanEngine> engine(m_engine);
    // Counts the moves alone, without the deleted entries, since it is compared with the number
    // restored. With 3 moved and 2 restored, the notice speaks of 1 item; with 3 restored there is
    // none.
    const auto moved = std::int64_t(receipt.moves.size());
    m_gestures->undo(receipt, kinds, [self, engine, originals, moved](std::int64_t restored) {
        if (engine) engine->forgetBrowse(V5StorageSheets::parentFolders(originals));
        // Items that could not come back stay in the Trash: say so rather than let them go unseen.
        if (self && restored < moved)
            self->showNotice({QUuid::createUuid(), V5StorageSheets::incompleteUndoHeadline(),
                              V5StorageSheets::incompleteUndoDetail(moved - restored)});
        if (engine) engine->reprobeFamilies(originals);
    });
}

void V5StorageContent::showNotice(Notice notice)
{
    // Read before the notice is moved into the member, as the timer below needs it to recognise
    // this toast.
    const QUuid id = notice.id;
    m_pendingUndo.reset();
    m_undoCountdown.reset();
    m_notice = std::move(notice);
    emit toastChanged();
    scheduleToastEnd(id);
}

// Closing the toast also gives up the undo offer. The timers still due find no matching id and do
// nothing.
void V5StorageContent::closeToast()
{
    if (!isToastShown()) return;
    m_pendingUndo.reset();
    m_undoCountdown.reset();
    m_notice.reset();
    emit toastChanged();
}

#include "moc_V5StorageContent.cpp"
