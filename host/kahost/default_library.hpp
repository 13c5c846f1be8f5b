// The library kahost loads when no --lib is given.
#pragma once

#include <string>

namespace kahost {

// The installed library beside an installed kahost (BITFCNS_INSTALLED_LIBRARY,
// relative to the executable's directory) when that file exists, else the
// library of the build tree kahost was built in (BITFCNS_DEFAULT_LIBRARY).
std::string defaultLibrary();

}  // namespace kahost
