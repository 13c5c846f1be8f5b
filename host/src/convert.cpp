// convert_if_needed: a converted copy of an array, reference counted.
#include "ka/elemtypes.hpp"
#include "parallel.hpp"
#include "records.hpp"

#include "ka/foundation.hpp"

namespace matrix {
namespace {
// Large conversions run in parallel chunks.
constexpr std::size_t kConvertParallelFrom = std::size_t{1} << 16;
constexpr std::size_t kConvertGrain = std::size_t{1} << 14;
constexpr std::uint32_t kComplexFlags = kaFlagNumeric | kaFlagComplexPart;
}  // namespace

ConvertedArrayHandle convert_if_needed(const kaArray_tag* a, kaClassID cls) {
    using namespace kastandin;
    if (allocationFails()) throw foundation::core::except::bad_alloc();
    const RecordState& src = *a->state;
    kaArray_tag* c = makeRecord(cls, src.dims, kaREAL, 0, false);
    if (!c) throw foundation::core::except::bad_alloc();
    // The same values keep their complexity. A record is complex when it
    // carries the complex-part and the numeric flags together, so a complex
    // source gives both, also to a logical result.
    if ((a->flags & kComplexFlags) == kComplexFlags) c->flags |= kComplexFlags;
    c->state->converted = true;
    noteConverted();
    ConvertedArrayHandle out(c, false);
    const std::size_t n = numel(a);
    visitStorageClass(src.cls, [&]<class FromElem>(FromElem) {
        visitStorageClass(cls, [&]<class ToElem>(ToElem) {
            const auto* in = static_cast<const typename FromElem::type*>(a->data);
            auto* o = static_cast<typename ToElem::type*>(c->data);
            forChunks(n, kConvertParallelFrom, kConvertGrain, [&](std::size_t b, std::size_t e) {
                for (std::size_t i = b; i < e; ++i) o[i] = convertValue<ToElem, FromElem>(in[i]);
            });
        });
    });
    return out;
}

}  // namespace matrix
