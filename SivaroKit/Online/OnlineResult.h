#pragma once

#include "Online/OnlineHTTPError.h"

#include <utility>
#include <variant>

namespace sivaro {

// A value or the HTTP layer's error: failures of the online layer are values, not exceptions.
template <typename T>
class OnlineResult {
public:
    // An empty value; exists so that results can be awaited and stored like other values.
    OnlineResult() = default;
    OnlineResult(T value) : m_state(std::move(value)) {}
    OnlineResult(OnlineHTTPError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const OnlineHTTPError& error() const { return std::get<OnlineHTTPError>(m_state); }

private:
    std::variant<T, OnlineHTTPError> m_state;
};

}  // namespace sivaro
