// The library kahost loads when no --lib is given.
#pragma once

#include <string>

namespace kahost {

// The library installed beside an installed kahost (BITFCNS_INSTALLED_LIBRARY,
// relative to the executable's directory) when that file exists, else the one
// built beside kahost in its build tree (BITFCNS_LIBRARY_NAME in the same
// directory), else that name alone, for the dynamic loader's own search.
std::string defaultLibrary();

}  // namespace kahost
