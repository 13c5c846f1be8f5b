#include "copy_reference.hpp"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <chrono>
#include <cstring>

namespace compare {

namespace {
// Chunks of a parallel copy: large enough that a chunk costs more than
// handing it to a thread.
constexpr std::size_t kChunk = 64 * 1024;
// A parallel copy of fewer bytes runs on the calling thread, as a sensible
// multi-thread copy would: below this, starting the workers costs more than
// the copy.
constexpr std::size_t kParallelFrom = 256 * 1024;
}  // namespace

void CopyReference::reserve(std::size_t bytes) {
    if (from_.size() >= bytes) return;
    // Filled (so mapped) here, outside any timing.
    from_.assign(bytes, 0x5A);
    to_.assign(bytes, 0);
}

std::uint64_t CopyReference::time(std::size_t bytes, std::uint64_t calls, bool parallel) {
    reserve(bytes);
    unsigned char* to = to_.data();
    const unsigned char* from = from_.data();
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t c = 0; c < calls; ++c) {
        if (parallel && bytes >= kParallelFrom) {
            tbb::parallel_for(tbb::blocked_range<std::size_t>(0, bytes, kChunk),
                              [&](const tbb::blocked_range<std::size_t>& r) {
                                  std::memcpy(to + r.begin(), from + r.begin(), r.size());
                              });
        } else {
            std::memcpy(to, from, bytes);
        }
        asm volatile("" : : "r"(to) : "memory");
    }
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace compare
