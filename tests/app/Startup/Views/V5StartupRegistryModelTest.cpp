// The registry's keyed rows: a new list reaches the same order by removing, inserting and moving rows, never by a
// reset, a row id listed twice keeps one row, and only the rows whose shown values changed are announced.

#include "Startup/Views/V5StartupRegistryModel.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The id is also used as the name, and it sits two levels down, since the registry value wraps a
// row that itself wraps the startup row.
V5StartupRegistryRowValue row(const QString& id, const QString& editor = u"Exemple"_s)
{
    V5StartupRegistryRowValue value;
    value.row.row.id = id;
    value.row.row.name = id;
    value.editor = editor;
    return value;
}

QList<V5StartupRegistryRowValue> rows(const QStringList& ids)
{
    QList<V5StartupRegistryRowValue> out;
    for (const QString& id : ids) out.append(row(id));
    return out;
}

// The ids are read back through data() with EntryRole, as a view would read them, so the check
// covers what the model exposes and not its inner list.
QStringList listed(const V5StartupRegistryModel& model)
{
    QStringList ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids << model.data(model.index(i), V5StartupRegistryModel::EntryRole)
                   .value<V5StartupRegistryRowValue>()
                   .row.id();
    return ids;
}

struct Case {
    const char* name;
    QStringList before;
    QStringList after;
    QStringList shown;  // the ids listed afterwards
    // These count signals, not rows: removing two rows one by one gives 2, and a signal covering a
    // range would give 1.
    int removed, inserted, moved;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
// In "mixed", a and c are removed, leaving b, d; then d moves to the front and e is inserted
// between them: 2 removals, 1 insertion, 1 move. In "reordered", moving c to the front is enough,
// since a and b then fall into place. An id listed twice keeps its first position.
const Case kRegistryCases[] = {
    {"first_list", {}, {u"a"_s, u"b"_s}, {u"a"_s, u"b"_s}, 0, 2, 0},
    {"same", {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}, 0, 0, 0},
    {"one_gone", {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"c"_s}, {u"a"_s, u"c"_s}, 1, 0, 0},
    {"one_new_in_the_middle", {u"a"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}, {u"a"_s, u"b"_s, u"c"_s}, 0, 1, 0},
    {"reordered", {u"a"_s, u"b"_s, u"c"_s}, {u"c"_s, u"a"_s, u"b"_s}, {u"c"_s, u"a"_s, u"b"_s}, 0, 0, 1},
    {"mixed", {u"a"_s, u"b"_s, u"c"_s, u"d"_s}, {u"d"_s, u"e"_s, u"b"_s}, {u"d"_s, u"e"_s, u"b"_s}, 2, 1, 1},
    {"emptied", {u"a"_s, u"b"_s}, {}, {}, 2, 0, 0},
    {"an_id_twice", {}, {u"a"_s, u"b"_s, u"a"_s}, {u"a"_s, u"b"_s}, 0, 2, 0},
};
class V5StartupRegistryModelChange : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(V5StartupRegistryModelChange, ReachesTheNewOrderWithoutAReset)
{
    const Case& c = GetParam();
    V5StartupRegistryModel model;
    model.setRows(rows(c.before));
    // The spies are attached after the first list is set, so the signals from filling the model
    // are not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    model.setRows(rows(c.after));
    EXPECT_EQ(listed(model), c.shown);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removed.count(), c.removed);
    EXPECT_EQ(inserted.count(), c.inserted);
    EXPECT_EQ(moved.count(), c.moved);
}
INSTANTIATE_TEST_SUITE_P(Lists, V5StartupRegistryModelChange, testing::ValuesIn(kRegistryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row kept across lists shows what the new list says about it.
TEST(V5StartupRegistryModel, AKeptRowTakesItsNewValues)
{
    V5StartupRegistryModel model;
    model.setRows({row(u"a"_s), row(u"b"_s)});
    // Only the second list is observed. Both lists have the same ids in the same order, so the
    // change has to come from the publisher of row 1.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRows({row(u"a"_s), row(u"b"_s, u"Autre"_s)});
    EXPECT_EQ(model.data(model.index(1), V5StartupRegistryModel::EntryRole).value<V5StartupRegistryRowValue>().editor,
              u"Autre"_s);
    ASSERT_FALSE(changed.isEmpty());
    // The announced range has to include row 1; this test accepts a wider range, and the exact one
    // is checked further down.
    EXPECT_LE(changed.last().at(0).toModelIndex().row(), 1);
    EXPECT_GE(changed.last().at(1).toModelIndex().row(), 1);
    // With two rows, index 2 is out of range, and the model must answer with an invalid QVariant.
    EXPECT_FALSE(model.data(model.index(2), V5StartupRegistryModel::EntryRole).isValid());
    EXPECT_EQ(model.roleNames().value(V5StartupRegistryModel::EntryRole), "entry");
}

namespace {

struct ReadingCase {
    const char* name;
    std::function<void(V5StartupRegistryRowValue&)> change;  // applied to "b" in the new reading
    QStringList after;                                       // the new reading's order
    int announced;                                           // the row announced, -1 for none
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

// The subtitle and the status are filled so that a case can replace or clear them and really
// differ from the first reading.
V5StartupRegistryRowValue shown(const QString& id)
{
    V5StartupRegistryRowValue value = row(id);
    value.subtitle = u"Au démarrage"_s;
    value.status = static_cast<int>(V5Status::warning);
    return value;
}

// The position announced is the one in the new list: when b changes and also moves last, row 2 is
// expected, not its old row 1. A status cleared to an empty QVariant counts as a change like any
// other.
const ReadingCase kReadingCases[] = {
    {"same_reading", [](V5StartupRegistryRowValue&) {}, {u"a"_s, u"b"_s, u"c"_s}, -1},
    {"same_reading_reordered", [](V5StartupRegistryRowValue&) {}, {u"c"_s, u"a"_s, u"b"_s}, -1},
    {"editor", [](V5StartupRegistryRowValue& v) { v.editor = u"Autre"_s; }, {u"a"_s, u"b"_s, u"c"_s}, 1},
    {"subtitle", [](V5StartupRegistryRowValue& v) { v.subtitle = u"Coupé"_s; }, {u"a"_s, u"b"_s, u"c"_s}, 1},
    {"status",
     [](V5StartupRegistryRowValue& v) { v.status = static_cast<int>(V5Status::ok); },
     {u"a"_s, u"b"_s, u"c"_s},
     1},
    {"status_gone", [](V5StartupRegistryRowValue& v) { v.status = QVariant(); }, {u"a"_s, u"b"_s, u"c"_s}, 1},
    {"switched_off", [](V5StartupRegistryRowValue& v) { v.row.row.isDisabled = true; }, {u"a"_s, u"b"_s, u"c"_s}, 1},
    {"name", [](V5StartupRegistryRowValue& v) { v.row.row.name = u"Bêta"_s; }, {u"a"_s, u"b"_s, u"c"_s}, 1},
    {"changed_and_moved_last",
     [](V5StartupRegistryRowValue& v) { v.editor = u"Autre"_s; },
     {u"a"_s, u"c"_s, u"b"_s},
     2},
};
class V5StartupRegistryModelReading : public testing::TestWithParam<ReadingCase> {};

}  // namespace

// A new reading announces only the rows whose shown values changed, at their new place, so the view redraws
// nothing else.
TEST_P(V5StartupRegistryModelReading, AnnouncesOnlyTheRowThatChanged)
{
    const ReadingCase& c = GetParam();
    V5StartupRegistryModel model;
    model.setRows({shown(u"a"_s), shown(u"b"_s), shown(u"c"_s)});
    QList<V5StartupRegistryRowValue> reading;
    for (const QString& id : c.after) {
        reading.append(shown(id));
        // The change is applied by id, to the element already in the list, so b is altered
        // wherever the new order puts it.
        if (id == u"b"_s) c.change(reading.last());
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy listChanged(&model, &V5StartupRegistryModel::rowsChanged);
    model.setRows(reading);
    EXPECT_EQ(listed(model), c.after);
    if (c.announced < 0) {
        EXPECT_EQ(changed.count(), 0);
        // With no value changed, rowsChanged depends on the order alone: silent for the same list,
        // sent once when the rows were rearranged.
        const bool sameOrder = c.after == QStringList{u"a"_s, u"b"_s, u"c"_s};
        EXPECT_EQ(listChanged.count(), sameOrder ? 0 : 1);
        return;
    }
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0].at(0).toModelIndex().row(), c.announced);
    EXPECT_EQ(changed[0].at(1).toModelIndex().row(), c.announced);
    // The announcement names EntryRole and nothing else, so the whole value is the unit of change
    // and not its separate fields.
    EXPECT_EQ(changed[0].at(2).value<QList<int>>(), QList<int>{V5StartupRegistryModel::EntryRole});
    // One call to setRows gives one rowsChanged, even when a row both moved and changed.
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_TRUE(
        model.data(model.index(c.announced), V5StartupRegistryModel::EntryRole).value<V5StartupRegistryRowValue>() ==
        reading[c.announced]);
}
INSTANTIATE_TEST_SUITE_P(Readings, V5StartupRegistryModelReading, testing::ValuesIn(kReadingCases),
                         [](const auto& info) { return std::string(info.param.name); });
