/*
 * Drives the Applications page: on each read it joins the model's inventory with the probe's
 * updates and profiles into rows, then into the verdicts that the inspector, footprint and
 * uninstall sheet are drawn from. Model and probe signals lead to stateChanged, the signal the
 * view's bindings listen to, and may start a profile of the application now first to decide.
 * appear() must run before those change handlers start any loads. A removal goes from
 * prepareUninstall() through confirmSheet() to performUninstall(), whose successful answer arms a
 * timed undo window. That window ends by undo(), closeUndo(), expiry or destruction of the page.
 */
#include "V5ApplicationsContent.h"

#include "Applications/AppKnowledgeBase.h"
#include "Applications/UninstallGuard.h"
#include "Applications/Views/V5ApplicationsFootprint.h"
#include "Applications/Views/V5ApplicationsInspector.h"
#include "Design/V5/V5Format.h"

#include <QGuiApplication>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace {

bool isApple(const QString& bundleID) { return bundleID.startsWith(u"com.apple"_s); }

// The order of the tests decides the state. An Apple system row never consults the map, and a path
// absent from the map means its check has not answered yet, so it reads as checking and not as
// unverifiable.
V5UpdateState updateState(const V5AppRow& row, const std::map<QString, AppUpdate::State>& updates)
{
    if (row.isAppleSystem) return V5UpdateState::of(V5UpdateState::Kind::system);
    const auto found = updates.find(row.path);
    if (found == updates.end()) return V5UpdateState::of(V5UpdateState::Kind::checking);
    const AppUpdate::State& state = found->second;
    switch (state.kind) {
    case AppUpdate::State::Kind::available: return V5UpdateState::available(state.version);
    case AppUpdate::State::Kind::upToDate: return V5UpdateState::of(V5UpdateState::Kind::upToDate);
    case AppUpdate::State::Kind::appStore: return V5UpdateState::of(V5UpdateState::Kind::appStore);
    case AppUpdate::State::Kind::unknown: break;
    }
    // Reached only for the unknown kind. With an installed version of "2.1" the row becomes
    // packaged("2.1"); with an empty one it becomes unverifiable.
    if (!state.installedVersion.isEmpty()) return V5UpdateState::packaged(state.installedVersion);
    return V5UpdateState::of(V5UpdateState::Kind::unverifiable);
}

}  // namespace

// The model, probe and clock are held by reference and must outlive the page. The connection sits
// in a QPointer, so if it is destroyed first, later loads receive null instead of a dangling
// pointer.
V5ApplicationsContent::V5ApplicationsContent(ApplicationsViewModel& model, V5ApplicationsProbe& probe,
                                             const Clock& clock, QString home, AgentConnection* connection,
                                             Reveal reveal, QObject* parent)
    : QObject(parent), m_model(model), m_probe(probe), m_clock(clock), m_home(std::move(home)),
      m_connection(connection), m_reveal(std::move(reveal))
{
    connect(&m_model, &ApplicationsViewModel::appsChanged, this, [this] {
        if (!m_shown) return;
        // Only a change in the number of applications restarts the two sweeps. Changes that keep
        // the count, such as an entry gaining its size, go straight to watchFirstToDecide(). The
        // count is stored before the probe is called, so an appsChanged raised during those calls
        // would not start them again.
        if (m_model.apps().size() != m_lastCount) {
            m_lastCount = m_model.apps().size();
            m_probe.checkUpdates(m_model);
            m_probe.scanStartupPark(m_model);
        }
        watchFirstToDecide();
    });
    connect(&m_model, &ApplicationsViewModel::listPublished, this, &V5ApplicationsContent::stateChanged);
    // Update states feed the rows, so new ones can change which application comes first to decide.
    // The handler refreshes the view and also profiles the new first one when it differs.
    connect(&m_probe, &V5ApplicationsProbe::updatesChanged, this, &V5ApplicationsContent::watchFirstToDecide);
    connect(&m_probe, &V5ApplicationsProbe::profilesChanged, this, &V5ApplicationsContent::stateChanged);
    connect(&m_model, &ApplicationsViewModel::deletingIDsChanged, this, &V5ApplicationsContent::stateChanged);
    // Qt runs slots in the order they were connected. Connecting here, before any view can bind to
    // the page, means a binding woken by stateChanged already reads the raised revision.
    connect(this, &V5ApplicationsContent::stateChanged, this, [this] { ++m_revision; });
    // The cast gives null when the process runs a plain QCoreApplication; the page then works
    // without reacting to activation.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) becameActive();
        });
}

V5ApplicationsContent::~V5ApplicationsContent()
{
    // Its timer goes with the page; the entry kept for an undo nobody can reach any more goes too.
    if (m_pendingUndo) m_model.forgetRemovedEntry(m_pendingUndo->receipt.appID);
}

void V5ApplicationsContent::setSelectedID(std::optional<QString> id)
{
    if (id == m_selectedID) return;
    m_selectedID = std::move(id);
    emit stateChanged();
    // The new selection is announced first, so the inspector can show the provisional profile
    // while the scan runs. Before appear() the id is stored and announced but starts no scan, and
    // clearing the selection never starts one.
    if (m_shown && m_selectedID) scanProfile(*m_selectedID);
}

std::vector<V5AppRow> V5ApplicationsContent::rows() const
{
    // Read once, so the idle days of all rows are measured from the same instant.
    const Date now = m_clock.wallNow();
    std::vector<V5AppRow> rows;
    rows.reserve(m_model.apps().size());
    for (const ApplicationsViewModel::AppEntry& entry : m_model.apps()) {
        // The path doubles as the row's id. Selection, profiles, updates and removal are all keyed
        // by it, so two copies of one application with the same bundle ID remain separate rows.
        V5AppRow row{.id = entry.path,
                     .name = entry.name,
                     .bundleID = entry.bundleID,
                     .path = entry.path,
                     .size = entry.size,
                     .version = entry.version,
                     .daysSinceUsed = entry.daysSinceUsed(now),
                     .isAppleSystem = isApple(entry.bundleID),
                     .isSystemPackage = entry.isSystemPackage,
                     .isRemovable = UninstallGuard::isRemovable(entry.path, entry.bundleID, m_home),
                     .update = {}};
        // Filled in after construction because updateState() reads the path and the Apple flag
        // from the row itself.
        row.update = updateState(row, m_probe.updates());
        // A packaged application's own version is its package's.
        if (row.version.isEmpty()) {
            // An entry with its own version keeps it; only an empty one takes the installed
            // version found by the update check, and it stays empty while that check has no entry
            // for the path.
            const auto found = m_probe.updates().find(row.path);
            if (found != m_probe.updates().end()) row.version = found->second.installedVersion;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool V5ApplicationsContent::hasScanned() const { return m_model.hasPublished() || !m_model.apps().empty(); }

V5ApplicationsPresentation V5ApplicationsContent::presentation() const
{
    // Nothing is cached: each call walks the whole inventory and builds all verdicts again. Code
    // that needs several answers about the same moment should hold one presentation, as
    // inspectorForView() does, which also keeps those answers consistent.
    return V5ApplicationsPresentation::build(rows(), hasScanned());
}

std::optional<V5AppVerdict> V5ApplicationsContent::selection(const V5ApplicationsPresentation& presentation) const
{
    // A selected id that is no longer listed is not an error: the loop finds no match and the page
    // falls back to the first application to decide. Without one of those either, the result is
    // empty.
    if (m_selectedID)
        for (const V5AppVerdict& verdict : presentation.verdicts)
            if (verdict.row.id == *m_selectedID) return verdict;
    const std::vector<V5AppVerdict> toDecide = presentation.toDecide();
    if (toDecide.empty()) return std::nullopt;
    return toDecide.front();
}

void V5ApplicationsContent::scanProfile(const QString& id)
{
    for (const ApplicationsViewModel::AppEntry& entry : m_model.apps()) {
        // The scan needs the entry's bundle ID, size and name, so an id missing from the inventory
        // starts nothing.
        if (entry.path != id) continue;
        m_probe.scanProfile(entry.path, entry.bundleID, entry.path, entry.size, isApple(entry.bundleID), entry.name);
        return;
    }
}

void V5ApplicationsContent::appear()
{
    // Taken before the load, so the profile below and the remembered first application both
    // describe what the page showed on opening. If the inventory is empty here and the load fills
    // it later with 40 applications, the count moves from 0 to 40 and the first to decide from
    // none to an id, so the handlers run the sweeps and profile that application.
    const V5ApplicationsPresentation current = presentation();
    m_model.loadIfNeeded(m_connection.data());
    m_probe.checkUpdates(m_model);
    const std::vector<V5AppVerdict> toDecide = current.toDecide();
    if (!toDecide.empty()) scanProfile(toDecide.front().row.id);
    m_probe.scanStartupPark(m_model);
    // The change handlers compare against what the page first showed.
    m_shown = true;
    // Read after the load has been requested, so entries the model already holds by now do not
    // count as a change later.
    m_lastCount = m_model.apps().size();
    m_lastFirstToDecide = toDecide.empty() ? std::nullopt : std::optional(toDecide.front().row.id);
}

void V5ApplicationsContent::becameActive() { m_probe.recheckPendingUpdates(m_model); }

void V5ApplicationsContent::watchFirstToDecide()
{
    // Emitted ahead of both early returns: the view must redraw even before appear(), and even
    // when the first application to decide stays the same.
    emit stateChanged();
    if (!m_shown) return;
    const std::vector<V5AppVerdict> toDecide = presentation().toDecide();
    const std::optional<QString> first = toDecide.empty() ? std::nullopt : std::optional(toDecide.front().row.id);
    // Without this comparison every inventory or update signal would ask for the same profile
    // again. If the first one goes from A to none and back to A, the none is remembered too, so A
    // is profiled a second time.
    if (first == m_lastFirstToDecide) return;
    m_lastFirstToDecide = first;
    if (first) scanProfile(*first);
}

// --- inspector, footprint and gestures

std::optional<V5AppVerdict> V5ApplicationsContent::verdictFor(const QString& id) const
{
    // Deliberately a non-const local, which lets the matching verdict be moved out instead of
    // copied.
    V5ApplicationsPresentation shown = presentation();
    for (V5AppVerdict& verdict : shown.verdicts)
        if (verdict.row.id == id) return std::move(verdict);
    return std::nullopt;
}

V5AppProfile V5ApplicationsContent::profileOf(const V5AppRow& row) const { return m_probe.profile(row.id, row.size); }

QVariantMap V5ApplicationsContent::inspectorForView() const
{
    namespace Inspector = V5ApplicationsInspector;
    const V5ApplicationsPresentation shown = presentation();
    const std::optional<V5AppVerdict> selected = selection(shown);
    QVariantMap view{{u"heading"_s, Inspector::heading()},
                     {u"loadingText"_s, Inspector::loadingText()},
                     {u"emptyTitle"_s, Inspector::emptyTitle()},
                     {u"emptyMessage"_s, Inspector::emptyMessage()}};
    switch (Inspector::card(selected, shown.hasScanned)) {
    // The loading and empty cards return with only the card name and the four fixed texts; the
    // keys describing an application are absent from the map, not blank.
    case Inspector::Card::loading: view[u"card"_s] = u"loading"_s; return view;
    case Inspector::Card::empty: view[u"card"_s] = u"empty"_s; return view;
    case Inspector::Card::selected: view[u"card"_s] = u"selected"_s; break;
    }
    // Dereferencing is valid only because the selected card stands for a present verdict;
    // Inspector::card() must keep that rule.
    const V5AppRow& row = selected->row;
    const V5AppProfile profile = profileOf(row);
    const V5Format::SizeText total = V5Format::size(V5ApplicationsFootprint::totalBytes(profile.footprint));
    QVariantList layers;
    for (const Inspector::LayerRow& layer : Inspector::layerRows(profile.footprint))
        layers.append(QVariantMap{{u"label"_s, layer.label}, {u"size"_s, layer.size}});
    QVariantList facts;
    for (const Inspector::Fact& fact : Inspector::facts(row, profile, AppKnowledgeBase::lookup(row.bundleID, row.name)))
        facts.append(QVariantMap{{u"label"_s, fact.label}, {u"value"_s, fact.value}});
    view.insert({{u"id"_s, row.id},
                 {u"name"_s, row.name},
                 {u"path"_s, row.path},
                 {u"standingLine"_s, Inspector::standingLine(*selected)},
                 {u"totalValue"_s, total.value},
                 {u"totalUnit"_s, total.unit},
                 {u"totalCaption"_s, Inspector::totalCaption()},
                 {u"layers"_s, layers},
                 {u"note"_s, V5ApplicationsFootprint::measuringNote(profile.footprint).value_or(QString())},
                 {u"facts"_s, facts},
                 {u"report"_s, reportText()}});
    return view;
}

QVariantMap V5ApplicationsContent::actionsFor(const QString& id) const
{
    namespace Inspector = V5ApplicationsInspector;
    const std::optional<V5AppVerdict> verdict = verdictFor(id);
    if (!verdict) return {};
    // The ids being deleted are read at each call, so the button follows a removal in progress.
    // The model's deletingIDsChanged reaches stateChanged, which raises the revision that bindings
    // read to call this again.
    const Inspector::Uninstall uninstall = Inspector::uninstall(verdict->row, m_model.deletingIDs());
    const Inspector::UpdateAction update = Inspector::updateAction(
        verdict->row.update, m_probe.updatePathOf(verdict->row.path), m_probe.isApplyingUpdate(verdict->row.id));
    return {{u"path"_s, verdict->row.path},
            {u"updateLine"_s, Inspector::updateLine(verdict->row.update)},
            {u"updateShown"_s, update.isShown},
            {u"updateEnabled"_s, update.isEnabled},
            {u"updateLabel"_s, update.label},
            {u"revealLabel"_s, Inspector::revealLabel()},
            {u"prepareLabel"_s, Inspector::prepareLabel()},
            {u"uninstallShown"_s, uninstall.isShown},
            {u"uninstallEnabled"_s, uninstall.isEnabled}};
}

QVariantMap V5ApplicationsContent::footprintFor(const QString& id) const
{
    namespace Footprint = V5ApplicationsFootprint;
    const std::optional<V5AppVerdict> verdict = verdictFor(id);
    if (!verdict) return {};
    const V5Footprint footprint = profileOf(verdict->row).footprint;
    QVariantList plates;
    // Plates and readout receive the same footprint and the same selected family, so the
    // highlighted plate and the text describing it cannot disagree within one map.
    for (const Footprint::Plate& plate : Footprint::plates(footprint, selectedFamily))
        plates.append(QVariantMap{{u"family"_s, toString(plate.family)},
                                  {u"label"_s, plate.label},
                                  {u"value"_s, plate.value},
                                  {u"unit"_s, plate.unit},
                                  {u"isSelected"_s, plate.isSelected},
                                  {u"accessibilityLabel"_s, plate.accessibilityLabel}});
    const Footprint::Readout readout = Footprint::readout(*verdict, footprint, selectedFamily);
    return {{u"name"_s, verdict->row.name},
            {u"path"_s, verdict->row.path},
            {u"versionLine"_s, Footprint::versionLine(verdict->row.version)},
            {u"plates"_s, plates},
            {u"note"_s, Footprint::measuringNote(footprint).value_or(QString())},
            {u"readout"_s, QVariantMap{{u"family"_s, toString(readout.family)},
                                       {u"kicker"_s, readout.kicker},
                                       {u"value"_s, readout.value},
                                       {u"unit"_s, readout.unit},
                                       {u"description"_s, readout.description},
                                       {u"totalLine"_s, readout.totalLine.value_or(QString())},
                                       {u"reason"_s, readout.reason}}}};
}

void V5ApplicationsContent::reveal(const QString& path) const
{
    // An empty std::function throws when called, and the callback is optional, so this test is
    // what makes its absence harmless.
    if (m_reveal) m_reveal(path);
}

void V5ApplicationsContent::applyUpdate(const QString& id)
{
    const std::optional<V5AppVerdict> verdict = verdictFor(id);
    // The state is looked up again at the gesture because the button may have been drawn from an
    // older one. If the update has turned to upToDate since, or the application has left the list,
    // nothing happens.
    if (!verdict || verdict->row.update.kind != V5UpdateState::Kind::available) return;
    m_probe.applyUpdate(id, verdict->row.path, verdict->row.version);
}

void V5ApplicationsContent::prepareUninstall(const QString& id)
{
    const std::optional<V5AppVerdict> verdict = verdictFor(id);
    if (!verdict) return;
    // The old outcome leaves every place that shows it before the new sheet opens.
    report.reset();
    emit stateChanged();
    scanProfile(id);
    // This is a copy of the verdict, so the sheet keeps its subject even if the inventory changes
    // while it is open. The sizes are not frozen with it: uninstallSheet() reads the profile by id
    // at each drawing, which lets the sheet go from measuring to complete.
    pendingUninstall = verdict;
    emit stateChanged();
}

void V5ApplicationsContent::chooseFamily(const QString& family)
{
    // The text is matched against the names toString() gives the families. An unknown name leaves
    // the selection alone, and choosing the current family again emits nothing.
    for (const V5FootprintFamily candidate : kAllV5FootprintFamilies) {
        if (toString(candidate) != family) continue;
        if (selectedFamily == candidate) return;
        selectedFamily = candidate;
        emit stateChanged();
        return;
    }
}

// --- uninstall sheet

QString V5ApplicationsContent::familyLabel(V5FootprintFamily family)
{
    switch (family) {
    case V5FootprintFamily::application: return u"Application"_s;
    case V5FootprintFamily::support: return u"Fichiers de support"_s;
    case V5FootprintFamily::caches: return u"Caches et reliquats"_s;
    }
    return {};
}

V5DynColor V5ApplicationsContent::noteColour()
{
    return V5Color::dyn(V5Color::readableAsText(0xDD8A13, 0xF8F7F3, 4.5),
                        V5Color::readableAsText(0xF3A627, 0x15181F, 4.5), 1);
}

QColor V5ApplicationsContent::noteColor(bool isDark)
{
    // Uses the same colour pairs as noteColour(), resolved here for one appearance, so a change to
    // a pair has to be made in both functions.
    return isDark ? QColor::fromRgb(V5Color::readableAsText(0xF3A627, 0x15181F, 4.5))
                  : QColor::fromRgb(V5Color::readableAsText(0xDD8A13, 0xF8F7F3, 4.5));
}

V5ApplicationsContent::Sheet V5ApplicationsContent::uninstallSheet(const V5AppVerdict& verdict) const
{
    const V5AppProfile profile = m_probe.profile(verdict.row.id, verdict.row.size);
    // This one flag sets the confirm label, the destructive style, the note and whether
    // confirmSheet() goes ahead, so the sheet never looks ready while its removal would be
    // ignored.
    const bool complete = profile.footprint.isComplete;
    Sheet sheet;
    sheet.isComplete = complete;
    // Flatpak removes its own deployments, and nothing brings one back: the sheet says so before the gesture.
    const UninstallGuard::Removal how = UninstallGuard::removalOf(verdict.row.path, verdict.row.bundleID, m_home);
    const bool isFlatpak = how == UninstallGuard::Removal::flatpakUser || how == UninstallGuard::Removal::flatpakSystem;
    sheet.sheet = V5ConfirmationSheet{
        .title = u"Désinstaller cette application ?"_s,
        .subject = verdict.row.name,
        .consequence =
            isFlatpak
                ? u"Orvanel fermera l’application si elle tourne, coupera ses services au démarrage, la fera "
                  u"désinstaller par Flatpak, puis placera dans la Corbeille les éléments listés ci-dessous. Rien à "
                  u"annuler : Flatpak ne la rendra pas, et ces éléments restent dans la Corbeille, qui se vide depuis "
                  u"Stockage. Aucun autre fichier n’est touché."_s
                : u"Orvanel fermera l’application si elle tourne, coupera ses services au démarrage, puis placera "
                  u"dans la Corbeille les éléments listés ci-dessous. Vous pourrez annuler pendant cinq secondes ; "
                  u"ensuite, tout reste dans la Corbeille, qui se vide depuis Stockage. Aucun autre fichier n’est "
                  u"touché."_s,
        .confirmLabel = complete ? u"Désinstaller "_s + verdict.row.name : u"Mesure en cours…"_s,
        .isDestructive = complete,
    };
    sheet.summary = V5ApplicationsPresentation::uninstallSummary(verdict.row.name, profile.footprint);
    for (const V5FootprintLayer& layer : profile.footprint.layers) {
        const V5Format::SizeText size = V5Format::size(layer.bytes);
        QString places;
        // A layer with 0 places shows no count, 1 gives "· 1 emplacement" and 3 gives "· 3
        // emplacements".
        if (layer.places >= 1)
            places =
                u"· "_s + QString::number(layer.places) + u" emplacement"_s + (layer.places == 1 ? QString() : u"s"_s);
        sheet.lines.push_back({layer.family, familyLabel(layer.family), places, size.value + u' ' + size.unit});
    }
    if (!complete)
        sheet.note = u"Orvanel mesure encore les données associées. La désinstallation attend ce relevé — elle "
                     u"retirera exactement ce qui sera listé ici."_s;
    return sheet;
}

QVariantMap V5ApplicationsContent::sheetForView() const
{
    if (!pendingUninstall) return {};
    // Redrawn on each read from the probe's current profile. Completeness is not passed as a key
    // of its own; the view sees it through isDestructive, the label and the note.
    const Sheet drawn = uninstallSheet(*pendingUninstall);
    QVariantList lines;
    for (const Sheet::Line& line : drawn.lines)
        lines.append(QVariantMap{{u"label"_s, line.label}, {u"places"_s, line.places}, {u"size"_s, line.size}});
    return {{u"title"_s, drawn.sheet.title},
            {u"subject"_s, drawn.sheet.subject},
            {u"consequence"_s, drawn.sheet.consequence},
            {u"confirmLabel"_s, drawn.sheet.confirmLabel},
            {u"isDestructive"_s, drawn.sheet.isDestructive},
            {u"summary"_s, drawn.summary},
            {u"note"_s, drawn.note},
            {u"lines"_s, lines}};
}

void V5ApplicationsContent::confirmSheet()
{
    if (!pendingUninstall) return;
    // The copy is required: performUninstall() takes a reference and resets pendingUninstall
    // before reading it, so passing the optional's content directly would leave that reference
    // dangling.
    const V5AppVerdict verdict = *pendingUninstall;
    // The sheet is built again at the click, so the decision rests on the profile as it is now and
    // not as it was at the last drawing.
    if (!uninstallSheet(verdict).isComplete) return;  // "Mesure en cours…" does nothing
    performUninstall(verdict);
}

void V5ApplicationsContent::cancelSheet()
{
    if (!pendingUninstall) return;
    pendingUninstall.reset();
    emit stateChanged();
}

QString V5ApplicationsContent::refusedReport(const QString& name)
{
    return u"Rien n’a été supprimé : la liste des éléments de "_s + name + u" n’était pas encore relevée."_s;
}

QString V5ApplicationsContent::removedReport(const QString& name)
{
    return name + u" est dans la Corbeille, avec les éléments listés. La Corbeille se vide depuis Stockage."_s;
}

QString V5ApplicationsContent::restoredReport(const QString& name, std::int64_t restored, std::int64_t total)
{
    // When everything came back the sentence needs no counts. Otherwise noun and verb follow the
    // number restored: 1 of 4 gives "1 élément sur 4 est revenu", 2 of 4 gives "2 éléments sur 4
    // sont revenus", and 0 takes the singular as French does.
    if (restored == total) return name + u" est revenue, avec ses éléments."_s;
    return QString::number(restored) + u" élément"_s + (restored > 1 ? u"s"_s : QString()) + u" sur "_s +
           QString::number(total) + u" "_s + (restored > 1 ? u"sont revenus"_s : u"est revenu"_s) +
           u" ; le reste est encore dans la Corbeille."_s;
}

void V5ApplicationsContent::performUninstall(const V5AppVerdict& verdict)
{
    // The sheet closes before anything else, even when the removal is then refused. A second
    // confirmation finds no pending uninstall and returns, so one sheet cannot start two removals.
    pendingUninstall.reset();
    emit stateChanged();
    const QString id = verdict.row.id;
    const QString name = verdict.row.name;
    // Looks in the stored profiles and not through profile(), which answers with a provisional one
    // when nothing is measured. This method is public, so it repeats the completeness test instead
    // of relying on confirmSheet().
    const auto found = m_probe.profiles().find(id);
    if (found == m_probe.profiles().end() || !found->second.footprint.isComplete) {
        report = refusedReport(name);
        emit stateChanged();
        return;
    }
    // The leftovers come from the same stored profile whose footprint was just found complete. The
    // answer may arrive after the page is gone, hence the QPointer, and the id and name are
    // captured by value because the verdict belongs to the caller.
    m_model.uninstall(id, found->second.leftovers,
                      [self = QPointer(this), id, name](ApplicationsViewModel::UninstallOutcome outcome) {
                          if (!self) return;
                          if (const auto* error = std::get_if<ApplicationsViewModel::UninstallError>(&outcome)) {
                              self->report = error->errorDescription();
                              emit self->stateChanged();
                              return;
                          }
                          const auto& receipt = std::get<AppUninstallReceipt>(outcome);
                          self->report = removedReport(name);
                          self->m_probe.forget(id, self->m_model);
                          // Cleared only if the user has not selected another application
                          // meanwhile; selection() then falls back to the first one to decide.
                          if (self->m_selectedID == id) self->m_selectedID.reset();
                          emit self->stateChanged();
                          self->armUndo(receipt, name);
                      });
}

// --- undo window

void V5ApplicationsContent::armUndo(const AppUninstallReceipt& receipt, const QString& name)
{
    // A fresh id for each window ties its timers to it. Timers of an earlier window still fire,
    // but they find another id, or no window, and do nothing; the application's id could not tell
    // apart two windows for the same application.
    const QUuid id = QUuid::createUuid();
    m_pendingUndo = V5ApplicationsUndo{.id = id, .name = name, .receipt = receipt, .startedAt = m_clock.wallNow()};
    // The countdown is measured on the steady clock, so a change of the system time cannot stretch
    // or shorten it; the wall time is kept only in the undo record.
    m_undoStartedSteady = m_clock.steadyNow();
    emit stateChanged();
    emit undoSecondsChanged();
    scheduleUndoTick(id, 1);
    // This timer, not the ticks, ends the window. The ticks only refresh the label, so a late one
    // cannot prolong the offer. On expiry the model also drops the entry it kept for the undo.
    m_clock.callAfter(std::chrono::seconds(kUndoSeconds), this, [this, id, appID = receipt.appID] {
        if (!m_pendingUndo || m_pendingUndo->id != id) return;  // a newer banner, or already closed
        m_pendingUndo.reset();
        m_model.forgetRemovedEntry(appID);
        emit stateChanged();
    });
}

void V5ApplicationsContent::scheduleUndoTick(QUuid id, std::int64_t second)
{
    // Each tick schedules the next, and the chain stops after the one for second 5.
    if (second > kUndoSeconds) return;
    // Each tick is due relative to the start of the window, not to the previous tick, so delays do
    // not add up: if tick 2 runs at 2.030 s, the next waits 970 ms and lands on 3.000 s.
    const auto due = m_undoStartedSteady + std::chrono::seconds(second);
    // Rounded up because an early tick would show a stale number: at 2.9994 s the elapsed time
    // still counts as 2 and the label would stay at 3 until the next tick. A due time already past
    // gives a negative wait, which is raised to 0 so the tick runs at once.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - m_clock.steadyNow());
    m_clock.callAfter(std::max(wait, std::chrono::milliseconds(0)), this, [this, id, second] {
        if (!m_pendingUndo || m_pendingUndo->id != id) return;
        emit undoSecondsChanged();
        scheduleUndoTick(id, second + 1);
    });
}

std::int64_t V5ApplicationsContent::undoSecondsLeft() const
{
    if (!m_pendingUndo) return 0;
    // The cast drops the fraction, so at 1.9 s one second has elapsed and 4 are left. At 6.2 s the
    // subtraction gives -1, which is held at 0.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(m_clock.steadyNow() - m_undoStartedSteady);
    return std::max<std::int64_t>(0, kUndoSeconds - elapsed.count());
}

bool V5ApplicationsContent::offersUndo() const
{
    // Stricter than isUndoShown(): a removal that is not reversible, or that moved nothing, still
    // shows its banner but without the offer to undo.
    return m_pendingUndo && m_pendingUndo->receipt.trash.reversible && !m_pendingUndo->receipt.trash.moves.empty();
}

QString V5ApplicationsContent::undoLabel() const
{
    return u"Annuler · "_s + QString::number(undoSecondsLeft()) + u" s"_s;
}

void V5ApplicationsContent::undo()
{
    if (!m_pendingUndo) return;
    // Receipt and name are copied out because they live inside the optional that is reset below.
    // Resetting it before the restore starts makes a second click, the expiry timer and the
    // destructor find nothing to act on. Unlike closeUndo(), this path does not call
    // forgetRemovedEntry(); the receipt goes to undoUninstall() instead.
    const AppUninstallReceipt receipt = m_pendingUndo->receipt;
    const QString name = m_pendingUndo->name;
    m_pendingUndo.reset();
    emit stateChanged();
    // Counted now because the callback receives only the number restored, and restoredReport()
    // needs both to tell a full return from a partial one.
    const auto total = static_cast<std::int64_t>(receipt.trash.moves.size());
    m_model.undoUninstall(receipt, [self = QPointer(this), name, total](std::int64_t restored) {
        if (!self) return;
        self->report = restoredReport(name, restored, total);
        emit self->stateChanged();
    });
}

void V5ApplicationsContent::closeUndo()
{
    if (!m_pendingUndo) return;
    // Copied before the reset, which destroys the receipt holding it.
    const QString appID = m_pendingUndo->receipt.appID;
    m_pendingUndo.reset();
    m_model.forgetRemovedEntry(appID);
    emit stateChanged();
}

// --- the page's long-lived inputs

V5ApplicationsModels::V5ApplicationsModels(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

V5ApplicationsContent* V5ApplicationsModels::makePage(QObject* owner) const
{
    // The model, probe and clock pointers are dereferenced without a test, so the setup must
    // supply all three, and they must outlive every page made here. A null owner would leave the
    // page without a parent to delete it.
    auto* page = new V5ApplicationsContent(*m_setup.model, *m_setup.probe, *m_setup.clock, m_setup.home,
                                           m_setup.connection, m_setup.reveal, owner);
    // The owner deletes it, never the script engine.
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    return page;
}

#include "moc_V5ApplicationsContent.cpp"
