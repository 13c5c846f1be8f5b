// Expands every identifier declaration of the library into its full text.
// The generated header includes each src/frame/ids_*.hpp, so an identifier
// added there is in the catalogue without a change here.
#include "catalogue.hpp"

#include "frame/msgid.hpp"

#undef BITFCNS_MSGID
#define BITFCNS_MSGID(component, leaf) "ORVANE:" #component ":" #leaf,

namespace bitfcns_catalogue {
namespace {
const char* const kDeclared[] = {
#include "bitfcns_all_ids.hpp"
};
}  // namespace

const std::set<std::string>& identifiers() {
    static const std::set<std::string> ids(std::begin(kDeclared), std::end(kDeclared));
    return ids;
}

std::string componentOf(const std::string& id) {
    const auto colon = id.rfind(':');
    return colon == std::string::npos ? std::string() : id.substr(0, colon);
}

const std::set<std::string>& hostArgumentErrors() {
    static const std::set<std::string> texts{
        "host:Too many output arguments.",
        "host:Too many input arguments.",
        "host:Not enough input arguments.",
    };
    return texts;
}

}  // namespace bitfcns_catalogue
