/*
 * Offers the map list for the local set-up's mode and stores what the player takes from it. The
 * list runs from cached_maps_to_entries, which filters the cache, through current_map_choices,
 * which adds the mode's own pick, to map_choices_for_mode, which puts the parts in order. Picking
 * and stepping both rebuild that list on the spot, so an index means something only while the
 * set-up and the cache stay as they were. The community item is kept as a flag beside the picks
 * and never stored as one.
 */
#include "client/menu/map_choices.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/row_ops.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

namespace {

using core::map_choice::Custom;
using core::map_choice::Fixed;

core::MapId community_id() {
    core::MapId id;
    id.bytes.fill(0xFF);
    return id;
}

// An id that is not registered gives false, just like a map that lacks the mode, so callers need
// no lookup of their own.
bool hosts(const core::MapId& id, core::Mode mode) {
    const core::MapDef* map = core::find_map(id);
    return map && core::map_supports_mode(*map, mode);
}

}  // namespace

core::MapChoice community_item() { return Custom{community_id()}; }

bool is_community_item(const core::MapChoice& item) {
    const auto* c = std::get_if<Custom>(&item);
    return c && c->id == community_id();
}

std::vector<core::MapChoice> builtin_room_map_choices(core::Mode mode) {
    std::vector<core::MapChoice> out;
    for (core::Trick t : core::mode_tricks(mode)) out.push_back(Fixed{t});
    out.push_back(core::map_choice::Random{});
    return out;
}

std::vector<core::MapChoice> map_choices_for_mode(core::Mode mode, std::vector<core::MapId> cached_ids) {
    std::vector<core::MapChoice> out;
    if (mode == core::Mode::BattleRoyale)
        out.push_back(Fixed{});
    else
        out = builtin_room_map_choices(mode);
    out.reserve(out.size() + cached_ids.size() + 1);
    for (const core::MapId& id : cached_ids) out.push_back(Custom{id});
    out.push_back(community_item());
    out.shrink_to_fit();
    return out;
}

std::vector<core::MapId> cached_maps_to_entries(std::span<const maps_cache::Entry> entries, core::Mode mode) {
    std::vector<const maps_cache::Entry*> played;
    // The pointers refer to the caller's span and are dropped before returning. An entry whose
    // `played` is 0 never enters the list.
    for (const auto& e : entries)
        if (e.played != 0) played.push_back(&e);
    std::stable_sort(played.begin(), played.end(),
                     [](const auto* a, const auto* b) { return a->played > b->played; });
    std::vector<core::MapId> out;
    // Keys that do not parse as a map id are skipped without a word, so the result can be shorter
    // than the played entries.
    for (const auto* e : played)
        if (const auto id = core::parse_map_id(e->key); id && hosts(*id, mode)) out.push_back(*id);
    return out;
}

std::vector<core::MapChoice> current_map_choices(const engine::World& world) {
    const auto& setup = world.resource<session::LocalSetup>();
    std::vector<core::MapId> ids;
    if (const auto* cache = world.get_resource<maps_cache::MapCache>())
        ids = cached_maps_to_entries(cache->entries, setup.mode);
    // A map the cache does not hold (an editor's draft played from My maps)
    // is listed first while it is the mode's pick, so the page names and
    // pictures the map that will be played.
    if (const auto it = setup.maps.find(setup.mode); it != setup.maps.end())
        if (const auto* c = std::get_if<Custom>(&it->second);
            c && hosts(c->id, setup.mode) && std::find(ids.begin(), ids.end(), c->id) == ids.end())
            ids.insert(ids.begin(), c->id);
    return map_choices_for_mode(setup.mode, std::move(ids));
}

void pick_map_choice(engine::World& world, std::size_t n) {
    const auto items = current_map_choices(world);
    if (n >= items.size()) return;
    auto setup = world.resource_mut<session::LocalSetup>();
    const core::MapChoice& item = items[n];
    // Taking the community item sets only the flag and leaves the mode's earlier pick in place.
    // Any other item clears the flag again.
    setup->community = is_community_item(item);
    if (setup->community) return;
    core::MapChoice pick = item;
    // Battle royale stores its Fixed item in the default form, whatever trick the item carried.
    if (setup->mode == core::Mode::BattleRoyale && std::holds_alternative<Fixed>(pick)) pick = Fixed{};
    if (const auto* c = std::get_if<Custom>(&pick); c && !hosts(c->id, setup->mode)) pick = Fixed{};
    setup->maps[setup->mode] = pick;
}

bool step_map_choice(engine::World& world, int step, bool confirm) {
    const auto& setup = world.resource<session::LocalSetup>();
    // Confirm on an ordinary item skips this block and moves by `step` like a plain step.
    if (confirm && setup.community) {
        const auto* hooks = world.get_resource<Hooks>();
        if (!hooks || !hooks->open_community_maps) return false;
        hooks->open_community_maps(world, setup.mode);
        return true;
    }
    const auto items = current_map_choices(world);
    const auto len = static_cast<std::ptrdiff_t>(items.size());
    const auto at = static_cast<std::ptrdiff_t>(mode_map_index(setup, items));
    // The list holds at least two items, so `len` is not zero. The second remainder repairs
    // negative results: with 6 items, `at` 0 and step -1, -1 % 6 is -1, and (-1 + 6) % 6 gives 5,
    // the community item.
    pick_map_choice(world, static_cast<std::size_t>(((at + step) % len + len) % len));
    return true;
}

core::MapChoice br_custom_pick(const std::map<core::Mode, core::MapChoice>& maps) {
    if (const auto it = maps.find(core::Mode::BattleRoyale); it != maps.end())
        if (const auto* c = std::get_if<Custom>(&it->second); c && hosts(c->id, core::Mode::BattleRoyale))
            return *c;
    return Fixed{};
}

}  // namespace kestrova::client::menu
