// The two input paths of bitset and the double-input kernel.
//
// Double data are read as whole numbers of an assumed integer type T (uint64
// unless a type name names another); the result is double. Integer data keep
// their class and are handed to the per-class dispatchers.
#pragma once

#include "bitset/thresholds.hpp"
#include "bitset/value_rules.hpp"
#include "frame/array.hpp"
#include "frame/classes.hpp"
#include "frame/double_path_runs.hpp"

#include <cstddef>
#include <cstdint>

namespace bitfcns {

// The optional inputs of a call: the values V and the type name, each null
// when absent. With three inputs the third is the type name when the host
// takes it as scalar text, else V; with four, V and the type name.
struct BitsetForm {
    const kaArray_tag* v = nullptr;
    const kaArray_tag* typeName = nullptr;
};
BitsetForm bitsetCallingForm(int nrhs, const kaArray_tag** prhs);

// Double data, double positions and optional values: checks the inputs,
// stores the double output in plhs[0], then checks the assumed type and runs
// bitsetDoubleByType. inputs: A, bit, then V and/or a type name.
void bitsetDoubleInputs(int nlhs, OutputHandle* plhs, int nrhs, const kaArray_tag** prhs);

// Integer data (or double data with positions of another class, converted
// and handed to bitsetDoubleInputs): checks the inputs and returns the
// written output. V and typeName are null when absent.
OutputHandle bitsetIntegerInputs(const kaArray_tag* a, const kaArray_tag* bit, const kaArray_tag* v,
                                 const kaArray_tag* typeName);

// One element of the double path: a (whole, inside T) with bit b (whole, 1 to
// T's width) set where v is nonzero and cleared where it is zero, computed in
// T and rounded to the nearest double (ties to even).
template <class T>
struct BitsetFtor {
    double operator()(double a, double b, std::uint8_t v) const noexcept {
        return static_cast<double>(assignBit(static_cast<T>(a), bitPosition(b) - 1, v != 0));
    }
};

// bitset's double-data element loops built for AVX2 (bitset/avx2.cpp) for an
// assumed integer class, for processors that have it.
const DoublePathRunTable& bitsetDoubleAvx2Runs(std::int32_t assumedType) noexcept;

// The double-input kernel for assumed type T: checks every value of a used
// (raising "ORVANE:bitset:outOfRange"), then every position used (raising
// "ORVANE:bitSetGet:BITOutOfRange"), a scalar operand also when the output
// is empty; then writes every element of out, serially below 8,000 elements
// and as one parallel loop from 8,000. v is one logical byte per element.
template <class T>
void bitsetDoubleByType(const kaArray_tag* a, const kaArray_tag* bit, const std::uint8_t* v, kaArray_tag* out,
                        bool isScalarA, bool isScalarBit, bool isScalarV);

}  // namespace bitfcns
