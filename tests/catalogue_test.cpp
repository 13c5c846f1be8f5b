// Every identifier of the catalogue, raised once each through its gateway:
// the exact identifier, the first slot as the path leaves it (unchanged, or
// holding the new output where the path stores at creation), and nothing
// leaked. One row per identifier; a second test checks that the rows cover
// every identifier the library declares.
#include "catalogue.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

// Each record is moved in through push_back, because the elements of a braced initializer list can
// only be copied out.
template <class... R>
Inputs in(R... r) {
    Inputs v;
    (v.push_back(std::move(r)), ...);
    return v;
}

// Takes the record by value and hands it back, so the calls below nest inside in() with no named
// record in between.
Record flagged(Record r, std::uint32_t flags) {
    kastandin::setFlags(r.get(), flags);
    return r;
}
Record sparse(Record r) { return flagged(std::move(r), kaFlagSparse); }
Record complexPart(Record r) { return flagged(std::move(r), kaFlagComplexPart); }
Record logicals(std::uint64_t n) { return Record(kastandin::newArray(kaLOGICAL_CLASS, {1, n})); }

// What the first slot holds after the error.
struct Slot {
    // When this is true the test compares only the slot's pointer and never reads cls or dims,
    // which is why kUnchanged can leave them at their defaults.
    bool keepsPrevious;                 // else: a new array stored at creation
    kaClassID cls = kaUNKNOWN_CLASS;    // of the new array
    std::vector<std::uint64_t> dims{};  // of the new array
};
const Slot kUnchanged{true};
Slot storedAtCreation(kaClassID cls, std::vector<std::uint64_t> dims) { return {false, cls, std::move(dims)}; }

// inputs is a function and not a finished list, so the test can build fresh records for each of
// its two passes, and listing the rows creates none.
struct Row {
    std::string id;
    kaGatewayFcn* gateway;
    std::function<Inputs()> inputs;
    Slot slot;
};

// The ten identifiers of bitand, bitor and bitxor, for one component.
void logicalRows(std::vector<Row>& rows, const std::string& component, kaGatewayFcn* gw) {
    // Joins component and leaf with a colon, as in ORVANE:Bitand:sparseArgs. Every row made here
    // expects the first slot to stay unchanged.
    auto r = [&](const char* leaf, std::function<Inputs()> f) { rows.push_back({component + ":" + leaf, gw, f, kUnchanged}); };
    r("sparseArgs", [] { return in(scalar<double>(1), sparse(scalar<double>(1))); });
    r("operandsNotNumeric", [] { return in(scalar<double>(1), text(u"ab")); });
    r("complexInputs", [] { return in(complexPart(scalar<signed char>(1)), scalar<signed char>(1)); });
    r("firstArgsNotInt", [] { return in(scalar<float>(1), scalar<double>(1)); });
    // Both operands have six elements, so only the shapes can cause the error.
    r("sizeMismatch", [] { return in(make<double>({2, 3}), make<double>({3, 2})); });
    r("mixedClasses", [] { return in(scalar<signed char>(1), scalar<short>(1)); });
    // "int" begins several type names and settles on none, whereas "uint16" in the next row is a
    // proper name that disagrees with the int16 operands.
    r("unknownTypeString", [] { return in(scalar<double>(1), scalar<double>(1), text(u"int")); });
    r("invalidTypeString", [] { return in(scalar<short>(1), scalar<short>(1), text(u"uint16")); });
    r("outOfRange", [] { return in(row<double>({1, -1}), scalar<double>(1)); });
    // 128 is one more than the largest int8, 127.
    r("outOfRangeMixedType", [] { return in(scalar<signed char>(1), scalar<double>(128)); });
}

std::vector<Row> rows() {
    std::vector<Row> v;
    logicalRows(v, "ORVANE:Bitand", intlogicBitAndFcn);
    logicalRows(v, "ORVANE:Bitor", intlogicBitOrFcn);
    logicalRows(v, "ORVANE:bitxor", intlogicBitXorFcn);
    // The slot defaults to unchanged. Only the two bitget rows that fail after their output is
    // stored pass another one.
    auto r = [&](const char* id, kaGatewayFcn* gw, std::function<Inputs()> f, Slot s = kUnchanged) {
        v.push_back({id, gw, f, s});
    };
    const auto cmp = intlogicBitCmpFcn;
    r("ORVANE:bitcmp:firstArgNotInt", cmp, [] { return in(scalar<float>(1)); });
    r("ORVANE:bitcmp:complexOperands", cmp, [] { return in(complexPart(scalar<unsigned>(1))); });
    r("ORVANE:bitcmp:sparseArgs", cmp, [] { return in(sparse(scalar<double>(1))); });
    // The operand is 0-by-2, so the name is judged even though there is no element to convert.
    r("ORVANE:bitcmp:unknownTypeString", cmp, [] { return in(make<double>({0, 2}), text(u"uint")); });
    r("ORVANE:bitcmp:invalidTypeString", cmp, [] { return in(scalar<long>(1), text(u"uint64")); });
    // Two good values come first and 256, one past the uint8 maximum of 255, comes last, so the
    // check has to reach the third element.
    r("ORVANE:bitcmp:outOfRange", cmp, [] { return in(row<double>({1, 2, 256}), text(u"uint8")); });
    // Eight characters in a 2-by-4 array: the shape is refused, not the spelling.
    r("ORVANE:string:MustBeStringScalarOrCharacterVector", cmp,
      [] { return in(scalar<double>(1), Record(kastandin::newChar(u"int8int8", 2, 4))); });
    r("ORVANE:string:MissingNotSupported", intlogicBitXorFcn,
      [] { return in(scalar<double>(1), scalar<double>(1), str(std::nullopt)); });

    const auto get = intlogicBitGetFcn;
    r("ORVANE:bitget:sparseArgs", get, [] { return in(sparse(scalar<signed char>(1)), scalar<double>(1)); });
    r("ORVANE:bitget:numericArg", get, [] { return in(logicals(2), scalar<double>(1)); });
    r("ORVANE:bitget:complexArgs", get, [] { return in(scalar<short>(1), complexPart(scalar<short>(1))); });
    // Four elements on each side, but 2-by-2 against 1-by-4. A double value with int16 positions
    // gives this identifier, while the int8 value with double positions further down gives the
    // bitSetGet one.
    r("ORVANE:bitget:sizeMismatch", get, [] { return in(make<double>({2, 2}), make<short>({1, 4})); });
    // The double output, sized like the 1-by-3 input, is already in the slot when the type name is
    // rejected, so the caller finds a new array there despite the error.
    r("ORVANE:bitget:unknownTypeString", get, [] { return in(row<double>({1, 2, 3}), scalar<double>(1), text(u"int")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 3}));
    r("ORVANE:bitget:invalidTypeString", get, [] { return in(scalar<signed char>(1), scalar<double>(1), text(u"int16")); });
    // 255 fits uint8 and 256 does not. By then the 1-by-2 output has replaced the previous array.
    r("ORVANE:bitget:outOfRange", get, [] { return in(row<double>({255, 256}), scalar<double>(1), text(u"uint8")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    r("ORVANE:bitSetGet:firstArgNotInt", get, [] { return in(scalar<float>(1), scalar<double>(1)); });
    r("ORVANE:bitSetGet:sizeMismatch", get, [] { return in(make<signed char>({2, 2}), make<double>({1, 4})); });
    // A uint8 has bit positions 1 to 8, so 9 is the first one too high. Here the slot is still
    // untouched.
    r("ORVANE:bitSetGet:BITOutOfRange", get, [] { return in(row<unsigned char>({1, 2}), scalar<long>(9)); });
    return v;
}

// Identifiers declared for gateways that are not in this build yet.
const std::set<std::string> kNotYetRaised{};

TEST(Catalogue, EveryIdentifierRaisedWithTheSlotAsTheStoreOrderLeavesItAndNothingLeaked) {
    for (const Row& row : rows()) {
        // Both passes expect the same outcome, so a gateway must end the call properly even when
        // the host's raiser comes back to it.
        for (bool returns : {false, true}) {
            SCOPED_TRACE(row.id + (returns ? " (host raiser returns)" : ""));
            const Inputs inputs = row.inputs();
            std::vector<const kaArray_tag*> ptrs;
            for (const auto& i : inputs) ptrs.push_back(i.get());
            kaOutputHandle previous(kastandin::newArray(kaUINT8_CLASS, {1, 1}));
            // Kept as a raw pointer because the handle is moved into the call. It serves only for
            // comparing addresses, since the array may be gone afterwards.
            const kaArray_tag* previousPtr = previous.get();
            // Taken after the inputs and the previous array exist, so both are part of the
            // baseline. The slot holds one array before and after the call, whether kept or
            // replaced, and the live count must come out equal.
            const LeakCheck leaks;
            const long deleters = kastandin::deleterCalls();
            kastandin::setLegacyErrorReturns(returns);
            Outcome o = call(row.gateway, ptrs, 1, std::move(previous));
            // Switched back before the first check, because a failing ASSERT leaves the test at
            // once and would carry the setting into later tests.
            kastandin::setLegacyErrorReturns(false);
            EXPECT_EQ(o.error, row.id);
            if (row.slot.keepsPrevious) {
                EXPECT_EQ(o.out.get(), previousPtr);
            } else {
                // These two are ASSERTs because the lines after them read the new array through
                // the pointer.
                ASSERT_NE(o.out.get(), previousPtr);
                ASSERT_NE(o.out.get(), nullptr);
                EXPECT_EQ(kastandin::classOf(o.out.get()), row.slot.cls);
                EXPECT_EQ(kastandin::dimsOf(o.out.get()), row.slot.dims);
                // A lower bound, as the difference takes in every deleter call made since the
                // baseline.
                EXPECT_GE(kastandin::deleterCalls() - deleters, 1) << "the previous array goes to the deleter";
            }
            EXPECT_TRUE(leaks.clean()) << "live arrays " << kastandin::liveArrays() - leaks.arrays
                                       << ", converted " << kastandin::liveConverted() - leaks.converted;
        }
    }
}

TEST(Catalogue, RowsCoverEveryDeclaredIdentifierOnce) {
    // With an empty list the first loop below would check nothing and pass.
    ASSERT_FALSE(bitfcns_catalogue::identifiers().empty());
    // A multiset keeps duplicates, so an identifier with two rows counts 2 and fails just as one
    // with no row does.
    std::multiset<std::string> covered;
    for (const Row& row : rows()) covered.insert(row.id);
    for (const std::string& id : bitfcns_catalogue::identifiers()) {
        if (kNotYetRaised.count(id)) continue;
        EXPECT_EQ(covered.count(id), 1u) << id;
    }
    // The opposite direction: a row whose identifier the library does not declare, such as a
    // misspelt one, fails here.
    for (const std::string& id : covered) EXPECT_TRUE(bitfcns_catalogue::identifiers().count(id)) << "no such identifier: " << id;
}

}  // namespace
