/*
 * Maps identifiers of the form "ORVANE:component:leaf" to texts through one constant table, in
 * which a row can serve several components that share a leaf and a wording. Looking up a text
 * splits the identifier and scans the rows, while listing the identifiers expands each row into
 * one per component. Both walk the component lists with the same helper, so what is listed is what
 * can be looked up. The views point at string literals, so a returned text stays valid for the
 * whole run.
 */
#include "messages.hpp"

#include <array>

namespace kahost {
namespace {

// A text and the identifiers it serves: the leaf under each of the listed
// components (space-separated, without the "ORVANE:" prefix).
struct Message {
    // Separated by exactly one space; a second one would add an empty component. Case matters, as
    // in "Bitand" beside "bitxor".
    std::string_view components;
    std::string_view leaf;
    std::string_view text;
};

constexpr std::string_view kPrefix = "ORVANE:";

// The array's size follows from the rows, so a row can be added without changing a count. A leaf
// may appear in several rows with different components, as sizeMismatch does; a component should
// appear under a leaf only once, since the first matching row is used.
constexpr std::array kMessages{
    // Refusals every function makes in the same words.
    Message{"Bitand Bitor bitxor bitcmp bitget bitset bitshift", "sparseArgs", "sparse arrays are not supported"},
    Message{"Bitand Bitor bitxor", "complexInputs", "complex values are not supported"},
    Message{"bitcmp", "complexOperands", "complex values are not supported"},
    Message{"bitget bitset bitshift", "complexArgs", "complex values are not supported"},
    Message{"Bitand Bitor bitxor bitcmp bitget bitset bitshift", "unknownTypeString",
            "the type name is none of the integer classes int8 to uint64"},
    Message{"Bitand Bitor bitxor bitcmp bitget bitset bitshift", "invalidTypeString",
            "the type name differs from the class of the integer input"},
    Message{"Bitand Bitor bitxor bitcmp bitget bitset bitshift", "outOfRange",
            "double values must be whole numbers within the assumed type's range (uint64 by default)"},
    Message{"string", "MustBeStringScalarOrCharacterVector",
            "the type name must be a character row or a string scalar"},
    Message{"string", "MissingNotSupported", "the type name is a missing string"},

    // bitand, bitor and bitxor.
    Message{"Bitand Bitor bitxor", "operandsNotNumeric", "the operands must be numeric or logical"},
    Message{"Bitand Bitor bitxor", "firstArgsNotInt", "operands of class single are not supported"},
    Message{"Bitand Bitor bitxor", "sizeMismatch",
            "the operand sizes are incompatible: in each dimension they must be equal or one of them 1"},
    Message{"Bitand Bitor bitxor", "mixedClasses",
            "an integer operand must be paired with the same class or a double scalar"},
    Message{"Bitand Bitor bitxor", "outOfRangeMixedType",
            "the double scalar must be a whole number within the range of the integer operand's class"},

    // bitcmp.
    Message{"bitcmp", "firstArgNotInt", "the input must be double or of an integer class"},

    // bitget, bitset and bitshift.
    Message{"bitget bitshift", "numericArg", "the inputs must be numeric (not logical or text)"},
    Message{"bitset", "numericArg", "the inputs must be numeric (the bit values may also be logical)"},
    Message{"bitSetGet", "firstArgNotInt",
            "the values must be of an integer class, or double with bit positions not of class single"},
    Message{"bitSetGet bitget", "sizeMismatch",
            "the values and the bit positions differ in size, and neither is a scalar"},
    Message{"bitSetGet", "BITOutOfRange",
            "bit positions must be whole numbers from 1 to the bit width of the values' type"},
    Message{"bitset", "invalidV", "the bit values must be logical, double or of an integer class"},
    Message{"bitset", "sizeMismatch", "the inputs that are not scalars differ in size"},

    // bitshift.
    Message{"bitshift", "firstArgNotInt",
            "the values must be of an integer class, or double with shifts not of class single"},
    Message{"bitshift", "sizeMismatch", "the values and the shifts differ in size, and neither is a scalar"},
    Message{"bitshift", "inputsMustBeIntegers", "shifts must be whole numbers"},
};

// Calls f(component) for each component a message lists.
template <class F>
void forEachComponent(std::string_view list, F f) {
    // For "bitget bitset" the first pass finds the space at 6, passes "bitget" and leaves
    // "bitset"; the second finds none, passes the rest and empties the list, which ends the loop.
    // An empty list calls f not at all.
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        f(list.substr(0, space));
        list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
    }
}

}  // namespace

// "ORVANE:Bitand:outOfRange" loses its prefix, then splits at the next colon into "Bitand" and
// "outOfRange". An identifier without the prefix or the second colon gets an empty view, the same
// answer as one that is not in the table.
std::string_view messageText(std::string_view id) {
    if (!id.starts_with(kPrefix)) return {};
    id.remove_prefix(kPrefix.size());
    const std::size_t colon = id.find(':');
    if (colon == std::string_view::npos) return {};
    const std::string_view component = id.substr(0, colon);
    const std::string_view leaf = id.substr(colon + 1);
    for (const Message& m : kMessages) {
        if (m.leaf != leaf) continue;
        bool listed = false;
        // The helper cannot be stopped early, so the flag is or-ed to keep a match when later
        // components differ. Whole components are compared; a substring search would let "bit"
        // match "bitget".
        forEachComponent(m.components, [&](std::string_view c) { listed = listed || c == component; });
        // A row with the right leaf but other components does not end the search:
        // "ORVANE:bitset:sizeMismatch" passes two sizeMismatch rows before it reaches its own.
        if (listed) return m.text;
    }
    return {};
}

std::vector<std::string> identifiersWithText() {
    std::vector<std::string> ids;
    for (const Message& m : kMessages)
        forEachComponent(m.components, [&](std::string_view c) {
            // Puts the identifier back together the way messageText takes it apart; the two have
            // to change together. The first row alone yields seven, starting with
            // "ORVANE:Bitand:sparseArgs".
            ids.push_back(std::string(kPrefix).append(c).append(":").append(m.leaf));
        });
    return ids;
}

}  // namespace kahost
