#include "Threads/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(SerialQueue, BlocksRunOneAtATimeInPostingOrderOnTheQueueThread)
{
    SerialQueue queue("test.order");
    std::vector<int> order;  // touched only on the queue
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                queue.async([&, t, i] {
                    if (running.fetch_add(1) != 0) overlapped = true;
                    if (!queue.isCurrent()) overlapped = true;
                    order.push_back(t * 1000 + i);
                    running.fetch_sub(1);
                });
        });
    for (auto& p : posters) p.join();
    queue.drain();
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 1000u);
    std::vector<int> lastOf(4, -1);  // each poster's blocks keep their order
    for (int value : order) {
        EXPECT_GT(value % 1000, lastOf[value / 1000]);
        lastOf[value / 1000] = value % 1000;
    }
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, NextFireKeepsTheCadenceAndSkipsMissedFires)
{
    using TP = SerialQueue::TimePoint;
    const TP t0{1'000s};
    EXPECT_EQ(SerialQueue::nextFire(t0, 2s, t0 + 100ms), t0 + 2s);   // late by 100 ms: still on the grid
    EXPECT_EQ(SerialQueue::nextFire(t0, 2s, t0 + 2s), t0 + 4s);      // exactly due: the one after
    EXPECT_EQ(SerialQueue::nextFire(t0, 2s, t0 + 7500ms), t0 + 8s);  // three fires missed: not queued up
}

TEST(SerialQueue, TimersFireRepeatedlyBetweenBlocksUntilCancelled)
{
    SerialQueue queue("test.timer");
    std::mutex mutex;
    std::condition_variable wake;
    int fires = 0;
    const auto id = queue.scheduleRepeating(0ms, 5ms, [&] {
        std::scoped_lock lock(mutex);
        ++fires;
        wake.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(wake.wait_for(lock, 10s, [&] { return fires >= 3; }));
    }
    queue.cancel(id);
    queue.drain();
    const int afterCancel = fires;
    queue.async([] {});
    queue.drain();
    EXPECT_LE(fires, afterCancel + 1);  // at most one fire already running when cancelled
}
