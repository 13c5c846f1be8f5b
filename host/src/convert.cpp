// convert_if_needed: a converted copy of an array, reference counted.
#include "convert_elements.hpp"
#include "ka/elemtypes.hpp"
#include "parallel.hpp"
#include "records.hpp"
#include "thresholds.hpp"

#include "ka/foundation.hpp"

namespace matrix {
namespace {
constexpr std::uint32_t kComplexFlags = kaFlagNumeric | kaFlagComplexPart;
}  // namespace

ConvertedArrayHandle convert_if_needed(const kaArray_tag* a, kaClassID cls) {
    using namespace kastandin;
    if (allocationFails()) throw foundation::core::except::bad_alloc();
    const RecordState& src = stateOf(a);
    // An array of the class already: a record sharing its elements, which
    // neither side writes.
    kaArray_tag* c =
        src.cls == cls ? copyRecord(a, true) : makeRecord(cls, src.dims.data(), src.dims.size(), kaREAL, 0, false);
    if (!c) throw foundation::core::except::bad_alloc();
    // The flags follow the class, and the same values keep their complexity.
    // A record is complex when it carries the complex-part and the numeric
    // flags together, so a complex source gives both, also to a logical
    // result.
    c->flags = classFlags(cls);
    if ((a->flags & kComplexFlags) == kComplexFlags) c->flags |= kComplexFlags;
    stateOf(c).converted = true;
    noteConverted();
    ConvertedArrayHandle out(c, false);
    if (src.cls == cls) return out;
    const std::size_t n = src.count;
    visitStorageClass(src.cls, [&]<class FromElem>(FromElem) {
        visitStorageClass(cls, [&]<class ToElem>(ToElem) {
            using To = typename ToElem::type;
            using From = typename FromElem::type;
            const auto* in = static_cast<const From*>(a->data);
            auto* o = static_cast<To*>(c->data);
            constexpr bool tested = std::is_same_v<From, double> && std::is_integral_v<To> && !ToElem::logical &&
                                    !std::is_same_v<To, char16_t>;
            constexpr std::size_t from = tested ? kDoubleToIntegerParallelFrom : kConvertParallelFromBytes / sizeof(To);
            forChunks(n, from, kGrainBytes / sizeof(To),
                      [=](std::size_t b, std::size_t e) { convertElements<ToElem, FromElem>(in + b, o + b, e - b); });
        });
    });
    return out;
}

}  // namespace matrix
