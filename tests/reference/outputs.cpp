#include "outputs.hpp"

#include "arithmetic.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <vector>

namespace reference {
namespace {

using Dims = std::vector<std::uint64_t>;

bool isIntegerClass(std::int32_t id) { return id >= kaINT8_CLASS && id <= kaUINT64_CLASS; }

IntClass intClass(std::int32_t id) {
    const int widths[] = {8, 8, 16, 16, 32, 32, 64, 64};
    const int k = id - kaINT8_CLASS;
    return {widths[k], k % 2 == 0};
}

constexpr IntClass kUint64{64, false};

std::uint64_t product(const Dims& d) {
    std::uint64_t n = 1;
    for (auto e : d) n *= e;
    return n;
}

// One element of any class: an exact integer, or a floating value.
struct Number {
    bool floating;
    Int integer;
    double real;
};

template <class T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// An input read element by element: element i of the call is element
// i * stride of the input (stride 0 for a scalar paired with an array).
class Operand {
public:
    Operand(const Argument& a, std::size_t stride)
        : p_(static_cast<const unsigned char*>(a.data)),
          cls_(kastandin::classOf(a.record)),
          size_(kastandin::elementSize(cls_)),
          stride_(stride) {}

    kaClassID cls() const { return cls_; }

    Number at(std::size_t i) const {
        const unsigned char* e = p_ + i * stride_ * size_;
        switch (cls_) {
            case kaDOUBLE_CLASS: return {true, 0, load<double>(e)};
            case kaSINGLE_CLASS: return {true, 0, static_cast<double>(load<float>(e))};
            case kaINT8_CLASS: return {false, load<std::int8_t>(e), 0};
            case kaUINT8_CLASS: return {false, load<std::uint8_t>(e), 0};
            case kaINT16_CLASS: return {false, load<std::int16_t>(e), 0};
            case kaUINT16_CLASS: return {false, load<std::uint16_t>(e), 0};
            case kaINT32_CLASS: return {false, load<std::int32_t>(e), 0};
            case kaUINT32_CLASS: return {false, load<std::uint32_t>(e), 0};
            case kaINT64_CLASS: return {false, load<std::int64_t>(e), 0};
            case kaUINT64_CLASS: return {false, load<std::uint64_t>(e), 0};
            case kaLOGICAL_CLASS: return {false, load<std::uint8_t>(e), 0};
            default: return {false, load<std::uint16_t>(e), 0};  // character code units
        }
    }

    bool truthAt(std::size_t i) const {
        const Number x = at(i);
        return x.floating ? truth(x.real) : x.integer != 0;
    }

    // A bit position of width w, or nothing when it is not one.
    std::optional<int> positionAt(std::size_t i, int w) const {
        const Number x = at(i);
        return x.floating ? position(x.real, w) : position(x.integer, w);
    }

    // A shift amount clamped to [-w, w], or nothing for a floating amount
    // that is not a finite whole number.
    std::optional<int> shiftAt(std::size_t i, int w) const {
        const Number x = at(i);
        return x.floating ? shiftAmount(x.real, w) : std::optional<int>(clampShift(x.integer, w));
    }

    // Double data as a whole number of class c.
    std::optional<Int> wholeAt(std::size_t i, IntClass c) const {
        const Number x = at(i);
        return x.floating ? wholeIn(x.real, c) : std::nullopt;
    }

private:
    const unsigned char* p_;
    kaClassID cls_;
    std::size_t size_;
    std::size_t stride_;
};

std::size_t strideOf(const kaArray_tag* a) { return kastandin::numel(a) == 1 ? 0 : 1; }

// ---- type names ---------------------------------------------------------------

// The code units of a character row (or 0-by-0 array) or of a string
// scalar; nothing for any other record.
std::optional<std::u16string> textOf(const kaArray_tag* t) {
    if (t->classId == kaCHAR_CLASS) {
        const Dims d = kastandin::dimsOf(t);
        if (d.size() != 2 || !(d[0] == 1 || (d[0] == 0 && d[1] == 0))) return std::nullopt;
        const auto* units = static_cast<const char16_t*>(t->data);
        return std::u16string(units, units + product(d));
    }
    if (!Tarnwick::String::isString(t)) return std::nullopt;
    const auto& s = Tarnwick::String::getString(t);
    if (s.numDims() != 2 || s.dims()[0] != 1 || s.dims()[1] != 1) return std::nullopt;
    const auto e = s.element(0);
    if (e.missing) return std::nullopt;
    return std::u16string(e.data, e.length);
}

// The integer class a type name names: a case-insensitive prefix of the
// class's name, at least 4 letters long for the signed names and 5 for the
// unsigned ones.
std::optional<std::int32_t> namedClass(const kaArray_tag* t) {
    const auto text = textOf(t);
    if (!text || text->empty()) return std::nullopt;
    static const char* const names[] = {"int8", "uint8", "int16", "uint16", "int32", "uint32", "int64", "uint64"};
    for (int k = 0; k < 8; ++k) {
        const std::string_view name = names[k];
        const std::size_t least = name[0] == 'u' ? 5 : 4;
        if (text->size() < least || text->size() > name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < text->size() && same; ++i) {
            char16_t c = (*text)[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == static_cast<char16_t>(name[i]);
        }
        if (same) return kaINT8_CLASS + k;
    }
    return std::nullopt;
}

// The assumed type of double data: the one named by the type-name input
// when there is one, else uint64.
std::optional<IntClass> assumedType(const kaArray_tag* typeName) {
    if (!typeName) return kUint64;
    const auto cls = namedClass(typeName);
    if (!cls) return std::nullopt;
    return intClass(*cls);
}

// ---- comparing --------------------------------------------------------------

std::string dimsText(const Dims& d) {
    std::ostringstream o;
    for (std::size_t i = 0; i < d.size(); ++i) o << (i ? "x" : "") << d[i];
    return o.str();
}

std::string intText(Int x) {
    if (x == 0) return "0";
    std::string s;
    const bool negative = x < 0;
    UInt u = negative ? static_cast<UInt>(-(x + 1)) + 1 : static_cast<UInt>(x);
    while (u) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    return negative ? "-" + s : s;
}

// Every element of `out` (dims `want`) against expected(i), an optional
// integer: the element of an integer output, or the integer whose nearest
// double a double output holds. Nothing means the operands of element i
// lie outside the function's domain.
template <class Expected>
std::string compare(const kaArray_tag* out, const Dims& want, Expected&& expected) {
    const Dims got = kastandin::dimsOf(out);
    if (got != want) return "reference: output " + dimsText(got) + ", expected " + dimsText(want);
    const std::uint64_t n = product(want);
    const kaClassID cls = kastandin::classOf(out);
    const Operand o(Argument{out, out->data}, 1);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::optional<Int> e = expected(i);
        if (!e) return "reference: element " + std::to_string(i) + " has operands the function refuses";
        const Number g = o.at(i);
        const bool same = cls == kaDOUBLE_CLASS
                              ? std::bit_cast<std::uint64_t>(g.real) == std::bit_cast<std::uint64_t>(toDouble(*e))
                              : g.integer == *e;
        if (same) continue;
        std::ostringstream s;
        s << "reference: element " << i << " is ";
        if (cls == kaDOUBLE_CLASS) {
            s.precision(17);
            s << g.real << " (bits 0x" << std::hex << std::bit_cast<std::uint64_t>(g.real) << std::dec << ")";
        } else {
            s << intText(g.integer);
        }
        s << ", expected " << intText(*e) << (cls == kaDOUBLE_CLASS ? " as the nearest double" : "");
        return s.str();
    }
    return {};
}

// The output's dimensions where a scalar first operand pairs with the
// second: the first operand's unless it is scalar.
Dims dataOrOperandDims(const kaArray_tag* a, const kaArray_tag* b) {
    return kastandin::dimsOf(kastandin::numel(a) == 1 ? b : a);
}

// ---- bitand, bitor, bitxor ------------------------------------------------------

// The host's conversion of an operand that no range test has read (an
// array of another class under a class id above 16): integers saturated
// into c, floating values rounded to the nearest whole number (halves away
// from zero), saturated, NaN as 0; logical as 0 or 1.
Int hostConverted(const Number& x, IntClass c, bool logical) {
    if (logical) return x.integer != 0;
    Int v;
    if (x.floating) {
        if (std::isnan(x.real)) return 0;
        const double r = std::round(x.real);
        if (r <= -0x1p100) return lowest(c);
        if (r >= 0x1p100) return highest(c);
        v = static_cast<Int>(r);
    } else {
        v = x.integer;
    }
    return std::clamp(v, lowest(c), highest(c));
}

// The result of implicit expansion: per dimension the extent that is not 1,
// at least two dimensions, trailing singletons past the second dropped.
struct Expansion {
    Dims a, b, result;
    std::uint64_t na, nb;
    bool same;  // each operand is a scalar or of the result's size

    Expansion(Dims da, Dims db) : a(std::move(da)), b(std::move(db)) {
        const std::size_t nd = std::max({a.size(), b.size(), std::size_t{2}});
        a.resize(nd, 1);
        b.resize(nd, 1);
        result.resize(nd);
        for (std::size_t k = 0; k < nd; ++k) result[k] = a[k] == 1 ? b[k] : a[k];
        na = product(a);
        nb = product(b);
        const std::uint64_t n = product(result);
        same = (na == n || na == 1) && (nb == n || nb == 1);
    }
    Dims outputDims() const {
        Dims r = result;
        while (r.size() > 2 && r.back() == 1) r.pop_back();
        return r;
    }
    // The elements of A and B that result element i pairs: the subscripts
    // of i in the result, each taken as 0 where the operand's extent is 1,
    // as column-major indices into the operand.
    std::pair<std::uint64_t, std::uint64_t> sources(std::uint64_t i) const {
        if (same) return {i * (na != 1), i * (nb != 1)};
        std::uint64_t ia = 0, ib = 0, unitA = 1, unitB = 1;
        for (std::size_t k = 0; k < result.size(); ++k) {
            const std::uint64_t sub = i % result[k];
            i /= result[k];
            ia += (a[k] == 1 ? 0 : sub) * unitA;
            ib += (b[k] == 1 ? 0 : sub) * unitB;
            unitA *= a[k];
            unitB *= b[k];
        }
        return {ia, ib};
    }
};

std::string checkLogic(Logic op, std::span<const Argument> in, const kaArray_tag* out) {
    const kaArray_tag* a = in[0].record;
    const kaArray_tag* b = in[1].record;
    const Expansion x(kastandin::dimsOf(a), kastandin::dimsOf(b));
    const Operand oa(in[0], 1), ob(in[1], 1);
    const Dims want = x.outputDims();
    // Integer path: the integer operand's class; the other operand is of
    // that class or a double scalar holding a whole value of it.
    if (isIntegerClass(a->classId) || isIntegerClass(b->classId)) {
        const IntClass t = intClass(isIntegerClass(a->classId) ? a->classId : b->classId);
        auto value = [&](const Operand& o, std::uint64_t i) -> std::optional<Int> {
            const Number v = o.at(i);
            if (v.floating) return wholeIn(v.real, t);
            return inClass(v.integer, t) ? std::optional<Int>(v.integer) : std::nullopt;
        };
        return compare(out, want, [&](std::uint64_t i) -> std::optional<Int> {
            const auto [ia, ib] = x.sources(i);
            const auto va = value(oa, ia), vb = value(ob, ib);
            if (!va || !vb) return std::nullopt;
            return logic(op, *va, *vb, t);
        });
    }
    // Two logical operands alone: the truth values combined, as double.
    if (in.size() == 2 && a->classId == kaLOGICAL_CLASS && b->classId == kaLOGICAL_CLASS) {
        return compare(out, want, [&](std::uint64_t i) -> std::optional<Int> {
            const auto [ia, ib] = x.sources(i);
            return logic(op, oa.truthAt(ia), ob.truthAt(ib), IntClass{8, false});
        });
    }
    // Double path: both operands as whole numbers of the assumed type, the
    // result as double.
    const auto t = assumedType(in.size() == 3 ? in[2].record : nullptr);
    if (!t) return "reference: the type name names no integer class";
    auto value = [&](const Operand& o, const kaArray_tag* r, std::uint64_t i) -> std::optional<Int> {
        if (r->classId == kaDOUBLE_CLASS) return o.wholeAt(i, *t);
        return hostConverted(o.at(i), *t, o.cls() == kaLOGICAL_CLASS);
    };
    return compare(out, want, [&](std::uint64_t i) -> std::optional<Int> {
        const auto [ia, ib] = x.sources(i);
        const auto va = value(oa, a, ia), vb = value(ob, b, ib);
        if (!va || !vb) return std::nullopt;
        return logic(op, *va, *vb, *t);
    });
}

// ---- data of an integer class, or double read as the assumed type ---------

// Compares out with rule(x, i, t) for element i, x being A's value: on an
// integer A its value in A's class t; on a double A the whole number of the
// assumed type t it must hold.
template <class Rule>
std::string compareOnData(const Operand& oa, const kaArray_tag* a, const kaArray_tag* typeName,
                          const kaArray_tag* out, const Dims& want, Rule&& rule) {
    if (a->classId == kaDOUBLE_CLASS) {
        const auto t = assumedType(typeName);
        if (!t) return "reference: the type name names no integer class";
        return compare(out, want, [&](std::uint64_t i) -> std::optional<Int> {
            const auto x = oa.wholeAt(i, *t);
            if (!x) return std::nullopt;
            return rule(*x, i, *t);
        });
    }
    const IntClass t = intClass(kastandin::classOf(a));
    return compare(out, want, [&](std::uint64_t i) -> std::optional<Int> { return rule(oa.at(i).integer, i, t); });
}

// ---- bitcmp ---------------------------------------------------------------------

std::string checkComplement(std::span<const Argument> in, const kaArray_tag* out) {
    const kaArray_tag* a = in[0].record;
    return compareOnData(Operand(in[0], 1), a, in.size() == 2 ? in[1].record : nullptr, out, kastandin::dimsOf(a),
                         [](Int x, std::uint64_t, IntClass t) -> std::optional<Int> { return complement(x, t); });
}

// ---- bitget and bitshift ----------------------------------------------------------

// Data A (an integer class, or double read as the assumed type) paired with
// one operand per element, scalars paired with every element; rule(a, i, t)
// gives element i from A's value a.
template <class Rule>
std::string checkDataAndOperand(std::span<const Argument> in, const kaArray_tag* out, Rule&& rule) {
    const kaArray_tag* a = in[0].record;
    const kaArray_tag* b = in[1].record;
    const Operand ob(in[1], strideOf(b));
    return compareOnData(Operand(in[0], strideOf(a)), a, in.size() == 3 ? in[2].record : nullptr, out,
                         dataOrOperandDims(a, b), [&](Int x, std::uint64_t i, IntClass t) { return rule(x, ob, i, t); });
}

std::string checkBitGet(std::span<const Argument> in, const kaArray_tag* out) {
    return checkDataAndOperand(in, out, [](Int a, const Operand& pos, std::uint64_t i, IntClass t) -> std::optional<Int> {
        const auto p = pos.positionAt(i, t.width);
        if (!p) return std::nullopt;
        return bit(a, *p);
    });
}

std::string checkBitShift(std::span<const Argument> in, const kaArray_tag* out) {
    return checkDataAndOperand(in, out, [](Int a, const Operand& by, std::uint64_t i, IntClass t) -> std::optional<Int> {
        const auto s = by.shiftAt(i, t.width);
        if (!s) return std::nullopt;
        return shift(a, *s, t);
    });
}

// ---- bitset -------------------------------------------------------------------------

std::string checkBitSet(std::span<const Argument> in, const kaArray_tag* out) {
    const kaArray_tag* a = in[0].record;
    const kaArray_tag* bit = in[1].record;
    // The calling forms: a third input that the host counts as scalar text
    // is the type name, else the values; a fourth is the type name.
    const Argument* v = nullptr;
    const kaArray_tag* typeName = nullptr;
    if (in.size() == 4) {
        v = &in[2];
        typeName = in[3].record;
    } else if (in.size() == 3) {
        if (Tarnwick::String::isScalarText(in[2].record, false, true)) typeName = in[2].record;
        else v = &in[2];
    }
    const bool scalarA = kastandin::numel(a) == 1;
    const bool scalarBit = kastandin::numel(bit) == 1;
    const Dims want = kastandin::dimsOf(!scalarA ? a : (scalarBit && v) ? v->record : bit);
    const Operand oa(in[0], strideOf(a));
    const Operand ob(in[1], strideOf(bit));
    const std::optional<Operand> ov = v ? std::optional<Operand>(Operand(*v, strideOf(v->record))) : std::nullopt;
    auto rule = [&](Int x, std::uint64_t i, IntClass t) -> std::optional<Int> {
        const auto p = ob.positionAt(i, t.width);
        if (!p) return std::nullopt;
        return setBit(x, *p, ov ? ov->truthAt(i) : true, t);
    };
    return compareOnData(oa, a, typeName, out, want, rule);
}

}  // namespace

std::optional<Function> functionNamed(std::string_view name) {
    if (name == "bitand") return Function::BitAnd;
    if (name == "bitor") return Function::BitOr;
    if (name == "bitxor") return Function::BitXor;
    if (name == "bitcmp") return Function::BitCmp;
    if (name == "bitget") return Function::BitGet;
    if (name == "bitshift") return Function::BitShift;
    if (name == "bitset") return Function::BitSet;
    return std::nullopt;
}

std::string checkOutput(Function f, std::span<const Argument> in, const kaArray_tag* out) {
    switch (f) {
        case Function::BitAnd: return checkLogic(Logic::And, in, out);
        case Function::BitOr: return checkLogic(Logic::Or, in, out);
        case Function::BitXor: return checkLogic(Logic::Xor, in, out);
        case Function::BitCmp: return checkComplement(in, out);
        case Function::BitGet: return checkBitGet(in, out);
        case Function::BitShift: return checkBitShift(in, out);
        case Function::BitSet: return checkBitSet(in, out);
    }
    return "reference: no such function";
}

std::string checkOutput(Function f, std::span<const kaArray_tag* const> in, const kaArray_tag* out) {
    std::vector<Argument> args;
    for (const kaArray_tag* r : in) args.push_back({r, r->data});
    return checkOutput(f, args, out);
}

}  // namespace reference
