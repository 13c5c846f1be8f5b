// The foundation library's out-of-line members, the argument-count errors
// and the raising of identifier errors.
#include "records.hpp"

#include "ka/foundation.hpp"

namespace kastandin {
HostError::~HostError() = default;
}

namespace foundation::core::except {

const char* IException::what() const noexcept {
    if (const auto* m = dynamic_cast<const IMsgIDException*>(this)) return m->idText();
    return "Unknown error.";
}

std::string IException::convert_str(const std::u16string& s) const { return kastandin::utf16ToUtf8(s); }

std::string IException::convert_str(const std::string& s) const { return s; }

std::u16string IException::ToUstringImpl() const {
    return kastandin::utf8ToUtf16(what()).value_or(u"Unknown error.");
}

std::string IMsgIDException::get_error_id(const resource_core::BaseMsgID& id) const {
    return id.component() + ":" + id.leaf();
}

std::u16string IMsgIDException::GetUnicodeMessageTxt() const {
    return kastandin::utf8ToUtf16(idText()).value_or(std::u16string());
}

std::u16string Exception<IInternalException, std::bad_alloc, void>::ToUstringImpl() const {
    return kastandin::utf8ToUtf16(what()).value_or(std::u16string());
}

const char* detail::bad_alloc_impl::internal::what() const noexcept { return "Out of memory."; }

boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc() {
    return boost::exception_detail::clone_impl<detail::bad_alloc_impl>(detail::bad_alloc_impl());
}

}  // namespace foundation::core::except

namespace matrix::detail {

void error_maxlhs() { throw kastandin::HostError("Too many output arguments."); }
void error_maxrhs() { throw kastandin::HostError("Too many input arguments."); }
void error_minrhs() { throw kastandin::HostError("Not enough input arguments."); }

void do_legacy_ka_error(const foundation::core::except::IUserException& e) {
    if (kastandin::legacyErrorReturns()) return;
    e.rethrow();
}

}  // namespace matrix::detail
