// The two-operand SIMD loop in its SSE2 and AVX2 forms: every stride case,
// alignment, peel and tail, against plain scalar code.
#include "frame/binary_simd.hpp"
#include "support/targets.hpp"
#include "loop_functors.hpp"
#include "loop_functor_lanes.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using bitfcns::binarySIMDLoop;
using bitfcns::TypeTag;

// A block of exactly `bytes` bytes on a 32-byte boundary, so that the
// sanitizer build reports any access past its end.
struct Block {
    unsigned char* p;
    explicit Block(std::size_t bytes) : p(static_cast<unsigned char*>(::operator new(bytes, std::align_val_t{32}))) {}
    ~Block() { ::operator delete(p, std::align_val_t{32}); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

// The elements an operand of n elements at this stride addresses.
std::size_t span(std::size_t n, std::size_t stride) { return n == 0 ? 0 : (n - 1) * stride + 1; }

// An operand or output of exactly the addressed elements, starting `offset`
// bytes past a 32-byte boundary.
template <class T>
struct Placed {
    Block block;
    T* data;
    std::size_t size;
    Placed(std::size_t elements, std::size_t offset)
        : block(offset + elements * sizeof(T)), data(reinterpret_cast<T*>(block.p + offset)), size(elements) {}
};

using testing_support::forEachTarget;
using simd_test::addXor;
using simd_test::AddXorFtor;
using simd_test::AddXorSSE2Ftor;
using MarkSSE2Ftor = simd_test::VectorMark;
template <class T>
using MarkFtor = simd_test::ScalarMark<T>;

template <class T>
void fillRandom(T* p, std::size_t n, std::mt19937_64& rng) {
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<T>(rng());
}

struct Strides {
    std::size_t out, s1, s2;
};
const Strides kStrideCases[] = {
    {1, 1, 1}, {1, 1, 0}, {1, 1, 3}, {1, 0, 1}, {1, 2, 1}, {1, 0, 0}, {1, 2, 0},
    {1, 0, 2}, {1, 2, 3}, {2, 1, 1}, {2, 0, 1}, {3, 1, 0}, {2, 2, 2}, {2, 0, 0},
};

std::string describe(std::size_t n, Strides s, std::size_t oOut, std::size_t o1, std::size_t o2) {
    return "n=" + std::to_string(n) + " strides out/1/2=" + std::to_string(s.out) + "/" + std::to_string(s.s1) +
           "/" + std::to_string(s.s2) + " offsets out/1/2=" + std::to_string(oOut) + "/" + std::to_string(o1) + "/" +
           std::to_string(o2);
}

// One run against the scalar formula: every addressed output element holds
// f of its operands, every element between them keeps its value.
template <class T, class F>
void checkRun(F f, std::size_t n, Strides s, std::size_t oOut, std::size_t o1, std::size_t o2, std::mt19937_64& rng) {
    Placed<T> in1(span(n, s.s1), o1), in2(span(n, s.s2), o2), out(span(n, s.out), oOut);
    fillRandom(in1.data, in1.size, rng);
    fillRandom(in2.data, in2.size, rng);
    fillRandom(out.data, out.size, rng);
    const std::vector<T> before(out.data, out.data + out.size);
    binarySIMDLoop<T>(out.data, in1.data, in2.data, s.out, s.s1, s.s2, n, f, AddXorFtor<T>{});
    for (std::size_t j = 0; j < out.size; ++j) {
        const T want = j % s.out == 0 ? addXor(in1.data[j / s.out * s.s1], in2.data[j / s.out * s.s2]) : before[j];
        if (out.data[j] != want) {
            ADD_FAILURE() << describe(n, s, oOut, o1, o2) << " output element " << j;
            return;
        }
    }
}

template <class T>
class BinarySIMDLoopTyped : public ::testing::Test {};
using LoopTypes = ::testing::Types<unsigned char, signed char, unsigned short, short, unsigned int, int,
                                   unsigned long, long>;
TYPED_TEST_SUITE(BinarySIMDLoopTyped, LoopTypes);

// In each form: n = 0 .. 3L + 1 (L the elements of 16 bytes) and two
// lengths of several 32-byte vectors, every element-aligned offset of the
// output within 32 bytes, each operand at the output's offset, 16 bytes from
// it (aligned together for SSE2, not for AVX2) or one element from it (never
// aligned with it), every stride case.
TYPED_TEST(BinarySIMDLoopTyped, MatchesScalarFormulaForEveryCaseAndAlignment) {
    using T = TypeParam;
    constexpr std::size_t L = 16 / sizeof(T);
    std::mt19937_64 rng(42 + sizeof(T));
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 3 * L + 1; ++n) lengths.push_back(n);
    lengths.push_back(5 * L - 1);
    lengths.push_back(6 * L + 1);
    forEachTarget([&](const char* form) {
        SCOPED_TRACE(form);
        for (std::size_t n : lengths)
            for (const Strides& s : kStrideCases)
                for (std::size_t oOut = 0; oOut < 32; oOut += sizeof(T))
                    for (std::size_t o1 : {oOut, (oOut + 16) % 32, (oOut + sizeof(T)) % 32})
                        for (std::size_t o2 : {oOut, (oOut + 16) % 32, (oOut + sizeof(T)) % 32})
                            checkRun<T>(AddXorSSE2Ftor{}, n, s, oOut, o1, o2, rng);
    });
}

// The output in the storage of the first operand gives the same result.
TYPED_TEST(BinarySIMDLoopTyped, InPlaceOverFirstOperand) {
    using T = TypeParam;
    constexpr std::size_t L = 32 / sizeof(T);
    std::mt19937_64 rng(7);
    forEachTarget([&](const char* form) {
        for (std::size_t n = 0; n <= 3 * L + 1; ++n)
            for (std::size_t s2 : {0, 1})
                for (std::size_t o = 0; o < 32; o += sizeof(T)) {
                    Placed<T> a(n, o), b(span(n, s2), o);
                    fillRandom(a.data, a.size, rng);
                    fillRandom(b.data, b.size, rng);
                    std::vector<T> want(n);
                    for (std::size_t i = 0; i < n; ++i) want[i] = addXor(a.data[i], b.data[i * s2]);
                    binarySIMDLoop<T>(a.data, a.data, b.data, 1, 1, s2, n, AddXorSSE2Ftor{}, AddXorFtor<T>{});
                    ASSERT_EQ(std::vector<T>(a.data, a.data + n), want)
                        << form << " n=" << n << " stride2=" << s2 << " offset=" << o;
                }
    });
}

// Subranges at arbitrary boundaries, as a parallel run splits them, give the
// result of one run over [0, n).
TYPED_TEST(BinarySIMDLoopTyped, SubrangesMatchOneRun) {
    using T = TypeParam;
    const std::size_t n = 1000;
    std::mt19937_64 rng(11);
    std::vector<T> a(n + 1), m(1);
    fillRandom(a.data(), a.size(), rng);
    fillRandom(m.data(), 1, rng);
    const T* in1 = a.data() + 1;  // misaligned start
    forEachTarget([&](const char* form) {
        const auto f = AddXorSSE2Ftor{};
        std::vector<T> whole(n), split(n);
        binarySIMDLoop<T>(whole.data(), in1, m.data(), 1, 1, 0, n, f, AddXorFtor<T>{});
        bitfcns::bitfcnsBinarySIMDVectorOp<T, decltype(f), AddXorFtor<T>> body{in1, m.data(), split.data(), 1, 0, n,
                                                                                f,   {}};
        std::size_t b = 0;
        while (b < n) {
            const std::size_t e = std::min<std::size_t>(n, b + 1 + rng() % 97);
            body(bitfcns::IndexRange(b, e, 1));
            b = e;
        }
        EXPECT_EQ(split, whole) << form;
    });
}

// Which form computes each element: 'p' peeled, 'v' vector, 't' tail (both
// scalar; told apart by position), in the SSE2 form or (avx2) the AVX2 form.
struct SplitCase {
    const char* name;
    bool avx2;
    unsigned width;  // bytes per element
    std::size_t n;
    Strides strides;
    std::size_t oOut, o1, o2;
    std::size_t peeled, vectorElems;  // the tail is the rest
};

const SplitCase kSplitCases[] = {
    {"fewer than L: all scalar, 8-bit", false, 1, 15, {1, 1, 0}, 0, 0, 0, 15, 0},
    {"fewer than L: all scalar, 16-bit", false, 2, 7, {1, 1, 0}, 0, 0, 0, 7, 0},
    {"fewer than L: all scalar, 32-bit", false, 4, 3, {1, 1, 0}, 0, 0, 0, 3, 0},
    {"fewer than L: all scalar, 64-bit", false, 8, 1, {1, 1, 0}, 0, 0, 0, 1, 0},
    {"fewer than L with output stride 2", false, 1, 15, {2, 1, 1}, 0, 0, 0, 15, 0},
    {"exactly L, all aligned: one vector", false, 1, 16, {1, 1, 1}, 0, 0, 0, 0, 16},
    {"exactly L, 64-bit aligned", false, 8, 2, {1, 1, 0}, 0, 0, 0, 0, 2},
    {"8-bit offset 3/3, mask stride 0, n=40", false, 1, 40, {1, 1, 0}, 3, 3, 0, 13, 16},
    {"8-bit data 3, output 4: no vector", false, 1, 40, {1, 1, 0}, 4, 3, 0, 40, 0},
    {"32-bit offset 4/4: 3 peeled", false, 4, 20, {1, 1, 0}, 4, 4, 0, 3, 16},
    {"n=16 offset 3/3: 13 peeled, 3 tail", false, 1, 16, {1, 1, 0}, 3, 3, 0, 13, 0},
    {"all direct, second misaligned: none", false, 1, 40, {1, 1, 1}, 0, 0, 8, 40, 0},
    {"all direct, same offsets", false, 2, 30, {1, 1, 1}, 6, 6, 6, 5, 24},
    {"second direct: aligns on second and output", false, 1, 40, {1, 0, 1}, 9, 2, 9, 7, 32},
    {"output direct: aligns on output only", false, 1, 40, {1, 0, 3}, 5, 1, 2, 11, 16},
    {"scattered: no peel", false, 1, 40, {2, 1, 0}, 3, 3, 0, 0, 32},
    {"scattered 64-bit, odd n", false, 8, 5, {3, 1, 1}, 8, 0, 8, 0, 4},
    {"AVX2: exactly 32 bytes, all aligned: one vector", true, 1, 32, {1, 1, 1}, 0, 0, 0, 0, 32},
    {"AVX2: 16 bytes, aligned: all tail", true, 1, 16, {1, 1, 0}, 0, 0, 0, 0, 0},
    {"AVX2: offset 16/16: 16 peeled", true, 1, 80, {1, 1, 0}, 16, 16, 0, 16, 64},
    {"AVX2: data 16 bytes off the output: none peeled", true, 1, 80, {1, 1, 0}, 0, 16, 0, 0, 64},
    {"AVX2: 32-bit offset 4/4: 7 peeled", true, 4, 40, {1, 1, 0}, 4, 4, 0, 7, 32},
    {"AVX2: all direct, second misaligned: none", true, 1, 80, {1, 1, 1}, 0, 0, 8, 80, 0},
    {"AVX2: scattered: 16-byte vectors, no peel", true, 1, 40, {2, 1, 0}, 3, 3, 0, 0, 32},
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

template <class T>
void checkSplit(const SplitCase& c) {
    if (c.avx2 && !bitfcns::useAvx2()) GTEST_SKIP() << "no AVX2";
    Placed<T> in1(span(c.n, c.strides.s1), c.o1), in2(span(c.n, c.strides.s2), c.o2),
        out(span(c.n, c.strides.out), c.oOut);
    std::memset(in1.data, 0, in1.size * sizeof(T));
    std::memset(in2.data, 0, in2.size * sizeof(T));
    std::memset(out.data, 0, out.size * sizeof(T));
    const bool forced = bitfcns::forceBaselineTarget(!c.avx2);
    binarySIMDLoop<T>(out.data, in1.data, in2.data, c.strides.out, c.strides.s1, c.strides.s2, c.n, MarkSSE2Ftor{},
                      MarkFtor<T>{});
    bitfcns::forceBaselineTarget(forced);
    for (std::size_t i = 0; i < c.n; ++i) {
        const bool vec = i >= c.peeled && i < c.peeled + c.vectorElems;
        EXPECT_EQ(out.data[i * c.strides.out], vec ? 1 : 2) << c.name << ": element " << i;
    }
    for (std::size_t j = 0; j < out.size; ++j)
        if (j % c.strides.out != 0) {
            EXPECT_EQ(out.data[j], 0) << c.name << ": gap " << j;
        }
}

class BinarySIMDSplit : public ::testing::TestWithParam<SplitCase> {};
TEST_P(BinarySIMDSplit, PeelVectorsTail) {
    const SplitCase& c = GetParam();
    switch (c.width) {
        case 1: checkSplit<unsigned char>(c); break;
        case 2: checkSplit<unsigned short>(c); break;
        case 4: checkSplit<unsigned int>(c); break;
        default: checkSplit<unsigned long>(c); break;
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, BinarySIMDSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) {
                             std::string id;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) id += *c;
                             return id;
                         });

}  // namespace
