// The host's out-of-memory error at each allocation a gateway makes, on each
// of its paths: the error reaches the caller, the first slot keeps what it
// held (or stays empty), and every converted array and new output is
// released.
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

struct Row {
    std::string name;
    kaGatewayFcn* gateway;
    std::function<Inputs()> inputs;
    int failing;            // which allocation of the call fails, from 0
    bool previous = false;  // the slot holds an array before the call
};

std::vector<Row> rows() {
    using U8 = unsigned char;
    const auto bitsetConverted = [] {
        return records(make<double>({1, 4}), scalar<U8>(1), make<U8>({1, 4}), text(u"uint8"));
    };
    std::vector<Row> r = {
        {"bitcmp: the double output", intlogicBitCmpFcn,
         [] { return records(row<double>({1, 2})); }, 0, true},

        {"bitget: the integer output", intlogicBitGetFcn, [] { return records(row4<short>(), scalar<double>(1)); }, 0},
        {"bitget: the integer shared copy", intlogicBitGetFcn,
         [] { return records(withFlags(row4<short>(), kaFlagStorageReusable), scalar<double>(1)); }, 0},
        {"bitget: the double output", intlogicBitGetFcn, [] { return records(row4<double>(), scalar<double>(1)); }, 0},
        {"bitget: the converted positions", intlogicBitGetFcn,
         [] { return records(row4<double>(), row4<unsigned char>()); }, 0},
        {"bitget: the output after converted positions", intlogicBitGetFcn,
         [] { return records(row4<double>(), row4<unsigned char>()); }, 1},

        {"bitset: integer data, the output", intlogicBitSetFcn,
         [] { return records(make<U8>({1, 4}), scalar<U8>(1), make<U8>({1, 4})); }, 0, true},
        {"bitset: double data, the output", intlogicBitSetFcn,
         [] { return records(make<double>({1, 4}), scalar<double>(1)); }, 0, true},
        {"bitset: converted path, the positions", intlogicBitSetFcn, bitsetConverted, 0, true},
        {"bitset: converted path, the values", intlogicBitSetFcn, bitsetConverted, 1, true},
        {"bitset: converted path, the output", intlogicBitSetFcn, bitsetConverted, 2, true},

        {"bitshift: integer path, the output", intlogicBitShiftFcn,
         [] { return records(row<int>({1, 2}), scalar<short>(1)); }, 0},
        {"bitshift: double data, the converted shifts", intlogicBitShiftFcn,
         [] { return records(row<double>({1, 2}), scalar<short>(1)); }, 0},
        {"bitshift: double data, the output", intlogicBitShiftFcn,
         [] { return records(row<double>({1, 2}), scalar<short>(1)); }, 1},
        // The double path runs out of memory before it looks at the type found.
        {"bitshift: double path, before the type name", intlogicBitShiftFcn,
         [] { return records(row<double>({1, 2}), row<double>({1, 2}), text(u"int")); }, 0, true},
    };
    // The double path of bitand, bitor and bitxor: converting A, converting
    // B, the host routine, converting the result.
    const std::pair<const char*, kaGatewayFcn*> logical[] = {
        {"bitand", intlogicBitAndFcn}, {"bitor", intlogicBitOrFcn}, {"bitxor", intlogicBitXorFcn}};
    const char* steps[] = {": converting A", ": converting B", ": the host routine", ": converting the result"};
    for (const auto& [name, fcn] : logical)
        for (int failing = 0; failing < 4; ++failing)
            r.push_back({std::string(name) + steps[failing], fcn,
                         [] { return records(row<double>({1, 2, 3}), row<double>({4, 5, 6})); }, failing});
    return r;
}

TEST(OutOfMemory, EveryGatewayLeavesTheSlotAndReleasesEverything) {
    for (const Row& r : rows()) {
        SCOPED_TRACE(r.name);
        const LeakCheck leaks;
        {
            const Inputs in = r.inputs();
            kaOutputHandle previous(r.previous ? kastandin::newArray(kaDOUBLE_CLASS, {1, 1}) : nullptr);
            const kaArray_tag* before = previous.get();
            kastandin::failAllocationAfter(r.failing);
            Outcome o = call(r.gateway, args(in), 1, std::move(previous));
            kastandin::failAllocationAfter(-1);
            EXPECT_EQ(o.error, "bad_alloc");
            EXPECT_EQ(o.out.get(), before);
        }
        EXPECT_TRUE(leaks.clean());
    }
}

}  // namespace
