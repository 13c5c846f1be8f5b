// Host array record and the host array library's routines.
//
// This is the stand-in host: the record layout (field order, widths and flag
// values) is the one the host defines; everything behind the public fields is
// the stand-in's own bookkeeping.
#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma GCC visibility push(default)

enum kaClassID : std::int32_t {
    kaUNKNOWN_CLASS = 0,
    kaCELL_CLASS = 1,
    kaSTRUCT_CLASS = 2,
    kaLOGICAL_CLASS = 3,
    kaCHAR_CLASS = 4,
    kaVOID_CLASS = 5,
    kaDOUBLE_CLASS = 6,
    kaSINGLE_CLASS = 7,
    kaINT8_CLASS = 8,
    kaUINT8_CLASS = 9,
    kaINT16_CLASS = 10,
    kaUINT16_CLASS = 11,
    kaINT32_CLASS = 12,
    kaUINT32_CLASS = 13,
    kaINT64_CLASS = 14,
    kaUINT64_CLASS = 15,
    kaFUNCTION_CLASS = 16,
    kaOPAQUE_CLASS = 17,
    kaOBJECT_CLASS = 18,
    // Host string arrays; their records carry an id above 16.
    kaSTRING_CLASS = 19,
};

enum kaComplexity : std::int32_t { kaREAL = 0, kaCOMPLEX = 1 };

namespace kastandin {
struct RecordState;
}

// Flag bits of the record.
inline constexpr std::uint32_t kaFlagSparse = 0x10;
inline constexpr std::uint32_t kaFlagNumeric = 0x80;
inline constexpr std::uint32_t kaFlagComplexPart = 0x800;
inline constexpr std::uint32_t kaFlagOpaqueDims = 0x100;
inline constexpr std::uint32_t kaFlagStorageReusable = 0x200;
inline constexpr std::uint32_t kaFlagInlineExtents = 0x40000;

struct kaArray_tag {
    // Extents: a pointer and a count, or, under kaFlagInlineExtents, the two
    // extents themselves in the same two words.
    struct HeapExtents {
        std::uint64_t* ptr;
        std::uint64_t count;
    };
    union Extents {
        HeapExtents heap;
        std::uint64_t inl[2];
    };

    std::int32_t classId;
    std::uint32_t flags;
    void* hostReserved0;
    mutable Extents ext;
    void* hostReserved1;
    void* data;

    // Stand-in bookkeeping, never read by the library.
    kastandin::RecordState* state;

    // Fills in the extents of a record whose kaFlagOpaqueDims flag is set.
    void _complete_opaque_dimensions() const;
    // The class of a record whose class id field is above 16.
    kaClassID _get_class_id_non_trivial() const;
};

// Reference counting of converted arrays (boost::intrusive_ptr protocol).
void intrusive_ptr_add_ref(kaArray_tag* a);
void intrusive_ptr_release(kaArray_tag* a);

namespace matrix {

using ConvertedArrayHandle = boost::intrusive_ptr<kaArray_tag>;

// A converted array of the requested class with the same size and values,
// complex when a is (the complex-part and numeric flags together).
// Never null: out of memory is thrown as the host's bad_alloc.
ConvertedArrayHandle convert_if_needed(const kaArray_tag* a, kaClassID cls);

namespace detail {

struct kaDestroy_deleter {
    void operator()(kaArray_tag* a) const noexcept;
};

// New array with uninitialised elements, or null when memory is short.
kaArray_tag* create_uninitnumeric(std::size_t ndims, const std::uint64_t* dims, kaClassID cls,
                                  kaComplexity cplx, int reserved, void* reserved2);

// New record of the same class and size whose data may be overwritten in
// place, or null when memory is short.
kaArray_tag* shared_copy(const kaArray_tag* a);

[[noreturn]] void error_maxlhs();
[[noreturn]] void error_maxrhs();
[[noreturn]] void error_minrhs();

namespace noninlined::ka_array_api {
bool kaIsScalar(const kaArray_tag* a);
// The logical data of a logical array: one byte per element, 0 false and
// nonzero true.
const std::uint8_t* kaGetLogicals(const kaArray_tag* a);
}  // namespace noninlined::ka_array_api

}  // namespace detail
}  // namespace matrix

using kaOutputHandle = std::unique_ptr<kaArray_tag, matrix::detail::kaDestroy_deleter>;

#pragma GCC visibility pop
