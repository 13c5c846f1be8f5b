// A test of every element that the vectoriser can run at full width.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

namespace bitfcns {

namespace all_of_detail {
// The lanes in which a block's failures are gathered: T's unsigned twin for
// integer elements, so that the test runs at T's own width; 32 bits else.
template <class T, bool = std::is_integral_v<T>>
struct Lane {
    using type = unsigned;
};
template <class T>
struct Lane<T, true> {
    using type = std::make_unsigned_t<T>;
};
}  // namespace all_of_detail

// True when pred(x[i]) holds for every i in [0, n). The elements are tested
// in blocks without branches inside a block, so a cheap predicate runs at
// vector width; the answer is the same as a loop that stops at the first
// failure, and at most one block is read past it.
template <class T, class Pred>
bool allOfBlocks(const T* x, std::size_t n, Pred pred) {
    constexpr std::size_t kBlock = 1024;
    using Lane = typename all_of_detail::Lane<T>::type;
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t e = std::min(n, b + kBlock);
        Lane bad = 0;
        for (std::size_t i = b; i < e; ++i) bad |= static_cast<Lane>(!pred(x[i]));
        if (bad) return false;
    }
    return true;
}

}  // namespace bitfcns
