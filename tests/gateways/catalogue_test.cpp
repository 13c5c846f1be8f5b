// Every identifier of the catalogue, raised through its gateway on each path:
// the exact identifier, the first slot as the path leaves it (unchanged, or
// holding the new output where the path stores at creation), and nothing
// leaked. At least one row per identifier, one per path where the slot
// differs; a second test checks that the rows cover every identifier the
// library declares.
#include "catalogue.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace testing_support;

namespace {

using Inputs = std::vector<Record>;

// What the first slot holds after the error.
struct Slot {
    // When true the error must leave the very same array in the slot, and the test compares
    // pointers only: cls and dims are not looked at.
    bool keepsPrevious;                 // else: a new array stored at creation
    kaClassID cls = kaUNKNOWN_CLASS;    // of the new array
    std::vector<std::uint64_t> dims{};  // of the new array
};
// The class and the dimensions keep their defaults here, since nothing reads them for an unchanged
// slot.
const Slot kUnchanged{true};
Slot storedAtCreation(kaClassID cls, std::vector<std::uint64_t> dims) { return {false, cls, std::move(dims)}; }

// The inputs are a function, not stored records: each row runs twice, and each run builds its own,
// so nothing one call does to its inputs reaches the next.
struct Row {
    std::string id;
    kaGatewayFcn* gateway;
    std::function<Inputs()> inputs;
    Slot slot;
};

// The ten identifiers of bitand, bitor and bitxor, for one component.
void logicalRows(std::vector<Row>& rows, const std::string& component, kaGatewayFcn* gw) {
    // Joins component and leaf with a colon, so "ORVANE:Bitand" and "sparseArgs" give
    // "ORVANE:Bitand:sparseArgs". All ten rows expect the slot unchanged: these gateways raise
    // each of these errors before they store an output.
    auto r = [&](const char* leaf, std::function<Inputs()> f) { rows.push_back({component + ":" + leaf, gw, f, kUnchanged}); };
    r("sparseArgs", [] { return records(scalar<double>(1), sparse(scalar<double>(1))); });
    r("operandsNotNumeric", [] { return records(scalar<double>(1), text(u"ab")); });
    r("complexInputs", [] { return records(withComplexPart(scalar<signed char>(1)), scalar<signed char>(1)); });
    r("firstArgsNotInt", [] { return records(scalar<float>(1), scalar<double>(1)); });
    // Both operands have six elements, so equal counts are not enough. No dimension is 1 either,
    // so neither operand can be expanded to the other's shape.
    r("sizeMismatch", [] { return records(make<double>({2, 3}), make<double>({3, 2})); });
    r("mixedClasses", [] { return records(scalar<signed char>(1), scalar<short>(1)); });
    // "int" names no class at all, while the next row's "uint16" is a real class name that does
    // not go with int16 operands. The two cases have separate identifiers.
    r("unknownTypeString", [] { return records(scalar<double>(1), scalar<double>(1), text(u"int")); });
    r("invalidTypeString", [] { return records(scalar<short>(1), scalar<short>(1), text(u"uint16")); });
    // The bad value comes second, after a valid one, so a check that looked at the first element
    // alone would miss it.
    r("outOfRange", [] { return records(row<double>({1, -1}), scalar<double>(1)); });
    // 128 is one above 127, the largest value of a signed char.
    r("outOfRangeMixedType", [] { return records(scalar<signed char>(1), scalar<double>(128)); });
}

std::vector<Row> rows() {
    std::vector<Row> v;
    // The error text is compared exactly, so the capitals count: Bitand and Bitor have one, bitxor
    // does not.
    logicalRows(v, "ORVANE:Bitand", intlogicBitAndFcn);
    logicalRows(v, "ORVANE:Bitor", intlogicBitOrFcn);
    logicalRows(v, "ORVANE:bitxor", intlogicBitXorFcn);
    // Unlike the helper in logicalRows this takes the whole identifier, because one gateway can
    // raise errors under several components. A row that names no slot expects it unchanged.
    auto r = [&](const char* id, kaGatewayFcn* gw, std::function<Inputs()> f, Slot s = kUnchanged) {
        v.push_back({id, gw, f, s});
    };
    const auto cmp = intlogicBitCmpFcn;
    r("ORVANE:bitcmp:firstArgNotInt", cmp, [] { return records(scalar<float>(1)); });
    r("ORVANE:bitcmp:complexOperands", cmp, [] { return records(withComplexPart(scalar<unsigned>(1))); });
    r("ORVANE:bitcmp:sparseArgs", cmp, [] { return records(sparse(scalar<double>(1))); });
    // The first input is 0 by 2 and has no elements, yet the type name is still checked: an empty
    // input does not skip that error.
    r("ORVANE:bitcmp:unknownTypeString", cmp, [] { return records(make<double>({0, 2}), text(u"uint")); });
    r("ORVANE:bitcmp:invalidTypeString", cmp, [] { return records(scalar<long>(1), text(u"uint64")); });
    r("ORVANE:bitcmp:outOfRange", cmp, [] { return records(row<double>({1, 2, 256}), text(u"uint8")); });
    // The eight characters are laid out as 2 by 4, so the text is a matrix and not a row. It is
    // refused for its shape before its content counts as a type name.
    r("ORVANE:string:MustBeStringScalarOrCharacterVector", cmp,
      [] { return records(scalar<double>(1), Record(kastandin::newChar(u"int8int8", 2, 4))); });
    r("ORVANE:string:MissingNotSupported", intlogicBitXorFcn,
      [] { return records(scalar<double>(1), scalar<double>(1), str(std::nullopt)); });

    const auto get = intlogicBitGetFcn;
    r("ORVANE:bitget:sparseArgs", get, [] { return records(sparse(scalar<signed char>(1)), scalar<double>(1)); });
    r("ORVANE:bitget:numericArg", get, [] { return records(logicals({0, 0}), scalar<double>(1)); });
    r("ORVANE:bitget:complexArgs", get, [] { return records(scalar<short>(1), withComplexPart(scalar<short>(1))); });
    // Each input has four elements, but the second dimensions are 2 and 4. The double first input
    // puts this error under bitget; the same shapes with a signed char first input, further down,
    // raise the bitSetGet one.
    r("ORVANE:bitget:sizeMismatch", get, [] { return records(make<double>({2, 2}), make<short>({1, 4})); });
    // With double data the type name is refused only after the 1 by 3 output is in the slot. The
    // next row has integer data, and there the name is refused with the slot still unchanged.
    r("ORVANE:bitget:unknownTypeString", get, [] { return records(row<double>({1, 2, 3}), scalar<double>(1), text(u"int")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 3}));
    r("ORVANE:bitget:invalidTypeString", get, [] { return records(scalar<signed char>(1), scalar<double>(1), text(u"int16")); });
    r("ORVANE:bitget:outOfRange", get, [] { return records(row<double>({255, 256}), scalar<double>(1), text(u"uint8")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    r("ORVANE:bitSetGet:firstArgNotInt", get, [] { return records(scalar<float>(1), scalar<double>(1)); });
    r("ORVANE:bitSetGet:sizeMismatch", get, [] { return records(make<signed char>({2, 2}), make<double>({1, 4})); });
    // An unsigned char has 8 bits and positions count from 1, so 9 is the first position past the
    // end.
    r("ORVANE:bitSetGet:BITOutOfRange", get, [] { return records(row<unsigned char>({1, 2}), scalar<long>(9)); });

    // bitshift: both paths store their output before the value checks; the
    // integer path before the shift-value check.
    const auto shift = intlogicBitShiftFcn;
    r("ORVANE:bitshift:sparseArgs", shift, [] { return records(sparse(scalar<signed char>(1)), scalar<double>(1)); });
    r("ORVANE:bitshift:sparseArgs", shift, [] { return records(scalar<double>(1), sparse(scalar<double>(1))); });
    r("ORVANE:bitshift:numericArg", shift, [] { return records(logicals({0, 0}), scalar<double>(1)); });
    r("ORVANE:bitshift:firstArgNotInt", shift, [] { return records(scalar<float>(1), scalar<double>(1)); });
    r("ORVANE:bitshift:firstArgNotInt", shift, [] { return records(row<double>({1, 2}), scalar<float>(1)); });
    r("ORVANE:bitshift:complexArgs", shift, [] { return records(withComplexPart(scalar<signed char>(1)), scalar<double>(1)); });
    r("ORVANE:bitshift:complexArgs", shift, [] { return records(scalar<double>(1), withComplexPart(scalar<double>(1))); });
    // A size mismatch leaves the slot unchanged on both paths, since without a common size there
    // is no output to create. The three rows pair integer with integer, double with double, and
    // double with integer.
    r("ORVANE:bitshift:sizeMismatch", shift, [] { return records(make<short>({2, 3}), make<short>({3, 2})); });
    r("ORVANE:bitshift:sizeMismatch", shift, [] { return records(make<double>({2, 3}), make<double>({3, 2})); });
    r("ORVANE:bitshift:sizeMismatch", shift, [] { return records(make<double>({2, 2}), make<signed char>({1, 4})); });
    r("ORVANE:bitshift:unknownTypeString", shift, [] { return records(scalar<signed char>(1), scalar<double>(1), text(u"int")); });
    r("ORVANE:bitshift:unknownTypeString", shift,
      [] { return records(row<double>({1, 2, 3}), scalar<double>(1), text(u"double")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 3}));
    r("ORVANE:bitshift:invalidTypeString", shift, [] { return records(scalar<signed char>(1), scalar<double>(1), text(u"uint8")); });
    r("ORVANE:bitshift:inputsMustBeIntegers", shift, [] { return records(row<short>({1, 2}), scalar<double>(0.5)); },
      storedAtCreation(kaINT16_CLASS, {1, 2}));
    // The scalar is expanded to the shape of the shifts, so the stored output is 1 by 3, and its
    // class is that of the first input, not the float of the shifts. The fractional shift is the
    // last of the three.
    r("ORVANE:bitshift:inputsMustBeIntegers", shift, [] { return records(scalar<short>(1), row<float>({1, 2, 1.5f})); },
      storedAtCreation(kaINT16_CLASS, {1, 3}));
    r("ORVANE:bitshift:inputsMustBeIntegers", shift, [] { return records(row<double>({1, 2}), scalar<double>(-0.5)); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    r("ORVANE:bitshift:outOfRange", shift, [] { return records(row<double>({1, -1}), scalar<double>(1)); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    // The type name sets the range, in which 256 is one above 255, but not the output's class:
    // that stays double. The 1 by 2 shape comes from the shifts.
    r("ORVANE:bitshift:outOfRange", shift, [] { return records(scalar<double>(256), row<short>({1, 2}), text(u"uint8")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));

    // bitset: only the double path the gateway enters itself (A and the
    // positions double) stores its output before the value checks; the
    // integer path, also for double data with other positions, returns its
    // output and stores nothing when it raises.
    const auto set = intlogicBitSetFcn;
    r("ORVANE:bitset:sparseArgs", set, [] { return records(sparse(scalar<signed char>(1)), scalar<double>(1)); });
    r("ORVANE:bitset:sparseArgs", set, [] { return records(scalar<double>(1), scalar<double>(1), sparse(logicals({0}))); });
    r("ORVANE:bitset:numericArg", set, [] { return records(logicals({0, 0}), scalar<double>(1)); });
    // With four arguments the third is the value to set, so text there is a wrong value and not a
    // type name. Integer data reports it as numericArg; the same text with double data, below,
    // gives invalidV.
    r("ORVANE:bitset:numericArg", set, [] { return records(scalar<short>(1), scalar<double>(1), text(u"ab"), text(u"int16")); });
    r("ORVANE:bitset:complexArgs", set, [] { return records(withComplexPart(scalar<short>(1)), scalar<double>(1)); });
    r("ORVANE:bitset:complexArgs", set,
      [] { return records(scalar<double>(1), scalar<double>(1), withComplexPart(scalar<double>(1))); });
    r("ORVANE:bitset:invalidV", set, [] { return records(scalar<double>(1), scalar<double>(1), scalar<float>(1)); });
    r("ORVANE:bitset:invalidV", set, [] { return records(scalar<double>(1), scalar<double>(1), text(u"ab"), text(u"int8")); });
    r("ORVANE:bitset:sizeMismatch", set,
      [] { return records(make<unsigned char>({2, 3}), make<double>({3, 2}), scalar<double>(1)); });
    // A scalar first input fits either shape, so the mismatch is between the positions, 1 by 4,
    // and the values, 4 by 1.
    r("ORVANE:bitset:sizeMismatch", set,
      [] { return records(scalar<unsigned char>(1), make<double>({1, 4}), make<double>({4, 1})); });
    r("ORVANE:bitset:sizeMismatch", set, [] { return records(make<double>({2, 3}), make<double>({3, 2})); });
    r("ORVANE:bitset:sizeMismatch", set, [] { return records(make<double>({2, 2}), make<short>({1, 4})); });
    // With three arguments, text in third place is read as the type name, not as the value.
    r("ORVANE:bitset:unknownTypeString", set, [] { return records(scalar<signed char>(1), scalar<double>(1), text(u"int")); });
    // A number in the type name's place raises the same identifier as an unknown name.
    r("ORVANE:bitset:unknownTypeString", set,
      [] { return records(scalar<signed char>(1), scalar<double>(1), scalar<double>(1), scalar<double>(8)); });
    r("ORVANE:bitset:unknownTypeString", set,
      [] { return records(row<double>({1, 2, 3}), scalar<double>(1), text(u"uint")); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 3}));
    r("ORVANE:bitset:unknownTypeString", set,
      [] { return records(row<double>({1, 2}), scalar<short>(1), text(u"uint")); });
    r("ORVANE:bitset:invalidTypeString", set, [] { return records(scalar<signed char>(1), scalar<double>(1), text(u"int16")); });
    r("ORVANE:bitset:outOfRange", set, [] { return records(row<double>({1, -1}), scalar<double>(1)); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    r("ORVANE:bitset:outOfRange", set, [] { return records(row<double>({1, 256}), scalar<short>(1), text(u"uint8")); });
    r("ORVANE:bitSetGet:firstArgNotInt", set, [] { return records(scalar<float>(1), scalar<double>(1)); });
    // The identifier speaks of the first argument, but here the float positions cause it: double
    // data takes double positions or integer ones.
    r("ORVANE:bitSetGet:firstArgNotInt", set, [] { return records(scalar<double>(1), scalar<float>(1)); });
    r("ORVANE:bitSetGet:sizeMismatch", set, [] { return records(make<unsigned char>({2, 3}), make<unsigned char>({3, 2})); });
    r("ORVANE:bitSetGet:BITOutOfRange", set, [] { return records(row<unsigned char>({1, 2}), scalar<long>(9)); });
    // 17 is one past the 16 bits of a short, and it is the second position that is wrong.
    r("ORVANE:bitSetGet:BITOutOfRange", set,
      [] { return records(row<short>({1, 2}), row<float>({1, 17}), scalar<double>(0)); });
    r("ORVANE:bitSetGet:BITOutOfRange", set, [] { return records(row<double>({1, 2}), scalar<double>(65)); },
      storedAtCreation(kaDOUBLE_CLASS, {1, 2}));
    // Positions start at 1, so 0 is out of range too. The positions are signed char, which sends
    // the double data down the integer path and leaves the slot unchanged.
    r("ORVANE:bitSetGet:BITOutOfRange", set, [] { return records(row<double>({1, 2}), scalar<signed char>(0)); });
    return v;
}

TEST(Catalogue, EveryIdentifierRaisedWithTheSlotAsTheStoreOrderLeavesItAndNothingLeaked) {
    const std::vector<Row> all = rows();
    // The index goes into the trace because several rows share an identifier, which alone would
    // not tell which one failed.
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Row& row = all[k];
        for (bool returns : {false, true}) {
            SCOPED_TRACE("row " + std::to_string(k) + ", " + row.id + (returns ? " (host raiser returns)" : ""));
            // Built before the leak count starts and alive until after it is compared, so the
            // inputs themselves do not show up as a difference.
            const Inputs inputs = row.inputs();
            // A uint8 scalar matches none of the stored outputs in the rows, which are double or
            // int16, so a slot left alone cannot pass for a new output.
            kaOutputHandle previous(kastandin::newArray(kaUINT8_CLASS, {1, 1}));
            // Taken before the handle is moved away. Afterwards it serves for comparison only,
            // since the array may already be deleted.
            const kaArray_tag* previousPtr = previous.get();
            // The count starts with the previous array alive. If the call replaces it, one array
            // goes and one comes, so the balance is still zero while the outcome holds the new
            // one.
            const LeakCheck leaks;
            const long deleters = kastandin::deleterCalls();
            // The lambda ends the life of the raiser setting with the call, before any of the
            // checks below run.
            Outcome o = [&] {
                const LegacyReturns legacy(returns);
                return call(row.gateway, args(inputs), 1, std::move(previous));
            }();
            EXPECT_EQ(o.error, row.id);
            if (row.slot.keepsPrevious) {
                EXPECT_EQ(o.out.get(), previousPtr);
            } else {
                // These two are assertions because the lines after them read the array. A failure
                // here ends the whole test, so later rows are not run.
                ASSERT_NE(o.out.get(), previousPtr);
                ASSERT_NE(o.out.get(), nullptr);
                EXPECT_EQ(kastandin::classOf(o.out.get()), row.slot.cls);
                EXPECT_EQ(kastandin::dimsOf(o.out.get()), row.slot.dims);
                EXPECT_GE(kastandin::deleterCalls() - deleters, 1) << "the previous array goes to the deleter";
            }
            EXPECT_TRUE(leaks.clean()) << "live arrays " << kastandin::liveArrays() - leaks.arrays
                                       << ", converted " << kastandin::liveConverted() - leaks.converted;
        }
    }
}

// Identifiers raised on more than one path or by more than one gateway have
// a row for each, since the first slot may differ between them.
TEST(Catalogue, RowsCoverEveryDeclaredIdentifier) {
    // Without this an empty catalogue would let the first loop below pass without checking
    // anything.
    ASSERT_FALSE(bitfcns_catalogue::identifiers().empty());
    std::set<std::string> covered;
    // Only the identifiers are used: no inputs are built and no gateway is called.
    for (const Row& row : rows()) covered.insert(row.id);
    // Both directions are needed: this one finds an identifier that has no row, the next a row
    // whose identifier is misspelt or no longer declared.
    for (const std::string& id : bitfcns_catalogue::identifiers()) EXPECT_TRUE(covered.count(id)) << id;
    for (const std::string& id : covered) EXPECT_TRUE(bitfcns_catalogue::identifiers().count(id)) << "no such identifier: " << id;
}

}  // namespace
