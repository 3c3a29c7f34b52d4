#pragma once

// What an operation on the table's files gives back: its value, or why there is none, in the
// player's words. The failure travels as a value up to whoever tells the player.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace scores {

// Why something could not be done, in the player's words.
struct Failure {
    std::string why;
};

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure.why)) { }

    explicit operator bool() const { return m_state.index() == 0; }
    T& operator*() { return std::get<0>(m_state); }
    const T& operator*() const { return std::get<0>(m_state); }
    T* operator->() { return &std::get<0>(m_state); }
    const T* operator->() const { return &std::get<0>(m_state); }
    // Why it failed; only when it did.
    const std::string& Why() const { return std::get<1>(m_state); }

private:
    std::variant<T, std::string> m_state;
};

// Done, or why not.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_why(std::move(failure.why)) { }

    explicit operator bool() const { return !m_why; }
    const std::string& Why() const
    {
        assert(m_why);
        return *m_why;
    }

private:
    std::optional<std::string> m_why;
};

} // namespace scores
