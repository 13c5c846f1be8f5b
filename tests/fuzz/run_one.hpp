// One fuzz case: decode, call the gateway, and check what the call left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bitfcns_fuzz {

// Runs one case. Returns an empty text when every check holds, else what
// failed. With `summary`, also says which call it was and how it ended;
// with `ending`, gives how it ended as bytes (the error, the output's class
// and, after a success, its data).
std::string runOne(const std::uint8_t* data, std::size_t size, std::string* summary = nullptr,
                   std::string* ending = nullptr);

// Runs the case under the processor's target and, where that is not the
// baseline, once more under the baseline: what failed in either run, or
// that the two ended differently.
std::string runOnEachTarget(const std::uint8_t* data, std::size_t size, std::string* summary = nullptr);

}  // namespace bitfcns_fuzz
