/*
 * Carries out a row's step or confirm: run_menu_action finds the row in the row table, lets two
 * checks end the call silently, runs the row's hook or its own function, and turns the answer into
 * a sound. The step functions hold a local match's crowd within four places.
 */
#include "client/menu/actions.hpp"

#include <algorithm>

#include "client/audio/audio.hpp"
#include "client/menu/row_table.hpp"
#include "client/net/net.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::menu {

static_assert(kEntryKinds == kEntryKindCount);

namespace {

constexpr std::uint8_t kChange = 17, kConfirm = 18, kRefuse = 19;

void sound(engine::World& world, std::uint8_t id) { world.write_message(audio::PlaySfx{id}); }

bool room_host_here(const engine::World& world) {
    const auto* net = world.get_resource<net::Net>();
    return net && net->room && net->room->you == net->room->host;
}

// A kind without a hook is refused and heard as such, while a hook that returns false stays
// silent.
RowAnswer run_hook(engine::World& world, const MenuEntry& entry, int step, bool confirm) {
    const auto* hooks = world.get_resource<Hooks>();
    const EntryAction action = hooks ? hooks->actions[static_cast<std::size_t>(entry.kind)] : nullptr;
    if (!action) return RowAnswer::Refused;
    return action(world, entry, step, confirm) ? RowAnswer::Done : RowAnswer::Silent;
}

}  // namespace

bool editing_room_rules(const engine::World& world) {
    const auto& state = world.resource<MenuState>();
    return state.page == MenuPage::Rules && !state.back.empty() && state.back.back().page == MenuPage::Room;
}

// The count wraps over 0..4 and 0 is then raised to 1: 4 people stepped up become 1, and 1 stepped
// down stays 1. Bots give way: 2 people and 2 bots stepped up become 3 and 1.
Crowd step_humans(Crowd c, int step) {
    c.humans = static_cast<std::uint8_t>(std::max((((c.humans + step) % 5) + 5) % 5, 1));
    c.bots = static_cast<std::uint8_t>(std::min<int>(c.bots, 4 - c.humans));
    if (c.humans + c.bots < 2) c.bots = static_cast<std::uint8_t>(2 - c.humans);
    return c;
}

// Needs 1..4 people, so that `n` is at least 1. With 1 person, 3 bots stepped up wrap to 0 and are
// raised to 1.
Crowd step_bots(Crowd c, int step) {
    const int n = 5 - c.humans;
    c.bots = static_cast<std::uint8_t>((((c.bots + step) % n) + n) % n);
    if (c.humans + c.bots < 2) c.bots = static_cast<std::uint8_t>(2 - c.humans);
    return c;
}

void run_menu_action(engine::World& world, const MenuEntry& entry, int step, bool confirm) {
    const RowDesc& row = row_desc(entry);
    if (row.rule && editing_room_rules(world) && !room_host_here(world)) return;
    if (row.confirm_only && !confirm) return;
    const RowAnswer answer = row.hooked ? run_hook(world, entry, step, confirm)
                             : row.act  ? row.act(world, entry, step, confirm)
                                        : RowAnswer::Silent;
    if (answer == RowAnswer::Refused) {
        sound(world, kRefuse);
    } else if (answer == RowAnswer::Done) {
        if (row.sound == RowSound::Change) sound(world, confirm ? kConfirm : kChange);
        if (row.sound == RowSound::Confirm) sound(world, kConfirm);
    }
}

}  // namespace kestrova::client::menu
