// Replays fuzz inputs: every regular file in the directories (or the files)
// given, in name order, each under every target the processor runs. Exit
// status 1 when a check fails on any of them.
// With -v first, prints how each call ended.
#include "run_one.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    const bool verbose = argc > 1 && std::string(argv[1]) == "-v";
    for (int i = verbose ? 2 : 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const auto& f : files) {
        std::ifstream s(f, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(s)), std::istreambuf_iterator<char>());
        std::string summary;
        const std::string failure = bitfcns_fuzz::runOnEachTarget(bytes.data(), bytes.size(), &summary);
        if (verbose) std::printf("%-44s %s\n", f.filename().c_str(), summary.c_str());
        if (!failure.empty()) {
            std::printf("FAIL %s: %s\n", f.filename().c_str(), failure.c_str());
            ++failed;
        }
    }
    std::printf("%zu inputs replayed, %d failed\n", files.size(), failed);
    return failed == 0 && !files.empty() ? 0 : 1;
}
