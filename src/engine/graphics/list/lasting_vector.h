// The draw list's storage, which keeps what a frame wrote for the next.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace Mevo {

/// A vector whose Clear and Resize leave in memory what it held, so that a list drawn again may find what it would
/// write there already written.
template <typename T>
class LastingVector {
public:
    void Clear() { _size = 0; }
    /// What it grows by holds what was there before: write it, or know it is right.
    void Resize(std::size_t size) {
        if (size > _storage.size()) {
            _storage.resize(size);
        }
        _size = size;
    }
    /// Written in place while there is room, which is kept from frame to frame: only the growing is a call.
    void PushBack(const T& value) {
        if (_size < _storage.size()) [[likely]] {
            _storage[_size++] = value;
        } else {
            Grow(value);
        }
    }
    template <typename Iterator>
    void Append(Iterator first, Iterator last) {
        const std::size_t from = _size;
        Resize(_size + static_cast<std::size_t>(std::distance(first, last)));
        std::copy(first, last, begin() + static_cast<std::ptrdiff_t>(from));
    }
    void Append(std::initializer_list<T> values) { Append(values.begin(), values.end()); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _storage.data(); }
    const T* data() const { return _storage.data(); }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](std::size_t index) { return _storage[index]; }
    const T& operator[](std::size_t index) const { return _storage[index]; }

private:
    [[gnu::noinline]] void Grow(const T& value) {
        _storage.push_back(value);
        ++_size;
    }

    std::vector<T> _storage;
    std::size_t _size = 0;
};

} // namespace Mevo
