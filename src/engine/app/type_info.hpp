#pragma once
// Every resource, component, message and event type gets a small dense id the
// first time it is used, and a readable name taken from the compiler, so that a
// missing resource can be reported by name. There is no other reflection.

#include <cstdint>

namespace kestrova::engine {

using TypeId = std::uint32_t;

namespace detail {
// Registers the type described by a compiler signature string and returns its id.
TypeId register_type(const char* signature);
}  // namespace detail

// The readable name of a registered type, such as "session::Match".
const char* type_name(TypeId id);

template <typename T>
TypeId type_id() {
    static const TypeId id = detail::register_type(__PRETTY_FUNCTION__);
    return id;
}

template <typename T>
const char* type_name() {
    return type_name(type_id<T>());
}

}  // namespace kestrova::engine
