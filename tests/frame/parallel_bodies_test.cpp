// The parallel bodies over their range split as a TBB parallel loop splits
// it, the leaves run on plain threads at once: every body type the library
// hands to its parallel launch, over its element types and the operand
// forms it is called with (scalar and array operands, misaligned data), into
// a new output and in place, on every target, against the reference. Under ThreadSanitizer,
// whose test binary runs TBB without worker threads, this is what shows a
// body that writes an element outside its subrange, or reads one that
// another subrange rewrites in place; every build checks the results.
//
// A new body family is one struct below (its output element type and how it
// builds its body) and one line in families() (its name, function, the shape
// of its inputs and the element types it is instantiated with).
#include "bitget/double_lanes.hpp"
#include "bitget/double_rule.hpp"
#include "bitget/kernels.hpp"
#include "bitget/shift_and.hpp"
#include "bitset/byclass/three_input.hpp"
#include "bitset/double_lanes.hpp"
#include "bitset/int_bitset_ftor.hpp"
#include "bitset/paths.hpp"
#include "bitset/scalar_position.hpp"
#include "bitset/scalar_value.hpp"
#include "bitshift/double_lanes.hpp"
#include "bitshift/double_path.hpp"
#include "bitshift/shift_array.hpp"
#include "bitshift/shift_simd.hpp"
#include "frame/binary_simd.hpp"
#include "frame/bodies.hpp"
#include "frame/double_path.hpp"
#include "frame/unary_simd.hpp"
#include "logical/bitcmp.hpp"
#include "logical/bitcmp_lanes.hpp"
#include "reference/outputs.hpp"
#include "support/targets.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>
#include <tbb/blocked_range.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using bitfcns::IndexRange;
using bitfcns::IntTraits;
using bitfcns::Logical;
using reference::Function;
using testing_support::Record;

// ---- the split -------------------------------------------------------------------

// How a range is cut into the leaves a parallel loop runs.
enum class Split {
    Halves,  // halved (tbb::split) while divisible: single elements, as grain 1 allows
    Uneven,  // cut in random proportions (tbb::proportional_split) into at most kUnevenLeaves
};
constexpr std::size_t kUnevenLeaves = 16;
constexpr std::size_t kThreads = 4;

// Appends the leaves of r in index order, at most `budget` of them.
void cut(IndexRange r, std::size_t budget, Split split, std::mt19937_64& rng, std::vector<IndexRange>& leaves) {
    if (budget < 2 || !r.is_divisible()) {
        leaves.push_back(r);
        return;
    }
    // Proportions from 1:7 to 7:1 leave both parts nonempty from 8 elements on.
    const bool proportional = split == Split::Uneven && r.size() >= 8;
    tbb::proportional_split proportion(1 + rng() % 7, 1 + rng() % 7);
    IndexRange right = proportional ? IndexRange(r, proportion) : IndexRange(r, tbb::split());
    cut(r, budget / 2, split, rng, leaves);
    cut(right, budget - budget / 2, split, rng, leaves);
}

// ---- one call of a body --------------------------------------------------------

// Where the output lies: its own record starting as far past the alignment
// as every input, its own record starting elsewhere, or the first input's.
enum class Output { Together, Apart, InPlace };

// Per gateway input, in order, whether it is scalar; and the output.
struct Form {
    std::vector<bool> scalar;
    Output output;
};

// The forms of an input shape, one letter per gateway input: 'a' array, 's'
// scalar, 'e' either. Every choice for the 'e' inputs that leaves at least
// one array (else the output has one element), with each output; in place
// only over an array first input.
std::vector<Form> formsOf(const std::string& shape) {
    std::vector<std::size_t> either;
    for (std::size_t k = 0; k < shape.size(); ++k)
        if (shape[k] == 'e') either.push_back(k);
    std::vector<Form> forms;
    for (std::size_t choice = 0; choice < (std::size_t{1} << either.size()); ++choice) {
        std::vector<bool> scalar;
        for (char c : shape) scalar.push_back(c == 's');
        for (std::size_t j = 0; j < either.size(); ++j) scalar[either[j]] = (choice >> j & 1) != 0;
        if (std::find(scalar.begin(), scalar.end(), false) == scalar.end()) continue;
        for (Output o : {Output::Together, Output::Apart, Output::InPlace})
            if (o != Output::InPlace || !scalar[0]) forms.push_back({scalar, o});
    }
    return forms;
}

std::string describe(const Form& f, Split split) {
    std::string s = "inputs";
    for (bool b : f.scalar) s += b ? " scalar" : " array";
    s += f.output == Output::Together ? ", output aligned with them"
         : f.output == Output::Apart  ? ", output and inputs aligned apart"
                                      : ", output in place";
    return s + (split == Split::Halves ? ", halved to single elements" : ", uneven leaves");
}

// The inputs of one gateway call, made in the order a family asks for them
// (each scalar or an array of n as the form says), the output, the body that
// writes it with the leaves it is run over, and the comparison with the
// reference.
class Call {
public:
    // lanes: output elements per 16 bytes; vectors: 16-byte vectors of output
    // in the uneven split (a few per leaf).
    Call(Function f, const Form& form, Split split, std::size_t lanes, std::size_t vectors, std::uint64_t seed)
        : n(split == Split::Halves ? 3 * lanes + 5 : vectors * lanes + 7),
          function_(f),
          form_(form),
          split_(split),
          rng_(seed),
          base_(rng_() % 32) {}

    // Elements of the output.
    const std::size_t n;

    // The next input: data of integer class A, any values.
    template <class A>
    const A* data() {
        return add<A>([this] { return static_cast<A>(rng_()); });
    }

    // The next input: doubles holding whole numbers of T (64-bit T: 53
    // significant bits, at times scaled up to the top of the range), and at
    // times -0.
    template <class T>
    const double* wholeDoubles() {
        return add<double>([this] {
            if (rng_() % 16 == 0) return -0.0;
            if constexpr (sizeof(T) < 8) {
                return static_cast<double>(static_cast<T>(rng_()));
            } else {
                const int scale = static_cast<int>(rng_() % 12);
                const auto top = static_cast<std::int64_t>(rng_() >> 11);  // below 2^53
                const double v = IntTraits<T>::isSigned ? static_cast<double>(top - (std::int64_t{1} << 52))
                                                        : static_cast<double>(top);
                return std::ldexp(v, scale);
            }
        });
    }

    // The next input: whole numbers from lo to hi as class T.
    template <class T>
    const T* whole(long long lo, long long hi) {
        return add<T>([this, lo, hi] {
            return static_cast<T>(lo + static_cast<long long>(rng_() % static_cast<unsigned long long>(hi - lo + 1)));
        });
    }

    // The next input: bit positions of class B for data of width w.
    template <class B>
    const B* positions(int w) {
        return whole<B>(1, w);
    }

    // The next input: shift amounts of class N for data of width w, on both
    // sides of the width (not negative for an unsigned class).
    template <class N>
    const N* shifts(int w) {
        return whole<N>(std::is_unsigned_v<N> ? 0 : -w - 3, w + 3);
    }

    // The next input: values of class V, true and false about equally often
    // (floating ones among 0, -0, NaN, infinities, fractions and subnormals).
    template <class V>
    const V* values() {
        return add<V>([this] {
            if constexpr (std::is_floating_point_v<V>) {
                const V some[] = {0, -V{0}, std::numeric_limits<V>::quiet_NaN(), V{0.5},
                                  -std::numeric_limits<V>::infinity(), std::numeric_limits<V>::denorm_min(), 3};
                return some[rng_() % std::size(some)];
            } else {
                return rng_() % 2 ? static_cast<V>(1 + rng_() % 2) : V{};
            }
        });
    }

    // The type-name input that names T, for the double paths.
    template <class T>
    void typeName() {
        in_.push_back(testing_support::text(*kastandin::utf8ToUtf16(kastandin::className(IntTraits<T>::classId))));
    }

    // 0 for a scalar input k, 1 for an array.
    std::size_t stride(std::size_t k) const { return form_.scalar.at(k) ? 0 : 1; }

    // The output's elements, of class O: the first input's own storage, or a
    // new record of n filled with 0xA5 bytes, so that an element no leaf
    // writes shows.
    template <class O>
    O* out() {
        if (form_.output == Output::InPlace) {
            if (kastandin::classOf(in_.at(0).get()) != bitfcns::classIdOf<O>()) throw std::logic_error("in place");
            output_ = in_[0].get();
        } else {
            own_ = Record(kastandin::newArray(bitfcns::classIdOf<O>(), {1, n}, kaREAL,
                                              form_.output == Output::Apart ? base_ + 1 : base_));
            std::memset(own_->data, 0xA5, n * sizeof(O));
            output_ = own_.get();
        }
        return static_cast<O*>(output_->data);
    }

    // A value the body reads, kept as long as the call.
    template <class T>
    const T* keep(T v) {
        auto p = std::make_shared<T>(v);
        kept_.push_back(p);
        return p.get();
    }

    // The body to run over [0, n), the range cut into its leaves, and the
    // inputs as they are now.
    template <class Body>
    void setBody(const Body& body) {
        body_ = body;
        cut(IndexRange(0, n, 1), split_ == Split::Halves ? n : kUnevenLeaves, split_, rng_, leaves_);
        for (const Record& r : in_) {
            const kaClassID c = kastandin::classOf(r.get());
            const std::size_t bytes = c == kaCHAR_CLASS ? 0 : kastandin::numel(r.get()) * kastandin::elementSize(c);
            const auto* p = static_cast<const unsigned char*>(r->data);
            before_.emplace_back(p, p + bytes);
        }
    }

    // Runs the leaves j with j % kThreads == t, on this thread's own copy of
    // the body, as TBB's tasks run theirs.
    void runShare(std::size_t t) const {
        const std::function<void(const IndexRange&)> mine = body_;
        for (std::size_t j = t; j < leaves_.size(); j += kThreads) mine(leaves_[j]);
    }

    // The output against the reference on the inputs as they were.
    std::string check() const {
        std::vector<reference::Argument> args;
        for (std::size_t k = 0; k < in_.size(); ++k)
            args.push_back({in_[k].get(), before_[k].empty() ? in_[k]->data : before_[k].data()});
        return reference::checkOutput(function_, args, output_);
    }

private:
    // Input k starts base_ elements past the alignment; with the output
    // apart, base_ + 3k (the output at base_ + 1, never aligned with the
    // first input).
    template <class T, class Make>
    const T* add(Make make) {
        const std::size_t k = in_.size();
        const std::size_t count = form_.scalar.at(k) ? 1 : n;
        const std::size_t misalign = form_.output == Output::Apart ? base_ + 3 * k : base_;
        Record r(kastandin::newArray(bitfcns::classIdOf<T>(), {1, count}, kaREAL, misalign));
        T* p = static_cast<T*>(r->data);
        for (std::size_t i = 0; i < count; ++i) p[i] = make();
        in_.push_back(std::move(r));
        return p;
    }

    Function function_;
    Form form_;
    Split split_;
    std::mt19937_64 rng_;
    std::size_t base_;
    std::vector<Record> in_;
    std::vector<std::vector<unsigned char>> before_;
    Record own_;
    const kaArray_tag* output_ = nullptr;
    std::vector<std::shared_ptr<const void>> kept_;
    std::function<void(const IndexRange&)> body_;
    std::vector<IndexRange> leaves_;
};

// Runs every call's leaves on kThreads threads released together: leaf j of
// each call on thread j % kThreads, so that neighbouring leaves never share
// a thread and nothing orders one thread's leaves before another's.
void runAll(const std::vector<std::unique_ptr<Call>>& calls) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&go, &calls, t] {
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            for (const auto& c : calls) c->runShare(t);
        });
    go.store(true, std::memory_order_release);
    for (std::thread& th : threads) th.join();
}

// ---- the body families -----------------------------------------------------------
//
// Each builds its body as the launcher does, over inputs made in the order
// of the gateway call whose output the body writes, and gives it to the
// call; Out is the output's element type.

template <class T>
constexpr int widthOf = static_cast<int>(IntTraits<T>::width);

// A bit position of A's width, 0-based, from the next input.
template <class A>
std::int32_t bitIndex(Call& c) {
    return static_cast<std::int32_t>(c.positions<double>(widthOf<A>)[0]) - 1;
}

// The body of a double path as the double path builds it.
template <int Arity, template <class, class> class Lanes, class T, class Ftor>
void setDoublePathBody(Call& c, const bitfcns::DoublePathSpan& span,
                       const bitfcns::DoublePathRunTable& (*avx2Runs)(std::int32_t) noexcept) {
    c.setBody(bitfcns::DoublePathSIMDBody<Arity, Lanes, T, Ftor>{
        span, c.stride(0), Arity >= 2 ? c.stride(1) : 0u, Arity >= 3 ? c.stride(2) : 0u, c.n,
        &avx2Runs(IntTraits<T>::classId), {}});
}

// bitcmp of doubles read as T.
template <class T>
struct BitcmpDouble {
    using Out = double;
    static void run(Call& c) {
        const double* x = c.wholeDoubles<T>();
        c.typeName<T>();
        setDoublePathBody<1, bitfcns::sse2::BitcmpLanes, T, bitfcns::BitcmpFtor<T>>(
            c, {x, nullptr, nullptr, c.out<double>()}, &bitfcns::bitcmpDoubleAvx2Runs);
    }
};

// bitget of doubles read as T, double positions.
template <class T>
struct BitgetDouble {
    using Out = double;
    static void run(Call& c) {
        const double* x = c.wholeDoubles<T>();
        const double* b = c.positions<double>(widthOf<T>);
        c.typeName<T>();
        setDoublePathBody<2, bitfcns::sse2::BitgetLanes, T, bitfcns::BitgetFtor<T>>(
            c, {x, b, nullptr, c.out<double>()}, &bitfcns::bitgetDoubleAvx2Runs);
    }
};

// bitshift of doubles read as T, double shifts.
template <class T>
struct BitshiftDouble {
    using Out = double;
    static void run(Call& c) {
        const double* x = c.wholeDoubles<T>();
        const double* s = c.shifts<double>(widthOf<T>);
        c.typeName<T>();
        setDoublePathBody<2, bitfcns::sse2::BitshiftLanes, T, bitfcns::BitshiftFtor<T>>(
            c, {x, s, nullptr, c.out<double>()}, &bitfcns::bitshiftDoubleAvx2Runs);
    }
};

// bitset of doubles read as T, double positions, logical values.
template <class T>
struct BitsetDouble {
    using Out = double;
    static void run(Call& c) {
        const double* x = c.wholeDoubles<T>();
        const double* b = c.positions<double>(widthOf<T>);
        const auto* v = reinterpret_cast<const std::uint8_t*>(c.values<Logical>());
        c.typeName<T>();
        setDoublePathBody<3, bitfcns::sse2::BitsetLanes, T, bitfcns::BitsetFtor<T>>(
            c, {x, b, v, c.out<double>()}, &bitfcns::bitsetDoubleAvx2Runs);
    }
};

// bitget of integer data, an array of positions of class B.
template <class A, class B>
struct BitgetPositions {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const B* b = c.positions<B>(widthOf<A>);
        c.setBody(bitfcns::bitfcnsTwoInputVectorOp<A, B, bitfcns::bitgetVVFtor<A, B>>{a, b, c.out<A>(), c.stride(0),
                                                                                    1, c.n, {}});
    }
};

// The n of a SIMD body: the call's, or (Large) that of an output of at least
// kStreamingWholeFrom bytes, of which the call runs the first c.n elements,
// so that the pieces of the body stream their stores.
template <class T, bool Large>
std::size_t simdBodyN(const Call& c) {
    return Large ? std::max(c.n, bitfcns::kStreamingWholeFrom / sizeof(T)) : c.n;
}

// bitget of integer data, one position: the shift-and SIMD kernel.
template <class A, bool Large>
struct BitgetOnePositionOn {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const std::int32_t s = bitIndex<A>(c);
        using F = bitfcns::IntRightShiftAndSSE2Ftor;
        c.setBody(bitfcns::bitfcnsBinarySIMDVectorOp<A, F, bitfcns::IntRightShiftAndFtor<A>>{
            a, c.keep(A{1}), c.out<A>(), c.stride(0), 0, simdBodyN<A, Large>(c), F{{s}}, {s}});
    }
};
template <class A>
using BitgetOnePosition = BitgetOnePositionOn<A, false>;
template <class A>
using BitgetOnePositionLarge = BitgetOnePositionOn<A, true>;

// bitshift of integer data, an array of shifts of class N (8- and 16-bit
// data by 8- and 16-bit shifts through the vector run).
template <class A, class N>
struct BitshiftArray {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const N* s = c.shifts<N>(widthOf<A>);
        using F = bitfcns::bitshiftVVFtor<A, N>;
        c.setBody(bitfcns::bitfcnsTwoInputVectorOp<A, N, F>{a, s, c.out<A>(), c.stride(0), 1, c.n, {{widthOf<A>}}});
    }
};

// bitshift of integer data by one count: the one-operand SIMD kernels, left
// by 1 to w - 1 or right by 0 to w - 1 (no int64).
template <class A, bool Large>
struct BitshiftLeftOn {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const auto k = static_cast<std::int32_t>(c.whole<double>(1, widthOf<A> - 1)[0]);
        using F = bitfcns::IntLeftShiftSSE2Ftor;
        c.setBody(bitfcns::bitfcnsUnarySIMDVectorOp<A, F, bitfcns::IntLeftShiftFtor<A>>{
            a, c.out<A>(), c.stride(0), simdBodyN<A, Large>(c), F{{k}}, {k}});
    }
};
template <class A>
struct BitshiftRight {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const auto k = -static_cast<std::int32_t>(c.whole<double>(1 - widthOf<A>, 0)[0]);
        using F = bitfcns::IntRightShiftSSE2Ftor;
        c.setBody(bitfcns::bitfcnsUnarySIMDVectorOp<A, F, bitfcns::IntRightShiftFtor<A>>{
            a, c.out<A>(), c.stride(0), c.n, F{{k}}, {k}});
    }
};
template <class A>
using BitshiftLeft = BitshiftLeftOn<A, false>;
template <class A>
using BitshiftLeftLarge = BitshiftLeftOn<A, true>;

// bitset of integer data, one position, an array of values of class V.
template <class A, class V>
struct BitsetValues {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const std::int32_t k = bitIndex<A>(c);
        const V* v = c.values<V>();
        c.setBody(bitfcns::bitfcnsTwoInputVectorOp<A, V, bitfcns::IntBitsetFtor<A, V>>{a, v, c.out<A>(), c.stride(0),
                                                                                     1, c.n, {k}});
    }
};

// The same with values of A's own class (8, 16 or 32 bits): the SIMD kernel.
template <class A>
struct BitsetOwnValues {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const std::int32_t k = bitIndex<A>(c);
        const A* v = c.values<A>();
        c.setBody(bitfcns::bitfcnsBinarySIMDVectorOp<A, bitfcns::IntBitsetSSE2Ftor, bitfcns::IntBitsetFtor<A, A>>{
            a, v, c.out<A>(), c.stride(0), 1, c.n, {k}, {k}});
    }
};

// bitset of integer data, one position and one value: the mask OR kernel
// (value true) and the mask AND kernel (false).
template <class A, class Value>
struct BitsetMask {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const std::int32_t k = bitIndex<A>(c);
        c.whole<double>(Value::value, Value::value);
        using U = typename IntTraits<A>::Unsigned;
        const A mask =
            Value::value ? bitfcns::setBit(A{0}, k) : bitfcns::clearBit(bitfcns::fromBits<A>(static_cast<U>(~U{0})), k);
        using Body = std::conditional_t<Value::value, bitfcns::IntBitorBody<A>, bitfcns::IntBitandBody<A>>;
        c.setBody(Body{c.keep(mask), a, c.out<A>(), 0, c.stride(0), c.n, {}, {}});
    }
};
template <class A>
using BitsetMaskTrue = BitsetMask<A, std::true_type>;
template <class A>
using BitsetMaskFalse = BitsetMask<A, std::false_type>;

// bitset of integer data, an array of positions of class B, one value.
template <class A, class B, class Value>
struct BitsetScalarValue {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const B* b = c.positions<B>(widthOf<A>);
        c.whole<double>(Value::value, Value::value);
        using Body = std::conditional_t<Value::value, bitfcns::BitsetVVTBody<A, B>, bitfcns::BitsetVVFBody<A, B>>;
        c.setBody(Body{a, b, c.out<A>(), c.stride(0), 1, c.n, {}});
    }
};
template <class A, class B>
using BitsetPositionsTrue = BitsetScalarValue<A, B, std::true_type>;
template <class A, class B>
using BitsetPositionsFalse = BitsetScalarValue<A, B, std::false_type>;

// bitset of integer data, arrays of positions and of values.
template <class A, class B, class V>
struct BitsetPositionsValues {
    using Out = A;
    static void run(Call& c) {
        const A* a = c.data<A>();
        const B* b = c.positions<B>(widthOf<A>);
        const V* v = c.values<V>();
        c.setBody(bitfcns::BitsetVVVBody<A, B, V>{a, b, v, c.out<A>(), c.stride(0), 1, 1, c.n, {}});
    }
};

// ---- the table -----------------------------------------------------------------------

template <class... T>
struct Types {};

using Integers = Types<signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long>;
using NoInt64 = Types<signed char, unsigned char, short, unsigned short, int, unsigned int, unsigned long>;
using Narrow = Types<signed char, unsigned char, short, unsigned short, int, unsigned int>;
// The pairs whose shifts run in the data's own 8- or 16-bit lanes.
using ShiftEachPairs = Types<Types<signed char, signed char>, Types<signed char, unsigned char>,
                             Types<unsigned char, signed char>, Types<unsigned char, unsigned char>,
                             Types<short, short>, Types<short, unsigned short>, Types<short, float>,
                             Types<unsigned short, short>, Types<unsigned short, unsigned short>,
                             Types<unsigned short, float>>;

// Every data class with double operands and with one or two of the other
// classes, so that each class of the second operand appears.
using WithPositions = Types<
    Types<signed char, double>, Types<signed char, float>, Types<unsigned char, double>,
    Types<unsigned char, signed char>, Types<short, double>, Types<short, unsigned char>, Types<unsigned short, double>,
    Types<unsigned short, short>, Types<int, double>, Types<int, unsigned short>, Types<unsigned int, double>,
    Types<unsigned int, int>, Types<long, double>, Types<long, unsigned int>, Types<unsigned long, double>,
    Types<unsigned long, long>, Types<unsigned long, unsigned long>>;
// The element kernel's pairs: values of another class, or 64-bit data with its own.
using WithValues = Types<
    Types<signed char, double>, Types<signed char, Logical>, Types<unsigned char, double>,
    Types<unsigned char, signed char>, Types<short, double>, Types<short, float>, Types<unsigned short, double>,
    Types<unsigned short, unsigned char>, Types<int, double>, Types<int, short>, Types<unsigned int, double>,
    Types<unsigned int, unsigned short>, Types<long, double>, Types<long, long>, Types<long, int>,
    Types<unsigned long, double>, Types<unsigned long, unsigned int>, Types<unsigned long, unsigned long>>;
using WithPositionsAndValues = Types<
    Types<signed char, double, double>, Types<signed char, unsigned char, Logical>,
    Types<unsigned char, double, double>, Types<unsigned char, short, signed char>, Types<short, double, double>,
    Types<short, float, unsigned short>, Types<unsigned short, double, double>,
    Types<unsigned short, signed char, float>, Types<int, double, double>, Types<int, unsigned short, unsigned int>,
    Types<unsigned int, double, double>, Types<unsigned int, int, long>, Types<long, double, double>,
    Types<long, unsigned int, unsigned long>, Types<unsigned long, double, double>,
    Types<unsigned long, unsigned long, int>, Types<unsigned long, long, Logical>>;

// What a row says of its family: a name, the function whose reference the
// output must match, and the shape of the gateway's inputs (see formsOf) as
// the launcher passes them to the body in parallel.
struct Family {
    const char* name;
    Function function;
    const char* shape;
    // 16-byte vectors of output in the uneven split: more for a kernel that
    // takes another route on long runs.
    std::size_t vectors = 48;
};

struct Row {
    std::string name;
    Function function;
    std::string shape;
    std::size_t lanes;  // output elements per 16 bytes
    std::size_t vectors;
    void (*run)(Call&);
};

template <class T>
struct AsTypes {
    using type = Types<T>;
};
template <class... T>
struct AsTypes<Types<T...>> {
    using type = Types<T...>;
};

template <template <class...> class F, class... T>
Row rowOf(const Family& family, Types<T...>) {
    std::string name = family.name;
    const char* sep = " ";
    for (kaClassID id : {bitfcns::classIdOf<T>()...}) {
        name += sep + kastandin::className(id);
        sep = "/";
    }
    return {name, family.function, family.shape, 16 / sizeof(typename F<T...>::Out), family.vectors, &F<T...>::run};
}

// A family with one row per instance: one test.
struct Group {
    std::string name;
    std::vector<Row> rows;
};

template <template <class...> class F, class... I>
void add(std::vector<Group>& groups, const Family& family, Types<I...>) {
    Group g{family.name, {}};
    (g.rows.push_back(rowOf<F>(family, typename AsTypes<I>::type{})), ...);
    groups.push_back(std::move(g));
}

std::vector<Group> families() {
    using F = Function;
    std::vector<Group> r;
    add<BitcmpDouble>(r, {"bitcmp double as", F::BitCmp, "a"}, Integers{});
    add<BitgetDouble>(r, {"bitget double as", F::BitGet, "ee"}, Integers{});
    add<BitshiftDouble>(r, {"bitshift double as", F::BitShift, "ee"}, Integers{});
    add<BitsetDouble>(r, {"bitset double as", F::BitSet, "eee"}, Integers{});
    add<BitgetPositions>(r, {"bitget positions", F::BitGet, "ea"}, WithPositions{});
    add<BitgetOnePosition>(r, {"bitget one position", F::BitGet, "as"}, Integers{});
    add<BitshiftArray>(r, {"bitshift shifts", F::BitShift, "ea"}, WithPositions{});
    add<BitshiftArray>(r, {"bitshift shifts in narrow lanes", F::BitShift, "ea"}, ShiftEachPairs{});
    add<BitshiftLeft>(r, {"bitshift left by one count", F::BitShift, "as"}, Integers{});
    add<BitshiftRight>(r, {"bitshift right by one count", F::BitShift, "as"}, NoInt64{});
    add<BitsetValues>(r, {"bitset one position, values", F::BitSet, "esa"}, WithValues{});
    add<BitsetOwnValues>(r, {"bitset one position, own values", F::BitSet, "esa"}, Narrow{});
    add<BitsetMaskTrue>(r, {"bitset one position, true", F::BitSet, "ass"}, Integers{});
    add<BitsetMaskFalse>(r, {"bitset one position, false", F::BitSet, "ass"}, Integers{});
    // Pieces of outputs of 32 MiB or more stream their stores.
    add<BitshiftLeftLarge>(r, {"bitshift left by one count, large whole", F::BitShift, "as"},
                           Types<unsigned char, int, long>{});
    add<BitgetOnePositionLarge>(r, {"bitget one position, large whole", F::BitGet, "as"},
                                Types<signed char, unsigned short, unsigned long>{});
    add<BitsetPositionsTrue>(r, {"bitset positions, true", F::BitSet, "eas"}, WithPositions{});
    add<BitsetPositionsFalse>(r, {"bitset positions, false", F::BitSet, "eas"}, WithPositions{});
    add<BitsetPositionsValues>(r, {"bitset positions, values", F::BitSet, "eaa"}, WithPositionsAndValues{});
    return r;
}

void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

class ParallelBodies : public ::testing::TestWithParam<Group> {};

// Every form of an instance, both splits, in one pass of the threads, on
// each target.
TEST_P(ParallelBodies, SubrangesOnThreadsMatchTheReference) {
    for (const Row& row : GetParam().rows) {
        testing_support::forEachTarget([&](const char*) {
            std::uint64_t seed = std::hash<std::string>{}(row.name);
            std::vector<std::unique_ptr<Call>> calls;
            std::vector<std::string> names;
            for (const Form& form : formsOf(row.shape))
                for (Split split : {Split::Halves, Split::Uneven}) {
                    calls.push_back(
                        std::make_unique<Call>(row.function, form, split, row.lanes, row.vectors, ++seed));
                    names.push_back(row.name + ", " + describe(form, split));
                    row.run(*calls.back());
                }
            runAll(calls);
            for (std::size_t k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k]->check(), "") << names[k];
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Families, ParallelBodies, ::testing::ValuesIn(families()), [](const auto& info) {
    std::string id;
    for (char c : info.param.name) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
});

}  // namespace
