// kahost: loads the bit-functions library and evaluates calls, one per
// argument or, with none, one per line of standard input.
#include "default_library.hpp"
#include "evaluate.hpp"

#include <tbb/global_control.h>

#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Ties the name a call uses to the symbol dlsym looks up. The symbol's mangling encodes the
// parameter types, so a library whose gateway takes other parameters has no such symbol and its
// entry stays null.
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

// Owns the loaded library and the table of gateways found in it. The span from gateways() points
// into this object and the pointers into the library's code, so neither may be used once the
// object is gone.
class Library {
public:
    // Takes over a handle from dlopen, which must not be null. Symbols that are not found are no
    // error here: dlsym returns null for them and the entry keeps its function name, so the table
    // still knows the function but has no gateway for it.
    explicit Library(void* handle) : handle_(handle) {
        for (std::size_t i = 0; i < kGateways.size(); ++i)
            gateways_[i] = {kGateways[i].function,
                            reinterpret_cast<kahost::Gateway*>(dlsym(handle_, kGateways[i].symbol))};
    }
    ~Library() { dlclose(handle_); }
    // A copy would close the same handle a second time when destroyed. Deleting the copy
    // operations also leaves the class without implicit moves, so exactly one object owns the
    // handle.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // Each function's gateway, null where the library does not export it.
    std::span<const kahost::GatewayEntry> gateways() const { return gateways_; }
    // Whether the library exports any of the gateways.
    bool hasGateways() const {
        for (const kahost::GatewayEntry& g : gateways_)
            if (g.gateway) return true;
        return false;
    }

private:
    void* handle_;
    // Same order and size as kGateways; entry i belongs to name i.
    std::array<kahost::GatewayEntry, kGateways.size()> gateways_;
};

// Shared by help(), which prints it on standard output, and usageError(), which prints it on
// standard error.
constexpr const char* kUsage =
    "usage: kahost [--lib PATH] [--threads N] [CALL ...]\n"
    "       kahost -h | --help | --version\n";

// The two limits at the end are printed from their constants and follow them when they change. The
// function names, classes and result examples are plain text and have to be edited by hand along
// with kGateways and the parser.
void help() {
    std::cout << kUsage
              << "\n"
                 "Loads the bit-functions library and evaluates calls, one per CALL or, with\n"
                 "none, one per line of standard input, and prints one line for each. On\n"
                 "standard input, blank lines and comment lines (the first character that is\n"
                 "not blank is '#') are skipped, and so is a UTF-8 byte-order mark at the\n"
                 "start.\n"
                 "\n"
                 "  --lib PATH    load this build of the library instead of the default one\n"
                 "  --threads N   use at most N worker threads\n"
                 "  -h, --help    print this text and exit\n"
                 "  --version     print the version and exit\n"
                 "An option's value may also be given as --lib=PATH or --threads=N.\n"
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
                 "A result prints as CLASS RxC: and its elements, logicals as 0 and 1:\n"
                 "  int8 1x1: 5                      a scalar\n"
                 "  int8 1x3: 1 2 3                  a vector (a row or a column)\n"
                 "  int8 2x2: [1 2; 3 4]             a matrix, row by row as it is written\n"
                 "  int8 2x2x2: (:,:,1) [1 2; 3 4] (:,:,2) [5 6; 7 8]\n"
                 "                                   more dimensions: one matrix per page,\n"
                 "                                   the third index counting fastest\n"
                 "An error prints as \"error \" and the identifier with what was wrong\n"
                 "(error ORVANE:Bitand:outOfRange: ...), or the host's own message for\n"
                 "argument counts, memory and invalid characters. A line that cannot be read\n"
                 "as a call prints \"error syntax: column C: ...\", C counted in characters\n"
                 "from 1, and the next line is read as usual.\n"
                 "\n"
                 "Exit status: 0 when every call succeeded, 1 when any failed (its error line\n"
                 "printed in its place), when the library cannot be loaded or holds none of\n"
                 "the gateways, or when the output cannot be written; 2 for a usage error.\n"
                 "\n"
                 "Limits: a line of standard input holds at most "
              << kahost::kMaxLineBytes << " bytes;\nthe arguments of one call hold at most " << kahost::kMaxElements
              << " elements together.\n";
}

// Goes to standard error, so that standard output carries nothing but results, and returns 2 to
// set a bad command line apart from a failed call, which gives 1.
int usageError(const std::string& what) {
    std::cerr << "kahost: " << what << "\n" << kUsage;
    return 2;
}

// The output could not be written: says so, with the system's reason.
int writeError() {
    std::cerr << "kahost: cannot write the output";
    // errno is still zero when the stream failed without a system error; the message then ends
    // without a reason.
    if (errno != 0) std::cerr << ": " << std::strerror(errno);
    std::cerr << "\n";
    return 1;
}

}  // namespace

// Reads all arguments before loading anything, so a usage error is reported without touching the
// library. Options may stand before, between or after the calls and apply to all of them.
int main(int argc, char** argv) {
    std::string libPath = kahost::defaultLibrary();
    std::optional<int> threads;
    std::vector<std::string> calls;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A call starts with a letter, so a leading '-' can only mean an option. An empty argument
        // has no '-' and counts as a call, which keeps standard input from being read.
        if (!arg.starts_with("-")) {
            calls.emplace_back(arg);
            continue;
        }
        // --name=value, or --name and the value in the next argument.
        const std::size_t eq = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const bool inlineValue = eq != std::string_view::npos;
        // Only the first '=' splits: "--lib=/a=b" gives the name "--lib" and the value "/a=b".
        // Without one, eq is npos and the name is the whole argument, so "-h=1" stays in one piece
        // and is refused as unknown.
        const std::string name(arg.substr(0, eq));
        std::string_view value = inlineValue ? arg.substr(eq + 1) : std::string_view();
        // Acts as soon as it is reached: "--version --bogus" prints the version and exits with 0,
        // while "--bogus --version" is a usage error.
        if (name == "-h" || name == "--help" || name == "--version") {
            if (inlineValue) return usageError("option '" + name + "' takes no value");
            if (name == "--version") std::cout << "kahost " << BITFCNS_VERSION << "\n";
            else help();
            return 0;
        }
        if (name != "--lib" && name != "--threads") return usageError("unknown option '" + name + "'");
        // The next argument is taken whatever it looks like, so "--lib --threads" makes
        // "--threads" the path. With none left the value stays empty, and the check below refuses
        // it just like "--lib=".
        if (!inlineValue && i + 1 < argc) value = argv[++i];
        if (value.empty()) return usageError("option '" + name + "' needs a value");
        if (name == "--lib") {
            // When an option is repeated, the last value wins.
            libPath = value;
        } else {
            int n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that does not fit, so "4x" is caught by the
            // end check. Too large a number is caught by ec, 0 and negative ones by n, and "+4"
            // fails because from_chars takes no plus sign.
            if (ec != std::errc() || end != value.data() + value.size() || n < 1)
                return usageError("bad value '" + std::string(value) +
                                  "' for option '--threads' (a whole number, at least 1)");
            threads = n;
        }
    }

    // RTLD_NOW resolves the library's symbols here, so that a missing one is a load error and not
    // a crash in the middle of a call. RTLD_LOCAL keeps its symbols out of later lookups by other
    // libraries; dlsym on the handle still finds them.
    void* handle = dlopen(libPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "kahost: cannot load " << libPath << ": " << dlerror() << "\n";
        return 1;
    }
    // From here on every return closes the library through the destructor.
    const Library lib(handle);
    // One gateway is enough to go on, so a library with only some of the functions can still be
    // used for those.
    if (!lib.hasGateways()) {
        std::cerr << "kahost: " << libPath << " holds none of the gateways of the bit-functions library\n";
        return 1;
    }
    // The limit holds only while this object lives, so it is declared outside the if and spans the
    // evaluation. Being declared after lib, it is destroyed before the library is closed. Without
    // --threads it stays empty and TBB keeps its own default.
    std::optional<tbb::global_control> control;
    if (threads) control.emplace(tbb::global_control::max_allowed_parallelism, static_cast<std::size_t>(*threads));

    errno = 0;  // a failed write sets it to its reason
    bool allOk = true;
    if (calls.empty()) {
        allOk = kahost::evaluateStream(std::cin, std::cout, lib.gateways());
    } else {
        for (const auto& c : calls) {
            const kahost::Outcome o = kahost::evaluateLine(lib.gateways(), c);
            // A failed call does not stop the loop; it only makes the exit status 1.
            allOk = allOk && o.ok;
            // Once a write has failed, further calls would have nowhere to print, so the rest are
            // not evaluated.
            if (!(std::cout << o.line << '\n')) break;
        }
        // Lines may still sit in the buffer; flushing makes a late failure, such as a full disk,
        // show in the stream state tested next.
        std::cout.flush();
    }
    // Tested before allOk, so lost output is reported even when every call succeeded.
    if (!std::cout) return writeError();
    return allOk ? 0 : 1;
}
