// Turns fuzz input bytes into one gateway call: which gateway, how many
// outputs, the test hooks to arm, and 0 to 5 host records.
#pragma once

#include "support/records.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bitfcns_fuzz {

struct FuzzCall {
    std::size_t gateway = 0;       // index into the gateway table
    int nlhs = 1;                  // 0, 1 or 2
    bool initialSlot = false;      // the first slot already holds an array
    bool legacyReturns = false;    // the host's raising routine returns
    int failAllocation = -1;       // the k-th allocation from the call on fails; -1: none
    std::vector<testing_support::Record> inputs;
};

// Reads the bytes front to back; past the end every byte reads as 0, so
// every input decodes to some call.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    std::uint8_t byte() { return i_ < n_ ? p_[i_++] : 0; }
    // The next sizeof(T) bytes as the object representation of a T.
    template <class T>
    T raw() {
        unsigned char b[sizeof(T)];
        for (auto& c : b) c = byte();
        T v;
        std::memcpy(&v, b, sizeof(T));
        return v;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t i_ = 0;
};

// Decodes one call; `gateways` is the number of gateways to choose from.
FuzzCall decode(const std::uint8_t* data, std::size_t size, std::size_t gateways);

// Largest element count of a decoded numeric record: the largest parallel
// threshold (the host's elementwise and conversion loops, 65,536).
inline constexpr std::uint64_t kMaxElements = std::uint64_t{1} << 16;

}  // namespace bitfcns_fuzz
