#pragma once
// Errors as values: a core function that can fail returns Result<T> (a value or an Error) or
// Status (success or an Error). Nothing below the windows shows a message itself.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace veltrano {

struct Error {
    int number = 0;    // the engine's or the system's number where one is named, else 0
    std::string text;  // the description shown to the user
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::move(value)) {}            // NOLINT(google-explicit-constructor)
    Result(Error error) : m_v(std::move(error)) {}        // NOLINT(google-explicit-constructor)

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { assert(ok()); return std::get<0>(m_v); }
    const T& value() const& { assert(ok()); return std::get<0>(m_v); }
    T&& value() && { assert(ok()); return std::get<0>(std::move(m_v)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { assert(!ok()); return std::get<1>(m_v); }

private:
    std::variant<T, Error> m_v;
};

class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_ok(false), m_error(std::move(error)) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    Status(const Result<T>& r) : m_ok(r.ok()) {  // NOLINT(google-explicit-constructor)
        if (!m_ok) m_error = r.error();
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error& error() const { return m_error; }

private:
    bool m_ok = true;
    Error m_error;
};

inline Status Ok() { return {}; }

}  // namespace veltrano

// Returns early from the enclosing function when a Status or Result holds an error.
#define VELTRANO_TRY(expr)                                     \
    do {                                                       \
        if (auto veltrano_try_r_ = (expr); !veltrano_try_r_) { \
            return veltrano_try_r_.error();                    \
        }                                                      \
    } while (false)
