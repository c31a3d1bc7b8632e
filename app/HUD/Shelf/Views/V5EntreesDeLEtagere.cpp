/*
 * Turns the shelf's maps into model rows and edits the rows in place when the list or the row
 * number changes. Both setters store their value, then call suivre, which gets the target rows
 * from voulues and announces each difference with its own begin/end pair or dataChanged. The
 * property's signal comes last, when the rows are already up to date.
 */
#include "V5EntreesDeLEtagere.h"

#include "HUD/Shelf/Views/V5EtagereVue.h"

#include <algorithm>

using namespace Qt::StringLiterals;

int V5EntreesDeLEtagere::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant V5EntreesDeLEtagere::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    const Ligne& ligne = m_lignes.at(index.row());
    switch (role) {
    case FichierRole: return ligne.fichier;
    case CheminRole: return ligne.chemin;
    }
    return {};
}

QHash<int, QByteArray> V5EntreesDeLEtagere::roleNames() const
{
    return {{FichierRole, "fichier"}, {CheminRole, "chemin"}};
}

void V5EntreesDeLEtagere::setFichiers(const QVariantList& fichiers)
{
    m_fichiers = fichiers;
    suivre();
    emit fichiersChanged();
}

void V5EntreesDeLEtagere::setRangee(int rangee)
{
    if (rangee == m_rangee) return;
    m_rangee = rangee;
    suivre();
    emit rangeeChanged();
}

QList<V5EntreesDeLEtagere::Ligne> V5EntreesDeLEtagere::voulues() const
{
    QList<Ligne> toutes;
    QList<V5FichierPose> poses;
    for (const QVariant& valeur : m_fichiers) {
        const QVariantMap fichier = valeur.toMap();
        toutes.append({fichier.value(u"chemin"_s).toString(), fichier});
        // The date is left at its default: rangees cuts by position only.
        poses.append({toutes.constLast().chemin, {}});
    }
    if (m_rangee < 0) return toutes;
    // The rows cut the shelf in order: this one starts where the ones above it end.
    const QList<QList<V5FichierPose>> rangees = V5EtagereVue::rangees(poses);
    // A row past the last one is empty, such as row 1 when the shelf holds four entries.
    if (m_rangee >= rangees.size()) return {};
    qsizetype debut = 0;
    // With 8 entries, row 1 starts at 5 and takes 3.
    for (int r = 0; r < m_rangee; ++r) debut += rangees.at(r).size();
    return toutes.mid(debut, rangees.at(m_rangee).size());
}

void V5EntreesDeLEtagere::suivre()
{
    const QList<Ligne> cibles = voulues();
    const int avant = count();
    const auto meme = [](const Ligne& l, const QString& chemin) { return V5FichierPose::memeChemin(l.chemin, chemin); };

    const auto dans = [&](const QList<Ligne>& lignes, const QString& chemin) {
        return std::any_of(lignes.cbegin(), lignes.cend(), [&](const Ligne& l) { return meme(l, chemin); });
    };
    // A row whose entry went takes the next entry that arrives: its item is given other values instead of being
    // made again. Only the rows left over go, only the entries left over are inserted.
    QList<Ligne> arrivees;
    // Going from [a, b, c] to [d, a, b], d arrives and c has gone: c's row takes d's values,
    // giving [a, b, d], and the loop over the targets then moves d to the top.
    for (const Ligne& cible : cibles)
        if (!dans(m_lignes, cible.chemin)) arrivees.append(cible);
    QList<int> parties;
    qsizetype prochaine = 0;
    for (int row = 0; row < count(); ++row) {
        if (dans(cibles, m_lignes.at(row).chemin)) continue;
        if (prochaine == arrivees.size()) {
            // Prepending puts the highest row first, so a removal does not shift the rows still to
            // be removed.
            parties.prepend(row);
            continue;
        }
        m_lignes[row] = arrivees.at(prochaine++);
        emit dataChanged(index(row), index(row));
    }
    for (const int row : std::as_const(parties)) {
        beginRemoveRows({}, row, row);
        m_lignes.removeAt(row);
        endRemoveRows();
    }
    // Before each pass, the rows above i already match their targets, so the search for a
    // misplaced row starts at i + 1.
    for (int i = 0; i < int(cibles.size()); ++i) {
        const Ligne& cible = cibles.at(i);
        if (i >= count() || !meme(m_lignes.at(i), cible.chemin)) {
            int de = -1;
            for (int j = i + 1; j < count() && de < 0; ++j)
                if (meme(m_lignes.at(j), cible.chemin)) de = j;
            if (de < 0) {
                beginInsertRows({}, i, i);
                m_lignes.insert(i, cible);
                endInsertRows();
                continue;
            }
            // The row always moves up (de > i), so i is its final place both for beginMoveRows and
            // for the list's move.
            beginMoveRows({}, de, de, {}, i);
            m_lignes.move(de, i);
            endMoveRows();
        }
        // The row is the right one, but its date or the spelling of its path may differ. An
        // inserted row skips this test, as it already holds the target's values.
        if (m_lignes.at(i).chemin != cible.chemin || m_lignes.at(i).fichier != cible.fichier) {
            m_lignes[i] = cible;
            emit dataChanged(index(i), index(i));
        }
    }
    // Only a path given twice leaves rows past the last one wished.
    if (count() > int(cibles.size())) {
        beginRemoveRows({}, int(cibles.size()), count() - 1);
        m_lignes.resize(cibles.size());
        endRemoveRows();
    }
    // Compared with the count at the start, so views hear of one change at most, after the last
    // row operation.
    if (count() != avant) emit countChanged();
}
