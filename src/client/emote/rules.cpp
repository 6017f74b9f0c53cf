/*
 * Answers the emote module's questions from plain data, without access to the world. A pick passes
 * through wheel_pick, cooling_down and slot_emotes to become an emote id, and show_emote turns
 * that id into a catalogue row with a start time in Balloons. From then on the row and its age
 * give the picture and size, while emote_anchor gives the place. Apart from that store into
 * Balloons, the functions change nothing they are given.
 */
#include "client/emote/rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <variant>

#include "client/controls.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/text_rules.hpp"
#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::emote {
namespace {

using controls::ControlAction;
using engine::GamepadButton;

// A player whose x holds this value is not on the map; emote_anchor tests x alone.
constexpr std::int32_t kUnplaced = -1'000'000;

// Wheel directions in slot order: up, right, down, left.
constexpr std::array<ControlAction, 4> kDirKeys{ControlAction::Up, ControlAction::Right, ControlAction::Down,
                                                ControlAction::Left};
// Must keep the order of kDirKeys, since one index reads both tables and is also the emote slot.
constexpr std::array<GamepadButton, 4> kDirPads{GamepadButton::DPadUp, GamepadButton::DPadRight,
                                                GamepadButton::DPadDown, GamepadButton::DPadLeft};

bool key_pressed(const engine::KeyInput& keys, const controls::SlotControls& slot, ControlAction action) {
    const auto& key = slot.keys[static_cast<std::size_t>(action)];
    return key && keys.just_pressed(*key);
}

}  // namespace

std::optional<std::uint8_t> wheel_pick(const engine::KeyInput& keys, const controls::SlotControls& slot,
                                       const engine::Gamepad* pad) {
    const bool any_key = keys.any_just_pressed();
    // The lowest direction wins when several are pressed together, so up on the pad beats right on
    // the keyboard.
    for (std::uint8_t d = 0; d < 4; ++d) {
        if (any_key && key_pressed(keys, slot, kDirKeys[d])) return d;
        if (pad && pad->just_pressed(kDirPads[d])) return d;
    }
    return std::nullopt;
}

bool cooling_down(const WheelState& wheel, float now) {
    // A wheel that has sent nothing is free. After an emote at 10.0 s, 12.9 s is still blocked and
    // 13.0 s is allowed.
    return wheel.last_sent && (now - *wheel.last_sent) * 1000.0f < kCooldownSecs * 1000.0f;
}

// The result holds views into `worn`, so those strings must outlive it.
EmoteSlots emote_slots_of(std::span<const std::string> worn) {
    EmoteSlots out;
    if (worn.empty()) {
        // The result has room for four ids, so the free list must not grow beyond that.
        for (const std::string_view id : protocol::kFreeEmotes) out.ids[out.count++] = id;
        return out;
    }
    for (const std::string& id : worn.first(std::min<std::size_t>(worn.size(), 4))) out.ids[out.count++] = id;
    return out;
}

EmoteSlots slot_emotes(const session::Match& match, std::span<const std::string> settings_emotes,
                       std::size_t slot) {
    if (match.online) {
        const session::Online& online = *match.online;
        if (online.seat < online.looks.size()) return emote_slots_of(online.looks[online.seat].emotes);
        return emote_slots_of({});
    }
    return emote_slots_of(slot == 0 ? settings_emotes : std::span<const std::string>{});
}

std::optional<std::uint8_t> emote_number(std::size_t row) {
    const auto catalogue = protocol::cosmetic_catalogue();
    // The row's kind matters as well as its range: the catalogue also has rows that are not
    // emotes, and those have no number.
    if (row >= catalogue.size() || catalogue[row].slot != protocol::CosmeticSlot::Emote) return std::nullopt;
    return protocol::cosmetic_kind_index(row);
}

std::uint32_t icon_sprite(std::string_view id) {
    return kIconSprite + protocol::emote_icon(id);
}

std::optional<Shown> show_emote(Balloons& balloons, std::size_t player, std::string_view id, float now,
                                std::uint8_t race) {
    const auto row = protocol::cosmetic_exists(id);
    if (!row) return std::nullopt;
    const auto number = emote_number(*row);
    if (!number) return std::nullopt;
    // A new emote replaces the old balloon and restarts its age. A player beyond the array stores
    // nothing, yet the sounds are still returned.
    if (player < balloons.entries.size()) balloons.entries[player] = Balloon{*row, now};
    return Shown{*number, race};
}

bool remote_emote_shown(const session::Match& match, settings::EmotesFrom from,
                        const online_menu::OnlineUi* online, std::size_t seat) {
    // One's own echo passes before the setting is read, so None does not hide one's own emotes.
    if (!match.online || seat == match.online->seat) return true;
    switch (from) {
        case settings::EmotesFrom::All:
            return true;
        case settings::EmotesFrom::None:
            return false;
        case settings::EmotesFrom::Friends:
            break;
    }
    const auto& names = match.online->names;
    // With Friends chosen, a seat without a name or a friend list that is absent means hidden.
    if (seat >= names.size() || !names[seat] || !online || !online->friends) return false;
    const std::string& name = *names[seat];
    return std::ranges::any_of(online->friends->friends,
                               [&](const protocol::Friend& f) { return same_text_loose(f.nick, name); });
}

std::optional<std::array<float, 2>> emote_anchor(const core::Game& game, const session::Interp* interp,
                                                 std::size_t player) {
    if (player >= game.players.size()) return std::nullopt;
    const core::Player& p = game.players[player];
    if (!p.alive || p.x == kUnplaced) return std::nullopt;
    // A ride still closing keeps its anchor; it is lost once `closing` reaches 0.
    if (const auto* ride = std::get_if<core::body::Riding>(&p.body); ride && ride->closing == 0)
        return std::nullopt;

    float bx = static_cast<float>(p.x), by = static_cast<float>(p.y);
    const float a = interp ? interp->alpha : 1.0f;
    std::optional<std::int32_t> moved;  // the distance from the previous step's position
    if (interp && player < interp->players_before.size()) {
        const session::Pos& before = interp->players_before[player];
        const std::int32_t d = std::max(std::abs(p.x - before.x), std::abs(p.y - before.y));
        // A larger step counts as a jump and is not blended, as the balloon would slide across the
        // map. Otherwise, going from 160 to 192 at alpha 0.25 gives 48 + 120 = 168, or 10.5 world
        // units.
        if (d <= 255) {
            moved = d;
            bx = bx * a + static_cast<float>(before.x) * (1.0f - a);
            by = by * a + static_cast<float>(before.y) * (1.0f - a);
        }
    }
    const float X = bx / 16.0f, Y = -by / 16.0f;

    float h = 0.0f;
    if (const auto* arc = std::get_if<core::body::Launched>(&p.body)) {
        const std::int32_t L = arc->arc, C = arc->hops_left;
        // The part of the last step not yet drawn is taken off the progress, so the height keeps
        // time with the blended position.
        const float k = moved ? (1.0f - a) * static_cast<float>(*moved) : 0.0f;
        const float span = L == 0 ? 1.0f : static_cast<float>(L) * 256.0f;
        const float progress =
            std::clamp((static_cast<float>(std::max(L - C, 0) * 256 + arc->progress) - k) / span, 0.0f, 1.0f);
        // The hop is half a sine wave. With an arc of 2, one hop left and no progress in it, 256 /
        // 512 is halfway, giving the full height of 9 * 2 + 6 = 24.
        h = std::round(std::sin(std::numbers::pi_v<float> * progress) * static_cast<float>(9 * L + 6));
    }
    return std::array<float, 2>{std::round(4.0f * X) / 4.0f, std::round(4.0f * (Y - 4.0f)) / 4.0f + h};
}

std::array<float, 2> wheel_offset(std::size_t slot) {
    constexpr std::array<std::array<float, 2>, 4> kOffsets{{{0, 34}, {17, 12}, {0, -14}, {-17, 12}}};
    return kOffsets[std::min<std::size_t>(slot, 3)];
}

bool balloons_dimmed(const core::Game& game) {
    if (core::sudden_death_on(game)) return true;
    const core::PhaseKind phase = game.phase.kind;
    // The limit is in steps, 60 to the second. For a limit of 120 s it is 7200, so timed modes dim
    // from step 6600.
    const std::int64_t limit = std::int64_t{game.rules.time_secs} * 60;
    const bool timed = game.mode == core::Mode::Deathmatch || game.mode == core::Mode::GoldRush ||
                       game.mode == core::Mode::Paint;
    if (timed &&
        (phase == core::PhaseKind::Overtime ||
         (phase == core::PhaseKind::Playing && std::max<std::int64_t>(limit - game.round_steps, 0) <= 600)))
        return true;
    // A gold rush state dims earlier, 1800 steps before the limit: from step 5400 of 7200. A limit
    // shorter than that dims from the start.
    return phase == core::PhaseKind::Playing &&
           std::holds_alternative<core::GoldRushState>(game.mode_state) &&
           std::int64_t{game.round_steps} >= std::max<std::int64_t>(limit - 1800, 0);
}

bool balloon_alive(float age) { return age >= 0.0f && age < kBalloonLife; }

float balloon_scale(float age) {
    if (age < 0.14f) {
        // u runs from -1 to 0. The scale is 0.2 at age 0, about 1.14 at 0.07 s, and settles at 1
        // by 0.14 s.
        const float u = age / 0.14f - 1.0f;
        return std::max(0.2f + 0.8f * (1.0f + 3.382212f * u * u * u + 2.382212f * u * u), 0.2f);
    }
    if (age <= 1.32f) return 1.0f;
    // The shrink starts at 1.32 s, which is the life of 1.5 s less 0.18 s; at 1.41 s the scale is
    // 0.5.
    return std::clamp((kBalloonLife - age) / 0.18f, 0.0f, 1.0f);
}

std::uint32_t balloon_sprite(std::uint8_t number, float age) {
    // Frames change every 0.2 s. Emote 3 at age 0.3 s gives 10483 + 6 + 1 = 10490. The age must
    // not be negative, or the remainder wraps to a huge number; callers test balloon_alive first.
    const auto frame = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(age * 5.0f)) % 2);
    return kBalloonSprite + 2u * std::min<std::uint32_t>(number, 13) + frame;
}

}  // namespace kestrova::client::emote
