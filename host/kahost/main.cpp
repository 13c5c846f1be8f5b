// kahost: loads the bit-functions library and evaluates calls, one per
// argument or, with none, one per line of standard input.
#include "evaluate.hpp"

#include <tbb/global_control.h>

#include <dlfcn.h>

#include <array>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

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
    explicit Library(void* handle) : handle_(handle) {
        for (std::size_t i = 0; i < kGateways.size(); ++i)
            gateways_[i] = {kGateways[i].function, reinterpret_cast<kahost::Gateway*>(dlsym(handle_, kGateways[i].symbol))};
    }
    ~Library() { dlclose(handle_); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Each function's gateway, null where the library does not export it.
    std::span<const kahost::GatewayEntry> gateways() const { return gateways_; }

private:
    void* handle_;
    std::array<kahost::GatewayEntry, kGateways.size()> gateways_;
};

constexpr const char* kUsage =
    "usage: kahost [--lib PATH] [--threads N] [CALL ...]\n"
    "       kahost -h | --help\n";

void help() {
    std::cout << kUsage
              << "\n"
                 "Loads the bit-functions library and evaluates calls, one per CALL or, with\n"
                 "none, one per line of standard input (blank lines skipped), and prints one\n"
                 "line for each.\n"
                 "\n"
                 "  --lib PATH    load this build of the library instead of the default one\n"
                 "  --threads N   use at most N worker threads\n"
                 "  -h, --help    print this text and exit\n"
                 "\n"
                 "A call is NAME(ARG, ...), NAME one of bitand bitor bitxor bitcmp bitget bitset\n"
                 "bitshift. An argument is one of:\n"
                 "  3  -2.5  1e300  Inf  -Inf  NaN   a double scalar\n"
                 "  true  false                      a logical scalar\n"
                 "  A:B  A:S:B                       the double row A, A+S, A+2*S, ... up to B\n"
                 "                                   (S is 1 when left out); empty (1x0) when B\n"
                 "                                   lies the other way or S is 0; A, S and B\n"
                 "                                   are finite numbers\n"
                 "  [1 2; 3 4]  [1, 2]  [1:4; 5:8]   a matrix: numbers, true, false and ranges\n"
                 "  []                               side by side (spaces or commas), rows\n"
                 "                                   separated by ';'; logical when every\n"
                 "                                   element is true or false, otherwise\n"
                 "                                   double; brackets do not nest\n"
                 "  CLASS(X)                         X (any of the above but text) in class\n"
                 "                                   double, single, logical, int8, uint8,\n"
                 "                                   int16, uint16, int32, uint32, int64 or\n"
                 "                                   uint64; the values must be exact in an\n"
                 "                                   integer class (integers are read\n"
                 "                                   exactly) and 0 or 1 in logical; single\n"
                 "                                   rounds to the nearest single\n"
                 "  'text'                           a character row ('' for a quote inside)\n"
                 "  \"text\"                           a string scalar (\"\" for a quote inside)\n"
                 "\n"
                 "A result prints as CLASS RxC: v1 v2 ... in column-major order. An error prints\n"
                 "as \"error \" and its identifier or the host's message; a line that cannot be\n"
                 "read as a call as \"error syntax: ...\", and the next line is read as usual.\n"
                 "\n"
                 "Limits: a line of standard input holds at most "
              << kahost::kMaxLineBytes << " bytes;\nthe arguments of one call hold at most "
              << kahost::kMaxElements << " elements together.\n";
}

int usageError() {
    std::cerr << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string libPath = BITFCNS_DEFAULT_LIBRARY;
    std::optional<int> threads;
    std::vector<std::string> calls;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            help();
            return 0;
        }
        if (arg == "--lib" || arg == "--threads") {
            if (i + 1 >= argc) return usageError();
            const std::string value = argv[++i];
            if (arg == "--lib") {
                libPath = value;
            } else {
                int n = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (ec != std::errc() || end != value.data() + value.size() || n < 1) return usageError();
                threads = n;
            }
        } else if (arg.starts_with("-")) {
            return usageError();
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

    if (calls.empty()) {
        kahost::evaluateStream(std::cin, std::cout, lib.gateways());
    } else {
        for (const auto& c : calls) std::cout << kahost::evaluateLine(lib.gateways(), c) << '\n';
    }
    return 0;
}
