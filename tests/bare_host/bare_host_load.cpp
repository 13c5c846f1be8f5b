// Loads the library (RTLD_NOW) into a host that keeps no launch counter and
// runs a call long enough to launch in parallel: the library must need
// nothing the host lacks and must skip the counter it does not find.
//
//   bare_host_load path/to/libbitfcns.so
//
// The host here is the stand-in built without its launch counter; this
// program uses only the host's platform routines.
#include "ka/array.hpp"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

using Gateway = void(int nlhs, kaOutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

// The exported (mangled) name of the bitshift gateway.
constexpr const char* kBitshift =
    "_Z19intlogicBitShiftFcniPSt10unique_ptrI11kaArray_tagN6matrix6detail17kaDestroy_deleterEEiPPKS0_";

int fail(const char* what) {
    std::fprintf(stderr, "bare_host_load: %s\n", what);
    return 1;
}

kaOutputHandle rowOf(kaClassID cls, std::uint64_t n) {
    const std::uint64_t dims[2] = {1, n};
    return kaOutputHandle(matrix::detail::create_uninitnumeric(2, dims, cls, kaREAL, 0, nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: bare_host_load LIBRARY");
    if (dlsym(RTLD_DEFAULT, "bitfcnsNoteParallelLaunch") != nullptr) return fail("this host has a launch counter");
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return fail(dlerror());
    auto* bitshift = reinterpret_cast<Gateway*>(dlsym(library, kBitshift));
    if (bitshift == nullptr) return fail("no bitshift gateway");

    // uint8 data shifted by an int8 array: parallel well below this length.
    constexpr std::uint64_t n = 100000;
    kaOutputHandle data = rowOf(kaUINT8_CLASS, n);
    kaOutputHandle shifts = rowOf(kaINT8_CLASS, n);
    if (!data || !shifts) return fail("out of memory");
    auto* x = static_cast<std::uint8_t*>(data->data);
    auto* s = static_cast<std::int8_t*>(shifts->data);
    for (std::uint64_t i = 0; i < n; ++i) {
        x[i] = static_cast<std::uint8_t>(i * 37 + 11);
        s[i] = static_cast<std::int8_t>(static_cast<int>(i % 19) - 9);
    }
    const kaArray_tag* in[2] = {data.get(), shifts.get()};
    kaOutputHandle out;
    try {
        bitshift(1, &out, 2, in);
    } catch (...) {
        return fail("the call raised an error");
    }
    if (!out || out->classId != kaUINT8_CLASS) return fail("no uint8 output");
    const auto* y = static_cast<const std::uint8_t*>(out->data);
    for (std::uint64_t i = 0; i < n; ++i) {
        const int k = s[i];
        const int expected = k >= 0 ? (k >= 8 ? 0 : x[i] << k) : (k <= -8 ? 0 : x[i] >> -k);
        if (y[i] != static_cast<std::uint8_t>(expected)) return fail("wrong element");
    }
    return 0;
}
