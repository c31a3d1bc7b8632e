#pragma once
// A list model whose rows are keyed by identity: a new list removes the rows whose key left, then moves each row of
// the new list to its place or inserts it there, every step announced to the views. A view thereby keeps the
// delegate (and its state: a grown-in bar, a glide, a hover) of every row that stays and makes one only for a new
// row. Keys must be unique in the new list. Main thread, as the model.

#include <QAbstractListModel>
#include <QList>
#include <QSet>

class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

protected:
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
