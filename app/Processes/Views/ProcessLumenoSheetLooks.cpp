/*
 * Carries the scan result and the close report to and from variant maps that QML can hold, and
 * builds from those maps everything the two sheets show. The `ForView` functions make the maps;
 * the invokable ones take them back with the current ticks or forceable names, rebuild the C++
 * value and ask `Sheets` for texts and rules. Nothing is stored, so the caller keeps the ticks and
 * passes them in each time. Key names and enum numbers are the contract of each pair: change both
 * directions together.
 */
#include "ProcessLumenoSheetLooks.h"

#include "ProcessLumenoScanSheets.h"

#include "Design/V5/V5Icon.h"

#include <QSet>

using namespace Qt::StringLiterals;
namespace Sheets = ProcessLumenoScanSheets;

namespace {
// Repeated ids collapse, so ["a", "a", "b"] counts as two ticks in the footer.
QSet<QString> setOf(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }
QStringList sortedList(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    // A `QSet` has no defined order, and equal sets can iterate differently. Sorting makes the
    // same ticks give the same list.
    list.sort();
    return list;
}
}  // namespace

QString ProcessLumenoSheetLooks::symbolFamily() { return QString::fromLatin1(V5Symbols::kFamily); }
QString ProcessLumenoSheetLooks::glyph(const QString& symbol) { return V5Symbols::text(symbol); }

QVariantMap ProcessLumenoSheetLooks::resultForView(const ScanResult& result)
{
    QVariantList candidates;
    // A group is reduced to its id and display name; its processes do not survive the round trip.
    // A rebuilt result is therefore enough to draw, while closing has to find the original
    // candidate by id.
    for (const SafeToCloseCandidate& c : result.candidates)
        candidates.append(QVariantMap{{u"id"_s, c.group.id},
                                      {u"name"_s, c.group.displayName},
                                      {u"reason"_s, c.reason},
                                      {u"ramBytes"_s, QVariant::fromValue<quint64>(c.ramBytes)},
                                      {u"category"_s, static_cast<int>(c.category)},
                                      {u"preChecked"_s, c.preChecked}});
    return {{u"candidates"_s, candidates},
            {u"networkMeasured"_s, result.networkMeasured},
            {u"factsRead"_s, result.factsRead}};
}

ScanResult ProcessLumenoSheetLooks::resultFromView(const QVariantMap& view)
{
    ScanResult result;
    // The two flags default differently: a map without `networkMeasured` reads as not measured, so
    // nothing starts ticked, while one without `factsRead` reads as fully read and raises no
    // banner about the session.
    result.networkMeasured = view.value(u"networkMeasured"_s).toBool();
    result.factsRead = view.value(u"factsRead"_s, true).toBool();
    for (const QVariant& item : view.value(u"candidates"_s).toList()) {
        const QVariantMap c = item.toMap();
        // Kept within the four categories: 7 becomes 3, -1 becomes 0, and a missing value reads as
        // 0. An unclamped number would match no section and its row would vanish. The bound has to
        // follow the enum.
        const int category = std::clamp(c.value(u"category"_s).toInt(), 0, 3);
        result.candidates.push_back(SafeToCloseCandidate{
            .group = ProcessGroup{.id = c.value(u"id"_s).toString(), .displayName = c.value(u"name"_s).toString()},
            .reason = c.value(u"reason"_s).toString(),
            .ramBytes = c.value(u"ramBytes"_s).toULongLong(),
            .category = static_cast<SafeToCloseCategory>(category),
            .preChecked = c.value(u"preChecked"_s).toBool()});
    }
    return result;
}

QVariantMap ProcessLumenoSheetLooks::reportForView(const CloseReport& report)
{
    QVariantList closed, failed;
    for (const CloseReport::Closed& c : report.closed)
        closed.append(QVariantMap{{u"name"_s, c.name}, {u"ramBytes"_s, QVariant::fromValue<quint64>(c.ramBytes)}});
    // An absent spare reason travels as an invalid variant rather than as 0, because 0 is itself
    // the number of a reason.
    for (const CloseReport::Failed& f : report.failed)
        failed.append(QVariantMap{{u"name"_s, f.name},
                                  {u"reason"_s, static_cast<int>(f.reason)},
                                  {u"spared"_s, f.spared ? QVariant(static_cast<int>(*f.spared)) : QVariant()}});
    return {{u"closed"_s, closed},
            {u"failed"_s, failed},
            {u"alreadyGone"_s, QStringList(report.alreadyGone.begin(), report.alreadyGone.end())}};
}

CloseReport ProcessLumenoSheetLooks::reportFromView(const QVariantMap& view)
{
    CloseReport report;
    for (const QVariant& item : view.value(u"closed"_s).toList())
        report.closed.push_back(
            {item.toMap().value(u"name"_s).toString(), item.toMap().value(u"ramBytes"_s).toULongLong()});
    for (const QVariant& item : view.value(u"failed"_s).toList()) {
        const QVariantMap failure = item.toMap();
        // Both a missing key and an invalid value end up here as invalid, which becomes `nullopt`
        // below.
        const QVariant spared = failure.value(u"spared"_s);
        // The reason is clamped to 0–4 and the spare reason to the number of `unknownFact`, which
        // must therefore stay the last enumerator: one added after it would come back as
        // `unknownFact`.
        report.failed.push_back({failure.value(u"name"_s).toString(),
                                 static_cast<CloseFailureReason>(std::clamp(failure.value(u"reason"_s).toInt(), 0, 4)),
                                 spared.isValid() ? std::optional(static_cast<SpareReason>(std::clamp(
                                                        spared.toInt(), 0, static_cast<int>(SpareReason::unknownFact))))
                                                  : std::nullopt});
    }
    for (const QString& name : view.value(u"alreadyGone"_s).toStringList()) report.alreadyGone.push_back(name);
    return report;
}

QStringList ProcessLumenoSheetLooks::startingTicks(const QVariantMap& result)
{
    // The rule needs the ids, the pre-checks and the two flags, all of which the map carries.
    return sortedList(Sheets::startingTicks(resultFromView(result)));
}

QStringList ProcessLumenoSheetLooks::toggled(const QStringList& checked, const QString& id)
{
    return sortedList(Sheets::toggled(setOf(checked), id));
}

QVariantMap ProcessLumenoSheetLooks::results(const QVariantMap& view, const QStringList& checkedList)
{
    const ScanResult result = resultFromView(view);
    const QSet<QString> checked = setOf(checkedList);
    QVariantList sections;
    // `sections` has already dropped the empty categories, so each entry here has at least one
    // row.
    for (const Sheets::Section& section : Sheets::sections(result)) {
        QVariantList rows;
        for (const SafeToCloseCandidate& c : section.candidates)
            rows.append(QVariantMap{{u"id"_s, c.group.id},
                                    {u"name"_s, c.group.displayName},
                                    {u"reason"_s, c.reason},
                                    {u"size"_s, Sheets::sizeText(c.ramBytes)},
                                    {u"ticked"_s, checked.contains(c.group.id)}});
        // The section's count is the bare number as text, unlike the sheet's own count below,
        // which carries its word.
        sections.append(QVariantMap{
            {u"title"_s, section.title}, {u"count"_s, QString::number(section.candidates.size())}, {u"rows"_s, rows}});
    }
    // The whole map is rebuilt on each call. A missing banner is an empty text with `showsBanner`
    // false, so the view need not handle an absent value.
    return {{u"title"_s, Sheets::resultsTitle()},
            {u"count"_s, Sheets::candidateCount(result.candidates.size())},
            {u"isEmpty"_s, result.candidates.empty()},
            {u"showsBanner"_s, Sheets::cautionBanner(result).has_value()},
            {u"banner"_s, Sheets::cautionBanner(result).value_or(QString())},
            {u"emptyTitle"_s, Sheets::emptyTitle()},
            {u"emptySentence"_s, Sheets::emptySentence()},
            {u"sections"_s, sections},
            {u"summary"_s, Sheets::footerSummary(result, checked)},
            {u"closeLabel"_s, Sheets::closeLabel(checked)},
            {u"closeEnabled"_s, Sheets::closeEnabled(checked)},
            {u"closeOpacity"_s, Sheets::closeOpacity(checked)},
            {u"dismissLabel"_s, u"Fermer"_s}};
}

QVariantMap ProcessLumenoSheetLooks::report(const QVariantMap& view, const QStringList& forceableNames)
{
    // The forceable names come as their own argument because the report does not say which of its
    // failures can still be forced.
    const CloseReport report = reportFromView(view);
    QVariantList lines;
    // The kind leaves as a word, so QML does not depend on the enum's numbers. "failed" is what
    // remains after two tests, so a new kind needs its own test here.
    for (const Sheets::Line& line : Sheets::lines(report))
        lines.append(QVariantMap{{u"kind"_s, line.kind == Sheets::LineKind::closed ? u"closed"_s
                                             : line.kind == Sheets::LineKind::gone ? u"gone"_s
                                                                                   : u"failed"_s},
                                 {u"symbol"_s, line.symbol},
                                 {u"name"_s, line.name},
                                 {u"why"_s, line.why}});
    return {{u"status"_s, Sheets::status(report)},
            {u"lines"_s, lines},
            {u"notice"_s, Sheets::forceNotice(forceableNames)},
            {u"offersForce"_s, Sheets::offersForce(forceableNames)},
            {u"dismissLabel"_s, Sheets::dismissLabel(forceableNames)}};
}
