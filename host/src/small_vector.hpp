// A short sequence of trivially copyable values kept inline, spilling to
// the heap only past N: record extents and the index walks of the
// elementwise routines, which almost always have two to four dimensions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace kastandin {

template <class T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SmallVector() = default;
    // Throws std::bad_alloc when a spill cannot be had.
    SmallVector(const T* values, std::size_t n) { assign(values, n); }
    SmallVector(std::size_t n, T fill) { resize(n, fill); }
    SmallVector(const SmallVector& o) { assign(o.data(), o.size()); }
    SmallVector& operator=(const SmallVector& o) {
        if (this != &o) assign(o.data(), o.size());
        return *this;
    }

    void assign(const T* values, std::size_t n) {
        T* d = storageFor(n);
        std::copy(values, values + n, d);
        size_ = n;
    }
    // Grows with `fill` or shrinks to n values.
    void resize(std::size_t n, T fill) {
        if (n > capacity()) {
            auto grown = std::make_unique_for_overwrite<T[]>(n);
            std::copy(data(), data() + size_, grown.get());
            heap_ = std::move(grown);
            heapCapacity_ = n;
        }
        T* d = data();
        for (std::size_t k = size_; k < n; ++k) d[k] = fill;
        size_ = n;
    }

    SmallVector(SmallVector&& o) noexcept { take(o); }
    SmallVector& operator=(SmallVector&& o) noexcept {
        if (this != &o) take(o);
        return *this;
    }

    T* data() noexcept { return heap_ ? heap_.get() : inline_; }
    const T* data() const noexcept { return heap_ ? heap_.get() : inline_; }
    std::size_t size() const noexcept { return size_; }
    T& operator[](std::size_t k) noexcept { return data()[k]; }
    const T& operator[](std::size_t k) const noexcept { return data()[k]; }
    T& back() noexcept { return data()[size_ - 1]; }
    void pop_back() noexcept { --size_; }
    const T* begin() const noexcept { return data(); }
    const T* end() const noexcept { return data() + size_; }

private:
    std::size_t capacity() const noexcept { return heap_ ? heapCapacity_ : N; }
    // Room for n values, inline when they fit; the old values are not kept.
    T* storageFor(std::size_t n) {
        if (n <= N) {
            heap_.reset();
            heapCapacity_ = 0;
            return inline_;
        }
        if (n > heapCapacity_) {
            heap_ = std::make_unique_for_overwrite<T[]>(n);
            heapCapacity_ = n;
        }
        return heap_.get();
    }
    void take(SmallVector& o) noexcept {
        size_ = o.size_;
        heapCapacity_ = o.heapCapacity_;
        heap_ = std::move(o.heap_);
        if (!heap_) std::copy(o.inline_, o.inline_ + o.size_, inline_);
        o.size_ = 0;
        o.heapCapacity_ = 0;
    }

    std::size_t size_ = 0;
    std::size_t heapCapacity_ = 0;
    std::unique_ptr<T[]> heap_;
    T inline_[N];
};

}  // namespace kastandin
