// Reading host array records, and creating outputs.
#pragma once

#include "ka/array.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace bitfcns {

using OutputHandle = kaOutputHandle;

inline bool isSparse(const kaArray_tag* a) noexcept { return (a->flags & kaFlagSparse) != 0; }
inline bool isNumeric(const kaArray_tag* a) noexcept { return (a->flags & kaFlagNumeric) != 0; }
inline bool isComplex(const kaArray_tag* a) noexcept {
    return (a->flags & (kaFlagNumeric | kaFlagComplexPart)) == (kaFlagNumeric | kaFlagComplexPart);
}
inline bool isReusable(const kaArray_tag* a) noexcept { return (a->flags & kaFlagStorageReusable) != 0; }

// Plain class tests read the class id field as it stands.
inline bool isDouble(const kaArray_tag* a) noexcept { return a->classId == kaDOUBLE_CLASS; }
inline bool isSingle(const kaArray_tag* a) noexcept { return a->classId == kaSINGLE_CLASS; }
inline bool isLogical(const kaArray_tag* a) noexcept { return a->classId == kaLOGICAL_CLASS; }
inline bool isIntegerClassId(std::int32_t id) noexcept { return id >= kaINT8_CLASS && id <= kaUINT64_CLASS; }
inline bool isInteger(const kaArray_tag* a) noexcept { return isIntegerClassId(a->classId); }

// The class of an array, resolving ids above 16 through the host.
inline kaClassID classOf(const kaArray_tag* a) {
    return a->classId <= 16 ? static_cast<kaClassID>(a->classId) : a->_get_class_id_non_trivial();
}

// Number of dimensions; valid before opaque dimensions are completed.
inline std::uint64_t numDims(const kaArray_tag* a) noexcept {
    return (a->flags & kaFlagInlineExtents) ? 2 : a->ext.heap.count;
}

// The extents, completing opaque dimensions first.
inline std::span<const std::uint64_t> extents(const kaArray_tag* a) {
    if (a->flags & kaFlagOpaqueDims) a->_complete_opaque_dimensions();
    if (a->flags & kaFlagInlineExtents) return {a->ext.inl, 2};
    return {a->ext.heap.ptr, static_cast<std::size_t>(a->ext.heap.count)};
}

// Number of elements: the product of the extents (1 with no dimensions).
std::uint64_t elementCount(const kaArray_tag* a);

inline bool isScalar(const kaArray_tag* a) { return matrix::detail::noninlined::ka_array_api::kaIsScalar(a); }

template <class T>
inline const T* dataOf(const kaArray_tag* a) noexcept {
    return static_cast<const T*>(a->data);
}
template <class T>
inline T* mutableDataOf(kaArray_tag* a) noexcept {
    return static_cast<T*>(a->data);
}

// A new real array with uninitialised elements; throws the host's
// out-of-memory exception when the host has no memory for it.
OutputHandle makeUninitNumeric(std::uint64_t ndims, const std::uint64_t* dims, kaClassID cls,
                               kaComplexity cplx = kaREAL);
// A new array of the size of `a` (as extents() reads it).
OutputHandle makeUninitLike(const kaArray_tag* a, kaClassID cls);
// A shared copy of `a` whose storage the output may overwrite; an empty
// handle for a null array.
OutputHandle makeSharedCopy(const kaArray_tag* a);
// The output of a path: a shared copy of `a` when `reuse` holds, else a new
// array of class `cls` with the size of `sizeFrom`.
OutputHandle makeOutput(const kaArray_tag* a, bool reuse, const kaArray_tag* sizeFrom, kaClassID cls);

// Throws the host's out-of-memory exception.
[[noreturn]] void throwOutOfMemory();

// Moves an output into the first slot; the previous content goes to the
// host deleter after the slot holds the new array.
inline void storeOutput(OutputHandle* plhs, OutputHandle&& out) noexcept { plhs[0] = std::move(out); }

// The argument-count checks that start every gateway.
void checkArgCounts(int nlhs, int nrhs, int maxIn, int minIn);

}  // namespace bitfcns
