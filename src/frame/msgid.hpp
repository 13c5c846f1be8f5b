// Message identifiers: one class per identifier, ORVANE::<component>::<leaf>,
// declared from a table of (component, leaf) pairs, and the routines that
// raise them.
#pragma once

#include "ka/foundation.hpp"

#include <exception>

// Declares ORVANE::component::leaf with component text "ORVANE:component"
// and leaf text "leaf".
#define BITFCNS_MSGID(component, leaf)                                                     \
    namespace ORVANE::component {                                                          \
    struct leaf : resource_core::BaseMsgID {                                               \
        leaf() : resource_core::BaseMsgID("ORVANE:" #component, #leaf, 0) {}               \
    };                                                                                     \
    }

namespace bitfcns {

template <class ID>
using MsgIDException = foundation::core::except::Exception<ID, std::exception, void>;

// Raises an identifier through the host; never returns. Should the host's
// raising routine return, the exception is thrown from here.
template <class ID>
[[noreturn]] void kaErrMsgId(const ID& id) {
    MsgIDException<ID> e(id);
    matrix::detail::do_legacy_ka_error(e);
    throw MsgIDException<ID>(e);
}

// Builds identifier ID and raises it through the host.
template <class ID>
[[noreturn]] void raise() {
    kaErrMsgId(ID{});
}

// Throws identifier ID directly, without the host's raising routine.
template <class ID>
[[noreturn]] void throwDirect() {
    throw MsgIDException<ID>(ID{});
}

}  // namespace bitfcns
