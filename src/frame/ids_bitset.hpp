// Identifiers of bitset (component "ORVANE:bitset"). bitset also raises the
// three "ORVANE:bitSetGet" identifiers it shares with bitget.
#pragma once

#include "frame/ids_bitsetget.hpp"
#include "frame/msgid.hpp"

BITFCNS_MSGID(bitset, outOfRange)
BITFCNS_MSGID(bitset, sparseArgs)
BITFCNS_MSGID(bitset, complexArgs)
BITFCNS_MSGID(bitset, invalidV)
BITFCNS_MSGID(bitset, numericArg)
BITFCNS_MSGID(bitset, sizeMismatch)
BITFCNS_MSGID(bitset, invalidTypeString)
BITFCNS_MSGID(bitset, unknownTypeString)
