/*
 * Turns the engine's state, byte counts and command keys into the plain values the chat page
 * shows: view names, paddings, palette roles and French texts. A state goes through viewFor, whose
 * result viewName and paddingFor take, while pill reads the state directly. Sizes are written by
 * OrvanelFormat::bytes and percentages by wholeNumber, so the same quantity reads alike on each
 * card. The functions keep nothing between calls, so they can be called in any order.
 */
#include "AIChatRules.h"

#include "AI/LocalAIEngine.h"
#include "Defaults/Defaults.h"
#include "Design/OrvanelFormat.h"
#include "SystemWords.h"
#include "System/HostFacts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace AIChatRules {
namespace {
using Kind = AIEngineState::Kind;

// printf's "%.0f": halves to the even neighbour, as the shown percentages round everywhere else.
QString wholeNumber(double value) { return QString::number(std::nearbyint(value), 'f', 0); }
}  // namespace

// The switch has no default, so a compiler that checks enumerations can report a state added
// without a view. The return after it serves only a value outside the enumerators.
StateView viewFor(const AIEngineState& state)
{
    switch (state.kind) {
    case Kind::checkingSetup: return StateView::checking;
    case Kind::insufficientSpace: return StateView::insufficientSpace;
    case Kind::downloading: return StateView::downloading;
    case Kind::paused: return StateView::paused;
    case Kind::ready: return StateView::chat;
    case Kind::error: return StateView::error;
    }
    return StateView::checking;
}

QString viewName(StateView view)
{
    switch (view) {
    case StateView::checking: return u"checkingView"_s;
    case StateView::insufficientSpace: return u"insufficientSpaceView"_s;
    case StateView::downloading: return u"downloadingView"_s;
    case StateView::paused: return u"pausedView"_s;
    case StateView::chat: return u"chatView"_s;
    case StateView::error: return u"errorView"_s;
    }
    return {};
}

Padding paddingFor(StateView view)
{
    switch (view) {
    case StateView::checking:
    case StateView::chat: return {0, 0};
    case StateView::insufficientSpace:
    case StateView::error: return {40, 40};
    case StateView::downloading:
    case StateView::paused: return {40, 36};
    }
    return {};
}

Pill pill(const AIEngineState& state)
{
    switch (state.kind) {
    case Kind::checkingSetup:
    case Kind::insufficientSpace: return {u"benchInkFaint"_s, u"Vérification…"_s};
    case Kind::downloading: return {u"benchInkSoft"_s, u"Téléchargement…"_s};
    case Kind::paused: return {u"scoreWarm"_s, u"Suspendu"_s};
    case Kind::error: return {u"scoreHot"_s, u"Hors ligne"_s};
    case Kind::ready: return {u"scoreCalm"_s, u"Qwen3-4B · local"_s};
    }
    return {};
}

// Average speed since the start, applied to the bytes left. With 1,000,000 of 10,000,000 bytes
// after 100 s, the speed is 10,000 bytes/s, 900 s remain and the text is "~15 min". More bytes
// than the total gives a negative remainder, which reads "< 1 min".
QString etaString(std::int64_t downloaded, std::int64_t total, std::optional<Date> start, Date now)
{
    const QString computing = u"calcul en cours…"_s;
    if (!start || downloaded < 1 || total < 1) return computing;
    const double elapsed = now.secondsSinceReference() - start->secondsSinceReference();
    // Written as a negation so that NaN is refused too. A start in the future, after a clock
    // change, gives a negative duration and also stops here.
    if (!(elapsed > 1)) return computing;
    const double speed = static_cast<double>(downloaded) / elapsed;
    if (!(speed > 0)) return computing;
    const double remaining = static_cast<double>(total - downloaded) / speed;
    if (remaining < 60) return u"< 1 min"_s;
    if (remaining < 3600) return u"~"_s + QString::number(static_cast<std::int64_t>(remaining / 60)) + u" min"_s;
    // Both parts are cut, not rounded, and the minutes are not padded: 7,500 s gives 2 hours and a
    // rest of 300 s, so "~2h5min".
    const auto hours = static_cast<std::int64_t>(remaining / 3600);
    const auto minutes = static_cast<std::int64_t>(std::fmod(remaining, 3600) / 60);
    return u"~"_s + QString::number(hours) + u"h"_s + QString::number(minutes) + u"min"_s;
}

QString requiredSize(std::int64_t total)
{
    // Without a total the engine's own need is shown, written as every other size on the card.
    return OrvanelFormat::bytes(total < 1 ? 4'500'000'000 : total);
}

// The unrounded value is compared, and strictly: 5.2 reads "5 Go — suffisant", while 4.8 and
// exactly 5 read "5 Go — attention".
std::optional<FreeSpace> freeSpace(std::optional<double> gigabytes)
{
    if (!gigabytes) return std::nullopt;
    const bool enough = *gigabytes > 5;
    return FreeSpace{wholeNumber(*gigabytes) + u" Go — "_s + (enough ? u"suffisant"_s : u"attention"_s),
                     enough ? u"scoreCalm"_s : u"scoreWarm"_s};
}

// A half goes to the even neighbour: 0.125 gives "12%" and 0.375 gives "38%".
QString percentText(double progress) { return wholeNumber(progress * 100) + u"%"_s; }

// NaN is tested first because std::clamp would hand it back unchanged.
double barFraction(double progress) { return std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0); }

QString bytesText(std::int64_t downloaded, std::int64_t total)
{
    return OrvanelFormat::bytes(std::max<std::int64_t>(downloaded, 0)) + u" / "_s +
           OrvanelFormat::bytes(std::max<std::int64_t>(total, 0));
}

QString availableText(std::int64_t available)
{
    return OrvanelFormat::bytes(std::max<std::int64_t>(available, 0)) + u" disponibles"_s;
}

QString pausedText(std::int64_t downloaded, std::int64_t total)
{
    // The test on the total prevents a division by zero. 1 byte of 8 is 12.5, shown as "12%".
    const double fraction = total < 1 ? 0 : static_cast<double>(downloaded) / static_cast<double>(total);
    return wholeNumber(fraction * 100) + u"% atteint avant la suspension"_s;
}

// An unreadable volume stays an empty optional, which freeSpace turns into no indicator rather
// than into zero.
std::optional<double> availableSpaceGB(const std::filesystem::path& folder)
{
    const std::optional<HostFacts::VolumeSpace> space = HostFacts::volumeSpace(folder);
    if (!space) return std::nullopt;
    return gibibytes(space->availableBytes);
}

// Scaling the exponent by -30 divides by 2^30: 5,368,709,120 bytes give exactly 5.
double gibibytes(std::uint64_t bytes) { return std::ldexp(static_cast<double>(bytes), -30); }

// Only the ends are cut, and a line break stops the cut: a space, "bonjour", a space and a line
// break lose just the first space. Text made only of spaces and tabs becomes empty, but a lone
// line break does not.
QString trimHorizontal(const QString& text)
{
    const auto isHorizontal = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontal(text.at(begin))) ++begin;
    while (end > begin && isHorizontal(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

namespace {
// Read by both moduleFor and moduleLabel, so a key opens the page its note names. Keys match
// exactly, case included: "Network" falls back to the overview.
constexpr std::pair<QStringView, OrvanelModule> kCommandPages[] = {
    {u"processes", OrvanelModule::processes},   {u"storage", OrvanelModule::storage},
    {u"network", OrvanelModule::network},       {u"security", OrvanelModule::security},
    {u"statistics", OrvanelModule::statistics}, {u"applications", OrvanelModule::applications},
};
}  // namespace

OrvanelModule moduleFor(const QString& key)
{
    for (const auto& [page, module] : kCommandPages)
        if (page == key) return module;
    return OrvanelModule::overview;
}

QString moduleLabel(const QString& key)
{
    for (const auto& [page, module] : kCommandPages)
        if (page == key) return LocalAIEngine::moduleLabel(key);
    // An unlisted key is replaced before the engine's function sees it, which keeps the label in
    // step with moduleFor's fallback.
    return LocalAIEngine::moduleLabel(u"overview"_s);
}

QString navigationNote(const QString& key) { return u"→ J'ouvre "_s + moduleLabel(key) + u"."_s; }

bool revealNeedsConsent(const Defaults& defaults)
{
    // A Boolean is not a whole number here, whatever its JSON spelling.
    if (defaults.boolValue(kConfirmLevelKey)) return false;
    const std::optional<std::int64_t> level = defaults.wholeNumberValue(kConfirmLevelKey);
    // No whole number stored, or 1, reveals at once; 0 or 2 asks.
    return level && *level != 1;
}

QString confirmationTitle(const AIAction& action)
{
    switch (action.kind) {
    case AIAction::Kind::navigate: return {};
    case AIAction::Kind::clean: return u"Confirmer le nettoyage"_s;
    case AIAction::Kind::kill: return u"Fermer « "_s + action.text + u" » ?"_s;
    case AIAction::Kind::reveal: return u"Afficher dans "_s + SystemWords::fileManager() + u" ?"_s;
    }
    return {};
}

QString cleanFailedNote(const QString& failure) { return u"Le nettoyage n'a pas abouti : "_s + failure; }

}  // namespace AIChatRules
