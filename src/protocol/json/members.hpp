#pragma once
// Two member kinds a described body may hold beside plain values, optionals
// (written as null when empty) and lists: a whole number the receiver takes
// only inside a range, and an optional member left out of the body when it
// holds nothing. The body walkers (body_json.hpp) read and write them.

#include <optional>
#include <utility>

namespace kestrova::protocol::json {

template <class T, T Lo, T Hi>
struct Within {
    static constexpr T least = Lo;
    static constexpr T most = Hi;
    T value{};
    Within() = default;
    // Implicit both ways, so a body is filled from the sender's fields and
    // read into the receiver's as a number.
    Within(T v) : value(v) {}
    operator T() const { return value; }
    friend bool operator==(const Within&, const Within&) = default;
};

template <class T>
struct LeftOut {
    std::optional<T> value;
    LeftOut() = default;
    LeftOut(std::optional<T> v) : value(std::move(v)) {}
    LeftOut(std::nullopt_t) {}
    LeftOut(T v) : value(std::move(v)) {}
    friend bool operator==(const LeftOut&, const LeftOut&) = default;
};

}  // namespace kestrova::protocol::json
