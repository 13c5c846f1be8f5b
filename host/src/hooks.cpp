// Test hooks and counters. Every counter is atomic: tests call the host from
// several threads.
#include "records.hpp"

#include <atomic>

namespace kastandin {

namespace {
std::atomic<int> failCountdown{-1};
std::atomic<int> sentinel{-1};
std::atomic<bool> legacyReturns{false};
std::atomic<long> live{0};
std::atomic<long> liveConv{0};
std::atomic<long> deleters{0};
std::atomic<long> launches{0};
}  // namespace

bool allocationFails() noexcept {
    int k = failCountdown.load();
    while (k >= 0) {
        if (failCountdown.compare_exchange_weak(k, k == 0 ? -1 : k - 1)) return k == 0;
    }
    return false;
}

int fillSentinel() noexcept { return sentinel.load(); }
bool legacyErrorReturns() noexcept { return legacyReturns.load(); }

void noteCreated() noexcept { live.fetch_add(1); }
void noteConverted() noexcept { liveConv.fetch_add(1); }

void noteDestroyed(bool converted) noexcept {
    live.fetch_sub(1);
    if (converted) liveConv.fetch_sub(1);
}

void noteDeleterCall() noexcept { deleters.fetch_add(1); }

void failAllocationAfter(int k) { failCountdown.store(k < 0 ? -1 : k); }
void setLegacyErrorReturns(bool returns) { legacyReturns.store(returns); }
void setFillSentinel(int byte) { sentinel.store(byte < 0 ? -1 : (byte & 0xFF)); }
long liveArrays() { return live.load(); }
long liveConverted() { return liveConv.load(); }
long deleterCalls() { return deleters.load(); }
long parallelLaunches() { return launches.load(); }
void noteParallelLaunch() noexcept { launches.fetch_add(1); }

}  // namespace kastandin
