#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace sivaro {

// The result of an online load as the views show it. Views start every load in `loading`;
// the failure text is already localised by whoever produced it.
template <typename T>
class LoadState {
public:
    LoadState() = default;

    static LoadState ok(T value) { return LoadState(Ok{std::move(value)}); }
    static LoadState failed(QString message) { return LoadState(Failed{std::move(message)}); }
    static LoadState loading() { return LoadState(); }

    bool isOk() const { return std::holds_alternative<Ok>(m_state); }
    bool isFailed() const { return std::holds_alternative<Failed>(m_state); }
    bool isLoading() const { return std::holds_alternative<Loading>(m_state); }

    // Only meaningful in the matching case.
    const T& value() const { return std::get<Ok>(m_state).value; }
    const QString& message() const { return std::get<Failed>(m_state).message; }

private:
    struct Ok {
        T value;
    };
    struct Failed {
        QString message;
    };
    struct Loading {};

    template <typename State>
    explicit LoadState(State state) : m_state(std::move(state))
    {
    }

    std::variant<Loading, Ok, Failed> m_state;
};

}  // namespace sivaro
