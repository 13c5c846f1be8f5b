#include "evaluate.hpp"

#include "format.hpp"

#include "ka/foundation.hpp"
#include "ka/standin.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <vector>

namespace kahost {
namespace {

std::string evaluate(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits) {
    const Call call = parseCall(line, limits.elements);
    const GatewayEntry* entry = nullptr;
    for (const GatewayEntry& g : gateways)
        if (g.function == call.function) entry = &g;
    if (!entry) throw SyntaxError("unknown function '" + call.function + "'");
    if (!entry->gateway) return "error gateway not available: " + call.function;
    std::vector<const kaArray_tag*> prhs;
    for (const auto& r : call.args) prhs.push_back(r.get());
    std::array<kaOutputHandle, 1> plhs;
    entry->gateway(1, plhs.data(), static_cast<int>(prhs.size()), prhs.data());
    if (!plhs[0]) return "error no output";
    return formatRecord(plhs[0].get());
}

enum class Read { Line, TooLong, End };

// The next line without its '\n', kept only up to maxBytes.
Read readLine(std::istream& in, std::string& line, std::size_t maxBytes) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (!any) return Read::End;
            break;
        }
        if (c == '\n') break;
        any = true;
        if (line.size() < maxBytes) line.push_back(static_cast<char>(c));
        else tooLong = true;
    }
    return tooLong ? Read::TooLong : Read::Line;
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

std::string evaluateLine(std::span<const GatewayEntry> gateways, std::string_view line, const Limits& limits) {
    try {
        return evaluate(gateways, line, limits);
    } catch (const foundation::core::except::IMsgIDException& e) {
        return "error " + e.GetID();
    } catch (const kastandin::HostError& e) {
        return std::string("error ") + e.what();
    } catch (const foundation::ustring::CtypeExceptionBase& e) {
        return std::string("error ") + e.what();
    } catch (const std::bad_alloc&) {
        return "error Out of memory.";
    } catch (const SyntaxError& e) {
        return std::string("error syntax: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

void evaluateStream(std::istream& in, std::ostream& out, std::span<const GatewayEntry> gateways,
                    const Limits& limits) {
    std::string line;
    for (;;) {
        const Read r = readLine(in, line, limits.lineBytes);
        if (r == Read::End) return;
        if (r == Read::TooLong) out << "error syntax: line longer than " << limits.lineBytes << " bytes\n";
        else if (blank(line)) continue;
        else out << evaluateLine(gateways, line, limits) << '\n';
        out.flush();
    }
}

}  // namespace kahost
