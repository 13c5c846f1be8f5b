/*
 * Picks the library path by probing beside the running executable, which it finds through the
 * /proc/self/exe link.
 */
#include "default_library.hpp"

#include <filesystem>
#include <system_error>

namespace kahost {

std::string defaultLibrary() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / BITFCNS_INSTALLED_LIBRARY, dir / BITFCNS_LIBRARY_NAME}) {
            const fs::path library = candidate.lexically_normal();
            // Passing ec makes a failed probe count as absent instead of throwing.
            if (fs::is_regular_file(library, ec)) return library.string();
        }
    }
    return BITFCNS_LIBRARY_NAME;
}

}  // namespace kahost
