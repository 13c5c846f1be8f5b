// Identifiers of bitand, bitor, bitxor and bitcmp, and of text arguments.
#pragma once

#include "frame/msgid.hpp"

// M(C, leaf) for each identifier of bitand, bitor and bitxor (component C).
#define BITFCNS_LOGICAL_LEAVES(M, C) \
    M(C, sparseArgs)                 \
    M(C, operandsNotNumeric)         \
    M(C, complexInputs)              \
    M(C, firstArgsNotInt)            \
    M(C, sizeMismatch)               \
    M(C, mixedClasses)               \
    M(C, unknownTypeString)          \
    M(C, invalidTypeString)          \
    M(C, outOfRange)                 \
    M(C, outOfRangeMixedType)

BITFCNS_LOGICAL_LEAVES(BITFCNS_MSGID, Bitand)
BITFCNS_LOGICAL_LEAVES(BITFCNS_MSGID, Bitor)
BITFCNS_LOGICAL_LEAVES(BITFCNS_MSGID, bitxor)

BITFCNS_MSGID(bitcmp, firstArgNotInt)
BITFCNS_MSGID(bitcmp, complexOperands)
BITFCNS_MSGID(bitcmp, sparseArgs)
BITFCNS_MSGID(bitcmp, unknownTypeString)
BITFCNS_MSGID(bitcmp, invalidTypeString)
BITFCNS_MSGID(bitcmp, outOfRange)

BITFCNS_MSGID(string, MustBeStringScalarOrCharacterVector)
BITFCNS_MSGID(string, MissingNotSupported)
