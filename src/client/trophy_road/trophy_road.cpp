/*
 * Claims trophy road milestones and lists the page's rows. A confirmed row passes through
 * claim_trophy_road, which checks the milestone first, while a card's button goes through
 * claim_from_button; both can end in send_trophy_claim. The claim under way is kept in OnlineUi,
 * and nothing here clears it again.
 */
#include "client/trophy_road/trophy_road.hpp"

#include <algorithm>

#include "client/api/api_request.hpp"
#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/rewards.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::trophy_road {
namespace {

using K = menu::EntryKind;
constexpr std::uint8_t kClaimSynth = 5;

bool signed_in(const engine::World& world) { return world.resource<settings::Settings>().account_token.has_value(); }

bool run_milestone(engine::World& world, const menu::MenuEntry& e, int, bool confirm) {
    // The row's number is its place in the road. Moves without a confirm stop here, so stepping
    // sideways on a row claims nothing.
    return confirm && claim_trophy_road(world, static_cast<std::size_t>(e.number));
}

bool open_page(engine::World& world, const menu::MenuEntry&, int, bool confirm) {
    if (!confirm) return false;
    comp::open_menu_page(world, menu::MenuPage::TrophyRoad);
    return true;
}

}  // namespace

// True also when the sign-in page opened instead of a claim; false means that an earlier claim is
// still on its way.
bool send_trophy_claim(engine::World& world, std::int32_t trophies, protocol::MilestoneScope scope) {
    if (!signed_in(world)) {
        comp::open_sign_in_then(world, std::nullopt);
        return true;
    }
    auto ui = world.resource_mut<online_menu::OnlineUi>();
    if (ui.get().trophy_claiming) return false;
    // Raised before the request goes out, so a second press is turned away with no second sound or
    // request.
    ui->trophy_claiming = true;
    ui->claiming_trophies = trophies;
    world.write_message(audio::PlaySynth{kClaimSynth});
    comp::send_api_request(world, api::ClaimTrophyRoad{trophies, scope});
    return true;
}

bool claim_trophy_road(engine::World& world, std::size_t index) {
    if (!world.has_resource<online_menu::OnlineUi>()) return false;
    // A copy, so the milestone taken from it stays valid while the claim writes to OnlineUi.
    const protocol::TrophyRoadView road =
        comp::current_trophy_road(&world.resource<online_menu::OnlineUi>(), world.resource<settings::Settings>());
    // The road can differ from the one the rows were built from: with 8 milestones, index 8 does
    // nothing.
    if (index >= road.milestones.size()) return false;
    const protocol::MilestoneView& m = road.milestones[index];
    if (signed_in(world)) {
        if (!m.reached || m.claimed) return false;
        return send_trophy_claim(world, m.trophies, m.scope);
    }
    // Signed out, the claimed mark isn't looked at: a reached milestone leads to the sign-in page,
    // an unreached one does nothing.
    if (!m.reached) return false;
    comp::open_sign_in_then(world, std::nullopt);
    return true;
}

void claim_from_button(engine::World& world, std::optional<std::size_t> entry, std::int32_t trophies,
                       protocol::MilestoneScope scope) {
    // Without an entry the selection stays where it was.
    if (entry)
        if (auto state = world.get_resource_mut<menu::MenuState>()) state->selected = *entry;
    send_trophy_claim(world, trophies, scope);
    world.apply_commands();
}

void trophy_road_entries(std::vector<menu::MenuEntry>& out, const menu::RowsInput& in) {
    const online_menu::OnlineUi* online = in.context ? in.context->online : nullptr;
    std::size_t count = DEFAULT_ROAD.size();
    // Once the service's road has come its length counts even when it is 0, which leaves no
    // milestone rows.
    if (online && online->road) count = online->road->milestones.size();
    for (std::size_t i = 0; i < count; ++i) out.push_back(menu::numbered(K::Milestone, i));
    if (menu::crate_count(online) > 0) out.push_back(menu::entry(K::Crates));
}

void plugin(engine::App& app) {
    auto& hooks = app.world().init_resource<menu::Hooks>();
    hooks.actions[static_cast<std::size_t>(K::Milestone)] = run_milestone;
    hooks.actions[static_cast<std::size_t>(K::TrophyRoad)] = open_page;
}

}  // namespace kestrova::client::trophy_road
