// bitset on uint8 data: the dispatcher, its 110 launchers and their kernels.
#include "bitset/byclass/dispatch_impl.hpp"

BITFCNS_BITSET_BYCLASS(unsigned char)
