#include "engine/threads/worker_pool.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace Mevo {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) {
        _workers.emplace_back([this] { Serve(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

int WorkerPool::Cores() {
    auto cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cores = CPU_COUNT(&allowed);
    }
#endif
    return std::max(cores, 1);
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::max(Cores() - 1, 1));
    return pool;
}

void WorkerPool::Queue(std::function<void()> task) {
    {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void WorkerPool::Serve() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _round != seen || !_tasks.empty(); });
            if (_stopping) {
                return;
            }
            if (_round != seen) {
                seen = _round;
                // A round that is over by the time this thread comes to it has nothing left for it.
                if (_work != nullptr && _nextJob < _jobCount && _seats > 0) {
                    work = _work;
                    ++_active;
                    --_seats;
                }
            } else {
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
        }
        if (task) {
            task();
            continue;
        }
        if (work == nullptr) {
            continue;
        }
        for (int job; (job = _nextJob.fetch_add(1)) < _jobCount;) {
            (*work)(job);
        }
        {
            const std::lock_guard lock(_mutex);
            --_active;
        }
        _finished.notify_one();
    }
}

void WorkerPool::ForEach(int count, const std::function<void(int)>& work, int threads) {
    // Beside the caller, no more workers than there are jobs for them.
    const int helpers = std::min({static_cast<int>(_workers.size()), count - 1, threads > 0 ? threads - 1 : count});
    if (helpers <= 0) {
        for (int job = 0; job < count; ++job) {
            work(job);
        }
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _work = &work;
        _jobCount = count;
        _nextJob = 0;
        _seats = helpers;
        ++_round;
    }
    // Each that wakes and finds the seats taken goes back to sleep: waking them all costs each of them a wake-up and
    // the caller a call into the system for each, for work that a few share as well.
    if (helpers == static_cast<int>(_workers.size())) {
        _wake.notify_all();
    } else {
        for (int helper = 0; helper < helpers; ++helper) {
            _wake.notify_one();
        }
    }
    for (int job; (job = _nextJob.fetch_add(1)) < count;) {
        work(job);
    }
    // Every job is taken; what the workers took is done when none of them is at work on the round. A worker busy with
    // a task until then finds the round over.
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _active == 0; });
    _work = nullptr;
    _jobCount = 0;
    _seats = 0;
}

} // namespace Mevo
