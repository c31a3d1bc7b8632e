#pragma once
// Error-or-value returns of the model side of the runtime. The runtime links no Qt and no project library, so it
// carries its own small error type, shaped like std::expected so that switching later is a rename.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

// notLoaded: a request came before any model was in memory; cancelled: every caller gave up before the end;
// offline: the repository's host was not found, refused the connection or cut it; timedOut: it went silent.
enum class ModelErrorCode {
    missingFile,
    io,
    badHeader,
    badConfig,
    unsupported,
    shapeMismatch,
    badInput,
    notLoaded,
    cancelled,
    offline,
    timedOut
};

struct ModelError {
    ModelErrorCode code = ModelErrorCode::io;
    std::string message;  // names the file, tensor or field concerned, in the libraries' own words: for the log
    // What failed below, for the text the user reads: the transfer library's code of a failed transfer (with the
    // server's HTTP status when it answered with an error), the errno of a refused file operation; 0 when none.
    int transferCode = 0;
    long httpStatus = 0;
    int systemError = 0;
    // Nothing left the machine: the address was refused before any connection was made.
    bool nothingSent = false;
};

template <class T> class [[nodiscard]] ModelResult {
public:
    ModelResult(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    ModelResult(ModelError error) : m_v(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return m_v.index() == 0; }
    const T& operator*() const&
    {
        assert(*this);
        return *std::get_if<0>(&m_v);
    }
    T& operator*() &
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
    T* operator->()
    {
        assert(*this);
        return std::get_if<0>(&m_v);
    }
    const ModelError& error() const
    {
        assert(!*this);
        return *std::get_if<1>(&m_v);
    }

private:
    std::variant<T, ModelError> m_v;
};

template <> class [[nodiscard]] ModelResult<void> {
public:
    ModelResult() = default;
    ModelResult(ModelError error) : m_error(std::move(error)) {}

    explicit operator bool() const { return !m_error; }
    const ModelError& error() const
    {
        assert(m_error);
        return *m_error;
    }

private:
    std::optional<ModelError> m_error;
};
