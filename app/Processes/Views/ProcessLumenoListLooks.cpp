/*
 * Turns the typed results of the list and row rules into the strings, maps and lists QML binds to.
 * Enums leave as lower-case names, and an absent id is written "" on the QML side and nullopt on
 * the rules' side, with the conversion made here in both directions. Nothing is kept between
 * calls: selection, hover and ticks come in as arguments and go back as answers, so the caller
 * holds that state and passes it again at the next gesture.
 */
#include "ProcessLumenoListLooks.h"

#include "Processes/Views/ProcessLumenoList.h"
#include "Processes/Views/ProcessLumenoRowLook.h"

#include "Design/V5/V5Icon.h"

using namespace Qt::StringLiterals;

namespace {
QString toneName(ProcessLumenoRowLook::Tone tone)
{
    switch (tone) {
    case ProcessLumenoRowLook::Tone::amber: return u"amber"_s;
    case ProcessLumenoRowLook::Tone::alert: return u"alert"_s;
    case ProcessLumenoRowLook::Tone::good: return u"good"_s;
    case ProcessLumenoRowLook::Tone::faint: return u"faint"_s;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, the compiler
    // can still warn when a new tone has no case.
    return u"faint"_s;
}

QString trendName(ProcessLumenoVerdict::Trend trend)
{
    switch (trend) {
    case ProcessLumenoVerdict::Trend::up: return u"up"_s;
    case ProcessLumenoVerdict::Trend::down: return u"down"_s;
    case ProcessLumenoVerdict::Trend::flat: return u"flat"_s;
    }
    return u"flat"_s;
}
}  // namespace

QString ProcessLumenoListLooks::symbolFamily() { return QString::fromLatin1(V5Symbols::kFamily); }
// These texts hold accents and an ellipsis in UTF-8, so fromLatin1, which suits the plain family
// name above, would garble them.
QString ProcessLumenoListLooks::padlockTip() { return QString::fromUtf8(ProcessLumenoList::kPadlockTip); }
QString ProcessLumenoListLooks::waitingText() { return QString::fromUtf8(ProcessLumenoList::kWaitingText); }
QString ProcessLumenoListLooks::weightHelp() { return u"Le poids : mémoire × activité"_s; }

QString ProcessLumenoListLooks::symbol(const QString& name) { return V5Symbols::text(name); }

QVariantMap ProcessLumenoListLooks::trend(const QString& trend)
{
    using Trend = ProcessLumenoVerdict::Trend;
    // The comparison is exact: "Up", an empty string or an unknown word all give the flat arrow.
    const Trend kind = trend == u"up"_s ? Trend::up : trend == u"down"_s ? Trend::down : Trend::flat;
    const ProcessLumenoRowLook::Glyph glyph = ProcessLumenoRowLook::trendGlyph(kind);
    return {{u"text"_s, glyph.text}, {u"tone"_s, toneName(glyph.tone)}};
}

QVariantMap ProcessLumenoListLooks::background(bool isSelected, bool isHovered, bool complete)
{
    ProcessLumenoRowLook::Background look = ProcessLumenoRowLook::background(isSelected, isHovered);
    // The shared rule gives a hovered row 0.5, which the complete list lowers to 0.4. A selected
    // row keeps its full wash and outline even under the pointer, and a row neither selected nor
    // hovered stays at 0.
    if (complete && !isSelected && isHovered) look.washOpacity = 0.4;
    return {{u"washOpacity"_s, look.washOpacity}, {u"stroked"_s, look.stroked}};
}

double ProcessLumenoListLooks::fillWidth(double width, double weightFraction, bool drawn)
{
    // The namespace must be spelled out: inside the class the bare name finds this member first,
    // and the call would recurse. The same holds for the other wrappers that share a rule's name.
    return ProcessLumenoRowLook::fillWidth(width, weightFraction, drawn);
}

bool ProcessLumenoListLooks::fillSlides(double from, double to, double width)
{
    return ProcessLumenoRowLook::fillSlides(from, to, width);
}

double ProcessLumenoListLooks::tickOpacity(bool ticked, bool hovered)
{
    return ProcessLumenoList::tickOpacity(ticked, hovered);
}

QString ProcessLumenoListLooks::emptyText(const QString& query, bool unread)
{
    return ProcessLumenoList::emptyText(query, unread);
}

QString ProcessLumenoListLooks::searchPrompt(int processCount, bool known)
{
    return ProcessLumenoList::searchPrompt(processCount, known);
}

QVariantMap ProcessLumenoListLooks::row(const RowInput& input)
{
    // The caller must set live, whose default is null. The map holds values rather than
    // references, so the group only has to outlive this call.
    const ProcessGroup& live = *input.live;
    QVariantList marks;
    for (const ProcessLumenoRowLook::Mark& mark : ProcessLumenoRowLook::marks(input.anomalies, live.displayName))
        marks.append(QVariantMap{{u"symbol"_s, mark.symbol}, {u"tone"_s, toneName(mark.tone)}, {u"help"_s, mark.help}});
    // ProcessLumenoRowModel keys its rows on "id", so renaming that entry on one side alone would
    // leave its rows without distinct keys. cpuWhole travels as bare digits, while cpuText carries
    // the percent sign.
    return {
        {u"id"_s, live.id},
        {u"name"_s, live.displayName},
        {u"path"_s, QString::fromStdString(ProcessLumenoFigures::executablePathForSignature(live))},
        {u"cpuWhole"_s, QString::number(ProcessLumenoRowLook::cpuWhole(live))},
        {u"cpuText"_s, ProcessLumenoList::cpuText(live)},
        {u"ram"_s, live.formattedRAM()},
        {u"owner"_s, input.owner},
        {u"count"_s, ProcessLumenoList::countText(live)},
        {u"explanation"_s, ProcessLumenoList::explanation(live)},
        {u"canQuit"_s, live.canQuit(input.rule)},
        {u"marks"_s, marks},
        {u"trend"_s, trendName(input.trend)},
        {u"weightFraction"_s, input.weightFraction},
        {u"subtitle"_s, input.subtitle},
        {u"runningApp"_s, live.runningApp.has_value()},
    };
}

QVariantList ProcessLumenoListLooks::processLines(const ProcessGroup& live)
{
    QVariantList lines;
    // The rule has already sorted and cut the list, so the lines are appended in the order
    // received.
    for (const SystemProcess& process : ProcessLumenoList::processLines(live))
        lines.append(QVariantMap{{u"pid"_s, process.pid},
                                 {u"name"_s, QString::fromStdString(process.name)},
                                 {u"detail"_s, ProcessLumenoList::processOwnerText(process)},
                                 {u"cpu"_s, ProcessLumenoList::processCpuText(process.cpuPercent)},
                                 {u"ram"_s, process.formattedRAM()}});
    return lines;
}

QStringList ProcessLumenoListLooks::menuEntries(bool isPinned, bool offersRelaunch)
{
    return ProcessLumenoRowLook::menuEntries(isPinned, offersRelaunch);
}

namespace {
// Without this, "" would reach the rules as a real id instead of meaning that no row is selected,
// open or hovered.
std::optional<QString> idOrNone(const QString& id) { return id.isEmpty() ? std::nullopt : std::optional(id); }
}  // namespace

QVariantMap ProcessLumenoListLooks::tap(const QString& selectedID, const QString& expandedID, const QString& id)
{
    const ProcessLumenoList::Tap next = ProcessLumenoList::tap(idOrNone(selectedID), idOrNone(expandedID), id);
    // Both keys are present in the answer, with "" for none, so the caller can assign the two
    // without testing for a missing one.
    return {{u"selectedID"_s, next.selectedID.value_or(QString())},
            {u"expandedID"_s, next.expandedID.value_or(QString())}};
}

QString ProcessLumenoListLooks::afterLeaving(const QString& hoveredID, const QString& id)
{
    return ProcessLumenoList::afterLeaving(idOrNone(hoveredID), id).value_or(QString());
}

QStringList ProcessLumenoListLooks::toggled(const QStringList& checked, const QString& id)
{
    const QSet<QString> next = ProcessLumenoList::toggled(QSet<QString>(checked.begin(), checked.end()), id);
    QStringList list(next.begin(), next.end());
    // A QSet iterates in no defined order, so without the sort the same ticks could come back
    // arranged differently. Ticks "b" and "a" come back as "a", "b"; an id given twice comes back
    // at most once.
    list.sort();
    return list;
}
