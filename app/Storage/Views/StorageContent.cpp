/*
 * Drives the storage page: it gathers the host's services (scan engine, settings, agent metrics,
 * clock), turns their state into looks ready to draw, and carries out scans and cleanings. Data
 * arrives by two roads: change signals wired in setHost(), and background measurements that land
 * in the page's size maps. Both end in change signals telling the views to read again. appear()
 * opens a visit and starts the measurements, leave() closes it, and the visit number lets late
 * measurements be recognised and dropped. Callbacks hold the page by QPointer because it can be
 * destroyed before they run.
 */
#include "StorageContent.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelFormat.h"
#include "Design/V5/V5Icon.h"
#include "Paths/HomeRelativePath.h"
#include "SystemWords.h"
#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageDirectRemoval.h"

#include <QDateTime>
#include <QDir>
#include <QQmlEngine>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const std::string kExpertModeKey = "orvanel.expertMode";
// The cover never stays longer, whether data came or not.
constexpr std::chrono::milliseconds kCoverLimit = 25s;

// Palette colours are stored as plain RGB numbers without opacity, so the alpha is applied
// separately; the pale washes and swatches are the same colour at 0.1 or 0.12.
QColor token(std::uint32_t rgb, double alpha = 1)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}
}  // namespace

// The setup's clock is dereferenced here, so it must not be null, unlike the engine, defaults and
// connection, which the page tests before use.
StorageHost::StorageHost(Setup setup, QObject* parent)
    : QObject(parent), m_setup(setup), m_clock(std::make_unique<OrvanelClockHandle>(*setup.clock))
{}

QFont StorageContentLooks::cardTitle() { return OrvanelControlLooks::face(8, QFont::Bold, false, 1.3, true); }
QFont StorageContentLooks::cardNote() { return OrvanelControlLooks::face(9, QFont::Normal); }
QFont StorageContentLooks::rowLabel() { return OrvanelControlLooks::face(11, QFont::Medium); }
QFont StorageContentLooks::rowDetail() { return OrvanelControlLooks::face(9, QFont::Normal); }
QFont StorageContentLooks::rowSize() { return OrvanelControlLooks::face(11, QFont::Bold, true); }
QFont StorageContentLooks::rowMeasuring() { return OrvanelControlLooks::face(11, QFont::Normal, true); }
QFont StorageContentLooks::freeSpace() { return OrvanelControlLooks::face(11, QFont::Medium, true); }
QFont StorageContentLooks::pillWord() { return OrvanelControlLooks::face(10, QFont::DemiBold, false, 0.4); }
QFont StorageContentLooks::pillSymbol() { return OrvanelControlLooks::symbol(9); }
QFont StorageContentLooks::sectionTitle() { return OrvanelControlLooks::face(9, QFont::Bold, false, 0.9, true); }
QFont StorageContentLooks::countBadge() { return OrvanelControlLooks::face(9, QFont::DemiBold, true); }
QFont StorageContentLooks::buttonWord() { return OrvanelControlLooks::face(11, QFont::DemiBold); }
QFont StorageContentLooks::rowTitle() { return OrvanelControlLooks::face(12, QFont::DemiBold); }
QFont StorageContentLooks::rowExplanation() { return OrvanelControlLooks::face(11, QFont::Normal); }
QFont StorageContentLooks::headingButton() { return OrvanelControlLooks::face(10, QFont::Medium); }
QFont StorageContentLooks::narrativeTitle() { return OrvanelControlLooks::face(14, QFont::DemiBold); }
QFont StorageContentLooks::narrativeBody() { return OrvanelControlLooks::face(12, QFont::Normal); }
QFont StorageContentLooks::verdictSymbol() { return OrvanelControlLooks::symbol(14); }
QFont StorageContentLooks::diskFigures() { return OrvanelControlLooks::face(10, QFont::Normal, true); }
QFont StorageContentLooks::valueLine() { return OrvanelControlLooks::face(10, QFont::Normal); }
QFont StorageContentLooks::legendLabel() { return OrvanelControlLooks::face(9, QFont::Normal); }
QFont StorageContentLooks::legendSize() { return OrvanelControlLooks::face(9, QFont::Normal, true); }
QFont StorageContentLooks::tileSymbol() { return OrvanelControlLooks::symbol(11); }
QFont StorageContentLooks::scanButton() { return OrvanelControlLooks::face(10, QFont::DemiBold); }
QFont StorageContentLooks::scanState() { return OrvanelControlLooks::face(10, QFont::Normal); }
QFont StorageContentLooks::scanResult() { return OrvanelControlLooks::face(10, QFont::DemiBold, true); }
QFont StorageContentLooks::rescanSymbol() { return OrvanelControlLooks::symbol(10); }
QString StorageContentLooks::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

StorageContent::StorageContent(QObject* parent) : QObject(parent)
{
    connect(this, &StorageContent::devCleanChanged, this, &StorageContent::toDoSlotChanged);
    // The top cards read the disk figures, the breakdown and the to-do list.
    connect(this, &StorageContent::breakdownChanged, this, &StorageContent::diskCardsChanged);
    connect(this, &StorageContent::toDoSlotChanged, this, &StorageContent::diskCardsChanged);
}

StorageContent::~StorageContent() { leave(); }

void StorageContent::setHost(StorageHost* host)
{
    if (host == m_host) return;
    // Leaving first closes the visit, so measurements started for the old host no longer land
    // here. The page is then off screen, and appear() has to be called again before the new host's
    // scans start.
    leave();
    // Without this, the old host's engine, settings and connection would go on triggering updates
    // on a page that now reads from another host.
    for (const QMetaObject::Connection& c : m_connections) disconnect(c);
    m_connections.clear();
    m_host = host;
    // Taken before the metrics signal is connected, so the first signal counts as a change only if
    // the disk figures differ from those in hand now.
    m_lastDisk = disk();
    if (StorageScanEngine* storage = engine()) {
        // Category results feed both the breakdown rows and the to-do list, so both are announced.
        m_connections << connect(storage, &StorageScanEngine::categoriesChanged, this, [this] {
            emit breakdownChanged();
            emit toDoSlotChanged();
        });
        m_connections << connect(storage, &StorageScanEngine::isScanningChanged, this,
                                 &StorageContent::toDoSlotChanged);
        // The end of a scan is one of the moments when enough categories may be measured to lift
        // the cover; new disk figures are the other.
        m_connections << connect(storage, &StorageScanEngine::lastScanDateChanged, this,
                                 &StorageContent::liftCoverIfUsable);
        m_connections << connect(storage, &StorageScanEngine::lastScanDateChanged, this,
                                 &StorageContent::toDoSlotChanged);
    }
    if (m_host && m_host->setup().defaults)
        m_connections << connect(m_host->setup().defaults, &Defaults::changed, this, [this](const QString& key) {
            // The settings signal fires for other keys too. Expert mode alters the cards shown,
            // the top bar's pill and whether rows measured at 0 stay, hence the four signals
            // below.
            if (key.toStdString() != kExpertModeKey) return;
            emit expertModeChanged();
            emit detailsChanged();
            emit topBarChanged();
            emit breakdownChanged();
        });
    if (m_host && m_host->setup().connection)
        m_connections << connect(m_host->setup().connection, &AgentConnection::metricsChanged, this,
                                 &StorageContent::diskMayHaveChanged);
    // Everything drawn depends on the host, so all of it is announced, and only once m_host and
    // the connections are in place: a view reading back during these signals already sees the new
    // host.
    emit hostChanged();
    emit expertModeChanged();
    emit detailsChanged();
    emit toDoSlotChanged();
    emit topBarChanged();
    emit breakdownChanged();
}

StorageScanEngine* StorageContent::engine() const { return m_host ? m_host->setup().engine : nullptr; }

bool StorageContent::expertMode() const
{
    // Without a host, without settings, or with the key not yet stored, the page is in simple
    // mode.
    return m_host && m_host->setup().defaults && m_host->setup().defaults->boolValue(kExpertModeKey).value_or(false);
}

void StorageContent::toggleExpertMode()
{
    if (!m_host || !m_host->setup().defaults) return;
    // The settings' change signal redraws this page and every other that shows the setting.
    m_host->setup().defaults->setBool(kExpertModeKey, !expertMode());
}

void StorageContent::expandDetails()
{
    if (m_detailsExpanded) return;
    m_detailsExpanded = true;
    emit detailsChanged();
}

void StorageContent::collapseDetails()
{
    if (!m_detailsExpanded) return;
    m_detailsExpanded = false;
    emit detailsChanged();
}

std::optional<DiskMetrics> StorageContent::disk() const
{
    // None covers three cases alike: no host, no connection, and a connection that has not
    // delivered metrics yet.
    const AgentConnection* connection = m_host ? m_host->setup().connection : nullptr;
    if (!connection || !connection->metrics()) return std::nullopt;
    return connection->metrics()->disk;
}

bool StorageContent::hasUsableSnapshot() const
{
    const StorageScanEngine* storage = engine();
    return storage && StorageFrameRules::hasUsableSnapshot(disk(), storage->categories());
}

void StorageContent::diskMayHaveChanged()
{
    const std::optional<DiskMetrics> now = disk();
    // The metrics signal also fires when other figures move. Comparing with the last disk figures
    // spares the page a full redraw at each of those.
    if (now == m_lastDisk) return;
    m_lastDisk = now;
    emit topBarChanged();
    emit breakdownChanged();
    emit toDoSlotChanged();
    liftCoverIfUsable();
}

void StorageContent::liftCoverIfUsable()
{
    // The cover's rules run only once the page is on screen.
    if (m_onScreen && hasUsableSnapshot()) liftCover();
}

void StorageContent::liftCover()
{
    // Both the data check and the time limit end here. Whichever comes first lifts the cover, and
    // the later one finds the flag set and emits nothing.
    if (m_hasReceivedFirstData) return;
    m_hasReceivedFirstData = true;
    emit hasReceivedFirstDataChanged();
}

StorageFrameRules::ToDoSlot StorageContent::toDoSlot() const
{
    const StorageScanEngine* storage = engine();
    return StorageFrameRules::toDoSlot(hasActionableItems(), storage && storage->isScanning());
}

QString StorageContent::toDoSlotName() const
{
    switch (toDoSlot()) {
    case StorageFrameRules::ToDoSlot::watchlist: return u"watchlist"_s;
    case StorageFrameRules::ToDoSlot::loading: return u"loading"_s;
    // No slot gives an empty string, the same as the fall-through return below.
    case StorageFrameRules::ToDoSlot::none: break;
    }
    return {};
}

std::vector<StorageFrameRules::Card> StorageContent::cards() const
{
    const StorageScanEngine* storage = engine();
    return StorageFrameRules::cards(hasActionableItems(), storage && storage->isScanning(), expertMode(),
                                    m_detailsExpanded);
}

std::vector<StorageBreakdown::Item> StorageContent::categoryBreakdown() const
{
    const StorageScanEngine* storage = engine();
    // Without an engine the six areas still come back, with the sizes known so far and no folder
    // text for downloads, so the card keeps its shape.
    if (!storage) return StorageBreakdown::categoryBreakdown(m_overviewSizes, {}, {});
    return StorageBreakdown::categoryBreakdown(m_overviewSizes, storage->categories(), storage->familyPlaces());
}

std::optional<StorageBreakdown::Item> StorageContent::topCategory() const
{
    return StorageBreakdown::topCategory(categoryBreakdown());
}

std::int64_t StorageContent::otherBytes() const { return StorageBreakdown::otherBytes(disk(), categoryBreakdown()); }

StorageBreakdown::Card StorageContent::categoriesCard() const
{
    // Computed once and used for both the rows and the remainder, so the two agree on which sizes
    // are known.
    const std::vector<StorageBreakdown::Item> breakdown = categoryBreakdown();
    return StorageBreakdown::card(breakdown, StorageBreakdown::otherBytes(disk(), breakdown), expertMode());
}

StorageTopBarLook StorageContent::topBar() const
{
    const bool expert = expertMode();
    const std::optional<DiskMetrics> figures = disk();
    return StorageTopBarLook{
        .title = u"Stockage"_s,
        .subtitle = u"Où va ton espace disque, et comment en récupérer."_s,
        .freeText = figures ? OrvanelFormat::gigabytesRaw(figures->freeBytes) + u" Go libres"_s : QString(),
        .pillLabel = u"Complet"_s,
        .pillGlyph = V5Symbols::text(expert ? u"checkmark.circle.fill" : u"circle"),
        .pillColor = token(expert ? OrvanelColors::vCAccent : OrvanelColors::vCMuted),
        .pillBackground = expert ? token(OrvanelColors::vCAccent, 0.1) : QColor(Qt::transparent),
    };
}

StorageCategoriesLook StorageContent::categoriesLook() const
{
    const std::optional<DiskMetrics> figures = disk();
    StorageCategoriesLook look{
        .title = u"Catégories"_s,
        .usedText = u"Sur les "_s + OrvanelFormat::gigabytesRaw(figures ? figures->usedBytes : 0) + u" Go utilisés"_s,
        .rows = {},
    };
    // The range binds to a member of the returned card, which keeps that whole temporary alive
    // until the loop ends.
    for (const StorageBreakdown::Row& row : categoriesCard().rows)
        look.rows.push_back(StorageCategoryRowLook{
            .id = QString::fromStdString(row.item.id),
            .label = row.item.label,
            .detail = row.item.detail.value_or(QString()),
            .color = token(row.item.color),
            .swatch = token(row.item.color, 0.12),
            .measuring = !row.item.bytes,
            .sizeText = row.item.bytes ? OrvanelFormat::bytes(*row.item.bytes) : QString(),
            .barWidth = row.barWidth,
        });
    return look;
}

QList<StorageDiskSegmentLook> StorageDiskLook::spans(double width) const
{
    // Spans are matched to segments by position, so segmentSpans() has to give one span per
    // segment, in the same order.
    const std::vector<StorageDiskCards::Span> placed = StorageDiskCards::segmentSpans(segments, totalBytes, width);
    QList<StorageDiskSegmentLook> looks;
    for (std::size_t i = 0; i < segments.size(); ++i)
        looks.push_back(
            {QString::fromStdString(segments[i].id), token(segments[i].color), placed[i].x, placed[i].width});
    return looks;
}

std::int64_t StorageContent::recoverableEstimate() const
{
    // Adds up two sources: what the scanned categories can give back now, and the to-do list's
    // items, which include developer folders. Both are read afresh at each call.
    return StorageDiskCards::recoverableEstimate(reclaimableNow(), actionableCleanItems());
}

StorageNarrativeLook StorageContent::narrative() const
{
    const StorageDiskCards::Figures f = StorageDiskCards::figures(disk());
    const StorageDiskCards::Verdict verdict = StorageDiskCards::verdict(f.freePercent);
    return StorageNarrativeLook{
        .title = StorageDiskCards::title(f.freePercent, f.total),
        .body = StorageDiskCards::narrativeBody(f, recoverableEstimate(), topCategory()),
        .glyph = V5Symbols::text(verdict.symbol),
        .color = token(verdict.color),
        .wash = token(verdict.color, 0.1),
    };
}

std::vector<StorageDiskCards::Segment> StorageContent::diskSegments() const
{
    const std::vector<StorageBreakdown::Item> breakdown = categoryBreakdown();
    return StorageDiskCards::segments(breakdown, StorageBreakdown::otherBytes(disk(), breakdown));
}

DiskKind StorageContent::diskKind() const
{
    // A kind given in the setup wins, and the real disk is then not examined.
    if (m_host && m_host->setup().diskKind) return *m_host->setup().diskKind;
    // A machine's disks do not change kind while it runs.
    static const DiskKind kThisMachine =
        readRootVolumeDiskKind(SystemRoots{.rootVolume = QDir::homePath().toStdString()});
    return kThisMachine;
}

StorageDiskLook StorageContent::diskCard() const
{
    const StorageDiskCards::Figures f = StorageDiskCards::figures(disk());
    const auto gigabytes = [](std::int64_t bytes) {
        // The formatter takes an unsigned number. A negative figure converted directly would
        // become an enormous one (-1 turns into 2^64 - 1), so it is raised to 0 first.
        return OrvanelFormat::gigabytesRaw(static_cast<std::uint64_t>(std::max<std::int64_t>(bytes, 0)));
    };
    const std::vector<StorageBreakdown::Item> breakdown = categoryBreakdown();
    StorageDiskLook look{
        .label = StorageDiskCards::diskLabel(diskKind()),
        .headerFigures = f.present ? gigabytes(f.cardUsed) + u" Go / "_s +
                                         gigabytes(std::int64_t(std::min<std::uint64_t>(f.total, INT64_MAX))) + u" Go"_s
                                   : QString(),
        .usedText =
            u"Utilisé · "_s + gigabytes(f.cardUsed) + u" Go ("_s + QString::number(f.shownUsedPercent) + u" %)"_s,
        .freeText = u"Libre · "_s + gigabytes(f.cardFree) + u" Go"_s,
        .legend = {},
        .segments = StorageDiskCards::segments(breakdown, StorageBreakdown::otherBytes(disk(), breakdown)),
        .totalBytes = f.cardTotal,
    };
    // Runs after the look is built because the legend is derived from the segments stored in it,
    // which keeps bar and legend in step.
    for (const StorageDiskCards::LegendItem& item : StorageDiskCards::legendItems(look.segments, breakdown, f.cardFree))
        look.legend.push_back({item.label, token(item.color), OrvanelFormat::bytes(item.bytes)});
    return look;
}

std::vector<StorageDiskCards::DeepScanRow> StorageContent::deepScanRows() const
{
    // Stays empty without an engine or a download folder, and the rows are then built without a
    // path to show.
    QString folder;
    if (const StorageScanEngine* storage = engine()) {
        const StorageFamilyPlaces& places = storage->familyPlaces();
        if (!places.downloads.empty())
            folder =
                homeRelativePath(QString::fromStdString(places.downloads.front()), QString::fromStdString(places.home));
    }
    return StorageDiskCards::deepScanRows(folder);
}

QList<StorageDeepScanRowLook> StorageContent::deepScans() const
{
    const StorageScanEngine* storage = engine();
    // Gives the reference below something to bind to when there is no engine; it has to live as
    // long as the loop that reads it.
    const StorageBreakdown::Categories none;
    const StorageBreakdown::Categories& categories = storage ? storage->categories() : none;
    QList<StorageDeepScanRowLook> looks;
    for (const StorageDiskCards::DeepScanRow& row : deepScanRows()) {
        const StorageDiskCards::DeepScanValues values = StorageDiskCards::deepScanValues(row, categories);
        const std::string_view kind = toString(row.kind);
        QString trailing;
        // The view receives the state as a word, so these strings are a contract with it: renaming
        // one here means renaming it there.
        switch (values.trailing) {
        case StorageDiskCards::Trailing::analyse: trailing = u"analyse"_s; break;
        case StorageDiskCards::Trailing::scanning: trailing = u"scanning"_s; break;
        case StorageDiskCards::Trailing::result: trailing = u"result"_s; break;
        case StorageDiskCards::Trailing::empty: trailing = u"empty"_s; break;
        case StorageDiskCards::Trailing::unavailable: trailing = u"unavailable"_s; break;
        case StorageDiskCards::Trailing::error: trailing = u"error"_s; break;
        }
        looks.push_back({
            .kind = QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())),
            .glyph = V5Symbols::text(row.icon),
            .label = row.label,
            .detail = row.detail,
            .trailing = trailing,
            .resultText = values.resultText,
            .errorMessage = values.trailing == StorageDiskCards::Trailing::error ? values.state.message() : QString(),
        });
    }
    return looks;
}

void StorageContent::scanDeep(const QString& kind)
{
    // The name comes from the view. One that matches no category is ignored, as is a press while
    // no engine is attached.
    const std::optional<StorageCategoryKind> parsed = storageCategoryKindFromString(kind.toStdString());
    StorageScanEngine* storage = engine();
    // The row follows the category's published state; a press while it scans is queued by the engine.
    if (parsed && storage) storage->scan(*parsed);
}

QString StorageContent::listSheetKindName() const
{
    if (!m_listSheetKind) return {};
    const std::string_view raw = toString(*m_listSheetKind);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void StorageContent::openList(StorageCategoryKind kind)
{
    // Asking for the list already open emits nothing, so its sheet is not rebuilt under the user.
    if (m_listSheetKind == kind) return;
    m_listSheetKind = kind;
    emit listSheetKindChanged();
}

void StorageContent::openList(const QString& kind)
{
    if (const std::optional<StorageCategoryKind> parsed = storageCategoryKindFromString(kind.toStdString()))
        openList(*parsed);
}

void StorageContent::dismissList(bool withChanges)
{
    if (!m_listSheetKind) return;
    // Copied before the reset, since the rescan below still needs to know which category the sheet
    // showed.
    const StorageCategoryKind kind = *m_listSheetKind;
    m_listSheetKind.reset();
    emit listSheetKindChanged();
    // Items deleted in the sheet: that category alone is measured again.
    if (withChanges)
        if (StorageScanEngine* storage = engine()) storage->scan(kind);
}

StorageItemListSheet* StorageContent::makeListSheet()
{
    StorageScanEngine* storage = engine();
    // Past this test a host is certain, because engine() gives null without one; m_host is
    // therefore used below without another check.
    if (!m_listSheetKind || !storage) return nullptr;
    const StorageCategoryKind kind = *m_listSheetKind;
    auto* sheet = new StorageItemListSheet({
        .category = storage->category(kind),
        .clock = m_host->setup().clock,
        .reveal = m_host->setup().reveal,
        .onDismissWithChanges =
            [self = QPointer(this), kind] {
                if (self)
                    if (StorageScanEngine* again = self->engine()) again->scan(kind);
            },
        .remove = {},
    });
    // The sheet is created without a parent, so the QML engine is told explicitly to own it and
    // collects it once no script refers to it.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    return sheet;
}

void StorageContent::scanOverviewSizes(std::function<void()> then)
{
    StorageScanEngine* storage = engine();
    if (!storage) return;
    const std::vector<StorageBreakdown::Group> groups = StorageBreakdown::overviewGroups(storage->familyPlaces());
    // Shared by the callbacks of all groups: each result takes one off, and the one that brings it
    // to 0 runs `then`. It is a plain integer, so it relies on the results being delivered on a
    // single thread.
    auto remaining = std::make_shared<std::size_t>(groups.size());
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    for (const StorageBreakdown::Group& group : groups)
        StorageBackgroundTasks::run(
            StorageBackgroundTasks::Priority::utility, [group] { return StorageBreakdown::measureGroup(group); },
            [self = QPointer(this), visit = m_visit, key = group.key, remaining, done](std::int64_t bytes) {
                // A result from an earlier visit is dropped before it touches the map or the
                // count, so `then` does not run for a visit that has ended.
                if (!self || self->m_visit != visit) return;
                self->m_overviewSizes[key] = bytes;
                // Announced per group rather than at the end, so each row fills as soon as its
                // folder is measured.
                emit self->breakdownChanged();
                if (--*remaining == 0 && *done) (*done)();
            });
}

void StorageContent::appear()
{
    if (m_onScreen || !m_host) return;
    m_onScreen = true;
    // Has to precede the scans below, which record the number they start under. If it goes from 4
    // to 5 here, leaving makes it 6 and returning 7, so a result recorded under 5 stays out even
    // though the page is on screen again.
    ++m_visit;
    liftCoverIfUsable();
    m_host->setup().clock->callAfter(kCoverLimit, this, [self = QPointer(this)] {
        if (self) self->liftCover();
    });
    if (StorageScanEngine* storage = engine()) storage->scanFastCategories();
    scanOverviewSizes();
    scanDevCleanups();
}

void StorageContent::leave()
{
    if (!m_onScreen) return;
    m_onScreen = false;
    // Work already running is not stopped; changing the number only makes the page ignore
    // measurements that arrive afterwards.
    ++m_visit;
}

const std::vector<DevCleanTarget>& StorageContent::devCleanTargets() const
{
    // Built on first use and then kept. Callers get a reference to the stored list, so repeated
    // calls name the same elements.
    if (!m_devTargets) {
        const std::optional<StorageDevTargets::Places> given =
            m_host ? m_host->setup().devTargetPlaces : std::optional<StorageDevTargets::Places>();
        m_devTargets = StorageDevTargets::targets(given ? *given : StorageDevTargets::Places::forUser());
    }
    return *m_devTargets;
}

std::set<std::string> StorageContent::installedDevTargets() const
{
    // Checked again at each call, so a tool installed or removed while the program runs is noticed
    // at the next scan or redraw.
    return StorageDevTargets::installed(devCleanTargets());
}

void StorageContent::scanDevCleanups(std::function<void()> then)
{
    const std::set<std::string> present = installedDevTargets();
    std::vector<DevCleanTarget> kept;
    // Targets that are not installed are left unmeasured and therefore get no entry in the size
    // map from this scan.
    for (const DevCleanTarget& target : devCleanTargets())
        if (present.contains(target.id)) kept.push_back(target);
    measureDevTargets(kept, std::move(then));
}

void StorageContent::measureDevTargets(const std::vector<DevCleanTarget>& targets, std::function<void()> then)
{
    // With nothing to measure, no result would ever bring the count to 0, so `then` has to be
    // called here.
    if (targets.empty()) {
        if (then) then();
        return;
    }
    auto remaining = std::make_shared<std::size_t>(targets.size());
    auto done = std::make_shared<std::function<void()>>(std::move(then));
    for (const DevCleanTarget& target : targets)
        StorageBackgroundTasks::run(
            StorageBackgroundTasks::Priority::utility, [target] { return StorageDevTargets::measure(target); },
            [self = QPointer(this), visit = m_visit, id = target.id, cleans = m_devCleanCount[target.id], remaining,
             done](std::int64_t bytes) {
                if (!self || self->m_visit != visit) return;
                // Measured before the folder was emptied: that size is gone.
                if (self->m_devCleanCount[id] == cleans) {
                    self->m_devCleanSizes[id] = bytes;
                    emit self->devCleanChanged();
                }
                // Counted even when the size was out of date, otherwise one cleaning during a scan
                // would keep `then` from running.
                if (--*remaining == 0 && *done) (*done)();
            });
}

void StorageContent::cleanDevTarget(const std::string& id, std::function<void()> then)
{
    // begin() and end() come from two separate calls, which works because devCleanTargets()
    // returns a reference to one stored list.
    const auto found = std::find_if(devCleanTargets().begin(), devCleanTargets().end(),
                                    [&](const DevCleanTarget& target) { return target.id == id; });
    if (found == devCleanTargets().end() || m_devCleaning.contains(id)) return;
    const DevCleanTarget target = *found;
    m_devCleaning.insert(id);
    // Raised before the emptying starts, so a measurement already under way cannot later put the
    // old size back.
    ++m_devCleanCount[id];
    emit devCleanChanged();
    StorageBackgroundTasks::run(
        StorageBackgroundTasks::Priority::userInitiated,
        [paths = target.paths] {
            bool complete = true;
            for (const std::filesystem::path& path : paths)
                complete = StorageDirectRemoval::empty(path).complete() && complete;
            return complete;
        },
        [self = QPointer(this), visit = m_visit, target, then = std::move(then)](bool complete) {
            if (!self || self->m_visit != visit) return;
            self->m_devCleaning.erase(target.id);
            // When everything went, the size is known to be 0 without another measurement, and the
            // target is recorded as cleared for the to-do list.
            if (complete) {
                self->m_devCleanSizes[target.id] = 0;
                self->m_devCleanCleared.insert(target.id);
                emit self->devCleanChanged();
                if (then) then();
                return;
            }
            // Something stayed: its row keeps what remains.
            emit self->devCleanChanged();
            // This measurement records the raised cleaning count, so its result is accepted and
            // shows what is left. `then` waits for it.
            self->measureDevTargets({target}, then);
        });
}

std::vector<StorageToDo::Item> StorageContent::actionableCleanItems() const
{
    const StorageScanEngine* storage = engine();
    if (!storage) return {};
    return StorageToDo::actionableCleanItems(storage->categories(), devCleanTargets(), installedDevTargets(),
                                             m_devCleanSizes, m_devCleanCleared);
}

std::int64_t StorageContent::reclaimableNow() const
{
    const StorageScanEngine* storage = engine();
    return storage ? StorageToDo::reclaimableNow(storage->categories()) : 0;
}

void StorageContent::cleanKind(StorageCategoryKind kind, std::function<void(bool)> then)
{
    // A kind already being cleaned is refused with false rather than queued, so the caller is
    // answered and a second cleaning of it does not start.
    if (!m_host || m_cleaningKinds.contains(kind)) {
        if (then) then(false);
        return;
    }
    const StorageHost::Setup& setup = m_host->setup();
    // The mark is removed only if the page still exists, but the caller is answered either way.
    auto finish = [self = QPointer(this), kind, then](bool ok) {
        if (self) {
            self->m_cleaningKinds.erase(kind);
            emit self->toDoSlotChanged();
        }
        if (then) then(ok);
    };
    // A clean function given in the setup comes before the gestures; with neither, the answer is
    // false at once.
    if (setup.clean) {
        // Marked before the call because the function may finish at once: marking afterwards would
        // put the kind back after `finish` had removed it, and block it from then on.
        m_cleaningKinds.insert(kind);
        setup.clean(kind, finish);
    } else if (setup.gestures) {
        m_cleaningKinds.insert(kind);
        setup.gestures->clean(kind, [finish](StorageCleanOutcome outcome) {
            // A trash receipt is the outcome that counts as success; the others are reported as
            // false.
            finish(std::holds_alternative<StorageTrashReceipt>(outcome));
        });
    } else if (then) {
        then(false);
    }
}

void StorageContent::runAction(const StorageToDo::Item& item, std::function<void()> then)
{
    auto done = [then](bool) {
        if (then) then();
    };
    // An item without a category is a developer folder, known by its target id.
    if (!item.kind) {
        cleanDevTarget(item.targetId, then);
        return;
    }
    const StorageCategoryKind kind = *item.kind;
    StorageScanEngine* storage = engine();
    if (kind != StorageCategoryKind::nodeModules || !storage || !m_host) {
        cleanKind(kind, done);
        return;
    }
    // The engine's clean removes nothing for node_modules: its listed folders go to the Trash instead.
    if (m_cleaningKinds.contains(kind)) return;
    // A copy, so the list handed to the Trash stays as it was even if a scan replaces the
    // category's items meanwhile.
    const std::vector<StorageItem> items = storage->category(kind).items;
    // With no folder listed there is nothing to move, so the category is scanned instead to fill
    // the list.
    if (items.empty()) {
        storage->scan(kind, then);
        return;
    }
    const StorageHost::Setup& setup = m_host->setup();
    m_cleaningKinds.insert(kind);
    auto finish = [self = QPointer(this), kind, then] {
        if (self) self->m_cleaningKinds.erase(kind);
        if (then) then();
    };
    if (setup.trash)
        setup.trash(items, kind, finish);
    else if (setup.gestures)
        setup.gestures->trash(items, {kind}, [finish](StorageTrashReceipt) { finish(); });
    else
        finish();
}

void StorageContent::cleanAll(std::function<void()> then) { cleanNext(0, std::move(then)); }

void StorageContent::cleanNext(std::size_t index, std::function<void()> then)
{
    // The end of the chain, reached after the last kind whether or not the earlier ones succeeded.
    if (index >= StorageToDo::safeCleaningKinds.size()) {
        if (then) then();
        return;
    }
    // A failed kind is skipped; the next one still runs, never two at once.
    cleanKind(StorageToDo::safeCleaningKinds[index], [self = QPointer(this), index, then](bool) {
        if (self) self->cleanNext(index + 1, then);
    });
}

void StorageContent::reanalyse(std::function<void()> then)
{
    StorageScanEngine* storage = engine();
    if (!storage) return;
    // Three stages, each started by the end of the one before: the fast categories, the folder
    // groups, then the developer folders. `then` goes to the last, so it runs once all have
    // reported.
    storage->scanFastCategories([self = QPointer(this), then] {
        if (!self) return;
        self->scanOverviewSizes([self, then] {
            if (self) self->scanDevCleanups(then);
        });
    });
}

void StorageContent::runActionAt(int index)
{
    const std::vector<StorageToDo::Item> items = actionableCleanItems();
    // The negative test comes first because -1 converted to an unsigned size would be a huge
    // number. The list is rebuilt at each call and may be shorter than the one the view drew.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
    runAction(items[static_cast<std::size_t>(index)]);
}

void StorageContent::setShowSafeCleanAllAlert(bool shown)
{
    if (shown == m_showSafeCleanAllAlert) return;
    m_showSafeCleanAllAlert = shown;
    emit showSafeCleanAllAlertChanged();
}

void StorageContent::confirmCleanAll()
{
    setShowSafeCleanAllAlert(false);
    cleanAll();
}

QString StorageContent::scanDateText(const Date& date)
{
    // Shown in the machine's local time, with French month names whatever the system language, to
    // match the page's own texts.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date.toUnix()));
    return QLocale(QLocale::French, QLocale::France).toString(local, u"d MMM · HH:mm"_s);
}

StorageWatchlistLook StorageContent::watchlist() const
{
    const std::vector<StorageToDo::Item> items = actionableCleanItems();
    const StorageScanEngine* storage = engine();
    // Read once so that the button and the alert it opens quote the same amount.
    const std::int64_t cleanAllBytes = storage ? StorageToDo::cleanAllSize(storage->categories()) : 0;
    StorageWatchlistLook look{
        .countText = QString::number(items.size()),
        .offersCleanAll = StorageToDo::offersCleanAll(items),
        .cleanAllText = u"Tout nettoyer · "_s + OrvanelFormat::bytes(cleanAllBytes),
        .alertTitle = u"Nettoyer ces "_s + OrvanelFormat::bytes(cleanAllBytes) + u" ?"_s,
        .rows = {},
        .scanDateText =
            storage && storage->lastScanDate() ? u"Scan : "_s + scanDateText(*storage->lastScanDate()) : QString(),
        .usedPercentText = disk() ? QString::number(StorageToDo::usedPercent(*disk())) + u" %"_s : QString(),
    };
    // Rows keep the order of actionableCleanItems(), because the view sends back a row's position
    // and runActionAt() looks it up in that same list.
    for (const StorageToDo::Item& item : items)
        look.rows.push_back({item.label, item.detail, OrvanelFormat::bytes(item.size)});
    return look;
}
