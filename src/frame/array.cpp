/*
 * Creates kernel outputs as handles, turning a failed host allocation into an exception, and
 * checks a call's argument counts.
 */
#include "frame/array.hpp"

#include "ka/foundation.hpp"

namespace bitfcns {

std::uint64_t elementCount(const kaArray_tag* a) {
    std::uint64_t n = 1;
    // One zero extent empties the array: 3-by-0-by-5 runs 3, 0, 0.
    for (std::uint64_t e : extents(a)) n *= e;
    return n;
}

void throwOutOfMemory() { throw foundation::core::except::bad_alloc(); }

OutputHandle makeUninitNumeric(std::uint64_t ndims, const std::uint64_t* dims, kaClassID cls,
                               kaComplexity cplx) {
    OutputHandle out(matrix::detail::create_uninitnumeric(ndims, dims, cls, cplx, 0, nullptr));
    if (!out) throwOutOfMemory();
    return out;
}

OutputHandle makeUninitLike(const kaArray_tag* a, kaClassID cls) {
    const auto ext = extents(a);
    // Only the extents come from a; the result is real even for complex a.
    return makeUninitNumeric(ext.size(), ext.data(), cls, kaREAL);
}

OutputHandle makeSharedCopy(const kaArray_tag* a) {
    OutputHandle out(matrix::detail::shared_copy(a));
    // An empty handle is a failure only when there was an array to copy.
    if (!out && a) throwOutOfMemory();
    return out;
}

OutputHandle makeOutput(const kaArray_tag* a, bool reuse, const kaArray_tag* sizeFrom, kaClassID cls) {
    // With reuse, sizeFrom and cls are ignored, so a must already have that size and class.
    return reuse ? makeSharedCopy(a) : makeUninitLike(sizeFrom, cls);
}

void checkArgCounts(int nlhs, int nrhs, int maxIn, int minIn) {
    if (nlhs > 1) matrix::detail::error_maxlhs();
    if (nrhs > maxIn) matrix::detail::error_maxrhs();
    if (nrhs < minIn) matrix::detail::error_minrhs();
}

}  // namespace bitfcns
