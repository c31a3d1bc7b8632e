/*
 * Words the scan's texts and computes its scene from the elapsed seconds alone. No timer or
 * progress is kept, so the same time and variant give the same frame. The phase table drives the
 * states, which match its entries by index.
 */
#include "ProcessLumenoScan.h"

#include "ProcessLumenoClosing.h"
#include "ProcessLumenoState.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace ProcessLumenoScan {

namespace {
// The whole text reads as the value, nothing left over.
template <class T> std::optional<T> readWhole(const QString& piece)
{
    const std::string text = piece.toStdString();
    T value{};
    // from_chars ignores the locale and skips no leading space, so "1,5" stops at the comma and "
    // 5" fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" parses without error but leaves the x unread.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

QString lastScanLabel(const QString& raw, Date now)
{
    // Dropping empty pieces means "|100|20|" still counts as two, while "100|" counts as one and
    // reads as never scanned.
    const QStringList pieces = raw.split(u'|', Qt::SkipEmptyParts);
    if (pieces.size() != 2) return QString::fromUtf8(kNeverScanned);
    const std::optional<double> seconds = readWhole<double>(pieces[0]);
    // Digits only: from_chars would take a leading minus for an unsigned type as a failure, a plus never.
    const std::optional<std::uint64_t> bytes = readWhole<std::uint64_t>(pieces[1]);
    // from_chars accepts "inf" and "nan" for a double, so the date must also be finite before it
    // becomes a Date.
    if (!seconds || !std::isfinite(*seconds) || !bytes) return QString::fromUtf8(kNeverScanned);
    return u"dernier scan : "_s + ProcessLumenoState::relative(Date::fromUnix(*seconds), now) + u" · "_s +
           ProcessLumenoClosing::memoryText(*bytes) + u" libérés"_s;
}

QString cardTitle() { return u"Alléger mon ordinateur"_s; }
QString cardSubtitle() { return u"fermetures sûres, re-vérifiées"_s; }

QString fullButtonLabel(bool scanning) { return scanning ? u"Analyse…"_s : u"Scanner mon ordinateur"_s; }

QString compactButtonLabel(bool scanning, double pageWidth)
{
    if (scanning) return u"Analyse…"_s;
    // A width of exactly 640 still gets the long label.
    return pageWidth < 640 ? u"Scanner"_s : u"Scanner mon ordinateur"_s;
}

namespace Scene {

const std::array<Phase, 3>& phases(bool closing)
{
    // Times must rise within each table, because states() makes the first one not reached active.
    // Both end at 2.6, before the ring fills at 2.8. Static storage keeps the returned reference
    // valid.
    static constexpr std::array<Phase, 3> scan{
        {{"j'observe les processus", 0.9}, {"je mesure le réseau — 2 s", 1.9}, {"je vérifie le disque", 2.6}}};
    static constexpr std::array<Phase, 3> close{
        {{"je re-capture l'état exact", 0.9}, {"je re-vérifie chaque identité", 1.8}, {"je ferme proprement", 2.6}}};
    return closing ? close : scan;
}

QString title(bool closing) { return closing ? u"Avant de fermer"_s : cardTitle(); }

QString footnote(bool closing)
{
    return closing ? u"Toute cible qui ne re-valide plus n'est pas touchée."_s
                   : u"Rien ne sera fermé sans re-vérification au dernier moment."_s;
}

double ringProgress(double elapsed) { return std::clamp(elapsed / kRingSeconds, 0.0, 1.0); }

std::int64_t counter(double elapsed, std::int64_t total)
{
    const double share = std::clamp(elapsed / kCounterSeconds, 0.0, 1.0);
    // Truncation keeps the count from running ahead: a total of 7 at 0.6 s is 3.5 and shows 3. The
    // full total appears from 1.2 s on.
    return static_cast<std::int64_t>(std::trunc(share * static_cast<double>(total)));
}

std::array<PhaseState, 3> states(double elapsed, bool closing)
{
    std::array<PhaseState, 3> result{};
    bool activeGiven = false;
    // At 1.0 s the scan's first phase (0.9) is done, the second (1.9) active and the third
    // pending. From 2.6 s on, none is active.
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (phases(closing)[i].at <= elapsed) {
            result[i] = PhaseState::done;
        } else if (!activeGiven) {
            result[i] = PhaseState::active;
            activeGiven = true;
        } else {
            result[i] = PhaseState::pending;
        }
    }
    return result;
}

// The absolute sine beats about every 0.92 s (pi / 3.4), starting from the faintest value, 0.45.
double pulse(double elapsed) { return std::abs(std::sin(elapsed * 3.4)) * 0.55 + 0.45; }

}  // namespace Scene
}  // namespace ProcessLumenoScan
