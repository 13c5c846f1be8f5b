// The serial-or-parallel launch of an element body: the one parallel launch,
// the body's own serial form, and the rule that picks between a kernel's
// serial run and its parallel launch. A launch routine named for a kernel
// (intLeftShiftParallel, bitsetVVTSerial, ...) is a thin form of these.
#pragma once

#include "frame/bodies.hpp"

#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_group.h>

#include <cstddef>
#include <type_traits>

// The host's count of the library's parallel launches, where the host keeps
// one (the stand-in host does, for its tests and benchmarks). A weak
// reference: in a host without it the address is null and nothing is
// called, so the library needs nothing beyond the host's platform routines.
extern "C" __attribute__((weak, visibility("default"))) void bitfcnsNoteParallelLaunch() noexcept;

namespace bitfcns {

// Runs body over r as one TBB parallel loop with the given partitioner, in a
// task group context of the launch's own (bound, default traits: an
// exception leaves the launch with its own type), and waits for it; an empty
// range does nothing.
template <class Body>
void parallelLaunch(const IndexRange& r, const Body& body, const tbb::auto_partitioner& part) {
    if (r.empty()) return;
    if (&bitfcnsNoteParallelLaunch != nullptr) bitfcnsNoteParallelLaunch();
    tbb::task_group_context context(tbb::task_group_context::bound, tbb::task_group_context::default_traits);
    tbb::parallel_for(r, body, part, context);
}

// The serial form of a body whose own call is its rule: out[0, body.n) on
// this thread, in increasing index order.
template <class Body>
void serialRun(const Body& body) {
    body(IndexRange(0, body.n, 1));
}

// A kernel's serial run and its parallel launch over [0, n) (grain 1, auto
// partitioner), as the named routines take them.
template <class Body>
using SerialRun = void (*)(const Body&);
template <class Body>
using ParallelLaunch = void (*)(const IndexRange&, const Body&, const tbb::auto_partitioner&);

// Runs body over [0, n), n being body.n: serial(body) on this thread when n
// is below the kernel's threshold (its first parallel count), else
// parallel over [0, n) with grain 1 and the auto partitioner. The two are
// named by the caller, for example serialOrParallel(n, from, body,
// binarySIMDSerial, intBitorParallel).
template <class Body>
[[gnu::always_inline]] inline void serialOrParallel(std::size_t n, std::size_t threshold, const Body& body,
                                                    std::type_identity_t<SerialRun<Body>> serial,
                                                    std::type_identity_t<ParallelLaunch<Body>> parallel) {
    if (n < threshold) {
        serial(body);
    } else {
        parallel(IndexRange(0, n, 1), body, tbb::auto_partitioner());
    }
}

// The same for a kernel that launches inline: its body's own serial form,
// else parallelLaunch.
template <class Body>
[[gnu::always_inline]] inline void serialOrParallel(std::size_t n, std::size_t threshold, const Body& body) {
    serialOrParallel(n, threshold, body, serialRun<Body>, parallelLaunch<Body>);
}

}  // namespace bitfcns
