/*
 * Presents the explorer's level as a Qt list model, from its own copy of the families or rows, so
 * that the count announced to the view and the data handed out stay in step. Signals that can
 * change which rows are listed go through reset; ticks, selection, hover and width go through
 * refreshState. reset compares before replacing anything and falls back to refreshState when the
 * list is the same. Values that depend on the whole level, such as its bytes and name, are read
 * from the state at each data call.
 */
#include "V5StorageExplorerList.h"

#include "V5StorageExplorerRows.h"

#include <cmath>
#include <limits>

namespace R = V5ExplorerRows;

V5StorageExplorerList::V5StorageExplorerList(QObject* parent) : QAbstractListModel(parent) {}

// The old state is disconnected first, or its signals would go on driving this list. Passing null
// is allowed and leaves an empty list.
void V5StorageExplorerList::setState(V5StorageExplorerState* state)
{
    if (m_state) disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (state) {
        // Looping over a braced list works because these signals share one pointer type; a signal
        // with another signature needs its own connect.
        for (auto signal : {&V5StorageExplorerState::rowsChanged, &V5StorageExplorerState::positionChanged,
                            &V5StorageExplorerState::engineChanged})
            connect(state, signal, this, &V5StorageExplorerList::reset);
        for (auto signal : {&V5StorageExplorerState::cochesChanged, &V5StorageExplorerState::selectionChanged,
                            &V5StorageExplorerState::survoleeChanged, &V5StorageExplorerState::largeurListeChanged})
            connect(state, signal, this, &V5StorageExplorerList::refreshState);
    }
    reset();
}

// Without a state the list counts as being at the disk with no families. Only the side in use is
// filled and the other is emptied, matching what rowCount, node and family choose by m_atDisk.
void V5StorageExplorerList::reset()
{
    const bool atDisk = !m_state || m_state->atDisk();
    std::vector<V5FamilyEntry> families = m_state && atDisk ? m_state->families() : std::vector<V5FamilyEntry>{};
    // The engine changes often while it measures: an unchanged list is left alone.
    if (atDisk == m_atDisk && families == m_families && (atDisk || (m_state && m_state->rows() == m_nodes))) {
        refreshState();
        return;
    }
    // Qt requires the rows to change between these two calls, so that views drop the indexes they
    // hold.
    beginResetModel();
    m_atDisk = atDisk;
    m_families = std::move(families);
    m_nodes = m_state && !atDisk ? m_state->rows() : std::vector<V5BrowseNode>{};
    endResetModel();
}

void V5StorageExplorerList::refreshState()
{
    // An empty list has no last index to name in dataChanged.
    const int count = rowCount();
    if (count > 0)
        // Only the state: a subtitle reads the file's type, which a hover must not read again.
        emit dataChanged(index(0), index(count - 1), {IsTickedRole, IsSelectedRole, IsHoveredRole});
}

int V5StorageExplorerList::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    if (parent.isValid()) return 0;
    return int(m_atDisk ? m_families.size() : m_nodes.size());
}

// Null at the disk level or out of range. The pointer leads into m_nodes and lasts only until the
// next reset replaces them.
const V5BrowseNode* V5StorageExplorerList::node(int i) const
{
    return !m_atDisk && i >= 0 && std::size_t(i) < m_nodes.size() ? &m_nodes[std::size_t(i)] : nullptr;
}

// The counterpart of node, with the same lifetime: it answers only at the disk level.
const V5FamilyEntry* V5StorageExplorerList::family(int i) const
{
    return m_atDisk && i >= 0 && std::size_t(i) < m_families.size() ? &m_families[std::size_t(i)] : nullptr;
}

QVariant V5StorageExplorerList::data(const QModelIndex& index, int role) const
{
    // The copied rows can outlive the state: the QPointer turns null when the state is destroyed,
    // and every role then answers an empty variant.
    if (!m_state || !index.isValid()) return {};
    const std::int64_t levelBytes = m_state->levelBytes();
    const V5Tone tone = m_state->inputs().tone;
    if (const V5FamilyEntry* f = family(index.row())) {
        // Runs only for the subtitle and the path, as it copies the vector. A family with no parts
        // yet gives an empty one, which becomes "on regarde…" and an empty path.
        const auto parts = [&]() -> std::vector<StorageFamilyPart> {
            const auto found = m_state->familyParts().find(f->key);
            return found == m_state->familyParts().end() ? std::vector<StorageFamilyPart>{} : found->second;
        };
        switch (role) {
        case KeyRole: return QString::fromStdString(f->key);
        case IsFamilyRole: return true;
        case NameRole: return f->name;
        case SubtitleRole: return R::familyCount(parts().size());
        case PathRole: return R::thumbnailFolder(parts()).value_or(QString());
        case GaugeRole: return R::familyFraction(f->bytes, levelBytes);
        case GaugeLightRole: return V5Color::dyn(tone.light, tone.dark).resolved(false);
        case GaugeDarkRole: return V5Color::dyn(tone.light, tone.dark).resolved(true);
        case GaugeValueRole:
        case SizeRole: return R::sizeText(f->bytes);
        case IsMeasuredRole: return true;
        case IsOpenableRole: return true;
        case IsHoveredRole: return m_state->survolee() == QString::fromStdString(f->key);
        case SwatchOpacityRole: return R::swatchOpacity(index.row());
        // A family is opened, never ticked or selected: ticks and the selection hold entries.
        case IsLockedRole:
        case IsTickedRole:
        case IsSelectedRole: return false;
        case LockRole: return QString();
        default: return QString();
        }
    }
    const V5BrowseNode* n = node(index.row());
    if (!n) return {};
    switch (role) {
    case KeyRole:
    case PathRole: return n->path;
    case IsFamilyRole: return false;
    case NameRole: return n->name;
    case SubtitleRole: return R::sousTitre(*n, m_state->now());
    case SafetyRole: return toString(n->safety);
    // NaN keeps the role a number while staying distinct from 0, which is a measured entry's empty
    // gauge.
    case GaugeRole: return R::gaugeFraction(*n, levelBytes).value_or(std::numeric_limits<double>::quiet_NaN());
    case GaugeLightRole:
        // Until an entry is weighed its gauge takes the page's tone, whatever its grade or lock.
        return (n->measured ? R::safetyColour(*n, tone) : V5Color::dyn(tone.light, tone.dark)).resolved(false);
    case GaugeDarkRole:
        return (n->measured ? R::safetyColour(*n, tone) : V5Color::dyn(tone.light, tone.dark)).resolved(true);
    case GaugeValueRole: return n->measured ? R::part(*n, levelBytes, m_state->levelName()) : R::unmeasuredValue();
    case SizeRole: return R::sizeText(*n);
    case IsMeasuredRole: return n->measured;
    case IsLockedRole: return n->locked;
    case LockRole: return n->lock ? toString(*n->lock) : QString();
    case IsOpenableRole: return n->isDirectory && !n->bundle;
    case IsTickedRole: return m_state->estCoche(*n);
    case IsSelectedRole: return m_state->estSelectionne(*n);
    // Hover is matched on the string KeyRole hands out, here the path and for a family its key, so
    // entrerLigne must receive that same key.
    case IsHoveredRole: return m_state->survolee() == n->path;
    case SwatchOpacityRole: return 1.0;
    default: return {};
    }
}

// A role added to the enum needs its name here before a QML delegate can bind to it.
QHash<int, QByteArray> V5StorageExplorerList::roleNames() const
{
    return {{KeyRole, "key"},
            {IsFamilyRole, "isFamily"},
            {NameRole, "name"},
            {SubtitleRole, "subtitle"},
            {PathRole, "path"},
            {SafetyRole, "safety"},
            {GaugeRole, "gauge"},
            {GaugeLightRole, "gaugeLight"},
            {GaugeDarkRole, "gaugeDark"},
            {GaugeValueRole, "gaugeValue"},
            {SizeRole, "sizeText"},
            {IsMeasuredRole, "isMeasured"},
            {IsLockedRole, "isLocked"},
            {IsOpenableRole, "isOpenable"},
            {IsTickedRole, "isTicked"},
            {IsSelectedRole, "isSelected"},
            {IsHoveredRole, "isHovered"},
            {SwatchOpacityRole, "swatchOpacity"},
            {LockRole, "lockName"}};
}
