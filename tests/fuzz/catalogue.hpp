// The library's error catalogue as full identifier texts, read from the
// identifier declarations themselves, and the host's own error texts.
#pragma once

#include <set>
#include <string>

namespace bitfcns_catalogue {

// Every identifier the library declares, as "ORVANE:<component>:<leaf>".
const std::set<std::string>& identifiers();

// The component part ("ORVANE:bitget") of a full identifier text.
std::string componentOf(const std::string& id);

// The host's argument-count errors as the test support reports them.
const std::set<std::string>& hostArgumentErrors();

// The character error and the out-of-memory error as the test support
// reports them.
inline const std::string kCharacterError = "ctype:Invalid character error.";
inline const std::string kOutOfMemory = "bad_alloc";

}  // namespace bitfcns_catalogue
