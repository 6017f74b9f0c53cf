/*
 * Words the rows of the friends page. member_row_text takes an entry that carries only a kind and
 * an id, serial or number, and looks the record up again in the current online state, so a row
 * whose record has gone gets empty text instead of an old name. The first text returned is the
 * row's main one; the second is optional and left out for headers, placeholders and the removal
 * question.
 */
#include "client/friends_menu/row_texts.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "client/menu/formatters.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"

namespace kestrova::client::friends_menu {

using menu::AccountText;
using menu::MenuRowText;
using menu::Tri;

namespace {

// Works for any list whose records have an id and a nick; an id that isn't there gives an empty
// string.
template <typename List>
std::string nick_in(const List& list, std::int64_t id) {
    const auto it = std::ranges::find_if(list, [id](const auto& r) { return r.id == id; });
    return it == list.end() ? std::string() : it->nick;
}

// The pattern is picked by language at run time, so fmt can't check it while compiling. Every
// translation must have a placeholder that fits the one argument, as a malformed pattern throws.
std::string fill(const Tri& words, Lang lang, std::string_view a) {
    return fmt::format(fmt::runtime(words.pick(lang)), a);
}

}  // namespace

std::string remove_question(Lang lang, std::string_view nick) {
    return fill({"Remover {} dos amigos?", "Remove {} from friends?", "¿Quitar a {} de tus amigos?"}, lang, nick);
}

MenuRowText member_row_text(FriendsEntry entry, Lang lang, const net::Net* net, const online_menu::OnlineUi* online) {
    // Set only when `online` is set and the list has come; the cases below rely on both.
    const protocol::FriendsView* view = online && online->friends ? &*online->friends : nullptr;
    switch (entry.kind) {
        case RowKind::Header: {
            static constexpr AccountText kTitles[] = {AccountText::Invites, AccountText::FriendRequests,
                                                      AccountText::Friends, AccountText::SentRequests};
            // The section indexes kTitles, so it is held to 3, the last title. The counts below
            // follow the same order: invitations, received, friends, sent.
            const auto section = std::min<std::uint64_t>(entry.value, 3);
            std::size_t count = 0;
            if (section == 0)
                count = online ? online->kept_invites.size() : 0;
            else if (view)
                count = section == 1 ? view->incoming.size() : section == 2 ? view->friends.size() : view->outgoing.size();
            return {fmt::format("{} ({})", menu::account_text(lang, kTitles[section]), count), std::nullopt};
        }
        case RowKind::Status:
            return {std::string(menu::account_text(lang, entry.value == 0 ? AccountText::Loading
                                                                          : AccountText::NoFriendsYet)),
                    std::nullopt};
        case RowKind::Invite: {
            if (!online) return {};
            const auto& kept = online->kept_invites;
            const auto it = std::ranges::find(kept, entry.serial(), &online_menu::KeptInvite::serial);
            if (it == kept.end()) return {};
            // Each translation must keep the name first and the mode second, because the
            // placeholders are filled in order.
            const Tri words{"{} te chamou: {}", "{} invited you: {}", "{} te invitó: {}"};
            return {it->from, fmt::format(fmt::runtime(words.pick(lang)), it->from,
                                          menu::mode_name(lang, static_cast<std::uint8_t>(it->mode)))};
        }
        case RowKind::Incoming:
            return {view ? nick_in(view->incoming, entry.id()) : std::string(),
                    std::string(menu::account_text(lang, AccountText::WantsToBeFriends))};
        case RowKind::Outgoing:
            return {view ? nick_in(view->outgoing, entry.id()) : std::string(),
                    std::string(menu::account_text(lang, AccountText::RequestSent))};
        case RowKind::Friend:
        case RowKind::FriendLobby: {
            if (!view) return {std::string(), std::string()};
            const auto it = std::ranges::find(view->friends, entry.id(), &protocol::Friend::id);
            const std::string nick = it == view->friends.end() ? std::string() : it->nick;
            // `online` needs no check here, as a view exists only with it. An empty remove_confirm
            // equals no id, and a FriendLobby row never turns into the question.
            if (entry.kind == RowKind::Friend && online->remove_confirm == entry.id())
                return {remove_question(lang, nick), std::nullopt};
            std::string value;
            if (it != view->friends.end()) {
                std::optional<std::string_view> own;
                // The player's own room code goes to the label only for an unranked room. It is a
                // view into net->room, used before this call returns.
                if (net && net->room && !net->room->ranked) own = net->room->code;
                menu::presence_label(value, lang, it->presence, own);
            }
            return {nick, std::move(value)};
        }
    }
    return {};
}

}  // namespace kestrova::client::friends_menu
