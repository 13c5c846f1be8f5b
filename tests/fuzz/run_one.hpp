// One fuzz case: decode, call the gateway, and check what the call left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bitfcns_fuzz {

// Runs one case. Returns an empty text when every check holds, else what
// failed. With `summary`, also says which call it was and how it ended.
std::string runOne(const std::uint8_t* data, std::size_t size, std::string* summary = nullptr);

}  // namespace bitfcns_fuzz
