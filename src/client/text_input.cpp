/*
 * Runs the one text field the menu can have open, from its first key to the use of its finished
 * value. The open edit lives in MenuState: the typing system changes a copy of it, writes the copy
 * back, and queues a commit or a cancel that reads the edit again. Typed characters are filtered
 * one by one, but whether the whole text is acceptable is decided at commit. An accepted value
 * closes the field, is stored where it belongs, and then starts its follow-up, mostly through
 * hooks that may be absent. A code that closes itself leaves a short-lived resource behind, which
 * the Enter guard reads.
 */
#include "client/text_input.hpp"

#include <cmath>
#include <utility>
#include <variant>

#include "base/utf8.hpp"
#include "client/audio/audio.hpp"
#include "client/net/net.hpp"
#include "client/records/menu_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/anim.hpp"
#include "engine/app/app.hpp"
#include "engine/text/text.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "protocol/client_msg.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::text_input {

namespace {

using F = TextField;

constexpr std::uint8_t kConfirmSound = 18;
constexpr std::uint8_t kRefuseSound = 19;

struct FieldRule {
    std::size_t max_chars;
    bool space_rule;  // no leading space, no two in a row
};

// By field code.
constexpr FieldRule kRules[kTextFieldCount] = {
    {16, true}, {4, false},  {120, false}, {254, false}, {6, false}, {16, true}, {16, true},
    {32, true}, {140, true}, {33, true},   {4, false},   {20, true}, {20, true},
};

// The field's enum value is the index, so the table's rows must stay in the order of TextField.
const FieldRule& rule(F field) { return kRules[static_cast<std::size_t>(field)]; }

// Starts at 33, which leaves out the space: server addresses and e-mail addresses are typed
// without any.
bool printable_ascii(char32_t c) { return c >= 33 && c <= 126; }
bool digit(char32_t c) { return c >= '0' && c <= '9'; }

// Code points of a UTF-8 text; a malformed byte stands for itself as U+FFFD,
// which no field accepts.
template <typename Fn>
void for_each_char(std::string_view s, Fn&& fn) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The length comes from the lead byte's top bits: 0xC3 shifted right by 5 is 6, so two
        // bytes. A continuation byte or an invalid lead gives 0.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the text is malformed too; testing this first keeps the
        // loop below from reading past the end.
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            ok = (t & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives
            // 0xE9, the letter é.
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok) {
            fn(char32_t{0xFFFD});
            // Only the one byte is skipped, so a good character right after a broken lead byte is
            // still read.
            ++i;
            continue;
        }
        fn(c);
        i += len;
    }
}

std::size_t count_chars(std::string_view s) {
    std::size_t n = 0;
    // Counts the bytes that are not continuation bytes, so é, two bytes long, counts as one
    // character. The text is not checked for being valid UTF-8.
    for (unsigned char b : s) n += (b & 0xC0) != 0x80;
    return n;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Removes ASCII white space at the two ends and leaves it inside the text; a text of nothing else
// becomes empty.
std::string trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && is_space(s[a])) ++a;
    while (b > a && is_space(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

float real_now(const engine::World& world) {
    const auto* time = world.get_resource<engine::Time>();
    // Without a clock the time stands at 0, so fields still open and take keys.
    return time ? time->elapsed_secs() : 0.0f;
}

void play(engine::World& world, std::uint8_t id) {
    // A world without the sound messages stays silent, and the field works the same.
    if (world.has_resource<engine::Messages<audio::PlaySfx>>()) world.write_message(audio::PlaySfx{id});
}

const Hooks& hooks_of(const engine::World& world) {
    // Stands in when no hooks are installed, so callers test the single hook they need and not the
    // resource as well.
    static const Hooks kNone{};
    const auto* h = world.get_resource<Hooks>();
    return h ? *h : kNone;
}

// A four-digit year as the account's form sends it: an optional leading '+',
// then a number that fits 16 bits.
std::optional<std::uint32_t> year_number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t n = 0;
    for (char c : text) {
        if (!digit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
        // Tested after each digit, so n is at most 65535 before the next multiplication and the
        // sum cannot overflow 32 bits. The text +1990 gives 1990, while 65536 gives none.
        if (n > 65535) return std::nullopt;
    }
    return n;
}

void room_follow_up(engine::World& world, std::uint8_t follow_up) {
    // Any other code, kNoFollowUp among them, starts nothing.
    if (follow_up != kCreateRoom && follow_up != kJoinRoom) return;
    if (const auto h = hooks_of(world).create_or_join_room) h(world, follow_up == kJoinRoom);
}

const char* checking_text(Lang lang) {
    switch (lang) {
        case Lang::Pt:
            return "Conferindo…";
        case Lang::Es:
            return "Comprobando…";
        case Lang::En:
            break;
    }
    return "Checking…";
}

// Step 5 of a commit: what the five form kinds start on the page they were
// typed on.
void form_follow_up(engine::World& world, const TextEdit& edit, const std::string& value,
                    menu::MenuPage page) {
    const Hooks& h = hooks_of(world);
    using P = menu::MenuPage;
    if (page == P::SignIn) {
        auto* online = world.has_resource<online_menu::OnlineUi>()
                           ? &*world.resource_mut<online_menu::OnlineUi>()
                           : nullptr;
        // The form's fields live with the online menus, which send from them.
        if (online) {
            // Stored before the hooks below run, because submit_sign_up is passed no values.
            // Without the online menus nothing is stored, yet the hooks are still called.
            if (edit.field == F::Email) online->login.email = value;
            if (edit.field == F::Nickname) online->login.nick = value;
            if (edit.field == F::BirthYear) online->login.birth = value;
        }
        switch (edit.field) {
            case F::Email:
                if (h.send_login_code) h.send_login_code(world, value);
                return;
            case F::VerifyCode: {
                const auto* settings = world.get_resource<settings::Settings>();
                const std::string status = checking_text(settings ? settings->lang : Lang::En);
                // Shown before the request goes out, so a status set while sending comes after
                // this one and is not overwritten by it.
                if (h.show_status) h.show_status(world, status);
                if (h.send_form_request)
                    h.send_form_request(world,
                                        FormRequest{kVerifySignInCode, value, online ? online->login.email : "", 0});
                return;
            }
            case F::Nickname:
            case F::BirthYear:
                // Either of the two fields submits the whole sign-up, not just the value that was
                // typed.
                if (h.submit_sign_up) h.submit_sign_up(world);
                return;
            default:
                return;
        }
    }
    if (page == P::Account) {
        auto* online = world.has_resource<online_menu::OnlineUi>()
                           ? &*world.resource_mut<online_menu::OnlineUi>()
                           : nullptr;
        switch (edit.field) {
            case F::Email:
                if (online) online->account_ui.new_email = value;
                if (h.send_form_request) h.send_form_request(world, FormRequest{kChangeEmail, value, {}, 0});
                return;
            case F::VerifyCode:
                // The code goes where the account page's flow waits for one;
                // with none, no code was asked for.
                if (!online) return;
                // The same code box serves two flows, and the flow's current state decides where
                // the code goes. In any other state the code is dropped.
                if (std::holds_alternative<comp::account_flow::EmailCode>(online->account_ui.flow)) {
                    if (h.confirm_email_change) h.confirm_email_change(world, value);
                } else if (std::holds_alternative<comp::account_flow::DeleteCode>(online->account_ui.flow)) {
                    if (h.send_form_request) h.send_form_request(world, FormRequest{kDeleteAccount, value, {}, 0});
                }
                return;
            case F::Nickname:
                // The service starts the nickname's wait on every change it
                // is sent, so the name the account already has is not one.
                if (online && online->account && online->account->nick == value) return;
                if (h.send_form_request)
                    h.send_form_request(world, FormRequest{kChangeNickname, value, {}, 0});
                return;
            case F::BirthYear:
                // A text that is not a year within 16 bits sends nothing.
                if (const auto year = year_number(value); year && h.send_form_request)
                    h.send_form_request(world, FormRequest{kSetBirthYear, {}, {}, *year});
                return;
            default:
                return;
        }
    }
    if (page == P::Friends && edit.field == F::FriendNick && h.add_friend) h.add_friend(world, value);
}

// Chooses between the two kinds of follow-up at the end of a commit. A field that form_follow_up
// handles must be listed here too, or its commit would go to room_follow_up instead.
bool is_form_kind(F field) {
    return field == F::Email || field == F::VerifyCode || field == F::Nickname || field == F::FriendNick ||
           field == F::BirthYear;
}

bool is_enter(const engine::KeyboardInput& e) {
    // Enter is recognised by its key or by the text it yields, so a line break that comes with
    // another key code confirms as well.
    return e.key_code == engine::KeyCode::Enter || e.key_code == engine::KeyCode::NumpadEnter ||
           e.text == "\n" || e.text == "\r";
}

// Covers the codes below 32, and 127 to 159, which are delete and the second control block.
bool control_char(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

// A code closes itself on its sixth character, an instant before the Enter
// the player types to send it: that Enter still belongs to the code, not to
// the menu row under it, which would open the field again.
struct SelfClosedField {
    // The real time, in seconds, at which the code closed itself.
    float at = 0;
};
// In seconds, from the moment the field closed itself.
constexpr float kSelfCloseEnterWindow = 0.5f;

// Waits for the first key after a code has closed itself and takes an Enter away from whatever
// reads the keys next. The guard ends in one of two ways: its time runs out, or a key arrives.
void keep_enter_of_self_closed_field(engine::World& world) {
    const auto* closed = world.get_resource<SelfClosedField>();
    if (!closed) return;
    auto keys = world.resource_mut<engine::KeyInput>();
    const auto& pressed = keys.get().get_just_pressed();
    // Tested before the keys are looked at, so an Enter after the window passes through untouched.
    if (real_now(world) - closed->at > kSelfCloseEnterWindow) {
        world.remove_resource<SelfClosedField>();
        return;
    }
    // No key yet: the guard stays for the next frame.
    if (pressed.empty()) return;
    // Only the two Enter keys are cleared, so another first key keeps its effect. Bypassing change
    // detection keeps this clearing from marking the key input as changed.
    keys.bypass_change_detection().clear_just_pressed(engine::KeyCode::Enter);
    keys.bypass_change_detection().clear_just_pressed(engine::KeyCode::NumpadEnter);
    // Whatever key comes first ends the guard: a later Enter is the player's.
    world.remove_resource<SelfClosedField>();
}

// One frame of typing: reads the keys, opens the code boxes if a digit asks for it, gathers
// confirm and cancel from every device, applies the text, and queues at most one of commit and
// cancel. The messages are read before any early return.
void type_into_field(engine::World& world) {
    // Read every frame, so a field opened later never sees older keys.
    const auto keys = world.read_messages<engine::KeyboardInput>();
    const auto* state = world.get_resource<menu::MenuState>();
    if (!state) return;
    const float now = real_now(world);
    if (!state->edit) {
        // The focused code boxes open on the first digit, which they keep.
        bool digit_typed = false;
        for (const engine::KeyboardInput& e : keys)
            digit_typed |= e.state == engine::ButtonState::Pressed && !e.text.empty() &&
                           digit(static_cast<unsigned char>(e.text.front()));
        const auto focused = hooks_of(world).code_boxes_focused;
        // Digits open a field only while the code boxes have the focus; without the hook they
        // never do.
        if (!digit_typed || !focused || !focused(world)) return;
        // Created as already opened, so this frame goes on below and types the digit. With false
        // it would be swallowed as the key that opened the field.
        world.resource_mut<menu::MenuState>()->edit = TextEdit{{}, now, true, kNoFollowUp, F::VerifyCode};
    }
    // A copy is edited and compared at the end, so a frame that changes nothing leaves MenuState
    // unwritten.
    TextEdit edit = *state->edit;
    if (!edit.opened) {
        // The key that opened the field must not be typed into it.
        world.resource_mut<menu::MenuState>()->edit->opened = true;
        // Returning here also passes over the click or pad button of this frame, which would
        // otherwise confirm the field as soon as it opened.
        return;
    }
    // The devices only raise these flags. The decision comes after all keys are applied, so
    // characters typed in the same frame as an Enter still count.
    bool confirm = false, cancel = false;
    if (const auto* mouse = world.get_resource<engine::MouseButtons>())
        confirm = mouse->just_pressed(engine::MouseButton::Left);
    if (const auto* pads = world.get_resource<engine::Gamepads>())
        for (const auto& pad : pads->list) {
            confirm |= pad.just_pressed(engine::GamepadButton::South) ||
                       pad.just_pressed(engine::GamepadButton::Start);
            cancel |= pad.just_pressed(engine::GamepadButton::East);
        }
    for (const engine::KeyboardInput& e : keys) {
        // Releases are skipped, or each key would count twice.
        if (e.state != engine::ButtonState::Pressed) continue;
        if (e.key_code == engine::KeyCode::Backspace) {
            erase_last_char(edit.buffer);
            edit.last_key_time = now;
        } else if (e.key_code == engine::KeyCode::Escape) {
            cancel = true;
        } else if (is_enter(e)) {
            confirm = true;
        } else {
            // One key event can carry several characters, so each is filtered by itself.
            for_each_char(e.text, [&](char32_t c) {
                if (!control_char(c)) filter_typed_char(edit, c, now);
            });
        }
    }
    bool self_closed = false;
    // If an Enter came in the same frame, confirm is already true and self_closed stays false:
    // that Enter has done its work and no guard is needed for another.
    if (edit.field == F::VerifyCode && count_chars(edit.buffer) >= 6 && !confirm) self_closed = confirm = true;

    const auto* touches = world.get_resource<engine::Touches>();
    const bool tapped = touches && touches->any_just_pressed();
    // Used for a tap only. A tap on an unfinished text cancels it, whereas a confirm lets the
    // commit refuse it and leave the field open.
    const bool valid = finish_field_text(edit.field, edit.buffer).has_value();
    // Must be written before the commit runs, because commit_text_field takes its text from
    // MenuState; otherwise this frame's characters would be lost.
    if (edit != *state->edit) world.resource_mut<menu::MenuState>()->edit = edit;
    if (tapped) {
        // A tap anywhere ends typing on the glass: keep what is valid.
        if (valid && !cancel)
            world.commands().queue(commit_text_field);
        else
            world.commands().queue(cancel_text_field);
    } else if (cancel) {
        // Cancel is tested before confirm, so when both come in one frame the text is dropped.
        world.commands().queue(cancel_text_field);
    } else if (confirm) {
        world.commands().queue(commit_text_field);
        if (self_closed) world.insert_resource(SelfClosedField{now});
    }
}

// The blink is counted from the last key, not from a timer of its own, so the caret stays solid
// while the player types.
void blink_cursor(engine::World& world) {
    const auto* state = world.get_resource<menu::MenuState>();
    if (!state || !state->edit) return;
    const float since = real_now(world) - state->edit->last_key_time;
    // Half-second steps, shown on even ones: 0.3 s gives 0 and shows, 0.7 s gives 1 and hides, 1.2
    // s gives 2 and shows again. A key time ahead of the clock counts as step 0.
    const long n = since < 0 ? 0 : static_cast<long>(std::floor(2.0f * since));
    const float alpha = n % 2 == 0 ? 1.0f : 0.0f;
    world.query<const ui::Caret, engine::text::TextColor>().each(
        [&](const ui::Caret&, const engine::Mut<engine::text::TextColor>& color) {
            if (color.get().color.a != alpha) color->color.a = alpha;
        });
}

}  // namespace

std::size_t max_chars(TextField field) { return rule(field).max_chars; }

// Takes six characters of the code alphabet in either case. It does not change the text, so a
// caller that needs capitals has to make them.
bool is_valid_code(std::string_view text) {
    if (text.size() != 6) return false;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (CODE_ALPHABET.find(c) == std::string_view::npos) return false;
    }
    return true;
}

void filter_typed_char(TextEdit& edit, char32_t ch, float now) {
    // Set before the filter, so a refused character restarts the caret's blink too.
    edit.last_key_time = now;
    switch (edit.field) {
        case F::RoomCode:
            if (ch >= 'a' && ch <= 'z') ch = ch - 'a' + 'A';
            // The range test has to come before the narrowing cast: U+0141 would become 0x41 and
            // pass for the letter A.
            if (ch > 0x7F || CODE_ALPHABET.find(static_cast<char>(ch)) == std::string_view::npos) return;
            break;
        case F::ServerAddress:
        case F::Email:
            if (!printable_ascii(ch)) return;
            break;
        case F::VerifyCode:
        case F::BirthYear:
            if (!digit(ch)) return;
            break;
        case F::LevelSearch:
            // The search takes one character more than a name does, the @ sign.
            if (!protocol::is_name_char(ch) && ch != '@') return;
            break;
        default:
            if (!protocol::is_name_char(ch)) return;
            break;
    }
    const FieldRule& r = rule(edit.field);
    // The limit counts characters, not bytes, so accented letters cost no more than plain ones.
    if (count_chars(edit.buffer) >= r.max_chars) return;
    // A single space at the end has to be allowed, since a word may follow it; finish_field_text
    // deals with what is left there.
    if (r.space_rule && ch == ' ' && (edit.buffer.empty() || edit.buffer.back() == ' ')) return;
    append_utf8(edit.buffer, ch);
}

// Removes one whole character: from the last byte it steps back over continuation bytes to the
// lead byte, so é loses both bytes and the text stays valid UTF-8. An empty text is left alone.
void erase_last_char(std::string& text) {
    if (text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
}

// Gives the value a commit will use, or none when the text is not acceptable yet. It changes
// nothing, so the typing system can call it just to test.
std::optional<std::string> finish_field_text(TextField field, std::string_view buffer) {
    switch (field) {
        case F::PlayerName:
            return protocol::normalize_nick(buffer);
        case F::RoomCode:
            // Taken as it is, even when short or empty; the commit looks at the length before it
            // joins by itself.
            return std::string(buffer);
        case F::ServerAddress:
            // An emptied address means going back to the default server, not an error.
            return buffer.empty() ? std::string(settings::kDefaultServerUrl) : std::string(buffer);
        case F::Email:
            return protocol::validate_email(buffer);
        case F::VerifyCode:
            return protocol::normalize_login_code(buffer);
        case F::Nickname:
        case F::FriendNick:
            return protocol::validate_nick(buffer);
        case F::MapName:
        case F::ClanSearch: {
            std::string t = trimmed(buffer);
            if (t.empty()) return std::nullopt;
            return t;
        }
        case F::MapDescription:
        case F::LevelSearch:
            // Unlike a map's name, a description or a search may be empty.
            return trimmed(buffer);
        case F::BirthYear:
            // Counting bytes is enough, since the typing filter lets only digits into this field.
            if (buffer.size() != 4) return std::nullopt;
            return std::string(buffer);
        case F::ClanName:
            return protocol::validate_clan_name(buffer);
    }
    return std::nullopt;
}

// The text a field starts from on its page. A field with nothing kept for it, or online menus that
// are not there, gives an empty text.
std::string field_text(const online_menu::OnlineUi* online, menu::MenuPage page, TextField field) {
    if (online && page == menu::MenuPage::SignIn) {
        if (field == F::Email) return online->login.email;
        if (field == F::Nickname) return online->login.nick;
        if (field == F::BirthYear) return online->login.birth;
    }
    if (online && field == F::ClanName) return online->new_clan_name;
    // The account's own values are offered only while there is an account.
    if (online && online->account && page == menu::MenuPage::Account) {
        if (field == F::Nickname) return online->account->nick;
        if (field == F::Email) return online->account->email;
    }
    return {};
}

void open_text_field(engine::World& world, TextField field, std::uint8_t follow_up) {
    auto state = world.get_resource_mut<menu::MenuState>();
    if (!state) return;
    std::string value;
    switch (field) {
        case F::PlayerName:
            if (const auto* s = world.get_resource<settings::Settings>()) value = s->player_name;
            break;
        case F::ServerAddress:
            if (const auto* s = world.get_resource<settings::Settings>()) value = s->server_url;
            break;
        // These fields start empty each time they are opened.
        case F::RoomCode:
        case F::VerifyCode:
        case F::FriendNick:
        case F::ClanSearch:
            break;
        case F::MapName:
        case F::MapDescription:
            if (const auto h = hooks_of(world).editor_field_text) value = h(world, field);
            break;
        case F::LevelSearch:
            // The level browser keeps it; until it exists there is no search
            // to start from.
            break;
        default:
            value = field_text(world.get_resource<online_menu::OnlineUi>(), state.get().page, field);
            break;
    }
    // Opened is false here, so the typing system skips the rest of the frame in which it first
    // sees the field. Any edit already open is replaced without a commit.
    state->edit = TextEdit{std::move(value), real_now(world), false, follow_up, field};
}

void cancel_text_field(engine::World& world) {
    auto state = world.get_resource_mut<menu::MenuState>();
    // A cancel that finds no open field does nothing, not even the sound.
    if (!state || !state.get().edit) return;
    state->edit.reset();
    play(world, kRefuseSound);
}

void commit_text_field(engine::World& world) {
    auto state = world.get_resource_mut<menu::MenuState>();
    if (!state || !state.get().edit) return;
    // The edit and the page are copied because the edit is reset below and a hook may change the
    // page, while the follow-up needs both as they were at the commit.
    const TextEdit edit = *state.get().edit;
    const menu::MenuPage page = state.get().page;
    const std::optional<std::string> finished = finish_field_text(edit.field, edit.buffer);
    // A refused text leaves the field open with what was typed, so the player can correct it.
    if (!finished) {
        play(world, kRefuseSound);
        return;
    }
    const std::string& value = *finished;
    // Closed before any hook runs, so a hook that opens another field does not have it closed
    // again here.
    state->edit.reset();
    const Hooks& h = hooks_of(world);

    switch (edit.field) {
        case F::PlayerName:
            if (auto s = world.get_resource_mut<settings::Settings>()) {
                // Read through get() and written only when different, so committing the same name
                // does not mark the settings as changed.
                if (s.get().player_name != value) s->player_name = value;
            }
            // The new name goes to the server only from inside a room.
            if (auto net = world.get_resource_mut<net::Net>(); net && net.get().room)
                net::net_send(*net, protocol::client_msg::SetName{value});
            break;
        case F::RoomCode:
            // Kept as the pending join's code, which the join reads.
            if (auto ui = world.get_resource_mut<online_menu::OnlineUi>()) ui->room_code = value;
            break;
        case F::ServerAddress:
            // Stored as typed: what may travel over it is the online client's rule.
            if (auto s = world.get_resource_mut<settings::Settings>()) {
                if (s.get().server_url != value) s->server_url = value;
            }
            break;
        case F::LevelSearch:
            // Every search asks for the level page, an empty one too; a text that is also a valid
            // code opens its level as well.
            if (h.request_level_page) h.request_level_page(world, value);
            if (is_valid_code(value) && h.open_level_by_code) {
                // is_valid_code accepts small letters, so the hook gets a copy in capitals while
                // the search above keeps the text as typed.
                std::string code = value;
                for (char& c : code)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                h.open_level_by_code(world, code);
            }
            break;
        case F::ClanSearch:
            // Sent at once, never held back by a clan action on its way; the
            // answer is taken only for the last search.
            if (h.world_api_send) {
                const std::uint64_t id = h.world_api_send(world, kClanSearch, value);
                if (auto ui = world.get_resource_mut<online_menu::OnlineUi>()) {
                    ui->clan_query = value;
                    ui->clan_search_req = id;
                }
            }
            break;
        case F::ClanName:
            if (auto ui = world.get_resource_mut<online_menu::OnlineUi>()) ui->new_clan_name = value;
            break;
        case F::MapName:
        case F::MapDescription:
            if (h.store_editor_field) h.store_editor_field(world, edit.field, value);
            break;
        // The form kinds have nothing to store here; form_follow_up handles them below.
        default:
            break;
    }
    play(world, kConfirmSound);

    if (edit.field == F::RoomCode) {
        if (edit.follow_up == kNoFollowUp) {
            // Without a follow-up, a complete code of four characters joins at once and a shorter
            // one is only kept.
            if (count_chars(value) == 4 && h.create_or_join_room) h.create_or_join_room(world, true);
        } else {
            room_follow_up(world, edit.follow_up);
        }
    } else if (is_form_kind(edit.field)) {
        form_follow_up(world, edit, value, page);
    } else {
        // Runs after the value is stored, so a player name asked for before creating or joining a
        // room is already in the settings by then.
        room_follow_up(world, edit.follow_up);
    }
}

// The three systems are handed out separately and not scheduled here, so their order and
// conditions are up to whoever adds them.
engine::SystemConfigs typing_systems() { return type_into_field; }
engine::SystemConfigs enter_guard_systems() { return keep_enter_of_self_closed_field; }
engine::SystemConfigs caret_systems() { return blink_cursor; }

}  // namespace kestrova::client::text_input
