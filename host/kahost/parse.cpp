#include "parse.hpp"

#include "ka/elemtypes.hpp"
#include "ka/standin.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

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

// Values as written, row by row.
struct Matrix {
    std::uint64_t rows = 0;
    std::uint64_t cols = 0;
    std::vector<std::string> tokens;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isIdentChar(char c) { return isIdentStart(c) || isDigit(c) || c == '_'; }
bool endsToken(char c) { return std::strchr(" \t\r,;[]()'\"", c) != nullptr; }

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

double parseDouble(const std::string& t) {
    if (t == "Inf" || t == "+Inf") return std::numeric_limits<double>::infinity();
    if (t == "-Inf") return -std::numeric_limits<double>::infinity();
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (!isDecimalLiteral(t)) throw SyntaxError("bad number '" + t + "'");
    return std::strtod(t.c_str(), nullptr);
}

// An integer literal parsed exactly, or any number whose value is whole and
// inside the range of T.
template <class T>
T exactInteger(const std::string& t, std::string_view cls) {
    std::string_view digits = t;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
    T v{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc() && end == digits.data() + digits.size()) return v;
    const double d = parseDouble(t);
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);  // exclusive
    if (d >= lo && d < hi && std::floor(d) == d) return static_cast<T>(d);
    throw SyntaxError("value not exact in " + std::string(cls) + ": " + t);
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    Call call() {
        Call c;
        skipSpace();
        c.function = identifier();
        if (c.function.empty()) throw SyntaxError("expected a function name");
        skipSpace();
        if (!accept('(')) throw SyntaxError("expected '(' after " + c.function);
        skipSpace();
        if (!accept(')')) {
            for (;;) {
                c.args.push_back(argument());
                skipSpace();
                if (accept(')')) break;
                if (!accept(',')) throw SyntaxError("expected ',' or ')'");
                skipSpace();
            }
        }
        skipSpace();
        if (pos_ != s_.size()) throw SyntaxError("trailing text after the call");
        return c;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    bool accept(char c) {
        if (peek() != c || atEnd()) return false;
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
    std::string token() {
        const std::size_t start = pos_;
        while (!atEnd() && !endsToken(s_[pos_])) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    Record argument() {
        const char c = peek();
        if (c == '\'' || c == '"') return text(c);
        if (c == '[') return build(kaDOUBLE_CLASS, "double", matrix());
        if (isIdentStart(c)) {
            const std::size_t start = pos_;
            const std::string name = identifier();
            skipSpace();
            if (peek() == '(') {
                ++pos_;
                const ClassName* cls = classNamed(name);
                if (!cls) throw SyntaxError("unknown class '" + name + "'");
                skipSpace();
                Matrix m = values();
                skipSpace();
                if (!accept(')')) throw SyntaxError("expected ')' after " + name + "(...");
                return build(cls->cls, cls->name, std::move(m));
            }
            pos_ = start;
        }
        if (atEnd() || c == ',' || c == ')') throw SyntaxError("expected an argument");
        return build(kaDOUBLE_CLASS, "double", values());
    }

    static const ClassName* classNamed(std::string_view name) {
        for (const ClassName& c : kClasses)
            if (c.name == name) return &c;
        return nullptr;
    }

    // A number or a matrix.
    Matrix values() {
        if (peek() == '[') return matrix();
        std::string t = token();
        if (t.empty()) throw SyntaxError("expected a number");
        Matrix m;
        m.rows = m.cols = 1;
        m.tokens.push_back(std::move(t));
        return m;
    }

    Matrix matrix() {
        ++pos_;  // '['
        Matrix m;
        std::vector<std::string> row;
        const auto endRow = [&] {
            if (row.empty()) return;
            if (m.rows != 0 && row.size() != m.cols) throw SyntaxError("rows of different lengths");
            m.cols = row.size();
            ++m.rows;
            for (auto& t : row) m.tokens.push_back(std::move(t));
            row.clear();
        };
        for (;;) {
            skipSpace();
            if (atEnd()) throw SyntaxError("unterminated matrix");
            const char c = peek();
            if (c == ']') {
                ++pos_;
                endRow();
                return m;
            }
            if (c == ';') {
                ++pos_;
                endRow();
                continue;
            }
            if (c == ',' && !row.empty()) {
                ++pos_;
                skipSpace();
            }
            std::string t = token();
            if (t.empty()) throw SyntaxError(std::string("unexpected '") + peek() + "' in matrix");
            row.push_back(std::move(t));
        }
    }

    Record text(char quote) {
        ++pos_;
        std::string utf8;
        for (;;) {
            if (atEnd()) throw SyntaxError("unterminated text");
            const char c = s_[pos_++];
            if (c == quote) {
                if (peek() != quote) break;
                ++pos_;
            }
            utf8.push_back(c);
        }
        const auto units = kastandin::utf8ToUtf16(utf8);
        if (!units) throw SyntaxError("invalid UTF-8 in text");
        if (quote == '"') return Record(kastandin::newString({1, 1}, {*units}));
        if (units->empty()) return Record(kastandin::newChar(u"", 0, 0));
        return Record(kastandin::newCharRow(*units));
    }

    // A record of class cls holding the values in column-major order.
    static Record build(kaClassID cls, std::string_view name, Matrix m) {
        Record r(kastandin::newArray(cls, {m.rows, m.cols}));
        kastandin::visitStorageClass(cls, [&]<class E>(E) {
            using T = typename E::type;
            T* out = static_cast<T*>(r->data);
            for (std::uint64_t i = 0; i < m.rows; ++i) {
                for (std::uint64_t j = 0; j < m.cols; ++j) {
                    const std::string& t = m.tokens[i * m.cols + j];
                    T& dst = out[j * m.rows + i];
                    if constexpr (E::logical) {
                        const double d = parseDouble(t);
                        if (d != 0.0 && d != 1.0) throw SyntaxError("logical values must be 0 or 1: " + t);
                        dst = d == 1.0 ? 1 : 0;
                    } else if constexpr (std::is_same_v<T, double>) {
                        dst = parseDouble(t);
                    } else if constexpr (std::is_same_v<T, float>) {
                        dst = kastandin::doubleToFloat(parseDouble(t));
                    } else if constexpr (std::is_same_v<T, char16_t>) {
                        throw SyntaxError("no character values");
                    } else {
                        dst = exactInteger<T>(t, name);
                    }
                }
            }
        });
        return r;
    }
};

}  // namespace

Call parseCall(std::string_view line) { return Parser(line).call(); }

}  // namespace kahost
