// A list that any thread may add to and one thread empties.
#pragma once

#include "engine/time/frame_demand.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Mevo {

// Items are handed out all at once, so the lock is never held while one of them is used or destroyed.
template <class T>
class LockedQueue {
public:
    /// Wakes the loop, whose next frame empties it.
    void Push(T item) {
        {
            const std::lock_guard lock(_mutex);
            _items.push_back(std::move(item));
        }
        FrameDemand::Wake();
    }

    bool IsEmpty() {
        const std::lock_guard lock(_mutex);
        return _items.empty();
    }

    std::vector<T> TakeAll() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_items, {});
    }

private:
    std::mutex _mutex;
    std::vector<T> _items;
};

} // namespace Mevo
