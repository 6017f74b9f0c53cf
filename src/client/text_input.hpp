#pragma once
// The text field being typed into: at most one at a time, held by the menu
// state while it is open. Here are the fields' rules (what each accepts while
// typing and what its finished value is), opening a field, the two systems
// that type into it and blink its caret, and the commit and cancel commands
// that close it. The module has no plugin: the menus register the systems in
// their own chain.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/text_edit.hpp"
#include "protocol/validation.hpp"

namespace kestrova::engine {
class World;
class SystemConfigs;
}  // namespace kestrova::engine

namespace kestrova::client {
namespace menu {
enum class MenuPage : std::uint8_t;
}
namespace online_menu {
struct OnlineUi;
}
}  // namespace kestrova::client

namespace kestrova::client::text_input {

// Level and room codes share the protocol's alphabet: no I, O, 0 or 1.
inline constexpr std::string_view CODE_ALPHABET = protocol::kCodeAlphabet;

// Longest text of a field, in characters (not bytes).
std::size_t max_chars(TextField field);

// Six bytes, each (with a..z upper-cased) of the code alphabet.
bool is_valid_code(std::string_view text);

// Feeds one typed character through the field's rules; appends it (upper-cased
// for room codes) when they accept it. Any key counts for the caret.
void filter_typed_char(TextEdit& edit, char32_t ch, float now);

// Removes the last character (all of its bytes).
void erase_last_char(std::string& text);

// The field's value once typing is done, or none when it is refused.
std::optional<std::string> finish_field_text(TextField field, std::string_view buffer);

// The current text of an online-menu field as the online menus hold it; empty
// for the kinds they do not keep.
std::string field_text(const online_menu::OnlineUi* online, menu::MenuPage page, TextField field);

// Starts editing `field` with its current value (empty for the kinds that
// always start empty), replacing any edit in progress.
void open_text_field(engine::World& world, TextField field, std::uint8_t follow_up);

// The deferred ends of an edit, queued by the typing system; each does
// nothing while no field is open. Cancel closes the field with the refusal
// sound; commit stores the finished value and starts what the field is for,
// or keeps the field open with the refusal sound when the value is refused.
void cancel_text_field(engine::World& world);
void commit_text_field(engine::World& world);

// A request of the sign-in and account forms, sent by their module.
struct FormRequest {
    std::uint8_t kind = 0;     // the web service's request kind
    std::string text;          // the code, nickname or e-mail
    std::string email;         // with the sign-in code: the e-mail it was sent to
    std::uint32_t number = 0;  // the birth year
    friend bool operator==(const FormRequest&, const FormRequest&) = default;
};
inline constexpr std::uint8_t kVerifySignInCode = 1;
inline constexpr std::uint8_t kSetBirthYear = 3;
inline constexpr std::uint8_t kChangeNickname = 5;
inline constexpr std::uint8_t kChangeEmail = 6;
inline constexpr std::uint8_t kDeleteAccount = 10;
inline constexpr std::uint8_t kClanSearch = 27;

// Resource: what a commit starts in the modules that come later. An empty
// entry does nothing: the value is still stored and the confirm sound plays.
struct Hooks {
    void (*create_or_join_room)(engine::World&, bool join) = nullptr;
    void (*send_login_code)(engine::World&, const std::string& email) = nullptr;
    void (*submit_sign_up)(engine::World&) = nullptr;
    void (*confirm_email_change)(engine::World&, const std::string& code) = nullptr;
    void (*add_friend)(engine::World&, const std::string& nickname) = nullptr;
    void (*show_status)(engine::World&, const std::string& text) = nullptr;
    // Sends nothing while another form request is pending.
    void (*send_form_request)(engine::World&, const FormRequest&) = nullptr;
    // Returns the request's id.
    std::uint64_t (*world_api_send)(engine::World&, std::uint8_t kind, const std::string& text) = nullptr;
    void (*request_level_page)(engine::World&, const std::string& search) = nullptr;
    void (*open_level_by_code)(engine::World&, const std::string& code) = nullptr;
    // The level editor's name and description fields: the open map's text,
    // and where a finished one goes.
    std::string (*editor_field_text)(const engine::World&, TextField field) = nullptr;
    void (*store_editor_field)(engine::World&, TextField field, const std::string& value) = nullptr;
    // A code's boxes hold the menu's focus with no field open: the digits
    // typed there are the code's, not lost until a press opens the field.
    bool (*code_boxes_focused)(engine::World&) = nullptr;
};

// The typing system (it queues the commit or cancel, which run right after
// it) and the caret's blink, for the chains of the menus and the editor.
engine::SystemConfigs typing_systems();
// Before the menu's navigation: keeps from it the Enter that follows a code
// which closed itself on its last character.
engine::SystemConfigs enter_guard_systems();
engine::SystemConfigs caret_systems();

}  // namespace kestrova::client::text_input
