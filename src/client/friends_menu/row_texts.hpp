#pragma once
// The words of one social row: the person's nickname and what the row says
// about them (the invitation's mode, a request, a presence), or the
// section's title with its count. Nicknames stand as stored; the rows cut
// them to fit.

#include "client/friends_menu/friends_menu.hpp"
#include "client/menu/row_text.hpp"

namespace kestrova::client::net {
struct Net;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::friends_menu {

menu::MenuRowText member_row_text(FriendsEntry entry, Lang lang, const net::Net* net,
                                  const online_menu::OnlineUi* online);

// "Remover Bia dos amigos?"
std::string remove_question(Lang lang, std::string_view nick);

}  // namespace kestrova::client::friends_menu
