#pragma once
// The titles of the menu pages, for the page header and its breadcrumbs.

#include <cstdint>
#include <string>

#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"

namespace kestrova::client {
namespace net {
struct Net;
}
namespace online_menu {
struct OnlineUi;
}
}  // namespace kestrova::client

namespace kestrova::client::menu {

struct ExtraPages;

// What a title that reads live values is made from.
struct TitleInput {
    std::uint64_t arg = 0;
    Lang lang = Lang::En;
    std::uint8_t mode = 0;
    const net::Net* net = nullptr;
};
// The titles made from live values: the rules' mode, the room's kind, the
// player whose controls the page shows.
std::string rules_title(const TitleInput& in);
std::string room_title(const TitleInput& in);
std::string player_controls_title(const TitleInput& in);

std::string page_title(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode, const net::Net* net,
                       const online_menu::OnlineUi* online, const ExtraPages* extra = nullptr);

struct TitleContext {
    const net::Net* net = nullptr;
    const online_menu::OnlineUi* online = nullptr;
    bool online_room = false;  // the Rules page shows a room's rules
    const ExtraPages* extra = nullptr;
};
// The open page's title; a room's rules that this player may not change get
// the read-only suffix.
std::string page_title_text(MenuPage page, std::uint64_t arg, Lang lang, std::uint8_t mode,
                            const TitleContext& context);

}  // namespace kestrova::client::menu
