#pragma once
// Arrays with the index bases the rules are written in (people and call types from 1, model days
// from -27 ...). Every access is checked: an index outside the bounds is a programming fault and
// throws std::out_of_range; inBounds() tests an index first where stored data may be off.

#include <array>
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace veltrano {

struct Bounds {
    long lo = 0;
    long hi = -1;  // inclusive; hi < lo is an empty dimension
    long size() const { return hi >= lo ? hi - lo + 1 : 0; }
    bool contains(long i) const { return i >= lo && i <= hi; }
};

template <typename T, std::size_t N>
class BoundedArray {
    // std::vector<bool> hands out proxies, not references, so an element could not be indexed.
    static_assert(!std::is_same_v<T, bool>, "BoundedArray cannot hold bool: hold std::uint8_t (0 or 1) instead");

public:
    BoundedArray() { m_bounds.fill(Bounds{}); }
    explicit BoundedArray(const std::array<Bounds, N>& bounds, const T& fill = T{}) { redim(bounds, fill); }

    // Re-dimensions and fills every element (ReDim).
    void redim(const std::array<Bounds, N>& bounds, const T& fill = T{}) {
        m_bounds = bounds;
        std::size_t total = 1;
        for (const auto& b : m_bounds) total *= static_cast<std::size_t>(b.size());
        m_data.assign(total, fill);
    }

    // Re-dimensions keeping every element whose index lies in both the old and new bounds
    // (ReDim Preserve, but free to change any dimension).
    void redimPreserve(const std::array<Bounds, N>& bounds, const T& fill = T{}) {
        BoundedArray next(bounds, fill);
        if (!m_data.empty()) copyOverlap(next, 0, std::array<long, N>{});
        *this = std::move(next);
    }

    void fill(const T& v) { std::fill(m_data.begin(), m_data.end(), v); }

    const Bounds& bounds(std::size_t dim) const { return m_bounds[dim]; }
    long lo(std::size_t dim = 0) const { return m_bounds[dim].lo; }
    long hi(std::size_t dim = 0) const { return m_bounds[dim].hi; }
    bool empty() const { return m_data.empty(); }

    template <typename... I>
    bool inBounds(I... idx) const {
        static_assert(sizeof...(I) == N);
        std::array<long, N> ix{static_cast<long>(idx)...};
        for (std::size_t d = 0; d < N; ++d)
            if (!m_bounds[d].contains(ix[d])) return false;
        return true;
    }

    template <typename... I>
    T& operator()(I... idx) {
        return m_data[offset({static_cast<long>(idx)...})];
    }
    template <typename... I>
    const T& operator()(I... idx) const {
        return m_data[offset({static_cast<long>(idx)...})];
    }
    template <typename... I>
    T& at(I... idx) {
        if (!inBounds(idx...)) throw std::out_of_range("BoundedArray index out of range");
        return (*this)(idx...);
    }
    template <typename... I>
    const T& at(I... idx) const {
        if (!inBounds(idx...)) throw std::out_of_range("BoundedArray index out of range");
        return (*this)(idx...);
    }

    // One-dimensional conveniences.
    T& operator[](long i) requires(N == 1) { return (*this)(i); }
    const T& operator[](long i) const requires(N == 1) { return (*this)(i); }

    const std::vector<T>& raw() const { return m_data; }

private:
    std::size_t offset(const std::array<long, N>& ix) const {
        std::size_t off = 0;
        for (std::size_t d = 0; d < N; ++d) {
            if (!m_bounds[d].contains(ix[d])) throw std::out_of_range("BoundedArray index out of range");
            off = off * static_cast<std::size_t>(m_bounds[d].size()) + static_cast<std::size_t>(ix[d] - m_bounds[d].lo);
        }
        return off;
    }

    void copyOverlap(BoundedArray& to, std::size_t dim, std::array<long, N> ix) const {
        long lo = std::max(m_bounds[dim].lo, to.m_bounds[dim].lo);
        long hi = std::min(m_bounds[dim].hi, to.m_bounds[dim].hi);
        for (long i = lo; i <= hi; ++i) {
            ix[dim] = i;
            if (dim + 1 == N) to.m_data[to.offset(ix)] = m_data[offset(ix)];
            else copyOverlap(to, dim + 1, ix);
        }
    }

    std::array<Bounds, N> m_bounds;
    std::vector<T> m_data;
};

template <typename T> using Array1 = BoundedArray<T, 1>;
template <typename T> using Array2 = BoundedArray<T, 2>;
template <typename T> using Array3 = BoundedArray<T, 3>;
template <typename T> using Array4 = BoundedArray<T, 4>;

}  // namespace veltrano
