// A gateway call checked against the reference element rules.
#pragma once

#include "reference/outputs.hpp"
#include "support/records.hpp"

#include <string>
#include <vector>

namespace testing_support {

// Calls the gateway on the inputs and compares its output with the
// reference on the inputs as they were before the call (an output may reuse
// an input's storage): "" when they agree.
inline std::string runAndCheck(reference::Function f, kaGatewayFcn* gw, const std::vector<Record>& in) {
    std::vector<std::vector<unsigned char>> copies;
    std::vector<reference::Argument> before;
    for (const Record& r : in) {
        const kaClassID c = kastandin::classOf(r.get());
        const std::size_t bytes = c == kaCHAR_CLASS ? 0 : kastandin::numel(r.get()) * kastandin::elementSize(c);
        const auto* p = static_cast<const unsigned char*>(r->data);
        copies.emplace_back(p, p + bytes);
    }
    for (std::size_t i = 0; i < in.size(); ++i)
        before.push_back({in[i].get(), copies[i].empty() ? in[i]->data : copies[i].data()});
    const Outcome o = call(gw, args(in));
    if (!o.ok()) return "call failed: " + o.error;
    return reference::checkOutput(f, before, o.out.get());
}

}  // namespace testing_support
