#pragma once
// The account pages (sign-in first): their six widgets, which every later
// account page is built from, and the sign-in page. The widgets are rows of
// the page's entry list: drawn only when their row is listed, focused when
// it is selected, and pressed through the menu like any row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/menu/account_rows.hpp"
#include "client/menu/nav_rules.hpp"
#include "client/menu/texts.hpp"
#include "client/records/login.hpp"
#include "client/text_input.hpp"
#include "engine/app/commands.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}
namespace kestrova::client::net {
struct Net;
}
namespace kestrova::client::settings {
struct Settings;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}
namespace kestrova::protocol {
struct Account;
}
namespace kestrova::client::menu {
struct PageBuild;
struct PageKeyInput;
struct MenuRowText;
}

namespace kestrova::client::account_pages {

using menu::AccountRowTag;
using menu::Lang;

// What an account page is built from, worked out from the menu's build.
struct PageContext {
    float left = 0, width = 0, top = 0, bottom = 0;  // the content rectangle
    float window_height = 0;
    float row_height = 24;
    float small_button = 15;
    float side_width = 150;
    bool touch = false, narrow = false, short_page = false;
    bool focus = true;    // rows show focus (not on touch)
    bool typing = false;  // a text field is being edited
    const text_input::TextEdit* edit = nullptr;
    const std::vector<menu::MenuEntry>* entries = nullptr;
    const std::vector<menu::MenuRowText>* texts = nullptr;
    std::size_t selected = 0;
    float scroll = 0;
    const assets::GameAssets* assets = nullptr;
    const settings::Settings* settings = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    const net::Net* net = nullptr;
    Lang lang = Lang::En;
};
PageContext page_context(const menu::PageBuild& build);

// The row's place in the entry list, and whether it shows focus.
std::optional<std::size_t> row_index(const PageContext& c, AccountRowTag row);
bool row_focused(const PageContext& c, std::size_t index);

// The large-text rule: max(size + 1.5, 7) while the large layout is on.
float large_text(float size);

// ---- the widgets ------------------------------------------------------------

// The page's column; on a narrow page the whole page, scrolled by dragging.
engine::EntityCommands spawn_page_column(engine::ChildSpawner& parent, const PageContext& c, engine::ui::Node node);
void spawn_field_row(engine::ChildSpawner& parent, const PageContext& c, AccountRowTag row, text_input::TextField field,
                     std::string note, float width);
void spawn_form_button(engine::ChildSpawner& parent, const PageContext& c, AccountRowTag row, float width);
void spawn_account_button(engine::ChildSpawner& parent, const PageContext& c, AccountRowTag row, std::string label,
                          std::uint8_t icon, engine::ui::Node node, bool danger, bool disabled);
void spawn_code_boxes(engine::ChildSpawner& parent, const PageContext& c, AccountRowTag row, bool red);
void spawn_link_row(engine::ChildSpawner& parent, const PageContext& c, AccountRowTag row, std::string title,
                    std::string subtitle, float width);

// The page's status line under the content: the online menus' message or
// the connection notice.
void spawn_page_status(engine::ChildSpawner& root, const PageContext& c, menu::MenuPage page);
// What that line shows, for a page's redraw key: an answer that only
// changes the line must still redraw the page.
void put_page_status(std::string& out, const engine::World& world, menu::MenuPage page);

// The code's digits as typed while the code field is open: none otherwise.
std::string code_digits(const text_input::TextEdit* edit);

// ---- the sign-in page --------------------------------------------------------

// "Mandamos um código para ana@…": the step's line under the indicator.
std::string sign_in_step_text(const comp::Login& login, Lang lang);

void build_sign_in_panel(engine::ChildSpawner& root, const menu::PageBuild& build);
// The form's step, fields, request on its way and status line.
void sign_in_key(std::string& out, const menu::PageKeyInput& in);

// ---- the account page ---------------------------------------------------------

// The nickname row's note: when it can change again, else the rule.
std::string nickname_note(Lang lang, const protocol::Account* account);
// "We sent a code to …": the new address, or the account's for the deletion.
std::string code_sent_line(Lang lang, const comp::AccountFlow& flow, const protocol::Account* account);

void build_account_panel(engine::ChildSpawner& root, const menu::PageBuild& build);
void build_account_profile_box(engine::ChildSpawner& parent, const PageContext& c, float width, engine::ui::Node node);
void build_account_code_form(engine::ChildSpawner& parent, const PageContext& c, float width, engine::ui::Node node);
void account_key(std::string& out, const menu::PageKeyInput& in);
// Wide: the account box's rows and the actions' column beside it, left and
// right crossing at the same place; narrow, the plain list.
menu::NavOutcome account_page_rule(const menu::NavContext& context, menu::NavMove move);

}  // namespace kestrova::client::account_pages
