// The sampler with the assistant's settings (top-k 20, top-p 0.8, min-p 0, presence penalty 1.0 over 20 tokens):
// greedy choices worked by hand, then draw frequencies over many seeds. Each seed is fixed, so every run is the same;
// the bounds are five standard deviations wide, far tighter than what a wrong cut-off or order produces.

#include "Sampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr int kDraws = 4000;

std::vector<float> logitsOf(const std::vector<double>& probabilities)
{
    std::vector<float> logits;
    for (const double p : probabilities) logits.push_back(static_cast<float>(std::log(p)));
    return logits;
}

// Share of each drawn id over kDraws samplers seeded 1..kDraws.
std::map<TokenId, double> drawShares(SamplerSettings settings, const std::vector<float>& logits,
                                     const AllowedTokens* allowed = nullptr)
{
    std::map<TokenId, double> shares;
    for (int seed = 1; seed <= kDraws; ++seed) {
        Sampler sampler(settings, static_cast<std::uint64_t>(seed));
        const auto id = sampler.sample(logits, {}, allowed);
        if (id) shares[*id] += 1.0 / kDraws;
    }
    return shares;
}

double tolerance(double p) { return 5 * std::sqrt(p * (1 - p) / kDraws); }

// 0.40, 0.30, 0.20, then 37 tokens sharing 0.10.
std::vector<double> skewed()
{
    std::vector<double> p = {0.40, 0.30, 0.20};
    p.resize(40, 0.10 / 37);
    return p;
}

}  // namespace

TEST(Sampler, GreedyChoicesWithPenaltyMaskAndTies)
{
    struct Case {
        const char* name;
        std::vector<float> logits;
        std::vector<TokenId> history;
        std::vector<TokenId> allowedIds;  // empty: no mask
        std::optional<TokenId> expected;
    };
    const std::vector<TokenId> nineteenOthers(19, 5), twentyOthers(20, 5);
    const auto then = [](std::vector<TokenId> first, const std::vector<TokenId>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const Case cases[] = {
        {"highest_logit", {1, 3, 2, -1}, {}, {}, 1},
        {"penalty_of_one_moves_past_a_gap_under_one", {10, 9.05f, 0, 0, 0, 0}, {0}, {}, 1},
        {"penalty_is_not_more_than_one", {10, 8.95f, 0, 0, 0, 0}, {0}, {}, 0},
        {"penalty_once_per_token_not_per_occurrence", {10, 8.95f, 0, 0, 0, 0}, {0, 0, 0}, {}, 0},
        {"twentieth_last_token_is_penalised", {10, 9.05f, 0, 0, 0, 0}, then({0}, nineteenOthers), {}, 1},
        {"twenty_first_last_is_not", {10, 9.05f, 0, 0, 0, 0}, then({0}, twentyOthers), {}, 0},
        {"masked_highest_is_skipped", {5, 1, 4, 2}, {}, {1, 3}, 3},
        {"ties_take_the_lower_id", {2, 7, 7, 1}, {}, {}, 1},
        {"not_a_number_never_wins", {NAN, 1, 0}, {}, {}, 1},
        {"everything_masked", {1, 2}, {}, {5}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> bits(1, 0);
        for (const TokenId id : c.allowedIds) bits[0] |= std::uint64_t{1} << id;
        const AllowedTokens allowed{bits};
        Sampler sampler(SamplerSettings{.temperature = 0}, 7);
        EXPECT_EQ(sampler.sample(c.logits, c.history, c.allowedIds.empty() ? nullptr : &allowed), c.expected);
    }
}

TEST(Sampler, TopPKeepsTheSmallestSetReachingPointEightAtTheTemperature)
{
    struct Case {
        float temperature;
        std::map<TokenId, double> expected;  // shares after top-k, top-p and renormalisation, worked by hand
    };
    const Case cases[] = {
        // T = 1: top-20 renormalised 0.423, 0.317, 0.211 (0.740 < 0.8, then 0.951): three tokens, 4:3:2.
        {1.0f, {{0, 0.4 / 0.9}, {1, 0.3 / 0.9}, {2, 0.2 / 0.9}}},
        // T = 0.5 squares the odds: 0.552, 0.310 (0.862): two tokens, 16:9.
        {0.5f, {{0, 16.0 / 25}, {1, 9.0 / 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        const auto shares = drawShares(SamplerSettings{.temperature = c.temperature}, logitsOf(skewed()));
        for (const auto& [id, share] : shares) EXPECT_TRUE(c.expected.contains(id)) << "drew id " << id;
        for (const auto& [id, p] : c.expected)
            EXPECT_NEAR(shares.contains(id) ? shares.at(id) : 0.0, p, tolerance(p)) << "id " << id;
    }
}

TEST(Sampler, TopKAndMinPCutOffs)
{
    // 30 nearly equal tokens, top-p off: only the 20 best ever come out, and each of them does.
    std::vector<float> flat;
    for (int i = 0; i < 30; ++i) flat.push_back(-0.001f * static_cast<float>(i));
    const auto topK = drawShares(SamplerSettings{.temperature = 1, .topP = 1}, flat);
    EXPECT_EQ(topK.size(), 20u);
    for (const auto& [id, share] : topK) {
        EXPECT_LT(id, 20) << "outside the top 20";
        EXPECT_NEAR(share, 0.05, tolerance(0.05));
    }

    // 30 exactly equal tokens, token 3 penalised: the cut keeps the lowest ids, and 3 makes room for 20.
    std::map<TokenId, double> ties;
    const std::vector<TokenId> history = {3};
    for (int seed = 1; seed <= kDraws; ++seed) {
        Sampler sampler(SamplerSettings{.temperature = 1, .topP = 1}, static_cast<std::uint64_t>(seed));
        const auto id = sampler.sample(std::vector<float>(30, 0.0f), history);
        ASSERT_TRUE(id);
        ties[*id] += 1.0 / kDraws;
    }
    EXPECT_EQ(ties.size(), 20u);
    for (const auto& [id, share] : ties) {
        EXPECT_TRUE(id <= 20 && id != 3) << "drew id " << id;
        EXPECT_NEAR(share, 0.05, tolerance(0.05));
    }

    // Min-p 0.6 of the best (0.4) drops what is under 0.24: 0.4 and 0.3 stay, 4:3.
    const auto minP = drawShares(SamplerSettings{.temperature = 1, .topK = 0, .topP = 1, .minP = 0.6f},
                                 logitsOf({0.4, 0.3, 0.2, 0.1}));
    ASSERT_EQ(minP.size(), 2u);
    EXPECT_NEAR(minP.at(0), 4.0 / 7, tolerance(4.0 / 7));
}

// A vocabulary long enough for the scan's blocks, with many exact ties (small integers), a penalised tail, NaN and
// -inf: the greedy choice and the set of tokens drawn at a very high temperature are the best one and the best 20
// of a full sort by (logit after penalty, then lower id).
TEST(Sampler, TopKOverALargeVocabularyMatchesAFullSort)
{
    std::mt19937 random(5);
    std::vector<float> logits(1000);
    for (float& logit : logits) logit = static_cast<float>(random() % 40);
    for (const std::size_t i : {3u, 64u, 500u, 999u}) logits[i] = NAN;
    for (const std::size_t i : {10u, 128u, 700u}) logits[i] = -INFINITY;
    std::vector<TokenId> history;
    for (TokenId id = 0; id < 1000 && history.size() < 20; ++id)
        if (logits[static_cast<std::size_t>(id)] == 39.0f) history.push_back(id);  // penalise the first top ones

    std::vector<std::pair<double, TokenId>> order;
    for (TokenId id = 0; id < 1000; ++id) {
        const float logit = logits[static_cast<std::size_t>(id)];
        if (std::isnan(logit) || logit == -INFINITY) continue;
        const bool penalised = std::find(history.begin(), history.end(), id) != history.end();
        order.emplace_back(-(static_cast<double>(logit) - (penalised ? 1.0 : 0.0)), id);
    }
    std::sort(order.begin(), order.end());
    std::set<TokenId> best20;
    for (std::size_t i = 0; i < 20; ++i) best20.insert(order[i].second);

    Sampler greedy(SamplerSettings{.temperature = 0}, 1);
    EXPECT_EQ(greedy.sample(logits, history), order.front().second);
    std::set<TokenId> drawn;
    for (int seed = 1; seed <= kDraws; ++seed) {
        Sampler sampler(SamplerSettings{.temperature = 1e4f, .topP = 1}, static_cast<std::uint64_t>(seed));
        const auto id = sampler.sample(logits, history);
        ASSERT_TRUE(id);
        drawn.insert(*id);
    }
    EXPECT_EQ(drawn, best20);
}

TEST(Sampler, MaskedTokensAreNeverDrawnAtAnyTemperature)
{
    // The best token (0) and token 2 are masked out; at a high temperature everything else is likely enough.
    std::vector<std::uint64_t> bits(1, ~std::uint64_t{0});
    bits[0] &= ~((std::uint64_t{1} << 0) | (std::uint64_t{1} << 2));
    const AllowedTokens allowed{bits};
    for (const float temperature : {0.2f, 0.7f, 5.0f}) {
        SCOPED_TRACE(temperature);
        const auto shares = drawShares(SamplerSettings{.temperature = temperature}, logitsOf(skewed()), &allowed);
        EXPECT_FALSE(shares.contains(0));
        EXPECT_FALSE(shares.contains(2));
        EXPECT_TRUE(shares.contains(1));
    }
    // Ids past the end of the mask are not allowed either.
    const std::vector<float> wide(100, 0.0f);
    const auto shares = drawShares(SamplerSettings{.temperature = 1, .topK = 0, .topP = 1}, wide, &allowed);
    for (const auto& [id, share] : shares) EXPECT_LT(id, 64);
}

TEST(Sampler, ASeedReplaysItsDraws)
{
    const std::vector<float> logits = logitsOf(skewed());
    const auto run = [&](std::uint64_t seed) {
        Sampler sampler(SamplerSettings{.temperature = 2}, seed);
        std::vector<TokenId> drawn;
        for (int i = 0; i < 64; ++i) drawn.push_back(sampler.sample(logits, {}).value());
        return drawn;
    };
    EXPECT_EQ(run(42), run(42));
    EXPECT_NE(run(42), run(43));
}
