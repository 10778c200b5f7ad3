// One value for each element of a grid.
#pragma once

#include "values/grid.h"

#include <vector>

namespace Mevo {

// The values lie in one vector, with V running fastest. The [] operators do no bounds check, so
// ask Contains first, or use ValueOr, for an index that may lie outside.
template <class T>
class GridArray {
public:
    GridArray() = default;
    explicit GridArray(GridSize size, const T& value = {}) : _size(size), _values(size.Magnitude(), value) {}

    GridSize Size() const { return _size; }
    bool Contains(GridIndex index) const { return !index.IsInvalid() && index.U < _size.U && index.V < _size.V; }

    T& operator[](GridIndex index) { return _values[Offset(index)]; }
    const T& operator[](GridIndex index) const { return _values[Offset(index)]; }
    T ValueOr(GridIndex index, T outside) const { return Contains(index) ? (*this)[index] : outside; }

    bool operator==(const GridArray&) const = default;

private:
    // With a size of 4 by 6, element {2, 3} lies at 2 * 6 + 3 = 15.
    std::size_t Offset(GridIndex index) const { return std::size_t(index.U) * _size.V + index.V; }

    GridSize _size;
    std::vector<T> _values;
};

} // namespace Mevo
