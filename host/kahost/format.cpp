#include "format.hpp"

#include "ka/elemtypes.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace kahost {
namespace {

// Whole values below 2^53 print as integers; others in the shortest form
// that reads back exactly; the specials as Inf, -Inf and NaN.
template <class F>
void appendFloating(std::string& out, F v) {
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "Inf" : "-Inf";
        return;
    }
    char buf[64];
    const auto d = static_cast<double>(v);
    const bool whole = std::floor(d) == d && std::fabs(d) < 9007199254740992.0;
    const auto r = whole ? std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

template <class T>
void appendInteger(std::string& out, T v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendElements(std::string& out, const kaArray_tag* a, kaClassID cls, std::uint64_t n) {
    if (cls == kaSTRING_CLASS) {
        const auto& s = Tarnwick::String::getString(a);
        for (std::size_t i = 0; i < s.numElements(); ++i) {
            const auto e = s.element(i);
            if (e.missing) {
                out += " <missing>";
            } else {
                out += " \"";
                out += kastandin::utf16ToUtf8({e.data, e.length});
                out += '"';
            }
        }
        return;
    }
    kastandin::visitStorageClass(cls, [&]<class E>(E) {
        using T = typename E::type;
        const T* p = static_cast<const T*>(a->data);
        for (std::uint64_t i = 0; i < n; ++i) {
            out += ' ';
            if constexpr (E::logical) out += p[i] != 0 ? '1' : '0';
            else if constexpr (std::is_floating_point_v<T>) appendFloating(out, p[i]);
            else appendInteger(out, p[i]);
        }
    });
}

}  // namespace

std::string formatRecord(const kaArray_tag* a) {
    const kaClassID cls = kastandin::classOf(a);
    std::string out = kastandin::className(cls);
    out += ' ';
    const auto dims = kastandin::dimsOf(a);
    for (std::size_t k = 0; k < dims.size(); ++k) {
        if (k) out += 'x';
        appendInteger(out, dims[k]);
    }
    out += ':';
    if (kastandin::elementSize(cls) != 0 || cls == kaSTRING_CLASS) appendElements(out, a, cls, kastandin::numel(a));
    return out;
}

}  // namespace kahost
