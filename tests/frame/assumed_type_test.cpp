// The type-name argument.
#include "frame/typename.hpp"
#include "support/records.hpp"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct NameCase {
    const char* name;
    std::u16string text;
    // 0 means that no type was recognised, which is an ordinary return value and not an error.
    std::int32_t cls;  // -1: the character error
};

TEST(ParseAssumedType, NamesPrefixesCaseAndCharacters) {
    // A prefix is enough once it fits a single name: "int1" can only become int16, while "int"
    // could still be four types and gives 0. The position of the accented letter matters too: it
    // raises the character error at the start or after "in" or "u", but after "x" or a complete
    // "int8" the result is simply 0.
    const NameCase cases[] = {
        {"int8", u"int8", kaINT8_CLASS},
        {"capitals", u"INT8", kaINT8_CLASS},
        {"first capital", u"Int8", kaINT8_CLASS},
        {"alternating", u"iNt8", kaINT8_CLASS},
        {"uint64 capitals", u"UINT64", kaUINT64_CLASS},
        {"uint8", u"uint8", kaUINT8_CLASS},
        {"int16", u"int16", kaINT16_CLASS},
        {"uint16", u"uint16", kaUINT16_CLASS},
        {"int32", u"int32", kaINT32_CLASS},
        {"uint32", u"uint32", kaUINT32_CLASS},
        {"int64", u"int64", kaINT64_CLASS},
        {"int1 prefix", u"int1", kaINT16_CLASS},
        {"int3 prefix", u"int3", kaINT32_CLASS},
        {"int6 prefix", u"int6", kaINT64_CLASS},
        {"uint1 prefix", u"uint1", kaUINT16_CLASS},
        {"uint3 prefix", u"uint3", kaUINT32_CLASS},
        {"uint6 prefix", u"uint6", kaUINT64_CLASS},
        {"int too short", u"int", 0},
        {"in too short", u"in", 0},
        {"uint too short", u"uint", 0},
        {"u too short", u"u", 0},
        {"trailing blank", u"int8 ", 0},
        {"extra digit", u"int88", 0},
        {"uint64 and a letter", u"uint64x", 0},
        {"empty", u"", 0},
        {"double is no type", u"double", 0},
        {"non-ASCII first", u"\u00e9int8", -1},
        {"in then non-ASCII", u"in\u00e9", -1},
        {"u then non-ASCII", u"u\u00e9", -1},
        {"x then non-ASCII", u"x\u00e9", 0},
        {"int8 then non-ASCII", u"int8\u00e9", 0},
    };
    for (const auto& c : cases) {
        // Each text is passed both as a character row and as a string scalar, and the two must
        // agree.
        for (bool asString : {false, true}) {
            auto arg = asString ? str(c.text) : text(c.text);
            if (c.cls < 0) {
                // Caught by hand because the message and the code are checked as well as the type.
                // An exception of another type escapes and fails the test.
                try {
                    bitfcns::parseAssumedType(arg.get());
                    ADD_FAILURE() << c.name << ": no error";
                } catch (const foundation::ustring::CtypeInvalidCharacter& e) {
                    EXPECT_STREQ(e.what(), "Invalid character error.") << c.name;
                    EXPECT_EQ(e.code(), 3) << c.name;
                }
            } else {
                EXPECT_EQ(bitfcns::parseAssumedType(arg.get()), c.cls) << c.name << (asString ? " (string)" : "");
            }
        }
    }
}

// Folds both outcomes into one string, the class number on success or the identifier on failure,
// so a single comparison also shows which of them happened.
std::string errorOf(const kaArray_tag* a) {
    try {
        return std::to_string(bitfcns::parseAssumedType(a));
    } catch (const foundation::core::except::IMsgIDException& e) {
        return e.GetID();
    }
}

TEST(ParseAssumedType, ShapesOfTextArguments) {
    // Empty text is accepted as 0-by-0 and as 1-by-0, and both give 0.
    auto empty00 = Record(kastandin::newChar(u"", 0, 0));
    auto empty10 = Record(kastandin::newChar(u"", 1, 0));
    // Read column by column, the pairs ii, nn, tt and 88 spell int8 in both rows, so only the
    // second row can be the reason for refusal.
    auto twoRows = Record(kastandin::newChar(u"iinntt88", 2, 4));
    auto column = Record(kastandin::newChar(u"int8", 4, 1));
    auto inlineRow = Record(kastandin::newChar(u"int8", 1, 4));
    // The row is made inline and then opaque, and the parser must still find its four characters
    // and return 8, the int8 class.
    kastandin::makeInline(inlineRow.get());
    kastandin::makeOpaque(inlineRow.get());
    auto missing = str(std::nullopt);
    auto emptyString = str(u"");
    // Both elements are valid names, but two strings are not a string scalar.
    auto twoStrings = Record(kastandin::newString({1, 2}, {u"int8", u"int8"}));
    // A numeric argument raises nothing here and returns 0, the same as an unknown name.
    auto number = scalar<double>(8);
    const std::string mustBe = "ORVANE:string:MustBeStringScalarOrCharacterVector";
    EXPECT_EQ(errorOf(empty00.get()), "0");
    EXPECT_EQ(errorOf(empty10.get()), "0");
    EXPECT_EQ(errorOf(twoRows.get()), mustBe);
    EXPECT_EQ(errorOf(column.get()), mustBe);
    EXPECT_EQ(errorOf(inlineRow.get()), "8");
    EXPECT_EQ(errorOf(missing.get()), "ORVANE:string:MissingNotSupported");
    EXPECT_EQ(errorOf(emptyString.get()), "0");
    EXPECT_EQ(errorOf(twoStrings.get()), mustBe);
    EXPECT_EQ(errorOf(number.get()), "0");
}

}  // namespace
