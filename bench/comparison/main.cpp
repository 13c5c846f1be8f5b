// bitfcns_compare: the measuring side of bench/compare. It reads one command
// per line on standard input and answers each with one JSON line:
//
//   case GATEWAY N RECIPE...   build the inputs (see inputs.hpp) at size N and
//                            call the gateway once: the error, or the output's
//                            class and extents, the bytes the call reads and
//                            writes, and the parallel launches it made. With
//                            --dump DIR, the inputs' and the output's elements
//                            are written to DIR/in<k>.bin and DIR/out.bin.
//   ours CALLS               time CALLS calls of the current case, each into a
//                            fresh output destroyed right after, as a host
//                            loop does
//   copy one|all BYTES CALLS time CALLS copies of BYTES bytes, on one thread
//                            or over all worker threads (a copy below 256 KiB
//                            stays on one thread)
//   quit
//
// Every time is in nanoseconds for the whole batch.
#include "copy_reference.hpp"
#include "inputs.hpp"

#include "gateways.hpp"
#include "ka/foundation.hpp"
#include "ka/standin.hpp"

#include <tbb/global_control.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using compare::Record;

struct GatewayName {
    const char* name;
    kaGatewayFcn* fn;
};
constexpr GatewayName kGateways[] = {
    {"bitand", intlogicBitAndFcn}, {"bitor", intlogicBitOrFcn},   {"bitxor", intlogicBitXorFcn},
    {"bitcmp", intlogicBitCmpFcn}, {"bitget", intlogicBitGetFcn}, {"bitset", intlogicBitSetFcn},
    {"bitshift", intlogicBitShiftFcn},
};

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
        q += c;
    }
    return q + "\"";
}

std::string describe(const kaArray_tag* a) {
    std::ostringstream o;
    o << "{\"class\":" << quoted(kastandin::className(kastandin::classOf(a))) << ",\"dims\":[";
    const auto dims = kastandin::dimsOf(a);
    for (std::size_t d = 0; d < dims.size(); ++d) o << (d ? "," : "") << dims[d];
    o << "]}";
    return o.str();
}

std::uint64_t dataBytes(const kaArray_tag* a) {
    const kaClassID cls = kastandin::classOf(a);
    return cls == kaCHAR_CLASS ? 0 : kastandin::numel(a) * kastandin::elementSize(cls);
}

void dump(const std::string& path, const kaArray_tag* a) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    const std::size_t bytes = dataBytes(a);
    if (!f || (bytes && std::fwrite(a->data, 1, bytes, f.get()) != bytes))
        throw std::runtime_error("cannot write " + path);
}

std::uint64_t since(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
}

// One gateway call as the host makes it; the error text, or nothing.
std::optional<std::string> callOnce(kaGatewayFcn* gw, std::vector<const kaArray_tag*>& in, kaOutputHandle& out) {
    try {
        gw(1, &out, static_cast<int>(in.size()), in.data());
    } catch (const foundation::core::except::IMsgIDException& e) {
        return e.GetID();
    } catch (const std::exception& e) {
        return std::string("host error: ") + e.what();
    }
    return std::nullopt;
}

class Session {
public:
    explicit Session(std::string dumpDir) : dumpDir_(std::move(dumpDir)) {}

    std::string command(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "case") return loadCase(words);
        if (verb == "ours") return timeOurs(words);
        if (verb == "copy") return timeCopy(words);
        throw compare::InputError("unknown command '" + verb + "'");
    }

private:
    std::string loadCase(std::istringstream& words) {
        std::string name;
        std::uint64_t n = 0;
        if (!(words >> name >> n)) throw compare::InputError("case GATEWAY N RECIPE...");
        gateway_ = nullptr;  // until the case is whole
        kaGatewayFcn* gateway = nullptr;
        for (const GatewayName& g : kGateways)
            if (name == g.name) gateway = g.fn;
        if (!gateway) throw compare::InputError("unknown gateway '" + name + "'");
        inputs_.clear();
        args_.clear();
        for (std::string recipe; words >> recipe;) {
            inputs_.push_back(compare::buildInput(recipe, n, static_cast<unsigned>(inputs_.size())));
            args_.push_back(inputs_.back().get());
            // Before the call: an output may take an input's storage.
            if (!dumpDir_.empty())
                dump(dumpDir_ + "/in" + std::to_string(inputs_.size() - 1) + ".bin", inputs_.back().get());
        }

        kaOutputHandle out;
        const long launchesBefore = kastandin::parallelLaunches();
        const std::optional<std::string> error = callOnce(gateway, args_, out);
        const long launches = kastandin::parallelLaunches() - launchesBefore;
        if (error) return "{\"ok\":false,\"error\":" + quoted(*error) + "}";
        if (!out) return "{\"ok\":false,\"error\":\"no output\"}";
        gateway_ = gateway;

        std::uint64_t traffic = dataBytes(out.get());
        std::ostringstream reply;
        reply << "{\"ok\":true,\"launches\":" << launches << ",\"out\":" << describe(out.get()) << ",\"in\":[";
        for (std::size_t k = 0; k < inputs_.size(); ++k) {
            traffic += dataBytes(inputs_[k].get());
            reply << (k ? "," : "") << describe(inputs_[k].get());
        }
        if (!dumpDir_.empty()) dump(dumpDir_ + "/out.bin", out.get());
        reply << "],\"traffic\":" << traffic << "}";
        return reply.str();
    }

    std::string timeOurs(std::istringstream& words) {
        std::uint64_t calls = 0;
        if (!(words >> calls)) throw compare::InputError("ours CALLS");
        if (!gateway_) throw compare::InputError("no case loaded");
        const auto start = std::chrono::steady_clock::now();
        for (std::uint64_t c = 0; c < calls; ++c) {
            kaOutputHandle out;
            // Only an input that the calls change in place can make a later
            // call fail.
            if (const auto error = callOnce(gateway_, args_, out)) {
                gateway_ = nullptr;
                return "{\"ok\":false,\"error\":" + quoted("in the timed calls: " + *error) + "}";
            }
        }
        return "{\"ns\":" + std::to_string(since(start)) + "}";
    }

    std::string timeCopy(std::istringstream& words) {
        std::string threads;
        std::uint64_t bytes = 0, calls = 0;
        if (!(words >> threads >> bytes >> calls) || (threads != "one" && threads != "all"))
            throw compare::InputError("copy one|all BYTES CALLS");
        return "{\"ns\":" + std::to_string(copies_.time(bytes, calls, threads == "all")) + "}";
    }

    std::string dumpDir_;
    kaGatewayFcn* gateway_ = nullptr;
    std::vector<Record> inputs_;
    std::vector<const kaArray_tag*> args_;
    compare::CopyReference copies_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dumpDir;
    std::optional<tbb::global_control> threadCap;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dump" && i + 1 < argc) {
            dumpDir = argv[++i];
        } else if (arg == "--threads" && i + 1 < argc) {
            threadCap.emplace(tbb::global_control::max_allowed_parallelism, std::stoul(argv[++i]));
        } else {
            std::cerr << "usage: bitfcns_compare [--dump DIR] [--threads N]  (commands on standard input)\n";
            return 2;
        }
    }
    Session session(dumpDir);
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "quit") break;
        if (line.empty()) continue;
        std::string reply;
        try {
            reply = session.command(line);
        } catch (const std::exception& e) {
            reply = "{\"ok\":false,\"error\":" + quoted(std::string("bad command: ") + e.what()) + "}";
        }
        std::cout << reply << std::endl;
    }
    return 0;
}
