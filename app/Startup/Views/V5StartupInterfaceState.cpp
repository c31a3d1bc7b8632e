/*
 * Holds what the user has picked, typed or opened on the startup page and turns confirmed gestures
 * into calls on the model. Setters such as setSearch emit only on a real change, while rows,
 * sheets and the settings address are computed on demand from the model and this state. The
 * watched model signals are all relayed as pageChanged. A gesture takes two steps: askToggle or
 * askBatch records what is pending, then the confirm method clears it and calls the model, or the
 * cancel method drops it. Focus requests from the shell are taken in appear, or at once while the
 * page is shown.
 */
#include "Startup/Views/V5StartupInterfaceState.h"

#include "Startup/Views/V5StartupInspector.h"
#include "Startup/Views/V5StartupMarks.h"
#include "Desktop/SettingsPanes.h"

#include <QStringList>

V5StartupInterfaceState::V5StartupInterfaceState(QObject* parent)
    : QObject(parent), m_openSettings([](const QString& address) { return SettingsPanes().open(address); }),
      m_canOpenSettings([](const QString& address) { return SettingsPanes().available(address); }),
      m_settingsDesktop(SettingsPanes().desktop())
{}

void V5StartupInterfaceState::setModel(StartupViewModel* model)
{
    if (model == m_model) return;
    // Cuts only the connections kept from the previous model; without this its signals would go on
    // raising pageChanged for a page that no longer shows it.
    for (const auto& watch : std::as_const(m_modelWatches)) disconnect(watch);
    m_modelWatches.clear();
    m_model = model;
    if (m_model) {
        for (const auto signal :
             {&StartupViewModel::entriesChanged, &StartupViewModel::loadedChanged, &StartupViewModel::unreadableChanged,
              &StartupViewModel::workingChanged, &StartupViewModel::iconsChanged})
            m_modelWatches.append(connect(m_model, signal, this, &V5StartupInterfaceState::pageChanged));
    }
    emit inputsChanged();
    emit pageChanged();
}

void V5StartupInterfaceState::setShell(V5ShellState* shell)
{
    if (shell == m_shell) return;
    for (const auto& watch : std::as_const(m_shellWatches)) disconnect(watch);
    m_shellWatches.clear();
    m_shell = shell;
    if (m_shell) {
        m_shellWatches.append(
            connect(m_shell, &V5ShellState::expertModeChanged, this, &V5StartupInterfaceState::expertModeChanged));
        // A request that arrives while the page is shown; the one present on appearing is the start task's.
        m_shellWatches.append(connect(m_shell, &V5ShellState::focusRequestChanged, this, [this] {
            // The request test also ends the echo: consumeFocusRequest sets the request to
            // nothing, and a change signal caused by that finds nothing to take.
            if (m_isShown && m_shell->focusRequest()) consumeFocusRequest();
        }));
    }
    emit inputsChanged();
    // expertMode() reads through the shell, so replacing the shell can change it without the new
    // shell sending a signal.
    emit expertModeChanged();
}

V5StartupPresentation V5StartupInterfaceState::presentation() const
{
    if (!m_model) return V5StartupPresentation({}, false, false);
    return V5StartupPresentation::build(m_model->entries(), m_model->loaded(), m_model->unreadable());
}

std::optional<V5StartupRow> V5StartupInterfaceState::selection() const
{
    if (!expertMode()) return V5StartupFrame::selection(presentation(), m_selectedID);
    // Beside the registry the inspector shows one of its rows: a filter or a search that keeps none shows none.
    const std::vector<V5StartupRow> rows = registryRows();
    if (rows.empty()) return std::nullopt;
    if (m_selectedID)
        for (const V5StartupRow& row : rows)
            if (row.id == *m_selectedID) return row;
    // With b selected and a filter that keeps a and c, a is shown; m_selectedID stays b, so
    // lifting the filter shows b again.
    return rows.front();
}

void V5StartupInterfaceState::setSearch(const QString& search)
{
    if (search == m_search) return;
    m_search = search;
    emit searchChanged();
}

void V5StartupInterfaceState::setFilter(const V5StartupPresentation::Filter& filter)
{
    if (filter == m_filter) return;
    m_filter = filter;
    emit filterChanged();
}

void V5StartupInterfaceState::setOriginFilter(std::optional<V5StartupOrigin> origin)
{
    if (origin == m_originFilter) return;
    m_originFilter = origin;
    emit filterChanged();
}

QString V5StartupInterfaceState::filterTag() const
{
    return m_filter.counsel ? toString(*m_filter.counsel) : QStringLiteral("all");
}

void V5StartupInterfaceState::setFilterTag(const QString& tag)
{
    if (tag == QLatin1String("all")) return setFilter(V5StartupPresentation::Filter::all());
    if (const auto counsel = v5StartupCounselFromString(tag)) setFilter({counsel});
}

void V5StartupInterfaceState::setOriginFilterName(const QString& name)
{
    setOriginFilter(v5StartupOriginFromString(name));
}

void V5StartupInterfaceState::setListFocused(bool focused)
{
    if (focused == m_listFocused) return;
    m_listFocused = focused;
    emit listFocusedChanged();
}

std::optional<V5StartupFrame::Sheet> V5StartupInterfaceState::toggleSheet() const
{
    if (!m_pendingToggle) return std::nullopt;
    // The texts come from the row copied by askToggle, so a rescan does not change an open sheet;
    // batchSheet instead rebuilds its group at each call.
    return V5StartupFrame::confirmation(*m_pendingToggle);
}

std::optional<V5StartupFrame::Sheet> V5StartupInterfaceState::batchSheet() const
{
    if (!m_pendingBatch) return std::nullopt;
    return V5StartupFrame::batchConfirmation(*m_pendingBatch, presentation());
}

std::optional<V5StartupRow> V5StartupInterfaceState::guideRow() const
{
    return V5StartupFrame::guideRow(presentation(), m_selectedID);
}

std::vector<V5StartupRow> V5StartupInterfaceState::registryRows() const
{
    return presentation().registry(m_filter, m_originFilter, m_search);
}

QSet<QString> V5StartupInterfaceState::working() const { return m_model ? m_model->working() : QSet<QString>(); }

void V5StartupInterfaceState::setSettingsOpener(std::function<bool(const QString&)> open,
                                                std::function<bool(const QString&)> canOpen)
{
    m_openSettings = std::move(open);
    m_canOpenSettings = std::move(canOpen);
    // Sent without a comparison, as two std::function values can't be compared.
    emit settingsOpenerChanged();
}

void V5StartupInterfaceState::setSettingsDesktop(SettingsPanes::Desktop desktop)
{
    if (desktop == m_settingsDesktop) return;
    m_settingsDesktop = desktop;
    emit settingsOpenerChanged();
}

QString V5StartupInterfaceState::settingsAddress() const
{
    const std::optional<V5StartupRow> row = guideRow();
    // Without a guide row the condition is false and the login items address is used.
    return QString::fromUtf16(row && row->origin == V5StartupOrigin::extensionItem
                                  ? V5StartupInspector::kExtensionSettingsAddress
                                  : V5StartupInspector::kLoginItemsSettingsAddress);
}

bool V5StartupInterfaceState::canOpenSettings() const
{
    // An opener set without `canOpen` leaves this test empty, and each address then counts as
    // openable.
    return !m_canOpenSettings || m_canOpenSettings(settingsAddress());
}

bool V5StartupInterfaceState::moveByKey(int key)
{
    V5StartupRegistry::Move direction;
    switch (key) {
    case Qt::Key_Up: direction = V5StartupRegistry::Move::up; break;
    case Qt::Key_Down: direction = V5StartupRegistry::Move::down; break;
    case Qt::Key_Left: direction = V5StartupRegistry::Move::left; break;
    case Qt::Key_Right: direction = V5StartupRegistry::Move::right; break;
    default: return false;
    }
    // The selection is set before keyMoved is sent, so a handler that reads selectedID finds the
    // new row. When there is no next row nothing is sent, but the arrow still counts as handled.
    if (const auto next = V5StartupRegistry::move(direction, registryRows(), m_selectedID)) {
        setSelectedID(next);
        emit keyMoved();
    }
    return true;
}

void V5StartupInterfaceState::reload()
{
    if (m_model) m_model->reload();
}

void V5StartupInterfaceState::openExtensionSettings()
{
    if (m_openSettings && canOpenSettings()) m_openSettings(settingsAddress());
}

void V5StartupInterfaceState::appear()
{
    m_isShown = true;
    if (m_model) m_model->loadIfNeeded();
    // Picks up a request made while the page was hidden, which the shell's signal handler left in
    // place.
    consumeFocusRequest();
}

void V5StartupInterfaceState::disappear() { m_isShown = false; }

void V5StartupInterfaceState::consumeFocusRequest()
{
    if (!m_shell) return;
    // Copied before the shell's request is cleared, or the id would be lost. Clearing it keeps a
    // later appearance from jumping back to the same row.
    const std::optional<QString> request = m_shell->focusRequest();
    m_shell->setFocusRequest(std::nullopt);
    if (request) setSelectedID(request);
}

void V5StartupInterfaceState::setSelectedID(std::optional<QString> id)
{
    if (id == m_selectedID) return;
    m_selectedID = std::move(id);
    emit selectedIDChanged();
}

void V5StartupInterfaceState::setHoveredID(std::optional<QString> id)
{
    if (id == m_hoveredID) return;
    m_hoveredID = std::move(id);
    emit hoveredIDChanged();
}

void V5StartupInterfaceState::select(const QString& id) { setSelectedID(id); }

void V5StartupInterfaceState::enterMark(const QString& id) { setHoveredID(id); }

void V5StartupInterfaceState::leaveMark(const QString& id)
{
    // The hovered id is not simply cleared: the mark being left is compared with it by
    // hoverAfterLeaving, as a leave can arrive after the pointer has entered another mark.
    setHoveredID(V5StartupMarks::hoverAfterLeaving(m_hoveredID, id));
}

void V5StartupInterfaceState::askToggle(const QString& id)
{
    // Kept in a local so that the presentation lives for the whole loop, as the rows may be
    // references into it.
    const V5StartupPresentation page = presentation();
    for (const V5StartupRow& row : page.rows()) {
        if (row.id != id) continue;
        m_pendingToggle = row;
        emit pendingToggleChanged();
        return;
    }
}

void V5StartupInterfaceState::confirmToggle()
{
    if (!m_pendingToggle) return;
    // Copied first because reset destroys the row. Clearing the pending row before the model runs
    // also makes a second confirmation return at the guard.
    const QString id = m_pendingToggle->id;
    m_pendingToggle.reset();
    emit pendingToggleChanged();
    if (!m_model) return;
    // Looked up now: the entry may have changed or gone while the sheet was open.
    for (const StartupEntry& entry : m_model->entries()) {
        if (entry.id != id) continue;
        const StartupEntry current = entry;  // the rescan may replace the list under a reference
        m_model->toggle(current);
        // The loop must stop here, since toggle may have replaced the list being walked.
        return;
    }
}

void V5StartupInterfaceState::cancelToggle()
{
    if (!m_pendingToggle) return;
    m_pendingToggle.reset();
    emit pendingToggleChanged();
}

void V5StartupInterfaceState::askBatch(const QString& counsel)
{
    if (const auto value = v5StartupCounselFromString(counsel)) askBatch(*value);
}

void V5StartupInterfaceState::askBatch(V5StartupCounsel counsel)
{
    // An empty m_pendingBatch equals no counsel, so this returns only when the sheet of that same
    // group is already open.
    if (m_pendingBatch == counsel) return;
    m_pendingBatch = counsel;
    emit pendingBatchChanged();
}

void V5StartupInterfaceState::confirmBatch()
{
    if (!m_pendingBatch) return;
    const V5StartupCounsel counsel = *m_pendingBatch;
    m_pendingBatch.reset();
    emit pendingBatchChanged();
    if (!m_model) return;
    // The ids are gathered before the model is called, so changes made by toggleAll can't disturb
    // the walk. A group that emptied while the sheet was open passes an empty list.
    QStringList ids;
    for (const V5StartupRow& row : presentation().rows(counsel)) ids.append(row.id);
    m_model->toggleAll(ids);
}

void V5StartupInterfaceState::cancelBatch()
{
    if (!m_pendingBatch) return;
    m_pendingBatch.reset();
    emit pendingBatchChanged();
}

void V5StartupInterfaceState::openSettingsGuide()
{
    if (m_showingSettingsGuide) return;
    m_showingSettingsGuide = true;
    emit showingSettingsGuideChanged();
    emit settingsOpenerChanged();  // the pane to open follows the row the guide is about
}

void V5StartupInterfaceState::closeSettingsGuide()
{
    if (!m_showingSettingsGuide) return;
    m_showingSettingsGuide = false;
    emit showingSettingsGuideChanged();
}

void V5StartupInterfaceState::openSettingsFromGuide()
{
    // Closing first does not lose the pane: settingsAddress works from the selection and the rows,
    // not from the guide's open flag.
    closeSettingsGuide();
    openExtensionSettings();
}
