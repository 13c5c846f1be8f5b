// Replays kahost line inputs: every regular file in the directories (or the
// files) given. Exit status 1 when a check fails on any of them.
#include "kahost_line_check.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    int failed = 0;
    for (const auto& f : files) {
        std::ifstream s(f, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(s)), std::istreambuf_iterator<char>());
        const std::string failure = kahost_fuzz::checkLines(bytes.data(), bytes.size());
        if (!failure.empty()) {
            std::printf("FAIL %s: %s\n", f.filename().c_str(), failure.c_str());
            ++failed;
        }
    }
    std::printf("%zu inputs replayed, %d failed\n", files.size(), failed);
    return failed == 0 && !files.empty() ? 0 : 1;
}
