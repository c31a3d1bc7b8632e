#pragma once
// Shared by the link tests: a running I/O thread for links, and a thread-safe record of what handlers did.

#include <QThread>

#include <mutex>
#include <string>
#include <vector>

// A QThread with an event loop for the tests' links, stopped when the test ends.
class IoThread {
public:
    enum class Start { now, later };
    explicit IoThread(Start when = Start::now)
    {
        if (when == Start::now) m_thread.start();
    }
    void start() { m_thread.start(); }
    ~IoThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    QThread* get() { return &m_thread; }

private:
    QThread m_thread;
};

// Events written by handlers on any thread, read by the test.
class EventRecord {
public:
    void add(std::string event)
    {
        std::scoped_lock lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    std::vector<std::string> events() const
    {
        std::scoped_lock lock(m_mutex);
        return m_events;
    }
    std::size_t size() const
    {
        std::scoped_lock lock(m_mutex);
        return m_events.size();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};
