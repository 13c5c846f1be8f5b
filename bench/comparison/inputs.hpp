// Inputs of a comparison case: one gateway argument described by a short
// recipe and built at a given size by a fixed rule, so that every run (and
// every build being compared) sees the same data.
//
// A recipe is CLASS:SHAPE:RULE, CLASS:SHAPE:RULE:reuse for an array whose
// storage the call may take for its output (a host temporary), or text:NAME
// for a character row.
//   CLASS  int8 ... uint64, double, single, logical
//   SHAPE  n    a 1-by-n row
//          1    a 1-by-1 scalar
//          col  an r-by-1 column and
//          row  a 1-by-c row, with r * c = n and r the largest divisor of n
//               not above its square root (implicit expansion to r-by-c)
//   RULE   bits        pseudo-random bits of the class; for double, whole
//                      numbers below 2^53 (read as uint64)
//          bits.TYPE   double only: whole numbers in the range of TYPE
//          pos.W       bit positions 1..W
//          shift.K     shift amounts -K..K
//          bool        0 or 1
//          =V          the value V everywhere
#pragma once

#include "ka/standin.hpp"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace compare {

struct RecordDeleter {
    void operator()(kaArray_tag* a) const noexcept { kastandin::destroy(a); }
};
using Record = std::unique_ptr<kaArray_tag, RecordDeleter>;

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The record that `recipe` describes at size n (the k-th argument of its
// case: each argument draws its own pseudo-random sequence). Throws
// InputError for a recipe it cannot read.
Record buildInput(const std::string& recipe, std::uint64_t n, unsigned k);

// The extents of the col and row shapes at size n.
std::uint64_t columnLength(std::uint64_t n);

}  // namespace compare
