// Jobs shared out among the workers and the caller, and tasks beside them.
#include "engine/threads/worker_pool.h"

#include <chrono>
#include <future>
#include <latch>
#include <mutex>
#include <set>

namespace Mevo {
namespace {

TEST(WorkerPool, RunsEveryJobOnceARound) {
    for (const int threads : {1, 2, 7}) {
        WorkerPool pool(threads);
        for (int round = 0; round < 200; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(round % 13));
            pool.ForEach(static_cast<int>(runs.size()), [&](int job) { ++runs[static_cast<std::size_t>(job)]; });
            for (const auto& count : runs) ASSERT_EQ(count, 1) << threads << " threads, round " << round;
        }
    }
}

TEST(WorkerPool, SharesARoundOutAmongNoMoreThreadsThanItIsGiven) {
    WorkerPool pool(7);
    for (const int threads : {1, 2, 4}) {
        std::mutex mutex;
        std::set<std::thread::id> seen;
        // Jobs long enough for every worker to wake and join, were it let.
        pool.ForEach(
            40,
            [&](int) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const std::lock_guard lock(mutex);
                seen.insert(std::this_thread::get_id());
            },
            threads);
        EXPECT_LE(seen.size(), static_cast<std::size_t>(threads)) << threads;
        EXPECT_TRUE(seen.contains(std::this_thread::get_id())) << "the caller takes part";
    }
    // Workers that come back from their tasks while a round is under way find its seats taken.
    std::latch started(6);
    std::latch release(1);
    std::vector<std::future<void>> held;
    for (int task = 0; task < 6; ++task) {
        held.push_back(pool.Post([&] {
            started.count_down();
            release.wait();
        }));
    }
    started.wait();
    std::mutex mutex;
    std::set<std::thread::id> seen;
    pool.ForEach(
        40,
        [&](int job) {
            if (job == 0) release.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        },
        2);
    EXPECT_LE(seen.size(), 2u);
    for (std::future<void>& task : held) task.get();
    std::atomic<int> done = 0;
    pool.ForEach(
        60, [&](int) { ++done; }, 3);
    pool.ForEach(60, [&](int) { ++done; });
    EXPECT_EQ(done, 120) << "a round after a smaller one is shared out whole";
}

TEST(WorkerPool, GoesOnWithJobsWhileATaskHoldsAWorker) {
    WorkerPool pool(3);
    std::latch release(1);
    std::latch started(1);
    auto held = pool.Post([&] {
        started.count_down();
        release.wait();
        return 7;
    });
    started.wait();
    // Were the round to wait for every worker, it would wait for the task, which waits for the round.
    std::atomic<int> done = 0;
    pool.ForEach(50, [&](int) { ++done; });
    EXPECT_EQ(done, 50);
    release.count_down();
    EXPECT_EQ(held.get(), 7);
}

TEST(WorkerPool, RunsTasksThereAndThenWithoutWorkers) {
    WorkerPool pool(1);
    const auto caller = std::this_thread::get_id();
    EXPECT_EQ(pool.Post([] { return std::this_thread::get_id(); }).get(), caller);
    WorkerPool workers(2);
    auto failing = workers.Post([]() -> int { throw std::runtime_error("unreadable"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

} // namespace
} // namespace Mevo
