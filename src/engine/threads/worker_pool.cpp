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
                if (_work != nullptr && _nextJob < _jobCount) {
                    work = _work;
                    ++_active;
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

void WorkerPool::ForEach(int count, const std::function<void(int)>& work) {
    if (_workers.empty() || count <= 1) {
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
        ++_round;
    }
    _wake.notify_all();
    for (int job; (job = _nextJob.fetch_add(1)) < count;) {
        work(job);
    }
    // Every job is taken; what the workers took is done when none of them is at work on the round. A worker busy with
    // a task until then finds the round over.
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _active == 0; });
    _work = nullptr;
    _jobCount = 0;
}

} // namespace Mevo
