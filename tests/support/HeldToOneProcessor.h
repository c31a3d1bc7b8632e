#pragma once
// The calling thread held to the first processor it may run on, and given back all of them with the object, on a
// failed assertion too: a test that leaves its thread on one processor slows every test after it in the program.

#include <sched.h>

class HeldToOneProcessor {
public:
    HeldToOneProcessor()
    {
        CPU_ZERO(&m_before);
        if (::sched_getaffinity(0, sizeof m_before, &m_before) != 0) return;
        int first = 0;
        while (first < CPU_SETSIZE && !CPU_ISSET(first, &m_before)) ++first;
        if (first == CPU_SETSIZE) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        m_held = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~HeldToOneProcessor() { release(); }
    HeldToOneProcessor(const HeldToOneProcessor&) = delete;
    HeldToOneProcessor& operator=(const HeldToOneProcessor&) = delete;

    bool held() const { return m_held; }
    // The processors the thread could run on before.
    const cpu_set_t& before() const { return m_before; }
    // Gives the thread back its processors now; true when it has them.
    bool release()
    {
        if (!m_held) return true;
        m_held = ::sched_setaffinity(0, sizeof m_before, &m_before) != 0;
        return !m_held;
    }

private:
    cpu_set_t m_before;
    bool m_held = false;
};
