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

// Whether a call that ended with the identifier `id` had already stored its
// new output in the first slot: the paths that store at creation raise some
// identifiers only after the store, every other error before it.
using StoredBefore = bool (*)(const std::string& id, std::span<const kaArray_tag* const> in);

struct GatewayRow {
    const char* name;
    kaGatewayFcn* gateway;
    OutputRule rule;
    // Components of the identifiers the gateway may raise, besides the
    // text-argument component every gateway with a type name may raise.
    std::vector<std::string> components;
    StoredBefore storedBefore;  // null: no error follows a store
};

// The gateways in the library now; adding one is one row.
std::span<const GatewayRow> gatewayRows();

// The output a successful call must leave in the first slot.
Shape expectedOutput(OutputRule rule, std::span<const kaArray_tag* const> in);

// The true class and dimensions of a record.
Shape shapeOf(const kaArray_tag* a);

}  // namespace bitfcns_fuzz
