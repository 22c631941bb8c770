#pragma once
// The engine's counted lists: two-dimensional arrays whose element (0, 0) holds the number of
// entries and whose column k (1..count) holds entry k.

#include <initializer_list>

#include "common/BoundedArray.h"

namespace veltrano {

// The number of entries; 0 for a list that was never dimensioned.
inline int ListCount(const Array2<int>& list) {
    return list.inBounds(0, 0) ? list(0, 0) : 0;
}

// Appends one entry whose rows firstRow, firstRow + 1, ... take `values`, growing the list by one
// column and keeping its contents; the rows keep the bounds the list was dimensioned with (a
// list never dimensioned gets rows 0 .. the last one written).
inline void AppendEntry(Array2<int>& list, int firstRow, std::initializer_list<int> values) {
    const int count = ListCount(list) + 1;
    const Bounds rows = list.empty() ? Bounds{0, firstRow + static_cast<long>(values.size()) - 1} : list.bounds(0);
    list.redimPreserve({rows, Bounds{0, count}}, 0);
    list(0, 0) = count;
    int row = firstRow;
    for (int v : values) list(row++, count) = v;
}

// Empties the list to a single column with the count 0, keeping its rows.
inline void EmptyList(Array2<int>& list, Bounds rows) {
    list.redim({rows, Bounds{0, 0}}, 0);
}

}  // namespace veltrano
