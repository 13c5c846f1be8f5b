// The optional type-name argument ("int8" ... "uint64").
#pragma once

#include "frame/msgid.hpp"
#include "ka/array.hpp"
#include "ka/strings.hpp"

#include <cstdint>

namespace bitfcns {

// A borrowed run of UTF-16 code units.
struct TextView {
    const char16_t* data;
    std::uint64_t size;
};

// The integer class (8 to 15) named by a type-name argument, or 0 when the
// host does not count it as scalar text or it names no type. Names are ASCII
// case-insensitive; a prefix of at least 4 code units names a signed class,
// of at least 5 an unsigned one.
std::int32_t parseAssumedType(const kaArray_tag* arg);

// The type-name argument of a call on integer data of class cls: raises
// Unknown when it names no type, Invalid when it names another class.
template <class Unknown, class Invalid>
void checkTypeName(const kaArray_tag* arg, std::int32_t cls) {
    const std::int32_t t = parseAssumedType(arg);
    if (t == 0) raise<Unknown>();
    if (t != cls) raise<Invalid>();
}

// The text of a character row vector (or 0-by-0 array; any character array
// when rowOnly is false) or of a 1-by-1 string array.
TextView scalarTextView(const kaArray_tag* arg, bool rowOnly);
TextView stringScalarText(const Tarnwick::String::StringArray& s);

// The text is a case-insensitive prefix of the name of at least
// min(name length, minimum) code units. A code unit above 0x7F reached by the
// comparison throws the host's character error.
bool partialMatchNoCase(TextView text, TextView name, std::uint64_t minimum);

}  // namespace bitfcns

namespace foundation::ustring::detail {
[[noreturn]] void throw_ctype_invalid_character_exception();
}
