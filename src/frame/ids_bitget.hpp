// Identifiers of bitget (those it shares with bitset are in ids_bitsetget.hpp).
#pragma once

#include "frame/msgid.hpp"

BITFCNS_MSGID(bitget, sparseArgs)
BITFCNS_MSGID(bitget, numericArg)
BITFCNS_MSGID(bitget, complexArgs)
BITFCNS_MSGID(bitget, sizeMismatch)
BITFCNS_MSGID(bitget, unknownTypeString)
BITFCNS_MSGID(bitget, invalidTypeString)
BITFCNS_MSGID(bitget, outOfRange)
