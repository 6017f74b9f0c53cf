/*
 * Applies the service's answers about the trophy road, its claims, the crates and the rewarded ad,
 * and works out the road to show. Coins, races and crate counts are held in several places
 * (account, shop, road, settings), so each handler brings the copies it affects into line before
 * it calls a Neighbours hook. A failed claim or opening asks the service for the current state
 * again. Until a road has been stored, `current_trophy_road` builds one from the account's peaks
 * and the settings.
 */
#include "client/comp/rewards.hpp"

#include <algorithm>
#include <variant>

#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/records/menu_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/ops.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::comp {
namespace {

using online_menu::OnlineUi;

// The voice line a race says when it is unlocked.
constexpr std::uint8_t kUnlockVoice = 3;

OnlineUi& reward_ui_of(engine::World& world) {
    if (!world.has_resource<OnlineUi>()) world.init_resource<OnlineUi>();
    return *world.resource_mut<OnlineUi>();
}

const Neighbours* reward_neighbours(const engine::World& world) { return world.get_resource<Neighbours>(); }

void show_reward_failure(engine::World& world, const api::ApiFailure& failure) {
    const auto* s = world.get_resource<settings::Settings>();
    show_status(world, api_error_text(s ? s->lang : Lang::En, failure), true);
}

// Looked at first: an unlocked race already listed is no settings change
// to save.
void unlock_in_settings(engine::World& world, protocol::Race race) {
    const auto* s = world.get_resource<settings::Settings>();
    // Humano is left out, so this function doesn't add it to the list.
    if (!s || race == protocol::Race::Humano) return;
    if (std::ranges::find(s->unlocked_races, race) != s->unlocked_races.end()) return;
    unlock_race(*world.resource_mut<settings::Settings>(), race);
}

// `coins` is the new balance, not a gain, so applying it twice does no harm. A shop or account
// that isn't loaded is skipped.
void store_coins(OnlineUi& ui, std::uint32_t coins) {
    if (ui.shop) ui.shop->coins = coins;
    if (ui.account) ui.account->coins = coins;
}

void apply_road(engine::World& world, const protocol::TrophyRoadView& road) {
    // Races are only added to the settings: one missing from the answer keeps its place there,
    // while the account's list below is replaced whole.
    for (const protocol::Race race : road.races_unlocked) unlock_in_settings(world, race);
    OnlineUi& ui = reward_ui_of(world);
    if (ui.account) {
        ui.account->all_time_peak = road.all_time_peak;
        ui.account->pending_crates = road.pending_crates;
        ui.account->races_unlocked = road.races_unlocked;
    }
    ui.road = road;
}

void apply_claim(engine::World& world, const protocol::ClaimTrophyResult& claim) {
    // Lowered before anything else, since the claim has its answer whatever it brought.
    reward_ui_of(world).trophy_claiming = false;
    if (claim.unlocked_race) {
        unlock_in_settings(world, *claim.unlocked_race);
        // The line is spoken for any race the claim names, even one the settings already listed.
        world.write_message(audio::PlayVoice{static_cast<std::uint8_t>(*claim.unlocked_race), kUnlockVoice});
    }
    OnlineUi& ui = reward_ui_of(world);
    store_coins(ui, claim.coins);
    if (ui.account) {
        ui.account->pending_crates = claim.road.pending_crates;
        ui.account->races_unlocked = claim.road.races_unlocked;
    }
    if (const auto& crate = claim.crate_created) {
        // A crate list that arrived before this answer may already hold the new crate; adding it
        // again would show it twice and raise a later count.
        const bool listed =
            std::ranges::any_of(ui.crates, [&](const protocol::CrateView& c) { return c.id == crate->id; });
        if (!listed) ui.crates.push_back(*crate);
    }
    ui.road = claim.road;
    // The screen comes last, when the coins, crate list and road already hold the claim's result.
    if (claim.crate_created)
        if (const auto* n = reward_neighbours(world); n && n->show_crate_screen)
            n->show_crate_screen(world, *claim.crate_created);
}

// The crate list decides, and both counts follow it. Call this after each change of the list: with
// three crates and one erased, account and road both go to 2.
void count_crates(OnlineUi& ui) {
    const auto left = static_cast<std::uint32_t>(ui.crates.size());
    if (ui.account) ui.account->pending_crates = left;
    if (ui.road) ui.road->pending_crates = left;
}

void apply_opened(engine::World& world, std::int64_t id, const protocol::OpenCrateResult& opened) {
    if (opened.race) unlock_in_settings(world, *opened.race);
    OnlineUi& ui = reward_ui_of(world);
    // Every copy: the service's ids are unique, so a second one can only be
    // a stale one.
    std::erase_if(ui.crates, [id](const protocol::CrateView& c) { return c.id == id; });
    store_coins(ui, opened.balance);
    // Has to follow the erase, or the opened crate would still be counted.
    count_crates(ui);
    // The hook runs once the stored state is settled, so it can read the new balance and counts.
    if (const auto* n = reward_neighbours(world); n && n->apply_crate_open_response)
        n->apply_crate_open_response(world, opened);
}

}  // namespace

void apply_reward_answer(engine::World& world, const api::ApiEvent& event) {
    const std::uint8_t kind = api::api_kind(event.request);
    if (!event.result) {
        const api::ApiFailure& failure = event.result.error();
        switch (kind) {
            case api::GetTrophyRoad::kind:
                // Home asks for it too, for its badge alone.
                if (const auto* state = world.get_resource<menu::MenuState>();
                    state && state->page == menu::MenuPage::TrophyRoad)
                    show_reward_failure(world, failure);
                return;
            // A claim or an opening without its answer may have been applied
            // (the link cut after the service did it): the road and the
            // crates are asked again, so the page shows what the service
            // holds rather than a milestone or a crate it has spent.
            case api::ClaimTrophyRoad::kind:
                // Lowered on failure as well as on success, so the flag does not outlast its
                // request.
                reward_ui_of(world).trophy_claiming = false;
                show_reward_failure(world, failure);
                send_api_request(world, api::GetTrophyRoad{});
                return;
            case api::OpenCrate::kind:
                // The opening's result view is closed before the error is shown, as no result will
                // come to fill it.
                if (const auto* n = reward_neighbours(world); n && n->close_crate_result)
                    n->close_crate_result(world);
                show_reward_failure(world, failure);
                send_api_request(world, api::GetCrates{});
                return;
            default:
                return;  // the crate list stays as it was
        }
    }
    // From here on the reply's type and the request's kind must agree. A pair that doesn't match
    // falls through every branch and changes nothing.
    const api::ApiReply& reply = *event.result;
    if (const auto* road = std::get_if<api::reply::TrophyRoad>(&reply);
        road && kind == api::GetTrophyRoad::kind) {
        apply_road(world, road->value);
    } else if (const auto* claim = std::get_if<api::reply::TrophyClaim>(&reply);
               claim && kind == api::ClaimTrophyRoad::kind) {
        apply_claim(world, claim->value);
    } else if (const auto* crates = std::get_if<api::reply::Crates>(&reply);
               crates && kind == api::GetCrates::kind) {
        OnlineUi& ui = reward_ui_of(world);
        ui.crates = crates->value;
        // The new list replaces the old one, so counts that came with an earlier road or account
        // are corrected at once.
        count_crates(ui);
    } else if (const auto* opened = std::get_if<api::reply::CrateOpened>(&reply);
               opened && kind == api::OpenCrate::kind) {
        // The crate's id is taken from the request. The kind was checked just before, so this
        // `std::get` finds the right alternative and does not throw.
        apply_opened(world, std::get<api::OpenCrate>(event.request).id, opened->value);
    }
}

void apply_ads_answer(engine::World& world, const api::ApiEvent& event) {
    // A failure is passed over silently, and so is an answer to any request but the latest one
    // kept in the offer.
    if (!event.result || event.id != reward_ui_of(world).rewarded.req) return;
    const auto* ads = std::get_if<api::reply::Ads>(&*event.result);
    if (!ads) return;
    RewardedOffer& offer = reward_ui_of(world).rewarded;
    offer.ads = ads->value;
    // An offer past idle keeps its state, so a repeated answer can't set it back. With `left` at 0
    // the numbers are stored but the offer stays idle.
    if (offer.state == kAdIdle && ads->value.enabled && ads->value.left != 0) offer.state = kAdOffered;
}

std::int32_t local_peak(const online_menu::OnlineUi* online) {
    if (!online || !online->account) return 0;
    std::int32_t peak = online->account->all_time_peak;
    // With an all-time peak of 900 and mode peaks of 1150 and 400, the result is 1150, so a stale
    // all-time peak doesn't hold the road back.
    for (const protocol::ModeRating& m : online->account->modes) peak = std::max(peak, m.peak_points);
    return peak;
}

protocol::TrophyRoadView current_trophy_road(const online_menu::OnlineUi* online, const settings::Settings& settings) {
    if (online && online->road) return *online->road;
    protocol::TrophyRoadView v;
    const std::int32_t peak = local_peak(online);
    for (const protocol::RoadMilestone& m : protocol::kDefaultRoad) {
        // The one local peak serves for both the all-time and the season value, as nothing finer
        // is known here.
        v.milestones.push_back(protocol::milestone_view(m, peak, peak));
    }
    v.all_time_peak = v.season_peak = peak;
    v.season_id = 1;
    v.races_unlocked = settings.unlocked_races;
    const auto kept = online ? static_cast<std::uint32_t>(online->crates.size()) : 0u;
    // The larger count wins: an account saying 1 with three crates listed gives 3. Without an
    // account the list alone counts, and without online state the result is 0.
    v.pending_crates = online && online->account ? std::max(online->account->pending_crates, kept) : kept;
    return v;
}

std::uint32_t claimable_count(const protocol::TrophyRoadView& road, bool in) {
    if (!in) return 0;
    return static_cast<std::uint32_t>(
        std::ranges::count_if(road.milestones, [](const protocol::MilestoneView& m) { return m.reached && !m.claimed; }));
}

}  // namespace kestrova::client::comp
