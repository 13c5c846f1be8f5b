#include "format.hpp"

#include "ka/elemtypes.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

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

// Appends the n elements in the layout their dimensions call for, each
// written by element(out, i) with i its column-major index: a scalar or a
// vector as " v1 v2 ...", a matrix row by row as " [v11 v12; v21 v22]", and
// an array of more dimensions page by page as " (:,:,1) [...] (:,:,2) [...]",
// the index of the third dimension counting fastest.
template <class F>
void appendLayout(std::string& out, const std::vector<std::uint64_t>& dims, std::uint64_t n, F element) {
    if (n == 0) return;
    if (dims.size() < 2 || (dims.size() == 2 && (dims[0] == 1 || dims[1] == 1))) {
        for (std::uint64_t i = 0; i < n; ++i) {
            out += ' ';
            element(out, i);
        }
        return;
    }
    const std::uint64_t rows = dims[0];
    const std::uint64_t cols = dims[1];
    const auto page = [&](std::uint64_t first) {
        out += '[';
        for (std::uint64_t r = 0; r < rows; ++r) {
            if (r) out += "; ";
            for (std::uint64_t c = 0; c < cols; ++c) {
                if (c) out += ' ';
                element(out, first + c * rows + r);
            }
        }
        out += ']';
    };
    if (dims.size() == 2) {
        out += ' ';
        page(0);
        return;
    }
    for (std::uint64_t p = 0; p < n / (rows * cols); ++p) {
        out += " (:,:";
        for (std::size_t k = 2, q = p; k < dims.size(); q /= dims[k++]) {
            out += ',';
            appendInteger(out, q % dims[k] + 1);
        }
        out += ") ";
        page(p * rows * cols);
    }
}

void appendElements(std::string& out, const kaArray_tag* a, kaClassID cls, const std::vector<std::uint64_t>& dims,
                    std::uint64_t n) {
    if (cls == kaSTRING_CLASS) {
        const auto& s = Tarnwick::String::getString(a);
        appendLayout(out, dims, s.numElements(), [&](std::string& o, std::uint64_t i) {
            const auto e = s.element(i);
            if (e.missing) {
                o += "<missing>";
            } else {
                o += '"';
                o += kastandin::utf16ToUtf8({e.data, e.length});
                o += '"';
            }
        });
        return;
    }
    kastandin::visitStorageClass(cls, [&]<class E>(E) {
        using T = typename E::type;
        const T* p = static_cast<const T*>(a->data);
        appendLayout(out, dims, n, [p](std::string& o, std::uint64_t i) {
            if constexpr (E::logical) o += p[i] != 0 ? '1' : '0';
            else if constexpr (std::is_floating_point_v<T>) appendFloating(o, p[i]);
            else appendInteger(o, p[i]);
        });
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
    if (kastandin::elementSize(cls) != 0 || cls == kaSTRING_CLASS)
        appendElements(out, a, cls, dims, kastandin::numel(a));
    return out;
}

}  // namespace kahost
