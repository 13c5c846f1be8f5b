// The stand-in's bookkeeping behind a record, and the internal routines the
// host's files share.
#pragma once

#include "block_cache.hpp"
#include "ka/array.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kastandin {

// Element storage: one 64-byte aligned block, shared between a record and
// the shared copies made of it.
class Buffer {
public:
    static constexpr std::size_t kAlignment = kBlockAlignment;
    // Throws std::bad_alloc when the block cannot be had.
    explicit Buffer(std::size_t bytes);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    std::byte* bytes() const noexcept { return bytes_; }

private:
    std::size_t size_;
    std::byte* bytes_;
};

struct RecordState {
    std::vector<std::uint64_t> dims;  // the true dimensions
    kaClassID cls = kaUNKNOWN_CLASS;  // the true class
    std::shared_ptr<Buffer> storage;  // null for string arrays
    std::atomic<long> refs{1};        // intrusive count of converted arrays
    std::optional<Tarnwick::String::StringArray> strings;
    std::unique_ptr<std::once_flag> opaqueOnce = std::make_unique<std::once_flag>();
    bool converted = false;           // made by convert_if_needed
};

// A new record of class cls (its flags follow the class) with fresh storage
// for numel(dims) elements, starting misalign elements past the alignment;
// zeroed when zero holds. Null when memory is short. Not counted by the
// allocation hook.
kaArray_tag* makeRecord(kaClassID cls, const std::vector<std::uint64_t>& dims, kaComplexity cplx,
                        std::size_t misalign, bool zero);
// A new record of a's class, size and numeric and complex flags, holding a's
// storage (share) or a copy of its elements. Null when memory is short.
kaArray_tag* copyRecord(const kaArray_tag* a, bool share);
// Frees a record and its bookkeeping.
void destroyRecord(kaArray_tag* a) noexcept;
// Product of the extents; nullopt on overflow.
std::optional<std::uint64_t> checkedNumel(const std::vector<std::uint64_t>& dims) noexcept;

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
