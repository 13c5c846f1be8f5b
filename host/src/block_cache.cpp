#include "block_cache.hpp"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KASTANDIN_BLOCK_CACHE 0
#else
#define KASTANDIN_BLOCK_CACHE 1
#endif

namespace kastandin {
namespace {

constexpr std::size_t kMinBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxTotal = std::size_t{1} << 30;

struct Slot {
    std::byte* block = nullptr;
    std::size_t bytes = 0;
};

struct Cache {
    std::mutex mutex;
    std::array<Slot, 8> slots;
    std::size_t total = 0;
};

Cache& cache() {
    static Cache* c = new Cache;  // never destroyed: blocks may be freed during exit
    return *c;
}

}  // namespace

std::byte* takeCachedBlock(std::size_t bytes) noexcept {
    if (!KASTANDIN_BLOCK_CACHE || bytes < kMinBytes) return nullptr;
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
    return nullptr;
}

bool cacheBlock(std::byte* block, std::size_t bytes) noexcept {
    if (!KASTANDIN_BLOCK_CACHE || bytes < kMinBytes) return false;
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    if (c.total + bytes > kMaxTotal) return false;
    for (Slot& s : c.slots) {
        if (!s.block) {
            s = {block, bytes};
            c.total += bytes;
            return true;
        }
    }
    return false;
}

}  // namespace kastandin
