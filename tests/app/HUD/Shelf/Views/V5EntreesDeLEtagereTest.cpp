// The shelf's list model between two placements: each change of the shelf arrives as the few inserts, removals,
// moves and changes it is made of (a row whose entry went is given one that arrives), never as a reset, and each
// row of the grid follows its own slice.

#include "V5EntreesDeLEtagere.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Entries named by letters, each dated by its position unless given.
QVariantList listeEntrees(const QString& noms, const QList<double>& dates = {})
{
    QVariantList l;
    for (qsizetype i = 0; i < noms.size(); ++i)
        l << QVariantMap{{u"chemin"_s, u"/f/"_s + noms.at(i)}, {u"poseLe"_s, i < dates.size() ? dates.at(i) : 0.0}};
    return l;
}

QString lettres(const V5EntreesDeLEtagere& modele)
{
    QString s;
    for (int i = 0; i < modele.rowCount(); ++i)
        s += modele.data(modele.index(i), V5EntreesDeLEtagere::CheminRole).toString().mid(3);
    return s;
}

struct Signaux {
    explicit Signaux(V5EntreesDeLEtagere& m)
        : inseres(&m, &QAbstractItemModel::rowsInserted), retires(&m, &QAbstractItemModel::rowsRemoved),
          deplaces(&m, &QAbstractItemModel::rowsMoved), changes(&m, &QAbstractItemModel::dataChanged),
          remises(&m, &QAbstractItemModel::modelReset)
    {}
    QSignalSpy inseres, retires, deplaces, changes, remises;
};

}  // namespace

TEST(V5EntreesDeLEtagere, EachPlacementIsMadeOfItsFewChanges)
{
    const struct {
        const char* nom;
        QVariantList avant, apres;
        int rangee;
        const char* lignes;
        int inseres, retires, deplaces, changes;
    } cas[] = {
        {"the same shelf again", listeEntrees(u"abc"_s), listeEntrees(u"abc"_s), -1, "abc", 0, 0, 0, 0},
        {"a file put on top", listeEntrees(u"abc"_s), listeEntrees(u"nabc"_s), -1, "nabc", 1, 0, 0, 0},
        {"a file taken off", listeEntrees(u"abcd"_s), listeEntrees(u"abd"_s), -1, "abd", 0, 1, 0, 0},
        {"a file put again moves up with its date", listeEntrees(u"abcd"_s, {0, 1, 2, 3}),
         listeEntrees(u"cabd"_s, {9, 0, 1, 3}), -1, "cabd", 0, 0, 1, 1},
        {"a new date alone", listeEntrees(u"ab"_s), listeEntrees(u"ab"_s, {0, 7}), -1, "ab", 0, 0, 0, 1},
        {"emptied", listeEntrees(u"abc"_s), {}, -1, "", 0, 3, 0, 0},
        // A full shelf gets one more: the first row's fifth slides to the second, whose last falls off.
        // Rows whose entries went are given the entries that arrive, then moved into place.
        {"every entry another", listeEntrees(u"abc"_s), listeEntrees(u"xyz"_s), -1, "xyz", 0, 0, 0, 3},
        {"one in, one out", listeEntrees(u"abcd"_s), listeEntrees(u"nabc"_s), -1, "nabc", 0, 0, 1, 1},
        {"first row of a full shelf", listeEntrees(u"abcdefghij"_s), listeEntrees(u"nabcdefghi"_s), 0, "nabcd", 0, 0, 1,
         1},
        {"second row of a full shelf", listeEntrees(u"abcdefghij"_s), listeEntrees(u"nabcdefghi"_s), 1, "efghi", 0, 0,
         1, 1},
        {"two out, one in", listeEntrees(u"abcd"_s), listeEntrees(u"anc"_s), -1, "anc", 0, 1, 0, 1},
        {"second row of a short shelf", listeEntrees(u"abcdefg"_s), listeEntrees(u"abc"_s), 1, "", 0, 2, 0, 0},
        {"a row past the grid", listeEntrees(u"abcdefghij"_s), listeEntrees(u"abcdefghij"_s), 2, "", 0, 0, 0, 0},
        // Paths are the same under canonical equivalence: the text changes, the entry stays.
        {"the same path decomposed",
         {QVariantMap{{u"chemin"_s, u"/f/\u00e9"_s}, {u"poseLe"_s, 0.0}}},
         {QVariantMap{{u"chemin"_s, u"/f/e\u0301"_s}, {u"poseLe"_s, 0.0}}},
         -1,
         "e\u0301",
         0,
         0,
         0,
         1},
        {"a path given twice then once", listeEntrees(u"aab"_s), listeEntrees(u"ab"_s), -1, "ab", 0, 1, 1, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        V5EntreesDeLEtagere modele;
        QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
        modele.setRangee(c.rangee);
        modele.setFichiers(c.avant);
        Signaux s(modele);
        QSignalSpy nombre(&modele, &V5EntreesDeLEtagere::countChanged);
        const int avant = modele.count();
        modele.setFichiers(c.apres);
        EXPECT_EQ(lettres(modele), QString::fromUtf8(c.lignes));
        EXPECT_EQ(s.inseres.count(), c.inseres);
        EXPECT_EQ(s.retires.count(), c.retires);
        EXPECT_EQ(s.deplaces.count(), c.deplaces);
        EXPECT_EQ(s.changes.count(), c.changes);
        EXPECT_EQ(s.remises.count(), 0);
        EXPECT_EQ(nombre.count(), modele.count() != avant ? 1 : 0);
        // Every row holds the entry as it was given last.
        for (int i = 0; i < modele.rowCount(); ++i) {
            const QVariantMap fichier = modele.data(modele.index(i), V5EntreesDeLEtagere::FichierRole).toMap();
            EXPECT_TRUE(c.apres.contains(fichier)) << i;
        }
    }
}

TEST(V5EntreesDeLEtagere, ChangingTheRowShowsItsSlice)
{
    V5EntreesDeLEtagere modele;
    QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modele.setFichiers(listeEntrees(u"abcdefg"_s));
    EXPECT_EQ(lettres(modele), u"abcdefg"_s);
    modele.setRangee(0);
    EXPECT_EQ(lettres(modele), u"abcde"_s);
    modele.setRangee(1);
    EXPECT_EQ(lettres(modele), u"fg"_s);
}
