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

// The output of one call: the result, or "error " and what ended it.
std::string evaluateLine(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits = {});

// Evaluates every line of in that is not blank, one output line each, as it
// comes; a line longer than limits.lineBytes is an error of its own and is
// not kept.
void evaluateStream(std::istream& in, std::ostream& out, std::span<const GatewayEntry> gateways,
                    const Limits& limits = {});

}  // namespace kahost
