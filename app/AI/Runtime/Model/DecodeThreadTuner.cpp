#include "DecodeThreadTuner.h"

#include <algorithm>
#include <cmath>
#include <numeric>

DecodeThreadTuner::DecodeThreadTuner(unsigned start, unsigned most)
    : m_start(start), m_most(std::max(1u, most)), m_current(std::clamp(start, 1u, std::max(1u, most)))
{
    // The first steps already check the count given: it was read off the machine, not measured.
    beginCheck();
}

unsigned DecodeThreadTuner::next() const
{
    if (m_candidates.empty()) return m_current;
    // Pass p starts at candidate p, so that no count always runs right after another one.
    const std::size_t k = m_candidates.size(), pass = m_probe / k;
    return m_candidates[(m_probe % k + pass) % k];
}

void DecodeThreadTuner::record(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0) return;
    if (!m_candidates.empty()) {
        const std::size_t k = m_candidates.size(), pass = m_probe / k;
        m_times[(m_probe % k + pass) % k].push_back(seconds);
        if (++m_probe == k * kProbeSteps) settle();
        return;
    }
    m_recent.push_back(seconds);
    if (m_recent.size() > static_cast<std::size_t>(kDriftSteps)) m_recent.erase(m_recent.begin());
    if (m_reference > 0 && m_recent.size() == static_cast<std::size_t>(kDriftSteps)) {
        const double mean = std::accumulate(m_recent.begin(), m_recent.end(), 0.0) / kDriftSteps;
        if (std::abs(mean / m_reference - 1) > kDrift) {
            m_steadyLength = kShortSteady / 2;  // doubled back to short if the check keeps the count
            beginCheck();
            return;
        }
    }
    if (--m_steadyLeft <= 0) beginCheck();
}

void DecodeThreadTuner::beginCheck()
{
    m_candidates = {m_current};
    if (m_current > 1) m_candidates.push_back(m_current - 1);
    if (m_current < m_most) m_candidates.push_back(m_current + 1);
    m_recent.clear();
    if (m_candidates.size() == 1) {
        // One count only: nothing to compare, only steady steps.
        m_candidates.clear();
        m_reference = 0;
        m_steadyLeft = kLongSteady;
        m_steadyLength = kLongSteady;
        return;
    }
    m_times.assign(m_candidates.size(), {});
    m_probe = 0;
}

void DecodeThreadTuner::settle()
{
    std::vector<double> medians;
    for (std::vector<double>& times : m_times) {
        std::ranges::sort(times);
        medians.push_back(times[times.size() / 2]);
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < medians.size(); ++i)
        if (medians[i] < medians[best]) best = i;
    if (best != 0 && medians[best] < medians[0] * (1 - kMargin)) {
        if (m_candidates[best] == m_leader) {
            m_current = m_leader;
            m_leader = 0;
        } else {
            // Checked again soon: a count is taken only once it has won twice in a row.
            m_leader = m_candidates[best];
            best = 0;
        }
        m_steadyLength = kShortSteady;
    } else {
        best = 0;
        m_leader = 0;
        m_steadyLength = std::min(2 * m_steadyLength, kLongSteady);
    }
    m_reference = medians[best];
    m_steadyLeft = m_steadyLength;
    m_candidates.clear();
    m_recent.clear();
}
