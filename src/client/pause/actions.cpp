// What the pause overlay's rows do: resume, the help pages, the options
// page and its settings, and quitting, with a confirmation where leaving
// counts as a loss.

#include <fmt/format.h>

#include "client/records/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/input/input.hpp"
#include "client/pause/build.hpp"
#include "client/pause/help_topics.hpp"
#include "client/pause/pause.hpp"
#include "client/records/match.hpp"
#include "client/results/match_offers.hpp"
#include "client/settings/settings.hpp"
#include "core/game/match_phases.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::pause {

namespace {

constexpr std::uint8_t kStepSound = 17, kConfirmSound = 18;

// The remainder is taken twice because in C++ % keeps the sign of its left side. wrap(-1, 11)
// becomes (-1 + 11) % 11 = 10, and wrap(11, 11) becomes 0, so a step past either end comes round
// to the other.
std::uint8_t wrap(int value, int count) { return static_cast<std::uint8_t>(((value % count) + count) % count); }

// Leaving now counts as a loss: a battle royale (or an online match that is
// not a campaign level) where this machine's player is still in play.
bool quit_needs_confirmation(const session::Match& match) {
    const core::Game& game = match.game;
    std::optional<std::size_t> local;
    // Online the player is the seat this machine holds; offline it is slot 0, provided at least
    // one local player takes part. With neither, or with a seat outside the player list, there is
    // nothing to lose and no question is asked.
    if (match.online) local = match.online->seat;
    else if (match.local_players >= 1) local = 0;
    if (!local || *local >= game.players.size()) return false;
    const bool campaign = std::holds_alternative<core::LevelState>(game.mode_state);
    if (!(game.mode == core::Mode::BattleRoyale || (match.online && !campaign))) return false;
    if (game.phase.kind == core::PhaseKind::MatchOver) return false;
    // A downed player still counts as in play, not only one who is alive.
    bool in_play = game.players[*local].alive || game.players[*local].downed();
    // In a battle royale the elimination record overrides alive and downed: a player without an
    // entry there is still in, even when not alive at this moment.
    if (const auto* br = std::get_if<core::BrState>(&game.mode_state); br && *local < br->eliminated.size())
        in_play = !br->eliminated[*local].has_value();
    return in_play;
}

}  // namespace

// Rows follow the options page: 0 music, 1 sound effects, 2 shake, 3 flashes, 4 visual effects. A
// higher row changes nothing and plays no sound.
void adjust_pause_setting(engine::World& world, std::size_t row, std::int8_t step) {
    if (row > 4) return;
    auto settings = world.resource_mut<settings::Settings>();
    switch (row) {
        case 0:
            // Volumes and shake have eleven positions, 0 to 10, so +1 from 10 gives 0 and -1 from
            // 0 gives 10.
            settings->music_volume = wrap(settings.get().music_volume + step, 11);
            break;
        case 1:
            settings->sfx_volume = wrap(settings.get().sfx_volume + step, 11);
            break;
        case 2:
            settings->shake = wrap(settings.get().shake + step, 11);
            break;
        case 3:
            // With two values the direction makes no difference, so step is ignored.
            settings->flashes = !settings.get().flashes;
            break;
        default:
            settings->effects = static_cast<settings::EffectsLevel>(wrap(static_cast<int>(settings.get().effects) + step, 3));
            break;
    }
    world.write_message(audio::PlaySfx{kStepSound});
}

// The same row number means something else on each page, so the open page is settled first:
// options, then confirmation, then the main page. Row 0 is music on the first, leaving on the
// second and resuming on the third.
void pause_menu_action(engine::World& world, std::size_t row) {
    auto state = world.resource_mut<PauseState>();
    if (state.get().settings_open) {
        if (row <= 4) {
            adjust_pause_setting(world, row, +1);
            return;
        }
        // Any row past the settings is the way back. Row 2 is Options on the main page, so the
        // highlight returns to where the player came from.
        state->settings_open = false;
        state->selected = 2;
        return;
    }
    const auto* match = world.get_resource<session::Match>();
    if (state.get().quit_confirm) {
        if (row == 0) {
            if (!match) return;
            // The match's own way of leaving comes first. Without one, the core is told that
            // player 0 quits before the state changes to the menu.
            if (const results::WayBack way = results::pause_leave(world); way.leave) {
                way.leave(world);
            } else {
                core::player_quit(world.resource_mut<session::Match>()->game, 0);
                engine::set_next_state(world, AppState::Menu);
            }
            return;
        }
        state->quit_confirm = false;
        state->selected = 3;
        return;
    }
    switch (row) {
        case 0:
            if (state.get().over_match) {
                // Over a match that runs on there is nothing to resume; clearing the flag is
                // enough. Otherwise pause_resume gets the first say, and the core resumes only
                // when it returns false.
                state->over_match = false;
            } else if (match && !results::pause_resume(world)) {
                core::resume(world.resource_mut<session::Match>()->game);
            }
            return;
        case 1: {
            if (!match) return;
            const auto* kind = world.get_resource<input::InputKind>();
            std::vector<HelpTopic> topics =
                match_help_topics(match->game, static_cast<std::uint8_t>(kind ? *kind : input::InputKind::Keyboard));
            world.trigger(HelpAsked{std::move(topics)});
            world.write_message(audio::PlaySfx{kConfirmSound});
            return;
        }
        case 2:
            state->settings_open = true;
            state->selected = 0;
            return;
        default:
            break;
    }
    if (!match) return;
    const results::WayBack way = results::pause_leave(world);
    // A way back marked unasked skips the confirmation even when leaving would count as a loss.
    if (!way.unasked && quit_needs_confirmation(*match)) {
        state->quit_confirm = true;
        // Row 1 is Back on the confirmation page, so pressing confirm twice by accident returns to
        // the main page instead of leaving.
        state->selected = 1;
        state->settings_open = false;
        return;
    }
    if (way.leave) way.leave(world);
    else engine::set_next_state(world, AppState::Menu);
}

void confirm_pause_option(engine::World& world, std::size_t row) {
    pause_menu_action(world, row);
    world.apply_commands();
}

void step_pause_setting_command(engine::World& world, std::size_t row, std::int8_t step) {
    adjust_pause_setting(world, row, step);
    world.apply_commands();
}

// A press on an options row goes through here: the row becomes the selected one, then takes one
// step up, wrapping at the end.
void raise_pause_setting(engine::World& world, std::size_t row) {
    if (world.resource<PauseState>().selected != row) world.resource_mut<PauseState>()->selected = row;
    adjust_pause_setting(world, row, +1);
    world.apply_commands();
}

void pick_pause_setting(engine::World& world, std::size_t row, std::int8_t step) {
    if (world.resource<PauseState>().selected != row) world.resource_mut<PauseState>()->selected = row;
    adjust_pause_setting(world, row, step);
    world.apply_commands();
}

}  // namespace kestrova::client::pause
