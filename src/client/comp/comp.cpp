/*
 * Links the online menus to the web service in both directions. Opening a page resets what it held
 * and runs the request function its page table row names; requests leave through send_api_request,
 * and answers come back later through apply_api_event, which picks a handler by the kind of the
 * request. Handlers and menu entries share the OnlineUi resource, so resets must come before
 * sends, and a sent board page's id is kept to match its answer. Work for modules beside this one
 * goes through the slots of Neighbours, each tested before the call because it may be empty.
 */
#include "client/comp/comp.hpp"

#include <optional>
#include <variant>
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/comp/account_flow.hpp"
#include "client/comp/board.hpp"
#include "client/comp/clan.hpp"
#include "client/comp/profile.hpp"
#include "client/comp/ranked.hpp"
#include "client/comp/rewards.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_table.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "client/text_input.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

// The online menus' state, made on first use where a test or a program
// without the online plugin asks.
OnlineUi& online(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

// Falls back to English when no settings resource exists, so error texts can be made without one.
Lang lang_of(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->lang : Lang::En;
}

void show_failure(engine::World& world, const api::ApiFailure& failure);

// The leaderboard's list as the menu builds it from `ui`.
std::vector<menu::MenuEntry> board_entries(const OnlineUi& ui) {
    // The context and the input hold pointers to locals and to `ui`; they need to live only until
    // the rows are built.
    menu::PageContext context;
    context.online = &ui;
    menu::RowsInput in;
    in.context = &context;
    std::vector<menu::MenuEntry> out;
    menu::leaderboard_rows(out, in);
    return out;
}

// A page that arrives changes the list under the selection: it stays on
// the row it was on (the page line, the own row, the same place in the
// standings), or on the page line when that row is gone.
void apply_board_keeping_selection(engine::World& world, const api::ApiEvent& event) {
    OnlineUi& ui = online(world);
    auto* state = world.has_resource<menu::MenuState>() ? &*world.resource_mut<menu::MenuState>() : nullptr;
    const bool on_page = state && state->page == menu::MenuPage::Leaderboard;
    std::optional<menu::MenuEntry> held;
    // The row is copied before the answer is applied, because applying it replaces the list the
    // index refers to. On another page, or with an index past the end, nothing is held and the
    // selection stays untouched.
    if (on_page) {
        const auto before = board_entries(ui);
        if (state->selected < before.size()) held = before[state->selected];
    }
    if (auto failure = apply_board_answer(ui.board, event.id, event.result)) show_failure(world, *failure);
    if (!held) return;
    const auto after = board_entries(ui);
    // Starts at the last row, the page line, and moves to the row equal to the held one. If the
    // held row was at 3 and now stands at 5, the selection becomes 5; among equal rows the last
    // one wins.
    std::size_t at = after.size() - 1;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] == *held) at = i;
    if (state->selected != at) state->selected = at;
}

void show_failure(engine::World& world, const api::ApiFailure& failure) {
    show_status_text(world, api_error_text(lang_of(world), failure), true);
}

// Null for a success. The pointer reaches into the event, so it must not outlive it.
const api::ApiFailure* failure_of(const api::ApiEvent& event) {
    return event.result ? nullptr : &event.result.error();
}

// Null both for a failure and for a success that carries another reply type, so one test in the
// caller covers both. Like failure_of, it points into the event.
template <typename Reply>
const Reply* reply_of(const api::ApiEvent& event) {
    return event.result ? std::get_if<Reply>(&*event.result) : nullptr;
}

// Takes null, so the result of failure_of can be passed straight in. A failure that did not come
// from the service, such as a network one, is false whatever the code.
bool is_service_error(const api::ApiFailure* failure, api::ApiErrorCode code) {
    const auto* service = failure ? std::get_if<api::failure::Service>(failure) : nullptr;
    return service && service->error.error == code;
}

// The kinds whose refused token means the session is over: all but the
// sign-in forms themselves, the deletion code and the public pages.
bool session_kind(std::uint8_t kind) {
    return !(kind <= 2 || kind == 9 || kind == 12 || kind == 13);
}

void apply_sign_in_answer(engine::World& world, const api::ApiEvent& event) {
    // The pending form is settled first: an answer whose id is turned down here changes neither
    // the form nor the status line, whether it succeeded or failed.
    if (!take_pending_form(world, event.id)) return;
    if (const api::ApiFailure* failure = failure_of(event)) {
        if (api::api_kind(event.request) == api::SignUp::kind &&
            is_service_error(failure, api::ApiErrorCode::TicketInvalid)) {
            Login& login = online(world).login;
            login = Login{0, login.email, {}, {}, std::nullopt};
        }
        show_failure(world, *failure);
        return;
    }
    switch (api::api_kind(event.request)) {
        case api::SendLoginCode::kind:
            if (!reply_of<api::reply::Done>(event)) return;
            online(world).login.step = 1;
            // The address comes from the request, not from the field, so the form names the one
            // the code was sent to even if the field was edited in the meantime.
            online(world).login.email = std::get<api::SendLoginCode>(event.request).email;
            online(world).status.reset();
            // The code's boxes, first of the step's rows, take the focus,
            // whichever button sent it.
            if (auto state = world.get_resource_mut<menu::MenuState>();
                state && state.get().page == menu::MenuPage::SignIn && state.get().selected != 0)
                state->selected = 0;
            return;
        // A correct code has two outcomes: a known account is signed in at once, while an address
        // without one moves the form to step 2 and keeps the ticket for the sign-up that follows.
        case api::VerifyLoginCode::kind: {
            const auto* verified = reply_of<api::reply::Verified>(event);
            if (!verified) return;
            if (const auto* in = std::get_if<protocol::verify_response::LoggedIn>(&verified->value)) {
                finish_sign_in(world, in->account, in->token);
            } else if (const auto* need = std::get_if<protocol::verify_response::NeedNick>(&verified->value)) {
                Login& login = online(world).login;
                login.step = 2;
                login.ticket = need->ticket;
                online(world).status.reset();
            }
            return;
        }
        case api::SignUp::kind:
            if (const auto* up = reply_of<api::reply::SignedUp>(event))
                finish_sign_in(world, up->value.account, up->value.token);
            return;
        default:
            return;
    }
}

// A failure keeps the account already held and only marks it offline. The account is also asked
// for in the background, by the home page for one, so the error is shown only on the two pages
// that are about the account.
void apply_account_answer(engine::World& world, const api::ApiEvent& event) {
    if (const api::ApiFailure* failure = failure_of(event)) {
        online(world).account_offline = true;
        const auto* state = world.get_resource<menu::MenuState>();
        if (state && (state->page == menu::MenuPage::Account || state->page == menu::MenuPage::Ranked))
            show_failure(world, *failure);
        return;
    }
    const auto* account = reply_of<api::reply::Account>(event);
    if (!account) return;
    if (const auto* n = world.get_resource<Neighbours>(); n && n->apply_profile_looks)
        n->apply_profile_looks(world, account->value);
    OnlineUi& ui = online(world);
    ui.account = account->value;
    ui.account_offline = false;
    // The account carries only a count of crates, so the crates themselves are fetched when it is
    // not zero. This happens on each successful account answer, not just the first.
    if (account->value.pending_crates != 0) send_api_request(world, api::GetCrates{});
}

// The level browser takes the answer and refreshes what it shows.
void apply_level_event(engine::World& world, const api::ApiEvent& event) {
    const Neighbours* n = world.get_resource<Neighbours>();
    if (!n) return;
    // The answer goes in before the refresh, which would otherwise show the state from before it.
    // Either slot may be empty without stopping the other.
    if (n->apply_level_answer) n->apply_level_answer(world, event);
    if (n->refresh_explore_state) n->refresh_explore_state(world);
}

// The shop page opens on the item worn for the race it shows, else on that
// race's row, else on the first item or race row, else at the top.
void scroll_to_opening_shop_row(engine::World& world) {
    const Neighbours* n = world.get_resource<Neighbours>();
    // All four slots are needed to work out and set the row; with one missing the scroll is left
    // where it is.
    if (!n || !n->shop_rows || !n->shop_shown_race || !n->worn_item_key || !n->set_menu_scroll) return;
    const OnlineUi& ui = online(world);
    const std::vector<ShopRowRef> rows = n->shop_rows(ui, signed_in(world));
    const std::uint8_t race = n->shop_shown_race(ui);
    // The race row is the target unless a worn item replaces it. A worn key found at catalogue
    // index 12 makes the target {kShopItemRow, 12}; no key, or one the catalogue does not know,
    // leaves {kShopRaceRow, race}.
    ShopRowRef target{kShopRaceRow, race};
    if (const auto key = n->worn_item_key(ui, race))
        if (const auto index = protocol::cosmetic_exists(*key)) target = ShopRowRef{kShopItemRow, *index};
    auto at = std::ranges::find(rows, target);
    if (at == rows.end())
        at = std::ranges::find_if(
            rows, [](const ShopRowRef& r) { return r.kind == kShopRaceRow || r.kind == kShopItemRow; });
    // The iterator becomes a row index: a match on the fifth row scrolls to 4, and a list with no
    // race or item row scrolls to 0.
    n->set_menu_scroll(world, at == rows.end() ? 0 : static_cast<std::size_t>(at - rows.begin()));
}

}  // namespace

// Returns before submitting when the api module or the settings are absent, as the submission
// needs both. Callers that keep the id must expect the 0 this gives.
std::uint64_t send_api_request(engine::World& world, api::ApiRequest request) {
    if (!world.has_resource<api::Api>() || !world.has_resource<settings::Settings>()) return 0;
    const settings::Settings& settings = world.resource<settings::Settings>();
    return api::submit_api_request(*world.resource_mut<api::Api>(), settings, std::move(request));
}

// Replaces whatever the line said before; there is no queue of messages.
void show_status_text(engine::World& world, std::string text, bool error) {
    online(world).status = online_menu::Status{std::move(text), error};
}

// Needs a MenuState in the world, which is not checked here. The data request comes last on
// purpose: the leaderboard's stores the id of the page it sent in the board, and a reset after it
// would wipe that id.
void open_menu_page(engine::World& world, menu::MenuPage page, std::uint64_t arg) {
    menu::push_menu_page(*world.resource_mut<menu::MenuState>(), page, arg);
    OnlineUi& ui = online(world);
    ui.status.reset();
    if (page == menu::MenuPage::Leaderboard) reset_board(ui.board);
    if (page == menu::MenuPage::SignIn) {
        // A fresh Login puts the form back at step 0 with empty fields and no ticket. Clearing the
        // pending form as well keeps a request from an earlier visit from counting as this form's.
        ui.login = Login{};
        ui.pending_form.reset();
    }
    if (page == menu::MenuPage::Account) {
        ui.account_ui = AccountUi{};
        ui.pending_form.reset();
    }
    if (page == menu::MenuPage::Friends) {
        // Both yes/no prompts of the friends rows are lowered, so a confirmation armed on an
        // earlier visit cannot be answered on this one.
        ui.action_index = 0;
        ui.remove_confirm.reset();
        ui.pending_form.reset();
    }
    if (page == menu::MenuPage::Clan) {
        ui.clan_confirm.reset();
        ui.clan_results.clear();
        ui.clan_query.clear();
    }
    request_page_data(world, page);
}

// A page whose table row has no request function simply opens without asking for anything.
void request_page_data(engine::World& world, menu::MenuPage page) {
    const auto request = menu::page_desc(page, world.get_resource<menu::ExtraPages>()).request_data;
    if (request) request(world);
}

// Sends nothing while signed out, the shop state included, although request_shop_data asks for
// that state without a session.
void request_home_data(engine::World& world) {
    if (!signed_in(world)) return;
    send_api_request(world, api::GetAccount{});
    // The trophy road's badge counts what it says is claimable.
    send_api_request(world, api::GetTrophyRoad{});
    const Neighbours* n = world.get_resource<Neighbours>();
    if (n && n->request_shop_state) n->request_shop_state(world);
    refresh_friends(world, 15);
}

void request_account_data(engine::World& world) {
    if (signed_in(world)) send_api_request(world, api::GetAccount{});
}

void request_ranked_data(engine::World& world) {
    if (!signed_in(world)) return;
    send_api_request(world, api::GetAccount{});
    const Neighbours* n = world.get_resource<Neighbours>();
    if (n && n->refresh_pass_if_stale) n->refresh_pass_if_stale(world);
}

void request_board_data(engine::World& world) {
    // The seasons are asked for only while none are held; the standings page is asked for each
    // time.
    if (online(world).board.seasons.empty()) send_api_request(world, api::GetSeasons{});
    request_board_page(world);
}

void request_friends_data(engine::World& world) { refresh_friends(world, 0); }

// The shop can be viewed signed out, so only the season pass depends on the session. The scroll is
// set from the rows known now, since the answers to these requests arrive later through
// apply_api_event.
void request_shop_data(engine::World& world) {
    const bool in = signed_in(world);
    const Neighbours* n = world.get_resource<Neighbours>();
    if (n && n->request_shop_state) n->request_shop_state(world);
    if (in && n && n->request_pass_state) n->request_pass_state(world);
    scroll_to_opening_shop_row(world);
}

void request_clan_data(engine::World& world) {
    if (!signed_in(world)) return;
    request_my_clan(world);
    send_api_request(world, api::GetCrates{});
}

void request_trophy_road_data(engine::World& world) {
    if (!signed_in(world)) return;
    send_api_request(world, api::GetTrophyRoad{});
    send_api_request(world, api::GetCrates{});
}

// The request is built from the board's current selectors, so they must be changed before this is
// called. The id is recorded because apply_board_answer is given each answer's id to compare,
// which matters when quick stepping has several pages on their way.
void request_board_page(engine::World& world) {
    const api::GetLeaderboard request = board_page_request(online(world).board);
    const std::uint64_t id = send_api_request(world, request);
    OnlineUi& ui = online(world);
    board_page_sent(ui.board, id);
    ui.status.reset();
}

// Three stages in a fixed order: the offline flag, which wants each answer; the end of the
// session, which stops the rest; then the handler for the kind.
void apply_api_event(engine::World& world, const api::ApiEvent& event) {
    const std::uint8_t kind = api::api_kind(event.request);
    // Every answer tells the level browser whether the service could be
    // reached, so a match's rating question is not asked of a service that
    // is gone.
    if (const Neighbours* n = world.get_resource<Neighbours>(); n && n->set_levels_offline) {
        // Only a network failure counts as offline. A success clears the flag, and so does an
        // error sent by the service, since that proves it was reached.
        const api::ApiFailure* failure = failure_of(event);
        n->set_levels_offline(world, failure && std::holds_alternative<api::failure::Network>(*failure));
    }
    // Signing out replaces the kind's own handling. When several requests are refused together,
    // the first ends the session; the others then find nobody signed in and go to their handlers
    // as ordinary failures.
    if (session_kind(kind) && signed_in(world) &&
        is_service_error(failure_of(event), api::ApiErrorCode::Unauthorized)) {
        sign_out(world, api_error_text(lang_of(world), *failure_of(event)), true);
        return;
    }
    // Every other kind waits for the page that asks for it.
    switch (kind) {
        case api::SendLoginCode::kind:
        case api::VerifyLoginCode::kind:
        case api::SignUp::kind:
            apply_sign_in_answer(world, event);
            break;
        case api::SetBirthYear::kind:
        case api::SetNick::kind:
        case api::ChangeEmail::kind:
        case api::ConfirmEmail::kind:
        case api::LogOut::kind:
        case api::SendDeleteCode::kind:
        case api::DeleteAccount::kind:
            apply_account_form_answer(world, event);
            break;
        case api::GetAccount::kind:
            apply_account_answer(world, event);
            break;
        case api::GetLeaderboard::kind:
            apply_board_keeping_selection(world, event);
            break;
        case api::GetSeasons::kind:
            apply_seasons_answer(online(world).board, event.result);
            break;
        case api::GetShop::kind:
        case api::BuyItem::kind:
        case api::GiftItem::kind:
        case api::EquipItem::kind:
        case api::ExchangeDiamonds::kind:
        case api::GetPass::kind:
        case api::BuyPass::kind:
        case api::ClaimCampaign::kind:
            // Failures are handed over too, so the shop module has to tell them from successes
            // itself.
            if (const auto* n = world.get_resource<Neighbours>(); n && n->apply_shop_response)
                n->apply_shop_response(world, event);
            break;
        case api::GetAds::kind:
            apply_ads_answer(world, event);
            break;
        case api::GetTrophyRoad::kind:
        case api::ClaimTrophyRoad::kind:
        case api::GetCrates::kind:
        case api::OpenCrate::kind:
            apply_reward_answer(world, event);
            break;
        case api::GetProfile::kind:
            apply_profile_answer(world, event);
            break;
        case api::GetFriends::kind:
        case api::AddFriend::kind:
        case api::AcceptFriend::kind:
        case api::RemoveFriend::kind:
            apply_friends_answer(world, event);
            break;
        default:
            // Clan and level kinds are picked by range, both ends included, so this relies on each
            // group's kinds being numbered without gaps. A new kind placed inside a range is
            // routed here with no case of its own.
            if (kind >= api::GetMyClan::kind && kind <= api::SetClanOpen::kind)
                apply_clan_answer(world, event);
            if (kind >= api::ListLevels::kind && kind <= api::GetMyLevels::kind)
                apply_level_event(world, event);
            break;
    }
}

// Codes are tried in groups, and each group returns or falls through to the next. False means
// nothing was done: an unknown code, a missing press, a value out of range or a selector that
// asked for nothing.
bool run_comp_menu_entry(engine::World& world, std::uint8_t code, std::uint64_t value, int step, bool confirm) {
    using text_input::TextField;
    // Returns true so that a case can open its field and report the entry as handled in one
    // statement.
    const auto type_into = [&](TextField field) {
        text_input::open_text_field(world, field, text_input::kNoFollowUp);
        return true;
    };
    // This group takes only presses; a sideways step on one of its rows returns false before the
    // code is looked at.
    if (code <= 7) {
        if (!confirm) return false;
        switch (code) {
            case 0: return type_into(TextField::Email);
            case 1:
            case 3: send_login_code(world); return true;
            case 2: return type_into(TextField::VerifyCode);
            case 4: reset_sign_in(world); return true;
            case 5: return type_into(TextField::Nickname);
            case 6: return type_into(TextField::BirthYear);
            default: submit_sign_up(world); return true;
        }
    }
    // The league page's: the ticks on any input, the two searches on a
    // press; its "Cancel" is the menu's own way back.
    switch (code) {
        // The value is the mode's number, 0 to 3; a larger one is refused before it reaches the
        // ticks. No press is required, so a sideways step flips the tick as well.
        case 8:
            if (value > 3) return false;
            toggle_ranked_mode(online(world).ranked, value);
            return true;
        case 9: flip_any_mode(online(world).ranked); return true;
        case 10:
        case 11:
            if (!confirm) return false;
            if (code == 10)
                start_ranked_search(world);
            else
                search_br_squads(world);
            return true;
        // Reported as not handled, which leaves the step back to the menu.
        case 12: return false;
        default: break;
    }
    if (code >= 19 && code <= 28) {
        if (!confirm) return false;
        switch (code) {
            case 19: return type_into(TextField::Nickname);
            case 20: return type_into(TextField::Email);
            case 21: return type_into(TextField::BirthYear);
            case 22: {
                // The nickname comes from the held account, so the row does nothing until an
                // account answer has arrived.
                const auto& account = online(world).account;
                if (!account) return false;
                open_player_profile(world, account->nick);
                return true;
            }
            case 23: open_menu_page(world, menu::MenuPage::Clan, value); return true;
            case 24:
            // One request serves both rows: code 24 sends LogOut{false} and code 25 LogOut{true}.
            case 25: send_form_request(world, api::LogOut{code == 25}); return true;
            case 26: request_delete_code(world); return true;
            case 27: return type_into(TextField::VerifyCode);
            default: cancel_email_change(world); return true;
        }
    }
    if (code == 29 || code == 30) {
        if (!confirm) return false;
        if (code == 29) return type_into(TextField::FriendNick);
        // A copy of the name, so that changes to the shown profile during the call cannot alter
        // it. Relations 0 and 1 go on to the request; 2 and above return false.
        const std::string nick = online(world).profile.nick;
        const std::uint8_t relation = menu::friend_relation(online(world), nick);
        if (relation > 1) return false;
        add_friend(world, nick);
        return true;
    }
    // These codes lie between the selectors' 14 and 18 but need a press, so they are dealt with
    // before the selector switch. A row without a nickname opens nothing.
    if (code >= 15 && code <= 17) {
        if (!confirm) return false;
        const std::optional<std::string> nick = board_row_nick(online(world).board, code, value);
        if (!nick) return false;
        open_player_profile(world, *nick);
        return true;
    }
    // The selectors move by `step` and ignore `confirm`; a plain press has step 0 and is refused.
    // Each step function changes the board and says whether a new page is needed: code 18 with
    // step 1 calls step_page, and only a true result leads to a request.
    BoardUi& board = online(world).board;
    bool ask = false;
    switch (code) {
        case 13:
            if (step == 0) return false;
            ask = step_board(board, step);
            break;
        case 14:
            if (step == 0) return false;
            ask = step_season(board, step);
            break;
        case 18:
            if (step == 0) return false;
            ask = step_page(board, step);
            break;
        default:
            return false;
    }
    // Runs after the step, because the request reads the selectors just changed.
    if (ask) request_board_page(world);
    return ask;
}

}  // namespace kestrova::client::comp
