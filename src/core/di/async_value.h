#pragma once
// The state of an asynchronous read: loading, data or error. Loading and error keep the data of the
// last success, so a screen can keep showing it while it reloads or after a failed reload.

#include <exception>
#include <optional>
#include <utility>

namespace di {

template <class T>
class AsyncValue {
public:
    enum class State { Loading, Data, Error };

    static AsyncValue loading(std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(State::Loading, std::move(previous), nullptr);
    }
    static AsyncValue data(T value) { return AsyncValue(State::Data, std::move(value), nullptr); }
    static AsyncValue error(std::exception_ptr error, std::optional<T> previous = std::nullopt)
    {
        return AsyncValue(State::Error, std::move(previous), std::move(error));
    }

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    bool hasError() const { return m_state == State::Error; }
    bool hasValue() const { return m_value.has_value(); }
    // The data of the last success, also while loading again or after a failed reload.
    const std::optional<T>& value() const { return m_value; }
    const std::exception_ptr& error() const { return m_error; }

    // Same state with the previous value kept: what a reload shows.
    AsyncValue toLoading() const { return loading(m_value); }

    bool operator==(const AsyncValue& other) const
    {
        if constexpr (requires(const T& a, const T& b) { a == b; })
            return m_state == other.m_state && m_value == other.m_value && m_error == other.m_error;
        else
            return false;
    }

private:
    AsyncValue(State state, std::optional<T> value, std::exception_ptr error)
        : m_state(state), m_value(std::move(value)), m_error(std::move(error)) {}

    State m_state = State::Loading;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

}  // namespace di
