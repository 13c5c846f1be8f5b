// The reference output of a gateway call, element by element: which path
// the inputs take, how each operand is read (its class, a scalar paired
// with every element, implicit expansion, double data as whole numbers of
// the assumed type), and the element rule of arithmetic.hpp.
#pragma once

#include "ka/array.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reference {

enum class Function { BitAnd, BitOr, BitXor, BitCmp, BitGet, BitShift, BitSet };

// The function of a gateway name ("bitand", ..., "bitset").
std::optional<Function> functionNamed(std::string_view name);

// One input of the call: its record and its elements as they were before
// the call (an output that reuses the record's storage overwrites them).
struct Argument {
    const kaArray_tag* record;
    const void* data;
};

// Compares the output of a call that succeeded with the reference: its
// dimensions and every element (doubles bit for bit). Returns an empty text
// when all agree, else the first difference, or the first element whose
// operands the function should have refused.
std::string checkOutput(Function f, std::span<const Argument> in, const kaArray_tag* out);

// The same with the inputs' current data (outputs not in place).
std::string checkOutput(Function f, std::span<const kaArray_tag* const> in, const kaArray_tag* out);

}  // namespace reference
