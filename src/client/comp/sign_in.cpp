/*
 * Runs the sign-in and sign-up forms and sets up or clears the player's state when an account
 * begins or ends. Being signed in means that the settings hold a token, so that token is changed
 * first in both directions. A form sender checks its fields, then `pending_form`, then sends;
 * whoever handles the answer calls `take_pending_form` with its id, which succeeds once. The
 * friends list has its own ask, kept with time and id, and does not block the forms.
 */
#include "client/comp/sign_in.hpp"

#include <fmt/format.h>

#include <charconv>

#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/texts.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "protocol/validation.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;
using menu::MenuPage;
using menu::Tri;

constexpr std::uint8_t kWelcomeSound = 18;

OnlineUi& ui_of(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

Lang lang_in(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

const Neighbours* neighbours(const engine::World& world) { return world.get_resource<Neighbours>(); }

void show_sending(engine::World& world) {
    show_status(world, std::string(Tri{"Enviando…", "Sending…", "Enviando…"}.pick(lang_in(world))), false);
}

// An empty optional removes the token, which is what signs the player out. Without settings
// nothing is stored.
void set_token(engine::World& world, std::optional<std::string> token) {
    auto settings = world.get_resource_mut<settings::Settings>();
    // Compared first: an unchanged token is no settings change to save.
    if (settings && settings.get().account_token != token) settings->account_token = std::move(token);
}

}  // namespace

bool signed_in(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    // Only the token's presence is tested, not whether the service still accepts it.
    return s && s->account_token.has_value();
}

bool send_form_request(engine::World& world, api::ApiRequest request) {
    if (ui_of(world).pending_form) return false;
    const std::uint64_t id = send_api_request(world, std::move(request));
    // The id exists only after sending; storing it closes the form to further requests until it is
    // taken or reset.
    ui_of(world).pending_form = id;
    return true;
}

bool take_pending_form(engine::World& world, std::uint64_t id) {
    OnlineUi& ui = ui_of(world);
    // With request 7 pending, an answer to 6 gives false and leaves 7 waiting.
    if (!ui.pending_form || *ui.pending_form != id) return false;
    ui.pending_form.reset();
    return true;
}

void show_status(engine::World& world, std::string text, bool error) {
    show_status_text(world, std::move(text), error);
}

void send_login_code(engine::World& world) {
    const std::string email = ui_of(world).login.email;
    if (!protocol::validate_email(email)) {
        text_input::open_text_field(world, text_input::TextField::Email, text_input::kNoFollowUp);
        return;
    }
    // A second press while the first is on its way neither sends nor speaks.
    if (ui_of(world).pending_form) return;
    show_sending(world);
    send_form_request(world, api::SendLoginCode{email, lang_in(world)});
}

std::optional<std::uint16_t> parse_birth_year(std::string_view text) {
    // One plus sign is dropped; a second one fails the digit test below. The text "+" alone ends
    // up empty and is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // Wider than the result, so that 65536 can be read and then refused rather than wrapped to 0.
    // Numbers too big even for 32 bits come back as an error from `from_chars`. "+1990" gives
    // 1990.
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

void submit_sign_up(engine::World& world) {
    // A copy, so the checked values are the ones sent, whatever the calls in between do to the
    // online state.
    const Login login = ui_of(world).login;
    if (!login.ticket) return;
    // The nickname is checked before the year, and the first refused field is opened alone; the
    // next press checks again from the start.
    if (!protocol::validate_nick(login.nick)) {
        text_input::open_text_field(world, text_input::TextField::Nickname, text_input::kNoFollowUp);
        return;
    }
    const auto year = parse_birth_year(login.birth);
    if (!year) {
        text_input::open_text_field(world, text_input::TextField::BirthYear, text_input::kNoFollowUp);
        return;
    }
    if (ui_of(world).pending_form) return;
    show_sending(world);
    send_form_request(world, api::SignUp{*login.ticket, login.nick, *year});
}

void finish_sign_in(engine::World& world, const protocol::Account& account, const std::string& token) {
    // Comes first because `refresh_friends` below does nothing while no token is stored.
    set_token(world, token);
    if (const auto* n = neighbours(world); n && n->apply_profile_looks) n->apply_profile_looks(world, account);
    std::optional<MenuPage> then;
    {
        OnlineUi& ui = ui_of(world);
        ui.account = account;
        ui.account_offline = false;
        ui.login = Login{};
        ui.pending_form.reset();
        // Taken out and cleared together, so the wanted page opens for this sign-in and not again
        // after a later one.
        then = ui.after_sign_in;
        ui.after_sign_in.reset();
    }
    // The link takes the new identity: outside a room it goes now, and the
    // presence link comes back at once under the token.
    if (auto net = world.get_resource_mut<net::Net>()) {
        // Inside a room the connection is kept, since dropping it would take the player out of the
        // room.
        if (net.get().state != net::Idle && !net.get().room) net::net_drop_connection(*net);
        net->replaced = false;
        net->next_attempt = 0.0;
    }
    if (const auto* n = neighbours(world); n && n->request_shop_state) n->request_shop_state(world);
    refresh_friends(world, 0);
    // The sign-in page is left before the wanted page opens, so that going back from the new page
    // doesn't lead to the finished form. If the player has already moved elsewhere, nothing is
    // popped.
    if (const auto* state = world.get_resource<menu::MenuState>(); state && state->page == MenuPage::SignIn)
        menu::menu_back(world);
    if (then) open_menu_page(world, *then, 0);
    show_status(world, fmt::format(fmt::runtime(Tri{"Bem-vindo, {}!", "Welcome, {}!", "¡Bienvenido, {}!"}.pick(
                                       lang_in(world))),
                                   account.nick),
                false);
    world.write_message(audio::PlaySfx{kWelcomeSound});
}

void sign_out(engine::World& world, std::string text, bool error) {
    // Removed before the rest, so code called from here on already finds the player signed out.
    set_token(world, std::nullopt);
    {
        OnlineUi& ui = ui_of(world);
        ui.account.reset();
        ui.account_offline = false;
        ui.ranked_modes.clear();
        ui.queued_modes.reset();
        ui.login = Login{};
        ui.account_ui = AccountUi{};
        // A form answer still on its way no longer matches, so it can't bring the account back
        // after signing out.
        ui.pending_form.reset();
        ui.kept_invites.clear();
        ui.sent_invites.clear();
        ui.friends.reset();
        // This drops a friends answer still on its way, and it also lets the next player's first
        // refresh go out without waiting for the old ask to age.
        ui.friends_req.reset();
        ui.friend_nick.clear();
        ui.action_index = 0;
        ui.remove_confirm.reset();
        ui.rewarded = RewardedOffer{};
        ui.shop.reset();
        // The next player of this device must not see, or try to open,
        // this one's crates.
        ui.crates.clear();
        ui.road.reset();
        ui.trophy_claiming = false;
    }
    // The hooks run after the account and shop are cleared, so they find no signed-in state. Each
    // may be unset.
    if (const auto* n = neighbours(world)) {
        if (n->store_worn_looks) n->store_worn_looks(world);
        if (n->reset_shop) n->reset_shop(world);
    }
    // Inside a room the link stays: only the account goes.
    if (auto net = world.get_resource_mut<net::Net>(); net && net.get().state != net::Idle && !net.get().room)
        net::net_drop_connection(*net);
    if (auto state = world.get_resource_mut<menu::MenuState>()) {
        const MenuPage page = state.get().page;
        // A friends page opened over a room returns to that room. The pages listed below go to
        // Home instead, and other pages stay open.
        const bool friends_from_room =
            page == MenuPage::Friends && !state.get().back.empty() && state.get().back.back().page == MenuPage::Room;
        if (friends_from_room)
            menu::menu_back(world);
        else if (page == MenuPage::Ranked || page == MenuPage::RankedSearch || page == MenuPage::Account ||
                 page == MenuPage::Friends)
            menu::return_to_menu_page(*state, MenuPage::Home);
    }
    show_status(world, std::move(text), error);
}

void reset_sign_in(engine::World& world) {
    OnlineUi& ui = ui_of(world);
    // The new form is built in full before it is assigned, so the address can be copied out of the
    // form it replaces. The nick, birth year and ticket are dropped.
    ui.login = Login{0, ui.login.email, {}, {}, std::nullopt};
    ui.status.reset();
    ui.pending_form.reset();
}

void open_sign_in_then(engine::World& world, std::optional<MenuPage> then, std::uint64_t arg) {
    open_menu_page(world, MenuPage::SignIn, arg);
    // Written even when `then` is empty, so a page wanted by an earlier, abandoned sign-in doesn't
    // open after this one.
    ui_of(world).after_sign_in = then;
}

// The age runs from the ask, not from its answer, so a slow or failed request also holds back the
// next one. With `min_age` 15 and an ask at 100 seconds, a call at 110 does nothing and one at 115
// asks again.
void refresh_friends(engine::World& world, float min_age) {
    if (!signed_in(world)) return;
    const auto* time = world.get_resource<engine::Time>();
    const float now = time ? time->elapsed_secs() : 0.0f;
    // Read before written: the friends page asks every frame, and a write
    // would mark the online state changed each time.
    if (const auto* ui = world.get_resource<OnlineUi>())
        if (const auto& last = ui->friends_req; last && now - last->time < min_age) return;
    const std::uint64_t id = send_api_request(world, api::GetFriends{});
    // The new id replaces the old one, so when two asks overlap, the answer to the later one
    // counts.
    ui_of(world).friends_req = FriendsAsk{now, id};
}

}  // namespace kestrova::client::comp
