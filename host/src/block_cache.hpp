// A few large freed blocks kept for reuse, so that a host loop that makes
// one big output per call does not pay the kernel's page faults every time
// (the host's own memory manager pools the same way). Off under
// AddressSanitizer, which must see every block freed.
#pragma once

#include <cstddef>

namespace kastandin {

// A cached block of exactly `bytes` (64-byte aligned), or null.
std::byte* takeCachedBlock(std::size_t bytes) noexcept;
// Keeps the block for reuse; false when the cache does not take it and the
// caller must free it.
bool cacheBlock(std::byte* block, std::size_t bytes) noexcept;

}  // namespace kastandin
