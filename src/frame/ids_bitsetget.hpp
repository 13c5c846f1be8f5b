// Identifiers shared by bitget and bitset.
#pragma once

#include "frame/msgid.hpp"

BITFCNS_MSGID(bitSetGet, firstArgNotInt)
BITFCNS_MSGID(bitSetGet, sizeMismatch)
BITFCNS_MSGID(bitSetGet, BITOutOfRange)
