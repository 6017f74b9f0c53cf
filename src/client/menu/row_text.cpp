/*
 * Builds the label and optional value of a menu row as owned strings, so the result outlives the
 * state it was read from. The general entry point hands its inputs to the text function in the row
 * table, and the small builders put a menu text, an account text or a field's content into the
 * same shape.
 */
#include "client/menu/row_text.hpp"

#include <fmt/format.h>

#include "client/menu/row_table.hpp"
#include "client/menu/truncate.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"

namespace kestrova::client::menu {

namespace {

constexpr std::string_view kEmDash = "—";
// Longest field text shown, for typed and stored text alike.
constexpr std::size_t kFieldChars = 26;

// No value at all, as opposed to an empty one, keeps the row a plain label.
MenuRowText label(std::string_view text) { return MenuRowText{std::string(text), std::nullopt}; }
MenuRowText with_value(std::string_view l, std::string v) {
    return MenuRowText{std::string(l), std::move(v)};
}

}  // namespace

MenuRowText labelled_row_text(Lang lang, MenuText key, std::string_view value) {
    return with_value(menu_text(lang, key), std::string(value));
}
MenuRowText plain_row_text(std::string_view text) { return label(text); }
MenuRowText account_plain_row_text(Lang lang, AccountText key) { return label(account_text(lang, key)); }

std::string field_value_text(const TextEdit* edit, const online_menu::OnlineUi* online,
                             text_input::TextField field, const settings::Settings& settings, MenuPage) {
    // An open edit of this very field wins over the stored text and returns before the dash is
    // considered, even with an empty buffer. An edit of another field is ignored.
    if (edit && edit->field == field) return truncate_chars(edit->buffer, kFieldChars, true);
    using F = text_input::TextField;
    // Only a view into settings or the online state; the text is copied on return, so neither may
    // change in between.
    std::string_view stored;
    switch (field) {
        case F::PlayerName:
            stored = settings.player_name;
            break;
        case F::RoomCode:
            // Without online state there is no code to read, and the row falls through to the
            // dash.
            stored = online ? std::string_view(online->room_code) : std::string_view();
            break;
        case F::ServerAddress:
            stored = settings.server_url;
            break;
        // The other fields keep their text in the online menus' state, which
        // the text-entry module reads for them.
        default:
            break;
    }
    if (stored.empty()) return std::string(kEmDash);
    return truncate_chars(stored, kFieldChars, false);
}

MenuRowText account_field_row_text(Lang lang, AccountText key, text_input::TextField field,
                                   const TextEdit* edit, const online_menu::OnlineUi* online,
                                   const settings::Settings& settings, MenuPage page) {
    return with_value(account_text(lang, key), field_value_text(edit, online, field, settings, page));
}

// The seconds are padded to two digits: 90 gives "1:30" and 125 gives "2:05".
std::string round_time_text(std::uint16_t secs) { return fmt::format("{}:{:02}", secs / 60, secs % 60); }

MenuRowText menu_row_text(const MenuEntry& e, const settings::Settings& s, const session::LocalSetup& setup,
                          const std::optional<BindCapture>& capture, const PageContext& c, MenuPage page,
                          std::uint64_t) {
    // The text pointer is called unchecked, so a kind's table row must set it. The braces fill
    // RowTextInput in member order, so reordering its members means changing this line too.
    return row_desc(e).text({e, s, setup, capture, c, page, s.lang});
}

}  // namespace kestrova::client::menu
