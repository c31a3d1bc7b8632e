#pragma once
// The shelf's entries, or one row of them, as a list model for the views' repeaters. A new shelf inserts, removes,
// moves and changes rows, never resets them, so an entry that stays keeps its item (its picture, its menu, a drag
// under way) from one placement to the next, and a placement that changes nothing makes no item at all.

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class V5EntreesDeLEtagere : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // [{chemin, poseLe}], newest first, as the views are given them; an entry is known by its path.
    Q_PROPERTY(QVariantList fichiers READ fichiers WRITE setFichiers NOTIFY fichiersChanged)
    // The grid's row shown (V5EtagereVue::rangees), or every entry when negative.
    Q_PROPERTY(int rangee READ rangee WRITE setRangee NOTIFY rangeeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { FichierRole = Qt::UserRole + 1, CheminRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList fichiers() const { return m_fichiers; }
    void setFichiers(const QVariantList& fichiers);
    int rangee() const { return m_rangee; }
    void setRangee(int rangee);
    int count() const { return int(m_lignes.size()); }

signals:
    void fichiersChanged();
    void rangeeChanged();
    void countChanged();

private:
    struct Ligne {
        QString chemin;
        QVariantMap fichier;
    };
    QList<Ligne> voulues() const;
    void suivre();

    QVariantList m_fichiers;
    int m_rangee = -1;
    QList<Ligne> m_lignes;
};
