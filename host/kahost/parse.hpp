// Reading one call: a function name and its arguments, built as records.
#pragma once

#include "ka/array.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kahost {

// A line that cannot be read as a call: what is wrong, and the byte offset
// in the line where it was found.
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(std::size_t offset, const std::string& what) : std::runtime_error(what), offset_(offset) {}
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

struct RecordDeleter {
    void operator()(kaArray_tag* a) const noexcept;
};
using Record = std::unique_ptr<kaArray_tag, RecordDeleter>;

struct Call {
    std::string function;
    std::size_t functionOffset = 0;  // of the name in the line
    std::vector<Record> args;
};

// The most elements the arguments of one call may hold together.
inline constexpr std::uint64_t kMaxElements = 10'000'000;

// Parses NAME(ARG, ...), its arguments holding at most maxElements elements
// together; throws SyntaxError.
Call parseCall(std::string_view line, std::uint64_t maxElements = kMaxElements);

}  // namespace kahost
