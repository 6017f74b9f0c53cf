/*
 * Fills the tables of callbacks through which the menus and text fields reach the room, account
 * and form actions, and registers the systems that bring answers back. A menu action is looked up
 * by its entry kind and gets the entry, a side step and whether it was confirmed. Web-service
 * answers go through `forward_api_events` to a command that runs after the frame's systems, while
 * network events are taken by one system in the menu and another outside it. `plugin` does all the
 * wiring and has to run before the hooks can be used.
 */
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/account_flow.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/pages.hpp"
#include "client/comp/profile.hpp"
#include "client/comp/sign_in.hpp"
#include "client/comp/timed.hpp"
#include "client/menu/account_rows.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/menu/page_rows.hpp"
#include "client/net/net.hpp"
#include "client/online/lobby/scroll.hpp"
#include "client/online/net_events.hpp"
#include "client/online/room_map_picker.hpp"
#include "client/online/scripted_start.hpp"
#include "client/online_link/room_actions.hpp"
#include "client/online_link/room_entry.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_input.hpp"
#include "engine/app/app.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::online_menu {
namespace {

using K = menu::EntryKind;

// The room page's rows: a side step where the row steps, a press or a
// confirm where it toggles or acts.
void add_room_actions(menu::Hooks& hooks) {
    // The table is indexed by the entry kind's number. A handler returns true when it has acted,
    // and false when the input means nothing to its row or when it has already played a sound of
    // its own.
    auto& a = hooks.actions;
    // Step and confirm are both ignored, so a step to either side flips the flag just as Enter
    // does.
    a[std::size_t(K::RoomBots)] = [](engine::World& w, const menu::MenuEntry&, int, bool) {
        toggle_room_flag(w);
        return true;
    };
    // Enter steps forward, as the arrows do.
    a[std::size_t(K::RoomMode)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        // A step of 0 is a press without a direction and becomes 1; a step of -1 still goes
        // backwards.
        cycle_room_mode(w, step == 0 ? 1 : step);
        return true;
    };
    // Enter acts on the shown map: a built-in choice steps on, a draft goes up.
    a[std::size_t(K::RoomMap)] = [](engine::World& w, const menu::MenuEntry&, int step, bool confirm) {
        // Unlike the mode row, this one passes `confirm` on, since a confirm can do more here than
        // step.
        choose_room_map(w, step == 0 ? 1 : step, confirm);
        return true;
    };
    a[std::size_t(K::RoomSlots)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        // Enter alone carries no direction, so it leaves the value as it is; the two team rows
        // below do the same.
        if (step == 0) return false;
        step_room_setting(w, step);
        return true;
    };
    a[std::size_t(K::RoomTeams)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        if (step == 0) return false;
        cycle_room_option(w, step);
        return true;
    };
    a[std::size_t(K::RoomTeam)] = [](engine::World& w, const menu::MenuEntry&, int step, bool) {
        if (step == 0) return false;
        cycle_room_team(w, step);
        return true;
    };
    a[std::size_t(K::ShareInvite)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        // Side steps are refused, so moving left or right on the row does not copy the link. The
        // other rows that test `confirm` first keep the same rule.
        if (!confirm) return false;
        copy_room_link(w);
        return true;
    };
    a[std::size_t(K::TeamSearch)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        toggle_team_search(w);
        return true;
    };
    a[std::size_t(K::Ready)] = [](engine::World& w, const menu::MenuEntry&, int, bool) {
        toggle_ready(w);
        return true;
    };
    a[std::size_t(K::CreateRoom)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        create_or_join_room(w, false);
        return true;
    };
    a[std::size_t(K::StartRoom)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        start_room_match(w);
        return true;
    };
    // Leaving answers with the back sound: it is the page's way back.
    a[std::size_t(K::LeaveRoom)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        menu::menu_back(w);
        w.write_message(audio::PlaySfx{19});
        // False although the page was left: the sound was written just above, and true would
        // report an ordinary press.
        return false;
    };
    a[std::size_t(K::WithFriends)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        comp::open_players_page(w);
        return true;
    };
    hooks.leave_page = leave_online_page;
    hooks.back_home = online_back_home;
    hooks.room_rules = step_room_rules;
}

// One command a frame with that frame's answers, applied in the order they
// came, each whole before the next, after the frame's systems.
void forward_api_events(engine::World& world) {
    std::vector<api::ApiEvent> events;
    // The events are copied because the command runs later and must own what it reads. Applying
    // one needs the whole world for writing, which would not go together with reading the messages
    // in this loop.
    for (const api::ApiEvent& e : world.read_messages<api::ApiEvent>()) events.push_back(e);
    // A frame without answers queues no command.
    if (events.empty()) return;
    world.commands().queue([events = std::move(events)](engine::World& w) {
        for (const api::ApiEvent& e : events) comp::apply_api_event(w, e);
    });
}

// The leaderboard's entry and rows, and the pages' web-service data.
void add_account_actions(menu::Hooks& hooks) {
    auto& a = hooks.actions;
    a[std::size_t(K::Leaderboard)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        comp::open_menu_page(w, menu::MenuPage::Leaderboard);
        return true;
    };
    // The search page's "Cancel" is its way back, with the back sound.
    a[std::size_t(K::AccountRow)] = [](engine::World& w, const menu::MenuEntry& e, int step, bool confirm) {
        // Only a confirm cancels the search. A side step on the same row falls through to the
        // general handler below.
        if (e.row.tag == static_cast<std::uint64_t>(menu::AccountRowTag::CancelSearch) && confirm) {
            menu::menu_back(w);
            w.write_message(audio::PlaySfx{19});
            return false;
        }
        // The tag is cut to its low 8 bits here, while the test above compares all 64. Row tags
        // therefore have to stay below 256: a tag of 258 would arrive as 2.
        return comp::run_comp_menu_entry(w, static_cast<std::uint8_t>(e.row.tag), e.row.value, step, confirm);
    };
    a[std::size_t(K::Ranked)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        // A signed-out player is sent through the sign-in first, with the ranked page named as the
        // place to go on to.
        if (comp::signed_in(w))
            comp::open_menu_page(w, menu::MenuPage::Ranked);
        else
            comp::open_sign_in_then(w, menu::MenuPage::Ranked);
        return true;
    };
    a[std::size_t(K::Account)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        comp::open_menu_page(w, menu::MenuPage::Account);
        return true;
    };
    a[std::size_t(K::SignIn)] = [](engine::World& w, const menu::MenuEntry&, int, bool confirm) {
        if (!confirm) return false;
        // No page is named to follow, unlike the ranked entry's sign-in.
        comp::open_sign_in_then(w, std::nullopt);
        return true;
    };
    hooks.request_page_data = comp::request_page_data;
    hooks.clear_row_prompts = comp::clear_row_prompts;
}

// The request a committed form field sends.
api::ApiRequest form_request(const text_input::FormRequest& r) {
    // The default case builds the account deletion, so a caller must let only the five known kinds
    // through. The `send_form_request` hook does this with its own switch; a new kind needs a case
    // in both.
    switch (r.kind) {
        case text_input::kVerifySignInCode: return api::VerifyLoginCode{r.email, r.text};
        case text_input::kSetBirthYear: return api::SetBirthYear{static_cast<std::uint16_t>(r.number)};
        case text_input::kChangeNickname: return api::SetNick{r.text};
        case text_input::kChangeEmail: return api::ChangeEmail{r.text};
        default: return api::DeleteAccount{r.text};
    }
}

void add_form_hooks(text_input::Hooks& hooks) {
    // The text handed over is dropped; the callee gets only the world to work from.
    hooks.send_login_code = [](engine::World& w, const std::string&) { comp::send_login_code(w); };
    hooks.submit_sign_up = comp::submit_sign_up;
    hooks.confirm_email_change = comp::confirm_email_change;
    hooks.add_friend = comp::add_friend;
    hooks.show_status = [](engine::World& w, const std::string& text) { comp::show_status(w, text, false); };
    // True only while the selected row of the sign-in or account page is one of the two code rows.
    hooks.code_boxes_focused = [](engine::World& w) {
        const auto& state = w.resource<menu::MenuState>();
        if (state.page != menu::MenuPage::SignIn && state.page != menu::MenuPage::Account) return false;
        const auto& entries = menu::page_rows(w).entries;
        // The selection is an index kept apart from the rows, so it can point past the end when
        // the list is shorter or empty; that counts as not focused.
        if (state.selected >= entries.size()) return false;
        const menu::MenuEntry& e = entries[state.selected];
        const auto tag = static_cast<menu::AccountRowTag>(e.row.tag);
        // The kind is tested together with the tag, because rows of another kind may carry the
        // same number with a different meaning.
        return e.kind == menu::EntryKind::AccountRow &&
               (tag == menu::AccountRowTag::Code || tag == menu::AccountRowTag::FlowCode);
    };
    hooks.send_form_request = [](engine::World& w, const text_input::FormRequest& r) {
        // Lists the kinds that become a request; any other is ignored and never reaches the
        // default case of `form_request`.
        switch (r.kind) {
            case text_input::kVerifySignInCode:
            case text_input::kSetBirthYear:
            case text_input::kChangeNickname:
            case text_input::kChangeEmail:
            case text_input::kDeleteAccount:
                comp::send_form_request(w, form_request(r));
                return;
            default:
                return;
        }
    };
}

}  // namespace

void plugin(engine::App& app) {
    // A record that is already there is kept, so one put in before the plugin survives.
    if (!app.world().has_resource<OnlineUi>()) app.insert_resource(OnlineUi{});
    // The two calls fill different entries of the same hooks, so their order does not matter.
    add_room_actions(app.world().init_resource<menu::Hooks>());
    add_account_actions(app.world().init_resource<menu::Hooks>());
    app.add_message<api::ApiEvent>();
    app.add_systems(engine::Update, forward_api_events);
    app.world().init_resource<text_input::Hooks>().create_or_join_room = create_or_join_room;
    add_form_hooks(app.world().init_resource<text_input::Hooks>());
    app.world().init_resource<comp::Neighbours>().reset_online_ui = reset_online_ui;
    // These three have no run condition and go on during a match too.
    app.add_systems(engine::Update, comp::cull_expired_invites);
    app.add_systems(engine::Update, comp::keep_server_link);
    app.add_systems(engine::Update, comp::reread_after_reconnection);
    app.add_message<net::NetEvent>();
    // Before the page is drawn, so a page the server's answer opens shows in
    // the frame it came in.
    app.add_systems(engine::Update, engine::SystemConfigs(apply_net_events_to_menu)
                                        .in_set(menu::MenuSet::Input)
                                        .run_if(engine::in_state(AppState::Menu)));
    // The exact opposite of the condition above, so one of the two takes the network events in any
    // app state and never both.
    app.add_systems(engine::Update, engine::SystemConfigs(forget_refused_tokens)
                                        .run_if(!engine::in_state(AppState::Menu)));
    app.add_systems(engine::Update, engine::SystemConfigs(lobby::keep_room_row_in_view)
                                        .run_if(engine::in_state(AppState::Menu)));
    add_scripted_start(app);
}

}  // namespace kestrova::client::online_menu
