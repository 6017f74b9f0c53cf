/*
 * Runs a local match from entry into the InGame state until its exit. Entry settles what to play
 * and puts it in the Match resource, the fixed update steps it with the local players' input, and
 * exit removes it. Each step saves the old positions in Interp before the game moves and hands its
 * events to FrameEvents, which is emptied as the frame ends. The set-up comes from the settings at
 * start-up and is written back to them when it changes. The stepping and pausing systems pass over
 * an online match.
 */
#include "client/session/session.hpp"

#include <algorithm>
#include <chrono>

#include "client/records/app_state.hpp"
#include "client/env.hpp"
#include "client/input/input.hpp"
#include "client/session/heap_trim.hpp"
#include "client/session/match_pictures.hpp"
#include "client/session/pause_keys.hpp"
#include "client/settings/settings.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::session {

namespace {

// Stands in when a mode has no stored map choice, and when battle royale gets no player count from
// a player-made map.
constexpr core::MapChoice kGaleria = core::map_choice::Fixed{core::Trick::Galeria};

// The real clock's reading, as whole seconds and nanoseconds since start-up.
engine::Duration real_clock(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed; }

std::uint64_t seed_now(const engine::World& world, std::uint8_t players) {
    const engine::Duration now = real_clock(world);
    return session_seed(static_cast<std::uint64_t>(now.whole_secs()), now.subsec_nanos(), players);
}

const Hooks* hooks(const engine::World& world) { return world.get_resource<Hooks>(); }

// Resource: the test-run switch that holds every local player's Right, read
// once as the session starts; a fixed step never consults the environment.
struct TestRunRight {
    bool on = false;
};

void touch_custom_map(engine::World& world, const core::MapId& id) {
    const Hooks* h = hooks(world);
    // Without a maps cache there is nothing to keep fresh.
    if (!h || !h->touch_cached_map) return;
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
    // A system clock set before 1970 reads negative and would turn into a huge unsigned time, so
    // it is passed as 0.
    h->touch_cached_map(world, id, secs < 0 ? 0 : static_cast<std::uint64_t>(secs));
}

// Packs one byte per local player, the first in the lowest: inputs 1 and 2 give 0x0201. Four
// players fill the word, which is why callers cap the count at 4.
std::uint32_t input_word(const input::InputList& inputs) {
    std::uint32_t w = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) w |= std::uint32_t(inputs[i]) << (8 * i);
    return w;
}

}  // namespace

// Binary search, so bombs_before must be sorted by id; step_session_match sees to that. Null means
// the bomb was not there before the last step. The pointer holds only until the list is rebuilt by
// the next step.
const Pos* Interp::bomb_before(std::uint32_t id) const {
    auto it = std::lower_bound(bombs_before.begin(), bombs_before.end(), id,
                               [](const BombBefore& b, std::uint32_t v) { return b.id < v; });
    return it != bombs_before.end() && it->id == id ? &it->pos : nullptr;
}

// Observers run at once, so whatever frames or shows the match is ready
// before the next system runs; systems read the message.
void announce_match_started(engine::World& world, bool restart) {
    world.trigger(MatchStarted{restart});
    world.write_message(MatchStarted{restart});
}

// Judged by the state the game's mode carries, so it stays right however the level was started.
bool is_campaign(const Match& match) { return core::mode_as<core::LevelState>(match.game) != nullptr; }

// An online match answers from its own seats alone and never falls back to the shown names. Null
// covers a slot past the list and an online seat without a name; player_display_name then makes
// one up. The pointer refers into the match and must not outlive it.
const std::string* seat_name(const Match& match, std::size_t slot) {
    if (match.online) {
        const auto& names = match.online->names;
        return slot < names.size() && names[slot] ? &*names[slot] : nullptr;
    }
    return match.shown && slot < match.shown->names.size() ? &match.shown->names[slot] : nullptr;
}

const protocol::Looks* seat_looks(const Match& match, std::size_t slot) {
    if (match.online) return slot < match.online->looks.size() ? &match.online->looks[slot] : nullptr;
    return match.shown && slot < match.shown->looks.size() ? &match.shown->looks[slot] : nullptr;
}

std::optional<Rank> seat_rank(const Match& match, std::size_t slot) {
    if (match.online) return slot < match.online->ranks.size() ? match.online->ranks[slot] : std::nullopt;
    if (match.shown && slot < match.shown->ranks.size()) return match.shown->ranks[slot];
    return std::nullopt;
}

// Reads the set-up back from the game itself, so a restart repeats what is being played even if
// LocalSetup has changed since.
core::MatchSetup match_config(const core::Game& game) {
    return core::MatchSetup{game.rules, game.map_choice, game.mode, game.player_count, game.bot_count};
}

LocalSetup local_setup_from(const settings::Settings* s) {
    LocalSetup out;
    if (!s) return out;
    out.rules = s->rules;
    out.maps = s->maps;
    // A hand-edited file may hold any counts; the steppers of the set-up
    // rely on 1..4 people and room for the bots beside them.
    out.humans = std::clamp<std::uint8_t>(s->humans, 1, 4);
    // People come first and bots fill what is left: 3 people and 3 bots in the file become 3 and
    // 1. It needs the clamped count above, or the subtraction could go below zero.
    out.bots = std::min<std::uint8_t>(s->bots, std::uint8_t(4 - out.humans));
    out.mode = s->mode;
    return out;
}

// The map's width decides the count: 45 tiles wide gives 16 players. A width not listed gives 0,
// which plan_local_match takes as unplayable. With no choice, no map behind it or a map not made
// for battle royale, the rules' slots decide, or 32 without stored rules.
std::uint8_t br_player_count(const LocalSetup& setup) {
    if (auto it = setup.maps.find(core::Mode::BattleRoyale); it != setup.maps.end()) {
        if (const core::MapDef* map = core::choice_map(it->second);
            map && core::map_supports_mode(*map, core::Mode::BattleRoyale)) {
            switch (map->layout.width) {
                case 31: return 8;
                case 45: return 16;
                case 55: return 24;
                case 63: return 32;
                default: return 0;
            }
        }
    }
    const auto r = setup.rules.find(core::Mode::BattleRoyale);
    return r == setup.rules.end() ? 32 : r->second.slots;
}

// KELMIT_SEED wins over the clock when it is a whole decimal number that fits 64 bits, with one
// leading plus allowed. "+42" gives 42; an empty text, "+", "-1" and "4x" are refused and the
// clock is used. While it is set, a restart gets the same seed again.
std::uint64_t session_seed(std::uint64_t secs, std::uint32_t nanos, std::uint8_t players) {
    if (const auto text = env::env_lookup("KELMIT_SEED")) {
        std::string_view digits = *text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        bool ok = !digits.empty();
        std::uint64_t v = 0;
        for (char c : digits) {
            // The limit is checked before multiplying, since unsigned overflow would wrap
            // unnoticed. With v at 1844674407370955161 a next digit 5 just reaches the 64-bit
            // maximum, and a 6 is refused.
            if (c < '0' || c > '9' || v > (UINT64_MAX - std::uint64_t(c - '0')) / 10) {
                ok = false;
                break;
            }
            v = v * 10 + std::uint64_t(c - '0');
        }
        if (ok) return v;
    }
    return (secs * 1000000000ull + nanos) ^ (std::uint64_t(players) * 0x5EED0FFA710000ull);
}

LocalMatchPlan plan_local_match(const LocalSetup& setup) {
    const core::Mode m = setup.mode;
    LocalMatchPlan plan;
    core::MatchSetup& c = plan.setup;
    c.mode = m;
    const auto rules = setup.rules.find(m);
    c.rules = rules == setup.rules.end() ? core::default_rules(m) : rules->second;
    const auto maps = setup.maps.find(m);
    c.map = core::keep_map_choice(maps == setup.maps.end() ? kGaleria : maps->second, m);
    if (m == core::Mode::BattleRoyale) {
        std::uint8_t players = 0;
        // Only a player-made map can bring its own count. Any other choice leaves 0 and so ends on
        // the gallery arena as well.
        if (std::holds_alternative<core::map_choice::Custom>(c.map)) players = br_player_count(setup);
        // A map of a size with no player count cannot hold a match: play the
        // gallery arena at the rules' count instead.
        if (players == 0) {
            c.map = kGaleria;
            players = c.rules.slots;
        }
        // The rules' slots and the player count must agree. On a map 45 wide with people in the
        // set-up, both are 16, with 15 bots and one local player, however many people were chosen.
        c.rules.slots = players;
        c.players = players;
        c.bots = setup.humans != 0 ? std::uint8_t(players - 1) : players;
        plan.local_players = setup.humans != 0 ? 1 : 0;
    } else {
        c.players = std::uint8_t(setup.humans + setup.bots);
        c.bots = setup.bots;
        plan.local_players = setup.humans;
    }
    return plan;
}

namespace {

// Run conditions.

bool is_local_match(const engine::World& world) {
    const Match* m = world.get_resource<Match>();
    return m && is_local(*m);
}

bool tutorial_not_running(const engine::World& world) { return !input::nav_claimed(world, input::NavClaim::Tutorial); }

void start_session_match(engine::World& world) {
    // An online match or a campaign level already in place is kept. An ordinary local match found
    // here is replaced by a fresh one below.
    if (const Match* m = world.get_resource<Match>(); m && (!is_local(*m) || is_campaign(*m))) {
        // A campaign level put in place before the screen opened.
        if (is_local(*m)) announce_match_started(world, false);
        return;
    }

    if (const Hooks* h = hooks(world); h && h->start_campaign_from_env) {
        if (auto start = h->start_campaign_from_env(world)) {
            // The recorder and the match go in before the announcement, because observers run
            // inside it and may look for them.
            if (start->recorder) world.insert_resource(std::move(*start->recorder));
            world.insert_resource(Match{std::move(start->game), std::nullopt, start->local_players});
            announce_match_started(world, false);
            return;
        }
    }

    LocalMatchPlan plan;
    std::optional<core::MatchSetup> test;
    if (const Hooks* h = hooks(world); h && h->test_match_setup) test = h->test_match_setup(world);
    if (test) {
        plan.setup = std::move(*test);
        plan.local_players = 1;
    } else {
        plan = plan_local_match(world.resource<LocalSetup>());
        if (const auto* custom = std::get_if<core::map_choice::Custom>(&plan.setup.map)) {
            const core::MapId id = custom->id;
            // The id is copied into the command, which may run after this function's plan is gone.
            // A plan that fell back to the gallery arena touches no map.
            world.queue([id](engine::World& w) { touch_custom_map(w, id); });
        }
    }
    core::Game game = core::new_match(plan.setup, seed_now(world, plan.setup.players));
    world.insert_resource(Match{std::move(game), std::nullopt, plan.local_players});
    announce_match_started(world, false);
}

void end_session_match(engine::World& world) {
    // Queued, so whatever runs before the queue is applied still finds the match.
    world.queue([](engine::World& w) { w.remove_resource<Match>(); });
}

// Asks in order: an active test run restarts itself, a campaign level goes through its hook (and
// without one nothing happens), and anything else gets a new game from the same set-up. Only the
// game inside Match is swapped, so the number of local players stays.
void restart_session(engine::World& world) {
    if (const Hooks* h = hooks(world); h && h->restart_test_run && h->restart_test_run(world)) return;
    const Match* match = world.get_resource<Match>();
    if (!match) return;
    if (is_campaign(*match)) {
        if (const Hooks* h = hooks(world); h && h->retry_campaign_level) h->retry_campaign_level(world);
        return;
    }
    const core::MatchSetup setup = match_config(match->game);
    core::Game game = core::new_match(setup, seed_now(world, setup.players));
    world.resource_mut<Match>()->game = std::move(game);
    announce_match_started(world, true);
}

void step_session_match(engine::World& world) {
    auto match = world.resource_mut<Match>();
    core::Game& game = match->game;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(match.get().local_players, 4));
    // Input reading works on a copy of the latch, which is stored again only if it changed.
    input::PressLatch latch = world.resource<input::PressLatch>();
    input::InputList inputs = input::local_player_inputs(
        count, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
        input::settings_in_force(world), world.resource<input::TouchPad>(),
        world.get_resource<input::PadInputs>(), latch);
    world.resource_mut<input::PressLatch>().set_if_neq(latch);
    // Replaces the first player's input before the tape is written, so a recording holds what the
    // game was really given. Nothing is held during the countdown.
    if (!inputs.empty() && world.resource<TestRunRight>().on) {
        inputs.items[0] = game.phase.kind == core::PhaseKind::Countdown ? 0 : core::input::kRight;
    }
    if (auto rec = world.get_resource_mut<campaign::Recorder>()) campaign::record_step(*rec, game.paused, input_word(inputs));
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (i < game.players.size() && !game.players[i].is_bot())
            core::set_input(game, static_cast<std::uint8_t>(i), inputs[i]);

    // Must come before core::step: these are the positions drawing blends from, and afterwards the
    // old ones are gone. Players are kept by slot, bombs by id, as bombs come and go.
    auto interp = world.resource_mut<Interp>();
    interp->players_before.resize(game.players.size());
    for (std::size_t i = 0; i < game.players.size(); ++i)
        interp->players_before[i] = Pos{game.players[i].x, game.players[i].y};
    auto& bombs = interp->bombs_before;
    bombs.clear();
    for (const core::Bomb& b : game.bombs) bombs.push_back({b.id, Pos{b.x, b.y}});
    // Ids grow with creation, so the list is sorted already unless a whole
    // state was put in place.
    if (!std::is_sorted(bombs.begin(), bombs.end(), [](const auto& a, const auto& b) { return a.id < b.id; }))
        std::sort(bombs.begin(), bombs.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    core::step(game);

    // Appended, not assigned, because several fixed steps can fall in one frame and none may drop
    // the events of another. The game's own list is then cleared, or its moved-from entries would
    // be handed over again next time.
    auto frame = world.resource_mut<FrameEvents>();
    frame->events.insert(frame->events.end(), std::make_move_iterator(game.events.begin()),
                         std::make_move_iterator(game.events.end()));
    game.events.clear();
}

// The fraction is how far the clock has run past the last fixed step. Without a match, while
// paused or under the tutorial no step follows to blend towards, so it rests at 1.
void update_interp_alpha(engine::World& world) {
    const Match* m = world.get_resource<Match>();
    float alpha = 1.0f;
    if (m) {
        if (!is_local(*m)) return;  // the online client sets it
        if (!m->game.paused && !input::nav_claimed(world, input::NavClaim::Tutorial))
            alpha = world.resource<engine::FixedTime>().overstep_fraction();
    }
    auto interp = world.resource_mut<Interp>();
    if (interp.get().alpha != alpha) interp->alpha = alpha;
}

void clear_frame_events(engine::World& world) {
    if (world.resource<FrameEvents>().events.empty()) return;
    world.resource_mut<FrameEvents>()->events.clear();
}

// All presses of one frame make one toggle, so two players pressing together do not cancel each
// other out. The first slot in the list is passed on as the one who paused; anyone may resume.
void toggle_pause_by_players(engine::World& world) {
    const Match& match = world.resource<Match>();
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(match.local_players, 4));
    if (count == 0) return;
    const input::SlotList presses =
        input::pause_pressed_slots(count, world.resource<engine::KeyInput>(), world.resource<engine::Gamepads>(),
                                   input::settings_in_force(world), world.resource<input::TouchPad>(),
                                   world.get_resource<input::PadInputs>());
    if (presses.empty()) return;
    const std::uint8_t first = presses[0];
    core::Game& game = world.resource_mut<Match>()->game;
    if (game.paused) core::resume(game);
    else core::pause(game, first);
}

void mirror_setup_to_settings(engine::World& world) {
    auto s = world.get_resource_mut<settings::Settings>();
    if (!s) return;
    const LocalSetup& setup = world.resource<LocalSetup>();
    const settings::Settings& cur = s.get();
    // Compared first, so a set-up that was touched but ends up equal leaves the settings
    // unwritten.
    if (cur.humans == setup.humans && cur.bots == setup.bots && cur.mode == setup.mode && cur.rules == setup.rules &&
        cur.maps == setup.maps)
        return;
    s->humans = setup.humans;
    s->bots = setup.bots;
    s->mode = setup.mode;
    s->rules = setup.rules;
    s->maps = setup.maps;
}

}  // namespace

bool pause_keys_allowed(const engine::World& world) { return !input::nav_claimed(world, input::NavClaim::PauseKeys); }

engine::Fn<void(engine::World&)> restart_session_command() {
    return engine::Fn<void(engine::World&)>([](engine::World& w) { restart_session(w); });
}

// The match stands still, without reading input or recording, while the tutorial is open or the
// picture is held.
bool local_match_steps(const engine::World& world) {
    return is_local_match(world) && tutorial_not_running(world) && match_on_show(world);
}

void plugin(engine::App& app) {
    engine::World& world = app.world();
    // Read once, here, so the settings must be in the world before this plugin is added; otherwise
    // the set-up starts from its defaults.
    app.insert_resource(local_setup_from(world.get_resource<settings::Settings>()));
    app.add_systems(engine::Update,
                    engine::SystemConfigs(mirror_setup_to_settings).run_if(engine::resource_changed<LocalSetup>()));
    app.insert_resource(TestRunRight{env::env_lookup("KELMIT_TESTRUN_RIGHT").has_value()});
    app.add_message<MatchStarted>();
    app.init_resource<FrameEvents>();
    app.init_resource<Interp>();
    app.add_systems(engine::PreUpdate, update_interp_alpha);
    app.add_systems(engine::Last, clear_frame_events);
    app.on_enter(AppState::InGame, start_session_match);
    match_pictures_plugin(app);
    heap_trim_plugin(app);
    app.on_exit(AppState::InGame, end_session_match);
    app.add_systems(engine::FixedUpdate,
                    engine::SystemConfigs(step_session_match)
                        .run_if(engine::Condition(local_match_steps))
                        .in_set(SessionSet::Step));
    app.add_systems(engine::Update,
                    engine::SystemConfigs(toggle_pause_by_players)
                        .in_set(SessionSet::PauseKeys)
                        .run_if(engine::Condition(is_local_match) && engine::Condition(pause_keys_allowed)));
}

}  // namespace kestrova::client::session
