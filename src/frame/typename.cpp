/*
 * Turns a type-name argument into an integer class code. The argument becomes a view of UTF-16
 * text, which is compared with the table rows in turn until one accepts it as a long enough
 * prefix. Text that names no type yields 0, while a non-ASCII code unit met during a comparison
 * throws.
 */
#include "frame/typename.hpp"

#include "frame/array.hpp"
#include "frame/ids_logical.hpp"

#include <algorithm>
#include <array>
#include <boost/exception/exception.hpp>

namespace foundation::ustring::detail {
void throw_ctype_invalid_character_exception() {
    throw boost::exception_detail::clone_impl<CtypeInvalidCharacter>(
        CtypeInvalidCharacter("Invalid character error.", 3, 0));
}
}  // namespace foundation::ustring::detail

namespace bitfcns {
namespace {

struct TypeName {
    std::u16string_view name;
    // Reaches the first digit, where names of the same signedness start to differ, so no text can
    // match two rows.
    std::uint64_t minimum;
    std::int32_t cls;
};

constexpr std::array<TypeName, 8> kTypeNames{{
    {u"int8", 4, kaINT8_CLASS},
    {u"uint8", 5, kaUINT8_CLASS},
    {u"int16", 4, kaINT16_CLASS},
    {u"uint16", 5, kaUINT16_CLASS},
    {u"int32", 4, kaINT32_CLASS},
    {u"uint32", 5, kaUINT32_CLASS},
    {u"int64", 4, kaINT64_CLASS},
    {u"uint64", 5, kaUINT64_CLASS},
}};

inline char16_t foldAscii(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

inline void requireAscii(char16_t c) {
    if (c & 0xFF80) foundation::ustring::detail::throw_ctype_invalid_character_exception();
}

// Compares up to `count` pairs; stops at the first pair that differs.
// `textFirst` says which code unit of a pair is tested for ASCII first.
bool comparePairs(TextView text, TextView name, std::uint64_t count, bool textFirst) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const char16_t t = text.data[i];
        const char16_t n = name.data[i];
        if (textFirst) {
            requireAscii(t);
            requireAscii(n);
        } else {
            requireAscii(n);
            requireAscii(t);
        }
        // Code units after the first difference go untested: "double" stops at d against i.
        if (foldAscii(t) != foldAscii(n)) return false;
    }
    return true;
}

}  // namespace

bool partialMatchNoCase(TextView text, TextView name, std::uint64_t minimum) {
    const std::uint64_t t = text.size;
    const std::uint64_t m = name.size;
    if (t == 0) return false;
    // For t up to m, k equals t only once t reaches the minimum: "int" against int8 gives k = 4,
    // so 3 is too short.
    const std::uint64_t k = std::max(std::min(t, m), std::min(m, minimum));
    // The comparison runs before the length test, so even a too-short text can throw on a
    // non-ASCII code unit.
    if (t <= k) return comparePairs(text, name, t, true) && t == k;
    // Text longer than the name cannot match; this call matters only for the exception it may
    // throw.
    comparePairs(text, name, m, false);
    return false;
}

TextView stringScalarText(const Tarnwick::String::StringArray& s) {
    if (s.numDims() == 2 && s.dims()[0] == 1 && s.dims()[1] == 1) {
        const auto e = s.element(0);
        if (e.missing) throwDirect<ORVANE::string::MissingNotSupported>();
        return {e.data, e.length};
    }
    throwDirect<ORVANE::string::MustBeStringScalarOrCharacterVector>();
}

TextView scalarTextView(const kaArray_tag* arg, bool rowOnly) {
    if (arg == nullptr) throwDirect<ORVANE::string::MustBeStringScalarOrCharacterVector>();
    if (arg->classId == kaCHAR_CLASS) {
        const auto ext = extents(arg);
        const bool row = ext.size() == 2 && (ext[0] == 1 || (ext[0] == 0 && ext[1] == 0));
        if (row || !rowOnly) return {dataOf<char16_t>(arg), elementCount(arg)};
    }
    if (Tarnwick::String::isString(arg)) return stringScalarText(Tarnwick::String::getString(arg));
    throwDirect<ORVANE::string::MustBeStringScalarOrCharacterVector>();
}

std::int32_t parseAssumedType(const kaArray_tag* arg) {
    // Returning 0 here, before scalarTextView can throw its own error, lets checkTypeName raise
    // the caller's Unknown identifier.
    if (!Tarnwick::String::isScalarText(arg, false, true)) return 0;
    const TextView text = scalarTextView(arg, true);
    for (const TypeName& row : kTypeNames) {
        if (partialMatchNoCase(text, {row.name.data(), row.name.size()}, row.minimum)) return row.cls;
    }
    return 0;
}

}  // namespace bitfcns
