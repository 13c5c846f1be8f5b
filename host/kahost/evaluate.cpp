/*
 * Turns lines of call text into result lines. evaluateStream reads length-limited lines, passes
 * over blanks and comments, and hands the rest to evaluateLine. That runs evaluate, which parses
 * the call, finds its gateway by name, runs it with one output slot and formats the result.
 * Standard exceptions on the way become error lines, so a failed call does not end the stream, but
 * it does make the final return value false.
 */
#include "evaluate.hpp"

#include "format.hpp"
#include "messages.hpp"

#include "ka/foundation.hpp"
#include "ka/standin.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <vector>

namespace kahost {
namespace {

Outcome evaluate(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits) {
    const Call call = parseCall(line, limits.elements);
    const GatewayEntry* entry = nullptr;
    // The scan does not stop at a match, so the last entry of a repeated name wins.
    for (const GatewayEntry& g : gateways)
        if (g.function == call.function) entry = &g;
    if (!entry) throw SyntaxError(call.functionOffset, "unknown function '" + call.function + "'");
    // Returned errors carry their own "error " prefix; evaluateLine adds it only to thrown ones.
    if (!entry->gateway) return {"error gateway not available: " + call.function, false};
    // Holds borrowed pointers; call.args must outlive the gateway call.
    std::vector<const kaArray_tag*> prhs;
    for (const auto& r : call.args) prhs.push_back(r.get());
    std::array<kaOutputHandle, 1> plhs;
    entry->gateway(1, plhs.data(), static_cast<int>(prhs.size()), prhs.data());
    if (!plhs[0]) return {"error no output", false};
    return {formatRecord(plhs[0].get()), true};
}

enum class Read { Line, TooLong, End };

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The next line without its '\n', kept only up to maxBytes; with skipMark, a
// byte-order mark at its start is dropped and not counted.
Read readLine(std::istream& in, std::string& line, std::size_t maxBytes, bool skipMark) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // End means nothing was read at all: a last line without '\n' is still returned, and
            // an empty line leaves through the '\n' test.
            if (!any) return Read::End;
            break;
        }
        if (c == '\n') break;
        any = true;
        // Excess bytes are consumed but dropped, so the next read starts on a new line. With
        // maxBytes 4, "abcdef" keeps "abcd" and gives TooLong.
        if (line.size() < maxBytes) line.push_back(static_cast<char>(c));
        else tooLong = true;
        if (skipMark && line.size() == kByteOrderMark.size()) {
            if (line == kByteOrderMark) line.clear();
            skipMark = false;
        }
    }
    return tooLong ? Read::TooLong : Read::Line;
}

// Blank, or a comment: the first character that is not blank is '#'.
bool holdsNoCall(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    return first == std::string_view::npos || s[first] == '#';
}

// The 1-based column, in characters (UTF-8 sequences), of byte offset at.
std::size_t column(std::string_view line, std::size_t at) {
    std::size_t characters = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx): offset 2, just after a two-byte character, is
    // column 2.
    for (const char c : line.substr(0, at))
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters + 1;
}

}  // namespace

Outcome evaluateLine(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits) {
    const auto failed = [](std::string text) { return Outcome{"error " + std::move(text), false}; };
    try {
        return evaluate(gateways, line, limits);
    } catch (const foundation::core::except::IMsgIDException& e) {
        std::string id = e.GetID();
        const std::string_view text = messageText(id);
        if (!text.empty()) id.append(": ").append(text);
        return failed(std::move(id));
    } catch (const kastandin::HostError& e) {
        return failed(e.what());
    } catch (const foundation::ustring::CtypeExceptionBase& e) {
        return failed(e.what());
    } catch (const std::bad_alloc&) {
        // Also takes the host's out-of-memory exception, which derives from std::bad_alloc.
        return failed("Out of memory.");
    } catch (const SyntaxError& e) {
        return failed("syntax: column " + std::to_string(column(line, e.offset())) + ": " + e.what());
    } catch (const std::exception& e) {
        // Must stay last: std::exception is a base of types caught above and would take them
        // first, losing the identifier text.
        return failed(e.what());
    }
}

bool evaluateStream(std::istream& in, std::ostream& out, std::span<const GatewayEntry> gateways, const Limits& limits) {
    bool allOk = true;
    std::string line;
    // first is true for one read only, so a byte-order mark is dropped just at the start of the
    // stream.
    for (bool first = true; out; first = false) {
        const Read r = readLine(in, line, limits.lineBytes, first);
        if (r == Read::End) break;
        if (r == Read::TooLong) {
            out << "error syntax: line longer than " << limits.lineBytes << " bytes\n";
            allOk = false;
        } else if (holdsNoCall(line)) {
            continue;
        } else {
            const Outcome o = evaluateLine(gateways, line, limits);
            out << o.line << '\n';
            allOk = allOk && o.ok;
        }
        // Flushed per result, so a reader on a pipe gets it before the next line is awaited.
        out.flush();
    }
    return allOk;
}

}  // namespace kahost
