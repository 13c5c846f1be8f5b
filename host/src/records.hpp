// The stand-in's bookkeeping behind a record, and the internal routines the
// host's files share.
#pragma once

#include "block_cache.hpp"
#include "ka/array.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"
#include "small_vector.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace kastandin {

using Extents = SmallVector<std::uint64_t, 4>;

// A record and its bookkeeping live in one allocation, followed by the
// elements of a small array (64-byte aligned); a large array's elements lie
// in a block of their own. Shared copies point at the elements of the state
// that holds them (storageOwner), which lives on until the last of its users
// is destroyed.
struct RecordState {
    kaArray_tag record;
    kaClassID cls = kaUNKNOWN_CLASS;  // the true class
    bool converted = false;           // made by convert_if_needed
    // Opaque extents not yet published: 1 pending, 2 being published, 0 done.
    std::atomic<std::uint8_t> opaque{0};
    std::uint64_t count = 0;            // elements: the product of dims
    Extents dims;                       // the true dimensions
    std::atomic<long> refs{1};          // intrusive count of converted arrays
    std::atomic<long> storageUsers{1};  // this record, and shared copies of its elements
    RecordState* storageOwner = this;   // the state whose elements `data` points into
    std::byte* block = nullptr;         // elements of a large array, else null
    std::size_t blockBytes = 0;
    std::unique_ptr<Tarnwick::String::StringArray> strings;  // string arrays only
};

// The flags of a new record of class cls: numeric for the numeric classes.
inline std::uint32_t classFlags(kaClassID cls) noexcept {
    const bool numeric =
        cls == kaDOUBLE_CLASS || cls == kaSINGLE_CLASS || (cls >= kaINT8_CLASS && cls <= kaUINT64_CLASS);
    return numeric ? kaFlagNumeric : 0;
}

inline RecordState& stateOf(const kaArray_tag* a) noexcept { return *a->state; }

// A new record of class cls (its flags follow the class; kaFlagComplexPart
// too under kaCOMPLEX) with fresh storage for the elements of dims, starting
// misalign elements past the alignment; zeroed when zero holds. Null when
// memory is short. Not counted by the allocation hook.
kaArray_tag* makeRecord(kaClassID cls, const std::uint64_t* dims, std::size_t ndims, kaComplexity cplx,
                        std::size_t misalign, bool zero);
// A new record of a's class, size and numeric and complex flags, holding a's
// storage (share) or a copy of its elements. Null when memory is short.
kaArray_tag* copyRecord(const kaArray_tag* a, bool share);
// Frees a record and its bookkeeping.
void destroyRecord(kaArray_tag* a) noexcept;
// Product of the extents; nullopt on overflow.
std::optional<std::uint64_t> checkedNumel(const std::uint64_t* dims, std::size_t ndims) noexcept;
// The true extents of a record.
inline const Extents& extentsOf(const kaArray_tag* a) noexcept { return stateOf(a).dims; }

// ---- hook state (hooks.cpp) ----
// Whether the allocation being made now is the one to fail.
bool allocationFails() noexcept;
int fillSentinel() noexcept;
bool legacyErrorReturns() noexcept;
void noteCreated() noexcept;
void noteConverted() noexcept;
void noteDestroyed(bool converted) noexcept;
void noteDeleterCall() noexcept;

}  // namespace kastandin
