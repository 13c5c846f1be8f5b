// Host string-array library: host string arrays and the scalar-text test.
#pragma once

#include "array.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace Tarnwick::String {

// One element of a host string array: a UTF-16 text, or missing.
struct StringElement {
    bool missing;
    const char16_t* data;
    std::size_t length;
};

// The host string-array object of a record: its dimensions and elements.
class StringArray {
public:
    StringArray(std::vector<std::uint64_t> dims, std::vector<std::optional<std::u16string>> elems)
        : dims_(std::move(dims)), elems_(std::move(elems)) {}
    std::size_t numDims() const noexcept { return dims_.size(); }
    const std::uint64_t* dims() const noexcept { return dims_.data(); }
    std::size_t numElements() const noexcept { return elems_.size(); }
    StringElement element(std::size_t i) const noexcept {
        const auto& e = elems_[i];
        if (!e) return {true, nullptr, 0};
        return {false, e->data(), e->size()};
    }

private:
    std::vector<std::uint64_t> dims_;
    std::vector<std::optional<std::u16string>> elems_;
};

// Whether the host counts the argument as scalar text.
bool isScalarText(const kaArray_tag* a, bool allowCellText, bool allowStringArray);
// Whether the argument is a host string array.
bool isString(const kaArray_tag* a);
// The string-array object of a host string array.
const StringArray& getString(const kaArray_tag* a);

}  // namespace Tarnwick::String

#pragma GCC visibility pop
