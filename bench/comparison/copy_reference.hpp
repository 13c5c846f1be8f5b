// The memory-speed reference: copying a given number of bytes between two
// buffers that are already mapped, on one thread or over every worker
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace compare {

class CopyReference {
public:
    // Nanoseconds for `calls` copies of `bytes` bytes, on one thread or in
    // parallel chunks over the worker threads (from 256 KiB on; a smaller
    // copy stays on one thread either way).
    std::uint64_t time(std::size_t bytes, std::uint64_t calls, bool parallel);

private:
    void reserve(std::size_t bytes);
    std::vector<unsigned char> from_, to_;
};

}  // namespace compare
