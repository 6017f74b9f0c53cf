/*
 * Carries either a value or an error out of a call, and checks on access that the side asked for
 * is the one held. Both constructors are implicit, so a function can return a plain value or an
 * Err, and callers test the result before reading it. The void form keeps a flag and an error
 * instead of a variant.
 */
#pragma once
// A fallible operation's outcome, shaped like std::expected (which neither
// compiler's standard library offers here): a value, or an error.

#include <type_traits>
#include <utility>
#include <variant>

#include "base/check.hpp"

namespace kestrova {

template <typename E>
struct Err {
    E error;
};
template <typename E>
Err(E) -> Err<E>;

// The side is told by the variant's index and not by type, so T and E may be the same type;
// wrapping the error in Err is what keeps the constructors apart.
template <typename T, typename E>
class [[nodiscard]] Result {
public:
    Result() requires std::is_default_constructible_v<T> : slot_(std::in_place_index<0>) {}
    Result(const T& value) : slot_(std::in_place_index<0>, value) {}
    Result(T&& value) : slot_(std::in_place_index<0>, std::move(value)) {}
    // Takes an Err of any type that converts to E, so a string literal can fill a std::string
    // error.
    template <typename U>
        requires std::is_convertible_v<U, E>
    Result(Err<U> err) : slot_(std::in_place_index<1>, std::move(err.error)) {}

    bool has_value() const noexcept { return slot_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    T& value() & {
        KESTROVA_CHECK(has_value(), "value() of a Result holding an error");
        return std::get<0>(slot_);
    }
    const T& value() const& {
        KESTROVA_CHECK(has_value(), "value() of a Result holding an error");
        return std::get<0>(slot_);
    }
    T&& value() && {
        KESTROVA_CHECK(has_value(), "value() of a Result holding an error");
        return std::get<0>(std::move(slot_));
    }
    E& error() & {
        KESTROVA_CHECK(!has_value(), "error() of a Result holding a value");
        return std::get<1>(slot_);
    }
    const E& error() const& {
        KESTROVA_CHECK(!has_value(), "error() of a Result holding a value");
        return std::get<1>(slot_);
    }
    E&& error() && {
        KESTROVA_CHECK(!has_value(), "error() of a Result holding a value");
        return std::get<1>(std::move(slot_));
    }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Copies the held value. The fallback argument is evaluated by the caller even when it is not
    // needed.
    template <typename U>
    T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(slot_) : static_cast<T>(std::forward<U>(fallback));
    }

    friend bool operator==(const Result&, const Result&) = default;

private:
    std::variant<T, E> slot_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    template <typename U>
        requires std::is_convertible_v<U, E>
    Result(Err<U> err) : error_(std::move(err.error)), failed_(true) {}

    bool has_value() const noexcept { return !failed_; }
    explicit operator bool() const noexcept { return has_value(); }
    void value() const { KESTROVA_CHECK(has_value(), "value() of a Result holding an error"); }
    const E& error() const& {
        KESTROVA_CHECK(failed_, "error() of a Result holding a value");
        return error_;
    }
    E&& error() && {
        KESTROVA_CHECK(failed_, "error() of a Result holding a value");
        return std::move(error_);
    }

    friend bool operator==(const Result&, const Result&) = default;

private:
    // Exists on success too, so E must be default-constructible here. Two successes compare equal
    // because both hold E{}.
    E error_{};
    bool failed_ = false;
};

}  // namespace kestrova
