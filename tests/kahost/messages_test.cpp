// kahost's message texts: every identifier the library declares has one, and
// the table serves only identifiers the library declares.
#include "catalogue.hpp"
#include "messages.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KahostMessages, EveryIdentifierHasAText) {
    for (const std::string& id : bitfcns_catalogue::identifiers())
        EXPECT_FALSE(kahost::messageText(id).empty()) << id << " has no message text";
}

TEST(KahostMessages, TheTableServesDeclaredIdentifiersOnceEach) {
    std::set<std::string> served;
    for (const std::string& id : kahost::identifiersWithText()) {
        EXPECT_TRUE(bitfcns_catalogue::identifiers().contains(id)) << id << " is no identifier of the library";
        EXPECT_TRUE(served.insert(id).second) << id << " has two texts";
    }
}

TEST(KahostMessages, OtherTextsHaveNone) {
    for (const char* id : {
             "ORVANE:bitcmp:sizeMismatch",   // a leaf of other components only
             "ORVANE:bitget:BITOutOfRange",  // a leaf of bitSetGet only
             "ORVANE:Bitand:noSuchLeaf",
             "ORVANE:Bitand",
             "Bitand:sparseArgs",
             "OTHER:Bitand:sparseArgs",
             "",
         })
        EXPECT_TRUE(kahost::messageText(id).empty()) << id;
}

TEST(KahostMessages, ComponentsSharingALeafMayDiffer) {
    EXPECT_NE(kahost::messageText("ORVANE:bitset:sizeMismatch"), kahost::messageText("ORVANE:bitshift:sizeMismatch"));
    EXPECT_EQ(kahost::messageText("ORVANE:Bitand:outOfRange"), kahost::messageText("ORVANE:bitshift:outOfRange"));
}

}  // namespace
