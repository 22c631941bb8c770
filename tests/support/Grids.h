#pragma once
// Whole columns and rows of a two-dimensional bounded array, so that a run of single-cell checks
// becomes one assertion whose failure shows every cell:
//
//     EXPECT_THAT(Column(ds.nSetSubsets, 1), ElementsAre(1, 3, 4, 5));
//
// A column holds grid(r, c) for each first index r, a row grid(r, c) for each second index c,
// over the whole bound or from `first` to `last` (inclusive). An index outside the bounds throws,
// as the array does.

#include <vector>

#include "common/BoundedArray.h"

namespace veltrano::test {

template <typename T>
std::vector<T> Column(const Array2<T>& grid, long c, long first, long last) {
    std::vector<T> out;
    for (long r = first; r <= last; ++r) out.push_back(grid(r, c));
    return out;
}

template <typename T>
std::vector<T> Column(const Array2<T>& grid, long c) {
    return Column(grid, c, grid.lo(0), grid.hi(0));
}

template <typename T>
std::vector<T> Row(const Array2<T>& grid, long r, long first, long last) {
    std::vector<T> out;
    for (long c = first; c <= last; ++c) out.push_back(grid(r, c));
    return out;
}

template <typename T>
std::vector<T> Row(const Array2<T>& grid, long r) {
    return Row(grid, r, grid.lo(1), grid.hi(1));
}

}  // namespace veltrano::test
