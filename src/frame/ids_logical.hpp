// Identifiers of bitand, bitor, bitxor and bitcmp, and of text arguments.
#pragma once

#include "frame/msgid.hpp"

#define BITFCNS_LOGICAL_IDS(C)              \
    BITFCNS_MSGID(C, sparseArgs)            \
    BITFCNS_MSGID(C, operandsNotNumeric)    \
    BITFCNS_MSGID(C, complexInputs)         \
    BITFCNS_MSGID(C, firstArgsNotInt)       \
    BITFCNS_MSGID(C, sizeMismatch)          \
    BITFCNS_MSGID(C, mixedClasses)          \
    BITFCNS_MSGID(C, unknownTypeString)     \
    BITFCNS_MSGID(C, invalidTypeString)     \
    BITFCNS_MSGID(C, outOfRange)            \
    BITFCNS_MSGID(C, outOfRangeMixedType)

BITFCNS_LOGICAL_IDS(Bitand)
BITFCNS_LOGICAL_IDS(Bitor)
BITFCNS_LOGICAL_IDS(bitxor)

BITFCNS_MSGID(bitcmp, firstArgNotInt)
BITFCNS_MSGID(bitcmp, complexOperands)
BITFCNS_MSGID(bitcmp, sparseArgs)
BITFCNS_MSGID(bitcmp, unknownTypeString)
BITFCNS_MSGID(bitcmp, invalidTypeString)
BITFCNS_MSGID(bitcmp, outOfRange)

BITFCNS_MSGID(string, MustBeStringScalarOrCharacterVector)
BITFCNS_MSGID(string, MissingNotSupported)
