// kahost's line path under test: an input read as lines, then a known call,
// through the same stream loop as kahost, with the gateways linked in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kahost_fuzz {

// Evaluates the input's lines and then a known call, and checks that every
// line that holds a call (not blank, no comment; a byte-order mark at the
// start skipped) gave exactly one well-formed output line: a result laid out
// as its dimensions say, a library error with its text, a syntax error with
// its column, or the host's own text (a line over the length limit is one
// error, whatever it holds). Checks too that the loop reports a failed call
// exactly when an error line was printed, that the known call still gave its
// result and that no record outlived its line. Returns what failed, empty
// when all held.
std::string checkLines(const std::uint8_t* data, std::size_t size);

}  // namespace kahost_fuzz
