/*
 * Lets a test drive the account client step by step and read back both ends of it. A request
 * passes through the api to the hook, which logs it in a list and answers at once, by the test's
 * own function or with a plain Done; calls meant for the neighbouring modules end as notes in a
 * resource instead. A test sends or applies something, runs the updates, then reads the log, the
 * notes and the status. The clock is set by hand, so timed rules can be checked without waiting.
 */
#pragma once
// A bare App with the online menus over a made-up service (the api's answer
// hook), and the neighbours' slots filled with recorders: what the account
// client sends and what it hands to the modules beside it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/menu.hpp"
#include "client/online/online_menu.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace kestrova::client::comp::testing {

// Resource: what the slots were called with, in order.
struct Seen {
    std::vector<std::string> calls;
    // Crate ids are kept apart from the text notes, so a test can compare them as numbers.
    std::vector<std::int64_t> crates_shown;
    // Empty until the slot is called, which tells "not called" from "called with false". A later
    // call overwrites the earlier one.
    std::optional<bool> offline;
};

// Needs the Seen resource in the world; AccountWorld adds it before anything can call a slot.
inline void seen(engine::World& w, std::string call) {
    w.resource_mut<Seen>()->calls.push_back(std::move(call));
}

inline api::ApiResult ok(api::ApiReply r) { return api::ApiResult{std::move(r)}; }
inline api::ApiResult failed(api::ApiFailure f) { return api::ApiResult{Err(std::move(f))}; }
inline api::ApiResult service_error(api::ApiErrorCode code, std::uint16_t status = 409) {
    api::failure::Service s;
    s.status = status;
    s.error.error = code;
    return failed(s);
}

// Replaces the slots with recorders that do nothing else, so no shop, pass or level code runs
// behind the client under test.
inline void fill_recorders(Neighbours& n) {
    n.request_shop_state = [](engine::World& w) { seen(w, "shop state"); };
    n.request_pass_state = [](engine::World& w) { seen(w, "pass state"); };
    n.refresh_pass_if_stale = [](engine::World& w) { seen(w, "pass if stale"); };
    n.apply_shop_response = [](engine::World& w, const api::ApiEvent& e) {
        // The note ends in the request's kind as a number, so answers to different requests can be
        // told apart.
        seen(w, "shop answer " + std::to_string(api::api_kind(e.request)));
    };
    n.show_crate_screen = [](engine::World& w, const protocol::CrateView& c) {
        w.resource_mut<Seen>()->crates_shown.push_back(c.id);
    };
    n.close_crate_result = [](engine::World& w) { seen(w, "close crate"); };
    n.apply_crate_open_response = [](engine::World& w, const protocol::OpenCrateResult& o) {
        seen(w, "crate opened " + std::to_string(o.id));
    };
    n.set_levels_offline = [](engine::World& w, bool offline) { w.resource_mut<Seen>()->offline = offline; };
    n.apply_level_answer = [](engine::World& w, const api::ApiEvent& e) {
        seen(w, "level answer " + std::to_string(api::api_kind(e.request)));
    };
    n.refresh_explore_state = [](engine::World& w) { seen(w, "explore refreshed"); };
}

// The hook holds a pointer to this object, so it must not be copied or moved while its app is in
// use.
struct AccountWorld {
    engine::App app;
    // In the order sent, with refused requests included.
    std::vector<api::ApiRequest> sent;
    std::function<std::optional<api::ApiResult>(const api::ApiRequest&)> answer;

    explicit AccountWorld(bool signed_in = true, Lang lang = Lang::En) {
        auto s = settings::default_settings();
        s.lang = lang;
        // When not signed in, the token is left as the default settings have it.
        if (signed_in) s.account_token = "token-1";
        app.insert_resource(s);
        app.init_resource<menu::MenuState>();
        app.init_resource<engine::Time>();
        app.insert_resource(engine::State<AppState>{AppState::Menu});
        app.add_plugin(api::plugin);
        app.add_plugin(online_menu::plugin);
        app.add_message<audio::PlaySfx>();
        app.add_message<audio::PlaySynth>();
        app.add_message<audio::PlayVoice>();
        app.init_resource<Seen>();
        // Has to follow the plugins: the Neighbours resource is not inserted here, and slots
        // filled by a plugin afterwards would replace the recorders.
        fill_recorders(*world().resource_mut<Neighbours>());
        world().resource_mut<api::Api>()->answer_hook =
            [this](const api::ApiRequest& r) -> std::optional<api::ApiResult> {
            // Logged before the test's function runs, so that function can already count the
            // request it is answering.
            sent.push_back(r);
            if (answer)
                if (auto a = answer(r)) return a;
            // Done carries no data. A test that needs an account or a list in the reply has to
            // supply its own answer.
            return ok(api::reply::Done{});
        };
    }
    engine::World& world() { return app.world(); }
    online_menu::OnlineUi& ui() { return *world().resource_mut<online_menu::OnlineUi>(); }
    menu::MenuState& menu_state() { return *world().resource_mut<menu::MenuState>(); }
    settings::Settings& settings() { return *world().resource_mut<settings::Settings>(); }
    Seen& record() { return *world().resource_mut<Seen>(); }
    // Sets the elapsed time outright instead of adding to it: at(1.5) gives 1500 ms, and a later
    // smaller value moves the clock back. Fractions of a millisecond are cut off.
    void at(float secs) {
        world().resource_mut<engine::Time>()->elapsed = engine::Duration::millis(std::int64_t(secs * 1000));
    }
    void settle() {
        // Two updates, so that a request sent before the call has its answer applied on return.
        app.update();
        app.update();
    }
    std::string status() const {
        const auto& ui = app.world().resource<online_menu::OnlineUi>();
        return ui.status ? ui.status->text : "<none>";
    }
    bool status_is_error() const {
        const auto& ui = app.world().resource<online_menu::OnlineUi>();
        return ui.status && ui.status->error;
    }
    std::size_t count(std::uint8_t kind) const {
        return static_cast<std::size_t>(std::ranges::count_if(
            sent, [kind](const api::ApiRequest& r) { return api::api_kind(r) == kind; }));
    }
    // Keeps order and repeats, where count only tells how many. The kinds are widened to int to
    // compare with plain number lists.
    std::vector<int> kinds_sent() const {
        std::vector<int> out;
        for (const auto& r : sent) out.push_back(api::api_kind(r));
        return out;
    }
    // An answer applied as the online menus apply a frame's answers.
    void apply(std::uint64_t id, api::ApiRequest request, api::ApiResult result) {
        // Skips the hook and the log. The caller picks the id, so an answer to an old or unknown
        // request can be played too.
        apply_api_event(world(), api::ApiEvent{std::move(request), std::move(result), id});
    }
};

}  // namespace kestrova::client::comp::testing
