// Test support: owned host records, typed builders, and calling a gateway
// the way the host does, reporting the error that ended the call.
#pragma once

#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "gateways.hpp"
#include "ka/foundation.hpp"
#include "ka/standin.hpp"

#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace testing_support {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct RecordDeleter {
    void operator()(kaArray_tag* a) const noexcept { kastandin::destroy(a); }
};
using Record = std::unique_ptr<kaArray_tag, RecordDeleter>;

// An array of class classIdOf<T>() with the given dims, filled column-major
// with `values` (or zeros).
template <class T>
Record make(const std::vector<std::uint64_t>& dims, const std::vector<T>& values = {},
            std::size_t misalign = 0) {
    Record r(kastandin::newArray(bitfcns::classIdOf<T>(), dims, kaREAL, misalign));
    if (!values.empty()) {
        if (values.size() != kastandin::numel(r.get())) throw std::logic_error("value count");
        std::memcpy(r->data, values.data(), values.size() * sizeof(T));
    }
    return r;
}

// A 1-by-n row.
template <class T>
Record row(const std::vector<T>& values, std::size_t misalign = 0) {
    return make<T>({1, values.size()}, values, misalign);
}

// 1, 2, 3, 4 of T as a 1x4 row and as a 2x2 matrix.
template <class T>
Record row4() {
    return make<T>({1, 4}, {T(1), T(2), T(3), T(4)});
}
template <class T>
Record matrix22() {
    return make<T>({2, 2}, {T(1), T(2), T(3), T(4)});
}

// A 1-by-1 scalar.
template <class T>
Record scalar(T v) {
    return make<T>({1, 1}, {v});
}

// The record r with the flags `set` set and `clear` cleared.
inline Record withFlags(Record r, std::uint32_t set, std::uint32_t clear = 0) {
    kastandin::setFlags(r.get(), set, clear);
    return r;
}
inline Record sparse(Record r) { return withFlags(std::move(r), kaFlagSparse); }
// The record r marked as having an imaginary part.
inline Record withComplexPart(Record r) { return withFlags(std::move(r), kaFlagComplexPart); }
// A complex array of class cls, all zeros.
inline Record complexArray(kaClassID cls, const std::vector<std::uint64_t>& dims = {1, 1}) {
    return Record(kastandin::newArray(cls, dims, kaCOMPLEX));
}
// A logical array holding v: a 1-by-n row, or of the dims given.
inline Record logicals(const std::vector<std::uint8_t>& v, std::vector<std::uint64_t> dims = {}) {
    if (dims.empty()) dims = {1, v.size()};
    Record r(kastandin::newArray(kaLOGICAL_CLASS, dims));
    if (!v.empty()) std::memcpy(r->data, v.data(), v.size());
    return r;
}
// The record r with its class stored behind an id that the host resolves.
inline Record disguised(Record r) {
    kastandin::disguiseClass(r.get());
    return r;
}

inline Record text(const std::u16string& s) { return Record(kastandin::newCharRow(s)); }
inline Record str(std::optional<std::u16string> s) {
    std::vector<std::optional<std::u16string>> e{std::move(s)};
    return Record(kastandin::newString({1, 1}, std::move(e)));
}

template <class T>
std::vector<T> values(const kaArray_tag* a) {
    const std::size_t n = kastandin::numel(a);
    std::vector<T> v(n);
    if (n) std::memcpy(v.data(), a->data, n * sizeof(T));
    return v;
}

// Calls f(bitfcns::TypeTag<T>{}) for every integer element type.
template <class F>
void forEachIntegerType(F&& f) {
    f(bitfcns::TypeTag<signed char>{});
    f(bitfcns::TypeTag<unsigned char>{});
    f(bitfcns::TypeTag<short>{});
    f(bitfcns::TypeTag<unsigned short>{});
    f(bitfcns::TypeTag<int>{});
    f(bitfcns::TypeTag<unsigned int>{});
    f(bitfcns::TypeTag<long>{});
    f(bitfcns::TypeTag<unsigned long>{});
}

// The records given, in order, as one list of owned inputs.
template <class... R>
std::vector<Record> records(R... r) {
    std::vector<Record> v;
    (v.push_back(std::move(r)), ...);
    return v;
}

// The outcome of one gateway call.
struct Outcome {
    std::string error;  // empty on success; else the identifier text or host text
    kaOutputHandle out;
    bool ok() const { return error.empty(); }
};

// Calls a gateway with the given inputs (nlhs outputs requested) and catches
// the error that ends it, as the host would.
inline Outcome call(kaGatewayFcn* gw, std::vector<const kaArray_tag*> in, int nlhs = 1,
                    kaOutputHandle initial = nullptr) {
    Outcome o;
    o.out = std::move(initial);
    try {
        gw(nlhs, &o.out, static_cast<int>(in.size()), in.data());
    } catch (const foundation::core::except::IMsgIDException& e) {
        o.error = e.GetID();
    } catch (const foundation::ustring::CtypeExceptionBase& e) {
        o.error = std::string("ctype:") + e.what();
    } catch (const std::bad_alloc&) {
        o.error = "bad_alloc";
    } catch (const std::exception& e) {
        o.error = std::string("host:") + e.what();
    }
    return o;
}

template <class... R>
std::vector<const kaArray_tag*> args(const R&... r) {
    return {r.get()...};
}

// The records of a list, in order, as gateway inputs.
inline std::vector<const kaArray_tag*> args(const std::vector<Record>& list) {
    std::vector<const kaArray_tag*> in;
    for (const Record& r : list) in.push_back(r.get());
    return in;
}

// While alive, the host's error raiser (do_legacy_ka_error) returns instead
// of throwing when r is true; afterwards it throws again.
struct LegacyReturns {
    explicit LegacyReturns(bool r) { kastandin::setLegacyErrorReturns(r); }
    ~LegacyReturns() { kastandin::setLegacyErrorReturns(false); }
};

// Live-record bookkeeping: nothing leaked between construction and check().
struct LeakCheck {
    long arrays = kastandin::liveArrays();
    long converted = kastandin::liveConverted();
    bool clean() const { return kastandin::liveArrays() == arrays && kastandin::liveConverted() == converted; }
};

}  // namespace testing_support
