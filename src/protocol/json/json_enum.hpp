#pragma once
// The JSON names of an enumeration: `JsonEnum<E>::type` (for errors) and
// `names`, in the enumeration's order; and the tags of a tagged variant.
// Light, so the records that name an enumeration's members can say how they
// are spelt beside the records.

#include <type_traits>

namespace kestrova::protocol::json {

template <class E>
struct JsonEnum;

template <class E>
concept JsonEnumeration = std::is_enum_v<E> && requires { JsonEnum<E>::names; };

// A variant tagged by one of its members: that member's `key` and the
// `tags`, in the variant's order.
template <class V>
struct JsonTags;

}  // namespace kestrova::protocol::json
