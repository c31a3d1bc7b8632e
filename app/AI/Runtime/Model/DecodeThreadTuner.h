#pragma once
// Which thread count a decode step runs on, learnt from the steps' own times. The best count on a machine shared
// with other work moves with that work and cannot be read beforehand (free processors, memory others read), but a
// decode step reads every weight once, so its time is the measure: every so often a few steps run at one thread
// fewer and one more, interleaved with the kept count, and one faster in two checks in a row is kept. A steady kept
// count is checked less and less often; a step time that moves far from the one measured starts a check at once. Each
// product gives the same bits whatever the count, so a step may run on any of them.

#include <cstddef>
#include <vector>

class DecodeThreadTuner {
public:
    // Steps each candidate runs in a check, interleaved with the others; their median counts, as a step others'
    // work held up on a shared machine says nothing of its count.
    static constexpr int kProbeSteps = 3;
    // Steps at the kept count after a check that moved it, and at most after checks that kept it (doubling).
    static constexpr int kShortSteady = 8;
    static constexpr int kLongSteady = 64;
    // A neighbour wins a check when faster by more than this share, and is taken once it has won two checks in a
    // row: a few steps each are noisy on a shared machine, and a count that looked faster once is as often slower.
    static constexpr double kMargin = 0.05;
    // Steady steps averaged to tell the machine's load changed, and by how much their mean must move for it.
    static constexpr int kDriftSteps = 4;
    static constexpr double kDrift = 0.3;

    // Starts at `start`, tries counts between 1 and `most`.
    DecodeThreadTuner(unsigned start, unsigned most);

    unsigned start() const { return m_start; }
    unsigned most() const { return m_most; }
    // The count kept so far.
    unsigned current() const { return m_current; }
    // The count the coming step is to run on.
    unsigned next() const;
    // The time the step run on next() took.
    void record(double seconds);

private:
    void beginCheck();
    void settle();

    unsigned m_start, m_most, m_current;
    std::vector<unsigned> m_candidates;        // of the check running, the kept count first; empty when steady
    std::vector<std::vector<double>> m_times;  // each candidate's steps in the check
    std::size_t m_probe = 0;                   // steps of the check done
    int m_steadyLength = kShortSteady, m_steadyLeft = 0;
    unsigned m_leader = 0;   // the neighbour that won the last check, 0: none
    double m_reference = 0;  // the kept count's mean step at the last check
    std::vector<double> m_recent;
};
