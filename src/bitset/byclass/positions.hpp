// The check of bitset's bit positions against the width of the data class.
#pragma once

#include "frame/ids_bitsetget.hpp"
#include "frame/msgid.hpp"
#include "frame/positions.hpp"

#include <cstddef>

namespace bitfcns {

// Raises "ORVANE:bitSetGet:BITOutOfRange" unless every position is a whole
// number from 1 to Width: the one scalar position (strideBit 0) whatever n
// is, else bit[0, n). The outcome is that of stopping at the first bad
// position, and nothing has been written either way.
template <unsigned Width, class B>
void checkBitPositions(const B* bit, std::size_t strideBit, std::size_t n) {
    if (!positionsFit<Width>(bit, strideBit == 0 ? 1 : n)) raise<ORVANE::bitSetGet::BITOutOfRange>();
}

}  // namespace bitfcns
