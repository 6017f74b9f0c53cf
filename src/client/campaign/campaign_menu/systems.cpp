/*
 * Sets up the campaign menu when its screen is entered, then on each frame applies input to the
 * menu state and respawns the interface when something it shows has changed. MenuView carries the
 * state between the two halves: navigation acts on it first, and the rebuild notices it through
 * change detection. Values with no change flag that would serve, such as the canvas size, are
 * compared with a copy kept from the last run. Entering also queues the beaten boss's scene or a
 * sample notice, never both in one entry.
 */
#include "client/campaign/campaign_menu/systems.hpp"

#include <algorithm>
#include <array>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/build.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_menu/navigation.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/campaign_story.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/input/input.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/button_input.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::client::campaign_menu {

namespace {

namespace eui = engine::ui;

// Serves both as an input of the layout and as a trigger for the rebuild; without the pads
// resource it reads as zero phones.
std::uint64_t connected_phones(const engine::World& world) {
    const auto* pads = world.get_resource<remote_pad::RemotePads>();
    if (!pads) return 0;
    return std::uint64_t(std::count_if(pads->seats.begin(), pads->seats.end(),
                                       [](const remote_pad::PadSeat& s) { return s.connected; }));
}

// The boss just beaten: the scene told after its win (ending in the credits
// for an ending's node), else its last words over the map. True when one was
// queued.
bool tell_beaten_boss(engine::World& world, const core::CampaignFile* graph, float now) {
    // Swapping with an empty optional takes the boss out of Campaign, so a later entry does not
    // tell it again. This happens before the checks below, so the boss is used up even when there
    // is no active run or no graph.
    std::optional<std::string> boss;
    std::swap(boss, world.resource_mut<campaign::Campaign>()->beaten_boss);
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    if (!boss || !run || !graph) return false;
    // A story outranks the epilogue. `then` keeps its default unless the boss's node has an
    // ending, whose number is then passed on for the credits.
    if (const core::Story* story = core::story_after_win(*run, *graph, *boss)) {
        StoryThen then;
        if (const core::Node* node = core::node_by_id(*graph, *boss))
            if (const auto ending = core::node_ending(*node))
                then = {StoryThen::Kind::Credits, {}, static_cast<std::uint8_t>(*ending)};
        campaign_story::story_after_win_cmd(world, story->id, then);
        return true;
    }
    if (auto epilogue = campaign_story::boss_epilogue(*boss, now)) {
        campaign_story::show_frame_cmd(world, *epilogue);
        return true;
    }
    return false;
}

// A milestone of samples passed since the slot was last announced. It is
// stored only once its notice is shown (or none is due), so a notice held
// back behind a boss's scene comes on a later entry.
void announce_milestone(engine::World& world, const core::CampaignFile* graph, float now, bool held_back) {
    // Runs after tell_beaten_boss, whose answer arrives as `held_back`, so that two scenes are not
    // queued on the same entry.
    const campaign::Campaign& c = world.resource<campaign::Campaign>();
    const core::CampaignRun* run = campaign::active_run(c);
    // The slot check also keeps the index into MenuView's milestones in range.
    if (!run || !graph || !c.selected || *c.selected >= campaign::kSlotCount) return;
    const std::size_t slot = *c.selected;
    const std::uint16_t need = core::max_samples_needed(*graph);
    const std::uint16_t reached = sample_milestone(core::samples_collected(*run), need);
    const std::uint16_t before = world.resource<MenuView>().milestones[slot];
    if (reached > before) {
        if (held_back) return;
        if (auto notice = campaign_story::milestone_notice(reached, need, now)) campaign_story::show_frame_cmd(world, *notice);
    }
    // A lower value is stored too, without a notice, so a slot whose run now holds fewer samples
    // can announce the same milestones again. An equal value leaves MenuView untouched and so
    // causes no rebuild.
    if (reached != before) world.resource_mut<MenuView>()->milestones[slot] = reached;
}

// Pending attempts are settled before anything reads the run, so the page, the node and the
// notices below start from the settled state. The bypass keeps this step from marking Campaign as
// changed.
void enter_campaign_menu(engine::World& world) {
    campaign::settle_pending_attempts(world.resource_mut<campaign::Campaign>().bypass_change_detection());
    // A co-op game shows what the shared run is doing, nothing of the slots.
    if (world.resource<campaign::Campaign>().coop) {
        {
            auto view = world.resource_mut<MenuView>();
            view->page = CampaignPage::Slots;
            view->story.reset();
            view->frame.reset();
            view->selected = 0;
            view->focus = MapItem::Map;
        }
        // Queued rather than called, so it runs when the commands are applied, after the view has
        // been reset above.
        world.commands().queue([](engine::World& w) { campaign_online::follow_cmd(w); });
        return;
    }
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    {
        // With an active run the map opens at the node to resume; without one the slots are shown.
        // The inner block ends the mutable access before Campaign is taken below.
        auto view = world.resource_mut<MenuView>();
        if (run) {
            view->page = CampaignPage::Map;
            view->node = core::resume_node(*run);
        } else {
            view->page = CampaignPage::Slots;
        }
        view->story.reset();
        view->frame.reset();
        view->selected = 0;
        // Drops an armed erase and both column choices, so nothing half chosen on an earlier visit
        // is still pending now.
        view->erase_column = view->rush_column = false;
        view->erase_armed.reset();
        view->focus = MapItem::Map;
    }
    {
        // Coming back to the menu ends a boss rush. The results options take a rush_fight of 1 as
        // a won fight, so 2 leaves no win behind.
        auto c = world.resource_mut<campaign::Campaign>();
        c->rush.reset();
        c->rush_fight = 2;
    }
    const float now = world.resource<engine::Time>().elapsed_secs();
    // If the graph cannot be had, the pointer stays null and both calls below queue nothing; the
    // menu itself still opens.
    const auto graph_result = core::campaign_graph(core::campaign_data());
    const core::CampaignFile* graph = graph_result ? graph_result.value() : nullptr;
    const bool queued = tell_beaten_boss(world, graph, now);
    announce_milestone(world, graph, now, queued);
}

// Input is ignored while a phone-pad dialog is open or the linked pad has claimed navigation, so
// one press does not act in two places.
void navigate_campaign_menu(engine::World& world) {
    if (const auto* pads = world.get_resource<remote_pad::RemotePads>(); pads && pads->modal_open) return;
    if (const auto* claims = world.get_resource<input::NavClaims>();
        claims && claims->has(input::NavClaim::LinkedPad))
        return;
    const std::vector<input::NavAction> actions = input::menu_actions_this_frame(world);
    const auto* keys = world.get_resource<engine::KeyInput>();
    // Delete is read from the keyboard directly and handed on beside the menu actions. On a frame
    // with neither, navigate is not called, which leaves MenuView alone and avoids a needless
    // rebuild.
    const bool delete_pressed = keys && keys->just_pressed(engine::KeyCode::Delete);
    if (actions.empty() && !delete_pressed) return;
    navigate(world, actions, delete_pressed);
}

// What the rebuild last saw, kept between its runs. The zero canvas differs from the 480 by 270
// fallback, so the first run counts as a change.
struct BuiltFor {
    std::array<std::uint32_t, 2> canvas{0, 0};
    std::uint64_t phones = 0;
    std::optional<protocol::RoomView> room;  // the room box's members and code
};

// Replaces the whole tree instead of patching it, so any value the pages draw from must be among
// the triggers below, or the screen keeps showing the old one.
void rebuild_campaign_menu(engine::World& world) {
    auto& seen = world.local<BuiltFor>();
    std::array<std::uint32_t, 2> canvas{480, 270};
    if (const auto* c = world.get_resource<camera::Canvas>()) canvas = c->size;
    const std::uint64_t phones = connected_phones(world);
    const auto* net = world.get_resource<net::Net>();
    const protocol::RoomView* room = net && net->room ? &*net->room : nullptr;
    // With a room, it counts as changed when none was seen before or its content differs; without
    // one, only when a room was seen before, which covers leaving it.
    const bool room_changed = room ? (!seen.room || *seen.room != *room) : seen.room.has_value();
    // The root is scoped to the campaign state and is gone after leaving it, so re-entry builds
    // even when no value has changed.
    const bool no_root = world.query<engine::With<Root>>().entities().empty();
    const bool changed = no_root || world.resource_changed<MenuView>() || world.resource_changed<campaign::Campaign>() ||
                         world.resource_changed<input::InputKind>() ||
                         world.resource_changed<settings::Settings>() || canvas != seen.canvas || phones != seen.phones ||
                         room_changed;
    seen.canvas = canvas;
    seen.phones = phones;
    // The room is copied only when it differs, which spares a copy on quiet frames.
    if (room_changed) seen.room = room ? std::optional<protocol::RoomView>(*room) : std::nullopt;
    if (!changed) return;
    // The old roots are queued for removal ahead of the new spawn, and commands apply in order, so
    // two menus do not overlap.
    for (const engine::Entity e : world.query<engine::With<Root>>().entities()) world.commands().despawn(e);

    const auto* kind = world.get_resource<input::InputKind>();
    const bool pad = kind && *kind == input::InputKind::Gamepad;
    // Holds pointers into the world's resources and to the current room, so it is good for this
    // one build and must not be kept by what is built.
    BuildInput in;
    in.view = &world.resource<MenuView>();
    in.assets = &world.resource<assets::GameAssets>();
    in.lang = world.resource<settings::Settings>().lang;
    in.campaign = &world.resource<campaign::Campaign>();
    in.confirm_label = pad ? "A" : "Enter";
    in.back_label = pad ? "B" : "Esc";
    in.width = float(canvas[0]);
    in.height = float(canvas[1]);
    in.phones = phones;
    in.now = world.resource<engine::Time>().elapsed_secs();
    in.touch = ui::touch_layout();
    in.touch_input = ui::touch_input();
    // Handed over writable, but without marking the thumbnails as changed.
    if (auto thumbs = world.get_resource_mut<campaign_map::Thumbs>()) in.thumbs = &thumbs.bypass_change_detection();
    in.room = room;

    // The root lets pointers through to the mine map's plates below it.
    eui::Node root;
    root.width = eui::percent(100);
    root.height = eui::percent(100);
    root.flex_direction = eui::FlexDirection::Column;
    root.align_items = eui::AlignItems::Center;
    // StateScoped removes the root when the campaign state is left, so no clean-up system is
    // needed here.
    world.commands()
        .spawn(Root{}, root, eui::GlobalZIndex{5}, eui::Pickable::ignore(),
               engine::StateScoped<AppState>{AppState::Campaign})
        .with_children([&](engine::ChildSpawner& children) { build_campaign_menu(children, in); });
}

}  // namespace

engine::SystemConfigs entering_systems() { return engine::SystemConfigs(enter_campaign_menu); }

// Navigation comes first so that the rebuild can show its effect in the same frame. The press
// condition holds back the rebuild alone; input is still handled meanwhile.
engine::SystemConfigs frame_systems() {
    // Not rebuilt under a button held down: the release finds it and what
    // changed meanwhile is built after it.
    return engine::chain(navigate_campaign_menu,
                         engine::SystemConfigs(rebuild_campaign_menu).run_if(eui::no_press_held_under<Root>()))
        .run_if(engine::in_state(AppState::Campaign));
}

}  // namespace kestrova::client::campaign_menu
