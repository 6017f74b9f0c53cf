// The campaign claim. Gathering the three slots costs a sort per frame, so
// the lists and their fingerprint are kept with the campaign resource's
// change tick and the token: a frame in which neither changed compares
// the kept fingerprint and stops.

#include "client/shop/claim.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "base/log.hpp"
#include "client/api/transport/api.hpp"
#include "client/campaign/campaign.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"
#include "client/records/app_state.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/answers.hpp"
#include "client/shop/shop.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop {
namespace {

using engine::World;

constexpr menu::Tri kCampaignCoins{"+{} moedas da Campanha", "+{} coins from the Campaign",
                                   "+{} monedas de la Campaña"};

// Kept between frames for the claim system alone. The token is part of it because the fingerprint
// starts with the token: a change of account needs a new one even when the saves did not move.
struct ClaimCache {
    engine::Tick campaign_tick = 0;
    std::string token;
    bool valid = false;
    bool empty = true;
    ClaimLists lists;
    std::uint64_t fingerprint = 0;
};

// Without a Time resource the clock reads 0.
float real_now(const World& world) {
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->elapsed_secs() : 0.0f;
}

// Runs every frame and goes through the cheap refusals first: not signed in, a claim in flight, or
// the wait not yet over.
void claim_campaign_rewards(World& world) {
    const auto* settings = world.get_resource<settings::Settings>();
    const auto* run = world.get_resource<campaign::Campaign>();
    const auto* claim = world.get_resource<ClaimState>();
    if (!settings || !settings->account_token || !run || !claim || !world.has_resource<api::Api>()) return;
    const float now = real_now(world);
    if (claim->pending || claim->next_at > now) return;
    ClaimCache& cache = world.local<ClaimCache>();
    const engine::Tick tick = world.resource_tick<campaign::Campaign>();
    const std::string& token = *settings->account_token;
    if (!cache.valid || cache.campaign_tick != tick || cache.token != token) {
        cache.lists = gather_claim(run->saves);
        cache.empty = cache.lists.nodes.empty() && cache.lists.endings.empty();
        cache.fingerprint = claim_fingerprint(token, cache.lists);
        cache.campaign_tick = tick;
        cache.token = token;
        cache.valid = true;
    }
    // Stops when there is nothing to claim or this very progress was already taken under this
    // token. An empty acked equals no fingerprint, so a first claim passes.
    if (cache.empty || claim->acked == cache.fingerprint) return;
    const std::uint64_t id = world_api_send(world, api::ClaimCampaign{cache.lists.nodes, cache.lists.endings});
    auto state = world.resource_mut<ClaimState>();
    state->pending = id;
    // The fingerprint is stored with the claim because the cache may be rebuilt from newer saves
    // before the answer comes; acknowledging the cache's value then would mark unsent progress as
    // taken.
    state->pending_hash = cache.fingerprint;
    state->next_at = now + kClaimGap;
}

}  // namespace

// Merges the slots through a map, so a node cleared in several slots is sent once.
ClaimLists gather_claim(const campaign::Saves& saves) {
    // Node id -> its flag; the map keeps the ids in the order they are sent.
    std::map<std::string, bool> nodes;
    std::vector<api::Ending> endings;
    for (const auto& slot : saves.slots) {
        if (!slot) continue;
        for (const std::string& id : slot->cleared) {
            const auto medal = slot->medals.find(id);
            const bool sample = medal != slot->medals.end() && medal->second.sample;
            // try_emplace keeps an entry that is already there, and the next line ORs the flag in:
            // "a" cleared without a sample in one slot and with it in the next ends as ("a",
            // true).
            auto [at, fresh] = nodes.try_emplace(id, sample);
            if (!fresh) at->second = at->second || sample;
        }
        for (const auto& [id, medals] : slot->medals)
            if (medals.sample) nodes.try_emplace(id, true);
        for (const core::Ending ending : slot->endings) {
            const auto as_sent = static_cast<api::Ending>(ending);
            if (std::find(endings.begin(), endings.end(), as_sent) == endings.end()) endings.push_back(as_sent);
        }
    }
    ClaimLists out;
    out.nodes.reserve(std::min(nodes.size(), kMostClaimedNodes));
    // The map runs in ascending id order, so past 256 nodes the highest ids are the ones left out.
    for (const auto& [id, sample] : nodes) {
        if (out.nodes.size() == kMostClaimedNodes) break;
        out.nodes.push_back({id, sample});
    }
    // Sorted so that the same endings give the same fingerprint whichever slot holds them.
    std::sort(endings.begin(), endings.end());
    out.endings = std::move(endings);
    return out;
}

// Order counts in this hash, so equal progress hashes alike only because gather_claim sorts both
// lists.
std::uint64_t claim_fingerprint(std::string_view token, const ClaimLists& lists) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The byte is unsigned so that accented text is not sign-extended into the upper bits of h.
    const auto feed = [&h](unsigned char byte) {
        h ^= byte;
        h *= 0x100000001b3ull;
    };
    const auto feed_text = [&](std::string_view text) {
        for (const char c : text) feed(static_cast<unsigned char>(c));
    };
    feed_text(token);
    // The closing byte keeps "ab" then "c" apart from "a" then "bc"; 0xff does not occur in UTF-8
    // text.
    feed(0xff);
    for (const api::ClaimedNode& n : lists.nodes) {
        feed_text(n.node);
        feed(0xff);
        // The flag is hashed too, so winning a sample on a node already claimed makes a new claim.
        feed(n.sample ? 1 : 0);
        feed(0xff);
    }
    for (const api::Ending e : lists.endings) {
        feed(static_cast<unsigned char>(e));
        feed(0xff);
    }
    return h;
}

// A retry_after of 90 waits 90 s and one of 2 is raised to 4; a failure without one, network
// failures included, waits 60.
float claim_wait(const api::ApiEvent& event) {
    if (event.result) return kClaimGap;
    const auto* service = std::get_if<api::failure::Service>(&event.result.error());
    if (service && service->error.retry_after)
        return std::max(static_cast<float>(*service->error.retry_after), kClaimGap);
    return kClaimBackOff;
}

void apply_claim_response(World& world, const api::ApiEvent& event) {
    auto state = world.get_resource_mut<ClaimState>();
    // After reset_claim nothing is pending, so a late answer for the previous account stops here.
    if (!state || state.get().pending != event.id) return;
    state->pending.reset();
    if (!event.result) {
        const auto* service = std::get_if<api::failure::Service>(&event.result.error());
        // A malformed claim is marked as taken so the same lists are not sent again; new progress
        // changes the fingerprint and is tried. Other errors leave acked alone, and the claim
        // repeats after the wait.
        if (service && service->error.error == api::ApiErrorCode::BadRequest) state->acked = state.get().pending_hash;
        state->next_at = real_now(world) + claim_wait(event);
        return;
    }
    const auto* paid = std::get_if<api::reply::CampaignClaim>(&*event.result);
    if (!paid) return;
    const protocol::ClaimResult& r = paid->value;
    // next_at is not touched on success: the gap was set when the claim was sent.
    state->acked = state.get().pending_hash;
    auto& ui = shop_online(world);
    // r.coins is the whole balance, so it replaces both copies instead of being added to them.
    if (ui.shop) ui.shop->coins = r.coins;
    if (ui.account) ui.account->coins = r.coins;
    merge_unlocked_races(world, r.races_unlocked);
    if (r.crates_created != 0) world_api_send(world, api::GetCrates{});
    // A claim that paid nothing has still updated the balance and the races; only the message and
    // the log line are skipped.
    if (r.gained == 0) return;
    // The menu's page stays what it was under a match: only the menus show it.
    const auto* app_state = world.get_resource<engine::State<AppState>>();
    const auto* menu_state = world.get_resource<menu::MenuState>();
    const bool in_menu = app_state && app_state->get() == AppState::Menu && menu_state;
    if (in_menu && (menu_state->page == menu::MenuPage::Home || menu_state->page == menu::MenuPage::Shop))
        shop_online(world).status =
            online_menu::Status{fmt::format(fmt::runtime(kCampaignCoins.pick(shop_lang(world))), r.gained), false};
    log::info("campanha: +{} moedas (saldo {})", r.gained, r.coins);
}

// Forgets the claim in flight along with the accepted one. ClaimCache can stay, since it compares
// the token itself.
void reset_claim(World& world) {
    if (auto state = world.get_resource_mut<ClaimState>()) state.set_if_neq(ClaimState{});
}

engine::SystemConfigs claim_systems() { return engine::SystemConfigs(claim_campaign_rewards); }

}  // namespace kestrova::client::shop
