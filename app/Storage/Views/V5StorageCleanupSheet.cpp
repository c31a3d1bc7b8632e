/*
 * Drives the clean-up sheet as a list model over one folder level, with navigation, sorting,
 * hovering and ticking. Nothing is listed until show() is called; after that, moving to a level
 * asks the engine to browse it, and the engine's signals lead back to refresh(), which rebuilds
 * the rows only when the level key has changed. Ticks are kept by path, apart from the rows, so
 * they survive a change of level or sort. The sheet moves nothing itself: the ticked nodes are
 * handed to the owner's handler as storage items.
 */
#include "V5StorageCleanupSheet.h"

#include "Design/V5/V5Format.h"

#include "Paths/HomeRelativePath.h"
#include "V5StorageExplorerLevel.h"
#include "V5StorageExplorerRows.h"
#include "V5StorageExplorerState.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

QString sizeText(std::int64_t bytes)
{
    const V5Format::SizeText size = V5Format::size(bytes);
    return size.value + u' ' + size.unit;
}

QString elements(std::size_t count)
{
    return QString::number(count) + u" élément"_s + (count >= 2 ? u"s"_s : QString());
}

}  // namespace

V5StorageCleanupSheet::V5StorageCleanupSheet(StorageScanEngine& engine, V5BrowseNode root, V5Tone tone,
                                             TrashHandler onTrash, CloseHandler onClose, const Clock& clock,
                                             QString home, QObject* parent)
    : QAbstractListModel(parent), m_engine(&engine), m_root(std::move(root)), m_tone(tone),
      m_onTrash(std::move(onTrash)), m_onClose(std::move(onClose)), m_clock(clock),
      m_home(home.isEmpty() ? QDir::homePath() : std::move(home))
{
    // Every published value the sheet reads; the rows themselves follow the level key only.
    for (auto signal : {&StorageScanEngine::browsedChanged, &StorageScanEngine::browsingChanged,
                        &StorageScanEngine::browseFailedChanged, &StorageScanEngine::browseVersionChanged,
                        &StorageScanEngine::gestureCountChanged})
        connect(&engine, signal, this, [this] {
            // The rows are brought up to date before changed() is emitted, so whoever reads the
            // sheet on that signal finds rows and texts that agree.
            refresh();
            emit changed();
        });
}

void V5StorageCleanupSheet::setWritabilityTest(V5StorageBrowse::WritabilityTest test)
{
    // An empty function restores the default test, so the stored one can always be called.
    m_isWritable = test ? std::move(test) : V5StorageBrowse::parentIsWritable;
    // The test is not part of the level key, so the key is cleared to force a rebuild. A real key
    // contains separators and is therefore never equal to the empty one.
    m_rowsKey.clear();
    refresh();
}

void V5StorageCleanupSheet::show()
{
    if (m_shown) return;
    m_shown = true;
    levelMoved();
}

std::string V5StorageCleanupSheet::herePath() const { return V5StorageExplorerState::fileUrlPath(here().path); }

// Null means the level has not been listed, which differs from a listing with no entries. The
// pointer leads into the engine's own map, so use it at once and do not keep it.
const std::vector<StorageItem>* V5StorageCleanupSheet::listing() const
{
    if (!m_engine) return nullptr;
    const auto found = m_engine->browsed().find(herePath());
    return found == m_engine->browsed().end() ? nullptr : &found->second;
}

std::vector<V5BrowseNode> V5StorageCleanupSheet::nodes() const
{
    const std::vector<StorageItem>* items = listing();
    if (!items) return {};
    return V5StorageBrowse::arrange(V5StorageBrowse::nodes(*items, m_isWritable), QString(), m_sort, m_clock.wallNow());
}

// Identifies what the rows were built from. An unlisted level counts as -1 and an empty one as 0,
// so the arrival of an empty listing still changes the key. The gesture count and browse version
// catch changes that leave the number of entries alone. Anything new that affects nodes() must be
// added here, or the rows will stay stale.
QString V5StorageCleanupSheet::levelKey() const
{
    const std::vector<StorageItem>* items = listing();
    const qint64 count = items ? qint64(items->size()) : -1;
    const qint64 gestures = m_engine ? m_engine->gestureCount() : 0;
    const qint64 version = m_engine ? m_engine->browseVersion() : 0;
    return here().path + u'|' + QString::number(count) + u'|' + toString(m_sort) + u'|' + QString::number(gestures) +
           u'|' + QString::number(version);
}

// Adds up the ticks of all visited levels, not only those of the rows on display.
std::int64_t V5StorageCleanupSheet::pickedBytes() const
{
    std::int64_t sum = 0;
    for (const auto& [path, node] : m_picked) sum += node.bytes;
    return sum;
}

bool V5StorageCleanupSheet::enLecture() const { return m_engine && m_engine->browsing().contains(herePath()); }

// A failure is shown even if rows remain from an earlier reading. Waiting appears only while there
// are no rows, so reading a level again does not blank a list already on display.
V5StorageCleanupSheet::Corps V5StorageCleanupSheet::corps() const
{
    if (m_engine && m_engine->browseFailed().contains(herePath())) return Corps::echec;
    if (enLecture() && m_rows.empty()) return Corps::attente;
    if (!m_rows.empty()) return Corps::liste;
    return Corps::vide;
}

QString V5StorageCleanupSheet::sousTitre() const
{
    QStringList parts{homeRelativePath(here().path, m_home)};
    // The count is left out while the level is being read, since it could still change.
    if (const std::vector<StorageItem>* items = listing(); items && !enLecture()) parts << elements(items->size());
    parts << sizeText(here().bytes);
    return parts.join(u" · "_s);
}

// The trail stays empty until a folder is opened, and its first entry is the root. A trail of
// root, A and B gives three crumbs, of which only B is marked last; cut back to the root alone, it
// gives one crumb, marked last.
std::vector<V5StorageCleanupSheet::Crumb> V5StorageCleanupSheet::crumbs() const
{
    if (m_trail.empty()) return {};
    std::vector<Crumb> list;
    list.push_back({m_root.name, m_trail.size() < 2});
    for (std::size_t i = 1; i < m_trail.size(); ++i) list.push_back({m_trail[i].name, i + 1 == m_trail.size()});
    return list;
}

// Worked out again from the current rows at each call, so the banner, title, detail and button
// texts follow the list without a stored copy to keep in step.
std::optional<V5BrowseAdvice> V5StorageCleanupSheet::conseil() const
{
    return V5StorageBrowse::advice(m_rows, here().name, here().bytes);
}

// The first explanation that applies wins: the lock, then what is known of the name, then the date
// of trashing, then the date of modification. A locked node without a stated lock is explained as
// lying in a folder that is not writable.
QString V5StorageCleanupSheet::raison(const V5BrowseNode& node) const
{
    if (node.locked) return StorageMoveRule::line(node.lock.value_or(StorageLock::folderNotWritable));
    if (const std::optional<QString> known = V5StorageBrowse::reason(node.name, node.isDirectory)) return *known;
    const QString word = node.isDirectory ? u"dossier"_s : u"fichier"_s;
    if (node.trashed)
        return word + u" · placé dans la Corbeille "_s + V5Format::elapsed(*node.trashed, m_clock.wallNow());
    if (!node.modified) return word;
    return word + u" · modifié "_s + V5Format::elapsed(*node.modified, m_clock.wallNow());
}

std::optional<V5StorageSafety> V5StorageCleanupSheet::chipOf(const V5BrowseNode& node)
{
    // An unlocked node still to be reviewed gets no chip, as that is the ordinary case; a locked
    // one keeps its chip whatever its safety.
    if (!node.locked && node.safety == V5StorageSafety::review) return std::nullopt;
    return node.safety;
}

QString V5StorageCleanupSheet::resume() const
{
    if (m_picked.empty()) return u"Rien de coché"_s;
    const std::size_t n = m_picked.size();
    const QString s = n >= 2 ? u"s"_s : QString();
    // The plural mark is used twice because noun and participle agree: "1 élément coché", "2
    // éléments cochés".
    return QString::number(n) + u" élément"_s + s + u" coché"_s + s + u" · "_s + sizeText(pickedBytes());
}

QString V5StorageCleanupSheet::boutonCorbeille() const
{
    if (m_picked.empty()) return u"Mettre à la Corbeille"_s;
    return u"Mettre "_s + sizeText(pickedBytes()) + u" à la Corbeille"_s;
}

void V5StorageCleanupSheet::setSort(V5BrowseSort sort)
{
    if (sort == m_sort) return;
    m_sort = sort;
    refresh();
    emit changed();
}

void V5StorageCleanupSheet::ouvrir(const V5BrowseNode& folder)
{
    // The root goes in first so that position 0 of the trail leads back to it.
    if (m_trail.empty()) m_trail.push_back(m_root);
    m_trail.push_back(folder);
    levelMoved();
}

void V5StorageCleanupSheet::suivre(int position)
{
    if (position < 0) return;
    if (m_trail.empty()) m_trail.push_back(m_root);
    if (std::size_t(position) >= m_trail.size()) return;
    // Keeps the level at the given position and drops those below: position 1 in a trail of three
    // leaves two entries. Following the last crumb drops nothing but still asks the engine for the
    // level again.
    m_trail.resize(std::size_t(position) + 1);
    levelMoved();
}

// Ticking a path again replaces the stored node, so its size and identity are the latest given.
// Unticking a path that was not ticked emits nothing. Locks are not checked here; cocher() does
// that for rows.
void V5StorageCleanupSheet::setPicked(const V5BrowseNode& node, bool ticked)
{
    if (ticked)
        m_picked.insert_or_assign(node.path, node);
    else if (!m_picked.erase(node.path))
        return;
    refreshRowsState();
    emit pickedChanged();
}

void V5StorageCleanupSheet::cocherConseil()
{
    const std::optional<V5BrowseAdvice> advice = conseil();
    if (!advice || advice->targets.empty()) return;
    // Targets already ticked stay as they were ticked.
    for (const V5BrowseNode& target : advice->targets) m_picked.try_emplace(target.path, target);
    refreshRowsState();
    emit pickedChanged();
}

void V5StorageCleanupSheet::toutDecocher()
{
    if (m_picked.empty()) return;
    m_picked.clear();
    refreshRowsState();
    emit pickedChanged();
}

// The ticks are left in place after the hand-over; nothing here clears them or assumes that the
// move succeeded.
void V5StorageCleanupSheet::mettreALaCorbeille()
{
    if (m_picked.empty()) return;
    std::vector<StorageItem> items;
    items.reserve(m_picked.size());
    for (const auto& [path, node] : m_picked) {
        StorageItem item;  // a fresh identifier
        // The path is converted to the form that herePath() also uses for the engine's keys.
        item.url = V5StorageExplorerState::fileUrlPath(node.path);
        item.sizeBytes = node.bytes;
        item.isDirectory = node.isDirectory;
        item.isMeasured = true;
        item.identity = node.identity;
        items.push_back(std::move(item));
    }
    // The owner may end the sheet from here on: nothing of it is read afterwards.
    if (m_onTrash) m_onTrash(std::move(items));
}

void V5StorageCleanupSheet::fermer()
{
    if (m_onClose) m_onClose();
}

void V5StorageCleanupSheet::entrerLigne(const QString& path)
{
    if (m_survolee == path) return;
    m_survolee = path;
    refreshRowsState();
}

void V5StorageCleanupSheet::quitterLigne(const QString& path)
{
    // When the pointer crosses to another row, the new row may report its entry before the old one
    // reports its exit. The late exit is then ignored, so it does not clear the new hover.
    if (m_survolee != path) return;
    m_survolee.reset();
    refreshRowsState();
}

void V5StorageCleanupSheet::cocher(int index, bool ticked)
{
    if (index < 0 || std::size_t(index) >= m_rows.size() || m_rows[std::size_t(index)].locked) return;
    setPicked(m_rows[std::size_t(index)], ticked);
}

void V5StorageCleanupSheet::ouvrirLigne(int index)
{
    if (index < 0 || std::size_t(index) >= m_rows.size()) return;
    // A copy, because opening the folder rebuilds m_rows and would leave a reference dangling.
    const V5BrowseNode node = m_rows[std::size_t(index)];
    if (node.isDirectory && !node.bundle) ouvrir(node);
}

QVariantList V5StorageCleanupSheet::crumbsForView() const
{
    QVariantList list;
    for (const Crumb& crumb : crumbs()) list << QVariantMap{{u"texte"_s, crumb.texte}, {u"dernier"_s, crumb.dernier}};
    return list;
}

QString V5StorageCleanupSheet::corpsName() const
{
    switch (corps()) {
    case Corps::echec: return u"echec"_s;
    case Corps::attente: return u"attente"_s;
    case Corps::liste: return u"liste"_s;
    case Corps::vide: return u"vide"_s;
    }
    return {};
}

QString V5StorageCleanupSheet::echecMessage() const
{
    if (!m_engine) return {};
    const auto found = m_engine->browseFailed().find(herePath());
    return found == m_engine->browseFailed().end() ? QString() : found->second;
}

QString V5StorageCleanupSheet::attenteTitre() const { return u"On regarde ce qu’il y a dans "_s + here().name; }

bool V5StorageCleanupSheet::conseilBandeau() const
{
    const std::optional<V5BrowseAdvice> advice = conseil();
    // Advice that only explains has no targets, so it gets no banner.
    return advice && !advice->targets.empty();
}

QString V5StorageCleanupSheet::conseilTitre() const
{
    const std::optional<V5BrowseAdvice> advice = conseil();
    return advice ? advice->title : QString();
}

QString V5StorageCleanupSheet::conseilDetail() const
{
    const std::optional<V5BrowseAdvice> advice = conseil();
    return advice ? advice->detail : QString();
}

QString V5StorageCleanupSheet::conseilBouton() const
{
    const std::optional<V5BrowseAdvice> advice = conseil();
    return advice ? u"Cocher ces "_s + QString::number(advice->targets.size()) : QString();
}

int V5StorageCleanupSheet::triIndex() const
{
    // The index is the position in kAllV5BrowseSorts, in both directions, so the labels must
    // follow that same order.
    for (std::size_t i = 0; i < kAllV5BrowseSorts.size(); ++i)
        if (kAllV5BrowseSorts[i] == m_sort) return int(i);
    return 0;
}

void V5StorageCleanupSheet::setTriIndex(int index)
{
    if (index < 0 || std::size_t(index) >= kAllV5BrowseSorts.size()) return;
    setSort(kAllV5BrowseSorts[std::size_t(index)]);
}

QStringList V5StorageCleanupSheet::triLibelles() { return V5ExplorerLevel::triLibelles(); }

// The engine is asked first. If it signals during the call, refresh() has already run, and the
// second one stops at the unchanged key.
void V5StorageCleanupSheet::levelMoved()
{
    // The listing is the engine's; it does nothing for a level it holds or is reading.
    if (m_engine) m_engine->browse(herePath());
    refresh();
    emit changed();
}

void V5StorageCleanupSheet::refresh()
{
    if (!m_shown) return;
    const QString key = levelKey();
    if (key == m_rowsKey) return;
    m_rowsKey = key;
    // The rows may only be replaced between these two calls, so that attached views drop their old
    // indexes.
    beginResetModel();
    m_rows = nodes();
    endResetModel();
}

// Ticks and hover do not enter the level key, so they are announced as changed roles instead of a
// reset, which spares the views a rebuild. The whole range is announced because ticking the advice
// can touch several rows. With no rows there is no valid last index.
void V5StorageCleanupSheet::refreshRowsState()
{
    if (m_rows.empty()) return;
    emit dataChanged(index(0), index(int(m_rows.size()) - 1), {IsTickedRole, IsHoveredRole});
}

int V5StorageCleanupSheet::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant V5StorageCleanupSheet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size()) return {};
    const V5BrowseNode& n = m_rows[std::size_t(index.row())];
    switch (role) {
    case NameRole: return n.name;
    case PathRole: return n.path;
    case RaisonRole: return raison(n);
    case SafetyRole: {
        const std::optional<V5StorageSafety> chip = chipOf(n);
        return chip ? toString(*chip) : QString();
    }
    case IsLockedRole: return n.locked;
    case LockRole: return n.lock ? toString(*n.lock) : QString();
    case SizeRole: return sizeText(n.bytes);
    // A package is a directory on disk but is treated as one item, so it cannot be entered;
    // ouvrirLigne() applies the same condition.
    case IsOpenableRole: return n.isDirectory && !n.bundle;
    case IsTickedRole: return m_picked.contains(n.path);
    // With no row hovered the optional is empty and equals no path.
    case IsHoveredRole: return m_survolee == n.path;
    default: return {};
    }
}

QHash<int, QByteArray> V5StorageCleanupSheet::roleNames() const
{
    return {{NameRole, "name"},
            {PathRole, "path"},
            {RaisonRole, "raison"},
            {SafetyRole, "safety"},
            {IsLockedRole, "isLocked"},
            {SizeRole, "sizeText"},
            {IsOpenableRole, "isOpenable"},
            {IsTickedRole, "isTicked"},
            {IsHoveredRole, "isHovered"},
            {LockRole, "lockName"}};
}
