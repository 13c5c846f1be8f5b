// Element blocks, with a few large freed ones kept for reuse, so that a host
// loop that makes one big output per call does not pay the kernel's page
// faults every time (the host's own memory manager pools the same way). When
// the pool is full, the blocks kept longest are freed to make room for the
// newest. Off under AddressSanitizer and ThreadSanitizer, which must see
// every block freed.
#pragma once

#include <cstddef>

namespace kastandin {

inline constexpr std::size_t kBlockAlignment = 64;
// Blocks of at least this size are kept for reuse when freed (smaller
// elements live in their record's own allocation).
inline constexpr std::size_t kPooledFromBytes = std::size_t{64} << 10;

// A block of `bytes` (64-byte aligned), from the pool when it holds one of
// exactly that size. Throws std::bad_alloc when none can be had.
std::byte* allocateBlock(std::size_t bytes);
// Gives a block of allocateBlock(bytes) back, to the pool or to the system.
void releaseBlock(std::byte* block, std::size_t bytes) noexcept;

}  // namespace kastandin
