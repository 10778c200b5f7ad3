// Threads that wait for work: jobs shared out among them and the caller, and tasks run on one of them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace Mevo {

class WorkerPool {
public:
    /// Works on this many threads, the caller's among them: `threads - 1` of its own.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The cores that the game may run on, which a container or the player can make fewer than the machine has.
    static int Cores();
    /// One for the game, the rest shared by the drawing and the reading of files.
    static WorkerPool& Shared();

    /// The threads that `ForEach` runs on, the caller's among them.
    int Threads() const { return static_cast<int>(_workers.size()) + 1; }

    /// Runs `work(job)` for each of `count` jobs on every thread, the caller's too, or on no more than `threads` of
    /// them, and returns when all are done. Only as many workers are woken as may take part. A thread busy with a task
    /// joins in when that is done, so that jobs are never held up by tasks for long.
    void ForEach(int count, const std::function<void(int)>& work, int threads = 0);

    /// Runs `task` on one of the threads; on the caller's, there and then, when there are no others.
    template <class Task>
    std::future<std::invoke_result_t<Task>> Post(Task task) {
        auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<Task>()>>(std::move(task));
        auto result = packaged->get_future();
        if (_workers.empty()) {
            (*packaged)();
        } else {
            Queue([packaged] { (*packaged)(); });
        }
        return result;
    }

private:
    void Queue(std::function<void()> task);
    void Serve();

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<std::function<void()>> _tasks;
    const std::function<void(int)>* _work = nullptr;
    int _jobCount = 0;
    std::atomic<int> _nextJob{0};
    std::uint64_t _round = 0;
    /// Workers at work on this round's jobs, and how many more may join it.
    int _active = 0;
    int _seats = 0;
    bool _stopping = false;
};

} // namespace Mevo
