// Stand-in host: building records the way the host's callers would, and the
// test hooks. Nothing here is used by the library itself.
#pragma once

#include "array.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace kastandin {

// The host's own errors (argument counts): the message text is what() holds.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~HostError() override;
};

// ---- text ---------------------------------------------------------------------

// UTF-8 to UTF-16 code units; nullopt for malformed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view s);
// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view s);

// ---- building records -------------------------------------------------------

// A new numeric (or logical) array of the given class and dimensions; its
// elements are zero. Numeric classes carry kaFlagNumeric, logical does not.
// With misalignElements = k the data start k elements past a 64-byte boundary.
kaArray_tag* newArray(kaClassID cls, const std::vector<std::uint64_t>& dims, kaComplexity cplx = kaREAL,
                      std::size_t misalignElements = 0);
// A character array of UTF-16 code units, rows x cols, column-major.
kaArray_tag* newChar(const std::u16string& units, std::uint64_t rows, std::uint64_t cols);
// A character row vector.
kaArray_tag* newCharRow(const std::u16string& units);
// A host string array; a missing element is std::nullopt.
kaArray_tag* newString(const std::vector<std::uint64_t>& dims, std::vector<std::optional<std::u16string>> elems);
// Destroys any record: the same as the host deleter, and counted in
// deleterCalls() like it.
void destroy(kaArray_tag* a) noexcept;

// Marks a record's extents opaque: they read as invalid until the library
// calls _complete_opaque_dimensions.
void makeOpaque(kaArray_tag* a);
// Stores a two-dimensional record's extents inline.
void makeInline(kaArray_tag* a);
// Gives the record a class id above 16 that resolves to its present class.
void disguiseClass(kaArray_tag* a);
// Sets or clears flag bits.
void setFlags(kaArray_tag* a, std::uint32_t set, std::uint32_t clear = 0);

// Number of elements as the host counts them (product of the true extents).
std::uint64_t numel(const kaArray_tag* a);
// The true dimensions of a record, whatever its flags.
std::vector<std::uint64_t> dimsOf(const kaArray_tag* a);
// The true class of a record, whatever its class id field.
kaClassID classOf(const kaArray_tag* a);
// Bytes per element of a class (0 for classes without numeric storage).
std::size_t elementSize(kaClassID cls);
// The class's name as the host writes it ("double", "int8", "char", ...);
// "unknown" for an id without one.
std::string className(kaClassID cls);

// ---- test hooks ---------------------------------------------------------------

// The k-th allocation from now (0: the next one) of create_uninitnumeric,
// shared_copy, convert_if_needed or the elementwise routines fails. -1: none.
void failAllocationAfter(int k);
// Make do_legacy_ka_error return instead of raising.
void setLegacyErrorReturns(bool returns);
// Fill the elements of every new uninitialised array with this byte; -1: off.
void setFillSentinel(int byte);
// Records alive now (every record this host made and did not destroy).
long liveArrays();
// Converted arrays (from convert_if_needed) alive now.
long liveConverted();
// Calls of the host deleter since start.
long deleterCalls();
// Parallel launches the library reported since start.
long parallelLaunches();
// Counts one parallel launch; the library reports each of its launches to
// bitfcnsNoteParallelLaunch below, which calls this.
void noteParallelLaunch() noexcept;
// Bytes of freed element blocks kept for reuse now (always 0 under the
// sanitizers, where no block is kept).
std::size_t pooledBlockBytes();
// While on, every table of the stand-in's vector loops takes its baseline
// (SSE2) target; off (the default), the target the processor runs. Returns
// the previous setting.
bool forceBaselineTarget(bool on) noexcept;

}  // namespace kastandin

// The launch counter that the library finds through a weak reference: a
// host without it leaves the library's reference null.
extern "C" void bitfcnsNoteParallelLaunch() noexcept;

#pragma GCC visibility pop
