/*
 * Turns the verdict and the metrics sample into the texts, colours and shares that the floating
 * widget shows, without keeping state. usageRows() works out three percentages and sends each
 * through usageRow(), where non-finite and out-of-range values are dealt with.
 */
#include "FloatingWidgetRules.h"

#include "Design/Lumeno.h"
#include "Design/OrvanelFormat.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace FloatingWidgetRules {
namespace {
QColor rgb(std::uint32_t hex) { return QColor::fromRgb(hex); }

// A row label starts with a capital: "SSD", "Disque".
QString diskLabel(DiskKind kind)
{
    QString word = OrvanelFormat::diskWord(kind);
    // Needs a word of at least one character.
    word[0] = word[0].toUpper();
    return word;
}

double percentOf(std::uint64_t used, std::uint64_t total)
{
    // Converted before dividing, as integer division would turn 8 of 16 into 0 instead of 50.
    return total == 0 ? 0 : static_cast<double>(used) / static_cast<double>(total) * 100;
}
}  // namespace

QString scoreText(std::optional<std::int64_t> overall) { return overall ? QString::number(*overall) : u"—"_s; }

QColor scoreColor(const V5VerdictDuScore& verdict)
{
    if (!verdict.score) return rgb(OrvanelColors::vMenuBarAccent);
    return verdict.couleur().resolved(true);
}

Badge badge(const V5VerdictDuScore& verdict)
{
    // The title decides here, not the score: a verdict with a title but no score keeps its own
    // colour.
    if (verdict.titre.isEmpty()) return {u"CONNEXION…"_s, rgb(OrvanelColors::vSidebarScoreEmpty)};
    return {verdict.titre.toUpper(), verdict.couleur().resolved(true)};
}

UsageRow usageRow(const QString& label, const QColor& color, double percent)
{
    // A value that is not finite has no meaning here: it reads as none.
    const double value = std::isfinite(percent) ? percent : 0;
    // Clamped before the cast, since converting a double beyond the range of long long is
    // undefined. Truncation shows 99.9 as "99 %", so a row does not read full too early. The share
    // keeps the fraction and its own limits: 42.7 gives "42 %" and 0.427, 130 gives "130 %" and 1.
    const double whole = std::trunc(std::clamp(value, -1e15, 1e15));
    return {.label = label,
            .color = color,
            .percent = QString::number(static_cast<long long>(whole)) + u" %"_s,
            .share = std::clamp(value / 100, 0.0, 1.0)};
}

std::array<UsageRow, 3> usageRows(const std::optional<SystemMetrics>& sample, DiskKind kind)
{
    const double cpu = sample ? sample->cpu.overallPercent : 0;
    const double memory = sample ? percentOf(sample->memory.usedBytes, sample->memory.totalBytes) : 0;
    // fillPercent() is asked only when the total is above zero; otherwise the row reads 0.
    const double disk = sample && sample->disk.totalBytes > 0 ? double(sample->disk.fillPercent()) : 0;
    return {usageRow(u"CPU"_s, rgb(OrvanelColors::vCAccent), cpu),
            usageRow(u"RAM"_s, rgb(OrvanelColors::vCViolet), memory),
            usageRow(diskLabel(kind), rgb(OrvanelColors::vCOk), disk)};
}

QString question(const QString& input)
{
    // Blanks inside the text stay, and a line break is not a blank here: "  a b" followed by a tab
    // becomes "a b".
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = input.size();
    while (begin < end && blank(input[begin])) ++begin;
    while (end > begin && blank(input[end - 1])) --end;
    return input.mid(begin, end - begin);
}
}  // namespace FloatingWidgetRules
