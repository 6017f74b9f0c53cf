#pragma once
// The standard text form of records and enumerations: the type name and its
// fields in declaration order, or the variant name. Pages build one such text
// from everything they show and rebuild only when it differs from the text of
// their last build; the audio log names music tracks by it. It never reaches
// a file, a peer or the screen, and a secret never goes into it.
//
//   std::string s;
//   diagnostic_text::Record(s, "KeptInvite").field("serial", invite.serial).field("from", invite.from).end();
//   // KeptInvite { serial: 7, from: "Ana", ... }
//
// A module gives its own types a form by declaring `append_text(std::string&,
// const T&)` beside them (found by argument-dependent lookup).

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/input/input.hpp"
#include "client/settings/enums.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"

namespace kestrova::client::diagnostic_text {

enum class Layout : std::uint8_t {
    Line,       // Name { a: 1, b: 2 }
    MultiLine,  // one field per line, indented
};

// Numbers in decimal, booleans as true/false, texts in double quotes with
// escapes.
void append_text(std::string& out, bool value);
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void append_text(std::string& out, T value) {
    out += std::to_string(value);
}
void append_text(std::string& out, std::string_view text);
inline void append_text(std::string& out, const std::string& text) { append_text(out, std::string_view(text)); }
inline void append_text(std::string& out, const char* text) { append_text(out, std::string_view(text)); }

template <typename T>
void append_text(std::string& out, const std::optional<T>& value);
template <typename T>
void append_text(std::string& out, const std::vector<T>& items);

// The program's shared records.
void append_text(std::string& out, settings::Lang lang);
void append_text(std::string& out, input::InputKind kind);
void append_text(std::string& out, core::Mode mode);
void append_text(std::string& out, core::ItemAmount amount);
void append_text(std::string& out, core::ItemSet items);
void append_text(std::string& out, const core::Rules& rules);
void append_text(std::string& out, core::Trick trick);
void append_text(std::string& out, const core::MapId& id);
void append_text(std::string& out, const core::MapChoice& choice);

// Any value that has a form.
template <typename T>
std::string text_of(const T& value) {
    std::string out;
    append_text(out, value);
    return out;
}

// A record with named fields, or a variant with named fields (the variant's
// name as the type name). The fields follow in declaration order.
class Record {
public:
    Record(std::string& out, std::string_view type_name, Layout layout = Layout::Line);
    template <typename T>
    Record& field(std::string_view name, const T& value) {
        begin_field(name);
        append_text(out_, value);
        return *this;
    }
    void end();

private:
    void begin_field(std::string_view name);
    std::string& out_;
    Layout layout_;
    bool any_ = false;
};

// A record with one unnamed field, or a variant with one value: Name(value).
template <typename T>
void append_tuple(std::string& out, std::string_view name, const T& value) {
    out += name;
    out += '(';
    append_text(out, value);
    out += ')';
}

template <typename T>
void append_text(std::string& out, const std::optional<T>& value) {
    if (value) append_tuple(out, "Some", *value);
    else out += "None";
}

template <typename T>
void append_text(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        append_text(out, items[i]);
    }
    out += ']';
}

}  // namespace kestrova::client::diagnostic_text
