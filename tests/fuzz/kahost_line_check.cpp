#include "kahost_line_check.hpp"

#include "evaluate.hpp"
#include "gateways.hpp"
#include "ka/standin.hpp"

#include <array>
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

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t nl; (nl = text.find('\n')) != std::string_view::npos; text.remove_prefix(nl + 1))
        lines.push_back(text.substr(0, nl));
    if (!text.empty()) lines.push_back(text);
    return lines;
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// "error " and a message, or "NAME RxC...:" and the elements.
bool wellFormed(std::string_view line) {
    if (line.starts_with("error ")) return line.size() > 6;
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos) return false;
    bool digits = false;
    std::size_t i = space + 1;
    for (; i < line.size() && line[i] != ':'; ++i) {
        if (line[i] >= '0' && line[i] <= '9') digits = true;
        else if (line[i] == 'x' && digits) digits = false;
        else return false;
    }
    return digits && i < line.size() && (i + 1 == line.size() || line[i + 1] == ' ');
}

}  // namespace

std::string checkLines(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text += '\n';
    text += kKnownCall;
    text += '\n';

    std::size_t expected = 0;
    for (const std::string_view line : split(text))
        if (line.size() > kLimits.lineBytes || !blank(line)) ++expected;

    const long liveBefore = kastandin::liveArrays();
    std::istringstream in(text);
    std::ostringstream out;
    kahost::evaluateStream(in, out, kGateways, kLimits);
    if (kastandin::liveArrays() != liveBefore) return "records outlived their line";

    const std::string output = out.str();
    if (!output.empty() && output.back() != '\n') return "the output does not end with a newline";
    const std::vector<std::string_view> got = split(output);
    if (got.size() != expected)
        return std::to_string(expected) + " lines to evaluate gave " + std::to_string(got.size()) + " output lines";
    for (const std::string_view line : got)
        if (!wellFormed(line)) return "malformed output line: " + std::string(line.substr(0, 200));
    if (got.back() != kKnownResult) return "the known call after the input gave: " + std::string(got.back().substr(0, 200));
    return {};
}

}  // namespace kahost_fuzz
