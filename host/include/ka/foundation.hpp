// Host foundation library: message identifiers and the exception types that
// carry them, the out-of-memory exception, and the character-class error of
// the host's text routines.
#pragma once

#include <boost/exception/exception.hpp>
#include <boost/variant.hpp>

#include <concepts>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace resource_core {

// One message argument: an integer, a narrow text or a UTF-16 text.
using MsgArg = boost::variant<long, std::string, std::u16string>;

// A message identifier: its arguments, its component ("ORVANE:bitget") and
// its leaf ("sparseArgs").
class BaseMsgID {
public:
    BaseMsgID(const std::string& component, const std::string& leaf, std::uint32_t nargs)
        : args_(nargs, MsgArg(0L)), component_(component), leaf_(leaf) {}

    const std::vector<MsgArg>& args() const noexcept { return args_; }
    const std::string& component() const noexcept { return component_; }
    const std::string& leaf() const noexcept { return leaf_; }

    friend bool operator==(const BaseMsgID& x, const BaseMsgID& y) {
        return x.args_ == y.args_ && x.component_ == y.component_ && x.leaf_ == y.leaf_;
    }

private:
    std::vector<MsgArg> args_;
    std::string component_;
    std::string leaf_;
};

}  // namespace resource_core

namespace foundation::core::except {

class IException : public boost::exception_detail::clone_base, public boost::exception {
public:
    ~IException() noexcept override = default;
    // The message text of the exception (the host's).
    virtual const char* what() const noexcept;
    virtual std::string convert_str(const std::u16string& s) const;
    virtual std::string convert_str(const std::string& s) const;
    virtual std::u16string ToUstringImpl() const;

protected:
    IException() = default;
    IException(const IException&) = default;
    IException& operator=(const IException&) = default;
};

class IUserException : public IException {
public:
    ~IUserException() noexcept override = default;

protected:
    IUserException() = default;
    IUserException(const IUserException&) = default;
};

class IMsgIDException : public IUserException {
public:
    ~IMsgIDException() noexcept override = default;

    // The full text of an identifier: component, a colon and leaf.
    std::string get_error_id(const resource_core::BaseMsgID& id) const;

    virtual std::string GetID() const = 0;
    virtual std::u16string GetUnicodeMessageTxt() const;
    virtual const resource_core::BaseMsgID& GetBaseMsgIDObj() const = 0;

protected:
    IMsgIDException() = default;
    IMsgIDException(const IMsgIDException&) = default;
    // The full identifier text held by the exception object.
    virtual const char* idText() const noexcept = 0;
    friend class IException;
};

class IInternalException : public IException {
public:
    ~IInternalException() noexcept override = default;

protected:
    IInternalException() = default;
    IInternalException(const IInternalException&) = default;
};

template <class X, class StdBase, class Extra>
class Exception;

// The exception that carries one message identifier of class ID.
template <class ID>
    requires std::derived_from<ID, resource_core::BaseMsgID>
class Exception<ID, std::exception, void> : public IMsgIDException, public std::exception {
public:
    // A new instance has no error information and throw line -1 (the Boost
    // part's defaults).
    explicit Exception(const ID& id) : id_(id) { full_ = get_error_id(id_); }
    Exception(const Exception& other)
        : IMsgIDException(other), std::exception(other), id_(other.id_), full_(other.full_) {}
    ~Exception() noexcept override = default;

    const boost::exception_detail::clone_base* clone() const override { return new Exception(*this); }
    void rethrow() const override { throw Exception(*this); }
    const char* what() const noexcept override { return IException::what(); }
    std::string GetID() const override { return full_; }
    const resource_core::BaseMsgID& GetBaseMsgIDObj() const override { return id_; }

protected:
    const char* idText() const noexcept override { return full_.c_str(); }

private:
    resource_core::BaseMsgID id_;
    std::string full_;
};

// Base of internal errors raised with a standard exception beside them.
template <>
class Exception<IInternalException, std::bad_alloc, void> : public IInternalException,
                                                             public std::bad_alloc {
public:
    Exception() = default;
    Exception(const Exception&) = default;
    ~Exception() noexcept override = default;
    const char* what() const noexcept override { return IException::what(); }
    std::u16string ToUstringImpl() const override;
};

namespace detail {

class bad_alloc_impl : public std::bad_alloc {
public:
    class internal final : public Exception<IInternalException, std::bad_alloc, void> {
    public:
        const boost::exception_detail::clone_base* clone() const override { return new internal(*this); }
        void rethrow() const override { throw internal(*this); }
        const char* what() const noexcept override;
    };

    bad_alloc_impl() = default;
    bad_alloc_impl(const bad_alloc_impl&) = default;
    ~bad_alloc_impl() noexcept override = default;
    const char* what() const noexcept override { return internal_.what(); }

private:
    internal internal_;
};

}  // namespace detail

// The host's out-of-memory exception object, to be thrown by the caller.
boost::exception_detail::clone_impl<detail::bad_alloc_impl> bad_alloc();

}  // namespace foundation::core::except

namespace foundation::ustring {

class CtypeExceptionBase : public std::exception {
public:
    CtypeExceptionBase(std::string message, std::int32_t code, std::int32_t extra)
        : message_(std::move(message)), code_(code), extra_(extra) {}
    ~CtypeExceptionBase() noexcept override = default;
    const char* what() const noexcept override { return message_.c_str(); }
    std::int32_t code() const noexcept { return code_; }
    std::int32_t extra() const noexcept { return extra_; }

private:
    std::string message_;
    std::int32_t code_;
    std::int32_t extra_;
};

class CtypeInvalidCharacter : public CtypeExceptionBase {
public:
    using CtypeExceptionBase::CtypeExceptionBase;
};

}  // namespace foundation::ustring

namespace matrix::detail {
// Raises an identifier exception as the error of the current host call.
// Normally does not return (the stand-in can be told to return, for tests).
void do_legacy_ka_error(const foundation::core::except::IUserException& e);
}  // namespace matrix::detail

#pragma GCC visibility pop
