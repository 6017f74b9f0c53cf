#pragma once
// The debug text of a protocol value, as log lines show it: a record as its
// name and then each field's name and value in declaration order
// ("Looks { skin: None, ..., race: Humano }"), a variant as the record of its
// alternative, texts quoted, optional values as None or Some(...), lists in
// brackets and sets and maps in braces.
//
// It reads the same descriptions the wire uses (`Wire<T>::name`, `names`,
// `fields`, and `WireEnum<E>::name`), so a record never needs a printer of
// its own.

#include <string>
#include <string_view>

#include "protocol/encoding.hpp"

namespace kestrova::protocol {

template <typename T, typename = void>
struct Debug;

template <typename T>
void debug_append(std::string& out, const T& value) {
    Debug<T>::append(out, value);
}

template <typename T>
std::string debug_text(const T& value) {
    std::string out;
    debug_append(out, value);
    return out;
}

template <typename T>
concept DescribedRecord = requires {
    Wire<T>::name;
    Wire<T>::names;
};

namespace detail {
template <typename T>
void debug_record(std::string& out, const T& v) {
    out += Wire<T>::name;
    if constexpr (Wire<T>::names.size() > 0) {
        out += " { ";
        std::size_t i = 0;
        std::apply(
            [&](const auto&... field) {
                ((out += (i ? ", " : ""), out += Wire<T>::names[i++], out += ": ", debug_append(out, field)),
                 ...);
            },
            Wire<T>::fields(v));
        out += " }";
    }
}
}  // namespace detail

template <typename T>
requires DescribedRecord<T>
struct Debug<T, void> {
    static void append(std::string& out, const T& v) { detail::debug_record(out, v); }
};

template <typename E>
requires WireEnumeration<E>
struct Debug<E, void> {
    static void append(std::string& out, E v) { out += WireEnum<E>::name(v); }
};

template <typename T>
requires std::is_integral_v<T>
struct Debug<T, void> {
    static void append(std::string& out, T v) {
        if constexpr (std::is_same_v<T, bool>) {
            out += v ? "true" : "false";
        } else if constexpr (std::is_signed_v<T>) {
            out += std::to_string(static_cast<long long>(v));
        } else {
            out += std::to_string(static_cast<unsigned long long>(v));
        }
    }
};

template <>
struct Debug<std::string> {
    static void append(std::string& out, const std::string& v) {
        out += '"';
        for (char c : v) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
};

template <typename T>
struct Debug<std::optional<T>> {
    static void append(std::string& out, const std::optional<T>& v) {
        if (!v) {
            out += "None";
            return;
        }
        out += "Some(";
        debug_append(out, *v);
        out += ')';
    }
};

namespace detail {
template <typename Range>
void debug_sequence(std::string& out, const Range& range, char open, char close) {
    out += open;
    bool first = true;
    for (const auto& e : range) {
        if (!first) out += ", ";
        first = false;
        debug_append(out, e);
    }
    out += close;
}
}  // namespace detail

template <typename T>
struct Debug<std::vector<T>> {
    static void append(std::string& out, const std::vector<T>& v) {
        detail::debug_sequence(out, v, '[', ']');
    }
};
template <typename T, std::size_t N>
struct Debug<std::array<T, N>> {
    static void append(std::string& out, const std::array<T, N>& v) {
        detail::debug_sequence(out, v, '[', ']');
    }
};
template <typename T>
struct Debug<std::set<T>> {
    static void append(std::string& out, const std::set<T>& v) { detail::debug_sequence(out, v, '{', '}'); }
};
template <typename K, typename V>
struct Debug<std::map<K, V>> {
    static void append(std::string& out, const std::map<K, V>& v) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out += ", ";
            first = false;
            debug_append(out, key);
            out += ": ";
            debug_append(out, value);
        }
        out += '}';
    }
};
template <typename... Ts>
struct Debug<std::variant<Ts...>> {
    static void append(std::string& out, const std::variant<Ts...>& v) {
        std::visit([&](const auto& alternative) { debug_append(out, alternative); }, v);
    }
};

}  // namespace kestrova::protocol
