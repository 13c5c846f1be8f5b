// The stand-in's loops run in parallel chunks from these sizes, each chunk
// at least the grain.
#pragma once

#include <cstddef>

namespace kastandin {

// Elementwise AND, OR and exclusive OR, and the integer complement: from
// this many bytes written.
inline constexpr std::size_t kElementwiseParallelFromBytes = std::size_t{1} << 19;
inline constexpr std::size_t kComplementParallelFromBytes = std::size_t{1} << 19;
// Conversions: from this many bytes written, and from this many doubles
// read where each is tested and converted to an integer class, which costs
// several times a copy.
inline constexpr std::size_t kConvertParallelFromBytes = std::size_t{1} << 20;
inline constexpr std::size_t kDoubleToIntegerParallelFrom = std::size_t{1} << 15;
// The smallest chunk of every parallel loop, in bytes written.
inline constexpr std::size_t kGrainBytes = std::size_t{1} << 15;

}  // namespace kastandin
