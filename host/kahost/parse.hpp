// Reading one call: a function name and its arguments, built as records.
#pragma once

#include "ka/array.hpp"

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

// Parses NAME(ARG, ...); throws SyntaxError.
Call parseCall(std::string_view line);

}  // namespace kahost
