/*
 * Turns one reading of the process list into what the page shows: ranked programs, a state,
 * sentences and signals. build() makes a value from the groups, and holdAgainst() then compares it
 * with the presentation shown before, so that small movements do not reshuffle rows, flicker gauge
 * cells or flip the lead. The remaining queries derive from those stored fields on each call:
 * ranking() feeds essential() and signature(), which in turn feed detail() and pageSignals().
 * Holding therefore has to come after building and before reading, or the texts reflect the raw
 * thresholds.
 */
#include "V5ProcessPresentation.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"
#include "Processes/ShownOrder.h"
#include "Processes/Views/V5RankStage.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

using namespace Qt::StringLiterals;

// A rank nobody has held yet answers from the plain threshold. Once holdAgainst() has filled
// `leading`, that stored answer wins, even if the share has since slipped slightly under the
// threshold.
bool V5ProcessRank::leads() const { return leading.value_or(largerShare() >= V5ProcessPresentation::kLeadingShare); }

namespace {
// holdAgainst() compares a rank's reason with this constant to recognise the one it may replace,
// so build() and holdAgainst() must go on sharing it.
const QString kLeadReason = u"Fait l’essentiel du travail en cours"_s;

// Inverse of the toString() overloads: it compares the text with the name of each listed value, so
// the names are spelled in one place. The match is exact and case-sensitive, and an unknown text
// gives nullopt.
template <class E, std::size_t N> std::optional<E> fromCaseName(QStringView raw, const std::array<E, N>& all)
{
    for (const E value : all)
        if (toString(value) == raw) return value;
    return std::nullopt;
}

// The code point at `i` and the index after it; a lone surrogate stands for itself.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    const QChar first = text[i++];
    // The size check comes before the second read: a high surrogate at the very end of the text
    // has no partner to look at. A valid pair moves `i` by two units, anything else by one.
    if (first.isHighSurrogate() && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[i++]);
    return first.unicode();
}

// Character by character on code points: UTF-16 units would put U+1F600 before U+FF3A.
bool precedesByCodePoint(QStringView a, QStringView b)
{
    // The two indexes advance separately because a character may take two units in one text and
    // one in the other.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = codePointAt(a, i);
        const char32_t y = codePointAt(b, j);
        if (x != y) return x < y;
    }
    // When one text is a prefix of the other, the shorter comes first. Equal texts give false, as
    // a strict ordering used for sorting requires.
    return i == a.size() && j < b.size();
}

}  // namespace

QString toString(V5ProcessResource resource)
{
    switch (resource) {
    case V5ProcessResource::processor: return u"processor"_s;
    case V5ProcessResource::memory: return u"memory"_s;
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so a
    // compiler can warn when a new case is left out.
    return {};
}

std::optional<V5ProcessResource> v5ProcessResourceFromString(QStringView raw)
{
    // A value absent from the kAll array can still be written by toString() but would not be read
    // back here, so the array has to grow with the enumeration.
    return fromCaseName(raw, kAllV5ProcessResources);
}

QString toString(V5ProcessEmphasis emphasis)
{
    switch (emphasis) {
    case V5ProcessEmphasis::dominant: return u"dominant"_s;
    case V5ProcessEmphasis::ordinary: return u"ordinary"_s;
    case V5ProcessEmphasis::muted: return u"muted"_s;
    }
    return {};
}

std::optional<V5ProcessEmphasis> v5ProcessEmphasisFromString(QStringView raw)
{
    return fromCaseName(raw, kAllV5ProcessEmphases);
}

QString toString(V5ProcessState state)
{
    switch (state) {
    case V5ProcessState::calm: return u"calm"_s;
    case V5ProcessState::oneLeads: return u"oneLeads"_s;
    case V5ProcessState::contended: return u"contended"_s;
    case V5ProcessState::saturated: return u"saturated"_s;
    case V5ProcessState::memoryTight: return u"memoryTight"_s;
    case V5ProcessState::memoryExhausted: return u"memoryExhausted"_s;
    case V5ProcessState::paused: return u"paused"_s;
    case V5ProcessState::firstReading: return u"firstReading"_s;
    }
    return {};
}

std::optional<V5ProcessState> v5ProcessStateFromString(QStringView raw)
{
    return fromCaseName(raw, kAllV5ProcessStates);
}

QString V5ProcessStates::headline(V5ProcessState state)
{
    switch (state) {
    case V5ProcessState::calm: return u"Personne ne force"_s;
    case V5ProcessState::oneLeads: return u"Un programme mène"_s;
    case V5ProcessState::contended: return u"Plusieurs programmes se disputent l’ordinateur"_s;
    case V5ProcessState::saturated: return u"L’ordinateur est saturé"_s;
    case V5ProcessState::memoryTight: return u"La mémoire est sous pression"_s;
    case V5ProcessState::memoryExhausted: return u"La mémoire est à bout"_s;
    case V5ProcessState::paused: return u"Des programmes sont en pause"_s;
    case V5ProcessState::firstReading: return u"Première lecture"_s;
    }
    return {};
}

V5Status V5ProcessStates::status(V5ProcessState state)
{
    switch (state) {
    case V5ProcessState::calm: return V5Status::ok;
    case V5ProcessState::oneLeads: return V5Status::info;
    case V5ProcessState::contended: return V5Status::warning;
    case V5ProcessState::saturated: return V5Status::critical;
    case V5ProcessState::memoryTight: return V5Status::warning;
    case V5ProcessState::memoryExhausted: return V5Status::critical;
    case V5ProcessState::paused: return V5Status::suspended;
    case V5ProcessState::firstReading: return V5Status::progress;
    }
    // A value outside the enumeration gets the unknown status rather than passing for a calm one.
    return V5Status::unknown;
}

// Works in two passes because a rank's shares need the totals of the whole list first. Shares are
// relative to the groups passed in, not to the computer: a program using 30 % of a processor out
// of a total of 60 % gets a cpuShare of 0.5. The cells and the lead set here come straight from
// the thresholds; holdAgainst() may alter them afterwards.
V5ProcessPresentation V5ProcessPresentation::build(const std::vector<ProcessGroup>& groups, const PidSet& dormantPIDs,
                                                   std::optional<Date> lastPollDate,
                                                   std::optional<MemoryPressure> memoryPressure, Date now,
                                                   int activeProcessorCount, const SystemProcessRule& rule,
                                                   std::uint64_t physicalMemoryBytes)
{
    V5ProcessPresentation value;
    double totalCPU = 0;
    std::uint64_t totalRam = 0;
    for (const ProcessGroup& group : groups)
        for (const SystemProcess& process : group.children) {
            totalCPU += process.cpuPercent;
            totalRam += process.ramBytes;
        }

    value.ranks.reserve(groups.size());
    for (const ProcessGroup& group : groups) {
        V5ProcessRank rank{.id = group.id, .name = group.displayName};
        // A group without children is not dormant, since nothing in it is paused. The same group
        // does count as a system one, because no user process was found in it.
        bool allDormant = !group.children.empty();
        bool anyUser = false;
        for (const SystemProcess& process : group.children) {
            rank.cpuPercent += process.cpuPercent;
            rank.ramBytes += process.ramBytes;
            // One running process is enough to make the program not dormant; conversely, one user
            // process below is enough to make it not a system one.
            allDormant = allDormant && dormantPIDs.contains(process.pid);
            anyUser = anyUser || !process.isSystemProcess(rule);
        }
        // An idle list sums to zero, and the guard gives a share of 0 instead of a division by
        // zero. The memory share below is protected the same way.
        rank.cpuShare = totalCPU > 0 ? rank.cpuPercent / totalCPU : 0;
        rank.memoryShare = totalRam != 0 ? static_cast<double>(rank.ramBytes) / static_cast<double>(totalRam) : 0;
        rank.isDormant = allDormant;
        rank.isSystem = !anyUser;
        rank.isOwn = group.isThisProducts();
        rank.instance = group.productInstance();
        rank.isSession = group.isSessions();
        // The first matching reason wins, so the order is a priority: a paused system component
        // reads as paused, and the lead is mentioned only when nothing more specific applies.
        // holdAgainst() relies on the lead coming last. A rank matching none keeps no reason.
        if (rank.isOwn)
            rank.reason = ProcessGroup::instanceName(rank.instance);
        else if (rank.isDormant)
            rank.reason = u"En pause, ne consomme plus"_s;
        else if (rank.isSystem)
            rank.reason = u"Composant du système"_s;
        else if (rank.isSession)
            rank.reason = u"Pièce de votre session de bureau"_s;
        else if (rank.leads())
            rank.reason = kLeadReason;
        rank.safeAction = group.canQuit(rule) ? V5ProcessAction::quit(u"Fermer"_s) : V5ProcessAction::inspectOnly();
        rank.cost = cost(rank.cpuPercent, rank.ramBytes);
        rank.cells = massCells(rank.largerShare(), V5RankPlate::kCellCount);
        value.ranks.push_back(std::move(rank));
    }

    value.totalCPU = totalCPU;
    value.scanIsComplete = lastPollDate.has_value();
    // Taken from the whole set, not from the ranks, so it can be true while no rank is dormant;
    // detail() has a sentence for that case.
    value.hasDormant = !dormantPIDs.empty();
    value.measuredAt = lastPollDate;
    value.now = now;
    // Without a pressure reading the memory counts as normal, so state() cannot report a memory
    // problem on missing data.
    value.memoryPressure = memoryPressure.value_or(MemoryPressure::normal);
    // Keeps the per-processor divisions and thresholds meaningful when the count is given as zero
    // or negative.
    value.activeProcessorCount = std::max(1, activeProcessorCount);
    value.physicalMemoryBytes = physicalMemoryBytes;
    return value;
}

// Collects the stopped processes in the set type that build() takes for its dormant ones.
PidSet V5ProcessPresentation::stoppedPIDs(const std::vector<SystemProcess>& processes)
{
    PidSet stopped;
    for (const SystemProcess& process : processes)
        if (process.isStopped) stopped.insert(process.pid);
    return stopped;
}

// Measures against the whole computer, unlike the shares in the rank, which are relative to the
// listed programs. With 8 processors, 200 % of processor time is 200 / 800 = 0.25 of the machine,
// even if the program's cpuShare is 0.9. Either resource alone is enough.
bool V5ProcessPresentation::contends(const V5ProcessRank& rank) const
{
    const double processorShare = rank.cpuPercent / (100.0 * std::max(1, activeProcessorCount));
    if (processorShare >= kContendingShare) return true;
    // A physical size of 0 means it is not known: the memory test is then skipped and only the
    // processor decides.
    return physicalMemoryBytes > 0 &&
           static_cast<double>(rank.ramBytes) / static_cast<double>(physicalMemoryBytes) >= kContendingShare;
}

std::vector<V5ProcessRank> V5ProcessPresentation::ranking() const
{
    // A rank rises past its neighbour only by a lead the gauge can show, and never past one whose shown figure is
    // its own.
    return ShownOrder::order(
        ranks, shownOrder, [](const V5ProcessRank& rank) { return rank.id; },
        [](const V5ProcessRank& a, const V5ProcessRank& b) {
            // Equal shares fall back on the name, so that ties do not depend on the order in which
            // the groups arrived.
            const double x = a.largerShare(), y = b.largerShare();
            if (x != y) return x > y;
            return precedesByCodePoint(a.name, b.name);
        },
        [](const V5ProcessRank& rank, const V5ProcessRank& above) {
            // Both conditions must hold for a rank to overtake: a lead greater than kReorderShare,
            // and a different displayed figure. A large enough lead between two rows showing the
            // same figure moves nothing.
            return rank.largerShare() > above.largerShare() + kReorderShare &&
                   V5RankPlate::dominantValue(rank) != V5RankPlate::dominantValue(above);
        });
}

std::vector<QString> V5ProcessPresentation::rankingIds() const
{
    std::vector<QString> ids;
    for (const V5ProcessRank& rank : ranking()) ids.push_back(rank.id);
    return ids;
}

// Carries the steadiness from one presentation to the next. `shown` should be the one last
// displayed, already held against its own predecessor: its order, cells and leads are the held
// ones, so the margins are measured from what was on screen, not from the previous raw reading.
void V5ProcessPresentation::holdAgainst(const V5ProcessPresentation& shown)
{
    shownOrder = shown.rankingIds();
    std::unordered_map<QString, int> shownCells;
    shownCells.reserve(shown.ranks.size());
    for (const V5ProcessRank& rank : shown.ranks) shownCells.emplace(rank.id, rank.cells);
    std::unordered_map<QString, bool> shownLeads;
    shownLeads.reserve(shown.ranks.size());
    for (const V5ProcessRank& rank : shown.ranks) shownLeads.emplace(rank.id, rank.leads());
    for (V5ProcessRank& rank : ranks) {
        const auto found = shownCells.find(rank.id);
        // A program that was not shown before has nothing to hold on to, and takes the plainly
        // rounded count.
        rank.cells = heldCells(rank.largerShare(), V5RankPlate::kCellCount,
                               found == shownCells.end() ? std::nullopt : std::optional(found->second));
        const auto lead = shownLeads.find(rank.id);
        // Has to be read before `leading` is assigned on the next line: afterwards leads() returns
        // the held answer, the comparison below would find no change, and the reason would go
        // stale.
        const bool leadBefore = rank.leads();
        rank.leading =
            heldLead(rank.largerShare(), lead == shownLeads.end() ? std::nullopt : std::optional(lead->second));
        // Only the lead's own reason follows it: the other reasons come first and do not depend on the share.
        if (rank.leads() != leadBefore && (!rank.reason || *rank.reason == kLeadReason))
            rank.reason = rank.leads() ? std::optional<QString>(kLeadReason) : std::nullopt;
    }
}

// The tests run from the most pressing to the least, and the first match wins: a saturated
// processor hides a memory warning, and memory pressure hides contention. Nothing is judged before
// a first reading has completed.
V5ProcessState V5ProcessPresentation::state() const
{
    if (!scanIsComplete) return V5ProcessState::firstReading;
    // Percentages add up over processors, 100 being one fully used, so the threshold is multiplied
    // by their number.
    if (totalCPU >= kSaturatedPercentPerProcessor * std::max(1, activeProcessorCount)) return V5ProcessState::saturated;
    if (memoryPressure == MemoryPressure::warning) return V5ProcessState::memoryTight;
    if (memoryPressure == MemoryPressure::critical) return V5ProcessState::memoryExhausted;
    const auto contending =
        std::count_if(ranks.begin(), ranks.end(), [this](const V5ProcessRank& rank) { return contends(rank); });
    if (contending >= 3) return V5ProcessState::contended;
    // Pauses are announced only while the processor is quiet, and they come before the lead: among
    // programs that hardly work, one can have a large share of very little.
    if (totalCPU < kBusyPercent && hasDormant) return V5ProcessState::paused;
    // The top's share is the largest share of all, whatever the order of equal ones.
    const bool leads = std::any_of(ranks.begin(), ranks.end(), [](const V5ProcessRank& rank) { return rank.leads(); });
    // A high total is enough here even when no single rank leads; calm needs both a low total and
    // no leader.
    if (leads || totalCPU >= kBusyPercent) return V5ProcessState::oneLeads;
    return V5ProcessState::calm;
}

QString V5ProcessPresentation::detail() const
{
    const V5ProcessState current = state();
    switch (current) {
    case V5ProcessState::calm:
        return ranks.empty() ? u"Aucun programme notable en ce moment."_s
                             : u"Aucun programme ne pèse vraiment en ce moment."_s;
    case V5ProcessState::oneLeads: {
        const std::vector<V5ProcessRank> top = signature();
        return top.empty() ? QString() : top.front().name + u" fait l’essentiel du travail."_s;
    }
    case V5ProcessState::contended: {
        QStringList names;
        for (const V5ProcessRank& rank : signature()) names << rank.name;
        return names.join(u", "_s) + u" travaillent en même temps."_s;
    }
    case V5ProcessState::saturated: {
        const std::vector<V5ProcessRank> top = signature();
        return top.empty() ? u"Le processeur est au maximum."_s
                           : top.front().name + u" en tête, mais le processeur est au maximum."_s;
    }
    case V5ProcessState::memoryTight:
    case V5ProcessState::memoryExhausted: {
        const QString phrase = current == V5ProcessState::memoryTight ? u"une pression"_s : u"une pression critique"_s;
        // Finds the largest holder of memory outside the system components, the first one winning
        // a tie. The pointer refers into `ranks`, which stays unchanged during the call. When only
        // system components are listed, the sentence names nobody.
        const V5ProcessRank* holder = nullptr;
        for (const V5ProcessRank& rank : ranks)
            if (!rank.isSystem && (!holder || rank.memoryShare > holder->memoryShare)) holder = &rank;
        if (!holder) return u"Le système signale "_s + phrase + u" mémoire."_s;
        return u"Le système signale "_s + phrase + u" · "_s + holder->name + u" en occupe le plus."_s;
    }
    case V5ProcessState::paused: {
        const auto n = std::count_if(ranks.begin(), ranks.end(), [](const V5ProcessRank& r) { return r.isDormant; });
        // The dormant set covers hidden processes too: a pause no displayed program wholly shares gets no count.
        if (n == 0) return u"Des processus sont en pause en arrière-plan."_s;
        return CountText::isPlural(n) ? QString::number(n) + u" programmes sont en pause."_s
                                      : u"Un programme est en pause."_s;
    }
    case V5ProcessState::firstReading: return u"Orvanel lit les programmes en cours."_s;
    }
    return {};
}

std::vector<V5ProcessRank> V5ProcessPresentation::essential() const
{
    // Cut from the held order, so a program near the limit does not enter and leave the list at
    // each small change. Shorter lists are returned whole.
    std::vector<V5ProcessRank> result = ranking();
    if (result.size() > kEssentialCount) result.resize(kEssentialCount);
    return result;
}

std::vector<V5ProcessRank> V5ProcessPresentation::signature() const
{
    std::vector<V5ProcessRank> result = ranking();
    if (result.size() > kSignatureCount) result.resize(kSignatureCount);
    return result;
}

std::vector<V5ProcessSignal> V5ProcessPresentation::pageSignals() const
{
    std::vector<V5ProcessSignal> result;
    // Before the first completed reading the list is empty, matching the firstReading state.
    if (!scanIsComplete) return result;
    const std::vector<V5ProcessRank> top = signature();

    if (!top.empty() && top.front().leads()) {
        const V5ProcessRank& first = top.front();
        // Names the resource behind the larger share, the processor on a tie. A leader with a
        // cpuShare of 0.2 and a memoryShare of 0.6 reads "60 % de la mémoire suivie".
        const QString resource = first.cpuShare < first.memoryShare ? u"de la mémoire"_s : u"du processeur"_s;
        result.push_back({first.name + u" domine"_s,
                          V5Format::wholeNumber(first.largerShare() * 100) + u" % "_s + resource + u" suivie."_s,
                          V5Status::warning});
    }

    // Same count as in state(), but independent of its priorities: this signal can appear while
    // the state reports saturation or memory pressure.
    const auto contending =
        std::count_if(ranks.begin(), ranks.end(), [this](const V5ProcessRank& rank) { return contends(rank); });
    if (contending >= 3)
        result.push_back({QString::number(contending) + u" programmes se disputent l’ordinateur"_s,
                          u"Ils pèsent chacun plus de 15 % de l’ordinateur."_s, V5Status::warning});

    // System components take part here, unlike in detail(), where the memory holder is sought
    // among the others.
    const V5ProcessRank* holder = nullptr;
    for (const V5ProcessRank& rank : ranks)
        if (!holder || rank.memoryShare > holder->memoryShare) holder = &rank;
    // Stays silent when the holder already tops the ranking, so the signal only adds a program
    // that the first place does not show. The share is that of the tracked memory, not of the
    // physical memory used by contends().
    if (holder && holder->memoryShare >= kContendingShare && !top.empty() && holder->id != top.front().id)
        result.push_back({holder->name + u" tient la mémoire"_s,
                          gigabytes(holder->ramBytes) + u" Go, soit "_s +
                              V5Format::wholeNumber(holder->memoryShare * 100) + u" % du suivi."_s,
                          V5Status::info});

    // A program can be counted both here and among the system components below, since the two
    // flags are set independently.
    const auto dormant = std::count_if(ranks.begin(), ranks.end(), [](const V5ProcessRank& r) { return r.isDormant; });
    if (dormant >= 1)
        result.push_back({CountText::of(dormant, u"programme en pause"_s, u"programmes en pause"_s),
                          u"Ils ne consomment plus, mais gardent leur mémoire réservée."_s, V5Status::suspended});

    const auto system = std::count_if(ranks.begin(), ranks.end(), [](const V5ProcessRank& r) { return r.isSystem; });
    if (system >= 1)
        result.push_back({CountText::of(system, u"composant du système"_s, u"composants du système"_s),
                          u"Ils s’inspectent, ils ne se quittent pas."_s, V5Status::info});
    return result;
}

QString V5ProcessPresentation::countedPrograms() const
{
    const auto n = static_cast<qsizetype>(ranks.size());
    return CountText::of(n, u"programme suivi"_s, u"programmes suivis"_s);
}

std::optional<QString> V5ProcessPresentation::scope() const
{
    if (!measuredAt) return std::nullopt;
    return countedPrograms() + u" · relevé toutes les cinq secondes, sans jamais lire leur contenu."_s;
}

std::optional<QString> V5ProcessPresentation::pageContext() const
{
    if (!measuredAt) return std::nullopt;
    QString text = countedPrograms();
    // A safe gesture is a close the lighten sheet offers: a program it keeps is none, whatever its row offers.
    const qsizetype gestures = safeGestures;
    // Zero gestures leaves only the program count instead of announcing none. build() does not
    // fill this number, so it has to be set on the presentation separately.
    if (gestures >= 1) text += u" · "_s + CountText::of(gestures, u"geste sûr"_s, u"gestes sûrs"_s);
    return text;
}

QString V5ProcessPresentation::freshness() const
{
    // The age is computed from `now` and not from the system clock, so the text moves only when
    // the presentation gets a new `now`.
    if (!measuredAt) return u"Aucun relevé"_s;
    return u"relevé "_s + V5Format::elapsed(*measuredAt, now);
}

QString V5ProcessPresentation::gigabytes(std::uint64_t bytes)
{
    // Decimal gigabytes, 1e9 bytes each. Below 10 one decimal is kept, above it is dropped: 2 500
    // 000 000 bytes is handled as 2.5 with its decimal, 12 400 000 000 as a whole 12.
    const double value = static_cast<double>(bytes) / 1e9;
    return value < 10 ? V5Format::oneDecimal(value) : V5Format::wholeNumber(value);
}

QString V5ProcessPresentation::cost(double cpuPercent, std::uint64_t ramBytes)
{
    return V5Format::wholeNumber(cpuPercent) + u" % · "_s + gigabytes(ramBytes) + u" Go"_s;
}

int V5ProcessPresentation::massCells(double share, int count)
{
    // Written as a negated comparison so that a NaN share also gives no cells. Refusing a count
    // below 1 keeps the bounds of the clamp below in order.
    if (!(share > 0) || count < 1) return 0;
    const double lit = std::round(std::min(share, 1.0) * count);
    // Anything above zero lights at least one cell: with 12 cells, a share of 0.01 gives 0.12,
    // rounds to 0 and is raised to 1, while 0.3 gives 3.6 and lights 4.
    return std::clamp(static_cast<int>(lit), 1, count);
}

bool V5ProcessPresentation::heldLead(double share, std::optional<bool> shown)
{
    if (!shown) return share >= kLeadingShare;
    // Two thresholds around kLeadingShare: a shown leader keeps its place until it falls more than
    // kLeadHold below, and another must reach kLeadHold above to take it. A share wavering in
    // between keeps the answer already shown.
    return *shown ? share >= kLeadingShare - kLeadHold : share >= kLeadingShare + kLeadHold;
}

int V5ProcessPresentation::heldCells(double share, int count, std::optional<int> shown)
{
    const int lit = massCells(share, count);
    // A count of 0 or one beyond the gauge is not held, so a program that starts working lights
    // its first cell at once.
    if (!shown || *shown < 1 || *shown > count) return lit;
    const double reading = std::min(share, 1.0) * count;
    // Rounding alone switches half a cell away from the shown count; kCellHold widens that
    // distance. With 12 cells and 4 shown, a share of 0.38 reads 4.56 and would round to 5, but 4
    // stays as long as the distance of 0.56 is within 0.5 + kCellHold. Beyond it, the gauge jumps
    // straight to the rounded count.
    return std::abs(reading - *shown) <= 0.5 + kCellHold ? *shown : lit;
}
