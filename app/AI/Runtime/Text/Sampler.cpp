#include "Sampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::size_t kSkipBlock = 64;

// The largest of kSkipBlock logits; a NaN never wins, as it never enters the heap. Sixteen independent lanes,
// then halving steps: the compiler keeps each step in vector registers.
float blockMax(const float* p)
{
    const auto larger = [](float a, float b) { return b > a ? b : a; };
    float lanes[16];
    for (int j = 0; j < 16; ++j) lanes[j] = p[j] > -INFINITY ? p[j] : -INFINITY;
    for (std::size_t k = 16; k < kSkipBlock; k += 16)
        for (int j = 0; j < 16; ++j) lanes[j] = larger(lanes[j], p[k + j]);
    for (int j = 0; j < 8; ++j) lanes[j] = larger(lanes[j], lanes[j + 8]);
    for (int j = 0; j < 4; ++j) lanes[j] = larger(lanes[j], lanes[j + 4]);
    return larger(larger(lanes[0], lanes[1]), larger(lanes[2], lanes[3]));
}

}  // namespace

Sampler::Sampler(SamplerSettings settings, std::uint64_t seed) : m_settings(settings), m_state(seed) {}

double Sampler::nextUniform()
{
    // splitmix64: small, fast and the same on every platform, unlike the standard distributions.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::optional<TokenId> Sampler::sample(std::span<const float> logits, std::span<const TokenId> history,
                                       const AllowedTokens* allowed)
{
    struct Candidate {
        TokenId id;
        double logit;
    };
    const auto recent = history.last(std::min(history.size(), m_settings.presenceContext));
    std::vector<TokenId> penalised(recent.begin(), recent.end());
    std::sort(penalised.begin(), penalised.end());
    penalised.erase(std::unique(penalised.begin(), penalised.end()), penalised.end());
    const auto adjusted = [&](TokenId id) {
        double logit = logits[static_cast<std::size_t>(id)];
        if (std::binary_search(penalised.begin(), penalised.end(), id)) logit -= m_settings.presencePenalty;
        return logit;
    };

    // Higher logit first; equal logits by lower id, so the cut-offs are the same on every run.
    const auto before = [](const Candidate& a, const Candidate& b) {
        return a.logit != b.logit ? a.logit > b.logit : a.id < b.id;
    };
    const bool greedy = !(m_settings.temperature > 0.0f);
    const std::size_t keep = greedy                ? 1
                             : m_settings.topK > 0 ? static_cast<std::size_t>(m_settings.topK)
                                                   : logits.size();
    std::vector<Candidate> kept;  // with top-k on, a heap of the best `keep` seen so far (worst on top)
    kept.reserve(std::min(keep, logits.size()) + 1);
    for (std::size_t i = 0; i < logits.size(); ++i) {
        // Once the heap is full, a logit no higher than its worst never enters: ids come in increasing order, so
        // a tie loses too, and the penalty only lowers a logit. Most of the vocabulary stops at this compare, most
        // of it a whole block at a time.
        if (kept.size() == keep && i % kSkipBlock == 0 && i + kSkipBlock <= logits.size() &&
            !(static_cast<double>(blockMax(logits.data() + i)) > kept.front().logit)) {
            i += kSkipBlock - 1;
            continue;
        }
        if (kept.size() == keep && !(static_cast<double>(logits[i]) > kept.front().logit)) continue;
        const auto id = static_cast<TokenId>(i);
        if (allowed && !allowed->allows(id)) continue;
        const double logit = adjusted(id);
        if (std::isnan(logit) || logit == -INFINITY) continue;
        const Candidate c{id, logit};
        if (kept.size() < keep) {
            kept.push_back(c);
            std::push_heap(kept.begin(), kept.end(), before);
        } else if (before(c, kept.front())) {
            std::pop_heap(kept.begin(), kept.end(), before);
            kept.back() = c;
            std::push_heap(kept.begin(), kept.end(), before);
        }
    }
    if (kept.empty()) return std::nullopt;
    std::sort_heap(kept.begin(), kept.end(), before);  // best first
    if (greedy) return kept.front().id;

    // Probabilities at the temperature over what top-k kept (the rest have none left).
    std::vector<double> probability(kept.size());
    const double top = kept.front().logit;
    double total = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        probability[i] = std::exp((kept[i].logit - top) / static_cast<double>(m_settings.temperature));
        total += probability[i];
    }
    for (double& p : probability) p /= total;

    // Top-p: the smallest best-first set whose mass reaches topP (the token that crosses it stays).
    std::size_t count = kept.size();
    if (m_settings.topP < 1.0f) {
        double mass = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            mass += probability[i];
            if (mass >= static_cast<double>(m_settings.topP)) {
                count = i + 1;
                break;
            }
        }
    }
    // Min-p: drop what is less likely than minP times the best token.
    if (m_settings.minP > 0.0f) {
        const double floor = static_cast<double>(m_settings.minP) * probability[0];
        while (count > 1 && probability[count - 1] < floor) --count;
    }

    double mass = 0;
    for (std::size_t i = 0; i < count; ++i) mass += probability[i];
    double target = nextUniform() * mass;
    for (std::size_t i = 0; i < count; ++i) {
        target -= probability[i];
        if (target < 0) return kept[i].id;
    }
    return kept[count - 1].id;  // rounding left a sliver past the last kept token
}
