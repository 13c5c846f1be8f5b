// A test of every element that the vectoriser can run at full width.
#pragma once

#include <algorithm>
#include <cstddef>

namespace bitfcns {

// True when pred(x[i]) holds for every i in [0, n). The elements are tested
// in blocks without branches inside a block, so a cheap predicate runs at
// vector width; the answer is the same as a loop that stops at the first
// failure, and at most one block is read past it.
template <class T, class Pred>
bool allOfBlocks(const T* x, std::size_t n, Pred pred) {
    constexpr std::size_t kBlock = 1024;
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t e = std::min(n, b + kBlock);
        bool ok = true;
        for (std::size_t i = b; i < e; ++i) ok &= pred(x[i]);
        if (!ok) return false;
    }
    return true;
}

}  // namespace bitfcns
