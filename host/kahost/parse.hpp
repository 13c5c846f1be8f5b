// Reading one call: a function name and its arguments, built as records.
#pragma once

#include "ka/array.hpp"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kahost {

// A line that cannot be read as a call.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordDeleter {
    void operator()(kaArray_tag* a) const noexcept;
};
using Record = std::unique_ptr<kaArray_tag, RecordDeleter>;

struct Call {
    std::string function;
    std::vector<Record> args;
};

// The most elements the arguments of one call may hold together.
inline constexpr std::uint64_t kMaxElements = 10'000'000;

// Parses NAME(ARG, ...), its arguments holding at most maxElements elements
// together; throws SyntaxError.
Call parseCall(std::string_view line, std::uint64_t maxElements = kMaxElements);

}  // namespace kahost
