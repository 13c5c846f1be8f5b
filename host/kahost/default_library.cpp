#include "default_library.hpp"

#include <filesystem>
#include <system_error>

namespace kahost {

std::string defaultLibrary() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / BITFCNS_INSTALLED_LIBRARY).lexically_normal();
        if (fs::is_regular_file(installed, ec)) return installed.string();
    }
    return BITFCNS_DEFAULT_LIBRARY;
}

}  // namespace kahost
