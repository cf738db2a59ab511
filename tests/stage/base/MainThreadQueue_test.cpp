/*
 * Checks the queue that carries work from other threads to the main one, in posting order and one
 * batch per drain. The queue is a process-wide singleton, so the tests clear it first.
 */
#include "stage/base/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, RunsTasksInOrderAndDefersTasksPostedWhileDraining) {
    auto& queue = stage::MainThreadQueue::getInstance();
    queue.clear();
    std::vector<int> order;
    queue.post([&] {
        order.push_back(1);
        // Posted in mid-drain, this waits for the next call, so a task that reposts itself cannot
        // keep one drain going for ever.
        queue.post([&] { order.push_back(3); });
    });
    queue.post([&] { order.push_back(2); });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, EveryTaskPostedFromOtherThreadsRunsOnceOnTheDrainingThread) {
    auto& queue = stage::MainThreadQueue::getInstance();
    queue.clear();
    queue.setMainThread(std::this_thread::get_id());
    constexpr int kThreads = 4, kTasks = 2500;
    // Atomic because a task run on a wrong thread would touch them concurrently.
    std::atomic<int> ran{0}, offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kTasks; ++i)
                queue.post([&] {
                    ++ran;
                    if (!queue.isMainThread()) ++offMain;
                });
        });
    while (ran.load() < kThreads * kTasks) queue.drain();
    for (auto& worker : workers) worker.join();
    // The count has already reached 4 * 2500 = 10000, so a task queued twice would push it past
    // that here.
    queue.drain();
    EXPECT_EQ(ran.load(), kThreads * kTasks);
    EXPECT_EQ(offMain.load(), 0);
}

}  // namespace
