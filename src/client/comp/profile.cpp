/*
 * Opens a player's public profile, sends friend requests, and takes the service's answers for both
 * and for the friends list. The ids of the profile, friend and list requests wait in OnlineUi
 * (`profile.req`, `pending_form`, `friends_req`), and their handlers compare the answer's id
 * first, so a late answer to an older request is dropped. Accept and remove answers have no such
 * check: they show a failure and ask for the list again. Storing a changed friends list is handed
 * to a Neighbours hook when one is set.
 */
#include "client/comp/profile.hpp"

#include <fmt/format.h>

#include <variant>

#include "client/api/transport/api.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {

namespace {

using online_menu::OnlineUi;

// The online state is made on first use, so callers can write through the reference without a null
// check.
OnlineUi& profile_ui_of(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

Lang profile_lang(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

// Null means success, and only then may a caller look inside `*event.result`.
const api::ApiFailure* profile_failure(const api::ApiEvent& event) {
    return event.result ? nullptr : &event.result.error();
}

// Takes null as well, which gives false. Other kinds of failure than the service's own error also
// give false, so a broken link is not mistaken for an unknown nickname.
bool is_not_found(const api::ApiFailure* failure) {
    const auto* service = failure ? std::get_if<api::failure::Service>(failure) : nullptr;
    return service && service->error.error == api::ApiErrorCode::NotFound;
}

bool showing_page(const engine::World& world, menu::MenuPage page) {
    const auto* state = world.get_resource<menu::MenuState>();
    return state && state->page == page;
}

// The pattern depends on the language, so fmt reads it at run time and the compiler can't check
// it: each translation needs a valid "{}", or fmt throws. The nick goes in as an argument, so
// braces inside it stay plain text.
std::string named_text(const Names& form, Lang lang, std::string_view nick) {
    return fmt::format(fmt::runtime(pick(form, lang)), nick);
}

void apply_friend_request_answer(engine::World& world, const api::ApiEvent& event) {
    // This both tests and ends the pending request. An answer whose form was reset or replaced
    // stops here, without a status line or a refresh.
    if (!take_pending_form(world, event.id)) return;
    const Lang lang = profile_lang(world);
    if (const api::ApiFailure* failure = profile_failure(event)) {
        show_status(world,
                    is_not_found(failure) ? pick(Names{"Não achamos ninguém com esse apelido",
                                                    "We could not find anyone with that nickname",
                                                    "No encontramos a nadie con ese apodo"},
                                              lang)
                                       : api_error_text(lang, *failure),
                    true);
    } else if (const auto* added = std::get_if<api::reply::FriendAdded>(&*event.result)) {
        OnlineUi& ui = profile_ui_of(world);
        // The stored nick is emptied as it is read, so it can't name the wrong player later. When
        // it is already empty, the nick comes from the request that was answered.
        std::string nick = std::exchange(ui.friend_nick, std::string());
        if (nick.empty()) nick = std::get<api::AddFriend>(event.request).nick;
        show_status(world, added->value.accepted ? now_friends_text(lang, nick) : request_sent_text(lang, nick), false);
    }
    // An age of 0 seconds asks again whatever the last ask's age, after a failure too, since the
    // list may differ from what is shown.
    refresh_friends(world, 0);
}

}  // namespace

std::string now_friends_text(Lang lang, std::string_view nick) {
    return named_text({"Agora você e {} são amigos", "You and {} are now friends", "Ahora tú y {} son amigos"}, lang,
                     nick);
}

std::string request_sent_text(Lang lang, std::string_view nick) {
    return named_text({"Pedido enviado a {}", "Request sent to {}", "Solicitud enviada a {}"}, lang, nick);
}

void open_player_profile(engine::World& world, const std::string& nick) {
    if (world.has_resource<menu::MenuState>()) {
        auto state = world.resource_mut<menu::MenuState>();
        menu::push_menu_page(*state, menu::MenuPage::Profile, state->arg);
    }
    // A list asked for 10 seconds ago is still good enough here; one asked for 20 seconds ago is
    // asked for again.
    if (signed_in(world)) refresh_friends(world, 15);
    const std::uint64_t id = send_api_request(world, api::GetProfile{nick});
    OnlineUi& ui = profile_ui_of(world);
    ui.status.reset();
    // The empty data keeps the previous player's profile from showing under the new nick, and the
    // stored id ties the page to this request.
    ui.profile = ProfileUi{nick, std::nullopt, true, id};
}

void add_friend(engine::World& world, const std::string& nick) {
    // Checked before `friend_nick` is written: otherwise pressing for B while A's request is on
    // its way would make A's answer name B.
    if (profile_ui_of(world).pending_form) return;
    profile_ui_of(world).friend_nick = nick;
    show_status(world, pick(Names{"Enviando\u2026", "Sending\u2026", "Enviando\u2026"}, profile_lang(world)), false);
    send_form_request(world, api::AddFriend{nick});
}

void apply_profile_answer(engine::World& world, const api::ApiEvent& event) {
    ProfileUi& profile = profile_ui_of(world).profile;
    // If B's profile is opened before A's answer comes, `req` already holds B's id, so A's answer
    // neither fills the page nor ends its loading.
    if (event.id != profile.req) return;
    profile.loading = false;
    if (const api::ApiFailure* failure = profile_failure(event)) {
        show_status(world, api_error_text(profile_lang(world), *failure), true);
        return;
    }
    if (const auto* found = std::get_if<api::reply::Profile>(&*event.result)) profile.data = found->value;
}

void apply_friends_answer(engine::World& world, const api::ApiEvent& event) {
    switch (api::api_kind(event.request)) {
        case api::GetFriends::kind: {
            const auto& asked = profile_ui_of(world).friends_req;
            // Signing out empties `friends_req`, so a list still on its way then is not shown to
            // the next player.
            if (!asked || asked->id != event.id) return;
            if (const api::ApiFailure* failure = profile_failure(event)) {
                // The list is also refreshed from other pages, where a failure would be an error
                // about something the player did not ask for.
                if (showing_page(world, menu::MenuPage::Friends))
                    show_status(world, api_error_text(profile_lang(world), *failure), true);
                return;
            }
            const auto* view = std::get_if<api::reply::Friends>(&*event.result);
            // An unchanged list ends here, so the hook runs for real changes. With no list stored
            // yet the comparison is false, and the first list goes through.
            if (!view || profile_ui_of(world).friends == view->value) return;
            const auto* n = world.get_resource<Neighbours>();
            if (n && n->apply_friends_view)
                n->apply_friends_view(world, view->value);
            else
                profile_ui_of(world).friends = view->value;
            return;
        }
        case api::AddFriend::kind:
            apply_friend_request_answer(world, event);
            return;
        default:  // accepting or removing a friend
            // "Not found" stays silent: the list asked for just below shows what the service holds
            // now.
            if (const api::ApiFailure* failure = profile_failure(event); failure && !is_not_found(failure))
                show_status(world, api_error_text(profile_lang(world), *failure), true);
            refresh_friends(world, 0);
            return;
    }
}

}  // namespace kestrova::client::comp
