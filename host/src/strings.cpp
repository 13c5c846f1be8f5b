// Text: UTF-8 and UTF-16 conversion, and the string-array library.
#include "records.hpp"

#include <stdexcept>

namespace kastandin {

// Converts text between UTF-8 and UTF-16 and answers questions about text arrays. The two
// directions treat bad input differently: one malformed UTF-8 sequence makes the whole decoding
// give nullopt, while encoding cannot fail and writes U+FFFD for each unpaired surrogate. The
// array queries accept null and report false for it; getString builds on isString and throws where
// there is no string array to return.
std::optional<std::u16string> utf8ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for every input: one to three bytes give one unit and four bytes give two.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b0 < 0x80) { len = 1; cp = b0; }
        else if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; }
        else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; }
        else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; }
        else return std::nullopt;
        // Checked before the continuation bytes are read, so a sequence cut off by the end of s is
        // refused and not read past it.
        if (i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::nullopt;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits 0x3D and lower ten 0x200 give the
            // pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view s) {
    std::string out;
    // Only a starting size: a single unit can take three bytes, so out may still grow.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // The bound is tested before s[i + 1] is read, so a high surrogate at the very end falls
        // through to the replacement below.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The pair used two units; the loop's own step passes the second.
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC, for example, becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace kastandin

namespace Tarnwick::String {

// Any character array and any string array count: the library refuses the
// shapes it cannot read itself.
bool isScalarText(const kaArray_tag* a, bool, bool allowStringArray) {
    if (!a) return false;
    const kaClassID cls = kastandin::classOf(a);
    return cls == kaCHAR_CLASS || (allowStringArray && cls == kaSTRING_CLASS);
}

bool isString(const kaArray_tag* a) { return a && kastandin::classOf(a) == kaSTRING_CLASS; }

const StringArray& getString(const kaArray_tag* a) {
    // isString comes first because it rejects null before a->state is read; a string-class record
    // without a StringArray throws too.
    if (!isString(a) || !a->state->strings) throw std::invalid_argument("getString: not a string array");
    return *a->state->strings;
}

}  // namespace Tarnwick::String
