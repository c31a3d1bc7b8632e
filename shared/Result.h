#pragma once
// Error-or-value returns. Absent values are std::optional; a failure (I/O, parse, refusal) is a Result holding
// an Error, which travels up to the layer that decides what the user sees.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

enum class ErrorCode { notFound, permissionDenied, malformed, timedOut, unavailable, io, tooLarge, refused };

struct Error {
    ErrorCode code = ErrorCode::io;
    int sysErrno = 0;     // errno of a failed system call, 0 otherwise
    std::string context;  // "open /proc/412/stat": for the log only

    static Error fromErrno(int errnoValue, std::string context);
};

// E: the failure's type; layers with failures of their own (a store's SQLite codes) name theirs.
template <class T, class E = Error> class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_v(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return m_v.index() == 0; }
    const T& operator*() const&
    {
        assert(*this);
        return *std::get_if<0>(&m_v);
    }
    T&& operator*() &&
    {
        assert(*this);
        return std::move(*std::get_if<0>(&m_v));
    }
    const T* operator->() const
    {
        assert(*this);
        return std::get_if<0>(&m_v);
    }
    const E& error() const
    {
        assert(!*this);
        return *std::get_if<1>(&m_v);
    }

private:
    std::variant<T, E> m_v;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    explicit operator bool() const { return !m_error; }
    const Error& error() const
    {
        assert(m_error);
        return *m_error;
    }

private:
    std::optional<Error> m_error;
};
