/*
 * Writes values as text by appending to the caller's string, so nested records build up in one
 * buffer. Record handles the punctuation between named fields and picks each field's form by
 * overload. The account and profile forms at the end keep private values out: addresses are
 * masked, and the login ticket and profile data show only whether they are present.
 */
#include "client/diagnostic_text.hpp"

#include <fmt/format.h>

#include <variant>

#include "client/records/login.hpp"
#include "client/records/online_ui.hpp"
#include "client/records/profile_ui.hpp"
#include "core/maps/builtin.hpp"

namespace kestrova::client::diagnostic_text {

void append_text(std::string& out, bool value) { out += value ? "true" : "false"; }

void append_text(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the <
        // 0x20 test below; as unsigned they are 0x80 or more and go through unescaped.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7f) out += fmt::format("\\u{{{:x}}}", c);
                else out += ch;  // bytes of UTF-8 sequences pass through
        }
    }
    out += '"';
}

// A value outside the enumerators appends nothing.
void append_text(std::string& out, settings::Lang lang) {
    switch (lang) {
        case settings::Lang::Pt: out += "Pt"; return;
        case settings::Lang::En: out += "En"; return;
        case settings::Lang::Es: out += "Es"; return;
    }
}

void append_text(std::string& out, input::InputKind kind) {
    switch (kind) {
        case input::InputKind::Keyboard: out += "Keyboard"; return;
        case input::InputKind::Gamepad: out += "Gamepad"; return;
        case input::InputKind::Touch: out += "Touch"; return;
    }
}

void append_text(std::string& out, core::Mode mode) { out += core::mode_name(mode); }
void append_text(std::string& out, core::ItemAmount amount) { out += core::item_amount_name(amount); }
void append_text(std::string& out, core::ItemSet items) { append_tuple(out, "ItemSet", items.bits); }
void append_text(std::string& out, const core::Rules& rules) { out += core::rules_text(rules); }

void append_text(std::string& out, core::Trick trick) {
    // The maps name tricks in lower case; the variant is capitalised.
    const std::string_view name = core::trick_name(trick);
    // Guards name[0] below; a trick without a name adds no text.
    if (name.empty()) return;
    out += static_cast<char>(name[0] >= 'a' && name[0] <= 'z' ? name[0] - 'a' + 'A' : name[0]);
    out += name.substr(1);
}

void append_text(std::string& out, const core::MapId& id) {
    out += "MapId(";
    // Two digits for each byte, so a byte of 5 is written 05 and ids of equal length give texts of
    // equal length.
    for (const std::uint8_t b : id.bytes) out += fmt::format("{:02x}", b);
    out += ')';
}

// The forms nest: a fixed trick gives Fixed(...) around the trick's name, and a custom map gives
// Custom(MapId(...)).
void append_text(std::string& out, const core::MapChoice& choice) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, core::map_choice::Fixed>) append_tuple(out, "Fixed", c.trick);
            else if constexpr (std::is_same_v<C, core::map_choice::Random>) out += "Random";
            else append_tuple(out, "Custom", c.id);
        },
        choice);
}

// Keeps a reference to the string, which must outlive the record. The name is written at once,
// before any field.
Record::Record(std::string& out, std::string_view type_name, Layout layout) : out_(out), layout_(layout) {
    out_ += type_name;
}

// any_ tells the opening brace from a separator. On one line, fields a and b with values 1 and 2
// add " { a: 1", then ", b: 2", and end() adds " }".
void Record::begin_field(std::string_view name) {
    if (layout_ == Layout::MultiLine) out_ += any_ ? ",\n    " : " {\n    ";
    else out_ += any_ ? ", " : " { ";
    any_ = true;
    out_ += name;
    out_ += ": ";
}

void Record::end() {
    if (!any_) return;  // a record without fields is its name alone
    // The multi-line form also puts a comma after its last field.
    out_ += layout_ == Layout::MultiLine ? ",\n}" : " }";
}

}  // namespace kestrova::client::diagnostic_text

namespace kestrova::client::comp {

namespace {

using diagnostic_text::Record;

// "a…@example.com": enough to tell two addresses apart in a log, not
// enough to write to one.
std::string masked_address(std::string_view email) {
    // An empty address stays empty, so a blank field can be told from a filled one.
    if (email.empty()) return {};
    const auto at = email.rfind('@');
    std::string out(email.substr(0, 1));
    out += "\u2026";
    // The domain is kept from the last '@' on. Text without one, or with its only one in first
    // place, is cut to its first character and the ellipsis: "bob" gives "b…".
    if (at != std::string_view::npos && at > 0) out += email.substr(at);
    return out;
}

// Stands in for a value that must not be written: inside an optional it reads Some(..), against
// None when there is nothing.
struct Hidden {};
void append_text(std::string& out, Hidden) { out += ".."; }

}  // namespace

void append_text(std::string& out, const Login& login) {
    Record r(out, "Login");
    r.field("step", login.step).field("email", masked_address(login.email)).field("nick", login.nick);
    r.field("birth", login.birth);
    // Only the ticket's presence reaches the text, so replacing one ticket with another leaves
    // this field unchanged.
    if (login.ticket) r.field("ticket", std::optional<Hidden>(Hidden{}));
    else r.field("ticket", std::optional<Hidden>());
    r.end();
}

void account_flow::append_text(std::string& out, const AccountFlow& flow) {
    // Idle and DeleteCode are written as bare names; EmailCode alone shows a field.
    if (std::holds_alternative<Idle>(flow)) out += "Idle";
    else if (const auto* change = std::get_if<EmailCode>(&flow))
        Record(out, "EmailCode").field("email", masked_address(change->email)).end();
    else out += "DeleteCode";
}

void append_text(std::string& out, const AccountUi& ui) {
    Record(out, "AccountUi").field("flow", ui.flow).field("new_email", masked_address(ui.new_email)).end();
}

// The profile itself is the service's record: its answer changes `req`, so
// the form names only whether it is there.
void append_text(std::string& out, const ProfileUi& ui) {
    Record r(out, "ProfileUi");
    r.field("nick", ui.nick);
    if (ui.data) r.field("data", std::optional<Hidden>(Hidden{}));
    else r.field("data", std::optional<Hidden>());
    r.field("loading", ui.loading).field("req", ui.req).end();
}

}  // namespace kestrova::client::comp

namespace kestrova::client::online_menu {

void append_text(std::string& out, const RankedChoice& choice) {
    // Copied into a vector because that is the container with a text form. Read through a const
    // reference, vector<bool> yields plain bools, so the list reads [true, false].
    const std::vector<bool> modes(choice.modes.begin(), choice.modes.end());
    diagnostic_text::Record(out, "RankedChoice").field("any", choice.any).field("modes", modes).end();
}

}  // namespace kestrova::client::online_menu
