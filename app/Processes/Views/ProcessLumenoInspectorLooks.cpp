/*
 * Flattens the inspector's answers into maps and lists that QML can read by key. The column first
 * settles which group is inspected, then computes the trend, start text, path and permissions once
 * and hands them to the inspector functions, so its blocks agree with one another. The state and
 * the model are only read; a changed page needs a new call. Keys and enum names are plain strings,
 * so renaming one here means renaming it in the QML that reads it.
 */
#include "ProcessLumenoInspectorLooks.h"

#include "Processes/ProcessViewModel.h"
#include "Processes/Views/ProcessLumenoFigures.h"
#include "Processes/Views/ProcessLumenoState.h"

using namespace Qt::StringLiterals;
using namespace ProcessLumenoInspector;

namespace ProcessLumenoInspectorLooks {

namespace {
QString trendName(const std::optional<ProcessLumenoVerdict::Trend>& trend)
{
    if (!trend) return {};
    // There is no default case, which lets a compiler warn when an enumerator is added without a
    // name. The return after the switch covers values outside the enumerators.
    switch (*trend) {
    case ProcessLumenoVerdict::Trend::up: return u"up"_s;
    case ProcessLumenoVerdict::Trend::down: return u"down"_s;
    case ProcessLumenoVerdict::Trend::flat: return u"flat"_s;
    }
    return {};
}

QString chipKind(Chip::Kind kind)
{
    switch (kind) {
    case Chip::Kind::normal: return u"normal"_s;
    case Chip::Kind::quit: return u"quit"_s;
    case Chip::Kind::reveal: return u"reveal"_s;
    }
    return {};
}
}  // namespace

// Used for the cost, identity, process and behaviour lines alike, so each entry carries the full
// set of keys: fields a line doesn't use arrive as empty strings, and pid as 0.
QVariantList lines(const std::vector<DotLine>& lines)
{
    QVariantList list;
    for (const DotLine& line : lines)
        list.append(QVariantMap{{u"label"_s, line.label},
                                {u"value"_s, line.value},
                                {u"hint"_s, line.hint},
                                {u"trend"_s, trendName(line.trend)},
                                {u"help"_s, line.help},
                                {u"pid"_s, line.pid}});
    return list;
}

QVariantMap column(const ProcessLumenoState& state, const QString& home)
{
    const ClassifiedSnapshot& snapshot = state.snapshot();
    // Expert mode falls back on the chosen family, the simple mode on the applications, so the
    // default group comes from the list that mode is about.
    const std::vector<ProcessGroup>& fallback =
        state.expertMode() ? state.familyGroups(state.famFilter()) : snapshot.apps;
    // The explicit return type matters: without it the lambda would return a copy, and the
    // reference that Live hands on would dangle.
    const std::optional<ProcessGroup> inspected =
        selectedGroup(snapshot, state.selectedID(), fallback,
                      [&](const ProcessGroup& g) -> const ProcessGroup& { return state.live(g); });
    // This map has just these two keys, so a reader must test "empty" before using the others.
    if (!inspected) return {{u"empty"_s, true}, {u"emptyText"_s, QString::fromUtf8(kEmptyText)}};

    const ProcessGroup& group = *inspected;
    const bool expert = state.expertMode();
    const SystemProcessRule& rule = state.rule();
    const ProcessLumenoVerdict::Trend trend = state.trend(group);
    const QString full = fullPath(group, home);
    const QString started = state.relative(state.earliestStart(group));
    const Children kept = children(group, expert);
    // Permissions are looked up in expert mode alone. Their presence also decides whether
    // blockTitles() includes that block, so this must come before the titles.
    const std::optional<std::vector<Permission>> permissions =
        expert ? tccLines(group, state.model().tccResult()) : std::nullopt;
    // Receives the full process count, not the number of lines kept: 10 processes in expert mode
    // give "LES SIENS — 10" above 7 lines and "+ 3 discrets". The title sits third from the end,
    // at index 4 of 7 with permissions and index 2 of 5 in simple mode.
    const QStringList titles = blockTitles(expert, permissions.has_value(), group.children.size());

    QVariantMap map{
        {u"empty"_s, false},
        {u"id"_s, group.id},
        {u"name"_s, group.displayName},
        {u"subtitle"_s, u"%1 processus · démarré "_s.arg(group.children.size()) + started},
        {u"signaturePath"_s, QString::fromStdString(ProcessLumenoFigures::executablePathForSignature(group))},
        {u"cost"_s, lines(costLines(group, trend))},
        {u"details"_s, expert ? lines(identityDetails(group, home, state.ownerLabel(group))) : QVariantList{}},
        {u"childrenTitle"_s, titles.at(titles.size() - 3)},
        {u"children"_s, lines(kept.lines)},
        {u"more"_s, kept.more},
        {u"behaviour"_s, lines(behaviourLines(started, trend, recentPeak(group, state.model().cpuHistory())))},
        {u"regard"_s, regard(group, trend, rule)},
        {u"revealPath"_s, revealPath(group).value_or(QString())},
    };
    if (permissions) {
        QVariantList list;
        for (const Permission& permission : *permissions)
            list.append(QVariantMap{
                {u"label"_s, permission.label}, {u"state"_s, permission.state}, {u"inUse"_s, permission.inUse}});
        map.insert(u"permissions"_s, list);
    }
    QVariantList chipList;
    // The state is compared by a single id, so the chip reads as noted just for the group that id
    // names.
    const bool noted = state.notedID() == group.id;
    for (const Chip& chip :
         chips(group, expert, canMarkNormal(group, state.watchCandidate(), snapshot), noted, full, rule))
        chipList.append(QVariantMap{{u"kind"_s, chipKind(chip.kind)},
                                    {u"label"_s, chip.label},
                                    {u"prominent"_s, chip.prominent},
                                    {u"enabled"_s, chip.enabled},
                                    {u"help"_s, chip.help}});
    map.insert(u"chips"_s, chipList);
    return map;
}

}  // namespace ProcessLumenoInspectorLooks
