#pragma once
// A list model whose rows are keyed by identity: a new list removes the rows whose key left, then moves each row of
// the new list to its place or inserts it there, every step announced to the views. A view thereby keeps the
// delegate (and its state: a grown-in bar, a glide, a hover) of every row that stays and makes one only for a new
// row. Keys must be unique in the new list. Main thread, as the model.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // The new list with each key's first row only, laid in as above; only the rows that stayed and whose figures
    // changed are announced (with `roles`). False when the list is the one shown.
    template <typename Row, typename KeyOf>
    bool applyKeyedChanges(QList<Row>& rows, const QList<Row>& wanted, KeyOf keyOf, const QList<int>& roles = {})
    {
        QList<Row> target;
        QSet<decltype(keyOf(wanted.front()))> seen;
        for (const Row& row : wanted) {
            if (seen.contains(keyOf(row))) continue;
            seen.insert(keyOf(row));
            target.append(row);
        }
        if (target == rows) return false;
        QHash<decltype(keyOf(wanted.front())), Row> before;
        for (const Row& row : rows) before.insert(keyOf(row), row);
        applyKeyed(rows, target, keyOf);
        for (qsizetype at = 0; at < rows.size(); ++at) {
            const auto old = before.constFind(keyOf(rows[at]));
            if (old != before.constEnd() && !(*old == rows[at]))
                emit dataChanged(index(int(at)), index(int(at)), roles);
        }
        return true;
    }

private:
    // Only through applyKeyedChanges, so that no subclass announces rows that did not change.
    template <typename Row, typename KeyOf> void applyKeyed(QList<Row>& rows, const QList<Row>& target, KeyOf keyOf)
    {
        QSet<decltype(keyOf(target.front()))> kept;
        for (const Row& row : target) kept.insert(keyOf(row));
        for (qsizetype at = rows.size() - 1; at >= 0; --at) {
            if (kept.contains(keyOf(rows[at]))) continue;
            beginRemoveRows({}, int(at), int(at));
            rows.removeAt(at);
            endRemoveRows();
        }
        for (qsizetype i = 0; i < target.size(); ++i) {
            const auto key = keyOf(target[i]);
            qsizetype from = i;
            while (from < rows.size() && keyOf(rows[from]) != key) ++from;
            if (from == rows.size()) {
                beginInsertRows({}, int(i), int(i));
                rows.insert(i, target[i]);
                endInsertRows();
                continue;
            }
            if (from != i) {
                beginMoveRows({}, int(from), int(from), {}, int(i));
                rows.move(from, i);
                endMoveRows();
            }
            rows[i] = target[i];
        }
    }
};
