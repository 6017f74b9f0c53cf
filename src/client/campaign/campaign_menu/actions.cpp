/*
 * Carries out the campaign menu's actions on two shared resources: Campaign, which holds the save
 * slots and the selected one, and MenuView, which holds the page and its focus. open_save_entry
 * leads either to the new game's set-up or to the map, start_new_game fills a slot and goes to the
 * map, and play_selected_node starts from the node the view has selected. Actions that depend on a
 * run look it up through the campaign's selection, so a slot has to be selected before they can
 * work. neighbour_node changes nothing and works from the graph and run it is given.
 */
#include "client/campaign/campaign_menu/actions.hpp"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/campaign_story/stories.hpp"
#include "client/campaign/level_start.hpp"
#include "client/campaign_online/campaign_online.hpp"
#include "client/community/hub_links.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/stories.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::campaign_menu {

namespace {

// Null when the campaign data yields no graph; callers check it before use.
const core::CampaignFile* loaded_graph() {
    const auto graph = core::campaign_graph(core::campaign_data());
    return graph ? graph.value() : nullptr;
}

}  // namespace

// The requirement is tested first, so it wins even when it is below 20. With a need of 30, 25
// samples give 20 and 30 give 30; a need of 0 is skipped and leaves the fixed steps.
std::uint16_t sample_milestone(std::uint32_t have, std::uint16_t need) {
    if (need >= 1 && have >= need) return need;
    if (have >= 20) return 20;
    if (have >= 10) return 10;
    return 0;
}

void open_save_entry(engine::World& world, std::size_t entry) {
    campaign::sound(world, campaign::kConfirmSound);
    // Must come before the slots are indexed: past this point entry is 0 to 2.
    if (entry >= kChallengesEntry) {
        community::open_campaign_challenges(world);
        return;
    }
    const campaign::Campaign& c = world.resource<campaign::Campaign>();
    if (!c.saves.slots[entry]) {
        // The campaign's own selection stays as it was; start_new_game sets it once the run
        // exists.
        auto view = world.resource_mut<MenuView>();
        view->page = CampaignPage::NewGame;
        view->new_game_slot = entry;
        view->selected = 0;
        return;
    }
    // active_run is given the campaign and not the entry, so the slot has to be selected before
    // the run is looked up.
    world.resource_mut<campaign::Campaign>()->selected = static_cast<std::uint8_t>(entry);
    const campaign::Campaign& now = world.resource<campaign::Campaign>();
    const core::CampaignRun* run = campaign::active_run(now);
    const std::uint16_t milestone =
        sample_milestone(run ? core::samples_collected(*run) : 0, campaign_story::sample_requirement());
    auto view = world.resource_mut<MenuView>();
    view->page = CampaignPage::Map;
    view->node = run ? core::resume_node(*run) : std::string{};
    view->focus = MapItem::Map;
    view->frame.reset();
    view->milestones[entry] = milestone;
}

void start_new_game(engine::World& world, std::size_t slot) {
    if (slot >= campaign::kSlotCount) return;
    const MenuView& v = world.resource<MenuView>();
    // Clamped before the cast, so a stored value above 2 becomes the last difficulty and not an
    // invalid enum value.
    const auto difficulty = static_cast<core::Difficulty>(std::min<std::uint8_t>(v.difficulty, 2));
    {
        auto c = world.resource_mut<campaign::Campaign>();
        // Replaces whatever the slot holds without asking; open_save_entry sends just the empty
        // slots to the set-up page.
        c->saves.slots[slot] = core::new_campaign_run(difficulty, v.friendly_fire, c->people);
        c->saves.party_race[slot] = 0;
        c->selected = static_cast<std::uint8_t>(slot);
        (void)campaign::save_campaign(c->saves);
    }
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    {
        auto view = world.resource_mut<MenuView>();
        // The view is on the map before a story is tried, so without a graph or a due story the
        // player simply lands there.
        view->page = CampaignPage::Map;
        view->node = run ? run->node : std::string{};
        view->focus = MapItem::Map;
        view->frame.reset();
        view->milestones[slot] = 0;
    }
    campaign::sound(world, campaign::kConfirmSound);
    // The prologue, told once.
    if (const core::CampaignFile* graph = loaded_graph(); graph && run)
        if (const core::Story* story = core::next_story(*run, *graph, core::new_game_trigger()))
            (void)campaign_story::start_story(world, story->id, StoryThen{}, true);
}

void delete_slot(engine::World& world, std::size_t slot) {
    if (slot >= campaign::kSlotCount || !world.resource<campaign::Campaign>().saves.slots[slot]) return;
    // One value holds the armed slot, so arming another disarms the first: pressing delete on 0
    // and then on 1 erases nothing, and a second press on 1 erases slot 1. An unset value differs
    // from every slot, so a first press always arms.
    if (world.resource<MenuView>().erase_armed != slot) {
        world.resource_mut<MenuView>()->erase_armed = slot;
        campaign::sound(world, campaign::kConfirmSound);
        return;
    }
    {
        auto c = world.resource_mut<campaign::Campaign>();
        // Everything kept under this slot's index goes together, or a later run in the slot would
        // inherit the old run's attempt and records.
        c->saves.slots[slot].reset();
        c->saves.attempts[slot].reset();
        c->saves.rush[slot].clear();
        c->saves.party_race[slot] = 0;
        // A selection left here would point at an emptied slot; one on another slot is kept.
        if (c->selected == slot) c->selected.reset();
        (void)campaign::save_campaign(c->saves);
    }
    auto view = world.resource_mut<MenuView>();
    view->erase_armed.reset();
    view->erase_column = false;
    campaign::sound(world, campaign::kConfirmSound);
}

void cycle_people(engine::World& world, int step) {
    if (ui::touch_input()) return;
    auto c = world.resource_mut<campaign::Campaign>();
    // One to four people at this machine, wrapping at either end.
    const int people = static_cast<int>(ui::step_selection(4, std::size_t(c->people) - 1, step)) + 1;
    c->people = static_cast<std::uint8_t>(people);
    // People and bots share four seats: going from 2 to 3 people cuts 2 bots to 1. Lowering the
    // people again does not bring the bots back.
    c->bots = static_cast<std::uint8_t>(std::min(int(c->bots), 4 - people));
    campaign::sound(world, campaign::kSelectSound);
}

void replay_journal_story(engine::World& world, std::size_t story) {
    const core::CampaignFile* graph = loaded_graph();
    // A missing graph or an index past the stories returns without a sound; the refusal sound is
    // for a story that exists but cannot be replayed.
    if (!graph || story >= graph->historia.size()) return;
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    if (!run || !campaign::story_unlocked(run->story_seen, graph->historia[story].id) ||
        !campaign_story::start_story(world, graph->historia[story].id, StoryThen{StoryThen::Kind::Journal, {}, 0}, false))
        campaign::sound(world, campaign::kRefuseSound);
}

void play_selected_node(engine::World& world) {
    const core::CampaignFile* graph = loaded_graph();
    if (!graph) return;
    const core::CampaignRun* run = campaign::active_run(world.resource<campaign::Campaign>());
    // Copied because the calls below take the world mutably and could change the view's node while
    // the name is still needed.
    const std::string node = world.resource<MenuView>().node;
    if (!run || !core::node_playable(*run, *graph, node)) {
        campaign::sound(world, campaign::kRefuseSound);
        return;
    }
    // The group's server tells the scene and starts the level; only the
    // host asks for it.
    if (world.resource<campaign::Campaign>().coop) {
        // A guest's press does nothing and makes no sound.
        if (!campaign_online::is_coop_host(world)) return;
        campaign::sound(world, campaign::kConfirmSound);
        campaign_online::send_coop_play_node(world, node);
        return;
    }
    // A depth's scene comes before its level, which starts when it ends.
    if (const core::Node* n = core::node_by_id(*graph, node))
        if (const core::Story* story = core::next_story(*run, *graph, core::enter_trigger(n->profundidade));
            story && campaign_story::start_story(world, story->id, StoryThen{StoryThen::Kind::Play, node, 0}, true))
            return;
    // Reached when no story is due and also when start_story returns false, so a scene that cannot
    // start does not hold back the level.
    if (!campaign::start_campaign_level(world, node)) campaign::sound(world, campaign::kRefuseSound);
}

std::optional<std::string> neighbour_node(const core::CampaignFile& graph, const core::CampaignRun& run,
                                          std::string_view current, int order_step, int row_step) {
    const core::Node* here = core::node_by_id(graph, current);
    if (!here) return std::nullopt;
    // A node whose depth is not in the graph's list gets the largest position and sorts after the
    // known ones.
    const auto depth_pos = [&](const core::Node& n) {
        const auto index = core::depth_index(graph, n.profundidade);
        return index ? *index : std::numeric_limits<std::size_t>::max();
    };
    struct Place {
        std::size_t depth;
        std::int32_t y, x;
        const core::Node* node;
    };
    std::vector<Place> order;
    order.reserve(graph.no.size());
    for (const core::Node& n : graph.no) {
        // A row step keeps the nodes in the current node's row. They share one y, so Place stores
        // 0 for it and the sort goes by depth, then column.
        if (order_step == 0 && n.em[1] != here->em[1]) continue;
        if (!core::node_discovered(run, graph, n)) continue;
        order.push_back({depth_pos(n), order_step == 0 ? 0 : n.em[1], n.em[0], &n});
    }
    // Stable, so nodes with equal depth, row and column keep the graph's order and the arrows walk
    // them the same way each time.
    std::stable_sort(order.begin(), order.end(), [](const Place& a, const Place& b) {
        return std::tie(a.depth, a.y, a.x) < std::tie(b.depth, b.y, b.x);
    });
    // Compares addresses, which works because here and the entries both point into graph.no. A
    // current node that is not discovered was filtered out above and gives no neighbour.
    const auto at = std::find_if(order.begin(), order.end(), [&](const Place& p) { return p.node == here; });
    if (at == order.end()) return std::nullopt;
    // A non-zero order step overrides the row step. From position 0 a step of -1 gives -1, hence
    // no node; with both steps 0 the result is the current node itself.
    const std::ptrdiff_t to = (at - order.begin()) + (order_step != 0 ? order_step : row_step);
    if (to < 0 || to >= std::ptrdiff_t(order.size())) return std::nullopt;
    return order[std::size_t(to)].node->id;
}

}  // namespace kestrova::client::campaign_menu
