/*
 * Hands out aligned blocks and keeps up to eight freed ones for reuse, all in one mutex-guarded
 * cache. A released block enters a slot, pushing out the oldest if needed; a later request of
 * exactly its size takes it out again, with its old contents. Sizes outside the pooled range go
 * straight to and from the system.
 */
#include "block_cache.hpp"

#include "ka/standin.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KASTANDIN_BLOCK_CACHE 0
#else
#define KASTANDIN_BLOCK_CACHE 1
#endif

namespace kastandin {
namespace {

// 1 GiB, the cap both on one pooled block and on all kept blocks together.
constexpr std::size_t kMaxTotal = std::size_t{1} << 30;
constexpr std::size_t kSlots = 8;

struct Slot {
    // Null marks the slot as free.
    std::byte* block = nullptr;
    std::size_t bytes = 0;
    std::uint64_t kept = 0;  // when it was kept: larger is newer
};

struct Cache {
    std::mutex mutex;
    std::array<Slot, kSlots> slots;
    // Sum of bytes over the filled slots; every change to a slot updates it under the mutex.
    std::size_t total = 0;
    std::uint64_t clock = 0;
};

Cache& cache() {
    static Cache* c = new Cache;  // never destroyed: blocks may be freed during exit
    return *c;
}

// The alignment must match the one given to operator new in allocateBlock.
void freeBlock(std::byte* block) noexcept { ::operator delete(block, std::align_val_t{kBlockAlignment}); }

bool poolable(std::size_t bytes) noexcept {
    return KASTANDIN_BLOCK_CACHE && bytes >= kPooledFromBytes && bytes <= kMaxTotal;
}

}  // namespace

std::byte* allocateBlock(std::size_t bytes) {
    if (poolable(bytes)) {
        Cache& c = cache();
        std::lock_guard lock(c.mutex);
        for (Slot& s : c.slots) {
            if (s.block && s.bytes == bytes) {
                std::byte* b = s.block;
                c.total -= s.bytes;
                s = {};
                return b;
            }
        }
    }
    return static_cast<std::byte*>(::operator new(bytes, std::align_val_t{kBlockAlignment}));
}

// bytes must be the size the block was allocated with, since a later request is matched on it.
void releaseBlock(std::byte* block, std::size_t bytes) noexcept {
    if (!poolable(bytes)) return freeBlock(block);
    // Evicted blocks are collected here and freed after the lock is dropped, so other threads
    // don't wait on the system.
    std::array<std::byte*, kSlots> evicted{};
    std::size_t nEvicted = 0;
    {
        Cache& c = cache();
        std::lock_guard lock(c.mutex);
        // Each pass either keeps the block or frees the oldest one kept; with
        // every slot free the block fits, so this ends within kSlots passes.
        for (;;) {
            Slot* empty = nullptr;
            Slot* oldest = nullptr;
            for (Slot& s : c.slots) {
                if (!s.block) {
                    if (!empty) empty = &s;
                } else if (!oldest || s.kept < oldest->kept) {
                    oldest = &s;
                }
            }
            // With 600 MiB kept, releasing 500 MiB exceeds 1024 MiB, so the oldest goes first.
            // Since bytes alone never exceeds the cap, failing here means some slot is filled and
            // oldest is not null.
            if (empty && c.total + bytes <= kMaxTotal) {
                *empty = {block, bytes, ++c.clock};
                c.total += bytes;
                break;
            }
            evicted[nEvicted++] = oldest->block;
            c.total -= oldest->bytes;
            *oldest = {};
        }
    }
    for (std::size_t i = 0; i < nEvicted; ++i) freeBlock(evicted[i]);
}

std::size_t pooledBlockBytes() {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    return c.total;
}

}  // namespace kastandin
