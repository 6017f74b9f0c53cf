#pragma once
// The words of one menu row: a label and, for rows that show a setting or a
// state, a value. What a row shows is also part of its page's change key, so
// everything here is a pure read of the state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/menu/entries.hpp"
#include "client/menu/texts.hpp"
#include "client/records/match.hpp"

namespace kestrova::client::menu {

// A row with a value, even an empty one, is drawn as label and value.
struct MenuRowText {
    std::string label;
    std::optional<std::string> value;
    friend bool operator==(const MenuRowText&, const MenuRowText&) = default;
};

MenuRowText labelled_row_text(Lang lang, MenuText key, std::string_view value);
MenuRowText plain_row_text(std::string_view text);
MenuRowText account_plain_row_text(Lang lang, AccountText key);

// The text a field shows: what is being typed (its end kept), else the
// stored text (its beginning kept), "—" when there is none.
std::string field_value_text(const TextEdit* edit, const online_menu::OnlineUi* online,
                             text_input::TextField field, const settings::Settings& settings, MenuPage page);
MenuRowText account_field_row_text(Lang lang, AccountText key, text_input::TextField field,
                                   const TextEdit* edit, const online_menu::OnlineUi* online,
                                   const settings::Settings& settings, MenuPage page);

// "m:ss".
std::string round_time_text(std::uint16_t secs);

MenuRowText menu_row_text(const MenuEntry& entry, const settings::Settings& settings,
                          const session::LocalSetup& setup, const std::optional<BindCapture>& capture,
                          const PageContext& context, MenuPage page, std::uint64_t arg);

}  // namespace kestrova::client::menu
