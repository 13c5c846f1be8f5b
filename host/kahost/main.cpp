// kahost: loads the bit-functions library and evaluates calls, one per
// argument or, with none, one per line of standard input.
#include "default_library.hpp"
#include "format.hpp"
#include "parse.hpp"

#include "ka/foundation.hpp"
#include "ka/standin.hpp"

#include <tbb/global_control.h>

#include <dlfcn.h>

#include <array>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Gateway = void(int, kaOutputHandle*, int, const kaArray_tag**);

struct GatewayName {
    const char* function;
    const char* symbol;
};

// The gateways' exported (mangled) names.
constexpr std::array<GatewayName, 7> kGateways{{
    {"bitand", "_Z17intlogicBitAndFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitor", "_Z16intlogicBitOrFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitxor", "_Z17intlogicBitXorFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitcmp", "_Z17intlogicBitCmpFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitget", "_Z17intlogicBitGetFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitset", "_Z17intlogicBitSetFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
    {"bitshift", "_Z19intlogicBitShiftFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_"},
}};

class Library {
public:
    explicit Library(void* handle) : handle_(handle) {}
    ~Library() { dlclose(handle_); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The gateway of a function name: throws a syntax error for an unknown
    // name; null when the library does not export it.
    Gateway* gateway(const std::string& function) const {
        for (const GatewayName& g : kGateways) {
            if (function == g.function) return reinterpret_cast<Gateway*>(dlsym(handle_, g.symbol));
        }
        throw kahost::SyntaxError("unknown function '" + function + "'");
    }

private:
    void* handle_;
};

std::string evaluate(const Library& lib, const std::string& line) {
    kahost::Call call = kahost::parseCall(line);
    Gateway* fn = lib.gateway(call.function);
    if (!fn) return "error gateway not available: " + call.function;
    std::vector<const kaArray_tag*> prhs;
    for (const auto& r : call.args) prhs.push_back(r.get());
    std::array<kaOutputHandle, 1> plhs;
    fn(1, plhs.data(), static_cast<int>(prhs.size()), prhs.data());
    if (!plhs[0]) return "error no output";
    return kahost::formatRecord(plhs[0].get());
}

std::string evaluateLine(const Library& lib, const std::string& line) {
    try {
        return evaluate(lib, line);
    } catch (const foundation::core::except::IMsgIDException& e) {
        return "error " + e.GetID();
    } catch (const kastandin::HostError& e) {
        return std::string("error ") + e.what();
    } catch (const foundation::ustring::CtypeExceptionBase& e) {
        return std::string("error ") + e.what();
    } catch (const std::bad_alloc&) {
        return "error Out of memory.";
    } catch (const kahost::SyntaxError& e) {
        return std::string("error syntax: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

int usage() {
    std::cerr << "usage: kahost [--lib PATH] [--threads N] [CALL ...]\n";
    return 1;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    std::string libPath = kahost::defaultLibrary();
    std::optional<int> threads;
    std::vector<std::string> calls;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lib" || arg == "--threads") {
            if (i + 1 >= argc) return usage();
            const std::string value = argv[++i];
            if (arg == "--lib") {
                libPath = value;
            } else {
                int n = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (ec != std::errc() || end != value.data() + value.size() || n < 1) return usage();
                threads = n;
            }
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            calls.push_back(arg);
        }
    }

    void* handle = dlopen(libPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "kahost: cannot load " << libPath << ": " << dlerror() << "\n";
        return 1;
    }
    const Library lib(handle);
    std::optional<tbb::global_control> control;
    if (threads) control.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(*threads));

    if (!calls.empty()) {
        for (const auto& c : calls) std::cout << evaluateLine(lib, c) << '\n';
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!blank(line)) std::cout << evaluateLine(lib, line) << '\n';
        }
    }
    return 0;
}
