// Evaluating calls: a line of text in, one line of output out.
#pragma once

#include "parse.hpp"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace kahost {

using Gateway = void(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

// A function name and its gateway (null when the library does not have it).
struct GatewayEntry {
    std::string_view function;
    Gateway* gateway;
};

// The longest line read from a stream.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct Limits {
    std::size_t lineBytes = kMaxLineBytes;
    std::uint64_t elements = kMaxElements;
};

// The output line of one call: the result, or "error " and what ended it.
struct Outcome {
    std::string line;
    bool ok;  // false for an error line
};

Outcome evaluateLine(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits = {});

// Evaluates every line of in that holds a call, one output line each, as it
// comes, and returns whether every call succeeded. Skipped: a UTF-8
// byte-order mark at the start of the first line, blank lines, and comment
// lines (the first character that is not blank is '#'). A line longer than
// limits.lineBytes is an error of its own and is not kept. Stops reading when
// out fails.
bool evaluateStream(std::istream& in, std::ostream& out, std::span<const GatewayEntry> gateways,
                    const Limits& limits = {});

}  // namespace kahost
