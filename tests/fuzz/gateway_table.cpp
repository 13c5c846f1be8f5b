#include "gateway_table.hpp"

#include "ka/standin.hpp"
#include "ka/strings.hpp"

#include <algorithm>

namespace bitfcns_fuzz {

namespace {

// The gateway's own test for its double-input path: the stored class ids of
// the first two inputs, unresolved. Double data with operands of another
// class go through a local output that the error destroys.
bool doubleInputs(std::span<const kaArray_tag* const> in) {
    return in.size() >= 2 && in[0]->classId == kaDOUBLE_CLASS && in[1]->classId == kaDOUBLE_CLASS;
}

// bitget and bitset: the direct double path stores before the assumed type
// and the value checks.
bool bitgetStored(const std::string& id, std::span<const kaArray_tag* const> in) {
    return doubleInputs(in) && (id == "ORVANE:bitget:unknownTypeString" || id == "ORVANE:bitget:outOfRange" ||
                                id == "ORVANE:bitSetGet:BITOutOfRange");
}
bool bitsetStored(const std::string& id, std::span<const kaArray_tag* const> in) {
    return doubleInputs(in) && (id == "ORVANE:bitset:unknownTypeString" || id == "ORVANE:bitset:outOfRange" ||
                                id == "ORVANE:bitSetGet:BITOutOfRange");
}
// bitshift: both paths store before the value checks; double data (by the
// stored id, on either path) also before the assumed type.
bool bitshiftStored(const std::string& id, std::span<const kaArray_tag* const> in) {
    if (id == "ORVANE:bitshift:outOfRange" || id == "ORVANE:bitshift:inputsMustBeIntegers") return true;
    return id == "ORVANE:bitshift:unknownTypeString" && in[0]->classId == kaDOUBLE_CLASS;
}

}  // namespace

std::span<const GatewayRow> gatewayRows() {
    static const std::vector<GatewayRow> rows{
        {"bitand", intlogicBitAndFcn, OutputRule::Elementwise, {"ORVANE:Bitand"}, nullptr},
        {"bitor", intlogicBitOrFcn, OutputRule::Elementwise, {"ORVANE:Bitor"}, nullptr},
        {"bitxor", intlogicBitXorFcn, OutputRule::Elementwise, {"ORVANE:bitxor"}, nullptr},
        {"bitcmp", intlogicBitCmpFcn, OutputRule::Complement, {"ORVANE:bitcmp"}, nullptr},
        {"bitget", intlogicBitGetFcn, OutputRule::DataAndOperand, {"ORVANE:bitget", "ORVANE:bitSetGet"}, bitgetStored},
        {"bitshift", intlogicBitShiftFcn, OutputRule::DataAndOperand, {"ORVANE:bitshift"}, bitshiftStored},
        {"bitset", intlogicBitSetFcn, OutputRule::BitSet, {"ORVANE:bitset", "ORVANE:bitSetGet"}, bitsetStored},
    };
    return rows;
}

Shape shapeOf(const kaArray_tag* a) { return {kastandin::classOf(a), kastandin::dimsOf(a)}; }

namespace {

using Dims = std::vector<std::uint64_t>;

bool isIntegerId(std::int32_t id) { return id >= kaINT8_CLASS && id <= kaUINT64_CLASS; }
bool scalar(const kaArray_tag* a) { return kastandin::numel(a) == 1; }

// The host's implicit expansion: at least two extents, per dimension the
// extent that is not 1, trailing singletons past the second dropped.
Dims expanded(Dims a, Dims b) {
    const std::size_t nd = std::max({a.size(), b.size(), std::size_t{2}});
    a.resize(nd, 1);
    b.resize(nd, 1);
    Dims r(nd);
    for (std::size_t k = 0; k < nd; ++k) r[k] = a[k] == 1 ? b[k] : a[k];
    while (r.size() > 2 && r.back() == 1) r.pop_back();
    return r;
}

// Integer paths keep A's class; a double A (by its stored id) gives double.
kaClassID dataClass(const kaArray_tag* a) {
    return a->classId == kaDOUBLE_CLASS ? kaDOUBLE_CLASS : kastandin::classOf(a);
}

}  // namespace

Shape expectedOutput(OutputRule rule, std::span<const kaArray_tag* const> in) {
    const kaArray_tag* a = in[0];
    switch (rule) {
        case OutputRule::Elementwise: {
            const kaArray_tag* b = in[1];
            const kaClassID cls = isIntegerId(a->classId)   ? static_cast<kaClassID>(a->classId)
                                  : isIntegerId(b->classId) ? static_cast<kaClassID>(b->classId)
                                                            : kaDOUBLE_CLASS;
            return {cls, expanded(kastandin::dimsOf(a), kastandin::dimsOf(b))};
        }
        case OutputRule::Complement:
            return {dataClass(a), kastandin::dimsOf(a)};
        case OutputRule::DataAndOperand:
            return {dataClass(a), kastandin::dimsOf(scalar(a) ? in[1] : a)};
        case OutputRule::BitSet: {
            const kaArray_tag* bit = in[1];
            const kaArray_tag* v = nullptr;
            if (in.size() == 4) v = in[2];
            if (in.size() == 3 && !Tarnwick::String::isScalarText(in[2], false, true)) v = in[2];
            const kaArray_tag* d = !scalar(a) ? a : (scalar(bit) && v) ? v : bit;
            return {dataClass(a), kastandin::dimsOf(d)};
        }
    }
    return {};
}

}  // namespace bitfcns_fuzz
