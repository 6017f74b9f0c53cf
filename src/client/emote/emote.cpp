/*
 * Runs emotes during a match, turning relayed emotes and local picks into balloons, sounds and
 * sprite placement. Each frame the plugin's chain handles the relays, then local input, then the
 * sprites, so a balloon stored by the first two is placed in the same frame. Local picks either go
 * straight to show() or, online, leave through the link and come back later as a relay. Balloons
 * and Wheels hold the shared state, and the sprites are a fixed set that is shown and hidden. The
 * decisions themselves come from the functions in rules.cpp.
 */
#include "client/emote/emote.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/check.hpp"
#include "client/assets/assets.hpp"
#include "client/audio/audio.hpp"
#include "client/emote/rules.hpp"
#include "client/input/input.hpp"
#include "client/looks.hpp"
#include "client/net/net.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/render/render.hpp"
#include "client/render/writes.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/app/messages.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/transform.hpp"
#include "protocol/client_msg.hpp"

namespace kestrova::client::emote {
namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;

// Balloon ages and cooldowns are differences of this clock, so every time stored in Balloons or
// Wheels must come from here.
float real_now(const engine::World& world) {
    return world.resource<engine::Time>().raw_elapsed.as_secs_f32();
}

std::uint8_t race_of(const engine::World& world, std::size_t player) {
    const auto* races = world.get_resource<looks::Races>();
    // Without the races resource the four races repeat over the players, so player 5 gets race 1.
    return races ? looks::race_of(*races, player) : static_cast<std::uint8_t>(player % 4);
}

// Some callers run where the message queues may not exist (a results screen
// built alone); a sound that cannot be asked for is left out.
template <typename M>
void request(engine::World& world, M message) {
    if (world.has_resource<engine::Messages<M>>()) world.write_message(std::move(message));
}

// Stores the balloon through show_emote and then asks for its two sounds. An id that is not a
// known emote leaves no balloon and makes no sound.
void show(engine::World& world, std::size_t player, std::string_view id, float now, std::uint8_t race) {
    auto balloons = world.resource_mut<Balloons>();
    // The write goes past change detection, so a reader must look at the entries themselves, as
    // place_emote_sprites does every frame.
    const auto shown = show_emote(balloons.bypass_change_detection(), player, id, now, race);
    if (!shown) return;
    request(world, audio::PlayEmoteSfx{shown->number});
    request(world, audio::PlayVoice{shown->race, 4});
}

// Sends the emote to the game server (online) or shows it here.
void send_or_show(engine::World& world, const session::Match& match, std::size_t player, std::string id,
                  float now, std::uint8_t race) {
    // Online nothing is shown here, since the relay would otherwise start the same balloon twice.
    // Without a link the emote is dropped quietly, though the caller has already started the
    // cooldown.
    if (match.online) {
        if (auto net = world.get_resource_mut<net::Net>())
            net::net_send(*net, protocol::ClientMsg{protocol::client_msg::Emote{std::move(id)}});
        return;
    }
    show(world, player, id, now, race);
}

void spawn_emote_sprites(engine::World& world) {
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (!assets) return;
    auto commands = world.commands();
    const auto sprite = [&] {
        // Every sprite starts with the same placeholder picture, hidden; place_emote_sprites gives
        // it the right one before showing it.
        sprites::Sprite s = sprites::world_sprite(*assets, kIconSprite);
        // Anchored at the bottom centre, a balloon grows upward from its point as its scale
        // changes.
        s.anchor = er::Anchor::bottom_center();
        return s;
    };
    // The count matches the entries of Balloons, one sprite for each.
    for (std::size_t i = 0; i < 32; ++i)
        commands.spawn(sprite(), er::Transform::from_xyz(0, 0, kBalloonDepth), er::Visibility::Hidden,
                       BalloonSprite{i}, Scope{AppState::InGame});
    // Four local players with four icons each make 16 sprites, kept at a slightly different depth
    // from the balloons.
    for (std::size_t p = 0; p < 4; ++p)
        for (std::size_t s = 0; s < 4; ++s)
            commands.spawn(sprite(), er::Transform::from_xyz(0, 0, kIconDepth), er::Visibility::Hidden,
                           WheelSprite{p, s}, Scope{AppState::InGame});
}

// Clearing the wheels also forgets last_sent, so a cooldown does not carry over into the next
// match.
void reset_emotes(engine::World& world) {
    world.set_resource_if_neq<Balloons>(Balloons{});
    world.set_resource_if_neq<Wheels>(Wheels{});
}

void show_remote_emotes(engine::World& world) {
    // The relays are copied out first because show() changes the world, which must not happen
    // while its message queue is being read.
    std::vector<net::event::Emote> relays;
    for (const net::NetEvent& e : world.read_messages<net::NetEvent>())
        if (const auto* relay = std::get_if<net::event::Emote>(&e.event)) relays.push_back(*relay);
    if (relays.empty()) return;
    const auto& match = world.resource<session::Match>();
    const auto* settings = world.get_resource<settings::Settings>();
    const settings::EmotesFrom from = settings ? settings->emotes_from : settings::EmotesFrom::All;
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    const float now = real_now(world);
    // Relays are handled in arrival order. If one seat has two in the same frame, both ask for
    // sounds but the later one owns the balloon.
    for (const net::event::Emote& r : relays)
        if (remote_emote_shown(match, from, online, r.slot))
            show(world, r.slot, r.key, now, race_of(world, r.slot));
}

void read_emote_input(engine::World& world) {
    const auto* keys = world.get_resource<engine::KeyInput>();
    const auto* gamepads = world.get_resource<engine::Gamepads>();
    const auto* touch = world.get_resource<input::TouchPad>();
    if (!keys || !gamepads || !touch || !world.has_resource<looks::Races>() || !world.has_resource<Wheels>())
        return;
    const auto& match = world.resource<session::Match>();
    const core::Game& game = match.game;
    const settings::Settings& settings = input::settings_in_force(world);
    const float now = real_now(world);
    // The loop works on a copy, because sending and showing need the world themselves. Every path
    // through the loop must reach the write at the end, or changes to the wheels are lost.
    Wheels wheels = world.resource<Wheels>();

    const std::size_t slots = match.online ? 1 : std::min<std::uint64_t>(match.local_players, 4);
    for (std::size_t slot = 0; slot < slots; ++slot) {
        WheelState& wheel = wheels.slots[slot];
        // The slot selects the wheel, bindings and phone pad, while the player selects the miner
        // and balloon. Online at seat 5, these are slot 0 and player 5.
        const std::size_t player = match.online ? match.online->seat : slot;
        // Pausing or dying closes the wheel and also clears its used-up mark. Once the match is
        // over, dead players may emote too. A phone's request is not taken on this path, so it
        // stays set.
        if (game.paused || player >= game.players.size() ||
            (game.phase.kind != core::PhaseKind::MatchOver && !game.players[player].alive)) {
            wheel.open = wheel.picked = false;
            continue;
        }
        const controls::SlotControls& bindings = settings.players[slot];
        const bool held = input::binding_pressed(*keys, bindings, *gamepads);
        wheel.open = held;
        std::optional<std::uint8_t> pick;
        // One hold gives one pick: after that, directions are ignored until the control has been
        // released.
        if (held && !wheel.picked)
            pick = wheel_pick(*keys, bindings, input::slot_gamepad(bindings, *gamepads));
        if (!pick && !held) wheel.picked = false;
        // Touch belongs to the first local slot and counts just when the wheel gave no pick this
        // frame.
        if (!pick && slot == 0 && touch->emote_pick) pick = touch->emote_pick_slot;
        // A phone in the slot's seat picks directly; its request is taken once.
        if (!pick)
            if (auto pads = world.get_resource_mut<remote_pad::RemotePads>();
                pads && pads.get().seats[slot].emote_requested) {
                pads->seats[slot].emote_requested = false;
                pick = pads.get().seats[slot].emote_index;
            }
        if (!pick) continue;
        // The hold is used up before the cooldown and slot tests, so a direction pressed too early
        // still costs a release and a new hold.
        wheel.picked = true;
        if (cooling_down(wheel, now)) continue;
        const EmoteSlots offered = slot_emotes(match, settings.looks.emotes, slot);
        // With two emotes on offer, picking direction 2 or 3 does nothing and starts no cooldown.
        if (*pick >= offered.count) continue;
        wheel.last_sent = now;
        // The offered ids are views into the settings or the match, so the message gets a string
        // of its own.
        send_or_show(world, match, player, std::string(offered.ids[*pick]), now, race_of(world, player));
    }
    world.set_resource_if_neq<Wheels>(wheels);
}

void place_emote_sprites(engine::World& world) {
    const auto& match = world.resource<session::Match>();
    const auto* balloons = world.get_resource<Balloons>();
    const auto* wheels = world.get_resource<Wheels>();
    if (!balloons || !wheels) return;
    const core::Game& game = match.game;
    const auto* interp = world.get_resource<session::Interp>();
    const float now = real_now(world);
    // One tint serves all balloons of the frame, as dimming depends on the match and not on the
    // player.
    const er::Color tint = er::linear(1, 1, 1, balloons_dimmed(game) ? 0.5f : 1.0f);

    world.query<const BalloonSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const BalloonSprite& b, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            const auto& entry =
                b.player < balloons->entries.size() ? balloons->entries[b.player] : std::nullopt;
            const float age = entry ? now - entry->started : -1.0f;
            // An expired balloon and a miner without an anchor both hide the sprite, but the age
            // keeps running. A miner who gets an anchor back in time shows the rest of the
            // balloon.
            const auto at = entry && balloon_alive(age) ? emote_anchor(game, interp, b.player) : std::nullopt;
            if (!at) return render::set_shown(vis, false);
            const float s = balloon_scale(age);
            // The balloon hangs 25 units above the anchor; its scale shrinks it towards that
            // point.
            render::set_placement(
                tf, {.x = (*at)[0], .y = (*at)[1] + 25.0f, .z = kBalloonDepth, .scale_x = s, .scale_y = s});
            render::set_sprite(sprite, balloon_sprite(emote_number(entry->row).value_or(0), age));
            render::set_tint(sprite, tint);
            render::set_shown(vis, true);
        });

    const settings::Settings& settings = input::settings_in_force(world);
    const std::size_t local = match.online ? 1 : std::min<std::uint64_t>(match.local_players, 4);
    world.query<const WheelSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const WheelSprite& w, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            // The range test comes first because wheel sprites exist for all four slots, even when
            // fewer people play here.
            const bool open = w.player < local && wheels->slots[w.player].open;
            const std::size_t player = match.online ? match.online->seat : w.player;
            const auto at = open ? emote_anchor(game, interp, player) : std::nullopt;
            const EmoteSlots offered =
                at ? slot_emotes(match, settings.looks.emotes, w.player) : EmoteSlots{};
            // Icons beyond the emotes on offer stay hidden: with two worn, slots 2 and 3 show
            // nothing.
            if (!at || w.slot >= offered.count) return render::set_shown(vis, false);
            const auto offset = wheel_offset(w.slot);
            render::move_to(tf, (*at)[0] + offset[0], (*at)[1] + offset[1], kIconDepth);
            render::set_sprite(sprite, icon_sprite(offered.ids[w.slot]));
            render::set_shown(vis, true);
        });
}

}  // namespace

// Works on wheel 0 whatever emote is asked for, so the buttons and the first player's taunt wheel
// share one cooldown. The Wheels resource must exist.
void emote_from_button(engine::World& world, std::size_t slot) {
    const float now = real_now(world);
    WheelState& wheel = world.resource_mut<Wheels>()->slots[0];
    if (cooling_down(wheel, now)) return;
    const auto* match = world.get_resource<session::Match>();
    // The button can be pressed outside the per-frame systems and their run condition, so the
    // match is tested here. An offline match with no local player has nobody to emote.
    if (!match || (!match->online && match->local_players == 0)) return;
    const std::size_t player = match->online ? match->online->seat : 0;
    const EmoteSlots offered = slot_emotes(*match, world.resource<settings::Settings>().looks.emotes, 0);
    if (slot >= offered.count) return;
    const auto* races = world.get_resource<looks::Races>();
    // Without the races resource the voice follows the race chosen in the settings, not the player
    // number as in race_of.
    const std::uint8_t race =
        races ? looks::race_of(*races, player)
              : static_cast<std::uint8_t>(world.resource<settings::Settings>().looks.race);
    // The cooldown starts after the tests above, so a button without an emote costs nothing.
    wheel.last_sent = now;
    if (match->online) {
        auto net = world.get_resource_mut<net::Net>();
        // Unlike send_or_show, which tolerates a missing link, this path treats one as a broken
        // precondition.
        KESTROVA_CHECK(static_cast<bool>(net), "an online match has its game-server link");
        net::net_send(*net, protocol::ClientMsg{protocol::client_msg::Emote{std::string(offered.ids[slot])}});
        return;
    }
    KESTROVA_CHECK(world.has_resource<Balloons>(), "the emote balloons exist");
    show(world, player, offered.ids[slot], now, race);
}

void plugin(engine::App& app) {
    app.init_resource<Balloons>();
    app.init_resource<Wheels>();
    // The link's messages are the net module's, which comes first in the
    // program; registered here as well, the remote emotes read an empty
    // queue in a program built without the link (this module's tests).
    app.add_message<net::NetEvent>();
    app.on_enter(AppState::InGame, spawn_emote_sprites);
    app.on_exit(AppState::InGame, reset_emotes);
    // The run condition guarantees a match, which is why these systems fetch it without testing
    // for null. Placement must stay last in the chain, or new balloons and wheels appear a frame
    // late.
    app.add_systems(engine::Update, engine::chain(show_remote_emotes, read_emote_input, place_emote_sprites)
                                        .in_set(EmoteSet::Update)
                                        .after(render::RenderSet::Draw)
                                        .run_if(engine::in_state(AppState::InGame) &&
                                                engine::resource_exists<session::Match>()));
}

}  // namespace kestrova::client::emote
