/*
 * Decides which music track should sound and how loud, one frame at a time. follow_match reads the
 * match and leaves its findings in MatchMusic and Playlist; wanted_track reads those, so it sees a
 * new round or a tense stretch only after follow_match has run. step_fade then moves a player
 * toward the wanted track, and base_music_volume combines the volume setting with the levels that
 * step_duck moves. All state lives in the structures passed in.
 */
#include "client/audio/music.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "core/game/game.hpp"
#include "core/game/match_phases.hpp"

namespace kestrova::client::audio {
namespace {

// A name's position is its track number, so the order must agree with the track constants and with
// the numbers in kLevelKeys: "paiol" maps to 18, which is "Paiol" here.
constexpr std::array<std::string_view, MUSIC_TRACKS> kNames = {
    "Menu",        "Galeria",    "Trilho",     "VeskoCurto", "VeioDeOuro", "TintaFresca",
    "FundoDoPoco", "RetaFinal",  "Resultados", "Victory",    "Boca",       "Chefe",
    "Mapa",        "ChefeFundo", "Coracao",    "MaeKelmita", "FinalOuro",  "FinalVerdadeiro",
    "Paiol",       "Cristal",    "Britagem",   "Escorada",   "Ramal",      "Gaiolas",
    "Termal",      "Alagada",    "FimFase",
};

struct LevelKey {
    std::string_view key;
    std::uint8_t track;
};
constexpr LevelKey kLevelKeys[] = {
    {"mapa", 12},    {"chefe", 11},   {"chefe_fundo", 13}, {"coracao", 14},  {"mae_kelmita", 15},
    {"paiol", 18},   {"cristal", 19}, {"britagem", 20},    {"escorada", 21}, {"ramal", 22},
    {"gaiolas", 23}, {"termal", 24},  {"alagada", 25},
};

std::uint64_t xorshift(std::uint64_t state) {
    // Zero would stay zero through every shift and xor, so it is swapped for a fixed non-zero
    // state.
    if (state == 0) state = 0x2545F4914F6CDD1DULL;
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

bool playlist_track(std::uint8_t t) { return t >= 1 && t <= 6; }

// Whether the match has reached the stretch that the tense track marks.
bool tense_now(const core::Game& game) {
    const core::PhaseKind phase = game.phase.kind;
    const std::int64_t limit = std::int64_t{game.rules.time_secs} * 60;
    const bool timed = game.mode == core::Mode::Deathmatch || game.mode == core::Mode::GoldRush ||
                       game.mode == core::Mode::Paint;
    if (timed) {
        if (phase == core::PhaseKind::Overtime) return true;
        if (phase == core::PhaseKind::Playing) {
            // Steps left are clamped at zero and rounded up to whole seconds, at 60 steps a
            // second: 600 steps left count as 10 and are tense, 601 count as 11 and are not.
            const std::int64_t left = std::max<std::int64_t>(limit - game.round_steps, 0);
            if ((left + 59) / 60 <= 10) return true;
        }
    }
    // Gold rush turns tense earlier, for its last 1800 steps: a 90-second round has a limit of
    // 5400 and is tense from step 3600. A round set to less than 30 seconds is tense from its
    // start.
    if (std::holds_alternative<core::GoldRushState>(game.mode_state) && phase == core::PhaseKind::Playing) {
        if (game.rules.time_secs < 30 || std::int64_t{game.round_steps} >= limit - 1800) return true;
    }
    // Modes without a clock of their own turn tense with sudden death instead.
    if (!timed) return core::sudden_death_on(game);
    return false;
}

}  // namespace

std::string_view track_name(std::uint8_t track) { return track < MUSIC_TRACKS ? kNames[track] : "?"; }

bool plays_once(std::uint8_t track) {
    return track == track::Victory || track == track::FinalOuro || track == track::FimFase;
}

float fade_in_secs(std::uint8_t track) {
    if (track == track::RetaFinal) return 0.3f;
    if (track == track::Resultados) return 1.5f;
    if (track == track::Victory || track == track::FimFase) return 0.0f;
    return 1.0f;
}

// The incoming track sets the length, not the one that is leaving, so a victory cuts off whatever
// was playing in a quarter of a second.
float fade_out_secs(std::uint8_t wanted) {
    if (wanted == track::RetaFinal) return 0.5f;
    if (wanted == track::Victory || wanted == track::FimFase) return 0.25f;
    if (playlist_track(wanted)) return 1.5f;
    return 0.8f;
}

std::uint8_t mode_start_track(core::Mode mode) {
    switch (mode) {
        case core::Mode::Classic:
            return 1;
        case core::Mode::Deathmatch:
            return 2;
        case core::Mode::GoldRush:
            return 4;
        case core::Mode::Paint:
            return 5;
        case core::Mode::BattleRoyale:
            return 6;
        case core::Mode::Campaign:
            return track::Boca;
    }
    return 1;
}

std::uint8_t level_music_track(std::string_view key) {
    for (const LevelKey& k : kLevelKeys)
        if (k.key == key) return k.track;
    return track::Boca;
}

std::uint8_t advance_playlist(Playlist& playlist) {
    if (playlist.queue.empty()) {
        // Leaving out the current track prevents an immediate repeat across a refill. Five tracks
        // go in when the current one is 1 to 6, and all six when a level's track such as Boca was
        // playing.
        for (std::uint8_t t = 1; t <= 6; ++t)
            if (t != playlist.current) playlist.queue.push_back(t);
        std::uint64_t state = playlist.seed;
        // A Fisher-Yates shuffle from the back: with five entries k runs from 4 down to 1, and
        // each is swapped with an index from 0 to k.
        for (std::size_t k = playlist.queue.size(); k-- > 1;) {
            state = xorshift(state);
            std::swap(playlist.queue[k], playlist.queue[state % (k + 1)]);
        }
        // Keeping the advanced state makes the next refill continue the sequence rather than
        // repeat this order.
        playlist.seed = state;
    }
    playlist.current = playlist.queue.back();
    playlist.queue.pop_back();
    playlist.elapsed = 0.0f;
    return playlist.current;
}

void follow_match(const MatchLook& look, MatchMusic& music, Playlist& playlist) {
    if (!look.game) {
        // Forgetting the round makes the next match take the new-match branch, whatever its step
        // count.
        music.round.reset();
        return;
    }
    const core::Game& game = *look.game;
    // total_steps only grows within a match, so a count below the remembered one means another
    // match has begun, and the playlist is set up afresh.
    if (music.round && game.total_steps >= music.step) {
        if (game.round != *music.round) {
            music.round = game.round;
            music.tense = false;
            advance_playlist(playlist);
        }
    } else {
        // The final bit keeps the seed from being zero; the round number is mixed into the upper
        // half of the clock value.
        playlist.seed = (look.now_ns ^ (std::uint64_t{game.round} << 32)) | 1u;
        playlist.queue.clear();
        playlist.elapsed = 0.0f;
        playlist.current =
            look.level_music ? level_music_track(*look.level_music) : mode_start_track(game.mode);
        music.round = game.round;
        music.tense = false;
    }
    music.step = game.total_steps;
    // Tension is only ever switched on here, so it lasts until the round changes or a new match
    // starts, even if tense_now turns false in between.
    if (tense_now(game)) music.tense = true;
    if (game.phase.kind != core::PhaseKind::MatchOver) music.end_heard = false;
}

std::uint8_t wanted_track(AppState state, const MusicOverride& override_track, const core::Game* game,
                          const Playlist& playlist, const MatchMusic& music) {
    // An override counts only on the menu, editor and campaign screens; the in-game branch below
    // never looks at it.
    const bool forced = override_track.track < MUSIC_TRACKS;
    switch (state) {
        case AppState::Menu:
        case AppState::Editor:
            return forced ? override_track.track : track::Menu;
        case AppState::Campaign:
            return forced ? override_track.track : track::Mapa;
        case AppState::InGame:
            break;
    }
    if (!game || game->phase.kind != core::PhaseKind::MatchOver) {
        if (music.tense) return track::RetaFinal;
        return playlist.current < MUSIC_TRACKS ? playlist.current : track::Galeria;
    }
    // This comes before the outcome tests, so once end_heard is set the results track replaces the
    // jingle of a win or a cleared level.
    if (music.end_heard) return track::Resultados;
    if (const auto* level = std::get_if<core::LevelState>(&game->mode_state))
        return level->outcome == core::kLevelCleared ? track::FimFase : track::Resultados;
    return track::Victory;
}

void step_duck(MusicDuck& duck, float dt, bool paused) {
    if (duck.hold > 0.0f) {
        duck.hold = std::max(duck.hold - dt, 0.0f);
        // The level drops by 6 a second but never past the floor: from 1.0 to 0.32 takes about
        // 0.11 seconds, and that time is part of the hold.
        if (duck.level > duck.floor) duck.level = std::max(duck.level - 6.0f * dt, duck.floor);
    } else {
        // Resetting the floor lets the next loud effect set its own, because duck_music only ever
        // lowers it. The way back up from 0.32 takes about 0.49 seconds.
        duck.floor = 1.0f;
        duck.level = std::min(duck.level + 1.4f * dt, 1.0f);
    }
    // The pause fade moves separately from ducking and multiplies with it, so pausing during a
    // loud effect lowers the music by both.
    const float target = paused ? 0.3f : 1.0f;
    const float step = 4.5f * dt;
    if (duck.fade < target)
        duck.fade = std::min(duck.fade + step, target);
    else if (duck.fade > target)
        duck.fade = std::max(duck.fade - step, target);
}

float base_music_volume(std::uint8_t music_volume, const MusicDuck& duck) {
    return static_cast<float>(music_volume) / 10.0f * 0.7f * duck.level * duck.fade;
}

bool step_fade(MusicPlayer& player, std::uint8_t wanted, float dt) {
    // The rate is fixed once, on the first frame the track is unwanted. A player marked leaving
    // never turns back, even if its track is wanted again before it has faded out.
    if (player.track != wanted && !player.leaving) {
        player.leaving = true;
        player.rate = 1.0f / std::max(fade_out_secs(wanted), 0.01f);
    }
    if (!player.leaving) {
        player.gain = std::min(player.gain + dt * player.rate, 1.0f);
        return true;
    }
    // The fall starts from the gain reached so far: a player only half faded in, giving way over
    // 0.8 seconds, is gone after 0.4.
    player.gain -= dt * player.rate;
    return player.gain > 0.0f;
}

MusicPlayer new_music_player(std::uint8_t track) {
    const float fade = fade_in_secs(track);
    // A track without a fade-in starts at full gain at once; the high rate changes nothing, as
    // step_fade caps the gain at 1.
    if (fade <= 0.0f) return {.gain = 1.0f, .rate = 100.0f, .track = track, .leaving = false};
    return {.gain = 0.0f, .rate = 1.0f / std::max(fade, 0.01f), .track = track, .leaving = false};
}

}  // namespace kestrova::client::audio
