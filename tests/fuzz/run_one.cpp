// The checks after each call:
// - success: the first slot holds a new array of the class and size the
//   gateway's rule gives, and every element of it is the reference's,
//   computed from the inputs as they were before the call;
// - failure: exactly one error, an identifier of the catalogue whose
//   component is the gateway's own (or the text-argument one), a host
//   argument-count error, the character error, or out of memory when an
//   allocation was made to fail; the first slot unchanged, or, exactly for
//   the errors that the gateway's path raises after storing its output,
//   holding a new array of the rule's class and size;
// - the second slot is never written;
// - inputs are unchanged byte for byte, except the data of a first input
//   whose storage the host lets the output reuse;
// - afterwards the stand-in's live arrays and converted arrays are back
//   where they started.
#include "run_one.hpp"

#include "catalogue.hpp"
#include "fuzz_input.hpp"
#include "gateway_table.hpp"
#include "ka/standin.hpp"
#include "ka/strings.hpp"
#include "frame/cpu.hpp"
#include "reference/outputs.hpp"

#include <cstring>
#include <sstream>

namespace bitfcns_fuzz {
namespace {

using testing_support::Record;

// What a record looks like to the library, kept to compare after the call.
struct Snapshot {
    std::int32_t classId;
    std::uint32_t flags;
    std::vector<unsigned char> bytes;
};

Snapshot snapshot(const kaArray_tag* a) {
    Snapshot s{a->classId, a->flags, {}};
    const std::size_t n = kastandin::numel(a) * kastandin::elementSize(kastandin::classOf(a));
    if (n && a->data) {
        const auto* p = static_cast<const unsigned char*>(a->data);
        s.bytes.assign(p, p + n);
    }
    return s;
}

std::string describe(const Shape& s) {
    std::ostringstream o;
    o << "class " << s.cls << " dims [";
    for (std::size_t i = 0; i < s.dims.size(); ++i) o << (i ? " " : "") << s.dims[i];
    o << "]";
    return o.str();
}

// The error that ended the call, as the test support names it; "?" for an
// exception the host would not expect.
struct Ended {
    std::string error;
    bool unexpectedType = false;
};

Ended callGateway(const GatewayRow& row, int nlhs, kaOutputHandle* slots, std::vector<const kaArray_tag*>& in) {
    Ended e;
    try {
        row.gateway(nlhs, slots, static_cast<int>(in.size()), in.data());
    } catch (const foundation::core::except::IMsgIDException& x) {
        e.error = x.GetID();
    } catch (const foundation::ustring::CtypeInvalidCharacter& x) {
        e.error = std::string("ctype:") + x.what();
        if (x.code() != 3) e.unexpectedType = true;
    } catch (const std::bad_alloc&) {
        e.error = bitfcns_catalogue::kOutOfMemory;
    } catch (const kastandin::HostError& x) {
        e.error = std::string("host:") + x.what();
    } catch (const std::exception& x) {
        e.error = std::string("std::exception:") + x.what();
        e.unexpectedType = true;
    } catch (...) {
        e.error = "unknown exception";
        e.unexpectedType = true;
    }
    return e;
}

std::string allowedError(const GatewayRow& row, const std::string& error, bool allocationArmed) {
    namespace cat = bitfcns_catalogue;
    if (cat::hostArgumentErrors().count(error) || error == cat::kCharacterError) return {};
    if (error == cat::kOutOfMemory) return allocationArmed ? "" : "out of memory with no allocation made to fail";
    if (!cat::identifiers().count(error)) return "not in the catalogue: " + error;
    const std::string component = cat::componentOf(error);
    if (component == "ORVANE:string") return {};
    for (const auto& c : row.components)
        if (c == component) return {};
    return "identifier of another component: " + error;
}

// The reference's verdict on the elements of a successful call's output,
// "" or what differs.
std::string checkValues(const GatewayRow& row, const std::vector<const kaArray_tag*>& in,
                        const std::vector<Snapshot>& before, const kaArray_tag* out) {
    std::vector<reference::Argument> args;
    for (std::size_t i = 0; i < in.size(); ++i)
        args.push_back({in[i], before[i].bytes.empty() ? in[i]->data : before[i].bytes.data()});
    const std::string diff = reference::checkOutput(*reference::functionNamed(row.name), args, out);
    return diff.empty() ? diff : diff + "; ";
}

bool withinElementLimit(const std::vector<std::uint64_t>& dims) {
    std::uint64_t n = 1;
    for (auto e : dims)
        if (__builtin_mul_overflow(n, e, &n)) return false;
    return n <= kMaxElements;
}

}  // namespace

std::string runOne(const std::uint8_t* data, std::size_t size, std::string* summary, std::string* ending) {
    const auto rows = gatewayRows();
    const long arrays0 = kastandin::liveArrays();
    const long converted0 = kastandin::liveConverted();
    std::string failure;
    {
        FuzzCall c = decode(data, size, rows.size());
        const GatewayRow& row = rows[c.gateway];
        std::vector<const kaArray_tag*> in;
        std::vector<Snapshot> before;
        for (const Record& r : c.inputs) {
            in.push_back(r.get());
            before.push_back(snapshot(r.get()));
        }
        // Implicit expansion of two bounded operands can still ask for more
        // memory than a fuzz run has; such calls are left out.
        if (row.rule == OutputRule::Elementwise && in.size() >= 2 && in.size() <= 3 &&
            !withinElementLimit(expectedOutput(row.rule, in).dims))
            return {};
        kaOutputHandle slots[2];
        if (c.initialSlot) slots[0].reset(kastandin::newArray(kaDOUBLE_CLASS, {1, 1}));
        const kaArray_tag* initial = slots[0].get();

        kastandin::setLegacyErrorReturns(c.legacyReturns);
        kastandin::failAllocationAfter(c.failAllocation);
        const Ended e = callGateway(row, c.nlhs, slots, in);
        kastandin::failAllocationAfter(-1);
        kastandin::setLegacyErrorReturns(false);

        std::ostringstream why;
        const kaArray_tag* out = slots[0].get();
        const bool changed = out != initial;
        auto checkShape = [&](const char* what) {
            if (!out) {
                why << what << ": the first slot is empty; ";
                return;
            }
            for (const kaArray_tag* x : in)
                if (x == out) why << what << ": the first slot holds an input; ";
            const Shape want = expectedOutput(row.rule, in);
            const Shape got = shapeOf(out);
            if (!(got == want) || out->classId != got.cls)
                why << what << ": output " << describe(got) << " (id " << out->classId << "), expected "
                    << describe(want) << "; ";
        };
        if (e.unexpectedType) why << "unexpected exception type: " << e.error << "; ";
        if (e.error.empty()) {
            if (!changed) why << "success without a new output; ";
            else checkShape("success");
            if (changed && out) why << checkValues(row, in, before, out);
        } else {
            const std::string bad = allowedError(row, e.error, c.failAllocation >= 0);
            if (!bad.empty()) why << bad << "; ";
            const bool stored = row.storedBefore && row.storedBefore(e.error, in);
            if (changed && !stored) why << "error " << e.error << " after the first slot was written; ";
            if (!changed && stored) why << "error " << e.error << " before the output was stored; ";
            if (changed && stored) checkShape("stored before the error");
        }
        if (slots[1]) why << "the second slot was written; ";
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Snapshot now = snapshot(in[i]);
            const bool mayChange = i == 0 && (before[i].flags & kaFlagStorageReusable);
            if (now.classId != before[i].classId || now.flags != before[i].flags)
                why << "input " << i << " record fields changed; ";
            if (!mayChange && now.bytes != before[i].bytes) why << "input " << i << " data changed; ";
        }
        if (summary) {
            std::ostringstream o;
            o << row.name << "(";
            for (std::size_t i = 0; i < in.size(); ++i)
                o << (i ? ", " : "") << describe(shapeOf(in[i])) << " id " << in[i]->classId << " flags 0x"
                  << std::hex << in[i]->flags << std::dec << " data at 64n+"
                  << reinterpret_cast<std::uintptr_t>(in[i]->data) % 64;
            o << ") -> " << (e.error.empty() ? "ok, " + describe(shapeOf(out)) : e.error);
            *summary = o.str();
        }
        if (ending) {
            // After an error the output stored at creation holds whatever
            // its new storage held: only a success's bytes are compared.
            *ending = e.error;
            if (out) {
                const Snapshot s = snapshot(out);
                *ending += " class " + std::to_string(s.classId) + ": ";
                if (e.error.empty()) ending->append(s.bytes.begin(), s.bytes.end());
            }
        }
        failure = why.str();
        if (!failure.empty()) failure = std::string(row.name) + " nlhs " + std::to_string(c.nlhs) + " nrhs " +
                                        std::to_string(in.size()) + " error '" + e.error + "': " + failure;
    }
    if (kastandin::liveArrays() != arrays0 || kastandin::liveConverted() != converted0) {
        failure += "leaked: live arrays " + std::to_string(kastandin::liveArrays() - arrays0) + ", converted " +
                   std::to_string(kastandin::liveConverted() - converted0);
    }
    return failure;
}

std::string runOnEachTarget(const std::uint8_t* data, std::size_t size, std::string* summary) {
    std::string ending;
    std::string failure = runOne(data, size, summary, &ending);
    if (!failure.empty() || !bitfcns::useAvx2()) return failure;
    // Every table of the library and of the stand-in on the baseline, then
    // both switches as they were.
    std::string baselineEnding;
    const bool library = bitfcns::forceBaselineTarget(true);
    const bool standin = kastandin::forceBaselineTarget(true);
    failure = runOne(data, size, nullptr, &baselineEnding);
    bitfcns::forceBaselineTarget(library);
    kastandin::forceBaselineTarget(standin);
    if (!failure.empty()) return "baseline target: " + failure;
    if (baselineEnding != ending) return "the baseline target ended otherwise than the processor's";
    return {};
}

}  // namespace bitfcns_fuzz
