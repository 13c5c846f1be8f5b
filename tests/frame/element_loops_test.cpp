// The element loop of the two- and three-operand bodies in both its forms,
// the plain one and the AVX2 one that functors may ask for: each compared
// with the models over edge and random values, every class pair of bitshift
// and bitget and the bitset rules, unit and zero strides, subranges that
// start off a vector boundary, tails, and outputs in the data's storage.
#include "bitget/kernels.hpp"
#include "bitset/byclass/three_input.hpp"
#include "bitset/int_bitset_ftor.hpp"
#include "bitset/scalar_value.hpp"
#include "bitshift/shift_array.hpp"
#include "support/bitshift_model.hpp"
#include "frame/bodies.hpp"
#include "reference/arithmetic.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace testing_support;
using bitfcns::TypeTag;

namespace {

// Picks the loop that runForm calls. The avx2 value may be used only where forms() lists it, since
// its code needs a processor with AVX2.
enum class Form { plain, avx2 };

const char* name(Form f) { return f == Form::plain ? "plain" : "AVX2"; }

// The forms this processor runs.
std::vector<Form> forms() {
    if (bitfcns::useAvx2()) return {Form::plain, Form::avx2};
    return {Form::plain};
}

// Runs one loop over elements [b, e) with each operand given as a pointer and its stride. In is
// deduced from the pair types, so callers must spell out std::pair<const T*, std::size_t>; a bare
// braced list would not deduce.
template <class Out, class F, class... In>
void runForm(Form form, Out* out, std::size_t b, std::size_t e, F f, std::pair<const In*, std::size_t>... in) {
    if (form == Form::plain) bitfcns::body_detail::elementLoop(out, b, e, f, in...);
    else bitfcns::avx2::elementLoop(out, b, e, f, in...);
}

// Values of a class: the extremes, 0, +-1, then random ones.
template <class T>
std::vector<T> sample(std::size_t n, std::mt19937_64& rng) {
    using L = std::numeric_limits<T>;
    // lowest() rather than min(), because for a floating class min() is the smallest positive
    // value.
    std::vector<T> v{L::lowest(), L::max(), T(0), T(1)};
    // Floating classes count as signed here, so the fixed values fill entries 0 to 4 for them and
    // for signed integers, and 0 to 3 for unsigned ones.
    if constexpr (std::is_signed_v<T>) v.push_back(T(-1));
    while (v.size() < n) {
        // Floating samples are whole numbers from -150 to 150: rng() % 301 gives 0 to 300, then
        // 150 is taken off.
        if constexpr (std::is_floating_point_v<T>) v.push_back(static_cast<T>(static_cast<int>(rng() % 301) - 150));
        else v.push_back(static_cast<T>(rng()));
    }
    v.resize(n);
    return v;
}

// Runs of n = 67 elements (vectors and a tail) over [b, n): for each form,
// stride pattern and start b of 0 and 3, into separate storage and (with a
// unit-stride first operand) into the first operand's own storage. expect(i)
// is the model's element i for the operands as given.
constexpr std::size_t kN = 67;

// Steps through the operands in elements: 1 walks an array, 0 reads element 0 again for each
// output, as a scalar operand does.
struct Strides {
    std::size_t a, b, c;
};
// Two-operand runs ignore c, while the one-value bitset sweep uses it to choose the value. The row
// with a = 0 takes no part in the in-place runs.
constexpr Strides kStrides[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 0, 0}};

// Compares run's output with expect, element by element, for each combination of form, strides,
// start and output place. Both callbacks must apply the strides in the same way. A failed ASSERT
// leaves this sweep only, so the caller goes on to its next one.
template <class A, class Expect, class Run>
void sweep(const std::string& label, const std::vector<A>& data, Expect expect, Run run) {
    for (Form form : forms())
        for (const Strides& st : kStrides)
            for (std::size_t b : {std::size_t{0}, std::size_t{3}})
                for (bool inPlace : {false, true}) {
                    // With stride 0 each output depends on a[0], which an in-place run would
                    // overwrite at its first element.
                    if (inPlace && st.a != 1) continue;
                    // A fresh copy for each run, because in-place runs destroy their input; expect
                    // keeps reading the untouched data.
                    std::vector<A> a = data;
                    // One element longer than the run, and filled with a marker, so that a write
                    // past the end shows.
                    std::vector<A> separate(kN + 1, A(0x5B));
                    A* out = inPlace ? a.data() : separate.data();
                    run(form, out, a.data(), st, b);
                    for (std::size_t i = b; i < kN; ++i)
                        ASSERT_EQ(out[i], expect(data, st, i))
                            << label << " " << name(form) << " strides " << st.a << st.b << st.c << " from " << b
                            << (inPlace ? " in place" : "") << " i=" << i;
                    // Elements before b and the one at kN must still hold the marker. With b = 3
                    // this catches a loop that rounds its start down to a vector boundary and
                    // writes elements 0 to 2.
                    if (!inPlace) {
                        for (std::size_t i = 0; i < b; ++i) ASSERT_EQ(separate[i], A(0x5B)) << label;
                        ASSERT_EQ(separate[kN], A(0x5B)) << label;
                    }
                }
}

template <class A, class N>
void bitshiftPair(std::mt19937_64& rng) {
    constexpr int w = sizeof(A) * 8;
    const std::vector<A> data = bitshift_model::sampleData<A>(kN, rng());
    // The loop below starts at entry 5 to keep the sampled extremes. For 8-bit data k runs from -9
    // to 9 and lands in entries 5 to 23. With an unsigned N the negative k are skipped but i still
    // advances, so k = 0 lands in entry 14. The bound on i keeps wide data inside the array.
    std::vector<N> s = sample<N>(kN, rng);
    // Every shift near the width, then random ones.
    for (int k = -w - 1, i = 5; k <= w + 1 && i < static_cast<int>(kN); ++k, ++i)
        if (std::is_signed_v<N> || k >= 0) s[i] = static_cast<N>(k);
    const std::string label = "bitshift " + std::to_string(sizeof(A)) + (std::is_signed_v<A> ? "s" : "u");
    sweep<A>(
        label, data,
        [&](const std::vector<A>& d, Strides st, std::size_t i) {
            // The shift is widened to long double because a double would already round a 64-bit
            // shift such as 2^63 - 1.
            return reference::shiftOf<A>(d[i * st.a], static_cast<long double>(s[i * st.b]));
        },
        [&](Form form, A* out, const A* a, Strides st, std::size_t b) {
            // The functor carries the data width w, and st.c goes unused since there are only two
            // operands.
            runForm(form, out, b, kN, bitfcns::bitshiftVVFtor<A, N>{w}, std::pair<const A*, std::size_t>{a, st.a},
                    std::pair<const N*, std::size_t>{s.data(), st.b});
        });
}

template <class A, class B>
void bitgetPair(std::mt19937_64& rng) {
    constexpr int w = sizeof(A) * 8;
    const std::vector<A> data = sample<A>(kN, rng);
    std::vector<B> p(kN);
    // Positions are 1-based. The first w entries cover each bit once and the rest are random
    // within 1 to w: for 8-bit data entries 0 to 7 hold 1 to 8 and the other 59 are random. With
    // st.b = 0 only p[0], position 1, is used.
    for (std::size_t i = 0; i < kN; ++i) p[i] = static_cast<B>(i < static_cast<std::size_t>(w) ? i + 1 : 1 + rng() % w);
    sweep<A>(
        "bitget", data,
        [&](const std::vector<A>& d, Strides st, std::size_t i) {
            return static_cast<A>(reference::bitOf<A>(d[i * st.a], static_cast<int>(p[i * st.b])));
        },
        [&](Form form, A* out, const A* a, Strides st, std::size_t b) {
            runForm(form, out, b, kN, bitfcns::bitgetVVFtor<A, B>{}, std::pair<const A*, std::size_t>{a, st.a},
                    std::pair<const B*, std::size_t>{p.data(), st.b});
        });
}

// The model's view of a bitset value. A Logical is read through its byte, so any nonzero byte
// counts as true and not just 1.
template <class V>
bool truth(V v) {
    if constexpr (std::is_same_v<V, bitfcns::Logical>) return static_cast<std::uint8_t>(v) != 0;
    else return v != V(0);
}

template <class V>
std::vector<V> valueSample(std::mt19937_64& rng) {
    std::vector<V> v(kN);
    for (std::size_t i = 0; i < kN; ++i) {
        // About a third of the Logical values are false; for the other classes it is about half.
        // Their nonzero values stop at 100, which fits signed char, so no value meant as true
        // wraps to 0.
        if constexpr (std::is_same_v<V, bitfcns::Logical>) v[i] = static_cast<V>(rng() % 3);  // 2 is true too
        else v[i] = rng() % 2 ? V(0) : static_cast<V>(1 + rng() % 100);
    }
    return v;
}

// Sweeps three kernels over the same data, positions and values: all operands as arrays, one fixed
// position, and one fixed value. The model's setBitOf serves all three, so they are held to the
// same rule.
template <class A, class B, class V>
void bitsetTriple(std::mt19937_64& rng) {
    constexpr int w = sizeof(A) * 8;
    const std::vector<A> data = sample<A>(kN, rng);
    std::vector<B> p(kN);
    for (std::size_t i = 0; i < kN; ++i) p[i] = static_cast<B>(i < static_cast<std::size_t>(w) ? i + 1 : 1 + rng() % w);
    const std::vector<V> v = valueSample<V>(rng);
    sweep<A>(
        "bitset three operands", data,
        [&](const std::vector<A>& d, Strides st, std::size_t i) {
            return reference::setBitOf<A>(d[i * st.a], static_cast<int>(p[i * st.b]), truth(v[i * st.c]));
        },
        [&](Form form, A* out, const A* a, Strides st, std::size_t b) {
            runForm(form, out, b, kN, bitfcns::bitsetVVVFtor<A, V>{}, std::pair<const A*, std::size_t>{a, st.a},
                    std::pair<const B*, std::size_t>{p.data(), st.b}, std::pair<const V*, std::size_t>{v.data(), st.c});
        });
    // One position with an array of values, and an array of positions with one value.
    const std::int32_t k = static_cast<std::int32_t>(rng() % w);
    // The functor takes the position 0-based (k from 0 to w - 1) and the model 1-based, hence k +
    // 1 in the expectation. Only the strides of the data and of the values matter here.
    sweep<A>(
        "bitset one position", data,
        [&](const std::vector<A>& d, Strides st, std::size_t i) {
            return reference::setBitOf<A>(d[i * st.a], k + 1, truth(v[i * st.c]));
        },
        [&](Form form, A* out, const A* a, Strides st, std::size_t b) {
            runForm(form, out, b, kN, bitfcns::IntBitsetFtor<A, V>{k}, std::pair<const A*, std::size_t>{a, st.a},
                    std::pair<const V*, std::size_t>{v.data(), st.c});
        });
    // No value operand is passed, so st.c is free to select the functor: 0 sets the bit (strides
    // 110 and 100), 1 clears it (111, 011 and 101). The expectation st.c == 0 must stay in step
    // with the choice made in the run.
    sweep<A>(
        "bitset one value", data,
        [&](const std::vector<A>& d, Strides st, std::size_t i) {
            return reference::setBitOf<A>(d[i * st.a], static_cast<int>(p[i * st.b]), st.c == 0);
        },
        [&](Form form, A* out, const A* a, Strides st, std::size_t b) {
            const std::pair<const A*, std::size_t> pa{a, st.a};
            const std::pair<const B*, std::size_t> pb{p.data(), st.b};
            if (st.c == 0) runForm(form, out, b, kN, bitfcns::bitsetVVTFtor<A, B>{}, pa, pb);
            else runForm(form, out, b, kN, bitfcns::bitsetVVFFtor<A, B>{}, pa, pb);
        });
}

// f is called several times, so it is passed on as an lvalue and never forwarded; a call that
// moved from it would spoil the next one.
template <class F>
void forEachShiftClass(F&& f) {
    forEachIntegerType(f);
    f(TypeTag<float>{});
    f(TypeTag<double>{});
}

// The fixed seed makes a failure repeat. One generator runs through all pairs, so adding or
// reordering classes changes the data of the pairs that follow.
TEST(ElementLoops, BitshiftEveryClassPairBothForms) {
    std::mt19937_64 rng(1);
    forEachIntegerType([&](auto ta) {
        forEachShiftClass([&](auto tn) { bitshiftPair<typename decltype(ta)::type, typename decltype(tn)::type>(rng); });
    });
}

TEST(ElementLoops, BitgetEveryClassPairBothForms) {
    std::mt19937_64 rng(2);
    forEachIntegerType([&](auto ta) {
        forEachShiftClass([&](auto tb) { bitgetPair<typename decltype(ta)::type, typename decltype(tb)::type>(rng); });
    });
}

TEST(ElementLoops, BitsetRulesBothForms) {
    std::mt19937_64 rng(3);
    forEachIntegerType([&](auto ta) {
        using A = typename decltype(ta)::type;
        // The position and value classes vary by row: integer and floating, narrow and 64-bit, and
        // in the second row values of the data's own class.
        bitsetTriple<A, int, bitfcns::Logical>(rng);
        bitsetTriple<A, unsigned char, A>(rng);
        bitsetTriple<A, double, double>(rng);
        bitsetTriple<A, long, float>(rng);
        bitsetTriple<A, float, unsigned long>(rng);
        bitsetTriple<A, short, signed char>(rng);
    });
}

}  // namespace
