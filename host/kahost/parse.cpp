#include "parse.hpp"

#include "ka/elemtypes.hpp"
#include "ka/standin.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace kahost {

void RecordDeleter::operator()(kaArray_tag* a) const noexcept { kastandin::destroy(a); }

namespace {

struct ClassName {
    std::string_view name;
    kaClassID cls;
};

constexpr std::array<ClassName, 11> kClasses{{
    {"double", kaDOUBLE_CLASS},
    {"single", kaSINGLE_CLASS},
    {"logical", kaLOGICAL_CLASS},
    {"int8", kaINT8_CLASS},
    {"uint8", kaUINT8_CLASS},
    {"int16", kaINT16_CLASS},
    {"uint16", kaUINT16_CLASS},
    {"int32", kaINT32_CLASS},
    {"uint32", kaUINT32_CLASS},
    {"int64", kaINT64_CLASS},
    {"uint64", kaUINT64_CLASS},
}};

const ClassName* classNamed(std::string_view name) {
    for (const ClassName& c : kClasses)
        if (c.name == name) return &c;
    return nullptr;
}

// One item of a matrix row as written: a number (read when it is stored in
// its class), true or false, or a range first:step:last.
struct Item {
    enum class Kind { Number, Logical, Range };
    Kind kind;
    std::size_t at;           // offset of its first character in the line
    std::string_view text;    // Number
    double first = 0;         // Logical: 0 or 1; Range: the first value
    double step = 0;          // Range
    std::uint64_t count = 1;  // elements it adds to its row

    double value(std::uint64_t k) const { return first + static_cast<double>(k) * step; }
};

// The items row by row; every row holds cols elements.
struct Matrix {
    std::uint64_t rows = 0;
    std::uint64_t cols = 0;
    std::vector<Item> items;

    // Logical when it has elements and each is true or false; double otherwise.
    bool logical() const {
        bool any = false;
        for (const Item& it : items) {
            if (it.count == 0) continue;
            if (it.kind != Item::Kind::Logical) return false;
            any = true;
        }
        return any;
    }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c) || c == '_'; }
bool endsToken(char c) { return c != '\0' && std::strchr(" \t\r,;:[]()'\"", c) != nullptr; }

// Text from the line as a message shows it: control characters as \xHH, so
// that a message stays one printable line.
std::string shown(std::string_view t) {
    std::string out;
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::string shown(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
bool isDecimalLiteral(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t s = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return i - s;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == t.size();
}

// The number t, found at offset at of the line.
double parseDouble(std::string_view t, std::size_t at) {
    if (t == "Inf" || t == "+Inf") return std::numeric_limits<double>::infinity();
    if (t == "-Inf") return -std::numeric_limits<double>::infinity();
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (!isDecimalLiteral(t)) throw SyntaxError(at, "bad number '" + shown(t) + "'");
    return std::strtod(std::string(t).c_str(), nullptr);
}

// An integer literal read exactly as T; nullopt for any other text.
template <class T>
std::optional<T> integerLiteral(std::string_view t) {
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    T v{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && end == t.data() + t.size()) return v;
    return std::nullopt;
}

// d as T when it is whole and inside T's range.
template <class T>
std::optional<T> wholeIn(double d) {
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);  // exclusive
    if (d >= lo && d < hi && std::floor(d) == d) return static_cast<T>(d);
    return std::nullopt;
}

// Element k of an item, stored as storage type E of the class named cls.
template <class E>
typename E::type stored(const Item& it, std::uint64_t k, std::string_view cls) {
    using T = typename E::type;
    if constexpr (std::is_same_v<T, char16_t>) {
        throw SyntaxError(it.at, "no character values");
    } else {
        const bool number = it.kind == Item::Kind::Number;
        if constexpr (std::is_integral_v<T> && !E::logical) {
            if (number)
                if (const auto v = integerLiteral<T>(it.text)) return *v;
        }
        const double d = number ? parseDouble(it.text, it.at) : it.value(k);
        const auto written = [&] { return number ? shown(it.text) : shown(d); };
        if constexpr (E::logical) {
            if (d != 0.0 && d != 1.0) throw SyntaxError(it.at, "logical values must be 0 or 1: " + written());
            return d == 1.0 ? 1 : 0;
        } else if constexpr (std::is_same_v<T, double>) {
            return d;
        } else if constexpr (std::is_same_v<T, float>) {
            return kastandin::doubleToFloat(d);
        } else {
            if (const auto v = wholeIn<T>(d)) return *v;
            throw SyntaxError(it.at, "value not exact in " + std::string(cls) + ": " + written());
        }
    }
}

class Parser {
public:
    Parser(std::string_view s, std::uint64_t maxElements) : s_(s), maxElements_(maxElements), left_(maxElements) {}

    Call call() {
        Call c;
        skipSpace();
        c.functionOffset = pos_;
        c.function = identifier();
        if (c.function.empty()) throw SyntaxError(pos_, "expected a function name");
        skipSpace();
        if (!accept('(')) throw SyntaxError(pos_, "expected '(' after " + c.function);
        skipSpace();
        if (!accept(')')) {
            for (;;) {
                c.args.push_back(argument());
                skipSpace();
                if (accept(')')) break;
                if (!accept(',')) throw SyntaxError(pos_, "expected ',' or ')'");
                skipSpace();
            }
        }
        skipSpace();
        if (pos_ != s_.size()) throw SyntaxError(pos_, "trailing text after the call");
        return c;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    const std::uint64_t maxElements_;
    std::uint64_t left_;  // elements the arguments may still hold

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    bool accept(char c) {
        if (atEnd() || s_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skipSpace() {
        while (!atEnd() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
    }
    std::string identifier() {
        const std::size_t start = pos_;
        if (!atEnd() && isIdentStart(s_[pos_]))
            while (!atEnd() && isIdentChar(s_[pos_])) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }
    std::string_view token() {
        const std::size_t start = pos_;
        while (!atEnd() && !endsToken(s_[pos_])) ++pos_;
        return s_.substr(start, pos_ - start);
    }

    // Offset in the line of a view into it.
    std::size_t offsetOf(std::string_view t) const { return static_cast<std::size_t>(t.data() - s_.data()); }

    // Refuses the part of an argument at offset at: it holds more elements
    // than are left.
    [[noreturn]] void tooManyElements(std::size_t at) const {
        throw SyntaxError(at, "the arguments hold more than " + std::to_string(maxElements_) + " elements");
    }
    // Takes the n elements of the part at offset at.
    void take(std::uint64_t n, std::size_t at) {
        if (n > left_) tooManyElements(at);
        left_ -= n;
    }

    Record argument() {
        const char c = peek();
        if (c == '\'' || c == '"') return text(c);
        if (isIdentStart(c)) {
            const std::size_t start = pos_;
            const std::string name = identifier();
            skipSpace();
            if (accept('(')) {
                const ClassName* cls = classNamed(name);
                if (!cls) throw SyntaxError(start, "unknown class '" + name + "'");
                skipSpace();
                const Matrix m = operand();
                skipSpace();
                if (!accept(')')) throw SyntaxError(pos_, "expected ')' after " + name + "(...");
                return build(*cls, m);
            }
            pos_ = start;
        }
        if (atEnd() || c == ',' || c == ')') throw SyntaxError(pos_, "expected an argument");
        const Matrix m = operand();
        return build(*classNamed(m.logical() ? "logical" : "double"), m);
    }

    // A matrix, or one item as a 1xN row.
    Matrix operand() {
        if (peek() == '[') return matrix();
        const std::string_view t = token();
        if (t.empty()) throw SyntaxError(pos_, "expected a number");
        Matrix m;
        m.items.push_back(item(t));
        m.rows = 1;
        m.cols = m.items.back().count;
        return m;
    }

    Matrix matrix() {
        const std::size_t open = pos_++;  // '['
        Matrix m;
        bool rowOpen = false;
        std::uint64_t width = 0;
        // Ends the open row at the ']' or ';' at offset at.
        const auto endRow = [&](std::size_t at) {
            if (!rowOpen) return;
            if (m.rows != 0 && width != m.cols) throw SyntaxError(at, "rows of different lengths");
            m.cols = width;
            ++m.rows;
            rowOpen = false;
            width = 0;
        };
        for (;;) {
            skipSpace();
            if (atEnd()) throw SyntaxError(open, "unterminated matrix");
            const char c = peek();
            if (c == ']') {
                endRow(pos_++);
                return m;
            }
            if (c == ';') {
                endRow(pos_++);
                continue;
            }
            if (c == ',' && rowOpen) {
                ++pos_;
                skipSpace();
                if (atEnd()) throw SyntaxError(open, "unterminated matrix");
            }
            const std::string_view t = token();
            if (t.empty()) throw SyntaxError(pos_, std::string("unexpected '") + peek() + "' in matrix");
            m.items.push_back(item(t));
            width += m.items.back().count;
            rowOpen = true;
        }
    }

    // The item that starts with token first: a range when a ':' follows.
    Item item(std::string_view first) {
        const std::size_t at = offsetOf(first);
        const std::size_t after = pos_;
        skipSpace();
        if (!accept(':')) {
            pos_ = after;
            take(1, at);
            if (first == "true" || first == "false") return {Item::Kind::Logical, at, {}, first == "true" ? 1.0 : 0.0};
            return {Item::Kind::Number, at, first};
        }
        // The operands are read from left to right, so that the first one
        // that is wrong is the one refused.
        const auto number = [&](std::string_view t) { return parseDouble(t, offsetOf(t)); };
        const double lo = number(first);
        const double second = number(rangeOperand());
        const std::size_t afterSecond = pos_;
        skipSpace();
        if (accept(':')) {
            const double hi = number(rangeOperand());
            return range(at, lo, second, hi);
        }
        pos_ = afterSecond;
        return range(at, lo, 1.0, second);
    }

    std::string_view rangeOperand() {
        skipSpace();
        const std::string_view t = token();
        if (t.empty()) throw SyntaxError(pos_, "expected a number after ':'");
        return t;
    }

    // first, first+step, ... up to last: the whole steps that stay within
    // last, give or take the rounding of fractional bounds and steps (a few
    // units in the last place of the larger bound, never half a step). Whole
    // ones are taken as they are, so that ranges of whole numbers come out
    // exact. Empty when last lies the other way or the step is zero. The
    // range starts at offset at of the line.
    Item range(std::size_t at, double first, double step, double last) {
        if (!std::isfinite(first) || !std::isfinite(step) || !std::isfinite(last))
            throw SyntaxError(at, "range bounds and step must be finite");
        Item r{Item::Kind::Range, at, {}, first, step, 0};
        if (step != 0) {
            constexpr double eps = std::numeric_limits<double>::epsilon();
            const auto whole = [](double v) { return std::floor(v) == v; };
            const double slack =
                whole(first) && whole(step) && whole(last)
                    ? 0.0
                    : std::min(0.5, 4 * eps * std::max(std::fabs(first), std::fabs(last)) / std::fabs(step));
            const double steps = std::floor((last - first) / step + slack);
            if (steps >= 0) {
                if (steps >= static_cast<double>(left_)) tooManyElements(at);
                r.count = static_cast<std::uint64_t>(steps) + 1;
            }
        }
        take(r.count, at);
        return r;
    }

    Record text(char quote) {
        const std::size_t open = pos_++;
        std::string utf8;
        for (;;) {
            if (atEnd()) throw SyntaxError(open, "unterminated text");
            const char c = s_[pos_++];
            if (c == quote) {
                if (peek() != quote) break;
                ++pos_;
            }
            utf8.push_back(c);
        }
        const auto units = kastandin::utf8ToUtf16(utf8);
        if (!units) throw SyntaxError(open, "invalid UTF-8 in text");
        if (quote == '"') {
            take(1, open);
            return Record(kastandin::newString({1, 1}, {*units}));
        }
        take(units->size(), open);
        if (units->empty()) return Record(kastandin::newChar(u"", 0, 0));
        return Record(kastandin::newCharRow(*units));
    }

    // A record of the class holding the matrix in column-major order.
    static Record build(const ClassName& cls, const Matrix& m) {
        Record r(kastandin::newArray(cls.cls, {m.rows, m.cols}));
        kastandin::visitStorageClass(cls.cls, [&]<class E>(E) {
            using T = typename E::type;
            T* out = static_cast<T*>(r->data);
            std::uint64_t e = 0;  // row-major index of the next element
            for (const Item& it : m.items)
                for (std::uint64_t k = 0; k < it.count; ++k, ++e)
                    out[e % m.cols * m.rows + e / m.cols] = stored<E>(it, k, cls.name);
        });
        return r;
    }
};

}  // namespace

Call parseCall(std::string_view line, std::uint64_t maxElements) { return Parser(line, maxElements).call(); }

}  // namespace kahost
