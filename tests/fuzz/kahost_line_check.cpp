#include "kahost_line_check.hpp"

#include "evaluate.hpp"
#include "gateways.hpp"
#include "ka/standin.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace kahost_fuzz {
namespace {

constexpr std::array<kahost::GatewayEntry, 7> kGateways{{
    {"bitand", &intlogicBitAndFcn},
    {"bitor", &intlogicBitOrFcn},
    {"bitxor", &intlogicBitXorFcn},
    {"bitcmp", &intlogicBitCmpFcn},
    {"bitget", &intlogicBitGetFcn},
    {"bitset", &intlogicBitSetFcn},
    {"bitshift", &intlogicBitShiftFcn},
}};

// Small enough that every call stays cheap (an implicit expansion of two
// arguments gives at most a million elements), and that inputs reach both
// limits.
constexpr kahost::Limits kLimits{.lineBytes = 1024, .elements = 2048};

constexpr std::string_view kKnownCall = "bitget(uint8(200), 1:8)";
constexpr std::string_view kKnownResult = "uint8 1x8: 0 0 0 1 0 0 1 1";

// The parts of text between separators (a last empty part dropped when
// dropLast).
std::vector<std::string_view> split(std::string_view text, std::string_view sep = "\n", bool dropLast = true) {
    std::vector<std::string_view> parts;
    for (std::size_t at; (at = text.find(sep)) != std::string_view::npos; text.remove_prefix(at + sep.size()))
        parts.push_back(text.substr(0, at));
    if (!text.empty() || !dropLast) parts.push_back(text);
    return parts;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Blank, or a comment line.
bool holdsNoCall(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    return first == std::string_view::npos || s[first] == '#';
}

// Takes one or more digits and then the text then from the start of s.
bool digitsThen(std::string_view& s, std::string_view then) {
    const std::size_t end = s.find_first_not_of("0123456789");
    if (end == 0 || end == std::string_view::npos || !s.substr(end).starts_with(then)) return false;
    s.remove_prefix(end + then.size());
    return true;
}

// The message after "error ": an identifier and its text, a syntax error
// with its column (or the line's length), or the host's own text.
bool wellFormedError(std::string_view m) {
    if (m.starts_with("syntax: ")) {
        m.remove_prefix(8);
        if (m.starts_with("line longer than ")) return true;
        if (!m.starts_with("column ")) return false;
        m.remove_prefix(7);
        return digitsThen(m, ": ") && !m.empty();
    }
    if (m.starts_with("ORVANE:")) {
        const std::size_t leaf = m.find(':', 7);
        const std::size_t text = leaf == std::string_view::npos ? leaf : m.find(':', leaf + 1);
        return text != std::string_view::npos && m.substr(text).starts_with(": ") && m.size() > text + 2;
    }
    return !m.empty();
}

// n elements without spaces, one space between each two.
bool elementRow(std::string_view s, std::uint64_t n) {
    const std::vector<std::string_view> items = split(s, " ", false);
    if (items.size() != n) return false;
    for (const std::string_view e : items)
        if (e.empty()) return false;
    return true;
}

// "NAME RxC...:" and the elements as the dimensions lay them out: none, a
// scalar or vector as " v1 v2 ...", a matrix as " [row; row]" (more
// dimensions, page by page, do not come from calls of two dimensions).
bool wellFormedResult(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos) return false;
    std::string_view s = line.substr(space + 1);
    std::vector<std::uint64_t> dims;
    for (;;) {
        std::uint64_t d = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec != std::errc() || end == s.data()) return false;
        s.remove_prefix(static_cast<std::size_t>(end - s.data()));
        dims.push_back(d);
        if (s.starts_with("x")) s.remove_prefix(1);
        else break;
    }
    if (dims.size() < 2 || !s.starts_with(":")) return false;
    const std::string_view body = s.substr(1);
    std::uint64_t n = 1;
    for (const std::uint64_t d : dims) {
        if (d != 0 && n > std::numeric_limits<std::uint64_t>::max() / d) return false;
        n *= d;
    }
    if (n == 0) return body.empty();
    if (dims.size() > 2) return body.starts_with(" (:,:");
    if (dims[0] == 1 || dims[1] == 1) return body.starts_with(" ") && elementRow(body.substr(1), n);
    if (!body.starts_with(" [") || !body.ends_with("]")) return false;
    const std::vector<std::string_view> rows = split(body.substr(2, body.size() - 3), "; ", false);
    if (rows.size() != dims[0]) return false;
    for (const std::string_view r : rows)
        if (!elementRow(r, dims[1])) return false;
    return true;
}

bool wellFormed(std::string_view line) {
    return line.starts_with("error ") ? wellFormedError(line.substr(6)) : wellFormedResult(line);
}

}  // namespace

std::string checkLines(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text += '\n';
    text += kKnownCall;
    text += '\n';

    std::size_t expected = 0;
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    for (const std::string_view line : split(rest))
        if (line.size() > kLimits.lineBytes || !holdsNoCall(line)) ++expected;

    const long liveBefore = kastandin::liveArrays();
    std::istringstream in(text);
    std::ostringstream out;
    const bool allOk = kahost::evaluateStream(in, out, kGateways, kLimits);
    if (kastandin::liveArrays() != liveBefore) return "records outlived their line";

    const std::string output = out.str();
    if (!output.empty() && output.back() != '\n') return "the output does not end with a newline";
    const std::vector<std::string_view> got = split(output);
    if (got.size() != expected)
        return std::to_string(expected) + " lines to evaluate gave " + std::to_string(got.size()) + " output lines";
    bool anyError = false;
    for (const std::string_view line : got) {
        if (!wellFormed(line)) return "malformed output line: " + std::string(line.substr(0, 200));
        anyError = anyError || line.starts_with("error ");
    }
    if (allOk == anyError)
        return anyError ? "error lines, but every call succeeded" : "no error line, but a call failed";
    if (got.back() != kKnownResult)
        return "the known call after the input gave: " + std::string(got.back().substr(0, 200));
    return {};
}

}  // namespace kahost_fuzz
