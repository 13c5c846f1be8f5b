// The gateways under test, one row each, with the rule that gives the class
// and size of a successful call's output.
#pragma once

#include "gateways.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bitfcns_fuzz {

// Class and dimensions of an output.
struct Shape {
    kaClassID cls;
    std::vector<std::uint64_t> dims;
    bool operator==(const Shape&) const = default;
};

// How a gateway's output follows from its inputs (argument counts already
// accepted).
enum class OutputRule {
    Elementwise,     // bitand, bitor, bitxor: implicit expansion of A and B
    Complement,      // bitcmp: A's size
    DataAndOperand,  // bitget, bitshift: A's size, the second input's when A is scalar
    BitSet,          // bitset: A's; else V's when the position is scalar; else the positions'
};

// When a failing call may leave a new array in the first slot: never; only
// on the double-input path the gateway enters itself (the first two inputs
// stored as double; double data with operands of another class go through a
// local output that the error destroys); or on every path.
enum class StoredBeforeChecks { Never, DoublePath, Always };

struct GatewayRow {
    const char* name;
    kaGatewayFcn* gateway;
    OutputRule rule;
    // Components of the identifiers the gateway may raise, besides the
    // text-argument component every gateway with a type name may raise.
    std::vector<std::string> components;
    StoredBeforeChecks stored;
};

// The gateways in the library now; adding one is one row.
std::span<const GatewayRow> gatewayRows();

// The output a successful call must leave in the first slot.
Shape expectedOutput(OutputRule rule, std::span<const kaArray_tag* const> in);

// The true class and dimensions of a record.
Shape shapeOf(const kaArray_tag* a);

}  // namespace bitfcns_fuzz
