// One call as a host makes it: bitand(uint8(12), uint8(10)) through the
// installed headers, checked to be uint8(8).
#include <bitfcns/gateways.hpp>
#include <bitfcns/ka/standin.hpp>

#include <cstdint>
#include <cstdio>

int main() {
    kaArray_tag* a = kastandin::newArray(kaUINT8_CLASS, {1, 1});
    kaArray_tag* b = kastandin::newArray(kaUINT8_CLASS, {1, 1});
    *static_cast<std::uint8_t*>(a->data) = 12;
    *static_cast<std::uint8_t*>(b->data) = 10;
    const kaArray_tag* inputs[] = {a, b};
    kaOutputHandle outputs[1];
    // In binary, 1100 and 1010 share only the 8 bit, giving 1000.
    intlogicBitAndFcn(1, outputs, 2, inputs);
    // The inputs go before the result is read, so the output has to stand without them.
    kastandin::destroy(a);
    kastandin::destroy(b);

    const kaArray_tag* result = outputs[0].get();
    // The null test comes first because the later operands read the record, and the class is
    // confirmed before data is read as uint8.
    if (result == nullptr || kastandin::classOf(result) != kaUINT8_CLASS || kastandin::numel(result) != 1 ||
        *static_cast<const std::uint8_t*>(result->data) != 8) {
        std::puts("bitand(uint8(12), uint8(10)) did not give uint8(8)");
        return 1;
    }
    std::puts("bitand(uint8(12), uint8(10)) = uint8(8)");
    return 0;
}
