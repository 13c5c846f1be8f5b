// The elementwise library: bitwise AND, OR and exclusive OR with implicit
// expansion.
#include "ka/elementwise.hpp"

#include "convert_elements.hpp"
#include "ka/elemtypes.hpp"
#include "kit/sse2.hpp"
#include "loop_rules.hpp"
#include "parallel.hpp"
#include "records.hpp"
#include "targets.hpp"
#include "thresholds.hpp"

#include "ka/foundation.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace kastandin {
namespace {

using Dims = SmallVector<std::uint64_t, 8>;

// The extents of the expanded result, at least two; a and b come back padded
// to its length.
Dims expandedDims(Dims& a, Dims& b) {
    const std::size_t nd = std::max({a.size(), b.size(), std::size_t{2}});
    a.resize(nd, 1);
    b.resize(nd, 1);
    Dims r(nd, 0);
    for (std::size_t k = 0; k < nd; ++k) {
        if (a[k] == b[k] || b[k] == 1) r[k] = a[k];
        else if (a[k] == 1) r[k] = b[k];
        else throw std::invalid_argument("operand extents differ and neither is 1");
    }
    return r;
}

std::size_t product(const Dims& d) {
    std::size_t n = 1;
    for (auto e : d) n *= e;
    return n;
}

// Steps of an operand per dimension of the result: 0 where it is expanded.
Dims expansionSteps(const Dims& d) {
    Dims s(d.size(), 0);
    std::uint64_t stride = 1;
    for (std::size_t k = 0; k < d.size(); ++k) {
        s[k] = d[k] == 1 ? 0 : stride;
        stride *= d[k];
    }
    return s;
}

// out[0, n) = f(a[i or 0], b[i or 0]) for the operand pattern S, from the
// table's target for 64-bit integers (f is then Bits<Op>), else inlined
// from the baseline target (targets.hpp).
template <Steps S, class In, class Out, class F>
void zipRow(const Loops& table, const In* a, const In* b, Out* out, std::size_t n, F f) noexcept {
    if constexpr (sizeof(In) == 8) table.zip<F::op, S, In>()(a, b, out, n);
    else sse2::zipLoop<S>(a, b, out, n, f);
}

// out[0, n) = f(a, b) with implicit expansion: one loop for operands of the
// result's size, one for a scalar beside an array, and an index walk over
// rows of the first dimension otherwise.
template <class In, class Out, class F>
void expandLoop(const In* a, const Dims& da, const In* b, const Dims& db, Out* out, const Dims& dr, F f) {
    const std::size_t n = product(dr);
    const std::size_t na = product(da);
    const std::size_t nb = product(db);
    if (n == 0) return;
    constexpr std::size_t threshold = kElementwiseParallelFromBytes / sizeof(Out);
    constexpr std::size_t grain = kGrainBytes / sizeof(Out);
    const Loops& table = loops();
    if (na == n && nb == n) {
        forChunks(n, threshold, grain, [=, &table](std::size_t s, std::size_t e) {
            zipRow<Steps::kBoth>(table, a + s, b + s, out + s, e - s, f);
        });
    } else if (na == 1 && nb == n) {
        forChunks(n, threshold, grain, [=, &table](std::size_t s, std::size_t e) {
            zipRow<Steps::kFirstFixed>(table, a, b + s, out + s, e - s, f);
        });
    } else if (nb == 1 && na == n) {
        forChunks(n, threshold, grain, [=, &table](std::size_t s, std::size_t e) {
            zipRow<Steps::kSecondFixed>(table, a + s, b, out + s, e - s, f);
        });
    } else {
        const Dims sa = expansionSteps(da);
        const Dims sb = expansionSteps(db);
        const std::size_t nd = dr.size();
        const std::size_t len = dr[0];
        const auto rows = [&](std::size_t r0, std::size_t r1) {
            Dims idx(nd, 0);
            std::size_t offA = 0, offB = 0, rem = r0;
            for (std::size_t k = 1; k < nd; ++k) {
                idx[k] = rem % dr[k];
                rem /= dr[k];
                offA += idx[k] * sa[k];
                offB += idx[k] * sb[k];
            }
            for (std::size_t r = r0; r < r1; ++r) {
                Out* o = out + r * len;
                const In* pa = a + offA;
                const In* pb = b + offB;
                if (sa[0] != 0 && sb[0] != 0) zipRow<Steps::kBoth>(table, pa, pb, o, len, f);
                else if (sb[0] != 0) zipRow<Steps::kFirstFixed>(table, pa, pb, o, len, f);
                else if (sa[0] != 0) zipRow<Steps::kSecondFixed>(table, pa, pb, o, len, f);
                else std::fill(o, o + len, f(pa[0], pb[0]));
                for (std::size_t k = 1; k < nd; ++k) {
                    offA += sa[k];
                    offB += sb[k];
                    if (++idx[k] < dr[k]) break;
                    offA -= sa[k] * dr[k];
                    offB -= sb[k] * dr[k];
                    idx[k] = 0;
                }
            }
        };
        forChunks(n / len, threshold / len + 1, std::max<std::size_t>(1, grain / len), rows);
    }
}

kaOutputHandle newOutput(kaClassID cls, const Dims& dims) {
    if (allocationFails()) throw foundation::core::except::bad_alloc();
    kaOutputHandle out(makeRecord(cls, dims.data(), dims.size(), kaREAL, 0, false));
    if (!out) throw foundation::core::except::bad_alloc();
    return out;
}

// The elements of an operand as type T: its own data when it is of class
// cls, else its values converted, into `one` for a scalar and into
// `converted` otherwise.
template <class TElem>
const typename TElem::type* operandAs(const kaArray_tag* x, kaClassID cls, typename TElem::type& one,
                                      std::unique_ptr<typename TElem::type[]>& converted) {
    using T = typename TElem::type;
    if (classOf(x) == cls) return static_cast<const T*>(x->data);
    const std::size_t n = numel(x);
    T* to = &one;
    if (n != 1) {
        converted = std::make_unique_for_overwrite<T[]>(n);
        to = converted.get();
    }
    visitStorageClass(classOf(x), [&]<class FromElem>(FromElem) {
        convertElements<TElem, FromElem>(static_cast<const typename FromElem::type*>(x->data), to, n);
    });
    return to;
}

template <BitOp Op>
kaOutputHandle bitwise(const kaArray_tag* a, const kaArray_tag* b) {
    const Extents& ea = extentsOf(a);
    const Extents& eb = extentsOf(b);
    Dims da(ea.data(), ea.size()), db(eb.data(), eb.size());
    const Dims dr = expandedDims(da, db);
    // The output drops trailing singleton extents past the second.
    Dims outDims = dr;
    while (outDims.size() > 2 && outDims.back() == 1) outDims.pop_back();
    const kaClassID ca = classOf(a), cb = classOf(b);
    if (ca == kaLOGICAL_CLASS && cb == kaLOGICAL_CLASS) {
        kaOutputHandle out = newOutput(kaDOUBLE_CLASS, outDims);
        expandLoop(static_cast<const std::uint8_t*>(a->data), da, static_cast<const std::uint8_t*>(b->data), db,
                   static_cast<double*>(out->data), dr, [](std::uint8_t x, std::uint8_t y) {
                       // Signed: int32 converts to double by SIMD, unsigned does not.
                       return static_cast<double>(Bits<Op>{}(std::int32_t{x != 0}, std::int32_t{y != 0}));
                   });
        return out;
    }
    const kaClassID cls = isIntegerClass(ca) ? ca : cb;
    if (!isIntegerClass(cls) || (ca != cls && ca != kaDOUBLE_CLASS) || (cb != cls && cb != kaDOUBLE_CLASS))
        throw std::invalid_argument("bitwise operands of unsupported classes");
    return visitIntegerClass(cls, [&]<class TElem>(TElem) {
        using T = typename TElem::type;
        T oneA{}, oneB{};
        std::unique_ptr<T[]> convA, convB;
        const T* pa = operandAs<TElem>(a, cls, oneA, convA);
        const T* pb = operandAs<TElem>(b, cls, oneB, convB);
        kaOutputHandle out = newOutput(cls, outDims);
        expandLoop(pa, da, pb, db, static_cast<T*>(out->data), dr, Bits<Op>{});
        return out;
    });
}

}  // namespace
}  // namespace kastandin

kaOutputHandle bitandBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b) {
    return kastandin::bitwise<kastandin::BitOp::kAnd>(a, b);
}
kaOutputHandle bitorBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b) {
    return kastandin::bitwise<kastandin::BitOp::kOr>(a, b);
}
kaOutputHandle bitxorBsxfunHelper(const kaArray_tag* a, const kaArray_tag* b) {
    return kastandin::bitwise<kastandin::BitOp::kXor>(a, b);
}
