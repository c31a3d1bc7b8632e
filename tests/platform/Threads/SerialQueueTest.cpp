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

// The queue waits for its earliest timer; cancelling that timer, or destroying the queue, while it waits leaves
// the wait on no freed timer: the cancelled one never fires, a later one still does, and nothing pending runs.
TEST(SerialQueue, CancellingTheAwaitedTimerOrDestroyingTheQueueWhileItWaits)
{
    std::atomic<bool> cancelledFired{false};
    std::mutex mutex;
    std::condition_variable wake;
    int laterFires = 0;
    {
        SerialQueue queue("test.cancel");
        const auto awaited = queue.scheduleRepeating(1h, 1h, [&] { cancelledFired = true; });
        queue.drain();  // the queue has gone back to waiting for the one timer it has
        queue.cancel(awaited);
        queue.scheduleRepeating(0ms, 1h, [&] {
            std::scoped_lock lock(mutex);
            ++laterFires;
            wake.notify_all();
        });
        std::unique_lock lock(mutex);
        ASSERT_TRUE(wake.wait_for(lock, 60s, [&] { return laterFires >= 1; }));
    }
    EXPECT_FALSE(cancelledFired);
    EXPECT_EQ(laterFires, 1);

    std::atomic<int> pendingFires{0};
    for (int i = 0; i < 20; ++i) {
        SerialQueue queue("test.stop");
        queue.scheduleRepeating(1h, 1s, [&] { ++pendingFires; });
        queue.scheduleRepeating(2h, 1s, [&] { ++pendingFires; });
        queue.drain();
    }  // each destroyed while it waits for its earliest timer
    EXPECT_EQ(pendingFires, 0);
}
