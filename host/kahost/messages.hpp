// The message text kahost prints after each identifier the library raises.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kahost {

// The text for a full identifier ("ORVANE:Bitand:outOfRange"); empty for an
// identifier without one.
std::string_view messageText(std::string_view id);

// Every identifier that has a text, in the table's order.
std::vector<std::string> identifiersWithText();

}  // namespace kahost
