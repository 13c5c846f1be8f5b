// convert_if_needed: a converted copy of an array, reference counted.
#include "ka/elemtypes.hpp"
#include "records.hpp"

#include "ka/foundation.hpp"

namespace matrix {

ConvertedArrayHandle convert_if_needed(const kaArray_tag* a, kaClassID cls) {
    using namespace kastandin;
    if (allocationFails()) throw foundation::core::except::bad_alloc();
    const RecordState& src = *a->state;
    kaArray_tag* c = makeRecord(cls, src.dims, kaREAL, 0, false);
    if (!c) throw foundation::core::except::bad_alloc();
    c->state->converted = true;
    noteConverted();
    ConvertedArrayHandle out(c, false);
    const std::size_t n = numel(a);
    visitStorageClass(src.cls, [&]<class FromElem>(FromElem) {
        visitStorageClass(cls, [&]<class ToElem>(ToElem) {
            const auto* in = static_cast<const typename FromElem::type*>(a->data);
            auto* o = static_cast<typename ToElem::type*>(c->data);
            for (std::size_t i = 0; i < n; ++i) o[i] = convertValue<ToElem, FromElem>(in[i]);
        });
    });
    return out;
}

}  // namespace matrix
