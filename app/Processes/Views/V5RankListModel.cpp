/*
 * Keeps a list of ranked programs as the rows of a Qt list model. setRanks takes the page's
 * variant maps, parses each through rankFrom, then edits the current rows step by step until they
 * match, so a row whose id persists is moved or refreshed, not recreated. data answers a view's
 * roles from the parsed ranks, except for the whole map, which it finds again by id in the last
 * list received. The id is thus the key that ties rows, source maps and change signals together.
 */
#include "V5RankListModel.h"

#include "V5RankStage.h"

#include <QVariantMap>

// Missing keys read as empty text, zero or false. Fields not read here, such as safeAction and
// instance, keep their defaults; RankRole still hands out the full map.
V5ProcessRank V5RankListModel::rankFrom(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    V5ProcessRank rank;
    rank.id = map.value(QStringLiteral("id")).toString();
    rank.name = map.value(QStringLiteral("name")).toString();
    rank.cpuShare = map.value(QStringLiteral("cpuShare")).toDouble();
    rank.memoryShare = map.value(QStringLiteral("memoryShare")).toDouble();
    rank.cpuPercent = map.value(QStringLiteral("cpuPercent")).toDouble();
    rank.ramBytes = map.value(QStringLiteral("ramBytes")).toULongLong();
    rank.cost = map.value(QStringLiteral("cost")).toString();
    // Set only for a present, non-null value, since a present reason replaces the cost, even when
    // it is empty text.
    const QVariant reason = map.value(QStringLiteral("reason"));
    if (reason.isValid() && !reason.isNull()) rank.reason = reason.toString();
    rank.isSystem = map.value(QStringLiteral("isSystem")).toBool();
    rank.isDormant = map.value(QStringLiteral("isDormant")).toBool();
    const QVariant cells = map.value(QStringLiteral("cells"));
    // A supplied count wins, even 0, because it may be held from the previous reading. Without
    // one, the share alone decides: 0.30 on twelve cells gives 3.6, so 4 lit.
    rank.cells =
        cells.isValid() ? cells.toInt() : V5ProcessPresentation::massCells(rank.largerShare(), V5RankPlate::kCellCount);
    // Left unset when absent, so that leads() falls back on the share's own threshold.
    const QVariant leading = map.value(QStringLiteral("leading"));
    if (leading.isValid() && !leading.isNull()) rank.leading = leading.toBool();
    return rank;
}

namespace {
QColor rgb(std::uint32_t value) { return QColor::fromRgb(value & 0xFFFFFFu); }
}  // namespace

int V5RankListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_ranks.size());
}

QVariant V5RankListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const V5ProcessRank& rank = m_ranks[static_cast<std::size_t>(index.row())];
    switch (role) {
    case RankIdRole: return rank.id;
    case NameRole: return rank.name;
    case LineRole: return V5RankPlate::line(rank);
    case FigureRole: return V5RankPlate::dominantValue(rank);
    case ResourceWordRole: return V5RankPlate::resourceWord(V5RankPlate::dominantResource(rank));
    case ActivityWordRole: return V5RankPlate::activityWord(rank);
    case ShareRole: return V5RankPlate::largerShare(rank);
    case AccentLightRole: return rgb(V5RankPlate::accent(rank).light);
    case AccentDarkRole: return rgb(V5RankPlate::accent(rank).dark);
    case InkLightRole: return V5RankPlate::activityInk(rank).resolved(false);
    case InkDarkRole: return V5RankPlate::activityInk(rank).resolved(true);
    case CellsLabelRole: return V5MassCells::accessibilityLabel(V5RankPlate::dominantResource(rank));
    case AccessibleValueRole: return V5RankPlate::accessibilityValue(rank);
    case RankRole:
        // The first map with the id is taken, the same one setRanks kept among duplicates.
        for (const QVariant& value : m_source)
            if (value.toMap().value(QStringLiteral("id")).toString() == rank.id) return value.toMap();
        return {};
    default: return {};
    }
}

QHash<int, QByteArray> V5RankListModel::roleNames() const
{
    return {{RankIdRole, "rankId"},
            {NameRole, "name"},
            {LineRole, "line"},
            {FigureRole, "figure"},
            {ResourceWordRole, "resourceWord"},
            {ActivityWordRole, "activityWord"},
            {ShareRole, "share"},
            {AccentLightRole, "accentLight"},
            {AccentDarkRole, "accentDark"},
            {InkLightRole, "inkLight"},
            {InkDarkRole, "inkDark"},
            {CellsLabelRole, "cellsLabel"},
            {AccessibleValueRole, "accessibleValue"},
            {RankRole, "rank"}};
}

QStringList V5RankListModel::ids() const
{
    QStringList result;
    for (const V5ProcessRank& rank : m_ranks) result.append(rank.id);
    return result;
}

void V5RankListModel::setRanks(const QVariantList& ranks)
{
    std::vector<V5ProcessRank> target;
    QStringList targetIds;
    for (const QVariant& value : ranks) {
        V5ProcessRank rank = rankFrom(value);
        if (targetIds.contains(rank.id)) continue;  // one plate per identity
        targetIds.append(rank.id);
        target.push_back(std::move(rank));
    }
    // Taken before any edit, to tell at the end whether the sequence of ids changed.
    const QStringList before = ids();
    m_source = ranks;

    // Runs from the last row up, so an erase never shifts a row still to be checked.
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (targetIds.contains(m_ranks[static_cast<std::size_t>(row)].id)) continue;
        beginRemoveRows({}, row, row);
        m_ranks.erase(m_ranks.begin() + row);
        endRemoveRows();
    }
    // After step i, rows 0 to i match the target. With rows A, C and target C, A, D: C moves to 0,
    // A is already in place, D is inserted at 2.
    for (int i = 0; i < static_cast<int>(target.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at < m_ranks.size() && m_ranks[at].id == target[at].id) {
            m_ranks[at] = target[at];
            continue;
        }
        int from = -1;
        for (int j = i + 1; j < rowCount(); ++j) {
            if (m_ranks[static_cast<std::size_t>(j)].id == target[at].id) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            // from is greater than i, so this is an upward move and Qt's destination is simply i.
            beginMoveRows({}, from, from, {}, i);
            V5ProcessRank moved = m_ranks[static_cast<std::size_t>(from)];
            m_ranks.erase(m_ranks.begin() + from);
            m_ranks.insert(m_ranks.begin() + i, std::move(moved));
            endMoveRows();
            m_ranks[at] = target[at];
        } else {
            beginInsertRows({}, i, i);
            m_ranks.insert(m_ranks.begin() + i, target[at]);
            endInsertRows();
        }
    }
    // Values are not compared, so every row is announced as changed, including those refreshed in
    // place or after a move.
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
    // Insertions and removals count as well as moves; new figures under the same ids do not.
    if (ids() != before) {
        ++m_orderChanges;
        emit orderChangesChanged();
    }
    emit ranksChanged();
}

QColor V5RankListModel::borderColor(int row, bool isSelected, bool isHovering, bool isDark) const
{
    // An out-of-range row yields an invalid QColor.
    if (row < 0 || row >= rowCount()) return {};
    return V5RankPlate::borderColor(m_ranks[static_cast<std::size_t>(row)], isSelected, isHovering).resolved(isDark);
}

QColor V5RankListModel::rowBackground(bool isSelected, bool isHovering, bool isDark) const
{
    return V5RegisterRow::rowBackground(isSelected, isHovering).resolved(isDark);
}

QString V5RankListModel::plateLabel(int position, const QString& name) const
{
    return V5RankPlate::accessibilityLabel(position, name);
}

QString V5RankListModel::positionText(int position) const { return V5RankPlate::positionText(position); }

int V5RankListModel::massCells(double share, int count) const { return V5ProcessPresentation::massCells(share, count); }

QString V5RankListModel::cellsValue(int lit, int count) const { return V5MassCells::accessibilityValue(lit, count); }

#include "moc_V5RankListModel.cpp"
